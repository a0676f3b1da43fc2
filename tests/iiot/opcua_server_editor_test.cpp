// The OPC UA server variable editor without its window: the check, the
// lengths by type, the load rules of the boxes, the file as saved, and the
// files it cannot load whole.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "iiot/OPC_UA_Server_Rules.h"
#include "platform/Messages.h"
#include "rules/support/Rule_Test.h"
#include "support/Test_Support.h"

using namespace testsupport;
using ruletest::Headless_Editor;
using ruletest::Row_Texts;
using Cells = std::vector<std::string>;
namespace col = iiot::opcua_server;

namespace {

const rules::Editor_Def& Def() { return iiot::OPC_UA_Server_Def(); }

// Enable, Node Type, Type, Position, Start Bit, Length, Name, R/W, Swap, Swap Word, Swap All, Mnemonic.
Cells Var(const std::string& enable, const std::string& type, const std::string& position,
          const std::string& name = "v") {
  return {enable, "Numeric", type, position, "0", "4", name, "Read/Write", "N", "N", "N", ""};
}

const std::string Round_Trip =
    "<OPC_UA_Server><OPC_UA_Server_Variables><row Enable=\"Y\" NodeType=\"Numeric\" Type=\"Int32\" "
    "Position=\"100\" StartBit=\"0\" Length=\"4\" Name=\"temp\" ReadWrite=\"Read/Write\" Swap=\"Y\" SwapWord=\"N\" "
    "SwapAll=\"N\" Mnemonic=\"\"/></OPC_UA_Server_Variables></OPC_UA_Server><!--SW_VERSION = 1.007-->";

}  // namespace

TEST(OPCUAServerEditor, PositionCheck) {
  ruletest::Builtin_Texts();
  const std::string error3 = "Error row 3!! Position Must be Between 0 and 1999";
  struct Case {
    std::vector<Cells> rows;
    std::string message;
  };
  const Cells ok = Var("Y", "Int32", "0");
  const std::vector<Case> cases = {
      {{ok, ok, Var("Y", "Int32", "1999")}, ""},
      {{ok, ok, Var("Y", "Int32", "$7CF")}, ""},
      {{ok, ok, Var("Y", "Int32", " 0x10")}, ""},
      {{ok, ok, Var("Y", "Int32", "2000")}, error3},
      {{ok, ok, Var("Y", "Int32", "-1")}, error3},
      {{ok, ok, Var("Y", "Int32", "")}, error3},
      {{ok, ok, Var("Y", "Int32", "abc")}, error3},
      {{ok, ok, Var("Y", "Int32", "12 ")}, ""},
      {{ok, ok, Var("Y", "Int32", "1.5")}, error3},
      {{ok, ok, Var("Y", "Int32", "4294967296")}, error3},
      // A disabled row and a row without Type are passed over.
      {{ok, ok, Var("N", "Int32", "5000")}, ""},
      {{ok, ok, Var("Y", " ", "5000")}, ""},
      // Rows below a row without Type are checked too.
      {{ok, ok, Var("Y", "", "1"), Var("Y", "Int32", "5000")}, "Error row 4!! Position Must be Between 0 and 1999"},
      // Position comes first.
      {{{"Y", "", "Foo", "2000", "9", "x", "", "", "", "", "", ""}},
       "Error row 1!! Position Must be Between 0 and 1999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows.back()[3]);
    EXPECT_EQ(ruletest::Check_Message(Def(), c.rows), c.message);
  }
}

// Every other column the image reads is checked against what it holds, left
// to right after Position, with the message naming the column.
TEST(OPCUAServerEditor, ColumnsTheImageReadsAreChecked) {
  ruletest::Builtin_Texts();
  struct Case {
    Cells row;
    std::string message;
  };
  auto with = [](int col, const std::string& text, Cells row = Var("Y", "String", "0")) {
    row[static_cast<size_t>(col - 1)] = text;
    return row;
  };
  const std::string types =
      "one of Boolean, Signed Byte, Byte, Int16, UInt16, Int32, UInt32, Int64, UInt64, Float, Double, String or "
      "ByteString";
  const Case cases[] = {
      {Var("Y", "String", "0"), ""},
      {with(col::Length, "65535"), ""},
      {with(col::Length, "70000"), "Error row 1!! Length must be a whole number from 0 to 65535"},
      {with(col::Length, "5000000000"), "Error row 1!! Length must be a whole number from 0 to 65535"},
      {with(col::Length, "-1"), "Error row 1!! Length must be a whole number from 0 to 65535"},
      {with(col::Length, "10 bytes"), "Error row 1!! Length must be a whole number from 0 to 65535"},
      {with(col::Length, "70000", Var("Y", "Int32", "0")),
       "Error row 1!! Length must be a whole number from 0 to 65535"},
      // Blank: the type's size (1 for String and ByteString).
      {with(col::Length, ""), ""},
      {with(col::Length, "", Var("Y", "Int64", "0")), ""},
      {with(col::Type, "Foo"), "Error row 1!! Type must be " + types},
      {with(col::Type, " int32 "), ""},  // another spelling of Int32
      {with(col::NodeType, "Bogus"), "Error row 1!! Node Type must be one of Numeric or String"},
      {with(col::NodeType, ""), ""},
      {with(col::StartBit, "65536"), "Error row 1!! Start Bit must be a whole number from 0 to 65535"},
      {with(col::StartBit, ""), ""},
      {with(col::ReadWrite, "read/write"), ""},
      {with(col::ReadWrite, "rw"), "Error row 1!! R/W must be one of Read Only or Read/Write"},
      {with(col::ReadWrite, ""), ""},
      // Node Type comes before Type, Type before Length.
      {with(col::Type, "Foo", with(col::NodeType, "x")), "Error row 1!! Node Type must be one of Numeric or String"},
      {with(col::Length, "-1", with(col::Type, "Foo")), "Error row 1!! Type must be " + types},
      // A disabled row is not checked.
      {with(col::Length, "70000", Var("N", "String", "0")), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row[col::Type - 1] + " " + c.row[col::Length - 1]);
    EXPECT_EQ(ruletest::Check_Message(Def(), {c.row}), c.message);
  }
}

TEST(OPCUAServerEditor, LengthByType) {
  struct Case {
    const char* type;
    const char* length;
    bool editable;
  };
  const Case cases[] = {{"Boolean", "1", false}, {"Signed Byte", "1", false}, {"Byte", "1", false},
                        {"Int16", "2", false},   {"UInt16", "2", false},      {"Int32", "4", false},
                        {"UInt32", "4", false},  {"Float", "4", false},       {"Int64", "8", false},
                        {"UInt64", "8", false},  {"Double", "8", false},      {"String", "10", true},
                        {"ByteString", "10", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Cells cells(13);
    cells[col::ReadWrite] = "";
    const auto editable = iiot::Var_Set_Length(c.type, cells);
    ASSERT_TRUE(editable.has_value());
    EXPECT_EQ(*editable, c.editable);
    EXPECT_EQ(cells[col::Length], c.length);
    EXPECT_EQ(cells[col::ReadWrite], "Read/Write");
  }
  EXPECT_EQ(Def().tables[0].columns[col::Type].items.size(), std::size(cases));
  // "Read Only" stays; a text that is no type leaves the Length and its lock.
  Cells cells(13);
  cells[col::Length] = "20";
  cells[col::ReadWrite] = "Read Only";
  EXPECT_FALSE(iiot::Var_Set_Length("int32", cells).has_value());
  EXPECT_EQ(cells[col::Length], "20");
  EXPECT_EQ(cells[col::ReadWrite], "Read Only");
}

TEST(OPCUAServerEditor, FileRoundTripAndLoadRules) {
  ruletest::Builtin_Texts();
  Temp_Dir dir;
  const std::string path = dir.file("OPC_UA_Server.xml");
  Write_Text(path, Round_Trip);
  Headless_Editor e(Def());
  plat::Message_Recorder rec;
  e.Editor().Show(path);
  EXPECT_EQ(rec.count(), 0u) << rec.last();
  EXPECT_EQ(Row_Texts(e.Grid(), 1),
            (Cells{"Y", "Numeric", "Int32", "100", "0", "4", "temp", "Read/Write", "Y", "N", "N", ""}));
  EXPECT_EQ(Row_Texts(e.Grid(), 2), (Cells{"Y", "", "", "", "", "", "", "", "N", "N", "N", ""}));
  ASSERT_TRUE(e.Editor().Ok(path));
  EXPECT_EQ(Read_Text(path), Round_Trip);

  // Boxes: "Y" or "N" in any letter case, blanks around; blank or missing
  // their default (Enable ticked, a swap clear); a missing ReadWrite leaves
  // R/W empty.
  Write_Text(path,
             "<Root><OPC_UA_Server_Variables>"
             "<row Type=\"Int32\" Swap=\"y\" SwapWord=\"\" Length=\"4\"/>"
             "<row Enable=\"y\" Type=\"String\" Swap=\"n\" SwapAll=\"N\" ReadWrite=\"Read Only\"/>"
             "<row Enable=\"N\" Type=\"Byte\"/>"
             "</OPC_UA_Server_Variables></Root>");
  e.Editor().Show(path);
  EXPECT_EQ(rec.count(), 0u) << rec.last();
  EXPECT_EQ(Row_Texts(e.Grid(), 1), (Cells{"Y", "", "Int32", "", "", "4", "", "", "Y", "N", "N", ""}));
  EXPECT_EQ(Row_Texts(e.Grid(), 2), (Cells{"Y", "", "String", "", "", "", "", "Read Only", "N", "N", "N", ""}));
  EXPECT_EQ(Row_Texts(e.Grid(), 3), (Cells{"N", "", "Byte", "", "", "", "", "", "N", "N", "N", ""}));
}

TEST(OPCUAServerEditor, EveryRowWithATypeIsCheckedAndSaved) {
  ruletest::Builtin_Texts();
  Temp_Dir dir;
  const std::string path = dir.file("OPC_UA_Server.xml");
  Headless_Editor e(Def());
  plat::Message_Recorder rec;
  e.Editor().Show(path);
  ruletest::Type_Row(e.Grid(), 1, Var("Y", "Int32", "1", "a"));
  ruletest::Type_Row(e.Grid(), 2, Var("N", "Int32", "5000", "off"));  // disabled: saved unchanged
  ruletest::Type_Row(e.Grid(), 4, Var("Y", "Int32", "7", "below"));   // below a row without Type
  ASSERT_TRUE(e.Editor().Ok(path)) << rec.last();
  const std::string text = Read_Text(path);
  EXPECT_NE(text.find("Position=\"5000\" StartBit=\"0\" Length=\"4\" Name=\"off\""), std::string::npos) << text;
  EXPECT_NE(text.find("<row Enable=\"N\""), std::string::npos) << text;
  // The row without Type is left out, the one below it saved in its place.
  EXPECT_NE(text.find("Name=\"off\" ReadWrite=\"Read/Write\" Swap=\"N\" SwapWord=\"N\" SwapAll=\"N\" Mnemonic=\"\"/>"
                      "<row Enable=\"Y\" NodeType=\"Numeric\" Type=\"Int32\" Position=\"7\""),
            std::string::npos)
      << text;
  // ... and checked.
  ruletest::Type_Row(e.Grid(), 4, Var("Y", "Int32", "5000", "below"));
  EXPECT_FALSE(e.Editor().Ok(path));
  EXPECT_EQ(rec.last(), "Error row 4!! Position Must be Between 0 and 1999");
  // Row 1 without Type: the rule of row 2 is the first of the file.
  std::remove(path.c_str());
  e.Editor().Show(path);
  ruletest::Type_Row(e.Grid(), 2, Var("Y", "Int32", "1"));
  ASSERT_TRUE(e.Editor().Ok(path));
  e.Editor().Show(path);
  EXPECT_EQ(e.Grid().Cells(3, 1), "Int32");
  EXPECT_EQ(e.Grid().Cells(3, 2), "");
}

TEST(OPCUAServerEditor, FilesItCannotLoadWhole) {
  ruletest::Builtin_Texts();
  Temp_Dir dir;
  const std::string path = dir.file("OPC_UA_Server.xml");
  struct Case {
    const char* what;
    std::string text;
    size_t rows_shown;
    const char* reason;
  };
  std::string many;
  for (int i = 0; i < 252; ++i) many += "<row Enable=\"Y\" Type=\"Byte\" Position=\"" + std::to_string(i) + "\"/>";
  const std::vector<Case> cases = {
      {"not well-formed", "<OPC_UA_Server><OPC_UA_Server_Variables>", 0, "cannot be read"},
      {"no section", "<OPC_UA_Server><row Type=\"Byte\"/></OPC_UA_Server>", 0, "no section OPC_UA_Server_Variables"},
      {"more than 250 rows",
       "<OPC_UA_Server><OPC_UA_Server_Variables>" + many + "</OPC_UA_Server_Variables></OPC_UA_Server>", 250,
       "252 rules"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write_Text(path, c.text);
    std::remove((path + ".bak").c_str());
    Headless_Editor e(Def());
    plat::Message_Recorder rec;
    e.Editor().Show(path);
    ASSERT_EQ(rec.count(), 1u);
    EXPECT_NE(rec.last().find(path), std::string::npos) << rec.last();
    EXPECT_NE(rec.last().find(c.reason), std::string::npos) << rec.last();
    EXPECT_EQ(e.Editor().Rules()[0].size(), c.rows_shown);
    if (c.rows_shown) EXPECT_EQ(e.Grid().Cells(col::Position, 250), "249");
    ASSERT_TRUE(e.Editor().Ok(path)) << rec.last();
    EXPECT_EQ(Read_Text(path + ".bak"), c.text);
  }
}

TEST(OPCUAServerEditor, RowCommands) {
  ruletest::Builtin_Texts();
  Temp_Dir dir;
  const std::string path = dir.file("OPC_UA_Server.xml");
  Headless_Editor e(Def());
  plat::Message_Recorder rec;
  e.Editor().Show(path);
  plat::TGridRows& g = e.Grid();
  ruletest::Type_Row(g, 1, {"Y", "Numeric", "String", "1", "0", "20", "s", "", "Y", "N", "N", ""});
  ruletest::Type_Row(g, 2, Var("Y", "Int32", "2", "i"));
  iiot::Lock_Lengths(g);
  EXPECT_TRUE(g.Read_Only(col::Length, 2));
  // A pasted String keeps its Length 20; an empty R/W becomes "Read/Write".
  g.Set_Current(1, 1);
  e.Editor().Copy_Row(0);
  g.Set_Current(1, 3);
  e.Editor().Paste_Row(0);
  EXPECT_EQ(rec.count(), 0u) << rec.last();
  EXPECT_EQ(Row_Texts(g, 3), (Cells{"Y", "Numeric", "String", "1", "0", "20", "s", "Read/Write", "Y", "N", "N", ""}));
  EXPECT_FALSE(g.Read_Only(col::Length, 3));
  // Insert Row at 2: an empty row, Enable ticked and the swaps clear; the
  // lock follows the Int32 row down to row 3.
  g.Set_Current(1, 2);
  e.Editor().Insert_Row(0);
  EXPECT_EQ(Row_Texts(g, 2), (Cells{"Y", "", "", "", "", "", "", "", "N", "N", "N", ""}));
  EXPECT_FALSE(g.Read_Only(col::Length, 2));
  EXPECT_TRUE(g.Read_Only(col::Length, 3));
  // Delete Row 2 after its question: the Int32 row back at 2.
  g.Set_Current(1, 2);
  e.Editor().Delete_Row(0);
  EXPECT_EQ(rec.last(), "Are you sure to delete the Row number 2");
  EXPECT_EQ(g.Cells(col::Type, 2), "Int32");
  EXPECT_TRUE(g.Read_Only(col::Length, 2));
  EXPECT_EQ(Row_Texts(g, 250), (Cells{"Y", "", "", "", "", "", "", "", "N", "N", "N", ""}));
  // Paste after a new showing: nothing copied in this showing (1502).
  e.Editor().Show(path);
  g.Set_Current(1, 5);
  e.Editor().Paste_Row(0);
  EXPECT_EQ(rec.last(), Builtin_Text(1502));
}

// A blank Length is saved as it stands: its declaration gives the image the
// size its type sets (1 for String and ByteString, whose sizes the user
// types), as choosing the type sets it in the locked cell.
TEST(OPCUAServerEditor, BlankLengthIsTheSizeOfItsType) {
  const rules::Table_Def& t = Def().tables[0];
  for (const std::string& type : iiot::OPC_UA_Server_Var_Types()) {
    SCOPED_TRACE(type);
    Cells cells(t.columns.size());
    cells[col::Type] = type;
    const rules::Column_Domain* d = rules::Domain_At(t, col::Length, cells);
    ASSERT_NE(d, nullptr);
    const auto l = iiot::OPC_UA_Var_Length(type);
    EXPECT_EQ(Read_Domain(d->domain, "").number, l->editable ? 1 : std::stoll(l->length));
    EXPECT_EQ(Read_Domain(d->domain, " ").status, Domain_Read::Status::Blank);
  }
  const rules::Rule_Rows rows = {
      {1, {"", "Y", "Numeric", "Int16", "1", "0", "", "v", "Read/Write", "N", "N", "N", ""}}};
  const std::string text = rules::Rule_File_Text(Def(), {rows});
  EXPECT_NE(text.find("Type=\"Int16\" Position=\"1\" StartBit=\"0\" Length=\"\""), std::string::npos) << text;
}
