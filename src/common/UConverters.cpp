/*
 * Converts between texts and values: UTF-8 to UTF-16 units and 8-bit text, strict integer and
 * decimal parsing, option texts to numeric codes and back, OPC UA identifiers and GUID texts, and
 * IP addresses. It also formats floats with a chosen separator, extracts bit fields from byte
 * buffers and decodes them through iconv. Parsers report failure through std::optional or a bool
 * and leave fallbacks to callers such as Str_To_Int_Def, while the option mappers return a fixed
 * code instead. Bit fields count from bit 0 of byte 0, least significant bit first, and bytes past
 * the buffer read as zero.
 */
#include "common/UConverters.h"

#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>

#include "platform/Locale.h"

// --- Text helpers ---------------------------------------------------------------

namespace {

// Walks the UTF-16 code units of a UTF-8 text, handing each to `put`
// (invalid sequences give one unit per byte).
template <class Put>
void For_Each_Unit(std::string_view s, Put&& put) {
  // Each step consumes a lead byte with its continuation bytes, or a single byte when the sequence
  // is not valid, so the loop always advances.
  size_t i = 0;
  const size_t n = s.size();
  while (i < n) {
    const auto c = static_cast<uint8_t>(s[i]);
    int extra = 0;
    uint32_t cp = 0;
    if (c < 0x80) {
      put(c);
      ++i;
      continue;
    }
    // The lead byte fixes the length and payload bits: 110xxxxx takes one continuation byte,
    // 1110xxxx two and 11110xxx three; 10xxxxxx and 11111xxx fall to the stray-byte branch.
    if ((c & 0xE0) == 0xC0) {
      extra = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      cp = c & 0x07;
    } else {
      put(c);  // stray byte: kept as it is
      ++i;
      continue;
    }
    // Every continuation byte must lie inside the text and match 10xxxxxx. Otherwise only the lead
    // byte is emitted and the scan resumes at the next byte, so the remaining continuation bytes
    // come out one by one as stray bytes.
    bool ok = i + static_cast<size_t>(extra) < n;
    for (int k = 1; ok && k <= extra; ++k) {
      const auto d = static_cast<uint8_t>(s[i + k]);
      if ((d & 0xC0) != 0x80) ok = false;
      else cp = (cp << 6) | (d & 0x3F);
    }
    if (!ok) {
      put(c);
      ++i;
      continue;
    }
    // Code points above U+FFFF become a surrogate pair: U+1F600 leaves 0xF600 after the
    // subtraction, giving high unit 0xD83D and low unit 0xDE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      put(static_cast<char16_t>(0xD800 + (cp >> 10)));
      put(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      put(static_cast<char16_t>(cp));
    }
    i += static_cast<size_t>(extra) + 1;
  }
}

}  // namespace

std::u16string Utf8_To_Units(const std::string& s) {
  std::u16string out;
  For_Each_Unit(s, [&](char16_t u) { out.push_back(u); });
  return out;
}

// Counts UTF-16 units without building them; "é" counts 1 and U+1F600 counts 2.
size_t Utf8_Unit_Count(std::string_view utf8) {
  size_t n = 0;
  For_Each_Unit(utf8, [&](char16_t) { ++n; });
  return n;
}


std::string Text_To_8Bit(const std::string& utf8) {
  // Plain ASCII is its own 8-bit text.
  if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) return utf8;
  // Otherwise each UTF-16 unit keeps only its low byte: U+00E9 becomes 0xE9 and U+20AC becomes
  // 0xAC.
  const std::u16string units = Utf8_To_Units(utf8);
  std::string out;
  out.reserve(units.size());
  for (char16_t u : units) out.push_back(static_cast<char>(u & 0xFF));
  return out;
}


std::string Trim(const std::string& text) { return std::string(Trimmed(text)); }

// Only ASCII a to z change; bytes of multi-byte UTF-8 characters pass through as they are.
std::string Upper_Case(const std::string& text) {
  std::string r = text;
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return r;
}

// --- Integer parser -------------------------------------------------------------

namespace {

// Parses the magnitude and sign; `hex` tells whether a hexadecimal prefix was
// used. Fails on overflow of 64 unsigned bits.
bool Parse_Parts(std::string_view text, bool& negative, bool& hex, uint64_t& magnitude) {
  // Leading bytes up to ' ' are skipped, then one optional sign, then one hex prefix ($, 0x or 0X,
  // or a bare x or X). Trailing blanks are not skipped, so "12 " fails.
  size_t i = 0;
  const size_t n = text.size();
  while (i < n && static_cast<unsigned char>(text[i]) <= ' ') ++i;
  negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  hex = false;
  if (i < n && text[i] == '$') {
    hex = true;
    ++i;
  } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    hex = true;
    i += 2;
  } else if (i < n && (text[i] == 'x' || text[i] == 'X')) {
    hex = true;
    ++i;
  }
  // A text that ends after the sign or prefix, such as "-" or "$", has no digits and fails, as
  // does an empty text.
  if (i >= n) return false;
  magnitude = 0;
  const uint64_t base = hex ? 16 : 10;
  for (; i < n; ++i) {
    const char c = text[i];
    uint64_t d;
    if (c >= '0' && c <= '9')
      d = static_cast<uint64_t>(c - '0');
    else if (hex && c >= 'a' && c <= 'f')
      d = static_cast<uint64_t>(c - 'a' + 10);
    else if (hex && c >= 'A' && c <= 'F')
      d = static_cast<uint64_t>(c - 'A' + 10);
    else
      return false;
    // The check comes before the multiply-add and fails when magnitude * base + d would pass
    // 2^64-1, so "18446744073709551616" fails while "18446744073709551615" passes.
    if (magnitude > (std::numeric_limits<uint64_t>::max() - d) / base) return false;
    magnitude = magnitude * base + d;
  }
  return true;
}

}  // namespace

std::optional<int32_t> Parse_Int(const std::string& text) {
  bool neg, hex;
  uint64_t mag;
  if (!Parse_Parts(text, neg, hex, mag)) return std::nullopt;
  int64_t v;
  // Hex texts up to 32 bits are read as 32-bit two's-complement patterns: "$FFFFFFFF" gives -1 and
  // "$80000000" gives INT32_MIN. The negation is done in 64 bits, so "-$80000000" gives 2147483648
  // and fails the range check.
  if (hex && mag <= 0xFFFFFFFFull) {
    v = static_cast<int32_t>(static_cast<uint32_t>(mag));
    if (neg) v = -v;
    if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(v);
  }
  // Decimal texts, and hex texts wider than 32 bits, must not exceed magnitude 2^31. "-2147483648"
  // passes; "2147483648" passes here but fails the range check below.
  if (mag > 0x80000000ull) return std::nullopt;
  v = neg ? -static_cast<int64_t>(mag) : static_cast<int64_t>(mag);
  if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(v);
}

std::optional<int64_t> Parse_Int64(const std::string& text) {
  bool neg, hex;
  uint64_t mag;
  if (!Parse_Parts(text, neg, hex, mag)) return std::nullopt;
  // Hex magnitudes are read as 64-bit patterns, so "$FFFFFFFFFFFFFFFF" gives -1; only negating
  // INT64_MIN is refused, since its negation cannot be represented.
  if (hex) {
    const int64_t v = static_cast<int64_t>(mag);
    if (neg && v == std::numeric_limits<int64_t>::min()) return std::nullopt;
    return neg ? -v : v;
  }
  // A negative decimal magnitude may reach 2^63, which is returned directly as INT64_MIN because
  // negating it as int64_t would overflow.
  if (neg) {
    if (mag > 0x8000000000000000ull) return std::nullopt;
    if (mag == 0x8000000000000000ull) return std::numeric_limits<int64_t>::min();
    return -static_cast<int64_t>(mag);
  }
  if (mag > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
  return static_cast<int64_t>(mag);
}

std::optional<int64_t> Parse_Decimal_Int64(const std::string& text) {
  bool neg, hex;
  uint64_t mag;
  // Hex-prefixed texts are refused, then the text is parsed again through Parse_Int64 for its
  // range rules.
  if (!Parse_Parts(text, neg, hex, mag) || hex) return std::nullopt;
  return Parse_Int64(text);
}

std::optional<Int_Parts> Parse_Int_Parts(std::string_view text) {
  Int_Parts p;
  if (!Parse_Parts(text, p.negative, p.hex, p.magnitude)) return std::nullopt;
  return p;
}

// Any failure, an out-of-range value included, yields `def`.
int32_t Str_To_Int_Def(const std::string& text, int32_t def) { return Parse_Int(text).value_or(def); }
int64_t Str_To_Int64_Def(const std::string& text, int64_t def) { return Parse_Int64(text).value_or(def); }

// --- Option texts to codes ----------------------------------------------------------

const std::array<const char*, 16> Current_Limit_Texts = {"0.25A", "0.33A", "0.4A", "0.48A", "0.56A", "0.67A",
                                                         "0.72A", "0.85A", "1A",   "1.1A",  "1.25A", "1.5A",
                                                         "1.6A",  "1.75A", "1.9A", "2.2A"};

// Trimmed and case-insensitive; any other text maps to 0.
uint8_t Str_To_SNMP_Sec_Level(const std::string& text) {
  const std::string t = Upper_Case(Trim(text));
  if (t == "AUTHORITY NOPRIVACY") return 1;
  if (t == "AUTHORITY PRIVACY") return 2;
  return 0;
}

// The code is the table index plus one, so "float * 10" gives 2; 0 means no match.
uint8_t Str_To_SNMP_Conversion(const std::string& text) {
  static const char* const codes[] = {"FLOAT", "FLOAT * 10", "FLOAT * 100", "FLOAT / 10", "FLOAT / 100"};
  const std::string t = Upper_Case(Trim(text));
  for (uint8_t i = 0; i < 5; ++i)
    if (t == codes[i]) return static_cast<uint8_t>(i + 1);
  return 0;
}

uint8_t Str_To_SNMP_Auth_Proto(const std::string& text) { return Upper_Case(Trim(text)) == "SHA" ? 1 : 0; }

uint8_t Str_To_SNMP_Priv_Proto(const std::string& text) { return Upper_Case(Trim(text)) == "AES" ? 1 : 0; }

// Exact, case-sensitive match without trimming; anything else gives 0.
uint8_t Str_To_Local_Remote(const std::string& text) {
  if (text == "Local") return 1;
  if (text == "Remote") return 2;
  if (text == "Local + Remote") return 3;
  return 0;
}

// The code is the index in Current_Limit_Texts, so "1A" gives 8; an unknown text also gives 0, the
// code of "0.25A".
uint8_t Str_To_Current_Limit(const std::string& text) {
  for (size_t i = 0; i < Current_Limit_Texts.size(); ++i)
    if (text == Current_Limit_Texts[i]) return static_cast<uint8_t>(i);
  return 0;
}

// Only "TRUE" in any case, or "1", after trimming counts as true; "yes" or "2" give false.
bool Str_To_Bool(const std::string& text) {
  const std::string t = Upper_Case(Trim(text));
  return t == "TRUE" || t == "1";
}

// Exact, case-sensitive match without trimming.
uint8_t Str_To_MQTT_Data_Type(const std::string& text) {
  if (text == "INT") return 1;
  if (text == "FLOAT") return 2;
  if (text == "BASE64") return 3;
  if (text == "SINT") return 4;
  return 0;  // "STRING" and every other text
}

// The code is the table index, so "stringt" gives 4; 255 marks an unknown type.
uint8_t Str_To_IODD_Type(const std::string& text) {
  static const char* const names[] = {"BOOLEANT",     "UINTEGERT", "INTEGERT",  "FLOAT32T",
                                      "STRINGT",      "OCTETSTRINGT", "TIMET", "TIMESPANT"};
  const std::string t = Upper_Case(Trim(text));
  for (uint8_t i = 0; i < 8; ++i)
    if (t == names[i]) return i;
  return 255;
}

// --- OPC UA -------------------------------------------------------------------------

namespace {
const char* const Data_Type_Names[15] = {"Boolean", "Int8",   "UInt8",  "Int16",    "UInt16",
                                         "Int32",   "UInt32", "Int64",  "UInt64",   "Float",
                                         "Double",  "String", "DateTime", "Guid", "ByteString"};
}

// Codes 1 and 2, and any value outside the four listed, give an empty text.
std::string OPC_UA_Id_Type_To_Str(int32_t code) {
  switch (code) {
    case 0: return "Numeric";
    case 3: return "String";
    case 4: return "Guid";
    case 5: return "ByteString";
    default: return std::string();
  }
}

// Case-insensitive but not trimmed; an unknown text gives 0, the same code as "NUMERIC".
uint8_t Str_To_OPC_UA_Id_Type(const std::string& text) {
  const std::string t = Upper_Case(text);
  if (t == "NUMERIC") return 0;
  if (t == "STRING") return 3;
  if (t == "GUID") return 4;
  if (t == "BYTESTRING") return 5;
  return 0;
}

std::string OPC_UA_Data_Type_To_Str(int32_t code) {
  if (code < 0 || code > 14) return std::string();
  return Data_Type_Names[code];
}

// Compares upper-cased forms, so "int16" gives 3; no match gives 1, the code of Int8.
uint8_t Str_To_OPC_UA_Data_Type(const std::string& text) {
  const std::string t = Upper_Case(text);
  for (uint8_t i = 0; i < 15; ++i)
    if (t == Upper_Case(Data_Type_Names[i])) return i;
  return 1;
}

// identifierType uses the codes of OPC_UA_Id_Type_To_Str. String and byte-string ids are read as
// NUL-terminated C strings and give an empty text when the pointer is null.
std::string OPC_UA_Node_Id_To_Str(const opcua_structure& node) {
  switch (node.identifierType) {
    case 0:
      return std::to_string(node.numeric);
    case 3:
      return node.stringname ? std::string(node.stringname) : std::string();
    case 4: {
      char buf[48];
      // Upper-case 8-4-4-4-12 hex groups, 36 characters plus the terminator, fit the 48-byte
      // buffer.
      std::snprintf(buf, sizeof buf, "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X",
                    static_cast<unsigned>(node.guide1), static_cast<unsigned>(node.guide2),
                    static_cast<unsigned>(node.guide3), node.guide4[0], node.guide4[1], node.guide4[2],
                    node.guide4[3], node.guide4[4], node.guide4[5], node.guide4[6], node.guide4[7]);
      return buf;
    }
    case 5:
      return node.byteString ? std::string(reinterpret_cast<const char*>(node.byteString)) : std::string();
    default:
      return std::string();
  }
}

namespace {
// Reads up to `count` characters at 1-based `pos` as hexadecimal (fewer when
// the text ends earlier, so a 35-character text still gives its last digit);
// 0 when they are not hexadecimal or there are none.
uint64_t Hex_Group(const std::string& text, size_t pos, size_t count) {
  // A pos of 0, or a start past the end, gives 0; count is cut to the characters that remain.
  if (pos == 0 || pos - 1 >= text.size()) return 0;
  count = std::min(count, text.size() - (pos - 1));
  uint64_t v = 0;
  for (size_t i = pos - 1; i < pos - 1 + count; ++i) {
    const char c = text[i];
    int d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else
      return 0;
    v = v * 16 + static_cast<uint64_t>(d);
  }
  return v;
}
}  // namespace

// Reads fixed 1-based positions of the 8-4-4-4-12 layout. The dashes at 9, 14, 19 and 24 are not
// checked, and a group with a non-hex character becomes 0; Is_OPC_UA_Guid_Text does the strict
// check. False only for texts under 35 characters, with `guid` zeroed.
bool Str_To_OPC_UA_Guid(const std::string& text, TOPC_UA_Guid& guid) {
  guid = TOPC_UA_Guid{};
  if (text.size() < 35) return false;
  guid.data1 = static_cast<uint32_t>(Hex_Group(text, 1, 8));
  guid.data2 = static_cast<uint16_t>(Hex_Group(text, 10, 4));
  guid.data3 = static_cast<uint16_t>(Hex_Group(text, 15, 4));
  // data4 takes the pairs at 20 and 22, skips the dash at 24, then takes the six pairs from 25 to
  // 35.
  static const size_t pos[8] = {20, 22, 25, 27, 29, 31, 33, 35};
  for (size_t i = 0; i < 8; ++i) guid.data4[i] = static_cast<uint8_t>(Hex_Group(text, pos[i], 2));
  return true;
}

// Requires exactly 36 characters: hex groups of 8, 4, 4, 4 and 12 digits in any case, split by
// single dashes, with nothing before or after.
bool Is_OPC_UA_Guid_Text(const std::string& text) {
  static const int groups[] = {8, 4, 4, 4, 12};
  size_t p = 0;
  for (int g = 0; g < 5; ++g) {
    if (g > 0) {
      if (p >= text.size() || text[p] != '-') return false;
      ++p;
    }
    for (int i = 0; i < groups[g]; ++i, ++p)
      if (p >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[p]))) return false;
  }
  return p == text.size();
}

// --- Addresses and numbers ----------------------------------------------------------

namespace {
// Accepts whatever Parse_Int takes, so " 010" gives 10 and "0x1F" gives 31, but only from 0 to
// 255.
bool Octet(const std::string& part, uint8_t& value) {
  auto v = Parse_Int(part);
  if (!v || *v < 0 || *v > 255) return false;
  value = static_cast<uint8_t>(*v);
  return true;
}
}  // namespace

bool Split_IP_Address(const std::string& text, std::string& p1, std::string& p2, std::string& p3,
                      std::string& p4) {
  const std::string t = Trim(text);
  std::string* parts[4] = {&p1, &p2, &p3, &p4};
  size_t start = 0;
  for (int i = 0; i < 3; ++i) {
    const size_t dot = t.find('.', start);
    if (dot == std::string::npos) return false;
    *parts[i] = Trim(t.substr(start, dot - start));
    start = dot + 1;
  }
  p4 = Trim(t.substr(start));
  bool ok = true;
  uint8_t b;
  for (auto* p : parts)
    if (!Octet(*p, b)) ok = false;
  return ok;
}

// Returns true when any part is missing or not an octet, setting that byte to 0 and still filling
// the others: "10.0.abc.5" gives {10,0,0,5} and true. An empty text returns true at once and
// leaves `bytes` unchanged.
bool Str_To_IP_Bytes(const std::string& text, std::array<uint8_t, 4>& bytes) {
  if (text.empty()) return true;
  bool bad = false;
  size_t start = 0;
  for (int i = 0; i < 4; ++i) {
    std::string part;
    bool found = true;
    if (i < 3) {
      // A part before the third dot needs a dot after it; once one is missing, start becomes npos
      // and every later part counts as missing, so "1.2" gives {1,0,0,0}.
      const size_t dot = start == std::string::npos ? std::string::npos : text.find('.', start);
      if (dot == std::string::npos) {
        found = false;
        start = std::string::npos;
      } else {
        part = text.substr(start, dot - start);
        start = dot + 1;
      }
    } else if (start == std::string::npos) {
      found = false;
    } else {
      part = text.substr(start);
    }
    uint8_t b = 0;
    if (!found || !Octet(part, b)) {
      bytes[static_cast<size_t>(i)] = 0;
      bad = true;
    } else {
      bytes[static_cast<size_t>(i)] = b;
    }
  }
  return bad;
}

// Uses the platform's separator only when it is ',' or '.'; any other gives ','.
char Get_Decimal_Separator() {
  const char c = plat::Decimal_Separator();
  return (c == ',' || c == '.') ? c : ',';
}

namespace {
// Converts a number written with `sep` as decimal separator (optional blanks
// around it, optional sign, digits, optional fraction and exponent).
bool Convert_Number(std::string text, char sep, double& value) {
  // After trimming, `sep` becomes '.' and the sign is taken by hand. The first character after it
  // must be a digit or '.', which keeps out "inf", "nan" and a blank after the sign.
  text = Trim(text);
  if (text.empty()) return false;
  for (char& c : text)
    if (c == sep) c = '.';
  size_t i = 0;
  bool neg = false;
  if (text[0] == '+' || text[0] == '-') {
    neg = text[0] == '-';
    i = 1;
  }
  if (i >= text.size()) return false;
  const char c0 = text[i];
  if (!((c0 >= '0' && c0 <= '9') || c0 == '.')) return false;  // no "inf", "nan", hex
  if (text.size() > i + 1 && c0 == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) return false;
  double v = 0;
  const char* first = text.data() + i;
  const char* last = text.data() + text.size();
  // The whole rest must be consumed, so "1.5x" and "1.2.3" fail; out-of-range and non-finite
  // results fail too.
  auto r = std::from_chars(first, last, v, std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range) return false;
  if (r.ec != std::errc() || r.ptr != last) return false;
  if (!std::isfinite(v)) return false;
  value = neg ? -v : v;
  return true;
}

// Turns the other separator into `sep`, so with ',' both "1.5" and "1,5" read as 1.5, while
// "1.000,5" ends up as "1.000.5" and fails.
std::string Replace_Separator(const std::string& text, char sep) {
  std::string t = text;
  const char other = sep == '.' ? ',' : '.';
  for (char& c : t)
    if (c == other) c = sep;
  return t;
}

// Both float converters refuse magnitudes above this bound, which lies just below the largest
// finite float.
constexpr double Float_Limit = 3.4e38;
}  // namespace

// Any separator other than '.' is taken as ','. On failure `value` becomes 1.0f and false is
// returned; Try_Str_To_Float_Sep does the same but leaves `value` untouched.
bool Str_To_Float_Sep(const std::string& text, char sep, float& value) {
  if (sep != '.') sep = ',';
  double v;
  if (!Convert_Number(Replace_Separator(text, sep), sep, v) || std::fabs(v) > Float_Limit) {
    value = 1.0f;
    return false;
  }
  value = static_cast<float>(v);
  return true;
}

bool Try_Str_To_Float_Sep(char sep, const std::string& text, float& value) {
  if (sep != '.') sep = ',';
  double v;
  if (!Convert_Number(Replace_Separator(text, sep), sep, v) || std::fabs(v) > Float_Limit) return false;
  value = static_cast<float>(v);
  return true;
}

std::string Float_To_Str_General(double value, char sep) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  // Negative zero compares equal to 0, so it also gives "0".
  if (value == 0) return "0";
  constexpr int Digits = 15;
  // d.dddddddddddddde[+-]x: the 15 significant digits after rounding.
  char buf[40];
  // %.14e rounds to 15 significant digits. The digits are then collected without sign or point and
  // stripped of trailing zeros: 1234.5 gives "1.23450000000000e+03", digits "12345" and exponent
  // 3.
  std::snprintf(buf, sizeof buf, "%.*e", Digits - 1, value);
  std::string text(buf);
  const size_t e = text.find('e');
  const int exponent = std::atoi(text.c_str() + e + 1);
  const bool negative = text[0] == '-';
  std::string digits;
  for (size_t i = negative ? 1 : 0; i < e; ++i)
    if (text[i] >= '0' && text[i] <= '9') digits += text[i];
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out = negative ? "-" : "";
  // Plain notation applies when the exponent is below 15 and the magnitude at least 0.00001. With
  // ',', 1234.5 gives "1234,5", 0.001 gives "0,001", and 1e14 is padded with zeros to
  // "100000000000000".
  if (exponent < Digits && std::fabs(value) >= 0.00001) {
    if (exponent < 0) {
      out += '0';
      out += sep;
      out.append(static_cast<size_t>(-exponent - 1), '0');
      out += digits;
    } else {
      const size_t whole = static_cast<size_t>(exponent) + 1;
      if (digits.size() <= whole) {
        out += digits;
        out.append(whole - digits.size(), '0');
      } else {
        out += digits.substr(0, whole);
        out += sep;
        out += digits.substr(whole);
      }
    }
    return out;
  }
  // Otherwise the form is scientific with one leading digit, an upper-case E and no plus sign:
  // 1e20 gives "1E20" and 1.5e-6 gives "1,5E-6".
  out += digits[0];
  if (digits.size() > 1) {
    out += sep;
    out += digits.substr(1);
  }
  out += 'E';
  out += std::to_string(exponent);
  return out;
}

// --- Bit fields -----------------------------------------------------------------

namespace {
// Indexes outside the span read as 0, so a field may run past the end of the buffer.
uint8_t Byte_At(std::span<const uint8_t> bytes, int64_t index) {
  if (index < 0 || static_cast<uint64_t>(index) >= bytes.size()) return 0;
  return bytes[static_cast<size_t>(index)];
}

// Bit `position` is bit position%8 of byte position/8. A partial first byte is shifted down, then
// whole bytes are ORed above it, and the result is masked to n bits, with n capped at 64. For
// bytes 0xA5, position 3 and n 13: 0xA5>>3 = 0x14, plus 0xA5<<5 = 0x14A0, gives 0x14B4.
uint64_t Gather(std::span<const uint8_t> bytes, int32_t position, int32_t n) {
  if (n <= 0 || position < 0) return 0;
  if (n > 64) n = 64;
  const int64_t B = position / 8;
  const int b = position % 8;
  uint64_t value = 0;
  int gathered = 0;
  int64_t next = B;
  int shift = 0;
  if (b > 0) {
    value = static_cast<uint64_t>(Byte_At(bytes, B)) >> b;
    gathered = 8 - b;
    next = B + 1;
    shift = 8 - b;
  }
  while (gathered < n) {
    value |= static_cast<uint64_t>(Byte_At(bytes, next)) << shift;
    ++next;
    shift += 8;
    gathered += 8;
  }
  // The mask is skipped at 64 because shifting 1 by 64 bits is undefined.
  if (n < 64) value &= (uint64_t{1} << n) - 1;
  return value;
}
}  // namespace

bool Get_Bit_Of_Bytes(std::span<const uint8_t> bytes, int32_t position) {
  if (position < 0) return false;
  return (Byte_At(bytes, position / 8) >> (position % 8)) & 1;
}

uint64_t Get_Bits_Unsigned(std::span<const uint8_t> bytes, int32_t position, int32_t length) {
  return Gather(bytes, position, length);
}

// Keeps the low `bits` bits and copies the top one upward: bits 4 and value 0xA give -6. A bits of
// 0 gives 0, and 64 or more leaves the value as it is.
int64_t Sign_Extend_Bits(uint8_t bits, uint64_t value) {
  if (bits == 0) return 0;
  if (bits >= 64) return static_cast<int64_t>(value);
  const uint64_t mask = (uint64_t{1} << bits) - 1;
  value &= mask;
  if (value & (uint64_t{1} << (bits - 1))) return static_cast<int64_t>(value | ~mask);
  return static_cast<int64_t>(value);
}

int64_t Get_Bits_Signed(std::span<const uint8_t> bytes, int32_t position, int32_t length) {
  if (length <= 0) return 0;
  if (length > 64) length = 64;
  return Sign_Extend_Bits(static_cast<uint8_t>(length), Gather(bytes, position, length));
}

// The 32 gathered bits are reinterpreted as a float, so bytes 00 00 80 3F at position 0 give 1.0f.
float Get_Bits_Float32(std::span<const uint8_t> bytes, int32_t position) {
  const uint32_t raw = static_cast<uint32_t>(Gather(bytes, position, 32));
  float f;
  std::memcpy(&f, &raw, sizeof f);
  return f;
}

// Each output byte is the 8 bits from position + 8*i, so 12 bits give 2 bytes and the second holds
// 4 bits past the field, since the last byte is not masked. Positions past INT32_MAX give 0, and
// the result is always true.
bool Get_Bits_Bytes(std::span<const uint8_t> bytes, int32_t position, int32_t length_bits,
                    std::vector<uint8_t>& out) {
  out.clear();
  if (length_bits <= 0) return true;
  const int64_t count = (static_cast<int64_t>(length_bits) + 7) / 8;
  out.reserve(static_cast<size_t>(count));
  for (int64_t i = 0; i < count; ++i) {
    const int64_t p = static_cast<int64_t>(position) + 8 * i;
    out.push_back(p > INT32_MAX ? 0 : static_cast<uint8_t>(Gather(bytes, static_cast<int32_t>(p), 8)));
  }
  return true;
}

// A byte_count of zero or less, or one whose bit count would overflow, gives no bytes; the
// encoding is still checked by Bytes_To_Str_Enc.
bool Get_Bits_String(std::span<const uint8_t> bytes, int32_t position, int32_t byte_count,
                     const std::string& encoding, std::string& out) {
  std::vector<uint8_t> raw;
  if (byte_count > 0 && byte_count <= INT32_MAX / 8)
    Get_Bits_Bytes(bytes, position, byte_count * 8, raw);
  return Bytes_To_Str_Enc(raw, encoding, out);
}

namespace {
// The character-set name as iconv takes it (trimmed, upper-cased); empty when
// the text cannot be such a name.
std::string Charset_Name(const std::string& encoding) {
  // Only letters, digits and - _ . : are allowed, so "utf-8" becomes "UTF-8", while a name with an
  // inner blank or a slash gives empty, which Convert_Charset refuses.
  const std::string name = Upper_Case(Trim(encoding));
  for (char c : name)
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == ':'))
      return {};
  return name;
}

// Converts `in` from character set `from` to `to`. An invalid or incomplete
// sequence gives `replacement` and skips one input byte. False when either
// name is unknown.
bool Convert_Charset(const std::string& to, const std::string& from, std::string_view in_text,
                     std::string_view replacement, std::string& out) {
  if (to.empty() || from.empty()) return false;
  iconv_t cd = iconv_open(to.c_str(), from.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  std::string result;
  const char* in = in_text.data();
  size_t in_left = in_text.size();
  char buf[256];
  while (in_left > 0) {
    char* o = buf;
    size_t o_left = sizeof buf;
    // iconv advances `in` and `o` itself, and whatever it produced is appended before the error is
    // examined.
    const size_t r = iconv(cd, const_cast<char**>(&in), &in_left, &o, &o_left);
    result.append(buf, static_cast<size_t>(o - buf));
    if (r == static_cast<size_t>(-1)) {
      // E2BIG only means the 256-byte buffer is full, so the loop goes on with a fresh buffer.
      if (errno == E2BIG) continue;
      // Any other error, invalid or incomplete input, emits `replacement`, skips one byte and
      // resets the conversion state; the function still returns true.
      result.append(replacement);
      ++in;
      --in_left;
      // From UTF-8 the whole character goes: its continuation bytes too.
      if (from == "UTF-8")
        while (in_left > 0 && (static_cast<unsigned char>(*in) & 0xC0) == 0x80) {
          ++in;
          --in_left;
        }
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  // Flush any shift state.
  char* o = buf;
  size_t o_left = sizeof buf;
  iconv(cd, nullptr, nullptr, &o, &o_left);
  result.append(buf, static_cast<size_t>(o - buf));
  iconv_close(cd);
  out = std::move(result);
  return true;
}
}  // namespace

// Decodes into UTF-8 with U+FFFD for bad input; an unusable encoding name gives false with `out`
// empty.
bool Bytes_To_Str_Enc(std::span<const uint8_t> bytes, const std::string& encoding, std::string& out) {
  out.clear();
  return Convert_Charset("UTF-8", Charset_Name(encoding),
                         std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                         "\xEF\xBF\xBD", out);
}

// Encodes UTF-8 text into the named set, with '?' for each character that fails; `out` stays empty
// on false.
bool Str_To_Bytes_Enc(const std::string& text, const std::string& encoding, std::vector<uint8_t>& out) {
  out.clear();
  std::string raw;
  if (!Convert_Charset(Charset_Name(encoding), "UTF-8", text, "?", raw)) return false;
  out.assign(raw.begin(), raw.end());
  return true;
}
