// The EtherCAT section: header, entries, group table, name and initial value
// areas as the gateway reads them (bytes written out by hand), the group of
// each entry (and the process data editor's Group column beside it), the
// encodings of the initial values, the stops of the build, and the X
// family's three chip families.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/EtherCAT_Section.h"
#include "image/Image_Error.h"
#include "image/Protocol_Sections.h"
#include "image/USaveBincc.h"
#include "iiot/EtherCAT_Rules.h"
#include "image/support/Image_Test_Project.h"
#include "platform/Messages.h"
#include "rules/support/Rule_Test.h"
#include "common/UComon.h"
#include "support/Refusal_Truth.h"
#include "support/Test_Support.h"

using namespace testsupport;
using Bytes = std::vector<uint8_t>;

namespace {

using imagetest::Hex;
using imagetest::Slice;

uint32_t U32(const Bytes& b, size_t at) { return imagetest::U32_At(b, at); }

std::string Var(const std::string& type, const std::string& name, const std::string& init = "",
                const std::string& length = "", const std::string& enable = "Y") {
  return "<row Enable=\"" + enable + "\" Type=\"" + type + "\" Length=\"" + length + "\" Name=\"" + name +
         "\" InitValue=\"" + init + "\" Position=\"0\" BitStart=\"0\" Group=\"\" Mnemonic=\"\"/>";
}

std::string Slave_File(const std::string& stom, const std::string& mtos = "") {
  return "<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master>" + stom +
         "</EtherCAT_Slave_To_Master><EtherCAT_Master_To_Slave>" + mtos +
         "</EtherCAT_Master_To_Slave></EtherCAT_Slave_Variables></EtherCAT_Slave><!--SW_VERSION = 1.006-->";
}

std::string Group(const std::string& name, const std::string& n) {
  return "<row Group_Name=\"" + name + "\" Num_Variables=\"" + n + "\" Mnemonic=\"\"/>";
}

std::string Group_File(const std::string& stom, const std::string& mtos = "") {
  return "<PROFINET_Master_to_Modbus_TCP_Master><Slave_to_Master>" + stom + "</Slave_to_Master><Master_to_Slave>" +
         mtos + "</Master_to_Slave></PROFINET_Master_to_Modbus_TCP_Master>";
}

constexpr uint32_t Base = 0x80000;

struct Files {
  Temp_Dir dir;
  std::string slave = dir.file("EtherCAT_Slave.xml");
  std::string groups = dir.file("EtherCAT_Slave_Group.xml");
  image::EtherCAT_Objects Read(const std::string& slave_text, const std::string& group_text = "",
                               image::TEtherCAT_Slave_Conf conf = {}) {
    if (!slave_text.empty()) Write_Text(slave, slave_text);
    if (!group_text.empty()) Write_Text(groups, group_text);
    return image::Read_EtherCAT_Objects(slave, groups, Base, conf);
  }
  std::string Error(const std::string& slave_text, const std::string& group_text = "") {
    try {
      Read(slave_text, group_text);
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
Bytes Section(const image::EtherCAT_Objects& o) {
  const size_t size = image::EtherCAT_Section_Bytes(o).size();
  Bytes buf(size + 1, 0xA5);
  EXPECT_EQ(image::Write_EtherCAT_Section(o, 0, buf, static_cast<uint32_t>(size - 1)), size);
  EXPECT_EQ(buf.back(), 0xA5);
  buf.pop_back();
  return buf;
}

size_t Entry(int direction, int j) { return (direction == 1 ? 40 : 8232) + 32 * static_cast<size_t>(j); }

}  // namespace

TEST(EtherCATSection, TwoVariablesWithoutGroups) {
  Files f;
  image::TEtherCAT_Slave_Conf conf;
  conf.Node_Address = 0x1234;
  conf.Clear_Data = 1;
  conf.Revision_Number = 7;
  for (size_t i = 0; i < conf.Eeprom_Config.size(); ++i) conf.Eeprom_Config[i] = static_cast<uint8_t>(0x10 + i);
  const Bytes s = Section(f.Read(Slave_File(Var("Bool", "Run") + Var("UInt16", "Speed", "", "2")), "", conf));
  ASSERT_EQ(s.size(), 16567u);
  EXPECT_EQ(Slice(s, 0, 20), Hex("10 11 12 13 14 15 16 17 18 19 1A 1B 1C 1D 34 12 01 00 00 00"));
  conf.Revision_Number = 0;
  EXPECT_EQ(Slice(Section(f.Read(Slave_File(Var("Bool", "Run") + Var("UInt16", "Speed")))), 20, 20),
            Hex("28 40 08 00 00 00 00 00 02 00 00 00 28 00 08 00 28 20 08 00"));
  // Run: Bool, length 1, Slave To Master, name at B + 16557 (3 bytes), no group.
  EXPECT_EQ(Slice(s, Entry(1, 0), 32), Hex("01 01 01 00 00 00 00 00 00 00 00 00 00 00 00 00 FF FF FF FF "
                                           "00 00 00 00 03 00 00 00 AD 40 08 00"));
  EXPECT_EQ(Slice(s, Entry(1, 1), 4), Hex("06 02 01 00"));
  EXPECT_EQ(U32(s, Entry(1, 1) + 8), 1u);            // subindex
  EXPECT_EQ(U32(s, Entry(1, 1) + 16), 0xFFFFFFFFu);  // group
  EXPECT_EQ(U32(s, Entry(1, 1) + 24), 5u);
  EXPECT_EQ(U32(s, Entry(1, 1) + 28), Base + 16561);
  // Unused entries are cleared with group_index 0xFFFFFFFF; both group counts 0.
  EXPECT_EQ(Slice(s, Entry(0, 0), 32), Hex("00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 FF FF FF FF "
                                           "00 00 00 00 00 00 00 00 00 00 00 00"));
  EXPECT_EQ(Slice(s, 16424 + 128, 5), Hex("00 00 00 00 00"));
  EXPECT_EQ(Slice(s, 16557, 10), Hex("52 75 6E 00 53 70 65 65 64 00"));
}

TEST(EtherCATSection, NoFilesGiveTheEmptySection) {
  Files f;
  const Bytes s = Section(image::Read_EtherCAT_Objects(f.slave, f.groups, Base, {}));
  ASSERT_EQ(s.size(), 16557u);
  EXPECT_EQ(Slice(s, 28, 4), Hex("00 00 00 00"));
  EXPECT_EQ(U32(s, Entry(1, 255) + 16), 0xFFFFFFFFu);
}

TEST(EtherCATSection, DisabledAndNamelessRows) {
  Files f;
  // A row without Enable is enabled, as its editor shows it.
  const Bytes s = Section(f.Read(Slave_File(Var("Int8", "A") + Var("Int8", "off", "", "", "N") +
                                            "<row Type=\"Int8\" Name=\"no enable\"/>" + Var("Int8", "") +
                                            Var("Int8", "Température"))));
  EXPECT_EQ(Slice(s, 28, 2), Hex("04 00"));
  EXPECT_EQ(U32(s, Entry(1, 1) + 8), 1u);
  EXPECT_EQ(U32(s, Entry(1, 1) + 24), 9u);               // "no enable"
  EXPECT_EQ(U32(s, Entry(1, 1) + 28), Base + 16557 + 2);
  EXPECT_EQ(U32(s, Entry(1, 2) + 24), 0u);               // empty name
  EXPECT_EQ(U32(s, Entry(1, 2) + 28), Base + 16556);     // the shared zero byte
  EXPECT_EQ(U32(s, Entry(1, 3) + 24), 12u);              // UTF-8 bytes
  EXPECT_EQ(U32(s, Entry(1, 3) + 28), Base + 16557 + 2 + 10);
  EXPECT_EQ(s.size(), 16557u + 2 + 10 + 13);
  EXPECT_EQ(s.back(), 0);
}

TEST(EtherCATSection, InitialValues) {
  struct Case {
    const char* type;
    const char* length;
    const char* init;
    const char* bytes;
  } cases[] = {
      {"Int16", "2", "-2", "FE FF"},
      {"UInt8", "1", "255", "FF"},
      {"Int32", "4", "$10", "10 00 00 00"},
      {"UInt32", "4", "-1", "FF FF FF FF"},
      {"Int16", "2", "300", "2C 01"},
      {"UInt8", "1", "-128", "80"},
      {"Int32", "4", "4294967295", "FF FF FF FF"},
      {"Bool", "1", "3", "01"},
      {"Bool", "1", "-9223372036854775808", "00"},
      {"String", "5", "AB", "41 42 00 00 00"},
      {"String", "2", "AB", "41 42"},
      {"String", "3", "é", "E9 00 00"},
      {"String", "2", "  ", "20 20"},  // a text of blanks is a text
      {"Array", "4", "0A1B", "0A 1B 00 00"},
      {"Array", "3", "0a1b2C", "0A 1B 2C"},
      {"Float32", "4", "1,5", "00 00 C0 3F"},
      {"Float32", "4", "1.5", "00 00 C0 3F"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.init);
    Files f;
    const Bytes s = Section(f.Read(Slave_File(Var(c.type, "", c.init, c.length))));
    const Bytes expected = Hex(c.bytes);
    EXPECT_EQ(s[Entry(1, 0) + 1], expected.size());
    EXPECT_EQ(U32(s, Entry(1, 0) + 20), Base + 16557);
    ASSERT_EQ(s.size(), 16557u + expected.size());
    EXPECT_EQ(Slice(s, 16557, expected.size()), expected);
  }
  // A blank initial value is none; a type that fixes its bytes takes them
  // whatever Length says.
  Files f;
  const Bytes s = Section(f.Read(Slave_File(Var("Int16", "", " ", "2") + Var("Int8", "", "", "9"))));
  EXPECT_EQ(Slice(s, Entry(1, 0), 4), Hex("03 02 01 00"));
  EXPECT_EQ(U32(s, Entry(1, 0) + 20), 0u);
  EXPECT_EQ(Slice(s, Entry(1, 1), 4), Hex("02 01 01 00"));  // the type fixes 1
  EXPECT_EQ(s.size(), 16557u);
  // Master To Slave rows never have one.
  const Bytes m = Section(f.Read(Slave_File("", Var("Int8", "", "5"))));
  EXPECT_EQ(Slice(m, Entry(0, 0), 4), Hex("02 01 00 00"));
  EXPECT_EQ(U32(m, Entry(0, 0) + 20), 0u);
}

TEST(EtherCATSection, GroupsOfEachEntry) {
  Files f;
  std::string rows;
  for (int i = 0; i < 6; ++i) rows += Var("Int8", "");
  // An unnamed group row between the named ones takes no index, and its
  // count is not read.
  const Bytes s = Section(f.Read(Slave_File(rows, Var("Int8", "") + Var("Int8", "")),
                                 Group_File(Group("G1", "3") + Group("", "abc") + Group("G2", "2"),
                                            Group("Out", "1"))));
  const uint32_t expected[] = {0, 0, 0, 1, 1, 0xFFFFFFFF};
  for (int j = 0; j < 6; ++j) EXPECT_EQ(U32(s, Entry(1, j) + 16), expected[j]) << j;
  EXPECT_EQ(U32(s, Entry(0, 0) + 16), 0u);
  EXPECT_EQ(U32(s, Entry(0, 1) + 16), 0xFFFFFFFFu);
  EXPECT_EQ(Slice(s, 16424 + 128, 2), Hex("02 01"));
  EXPECT_EQ(U32(s, 16424), Base + 16557);
  EXPECT_EQ(U32(s, 16424 + 4), Base + 16560);
  EXPECT_EQ(U32(s, 16424 + 64), Base + 16563);
  EXPECT_EQ(U32(s, 16424 + 8), 0u);
  EXPECT_EQ(Slice(s, 16557, 10), Hex("47 31 00 47 32 00 4F 75 74 00"));
}

// The process data editor's Group column shows the groups the build writes:
// for each file, the column of every row is the name of the group the build
// gives the row's entry ("" for a row that is no enabled variable, or that
// no group takes), and what the case expects.
TEST(EtherCATSection, TheGroupColumnShowsTheGroupsOfTheBuild) {
  ruletest::Builtin_Texts();
  const std::string sum_words = "Num Variables in total must be minor or equal to 256";
  struct Case {
    std::string what;
    std::string stom_vars, mtos_vars, stom_groups, mtos_groups;
    std::vector<std::string> stom_column, mtos_column;  // the Group column, by row of the file
    std::string refused;  // the build stops with these words (the editor then shows no group)
  };
  std::string six, three;
  for (int i = 0; i < 6; ++i) six += Var("Int8", "v" + std::to_string(i));
  for (int i = 0; i < 3; ++i) three += Var("UInt16", "w" + std::to_string(i));
  const std::vector<Case> cases = {
      {"a group row without a name takes no variables", six, "",
       Group("A", "2") + Group("", "3") + Group("B", "2"), "", {"A", "A", "B", "B", "", ""}, {}, ""},
      {"counts with blanks around", six, three, Group("A", "2 ") + Group("B", " 3"), Group("X", " 1 "),
       {"A", "A", "B", "B", "B", ""}, {"X", "", ""}, ""},
      {"disabled rows take no group",
       Var("Int8", "a") + Var("Int8", "b", "", "", "N") + Var("Int8", "c") + Var("Int8", "d") +
           Var("Int8", "e", "", "", "N") + Var("Int8", "f"),
       "", Group("A", "2") + Group("B", "2"), "", {"A", "", "A", "B", "", "B"}, {}, ""},
      {"a row without a Type is no variable", Var("Int8", "a") + Var("", "none") + Var("Int8", "b") + Var("Bool", "c"),
       three, Group("A", "1") + Group("B", "2"), Group("", "1") + Group("Y", "2"), {"A", "", "B", "B"},
       {"Y", "Y", ""}, ""},
      {"groups over the variables of a direction", six, "", Group("A", "200") + Group("B", "100 "), "",
       {"", "", "", "", "", ""}, {}, sum_words},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Files f;
    Write_Text(f.slave, Slave_File(c.stom_vars, c.mtos_vars));
    Write_Text(f.groups, Group_File(c.stom_groups, c.mtos_groups));
    // The build.
    image::EtherCAT_Objects o;
    std::string refused;
    try {
      o = image::Read_EtherCAT_Objects(f.slave, f.groups, Base, {});
    } catch (const image::Image_Error& e) {
      refused = e.what();
      EXPECT_EQ(testsupport::Refusal_Untruths(refused), "") << refused;
    }
    // The editor, opened on the files.
    EtherCAT_Slave_Group_File = f.groups;
    ruletest::Headless_Editor e(iiot::EtherCAT_Slave_Def());
    plat::Message_Recorder shown;
    e.Editor().Show(f.slave);
    const std::vector<rules::Rule_Rows> rules = e.Editor().Rules();
    for (int t : {iiot::Slave_To_Master, iiot::Master_To_Slave}) {
      SCOPED_TRACE(t == iiot::Slave_To_Master ? "Slave To Master" : "Master To Slave");
      const std::vector<std::string>& expected = t == iiot::Slave_To_Master ? c.stom_column : c.mtos_column;
      std::vector<std::string> column, built(expected.size());
      for (size_t r = 1; r <= expected.size(); ++r)
        column.push_back(e.Grid(t).Cells(iiot::Layout_Of(t).group, static_cast<int>(r)));
      EXPECT_EQ(column, expected);
      if (!refused.empty()) continue;
      // The build's group of each enabled variable, on the row it came from.
      const std::vector<image::TEtherCAT_pd>& entries = t == iiot::Slave_To_Master ? o.stom : o.mtos;
      const std::vector<std::string>& names = t == iiot::Slave_To_Master ? o.group_In_Str : o.group_Out_Str;
      size_t j = 0;
      for (const rules::Rule_Row& rule : rules[static_cast<size_t>(t)]) {
        if (!rules::Rule_Enabled(iiot::EtherCAT_Slave_Def().tables[static_cast<size_t>(t)], rule)) continue;
        const uint32_t k = entries.at(j++).group_index;
        built.at(static_cast<size_t>(rule.row) - 1) = k == 0xFFFFFFFF ? "" : names.at(k);
      }
      EXPECT_EQ(column, built);
    }
    if (c.refused.empty())
      EXPECT_EQ(refused, "");
    else
      EXPECT_NE(refused.find(c.refused), std::string::npos) << refused;
  }
}

TEST(EtherCATSection, FilesTheBuildCannotTake) {
  Files f;
  // As many variables and groups as the editors show; one more is a rule
  // the editor leaves out, and stops the build.
  std::string rows;
  for (int i = 0; i < 256; ++i) rows += Var("Bool", "");
  EXPECT_EQ(f.Error(Slave_File(rows)), "");
  const std::string over = f.Error(Slave_File(rows + Var("Bool", "", "", "", "N")));
  EXPECT_NE(over.find("257 rules in EtherCAT_Slave_Variables/EtherCAT_Slave_To_Master for 256 rows"),
            std::string::npos)
      << over;
  std::string groups;
  for (int i = 0; i < 16; ++i) groups += Group("G" + std::to_string(i), "1");
  EXPECT_EQ(f.Error(Slave_File(""), Group_File("", groups)), "");
  const std::string many = f.Error(Slave_File(""), Group_File("", groups + Group("G", "1")));
  EXPECT_NE(many.find("17 rules"), std::string::npos) << many;
  EXPECT_NE(many.find(f.groups), std::string::npos);
  // The groups of one direction share its 256 variables, as the editor checks them.
  EXPECT_EQ(f.Error(Slave_File(""), Group_File(Group("A", "200") + Group("B", "56"))), "");
  const std::string shared = f.Error(Slave_File(""), Group_File("", Group("A", "200") + Group("B", "57")));
  EXPECT_NE(shared.find(f.groups), std::string::npos) << shared;
  EXPECT_NE(shared.find("is refused."), std::string::npos) << shared;
  Write_Text(f.groups, Group_File(""));

  const std::string no_section = f.Error("<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master/>"
                                         "</EtherCAT_Slave_Variables></EtherCAT_Slave>");
  EXPECT_NE(no_section.find("EtherCAT_Master_To_Slave"), std::string::npos) << no_section;
  EXPECT_NE(no_section.find(f.slave), std::string::npos);
  EXPECT_NE(f.Error("<EtherCAT_Slave>").find(f.slave), std::string::npos);
  EXPECT_NE(f.Error(Slave_File(""), "<a><Slave_to_Master/></a>").find("Master_to_Slave"), std::string::npos);
}

// The section reads every value through its column's declaration, as the
// editor's OK checks it: a value the OK refuses stops the build with one
// message naming the file, the row, the attribute with its value and what
// it holds; the values that once became a default or were cut are among them.
TEST(EtherCATSection, ValuesTheEditorRefusesStopTheBuild) {
  const std::string stom = "row 1 of EtherCAT_Slave_Variables/EtherCAT_Slave_To_Master, ";
  const std::string mtos = "row 1 of EtherCAT_Slave_Variables/EtherCAT_Master_To_Slave, ";
  const struct {
    std::string slave, groups;
    std::string message;
  } cases[] = {
      {Slave_File(Var("Int16", "", "abc", "2")), "", stom + "InitValue = abc (the field holds -32768 to 65535)"},
      {Slave_File(Var("Int16", "", "1.5", "2")), "", stom + "InitValue = 1.5"},
      {Slave_File(Var("Int8", "", "300", "1")), "", stom + "InitValue = 300 (the field holds -128 to 255)"},
      {Slave_File(Var("UInt32", "", "4294967296", "4")), "", stom + "InitValue = 4294967296"},
      {Slave_File(Var("Bool", "", "x")), "", stom + "InitValue = x"},
      {Slave_File(Var("Float32", "", "abc", "4")), "",
       stom + "InitValue = abc (the field holds a number from -3.4E38 to 3.4E38)"},
      {Slave_File(Var("String", "", "ABCD", "2")), "",
       stom + "InitValue = ABCD (the field holds a text of at most 2 characters)"},
      {Slave_File(Var("Array", "", "0a1G2", "3")), "",
       stom + "InitValue = 0a1G2 (the field holds at most 3 pairs of hexadecimal digits (0..9, A..F))"},
      {Slave_File(Var("Array", "", "0A1B", "1")), "", stom + "InitValue = 0A1B"},
      {Slave_File(Var("Word", "", "12", "3")), "", stom + "Type = Word"},
      {Slave_File(Var("Array", "", "", "0")), "", stom + "Length = 0 (the field holds 1 to 255)"},
      {Slave_File(Var("String", "", "", "")), "", stom + "Length is blank (the field holds 1 to 255)"},
      {Slave_File("", Var("String", "", "", "256")), "", mtos + "Length = 256"},
      {Slave_File("<row Enable=\"Y\" Type=\"Int8\" Length=\"1\" Position=\"4294967296\" BitStart=\"0\"/>"), "",
       stom + "Position = 4294967296 (the field holds 0 to 4294967295)"},
      {Slave_File("", "<row Enable=\"Y\" Type=\"Int8\" Length=\"1\" Position=\"x\" BitStart=\"0\"/>"), "",
       mtos + "Position = x"},
      {Slave_File("<row Enable=\"Y\" Type=\"Int8\" Length=\"1\" Position=\"0\" BitStart=\"256\"/>"), "",
       stom + "BitStart = 256 (the field holds 0 to 255)"},
      {Slave_File(""), Group_File(Group("G", "x")), "row 1 of Slave_to_Master, Num_Variables = x (the field holds 1 to 256)"},
      {Slave_File(""), Group_File("", Group("G", "0")), "row 1 of Master_to_Slave, Num_Variables = 0"},
      {Slave_File(""), Group_File(Group("G", "")), "row 1 of Slave_to_Master, Num_Variables is blank"},
      {Slave_File(""), Group_File(Group("G", "4294967297")), "Num_Variables = 4294967297"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    Files f;
    const std::string e = f.Error(c.slave, c.groups);
    EXPECT_NE(e.find(c.message), std::string::npos) << e;
    EXPECT_NE(e.find("\"" + (c.groups.empty() ? f.slave : f.groups) + "\""), std::string::npos) << e;
    EXPECT_NE(e.find("No configuration image was written."), std::string::npos) << e;
  }
  // Disabled rows are not read, nor the Length of a Master To Slave type that
  // fixes its bytes; the largest values build as they are.
  Files f;
  EXPECT_EQ(f.Error(Slave_File(Var("Word", "", "abc", "x", "N"))), "");
  // A row without a Type is no rule, as its editor takes none from it.
  EXPECT_EQ(f.Error(Slave_File(Var("", "", "", "3"))), "");
  EXPECT_EQ(f.Error(Slave_File("", Var("Int8", "", "", "abc"))), "");
  const Bytes s = Section(f.Read(Slave_File(
      "<row Enable=\"Y\" Type=\"Array\" Length=\"255\" Position=\"4294967295\" BitStart=\"255\"/>"),
      Group_File(Group("G", "256"))));
  EXPECT_EQ(Slice(s, Entry(1, 0), 8), Hex("0A FF 01 FF FF FF FF FF"));
  EXPECT_EQ(U32(s, Entry(1, 0) + 16), 0u);
}

TEST(EtherCATSection, ASectionThatDoesNotFitLeavesTheBufferAlone) {
  Files f;
  const image::EtherCAT_Objects o = f.Read(Slave_File(Var("Int8", std::string(300, 'n'))));
  Bytes buf(0x20000, 0xA5);
  try {
    image::Write_EtherCAT_Section(o, 0x20000 - 16557, buf, 0x1FFFF);
    ADD_FAILURE() << "no error";
  } catch (const image::Image_Error& e) {
    EXPECT_NE(std::string(e.what()).find("does not fit"), std::string::npos) << e.what();
  }
  EXPECT_EQ(buf, Bytes(0x20000, 0xA5));
  // The same at two offsets: the same bytes, shifted.
  Bytes a(0x10000, 0), b(0x10000, 0);
  EXPECT_EQ(image::Write_EtherCAT_Section(o, 0, a, 0xFFFF) + 100, image::Write_EtherCAT_Section(o, 100, b, 0xFFFF));
  EXPECT_EQ(Slice(a, 0, 16557 + 301), Slice(b, 100, 16557 + 301));
}

TEST(EtherCATSection, XFamilySectionsDifferOnlyInAddresses) {
  imagetest::Test_Project project(10000);
  project.Write_ParGen({{"Select_Device_Select_Device", "GW52X8EK"}, {"Select_Protocol_Select_Protocol", "EtherCAT Slave"}});
  Write_Text(EtherCAT_Slave_File, Slave_File(Var("Bool", "Run", "1") + Var("UInt16", "Speed", "7"),
                                             Var("Int8", "Set")));
  Write_Text(EtherCAT_Slave_Group_File, Group_File(Group("A", "2"), Group("B", "1")));
  ASSERT_TRUE(Create_Bin_Memory());
  ASSERT_TRUE(Save_Bin_Files());
  struct Family {
    const char* bank1;
    const char* bank3;
    uint32_t base;
  } families[] = {{"bank1.bin", "bank3.bin", 0xA0000},
                  {"bank1_STM32.bin", "bank3_STM32.bin", 0x8100000},
                  {"bank1_IMXRT.bin", "bank3_IMXRT.bin", 0x70260000}};
  Bytes first;
  for (const Family& fam : families) {
    SCOPED_TRACE(fam.bank3);
    EXPECT_EQ(imagetest::U32_At(project.Bin(fam.bank1), 0x6F0), fam.base);
    Bytes s = project.Bin(fam.bank3);
    ASSERT_EQ(s.size(), 16557u + 4 + 6 + 4 + 2 + 2 + 1 + 2);
    EXPECT_EQ(U32(s, 32), fam.base + 40);
    // Take the base out of every address: what stays is the same.
    auto rebase = [&](size_t at) {
      const uint32_t v = U32(s, at);
      if (v == 0) return;
      const uint32_t r = v - fam.base;
      for (int i = 0; i < 4; ++i) s[at + i] = static_cast<uint8_t>(r >> (8 * i));
    };
    for (size_t at : {20, 32, 36}) rebase(at);
    for (int d : {0, 1})
      for (int j = 0; j < 2; ++j) {
        rebase(Entry(d, j) + 20);
        rebase(Entry(d, j) + 28);
      }
    for (size_t k = 0; k < 32; ++k) rebase(16424 + 4 * k);
    if (first.empty())
      first = s;
    else
      EXPECT_EQ(s, first);
  }
}
