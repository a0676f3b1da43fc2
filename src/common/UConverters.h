#pragma once
// Common conversions shared by the editors, the image compiler and the live
// data view: option texts to codes, OPC UA records and texts, IPv4 addresses,
// decimal numbers with either separator, the program's integer parser and
// bit fields over byte arrays. No function keeps state or shows a message.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// --- Integer parser used by every editor and image reader -------------------
//
// Accepted: optional leading blanks (space, tab and other control
// characters), an optional sign "+" or "-", then either decimal digits, or
// hexadecimal digits after one of the prefixes "$", "0x", "0X", "x", "X".
// Nothing may follow the digits (a trailing blank makes the text invalid).
// Examples: "12", "  -7", "$1F", "0x181", "x10", "-$10" (= -16).
// Parse_Int: the value must fit a signed 32-bit integer; hexadecimal values
// up to 0xFFFFFFFF are accepted and taken as their 32-bit two's complement
// ("$FFFFFFFF" = -1). Parse_Int64 likewise for 64 bits.
std::optional<int32_t> Parse_Int(const std::string& text);
std::optional<int64_t> Parse_Int64(const std::string& text);
// A decimal whole number: optional leading blanks, an optional sign, then
// decimal digits only and nothing after them; the hexadecimal forms and any
// other text give nullopt.
std::optional<int64_t> Parse_Decimal_Int64(const std::string& text);
// The parts of an integer text in the forms above: its sign, whether it was
// hexadecimal and its magnitude (up to 2^64 - 1); nullopt for any other text.
struct Int_Parts {
  bool negative = false;
  bool hex = false;
  uint64_t magnitude = 0;
};
std::optional<Int_Parts> Parse_Int_Parts(std::string_view text);
// The same, with a default for a text that is no integer.
int32_t Str_To_Int_Def(const std::string& text, int32_t def);
int64_t Str_To_Int64_Def(const std::string& text, int64_t def);

// The text without the blanks and control characters (every byte <= ' ')
// at both ends.
inline std::string_view Trimmed(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && static_cast<unsigned char>(text[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ') --e;
  return text.substr(b, e - b);
}
// The same as a new string.
std::string Trim(const std::string& text);
// ASCII upper case.
std::string Upper_Case(const std::string& text);
// `a` and `b` are the same text, the case of ASCII letters aside.
inline bool Same_Letters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}
// `text` spells `item`: the same once the blanks around it are trimmed, the
// case of ASCII letters aside (" n " spells "N", "coil status" spells "Coil
// Status"). These are the only other spellings of an item, a flag or a box
// value, in every file and declaration.
inline bool Spells_Item(std::string_view text, std::string_view item) { return Same_Letters(Trimmed(text), item); }
// The item of `items` that `text` spells (the exact one first); nullptr when none.
inline const std::string* Spelled_Item(const std::vector<std::string>& items, std::string_view text) {
  for (const std::string& item : items)
    if (item == text) return &item;
  const std::string_view t = Trimmed(text);
  for (const std::string& item : items)
    if (Same_Letters(t, item)) return &item;
  return nullptr;
}
// The low bytes of the UTF-16 code units of a UTF-8 text, one byte per unit,
// as the gateway stores names (invalid sequences give one unit per byte).
std::string Text_To_8Bit(const std::string& utf8);
// The UTF-16 code units of a UTF-8 text (invalid sequences give one unit per
// byte).
std::u16string Utf8_To_Units(const std::string& utf8);
// Their number: the bytes of the text stored one byte per character.
size_t Utf8_Unit_Count(std::string_view utf8);

// --- Option texts to codes ---------------------------------------------------
uint8_t Str_To_SNMP_Sec_Level(const std::string& text);  // trimmed, upper-cased
// SNMP object conversion: "FLOAT" 1, "FLOAT * 10" 2, "FLOAT * 100" 3,
// "FLOAT / 10" 4, "FLOAT / 100" 5, anything else 0 (trimmed, upper-cased).
uint8_t Str_To_SNMP_Conversion(const std::string& text);
uint8_t Str_To_SNMP_Auth_Proto(const std::string& text);  // trimmed, upper-cased
uint8_t Str_To_SNMP_Priv_Proto(const std::string& text);  // trimmed, upper-cased
uint8_t Str_To_Local_Remote(const std::string& text);     // exact
uint8_t Str_To_Current_Limit(const std::string& text);    // exact
bool Str_To_Bool(const std::string& text);                // trimmed, upper-cased
// MQTT data type code of a Data Type text, exact match: "STRING" 0, "INT" 1,
// "FLOAT" 2, "BASE64" 3, "SINT" 4; any other text 0 (callers trim and
// upper-case the cell first).
uint8_t Str_To_MQTT_Data_Type(const std::string& text);
uint8_t Str_To_IODD_Type(const std::string& text);        // trimmed, upper-cased; other 255

// IO-Link port current limits, index = code ("0.25A" .. "2.2A").
extern const std::array<const char*, 16> Current_Limit_Texts;

// --- OPC UA -------------------------------------------------------------------
#pragma pack(push, 1)
struct opcua_structure {
  uint16_t nameSpaceIndex;
  uint16_t identifierType;  // 0 numeric, 3 string, 4 GUID, 5 byte string
  uint32_t numeric;
  const char* stringname;
  uint32_t stringLength;
  uint32_t guide1;
  uint16_t guide2;
  uint16_t guide3;
  uint8_t guide4[8];
  const uint8_t* byteString;
  uint32_t byteStringLength;
  const char* displayName;
  uint32_t displayNameLength;
  int32_t dataType;
  uint8_t accessLevel;  // 1 readable, 2 writable
  uint8_t spare[3];
};
#pragma pack(pop)

struct opcua_server_to_discover {
  const char* server_address;
  int32_t user_pass_auth_flag;
  const char* username;
  const char* password;
  const char* cert;
  const char* priv_key;
  int32_t security_type;
  int32_t security_policy;
  int32_t Minimum_Vars;
  int32_t Maximum_Vars;
};

struct TOPC_UA_Guid {
  uint32_t data1 = 0;
  uint16_t data2 = 0;
  uint16_t data3 = 0;
  uint8_t data4[8] = {0, 0, 0, 0, 0, 0, 0, 0};
};

std::string OPC_UA_Id_Type_To_Str(int32_t code);
uint8_t Str_To_OPC_UA_Id_Type(const std::string& text);  // upper-cased; other 0
std::string OPC_UA_Data_Type_To_Str(int32_t code);
uint8_t Str_To_OPC_UA_Data_Type(const std::string& text);  // upper-cased; other 1

std::string OPC_UA_Node_Id_To_Str(const opcua_structure& node);
// False (and an all-zero GUID) for a text shorter than 35 characters.
bool Str_To_OPC_UA_Guid(const std::string& text, TOPC_UA_Guid& guid);
// True when `text` is a GUID in its 8-4-4-4-12 form: five groups of
// hexadecimal digits (either case) joined by "-", nothing around them.
bool Is_OPC_UA_Guid_Text(const std::string& text);

// --- Addresses and numbers ---------------------------------------------------
// True when `text` (trimmed) is a dotted IPv4 address; the four trimmed parts
// are returned in either case (those found so far).
bool Split_IP_Address(const std::string& text, std::string& p1, std::string& p2, std::string& p3,
                      std::string& p4);
// Returns true when `text` is NOT a valid address. Empty text: true, bytes
// unchanged. Otherwise each bad part gives byte 0.
bool Str_To_IP_Bytes(const std::string& text, std::array<uint8_t, 4>& bytes);

// The user's decimal separator when it is "," or "."; "," otherwise.
char Get_Decimal_Separator();
// Replaces the other separator by `sep` and converts. A text that is no
// number gives 1.0 and false.
bool Str_To_Float_Sep(const std::string& text, char sep, float& value);
// Same replacement; false, value unchanged, when no number or outside ±3.4E38.
bool Try_Str_To_Float_Sep(char sep, const std::string& text, float& value);
// A number in general format with 15 significant digits and `sep` as the
// decimal separator: fixed notation while the integer part has at most 15
// digits and the magnitude is at least 0.00001, otherwise scientific with the
// exponent written "E38" / "E-6"; trailing zeros dropped ("0.1", "100",
// "3.40282346638529E38"). NaN and infinities give "NAN", "INF", "-INF".
std::string Float_To_Str_General(double value, char sep);

// --- Bit fields over byte arrays ----------------------------------------------
// Bit k is bit k mod 8 of byte k div 8 (bit 0 = least significant). Bits
// beyond the array (and negative positions) read as 0; nothing outside the
// array is ever read.
bool Get_Bit_Of_Bytes(std::span<const uint8_t> bytes, int32_t position);
uint64_t Get_Bits_Unsigned(std::span<const uint8_t> bytes, int32_t position, int32_t length);
int64_t Get_Bits_Signed(std::span<const uint8_t> bytes, int32_t position, int32_t length);
int64_t Sign_Extend_Bits(uint8_t bits, uint64_t value);
float Get_Bits_Float32(std::span<const uint8_t> bytes, int32_t position);
// (length + 7) / 8 bytes from `position` upward; always true.
bool Get_Bits_Bytes(std::span<const uint8_t> bytes, int32_t position, int32_t length_bits,
                    std::vector<uint8_t>& out);
// Decodes `byte_count` bytes at `position` with the named encoding. False
// when the encoding name is unknown.
bool Get_Bits_String(std::span<const uint8_t> bytes, int32_t position, int32_t byte_count,
                     const std::string& encoding, std::string& out);
// Decodes bytes with a character-set name (case-insensitive, e.g. "UTF-8",
// "UTF-16BE", "ISO-8859-1", "US-ASCII") to UTF-8. False when the name is
// unknown; invalid sequences become U+FFFD.
bool Bytes_To_Str_Enc(std::span<const uint8_t> bytes, const std::string& encoding, std::string& out);
// Encodes UTF-8 text with a character-set name (as Bytes_To_Str_Enc). False,
// `out` empty, when the name is unknown; a character that the set cannot
// hold (or invalid UTF-8) becomes "?".
bool Str_To_Bytes_Enc(const std::string& text, const std::string& encoding, std::vector<uint8_t>& out);

