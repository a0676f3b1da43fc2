// The Modbus RTU and Modbus TCP master rule editors over plain grids: the
// checks of OK with their exact messages, the files they load and write, and
// the row commands across their two tables.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fieldbus/Modbus_Rules.h"
#include "platform/Messages.h"
#include "rules/support/Rule_Test.h"
#include "support/Test_Support.h"

using namespace testsupport;
using ruletest::Headless_Editor;
using ruletest::Row_Texts;
using ruletest::Type_Row;
using Row = std::vector<std::string>;

namespace {

// One request with every field; the row makers lay it out per table.
struct Req {
  // A default Req is an enabled Holding Register request that passes every check of both editors,
  // as the "valid" case shows, so each case overrides only the fields it tests. C++20 designated
  // initializers must name these fields in declaration order; reordering the members breaks any
  // case whose designators then appear out of that order.
  std::string enable = "Y", ip = "192.168.1.10", port = "502", slave = "1", type = "Holding Register",
              address = "0", npoint = "1", poll = "1000", on_change = "N", on_cmd = "N", max_error = "0",
              position = "0", bit = "", swap = "N", swap_word = "N", mnemonic = "";
};
// Lays out the 13 cells of an RTU read row in grid order, starting at grid column 1 because column
// 0 holds the row number. The blank before the mnemonic keeps that column empty, as in the loaded
// rows, where the stored topic is not shown.
Row Rtu_Read(const Req& q) {
  return {q.enable, q.slave, q.type, q.address, q.npoint, q.poll, q.max_error, q.position, q.bit, q.swap,
          q.swap_word, "", q.mnemonic};
}
// Lays out the 14 cells of an RTU write row: On Change and On CMD follow Poll Time, and no blank
// column precedes the mnemonic.
Row Rtu_Write(const Req& q) {
  return {q.enable, q.slave,     q.type,     q.address, q.npoint, q.poll,      q.on_change,
          q.on_cmd, q.max_error, q.position, q.bit,     q.swap,   q.swap_word, q.mnemonic};
}
// Lays out the TCP read row: the same cells as the RTU read row with the IP address and port after
// Enable, 15 cells in all.
Row Tcp_Read(const Req& q) {
  return {q.enable,   q.ip,        q.port, q.slave, q.type,      q.address, q.npoint, q.poll,
          q.max_error, q.position, q.bit,  q.swap,  q.swap_word, "",        q.mnemonic};
}
// Lays out the TCP write row: the RTU write cells with the IP address and port after Enable, 16
// cells in all.
Row Tcp_Write(const Req& q) {
  return {q.enable,    q.ip,        q.port,     q.slave, q.type, q.address,   q.npoint, q.poll,
          q.on_change, q.on_cmd,    q.max_error, q.position, q.bit, q.swap, q.swap_word, q.mnemonic};
}

// The first failure when `rows` are typed into table `table` ("" when OK may save).
std::string Check(const rules::Editor_Def& def, int table, const std::vector<Row>& rows) {
  // A fresh editor for each call keeps rows typed by one case out of the next.
  Headless_Editor e(def);
  e.Editor().Show("");
  // Grid row 0 is above the first rule, because row 512 is numbered "512". So rows[r] is typed
  // into grid row r + 1, and the third Row of a case becomes "Error row 3".
  for (size_t r = 0; r < rows.size(); ++r) Type_Row(e.Grid(table), static_cast<int>(r) + 1, rows[r]);
  // Check reports only the first failing row. A case with several rows therefore tests which row
  // is found, not all of them.
  const auto failure = e.Editor().Check();
  return failure ? failure->message : std::string();
}

// One check case: a label for the failure trace, the table index (0 for read, 1 for write), the
// rows typed from grid row 1 on, and the exact message expected, or "" when OK may save.
struct Case {
  const char* what;
  int table;
  std::vector<Row> rows;
  std::string message;
};

void Run_Cases(const rules::Editor_Def& def, const std::vector<Case>& cases) {
  // Runs first, as in every test here, before any editor is built.
  ruletest::Builtin_Texts();
  for (const Case& c : cases) {
    // SCOPED_TRACE adds the case label to any failure. EXPECT_EQ does not stop the loop, so one
    // run reports every failing case.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Check(def, c.table, c.rows), c.message);
  }
}

// Takes q by value, so the base request a test passes in stays unchanged. The member pointer picks
// the one field to replace; for example, With(hr, &Req::position, "1251") is hr with only Position
// changed.
Req With(Req q, std::string Req::*field, std::string value) {
  q.*field = std::move(value);
  return q;
}

// The prefixes for a failure in row 1 of the read table and of the write table. Cases in other
// rows spell out the whole message.
const std::string RR = "Error row 1!! [Modbus Read] ";
const std::string RW = "Error row 1!! [Modbus Write] ";

}  // namespace

// Positions run from 0 to 1499 here, 1500 bytes. 125 registers of two bytes at Position 1250 fill
// bytes 1250 to 1499 exactly, so Position 1251 runs one byte past the end. 2000 coils from bit 0
// take 250 bytes, also ending at byte 1499. Starting at bit 1 needs 2001 bits, 251 bytes, one byte
// too many.
TEST(ModbusEditorChecks, RtuReadTable) {
  const Req hr{.npoint = "125", .position = "1250"};
  const Req coil{.type = "Coil Status", .npoint = "2000", .position = "1250", .bit = "0"};
  // Every case uses table 0. The last three show that a rule with Enable "N" skips all checks,
  // even with Slave ID 999, while "y" and " Y " count as enabled.
  Run_Cases(fieldbus::ModbusM_Def(),
            {{"registers up to the last byte", 0, {Rtu_Read(hr)}, ""},
             {"one byte past the memory", 0, {Rtu_Read(With(hr, &Req::position, "1251"))},
              RR + "Too many bytes to save starting from the Position indicate"},
             {"bits up to the last byte", 0, {Rtu_Read(coil)}, ""},
             {"the Start Bit pushes one byte further", 0, {Rtu_Read(With(coil, &Req::bit, "1"))},
              RR + "Too many bytes to save starting from the Position indicate"},
             {"hexadecimal Slave ID", 0, {Rtu_Read(Req{.slave = "x10"})}, ""},
             // Blanks around a number are taken, as the image takes them.
             {"Slave ID with a trailing blank", 0, {Rtu_Read(Req{.slave = "5 "})}, ""},
             {"Slave ID 248", 0, {Rtu_Read(Req{.slave = "248"})}, RR + "Slave ID must be between 1 and 247"},
             {"Slave ID 0 in row 3", 0, {Rtu_Read({}), Rtu_Read({}), Rtu_Read(Req{.slave = "0"})},
              "Error row 3!! [Modbus Read] Slave ID must be between 1 and 247"},
             {"Type not an item", 0, {Rtu_Read(Req{.type = "Foo"})},
              RR + "Type must be Coil Status or Input Status or Holding Register or Input Register"},
             {"Type empty", 0, {Rtu_Read(Req{.type = ""})},
              RR + "Type must be Coil Status or Input Status or Holding Register or Input Register"},
             {"Type in other case", 0, {Rtu_Read(Req{.type = "input register"})}, ""},
             {"Address", 0, {Rtu_Read(Req{.address = "65536"})}, RR + "Address must be between 0 and 65535"},
             {"NPoint of registers", 0, {Rtu_Read(Req{.npoint = "126"})}, RR + "NPoint must be between 1 and 125"},
             {"NPoint of status bits", 0, {Rtu_Read(Req{.type = "Input Status", .npoint = "2001", .bit = "0"})},
              RR + "NPoint must be between 1 and 2000"},
             {"Poll Time 999", 0, {Rtu_Read(Req{.poll = "999"})},
              RR + "Poll Time must be between 1000 and 100000000"},
             {"Max Error", 0, {Rtu_Read(Req{.max_error = "-1"})},
              RR + "Max Error must be between 0 and 100000000"},
             {"Position from a file", 0, {Rtu_Read(Req{.position = "1500"})},
              RR + "Position must be between 0 and 1499"},
             {"status without Start Bit", 0, {Rtu_Read(Req{.type = "Coil Status", .bit = ""})},
              RR + "Bit must be between 0 and 7"},
             {"Start Bit 9", 0, {Rtu_Read(Req{.type = "Coil Status", .bit = "9"})},
              RR + "Bit must be between 0 and 7"},
             // A register type stores its Start Bit as given, in its 16-bit field.
             {"registers take no Start Bit", 0, {Rtu_Read(Req{.bit = "9"})}, ""},
             {"register Start Bit 65535", 0, {Rtu_Read(Req{.bit = "65535"})}, ""},
             {"register Start Bit 65536", 0, {Rtu_Read(Req{.bit = "65536"})},
              "Error row 1!! [Modbus Read] Start Bit must be a whole number from 0 to 65535"},
             {"register Start Bit not a number", 0, {Rtu_Read(Req{.bit = "q"})},
              "Error row 1!! [Modbus Read] Start Bit must be a whole number from 0 to 65535"},
             {"Type with blanks around it", 0, {Rtu_Read(Req{.type = " Coil Status ", .bit = "0"})}, ""},
             {"Poll Time of 2^32", 0, {Rtu_Read(Req{.poll = "4294967296"})},
              RR + "Poll Time must be between 1000 and 100000000"},
             {"Position blank", 0, {Rtu_Read(Req{.position = ""})}, RR + "Position must be between 0 and 1499"},
             {"disabled rule", 0, {Rtu_Read(Req{.enable = "N", .slave = "999"})}, ""},
             {"Enable \"y\" is Y", 0, {Rtu_Read(Req{.enable = "y", .slave = "999"})},
              RR + "Slave ID must be between 1 and 247"},
             {"Enable trimmed", 0, {Rtu_Read(Req{.enable = " Y ", .slave = "999"})},
              RR + "Slave ID must be between 1 and 247"}});
}

// The write table has tighter NPoint limits than the read table: 123 registers and 1968 coils. It
// also takes Poll Time 0. In the "last byte" case, 2 registers are 4 bytes, so Position 1497 would
// need bytes 1497 to 1500, past 1499. That failure uses the "read" wording even in the write
// table.
TEST(ModbusEditorChecks, RtuWriteTable) {
  Run_Cases(fieldbus::ModbusM_Def(),
            {{"NPoint 124", 1, {Rtu_Write(Req{.npoint = "124"})}, RW + "NPoint must be between 1 and 123"},
             {"coils up to 1968", 1, {Rtu_Write(Req{.type = "Coil Status", .npoint = "1969", .bit = "0"})},
              RW + "NPoint must be between 1 and 1968"},
             {"Poll Time 0", 1, {Rtu_Write(Req{.poll = "0"})}, ""},
             {"Holding Register without Start Bit", 1, {Rtu_Write(Req{.npoint = "2"})}, ""},
             {"Type Input Status is no write type", 1, {Rtu_Write(Req{.type = "Input Status"})},
              RW + "Type must be Coil Status or Holding Register"},
             {"coil without Start Bit", 1, {Rtu_Write(Req{.type = "Coil Status"})}, RW + "Bit must be between 0 and 7"},
             {"last byte", 1, {Rtu_Write(Req{.npoint = "2", .position = "1497"})},
              RW + "Too many bytes to read starting from the Position indicate"},
             {"disabled", 1, {Rtu_Write(Req{.enable = "N", .slave = "0"})}, ""},
             {"read table first", 1, {Rtu_Write(Req{.slave = "0"})}, RW + "Slave ID must be between 1 and 247"}});
}

TEST(ModbusEditorChecks, TcpTables) {
  // TCP positions run from 0 to 1437, 1438 bytes. 125 registers of two bytes at Position 1188 end
  // exactly at byte 1437, and Position 1189 runs one past it.
  const Req hr{.npoint = "125", .position = "1188"};
  // The last two cases differ in Position and Start Bit. 1968 coils from bit 0 are 246 bytes, so
  // Position 1191 ends inside the memory. At Position 1192 with Start Bit 1, 1969 bits need 247
  // bytes, which end past byte 1437. A blank write Poll Time reports the range 0 to 100000000,
  // while the read table's lower bound is 1000.
  Run_Cases(fieldbus::ModbusTCPM_Def(),
            {{"valid", 0, {Tcp_Read({})}, ""},
             {"five parts", 0, {Tcp_Read(Req{.ip = "192.168.1.2.3"})},
              RR + "Slave IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
             {"three parts", 0, {Tcp_Read(Req{.ip = "192.168.1"})},
              RR + "Slave IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
             {"300", 0, {Tcp_Read(Req{.ip = "192.168.1.300"})},
              RR + "Slave IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
             {"hexadecimal parts", 0, {Tcp_Read(Req{.ip = "0xC0.168.1.1"})}, ""},
             {"Port 65536", 0, {Tcp_Read(Req{.port = "65536"})}, RR + "Port must be between 0 and 65535"},
             {"Port 0", 0, {Tcp_Read(Req{.port = "0"})}, ""},
             {"Poll Time 500", 0, {Tcp_Read(Req{.poll = "500"})},
              RR + "Poll Time must be between 1000 and 100000000"},
             {"last byte 1437", 0, {Tcp_Read(hr)}, ""},
             {"last byte 1438", 0, {Tcp_Read(With(hr, &Req::position, "1189"))},
              RR + "Too many bytes to save starting from the Position indicate"},
             {"Position 1438 from a file", 0, {Tcp_Read(Req{.position = "1438"})},
              RR + "Position must be between 0 and 1437"},
             {"TCP checks an enabled \"y\" rule", 0, {Tcp_Read(Req{.enable = "y", .ip = "1.2.3"})},
              RR + "Slave IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
             {"Start Bit 9", 0, {Tcp_Read(Req{.type = "Input Status", .bit = "9"})}, RR + "Bit must be between 0 and 7"},
             {"two rules alike", 0, {Tcp_Read({}), Tcp_Read({})}, ""},
             {"write Port", 1, {Tcp_Write(Req{.port = "65536"})}, RW + "Port must be between 0 and 65535"},
             {"write Poll Time 0", 1, {Tcp_Write(Req{.poll = "0"})}, ""},
             {"write IP", 1, {Tcp_Write(Req{.ip = ""  ".1.2.3"})},
              RW + "Slave IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
             // The parts of an address are taken with blanks around them, as the image takes them.
             {"address with blanks", 0, {Tcp_Read(Req{.ip = " 10 . 0.0x0.5 "})}, ""},
             {"address part -1", 0, {Tcp_Read(Req{.ip = "10.-1.0.5"})},
              RR + "Slave IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
             {"write Port blank", 1, {Tcp_Write(Req{.port = ""})}, RW + "Port must be between 0 and 65535"},
             {"write Poll Time blank", 1, {Tcp_Write(Req{.poll = ""})},
              RW + "Poll Time must be between 0 and 100000000"},
             {"write Max Error not a number", 1, {Tcp_Write(Req{.max_error = "x"})},
              RW + "Max Error must be between 0 and 100000000"},
             {"write Type Foo", 1, {Tcp_Write(Req{.type = "Foo"})}, RW + "Type must be Coil Status or Holding Register"},
             {"write coils", 1, {Tcp_Write(Req{.type = "Coil Status", .npoint = "1968", .position = "1191", .bit = "0"})},
              ""},
             {"write last byte", 1,
              {Tcp_Write(Req{.type = "Coil Status", .npoint = "1968", .position = "1192", .bit = "1"})},
              RW + "Too many bytes to read starting from the Position indicate"}});
}

// The IP address of a TCP request: four numbers of 0 to 255 (in the
// program's integer forms) joined by dots, blanks around them taken.
TEST(ModbusEditorChecks, IpAddressTest) {
  // Takes the first value domain of the IP address column in the TCP read table. If that column
  // had no domain, .at(0) would throw and the test would stop there.
  const Value_Domain& address =
      fieldbus::ModbusTCPM_Def().tables[0].columns[fieldbus::modbus_tcp_read::IP_Address].domains.at(0).domain;
  // Blanks at either end and the prefixed number forms shown here are accepted in any of the four
  // parts.
  for (const char* valid : {"192.168.1.125", "0.0.0.0", "255.255.255.255", " 1.2.3.4", "1.2.3.4 ", "$A.0x1.x2.3"})
    EXPECT_TRUE(Read_Domain(address, std::string(valid)).ok()) << valid;
  // Rejected: an empty text, three or five parts, a part over 255, an empty part between dots,
  // letters and a negative part.
  for (const char* invalid : {"", "192.168.1", "192.168.1.2.3", "192.168.1.256", "1..2.3", "a.b.c.d", "-1.2.3.4"})
    EXPECT_FALSE(Read_Domain(address, std::string(invalid)).ok()) << invalid;
}

// ---- Files -------------------------------------------------------------------

TEST(ModbusEditorFiles, NoFileShowsEmptyTablesAndOkWritesTwoEmptySections) {
  // With no file at the path, Show must record no message and fill both tables with blank rules.
  ruletest::Builtin_Texts();
  Temp_Dir dir;
  const std::string path = dir.file("ModbusM_SetAccess.xml");
  Headless_Editor e(fieldbus::ModbusM_Def());
  plat::Message_Recorder rec;
  e.Editor().Show(path);
  EXPECT_EQ(rec.count(), 0u);
  // Both tables get 512 rule rows below row 0. The last one is numbered, ticked as enabled and
  // otherwise empty.
  for (int t = 0; t < 2; ++t) {
    EXPECT_EQ(e.Grid(t).RowCount(), 513);
    EXPECT_EQ(e.Grid(t).Cells(0, 512), "512");
    EXPECT_EQ(e.Grid(t).Cells(1, 512), "Y");
    EXPECT_EQ(e.Grid(t).Cells(2, 512), "");
  }
  // The position lists hold the memory's positions.
  const auto positions = e.Grid(0).Combo_Items(fieldbus::modbus_read::Position);
  // 1500 positions, 0 to 1499, match the RTU memory size used by the range checks above.
  ASSERT_EQ(positions.size(), 1500u);
  EXPECT_EQ(positions.front(), "0");
  EXPECT_EQ(positions.back(), "1499");
  EXPECT_EQ(e.Grid(1).Combo_Items(fieldbus::modbus_write::Bit).back(), "7");
  // OK on blank tables still writes the file: both sections empty, followed by the version
  // comment.
  ASSERT_TRUE(e.Editor().Ok(path));
  EXPECT_EQ(Read_Text(path), "<EtherNetIP_to_Modbus><Modbus_Read/><Modbus_Write/></EtherNetIP_to_Modbus>"
                             "<!--SW_VERSION = 1.000-->");

  // The TCP editor's position lists end at 1437, in line with its smaller memory.
  Headless_Editor tcp(fieldbus::ModbusTCPM_Def());
  tcp.Editor().Show(dir.file("none.xml"));
  EXPECT_EQ(tcp.Grid(1).Combo_Items(fieldbus::modbus_tcp_write::Position).back(), "1437");
}

TEST(ModbusEditorFiles, LoadDefaultsAndTheStoredTopic) {
  ruletest::Builtin_Texts();
  Temp_Dir dir;
  const std::string path = dir.file("ModbusM_SetAccess.xml");
  // The read row lacks Enable, Swap and SwapWord. The write row lacks OnCMD and SwapWord. Both
  // load with the defaults checked below.
  Write_Text(path,
             "<EtherNetIP_to_Modbus><Modbus_Read>"
             "<row Slave_ID=\"1\" Type=\"Holding Register\" Address=\"0\" NPoint=\"1\" PollTime=\"1000\" "
             "MaxError=\"0\" Position=\"0\" Bit=\"\" Index_Topic=\"7\" Mnemonic=\"m &amp; n\"/>"
             "</Modbus_Read><Modbus_Write>"
             "<row Enable=\"N\" Slave_ID=\"2\" Type=\"Coil Status\" Address=\"5\" NPoint=\"16\" PollTime=\"0\" "
             "OnChange=\"Y\" MaxError=\"0\" Position=\"3\" Bit=\"4\" Swap=\"Y\" Mnemonic=\"\"/>"
             "</Modbus_Write></EtherNetIP_to_Modbus><!--SW_VERSION = 1.000-->");
  Headless_Editor e(fieldbus::ModbusM_Def());
  plat::Message_Recorder rec;
  e.Editor().Show(path);
  // On failure, the last recorded message is printed to show what the load reported.
  EXPECT_EQ(rec.count(), 0u) << rec.last();
  // Enable "Y", Swap and SwapWord "N" when missing; the topic is not shown;
  // the older form's hidden columns are empty where the row gave none.
  EXPECT_EQ(Row_Texts(e.Grid(0), 1),
            (Row{"Y", "1", "Holding Register", "0", "1", "1000", "0", "0", "", "N", "N", "", "m & n", "", "", "", ""}));
  EXPECT_EQ(Row_Texts(e.Grid(1), 1),
            (Row{"N", "2", "Coil Status", "5", "16", "0", "Y", "N", "0", "3", "4", "Y", "N", "", "", "", "", ""}));
  // OK rewrites every attribute: the defaults are filled in, the topic is written as -1 instead of
  // the stored 7, and "&" is escaped back to "&amp;".
  ASSERT_TRUE(e.Editor().Ok(path));
  EXPECT_EQ(Read_Text(path),
            "<EtherNetIP_to_Modbus><Modbus_Read>"
            "<row Enable=\"Y\" Slave_ID=\"1\" Type=\"Holding Register\" Address=\"0\" NPoint=\"1\" "
            "PollTime=\"1000\" MaxError=\"0\" Position=\"0\" Bit=\"\" Swap=\"N\" SwapWord=\"N\" Index_Topic=\"-1\" "
            "Mnemonic=\"m &amp; n\"/></Modbus_Read><Modbus_Write>"
            "<row Enable=\"N\" Slave_ID=\"2\" Type=\"Coil Status\" Address=\"5\" NPoint=\"16\" PollTime=\"0\" "
            "OnChange=\"Y\" OnCMD=\"N\" MaxError=\"0\" Position=\"3\" Bit=\"4\" Swap=\"Y\" SwapWord=\"N\" "
            "Mnemonic=\"\"/></Modbus_Write></EtherNetIP_to_Modbus><!--SW_VERSION = 1.000-->");
  // A file that loaded fully is overwritten with no backup. After a partial load, the next test
  // shows the old text kept in ".bak".
  EXPECT_FALSE(std::filesystem::exists(path + ".bak"));
}

TEST(ModbusEditorFiles, AMissingRequiredAttributeStopsTheLoadAndOkKeepsTheOldFile) {
  ruletest::Builtin_Texts();
  Temp_Dir dir;
  const std::string path = dir.file("ModbusM_SetAccess.xml");
  const std::string row = "Slave_ID=\"1\" Type=\"Holding Register\" Address=\"0\" NPoint=\"1\" MaxError=\"0\" "
                          "Position=\"0\" Bit=\"\" Mnemonic=\"\"";
  // Only the middle row lacks PollTime, so the load stops at row 2 and never reaches row 3.
  const std::string text = "<EtherNetIP_to_Modbus><Modbus_Read><row PollTime=\"1000\" " + row + "/><row " + row +
                           "/><row PollTime=\"2000\" " + row +
                           "/></Modbus_Read><Modbus_Write/></EtherNetIP_to_Modbus>";
  Write_Text(path, text);
  Headless_Editor e(fieldbus::ModbusM_Def());
  plat::Message_Recorder rec;
  e.Editor().Show(path);
  // The one error message names the file, the row and the missing attribute.
  ASSERT_EQ(rec.count(), 1u);
  EXPECT_EQ(rec.messages[0].kind, plat::Msg_Kind::Error);
  for (const char* part : {path.c_str(), "row 2", "PollTime"}) EXPECT_NE(rec.last().find(part), std::string::npos) << part;
  // Column 6 is Poll Time, so row 1, read before the stop, holds its full values.
  EXPECT_EQ(e.Grid(0).Cells(6, 1), "1000");
  // The stopped row keeps the cells read before the missing attribute.
  EXPECT_EQ(ruletest::Row_Texts(e.Grid(0), 2),
            (std::vector<std::string>{"Y", "1", "Holding Register", "0", "1", "", "", "", "", "", "", "", "", "", "",
                                      "", ""}));
  // Row 3 stays empty, which shows that nothing after the stopped row is read.
  EXPECT_EQ(e.Grid(0).Cells(2, 3), "");
  EXPECT_TRUE(e.Editor().Partial_Load());
  // OK checks it as it stands; completed, it is saved and the old file kept.
  EXPECT_FALSE(e.Editor().Ok(path));
  EXPECT_EQ(rec.last(), "Error row 2!! [Modbus Read] Poll Time must be between 1000 and 100000000");
  // Fill in Poll Time, Max Error and Position, columns 6 to 8, which the stopped row never read.
  e.Grid(0).Set_Cells(6, 2, "2000");
  e.Grid(0).Set_Cells(7, 2, "0");
  e.Grid(0).Set_Cells(8, 2, "2");
  // Once the table passes, OK saves it and keeps the old text in ".bak".
  ASSERT_TRUE(e.Editor().Ok(path)) << rec.last();
  EXPECT_EQ(Read_Text(path + ".bak"), text);

  // A missing section stops the load the same way.
  Write_Text(path, "<EtherNetIP_to_Modbus><Modbus_Read><row PollTime=\"1000\" " + row + "/></Modbus_Read>"
                   "</EtherNetIP_to_Modbus>");
  // The recorder is cleared so the count below covers this load only.
  rec.messages.clear();
  e.Editor().Show(path);
  ASSERT_EQ(rec.count(), 1u);
  EXPECT_NE(rec.last().find("Modbus_Write"), std::string::npos) << rec.last();
  // The read section loads before the missing write section is reported.
  EXPECT_EQ(e.Grid(0).Cells(2, 1), "1");
  EXPECT_TRUE(e.Editor().Partial_Load());

  // A write row without OnChange stops; one without OnCMD shows "N".
  Headless_Editor tcp(fieldbus::ModbusTCPM_Def());
  const std::string w = "IP_Address=\"1.2.3.4\" Port=\"502\" Slave_ID=\"1\" Type=\"Holding Register\" Address=\"0\" "
                        "NPoint=\"1\" PollTime=\"0\" MaxError=\"0\" Position=\"0\" Bit=\"\" Mnemonic=\"\"";
  // The root element here is "R", and the load still reaches the rows. Row 1 has OnChange but no
  // OnCMD; row 2 lacks OnChange.
  Write_Text(path, "<R><Modbus_Read/><Modbus_Write><row OnChange=\"N\" " + w + "/><row " + w +
                   "/></Modbus_Write></R>");
  rec.messages.clear();
  tcp.Editor().Show(path);
  ASSERT_EQ(rec.count(), 1u);
  EXPECT_NE(rec.last().find("OnChange"), std::string::npos) << rec.last();
  // A missing OnCMD is not an error: row 1 shows it as "N".
  EXPECT_EQ(tcp.Grid(1).Cells(fieldbus::modbus_tcp_write::OnCMD, 1), "N");
  // The stopped row keeps what was read before OnChange.
  EXPECT_EQ(tcp.Grid(1).Cells(fieldbus::modbus_tcp_write::IP_Address, 2), "1.2.3.4");
  EXPECT_EQ(tcp.Grid(1).Cells(fieldbus::modbus_tcp_write::PollTime, 2), "0");
  EXPECT_EQ(tcp.Grid(1).Cells(fieldbus::modbus_tcp_write::OnChange, 2), "");
  EXPECT_EQ(tcp.Grid(1).Cells(fieldbus::modbus_tcp_write::Position, 2), "");
}

TEST(ModbusEditorFiles, TcpEnableTheReaderTakesLoadsTicked) {
  ruletest::Builtin_Texts();
  Temp_Dir dir;
  const std::string path = dir.file("ModbusTCPM_SetAccess.xml");
  const std::string row = "IP_Address=\"1.2.3.4\" Port=\"502\" Slave_ID=\"1\" Type=\"Holding Register\" "
                          "Address=\"0\" NPoint=\"1\" PollTime=\"1000\" MaxError=\"0\" Position=\"0\" Bit=\"\" "
                          "Mnemonic=\"\"";
  // Enable values are read without regard to case and with blanks trimmed, so "y" and " Y" load
  // ticked and "n" loads as "N".
  Write_Text(path, "<R><Modbus_Read><row Enable=\"y\" " + row + "/><row Enable=\" Y\" " + row +
                       "/><row Enable=\"n\" " + row + "/></Modbus_Read><Modbus_Write/></R>");
  Headless_Editor e(fieldbus::ModbusTCPM_Def());
  e.Editor().Show(path);
  // Column 1 is Enable, and rows 1 to 3 match the three stored rows in order.
  EXPECT_EQ(e.Grid(0).Cells(1, 1), "Y");
  EXPECT_EQ(e.Grid(0).Cells(1, 2), "Y");
  EXPECT_EQ(e.Grid(0).Cells(1, 3), "N");
}

TEST(ModbusEditorRows, PasteNeedsACopyInTheSameTableAndShowing) {
  ruletest::Builtin_Texts();
  Headless_Editor e(fieldbus::ModbusM_Def());
  plat::Message_Recorder rec;
  e.Editor().Show("");
  // Row 1 of the read table is copied from a current cell in that row.
  Type_Row(e.Grid(0), 1, Rtu_Read({}));
  e.Grid(0).Set_Current(2, 1);
  e.Editor().Copy_Row(0);
  e.Grid(1).Set_Current(2, 1);
  // Pasting into the write table fails: a copy works only in the table it came from.
  e.Editor().Paste_Row(1);
  ASSERT_EQ(rec.count(), 1u);
  EXPECT_EQ(rec.last(), "Error!!! Copy a valid row before Paste it");
  // Within the read table the copy pastes ...
  e.Grid(0).Set_Current(2, 2);
  // The same copy pastes into read row 2 and makes it equal to row 1.
  e.Editor().Paste_Row(0);
  EXPECT_EQ(Row_Texts(e.Grid(0), 2), Row_Texts(e.Grid(0), 1));
  // ... until the window is shown again.
  e.Editor().Show("");
  e.Grid(0).Set_Current(2, 2);
  e.Editor().Paste_Row(0);
  EXPECT_EQ(rec.last(), "Error!!! Copy a valid row before Paste it");
  // Insert Row marks the new row enabled.
  e.Grid(1).Set_Current(3, 4);
  // Inserting at write row 4 leaves a new row there with Enable "Y".
  e.Editor().Insert_Row(1);
  EXPECT_EQ(e.Grid(1).Cells(1, 4), "Y");
}
