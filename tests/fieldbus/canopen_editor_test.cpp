// The CANopen PDO, SDO client and SDO server editors over plain grids: the
// checks of OK with their exact messages, the files they write and load, and
// the row commands.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fieldbus/CANopen_Rules.h"
#include "platform/Messages.h"
#include "rules/support/Rule_Test.h"
#include "support/Test_Support.h"

using namespace testsupport;
using ruletest::Headless_Editor;
using ruletest::Row_Texts;
using ruletest::Type_Row;
using Row = std::vector<std::string>;

namespace {

// The message of the first failing check with the read / receive rows in
// table 0 and the write / transmit rows in table 1; "" when all pass.
std::string Check(const rules::Editor_Def& def, const std::vector<Row>& first, const std::vector<Row>& second = {}) {
  // Each call builds its own editor, so no case sees rows typed by another; Show runs with an
  // empty path before any row is typed.
  Headless_Editor e(def);
  e.Editor().Show("");
  // Vector entry r goes to grid row r + 1 because row 0 holds no data: the PDO grid has 31 rows
  // for 30 PDOs, and the thirtieth PDO is read back from Cells(1, 30).
  for (size_t r = 0; r < first.size(); ++r) Type_Row(e.Grid(0), static_cast<int>(r) + 1, first[r]);
  for (size_t r = 0; r < second.size(); ++r) Type_Row(e.Grid(1), static_cast<int>(r) + 1, second[r]);
  // Only the message is compared, so an empty string means every row in both tables passed, and a
  // failing case names the first failure only.
  const auto failure = e.Editor().Check();
  return failure ? failure->message : std::string();
}

// Receive PDO: COB-ID, Dimension, B1..B8, TimeOut, Mnemonic.
Row Rx(std::string cob, std::string dim, std::vector<std::string> bytes, std::string timeout = "0") {
  // The row always has 12 entries, one per PDO grid column after the leading column 0 (ColCount is
  // 13). For example, Rx("1", "1", {"0"}) gives "1", "1", "0", seven empty addresses, "0" and an
  // empty Mnemonic.
  Row r = {cob, dim};
  // resize pads a short byte list with empty cells and drops any entries past the eighth, so every
  // address column is typed even when the case gives fewer.
  bytes.resize(8);
  r.insert(r.end(), bytes.begin(), bytes.end());
  r.push_back(timeout);
  r.push_back("");
  return r;
}
// Transmit PDO: COB-ID, Dimension, B1..B8, Send Time, On Change, Mnemonic.
Row Tx(std::string cob, std::string dim, std::vector<std::string> bytes, std::string time = "0", std::string on = "") {
  // The time argument lands in the slot Rx uses for TimeOut, which in the transmit table is Send
  // Time. On Change is then inserted before the Mnemonic, giving 13 entries for the 14-column
  // transmit grid.
  Row r = Rx(cob, dim, bytes, time);
  r.insert(r.end() - 1, on);
  return r;
}
// SDO client read: Device, Index, SubIndex, NByte, Poll Time, B1..B4, Mnemonic.
Row Cr(std::string dev, std::string index, std::string sub, std::string n, std::string poll, Row bytes) {
  // This gives 10 entries for the 11-column read grid, with the address list padded or cut to four
  // like Rx does with eight.
  Row r = {dev, index, sub, n, poll};
  bytes.resize(4);
  r.insert(r.end(), bytes.begin(), bytes.end());
  r.push_back("");
  return r;
}
// SDO client write: as read with On Change after Poll Time.
Row Cw(std::string dev, std::string index, std::string sub, std::string n, std::string poll, Row bytes,
       std::string on = "") {
  Row r = Cr(dev, index, sub, n, poll, bytes);
  // Index 5 is the slot just after Poll Time, so the write row has 11 entries for its 12-column
  // grid.
  r.insert(r.begin() + 5, on);
  return r;
}
// SDO server: Index, SubIndex, NByte, B1..B4, Mnemonic.
Row Sv(std::string index, std::string sub, std::string n, Row bytes) {
  // Both server tables share this 8-entry shape for their 9-column grids, so one helper fills
  // either table.
  Row r = {index, sub, n};
  bytes.resize(4);
  r.insert(r.end(), bytes.begin(), bytes.end());
  r.push_back("");
  return r;
}

// first holds the rows for table 0, and second the rows for table 1. message is the exact expected
// text, or "" when every check should pass.
struct Case {
  const char* what;
  std::vector<Row> first, second;
  std::string message;
};

void Run_Cases(const rules::Editor_Def& def, const std::vector<Case>& cases) {
  // Builtin_Texts is called before any message is compared, as in every test here that matches
  // exact message texts.
  ruletest::Builtin_Texts();
  for (const Case& c : cases) {
    // All cases share one EXPECT line, so the trace is what names the failing case in the test
    // output.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Check(def, c.first, c.second), c.message);
  }
}

// These prefixes only fit failures in the first data row; the blank-row case spells out its row 3
// message in full.
const std::string RX = "Error row 1!! [Receive PDO] ";
const std::string TX = "Error row 1!! [Transmit PDO] ";

}  // namespace

TEST(CanopenEditorChecks, PDO) {
  // Each failing value sits one step past a limit: COB-ID up to 0x7FF, Dimension 1 to 8, addresses
  // 0 to 1439, TimeOut up to 65535, Send Time up to 100000000. Empty cells and "None" fail like
  // out-of-range numbers. Addresses past the Dimension are not read at all, so "abc" passes.
  // 4294967297 is 2^32 + 1, which would read as a valid 1 if cut to 32 bits; it fails instead. A
  // blank row 2 does not end the scan.
  Run_Cases(fieldbus::PDO_Def(),
      {{"hex COB-ID and full frame", {Rx("0x181", "8", {"0", "1", "2", "3", "4", "5", "6", "1439"}, "65535")}, {}, ""},
       {"COB-ID 0x800", {Rx("0x800", "1", {"0"})}, {}, RX + "COB-ID must be between 0x000 and 0x7FF"},
       {"Dimension 9", {Rx("1", "9", {"0"})}, {}, RX + "Dimension must be between 1 and 8"},
       {"Dimension 0", {Rx("1", "0", {"0"})}, {}, RX + "Dimension must be between 1 and 8"},
       {"address 1440", {Rx("1", "1", {"1440"})}, {}, RX + "Address Byte1 must be between 0 and 1439"},
       {"empty Add B1", {Rx("1", "1", {""})}, {}, RX + "Address Byte1 must be between 0 and 1439"},
       {"empty Add B3 with Dimension 3", {Rx("1", "3", {"0", "1", ""})}, {}, RX + "Address Byte3 must be between 0 and 1439"},
       {"None is no position", {Rx("1", "2", {"0", "None"})}, {}, RX + "Address Byte2 must be between 0 and 1439"},
       {"Add B3 beyond Dimension 2", {Rx("1", "2", {"0", "1", "abc"})}, {}, ""},
       {"TimeOut 65536", {Rx("1", "1", {"0"}, "65536")}, {}, RX + "TimeOut must be between 0 and 65535"},
       {"empty TimeOut", {Rx("1", "1", {"0"}, "")}, {}, RX + "TimeOut must be between 0 and 65535"},
       {"Send Time 100000001", {}, {Tx("1", "1", {"0"}, "100000001")}, TX + "Send Time must be between 0 and 100000000"},
       {"Send Time 0", {}, {Tx("1", "1", {"0"}, "0", "Y")}, ""},
       {"transmit Add B8", {}, {Tx("1", "8", {"0", "0", "0", "0", "0", "0", "0", "-1"})},
        TX + "Address Byte8 must be between 0 and 1439"},
       {"transmit COB-ID", {}, {Tx("2048", "1", {"0"})}, TX + "COB-ID must be between 0x000 and 0x7FF"},
       // Numbers beyond 32 bits are refused as the image refuses them.
       {"COB-ID 2^32 + 1", {Rx("4294967297", "1", {"0"})}, {}, RX + "COB-ID must be between 0x000 and 0x7FF"},
       {"Dimension 2^32 + 1", {Rx("1", "4294967297", {"0"})}, {}, RX + "Dimension must be between 1 and 8"},
       {"Send Time 2^32", {}, {Tx("1", "1", {"0"}, "4294967296")}, TX + "Send Time must be between 0 and 100000000"},
       {"rows after a blank key are checked", {Rx("1", "1", {"0"}), {}, Rx("1", "0", {"0"})}, {},
        "Error row 3!! [Receive PDO] Dimension must be between 1 and 8"}});
}

TEST(CanopenEditorChecks, SDOClient) {
  // Table 0 reports as SDO Read and table 1 as SDO Write, so the same bound is tried in each table
  // where both enforce it.
  const std::string R = "Error row 1!! [SDO Read] ", W = "Error row 1!! [SDO Write] ";
  // Poll Time must be at least 1 only for reads; a write with 0 passes. N Byte sets how many
  // addresses are checked: N Byte 2 checks B1 and B2, and N Byte 1 ignores a 9999 in B2. N Byte 3
  // fails even though every address is "x", so N Byte is judged before the addresses. 0x100001000
  // is 2^32 + 0x1000, which would read as a valid 0x1000 if cut to 32 bits.
  Run_Cases(fieldbus::SDO_Client_Def(),
      {{"valid read", {Cr("127", "0x1000", "255", "4", "100000000", {"0", "1", "2", "1439"})}, {}, ""},
       {"Device ID 0", {Cr("0", "0x2000", "1", "1", "1", {"0"})}, {}, R + "Device ID must be between 1 and 127"},
       {"Device ID 128", {Cr("128", "0x2000", "1", "1", "1", {"0"})}, {}, R + "Device ID must be between 1 and 127"},
       {"write Device ID 0", {}, {Cw("0", "0x2000", "1", "1", "0", {"0"})}, W + "Device ID must be between 1 and 127"},
       {"write Device ID 128", {}, {Cw("128", "0x2000", "1", "1", "0", {"0"})}, W + "Device ID must be between 1 and 127"},
       {"Index 0xFFF", {Cr("1", "0xFFF", "1", "1", "1", {"0"})}, {}, R + "Index must be between 0x1000 and 0xFFFF"},
       {"SubIndex 256", {Cr("1", "0x1000", "256", "1", "1", {"0"})}, {}, R + "SubIndex must be between 0x00 and 0xFF"},
       {"N Byte 3 before any address", {Cr("1", "0x1000", "0", "3", "1", {"x", "x", "x", "x"})}, {},
        R + "N Byte must be 1 or 2 or 4"},
       {"read Poll Time 0", {Cr("1", "0x1000", "0", "1", "0", {"0"})}, {}, R + "Poll Time must be between 1 and 100000000"},
       {"write Poll Time 0", {}, {Cw("1", "0x1000", "0", "1", "0", {"0"})}, ""},
       {"N Byte 2 with empty Add Byte3/4", {Cr("1", "0x1000", "0", "2", "1", {"0", "1"})}, {}, ""},
       {"N Byte 2 empty Add Byte2", {Cr("1", "0x1000", "0", "2", "1", {"0", ""})}, {},
        R + "Address Byte2 must be between 0 and 1439"},
       {"N Byte 4 empty Add Byte4", {}, {Cw("1", "0x1000", "0", "4", "1", {"0", "1", "2", ""})},
        W + "Address Byte4 must be between 0 and 1439"},
       {"N Byte 1 ignores Add Byte2", {Cr("1", "0x1000", "0", "1", "1", {"0", "9999"})}, {}, ""},
       {"Poll Time 2^32 + 1", {Cr("1", "0x1000", "0", "1", "4294967297", {"0"})}, {},
        R + "Poll Time must be between 1 and 100000000"},
       {"Index 2^32 + 0x1000", {}, {Cw("1", "0x100001000", "0", "1", "0", {"0"})},
        W + "Index must be between 0x1000 and 0xFFFF"}});
}

TEST(CanopenEditorChecks, SDOServer) {
  const std::string R = "Error row 1!! [SDO in Read] ", W = "Error row 1!! [SDO in Write] ";
  // The server index range 0x2000 to 0x5FFF holds in both tables. The same Index/SubIndex pair in
  // both tables is not a check failure, and with N Byte 4 the third address, 1440, is the one
  // reported.
  Run_Cases(fieldbus::SDO_Server_Def(),
      {{"0x2000 and 0x5FFF", {Sv("0x2000", "0", "1", {"0"}), Sv("0x5FFF", "255", "1", {"0"})}, {}, ""},
       {"0x1FFF", {Sv("0x1FFF", "0", "1", {"0"})}, {}, R + "Index must be between 0x2000 and 0x5FFF"},
       {"0x6000", {Sv("0x6000", "0", "1", {"0"})}, {}, R + "Index must be between 0x2000 and 0x5FFF"},
       {"write 0x1FFF", {}, {Sv("0x1FFF", "0", "1", {"0"})}, W + "Index must be between 0x2000 and 0x5FFF"},
       {"write 0x6000", {}, {Sv("0x6000", "0", "1", {"0"})}, W + "Index must be between 0x2000 and 0x5FFF"},
       {"a pair in both tables", {Sv("0x2000", "1", "1", {"0"})}, {Sv("0x2000", "1", "1", {"1"})}, ""},
       {"N Byte 8", {Sv("0x2000", "0", "8", {"0"})}, {}, R + "N Byte must be 1 or 2 or 4"},
       {"N Byte 4 Add Byte3", {}, {Sv("0x2000", "0", "4", {"0", "1", "1440", "3"})},
        W + "Address Byte3 must be between 0 and 1439"}});
}

TEST(CanopenEditorFiles, EmptyFilesAndExactTexts) {
  ruletest::Builtin_Texts();
  Temp_Dir dir;
  // The recorder collects each message box raised while it lives, so the count and last text show
  // what Show and Ok reported.
  plat::Message_Recorder rec;
  {
    const std::string path = dir.file("PDO_CANopen.xml");
    Headless_Editor e(fieldbus::PDO_Def());
    e.Editor().Show(path);
    // 31 grid rows leave 30 data rows after row 0; the transmit grid is one column wider for On
    // Change.
    EXPECT_EQ(e.Grid(0).RowCount(), 31);
    EXPECT_EQ(e.Grid(0).ColCount(), 13);
    EXPECT_EQ(e.Grid(1).ColCount(), 14);
    ASSERT_TRUE(e.Editor().Ok(path));
    // Empty tables are saved as self-closed sections, followed by the trailing comment every saved
    // file here carries.
    EXPECT_EQ(Read_Text(path), "<PDO_CANopen><Receive_PDO/><Transmit_PDO/></PDO_CANopen><!--SW_VERSION = 1.008-->");
    Type_Row(e.Grid(0), 1, Rx("0x181", "2", {"10", "11"}, "100"));
    Type_Row(e.Grid(1), 1, Rx("0x201", "1", {"40"}, "1000"));  // On Change never touched
    // The ampersand checks that the saved attribute is escaped as &amp;.
    e.Grid(1).Set_Cells(fieldbus::pdo_transmit::Mnemonic, 1, "a&b");
    ASSERT_TRUE(e.Editor().Ok(path)) << rec.last();
    // Every column is written as an attribute in grid order, empty ones too, so a reload sees each
    // cell.
    EXPECT_EQ(Read_Text(path),
              "<PDO_CANopen><Receive_PDO><row COB-ID=\"0x181\" Dimension=\"2\" Address_B1=\"10\" Address_B2=\"11\" "
              "Address_B3=\"\" Address_B4=\"\" Address_B5=\"\" Address_B6=\"\" Address_B7=\"\" Address_B8=\"\" "
              "TimeOut=\"100\" Mnemonic=\"\"/></Receive_PDO><Transmit_PDO><row COB-ID=\"0x201\" Dimension=\"1\" "
              "Address_B1=\"40\" Address_B2=\"\" Address_B3=\"\" Address_B4=\"\" Address_B5=\"\" Address_B6=\"\" "
              "Address_B7=\"\" Address_B8=\"\" Send_Time=\"1000\" On_Change=\"\" Mnemonic=\"a&amp;b\"/>"
              "</Transmit_PDO></PDO_CANopen><!--SW_VERSION = 1.008-->");
    // Missing attributes load empty cells, On Change too.
    Write_Text(path, "<X><Receive_PDO><row COB-ID=\"5\"/></Receive_PDO><Transmit_PDO><row COB-ID=\"6\"/></Transmit_PDO></X>");
    // The root here is X, not PDO_CANopen, and the count of 0 below shows the root name raises no
    // message; only the section names matter.
    e.Editor().Show(path);
    EXPECT_EQ(rec.count(), 0u) << rec.last();
    // Row_Texts returns the 13 cells after column 0 of the 14-column transmit grid. Only COB-ID
    // came from the file; every missing attribute loaded as an empty cell.
    EXPECT_EQ(Row_Texts(e.Grid(1), 1), (Row{"6", "", "", "", "", "", "", "", "", "", "", "", ""}));
  }
  {
    const std::string path = dir.file("SDO_Client_CANopen.xml");
    Headless_Editor e(fieldbus::SDO_Client_Def());
    e.Editor().Show(path);
    // 257 rows give 256 data rows for SDO client objects.
    EXPECT_EQ(e.Grid(0).RowCount(), 257);
    EXPECT_EQ(e.Grid(0).ColCount(), 11);
    EXPECT_EQ(e.Grid(1).ColCount(), 12);
    Type_Row(e.Grid(1), 1, Cw("5", "0x2000", "1", "2", "0", {"20", "21"}));
    ASSERT_TRUE(e.Editor().Ok(path)) << rec.last();
    // On_Change follows Poll_Time in the file, matching the column order Cw types.
    EXPECT_EQ(Read_Text(path),
              "<SDO_Client_CANopen><SDO_Read/><SDO_Write><row Device_ID=\"5\" Index=\"0x2000\" SubIndex=\"1\" "
              "NByte=\"2\" Poll_Time=\"0\" On_Change=\"\" Address_B1=\"20\" Address_B2=\"21\" Address_B3=\"\" "
              "Address_B4=\"\" Mnemonic=\"\"/></SDO_Write></SDO_Client_CANopen><!--SW_VERSION = 1.008-->");
  }
  {
    const std::string path = dir.file("SDO_Server_CANopen.xml");
    Headless_Editor e(fieldbus::SDO_Server_Def());
    e.Editor().Show(path);
    // 501 rows give 500 data rows per server table.
    EXPECT_EQ(e.Grid(0).RowCount(), 501);
    EXPECT_EQ(e.Grid(1).ColCount(), 9);
    Type_Row(e.Grid(0), 1, Sv("0x2000", "1", "1", {"7"}));
    ASSERT_TRUE(e.Editor().Ok(path)) << rec.last();
    EXPECT_EQ(Read_Text(path),
              "<SDO_Server_CANopen><SDO_Read><row Index=\"0x2000\" SubIndex=\"1\" NByte=\"1\" Address_B1=\"7\" "
              "Address_B2=\"\" Address_B3=\"\" Address_B4=\"\" Mnemonic=\"\"/></SDO_Read><SDO_Write/>"
              "</SDO_Server_CANopen><!--SW_VERSION = 1.008-->");
  }
}

TEST(CanopenEditorFiles, MissingSectionAndOversizedFiles) {
  ruletest::Builtin_Texts();
  Temp_Dir dir;
  plat::Message_Recorder rec;
  const std::string path = dir.file("PDO_CANopen.xml");
  // No Transmit_PDO: one box naming file and section; the receive rows stay; OK keeps the old file.
  Write_Text(path, "<PDO_CANopen><Receive_PDO><row COB-ID=\"1\" Dimension=\"1\" Address_B1=\"0\" TimeOut=\"0\"/>"
                   "</Receive_PDO></PDO_CANopen>");
  Headless_Editor e(fieldbus::PDO_Def());
  e.Editor().Show(path);
  // Exactly one box is raised, and it must name both the file path and the missing section.
  ASSERT_EQ(rec.count(), 1u);
  EXPECT_NE(rec.last().find(path), std::string::npos) << rec.last();
  EXPECT_NE(rec.last().find("Transmit_PDO"), std::string::npos) << rec.last();
  // The Receive_PDO rows that did load stay in the grid despite the missing section.
  EXPECT_EQ(e.Grid(0).Cells(1, 1), "1");
  ASSERT_TRUE(e.Editor().Ok(path));
  // Only the existence of the backup is checked, not its content.
  EXPECT_TRUE(std::filesystem::exists(path + ".bak"));

  // 31 receive PDOs: the first 30 shown, one warning.
  std::string rows;
  // COB-IDs run 1 to 31, so the row that holds a given COB-ID shows whether rows keep file order.
  for (int i = 0; i < 31; ++i) rows += "<row COB-ID=\"" + std::to_string(i + 1) + "\"/>";
  Write_Text(path, "<PDO_CANopen><Receive_PDO>" + rows + "</Receive_PDO><Transmit_PDO/></PDO_CANopen>");
  // Clearing the recorded messages makes the count below cover only this Show.
  rec.messages.clear();
  e.Editor().Show(path);
  ASSERT_EQ(rec.count(), 1u);
  EXPECT_NE(rec.last().find("31"), std::string::npos) << rec.last();
  // Row 30 holding COB-ID 30 shows the first 30 rows are kept in order and only the 31st is
  // dropped.
  EXPECT_EQ(e.Grid(0).Cells(1, 30), "30");
}

TEST(CanopenEditorRows, DeleteAsksInsertMarksNothingPasteOnlyInItsTable) {
  ruletest::Builtin_Texts();
  // The same row commands run on all three editor defs; the trace names the window of the def that
  // failed.
  for (const rules::Editor_Def* def : {&fieldbus::PDO_Def(), &fieldbus::SDO_Client_Def(), &fieldbus::SDO_Server_Def()}) {
    SCOPED_TRACE(def->window);
    Headless_Editor e(*def);
    plat::Message_Recorder rec;
    e.Editor().Show("");
    // Only the first column of rows 3 and 4 is typed, which is enough to tell the two rows apart
    // after a delete.
    Type_Row(e.Grid(0), 3, {"1"});
    Type_Row(e.Grid(0), 4, {"2"});
    e.Grid(0).Set_Current(2, 3);
    // The queued Yes answers the confirmation that Delete_Row asks; without it the delete would
    // have no answer to act on.
    rec.answers.push_back(plat::Msg_Answer::Yes);
    e.Editor().Delete_Row(0);
    EXPECT_EQ(rec.last(), "Are you sure to delete the Row number 3");
    // Row 4's "2" moved up into row 3, so the delete removed the row and shifted the rows below
    // it.
    EXPECT_EQ(e.Grid(0).Cells(1, 3), "2");
    e.Editor().Insert_Row(0);
    // The row inserted at the current row 3 has every cell after column 0 empty, so Insert_Row
    // writes no marker or default.
    EXPECT_EQ(Row_Texts(e.Grid(0), 3), Row(static_cast<size_t>(e.Grid(0).ColCount() - 1), ""));
    // Copy in the first table, paste in the second: 1502.
    e.Grid(0).Set_Current(1, 4);
    // Row 4 now holds "2" again, pushed down by the insert, so a non-empty row is copied.
    e.Editor().Copy_Row(0);
    e.Grid(1).Set_Current(1, 1);
    e.Editor().Paste_Row(1);
    // The copied row is refused in the other table: the error is shown and the target cell stays
    // empty.
    EXPECT_EQ(rec.last(), "Error!!! Copy a valid row before Paste it");
    EXPECT_EQ(e.Grid(1).Cells(1, 1), "");
  }
}
