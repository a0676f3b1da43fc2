// The SNMP object tables of model 18: entries as the gateway reads them
// (bytes written out by hand), the enabled-row numbering, each value as
// given (a blank as its declared value) or refused with the range message,
// the serializer's bounds and the build stopping on files it cannot take.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "image/Image_Error.h"
#include "image/SNMP_Tables.h"
#include "image/USaveBincc.h"
#include "image/support/Image_Test_Project.h"
#include "platform/Messages.h"
#include "common/UComon.h"
#include "support/Refusal_Truth.h"
#include "support/Test_Support.h"

using namespace testsupport;
using Bytes = std::vector<uint8_t>;

namespace {

using imagetest::Hex;
// Each test builds the expected bytes from these helpers; Zeros also shows the fields and entries
// the serializer must clear.
Bytes Zeros(size_t n) { return Bytes(n, 0); }
// Joins the parts in the order given. An expected 48-byte entry is assembled this way: a 12-byte
// head, a 16-byte Community_Name field, a 16-byte Description field and a 4-byte address.
Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}
Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }
// Copies n bytes from offset from, so from + n must not pass b.size().
Bytes Slice(const Bytes& b, size_t from, size_t n) {
  return Bytes(b.begin() + static_cast<long>(from), b.begin() + static_cast<long>(from + n));
}

// A complete enabled Int row with On_Timer ticked and Time 1000. Its read entry is traced byte by
// byte in ReadEntryBytes and again inside the model 18 bank file.
const char* const Temp_Row =
    "<row Enable=\"Y\" Community_Name=\"public\" Type=\"Int\" On_Change=\"\" On_Command=\"\" On_Timer=\"Y\" "
    "Time=\"1000\" Position=\"5\" Bit=\"0\" NumBits=\"16\" Description=\"temp\" IP_Address=\"192.168.1.125\" "
    "Conversion=\"None\" Mnemonic=\"\"/>";

// A read row as the editor saves it, with `changes` put in place of its
// attributes (or added behind them).
std::string Read_Row(const std::vector<std::pair<std::string, std::string>>& changes) {
  // The defaults alone give the first FieldsAsGiven case: an Int of one bit at position 0, with no
  // conversion, no trap flags, time 0 and address 0.0.0.0.
  std::vector<std::pair<std::string, std::string>> attrs = {
      {"Enable", "Y"},    {"Community_Name", "public"}, {"Type", "Int"},     {"On_Change", ""},
      {"On_Command", ""}, {"On_Timer", ""},             {"Time", ""},        {"Position", "0"},
      {"Bit", "0"},       {"NumBits", "1"},             {"Description", ""}, {"IP_Address", "0.0.0.0"},
      {"Conversion", "None"}, {"Mnemonic", ""}};
  // A change overwrites the same-named attribute in place, so the attribute order stays as the
  // editor saves it. A name not in the list is appended, and a name given twice ends with its last
  // value.
  for (const auto& [name, value] : changes) {
    auto at = std::find_if(attrs.begin(), attrs.end(), [&](const auto& a) { return a.first == name; });
    if (at != attrs.end())
      at->second = value;
    else
      attrs.emplace_back(name, value);
  }
  std::string row = "<row";
  for (const auto& [name, value] : attrs) row += " " + name + "=\"" + value + "\"";
  return row + "/>";
}

// Each test gets its own temporary directory with one trap file path. Tables and Error both
// overwrite that same file, so one File serves many cases in turn.
struct File {
  Temp_Dir dir;
  std::string path = dir.file("SNMP_Trap.xml");
  // The write section defaults to empty but is always present; a file without SNMP_Trap_Write is
  // refused (see FilesTheBuildCannotTake).
  image::SNMP_Tables Tables(const std::string& read, const std::string& write = "") {
    Write_Text(path, "<SNMP_Trap><SNMP_Trap_Read>" + read + "</SNMP_Trap_Read><SNMP_Trap_Write>" + write +
                         "</SNMP_Trap_Write></SNMP_Trap>");
    return image::Read_SNMP_Trap(path);
  }
  // Writes the text verbatim and returns the Image_Error message. It returns an empty string when
  // the read succeeds, so the callers' find checks then fail instead of crashing. Other exception
  // types propagate.
  std::string Error(const std::string& text) {
    Write_Text(path, text);
    try {
      image::Read_SNMP_Trap(path);
    } catch (const image::Image_Error& e) {
      // The refusal is true of the file it names.
      EXPECT_EQ(testsupport::Refusal_Untruths(e.what()), "") << e.what();
      return e.what();
    }
    return {};
  }
};

// The 0xEE fill makes any byte the serializer skips visible. The return is the offset just past
// the tables (start 0 plus 0x6000), and the last argument is one below the buffer size here.
Bytes Written(const image::SNMP_Tables& t) {
  Bytes buffer(0x6000, 0xEE);
  EXPECT_EQ(image::Write_SNMP_Tables(t, 0, buffer, 0x5FFF), 0x6000u);
  return buffer;
}

}  // namespace

// The entry's head reads as: Position 5, Bit 0 and NumBits 16 as little-endian 16-bit words, then
// a Conversion byte 0, a flags byte 0x0C and Time 1000 as E8 03 00 00.
TEST(SNMPTables, ReadEntryBytes) {
  File f;
  const Bytes b = Written(f.Tables(Temp_Row));
  EXPECT_EQ(Slice(b, 0, 48), Cat({Hex("05 00 00 00 10 00 00 0C E8 03 00 00"), Text("public"), Zeros(10), Text("temp"),
                                  Zeros(12), Hex("7D 01 A8 C0")}));
  // The other 255 read entries and the whole write table come out as zeros, not the 0xEE fill.
  EXPECT_EQ(Slice(b, 48, 0x6000 - 48), Zeros(0x6000 - 48));
}

// Only three rows are enabled here: Temp_Row, no_enable and lower. The disabled rows lack
// attributes an enabled row needs, yet nothing is refused, because they are not read.
TEST(SNMPTables, EnabledRowsTakeConsecutiveEntries) {
  File f;
  const std::string off = "<row Enable=\"N\" Community_Name=\"x\" Type=\"Int\" Position=\"9\" NumBits=\"8\"/>";
  // Without Enable: ticked, as its editor shows it (a rule it checks).
  const std::string no_enable =
      "<row Community_Name=\"x\" Type=\"Int\" Position=\"9\" Bit=\"0\" NumBits=\"8\" Description=\"d9\" "
      "IP_Address=\"0.0.0.0\" Conversion=\"None\"/>";
  // Lower-case y and int still count as Y and Int.
  const std::string lower = Read_Row({{"Enable", "y"}, {"Community_Name", "b"}, {"Type", "int"}, {"Position", "7"}});
  // Enable is trimmed and compared without case, so " n " disables the row.
  const std::string blank = "<row Enable=\" n \" Community_Name=\"x\" Position=\"9\"/>";  // " n " is N
  const image::SNMP_Tables t = f.Tables(std::string(Temp_Row) + off + no_enable + blank + lower);
  EXPECT_EQ(t.read_count, 3u);
  EXPECT_EQ(t.write_count, 0u);
  EXPECT_EQ(t.read[1].Position, 9);
  EXPECT_EQ(t.read[2].Position, 7);
  // Type int sets the Int flag alone, because the lower row ticks no trap flag.
  EXPECT_EQ(t.read[2].Flags, image::SNMP_Flag_Int);
  const Bytes b = Written(t);
  // 144 is three entries of 48 bytes each.
  EXPECT_EQ(Slice(b, 144, 0x6000 - 144), Zeros(0x6000 - 144)) << "253 zero read entries and the write table";
}

TEST(SNMPTables, FieldsAsGiven) {
  File f;
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> changes;
    image::TSNMP_Object expected;
  };
  // Fields are filled in the order of the entry head, so expected values read like the bytes.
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
      {"an Int row of one bit", {}, obj(0, 0, 1, 0, I, 0, 0)},
      {"string of 16 bytes", {{"Type", "String"}, {"NumBits", "16"}}, obj(0, 0, 128, 0, 0, 0, 0)},
      {"int of 64 bits", {{"Type", "INT"}, {"NumBits", "64"}}, obj(0, 0, 64, 0, I, 0, 0)},
      {"type trimmed, in another case", {{"Type", " int "}, {"NumBits", "$40"}}, obj(0, 0, 64, 0, I, 0, 0)},
      {"the last position, the largest bit", {{"Position", "1439"}, {"Bit", "$FFFF"}},
       obj(1439, 65535, 1, 0, I, 0, 0)},
      {"position in hexadecimal", {{"Position", "0x10"}}, obj(16, 0, 1, 0, I, 0, 0)},
      {"time signed without On Timer", {{"Time", "-5"}}, obj(0, 0, 1, 0, I, -5, 0)},
      {"time the largest without On Timer", {{"Time", "2147483647"}}, obj(0, 0, 1, 0, I, 2147483647, 0)},
      {"time the largest with On Timer", {{"On_Timer", "Y"}, {"Time", "1000000000"}},
       obj(0, 0, 1, 0, I | 4, 1000000000, 0)},
      {"trap flags any case", {{"On_Change", "y"}, {"On_Command", "Y"}, {"On_Timer", "N"}},
       obj(0, 0, 1, 0, I | 3, 0, 0)},
      {"trap flag with a blank", {{"On_Timer", " Y"}, {"Time", "1000"}}, obj(0, 0, 1, 0, I | 4, 1000, 0)},
      {"conversion float * 10", {{"Conversion", "Float * 10"}}, obj(0, 0, 1, 2, I, 0, 0)},
      {"conversion float / 100 any case", {{"Conversion", " float / 100 "}}, obj(0, 0, 1, 5, I, 0, 0)},
      {"address", {{"IP_Address", " 192.168.1.125 "}}, obj(0, 0, 1, 0, I, 0, 0xC0A8017D)},
      {"address the largest", {{"IP_Address", "255.255.255.255"}}, obj(0, 0, 1, 0, I, 0, 0xFFFFFFFF)},
  };
  // Each case rewrites the file with one row, so exactly one entry must result.
  for (const Case& c : cases) {
    const image::SNMP_Tables t = f.Tables(Read_Row(c.changes));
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

// A value the editor refuses at OK stops the build, never taken as a
// default: the message names the file, the row, the attribute with the value
// and what the field holds.
TEST(SNMPTables, ValuesTheEditorRefusesStopTheBuild) {
  File f;
  struct Case {
    const char* what;
    std::string row;
    std::string named;
  };
  // Every case is row 1 of the read table. Some cases check only the attribute and value, not the
  // range text.
  const std::string read = "row 1 of SNMP_Trap_Read, ";
  // The range named depends on the row. A String holds 1 to 16 bytes and only Bit 0. An Int holds
  // 1 to 64 bits. Time narrows to 1 to 1000000000 once On_Timer is ticked.
  const Case cases[] = {
      {"type none of the list's", Read_Row({{"Type", "Word"}}), read + "Type = Word"},
      {"size no number", Read_Row({{"NumBits", "x"}}), read + "NumBits = x (the field holds 1 to 64)"},
      {"int of 65 bits", Read_Row({{"NumBits", "65"}}), read + "NumBits = 65 (the field holds 1 to 64)"},
      {"string size blank", Read_Row({{"Type", "String"}, {"NumBits", ""}}),
       read + "NumBits is blank (the field holds 1 to 16)"},
      {"string of 17 bytes", Read_Row({{"Type", "String"}, {"NumBits", "17"}}), read + "NumBits = 17"},
      {"string start bit 1", Read_Row({{"Type", "String"}, {"Bit", "1"}}), read + "Bit = 1 (the field holds 0)"},
      {"position past the memory", Read_Row({{"Position", "1440"}}),
       read + "Position = 1440 (the field holds 0 to 1439)"},
      {"position no number", Read_Row({{"Position", "five"}}), read + "Position = five"},
      {"position blank", Read_Row({{"Position", ""}}), read + "Position is blank"},
      {"bit past its field", Read_Row({{"Bit", "65536"}}), read + "Bit = 65536 (the field holds 0 to 65535)"},
      {"time no number", Read_Row({{"Time", "1s"}}), read + "Time = 1s (the field holds -2147483648 to 2147483647)"},
      {"time past 32 bits", Read_Row({{"Time", "2147483648"}}), read + "Time = 2147483648"},
      {"time 0 with On Timer", Read_Row({{"On_Timer", "y"}, {"Time", "0"}}),
       read + "Time = 0 (the field holds 1 to 1000000000)"},
      {"address three parts", Read_Row({{"IP_Address", "192.168.1"}}),
       read + "IP_Address = 192.168.1 (the field holds an IPv4 address)"},
      {"address octet 256", Read_Row({{"IP_Address", "10.0.0.256"}}), read + "IP_Address = 10.0.0.256"},
      {"address no number", Read_Row({{"IP_Address", "a.b.c.d"}}), read + "IP_Address = a.b.c.d"},
      {"address empty", Read_Row({{"IP_Address", ""}}), read + "IP_Address is blank"},
      {"conversion none of the list's", Read_Row({{"Conversion", "Float * 1000"}}),
       read + "Conversion = Float * 1000 (the field holds one of None, Float, Float * 10, Float * 100, Float / 10 "
              "or Float / 100)"},
      {"conversion empty", Read_Row({{"Conversion", ""}}), read + "Conversion is blank"},
      {"community of 16 characters", Read_Row({{"Community_Name", "abcdefghijklmnop"}}),
       read + "Community_Name = abcdefghijklmnop (the field holds a text of at most 15 characters)"},
      {"community with a blank", Read_Row({{"Community_Name", "pub lic"}}),
       read + "Community_Name = pub lic (the field holds letters a to z, A to Z and digits 0 to 9)"},
      {"description with a capital", Read_Row({{"Description", "Temp"}}),
       read + "Description = Temp (the field holds letters a to z, A to Z and digits 0 to 9, the first a lower-case "
              "letter)"},
      {"description of 16 characters", Read_Row({{"Description", "abcdefghijklmnop"}}),
       read + "Description = abcdefghijklmnop"},
  };
  // Each refusal must carry the quoted file path, the row and attribute, and the closing sentence
  // of the build.
  for (const Case& c : cases) {
    const std::string e =
        f.Error("<SNMP_Trap><SNMP_Trap_Read>" + c.row + "</SNMP_Trap_Read><SNMP_Trap_Write/></SNMP_Trap>");
    EXPECT_NE(e.find("\"" + f.path + "\""), std::string::npos) << c.what << ": " << e;
    EXPECT_NE(e.find(c.named), std::string::npos) << c.what << ": " << e;
    EXPECT_NE(e.find("No configuration image was written."), std::string::npos) << c.what << ": " << e;
  }
  // A row with nothing but Enable is no rule: nothing to refuse, no entry.
  EXPECT_EQ(f.Tables("<row Enable=\"Y\"/>").read_count, 0u);
  // The write table names its own rows; a disabled row is not read at all.
  const std::string e = f.Error("<SNMP_Trap><SNMP_Trap_Read/><SNMP_Trap_Write>" +
                                Read_Row({{"Enable", "N"}, {"Position", "x"}}) + Read_Row({{"Position", "1440"}}) +
                                "</SNMP_Trap_Write></SNMP_Trap>");
  // The disabled row 1 is skipped without being checked, yet it is still counted. The bad row is
  // therefore reported as row 2, its place in the file, not its entry index.
  EXPECT_NE(e.find("row 2 of SNMP_Trap_Write, Position = 1440"), std::string::npos) << e;
}

// A text of 15 characters fills its field but the last zero byte; a longer
// one is refused (above), never cut.
TEST(SNMPTables, TextsOfUpTo15CharactersAreStoredWhole) {
  // Fifteen characters fill the 16-byte field up to its last zero byte. The Description starts
  // lower-case as required and may end in a digit.
  File f;
  const image::SNMP_Tables t =
      f.Tables(Read_Row({{"Community_Name", "abcdefghijklmno"}, {"Description", "abcdefghijklmn9"}}));
  const Bytes b = Written(t);
  // Community_Name sits at offset 12 and Description at 28 in each 48-byte entry.
  EXPECT_EQ(Slice(b, 12, 16), Cat({Text("abcdefghijklmno"), Zeros(1)}));
  EXPECT_EQ(Slice(b, 28, 16), Cat({Text("abcdefghijklmn9"), Zeros(1)}));
}

// The write table starts at 0x3000. Its entry keeps Position 100, Bit 3, NumBits 4 and Conversion
// 4 (Float / 10), but its flags hold only the Int bit. Time and the address are zero despite the
// trap attributes in the row.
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

// A full table of 256 non-empty entries per side and an empty table both take exactly 0x6000
// bytes. The bytes just before the start (0xFF) and just after the end (0x6100) keep their fill.
TEST(SNMPTables, SerializerBounds) {
  File f;
  image::SNMP_Tables full;
  for (auto& e : full.read) e.Position = 1;
  for (auto& e : full.write) e.Position = 2;
  // The empty tables are allocated here and deleted at the end of their own pass.
  for (const image::SNMP_Tables* t : {&full, new image::SNMP_Tables()}) {
    Bytes buffer(0x7000, 0xA5);
    EXPECT_EQ(image::Write_SNMP_Tables(*t, 0x100, buffer, 0x6FFF), 0x6100u);
    EXPECT_EQ(buffer[0xFF], 0xA5);
    EXPECT_EQ(buffer[0x6100], 0xA5) << "the sentinel after the tables stays";
    if (t != &full) delete t;
  }
  // No room: nothing written.
  Bytes small(0x6000, 0xA5);
  // Start 1 plus 0x6000 passes the limit 0x5FFF. The buffer left unchanged shows that the bound is
  // checked before any byte is written.
  EXPECT_THROW(image::Write_SNMP_Tables(full, 1, small, 0x5FFF), image::Image_Error);
  EXPECT_EQ(small, Bytes(0x6000, 0xA5));

  // No file: cleared tables, the addresses set.
  const image::SNMP_Tables none = image::Read_SNMP_Trap(f.dir.file("missing.xml"));
  EXPECT_EQ(none.read_count + none.write_count, 0u);
  EXPECT_EQ(none.read_address, 0x80000u);
  EXPECT_EQ(none.write_address, 0x83000u);
  EXPECT_EQ(Written(none), Zeros(0x6000));
}

// Descriptions d0 to d511 keep every row distinct across both tables, so 256 rows per table, the
// capacity, are taken.
TEST(SNMPTables, FilesTheBuildCannotTake) {
  File f;
  // Descriptions the editor takes: distinct in both tables.
  const auto rows_from = [](int first) {
    std::string rows;
    for (int i = first; i < first + 256; ++i) rows += Read_Row({{"Description", "d" + std::to_string(i)}});
    return rows;
  };
  const std::string rows = rows_from(0);
  EXPECT_EQ(f.Tables(rows, rows_from(256)).read_count, 256u);
  // One default row beyond 256 is refused with the count, not cut off.
  std::string e = f.Error("<SNMP_Trap><SNMP_Trap_Read/><SNMP_Trap_Write>" + rows + Read_Row({}) +
                          "</SNMP_Trap_Write></SNMP_Trap>");
  EXPECT_NE(e.find(f.path), std::string::npos) << e;
  EXPECT_NE(e.find("257 rules in SNMP_Trap_Write for 256 rows"), std::string::npos) << e;
  // A file without a write section is refused, naming the missing section.
  e = f.Error("<SNMP_Trap><SNMP_Trap_Read/></SNMP_Trap>");
  EXPECT_NE(e.find(f.path), std::string::npos) << e;
  EXPECT_NE(e.find("SNMP_Trap_Write"), std::string::npos) << e;
  // Unterminated XML is refused too, naming the file.
  e = f.Error("<SNMP_Trap><SNMP_Trap_Read>");
  EXPECT_NE(e.find(f.path), std::string::npos) << e;
}

// Three read rows with one disabled give two read entries. The write row is a String of 2 bytes,
// stored as NumBits 16.
TEST(SNMPTables, Model18BuildPutsTablesAndFields) {
  imagetest::Test_Project project(18);
  // Two objects with their own descriptions (the editor takes no two alike).
  std::string second = Temp_Row;
  // Replaces the six characters "temp" with their quotes, so the two enabled rows differ in
  // Description.
  second.replace(second.find("\"temp\""), 6, "\"temp2\"");
  Write_Text(SNMP_Trap_File, std::string("<SNMP_Trap><SNMP_Trap_Read>") + Temp_Row +
                                 "<row Enable=\"N\"/>" + second + "</SNMP_Trap_Read><SNMP_Trap_Write>" +
                                 "<row Enable=\"Y\" Community_Name=\"private\" Type=\"String\" Position=\"0\" "
                                 "Bit=\"0\" NumBits=\"2\"/>"
                                 "</SNMP_Trap_Write></SNMP_Trap>");
  plat::Message_Recorder rec;
  ASSERT_TRUE(Create_Bin_Memory() && Save_Bin_Files()) << rec.last();
  const Bytes bank1 = project.Bin("bank1.bin");
  // In bank1 the read count and write count come first, then the two table addresses.
  EXPECT_EQ(imagetest::U32_At(bank1, 0x59C), 2u);
  EXPECT_EQ(imagetest::U32_At(bank1, 0x5A0), 1u);
  EXPECT_EQ(imagetest::U32_At(bank1, 0x5A4), 0x80000u);
  EXPECT_EQ(imagetest::U32_At(bank1, 0x5A8), 0x83000u);
  EXPECT_EQ(imagetest::U32_At(bank1, 0x5F8), 0x86000u);
  // The checksum word at 2044 must match the sum over the bank, so it is computed after the table
  // fields are written.
  EXPECT_EQ(imagetest::U32_At(bank1, 2044), imagetest::Sum_2044(bank1));
  const Bytes bank2 = project.Bin("bank2.bin");
  // The disabled row takes no entry, so offset 48 of bank2 is temp2's entry. Its head matches
  // Temp_Row's, since only the Description differs.
  EXPECT_EQ(Slice(bank2, 48, 12), Hex("05 00 00 00 10 00 00 0C E8 03 00 00"));
  // The write String entry is Position 0, Bit 0 and NumBits 16, with Conversion and flags zero,
  // because String sets no Int flag.
  EXPECT_EQ(Slice(bank2, 0x3000, 8), Hex("00 00 00 00 10 00 00 00"));

  // A file the build cannot take: one message naming it, no bank file.
  imagetest::Test_Project broken(18);
  // This file lacks the read section.
  Write_Text(SNMP_Trap_File, "<SNMP_Trap><SNMP_Trap_Write/></SNMP_Trap>");
  rec.clear();
  // Create_Bin_Memory fails on its own, so Save_Bin_Files is never reached and no bank file
  // appears.
  EXPECT_FALSE(Create_Bin_Memory());
  ASSERT_EQ(rec.count(), 1u);
  EXPECT_NE(rec.last().find(SNMP_Trap_File), std::string::npos) << rec.last();
  EXPECT_TRUE(broken.Bin_Files().empty());
}
