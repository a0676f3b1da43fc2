#pragma once
// What one stored value may hold, declared once beside its format (a rule
// column, an attribute of the channel or hub file, a ParGen key), and the one
// reader of a text against that declaration. The editor's OK, the image
// compiler and the exports all take the value through Read_Domain, so what
// an editor accepts is exactly what the image stores: the typed value, the
// declared value for a blank, or a refusal with its reason, never a default
// in place of a value that was given.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class Domain_Kind {
  Whole,       // a whole number from min to max (or one of `only`)
  Items,       // one of the items
  Text,        // any text of at most max_bytes bytes, counted by its measure
  IP_Address,  // a dotted IPv4 address, each part 0 to 255
  Guid,        // XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX in hexadecimal digits
  Decimal,     // a number a 32-bit float holds (-3.4E38 to 3.4E38), written with
               // either "." or "," as the decimal separator
  Byte_List,   // bytes: whole numbers separated by ",", each kept as its low
               // 8 bits
  Hex_Bytes    // exactly max_bytes bytes written as hexadecimal pairs, two
               // digits a byte in either letter case ("0A1b"); none when
               // max_bytes is 0
};

// How a whole number may be written.
enum class Number_Form {
  Any,     // decimal, or hexadecimal after "$", "0x" or "x" (the program's integer forms)
  Decimal  // decimal digits only
};

// How a text is counted against its limit: as the gateway stores it.
enum class Text_Measure {
  Utf8_Bytes,             // its UTF-8 bytes (texts the gateway keeps in UTF-8)
  One_Byte_Per_Character  // one byte per UTF-16 code unit, the unit's low 8 bits
                          // (texts the gateway keeps one byte per character): its
                          // characters, one above U+FFFF counting two
};

struct Value_Domain {
  Domain_Kind kind = Domain_Kind::Text;

  // Whole: the range, in the field the value is stored in. `full_u64`: the
  // whole unsigned 64-bit range (min and max unused); the value is then
  // handed on as its 64-bit pattern.
  int64_t min = 0;
  int64_t max = 0;
  bool full_u64 = false;
  std::vector<int64_t> only;         // Whole: just these values (a byte count of 1, 2, 4 or 8)
  std::vector<int64_t> kept;         // Whole: forms the program itself writes beyond the range (-1: none)
  std::vector<int64_t> excluded;     // Whole: values inside the range that are refused (reserved ports)
  Number_Form form = Number_Form::Any;

  // Items: a text is an item when it matches one trimmed and in any letter
  // case (" n " is "N", "coil status" is "Coil Status"): blanks around and
  // letter case are the only other spellings of an item. The value taken is
  // the item as declared.
  std::vector<std::string> items;

  // Text: at most this many bytes as the gateway stores the text, counted
  // by `measure` (0: any length). Hex_Bytes: exactly this many.
  size_t max_bytes = 0;
  Text_Measure measure = Text_Measure::Utf8_Bytes;

  // Blank (empty once trimmed) or missing: refused when `blank_refused`,
  // else it stands for `blank` (read like a typed value; "" keeps it blank:
  // no number, the empty text).
  bool blank_refused = false;
  std::string blank;

  // ---- Declaring (each returns the changed copy) ----
  Value_Domain Default(const std::string& value) const;
  Value_Domain Default(int64_t value) const { return Default(std::to_string(value)); }
  Value_Domain Required() const;
  Value_Domain Decimal() const;
  Value_Domain Keep(std::vector<int64_t> values) const;
  Value_Domain Except(std::vector<int64_t> values) const;
};

// A whole number from min to max; blank is "" (no number) until Default or
// Required says otherwise.
Value_Domain Whole(int64_t min, int64_t max);
// The whole range of a field of type F.
template <class F>
Value_Domain Whole_Field() {
  if constexpr (std::numeric_limits<F>::max() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
    Value_Domain d = Whole(0, 0);
    d.full_u64 = true;
    return d;
  } else {
    return Whole(static_cast<int64_t>(std::numeric_limits<F>::min()), static_cast<int64_t>(std::numeric_limits<F>::max()));
  }
}
// One of `values` (each also within min..max of the result).
Value_Domain Whole_One_Of(std::vector<int64_t> values);
// One of `items` (trimmed, in any letter case).
Value_Domain Items(std::vector<std::string> items);
// A text of at most `max_bytes` bytes as the gateway stores it, counted by
// `measure` (0: any length).
Value_Domain Text_Up_To(size_t max_bytes, Text_Measure measure = Text_Measure::Utf8_Bytes);
// The bytes a text takes as the gateway stores it by `measure` (without a
// closing zero byte).
size_t Text_Length(Text_Measure measure, std::string_view text);
Value_Domain IP_Address_Form();
Value_Domain Guid_Form();
// A decimal number; blank as Default or Required say.
Value_Domain Decimal_Number();
// Bytes written as whole numbers (the program's integer forms, 64 bits)
// separated by ",", each kept as its low 8 bits; blank as Default or
// Required say.
Value_Domain Byte_List();
// Exactly `bytes` bytes as hexadecimal pairs (trimmed at both ends); blank as
// Default or Required say. With no byte it takes no value given.
Value_Domain Hex_Bytes(size_t bytes);

// What a text read against its domain gives.
struct Domain_Read {
  enum class Status {
    Value,    // a value was given and lies in the domain
    Blank,    // blank or missing: the declared value (or none)
    Refused   // given, but not in the domain; or blank where it is required
  };
  Status status = Status::Refused;
  bool has_number = false;  // Whole: `number` holds the value
  int64_t number = 0;       // Whole: the value (full_u64: its 64-bit pattern)
  bool has_decimal = false;  // Decimal: `decimal` holds the value
  float decimal = 0;
  std::vector<uint8_t> bytes;  // Byte_List: the bytes given, in order (each item's low 8 bits);
                               // Hex_Bytes: the bytes of the pairs, in order
  // The text taken: the item or word as declared, a text as given, a form
  // trimmed; the declared value's for a blank. A whole number has none (its
  // value is `number`).
  std::string text;
  bool ok() const { return status != Status::Refused; }
};

// Reads `text` (nullopt: the attribute is missing) against `domain`.
Domain_Read Read_Domain(const Value_Domain& domain, const std::optional<std::string>& text);
// The same for a cell (never missing), with the upper bound `max` of a
// Whole domain in place of domain.max (a bound the editor reads from its
// limits).
Domain_Read Read_Domain(const Value_Domain& domain, std::string_view text, int64_t max);

// Only the number Read_Domain(domain, text, max) gives (the value given, or
// the declared value of a blank), without the rest of the read; nullopt
// where it gives none (refused, or a blank that stands for no number).
std::optional<int64_t> Read_Domain_Number(const Value_Domain& domain, std::string_view text, int64_t max);
// The whole number `text` writes, read as every Whole domain reads one
// (blanks around it aside, in the program's integer forms), whatever its
// 64-bit value; nullopt where it writes none (a blank writes none).
std::optional<int64_t> Read_Whole_Number(std::string_view text);

// What the domain holds, in the words of the image's messages: "0 to 65535",
// "0 to 65535 except 10000 and 10001",
// "1, 2, 4 or 8", "one of Int, SInt, Float", "a text of at most 15 bytes"
// ("15 characters" for a text stored one byte per character),
// "an IPv4 address", "a GUID as XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX",
// "3 bytes as 6 hexadecimal digits", "no value";
// "0 to 18446744073709551615" for the full unsigned range.
std::string Domain_Description(const Value_Domain& domain);

// The largest and smallest value a Whole domain takes, as text (full_u64:
// "18446744073709551615"); for tests and messages.
std::string Domain_Max_Text(const Value_Domain& domain);
