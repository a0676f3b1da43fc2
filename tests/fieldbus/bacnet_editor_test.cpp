// The BACnet object and broadcast editors on the rule-editor frame: their
// checks with the exact texts, the object total after all tables, the rows
// per grid from ParGen.xml, and the files they write.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fieldbus/BACnet_Rules.h"
#include "fieldbus/BACnet_Units.h"
#include "platform/Messages.h"
#include "rules/support/Rule_Test.h"
#include "common/UComon.h"
#include "support/Test_Support.h"

using namespace testsupport;
using Row = std::vector<std::string>;

namespace {

// An object row: Data Type, Eng. Unit, Position, Start Bit, Length.
Row Obj(const std::string& type, const std::string& length, const std::string& position = "0",
        const std::string& bit = "", const std::string& unit = "62") {
  // Builds the row in the grid's column order: Data Type, Eng. Unit, Position, Bit, Length, then
  // "N" and "N" for Swap and SwapWord and "X" as the Mnemonic. Length is the second argument but
  // the fifth cell. The default unit "62" is a known code (degrees-Celsius), so a row fails the
  // Eng. Unit check only when a case passes another unit.
  return Row{type, unit, position, bit, length, "N", "N", "X"};
}

// The first failure when `rows` are typed into table `table` ("" = passes).
std::string Check(int table, const std::vector<Row>& rows, const rules::Editor_Def& def = fieldbus::BACnet_Objects_Def()) {
  // Each call builds a fresh editor, so no rows carry over from one case to the next.
  ruletest::Headless_Editor e(def);
  // Opens with an empty path before any typing, so only the typed rows are in the grid.
  e.Editor().Show("");
  // Grid rows are 1-based because row 0 is the header. Case row r therefore lands on grid row r +
  // 1, and the first case row always gives the "row 1" messages.
  for (size_t r = 0; r < rows.size(); ++r) ruletest::Type_Row(e.Grid(table), static_cast<int>(r) + 1, rows[r]);
  // Check stops at the first failing row and returns nothing when every row passes.
  const auto failure = e.Editor().Check();
  // Turns "no failure" into "", so a passing case is written with an empty expected message.
  return failure ? failure->message : std::string();
}

// One check scenario: a label for the failure trace, the grid index (0 = read, 1 = write, as the
// RR/RW prefixes show), the rows to type, and the exact expected message.
struct Case {
  const char* what;
  int table;
  std::vector<Row> rows;
  std::string message;
};

// The object editor is the default definition; the broadcast test passes its own.
void Run_Cases(const std::vector<Case>& cases, const rules::Editor_Def& def = fieldbus::BACnet_Objects_Def()) {
  // Called before any case so the messages compared are the built-in texts.
  ruletest::Builtin_Texts();
  for (const Case& c : cases) {
    // Tags every failing expectation with the case's label, since all cases share one EXPECT line.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Check(c.table, c.rows, def), c.message);
  }
}

// The prefix the check puts before a failure on row 1 of the read grid; the write grid's prefix
// follows, and the grid name is the only difference.
const std::string RR = "Error row 1!! [BACnet in Read] ";
const std::string RW = "Error row 1!! [BACnet in Write] ";

}  // namespace

TEST(BACnetEditorChecks, ObjectTables) {
  Temp_Dir dir;
  // Points ParGen at a file that is never written, so these cases run with the default object
  // total.
  ParGen_File = dir.file("none.xml");
  // Position and Length together must stay inside bytes 0..1439. An Analog Value of Length 4 at
  // 1436 ends on byte 1439 and passes; at 1437 it would need byte 1440 and fails. Integer Value
  // Length allows 1..255 in the read grid but only 1..4 in the write grid. Data Type is matched
  // trimmed and in any case, and the message then names the canonical type.
  Run_Cases({
      {"Analog Value at 1436", 0, {Obj("Analog Value", "4", "1436")}, ""},
      {"Analog Value at 1437", 0, {Obj("Analog Value", "4", "1437")},
       RR + "Too many bytes to save starting from the Position indicate"},
      {"write Analog Value at 1437", 1, {Obj("Analog Value", "4", "1437")},
       RW + "Too many bytes to save starting from the Position indicate"},
      {"Binary Input at 1439 bit 7", 0, {Obj("Binary Input", "", "1439", "7")}, ""},
      {"Binary Input without Start Bit", 0, {Obj("Binary Input", "9", "0", "")}, RR + "Bit must be between 0 and 7"},
      {"Binary Input Start Bit 9", 0, {Obj("Binary Input", "", "0", "9")}, RR + "Bit must be between 0 and 7"},
      {"write Binary Out without Start Bit", 1, {Obj("Binary Out", "1")}, RW + "Bit must be between 0 and 7"},
      {"read Integer Value 9", 0, {Obj("Integer Value", "9")}, ""},
      {"read Integer Value -5", 0, {Obj("Integer Value", "-5")},
       RR + "Length with variable \"Integer Value\" must be between 1 and 255"},
      {"write Integer Value 9", 1, {Obj("Integer Value", "9")},
       RW + "Length with variable \"Integer Value\" must be between 1 and 4"},
      {"write Large Analog Value 8", 1, {Obj("Large Analog Value", "8")}, ""},
      {"write Access Door 2", 1, {Obj("Access Door", "2")},
       RW + "Length with variable \"Access Door\" must be equal to 1"},
      {"Life Safety Zone 3", 0, {Obj("Life Safety Zone", "3")},
       RR + "Length with variable \"Life Safety Zone\" must be 1 or 2"},
      {"Length not a number", 0, {Obj("Analog Input", "x")},
       RR + "Length with variable \"Analog Input\" must be between 1 and 4"},
      {"Eng. Unit 65535", 0, {Obj("Analog Input", "4", "0", "", "65535")}, ""},
      {"Eng. Unit 65536", 0, {Obj("Analog Input", "4", "0", "", "65536")},
       RR + "Eng. Unit must be between 0 and 65535"},
      {"Eng. Unit abc", 1, {Obj("Analog Value", "4", "0", "", "abc")}, RW + "Eng. Unit must be between 0 and 65535"},
      {"Position 1440", 0, {Obj("Analog Input", "1", "1440")}, RR + "Position must be between 0 and 1439"},
      {"a type of no grid accepts any Length", 0, {Obj("Analog Out", "77")}, ""},
      // What the image reads is checked whenever it is given: a type the
      // image serves, a Length and a Start Bit its byte holds.
      {"a type of no grid takes a Length its byte holds", 0, {Obj("Analog Out", "256")},
       "Error row 1!! [BACnet in Read] Length must be a whole number from 0 to 255"},
      {"unknown type", 1, {Obj("Foo", "4")},
       "Error row 1!! [BACnet in Write] Data Type must be one of Analog Input, Analog Out, Binary Input, Binary Out, Large Analog "
       "Value, Datetime Value, Positive Integer Value, Characterstring Value, Integer Value, Multi State Input, "
       "Multi State Output, Multi State Value, Analog Value, Binary Value, Life Safety Point, Life Safety Zone, "
       "Access Door or Accumulator"},
      {"type trimmed, in any case", 0, {Obj(" analog input ", "4")}, ""},
      {"a type in any case keeps its range", 0, {Obj("ANALOG INPUT", "5")},
       RR + "Length with variable \"Analog Input\" must be between 1 and 4"},
      {"binary Length not a number", 0, {Obj("Binary Input", "x", "0", "0")},
       "Error row 1!! [BACnet in Read] Length must be a whole number from 0 to 255"},
      {"binary Length 255", 1, {Obj("Binary Value", "255", "1439", "7")}, ""},
      {"Start Bit of a value not a number", 0, {Obj("Analog Input", "4", "0", "x")},
       "Error row 1!! [BACnet in Read] Start Bit must be a whole number from 0 to 255"},
      {"Binary Out in the read grid needs its Start Bit", 0, {Obj("Binary Out", "1")},
       RR + "Bit must be between 0 and 7"},
      {"Eng. Unit blank", 0, {Obj("Analog Input", "4", "0", "", "")}, RR + "Eng. Unit must be between 0 and 65535"},
  });
}

TEST(BACnetEditorChecks, ObjectTotalAndRowsFromParGen) {
  ruletest::Builtin_Texts();
  Temp_Dir dir;
  // ParGen.xml is not written before the first loop pass, so that pass runs with no file at all.
  ParGen_File = dir.file("ParGen.xml");
  // The name length is a key of the BACnet slave's Set Communication.
  struct Model_Scope {
    // The default member initializer runs before the constructor body, so the previous model is
    // saved before it is overwritten.
    int saved = Device_Model;
    Model_Scope() { Device_Model = 5; }
    ~Model_Scope() { Device_Model = saved; }
  } model;
  // Types n identical one-byte Analog Input rows into grid rows 1..n of the given table.
  const auto fill = [](ruletest::Headless_Editor& e, int table, int n) {
    for (int r = 1; r <= n; ++r) ruletest::Type_Row(e.Grid(table), r, Obj("Analog Input", "1", "0"));
  };
  // A missing file, an unclosed root and a limit of 0 must all give the same 2000-object total.
  // The order matters because each pass writes over the file the next one reads.
  for (const char* pargen : {"", "<ParGen>", "<ParGen><BACnet_Desc_Chars_Limit>0</BACnet_Desc_Chars_Limit></ParGen>"}) {
    // Writes nothing for the empty text, so the first pass really sees no file.
    if (*pargen) Write_Text(ParGen_File, pargen);
    ruletest::Headless_Editor e(fieldbus::BACnet_Objects_Def());
    e.Editor().Show("");
    // 2001 rows means the header plus 2000 object rows.
    EXPECT_EQ(e.Grid(0).RowCount(), 2001) << pargen;
    // 1200 read objects and 800 write objects give exactly 2000, the most that still passes.
    fill(e, 0, 1200);
    fill(e, 1, 800);
    EXPECT_FALSE(e.Editor().Check()) << pargen;
    // Rows 801 and 900 bring the write grid to 802 rows and the total to 2002. The blank rows
    // between them do not count.
    ruletest::Type_Row(e.Grid(1), 801, Obj("Analog Input", "1"));
    ruletest::Type_Row(e.Grid(1), 900, Obj("Analog Input", "1"));
    const auto f = e.Editor().Check();
    ASSERT_TRUE(f);
    // The total message has no row number, unlike the per-row messages.
    EXPECT_EQ(f->message, "Error!! Too many Requests. Max requests 2000");
  }
  // A limit of 1 halves the capacity: 1000 objects in all, and 1001 rows per grid including the
  // header.
  Write_Text(ParGen_File, "<ParGen><BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit></ParGen>");
  ruletest::Headless_Editor e(fieldbus::BACnet_Objects_Def());
  e.Editor().Show("");
  EXPECT_EQ(e.Grid(0).RowCount(), 1001);
  EXPECT_EQ(e.Grid(1).RowCount(), 1001);
  // 1000 read rows reach the limit exactly and still pass.
  fill(e, 0, 1000);
  EXPECT_FALSE(e.Editor().Check());
  // One write row makes 1001 objects, so the total counts both grids together.
  ruletest::Type_Row(e.Grid(1), 1, Obj("Analog Value", "1"));
  ASSERT_TRUE(e.Editor().Check());
  // Check is called again and must give the same message, so a failed check leaves the tables
  // unchanged.
  EXPECT_EQ(e.Editor().Check()->message, "Error!! Too many Requests. Max requests 1000");
}

TEST(BACnetEditorFiles, EmptyTablesAndRoundTrip) {
  ruletest::Builtin_Texts();
  Temp_Dir dir;
  ParGen_File = dir.file("none.xml");
  // This path does not exist yet, so Show opens an empty editor.
  const std::string path = dir.file("BACnet_Slave_SetAccess.xml");
  {
    ruletest::Headless_Editor e(fieldbus::BACnet_Objects_Def());
    e.Editor().Show(path);
    // OK on empty tables still writes the file.
    ASSERT_TRUE(e.Editor().Ok(path));
    // Both table elements are written even when empty, followed by the version comment.
    EXPECT_EQ(Read_Text(path),
              "<BACnet_to_Modbus><BACnet_in_Read/><BACnet_in_Write/></BACnet_to_Modbus><!--SW_VERSION = 1.101-->");
  }
  // A hand-written row with no Swap or SwapWord attribute, to show the defaults used on load.
  Write_Text(path, "<BACnet_to_Modbus><BACnet_in_Read><row Data_Type=\"Analog Input\" Eng_Unit=\"62\" Position=\"0\" "
                   "Bit=\"\" Length=\"4\" Mnemonic=\"T\"/></BACnet_in_Read><BACnet_in_Write/></BACnet_to_Modbus>");
  ruletest::Headless_Editor e(fieldbus::BACnet_Objects_Def());
  e.Editor().Show(path);
  // Missing Swap and SwapWord load "N".
  EXPECT_EQ(ruletest::Row_Texts(e.Grid(0), 1), (Row{"Analog Input", "62", "0", "", "4", "N", "N", "T"}));

  // The broadcast table is a separate editor definition with its own file.
  const std::string bdt = dir.file("BACnet_BDT.xml");
  ruletest::Headless_Editor b(fieldbus::BACnet_BDT_Def());
  b.Editor().Show(bdt);
  // 11 rows: the header plus 10 entries.
  EXPECT_EQ(b.Grid(0).RowCount(), 11);
  ASSERT_TRUE(b.Editor().Ok(bdt));
  // An empty broadcast table writes only a self-closing root and the version comment.
  EXPECT_EQ(Read_Text(bdt), "<BACnet_BDT/><!--SW_VERSION = 1.101-->");
}

TEST(BACnetEditorChecks, BroadcastTable) {
  // Broadcast messages carry no table name, unlike the object grids' prefixes.
  const std::string E = "Error row 1!! ";
  // Rows are Enable, IP Address, SubNet Mask and Port. Only an enabled row is checked, and Enable
  // counts as enabled in any letter case with blanks around it. A mask needs four parts with no
  // part above 255, but any such mask passes. Port must be a number from 0 to 65535, so blank and
  // "abc" fail like 65536.
  Run_Cases({{"address with five parts", 0, {Row{"Y", "192.168.1.1.5", "255.255.255.0", "47808"}},
              E + "IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
             {"any mask of four parts", 0, {Row{"Y", "10.0.0.1", "255.0.255.0", "47808"}}, ""},
             {"bad mask", 0, {Row{"Y", "10.0.0.1", "255.0.256.0", "47808"}},
              E + "SubNet Mask must be a valid Mask (Ex. 255.255.255.0)"},
             {"port 65536", 0, {Row{"Y", "10.0.0.1", "255.0.0.0", "65536"}}, E + "Port must be between 0 and 65535"},
             {"port -1", 0, {Row{"Y", "10.0.0.1", "255.0.0.0", "-1"}}, E + "Port must be between 0 and 65535"},
             {"port empty", 0, {Row{"Y", "10.0.0.1", "255.0.0.0", ""}}, E + "Port must be between 0 and 65535"},
             {"disabled row is not checked", 0, {Row{"N", "999.1.1.1", "", ""}}, ""},
             {"port abc", 0, {Row{"Y", "10.0.0.1", "255.0.0.0", "abc"}}, E + "Port must be between 0 and 65535"},
             {"mask blank", 0, {Row{"Y", "10.0.0.1", "", "1"}}, E + "SubNet Mask must be a valid Mask (Ex. 255.255.255.0)"},
             // The parts of an address are taken with blanks around them, as the image takes them.
             {"address with blanks", 0, {Row{"Y", " 10 . 0.0.1 ", "255.0.0.0", "1"}}, ""},
             // Enable is Y in any letter case and with blanks around: as the image reads it.
             {"Enable y is enabled", 0, {Row{"y", "999.1.1.1", "", ""}},
              E + "IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
             {"Enable with a leading blank is enabled", 0, {Row{" Y", "999.1.1.1", "", ""}},
              E + "IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
             {"Enable with a trailing blank is enabled", 0, {Row{"Y ", "999.1.1.1", "", ""}},
              E + "IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"}},
            fieldbus::BACnet_BDT_Def());
  {
    // A loaded " Y" and "y" load ticked, and are saved as the editor writes Y.
    Temp_Dir dir;
    // A file written before Show, holding the two Enable spellings that load as ticked.
    const std::string path = dir.file("BACnet_BDT.xml");
    Write_Text(path, "<BACnet_BDT><row Enable=\" Y\" IP_Address=\"1.2.3.4\" SubNet_Mask=\"255.0.0.0\" Port=\"1\" "
                     "Mnemonic=\"\"/>"
                     "<row Enable=\"y\" IP_Address=\"1.2.3.5\" SubNet_Mask=\"255.0.0.0\" Port=\"1\" Mnemonic=\"\"/>"
                     "</BACnet_BDT>");
    ruletest::Headless_Editor e(fieldbus::BACnet_BDT_Def());
    e.Editor().Show(path);
    // Cells takes column then row; column 1 is Enable, and " Y" loads as "Y".
    EXPECT_EQ(e.Grid(0).Cells(1, 1), "Y");
    EXPECT_EQ(e.Grid(0).Cells(1, 2), "Y");
    // OK writes the grid back to the file it was loaded from.
    ASSERT_TRUE(e.Editor().Ok(path));
    // After saving, both rows carry Enable="Y" in place of the loaded " Y" and "y".
    EXPECT_NE(Read_Text(path).find("<row Enable=\"Y\" IP_Address=\"1.2.3.4\""), std::string::npos);
    EXPECT_NE(Read_Text(path).find("<row Enable=\"Y\" IP_Address=\"1.2.3.5\""), std::string::npos);
  }
  // Rows 1 and 3 are both saved, a disabled one as typed.
  Temp_Dir dir;
  const std::string path = dir.file("BACnet_BDT.xml");
  // A fresh file, so nothing from the previous block is loaded.
  ruletest::Headless_Editor e(fieldbus::BACnet_BDT_Def());
  e.Editor().Show(path);
  // A disabled row with an invalid address: it is neither checked nor dropped.
  ruletest::Type_Row(e.Grid(0), 1, Row{"N", "999.1.1.1", "", "", ""});
  // Row 2 stays blank, so the saved file shows whether blank rows between rules are skipped.
  ruletest::Type_Row(e.Grid(0), 3, Row{"Y", "10.0.0.1", "255.0.0.0", "47808", "B"});
  ASSERT_TRUE(e.Editor().Ok(path));
  // Rows are written in grid order with every attribute, even the empty ones, and the blank row 2
  // leaves no element.
  EXPECT_EQ(Read_Text(path),
            "<BACnet_BDT><row Enable=\"N\" IP_Address=\"999.1.1.1\" SubNet_Mask=\"\" Port=\"\" Mnemonic=\"\"/>"
            "<row Enable=\"Y\" IP_Address=\"10.0.0.1\" SubNet_Mask=\"255.0.0.0\" Port=\"47808\" Mnemonic=\"B\"/>"
            "</BACnet_BDT><!--SW_VERSION = 1.101-->");
}

TEST(BACnetEditorHooks, WriteGridPickEntersTheLengthOnSelection) {
  using namespace fieldbus::bacnet_object;
  ruletest::Builtin_Texts();
  ruletest::Headless_Editor e(fieldbus::BACnet_Objects_Def());
  e.Editor().Show("");
  struct Pick {
    const char* type;
    const char* length;  // Length after the pick, over a typed "5"
  } picks[] = {{"Large Analog Value", "8"}, {"Analog Out", "4"}, {"Binary Out", "1"}, {"Binary Value", "1"},
               {"Integer Value", "4"}, {"Access Door", "1"}, {"Multi State Output", "4"}};
  for (const Pick& p : picks) {
    // Typing "5" first makes the pick's own Length visible: a type that set no Length would leave
    // the "5" in place.
    e.Grid(fieldbus::BACnet_Write_Table).Set_Cells(Length, 3, "5");
    // The column of the pick decides what happens, and the value passed is the picked Data Type.
    e.Editor().Cell_Picked(fieldbus::BACnet_Write_Table, Data_Type, 3, p.type);
    EXPECT_EQ(e.Grid(fieldbus::BACnet_Write_Table).Cells(Length, 3), p.length) << p.type;
  }
  // The read grid, and a pick in another column, leave Length alone.
  e.Grid(fieldbus::BACnet_Read_Table).Set_Cells(Length, 1, "2");
  e.Editor().Cell_Picked(fieldbus::BACnet_Read_Table, Data_Type, 1, "Large Analog Value");
  EXPECT_EQ(e.Grid(fieldbus::BACnet_Read_Table).Cells(Length, 1), "2");
  e.Grid(fieldbus::BACnet_Write_Table).Set_Cells(Length, 1, "2");
  // A pick in the Bit column of the write grid: Length must also stay unchanged.
  e.Editor().Cell_Picked(fieldbus::BACnet_Write_Table, Bit, 1, "3");
  EXPECT_EQ(e.Grid(fieldbus::BACnet_Write_Table).Cells(Length, 1), "2");
}

TEST(BACnetEditorHooks, DoubleClickOnEngUnitAsksThePicker) {
  using namespace fieldbus::bacnet_object;
  ruletest::Builtin_Texts();
  ruletest::Headless_Editor e(fieldbus::BACnet_Objects_Def());
  e.Editor().Show("");
  std::vector<std::string> asked;
  std::optional<std::string> answer = "62";
  // The picker gets the cell's current text and returns the chosen code, or nothing when
  // cancelled. The lambda captures answer by reference, so later changes to answer take effect.
  fieldbus::Set_Eng_Unit_Picker([&](const std::string& current) {
    asked.push_back(current);
    return answer;
  });
  // Eng. Unit picking works the same in both object grids.
  for (int table : {fieldbus::BACnet_Read_Table, fieldbus::BACnet_Write_Table}) {
    plat::Grid_Model& g = e.Grid(table);
    // A non-numeric cell, to show the picker receives the raw cell text.
    g.Set_Cells(Eng_Unit, 2, "abc");
    // A double-click on a data row asks the picker and writes its answer into the cell.
    e.Editor().Cell_Dbl_Click(table, Eng_Unit, 2);
    EXPECT_EQ(g.Cells(Eng_Unit, 2), "62");
    e.Editor().Cell_Dbl_Click(table, Eng_Unit, 0);     // the header: no picker
    e.Editor().Cell_Dbl_Click(table, Mnemonic, 2);     // another column
  }
  // Exactly one question per grid: the header double-click and the Mnemonic double-click never
  // reached the picker.
  EXPECT_EQ(asked, (std::vector<std::string>{"abc", "abc"}));
  answer = std::nullopt;  // cancelled: the cell keeps its code
  e.Editor().Cell_Dbl_Click(fieldbus::BACnet_Read_Table, Eng_Unit, 2);
  // The cancelled pick leaves the previous answer, "62", unchanged.
  EXPECT_EQ(e.Grid(fieldbus::BACnet_Read_Table).Cells(Eng_Unit, 2), "62");
  // With no picker installed, a double-click must do nothing.
  fieldbus::Set_Eng_Unit_Picker(nullptr);
  e.Editor().Cell_Dbl_Click(fieldbus::BACnet_Read_Table, Eng_Unit, 2);
  // The count stays at 3, so no call reached the old picker after it was cleared.
  EXPECT_EQ(asked.size(), 3u);
}

TEST(BACnetUnits, NamesOfTheCodes) {
  const std::pair<long long, const char*> names[] = {
      {0, "square-meters"}, {2, "milliamperes"}, {29, "percent-relative-humidity"}, {62, "degrees-Celsius"},
      {63, "degrees-Kelvin"}, {66, "degree-days-Fahrenheit"}, {95, "no-units"}, {102, "psi-per-degree-Fahrenheit"},
      {121, "delta-degrees-Kelvin"}, {128, "joules-per-kilogram-degree-Kelvin"},
      {141, "watts-per-square-meter-degree-kelvin"}, {176, "volts-per-degree-Kelvin"},
      {185, "square-meters-per-Newton"}, {189, "watts-per-meter-per-degree-Kelvin"}, {190, "microsiemens"},
      {207, "per-mille"}, {234, "pH"}, {236, "minutes-per-degree-kelvin"},
      {-1, "unknown"}, {237, "unknown"}, {65535, "unknown"}};
  // Codes 0..236 have names; -1, 237 and 65535 all give "unknown".
  for (const auto& [code, name] : names) EXPECT_EQ(fieldbus::Desc_Unit(code), name) << code;
  // Unit_Label puts "-> " before the name the code's text maps to.
  EXPECT_EQ(fieldbus::Unit_Label("62"), "-> degrees-Celsius");
  EXPECT_EQ(fieldbus::Unit_Label("62 "), "-> degrees-Celsius") << "as the Eng. Unit column reads the number";
  // A $-prefixed hexadecimal code, with blanks around, reads as the same unit as 62.
  EXPECT_EQ(fieldbus::Unit_Label(" $3E "), "-> degrees-Celsius");
  // Text that is not a number, or an empty cell, gives the unknown label rather than a failure.
  EXPECT_EQ(fieldbus::Unit_Label("abc"), "-> unknown");
  EXPECT_EQ(fieldbus::Unit_Label(""), "-> unknown");
  std::set<std::string> distinct(fieldbus::BACnet_Units().begin(), fieldbus::BACnet_Units().end());
  // The set drops repeated names, so its size reaching the unit count means the listed names are
  // all distinct.
  EXPECT_EQ(distinct.size(), size_t(fieldbus::BACnet_Unit_Count));
}

TEST(BACnetUnits, CategoriesOfferEveryCodeOnce) {
  const auto& cats = fieldbus::BACnet_Unit_Categories();
  // The picker offers 23 categories.
  ASSERT_EQ(cats.size(), 23u);
  // Per-category sizes; they add up to 237, which is one entry for every code 0..236.
  const std::vector<size_t> counts = {1, 4, 10, 35, 15, 5, 4, 1, 6, 2, 7, 7, 5, 9, 8, 12, 9, 9, 1, 9, 6, 13, 59};
  // One counter per code, to prove that no code appears twice and none is missing.
  std::vector<int> seen(fieldbus::BACnet_Unit_Count, 0);
  for (size_t i = 0; i < cats.size(); ++i) {
    EXPECT_EQ(cats[i].codes.size(), counts[i]) << cats[i].name;
    for (int c : cats[i].codes) {
      // Range is asserted before indexing, so an out-of-range code stops the test before it can
      // write outside seen.
      ASSERT_TRUE(c >= 0 && c < fieldbus::BACnet_Unit_Count) << c;
      ++seen[static_cast<size_t>(c)];
    }
  }
  // Each code must be offered exactly once across all categories.
  for (int c = 0; c < fieldbus::BACnet_Unit_Count; ++c) EXPECT_EQ(seen[static_cast<size_t>(c)], 1) << c;
  EXPECT_STREQ(cats[0].name, "Acceleration");
  EXPECT_STREQ(cats[16].name, "Temperature");
  // Temperature starts with 62, so degrees-Celsius is the first unit offered there.
  EXPECT_EQ(cats[16].codes.front(), 62);
  EXPECT_STREQ(cats[22].name, "Other");
  // Code 207 (per-mille) sits at index 29 of Other, and the last code, 236, ends that list.
  EXPECT_EQ(cats[22].codes[29], 207);
  EXPECT_EQ(cats[22].codes.back(), 236);
}

// One unit of every category, at its place in the category's list, with the
// standard's identifier of its code.
TEST(BACnetUnits, EveryCategoryOffersItsUnitsAtTheirPlaces) {
  // A category name, an index in that category's list, the code expected there, and the code's
  // name.
  struct Case {
    const char* category;
    size_t position;
    int code;
    const char* name;
  };
  const Case cases[] = {
      {"Acceleration", 0, 166, "meters-per-second-per-second"},
      {"Area", 1, 116, "square-centimeters"},
      {"Currency", 0, 105, "currency1"},
      {"Currency", 9, 114, "currency10"},
      {"Electrical", 15, 190, "microsiemens"},
      {"Electrical", 34, 178, "webers"},
      {"Energy", 7, 203, "watt-hours-reactive"},
      {"Energy", 11, 147, "kilo-btus"},
      {"Enthalpy", 4, 117, "btus-per-pound"},
      {"Entropy", 3, 128, "joules-per-kilogram-degree-Kelvin"},
      {"Force", 0, 153, "newton"},
      {"Frequency", 5, 131, "per-hour"},
      {"Humidity", 0, 28, "grams-of-water-per-kilogram-dry-air"},
      {"Length", 0, 194, "micrometers"},
      {"Light", 5, 37, "luxes"},
      {"Mass", 1, 195, "grams"},
      {"Mass Flow", 5, 119, "pounds-mass-per-second"},
      {"Power", 5, 157, "kilo-btus-per-hour"},
      {"Pressure", 6, 206, "millimeters-of-water"},
      {"Temperature", 2, 181, "degrees-Kelvin-per-hour"},
      {"Time", 7, 158, "hundredths-seconds"},
      {"Torque", 0, 160, "newton-meters"},
      {"Velocity", 8, 78, "miles-per-hour"},
      {"Volume", 3, 197, "milliliters"},
      {"Volumetric Flow", 12, 192, "us-gallons-per-hour"},
      {"Other", 7, 137, "kilowatt-hours-per-square-meter"},
      {"Other", 8, 138, "kilowatt-hours-per-square-foot"},
      {"Other", 28, 141, "watts-per-square-meter-degree-kelvin"},
      {"Other", 45, 223, "kilobecquerels"},
      {"Other", 52, 230, "microsieverts"},
      {"Other", 54, 232, "decibels-a"},
      {"Other", 55, 233, "nephelometric-turbidity-unit"},
  };
  const auto& cats = fieldbus::BACnet_Unit_Categories();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.category);
    // Looks the category up by name, so these cases do not depend on the category order.
    const auto cat = std::find_if(cats.begin(), cats.end(),
                                  [&](const fieldbus::BACnet_Unit_Category& k) { return k.name == std::string(c.category); });
    // A missing category stops this case before the iterator is dereferenced.
    ASSERT_NE(cat, cats.end());
    // Guards the indexing on the next line.
    ASSERT_LT(c.position, cat->codes.size());
    EXPECT_EQ(cat->codes[c.position], c.code);
    // The name check ties each placed code to its standard identifier.
    EXPECT_EQ(fieldbus::Desc_Unit(c.code), c.name) << c.code;
  }
}

// The thermal words are capitalised in exactly the names that keep the
// standard's capitals, and every name otherwise is the standard's lower-case
// hyphenated identifier.
TEST(BACnetUnits, SpellingOfEveryName) {
  // These 20 codes are the only names that may contain Celsius, Fahrenheit or Kelvin with a
  // capital.
  std::set<int> capitalised;
  for (int c : {62, 63, 64, 65, 66, 91, 92, 93, 94, 102, 120, 121, 127, 128, 151, 152, 176, 181, 182, 189})
    capitalised.insert(c);
  // Capitalised names not spot-checked in the earlier unit tests.
  const std::pair<int, const char*> mentioned[] = {
      {64, "degrees-Fahrenheit"},
      {65, "degree-days-Celsius"},
      {91, "degrees-Celsius-per-hour"},
      {92, "degrees-Celsius-per-minute"},
      {93, "degrees-Fahrenheit-per-hour"},
      {94, "degrees-Fahrenheit-per-minute"},
      {120, "delta-degrees-Fahrenheit"},
      {127, "joules-per-degree-Kelvin"},
      {151, "kilojoules-per-degree-Kelvin"},
      {152, "megajoules-per-degree-Kelvin"},
      {182, "degrees-Kelvin-per-minute"},
  };
  for (const auto& [code, name] : mentioned) EXPECT_EQ(fieldbus::Desc_Unit(code), name) << code;
  // Runs over every code 0..236.
  for (int code = 0; code < fieldbus::BACnet_Unit_Count; ++code) {
    std::string name = fieldbus::Desc_Unit(code);
    SCOPED_TRACE(name);
    // The search is case-sensitive, so the lower-case "kelvin" in codes 141 and 236 does not count
    // as thermal.
    const bool thermal = name.find("Celsius") != std::string::npos || name.find("Fahrenheit") != std::string::npos ||
                         name.find("Kelvin") != std::string::npos;
    // A code must be in the capitalised set exactly when its name has a capitalised thermal word.
    EXPECT_EQ(thermal, capitalised.count(code) == 1) << code;
    // Replaces the first use of each allowed capitalised word with "x", so only the rest of the
    // name has to be lower case. A name with one of these words twice would fail the character
    // check.
    for (const char* word : {"Celsius", "Fahrenheit", "Kelvin", "Newton", "pH"})
      if (const size_t at = name.find(word); at != std::string::npos) name.replace(at, std::string(word).size(), "x");
    ASSERT_FALSE(name.empty());
    // No hyphen at either end and no doubled hyphen.
    EXPECT_TRUE(name.front() != '-' && name.back() != '-' && name.find("--") == std::string::npos) << code;
    for (char ch : name) EXPECT_TRUE((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '-') << code;
  }
}
