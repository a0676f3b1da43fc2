// Live-data text protocol: request texts, answer prefixes, product code, bus
// status, identity, addressing of menu variables and write data.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "devicelink/ULiveData_Protocol.h"
#include "iolink/UIOLink_IODD_Decode.h"

TEST(Live_Protocol, request_texts_and_answer_prefixes) {
  // Index 16 is zero-padded to five digits and subindex 0 and count 4 to three each, giving 00016,
  // 000 and 004; the answer prefix repeats port, index and subindex with R and ends in a blank.
  EXPECT_EQ(Parameter_Read_Request(3, 16, 0, 4), "PARAMETER:R.3.00016.000.004");
  EXPECT_EQ(Parameter_Answer_Prefix(3, 16, 0), "P:3.00016.000.R: ");
  EXPECT_EQ(Parameter_Read_Request(1, 5, 12, 16), "PARAMETER:R.1.00005.012.016");
  // Padding is a minimum width only: 123456 keeps six digits and 1000 and 4088 keep four.
  EXPECT_EQ(Parameter_Read_Request(1, 123456, 1000, 4088), "PARAMETER:R.1.123456.1000.4088");  // all digits kept
  // The write text adds the hex data after the count, separated by one more dot.
  EXPECT_EQ(Parameter_Write_Request(2, 64, 0, 3, "129456"), "PARAMETER:W.2.00064.000.003.129456");
  EXPECT_EQ(Process_Data_Read_Request(0, 2), "PROCESS_DATA:R.0.000.002");
  EXPECT_EQ(Process_Data_Answer_Prefix(0, 2), "D:0.000.002");
  EXPECT_EQ(Process_Data_Write_Request(0, 2, "12AB"), "PROCESS_DATA:W.0.000.002.12AB");
  // The two numbers are joined with no separator and no padding: 2 and 0 give "20", 8 and 1 give
  // "81".
  EXPECT_EQ(Enable_Parameters_Request(2, 0), "ENABLE_PARAMETERS_CHANNEL20");
  EXPECT_EQ(Enable_Parameters_Request(8, 1), "ENABLE_PARAMETERS_CHANNEL81");
  // The cyclic request has the same shape as Process_Data_Read_Request, with 10 padded to 010 and
  // 3 to 003.
  EXPECT_EQ(Cyclic_PD_Request(1, 10, 3), "PROCESS_DATA:R.1.010.003");
  EXPECT_EQ(Cyclic_PD_Answer_Key(0, 0, 12), "D:0.000.012");
}

TEST(Live_Protocol, answers_are_recognised_by_their_prefix) {
  std::string data = "old";
  // Data starts as "old", so a match visibly replaces it with the text after the prefix, which
  // must include its trailing blank.
  EXPECT_TRUE(Parameter_Answer_Data("P:3.00016.000.R: 0A0B", 3, 16, 0, data));
  EXPECT_EQ(data, "0A0B");
  EXPECT_FALSE(Parameter_Answer_Data("P:3.00016.000.R:0A0B", 3, 16, 0, data));  // no blank
  // A subindex of 001 instead of 000, or W instead of R, is a different prefix and so no answer.
  EXPECT_FALSE(Parameter_Answer_Data("P:3.00016.001.R: 0A0B", 3, 16, 0, data));
  EXPECT_FALSE(Parameter_Answer_Data("P:3.00016.000.W: 0A0B", 3, 16, 0, data));
  EXPECT_FALSE(Parameter_Answer_Data("", 3, 16, 0, data));

  EXPECT_TRUE(Process_Data_Answer_Data("D:0.000.002 12AB\r\n", 0, 2, data));
  EXPECT_EQ(data, "12AB");
  EXPECT_TRUE(Process_Data_Answer_Data("D:0.000.002=12AB", 0, 2, data));  // any separator
  EXPECT_EQ(data, "12AB");
  // A bare prefix still counts as an answer; the data is then empty.
  EXPECT_TRUE(Process_Data_Answer_Data("D:0.000.002", 0, 2, data));  // prefix without data
  EXPECT_EQ(data, "");
  EXPECT_FALSE(Process_Data_Answer_Data("D:1.000.002 12AB", 0, 2, data));

  const std::string key = Cyclic_PD_Answer_Key(1, 10, 3);
  // The key may be found anywhere in the datagram, here after "xx", and everything after the key
  // and one separator is taken.
  EXPECT_TRUE(Cyclic_PD_Answer_Data("xxD:1.010.003 0A0B0C", key, data));
  EXPECT_EQ(data, "0A0B0C");
  EXPECT_TRUE(Cyclic_PD_Answer_Data("D:1.010.003 0A0B0C\r\n", key, data));
  EXPECT_EQ(data, "0A0B0C\r\n");  // not trimmed
  EXPECT_FALSE(Cyclic_PD_Answer_Data("D:1.010.004 0A0B0C", key, data));
}

// Codes 52C and 52E give 8 ports and 52D and 52F give 4, in either case of hex letters and with
// blanks around them; any other code, a missing key or a value that is not all hex gives 0.
TEST(Live_Protocol, product_code_and_port_count) {
  const struct {
    std::string answer;
    int ports;
  } cases[] = {
      {"CONFIGURATION=52C\r\n", 8},
      {"CONFIGURATION=52D", 4},
      {"CONFIGURATION=52e", 8},
      {"xx;CONFIGURATION=  52F  ", 4},
      {"CONFIGURATION=530", 0},
      {"CONFIGURATION=52C;X=1", 0},        // not all hexadecimal
      {"CONFIGURATION=00000052C", 0},      // nine digits: the first eight are 0x52
      {"CONFIGURATION=", 0},
      {"STATUS=52C", 0},                   // no key
      {"", 0},
      {"CONFIGURATION=52D CONFIGURATION=52C", 0},  // eight characters "52D CONF"
  };
  // SCOPED_TRACE names the answer text in any failure from this loop.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    EXPECT_EQ(Configuration_Port_Count(c.answer), c.ports);
  }
  // Eight digits with leading zeros are still read: 0000052D is 0x52D.
  EXPECT_EQ(Parse_Product_Code("CONFIGURATION=0000052D"), 0x52Du);
  EXPECT_FALSE(Parse_Product_Code("CONFIGURATION=G"));
}

// Each key is read on its own, and only the value 1 sets its flag; 2, an empty value or a missing
// key leave it false.
TEST(Live_Protocol, bus_status_keys_are_independent) {
  const struct {
    std::string answer;
    bool field, iiot;
  } cases[] = {
      {"FIELD_STATUS=0;IOT_STATUS=0", false, false},
      {"FIELD_STATUS=1;IOT_STATUS=0", true, false},
      {"FIELD_STATUS=0;IOT_STATUS=1", false, true},
      {"IOT_STATUS=1", false, true},
      {"FIELD_STATUS=1", true, false},
      {"FIELD_STATUS=2;IOT_STATUS=", false, false},
      {"", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    const TProtocols_Status s = Parse_Protocols_Status(c.answer);
    EXPECT_EQ(s.Field, c.field);
    EXPECT_EQ(s.IIoT, c.iiot);
  }
}

// After the 17-character prefix, octets 7 and 8 give the vendor (0x0136 = 310) and octets 9 to 11
// the device (0x00002A = 42), counting from 0.
TEST(Live_Protocol, identity_of_a_port) {
  const std::string good = "P:3.00000.000.R: 00000000000000013600002A00000000";
  int vendor = 0, device = 0;
  ASSERT_TRUE(Parse_Identity(good, 3, vendor, device));
  EXPECT_EQ(vendor, 310);
  EXPECT_EQ(device, 42);
  // The first 43 characters hold the prefix and 26 hex digits, that is octets 0 to 12; one
  // character fewer leaves octet 12 incomplete and the identity is rejected.
  EXPECT_TRUE(Parse_Identity(good.substr(0, 43), 3, vendor, device));
  EXPECT_FALSE(Parse_Identity(good.substr(0, 42), 3, vendor, device));
  // Octet 7 is the high octet of the vendor ID; a non-hex digit there rejects the whole answer.
  std::string bad = good;
  bad.replace(17 + 14, 2, "G1");  // octet 7
  EXPECT_FALSE(Parse_Identity(bad, 3, vendor, device));
  EXPECT_FALSE(Parse_Identity(good, 2, vendor, device));  // another port's prefix
  // Lower-case hex is accepted; all-F fields give the largest 16-bit vendor and 24-bit device.
  EXPECT_TRUE(Parse_Identity("P:1.00000.000.R: 00000000000000ffffffffff0000", 1, vendor, device));
  EXPECT_EQ(vendor, 0xFFFF);
  EXPECT_EQ(device, 0xFFFFFF);
}

namespace {
// A variable of one simple type, addressed by subindex.
struct Var_Fixture {
  TVariable variable;
  TSimpleDataType type;
  TMenuSetVar var;

  // Octets are turned into bits and clamped at INT32_MAX, so 268435456 octets (2^31 bits) stay in
  // range for an int. var points into this same object, so a fixture must stay in place while its
  // var is used.
  Var_Fixture(TActualSimpleDataType t, int bits = 0, int fixed_octets = 0, std::string encoding = "UTF-8") {
    variable.Index = 64;
    type.ActualSimpleDataType = t;
    type.BitLength = bits;
    type.FixedLength = static_cast<int>(std::min<int64_t>(int64_t{fixed_octets} * 8, INT32_MAX));
    type.Encodig = std::move(encoding);
    var.VariableID = "V_X";
    var.RealVar = &variable;
    var.SDT = &type;
  }
};
}  // namespace

// The octet count comes from the type. 12 bits round up to 2 octets, Float32 is 4 and TimeSpanT 8,
// a string takes its fixed length, and TimeT gives 0. A positive FixedLengthRestriction (5)
// replaces the fixed length, while 0 leaves it at 3.
TEST(Live_Protocol, addressing_of_a_menu_variable) {
  const struct {
    TActualSimpleDataType type;
    int bits, fixed, restriction;
    int count;
  } cases[] = {
      {asdtBooleanT, 0, 0, -1, 1},     {asdtUIntegerT, 12, 0, -1, 2}, {asdtIntegerT, 8, 0, -1, 1},
      {asdtIntegerT, 64, 0, -1, 8},    {asdtFloat32T, 0, 0, -1, 4},   {asdtStringT, 0, 16, -1, 16},
      {asdtStringT, 0, 16, 5, 5},      {asdtOctetStringT, 0, 3, 0, 3}, {asdtTimeT, 0, 0, -1, 0},
      {asdtTimeSpanT, 0, 0, -1, 8},
  };
  for (const auto& c : cases) {
    Var_Fixture f(c.type, c.bits, c.fixed);
    f.variable.FixedLengthRestriction = c.restriction;
    // The subindex is held as text and parsed; "12" gives 12.
    f.var.SubIndex = "12";
    const TParam_Address a = Param_Address(f.var);
    EXPECT_EQ(a.Count, c.count) << Simple_Type_Name(c.type);
    EXPECT_EQ(a.SubIndex, 12);
    EXPECT_EQ(a.Index, 64);
    EXPECT_FALSE(a.Whole);
  }
  Var_Fixture f(asdtUIntegerT, 4);
  f.var.SubIndex = "x";
  EXPECT_EQ(Param_Address(f.var).SubIndex, 0);  // not a number
  f.var.SubIndex = "3";
  // Without subindex access, the whole variable is addressed: subindex 0 and a count taken from
  // SubIndexAccessSupLen (3), not from the 4-bit type.
  f.var.SubIndexAccessSup = false;
  f.var.SubIndexAccessSupLen = 3;
  const TParam_Address whole = Param_Address(f.var);
  EXPECT_TRUE(whole.Whole);
  EXPECT_EQ(whole.SubIndex, 0);
  EXPECT_EQ(whole.Count, 3);

  // Valid counts run from 0 through 4087 inclusive.
  EXPECT_TRUE(Param_Count_In_Bounds(0));
  EXPECT_TRUE(Param_Count_In_Bounds(4087));
  EXPECT_FALSE(Param_Count_In_Bounds(4088));
  EXPECT_FALSE(Param_Count_In_Bounds(-1));
  // 2^28 octets clamp to INT32_MAX bits, and the count derived from that falls outside the bounds.
  Var_Fixture huge(asdtOctetStringT, 0, 268435456);
  EXPECT_FALSE(Param_Count_In_Bounds(Param_Address(huge.var).Count));
}

// Integers are cut to their field's whole octets: 12 bits give FFFE for -2, and 8 bits give 7F for
// 0x17F. Floats go most significant octet first, and texts and octet strings are padded with 00 or
// cut to the fixed length. Time types, a missing value or a value of another kind write nothing.
TEST(Live_Protocol, write_data_by_type) {
  const struct {
    TActualSimpleDataType type;
    int bits, fixed;
    TMenuValue value;
    bool written;
    std::string data;
  } cases[] = {
      {asdtUIntegerT, 8, 0, int64_t{0x1234}, true, "34"},  // cut to the field
      {asdtUIntegerT, 16, 0, int64_t{0x1234}, true, "1234"},
      {asdtUIntegerT, 64, 0, int64_t{-1}, true, "FFFFFFFFFFFFFFFF"},
      {asdtIntegerT, 8, 0, int64_t{-2}, true, "FE"},
      {asdtIntegerT, 12, 0, int64_t{-2}, true, "FFFE"},
      {asdtIntegerT, 8, 0, int64_t{0x17F}, true, "7F"},  // reduced to 8 bits first
      {asdtBooleanT, 0, 0, true, true, "01"},
      {asdtBooleanT, 0, 0, false, true, "00"},
      {asdtFloat32T, 0, 0, 1.5, true, "3FC00000"},  // most significant octet first
      {asdtFloat32T, 0, 0, -2.0, true, "C0000000"},
      {asdtStringT, 0, 4, std::string("AB"), true, "41420000"},
      {asdtStringT, 0, 1, std::string("AB"), true, "41"},
      {asdtOctetStringT, 0, 3, std::vector<uint8_t>{0x0A, 0xFF}, true, "0AFF00"},
      {asdtOctetStringT, 0, 1, std::vector<uint8_t>{0x0A, 0xFF}, true, "0A"},
      {asdtTimeT, 0, 8, std::string("x"), false, ""},
      {asdtTimeSpanT, 0, 0, int64_t{5}, false, ""},
      {asdtUIntegerT, 8, 0, std::monostate{}, false, ""},    // no value to write
      {asdtStringT, 0, 4, int64_t{5}, false, ""},            // a value of another kind
  };
  for (const auto& c : cases) {
    Var_Fixture f(c.type, c.bits, c.fixed);
    f.var.WriteValue = c.value;
    // Data starts as "old", so each case shows it is cleared whenever nothing is written.
    std::string data = "old";
    EXPECT_EQ(Param_Write_Data(f.var, Param_Address(f.var).Count, data), c.written) << Simple_Type_Name(c.type);
    EXPECT_EQ(data, c.data) << Simple_Type_Name(c.type);
  }
  // An encoding the conversion does not know makes the write fail even for plain ASCII text.
  Var_Fixture unknown(asdtStringT, 0, 4, "NO-SUCH-CHARSET");
  unknown.var.WriteValue = std::string("AB");
  std::string data;
  EXPECT_FALSE(Param_Write_Data(unknown.var, 4, data));
}

TEST(Live_Protocol, record_item_octets_and_bits) {
  std::vector<uint8_t> octets;
  int bits = 0;
  Var_Fixture u(asdtUIntegerT, 4);
  // Integer items fill eight octets, low octet first, and report the type's bit length as bits.
  u.var.WriteValue = int64_t{9};
  ASSERT_TRUE(Record_Item_Bits(u.var, octets, bits));
  EXPECT_EQ(bits, 4);
  EXPECT_EQ(octets, (std::vector<uint8_t>{9, 0, 0, 0, 0, 0, 0, 0}));
  Var_Fixture i(asdtIntegerT, 4);
  i.var.WriteValue = int64_t{-1};
  ASSERT_TRUE(Record_Item_Bits(i.var, octets, bits));
  EXPECT_EQ(octets[0], 0xFF);
  Var_Fixture f(asdtFloat32T);
  f.var.WriteValue = 1.0;
  // Record octets put the low octet first: 1.0f is 0x3F800000 and comes out as 00 00 80 3F, the
  // reverse of Param_Write_Data's text order.
  ASSERT_TRUE(Record_Item_Bits(f.var, octets, bits));
  EXPECT_EQ(bits, 32);
  EXPECT_EQ(octets, (std::vector<uint8_t>{0x00, 0x00, 0x80, 0x3F}));
  // A text takes its item's whole length: cut, or padded with 0.
  Var_Fixture s(asdtStringT, 0, 2);
  s.var.WriteValue = std::string("ABC");
  ASSERT_TRUE(Record_Item_Bits(s.var, octets, bits));
  EXPECT_EQ(bits, 16);
  EXPECT_EQ(octets, (std::vector<uint8_t>{'A', 'B'}));
  s.var.WriteValue = std::string("A");
  ASSERT_TRUE(Record_Item_Bits(s.var, octets, bits));
  EXPECT_EQ(octets, (std::vector<uint8_t>{'A', 0}));
  Var_Fixture t(asdtTimeT);
  t.var.WriteValue = std::string("x");
  // A TimeT item has no record encoding and returns false.
  EXPECT_FALSE(Record_Item_Bits(t.var, octets, bits));
}
