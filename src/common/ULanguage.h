#pragma once
// The table of the 5700 user-interface texts and its language files.
//
// Language file format (one per language, Language_Folder/<Language>.lng):
// - a byte-order mark selects UTF-8, UTF-16LE or UTF-16BE; a file without one
//   is read as Windows-1252; everything is converted to UTF-8;
// - lines end with CR, LF or CR LF and are trimmed of blanks and control
//   characters; only lines beginning with "STR" are entries:
//   STR<number> = <text>
// - the number is every character between "STR" and the first "=", trimmed,
//   read with Parse_Int; it must lie in 0..UI_Texts_Count-1;
// - the text is everything after the first "=", trimmed; an empty text leaves
//   the entry as it was; "/#/" starts a remark (cut, then trimmed again; a text
//   that is only a remark leaves the entry as it was);
// - a leading pilcrow (U+00B6) is removed and the text ends before the next
//   pilcrow, so "¶  text¶" keeps its blanks;
// - a later line for the same number wins.

#include <cstdint>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

constexpr int UI_Texts_Count = 5700;

// UI_Texts[n] is text n; always UI_Texts_Count entries once loaded.
extern std::vector<std::string> UI_Texts;

// Text n, or "" when n is out of range.
const std::string& Txt(int n);

// While a set is installed (tests; window thread only), every number read
// through Txt is added to it: which texts a window applies. nullptr removes it.
void Set_Text_Use_Recorder(std::set<int>* numbers);

// The built-in English text n (" " for numbers without one; "" out of range).
const std::string& Builtin_Text(int n);

// Built-in fill: clears UI_Texts, then adds 0..1499, 1500..3699, 3700..5699.
void Fill_Texts_Part1();
void Fill_Texts_Part2();
void Fill_Texts_Part3();

// Fills the built-in texts, then applies Language_Folder/<Language>.lng.
// When that file is missing or cannot be read (or Language is no plain file
// name), Language becomes "English" and Language_Folder/English.lng is
// applied when readable. Never throws; bad lines are skipped.
void Load_Language();

// Applies one language file over UI_Texts (does not refill). Returns false,
// with `error` set, when the file cannot be read; UI_Texts is then unchanged.
bool Load_Language_File(const std::string& file_name, std::string* error = nullptr);

// Applies the entries of language-file bytes (any of the encodings above).
void Apply_Language_Text(const std::string& bytes);

// Converts language-file bytes to UTF-8 by their byte-order mark (none:
// Windows-1252). Invalid sequences become U+FFFD.
std::string Decode_Text_File(const std::string& bytes);

// --- Safe formatting of texts that hold printf placeholders -----------------

// One argument of Format_Text.
struct Format_Arg {
  enum class Kind { Int, Float, Text } kind;
  long long i = 0;
  double f = 0;
  std::string s;
  Format_Arg(const std::string& v) : kind(Kind::Text), s(v) {}
  Format_Arg(const char* v) : kind(Kind::Text), s(v ? v : "") {}
  template <typename T, std::enable_if_t<std::is_integral_v<T>, int> = 0>
  Format_Arg(T v) : kind(Kind::Int), i(static_cast<long long>(v)) {}
  template <typename T, std::enable_if_t<std::is_floating_point_v<T>, int> = 0>
  Format_Arg(T v) : kind(Kind::Float), f(static_cast<double>(v)) {}
};

// Formats `format` with `args` when every placeholder matches its argument:
// %d %i %u %x %X %o %c take integers, %f %e %g %E %G floats, %s texts, "%%" is
// a percent sign; flags "-+ #0", a width and a precision are allowed (no "*",
// no "%n", no length modifiers needed). Returns false when the format does not
// match the arguments (count or kinds); `out` is then unchanged.
bool Format_Checked(const std::string& format, const std::vector<Format_Arg>& args, std::string& out);

// Formats text `text_number` of UI_Texts with the arguments; when that text
// does not match them, the built-in English text is used; when neither
// matches, the text of UI_Texts is returned unformatted.
std::string Format_Text_Args(int text_number, const std::vector<Format_Arg>& args);

template <typename... A>
std::string Format_Text(int text_number, const A&... args) {
  return Format_Text_Args(text_number, std::vector<Format_Arg>{Format_Arg(args)...});
}
