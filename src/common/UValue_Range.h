#pragma once
// The one check of a value that the image compiler or an export reads from a
// project file and stores in a narrower field: the value must fit the field
// unchanged. A value that does not is never cut to its low bits; the build
// or export stops with one message naming the file, the entry and the field
// with its value.

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// Where a value stands: the project file and the entry in it ("channel 2,
// process-data-in row 3", "row 4 of Receive", "key EtherCAT_Slave_Node_Address").
struct Value_Place {
  std::string file;
  std::string entry;
  // What the file does with the value where it does not simply hold it
  // (Value_Lead): "lacks an entry its device gives, and the value the editor
  // gives it does not fit"; empty: "holds a value that does not fit".
  std::string says = {};
};
// The start of every message about a value of a project file:
//   The project file "<file>" holds a value that does not fit: <entry>
// (with `says` in place of "holds a value that does not fit" where given).
std::string Value_Lead(const Value_Place& place);

// A value that does not fit its field; what() is the whole message:
//   The project file "<file>" holds a value that does not fit: <entry>,
//   <field> = <value> (the field holds <min> to <max>).
// Readers add what they did not write (" No configuration image was written.").
class Value_Range_Error : public std::runtime_error {
 public:
  explicit Value_Range_Error(const std::string& message) : std::runtime_error(message) {}
};

std::string Value_Range_Message(const Value_Place& place, const std::string& field, int64_t value, int64_t min,
                                int64_t max);
// The same for a text given where its declared domain does not take it
// (common/UValue_Domain.h): "<field> = <text>", or "<field> is blank", then
// what the field holds in the domain's words.
struct Value_Domain;
std::string Value_Domain_Message(const Value_Place& place, const std::string& field, const std::string& text,
                                 const Value_Domain& domain);
// The same where the field's holdings are words of their own ("a text of
// at most 2 characters").
std::string Value_Holds_Message(const Value_Place& place, const std::string& field, const std::string& text,
                                const std::string& holds);
// How a reader came by a value of an entry that the file gives otherwise.
enum class Held_By {
  Reader,    // it read the file's text as this value ("read as")
  Placement  // its editor places the entry itself ("placed at")
};
// A value a reader refuses as it holds it, where the file's text of the
// field (`stored`; nullopt: the file has no such attribute) may be another:
// where the file holds the value itself, to the letter, the words of
// Value_Holds_Message; else both, the file's text first (in quotes where
// blanks begin or end it):
//   ..., <field> = <stored> in the file, read as <held> (the field holds ...).
//   ..., <field> = " 1" in the file, read as 1 (...)
//   ..., <field> is blank in the file, placed at <held> (...)
//   ..., <field> is missing from the file, placed at <held> (...)
// ("read as blank", "placed nowhere" for a blank value held). A place the
// editor gives is said so in the lead-in too: "The project file "<file>"
// holds a value that does not fit where the editor places it: ...".
std::string Held_Value_Message(const Value_Place& place, const std::string& field,
                               const std::optional<std::string>& stored, const std::string& held,
                               const std::string& holds, Held_By by);
// The value's words in that message, without the place and what the field
// holds: "<field> = <held>", "<field> = <stored> in the file, read as
// <held>", ...
std::string Held_Value_Words(const std::string& field, const std::optional<std::string>& stored,
                             const std::string& held, Held_By by);
// The same value among the values a message lists, in quotes: "<field> =
// "<text>"" where the reader holds the file's text; else "<field> =
// "<stored>" in the file, read as "<held>"", "<field> is missing from the
// file, read as "<held>"" (without ", read as ..." for an empty value held).
std::string Held_Quoted_Value(const std::string& field, const std::optional<std::string>& stored,
                              const std::string& held);
// One of those messages followed by what the value's editor says of it:
// "...(the field holds ...); its editor says: <editor_message>."
std::string With_Editor_Words(std::string message, const std::string& editor_message);

// A stored value that its window cannot show as stored (no spelling of any
// value of its field): the window shows a value of its own in its place and
// says so when it opens the file, its OK saves what it shows, and every
// reader outside the window refuses the file with the same message.
struct Shown_Instead {
  std::string message;  // Value_Domain_Message of the value (file, entry, field, text, what it holds)
  std::string shown;    // what the window shows in its place: "\"Disable\"", "not ticked", "no item"
  // The parts of `message` (Shown_Value), so that the warning names the
  // file once and gathers the values that share a reason under it; an
  // empty `file`: the message stands alone.
  std::string file = {};
  std::string reason = {};  // why, without the file: "The field holds one of Y or N"
  std::string entry = {};   // the entry and its value: "channel 1, Pin4Inv = yes", with what names it to a user
  bool named = false;       // `entry` names it to a user beyond the message's words
};
// A value of `place` that the window shows as `shown`: its message is
// Value_Holds_Message; `who` (where given) names the entry to a user beside
// its value in the warning ("device <name>"), not in the message.
// A text the file lacks (nullopt) is said to be missing from the file.
Shown_Instead Shown_Value(const Value_Place& place, const std::string& field, const std::optional<std::string>& text,
                          const std::string& holds, std::string shown, const std::string& who = std::string());
// The same where the field holds what `domain` declares (Domain_Description).
Shown_Instead Shown_Value(const Value_Place& place, const std::string& field, const std::optional<std::string>& text,
                          const Value_Domain& domain, std::string shown, const std::string& who = std::string());
// What the window says when it opens such a file: each file named once,
// and under it each reason once with the entries that share it, in the
// order the values came:
//   The project file "<file>" holds values the window shows otherwise:
//   <reason>. The window shows <shown> in their place:
//   <entry>
//   <entry>
//   OK saves what the window shows; until then no configuration image is
//   built from this file.
// A value given without its parts, or alone in its file and named by the
// message's words alone, is its own line:
//   <message> The window shows <shown> in its place.
std::string Shown_Instead_Warning(const std::vector<Shown_Instead>& values);

// Whether `value` lies within the whole range of Field: the quick check that
// lets a reader build the names of a place only for a value that may not fit.
template <std::integral Field>
constexpr bool Fits_Field(int64_t value) {
  if (value < static_cast<int64_t>(std::numeric_limits<Field>::min())) return false;
  return std::numeric_limits<Field>::max() > INT64_MAX ||
         value <= static_cast<int64_t>(std::numeric_limits<Field>::max());
}

// `value` stored in a field of type Field: unchanged when it lies within
// [min, max] (by default the whole range of Field); a value of `kept` (forms
// the program itself writes outside that range, such as -1 for "none" in an
// unsigned field) is stored as its low bits, as always. Anything else throws
// Value_Range_Error.
template <std::integral Field>
Field Fit_Field(int64_t value, const Value_Place& place, const std::string& field,
                std::initializer_list<int64_t> kept = {},
                int64_t min = static_cast<int64_t>(std::numeric_limits<Field>::min()),
                int64_t max = static_cast<int64_t>(std::numeric_limits<Field>::max() > INT64_MAX
                                                       ? INT64_MAX
                                                       : std::numeric_limits<Field>::max())) {
  if (value >= min && value <= max) return static_cast<Field>(value);
  for (const int64_t k : kept)
    if (value == k) return static_cast<Field>(value);
  throw Value_Range_Error(Value_Range_Message(place, field, value, min, max));
}
