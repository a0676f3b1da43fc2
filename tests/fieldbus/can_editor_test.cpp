// The CAN receive and send frame editors over plain grids: the checks of OK
// with their exact messages, the files they load and write, and the row
// commands.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fieldbus/CAN_Rules.h"
#include "platform/Messages.h"
#include "rules/support/Rule_Test.h"
#include "support/Test_Support.h"

using namespace testsupport;
using ruletest::Check_Message;
using ruletest::Headless_Editor;
using ruletest::Row_Texts;
using ruletest::Type_Row;
using Row = std::vector<std::string>;

namespace {

// The exact Type combo texts; the checks and the saved files compare with them.
const std::string A = "2.0A (11 bits)";
const std::string B = "2.0B (29 bits)";

// A receive rule: Enable, CobID, Type, Dimension, TimeOut, Byte1..Byte8, Mnemonic.
Row Rec(std::string cobid, std::string type, std::string dim, std::string timeout = "0",
        std::vector<std::string> bytes = {}, std::string enable = "Y") {
  // Builds the 14 receive cells. The grid has 15 columns, the first being the row column.
  Row r = {enable, cobid, type, dim, timeout};
  // Pads the bytes that were not given with empty cells, so callers list only the bytes they care
  // about.
  bytes.resize(8);
  r.insert(r.end(), bytes.begin(), bytes.end());
  // An empty Mnemonic ends the row.
  r.push_back("");
  return r;
}
// A send rule: Enable, CobID, Type, Dimension, OnChange, OnCMD, OnTimer, Time, Byte1..Byte8, Mnemonic.
Row Snd(std::string cobid, std::string type, std::string dim, std::string on_timer = "N", std::string time = "",
        std::vector<std::string> bytes = {}) {
  // Enable, OnChange and OnCMD are fixed at Y, Y and N; with 8 bytes and the Mnemonic that makes
  // the 17 send cells.
  Row r = {"Y", cobid, type, dim, "Y", "N", on_timer, time};
  bytes.resize(8);
  r.insert(r.end(), bytes.begin(), bytes.end());
  r.push_back("");
  return r;
}

struct Case {
  const char* what;
  std::vector<Row> rows;
  std::string message;
};

// The definition comes first here, and Check_Message types the rows and returns the first failure
// or "".
void Run_Cases(const rules::Editor_Def& def, const std::vector<Case>& cases) {
  ruletest::Builtin_Texts();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Check_Message(def, c.rows), c.message);
  }
}

// The prefix for a failure on grid row 1.
const std::string R1 = "Error row 1!! ";

}  // namespace

TEST(CanEditorChecks, ReceiveTable) {
  // The 11-bit range 0..2047 is 0x000..0x7FF.
  const std::string cob11 = R1 + "CobID must be between 0 and 2047";
  const std::string cob29 = R1 + "CobID must be between 0x00000000 and 0x1FFFFFFF";
  // Type decides the CobID range: 2048 fails under 2.0A and passes under 2.0B, and 2.0B stops at
  // 536870911 (0x1FFFFFFF). An empty Type counts as 11 bits. Only Byte1..ByteN with N = Dimension
  // are checked, so Byte3 = 5000 passes with Dimension 2 but fails with Dimension 3. The failing
  // row is named by its grid row, so the blank row 2 still counts in "row 4".
  Run_Cases(fieldbus::CAN_Receive_Def(),
            {
                {"11 bits, 2048", {Rec("2048", A, "1")}, cob11},
                {"29 bits, 2048", {Rec("2048", B, "1")}, ""},
                {"29 bits, 536870911", {Rec("536870911", B, "1")}, ""},
                {"29 bits, 536870912", {Rec("536870912", B, "1")}, cob29},
                {"hexadecimal 0x7FF", {Rec("0x7FF", A, "1")}, ""},
                {"hexadecimal $7FF and X7FF", {Rec("$7FF", A, "1"), Rec("X7FF", A, "1")}, ""},
                {"0x800 under 11 bits", {Rec("0x800", A, "1")}, cob11},
                {"empty Type is an 11-bit identifier", {Rec("2048", "", "1")}, cob11},
                {"Type with blanks around 2.0B", {Rec("2048", " " + B + " ", "1")}, ""},
                {"negative CobID", {Rec("-1", B, "1")}, cob29},
                {"Dimension 0", {Rec("1", A, "0")}, R1 + "Dimension must be between 1 and 8"},
                {"Dimension 9", {Rec("1", A, "9")}, R1 + "Dimension must be between 1 and 8"},
                {"Dimension empty", {Rec("1", A, "")}, R1 + "Dimension must be between 1 and 8"},
                {"TimeOut 100000000", {Rec("1", A, "8", "100000000")}, ""},
                {"TimeOut 100000001", {Rec("1", A, "8", "100000001")},
                 R1 + "TimeOut must be between 0 and 100000000 milliseconds"},
                {"Byte3 beyond Dimension 2", {Rec("1", A, "2", "0", {"1", "2", "5000"})}, ""},
                {"Byte3 within Dimension 3", {Rec("1", A, "3", "0", {"1", "2", "5000"})},
                 R1 + "Byte3 must be between 0 and 1439 or None"},
                {"None, blank and empty pass", {Rec("1", A, "3", "0", {"None", " None ", ""})}, ""},
                {"none in lower case", {Rec("1", A, "1", "0", {" none "})}, ""},
                {"1439 and 1440", {Rec("1", A, "8", "0", {"0", "1439", "0", "0", "0", "0", "0", "1440"})},
                 R1 + "Byte8 must be between 0 and 1439 or None"},
                {"a disabled rule is not checked", {Rec("abc", A, "0", "x", {}, "N")}, ""},
                {"Enable y is checked", {Rec("abc", A, "1", "0", {}, " y ")}, cob11},
                // Numbers beyond 32 bits are refused as the image refuses them, never taken as a default.
                {"CobID 2^32 under 29 bits", {Rec("4294967296", B, "1")}, cob29},
                {"Dimension 2^32 + 1", {Rec("1", A, "4294967297")}, R1 + "Dimension must be between 1 and 8"},
                {"Dimension abc", {Rec("1", A, "abc")}, R1 + "Dimension must be between 1 and 8"},
                {"TimeOut empty", {Rec("1", A, "1", "")}, R1 + "TimeOut must be between 0 and 100000000 milliseconds"},
                {"TimeOut 2^32", {Rec("1", A, "1", "4294967296")},
                 R1 + "TimeOut must be between 0 and 100000000 milliseconds"},
                {"Byte1 2^32 + 1439", {Rec("1", A, "1", "0", {"4294968735"})},
                 R1 + "Byte1 must be between 0 and 1439 or None"},
                {"blanks around a number", {Rec(" 7 ", A, " 1 ", " 0 ", {" 9 "})}, ""},
                // A Type the list does not offer (a hand-edited file): the frame's generic message.
                {"Type 2.0C", {Rec("1", "2.0C", "1")}, R1 + "Type must be one of 2.0A (11 bits) or 2.0B (29 bits)"},
                {"Type in lower case", {Rec("1", "2.0b (29 bits)", "1")}, ""},
                {"row 4 byte 2",
                 {Rec("1", A, "1"), {}, Rec("2", A, "1"), Rec("3", A, "2", "0", {"0", "-1"})},
                 "Error row 4!! Byte2 must be between 0 and 1439 or None"},
            });
}

TEST(CanEditorChecks, SendTable) {
  const std::string cob11 = R1 + "CobID must be between 0 and 2047";
  // OnTimer Y needs a Time from 0 to 100000000. A non-empty Time is checked even when OnTimer is
  // N, and a blank Time passes only without OnTimer. Bytes after Dimension are ignored here as
  // well.
  Run_Cases(fieldbus::CAN_Send_Def(),
            {
                {"abc", {Snd("abc", A, "1")}, cob11},
                {"11 bits, 2048", {Snd("2048", A, "1")}, cob11},
                {"29 bits, 2048", {Snd("2048", B, "1")}, ""},
                {"empty Type, 2048", {Snd("2048", "", "1")}, cob11},
                {"0x7FF", {Snd("0x7FF", A, "1")}, ""},
                {"29 bits, 0x20000000", {Snd("0x20000000", B, "1")},
                 R1 + "CobID must be between 0x00000000 and 0x1FFFFFFF"},
                {"Dimension 9", {Snd("1", A, "9")}, R1 + "Dimension must be between 1 and 8"},
                {"OnTimer with an empty Time", {Snd("1", A, "1", "Y", "")},
                 R1 + "Time must be between 0 and 100000000 milliseconds"},
                {"OnTimer y with Time 100000001", {Snd("1", A, "1", " y", "100000001")},
                 R1 + "Time must be between 0 and 100000000 milliseconds"},
                {"OnTimer N with an empty Time", {Snd("1", A, "1", "N", "")}, ""},
                // The image stores a given Time whatever OnTimer says: it is checked either way.
                {"OnTimer N with Time -1", {Snd("1", A, "1", "N", "-1")},
                 R1 + "Time must be between 0 and 100000000 milliseconds"},
                {"OnTimer N with Time abc", {Snd("1", A, "1", "N", "abc")},
                 R1 + "Time must be between 0 and 100000000 milliseconds"},
                {"unticked OnTimer with Time 100000001", {Snd("1", A, "1", "", "100000001")},
                 R1 + "Time must be between 0 and 100000000 milliseconds"},
                {"OnTimer N with Time 500", {Snd("1", A, "1", "N", "500")}, ""},
                {"Byte1 1440", {Snd("1", A, "1", "N", "", {"1440"})}, R1 + "Byte1 must be between 0 and 1439 or None"},
                {"Byte2 abc", {Snd("1", A, "2", "N", "", {"0", "abc"})}, R1 + "Byte2 must be between 0 and 1439 or None"},
                {"Dimension 3 with a bad Byte4", {Snd("1", A, "3", "N", "", {"1", "2", "3", "bad"})}, ""},
            });
}

TEST(CanEditorFiles, SendSavesEveryRuleAndLoadsDefaults) {
  ruletest::Builtin_Texts();
  Temp_Dir dir;
  const std::string path = dir.file("CAN_Send_Frames.xml");
  Headless_Editor e(fieldbus::CAN_Send_Def());
  // Records every message shown, so a missing file can be shown to load with no message.
  plat::Message_Recorder rec;
  e.Editor().Show(path);
  EXPECT_EQ(rec.count(), 0u);
  // 513 rows: the header plus 512 rules.
  EXPECT_EQ(e.Grid().RowCount(), 513);
  EXPECT_EQ(e.Grid().ColCount(), 18);
  // An untouched row loads with Enable ticked and every other cell empty.
  EXPECT_EQ(Row_Texts(e.Grid(), 512), (Row{"Y", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""}));
  // Every byte column offers "None" and the 1440 positions.
  for (int c = fieldbus::can_send::Byte1; c <= fieldbus::can_send::Byte8; ++c) {
    const auto items = e.Grid().Combo_Items(c);
    // "None" plus the 1440 positions 0..1439.
    ASSERT_EQ(items.size(), 1441u);
    EXPECT_EQ(items.front(), "None");
    EXPECT_EQ(items[1], "0");
    EXPECT_EQ(items.back(), "1439");
  }
  EXPECT_EQ(e.Grid().Combo_Items(fieldbus::can_send::Type), (Row{A, B}));

  // The empty table writes the root and the version only.
  ASSERT_TRUE(e.Editor().Ok(path));
  // The send root is Transmit_Frames and carries its own version in the comment.
  EXPECT_EQ(Read_Text(path), "<Transmit_Frames/><!--SW_VERSION = 1.004-->");

  Type_Row(e.Grid(), 1, Snd("0x201", A, "3", "Y", "100", {"10", "11", "12"}));
  // A rule behind a blank row is kept (blank rows between are skipped).
  Type_Row(e.Grid(), 3, Snd("0x7FF", B, "1"));
  ASSERT_TRUE(e.Editor().Ok(path));
  // The blank row 2 leaves no element. Every attribute is written, even the empty ones, in column
  // order.
  EXPECT_EQ(Read_Text(path),
            "<Transmit_Frames>"
            "<row Enable=\"Y\" COBID=\"0x201\" CAN_Type=\"2.0A (11 bits)\" Dim=\"3\" OnChange=\"Y\" OnCMD=\"N\" "
            "OnTimer=\"Y\" Time=\"100\" Byte1=\"10\" Byte2=\"11\" Byte3=\"12\" Byte4=\"\" Byte5=\"\" Byte6=\"\" "
            "Byte7=\"\" Byte8=\"\" Mnemonic=\"\"/>"
            "<row Enable=\"Y\" COBID=\"0x7FF\" CAN_Type=\"2.0B (29 bits)\" Dim=\"1\" OnChange=\"Y\" OnCMD=\"N\" "
            "OnTimer=\"N\" Time=\"\" Byte1=\"\" Byte2=\"\" Byte3=\"\" Byte4=\"\" Byte5=\"\" Byte6=\"\" Byte7=\"\" "
            "Byte8=\"\" Mnemonic=\"\"/>"
            "</Transmit_Frames><!--SW_VERSION = 1.004-->");

  // Missing attributes: OnChange "Y", OnCMD and OnTimer "N", CAN_Type 2.0A,
  // Time "0" only when OnTimer is "Y".
  Write_Text(path,
             "<Transmit_Frames><row COBID=\"1\" Dim=\"1\"/><row COBID=\"2\" Dim=\"1\" OnTimer=\"Y\"/>"
             "<row COBID=\"3\" Dim=\"1\" OnTimer=\"Y\" Time=\"\" CAN_Type=\"\"/></Transmit_Frames>");
  // Loading again in the same editor replaces the rows typed above.
  e.Editor().Show(path);
  EXPECT_EQ(rec.count(), 0u) << rec.last();
  using namespace fieldbus::can_send;
  // Only the columns that get defaults are compared.
  const auto cells = [&](int row) {
    return Row{e.Grid().Cells(Enable, row), e.Grid().Cells(Type, row), e.Grid().Cells(OnChange, row),
               e.Grid().Cells(OnCMD, row), e.Grid().Cells(OnTimer, row), e.Grid().Cells(Time, row)};
  };
  // No OnTimer attribute: OnTimer is N and Time stays empty.
  EXPECT_EQ(cells(1), (Row{"Y", A, "Y", "N", "N", ""}));
  // OnTimer="Y" with no Time attribute gives Time "0".
  EXPECT_EQ(cells(2), (Row{"Y", A, "Y", "N", "Y", "0"}));
  // Attributes that are present but empty stay empty: no default Type and no default Time.
  EXPECT_EQ(cells(3), (Row{"Y", "", "Y", "N", "Y", ""}));
}

TEST(CanEditorFiles, ReceiveLoadsOptionalAttributesAndKeepsBytesBeyondTheDimension) {
  ruletest::Builtin_Texts();
  Temp_Dir dir;
  const std::string path = dir.file("CAN_Rec_Frames.xml");
  // Row 1 has no Enable or TimeOut and keeps a byte beyond its Dimension. Row 2 has no COBID. Row
  // 3 is disabled and has an escaped Mnemonic.
  Write_Text(path,
             "<Receive_Frames><row COBID=\"0x181\" CAN_Type=\"2.0A (11 bits)\" Dim=\"2\" Byte1=\"10\" "
             "Byte2=\"None\" Byte3=\"5000\"/>"
             "<row Enable=\" y \" Dim=\"1\" TimeOut=\"7\"/>"
             "<row Enable=\"N\" COBID=\"3\" Dim=\"1\" Mnemonic=\"m &amp; n\"/></Receive_Frames>"
             "<!--SW_VERSION = 1.004-->");
  Headless_Editor e(fieldbus::CAN_Receive_Def());
  plat::Message_Recorder rec;
  e.Editor().Show(path);
  EXPECT_EQ(rec.count(), 0u) << rec.last();
  EXPECT_EQ(e.Grid().ColCount(), 15);
  // A missing Enable loads Y and a missing TimeOut loads "0". Byte3 = 5000 is kept although
  // Dimension is 2.
  EXPECT_EQ(Row_Texts(e.Grid(), 1),
            (Row{"Y", "0x181", A, "2", "0", "10", "None", "5000", "", "", "", "", "", ""}));
  // A row without COBID leaves the key empty: it is no rule.
  EXPECT_EQ(Row_Texts(e.Grid(), 2), (Row{"Y", "", "", "1", "7", "", "", "", "", "", "", "", "", ""}));
  // The rules of table 0, each tied to its grid row.
  const auto rules = e.Editor().Rules()[0];
  // Row 2 has no COBID, so only rows 1 and 3 are rules.
  ASSERT_EQ(rules.size(), 2u);
  // The second rule keeps grid row 3; rules are not renumbered.
  EXPECT_EQ(rules[1].row, 3);
  ASSERT_TRUE(e.Editor().Ok(path));
  // The key-less row 2 is not written, and the disabled row 3 is written with its empty Type and
  // its Mnemonic escaped again.
  EXPECT_EQ(Read_Text(path),
            "<Receive_Frames>"
            "<row Enable=\"Y\" COBID=\"0x181\" CAN_Type=\"2.0A (11 bits)\" Dim=\"2\" TimeOut=\"0\" Byte1=\"10\" "
            "Byte2=\"None\" Byte3=\"5000\" Byte4=\"\" Byte5=\"\" Byte6=\"\" Byte7=\"\" Byte8=\"\" Mnemonic=\"\"/>"
            "<row Enable=\"N\" COBID=\"3\" CAN_Type=\"\" Dim=\"1\" TimeOut=\"0\" Byte1=\"\" Byte2=\"\" Byte3=\"\" "
            "Byte4=\"\" Byte5=\"\" Byte6=\"\" Byte7=\"\" Byte8=\"\" Mnemonic=\"m &amp; n\"/>"
            "</Receive_Frames><!--SW_VERSION = 1.004-->");
  // No backup file is made after a complete load.
  EXPECT_FALSE(std::filesystem::exists(path + ".bak"));
}

TEST(CanEditorFiles, OversizedAndBrokenFilesKeepTheOldFile) {
  ruletest::Builtin_Texts();
  Temp_Dir dir;
  const std::string path = dir.file("CAN_Rec_Frames.xml");
  std::string text = "<Receive_Frames>";
  // 513 rows, one more than the grid holds.
  for (int i = 0; i < 513; ++i) text += "<row COBID=\"" + std::to_string(i) + "\" Dim=\"1\"/>";
  text += "</Receive_Frames>";
  Write_Text(path, text);
  Headless_Editor e(fieldbus::CAN_Receive_Def());
  plat::Message_Recorder rec;
  e.Editor().Show(path);
  ASSERT_EQ(rec.count(), 1u);
  // The one message names the file, the row count found and the 512 limit.
  for (const char* part : {path.c_str(), "513", "512"}) EXPECT_NE(rec.last().find(part), std::string::npos) << part;
  // File rows are numbered from 0, so COBID "511" on grid row 512 means the first 512 rows were
  // loaded.
  EXPECT_EQ(e.Grid().Cells(fieldbus::can_receive::COBID, 512), "511");
  EXPECT_TRUE(e.Editor().Partial_Load());
  ASSERT_TRUE(e.Editor().Ok(path));
  // Saving after a partial load keeps the original file as .bak.
  EXPECT_EQ(Read_Text(path + ".bak"), text);

  // An unclosed element: the file cannot be parsed.
  Write_Text(path, "<Receive_Frames><row");
  // Clears the earlier message so the count below covers only this load.
  rec.messages.clear();
  e.Editor().Show(path);
  ASSERT_EQ(rec.count(), 1u);
  EXPECT_NE(rec.last().find(path), std::string::npos);
  // The rows from the previous load are gone, so a failed load leaves an empty grid.
  EXPECT_EQ(e.Grid().Cells(fieldbus::can_receive::COBID, 1), "");
}

TEST(CanEditorRows, DeleteAsksItsQuestionInsertMarksEnabledPasteNeedsACopy) {
  ruletest::Builtin_Texts();
  // The same row commands are checked on both the receive and the send editor.
  for (const rules::Editor_Def* def : {&fieldbus::CAN_Receive_Def(), &fieldbus::CAN_Send_Def()}) {
    // Names the editor in any failure.
    SCOPED_TRACE(def->window);
    Headless_Editor e(*def);
    plat::Message_Recorder rec;
    e.Editor().Show("");
    Type_Row(e.Grid(), 3, {"Y", "0x181"});
    Type_Row(e.Grid(), 4, {"N", "0x182"});
    // Makes row 3 the current row; the delete and insert below act on it.
    e.Grid().Set_Current(2, 3);
    // Queues the answer to the confirmation question.
    rec.answers.push_back(plat::Msg_Answer::Yes);
    e.Editor().Delete_Row(0);
    ASSERT_EQ(rec.count(), 1u);
    EXPECT_EQ(rec.last(), "Are you sure to delete the Row number 3");
    // After the delete, the former row 4 has moved up to row 3.
    EXPECT_EQ(e.Grid().Cells(2, 3), "0x182");
    // Inserts a row at the current row 3, pushing "0x182" down.
    e.Editor().Insert_Row(0);
    // The new row is enabled and has no CobID.
    EXPECT_EQ(e.Grid().Cells(1, 3), "Y");
    EXPECT_EQ(e.Grid().Cells(2, 3), "");
    // Paste with nothing copied only shows an error.
    e.Editor().Paste_Row(0);
    EXPECT_EQ(rec.last(), "Error!!! Copy a valid row before Paste it");
  }
}
