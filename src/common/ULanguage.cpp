/*
 * Builds the user-interface text table from built-in defaults and overlays a language file's
 * "STR<number>=text" lines on it, and formats numbered texts with checked arguments. Load_Language
 * fills the three built-in parts in order (0..1499, 1500..3699, 3700..5699), then applies
 * Language_Folder/<Language>.lng, falling back to English.lng. A file is decoded by its byte-order
 * mark as UTF-8 or UTF-16 LE/BE, and as Windows-1252 without one, always into UTF-8.
 * Format_Checked accepts a printf-like format only when every conversion matches its argument's
 * kind and the counts agree, which lets Format_Text_Args fall back to the built-in text.
 */
#include "common/ULanguage.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/Xml_File.h"
#include "common/UComon.h"
#include "common/UConverters.h"
#include "common/USettings.h"

namespace {

struct Builtin_Entry {
  int number;
  const char* text;
};

const Builtin_Entry Builtin_Entries[] = {
#include "common/UI_Texts_Default.inc"
};

// Built once on first use: every number starts as " ", entries outside 0..UI_Texts_Count-1 are
// dropped, and a number listed twice keeps its later text.
const std::vector<std::string>& Builtin_Table() {
  static const std::vector<std::string> table = [] {
    std::vector<std::string> t(UI_Texts_Count, " ");
    for (const auto& e : Builtin_Entries)
      if (e.number >= 0 && e.number < UI_Texts_Count) t[static_cast<size_t>(e.number)] = e.text;
    return t;
  }();
  return table;
}

// Appends rather than assigns, so UI_Texts must hold exactly `first` entries for each text to land
// at its own number.
void Add_Builtin(int first, int last) {
  const auto& table = Builtin_Table();
  for (int n = first; n <= last; ++n) UI_Texts.push_back(table[static_cast<size_t>(n)]);
}

// Apply_Line strips one leading pilcrow and cuts the text at the next one.
const std::string Pilcrow = "\xC2\xB6";

// Encodes one code point as 1 to 4 UTF-8 bytes without a range check; e.g. 0x20AC gives E2 82 AC.
void Append_Utf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

constexpr uint32_t Replacement = 0xFFFD;

// Reads 16-bit units from `start`; a high surrogate followed by a low one combines, e.g. D83D DE00
// gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, while a lone surrogate becomes U+FFFD.
std::string Decode_Utf16(const std::string& bytes, size_t start, bool little) {
  std::string out;
  out.reserve(bytes.size());
  auto unit = [&](size_t i) -> uint32_t {
    const auto a = static_cast<unsigned char>(bytes[i]);
    const auto b = static_cast<unsigned char>(bytes[i + 1]);
    return little ? (a | (b << 8)) : ((a << 8) | b);
  };
  size_t i = start;
  while (i + 1 < bytes.size()) {
    uint32_t u = unit(i);
    i += 2;
    // When no low surrogate follows, the next unit is not consumed and is decoded on its own in
    // the next round.
    if (u >= 0xD800 && u <= 0xDBFF) {
      if (i + 1 < bytes.size()) {
        const uint32_t lo = unit(i);
        if (lo >= 0xDC00 && lo <= 0xDFFF) {
          i += 2;
          Append_Utf8(out, 0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00));
          continue;
        }
      }
      Append_Utf8(out, Replacement);
    } else if (u >= 0xDC00 && u <= 0xDFFF) {
      Append_Utf8(out, Replacement);
    } else {
      Append_Utf8(out, u);
    }
  }
  if (i < bytes.size()) Append_Utf8(out, Replacement);  // odd trailing byte
  return out;
}

// Valid sequences are copied unchanged; a bad lead byte, short or broken sequence, overlong form,
// surrogate or value above 0x10FFFF gives U+FFFD and advances one byte only, so e.g. overlong C0
// 80 yields two replacements (the 80 then fails as a lead).
std::string Decode_Utf8(const std::string& bytes, size_t start) {
  std::string out;
  out.reserve(bytes.size());
  size_t i = start;
  const size_t n = bytes.size();
  while (i < n) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    int len = 0;
    uint32_t cp = 0, min = 0;
    if ((c & 0xE0) == 0xC0) {
      len = 2, cp = c & 0x1F, min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3, cp = c & 0x0F, min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4, cp = c & 0x07, min = 0x10000;
    }
    bool ok = len > 0 && i + static_cast<size_t>(len) <= n;
    for (int k = 1; ok && k < len; ++k) {
      const auto cc = static_cast<unsigned char>(bytes[i + static_cast<size_t>(k)]);
      if ((cc & 0xC0) != 0x80)
        ok = false;
      else
        cp = (cp << 6) | (cc & 0x3F);
    }
    if (ok && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
    if (ok) {
      out.append(bytes, i, static_cast<size_t>(len));
      i += static_cast<size_t>(len);
    } else {
      Append_Utf8(out, Replacement);
      ++i;
    }
  }
  return out;
}

// Windows-1252 code points of the bytes 0x80..0x9F (undefined bytes keep
// their own value, as the system's conversion does).
const uint16_t Cp1252_High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                  0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Bytes below 0x80 are copied, 0x80..0x9F map through Cp1252_High (0x80 gives U+20AC) and
// 0xA0..0xFF keep their value as code point.
std::string Decode_Cp1252(const std::string& bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x80)
      out += ch;
    else if (c < 0xA0)
      Append_Utf8(out, Cp1252_High[c - 0x80]);
    else
      Append_Utf8(out, c);
  }
  return out;
}

// Applies one trimmed line; lines that are no entry are skipped.
void Apply_Line(const std::string& line) {
  if (line.compare(0, 3, "STR") != 0) return;
  const size_t eq = line.find('=');
  if (eq == std::string::npos) return;
  // The number is whatever lies between "STR" and the first '='; e.g. "STR 12 = Open /#/ menu"
  // sets text 12 to "Open".
  const auto number = Parse_Int(Trim(line.substr(3, eq - 3)));
  if (!number || *number < 0 || *number >= UI_Texts_Count) return;
  // A number beyond the filled list is ignored instead of growing it, so the built-in parts must
  // be filled before a file is applied.
  if (static_cast<size_t>(*number) >= UI_Texts.size()) return;
  std::string text = Trim(line.substr(eq + 1));
  // An empty right-hand side keeps the existing text.
  if (text.empty()) return;
  const size_t remark = text.find("/#/");
  if (remark != std::string::npos) {
    text = Trim(text.substr(0, remark));
    if (text.empty()) return;  // only a remark: the entry stays as it was
  }
  if (text.compare(0, Pilcrow.size(), Pilcrow) == 0) text.erase(0, Pilcrow.size());
  const size_t p = text.find(Pilcrow);
  if (p != std::string::npos) text.erase(p);
  UI_Texts[static_cast<size_t>(*number)] = text;
}

}  // namespace

// Numbers outside the range get a static empty string, so the returned reference stays valid.
const std::string& Builtin_Text(int n) {
  static const std::string empty;
  if (n < 0 || n >= UI_Texts_Count) return empty;
  return Builtin_Table()[static_cast<size_t>(n)];
}

void Fill_Texts_Part1() {
  UI_Texts.clear();
  UI_Texts.reserve(UI_Texts_Count);
  Add_Builtin(0, 1499);
}

// Each part continues where the previous one ended; called out of order, the
// list is first brought to the right length so every number keeps its place.
void Fill_Texts_Part2() {
  UI_Texts.resize(1500, " ");
  Add_Builtin(1500, 3699);
}

void Fill_Texts_Part3() {
  UI_Texts.resize(3700, " ");
  Add_Builtin(3700, 5699);
}

// Without a byte-order mark the bytes are taken as Windows-1252, so a UTF-8 file without its mark
// has its multi-byte characters read as several Windows-1252 characters.
std::string Decode_Text_File(const std::string& bytes) {
  if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) return Decode_Utf8(bytes, 3);
  if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE') return Decode_Utf16(bytes, 2, true);
  if (bytes.size() >= 2 && bytes[0] == '\xFE' && bytes[1] == '\xFF') return Decode_Utf16(bytes, 2, false);
  return Decode_Cp1252(bytes);
}

// Lines end at CR, LF or CRLF, a CRLF counting as one break; each line is trimmed before it is
// applied.
void Apply_Language_Text(const std::string& bytes) {
  const std::string text = Decode_Text_File(bytes);
  size_t start = 0;
  const size_t n = text.size();
  while (start <= n) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = n;
    Apply_Line(Trim(text.substr(start, end - start)));
    if (end >= n) break;
    start = end + ((text[end] == '\r' && end + 1 < n && text[end + 1] == '\n') ? 2 : 1);
  }
}

// A missing file and a failed read report the same message; `error` may be null, and on failure
// nothing has been applied.
bool Load_Language_File(const std::string& file_name, std::string* error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file_name, ec)) {
    if (error) *error = "Cannot read the language file " + file_name;
    return false;
  }
  std::string bytes;
  if (!plat::Read_File(file_name, bytes)) {
    if (error) *error = "Cannot read the language file " + file_name;
    return false;
  }
  Apply_Language_Text(bytes);
  return true;
}

// Language is used as a file name only when Is_Plain_File_Name accepts it; on any failure Language
// becomes "English", and without English.lng the built-in texts stay.
void Load_Language() {
  Fill_Texts_Part1();
  Fill_Texts_Part2();
  Fill_Texts_Part3();
  std::error_code ec;
  if (Is_Plain_File_Name(Language)) {
    const std::string file = Language_Folder + "/" + Language + ".lng";
    if (std::filesystem::exists(file, ec) && Load_Language_File(file)) return;
  }
  Language = "English";
  const std::string english = Language_Folder + "/English.lng";
  if (std::filesystem::exists(english, ec)) Load_Language_File(english);
}

// --- Checked formatting -----------------------------------------------------------

namespace {
constexpr int Max_Width = 512;

// No digit at `i` gives -1 and true; false once the value exceeds Max_Width, so widths and
// precisions stay within 512.
bool Read_Count(const std::string& f, size_t& i, int& value) {
  value = -1;
  if (i >= f.size() || f[i] < '0' || f[i] > '9') return true;
  value = 0;
  while (i < f.size() && f[i] >= '0' && f[i] <= '9') {
    value = value * 10 + (f[i] - '0');
    if (value > Max_Width) return false;
    ++i;
  }
  return true;
}
}  // namespace

// Copies plain characters, turns "%%" into '%', and for each conversion accepts up to five flags
// from "-+ #0", a width and precision, and one letter (D, S, U, F as lowercase); too many flags, a
// missing or unknown letter, a kind mismatch, or too few or leftover arguments return false and
// leave `out` untouched. E.g. "%5.2f" with Float 3.14159 gives " 3.14".
bool Format_Checked(const std::string& format, const std::vector<Format_Arg>& args, std::string& out) {
  std::string result;
  size_t next_arg = 0;
  size_t i = 0;
  const size_t n = format.size();
  while (i < n) {
    const char c = format[i];
    if (c != '%') {
      result += c;
      ++i;
      continue;
    }
    ++i;
    if (i < n && format[i] == '%') {
      result += '%';
      ++i;
      continue;
    }
    std::string flags;
    while (i < n && (format[i] == '-' || format[i] == '+' || format[i] == ' ' || format[i] == '#' ||
                     format[i] == '0')) {
      if (flags.size() >= 5) return false;
      flags += format[i++];
    }
    int width = -1, precision = -1;
    if (!Read_Count(format, i, width)) return false;
    if (i < n && format[i] == '.') {
      ++i;
      if (!Read_Count(format, i, precision)) return false;
      // A lone dot means precision 0, as in printf.
      if (precision < 0) precision = 0;
    }
    if (i >= n) return false;
    char conv = format[i++];
    if (conv == 'D') conv = 'd';
    if (conv == 'S') conv = 's';
    if (conv == 'U') conv = 'u';
    if (conv == 'F') conv = 'f';
    if (next_arg >= args.size()) return false;
    const Format_Arg& a = args[next_arg++];
    std::string spec = "%" + flags;
    if (width >= 0) spec += std::to_string(width);
    if (precision >= 0) spec += "." + std::to_string(precision);
    char buf[Max_Width * 2 + 64];
    switch (conv) {
      case 'd': case 'i': case 'u': case 'x': case 'X': case 'o': case 'c': {
        if (a.kind != Format_Arg::Kind::Int) return false;
        // A precision with %c is rejected; the other integer letters get the "ll" length modifier
        // added before the letter.
        if (conv == 'c') {
          if (precision >= 0) return false;
          std::snprintf(buf, sizeof buf, (spec + "c").c_str(), static_cast<int>(a.i));
        } else {
          std::snprintf(buf, sizeof buf, (spec + "ll" + conv).c_str(), a.i);
        }
        result += buf;
        break;
      }
      case 'f': case 'e': case 'E': case 'g': case 'G': {
        if (a.kind != Format_Arg::Kind::Float) return false;
        std::snprintf(buf, sizeof buf, (spec + conv).c_str(), a.f);
        result += buf;
        break;
      }
      // Strings are cut and padded here rather than by snprintf, so their length is not bounded by
      // buf: precision cuts, width pads with spaces on the left, or on the right with the '-'
      // flag; e.g. "%-4s" with "ab" gives "ab  ".
      case 's': {
        if (a.kind != Format_Arg::Kind::Text) return false;
        std::string s = a.s;
        if (precision >= 0 && s.size() > static_cast<size_t>(precision)) s.resize(static_cast<size_t>(precision));
        if (width >= 0 && s.size() < static_cast<size_t>(width)) {
          const std::string pad(static_cast<size_t>(width) - s.size(), ' ');
          s = flags.find('-') != std::string::npos ? s + pad : pad + s;
        }
        result += s;
        break;
      }
      default:
        return false;
    }
  }
  if (next_arg != args.size()) return false;
  out = std::move(result);
  return true;
}

// Tries the current text, then the built-in text with the same arguments; if both are rejected the
// current text is returned unformatted, so a mismatched translation shows its raw text.
std::string Format_Text_Args(int text_number, const std::vector<Format_Arg>& args) {
  std::string out;
  if (Format_Checked(Txt(text_number), args, out)) return out;
  if (Format_Checked(Builtin_Text(text_number), args, out)) return out;
  return Txt(text_number);
}
