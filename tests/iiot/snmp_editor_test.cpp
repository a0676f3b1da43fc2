// The SNMP object editor over plain grids: its checks with their exact texts,
// the N column, the file it writes and reads, row commands and bad files.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "iiot/SNMP_Rules.h"
#include "platform/Messages.h"
#include "rules/Rule_Frame.h"
#include "rules/support/Rule_Test.h"
#include "common/ULanguage.h"
#include "support/Test_Support.h"

using namespace testsupport;
using ruletest::Headless_Editor;
using ruletest::Row_Texts;
using ruletest::Type_Row;
using Cells = std::vector<std::string>;

namespace {

// Enable, Community Name, Type, On Change, On CMD, On Timer, Time, Position,
// Start Bit, Num Bits/Bytes, Description, IP Address, Conversion, Mnemonic.
Cells Read_Row() {
  // This read row passes every check: Position 5 lies within 0..1439, On Timer is ticked with a
  // Time of 1000, and an Int of 16 bits is within 1..64.
  return {"Y", "public", "Int", "", "", "Y", "1000", "5", "0", "16", "temp", "192.168.1.125", "None", ""};
}
// Enable, Community Name, Type, Position, Start Bit, Num, Description, Conversion, Mnemonic.
Cells Write_Row() { return {"Y", "private", "Int", "100", "3", "4", "setp", "Float / 10", ""}; }

namespace r = iiot::snmp_read;
namespace w = iiot::snmp_write;

// The r:: and w:: constants are grid columns. Column 0 holds the row number, so a column's text
// sits one place earlier in the cell list.
Cells With(Cells row, int col, const std::string& text) {
  row[static_cast<size_t>(col - 1)] = text;
  return row;
}

// The first check message with the given rows in both tables ("" = passes).
std::string Message(const std::vector<Cells>& read, const std::vector<Cells>& write = {}) {
  // A new editor for each call keeps rows typed for one case out of the next.
  Headless_Editor e(iiot::SNMP_Trap_Def());
  e.Editor().Show("");  // the limits of the Position lists
  // Grid rows are numbered from 1; row 0 is the header.
  for (size_t i = 0; i < read.size(); ++i) Type_Row(e.Grid(0), static_cast<int>(i) + 1, read[i]);
  for (size_t i = 0; i < write.size(); ++i) Type_Row(e.Grid(1), static_cast<int>(i) + 1, write[i]);
  // Check stops at the first failing rule. An empty result means every enabled row passed.
  const auto failure = e.Editor().Check();
  return failure ? failure->message : std::string();
}

// The language text is appended straight after the row number, with no separator added here.
std::string Error_Row(int row, int text) { return "Error row " + std::to_string(row) + Txt(text); }

// Rows of both tables and the first check message they give ("" = passes).
struct Case {
  const char* what;
  std::vector<Cells> read, write;
  std::string expected;
};

// Built-in texts are loaded before each test, so that Txt and the editor's messages give the texts
// compared.
class SNMP_Editor : public ::testing::Test {
 protected:
  void SetUp() override { ruletest::Builtin_Texts(); }
};

}  // namespace

// Several cases depend on the order of the checks. On a String, Start Bit 1 is reported (3265)
// before a size of 17 (3267); a bad Description character comes before any name collision.
TEST_F(SNMP_Editor, ChecksInTheirOrderWithExactTexts) {
  const Cells rd = Read_Row();
  const Cells wr = Write_Row();
  // A String row of 16 bytes, the largest size that passes; 17 fails.
  const Cells str = With(With(With(rd, r::Type, "String"), r::NumBits, "16"), r::Description, "label");
  const std::string long15 = "abcdefghijklmno";
  // Without On Timer, the Time must still fit a signed 32-bit number, or it is refused with this
  // text.
  const std::string time_field = "Error row 1!! [SNMP Read] Time (ms) must be a whole number from -2147483648 to 2147483647";
  const Case cases[] = {
      {"a good row in each table", {rd}, {wr}, ""},
      {"Int 64 bits", {With(rd, r::NumBits, "64")}, {}, ""},
      {"Int 65 bits", {With(rd, r::NumBits, "65")}, {}, "Error row 1!! [SNMP Read] Num Bits/Bytes must be between 1 and 64 bits"},
      {"Int 0 bits", {With(rd, r::NumBits, "0")}, {}, Error_Row(1, 3266)},
      {"Int size no number", {With(rd, r::NumBits, "x")}, {}, Error_Row(1, 3266)},
      {"String 16 bytes", {str}, {}, ""},
      {"String 17 bytes", {With(str, r::NumBits, "17")}, {}, Error_Row(1, 3267)},
      {"String Start Bit 1, before the size", {With(With(str, r::Bit, "1"), r::NumBits, "17")}, {}, Error_Row(1, 3265)},
      {"community with a leading blank", {With(rd, r::Community_Name, " public")}, {}, Error_Row(1, 3276)},
      {"community of 16 characters", {With(rd, r::Community_Name, "publicpublicpubl")}, {}, Error_Row(1, 3276)},
      {"description with a capital", {With(rd, r::Description, "Temp")}, {}, Error_Row(1, 3277)},
      {"description with an underscore", {With(rd, r::Description, "temp_1")}, {}, Error_Row(1, 3277)},
      {"description of 15", {With(rd, r::Description, long15)}, {}, ""},
      {"description of 16", {With(rd, r::Description, long15 + "p")}, {}, Error_Row(1, 3277)},
      {"three octets", {With(rd, r::IP_Address, "192.168.1")}, {}, Error_Row(1, 3268)},
      {"octet 256", {With(rd, r::IP_Address, "192.168.1.256")}, {}, Error_Row(1, 3268)},
      {"empty type", {With(rd, r::Type, " ")}, {}, Error_Row(1, 3261)},
      {"time 0 with On Timer", {With(rd, r::Time, "0")}, {}, Error_Row(1, 3262)},
      {"time 0 without On Timer", {With(With(rd, r::Time, "0"), r::On_Timer, "N")}, {}, ""},
      {"time 1000000001 with On Timer", {With(rd, r::Time, "1000000001")}, {}, Error_Row(1, 3262)},
      {"time empty with On Timer", {With(rd, r::Time, "")}, {}, Error_Row(1, 3262)},
      // The gateway stores the period whatever On Timer says: without it, any
      // value of its signed 32-bit field, blank for 0.
      {"time empty without On Timer", {With(With(rd, r::Time, ""), r::On_Timer, "")}, {}, ""},
      {"negative time without On Timer", {With(With(rd, r::Time, "-5"), r::On_Timer, "N")}, {}, ""},
      {"time no number without On Timer", {With(With(rd, r::Time, "abc"), r::On_Timer, "")}, {}, time_field},
      {"time past 32 bits without On Timer", {With(With(rd, r::Time, "2147483648"), r::On_Timer, "N")}, {},
       time_field},
      {"on timer lower case", {With(With(rd, r::Time, "0"), r::On_Timer, "y")}, {}, Error_Row(1, 3262)},
      {"on timer with a blank is not ticked", {With(With(rd, r::Time, "0"), r::On_Timer, " Y")}, {}, ""},
      {"empty position", {With(rd, r::Position, "")}, {}, Error_Row(1, 3263)},
      {"position past the memory", {With(rd, r::Position, "1440")}, {}, Error_Row(1, 3263)},
      {"position no number", {With(rd, r::Position, "five")}, {}, Error_Row(1, 3263)},
      {"position 1439", {With(rd, r::Position, "1439")}, {}, ""},
      {"Int start bit past its 16-bit field", {With(rd, r::Bit, "65536")}, {}, Error_Row(1, 3264)},
      {"Int start bit no number", {With(rd, r::Bit, "x")}, {}, Error_Row(1, 3264)},
      {"type none of the list's", {With(rd, r::Type, "Word")}, {}, Error_Row(1, 3261)},
      {"type in another case", {With(rd, r::Type, " INT ")}, {}, ""},
      {"conversion none of the list's", {With(rd, r::Conversion, "Float * 1000")}, {}, Error_Row(1, 3285)},
      {"conversion in another case", {With(rd, r::Conversion, "float / 10")}, {}, ""},
      {"an address no number", {With(rd, r::IP_Address, "a.b.c.d")}, {}, Error_Row(1, 3268)},
      {"no address", {With(rd, r::IP_Address, "")}, {}, Error_Row(1, 3268)},
      {"empty start bit", {With(rd, r::Bit, "")}, {}, Error_Row(1, 3264)},
      {"emptied read conversion", {With(rd, r::Conversion, "")}, {}, Error_Row(1, 3285)},
      {"emptied write conversion", {rd}, {With(wr, w::Conversion, "")}, Error_Row(1, 3286)},
      {"write community", {}, {wr, With(wr, w::Community_Name, "pri vate")}, Error_Row(2, 3278)},
      {"write description", {}, {With(wr, w::Description, "1abc")}, Error_Row(1, 3279)},
      {"write type", {}, {With(wr, w::Type, "")}, Error_Row(1, 3269)},
      {"write position", {}, {With(wr, w::Position, "")}, Error_Row(1, 3270)},
      {"write start bit", {}, {With(wr, w::Bit, "")}, Error_Row(1, 3271)},
      {"write string start bit", {}, {With(With(wr, w::Type, "String"), w::Bit, "3")}, Error_Row(1, 3272)},
      {"write Int 65", {}, {With(wr, w::NumBits, "65")}, Error_Row(1, 3273)},
      {"write String 17", {}, {With(With(With(wr, w::Type, "String"), w::Bit, "0"), w::NumBits, "17")}, Error_Row(1, 3274)},
      {"disabled rows are not checked", {With(With(rd, r::Enable, "N"), r::NumBits, "99")}, {}, ""},
      {"an Enable with blanks around is enabled", {With(With(rd, r::Enable, " Y"), r::NumBits, "99")}, {},
       "Error row 1!! [SNMP Read] Num Bits/Bytes must be between 1 and 64 bits"},
      {"two empty descriptions, one per table",
       {With(rd, r::Description, "")}, {With(wr, w::Description, "")}, "Error!! The Descriptions must be all differents"},
      {"descriptions differing in case", {rd}, {With(wr, w::Description, "tEmp")}, ""},
      {"equal descriptions", {rd}, {With(wr, w::Description, "temp")}, Txt(3280)},
      {"a disabled equal description", {rd}, {With(With(wr, w::Description, "temp"), w::Enable, "N")}, ""},
  };
  // Each case builds its own editor through Message, so the cases do not share rows.
  for (const Case& c : cases) EXPECT_EQ(Message(c.read, c.write), c.expected) << c.what;
}

// A Description the MIB module cannot hold is refused at OK, naming the row
// and what it collides with: a name the module defines (trapval<N> for each
// read object), a name of the standard modules a manager loads beside it,
// or the name the module gives another object that has no Description
// (bufferinval<N> / bufferoutval<N>, N its index among the enabled rows).
TEST_F(SNMP_Editor, DescriptionsTheMIBModuleCannotHold) {
  const Cells rd = Read_Row();
  const Cells wr = Write_Row();
  // desc sets the Description column of the read or write table; off untickes Enable, which keeps
  // a row out of every check and out of the N count.
  const auto desc = [](const Cells& row, bool read, const std::string& d) {
    return With(row, read ? int{r::Description} : int{w::Description}, d);
  };
  const auto off = [](const Cells& row) { return With(row, r::Enable, "N"); };
  const std::string own = "is a name the MIB module defines itself";
  const std::string standard = "is a name of a standard module that a manager loads beside the MIB module";
  // These build the start of each message: row, table and quoted Description, with the reason
  // appended.
  const auto read_row = [](int row, const std::string& d) {
    return "Error row " + std::to_string(row) + "!! [SNMP Read] Description \"" + d + "\" ";
  };
  const auto write_row = [](int row, const std::string& d) {
    return "Error row " + std::to_string(row) + "!! [SNMP Write] Description \"" + d + "\" ";
  };
  const Case cases[] = {
      {"the module's data node", {desc(rd, true, "data")}, {}, read_row(1, "data") + own},
      {"a block of the write buffer", {rd}, {desc(wr, false, "bufferoutblk8")}, write_row(1, "bufferoutblk8") + own},
      {"the maker's enterprise node", {desc(rd, true, "qalvex")}, {}, read_row(1, "qalvex") + own},
      {"the notification of read object 1", {rd}, {desc(wr, false, "trapval1")}, write_row(1, "trapval1") + own},
      {"no read object 2, no trapval2", {rd}, {desc(wr, false, "trapval2")}, ""},
      {"the notification of read object 2", {rd, desc(rd, true, "b")}, {desc(wr, false, "trapval2")},
       write_row(1, "trapval2") + own},
      {"a disabled row sends no notification", {rd, off(desc(rd, true, "b"))}, {desc(wr, false, "trapval2")}, ""},
      {"an ASN.1 root", {desc(rd, true, "iso")}, {}, read_row(1, "iso") + standard},
      {"what the module imports", {rd, desc(rd, true, "enterprises")}, {}, read_row(2, "enterprises") + standard},
      {"a standard descriptor in the write table", {rd}, {desc(wr, false, "private")},
       write_row(1, "private") + standard},
      {"a name that only resembles a standard one", {desc(rd, true, "iso1")}, {desc(wr, false, "snmpv2")}, ""},
      {"the name of a read object without a Description, after it", {desc(rd, true, ""), desc(rd, true, "bufferinval1")},
       {}, read_row(2, "bufferinval1") + "is the name the MIB module gives row 1 of [SNMP Read], which has no Description"},
      {"the same, before it", {desc(rd, true, "bufferinval2"), desc(rd, true, "")}, {},
       read_row(1, "bufferinval2") + "is the name the MIB module gives row 2 of [SNMP Read], which has no Description"},
      {"the index counts enabled rows only", {off(desc(rd, true, "x")), desc(rd, true, "")},
       {desc(wr, false, "bufferinval1")},
       write_row(1, "bufferinval1") + "is the name the MIB module gives row 2 of [SNMP Read], which has no Description"},
      {"no object has that index", {off(desc(rd, true, "x")), desc(rd, true, "")}, {desc(wr, false, "bufferinval2")},
       ""},
      {"the name of a write object without a Description", {desc(rd, true, "bufferoutval1")}, {desc(wr, false, "")},
       read_row(1, "bufferoutval1") + "is the name the MIB module gives row 1 of [SNMP Write], which has no Description"},
      {"an object's own fallback name", {desc(rd, true, "bufferinval1")}, {}, ""},
      // Two alike are refused as before, whatever the name; the character test comes first.
      {"two alike", {desc(rd, true, "data")}, {desc(wr, false, "data")}, Txt(3280)},
      {"a capital first", {desc(rd, true, "Data")}, {}, Error_Row(1, 3277)},
  };
  // As in the test above, each case gets a fresh editor.
  for (const Case& c : cases) EXPECT_EQ(Message(c.read, c.write), c.expected) << c.what;
}

// The call returns true when the text is refused; the second argument picks the rule. With 0,
// capitals and digits pass but a blank or non-ASCII byte fails. With 1, a text starting with a
// capital or a digit fails, while "level9X" passes. Empty passes both.
TEST_F(SNMP_Editor, CharacterTest) {
  EXPECT_FALSE(iiot::Check_Error_CommName_Desc("", 0));
  EXPECT_FALSE(iiot::Check_Error_CommName_Desc("", 1));
  EXPECT_FALSE(iiot::Check_Error_CommName_Desc("Public7", 0));
  EXPECT_TRUE(iiot::Check_Error_CommName_Desc("pub lic", 0));
  EXPECT_TRUE(iiot::Check_Error_CommName_Desc("Level", 1));
  EXPECT_TRUE(iiot::Check_Error_CommName_Desc("9level", 1));
  EXPECT_FALSE(iiot::Check_Error_CommName_Desc("level9X", 1));
  EXPECT_TRUE(iiot::Check_Error_CommName_Desc("caf\xC3\xA9", 0));
}

TEST_F(SNMP_Editor, NumbersEnabledRowsAndRoundTripsTheFileExactly) {
  Temp_Dir dir;
  const std::string path = dir.file("SNMP_Trap.xml");
  Headless_Editor e(iiot::SNMP_Trap_Def());
  plat::Message_Recorder rec;
  e.Editor().Show(path);
  // A new project: 256 ticked rows numbered 1 to 256, Position items 0..1439.
  ASSERT_EQ(e.Grid(0).RowCount(), 257);
  ASSERT_EQ(e.Grid(1).RowCount(), 257);
  EXPECT_EQ(e.Grid(0).Cells(0, 256), "256");
  EXPECT_EQ(e.Grid(1).Cells(1, 200), "Y");
  // The Position lists hold the 1440 items "0" to "1439".
  EXPECT_EQ(e.Grid(0).Combo_Items(r::Position).size(), 1440u);
  EXPECT_EQ(e.Grid(1).Combo_Items(w::Position).back(), "1439");

  Type_Row(e.Grid(0), 1, Read_Row());
  Type_Row(e.Grid(0), 2, With(With(With(Read_Row(), r::Enable, "N"), r::Description, "off"), r::On_Timer, ""));
  Type_Row(e.Grid(0), 3, With(Read_Row(), r::Description, "third"));
  // Check_Box_Changed renumbers column 0: enabled rows get 1, 2, 3… in order, and a disabled row
  // is left blank. So row 3 gets 2, and the empty ticked row 4 gets 3.
  e.Editor().Check_Box_Changed(0, r::Enable);
  EXPECT_EQ(e.Grid(0).Cells(0, 1), "1");
  EXPECT_EQ(e.Grid(0).Cells(0, 2), "");
  EXPECT_EQ(e.Grid(0).Cells(0, 3), "2");
  EXPECT_EQ(e.Grid(0).Cells(0, 4), "3");
  ASSERT_TRUE(e.Editor().Ok(path)) << rec.last();
  const std::string text = Read_Text(path);
  // A disabled row is still saved, with every attribute in column order and its empty On Timer
  // kept empty.
  EXPECT_NE(text.find("<row Enable=\"N\" Community_Name=\"public\" Type=\"Int\" On_Change=\"\" On_Command=\"\" "
                      "On_Timer=\"\" Time=\"1000\""),
            std::string::npos)
      << text;

  // A file with one read object, exactly as the editor saves it.
  const std::string exact =
      "<SNMP_Trap><SNMP_Trap_Read><row Enable=\"Y\" Community_Name=\"public\" Type=\"Int\" On_Change=\"\" "
      "On_Command=\"\" On_Timer=\"Y\" Time=\"1000\" Position=\"5\" Bit=\"0\" NumBits=\"16\" Description=\"temp\" "
      "IP_Address=\"192.168.1.125\" Conversion=\"None\" Mnemonic=\"\"/></SNMP_Trap_Read><SNMP_Trap_Write/>"
      "</SNMP_Trap><!--SW_VERSION = 1.000-->";
  // The exact file must come back byte for byte: the fixed attribute order, the empty write
  // section as a self-closing element, and the version comment.
  Write_Text(path, exact);
  e.Editor().Show(path);
  EXPECT_EQ(rec.count(), 0u) << rec.last();
  EXPECT_EQ(Row_Texts(e.Grid(0), 1), Read_Row());
  // The rows below the loaded one stay ticked and keep their numbers.
  EXPECT_EQ(e.Grid(0).Cells(0, 2), "2") << "the empty ticked rows below go on";
  ASSERT_TRUE(e.Editor().Ok(path));
  EXPECT_EQ(Read_Text(path), exact);
}

// The root element's name is not checked ("Any"). A missing Enable loads as "Y", and "y" loads as
// "Y". Missing On Change, On CMD and On Timer load as "N". A missing Conversion loads as "None",
// but one present and empty stays empty.
TEST_F(SNMP_Editor, MissingAttributesTakeTheirDefaults) {
  Temp_Dir dir;
  const std::string path = dir.file("SNMP_Trap.xml");
  Write_Text(path, "<Any><SNMP_Trap_Read><row Community_Name=\"c1\"/><row Enable=\"y\" Community_Name=\"c2\" "
                   "Conversion=\"\"/></SNMP_Trap_Read><SNMP_Trap_Write><row Community_Name=\"w\"/></SNMP_Trap_Write>"
                   "</Any>");
  Headless_Editor e(iiot::SNMP_Trap_Def());
  plat::Message_Recorder rec;
  e.Editor().Show(path);
  EXPECT_EQ(rec.count(), 0u) << rec.last();
  EXPECT_EQ(Row_Texts(e.Grid(0), 1), (Cells{"Y", "c1", "", "N", "N", "N", "", "", "", "", "", "", "None", ""}));
  EXPECT_EQ(Row_Texts(e.Grid(0), 2), (Cells{"Y", "c2", "", "N", "N", "N", "", "", "", "", "", "", "", ""}));
  // A write row missing its attributes takes the same defaults: Enable "Y" and Conversion "None".
  EXPECT_EQ(Row_Texts(e.Grid(1), 1), (Cells{"Y", "w", "", "", "", "", "", "None", ""}));
}

// A row copied in the read table cannot be pasted into the write table: the paste gives message
// 1502 and leaves the target row empty.
TEST_F(SNMP_Editor, RowCommands) {
  Headless_Editor e(iiot::SNMP_Trap_Def());
  plat::Message_Recorder rec;
  e.Editor().Show("");
  Type_Row(e.Grid(0), 1, Read_Row());
  e.Grid(0).Set_Current(2, 1);
  e.Editor().Copy_Row(0);
  e.Grid(1).Set_Current(2, 1);
  e.Editor().Paste_Row(1);
  EXPECT_EQ(rec.last(), Txt(1502));
  EXPECT_EQ(e.Grid(1).Cells(w::Community_Name, 1), "");

  // The queued answer No is given to the delete question; the question still names row 5.
  rec.answers = {plat::Msg_Answer::No};
  e.Grid(0).Set_Current(2, 5);
  e.Editor().Delete_Row(0);
  EXPECT_EQ(rec.last(), "Are you sure to delete the Row number 5");
}

TEST_F(SNMP_Editor, BadFiles) {
  Temp_Dir dir;
  const std::string path = dir.file("SNMP_Trap.xml");
  Headless_Editor e(iiot::SNMP_Trap_Def());
  plat::Message_Recorder rec;
  // Not XML: one error box naming the file, empty tables; OK keeps it as .bak.
  Write_Text(path, "<SNMP_Trap><SNMP_Trap_Read>");
  e.Editor().Show(path);
  ASSERT_EQ(rec.count(), 1u);
  EXPECT_NE(rec.last().find(path), std::string::npos);
  EXPECT_TRUE(e.Editor().Rules()[0].empty());
  ASSERT_TRUE(e.Editor().Ok(path));
  EXPECT_EQ(Read_Text(path + ".bak"), "<SNMP_Trap><SNMP_Trap_Read>");

  // A missing section: one warning naming it; the rules before stay.
  rec.clear();
  Write_Text(path, "<SNMP_Trap><SNMP_Trap_Read><row Enable=\"Y\" Community_Name=\"a\"/></SNMP_Trap_Read></SNMP_Trap>");
  e.Editor().Show(path);
  ASSERT_EQ(rec.count(), 1u);
  EXPECT_EQ(rec.messages[0].kind, plat::Msg_Kind::Warning);
  EXPECT_NE(rec.last().find("SNMP_Trap_Write"), std::string::npos);
  EXPECT_EQ(e.Grid(0).Cells(r::Community_Name, 1), "a");

  // More than 256 rows: the first 256 with one warning.
  rec.clear();
  // Rows are numbered from c0, so the 256th grid row holds "c255"; the 257th row of the file is
  // dropped, with the warning giving the count of 257.
  std::string text = "<SNMP_Trap><SNMP_Trap_Read>";
  for (int i = 0; i < 257; ++i) text += "<row Enable=\"Y\" Community_Name=\"c" + std::to_string(i) + "\"/>";
  Write_Text(path, text + "</SNMP_Trap_Read><SNMP_Trap_Write/></SNMP_Trap>");
  e.Editor().Show(path);
  ASSERT_EQ(rec.count(), 1u);
  EXPECT_EQ(rec.messages[0].kind, plat::Msg_Kind::Warning);
  EXPECT_NE(rec.last().find("257 rules"), std::string::npos);
  EXPECT_EQ(e.Grid(0).Cells(r::Community_Name, 256), "c255");
}
