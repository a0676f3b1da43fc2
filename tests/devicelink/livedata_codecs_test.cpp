// Live-data value codecs: hexadecimal texts, bit fields of little-endian
// images, texts in an encoding, writing bits and the process-data outputs.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "devicelink/ULiveData_Codecs.h"
#include "devicelink/ULiveData_Protocol.h"
#include "iolink/UIOLink_IODD_Decode.h"

using Octets = std::vector<uint8_t>;

TEST(Live_Codecs, hex_to_reversed_bytes) {
  Octets image;
  EXPECT_EQ(HexToReversedBytes("0A0B0C", image), 3);
  EXPECT_EQ(image, (Octets{0x0C, 0x0B, 0x0A}));
  EXPECT_EQ(HexToReversedBytes("0A0B0", image), 2);  // a last single digit is ignored
  EXPECT_EQ(image, (Octets{0x0B, 0x0A}));
  EXPECT_EQ(HexToReversedBytes("0AG10c", image), 3);  // a bad pair gives 0, either case read
  EXPECT_EQ(image, (Octets{0x0C, 0x00, 0x0A}));
  EXPECT_EQ(HexToReversedBytes("", image), 0);
  EXPECT_TRUE(image.empty());
}

TEST(Live_Codecs, hex_to_process_data_in) {
  Octets pd(Live_Data_PD_In_Size, 0xEE);
  HexToProcessDataIn("A0B0C", pd);  // odd: a leading 0
  EXPECT_EQ(pd[0], 0x0A);
  EXPECT_EQ(pd[1], 0x0B);
  EXPECT_EQ(pd[2], 0x0C);
  EXPECT_EQ(pd[3], 0xEE);  // beyond the text: unchanged
  HexToProcessDataIn("ZZ01", pd);
  EXPECT_EQ(pd[0], 0x00);
  EXPECT_EQ(pd[1], 0x01);
  std::string forty;
  for (int i = 0; i < 40; ++i) forty += "7F";
  HexToProcessDataIn(forty, pd);
  EXPECT_EQ(pd.size(), 32u);  // pairs beyond the 32nd are ignored
  EXPECT_EQ(pd[31], 0x7F);
}

TEST(Live_Codecs, hex_to_bytes_and_fixed_bytes) {
  Octets out{0x99};
  HexToBytes("0A1B", out);  // appends; the last pair is read like the others
  EXPECT_EQ(out, (Octets{0x99, 0x0A, 0x1B}));
  out.clear();
  HexToBytes("0AZZ1", out);  // bad pair skipped, last single digit as a digit
  EXPECT_EQ(out, (Octets{0x0A, 0x01}));

  EXPECT_TRUE(HexToFixedBytes("1G2233", 2, out));
  EXPECT_EQ(out, (Octets{0x22, 0x33}));
  EXPECT_TRUE(HexToFixedBytes("  0A \r\n", 3, out));
  EXPECT_EQ(out, (Octets{0x0A, 0, 0}));
  EXPECT_TRUE(HexToFixedBytes("010203", 2, out));
  EXPECT_EQ(out, (Octets{1, 2}));
  EXPECT_FALSE(HexToFixedBytes("01", Live_Data_Max_Octets + 1, out));
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(HexToFixedBytes("01", -1, out));
}

TEST(Live_Codecs, floats_from_their_bit_pattern) {
  EXPECT_EQ(HexToSingle("3F800000"), 1.0f);
  EXPECT_EQ(HexToSingle("3fc00000"), 1.5f);
  EXPECT_FALSE(HexToSingle("3F80000G"));
  EXPECT_FALSE(HexToSingle("3F8000"));
  EXPECT_EQ(SingleToHex(1.5f), "3FC00000");
  EXPECT_EQ(SingleToHex(-0.0f), "80000000");
}

TEST(Live_Codecs, sign_extension) {
  EXPECT_EQ(SignExtend(8, 0xF0), -16);
  EXPECT_EQ(SignExtend(9, 0xF0), 240);
  EXPECT_EQ(SignExtend(64, 0xFFFFFFFFFFFFFFF0ull), -16);
  EXPECT_EQ(SignExtend(64, 0x1234), 0x1234);
  EXPECT_EQ(SignExtend(300, 0xFFFull), 0xFFF);  // not read as a 44-bit field
  EXPECT_EQ(SignExtend(0, 0xFF), 0);
  EXPECT_EQ(SignExtend(-3, 0xFF), 0);
  EXPECT_EQ(SignExtend(1, 1), -1);
}

TEST(Live_Codecs, bit_fields_of_an_image) {
  const Octets image{0x0C, 0x0B, 0x0A};  // wire data 0A 0B 0C
  EXPECT_EQ(GetUInt64Val(image, 4, 8), 0xB0u);
  EXPECT_EQ(GetInt64Val(image, 4, 8), -80);
  EXPECT_TRUE(GetBoolVal(image, 2));
  EXPECT_FALSE(GetBoolVal(image, 0));
  EXPECT_FALSE(GetBoolVal(image, 24));  // beyond the image
  EXPECT_EQ(GetUInt64Val(image, 16, 16), 0x0Au);  // missing bits read 0

  const Octets five{0x01, 0x02, 0x03, 0x04, 0x05};
  EXPECT_EQ(GetUInt64Val(five, 0, 40), 0x0504030201ull);
  EXPECT_EQ(GetInt64Val(five, 0, 100), 0x0504030201ll);  // only 64 bits remain

  EXPECT_EQ(GetFloat32Val(Octets{0x00, 0x00, 0x80, 0x3F}, 0), 1.0f);

  Octets o;
  ASSERT_TRUE(GetOctectStringVal(image, 4, 16, o));
  EXPECT_EQ(o, (Octets{0xB0, 0xA0}));
  ASSERT_TRUE(GetOctectStringVal(image, 0, 12, o));  // 12 bits: two octets
  EXPECT_EQ(o, (Octets{0x0C, 0x0B}));
  EXPECT_FALSE(GetOctectStringVal(image, 0, 2147483647, o));  // no allocation past the bound
  EXPECT_TRUE(o.empty());

  std::string text;
  ASSERT_TRUE(GetStringVal(Octets{'B', 'A'}, 0, 16, "US-ASCII", text));
  EXPECT_EQ(text, "BA");
  EXPECT_FALSE(GetStringVal(Octets{'B', 'A'}, 0, 16, "NO-SUCH-CHARSET", text));
}

TEST(Live_Codecs, texts_in_an_encoding) {
  std::string text;
  ASSERT_TRUE(BytesToString(Octets{'A', 0, 'B'}, "UTF-8", text));
  EXPECT_EQ(text, std::string("A\0B", 3));  // octets 0 stay
  ASSERT_TRUE(BytesToString(Octets{0xE9}, "ISO-8859-1", text));
  EXPECT_EQ(text, "\xC3\xA9");
  EXPECT_FALSE(BytesToString(Octets{'A'}, "", text));

  Octets o;
  ASSERT_TRUE(GetArrayFromString("\xC3\xA9", "ISO-8859-1", o));
  EXPECT_EQ(o, (Octets{0xE9}));
  ASSERT_TRUE(GetArrayFromString("a\xC3\xA9z", "US-ASCII", o));  // no such character: "?"
  EXPECT_EQ(o, (Octets{'a', '?', 'z'}));
  EXPECT_FALSE(GetArrayFromString("A", "NO-SUCH-CHARSET", o));

  std::string hex;
  ASSERT_TRUE(GetString("AB", 4, "US-ASCII", hex));
  EXPECT_EQ(hex, "41420000");
  ASSERT_TRUE(GetString("AB", 1, "US-ASCII", hex));
  EXPECT_EQ(hex, "41");
  EXPECT_FALSE(GetString("AB", Live_Data_Max_Octets + 1, "US-ASCII", hex));

  ASSERT_TRUE(StringToFixedBytes("AB", "UTF-8", 3, o));
  EXPECT_EQ(o, (Octets{'A', 'B', 0}));
  ASSERT_TRUE(StringToFixedBytes("ABCD", "UTF-8", 2, o));
  EXPECT_EQ(o, (Octets{'A', 'B'}));
}

TEST(Live_Codecs, writing_bits) {
  Octets image{0x00, 0x00, 0xFF};
  PutBits(image, Octets{0x01}, 1, 9);
  EXPECT_EQ(image, (Octets{0x00, 0x02, 0xFF}));
  PutBits(image, Octets{0x00}, 4, 20);  // clears bits 20..23
  EXPECT_EQ(image, (Octets{0x00, 0x02, 0x0F}));
  PutBits(image, Octets{0xFF, 0xFF}, 16, 20);  // bits beyond the image are dropped
  EXPECT_EQ(image, (Octets{0x00, 0x02, 0xFF}));
  PutBits(image, Octets{0x01}, 64, 0);  // data bits beyond the data write 0
  EXPECT_EQ(image, (Octets{0x01, 0x00, 0x00}));

  Octets out{0x00, 0x00};
  PutPDBits(out, Octets{0xFF, 0x01}, 9, 4, 0);
  EXPECT_EQ(out, (Octets{0xF0, 0x1F}));
  PutPDBits(out, Octets{0xFF}, 8, 0, 2);  // beyond the output: dropped
  EXPECT_EQ(out, (Octets{0xF0, 0x1F}));
}

namespace {
// A process data of one simple type or an array / record of it.
struct PD_Fixture {
  TDataType dt;
  TSimpleDataType element;
  TRowPDList rows;

  TRowPDObject& Add_Row(int bit_offset) {
    rows.push_back(std::make_unique<TRowPDObject>());
    TRowPDObject& r = *rows.back();
    r.SDT = &element;
    r.DT = &dt;
    r.BitOffset = bit_offset;
    r.isBoolean = element.ActualSimpleDataType == asdtBooleanT;
    r.isInteger = element.ActualSimpleDataType == asdtUIntegerT || element.ActualSimpleDataType == asdtIntegerT;
    r.isFloat = element.ActualSimpleDataType == asdtFloat32T;
    return r;
  }
};

std::unique_ptr<PD_Fixture> Simple(TActualSimpleDataType t, int bits = 0, int fixed_octets = 0) {
  auto f = std::make_unique<PD_Fixture>();
  f->element.ActualSimpleDataType = t;
  f->element.BitLength = bits;
  // As the reader keeps it: octets x 8, held within an int.
  f->element.FixedLength = static_cast<int>(std::min<int64_t>(int64_t{fixed_octets} * 8, INT32_MAX));
  f->element.Encodig = "UTF-8";
  f->dt.SimpleDataType = std::make_unique<TSimpleDataType>(f->element);
  return f;
}

std::unique_ptr<PD_Fixture> Complex(TActualComplexDataType c, TActualSimpleDataType t, int bits, int count,
                                    int record_bits = 0) {
  auto f = Simple(t, bits);
  f->dt.SimpleDataType.reset();
  f->dt.IsSimpleDataType = false;
  f->dt.ComplexDataType = std::make_unique<TComplexDataType>();
  f->dt.ComplexDataType->ActualComplexDataType = c;
  f->dt.ComplexDataType->Count = count;
  f->dt.ComplexDataType->BitLength = record_bits;
  return f;
}
}  // namespace

TEST(Live_Codecs, process_data_output_size) {
  const struct {
    std::unique_ptr<PD_Fixture> f;
    int64_t size;
  } cases[] = {
      {Simple(asdtBooleanT), 1},
      {Simple(asdtUIntegerT, 12), 2},
      {Simple(asdtIntegerT, 8), 1},
      {Simple(asdtFloat32T), 4},
      {Simple(asdtStringT, 0, 5), 5},
      {Simple(asdtOctetStringT, 0, 3), 3},
      {Simple(asdtTimeSpanT), 8},
      {Simple(asdtTimeT), 0},
      {Complex(acdtRecordT, asdtUIntegerT, 8, 0, 20), 3},
      {Complex(acdtArrayT, asdtBooleanT, 0, 10), 2},
      {Complex(acdtArrayT, asdtUIntegerT, 12, 3), 5},
      {Complex(acdtArrayT, asdtFloat32T, 0, 2), 8},
      {Complex(acdtArrayT, asdtTimeSpanT, 0, 2), 16},
  };
  for (const auto& c : cases) EXPECT_EQ(GetPDOutSize(&c.f->dt, &c.f->element), c.size);
  EXPECT_EQ(GetPDOutSize(nullptr, nullptr), 0);
}

TEST(Live_Codecs, process_data_output_image_and_data) {
  std::vector<uint8_t> image, data;

  // A Float32T value 1.5: the image holds its octets least significant first,
  // the wire the reverse.
  auto f = Simple(asdtFloat32T);
  f->Add_Row(0);
  ASSERT_TRUE(BuildPDOutImage(f->rows, {"1.5"}, '.', image));
  EXPECT_EQ(image, (Octets{0x00, 0x00, 0xC0, 0x3F}));
  ASSERT_TRUE(BuildPDOutData(f->rows, {"1,5"}, '.', data));  // either separator
  EXPECT_EQ(data, (Octets{0x3F, 0xC0, 0x00, 0x00}));
  f->rows[0]->Gradient = 0.5f;
  f->rows[0]->Offset = 1.0f;
  ASSERT_TRUE(BuildPDOutImage(f->rows, {"2"}, '.', image));  // (2 - 1) / 0.5
  EXPECT_EQ(image, (Octets{0x00, 0x00, 0x00, 0x40}));

  // Booleans of an array: "true" in any case sets, anything else clears.
  auto b = Complex(acdtArrayT, asdtBooleanT, 0, 3);
  for (int i = 0; i < 3; ++i) b->Add_Row(i);
  ASSERT_TRUE(BuildPDOutImage(b->rows, {"tRuE", "yes", "1"}, '.', image));
  EXPECT_EQ(image, (Octets{0x05}));

  // Integers: scaled back, halves to the even neighbour, labels by their value.
  auto u = Complex(acdtRecordT, asdtUIntegerT, 4, 0, 16);
  u->Add_Row(0);
  TRowPDObject& labelled = u->Add_Row(4);
  labelled.StrDicretoFinal = {"Off", "High"};
  labelled.IntValue = {0, 0xF};
  u->Add_Row(12).Gradient = 2.0f;
  ASSERT_TRUE(BuildPDOutImage(u->rows, {"2.5", "High", "7"}, '.', image));  // 2.5 -> 2; 7 / 2 = 3.5 -> 4
  EXPECT_EQ(image, (Octets{0xF2, 0x40}));
  ASSERT_TRUE(BuildPDOutData(u->rows, {"3.5", "x", ""}, '.', data));  // unreadable texts leave 0
  EXPECT_EQ(data, (Octets{0x00, 0x04}));

  // A negative integer spanning an octet border.
  auto s = Simple(asdtIntegerT, 12);
  s->Add_Row(0);
  ASSERT_TRUE(BuildPDOutImage(s->rows, {"-2"}, '.', image));
  EXPECT_EQ(image, (Octets{0xFE, 0x0F}));

  // Texts and octet strings, and no rows at all.
  auto t = Simple(asdtStringT, 0, 3);
  t->Add_Row(0);
  ASSERT_TRUE(BuildPDOutData(t->rows, {"AB"}, '.', data));
  EXPECT_EQ(data, (Octets{0x00, 'B', 'A'}));
  auto o = Simple(asdtOctetStringT, 0, 2);
  o->Add_Row(0);
  ASSERT_TRUE(BuildPDOutData(o->rows, {"12AB"}, '.', data));
  EXPECT_EQ(data, (Octets{0xAB, 0x12}));
  ASSERT_TRUE(BuildPDOutData(TRowPDList{}, {}, '.', data));
  EXPECT_TRUE(data.empty());

  // A length from the device description beyond any answer: no image.
  auto huge = Simple(asdtOctetStringT, 0, 268435456);
  huge->Add_Row(0);
  EXPECT_FALSE(BuildPDOutData(huge->rows, {"00"}, '.', data));
  EXPECT_TRUE(data.empty());
}
