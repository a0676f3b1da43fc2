// The four frame files as the editors load and save them: exact texts,
// load defaults, the older send form, an empty table and comments.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "iiot/J1939_NMEA_Rules.h"
#include "platform/Messages.h"
#include "rules/support/Rule_Test.h"
#include "support/Test_Support.h"

using namespace testsupport;
using ruletest::Headless_Editor;
using ruletest::Row_Texts;
using Cells = std::vector<std::string>;

namespace {

// Loads `text` into the editor of `def` and returns it for inspection.
void Load(Headless_Editor& e, const std::string& path, const std::string& text) {
  // The file is written before Show reads it. The recorder made before Show counts each box Show
  // raises, so zero boxes means the text loaded without a warning; otherwise the last box is
  // printed.
  Write_Text(path, text);
  plat::Message_Recorder rec;
  e.Editor().Show(path);
  EXPECT_EQ(rec.count(), 0u) << rec.last();
}

}  // namespace

// Each text must come back byte for byte after load and OK. SA "0x80" stays hex, "&amp;" stays
// escaped and a Mnemonic keeps its blanks. The version comment follows the kind, and an empty
// table is saved as a self-closing root. The NMEA 2000 send text uses the root Receive_NMEA_2000,
// the same as the receive text.
TEST(FrameEditorFiles, ExactTextsSurviveLoadAndOk) {
  ruletest::Builtin_Texts();
  struct Case {
    const rules::Editor_Def& def;
    std::string text;
  };
  const std::vector<Case> cases = {
      {iiot::J1939_Receive_Def(),
       "<Receive_J1939><row DP=\"1\" PGN=\"0xFEF1\" SA=\"0x80\" TP=\"N\" TP_Start=\"\" TP_NByte=\"\" Delete=\"Y\" "
       "OnRequest=\"Y\" OnReq_Time=\"500\" Mnemonic=\"Oil\"/><row DP=\"0\" PGN=\"65265\" SA=\"3\" TP=\"Y\" "
       "TP_Start=\"10\" TP_NByte=\"100\" Delete=\"N\" OnRequest=\"N\" OnReq_Time=\"1000\" Mnemonic=\"\"/>"
       "</Receive_J1939><!--SW_VERSION = 1.001-->"},
      {iiot::J1939_Send_Def(),
       "<Transmit_J1939><row Priority=\"6\" DP=\"0\" PGN=\"0xFEF1\" SA=\"0x80\" TP_NByte=\"8\" On_Request=\"N\" "
       "On_Data_Change=\"Y\" On_Timer=\"Y\" SendTimer=\"100\" Mnemonic=\"Engine &amp; gear\"/></Transmit_J1939>"
       "<!--SW_VERSION = 1.001-->"},
      {iiot::NMEA_Receive_Def(),
       "<Receive_NMEA_2000><row PGN=\"129025\" SA=\"0\" TP=\"N\" FP=\"Y\" TP_Start=\"0\" TP_NByte=\"8\" "
       "Delete=\"N\" Mnemonic=\" Position \"/></Receive_NMEA_2000><!--SW_VERSION = 1.000-->"},
      {iiot::NMEA_Send_Def(),
       "<Receive_NMEA_2000><row Priority=\"2\" PGN=\"127250\" SA=\"35\" FP=\"Y\" TP_NByte=\"230\" "
       "On_Request=\"Y\" On_Data_Change=\"N\" On_Timer=\"N\" SendTimer=\"\" Mnemonic=\"Heading\"/>"
       "</Receive_NMEA_2000><!--SW_VERSION = 1.000-->"},
      {iiot::J1939_Receive_Def(), "<Receive_J1939/><!--SW_VERSION = 1.001-->"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Each case gets a fresh directory and editor, so no file, backup or row from an earlier case
    // is seen.
    Temp_Dir dir;
    const std::string path = dir.file("frames.xml");
    Headless_Editor e(c.def);
    Load(e, path, c.text);
    plat::Message_Recorder rec;
    // ASSERT_TRUE returns from the whole test, so a refused OK skips the cases after it; the
    // recorder supplies the text of the refusal.
    ASSERT_TRUE(e.Editor().Ok(path)) << rec.last();
    EXPECT_EQ(Read_Text(path), c.text);
  }
}

// An attribute absent from a row loads the column's value. For J1939 receive, TP, Cancel and On
// Request load "N" and Time loads 1000, while the rest load blank.
TEST(FrameEditorFiles, MissingAttributesLoadTheColumnValues) {
  ruletest::Builtin_Texts();
  Temp_Dir dir;
  // The three blocks share this path, and each Load writes its own text over it.
  const std::string path = dir.file("frames.xml");
  {
    Headless_Editor e(iiot::J1939_Receive_Def());
    Load(e, path, "<Receive_J1939><row PGN=\"1\"/></Receive_J1939>");
    EXPECT_EQ(Row_Texts(e.Grid(), 1), (Cells{"", "1", "", "N", "", "", "N", "N", "1000", ""}));
  }
  {
    Headless_Editor e(iiot::J1939_Send_Def());
    // N Bytes loads 8 when the attribute is absent or empty, but a blank " " is kept as written.
    Load(e, path, "<Transmit_J1939><row PGN=\"1\"/><row PGN=\"2\" TP_NByte=\"\"/><row PGN=\"3\" TP_NByte=\" \"/>"
                  "</Transmit_J1939>");
    EXPECT_EQ(Row_Texts(e.Grid(), 1), (Cells{"", "", "1", "", "8", "N", "N", "N", "", ""}));
    // Cells takes the column first, then the row.
    EXPECT_EQ(e.Grid().Cells(5, 2), "8");
    EXPECT_EQ(e.Grid().Cells(5, 3), " ") << "only an empty value becomes 8";
  }
  {
    // NMEA send loads a blank Priority, so OK refuses the row. Priority is reported before the
    // blank SA of the same row.
    Headless_Editor e(iiot::NMEA_Send_Def());
    Load(e, path, "<Receive_NMEA_2000><row PGN=\"1\"/></Receive_NMEA_2000>");
    EXPECT_EQ(Row_Texts(e.Grid(), 1), (Cells{"", "1", "", "N", "", "N", "N", "N", "", ""}));
    plat::Message_Recorder rec;
    EXPECT_FALSE(e.Editor().Ok(path));
    EXPECT_EQ(rec.last(), "Error in row 1!! Priority must be between 0 and 7");
  }
}

// When T_Type is present, it decides the three send flags, and the row's own On_Request,
// On_Data_Change and On_Timer are not read. Its text is trimmed and matched in any case. Without
// T_Type, the flags load as written, and a lower-case "y" shows ticked.
TEST(FrameEditorFiles, OlderSendFormTicksFromTType) {
  ruletest::Builtin_Texts();
  Temp_Dir dir;
  const std::string path = dir.file("frames.xml");
  Headless_Editor e(iiot::J1939_Send_Def());
  Load(e, path,
       "<Transmit_J1939>"
       "<row PGN=\"1\" T_Type=\"on timer\" On_Request=\"Y\"/>"
       "<row PGN=\"2\" T_Type=\"On Data Change\" On_Timer=\"Y\"/>"
       "<row PGN=\"3\" T_Type=\" ON DATA CHANGE \"/>"
       "<row PGN=\"4\" On_Request=\"y\" On_Timer=\"Y\"/>"
       "<row PGN=\"5\" T_Type=\" \" On_Data_Change=\"Y\"/>"
       "</Transmit_J1939>");
  // Columns 6, 7 and 8 of a row are Request, Data Change and On Timer.
  auto flags = [&](int row) { return Cells{e.Grid().Cells(6, row), e.Grid().Cells(7, row), e.Grid().Cells(8, row)}; };
  EXPECT_EQ(flags(1), (Cells{"N", "N", "Y"}));
  EXPECT_EQ(flags(2), (Cells{"N", "Y", "N"}));
  EXPECT_EQ(flags(3), (Cells{"N", "Y", "N"})) << "blanks around and other letters spell the kind";
  EXPECT_EQ(flags(4), (Cells{"Y", "N", "Y"})) << "a flag the gateway takes in either case shows ticked";
  EXPECT_EQ(flags(5), (Cells{"N", "N", "N"})) << "a blank T_Type ticks none";

  // A text that spells neither kind ticks none, and the window says so.
  for (const char* other : {"cyclic", "On Timr"}) {
    SCOPED_TRACE(other);
    Write_Text(path, std::string("<Transmit_J1939><row PGN=\"1\" T_Type=\"") + other +
                         "\" On_Data_Change=\"Y\"/></Transmit_J1939>");
    plat::Message_Recorder rec;
    // Show on the same editor reads the new text into row 1.
    e.Editor().Show(path);
    ASSERT_EQ(rec.count(), 1u);
    EXPECT_EQ(rec.messages[0].kind, plat::Msg_Kind::Warning);
    // rfind with position 0 matches only at the start, so the warning must begin with this text
    // and may continue after it.
    EXPECT_EQ(rec.last().rfind("The project file \"" + path + "\" holds a value that does not fit: row 1, T_Type = " +
                                   other + " (the field holds one of On Data Change or On Timer). The window shows "
                                           "none of the send flags ticked in its place.",
                               0),
              0u)
        << rec.last();
    EXPECT_EQ(flags(1), (Cells{"N", "N", "N"}));
  }
}

// A comment between rows is skipped on load, so the two rules fill rows 1 and 2 of the PGN column.
// OK then saves both rules without the comment.
TEST(FrameEditorFiles, CommentsBetweenRulesAreNoRules) {
  ruletest::Builtin_Texts();
  Temp_Dir dir;
  const std::string path = dir.file("frames.xml");
  Headless_Editor e(iiot::NMEA_Receive_Def());
  Load(e, path,
       "<Receive_NMEA_2000><row PGN=\"1\" SA=\"0\"/><!--kept by hand--><row PGN=\"2\" SA=\"0\"/>"
       "</Receive_NMEA_2000><!--SW_VERSION = 1.000-->");
  EXPECT_EQ(e.Grid().Cells(1, 1), "1");
  EXPECT_EQ(e.Grid().Cells(1, 2), "2");
  plat::Message_Recorder rec;
  ASSERT_TRUE(e.Editor().Ok(path)) << rec.last();
  const std::string saved = Read_Text(path);
  EXPECT_NE(saved.find("PGN=\"2\""), std::string::npos);
  EXPECT_EQ(saved.find("kept by hand"), std::string::npos);
}

// A truncated file raises one box naming its path and loads nothing, not even the partial row. OK
// then keeps the broken text as path + ".bak" and writes the empty table with its version comment.
TEST(FrameEditorFiles, ABrokenFileIsKeptAsBakWhenOkReplacesIt) {
  ruletest::Builtin_Texts();
  Temp_Dir dir;
  const std::string path = dir.file("J1939_Send_Frames.xml");
  const std::string broken = "<Transmit_J1939><row PGN=\"1\" SA=";
  Write_Text(path, broken);
  Headless_Editor e(iiot::J1939_Send_Def());
  plat::Message_Recorder rec;
  e.Editor().Show(path);
  ASSERT_EQ(rec.count(), 1u);
  EXPECT_NE(rec.last().find(path), std::string::npos) << rec.last();
  EXPECT_EQ(e.Grid().Cells(3, 1), "");
  ASSERT_TRUE(e.Editor().Ok(path)) << rec.last();
  EXPECT_EQ(Read_Text(path + ".bak"), broken);
  EXPECT_EQ(Read_Text(path), "<Transmit_J1939/><!--SW_VERSION = 1.001-->");
}
