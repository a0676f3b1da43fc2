// The EtherCAT process data and group editors without a window: positions and
// start bits, the Group column, the Length cell from the type, the checks
// with their exact texts, the group totals, the files as written and read
// (exact text, Enable and Length at load, missing sections) and Move Up /
// Move Down.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "iiot/EtherCAT_Rules.h"
#include "platform/Messages.h"
#include "rules/support/Rule_Test.h"
#include "common/UComon.h"
#include "support/Test_Support.h"

using namespace testsupport;
using ruletest::Headless_Editor;
using ruletest::Type_Row;

namespace {

class EtherCATEditor : public ::testing::Test {
 protected:
  // Runs ruletest::Builtin_Texts before every test body here, ahead of any editor the test builds
  // and any message text it compares.
  void SetUp() override { ruletest::Builtin_Texts(); }
};

// Slave To Master cells from column 1: Enable, Type, Length, Name, InitValue.
std::vector<std::string> Var(const std::string& type, const std::string& length = "", const std::string& enable = "Y",
                             const std::string& init = "") {
  // Index 3 (Name) is always left empty and the defaults make an enabled row with a blank Length,
  // so Var("Int16", "2") gives {"Y", "Int16", "2", "", ""}.
  return {enable, type, length, "", init};
}

// Types `cells` from column 1 on; column 1 is the Enable box ("N" unticks it).
void Type_Var(plat::Grid_Model& g, int row, const std::vector<std::string>& cells) {
  for (size_t i = 0; i < cells.size(); ++i) {
    // Cells start at column 1 because column 0 holds the row number, which
    // MoveRowsAndDeleteQuestion reads back as "2" after a move.
    const int col = static_cast<int>(i) + 1;
    // A check-box cell is ticked rather than typed, and any text but "N" ticks it, the empty
    // string included.
    if (g.Has_Check(col, row))
      g.Set_Checked(col, row, cells[i] != "N");
    else
      g.Set_Cells(col, row, cells[i]);
  }
}

// Position/Start Bit of rows 1..n of Slave To Master after Calc_Position_Bit.
std::vector<std::string> Positions(const std::vector<std::vector<std::string>>& rows) {
  // A fresh editor per call, so rows typed for one expectation never leak into the next.
  Headless_Editor e(iiot::EtherCAT_Slave_Def());
  e.Editor().Show("");
  for (size_t r = 0; r < rows.size(); ++r) Type_Var(e.Grid(), static_cast<int>(r) + 1, rows[r]);
  // Only the Slave To Master layout is computed; Position and BitStart stay whatever they were
  // before the call for any row the calculation leaves alone.
  iiot::Calc_Position_Bit(e.Grid(), iiot::Layout_Of(iiot::Slave_To_Master));
  std::vector<std::string> out;
  // Rows are 1-based in the grid, so out[0] is row 1, shown as "Position/BitStart", e.g. "0/3" for
  // a Bool in bit 3 of byte 0.
  for (size_t r = 1; r <= rows.size(); ++r)
    out.push_back(e.Grid().Cells(iiot::ecat_stm::Position, static_cast<int>(r)) + "/" +
                  e.Grid().Cells(iiot::ecat_stm::BitStart, static_cast<int>(r)));
  return out;
}

std::vector<std::vector<std::string>> Repeat(const std::vector<std::string>& row, int n) {
  return std::vector<std::vector<std::string>>(static_cast<size_t>(n), row);
}

}  // namespace

TEST_F(EtherCATEditor, Positions) {
  // Eight Bools fill byte 0 (bits 0..7) and the ninth opens byte 1 at bit 0; the Int16 then starts
  // at byte 2, so a partly used byte is closed before a whole-byte type.
  auto nine = Repeat(Var("Bool"), 9);
  nine.push_back(Var("Int16", "2"));
  EXPECT_EQ(Positions(nine), (std::vector<std::string>{"0/0", "0/1", "0/2", "0/3", "0/4", "0/5", "0/6", "0/7",
                                                        "1/0", "2/0"}));
  auto mixed = Repeat(Var("Bool"), 3);
  // The disabled UInt32 shows 0/0 and takes no space: the Bools after it go on at bits 3 and 4,
  // and the Int8 lands on byte 1.
  mixed.push_back(Var("UInt32", "4", "N"));
  mixed.push_back(Var("Bool"));
  mixed.push_back(Var("Bool"));
  mixed.push_back(Var("Int8", "1"));
  EXPECT_EQ(Positions(mixed), (std::vector<std::string>{"0/0", "0/1", "0/2", "0/0", "0/3", "0/4", "1/0"}));
  auto eight = Repeat(Var("Bool"), 8);
  eight.push_back(Var("Int32", "4"));
  // Eight Bools use byte 0 exactly, so the Int32 starts at byte 1 with no empty byte in between.
  EXPECT_EQ(Positions(eight).back(), "1/0");
  // A String takes its Length plus one byte (10 gives 11), while an Array takes its Length (10
  // gives 10).
  EXPECT_EQ(Positions({Var("String", "10"), Var("Int8")}).back(), "11/0");
  EXPECT_EQ(Positions({Var("Array", "10"), Var("Int8")}).back(), "10/0");
  // The Length as its declaration reads it: blanks around a number are that number.
  EXPECT_EQ(Positions({Var("String", "10 "), Var("Int8")}).back(), "11/0");
  EXPECT_EQ(Positions({Var("Array", " 10"), Var("Int8")}).back(), "10/0");
  // An Array whose Length is no number takes no bytes, and the Word takes its Length of 3, so the
  // Int8 sits at byte 3.
  EXPECT_EQ(Positions({Var("Array", "x"), Var("Word", "3"), Var("Int8")}),
            (std::vector<std::string>{"0/0", "0/0", "3/0"}));
  // A fixed type ignores its Length cell here: the UInt16 marked 9 still takes 2 bytes and the
  // Float32 takes 4, giving 0, 2 and 6.
  EXPECT_EQ(Positions({Var("UInt16", "9"), Var("Float32"), Var("Int8")}),
            (std::vector<std::string>{"0/0", "2/0", "6/0"}));
  // A row with an empty Type gets nothing and moves nothing.
  EXPECT_EQ(Positions({Var("Bool"), Var(" "), Var("Int8")}), (std::vector<std::string>{"0/0", "/", "1/0"}));
}

TEST_F(EtherCATEditor, Groups) {
  Headless_Editor e(iiot::EtherCAT_Slave_Def());
  e.Editor().Show("");
  for (int r = 1; r <= 6; ++r) Type_Var(e.Grid(), r, Var("Int8", "1", r == 2 ? "N" : "Y"));
  // Row 9 gets a leftover Group text so the test shows that Show_Group clears rows it assigns
  // nothing to.
  e.Grid().Set_Cells(iiot::ecat_stm::Group, 9, "stale");
  // Groups fill enabled rows in order: A takes rows 1, 3 and 4 (row 2 is disabled), the empty
  // group takes none, and B takes rows 5 and 6; rows 7 to 9 end up blank.
  iiot::Show_Group(e.Grid(), iiot::Layout_Of(0), {{"A", 3}, {"zero", 0}, {"B", 2}});
  std::vector<std::string> shown;
  for (int r = 1; r <= 9; ++r) shown.push_back(e.Grid().Cells(iiot::ecat_stm::Group, r));
  EXPECT_EQ(shown, (std::vector<std::string>{"A", "", "A", "A", "B", "B", "", "", ""}));
  // Rows without a Type are no variables: the build gives them no group,
  // and the groups go on with the next variable.
  iiot::Show_Group(e.Grid(), iiot::Layout_Of(0), {{"A", 3}, {"C", 4}});
  EXPECT_EQ(e.Grid().Cells(iiot::ecat_stm::Group, 6), "C");
  EXPECT_EQ(e.Grid().Cells(iiot::ecat_stm::Group, 7), "");
  EXPECT_EQ(e.Grid().Cells(iiot::ecat_stm::Group, 8), "");
  // Row 3 loses its Type while row 8 gains one; A now skips row 3 and takes rows 1, 4 and 5, and C
  // takes rows 6 and 8 across the empty row 7.
  Type_Var(e.Grid(), 3, Var(""));
  Type_Var(e.Grid(), 8, Var("Int8", "1"));
  iiot::Show_Group(e.Grid(), iiot::Layout_Of(0), {{"A", 3}, {"C", 4}});
  shown.clear();
  for (int r = 1; r <= 9; ++r) shown.push_back(e.Grid().Cells(iiot::ecat_stm::Group, r));
  EXPECT_EQ(shown, (std::vector<std::string>{"A", "", "", "A", "A", "C", "", "C", ""}));
}

TEST_F(EtherCATEditor, LengthCellFromTheType) {
  plat::TGridRows g;
  // A bare grid set up from the first table's definition, without an editor, is enough for
  // VarSetLength to work on.
  rules::Setup_Grid(iiot::EtherCAT_Slave_Def().tables[0], g);
  const struct {
    const char* type;
    const char* length;
    bool read_only;
  } cases[] = {{"Bool", "1", true},   {"Int8", "1", true},    {"Int16", "2", true},  {"Int32", "4", true},
               {"UInt8", "1", true},  {"UInt16", "2", true},  {"UInt32", "4", true}, {"Float32", "4", true},
               {"Array", "10", false}, {"String", "10", false}};
  for (const auto& c : cases) {
    // Column 2 is Type and column 3 is Length.
    g.Set_Cells(2, 1, c.type);
    iiot::VarSetLength(g, 1);
    EXPECT_EQ(g.Cells(3, 1), c.length) << c.type;
    EXPECT_EQ(g.Read_Only(3, 1), c.read_only) << c.type;
  }
  g.Set_Cells(3, 1, "20");
  // VarSetLength matches the type names exactly, so "bool" leaves the typed "20" and its editable
  // state untouched.
  g.Set_Cells(2, 1, "bool");  // not a type name: nothing changes
  iiot::VarSetLength(g, 1);
  EXPECT_EQ(g.Cells(3, 1), "20");
  EXPECT_FALSE(g.Read_Only(3, 1));
  g.Set_Cells(2, 1, "Int8");
  // Set_Length_Editable only sets the read-only state from the type; the Length text "20" stays as
  // typed.
  iiot::Set_Length_Editable(g, 1);
  EXPECT_EQ(g.Cells(3, 1), "20");
  EXPECT_TRUE(g.Read_Only(3, 1));
}

TEST_F(EtherCATEditor, Checks) {
  const rules::Editor_Def& def = iiot::EtherCAT_Slave_Def();
  // Each row is checked in a new editor, and the lambda returns the first failure's message, or ""
  // when Check passes.
  const auto message = [&](const std::vector<std::string>& row) {
    Headless_Editor e(def);
    e.Editor().Show("");
    Type_Var(e.Grid(0), 1, row);
    const auto failure = e.Editor().Check();
    return failure ? failure->message : std::string();
  };
  // An Array's initial value is hex, two characters per byte, so "0A1B" is 2 bytes and too long
  // for Length 1; lower-case digits pass as well.
  EXPECT_EQ(message(Var("Array", "1", "Y", "0A1B")),
            "Error row 1!! [Slave to Master] Init Value the number of byte must be equal or minor of Length");
  EXPECT_EQ(message(Var("Array", "2", "Y", "0A1B")), "");
  EXPECT_EQ(message(Var("Array", "2", "Y", "0a1b")), "");
  EXPECT_EQ(message(Var("Array", "2", "Y", "0A1")),
            "Error row 1!! [Slave to Master] Init Value the number of characters must be even");
  EXPECT_EQ(message(Var("Array", "2", "Y", "0G")),
            "Error row 1!! [Slave to Master] Init Value one or more characters is not admited. Use 0..9 and A..F");
  // A disabled row is not checked, so Length 0 passes there, while the enabled row just after it
  // fails.
  EXPECT_EQ(message(Var("Array", "0", "N")), "");
  EXPECT_EQ(message(Var("Array", "0")), "Error row 1!! [Slave to Master] Length must be beetween 1 and 255");
  // A Length that is no number fails the same 1 to 255 range check as an out-of-range one.
  EXPECT_EQ(message(Var("Array", "x")), "Error row 1!! [Slave to Master] Length must be beetween 1 and 255");
  EXPECT_EQ(message(Var("String", "256")), "Error row 1!! [Slave to Master] Length must be beetween 1 and 255");
  // A String's initial value counts characters: "ABCD" is 4 for Length 3, and "Tür1" is 4 although
  // its UTF-8 form is 5 bytes.
  EXPECT_EQ(message(Var("String", "3", "Y", "ABCD")),
            "Error row 1!! [Slave to Master] Init Value the dimension of string must be equal or minor of Length");
  EXPECT_EQ(message(Var("String", "4", "Y", "Tür1")), "");  // characters, not bytes
  EXPECT_EQ(message(Var("String", "3")), "");
  // A String counts its characters as the image stores them: one byte per UTF-16 unit.
  EXPECT_EQ(message(Var("String", "1", "Y", "\xF0\x9D\x84\x9E")),
            "Error row 1!! [Slave to Master] Init Value the dimension of string must be equal or minor of Length");
  // The same four-byte sequence passes once Length is 2.
  EXPECT_EQ(message(Var("String", "2", "Y", "\xF0\x9D\x84\x9E")), "");
}

// Every value the image reads is checked at OK as the build reads it: the
// initial value by the row's type, the type itself, the computed Length,
// Position and Start Bit (the frame's message naming the column).
TEST_F(EtherCATEditor, ValuesTheImageReads) {
  const rules::Editor_Def& def = iiot::EtherCAT_Slave_Def();
  // Table 0 is Slave To Master and table 1 is Master To Slave, as the message prefixes show.
  const auto message = [&](int table, const std::vector<std::string>& row) {
    Headless_Editor e(def);
    e.Editor().Show("");
    Type_Var(e.Grid(table), 1, row);
    const auto failure = e.Editor().Check();
    return failure ? failure->message : std::string();
  };
  const std::string init = "Error row 1!! [Slave to Master] Init Value must be ";
  // Integer types take the signed and the unsigned range of their size together: Int8 takes -128
  // to 255, so 300 and -129 fail while 255 passes, and the "$FFFF" text passes the Int16 check.
  const struct {
    int table;
    std::vector<std::string> row;  // from column 1
    std::string message;
  } cases[] = {
      // Integer types: their bytes in the signed or the unsigned form.
      {0, Var("Int8", "1", "Y", "300"), init + "a whole number from -128 to 255"},
      {0, Var("UInt8", "1", "Y", "300"), init + "a whole number from -128 to 255"},
      {0, Var("Int8", "1", "Y", "-129"), init + "a whole number from -128 to 255"},
      {0, Var("Int8", "1", "Y", "255"), ""},
      {0, Var("Int16", "2", "Y", "300"), ""},
      {0, Var("Int16", "2", "Y", "abc"), init + "a whole number from -32768 to 65535"},
      {0, Var("Int16", "2", "Y", "1.5"), init + "a whole number from -32768 to 65535"},
      {0, Var("Int16", "2", "Y", "65536"), init + "a whole number from -32768 to 65535"},
      {0, Var("Int16", "2", "Y", "$FFFF"), ""},
      {0, Var("UInt32", "4", "Y", "4294967295"), ""},
      {0, Var("UInt32", "4", "Y", "4294967296"), init + "a whole number from -2147483648 to 4294967295"},
      {0, Var("Int32", "4", "Y", "-2147483649"), init + "a whole number from -2147483648 to 4294967295"},
      {0, Var("Int32", "4", "Y", "3000000000"), ""},
      // A Bool keeps bit 0 of any 64-bit number; a text is none.
      {0, Var("Bool", "1", "Y", "3"), ""},
      {0, Var("Bool", "1", "Y", "x"),
       init + "a whole number from -9223372036854775808 to 9223372036854775807"},
      {0, Var("Float32", "4", "Y", "1,5"), ""},
      {0, Var("Float32", "4", "Y", "-3.4E38"), ""},
      {0, Var("Float32", "4", "Y", "abc"), init + "a number from -3.4E38 to 3.4E38"},
      {0, Var("Float32", "4", "Y", "1E39"), init + "a number from -3.4E38 to 3.4E38"},
      // Blank: no initial value.
      {0, Var("Int16", "2", "Y", " "), ""},
      {0, Var("Float32", "4", "Y", ""), ""},
      // A disabled row is not checked.
      {0, Var("Int8", "1", "N", "abc"), ""},
      // The type: one of the ten names, in any letter case.
      {0, Var("bool", "1"), ""},
      {0, Var("Bools", "1"), "Error row 1!! [Slave to Master] Type must be one of Bool, Int8, Int16, Int32, UInt8, UInt16, "
                             "UInt32, Float32, Array or String"},
      {1, {"Y", "Word", "3"}, "Error row 1!! [Master to Slave] Type must be one of Bool, Int8, Int16, Int32, UInt8, UInt16, UInt32, "
                              "Float32, Array or String"},
      // Slave To Master Length of the fixed types (the ESI export counts the
      // input bytes by it): 8 bits, blank 0; Master To Slave: not read.
      {0, Var("Int16", ""), ""},
      {0, Var("UInt32", "3"), ""},
      {0, Var("Int8", "300"), "Error row 1!! [Slave to Master] Length must be a whole number from 0 to 255"},
      {0, Var("Int8", "abc"), "Error row 1!! [Slave to Master] Length must be a whole number from 0 to 255"},
      {1, {"Y", "Int8", "300"}, ""},
      // Position and Start Bit (computed): 32 and 8 bits, blank 0.
      {0, {"Y", "Int8", "1", "", "", "4294967295", "255"}, ""},
      {0, {"Y", "Int8", "1", "", "", "", ""}, ""},
      {0, {"Y", "Int8", "1", "", "", "4294967296", "0"},
       "Error row 1!! [Slave to Master] Position must be a whole number from 0 to 4294967295"},
      {0, {"Y", "Int8", "1", "", "", "0", "256"},
       "Error row 1!! [Slave to Master] Start Bit must be a whole number from 0 to 255"},
      {1, {"Y", "Int8", "1", "", "abc", "0"},
       "Error row 1!! [Master to Slave] Position must be a whole number from 0 to 4294967295"},
  };
  for (const auto& c : cases) {
    // The trace names the type and, when the row has one, the Init Value cell, so a failing case
    // can be found in the table.
    SCOPED_TRACE(c.row[1] + " " + (c.row.size() > 4 ? c.row[4] : std::string()));
    EXPECT_EQ(message(c.table, c.row), c.message);
  }
  // Master To Slave, and the row number in the message.
  Headless_Editor e(def);
  e.Editor().Show("");
  // Master To Slave does not read the Length of a fixed type, so Int8 with 300 passes, and the
  // first failure is the String with 300 in row 2.
  Type_Var(e.Grid(1), 1, {"Y", "Int8", "300"});
  Type_Var(e.Grid(1), 2, {"Y", "String", "300"});
  // Asserted first so that the dereference on the next line never runs on an empty result.
  ASSERT_TRUE(e.Editor().Check());
  EXPECT_EQ(e.Editor().Check()->message, "Error row 2!! [Master to Slave] Length must be beetween 1 and 255");
}

TEST_F(EtherCATEditor, GroupChecks) {
  const rules::Editor_Def& def = iiot::EtherCAT_Group_Def();
  Headless_Editor e(def);
  e.Editor().Show("");
  // 200 plus 56 is exactly 256, the largest total allowed, so the first Check passes.
  Type_Row(e.Grid(0), 1, {"A", "200"});
  Type_Row(e.Grid(0), 2, {"B", "56"});
  EXPECT_FALSE(e.Editor().Check());
  // The total counts each group as its row check reads it: blanks around a count are that count.
  for (const char* over : {"57", "57 ", " 57", "$39"}) {
    Type_Row(e.Grid(0), 2, {"B", over});
    ASSERT_TRUE(e.Editor().Check()) << over;
    EXPECT_EQ(e.Editor().Check()->message,
              "Error!! [Slave to Master] Num Variables in total must be minor or equal to 256");
  }
  Type_Row(e.Grid(0), 2, {"B", "56 "});
  EXPECT_FALSE(e.Editor().Check());
  // Each of these values fails the row's own 1 to 256 range. For 257 the row message is reported
  // rather than the total message, although the total is also over.
  for (const char* bad : {"abc", "0", "257"}) {
    Type_Row(e.Grid(0), 2, {"B", bad});
    ASSERT_TRUE(e.Editor().Check()) << bad;
    EXPECT_EQ(e.Editor().Check()->message, "Error row 2!! [Slave to Master] Num Variables must be beetween 1 and 256");
  }
  Type_Row(e.Grid(0), 2, {" ", "abc"});  // blank name: not a group
  EXPECT_FALSE(e.Editor().Check());
  // Master To Slave has its own total: 256 plus 1 fails, even though the Slave To Master groups
  // pass.
  Type_Row(e.Grid(1), 1, {"O", "256"});
  Type_Row(e.Grid(1), 2, {"P", "1"});
  ASSERT_TRUE(e.Editor().Check());
  EXPECT_EQ(e.Editor().Check()->message,
            "Error!! [Master to Slave] Num Variables in total must be minor or equal to 256");
  // With "x" the row check fails again, so Check still returns a failure and its message can be
  // read without an assert.
  Type_Row(e.Grid(1), 2, {"P", "x"});
  EXPECT_EQ(e.Editor().Check()->message, "Error row 2!! [Master to Slave] Num Variables must be beetween 1 and 256");
}

TEST_F(EtherCATEditor, ExactFilesAndLoad) {
  Temp_Dir dir;
  const std::string path = dir.file("EtherCAT_Slave.xml");
  Headless_Editor e(iiot::EtherCAT_Slave_Def());
  // The editor opens on a path whose file does not exist yet; Ok writes it there.
  e.Editor().Show(path);
  Type_Var(e.Grid(0), 1, {"Y", "Bool", "1", "Run", "", "0", "0", "A", ""});
  // The disabled Array row and its name with & and < show that disabled rows are saved too and
  // that names are escaped in the file.
  Type_Var(e.Grid(0), 2, {"N", "Array", "4", "R&<", "0A", "0", "0", "", "m"});
  // Master To Slave has no InitValue column, so eight cells fill its row and its file rows carry
  // no InitValue attribute.
  Type_Var(e.Grid(1), 1, {"Y", "Int16", "2", "Set", "0", "0", "", ""});
  // The recorder collects every message shown from here on, so a count of 0 after Ok means the
  // save raised none.
  plat::Message_Recorder rec;
  ASSERT_TRUE(e.Editor().Ok(path));
  EXPECT_EQ(Read_Text(path),
            "<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master>"
            "<row Enable=\"Y\" Type=\"Bool\" Length=\"1\" Name=\"Run\" InitValue=\"\" Position=\"0\" BitStart=\"0\" "
            "Group=\"A\" Mnemonic=\"\"/>"
            "<row Enable=\"N\" Type=\"Array\" Length=\"4\" Name=\"R&amp;&lt;\" InitValue=\"0A\" Position=\"0\" "
            "BitStart=\"0\" Group=\"\" Mnemonic=\"m\"/>"
            "</EtherCAT_Slave_To_Master><EtherCAT_Master_To_Slave>"
            "<row Enable=\"Y\" Type=\"Int16\" Length=\"2\" Name=\"Set\" Position=\"0\" BitStart=\"0\" Group=\"\" "
            "Mnemonic=\"\"/>"
            "</EtherCAT_Master_To_Slave></EtherCAT_Slave_Variables></EtherCAT_Slave><!--SW_VERSION = 1.006-->");
  EXPECT_EQ(rec.count(), 0u);

  // Enable: ticked unless "N"; Length from the type when missing, else the file's;
  // the Length cell editable by the type; Group from the group file, not this one.
  Write_Text(path, "<Any><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master>"
                   "<row Type=\"Int16\" Name=\"a\" Group=\"stale\"/><row Enable=\"\" Type=\"Array\" Length=\"20\"/>"
                   "<row Enable=\"y\" Type=\"UInt8\" Length=\"7\"/><row Enable=\"N\" Type=\"String\"/>"
                   "</EtherCAT_Slave_To_Master><EtherCAT_Master_To_Slave/></EtherCAT_Slave_Variables></Any>");
  // The group file is a global that Show reads the Group column from; it is cleared right after so
  // that later tests do not load it.
  EtherCAT_Slave_Group_File = dir.file("EtherCAT_Slave_Group.xml");
  Write_Text(EtherCAT_Slave_Group_File,
             "<x><Slave_to_Master><row Group_Name=\"G\" Num_Variables=\"2\" Mnemonic=\"\"/></Slave_to_Master>"
             "<Master_to_Slave/></x>");
  e.Editor().Show(path);
  EtherCAT_Slave_Group_File.clear();
  EXPECT_EQ(rec.count(), 0u) << rec.last();
  const auto cell = [&](int col, int row) { return e.Grid(0).Cells(col, row); };
  const auto box = [&](int row) { return e.Grid(0).Checked(1, row) ? "Y" : "N"; };
  // A missing Enable, an empty one and a lower-case "y" all tick the box; only "N" unticks it.
  EXPECT_EQ(std::string(box(1)) + box(2) + box(3) + box(4), "YYYN");
  // The Int16 row has no Length attribute, so it gets 2 from its type, and the cell is locked.
  EXPECT_EQ(cell(3, 1), "2");
  EXPECT_TRUE(e.Grid(0).Read_Only(3, 1));
  EXPECT_EQ(cell(3, 2), "20");
  EXPECT_FALSE(e.Grid(0).Read_Only(3, 2));
  // A Length present in the file is kept even for a fixed type: the UInt8 keeps 7.
  EXPECT_EQ(cell(3, 3), "7");
  // A String without a Length gets 10, the same default VarSetLength writes.
  EXPECT_EQ(cell(3, 4), "10");
  // Group G with 2 variables goes to rows 1 and 2; the file's own "stale" Group is ignored, and
  // rows 3 and 4 stay blank.
  EXPECT_EQ(cell(8, 1) + "," + cell(8, 2) + "," + cell(8, 3) + "," + cell(8, 4), "G,G,,");
}

TEST_F(EtherCATEditor, MissingSectionsAndTooManyRows) {
  Temp_Dir dir;
  const std::string path = dir.file("EtherCAT_Slave.xml");
  // The file lacks the Master To Slave section altogether.
  Write_Text(path, "<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master><row Type=\"Int8\"/>"
                   "</EtherCAT_Slave_To_Master></EtherCAT_Slave_Variables></EtherCAT_Slave>");
  Headless_Editor e(iiot::EtherCAT_Slave_Def());
  plat::Message_Recorder rec;
  e.Editor().Show(path);
  // The missing section raises exactly one message naming it, and the rows that are present still
  // load.
  ASSERT_EQ(rec.count(), 1u);
  EXPECT_NE(rec.last().find("EtherCAT_Master_To_Slave"), std::string::npos) << rec.last();
  EXPECT_EQ(e.Grid(0).Cells(2, 1), "Int8");
  ASSERT_TRUE(e.Editor().Ok(path));
  // Saving over an existing file leaves a .bak copy beside it.
  EXPECT_TRUE(std::ifstream(path + ".bak").good());

  std::string rows;
  // 300 rows named v0 to v299, more than the grid's 256.
  for (int i = 0; i < 300; ++i) rows += "<row Type=\"Int8\" Name=\"v" + std::to_string(i) + "\"/>";
  Write_Text(path, "<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master>" + rows +
                       "</EtherCAT_Slave_To_Master><EtherCAT_Master_To_Slave/></EtherCAT_Slave_Variables>"
                       "</EtherCAT_Slave>");
  rec.clear();
  e.Editor().Show(path);
  // One message mentions the 300 rows; only the first 256 load, so row 256 holds v255.
  ASSERT_EQ(rec.count(), 1u);
  EXPECT_NE(rec.last().find("300"), std::string::npos) << rec.last();
  EXPECT_EQ(e.Grid(0).Cells(4, 256), "v255");
}

TEST_F(EtherCATEditor, MoveRowsAndDeleteQuestion) {
  Headless_Editor e(iiot::EtherCAT_Slave_Def());
  e.Editor().Show("");
  Type_Var(e.Grid(0), 1, {"N", "Int8", "1", "a"});
  Type_Var(e.Grid(0), 2, {"Y", "Array", "20", "b"});
  e.Grid(0).Set_Current(4, 1);
  // Row 1 cannot move up, so Move_Row returns false and nothing changes.
  EXPECT_FALSE(e.Editor().Move_Row(0, true));
  // Moving down swaps the two rows: the Enable box goes with its row, column 0 still numbers the
  // position, and the current cell follows the row to 2 while keeping column 4.
  EXPECT_TRUE(e.Editor().Move_Row(0, false));
  EXPECT_EQ(ruletest::Row_Texts(e.Grid(0), 1)[3], "b");
  EXPECT_TRUE(e.Grid(0).Checked(1, 1));
  EXPECT_FALSE(e.Grid(0).Checked(1, 2));
  EXPECT_EQ(e.Grid(0).Cells(0, 2), "2");
  EXPECT_EQ(e.Grid(0).Row(), 2);
  EXPECT_EQ(e.Grid(0).Col(), 4);
  // Row 256 is the last one, so it cannot move down.
  e.Grid(0).Set_Current(1, 256);
  EXPECT_FALSE(e.Editor().Move_Row(0, false));
  e.Grid(0).Set_Current(1, 2);
  EXPECT_TRUE(e.Editor().Move_Row(0, true));
  EXPECT_EQ(e.Grid(0).Cells(4, 1), "a");

  plat::Message_Recorder rec;
  // The recorder answers No to every question, so the delete question is recorded and the row is
  // kept.
  rec.default_answer = plat::Msg_Answer::No;
  e.Grid(0).Set_Current(1, 5);
  e.Editor().Delete_Row(0);
  // The question names the current row, 5, even though that row is empty.
  EXPECT_EQ(rec.last(), "Are you sure to delete the Row number 5");
}
