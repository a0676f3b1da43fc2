/*
 * Checks the text and bit converters of the common library against fixed tables of inputs and
 * expected results. It covers integer parsing with decimal and hexadecimal prefixes, option texts
 * mapped to codes, OPC UA node ids and GUIDs, and UTF-8 texts stored one byte per unit. It also
 * covers IP address splitting, decimal numbers under either separator, bit-field readers and
 * charset conversions. Most tests loop over an array of rows and print the input with each
 * failure. The decimal-number test switches LC_NUMERIC inside a scoped helper, which puts the old
 * setting back before the fixed rows run.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "common/UConverters.h"

namespace {

// Leading blanks and tabs are skipped but trailing characters are not; the prefixes $, 0x and x,
// in either case, select hexadecimal. Hexadecimal keeps 32 bits, so $FFFFFFFF wraps to -1 while
// $100000000 is refused, whereas decimal beyond INT32_MAX is refused outright.
TEST(Integer_Parser, Accepted_And_Rejected_Forms) {
  const struct {
    const char* text;
    std::optional<int32_t> value;
  } rows[] = {
      {"0", 0},
      {"12", 12},
      {"-7", -7},
      {"+7", 7},
      {"   42", 42},
      {"\t42", 42},
      {"$1F", 31},
      {"$ff", 255},
      {"0x181", 385},
      {"0X181", 385},
      {"x10", 16},
      {"X10", 16},
      {"-$10", -16},
      {"-0x10", -16},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"$7FFFFFFF", 2147483647},
      {"$FFFFFFFF", -1},
      {"2147483648", std::nullopt},
      {"$100000000", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"-", std::nullopt},
      {"$", std::nullopt},
      {"0x", std::nullopt},
      {"42 ", std::nullopt},
      {"4 2", std::nullopt},
      {"1.5", std::nullopt},
      {"12abc", std::nullopt},
      {"abc", std::nullopt},
      {"0x1G", std::nullopt},
      {"--1", std::nullopt},
      {"1e3", std::nullopt},
  };
  // A nullopt row means Parse_Int rejects the text; Str_To_Int_Def below returns its second
  // argument in that case and the parsed value otherwise.
  for (const auto& r : rows) EXPECT_EQ(Parse_Int(r.text), r.value) << "'" << r.text << "'";
  EXPECT_EQ(Str_To_Int_Def("bad", -1), -1);
  EXPECT_EQ(Str_To_Int_Def("0x181", -1), 385);
}

// The 64-bit parser follows the same rules: sixteen hexadecimal F digits wrap to -1, seventeen
// digits are refused, and a trailing blank still fails.
TEST(Integer_Parser, Sixty_Four_Bits) {
  EXPECT_EQ(Parse_Int64("9223372036854775807"), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(Parse_Int64("-9223372036854775808"), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(Parse_Int64("9223372036854775808"), std::nullopt);
  EXPECT_EQ(Parse_Int64("$FFFFFFFFFFFFFFFF"), -1);
  EXPECT_EQ(Parse_Int64("0x10000000000000000"), std::nullopt);
  EXPECT_EQ(Parse_Int64("4294967296"), 4294967296LL);
  EXPECT_EQ(Parse_Int64("x1 "), std::nullopt);
  EXPECT_EQ(Str_To_Int64_Def("", 5), 5);
}

// Parse_Decimal_Int64 takes only signed decimal digits after leading blanks: every hexadecimal
// prefix is refused, and a value one above INT64_MAX gives nullopt.
TEST(Integer_Parser, Decimal_Whole_Numbers) {
  struct Case {
    const char* text;
    std::optional<int64_t> value;
  };
  const Case cases[] = {{"12", 12},       {"  -7", -7},        {"+0", 0},          {"1000000000", 1000000000},
                        {"0x10", std::nullopt}, {"$10", std::nullopt}, {"x1", std::nullopt}, {"", std::nullopt},
                        {"12 ", std::nullopt},  {"1.5", std::nullopt}, {"-", std::nullopt},
                        {"9223372036854775808", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(Parse_Decimal_Int64(c.text), c.value) << c.text;
}

TEST(Option_Codes, SNMP_PLC_Current_Bool_IODD) {
  // Surrounding blanks and letter case are ignored, but the inner spacing must match: the double
  // space in the second text yields 0.
  EXPECT_EQ(Str_To_SNMP_Sec_Level("  authority privacy  "), 2);
  EXPECT_EQ(Str_To_SNMP_Sec_Level("AUTHORITY  PRIVACY"), 0);
  EXPECT_EQ(Str_To_SNMP_Sec_Level("Authority NoPrivacy"), 1);
  EXPECT_EQ(Str_To_SNMP_Sec_Level("NOAUTHORITY"), 0);
  EXPECT_EQ(Str_To_SNMP_Auth_Proto(" sha "), 1);
  EXPECT_EQ(Str_To_SNMP_Auth_Proto("MD5"), 0);
  EXPECT_EQ(Str_To_SNMP_Priv_Proto("aes"), 1);
  EXPECT_EQ(Str_To_SNMP_Priv_Proto("DES"), 0);
  // SNMP object conversions: trimmed, upper-cased, exact.
  const std::pair<const char*, int> conversions[] = {{"Float", 1},       {" float * 10 ", 2}, {"FLOAT * 100", 3},
                                                     {"Float / 10", 4},  {"Float / 100", 5},  {"None", 0},
                                                     {"Float*10", 0},    {"", 0},             {"Float / 1000", 0}};
  // Without the blanks around the operator, or with an operator not in the list, the code is 0,
  // the same as None.
  for (const auto& [text, code] : conversions) EXPECT_EQ(Str_To_SNMP_Conversion(text), code) << text;

  // Unlike the SNMP texts, these must match exactly, case and blanks included; anything else gives
  // 0.
  EXPECT_EQ(Str_To_Local_Remote("Local"), 1);
  EXPECT_EQ(Str_To_Local_Remote("Remote"), 2);
  EXPECT_EQ(Str_To_Local_Remote("Local + Remote"), 3);
  EXPECT_EQ(Str_To_Local_Remote("local"), 0);
  EXPECT_EQ(Str_To_Local_Remote(" Local"), 0);

  const char* limits[] = {"0.25A", "0.33A", "0.4A", "0.48A", "0.56A", "0.67A", "0.72A", "0.85A",
                          "1A",    "1.1A",  "1.25A", "1.5A", "1.6A",  "1.75A", "1.9A",  "2.2A"};
  // The code is the position in this list, from 0 to 15; a lower-case unit or a value not listed
  // gives 0, the code of 0.25A.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(Str_To_Current_Limit(limits[i]), i) << limits[i];
  EXPECT_EQ(Str_To_Current_Limit("0.48a"), 0);
  EXPECT_EQ(Str_To_Current_Limit("3A"), 0);

  // Only true, in any case and trimmed, or 1 give true; yes, 0 and the empty text give false.
  EXPECT_TRUE(Str_To_Bool("true"));
  EXPECT_TRUE(Str_To_Bool(" TRUE "));
  EXPECT_TRUE(Str_To_Bool("1"));
  EXPECT_FALSE(Str_To_Bool("yes"));
  EXPECT_FALSE(Str_To_Bool("0"));
  EXPECT_FALSE(Str_To_Bool(""));

  const struct {
    const char* text;
    int code;
  } iodd[] = {{"BooleanT", 0}, {"UIntegerT", 1}, {"IntegerT", 2}, {"float32t", 3}, {"StringT", 4},
              {"OctetStringT", 5}, {"TimeT", 6}, {" TimeSpanT ", 7}, {"RecordT", 255}, {"", 255}};
  // Letter case and surrounding blanks are ignored; an unknown type, RecordT included, gives 255.
  for (const auto& r : iodd) EXPECT_EQ(Str_To_IODD_Type(r.text), r.code) << r.text;
}

TEST(OPC_UA, Texts_And_Codes) {
  // Codes 1 and 2 have no text; the reverse mapping ignores case but not blanks, and an unknown
  // text gives 0, the code of Numeric.
  EXPECT_EQ(OPC_UA_Id_Type_To_Str(0), "Numeric");
  EXPECT_EQ(OPC_UA_Id_Type_To_Str(3), "String");
  EXPECT_EQ(OPC_UA_Id_Type_To_Str(4), "Guid");
  EXPECT_EQ(OPC_UA_Id_Type_To_Str(5), "ByteString");
  EXPECT_EQ(OPC_UA_Id_Type_To_Str(1), "");
  EXPECT_EQ(Str_To_OPC_UA_Id_Type("string"), 3);
  EXPECT_EQ(Str_To_OPC_UA_Id_Type("ByteString"), 5);
  EXPECT_EQ(Str_To_OPC_UA_Id_Type(" Guid"), 0);

  const char* types[] = {"Boolean", "Int8",   "UInt8",  "Int16",    "UInt16", "Int32",     "UInt32", "Int64",
                         "UInt64",  "Float",  "Double", "String",   "DateTime", "Guid", "ByteString"};
  // The data-type code is the index into this list in both directions; a code out of range gives
  // the empty text.
  for (int i = 0; i < 15; ++i) {
    EXPECT_EQ(OPC_UA_Data_Type_To_Str(i), types[i]);
    EXPECT_EQ(Str_To_OPC_UA_Data_Type(types[i]), i);
  }
  EXPECT_EQ(OPC_UA_Data_Type_To_Str(15), "");
  EXPECT_EQ(OPC_UA_Data_Type_To_Str(-1), "");
  EXPECT_EQ(Str_To_OPC_UA_Data_Type("double"), 10);
  // An unknown name, or a known one with a trailing blank, gives 1 rather than a separate error
  // code.
  EXPECT_EQ(Str_To_OPC_UA_Data_Type("Decimal"), 1);
  EXPECT_EQ(Str_To_OPC_UA_Data_Type("Double "), 1);
}

TEST(OPC_UA, Node_Ids_And_Guids) {
  opcua_structure node{};
  node.identifierType = 0;
  // The numeric id is printed as an unsigned decimal, since 4000000000 exceeds INT32_MAX.
  node.numeric = 4000000000u;
  EXPECT_EQ(OPC_UA_Node_Id_To_Str(node), "4000000000");

  node.identifierType = 3;
  node.stringname = "Temperature";
  node.stringLength = 99;  // not used
  EXPECT_EQ(OPC_UA_Node_Id_To_Str(node), "Temperature");

  node.identifierType = 4;
  node.guide1 = 0x0A1B2C3D;
  node.guide2 = 0x00EF;
  node.guide3 = 0xABCD;
  const uint8_t g4[8] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
  std::memcpy(node.guide4, g4, 8);
  // A GUID prints as upper-case hexadecimal groups of 8, 4, 4, 4 and 12 digits; guide4 fills the
  // last two groups, its first two bytes and then the other six.
  EXPECT_EQ(OPC_UA_Node_Id_To_Str(node), "0A1B2C3D-00EF-ABCD-0123-456789ABCDEF");

  node.identifierType = 5;
  const uint8_t bs[] = {'a', 'b', 'c', 0, 'd'};
  node.byteString = bs;
  // A byte-string id is read up to its first zero byte, so the d after it is dropped; type 1 has
  // no text at all.
  EXPECT_EQ(OPC_UA_Node_Id_To_Str(node), "abc");
  node.identifierType = 1;
  EXPECT_EQ(OPC_UA_Node_Id_To_Str(node), "");

  TOPC_UA_Guid g;
  ASSERT_TRUE(Str_To_OPC_UA_Guid("0A1B2C3D-00EF-ABCD-0123-456789ABCDEF", g));
  EXPECT_EQ(g.data1, 0x0A1B2C3Du);
  EXPECT_EQ(g.data2, 0x00EF);
  EXPECT_EQ(g.data3, 0xABCD);
  // Parsing reads each group at its fixed position in the text and stores data4 in the order the
  // text lists its bytes.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(g.data4[i], g4[i]) << i;

  // A group that is no hexadecimal number gives 0; the separators are not checked.
  ASSERT_TRUE(Str_To_OPC_UA_Guid("ZZZZZZZZ_00ef_abcd_0123_456789abcdef", g));
  // Only the bad group becomes 0; the groups after it still parse normally.
  EXPECT_EQ(g.data1, 0u);
  EXPECT_EQ(g.data2, 0x00EF);
  EXPECT_EQ(g.data4[7], 0xEF);

  // 35 characters are enough: the last group then holds its one character.
  ASSERT_TRUE(Str_To_OPC_UA_Guid("0A1B2C3D-00EF-ABCD-0123-456789ABCDE", g));
  EXPECT_EQ(g.data1, 0x0A1B2C3Du);
  EXPECT_EQ(g.data4[6], 0xCD);
  // The lone E of the last group becomes 0x0E, while the bytes before it parse as usual.
  EXPECT_EQ(g.data4[7], 0x0E);

  g.data1 = 5;
  // Below 35 characters the parse fails and clears the whole GUID, as the 5 put into data1 just
  // before shows.
  EXPECT_FALSE(Str_To_OPC_UA_Guid(std::string(34, 'A'), g));
  EXPECT_EQ(g.data1, 0u);
  EXPECT_EQ(g.data2, 0);
  EXPECT_EQ(g.data4[0], 0);
  EXPECT_FALSE(Str_To_OPC_UA_Guid("", g));
}

// A text as the gateway stores it one byte per character: the low 8 bits of
// each UTF-16 unit; counted without building the units.
TEST(Stored_Texts, One_Byte_Per_UTF16_Unit) {
  const struct {
    const char* what;
    std::string utf8;
    std::u16string units;
  } rows[] = {
      {"ASCII", "Temp", u"Temp"},
      {"Latin-1", "Temp\xC2\xB0", u"Temp\u00B0"},
      {"above one byte", "\xE2\x82\xAC", u"\u20AC"},
      {"above U+FFFF", "\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
      {"a stray byte", "a\xB0", u"a\u00B0"},
      {"a sequence cut short", "\xE2\x82", u"\u00E2\u0082"},
      {"empty", "", u""},
  };
  // Each row checks three functions on one input: the UTF-16 units, their count, and the low byte
  // of each unit. A four-byte sequence gives a surrogate pair of two units, while a stray or
  // cut-short byte becomes one unit holding that byte's value.
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(Utf8_To_Units(r.utf8), r.units);
    EXPECT_EQ(Utf8_Unit_Count(r.utf8), r.units.size());
    std::string low;
    // The expected 8-bit text is built from the expected units, so Text_To_8Bit must agree with
    // Utf8_To_Units byte for byte; the two-unit row therefore stores two bytes.
    for (const char16_t u : r.units) low.push_back(static_cast<char>(u & 0xFF));
    EXPECT_EQ(Text_To_8Bit(r.utf8), low);
  }
}

// Blanks around the address and around each part are removed; the text is split at its first three
// dots, so a fifth group stays in part four. The result is false unless all four parts are decimal
// numbers from 0 to 255, and the parts are filled even when it is false.
TEST(IP_Address, Split) {
  const struct {
    const char* text;
    bool ok;
    const char* p[4];
  } rows[] = {
      {" 192.168.2.205 ", true, {"192", "168", "2", "205"}},
      {"192. 168 .2.205", true, {"192", "168", "2", "205"}},
      {"192.168.2", false, {"192", "168", "", ""}},
      {"192.168.2.205.1", false, {"192", "168", "2", "205.1"}},
      {"192.168.2.256", false, {"192", "168", "2", "256"}},
      {"192.168.-1.2", false, {"192", "168", "-1", "2"}},
      {"a.b.c.d", false, {"a", "b", "c", "d"}},
      {"0.0.0.0", true, {"0", "0", "0", "0"}},
      {"...", false, {"", "", "", ""}},
  };
  for (const auto& r : rows) {
    std::string p1, p2, p3, p4;
    EXPECT_EQ(Split_IP_Address(r.text, p1, p2, p3, p4), r.ok) << r.text;
    EXPECT_EQ(p1, r.p[0]) << r.text;
    EXPECT_EQ(p2, r.p[1]) << r.text;
    // For the three-part row the last two parts are left unchecked.
    if (std::string(r.text) != "192.168.2") {
      EXPECT_EQ(p3, r.p[2]) << r.text;
      EXPECT_EQ(p4, r.p[3]) << r.text;
    }
  }
}

TEST(IP_Address, Bytes) {
  std::array<uint8_t, 4> b{9, 9, 9, 9};
  EXPECT_TRUE(Str_To_IP_Bytes("10.0.300.1", b));
  EXPECT_EQ(b, (std::array<uint8_t, 4>{10, 0, 0, 1}));
  EXPECT_FALSE(Str_To_IP_Bytes("192.168.2.205", b));
  EXPECT_EQ(b, (std::array<uint8_t, 4>{192, 168, 2, 205}));
  b = {9, 9, 9, 9};
  EXPECT_TRUE(Str_To_IP_Bytes("", b));
  EXPECT_EQ(b, (std::array<uint8_t, 4>{9, 9, 9, 9}));
  EXPECT_TRUE(Str_To_IP_Bytes("1.2", b));
  EXPECT_EQ(b, (std::array<uint8_t, 4>{1, 0, 0, 0}));  // parts 2..4 missing
  EXPECT_TRUE(Str_To_IP_Bytes("1.2.3.", b));
  EXPECT_EQ(b, (std::array<uint8_t, 4>{1, 2, 3, 0}));
  EXPECT_TRUE(Str_To_IP_Bytes("1.2.3.4.5", b));
  EXPECT_EQ(b, (std::array<uint8_t, 4>{1, 2, 3, 0}));
}

// Runs a block with LC_NUMERIC switched to a comma locale when one exists.
class Comma_Locale {
 public:
  // The name setlocale returns for nullptr is copied into saved_ because the next setlocale call
  // may overwrite that buffer; a null result falls back to C. The first candidate the system
  // accepts wins, and active_ stays false when none does.
  Comma_Locale() {
    const char* prev = std::setlocale(LC_NUMERIC, nullptr);
    saved_ = prev ? prev : "C";
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "it_IT.UTF-8", "fr_FR.UTF-8"})
      if (std::setlocale(LC_NUMERIC, name)) {
        active_ = true;
        break;
      }
  }
  // Restoring in the destructor returns LC_NUMERIC to its earlier value whenever the block is
  // left.
  ~Comma_Locale() { std::setlocale(LC_NUMERIC, saved_.c_str()); }
  bool active() const { return active_; }

 private:
  std::string saved_;
  bool active_ = false;
};

// Get_Decimal_Separator follows the LC_NUMERIC setting in force at the call.
TEST(Decimal_Numbers, Either_Separator) {
  EXPECT_EQ(Get_Decimal_Separator(), '.');  // the C locale of the test
  bool comma_checked = false;
  {
    Comma_Locale comma;
    comma_checked = comma.active();
    if (comma.active()) {
      EXPECT_EQ(Get_Decimal_Separator(), ',');
      float v = 0;
      // With the comma locale active, a text with a dot still parses when the comma separator is
      // passed.
      EXPECT_TRUE(Str_To_Float_Sep("1.5", Get_Decimal_Separator(), v));
      EXPECT_FLOAT_EQ(v, 1.5f);
    }
  }
  // Str_To_Float_Sep accepts a dot or a comma whichever separator is passed, and it allows
  // surrounding blanks and exponents. It refuses trailing text, infinity, NaN, hexadecimal and
  // values beyond float range. On failure it writes 1.0, while Try_Str_To_Float_Sep, which takes
  // the separator first, leaves its output unchanged at 7.0.
  const struct {
    const char* text;
    char sep;
    bool ok;
    float value;
  } rows[] = {
      {"1.5", ',', true, 1.5f},  {"1,5", ',', true, 1.5f},   {"1,5", '.', true, 1.5f},  {"-2.25", '.', true, -2.25f},
      {" 3 ", '.', true, 3.0f},  {"1e3", '.', true, 1000.f}, {"abc", ',', false, 1.0f}, {"", '.', false, 1.0f},
      {"1.5x", '.', false, 1.0f}, {"inf", '.', false, 1.0f}, {"nan", '.', false, 1.0f}, {"1e39", '.', false, 1.0f},
      {"0x10", '.', false, 1.0f}, {"1.2.3", '.', false, 1.0f},
  };
  for (const auto& r : rows) {
    float v = 7.0f;
    EXPECT_EQ(Str_To_Float_Sep(r.text, r.sep, v), r.ok) << r.text;
    EXPECT_FLOAT_EQ(v, r.value) << r.text;

    float t = 7.0f;
    EXPECT_EQ(Try_Str_To_Float_Sep(r.sep, r.text, t), r.ok) << r.text;
    EXPECT_FLOAT_EQ(t, r.ok ? r.value : 7.0f) << r.text;
  }
  float v = 0;
  // 3.4e38 is still inside float range, while -3.5e38 lies beyond it and is refused.
  EXPECT_TRUE(Try_Str_To_Float_Sep('.', "3.4e38", v));
  EXPECT_FALSE(Try_Str_To_Float_Sep('.', "-3.5e38", v));
  // The skip comes last so every check above still runs when no comma locale exists.
  if (!comma_checked) GTEST_SKIP() << "no locale with a decimal comma (de_DE.UTF-8) is installed";
}

// Bits count from the least significant bit of byte 0. For a, bits 2 to 8 of 0x01B4 are 1101101,
// which is 0x6D or 109; read as signed, bit 6 is set, so the value is 109 - 128 = -19.
TEST(Bit_Fields, Readers) {
  const uint8_t a[] = {0xB4, 0x01};
  EXPECT_EQ(Get_Bits_Unsigned(a, 2, 7), 109u);
  EXPECT_EQ(Get_Bits_Signed(a, 2, 7), -19);

  const uint8_t ff[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  // A 64-bit field of all ones reads as -1 signed and as the maximum unsigned value.
  EXPECT_EQ(Get_Bits_Signed(ff, 0, 64), -1);
  EXPECT_EQ(Get_Bits_Unsigned(ff, 0, 64), std::numeric_limits<uint64_t>::max());
  EXPECT_EQ(Get_Bits_Unsigned(ff, 3, 1), 1u);

  // Bit 0 is the least significant bit of byte 0.
  const uint8_t bits[] = {0x01, 0x80};
  EXPECT_TRUE(Get_Bit_Of_Bytes(bits, 0));
  EXPECT_FALSE(Get_Bit_Of_Bytes(bits, 1));
  EXPECT_TRUE(Get_Bit_Of_Bytes(bits, 15));
  EXPECT_FALSE(Get_Bit_Of_Bytes(bits, 16));  // the byte after the array
  // Bit numbers far outside the array, or negative, read as false.
  EXPECT_FALSE(Get_Bit_Of_Bytes(bits, 1000));
  EXPECT_FALSE(Get_Bit_Of_Bytes(bits, -1));
}

TEST(Bit_Fields, Sign_Extend) {
  // The width sets the sign bit: 0x6D has bit 6 set and becomes -19, while 0x2D has it clear and
  // stays 45; a width of 0 gives 0.
  EXPECT_EQ(Sign_Extend_Bits(7, 0x6D), -19);
  EXPECT_EQ(Sign_Extend_Bits(7, 0x2D), 45);
  EXPECT_EQ(Sign_Extend_Bits(8, 0x1FF), -1);  // only the lowest 8 bits count
  EXPECT_EQ(Sign_Extend_Bits(0, 0xFF), 0);
  EXPECT_EQ(Sign_Extend_Bits(64, 0xFFFFFFFFFFFFFFFEull), -2);
  EXPECT_EQ(Sign_Extend_Bits(1, 1), -1);
}

TEST(Bit_Fields, Float_Aligned_And_Unaligned) {
  const float value = -12.625f;
  uint32_t raw;
  std::memcpy(&raw, &value, 4);
  const uint8_t aligned[5] = {static_cast<uint8_t>(raw), static_cast<uint8_t>(raw >> 8),
                              static_cast<uint8_t>(raw >> 16), static_cast<uint8_t>(raw >> 24), 0};
  // The array holds the float's raw bits low byte first, with a spare fifth byte of zero.
  EXPECT_EQ(Get_Bits_Float32(aligned, 0), value);
  // The same 32 bits shifted up by 3 bits, with other bits set around them.
  uint64_t wide = (static_cast<uint64_t>(raw) << 3) | 0x5 | (uint64_t{0x1F} << 35);
  uint8_t shifted[5];
  for (int i = 0; i < 5; ++i) shifted[i] = static_cast<uint8_t>(wide >> (8 * i));
  // Bits 0 to 2 hold 101 and bits 35 to 39 are set, so only an exact 32-bit read starting at bit 3
  // gives back the original value.
  EXPECT_EQ(Get_Bits_Float32(shifted, 3), value);
}

TEST(Bit_Fields, Never_Read_Past_The_Array) {
  // A field reaching beyond the array reads the missing bits as 0.
  const std::vector<uint8_t> v = {0xFF, 0xFF};
  std::span<const uint8_t> s(v.data(), 2);
  // s covers bits 0 to 15: the field from bit 8 keeps its eight real bits, 0xFF, and the one from
  // bit 12 keeps four, 0xF.
  EXPECT_EQ(Get_Bits_Unsigned(s, 8, 16), 0xFFu);
  EXPECT_EQ(Get_Bits_Unsigned(s, 12, 64), 0xFu);
  EXPECT_EQ(Get_Bits_Unsigned(s, 100, 8), 0u);
  // Bits 4 to 15 give 0xFFF, and the sign bit 19 lies past the array and reads 0, so the signed
  // result stays positive.
  EXPECT_EQ(Get_Bits_Signed(s, 4, 16), 0x0FFF);
  EXPECT_EQ(Get_Bits_Float32(std::span<const uint8_t>(), 0), 0.0f);
  std::vector<uint8_t> out;
  // The byte reader also pads the missing bits with zero bytes and still reports success.
  EXPECT_TRUE(Get_Bits_Bytes(s, 8, 24, out));
  EXPECT_EQ(out, (std::vector<uint8_t>{0xFF, 0x00, 0x00}));
  // A negative start reads nothing and gives 0.
  EXPECT_EQ(Get_Bits_Unsigned(s, -8, 8), 0u);
}

TEST(Bit_Fields, Bytes_And_Strings) {
  const uint8_t a[] = {'H', 'i', '!', 0x12, 0x34};
  std::vector<uint8_t> out;
  EXPECT_TRUE(Get_Bits_Bytes(a, 24, 16, out));
  EXPECT_EQ(out, (std::vector<uint8_t>{0x12, 0x34}));
  EXPECT_TRUE(Get_Bits_Bytes(a, 24, 9, out));  // (9 + 7) / 8 = 2 bytes
  EXPECT_EQ(out.size(), 2u);
  EXPECT_TRUE(Get_Bits_Bytes(a, 28, 8, out));  // unaligned: low nibble of 0x34, high of 0x12
  // The result's low four bits come from the high nibble of 0x12 and its high four from the low
  // nibble of 0x34, giving 0x41.
  EXPECT_EQ(out, (std::vector<uint8_t>{0x41}));

  std::string s;
  // Here the third argument counts bytes: 3 reads Hi! and 2 reads Hi.
  EXPECT_TRUE(Get_Bits_String(a, 0, 3, "UTF-8", s));
  EXPECT_EQ(s, "Hi!");
  EXPECT_TRUE(Get_Bits_String(a, 0, 2, "us-ascii", s));
  EXPECT_EQ(s, "Hi");

  const uint8_t latin[] = {0x47, 0xE4, 0x72};  // "Gär" in ISO-8859-1
  // Bytes_To_Str_Enc converts from the named charset into UTF-8, and the charset names are matched
  // regardless of letter case.
  EXPECT_TRUE(Bytes_To_Str_Enc(latin, "iso-8859-1", s));
  EXPECT_EQ(s, "G\xC3\xA4r");
  const uint8_t u16[] = {0x00, 0x41, 0x00, 0xE4};
  EXPECT_TRUE(Bytes_To_Str_Enc(u16, "UTF-16BE", s));
  EXPECT_EQ(s, "A\xC3\xA4");
  const uint8_t bad_utf8[] = {'a', 0xFF, 'b'};
  EXPECT_TRUE(Bytes_To_Str_Enc(bad_utf8, "UTF-8", s));
  // The invalid byte becomes the replacement character U+FFFD, and the call still returns true.
  EXPECT_EQ(s, "a\xEF\xBF\xBD" "b");

  // An unknown charset, an empty name or a name with an option suffix such as //IGNORE gives
  // false.
  EXPECT_FALSE(Bytes_To_Str_Enc(latin, "no-such-charset", s));
  EXPECT_FALSE(Bytes_To_Str_Enc(latin, "", s));
  EXPECT_FALSE(Get_Bits_String(a, 0, 3, "UTF-8//IGNORE", s));
}

TEST(Converters, TextToBytesWithEncoding) {
  std::vector<uint8_t> o{1};
  // Str_To_Bytes_Enc converts UTF-8 into the named charset and replaces the whole output, so the 1
  // placed in o first is gone.
  EXPECT_TRUE(Str_To_Bytes_Enc("G\xC3\xA4r", "iso-8859-1", o));
  EXPECT_EQ(o, (std::vector<uint8_t>{0x47, 0xE4, 0x72}));
  EXPECT_TRUE(Str_To_Bytes_Enc("A\xC3\xA4", "UTF-16BE", o));
  EXPECT_EQ(o, (std::vector<uint8_t>{0x00, 0x41, 0x00, 0xE4}));
  // A character the set cannot hold, and invalid UTF-8: one "?" each.
  EXPECT_TRUE(Str_To_Bytes_Enc("a\xE2\x82\xAC" "b\xFF", "US-ASCII", o));
  EXPECT_EQ(o, (std::vector<uint8_t>{'a', '?', 'b', '?'}));
  // The embedded zero byte passes through, so the conversion uses the length of the std::string
  // rather than stopping at a terminator.
  EXPECT_TRUE(Str_To_Bytes_Enc(std::string("A\0B", 3), "UTF-8", o));
  EXPECT_EQ(o, (std::vector<uint8_t>{'A', 0, 'B'}));
  // On failure the output is left empty, and an option suffix such as //TRANSLIT is refused, as in
  // the decoder.
  EXPECT_FALSE(Str_To_Bytes_Enc("A", "no-such-charset", o));
  EXPECT_TRUE(o.empty());
  EXPECT_FALSE(Str_To_Bytes_Enc("A", "UTF-8//TRANSLIT", o));
}

}  // namespace

// Float_To_Str_General writes up to 15 significant digits, drops trailing zeros and uses the given
// separator. It switches to an E exponent once the exponent reaches 15 or falls below -5:
// 123456789012345 stays plain, 1234567890123456 becomes 1.23456789012346E15, 0.00001 stays plain
// and 0.000001 becomes 1E-6. Infinity and NaN print as INF, -INF and NAN.
TEST(Decimal_Numbers, General_Format_Of_Floats) {
  const struct {
    double value;
    char sep;
    const char* text;
  } rows[] = {
      {0.0, '.', "0"},
      {static_cast<double>(0.1f), ',', "0,100000001490116"},
      {static_cast<double>(0.1f), '.', "0.100000001490116"},
      {static_cast<double>(std::numeric_limits<float>::max()), '.', "3.40282346638529E38"},
      {-static_cast<double>(std::numeric_limits<float>::max()), ',', "-3,40282346638529E38"},
      {1.5, ',', "1,5"},
      {-2.0, '.', "-2"},
      {100.0, '.', "100"},
      {123456789012345.0, '.', "123456789012345"},
      {1234567890123456.0, '.', "1.23456789012346E15"},
      {0.00001, '.', "0.00001"},
      {0.000001, '.', "1E-6"},
      {static_cast<double>(std::numeric_limits<float>::denorm_min()), '.', "1.40129846432482E-45"},
      {0.5, '.', "0.5"},
      {std::numeric_limits<double>::infinity(), '.', "INF"},
      {-std::numeric_limits<double>::infinity(), '.', "-INF"},
      {std::numeric_limits<double>::quiet_NaN(), '.', "NAN"},
  };
  for (const auto& r : rows) EXPECT_EQ(Float_To_Str_General(r.value, r.sep), r.text) << r.text;
}
