// The SNMP object tables of model 18: entries as the gateway reads them
// (bytes written out by hand), the enabled-row numbering, the fallbacks of
// the guarded fields, the serializer's bounds and the build stopping on
// files it cannot take.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/Image_Error.h"
#include "image/SNMP_Tables.h"
#include "image/USaveBincc.h"
#include "image/support/Image_Test_Project.h"
#include "platform/Messages.h"
#include "common/UComon.h"
#include "support/Test_Support.h"

using namespace testsupport;
using Bytes = std::vector<uint8_t>;

namespace {

using imagetest::Hex;
Bytes Zeros(size_t n) { return Bytes(n, 0); }
Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}
Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }
Bytes Slice(const Bytes& b, size_t from, size_t n) {
  return Bytes(b.begin() + static_cast<long>(from), b.begin() + static_cast<long>(from + n));
}

const char* const Temp_Row =
    "<row Enable=\"Y\" Community_Name=\"public\" Type=\"Int\" On_Change=\"\" On_Command=\"\" On_Timer=\"Y\" "
    "Time=\"1000\" Position=\"5\" Bit=\"0\" NumBits=\"16\" Description=\"temp\" IP_Address=\"192.168.1.125\" "
    "Conversion=\"None\" Mnemonic=\"\"/>";

struct File {
  Temp_Dir dir;
  std::string path = dir.file("SNMP_Trap.xml");
  image::SNMP_Tables Tables(const std::string& read, const std::string& write = "") {
    Write_Text(path, "<SNMP_Trap><SNMP_Trap_Read>" + read + "</SNMP_Trap_Read><SNMP_Trap_Write>" + write +
                         "</SNMP_Trap_Write></SNMP_Trap>");
    return image::Read_SNMP_Trap(path);
  }
  std::string Error(const std::string& text) {
    Write_Text(path, text);
    try {
      image::Read_SNMP_Trap(path);
    } catch (const image::Image_Error& e) {
      return e.what();
    }
    return {};
  }
};

Bytes Written(const image::SNMP_Tables& t) {
  Bytes buffer(0x6000, 0xEE);
  EXPECT_EQ(image::Write_SNMP_Tables(t, 0, buffer, 0x5FFF), 0x6000u);
  return buffer;
}

}  // namespace

TEST(SNMPTables, ReadEntryBytes) {
  File f;
  const Bytes b = Written(f.Tables(Temp_Row));
  EXPECT_EQ(Slice(b, 0, 48), Cat({Hex("05 00 00 00 10 00 00 0C E8 03 00 00"), Text("public"), Zeros(10), Text("temp"),
                                  Zeros(12), Hex("7D 01 A8 C0")}));
  EXPECT_EQ(Slice(b, 48, 0x6000 - 48), Zeros(0x6000 - 48));
}

TEST(SNMPTables, EnabledRowsTakeConsecutiveEntries) {
  File f;
  const std::string off = "<row Enable=\"N\" Community_Name=\"x\" Type=\"Int\" Position=\"9\" NumBits=\"8\"/>";
  const std::string no_enable = "<row Community_Name=\"x\" Type=\"Int\" Position=\"9\" NumBits=\"8\"/>";
  const std::string lower = "<row Enable=\"y\" Community_Name=\"b\" Type=\"int\" Position=\"7\" NumBits=\"1\"/>";
  const std::string blank = "<row Enable=\" Y\" Community_Name=\"x\" Position=\"9\"/>";
  const image::SNMP_Tables t = f.Tables(std::string(Temp_Row) + off + no_enable + blank + lower);
  EXPECT_EQ(t.read_count, 2u);
  EXPECT_EQ(t.write_count, 0u);
  EXPECT_EQ(t.read[1].Position, 7);
  EXPECT_EQ(t.read[1].Flags, image::SNMP_Flag_Int);
  const Bytes b = Written(t);
  EXPECT_EQ(Slice(b, 96, 0x6000 - 96), Zeros(0x6000 - 96)) << "254 zero read entries and the write table";
}

TEST(SNMPTables, FieldsAndFallbacks) {
  File f;
  struct Case {
    const char* what;
    std::string attributes;
    image::TSNMP_Object expected;
  };
  auto obj = [](uint16_t pos, uint16_t bit, uint16_t n, uint8_t conv, uint8_t flags, int32_t time, uint32_t ip) {
    image::TSNMP_Object o;
    o.Position = pos;
    o.Bit = bit;
    o.NumBits = n;
    o.Conversion = conv;
    o.Flags = flags;
    o.Time = time;
    o.IP_Address = ip;
    return o;
  };
  const uint8_t I = image::SNMP_Flag_Int;
  const Case cases[] = {
      {"nothing but Enable", "", obj(0, 0, 0, 0, 0, 0, 0)},
      {"string of 16 bytes", "Type=\"String\" NumBits=\"16\"", obj(0, 0, 128, 0, 0, 0, 0)},
      {"int of 64 bits", "Type=\"INT\" NumBits=\"64\"", obj(0, 0, 64, 0, I, 0, 0)},
      {"size no number", "Type=\"Int\" NumBits=\"x\"", obj(0, 0, 1, 0, I, 0, 0)},
      {"string size no number", "Type=\"String\" NumBits=\"\"", obj(0, 0, 8, 0, 0, 0, 0)},
      {"string size, the most bits the field holds", "NumBits=\"8191\"", obj(0, 0, 65528, 0, 0, 0, 0)},
      {"position and bit, the largest", "Position=\"65535\" Bit=\"$FFFF\"", obj(65535, 65535, 0, 0, 0, 0, 0)},
      {"position no number", "Position=\"five\" Bit=\"\"", obj(0, 0, 0, 0, 0, 0, 0)},
      {"time signed", "Time=\"-5\"", obj(0, 0, 0, 0, 0, -5, 0)},
      {"time no number", "Time=\"1s\"", obj(0, 0, 0, 0, 0, 0, 0)},
      {"trap flags any case", "On_Change=\"y\" On_Command=\"Y\" On_Timer=\"N\"", obj(0, 0, 0, 0, 3, 0, 0)},
      {"trap flag with a blank", "On_Timer=\" Y\"", obj(0, 0, 0, 0, 0, 0, 0)},
      {"conversion float * 10", "Conversion=\"Float * 10\"", obj(0, 0, 0, 2, 0, 0, 0)},
      {"conversion float / 100 any case", "Conversion=\" float / 100 \"", obj(0, 0, 0, 5, 0, 0, 0)},
      {"conversion none", "Conversion=\"None\"", obj(0, 0, 0, 0, 0, 0, 0)},
      {"address three parts", "IP_Address=\"192.168.1\"", obj(0, 0, 0, 0, 0, 0, 0xC0A80100)},
      {"address octet 256", "IP_Address=\"10.0.0.256\"", obj(0, 0, 0, 0, 0, 0, 0x0A000000)},
      {"address no number", "IP_Address=\"a.b.c.d\"", obj(0, 0, 0, 0, 0, 0, 0)},
      {"address empty", "IP_Address=\"\"", obj(0, 0, 0, 0, 0, 0, 0)},
  };
  for (const Case& c : cases) {
    const image::SNMP_Tables t = f.Tables("<row Enable=\"Y\" " + c.attributes + "/>");
    ASSERT_EQ(t.read_count, 1u) << c.what;
    const image::TSNMP_Object& e = t.read[0];
    EXPECT_EQ(e.Position, c.expected.Position) << c.what;
    EXPECT_EQ(e.Bit, c.expected.Bit) << c.what;
    EXPECT_EQ(e.NumBits, c.expected.NumBits) << c.what;
    EXPECT_EQ(e.Conversion, c.expected.Conversion) << c.what;
    EXPECT_EQ(e.Flags, c.expected.Flags) << c.what;
    EXPECT_EQ(e.Time, c.expected.Time) << c.what;
    EXPECT_EQ(e.IP_Address, c.expected.IP_Address) << c.what;
  }
}

TEST(SNMPTables, TextsAreCutTo15Bytes) {
  File f;
  const image::SNMP_Tables t =
      f.Tables("<row Enable=\"Y\" Community_Name=\"abcdefghijklmnopq\" Description=\"caf\xC3\xA9\"/>");
  const Bytes b = Written(t);
  EXPECT_EQ(Slice(b, 12, 16), Cat({Text("abcdefghijklmno"), Zeros(1)}));
  EXPECT_EQ(Slice(b, 28, 5), Hex("63 61 66 E9 00"));
}

TEST(SNMPTables, WriteEntriesCarryNoTrapFields) {
  File f;
  const image::SNMP_Tables t = f.Tables(
      "", "<row Enable=\"Y\" Community_Name=\"private\" Type=\"Int\" Position=\"100\" Bit=\"3\" NumBits=\"4\" "
          "Description=\"setp\" Conversion=\"Float / 10\" Time=\"500\" IP_Address=\"1.2.3.4\" On_Change=\"Y\" "
          "On_Command=\"Y\" On_Timer=\"Y\"/>");
  EXPECT_EQ(t.write_count, 1u);
  const Bytes b = Written(t);
  EXPECT_EQ(Slice(b, 0x3000, 48), Cat({Hex("64 00 03 00 04 00 04 08 00 00 00 00"), Text("private"), Zeros(9),
                                       Text("setp"), Zeros(12), Hex("00 00 00 00")}));
}

TEST(SNMPTables, SerializerBounds) {
  File f;
  image::SNMP_Tables full;
  for (auto& e : full.read) e.Position = 1;
  for (auto& e : full.write) e.Position = 2;
  for (const image::SNMP_Tables* t : {&full, new image::SNMP_Tables()}) {
    Bytes buffer(0x7000, 0xA5);
    EXPECT_EQ(image::Write_SNMP_Tables(*t, 0x100, buffer, 0x6FFF), 0x6100u);
    EXPECT_EQ(buffer[0xFF], 0xA5);
    EXPECT_EQ(buffer[0x6100], 0xA5) << "the sentinel after the tables stays";
    if (t != &full) delete t;
  }
  // No room: nothing written.
  Bytes small(0x6000, 0xA5);
  EXPECT_THROW(image::Write_SNMP_Tables(full, 1, small, 0x5FFF), image::Image_Error);
  EXPECT_EQ(small, Bytes(0x6000, 0xA5));

  // No file: cleared tables, the addresses set.
  const image::SNMP_Tables none = image::Read_SNMP_Trap(f.dir.file("missing.xml"));
  EXPECT_EQ(none.read_count + none.write_count, 0u);
  EXPECT_EQ(none.read_address, 0x80000u);
  EXPECT_EQ(none.write_address, 0x83000u);
  EXPECT_EQ(Written(none), Zeros(0x6000));
}

TEST(SNMPTables, FilesTheBuildCannotTake) {
  File f;
  std::string rows;
  for (int i = 0; i < 256; ++i) rows += "<row Enable=\"Y\"/>";
  EXPECT_EQ(f.Tables(rows + "<row Enable=\"N\"/>", rows).read_count, 256u);
  std::string e = f.Error("<SNMP_Trap><SNMP_Trap_Read/><SNMP_Trap_Write>" + rows + "<row Enable=\"Y\"/>" +
                          "</SNMP_Trap_Write></SNMP_Trap>");
  EXPECT_NE(e.find(f.path), std::string::npos) << e;
  EXPECT_NE(e.find("SNMP_Trap_Write"), std::string::npos) << e;
  EXPECT_NE(e.find("256"), std::string::npos) << e;
  e = f.Error("<SNMP_Trap><SNMP_Trap_Read/></SNMP_Trap>");
  EXPECT_NE(e.find(f.path), std::string::npos) << e;
  EXPECT_NE(e.find("SNMP_Trap_Write"), std::string::npos) << e;
  e = f.Error("<SNMP_Trap><SNMP_Trap_Read>");
  EXPECT_NE(e.find(f.path), std::string::npos) << e;
}

TEST(SNMPTables, Model18BuildPutsTablesAndFields) {
  imagetest::Test_Project project(18);
  Write_Text(SNMP_Trap_File, std::string("<SNMP_Trap><SNMP_Trap_Read>") + Temp_Row +
                                 "<row Enable=\"N\"/>" + Temp_Row + "</SNMP_Trap_Read><SNMP_Trap_Write>" +
                                 "<row Enable=\"Y\" Type=\"String\" NumBits=\"2\"/></SNMP_Trap_Write></SNMP_Trap>");
  plat::Message_Recorder rec;
  ASSERT_TRUE(Create_Bin_Memory() && Save_Bin_Files()) << rec.last();
  const Bytes bank1 = project.Bin("bank1.bin");
  EXPECT_EQ(imagetest::U32_At(bank1, 0x59C), 2u);
  EXPECT_EQ(imagetest::U32_At(bank1, 0x5A0), 1u);
  EXPECT_EQ(imagetest::U32_At(bank1, 0x5A4), 0x80000u);
  EXPECT_EQ(imagetest::U32_At(bank1, 0x5A8), 0x83000u);
  EXPECT_EQ(imagetest::U32_At(bank1, 0x5F8), 0x86000u);
  EXPECT_EQ(imagetest::U32_At(bank1, 2044), imagetest::Sum_2044(bank1));
  const Bytes bank2 = project.Bin("bank2.bin");
  EXPECT_EQ(Slice(bank2, 48, 12), Hex("05 00 00 00 10 00 00 0C E8 03 00 00"));
  EXPECT_EQ(Slice(bank2, 0x3000, 8), Hex("00 00 00 00 10 00 00 00"));

  // A file the build cannot take: one message naming it, no bank file.
  imagetest::Test_Project broken(18);
  Write_Text(SNMP_Trap_File, "<SNMP_Trap><SNMP_Trap_Write/></SNMP_Trap>");
  rec.clear();
  EXPECT_FALSE(Create_Bin_Memory());
  ASSERT_EQ(rec.count(), 1u);
  EXPECT_NE(rec.last().find(SNMP_Trap_File), std::string::npos) << rec.last();
  EXPECT_TRUE(broken.Bin_Files().empty());
}
