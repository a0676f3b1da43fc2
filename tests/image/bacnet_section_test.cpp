// The BACnet object and broadcast tables of model 5: entries and name area as
// the gateway reads them (bytes written out by hand), type order and row
// numbers, values and blanks as the editors' declarations take them, the
// build stopping on files it cannot take, and files typed in the editors
// built end to end.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "fieldbus/BACnet_Rules.h"
#include "fieldbus/UBACnet_EDE_File.h"
#include "image/BACnet_Section.h"
#include "image/Image_Error.h"
#include "image/USaveBincc.h"
#include "image/support/Image_Test_Project.h"
#include "platform/Messages.h"
#include "rules/support/Rule_Test.h"
#include "common/UComon.h"
#include "common/ULocal_Time.h"
#include "support/Refusal_Truth.h"
#include "support/Test_Support.h"

using namespace testsupport;
using Bytes = std::vector<uint8_t>;

namespace {

Bytes Hex(const std::string& text) {
  std::istringstream in(text);
  Bytes b;
  std::string byte;
  while (in >> byte) b.push_back(static_cast<uint8_t>(std::stoul(byte, nullptr, 16)));
  return b;
}

Bytes Slice(const Bytes& b, size_t from, size_t n) {
  return Bytes(b.begin() + static_cast<long>(from), b.begin() + static_cast<long>(from + n));
}

std::string Row(const std::string& type, const std::string& mnemonic = "", const std::string& extra = "") {
  return "<row " + extra + " Data_Type=\"" + type + "\" Eng_Unit=\"62\" Position=\"0\" Bit=\"\" Length=\"4\" " +
         "Swap=\"N\" SwapWord=\"N\" Mnemonic=\"" + mnemonic + "\"/>";
}

struct File {
  Temp_Dir dir;
  std::string path = dir.file("BACnet_Slave_SetAccess.xml");
  image::BACnet_Objects Objects(const std::string& read, const std::string& write, bool long_names = false) {
    Write_Unique_Attributes(path, "<BACnet_to_Modbus><BACnet_in_Read>" + read + "</BACnet_in_Read><BACnet_in_Write>" + write +
                         "</BACnet_in_Write></BACnet_to_Modbus>");
    return image::Read_BACnet_Slave_SetAccess(path, long_names);
  }
  image::BACnet_BDT Bdt(const std::string& rows) {
    Write_Unique_Attributes(path, "<BACnet_BDT>" + rows + "</BACnet_BDT>");
    return image::Read_BACnet_BDT(path);
  }
  template <class Read>
  std::string Error(Read read) {
    try {
      read();
    } catch (const image::Image_Error& e) {
      // The refusal is true of the file it names.
      EXPECT_EQ(testsupport::Refusal_Untruths(e.what()), "") << e.what();
      return e.what();
    }
    return "";
  }
};

// The section written at offset 0 of a buffer one section long plus a
// sentinel byte behind it.
Bytes Section(const image::BACnet_Objects& o, bool long_names) {
  Bytes buf(image::BACnet_Object_Section_Size + 1, 0xA5);
  EXPECT_EQ(image::Write_BACnet_Objects(o, long_names, 0, buf, image::BACnet_Object_Section_Size),
            image::BACnet_Object_Section_Size);
  EXPECT_EQ(buf.back(), 0xA5);
  buf.pop_back();
  return buf;
}

}  // namespace

TEST(BACnetSection, NameAreaPlaceAndEmptyName) {
  File f;
  for (bool long_names : {false, true}) {
    const auto o = f.Objects(Row("Analog Input"), "", long_names);
    ASSERT_EQ(o.entries.size(), 1u);
    const uint32_t area = long_names ? 0x3FF0 : 0x7FF0;
    EXPECT_EQ(o.entries[0].Name_Address, 0x80000 + area);
    const Bytes s = Section(o, long_names);
    // The entries end right before the area; zeros from there.
    EXPECT_EQ(Slice(s, 0, 16), Hex(std::string("00 00 00 00 3E 00 04 00 ") +
                                   (long_names ? "F0 3F 08 00" : "F0 7F 08 00") + " 01 00 00 00"));
    EXPECT_EQ(Slice(s, 16, area - 16), Bytes(area - 16, 0));
    EXPECT_EQ(Slice(s, area, image::BACnet_Object_Section_Size - area), Bytes(image::BACnet_Object_Section_Size - area, 0));
  }
}

TEST(BACnetSection, MnemonicsFillTheNameAreaAndAreCut) {
  File f;
  auto o = f.Objects(Row("Analog Input", "abcd") + Row("Analog Input", "abcdefgh"), "");
  ASSERT_EQ(o.entries.size(), 2u);
  EXPECT_EQ(o.entries[0].Name_Address, 0x87FF1u);
  EXPECT_EQ(o.entries[1].Name_Address, 0x87FF6u);
  const Bytes s = Section(o, false);
  EXPECT_EQ(Slice(s, 0x7FF0, 16), Hex("00 61 62 63 64 00 61 62 63 64 65 66 67 68 00 00"));
  // 20 characters: 16 kept with short names, all with long names.
  const std::string twenty = "ABCDEFGHIJKLMNOPQRST";
  o = f.Objects(Row("Analog Input", twenty), "");
  EXPECT_EQ(std::string(o.names.begin() + 1, o.names.begin() + 18), twenty.substr(0, 16) + '\0');
  o = f.Objects(Row("Analog Input", twenty), "", true);
  EXPECT_EQ(std::string(o.names.begin() + 1, o.names.begin() + 22), twenty + '\0');
  // One byte per character, as the gateway stores it.
  o = f.Objects(Row("Analog Input", "\xC2\xB0" "C"), "");
  EXPECT_EQ(Slice(o.names, 0, 4), Hex("00 B0 43 00"));
}

TEST(BACnetSection, TypeOrderRowNumbersAndCounts) {
  File f;
  const auto o = f.Objects(Row("Analog Value") + Row("Analog Input") + Row("Analog Value"),
                           Row("Analog Out", "", "Swap=\"Y\" SwapWord=\"Y\""));
  ASSERT_EQ(o.entries.size(), 4u);
  const std::vector<uint16_t> rows = {o.entries[0].Row_Number, o.entries[1].Row_Number, o.entries[2].Row_Number,
                                      o.entries[3].Row_Number};
  EXPECT_EQ(rows, (std::vector<uint16_t>{2, 4, 1, 3}));
  EXPECT_EQ(o.entries[1].Object_Flags, 1 | 2 | 4);
  EXPECT_EQ(o.entries[0].Object_Flags, 0);
  EXPECT_EQ(o.counts[0], 1u);  // 0x138 analog input
  EXPECT_EQ(o.counts[1], 1u);  // 0x13C analog out
  EXPECT_EQ(o.counts[2], 2u);  // 0x140 analog value
  // The type is taken trimmed and in any case, as the editor takes it.
  const auto u = f.Objects(Row("binary input", "", "Bit=\"3\"") + Row(" Analog Input"), "");
  ASSERT_EQ(u.entries.size(), 2u);
  EXPECT_EQ(u.entries[0].Row_Number, 2);
  EXPECT_EQ(u.entries[1].Row_Number, 1);
  EXPECT_EQ(u.entries[1].Bit, 3);
  EXPECT_EQ(u.counts[0], 1u);
  EXPECT_EQ(u.counts[3], 1u);
  // An unknown type is refused, as the editor refuses it; it never drops
  // its object in silence. A row without a type is no object: the editor
  // takes none from it either.
  for (const char* type : {"Foo", "Octet String"}) {
    const std::string e = f.Error([&] { f.Objects(Row("Analog Input") + Row(type), ""); });
    EXPECT_NE(e.find("row 2 of BACnet_in_Read, Data_Type"), std::string::npos) << e;
    EXPECT_NE(e.find("(the field holds one of Analog Input, Analog Out, "), std::string::npos) << e;
  }
  EXPECT_EQ(f.Objects(Row("Analog Input") + Row(""), "").entries.size(), 1u);
}

TEST(BACnetSection, ValuesAndBlanks) {
  File f;
  // Binary objects: an empty Length is one byte, a given one is stored.
  auto o = f.Objects("<row Data_Type=\"Binary Input\" Eng_Unit=\"95\" Position=\"10\" Bit=\"3\" Length=\"\" "
                     "Mnemonic=\"Door\"/>",
                     Row("Binary Value", "", "Bit=\"7\" Length=\"255\""));
  ASSERT_EQ(o.entries.size(), 2u);
  EXPECT_EQ(o.entries[0].Length, 1);
  EXPECT_EQ(o.entries[0].Position, 10u);
  EXPECT_EQ(o.entries[1].Length, 255);
  EXPECT_EQ(o.entries[1].Bit, 7);
  // Position in hexadecimal; a non-binary object's Start Bit is stored as
  // given, blank 0; a type of no range in its grid takes any length its byte holds.
  o = f.Objects(Row("Analog Input", "", "Position=\"0x10\" Bit=\"200\"") + Row("Analog Out", "", "Length=\"0\""), "");
  EXPECT_EQ(o.entries[0].Position, 16u);
  EXPECT_EQ(o.entries[0].Bit, 200);
  EXPECT_EQ(o.entries[1].Length, 0);
  EXPECT_EQ(o.entries[1].Bit, 0);

  // A value the editor refuses stops the build: never a default.
  struct Refused {
    std::string row;
    const char* named;
  };
  const std::vector<Refused> refused = {
      {Row("Binary Input", "", "Bit=\"abc\""), "Bit = abc (the field holds 0 to 7)"},
      {Row("Binary Value", "", "Bit=\"\""), "Bit is blank (the field holds 0 to 7)"},
      {Row("Binary Input", "", "Bit=\"8\""), "Bit = 8 (the field holds 0 to 7)"},
      {Row("Binary Input", "", "Bit=\"0\" Length=\"x\""), "Length = x (the field holds 0 to 255)"},
      {Row("Analog Input", "", "Bit=\"256\""), "Bit = 256 (the field holds 0 to 255)"},
      {Row("Analog Input", "", "Length=\"5\""), "Length = 5 (the field holds 1 to 4)"},
      {Row("Integer Value", "", "Length=\"256\""), "Length = 256 (the field holds 1 to 255)"},
      {Row("Analog Out", "", "Length=\"256\""), "Length = 256 (the field holds 0 to 255)"},
      {Row("Analog Input", "", "Position=\"1440\" Length=\"1\""), "Position = 1440 (the field holds 0 to 1439)"},
      {Row("Analog Input", "", "Position=\"0xFFFFFFFF\""), "Position = 0xFFFFFFFF (the field holds 0 to 1439)"},
      {Row("Analog Input", "", "Eng_Unit=\"65536\""), "Eng_Unit = 65536 (the field holds 0 to 65535)"},
      {Row("Analog Value", "", "Position=\"1437\""), "Position = \"1437\", Length = \"4\""},
  };
  for (const Refused& r : refused) {
    const std::string e = f.Error([&] { f.Objects(r.row, ""); });
    EXPECT_NE(e.find("row 1 of BACnet_in_Read, "), std::string::npos) << e;
    EXPECT_NE(e.find(r.named), std::string::npos) << r.named << ": " << e;
  }
  // The last byte: Position + Length - 1 for values, Position for binary objects.
  EXPECT_EQ(f.Objects(Row("Analog Value", "", "Position=\"1436\""), "").entries.size(), 1u);
  EXPECT_EQ(f.Objects("", Row("Binary Out", "", "Position=\"1439\" Bit=\"7\" Length=\"200\"")).entries.size(), 1u);
}

TEST(BACnetSection, MissingValuesAndSectionsStopTheBuild) {
  File f;
  image::BACnet_Objects o;

  struct Case {
    std::string row;
    const char* attribute;
  };
  const std::vector<Case> stops = {
      {"<row Data_Type=\"Analog Input\" Eng_Unit=\"\" Position=\"0\" Bit=\"\" Length=\"4\" Mnemonic=\"\"/>",
       "Eng_Unit"},
      {"<row Data_Type=\"Analog Input\" Eng_Unit=\"1\" Position=\"x\" Bit=\"\" Length=\"4\" Mnemonic=\"\"/>",
       "Position"},
      {"<row Data_Type=\"Analog Input\" Eng_Unit=\"1\" Position=\"0\" Bit=\"\" Length=\"\" Mnemonic=\"\"/>",
       "Length"},
      {"<row Data_Type=\"Analog Input\" Eng_Unit=\"1\" Position=\"0\" Bit=\"\" Length=\"4\"/>", "Mnemonic"},
      {"<row Eng_Unit=\"1\" Position=\"0\" Bit=\"\" Length=\"4\" Mnemonic=\"\"/>", "Data_Type"},
  };
  for (const Case& c : stops) {
    const std::string e = f.Error([&] { f.Objects(c.row, ""); });
    EXPECT_NE(e.find(f.path), std::string::npos) << e;
    EXPECT_NE(e.find(c.attribute), std::string::npos) << c.attribute << ": " << e;
    EXPECT_NE(e.find("BACnet_in_Read"), std::string::npos) << e;
  }
  // A missing section, a broken file.
  Write_Text(f.path, "<BACnet_to_Modbus><BACnet_in_Read/></BACnet_to_Modbus>");
  std::string e = f.Error([&] { image::Read_BACnet_Slave_SetAccess(f.path, false); });
  EXPECT_NE(e.find("BACnet_in_Write"), std::string::npos) << e;
  Write_Text(f.path, "<BACnet_to_Modbus><BACnet_in_Read>");
  e = f.Error([&] { image::Read_BACnet_Slave_SetAccess(f.path, false); });
  EXPECT_NE(e.find(f.path), std::string::npos) << e;
  // A missing file is the empty table.
  o = image::Read_BACnet_Slave_SetAccess(f.dir.file("none.xml"), false);
  EXPECT_TRUE(o.entries.empty());
  EXPECT_EQ(Section(o, false), Bytes(image::BACnet_Object_Section_Size, 0));
}

TEST(BACnetSection, MoreObjectsThanTheEditorTakesStopTheBuild) {
  File f;
  std::string rows;
  for (int i = 0; i < 1000; ++i) rows += Row("Analog Input", "Temperature_Sensor_" + std::to_string(i));
  // 2000 objects with short names fit, entries and names.
  auto o = f.Objects(rows, rows);
  EXPECT_EQ(o.entries.size(), 2000u);
  Section(o, false);
  // 1000 with long names fit; 1001 do not, nor 2001 with short names.
  o = f.Objects(rows, "", true);
  EXPECT_EQ(o.entries.size(), 1000u);
  Section(o, true);
  std::string e = f.Error([&] { f.Objects(rows + Row("Analog Input"), "", true); });
  EXPECT_NE(e.find(f.path), std::string::npos) << e;
  EXPECT_NE(e.find("1000"), std::string::npos) << e;
  e = f.Error([&] { f.Objects(rows + Row("Analog Input"), rows); });
  EXPECT_NE(e.find("2000"), std::string::npos) << e;
  // The serializer never writes more entries than the section holds.
  image::BACnet_Objects big;
  big.entries.resize(1024);
  Bytes buf(image::BACnet_Object_Section_Size, 0xA5);
  EXPECT_THROW(image::Write_BACnet_Objects(big, true, 0, buf, image::BACnet_Object_Section_Size - 1),
               image::Image_Error);
  EXPECT_EQ(buf, Bytes(image::BACnet_Object_Section_Size, 0xA5));
  // No room: nothing written.
  Bytes small(image::BACnet_Object_Section_Size, 0xA5);
  EXPECT_THROW(image::Write_BACnet_Objects({}, false, 1, small, image::BACnet_Object_Section_Size - 1),
               image::Image_Error);
  EXPECT_EQ(small, Bytes(image::BACnet_Object_Section_Size, 0xA5));
}

TEST(BACnetSection, BroadcastTable) {
  File f;
  // Rows the editor does not check (disabled) keep no peer: their values are
  // not read. A row without an address is no entry; one without Enable is
  // enabled, as the editor shows it.
  const auto b = f.Bdt(
      "<row Enable=\"Y\" IP_Address=\"192.168.2.20\" SubNet_Mask=\"255.255.255.0\" Port=\"47808\"/>"
      "<row Enable=\"n\" IP_Address=\"10.0.0.300\" SubNet_Mask=\"255.0.255.0\" Port=\"\"/>"
      "<row IP_Address=\" 10 . 1.2.3 \" SubNet_Mask=\"255.0.0.0\" Port=\"0x10\"/>"
      "<row Enable=\"y\"/>"
      "<row Enable=\" N\" IP_Address=\"x\" SubNet_Mask=\"x\" Port=\"x\"/>");
  Bytes buf(image::BACnet_BDT_Section_Size + 1, 0xA5);
  EXPECT_EQ(image::Write_BACnet_BDT(b, 0, buf, image::BACnet_BDT_Section_Size), image::BACnet_BDT_Section_Size);
  EXPECT_EQ(buf.back(), 0xA5);
  EXPECT_EQ(Slice(buf, 0, 60), Hex("01 00 C0 BA 14 02 A8 C0 00 FF FF FF "
                                   "00 00 00 00 00 00 00 00 00 00 00 00 "
                                   "01 00 10 00 03 02 01 0A 00 00 00 FF "
                                   "00 00 00 00 00 00 00 00 00 00 00 00 "
                                   "00 00 00 00 00 00 00 00 00 00 00 00"));
  EXPECT_EQ(Slice(buf, 60, 256 - 60), Bytes(256 - 60, 0));
  // Eleven rows are more than the gateway takes.
  std::string rows;
  for (int i = 0; i < 11; ++i) rows += "<row Enable=\"Y\" IP_Address=\"10.0.0.1\"/>";
  std::string e = f.Error([&] { f.Bdt(rows); });
  EXPECT_NE(e.find(f.path), std::string::npos) << e;
  EXPECT_NE(e.find("10"), std::string::npos) << e;

  // What the editor refuses on an entry it checks stops the build: a
  // malformed address is no longer 0, a port no longer a default.
  struct Refused {
    const char* row;
    const char* named;
  };
  const Refused refused[] = {
      {"IP_Address=\"10.0.0.300\" SubNet_Mask=\"255.0.0.0\" Port=\"1\"",
       "IP_Address = 10.0.0.300 (the field holds an IPv4 address)"},
      {"IP_Address=\"10.0.0\" SubNet_Mask=\"255.0.0.0\" Port=\"1\"", "IP_Address = 10.0.0 "},
      {"IP_Address=\"10.0.0.1\" SubNet_Mask=\"255.0.0.0.0\" Port=\"1\"", "SubNet_Mask = 255.0.0.0.0 "},
      {"IP_Address=\"10.0.0.1\" SubNet_Mask=\"\" Port=\"1\"", "SubNet_Mask is blank"},
      {"IP_Address=\"10.0.0.1\" SubNet_Mask=\"255.0.0.0\" Port=\"abc\"", "Port = abc (the field holds 0 to 65535)"},
      {"IP_Address=\"10.0.0.1\" SubNet_Mask=\"255.0.0.0\" Port=\"65536\"", "Port = 65536 "},
      {"IP_Address=\"10.0.0.1\" SubNet_Mask=\"255.0.0.0\" Port=\"\"", "Port is blank"},
      {"IP_Address=\"10.0.0.1\" SubNet_Mask=\"255.0.0.0\"", "Port is missing from the file"},
  };
  for (const Refused& r : refused) {
    e = f.Error([&] { f.Bdt("<row Enable=\"N\" IP_Address=\"\"/><row Enable=\"Y\" " + std::string(r.row) + "/>"); });
    EXPECT_NE(e.find(f.path), std::string::npos) << e;
    EXPECT_NE(e.find("row 2, " + std::string(r.named)), std::string::npos) << r.named << ": " << e;
  }
}

TEST(BACnetSection, BroadcastTableOnlyWithBbmd) {
  for (const char* bbmd : {"0", "1"}) {
    imagetest::Test_Project project(5);
    project.Write_ParGen({{"BACnet_Type", "0"}, {"BACnet_EN_BBMD", bbmd}});
    Write_Text(BACnet_BDT_File, "<BACnet_BDT><row Enable=\"Y\" IP_Address=\"1.2.3.4\" SubNet_Mask=\"255.0.0.0\" "
                                "Port=\"1\"/></BACnet_BDT>");
    plat::Message_Recorder rec;
    ASSERT_TRUE(Create_Bin_Memory() && Save_Bin_Files()) << rec.last();
    const Bytes bank2 = project.Bin("bank2.bin");
    const Bytes bank1 = project.Bin("bank1.bin");
    EXPECT_EQ(imagetest::U32_At(bank1, 0x568), 0x90800u);
    if (std::string(bbmd) == "1") {
      EXPECT_EQ(imagetest::U32_At(bank1, 0x5F8), 0x90900u);
      EXPECT_EQ(Slice(bank2, 0x10800, 8), Hex("01 00 01 00 04 03 02 01"));
    } else {
      EXPECT_EQ(imagetest::U32_At(bank1, 0x5F8), 0x90800u);
    }
  }
}

TEST(BACnetSection, BadObjectFileStopsTheBuildWithOneMessage) {
  imagetest::Test_Project project(5);
  Write_Text(BACnet_Slave_SetAccess_File,
             "<BACnet_to_Modbus><BACnet_in_Read><row Data_Type=\"Analog Input\" Eng_Unit=\"\" Position=\"0\" "
             "Bit=\"\" Length=\"4\" Swap=\"N\" SwapWord=\"N\" Mnemonic=\"\"/></BACnet_in_Read><BACnet_in_Write/>"
             "</BACnet_to_Modbus>");
  plat::Message_Recorder rec;
  EXPECT_FALSE(Create_Bin_Memory());
  ASSERT_EQ(rec.count(), 1u);
  EXPECT_NE(rec.last().find(BACnet_Slave_SetAccess_File), std::string::npos) << rec.last();
  EXPECT_NE(rec.last().find("Eng_Unit"), std::string::npos) << rec.last();
  EXPECT_NE(rec.last().find("row 1"), std::string::npos) << rec.last();
  EXPECT_TRUE(project.Bin_Files().empty());
}

// What the editors show is what the gateway gets: objects and broadcast rows
// typed into the editors, saved by OK, built by the Update step.
TEST(BACnetSection, EditorFilesBuildModel5) {
  ruletest::Builtin_Texts();
  imagetest::Test_Project project(5);
  project.Write_ParGen({{"BACnet_Type", "0"}, {"BACnet_DEV_IDE", "502"}, {"BACnet_EN_BBMD", "1"}});
  using R = std::vector<std::string>;
  plat::Message_Recorder rec;
  {
    ruletest::Headless_Editor e(fieldbus::BACnet_Objects_Def());
    e.Editor().Show(BACnet_Slave_SetAccess_File);
    ruletest::Type_Row(e.Grid(0), 1, R{"Analog Input", "62", "0", "", "4", "N", "N", "Temp_Room"});
    ruletest::Type_Row(e.Grid(0), 2, R{"Binary Input", "95", "10", "3", "", "N", "N", "Door"});
    ruletest::Type_Row(e.Grid(1), 1, R{"Analog Value", "98", "0", "", "4", "Y", "N", "SetP"});
    ASSERT_TRUE(e.Editor().Ok(BACnet_Slave_SetAccess_File)) << rec.last();
  }
  {
    ruletest::Headless_Editor e(fieldbus::BACnet_BDT_Def());
    e.Editor().Show(BACnet_BDT_File);
    ruletest::Type_Row(e.Grid(0), 1, R{"Y", "192.168.2.20", "255.255.255.0", "47808"});
    ASSERT_TRUE(e.Editor().Ok(BACnet_BDT_File)) << rec.last();
  }
  ASSERT_TRUE(Create_Bin_Memory() && Save_Bin_Files()) << rec.last();
  const Bytes bank2 = project.Bin("bank2.bin");
  ASSERT_GE(bank2.size(), 0x10900u);
  EXPECT_EQ(Slice(bank2, 0, 48), Hex("00 00 00 00 3E 00 04 00 F1 7F 08 00 01 00 00 00 "
                                     "0A 00 00 00 5F 00 01 00 FB 7F 08 00 02 00 03 00 "
                                     "00 00 00 00 62 00 04 03 00 80 08 00 03 00 00 00"));
  EXPECT_EQ(Slice(bank2, 0x7FF0, 21), Hex("00 54 65 6D 70 5F 52 6F 6F 6D 00 44 6F 6F 72 00 53 65 74 50 00"));
  EXPECT_EQ(Slice(bank2, 0x10800, 12), Hex("01 00 C0 BA 14 02 A8 C0 00 FF FF FF"));
  const Bytes bank1 = project.Bin("bank1.bin");
  EXPECT_EQ(imagetest::U32_At(bank1, 0x138), 1u);
  EXPECT_EQ(imagetest::U32_At(bank1, 0x140), 1u);
  EXPECT_EQ(imagetest::U32_At(bank1, 0x144), 1u);
  EXPECT_EQ(imagetest::U32_At(bank1, 0xF8), 0x80000u);
  EXPECT_EQ(imagetest::U32_At(bank1, 0x568), 0x90800u);
  EXPECT_EQ(imagetest::U32_At(bank1, 0x5F8), 0x90900u);
  EXPECT_EQ(imagetest::U32_At(bank1, 2044), imagetest::Sum_2044(bank1));
}

// The EDE export's unit-code column holds the unit the build stores in the
// object's record, in decimal, whatever form of it the file holds; a unit
// the build refuses stops the export in the same words.
TEST(BACnetSection, EdeUnitCodeIsTheUnitTheBuildStores) {
  ruletest::Builtin_Texts();
  struct Unit {
    const char* text;
    bool taken;  // by the editor's declaration: a whole number of the 16-bit field, blank refused
  };
  const Unit units[] = {{"62", true},     {"0x3E", true},  {"0x3e", true},  {"$3E", true},   {" 62", true},
                        {"062", true},    {"0", true},     {"65535", true}, {"0xFFFF", true}, {"62 ", true},
                        {"", false},      {" ", false},    {"65536", false}, {"-1", false},  {"6 2", false},
                        {"abc", false},   {"62.0", false}};
  for (const auto& [unit, taken] : units) {
    SCOPED_TRACE(std::string("Eng_Unit \"") + unit + "\"");
    imagetest::Test_Project project(5);
    Write_Text(BACnet_Slave_SetAccess_File,
               "<BACnet_to_Modbus><BACnet_in_Read><row Data_Type=\"Analog Input\" Eng_Unit=\"" + std::string(unit) +
                   "\" Position=\"0\" Bit=\"\" Length=\"4\" Swap=\"N\" SwapWord=\"N\" Mnemonic=\"m\"/>"
                   "</BACnet_in_Read><BACnet_in_Write/></BACnet_to_Modbus>");
    plat::Message_Recorder rec;
    const bool built = Create_Bin_Memory() && Save_Bin_Files();
    std::string error;
    const auto ede = fieldbus::Build_EDE_Text(
        {"1", false}, rules::Read_Rule_File(fieldbus::BACnet_Objects_Def(), BACnet_Slave_SetAccess_File),
        BACnet_Slave_SetAccess_File, "P", 5, Local_Time{2026, 3, 7, 9, 41, 0}, &error);
    ASSERT_EQ(built, taken) << rec.last();
    ASSERT_EQ(ede.has_value(), built) << error;
    if (!built) {
      // Both refuse the unit, the build in the export's words.
      EXPECT_NE(error.find("row 1 of BACnet_in_Read, Eng_Unit"), std::string::npos) << error;
      EXPECT_EQ(rec.last().rfind(error, 0), 0u) << rec.last() << "\n" << error;
      continue;
    }
    // The object's record opens bank 2: Position (4 bytes), then the unit (2).
    const Bytes bank2 = project.Bin("bank2.bin");
    ASSERT_GE(bank2.size(), 6u);
    const unsigned stored = bank2[4] | (bank2[5] << 8);
    // The object's line: keyname, device, name, type, instance, description, unit code.
    const size_t line = ede->find("\r\n1_m_0;");
    ASSERT_NE(line, std::string::npos) << *ede;
    std::vector<std::string> fields;
    std::istringstream cells(ede->substr(line + 2, ede->find("\r\n", line + 2) - line - 2));
    for (std::string cell; std::getline(cells, cell, ';');) fields.push_back(cell);
    ASSERT_EQ(fields.size(), 7u) << *ede;
    EXPECT_EQ(fields[6], std::to_string(stored));
  }
}
