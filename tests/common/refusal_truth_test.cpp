// The check that a refusal tells the truth about the file it names
// (support/Refusal_Truth.h), on hand-written files of each kind: each form
// the project writes, once true of the file and once untrue. (The forms
// that need the channel editor's placement and a device, the area
// sentences among them: image/refusal_truth_channel_test.cpp.)

#include "support/Refusal_Truth.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/UComon.h"
#include "fieldbus/BACnet_Rules.h"
#include "fieldbus/CAN_Rules.h"
#include "fieldbus/CANopen_Rules.h"
#include "fieldbus/Modbus_Rules.h"
#include "iiot/J1939_NMEA_Rules.h"
#include "iiot/SNMP_Rules.h"
#include "parameters/Form_State.h"
#include "parameters/ParGen_File.h"
#include "parameters/ParGen_Registry.h"
#include "platform/Xml_File.h"
#include "rules/Rule_Frame.h"
#include "support/Test_Support.h"

namespace {

using testsupport::Refusal_Untruths;

// Tests write their files into a temporary directory. File writes a project file and returns its
// path. Lead and Fit build the opening words of a refusal, so each test writes only the part that
// names the entry.
class Refusal_Truth : public testing::Test {
 protected:
  // A project file of `text`.
  std::string File(const std::string& name, const std::string& text) {
    const std::string path = dir_.file(name);
    testsupport::Write_Text(path, text);
    return path;
  }
  // Every message the checker parses opens with these words and the file's path in quotes. The
  // checker then reads the file at that path.
  static std::string Lead(const std::string& path) { return "The project file \"" + path + "\" "; }
  // Fit(p, "x.") gives: The project file "p" holds a value that does not fit: x.
  static std::string Fit(const std::string& path, const std::string& rest) {
    return Lead(path) + "holds a value that does not fit: " + rest;
  }
  testsupport::Temp_Dir dir_;
};

// The untruths of `message` hold each of `words`, and are as many; none for none.
void Expect_Untrue(const std::string& message, std::initializer_list<const char*> words) {
  // Refusal_Untruths returns the untrue statements of a message, one per line, or an empty string
  // when it finds none.
  const std::string untrue = Refusal_Untruths(message);
  // Zero for an empty text, otherwise one more than the number of newlines. For example, "a\nb"
  // counts 2.
  size_t lines = untrue.empty() ? 0 : 1;
  for (const char c : untrue) lines += c == '\n' ? 1 : 0;
  // The count must match exactly, so an extra untruth fails the test just as a missing one does.
  EXPECT_EQ(lines, words.size()) << message << "\n" << untrue;
  // Each word only has to appear somewhere in the untruths, not on a given line.
  for (const char* w : words) EXPECT_NE(untrue.find(w), std::string::npos) << w << "\n" << untrue;
}
void Expect_True(const std::string& message) { EXPECT_EQ(Refusal_Untruths(message), "") << message; }

// A rule file of the editor `def`: each table's section holding `rows[t]`.
std::string Rule_File_Of(const rules::Editor_Def& def, const std::vector<std::string>& rows) {
  // The root element comes first, then each table's section wrapping its rows. Tables beyond the
  // end of rows get an empty section, and a table whose section name is empty puts its rows
  // straight under the root. For example, root R with sections A and B and rows {"<row/>"} gives
  // <R><A><row/></A><B></B></R>.
  std::string text = "<" + def.root + ">";
  for (size_t t = 0; t < def.tables.size(); ++t) {
    const std::string& s = def.tables[t].section;
    const std::string body = t < rows.size() ? rows[t] : std::string();
    text += s.empty() ? body : "<" + s + ">" + body + "</" + s + ">";
  }
  return text + "</" + def.root + ">";
}

// One channel whose values are each out of place in some way: a mode spelled apart from its item,
// a blank value, missing attributes, an element named Code among the events, and a position
// written with a leading blank.
const char* const Channel_Text =
    "<IO-Link><IO-Link_Channels><Channel><IODD_File FileName=\"dev.xml\" Pin4Mode=\"IOLink\" Pin2Pos=\"1438\" "
    "Pin2InType=\"PNP\" Pin4Bit=\"\"/>"
    "<Variables><Variable Index=\"80\" Enable=\"2\"/><Variable Index=\"81\" Value=\" \"/></Variables>"
    "<ProcessData><processDataCondition>5</processDataCondition><ProcessDataIn><PD_Record SubIndex=\"2\" "
    "Position=\" 7\" BitLength=\"16\"/></ProcessDataIn><ProcessDataOut/></ProcessData><Events><Code "
    "Code=\"1\"/><Event Code=\"2\"/></Events></Channel></IO-Link_Channels></IO-Link>";

// Each message in the loop states only what the file holds, so the checker must find nothing
// untrue. This includes messages wrapped in editor words before or after the refusal sentence.
TEST_F(Refusal_Truth, A_Channel_Files_Values) {
  const std::string f = File("IOLink_SetAccess.xml", Channel_Text);
  // True of the file: its texts, blanks, missing attributes, what a text reads as, an item past its area.
  for (const std::string& message : std::vector<std::string>{
           Fit(f, "channel 1, Pin4Mode = IOLink (the field holds one of Disable, IO-Link, DIn or DOut)."),
           "Error in Channel #01!! Variable Index 80 Value Error. " +
               Fit(f, "channel 1, parameter row 1, Enable = 2 (the field holds one of True or False).") +
               " No configuration image was written.",
           Fit(f, "channel 1, parameter row 2, Value is blank (the field holds a text)."),
           Fit(f, "channel 1, parameter row 2, ReadTime is missing from the file (the field holds 0 to 65535)."),
           Fit(f, "channel 1, processDataCondition = 5 (the field holds 0 to 0, the process-data variants of its "
                  "device \"dev.xml\")."),
           Fit(f, "channel 1, Pin2Pos = 1438 (the field holds 0 to 1437); its editor says: Error."),
           Fit(f, "channel 1, event row 1, element = Code (the field holds an Event element)."),
           Fit(f, "channel 1, process-data-in row 1, Position = \" 7\" in the file, read as 7 (the field holds byte 8 "
                  "or a later one, after the data of the channels before it)."),
           Fit(f, "channel 1, process-data-in row 1, Position = \" 7\" and BitLength = 16: the item ends at byte 9, past "
                  "the input area of 8 bytes."),
           Fit(f, "channel 1, event row 2, Position is missing from the file, read as 0 (the field holds byte 8 or a "
                  "later one)."),
           "Error in Channel #02!! ProcessData In Position must start at index #08!",
       })
    Expect_True(message);
  // The element really is Code, so a field that holds a Code element would fit it.
  Expect_Untrue(Fit(f, "channel 1, event row 1, element = Code (the field holds a Code element)."),
                {"says the element is none of \"Code\""});
  // The file holds "IOLink", so a reading of blank is one no reader makes.
  Expect_Untrue(Fit(f, "channel 1, Pin4Mode = IOLink in the file, read as blank (the field holds one of Disable)."),
                {"is read as \"\""});

  // Untrue: a text the entry does not hold, a value inside the range or
  // among the items stated, an entry the file lacks, a reading no reader
  // makes, a form the checker does not know.
  Expect_Untrue(Fit(f, "channel 1, parameter row 1, Enable = yes (the field holds one of True or False)."),
                {"says Enable = \"yes\"; the file holds Enable = \"2\""});
  // A stated item list that holds the file's own text means the value does fit, so the refusal is
  // untrue.
  Expect_Untrue(Fit(f, "channel 1, Pin4Mode = IOLink (the field holds one of Disable, IOLink or DIn)."),
                {"\"IOLink\" spells the item \"IOLink\""});
  // 1438 lies within 0 to 1438, so "does not fit" is false.
  Expect_Untrue(Fit(f, "channel 1, Pin2Pos = 1438 (the field holds 0 to 1438)."), {"1438 lies inside 0 to 1438"});
  // An attribute the element lacks cannot be quoted with a value.
  Expect_Untrue(Fit(f, "channel 1, Pin4Inv = yes (the field holds one of Y or N)."),
                {"the file's element holds no Pin4Inv"});
  // "Is blank" needs the attribute present with only blanks, as row 2's Value=" " is. Row 1 holds
  // Enable="2".
  Expect_Untrue(Fit(f, "channel 1, parameter row 1, Enable is blank (the field holds one of True or False)."),
                {"says Enable is blank; the file holds Enable = \"2\""});
  // Row 1 has no Value at all, which is "missing", not "blank".
  Expect_Untrue(Fit(f, "channel 1, parameter row 1, Value is blank (the field holds a text)."),
                {"says Value is blank; the file's element holds no Value"});
  // Pin4Mode is present, so it cannot be called missing.
  Expect_Untrue(Fit(f, "channel 1, Pin4Mode is missing from the file (the field holds one of Disable or IO-Link)."),
                {"says Pin4Mode is missing from the file; the file holds Pin4Mode = \"IOLink\""});
  // Channel 2 and process-data-in row 2 name entries past the file's single channel and single
  // row.
  Expect_Untrue(Fit(f, "channel 2, Pin4Mode = IOLink (the field holds one of Disable or IO-Link)."),
                {"the file holds 1 channels"});
  Expect_Untrue(Fit(f, "channel 1, process-data-in row 2, Position = 0 (the field holds byte 8 or a later one)."),
                {"its process-data-in list holds 1 rows"});
  // Values are quoted as the file holds them, leading blank included, so a bare 7 is untrue.
  Expect_Untrue(Fit(f, "channel 1, process-data-in row 1, Position = 7 (the field holds byte 8 or a later one)."),
                {"says Position = \"7\"; the file holds Position = \" 7\""});
  // A reading must be one a reader of the field makes. " 7" reads as 7, not as 0x7 or 9.
  Expect_Untrue(Fit(f, "channel 1, process-data-in row 1, Position = \" 7\" in the file, read as 0x7 (the field "
                       "holds 8 to 9)."),
                {"is read as \"0x7\"; its readers take"});
  Expect_Untrue(Fit(f, "channel 1, process-data-in row 1, Position = \" 7\" in the file, read as 9 (the field "
                       "holds 10 to 11)."),
                {"is read as \"9\""});
  // The missing Position is read as 0, so a reading of 3 is untrue.
  Expect_Untrue(Fit(f, "channel 1, event row 2, Position is missing from the file, read as 3 (the field holds "
                       "4 to 7)."),
                {"is read as \"3\""});
  // The checker works out the end byte itself (9 here). An item ending at byte 9 is not past an
  // area of 9 bytes.
  Expect_Untrue(Fit(f, "channel 1, process-data-in row 1, Position = \" 7\" and BitLength = 16: the item ends at byte 9, "
                       "past the input area of 9 bytes."),
                {"past an area of 9 bytes"});
  // A stated end byte other than the one the checker computes is named as untrue.
  Expect_Untrue(Fit(f, "channel 1, process-data-in row 1, Position = \" 7\" and BitLength = 16: the item ends at byte 10, "
                       "past the input area of 8 bytes."),
                {"it ends at byte 9"});
  // The sentence has a known form, but its entry cannot be mapped to a place in the file.
  Expect_Untrue(Fit(f, "the channel's first item, Position = 0 (the field holds 1 to 2)."),
                {"names an entry the checker cannot resolve"});
  // Sentences outside the known forms are reported, never passed as true.
  Expect_Untrue(Fit(f, "channel 1 holds too much."), {"is of a form the checker does not know"});
  Expect_Untrue(Fit(f, "channel 1, Pin2Pos holds 1438."), {"is of a form the checker does not know"});
  Expect_Untrue(Lead(f) + "says something of its own.", {"is of a form the checker does not know"});
  // Nothing can be checked against a path that does not read, so the statement is reported.
  Expect_Untrue(Fit(dir_.file("gone.xml"), "channel 1, Pin2Pos = 1438 (the field holds 0 to 1437)."),
                {"the file cannot be read"});
}

// A file's text that holds the words of another form is quoted as it stands.
TEST_F(Refusal_Truth, A_Text_In_The_Words_Of_Another_Form_Is_The_Files_Own) {
  // The attribute texts contain phrases of other sentence forms. The checker must take them as the
  // quoted value, not parse them as a form. The &quot; entity is compared as a plain quote.
  const std::string f = File("IOLink_SetAccess.xml",
                             "<IO-Link><IO-Link_Channels><Channel><IODD_File/><ProcessData><ProcessDataOut>"
                             "<PD_Record Bit=\"0 in the file, read as 9\" Offset=\"x: the item ends at byte 9\" "
                             "Name=\"The project file &quot;y&quot; says so\"/>"
                             "</ProcessDataOut></ProcessData></Channel>"
                             "</IO-Link_Channels></IO-Link>");
  Expect_True(Fit(f, "channel 1, process-data-out row 1, Bit = 0 in the file, read as 9 (the field holds 0 to 7)."));
  Expect_True(Fit(f, "channel 1, process-data-out row 1, Offset = x: the item ends at byte 9 (the field holds -32768 "
                     "to 32767)."));
  // The message carries the decoded quotes and is judged true.
  Expect_True(Fit(f, "channel 1, process-data-out row 1, Name = The project file \"y\" says so (the field holds a text of "
                     "at most 1 bytes)."));
}

// The counts and the other statements about a channel file as a whole.
TEST_F(Refusal_Truth, A_Channel_Files_Lists_And_Elements) {
  const std::string f = File("IOLink_SetAccess.xml", Channel_Text);
  // A bare refusal claims nothing checkable and passes.
  Expect_True(Lead(f) + "is refused.");
  // Both the count and the limit are wrong, giving two untruths.
  Expect_Untrue(Lead(f) + "holds 3 process-data-in items on IO-Link channel 1; a channel can hold at most 255.",
                {"it holds 1", "is more than a channel holds"});
  // The claim of absence is checked against each file: untrue for the channel file, true for one
  // that lacks the element.
  Expect_Untrue(Lead(f) + "holds no element IO-Link_Channels, so no IO-Link channel to import.", {"it holds one"});
  const std::string without = File("other.xml", "<IO-Link/>");
  Expect_True(Lead(without) + "holds no element IO-Link_Channels, so no IO-Link channel to import.");
  // The channel must exist in the file. Channel 4 does not.
  Expect_True(Lead(f) + "is read at IO-Link channel 1, whose stored lists the channel editor did not read.");
  Expect_Untrue(Lead(f) + "is read at IO-Link channel 4, whose stored lists the channel editor did not read.",
                {"names a channel the file lacks"});
  // "Holds no number" is true of "PNP" but untrue of "80".
  Expect_True(Lead(f) + "holds no number at channel 1, Pin2InType.");
  Expect_Untrue(Lead(f) + "holds no number at channel 1, parameter row 1, Index.", {"the file holds \"80\""});
}

TEST_F(Refusal_Truth, The_Hub_File) {
  std::string digital;
  // Nine digital rows, so digital input 9 lies beyond the hub's 8. Only the first row sets
  // DryContact.
  for (int i = 0; i < 9; ++i) digital += i == 0 ? "<row DryContact=\"1\"/>" : "<row/>";
  const std::string f =
      File("IO_Configuration.xml", "<IO_Set_Access><IO_Digital_Input>" + digital +
                                       "</IO_Digital_Input><IO_Analog_Input><row Type=\"Voltage\" LowRange=\"-10001\"/>"
                                       "<row Type=\"Volts\" LowRange=\"-40000\" HighRange=\"65536\"/></IO_Analog_Input>"
                                       "</IO_Set_Access>");
  Expect_True(Fit(f, "digital input 1, DryContact = 1 (the field holds one of True or False)."));
  Expect_True(Fit(f, "digital input 9 (the hub has 8 digital inputs)."));
  Expect_True(Fit(f, "analog input 1, LowRange = -10001 (the field holds -10000 to 10000)."));
  Expect_True(Fit(f, "analog input 2, Type = Volts (the field holds one of Current or Voltage)."));
  // This gives two untruths: the value is misquoted, and the stated value fits the range anyway.
  Expect_Untrue(Fit(f, "analog input 1, LowRange = -5000 (the field holds -10000 to 10000)."),
                {"the file holds LowRange = \"-10001\"", "-5000 lies inside -10000 to 10000"});
  // Input 8 is within the hub's count, so calling it too many is untrue.
  Expect_Untrue(Fit(f, "digital input 8 (the hub has 8 digital inputs)."), {"is not beyond the hub's 8"});
  // Only two analog rows exist.
  Expect_Untrue(Fit(f, "analog input 3, Type = Voltage (the field holds one of Current or Voltage)."),
                {"its section holds 2 rows"});
  // A level judged by the range of a type the file does not give: its Type spells none.
  Expect_Untrue(Fit(f, "analog input 2, LowRange = -40000 (the field holds -20000 to 20000)."),
                {"for a Type the file does not give: Type = \"Volts\""});
  // The same range for both types, but the unit the editor's words give hangs on the Type.
  Expect_Untrue(Fit(f, "analog input 2, HighRange = 65536 (the field holds 0 to 65535)."),
                {"for a Type the file does not give: Type = \"Volts\""});
}

TEST_F(Refusal_Truth, A_Rule_Files_Values) {
  const rules::Editor_Def& modbus = fieldbus::ModbusM_Def();
  // A comment node sits between the two Read rows and is not counted as a row. The other tables
  // get empty sections from Rule_File_Of.
  const std::string f = File(
      "ModbusM_SetAccess.xml",
      Rule_File_Of(modbus, {"<row Enable=\"Y\" Slave_ID=\"0\"/><!-- c --><row Enable=\"Y\" Slave_ID=\" 7 \" "
                            "Type=\" input register\" Position=\"1499\" NPoint=\"2\" Bit=\"0\"/>"}));
  // Shared opening for the statements about row 2.
  const std::string read = Fit(f, "row 2 of Modbus_Read, ");
  // Editor words before the refusal do not make it untrue.
  Expect_True("Error row 1!! Slave ID must be a value from 1 to 247. " +
              Fit(f, "row 1 of Modbus_Read, Slave_ID = 0 (the field holds 1 to 247)."));
  // A derived value is compared with what the checker computes from the row's own values.
  Expect_True(read + "the last byte of its data = 1500 (the field holds 0 to 1437).");
  Expect_True(Fit(f, "row 1 of Modbus_Read, Type is missing from the file (the field holds one of Coil Status, Input "
                     "Status, Holding Register or Input Register)."));
  // The file's text " 7 " is given with its blanks inside quotes.
  Expect_True(read + "Slave_ID = \" 7 \" (the field holds 1 to 247).");
  // The type text with its leading blank and lower case is read as Input Register. The reading
  // must be one the readers make.
  Expect_True(read + "Type = \" input register\" in the file, read as Input Register (the field holds one of Coil "
                     "Status).");
  // The blanks are dropped and 7 fits 1 to 247, giving two untruths.
  Expect_Untrue(read + "Slave_ID = 7 (the field holds 1 to 247).",
                {"the file holds Slave_ID = \" 7 \"", "7 lies inside 1 to 247"});
  // The blanks of a text show only in quotes.
  Expect_Untrue(read + "Slave_ID =  7  (the field holds 1 to 247).",
                {"gives the file's text \" 7 \" without the quotes that show its blanks"});
  // The item's spelling differs from the file's text, so it must be quoted as the file holds it.
  Expect_Untrue(read + "Type = Input Register (the field holds one of Coil Status).",
                {"the file holds Type = \" input register\""});
  // The reading is wrong, and the stated list holds that very reading, giving two untruths.
  Expect_Untrue(read + "Type = \" input register\" in the file, read as Coil Status (the field holds one of Coil "
                       "Status).",
                {"is read as \"Coil Status\"", "spells the item \"Coil Status\""});
  Expect_Untrue(read + "the last byte of its data = 15 (the field holds 0 to 1437).", {"15 lies inside 0 to 1437"});
  // The Write section exists but holds no rows.
  Expect_Untrue(Fit(f, "row 1 of Modbus_Write, Slave_ID = 0 (the field holds 1 to 247)."),
                {"its section holds 0 rows"});
  Expect_Untrue(Fit(f, "row 3 of Modbus_Read, Slave_ID = 0 (the field holds 1 to 247)."), {"its section holds 2 rows"});
  // A number the range excludes does not fit; one it does not exclude does.
  Expect_True(Fit(f, "row 1 of Modbus_Read, Slave_ID = 0 (the field holds 0 to 3 except 0 and 2)."));
  // 0 is not among the exclusions 2 and 3, so it fits 0 to 3.
  Expect_Untrue(Fit(f, "row 1 of Modbus_Read, Slave_ID = 0 (the field holds 0 to 3 except 2 and 3)."),
                {"0 lies inside 0 to 3"});
  // In an "or" list, 0 is one of the values named.
  Expect_Untrue(Fit(f, "row 1 of Modbus_Read, Slave_ID = 0 (the field holds 1, 0 or 4)."), {"0 is one of 1, 0 or 4"});
  Expect_True(Fit(f, "row 1 of Modbus_Read, Slave_ID = 0 (the field holds 1, 2 or 4)."));

  // The values a check judged together: each as the file holds it, then as read.
  const std::string lead = "Error row 2!! [Modbus Read] Too many bytes. " + Lead(f) + "holds row 2 of Modbus_Read, ";
  // A joint statement gives each value quoted as the file holds it, then an optional quoted
  // reading.
  Expect_True(lead + "Type = \" input register\" in the file, read as \"Input Register\", Position = \"1499\".");
  // Swap is absent from row 2, so calling it missing is true.
  Expect_True(lead + "Swap is missing from the file, Position = \"1499\".");
  Expect_Untrue(lead + "Type = \"Input Register\", Position = \"1499\".",
                {"the file holds Type = \" input register\""});
  Expect_Untrue(lead + "Type = \" input register\" in the file, read as \"Holding Register\", Position = \"1499\".",
                {"is read as \"Holding Register\""});
  // Position is present, and no reader reads a missing value as its text, giving two untruths.
  Expect_Untrue(lead + "Position is missing from the file, read as \"1499\".",
                {"the file holds Position = \"1499\"", "which no reader of it takes"});
  // Row 4 is past the two rows.
  Expect_Untrue(Lead(f) + "holds row 4 of Modbus_Read, Position = \"1\".", {"its section holds 2 rows"});
}

TEST_F(Refusal_Truth, A_Rule_File_Read_As_Another_Number) {
  const rules::Editor_Def& snmp = iiot::SNMP_Trap_Def();
  const std::string f =
      File("SNMP_Trap.xml", Rule_File_Of(snmp, {"<row Enable=\"Y\" Community_Name=\"public\" Type=\"String\" "
                                                "Position=\"5\" Bit=\" 1\" NumBits=\"4\" Description=\"t\"/>"}));
  // The file holds " 1" with a leading blank, read as 1.
  Expect_True(Fit(f, "row 1 of SNMP_Trap_Read, Bit = \" 1\" in the file, read as 1 (the field holds 0)."));
  Expect_Untrue(Fit(f, "row 1 of SNMP_Trap_Read, Bit = 1 (the field holds 0)."), {"the file holds Bit = \" 1\""});
  Expect_Untrue(Fit(f, "row 1 of SNMP_Trap_Read, Bit = \" 1\" in the file, read as 2 (the field holds 0)."),
                {"is read as \"2\""});
  // The reading is wrong, and 0 is in the stated set, giving two untruths.
  Expect_Untrue(Fit(f, "row 1 of SNMP_Trap_Read, Bit = \" 1\" in the file, read as 0 (the field holds 0)."),
                {"is read as \"0\"", "0 is one of 0"});
  // "Placed at" is not a lead-in the checker's forms give.
  Expect_Untrue(Fit(f, "row 1 of SNMP_Trap_Read, Bit = \" 1\" in the file, placed at 1 (the field holds 0)."),
                {"the lead-in does not give"});
}

// What a rule file holds as a whole: its sections, rows and counts.
TEST_F(Refusal_Truth, A_Rule_Files_Sections_And_Counts) {
  const rules::Editor_Def& modbus = fieldbus::ModbusM_Def();
  std::string rows;
  // Three rows, the third disabled. None has a Position attribute.
  for (int i = 0; i < 3; ++i) rows += "<row Enable=\"" + std::string(i == 2 ? "N" : "Y") + "\" Slave_ID=\"1\" Type=\"Coil Status\"/>";
  const std::string f = File("ModbusM_SetAccess.xml", Rule_File_Of(modbus, {rows}));
  // A trailing editor sentence does not spoil the statement.
  Expect_True(Lead(f) + "cannot be loaded: row 2 of Modbus_Read has no attribute Position. The rules loaded before are "
                        "shown.");
  // Row 2 holds Type, so the claim that it lacks it is untrue.
  Expect_Untrue(Lead(f) + "cannot be loaded: row 2 of Modbus_Read has no attribute Type.", {"is missing"});
  Expect_Untrue(Lead(f) + "cannot be loaded: row 7 of Modbus_Read has no attribute Type.", {"names a row the file lacks"});
  // A file with only the Read section.
  const std::string no_write = File("modbus.xml", "<" + modbus.root + "><Modbus_Read/></" + modbus.root + ">");
  Expect_True(Lead(no_write) + "has no section Modbus_Write. No configuration image was written.");
  Expect_Untrue(Lead(no_write) + "has no section Modbus_Read.", {"it has one"});
  // Three rules for two rows is true as stated.
  Expect_True(Lead(f) + "holds more rules than the table has rows (3 rules in Modbus_Read for 2 rows).");
  Expect_Untrue(Lead(f) + "holds more rules than the table has rows (4 rules in Modbus_Read for 2 rows).",
                {"it holds 3"});
  // Three is not more than 512, so the stated row count is untrue.
  Expect_Untrue(Lead(f) + "holds more rules than the table has rows (3 rules in Modbus_Read for 512 rows).",
                {"are more than 512"});
  // This passes while the file holds an enabled rule. With none enabled, the next check shows it
  // untrue.
  Expect_True(Lead(f) + "holds more than 512 enabled Modbus requests; the request table has room for 512.");
  const std::string none = File("none.xml", Rule_File_Of(modbus, {"<row Enable=\"N\" Slave_ID=\"1\" Type=\"Coil Status\"/>"}));
  Expect_Untrue(Lead(none) + "holds more than 512 enabled Modbus requests; the request table has room for 512.",
                {"it holds no enabled rule"});
  // "Is not valid" is accepted when the quoted value matches the file.
  Expect_True(Lead(f) + "cannot be compiled: in row 1 of Modbus_Read the attribute Type holds \"Coil Status\", which "
                        "is not valid.");
  Expect_Untrue(Lead(f) + "cannot be compiled: in row 1 of Modbus_Read the attribute Type holds \"Input Status\", "
                          "which is not valid.",
                {"the file holds Type = \"Coil Status\""});
  Expect_True(Lead(f) + "cannot be compiled: in row 1 of Modbus_Read the attribute NPoint is missing.");
  // The file's text is "Coil Status", and "Input Status" is no reading of it.
  Expect_Untrue(Lead(f) + "cannot be compiled: in row 1 of Modbus_Read the attribute Type holds \"Coil Status\", read "
                          "as \"Input Status\", which is not valid.",
                {"is read as \"Input Status\""});

  // Counts of the CANopen, SNMP, CAN, J1939 and BACnet files.
  const rules::Editor_Def& sdo = fieldbus::SDO_Server_Def();
  // Two rules in the server table.
  const std::string s = File("SDO.xml", Rule_File_Of(sdo, {"<row Index=\"0x2000\" SubIndex=\"1\"/><row Index=\"0x2001\" "
                                                           "SubIndex=\"1\"/>"}));
  Expect_True(Lead(s) + "holds 2 rules in SDO_Read; its CANopen table has room for 1.");
  Expect_Untrue(Lead(s) + "holds 3 rules in SDO_Read; its CANopen table has room for 1.", {"it holds 2"});
  // Two rules are not more than "at most 2".
  Expect_Untrue(Lead(s) + "holds 2 rules in SDO_Read; the EDS describes at most 2 PDOs of each direction",
                {"is more than 2"});
  const rules::Editor_Def& snmp = iiot::SNMP_Trap_Def();
  // Only enabled rows are counted, so two rows with one enabled count as 1.
  const std::string t = File("SNMP.xml", Rule_File_Of(snmp, {"<row Enable=\"Y\" Community_Name=\"a\"/><row "
                                                             "Enable=\"N\" Community_Name=\"b\"/>"}));
  Expect_True(Lead(t) + "holds 1 enabled objects in SNMP_Trap_Read; the gateway takes at most 0.");
  Expect_Untrue(Lead(t) + "holds 2 enabled objects in SNMP_Trap_Read; the gateway takes at most 0.", {"it holds 1"});
  const rules::Editor_Def& can = fieldbus::CAN_Receive_Def();
  const std::string c = File("CAN.xml", Rule_File_Of(can, {"<row Enable=\"Y\" COBID=\"1\"/>"}));
  // As with the request table, the overflow claim holds while an enabled rule exists.
  Expect_True(Lead(c) + "brings the CAN frames to more than 256; the CAN frame table has room for 256.");
  const std::string off = File("CAN_off.xml", Rule_File_Of(can, {"<row Enable=\"N\" COBID=\"1\"/>"}));
  // With the only rule disabled, the same claim is untrue.
  Expect_Untrue(Lead(off) + "brings the CAN frames to more than 256; the CAN frame table has room for 256.",
                {"it holds no enabled rule"});
  const rules::Editor_Def& j1939 = iiot::J1939_Receive_Def();
  // These rows have no Enable attribute, and both are counted.
  const std::string j = File("J1939.xml", Rule_File_Of(j1939, {"<row PGN=\"1\"/><row PGN=\"2\"/>"}));
  Expect_True(Lead(j) + "holds 2 frames; the frame table has room for 1.");
  Expect_Untrue(Lead(j) + "holds 3 frames; the frame table has room for 1.", {"it holds 2"});
  const rules::Editor_Def& bacnet = fieldbus::BACnet_Objects_Def();
  // One row in each of the two tables, counted together as 2.
  const std::string b = File("BACnet.xml", Rule_File_Of(bacnet, {"<row Data_Type=\"Analog Value\"/>",
                                                                 "<row Data_Type=\"Analog Value\"/>"}));
  Expect_True(Lead(b) + "holds 2 BACnet objects; with names of up to 16 characters the gateway takes at most 1.");
  Expect_Untrue(Lead(b) + "holds 3 BACnet objects; with names of up to 16 characters the gateway takes at most 1.",
                {"it holds 2"});
}

TEST_F(Refusal_Truth, ParGen) {
  // PLC_ENABLE holds "true", J1939_TIMEOUT holds " 7 " with blanks, and Blank holds only a blank.
  const std::string f =
      File("ParGen.xml", "<Par_Gen><PLC_ENABLE>true</PLC_ENABLE><J1939_TIMEOUT> 7 </J1939_TIMEOUT><Blank> </Blank>"
                         "</Par_Gen>");
  // A trailing sentence about the window is allowed.
  Expect_True(Fit(f, "the key PLC_ENABLE, value = true (the field holds one of 0 or 1). The window shows not ticked "
                     "in its place."));
  // A key whose text is only a blank is "blank".
  Expect_True(Fit(f, "the key Blank, value is blank (the field holds 4 to 5)."));
  // "is blank": the element holds no text; one the file lacks is missing.
  Expect_Untrue(Fit(f, "the key GONE, value is blank (the field holds 4 to 5)."), {"the file's element holds no value"});
  // PLC_ENABLE holds text, so it is not blank.
  Expect_Untrue(Fit(f, "the key PLC_ENABLE, value is blank (the field holds 4 to 5)."),
                {"the file holds value = \"true\""});
  // The blanks are dropped and 7 fits the range, giving two untruths.
  Expect_Untrue(Fit(f, "the key J1939_TIMEOUT, value = 7 (the field holds 0 to 100000)."),
                {"the file holds value = \" 7 \"", "7 lies inside 0 to 100000"});
  // The key is present, so it cannot be called missing.
  Expect_Untrue(Fit(f, "the key PLC_ENABLE is missing, read as 0 (the field holds 1 to 1)."),
                {"says the key is missing; the file holds it, \"true\""});
  // An absent key holds no value to quote.
  Expect_Untrue(Fit(f, "the key GONE, value = 1 (the field holds 4 to 5)."), {"holds no value"});
  // A key the file lacks, read as the window takes it.
  const pargen::Key_Def* timeout = pargen::Find_Key("J1939_TIMEOUT");
  ASSERT_NE(timeout, nullptr);
  // An empty parameter file, so J1939_TIMEOUT is missing from it.
  const std::string lacking = File("lacking.xml", "<Par_Gen/>");
  Plain_Form_State form;
  pargen::Load_ParGen(lacking, form);
  // The text the window would save for the missing key after loading. The checker must accept that
  // as its reading.
  const std::string taken = pargen::Saved_Text(*timeout, form, Device_Model);
  Expect_True(Fit(lacking, "the key J1939_TIMEOUT is missing, read as " + taken + " (the field holds 100001 to "
                           "100002)."));
  // Any other reading of the missing key is untrue.
  Expect_Untrue(Fit(lacking, "the key J1939_TIMEOUT is missing, read as 123456 (the field holds 100001 to 100002)."),
                {"is read as \"123456\""});
  // Two keys a check judged together.
  const std::string two = "Error Modbus Slave!! Two Stop Bits. " + Lead(f);
  // Two keys judged together may mix a present key with a missing one read as a value.
  Expect_True(two + "holds the key J1939_TIMEOUT, value = \" 7 \" and the key PLC_ENABLE, value = true.");
  Expect_True(two + "holds the key J1939_TIMEOUT, value = \" 7 \" and the key GONE is missing, read as 1.");
  Expect_Untrue(two + "holds the key J1939_TIMEOUT, value = 7 and the key PLC_ENABLE, value = true.",
                {"the file holds value = \" 7 \""});
  // Unquoted blanks around 7 still misquote the file's " 7 ".
  Expect_Untrue(two + "holds the key J1939_TIMEOUT, value =  7  and the key PLC_ENABLE, value = true.",
                {"the file holds value = \" 7 \""});
  // The file holds "true", not 1.
  Expect_Untrue(two + "holds the key J1939_TIMEOUT, value = \" 7 \" and the key PLC_ENABLE, value = 1.",
                {"the file holds value = \"true\""});
}

TEST_F(Refusal_Truth, The_OPC_UA_Client_File) {
  const std::string Read =
      "Enable=\"1\" NodeType=\"Numeric\" NodeID=\"1\" VarType=\"Int16\" NameSpaceIndex=\"0\" VarArray=\"Variable\" "
      "Length=\"0\" OnChange=\"0\" OnCMD=\"0\" OnTimer=\"0\" Time=\"100\" Position=\"0\" StartBit=\"0\" Swap=\"0\" "
      "Swap_Word=\"0\" Swap_All=\"0\" Mnemonic=\"\"";
  // One server holds two read variables, the first unnamed and the second named "t" with Start 9.
  // It also holds one write variable that lacks Length.
  const std::string f = File("OPC_UA_Client.xml",
                             "<OPC_UA_Client><OPC_UA_Server_List><OPC_UA_Server Enable=\"1\" "
                             "ServerAddress=\"opc.tcp://a:4840\" Authorization=\"Anon\" UserName=\"\" Password=\"\" "
                             "Certificate=\"\" PrivateKey=\"\" SecurityType=\"None\" SecurityPolicy=\"None\" "
                             "Mnemonic=\"\"><OPC_UA_Variables><OPC_UA_Read_Var><Variable DisplayName=\"\" " + Read + "/>"
                             "<Variable DisplayName=\"t\" Start=\"9\" " + Read + "/></OPC_UA_Read_Var><OPC_UA_Write_Var>"
                             "<Variable Enable=\"1\" DisplayName=\"Blob\" NodeType=\"Numeric\" NodeID=\"1\" "
                             "VarType=\"ByteString\" NameSpaceIndex=\"0\" OnChange=\"0\" OnCMD=\"0\" OnTimer=\"0\" "
                             "Time=\"100\" Position=\"0\" StartBit=\"0\" Swap=\"0\" Swap_Word=\"0\" Swap_All=\"0\" "
                             "Mnemonic=\"\"/></OPC_UA_Write_Var></OPC_UA_Variables></OPC_UA_Server>"
                             "</OPC_UA_Server_List></OPC_UA_Client>");
  // Statements name the server by number and address, and both are checked.
  const std::string server = "server 1 (opc.tcp://a:4840), ";
  Expect_True(Fit(f, server + "Authorization = Anon (the field holds one of Anonymous, Username and Password or "
                              "Certificate)."));
  Expect_True(Fit(f, server + "read variable 2 (\"t\"), Start = 9 (the field holds 0 to 8)."));
  Expect_True(Fit(f, server + "write variable 1 (\"Blob\"), Length is missing from the file, read as 0 (the field "
                              "holds 1 to 100)."));
  // Length is absent, so it cannot be given a value.
  Expect_Untrue(Fit(f, server + "write variable 1 (\"Blob\"), Length = 0 (the field holds 1 to 100)."),
                {"the file's element holds no Length"});
  // The wrong reading fits the range, giving two untruths.
  Expect_Untrue(Fit(f, server + "write variable 1 (\"Blob\"), Length is missing from the file, read as 5 (the field "
                                "holds 1 to 100)."),
                {"is read as \"5\"", "5 lies inside 1 to 100"});
  // The name in parentheses is checked against the variable's DisplayName, and read variable 1's
  // is empty.
  Expect_Untrue(Fit(f, server + "read variable 1 (\"t\"), Start = 9 (the field holds 0 to 8)."),
                {"the file's read variable 1 is named \"\""});
  Expect_Untrue(Fit(f, "server 1 (opc.tcp://b), Authorization = Anon (the field holds one of Anonymous)."),
                {"the file's server 1 has the address \"opc.tcp://a:4840\""});
  // The server element has no Password2, so "is missing" is true.
  Expect_True(Lead(f) + "cannot be read: in " + server + "the attribute Password2 is missing.");
  Expect_Untrue(Lead(f) + "cannot be read: in " + server + "the attribute Authorization is missing.",
                {"the file holds it"});
  // One read and one write variable is what the file holds.
  Expect_True(Lead(f) + "holds more variables than a table has rows (server 1: 1 read and 1 write variables). Only the "
                        "first 0 are shown.");
  Expect_Untrue(Lead(f) + "holds more variables than a table has rows (server 1: 2 read and 1 write variables). Only "
                          "the first 0 are shown.",
                {"it holds 1 and 1"});
  // A value of a device's description: the range part alone.
  const std::string device = dir_.file("dev.xml");
  // dev.xml is never written, yet the statement passes: for a device's description only the range
  // part is judged.
  Expect_True(Fit(device, "its physical layer, bitrate (COM) = 300 (the field holds 0 to 255)."));
  Expect_Untrue(Fit(device, "its physical layer, bitrate (COM) = 3 (the field holds 0 to 255)."),
                {"3 lies inside 0 to 255"});
}

// What a reader says of a file it cannot read at all.
TEST_F(Refusal_Truth, A_File_That_Cannot_Be_Read) {
  // Unclosed elements, so the file does not load.
  const std::string broken = File("broken.xml", "<IO-Link><IO-Link_Channels>");
  pugi::xml_document doc;
  std::string reason;
  // The load fails and fills reason, which the true message must repeat.
  ASSERT_FALSE(plat::Xml_Load(doc, broken, &reason));
  Expect_True(plat::Cannot_Read_Message(broken, reason) + " No configuration image was written.");
  // A reason other than the loader's own is untrue.
  Expect_Untrue(Lead(broken) + "cannot be read: it is empty.", {"the loader's reason is"});
  const std::string fine = File("fine.xml", "<IO-Link/>");
  // A file that loads cannot be called unreadable.
  Expect_Untrue(Lead(fine) + "cannot be read: it is empty.", {"but it loads"});
  const std::string folder = dir_.file("folder.xml");
  // A directory stands at the file's path.
  std::filesystem::create_directories(folder);
  Expect_True(plat::Not_Regular_File_Message(folder));
  // The message is untrue for a regular file.
  Expect_Untrue(plat::Not_Regular_File_Message(fine), {"it is one"});
}

// The EtherCAT import's words about the rows it imports.
TEST_F(Refusal_Truth, The_Import_Of_Channel_Rows) {
  const std::string f = File("IOLink_SetAccess.xml", Channel_Text);
  // 300 passes 256, so the claim of too many rows holds.
  Expect_True(Lead(f) + "gives more rows than the tables have (300 Slave To Master, 2 Master To Slave, 256 rows each): "
                        "only the first 256 of each table were imported.");
  // Neither 3 nor 2 passes 256, so the same claim is untrue.
  Expect_Untrue(Lead(f) + "gives more rows than the tables have (3 Slave To Master, 2 Master To Slave, 256 rows each): "
                          "only the first 256 of each table were imported.",
                {"neither count passes 256"});
}

}  // namespace
