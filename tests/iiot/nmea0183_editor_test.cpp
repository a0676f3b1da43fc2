// The NMEA 0183 tables and both editors of NMEA_0183_Set_Access.xml without
// a window: lookups, the field map's promises, automatic positions, the
// checks with their exact texts, loads and saves of either editor's files,
// and the row commands.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "iiot/NMEA_0183_Map.h"
#include "iiot/NMEA_0183_Rules.h"
#include "platform/Messages.h"
#include "rules/support/Rule_Test.h"
#include "common/UConverters.h"
#include "support/Test_Support.h"

using namespace testsupport;
using ruletest::Headless_Editor;
using ruletest::Row_Texts;
using ruletest::Type_Row;
using Cells = std::vector<std::string>;

namespace {

namespace col = iiot::nmea0183;
namespace old = iiot::nmea0183_old;

// The exact bytes either editor writes when it has no rule to save. The trailing version comment
// is part of that text, so every byte-for-byte comparison against it depends on the writer's whole
// output.
const std::string Empty_File = "<NMEA_0183><NMEA_Listener/></NMEA_0183><!--SW_VERSION = 1.000-->";

// Wraps row elements in the same envelope as Empty_File. It builds both input files and expected
// saved text, so expected rows must list their attributes in the order the editor writes them.
std::string File_Of(const std::string& rows) {
  return "<NMEA_0183><NMEA_Listener>" + rows + "</NMEA_Listener></NMEA_0183><!--SW_VERSION = 1.000-->";
}

// A sentence editor shown without a file (every row cleared, Enable ticked).
struct Sentence_Editor {
  // Fields initialise in declaration order: e must come before g, because g binds to the grid
  // owned by e and is only valid while e lives.
  Headless_Editor e{iiot::NMEA_0183_Def()};
  plat::TGridRows& g = e.Grid();
  Sentence_Editor() { e.Editor().Show(""); }
  // A pick in a drop-down cell, as the window passes it on.
  void Pick(int c, int row, const std::string& item) {
    // The cell already holds the picked item before the pick handler runs, the same order the
    // window uses, so the handler sees the new text in the grid.
    g.Set_Cells(c, row, item);
    iiot::NMEA_0183_Pick(g, c, row, item);
  }
};

// Vector element r goes to grid row r + 1, because grid rows are counted from 1. An empty return
// means Check found no failure, which is how the case table spells a passing rule.
std::string Check_Sentence_Rows(const std::vector<Cells>& rows) {
  Sentence_Editor s;
  for (size_t r = 0; r < rows.size(); ++r) Type_Row(s.g, static_cast<int>(r) + 1, rows[r]);
  const auto failure = s.e.Editor().Check();
  return failure ? failure->message : std::string();
}

// Enable, channel, sentence, index, field, operation, swap all, swap 16, position, mnemonic.
Cells Rule(const std::string& sentence, const std::string& index, const std::string& field,
           const std::string& position = "0") {
  // Cell order follows the column comment above; only the sentence, index, field and position
  // vary, so each case isolates one check.
  return {"Y", "RS232", sentence, index, field, "None", "N", "N", position, ""};
}

}  // namespace

// GetIndexSentence gives a 1-based table position or -1, matching exactly: lower case fails.
// GetIndexDataField takes that position and an upper-cased name, giving -1 for position 0 or 40 or
// an unknown name. The Get_ lookups return their argument only when it is an exact list item, and
// "" otherwise.
TEST(NMEA0183Tables, LookupsAndLists) {
  EXPECT_EQ(iiot::GetIndexSentence("$PJELA"), 35);
  EXPECT_EQ(iiot::GetIndexSentence("ZDA"), 1);
  EXPECT_EQ(iiot::GetIndexSentence("gga"), -1);
  EXPECT_EQ(iiot::GetIndexSentence("HDM"), 12) << "disabled sentences are among the 39";
  EXPECT_EQ(iiot::GetIndexDataField(10, "SENTENCE NUMBER"), 1);
  EXPECT_EQ(iiot::GetIndexDataField(40, "SENTENCE NUMBER"), -1);
  EXPECT_EQ(iiot::GetIndexDataField(0, "SENTENCE NUMBER"), -1);
  EXPECT_EQ(iiot::GetIndexDataField(2, "X"), -1);
  EXPECT_EQ(iiot::GetIndexDataField(10, "Sentence Number"), -1) << "the caller upper-cases";
  // HDM is in the table, yet Get_Sentence refuses it because the list it checks holds enabled
  // sentences only.
  EXPECT_EQ(iiot::Get_Sentence("HDM"), "");
  EXPECT_EQ(iiot::Get_Sentence("GGA"), "GGA");
  EXPECT_EQ(iiot::Get_Serial_Channel("rs232"), "");
  EXPECT_EQ(iiot::Get_Serial_Channel("RS485 2"), "RS485 2");
  EXPECT_EQ(iiot::Get_DataField(7, "UTC Time"), "UTC Time");
  EXPECT_EQ(iiot::Get_DataField(7, "Measurement"), "");
  EXPECT_EQ(iiot::Get_PostOperatin(": 100"), ": 100");
  EXPECT_EQ(iiot::Get_PostOperatin(":100"), "");
  EXPECT_EQ(iiot::PostOpe_SL(),
            (Cells{"None", ": 10", ": 100", ": 1000", ": 10000", "x 10", "x 100", "x 1000", "x 10000"}));
  EXPECT_EQ(iiot::SerialChannel_SL(), (Cells{"RS232", "RS485 / RS422", "RS485 2"}));
  ASSERT_EQ(iiot::Enabled_Sentences().size(), 25u);
  EXPECT_EQ(iiot::Enabled_Sentences().front(), "ZDA");
  // "$PJELA" sorts first because '$' precedes every capital letter in byte order, while the
  // unsorted list keeps table order with ZDA at its head.
  const Cells& sorted = iiot::Enabled_Sentences_Sorted();
  ASSERT_EQ(sorted.size(), 25u);
  EXPECT_EQ(Cells(sorted.begin(), sorted.begin() + 4), (Cells{"$PJELA", "DBK", "DBS", "DBT"}));
  EXPECT_EQ(Cells(sorted.end() - 2, sorted.end()), (Cells{"XTE", "ZDA"}));
}

TEST(NMEA0183Tables, FieldMapKeepsItsPromises) {
  // NMEA0183_Objects_Map runs parallel to NMEA0183_Sentences, so entry n - 1 of both describes
  // sentence n. Names are compared trimmed and upper-cased, the form GetIndexDataField expects, so
  // two fields differing only in case or blanks would be caught as one name twice.
  for (int n = 1; n <= iiot::NMEA0183_Sentence_Count; ++n) {
    const auto& s = iiot::NMEA0183_Sentences[n - 1];
    const auto& fields = iiot::NMEA0183_Objects_Map[static_cast<size_t>(n - 1)].Fields;
    SCOPED_TRACE(s.Sentence);
    if (s.Enabled) EXPECT_FALSE(fields.empty());
    std::set<std::string> names;
    for (const auto& f : fields) {
      EXPECT_TRUE(names.insert(Upper_Case(Trim(f.Field))).second) << f.Field << " twice";
      EXPECT_TRUE(f.Dimension == 1 || f.Dimension == 4) << f.Field;
    }
  }
  // Converts the 1-based sentence number to a vector index; call it only with sentences in the
  // table, since a -1 lookup would not give a valid index.
  auto field = [](const char* sentence, size_t i) {
    return iiot::NMEA0183_Objects_Map[static_cast<size_t>(iiot::GetIndexSentence(sentence) - 1)].Fields.at(i);
  };
  EXPECT_EQ(field("GGA", 0).Field, "UTC Time");
  EXPECT_EQ(field("GGA", 0).Dimension, 4);
  EXPECT_EQ(field("GSA", 0).Field, "Mode");
  EXPECT_EQ(field("GSA", 0).Dimension, 1);
  // Every one of the seven GSV fields takes four positions, while XDR mixes a one-position type
  // with a four-position measurement.
  EXPECT_EQ(iiot::Field_Names("GSV"), (Cells{"Number of Sentences", "Sentence Number", "Satellites in View",
                                              "Satellite PRN", "Elevation", "Azimuth", "SNR"}));
  for (size_t i = 0; i < 7; ++i) EXPECT_EQ(field("GSV", i).Dimension, 4);
  EXPECT_EQ(field("XDR", 0).Field, "Transducer Type");
  EXPECT_EQ(field("XDR", 0).Dimension, 1);
  EXPECT_EQ(field("XDR", 1).Field, "Measurement");
  EXPECT_EQ(field("XDR", 1).Dimension, 4);
  EXPECT_EQ(iiot::Field_Names("$PJELA"), Cells{"Value"});
  EXPECT_EQ(field("$PJELA", 0).Dimension, 4);
  // A disabled sentence and an unknown one both give an empty field list.
  EXPECT_TRUE(iiot::Field_Names("HDM").empty());
  EXPECT_TRUE(iiot::Field_Names("ABC").empty());
}

TEST(NMEA0183Editor, PositionsFollowTheTwoPicksOnly) {
  ruletest::Builtin_Texts();
  {
    Sentence_Editor s;
    // The first pick fills Data Field with the sentence's first field and places the row; with no
    // rule above, the position is 0.
    s.Pick(col::Sentence, 1, "GGA");
    EXPECT_EQ(s.g.Cells(col::DataField, 1), "UTC Time");
    EXPECT_EQ(s.g.Cells(col::Position, 1), "0");
    s.Pick(col::Sentence, 1, "GSA");
    EXPECT_EQ(s.g.Cells(col::Position, 1), "1") << "a one-position first field moves one on";
  }
  {
    Sentence_Editor s;
    // Row 1 holds an enabled XDR Measurement at 10 and row 2 a disabled rule at 500, so only row 1
    // should count when row 3 is placed.
    Type_Row(s.g, 1, {"Y", "RS232", "XDR", "1", "Measurement", "None", "N", "N", "10", ""});
    Type_Row(s.g, 2, {"N", "RS232", "GGA", "", "UTC Time", "None", "N", "N", "500", ""});
    s.Pick(col::Sentence, 3, "GGA");
    // 14 is row 1's Position 10 plus the four positions XDR Measurement takes.
    EXPECT_EQ(s.g.Cells(col::Position, 3), "14") << "the unticked row 2 is passed over";
    // The Position above as its declaration reads it: blanks around a number are that number.
    s.g.Set_Cells(col::Position, 1, "10 ");
    s.Pick(col::Sentence, 3, "GGA");
    EXPECT_EQ(s.g.Cells(col::Position, 3), "14");
    // A Data Field pick places the row again; a row above whose field is not
    // its sentence's is passed over.
    s.g.Set_Cells(col::DataField, 1, "UTC Time");
    // Row 1 now names UTC Time, which is not an XDR field, and row 2 is still unticked, so no row
    // above counts and the new place is 0.
    s.Pick(col::DataField, 3, "Latitude");
    EXPECT_EQ(s.g.Cells(col::Position, 3), "0");
    // Ticking, typing and row commands move nothing.
    const std::string before = s.g.Cells(col::Position, 3);
    // None of these four steps may recompute a position. Inserting at the current row 1 pushes the
    // placed row from 3 down to 4 with its text unchanged.
    s.g.Set_Checked(col::Enable, 2, true);
    s.g.Set_Cells(col::Position, 1, "100");
    s.g.Set_Current(1, 1);
    s.e.Editor().Insert_Row(0);
    EXPECT_EQ(s.g.Cells(col::Position, 4), before);
    // The other columns trigger nothing.
    s.Pick(col::PortOperation, 4, "x 10");
    s.Pick(col::Serial_Channel, 4, "RS485 2");
    EXPECT_EQ(s.g.Cells(col::Position, 4), before);
    EXPECT_EQ(s.g.Cells(col::DataField, 4), "Latitude");
  }
}

TEST(NMEA0183Editor, SentencePickSetsTheIndexStateAndTheFieldList) {
  ruletest::Builtin_Texts();
  Sentence_Editor s;
  // Index starts read-only. GSV opens it and ZDA closes it again, but closing leaves the typed "7"
  // in place; XDR and $PJELA open it too.
  EXPECT_TRUE(s.g.Read_Only(col::Index, 1));
  s.Pick(col::Sentence, 1, "GSV");
  EXPECT_FALSE(s.g.Read_Only(col::Index, 1));
  EXPECT_EQ(s.g.Cells(col::DataField, 1), "Number of Sentences");
  s.g.Set_Cells(col::Index, 1, "7");
  s.Pick(col::Sentence, 1, "ZDA");
  EXPECT_TRUE(s.g.Read_Only(col::Index, 1));
  EXPECT_EQ(s.g.Cells(col::Index, 1), "7") << "the text stays";
  // Cell_Items draws the Data Field drop-down from the row's Sentence cell, so a row without a
  // sentence offers no items.
  const rules::Table_Def& t = iiot::NMEA_0183_Def().tables[0];
  EXPECT_EQ(rules::Cell_Items(t, s.g, col::DataField, 1),
            (Cells{"UTC Time", "Day", "Month", "Year", "Local Zone Hours", "Local Zone Minutes"}));
  EXPECT_TRUE(rules::Cell_Items(t, s.g, col::DataField, 2).empty()) << "no items without a sentence";
  s.Pick(col::Sentence, 2, "XDR");
  s.Pick(col::Sentence, 3, "$PJELA");
  EXPECT_FALSE(s.g.Read_Only(col::Index, 2));
  EXPECT_FALSE(s.g.Read_Only(col::Index, 3));
}

TEST(NMEA0183Editor, ChecksWithTheirExactTexts) {
  ruletest::Builtin_Texts();
  struct Case {
    std::vector<Cells> rows;
    std::string message;
  };
  // Position passes from 0 through 1999 although the message names 2000. A non-number fails, and
  // blanks around a number are ignored. Index limits depend on sentence and field: $PJELA 1 to 50,
  // XDR 1 to 10 with empty failing, GSV Sentence Number 1 to 9, GSV Elevation and SNR 1 to 36. GSV
  // Satellites in View and Number of Sentences take any index, even empty or 999. Check reports
  // only the first failing row.
  const std::vector<Case> cases = {
      {{Rule("GGA", "", "UTC Time", "2000")}, "Error row 1!! Position Must be Between 0 and 2000"},
      {{Rule("GGA", "", "UTC Time", "1999")}, ""},
      {{Rule("GGA", "", "UTC Time", "-1")}, "Error row 1!! Position Must be Between 0 and 2000"},
      {{Rule("GGA", "", "UTC Time", "x")}, "Error row 1!! Position Must be Between 0 and 2000"},
      {{Rule("GGA", "", "UTC Time", "$7CF")}, ""},
      // Blanks around a number are that number.
      {{Rule("GGA", "", "UTC Time", "1999 ")}, ""},
      {{Rule("GGA", "", "UTC Time", " 1999")}, ""},
      {{Rule("GGA", "", "UTC Time", " 2000 ")}, "Error row 1!! Position Must be Between 0 and 2000"},
      {{Rule("$PJELA", "50 ", "Value")}, ""},
      {{Rule("XDR", " 10 ", "Measurement")}, ""},
      {{Rule("GSV", "9 ", "Sentence Number")}, ""},
      {{Rule("GSV", "36 ", "SNR")}, ""},
      {{Rule("GSV", "37 ", "SNR")}, "Error row 1!! Index Must be Between 1 and 36"},
      {{Rule("$PJELA", "50", "Value")}, ""},
      {{Rule("$PJELA", "51", "Value")}, "Error row 1!! Index Must be Between 1 and 50"},
      {{Rule("XDR", "0", "Measurement")}, "Error row 1!! Index Must be Between 1 and 10"},
      {{Rule("XDR", "10", "Measurement")}, ""},
      {{Rule("XDR", "", "Measurement")}, "Error row 1!! Index Must be Between 1 and 10"},
      {{Rule("GSV", "10", "Sentence Number")}, "Error row 1!! Index Must be Between 1 and 9"},
      {{Rule("GSV", "9", "Sentence Number")}, ""},
      {{Rule("GSV", "37", "Elevation")}, "Error row 1!! Index Must be Between 1 and 36"},
      {{Rule("GSV", "36", "SNR")}, ""},
      {{Rule("GSV", "", "Satellites in View")}, ""},
      {{Rule("GSV", "999", "Number of Sentences")}, ""},
      {{Rule("", "", "UTC Time")}, "Error row 1!! Sentence Must be Selected"},
      {{Rule("GGA", "", " ")}, "Error row 1!! Data Field Must be Selected"},
      {{{"Y", "RS232", "GGA", "", "UTC Time", "", "N", "N", "0", ""}}, "Error row 1!! Post Operation Must be Selected"},
      // A disabled rule with an empty Sentence passes.
      {{{"N", "RS232", "", "", "", "", "N", "N", "", ""}}, ""},
      // An empty Serial Channel is no rule; the rows after it are checked.
      {{Rule("GGA", "", "UTC Time"), {"Y", "", "", "", "", "", "N", "N", "", ""}, Rule("GGA", "", "UTC Time", "2000")},
       "Error row 3!! Position Must be Between 0 and 2000"},
  };
  for (const Case& c : cases) {
    // The trace names the first row's Sentence, Index and Data Field cells, which tells the cases
    // apart.
    SCOPED_TRACE(c.rows.front()[2] + " " + c.rows.front()[3] + " " + c.rows.front()[4]);
    EXPECT_EQ(Check_Sentence_Rows(c.rows), c.message);
  }
}

TEST(NMEA0183Editor, SaveKeepsRulesBelowARowWithoutChannelAndDisabledRules) {
  ruletest::Builtin_Texts();
  Temp_Dir dir;
  const std::string path = dir.file("NMEA_0183_Set_Access.xml");
  Sentence_Editor s;
  plat::Message_Recorder rec;
  // Before showing any file, the 100 cleared rows are ticked but have no channel, so nothing is
  // saved and the file is exactly Empty_File.
  ASSERT_TRUE(s.e.Editor().Ok(path));
  EXPECT_EQ(Read_Text(path), Empty_File);

  s.e.Editor().Show(path);
  // Showing a path that does not yet hold rules still ticks Enable on all 100 rows.
  for (int r = 1; r <= 100; ++r) EXPECT_TRUE(s.g.Checked(col::Enable, r)) << r;
  Type_Row(s.g, 1, {"N", "RS232", "", "", "", "", "N", "N", "", ""});
  Type_Row(s.g, 3, Rule("GGA", "", "UTC Time"));  // below a row without Serial Channel: saved
  // Row 1 is disabled but has a channel, so it is saved with its empty cells as typed. Row 2 has
  // no channel and is left out, yet row 3 below it is still saved.
  ASSERT_TRUE(s.e.Editor().Ok(path)) << rec.last();
  EXPECT_EQ(Read_Text(path), File_Of("<row Enable=\"N\" Serial_Channel=\"RS232\" Sentence=\"\" Index=\"\" DataField=\"\" "
                                     "PortOperation=\"\" SwapAll=\"N\" Swap16=\"N\" Position=\"\" Mnemonic=\"\"/>"
                                     "<row Enable=\"Y\" Serial_Channel=\"RS232\" Sentence=\"GGA\" Index=\"\" "
                                     "DataField=\"UTC Time\" PortOperation=\"None\" SwapAll=\"N\" Swap16=\"N\" "
                                     "Position=\"0\" Mnemonic=\"\"/>"));
}

TEST(NMEA0183Editor, LoadDefaultsAndListValues) {
  ruletest::Builtin_Texts();
  Temp_Dir dir;
  const std::string path = dir.file("NMEA_0183_Set_Access.xml");
  // Row 1 omits most attributes and takes the defaults. Row 2 uses lower-case flags, a blank-led
  // older channel name, a disabled sentence and an unknown operation. Row 3 pairs XDR with a GGA
  // field, and row 4 names an unknown channel.
  Write_Text(path, File_Of("<row Sentence=\"GGA\" DataField=\"UTC Time\" Position=\"0\"/>"
                           "<row Enable=\"n\" Serial_Channel=\" rs485 1\" Sentence=\"HDM\" DataField=\"UTC Time\" "
                           "PortOperation=\"x10\" SwapAll=\"Y\" Swap16=\"y\"/>"
                           "<row Serial_Channel=\"RS485 2\" Sentence=\"XDR\" Index=\" 3\" DataField=\"UTC Time\"/>"
                           "<row Serial_Channel=\"COM1\" Sentence=\"GSV\" DataField=\"SNR\" Index=\"4\"/>"));
  Sentence_Editor s;
  plat::Message_Recorder rec;
  s.e.Editor().Show(path);
  // A disabled sentence, a field of another sentence, an unknown operation
  // and an unknown channel load empty, and the window says so once.
  ASSERT_EQ(rec.count(), 1u);
  for (const char* named : {"row 2 of NMEA_Listener, Sentence = HDM", "row 2 of NMEA_Listener, PortOperation = x10",
                            "row 3 of NMEA_Listener, DataField = UTC Time",
                            "row 4 of NMEA_Listener, Serial_Channel = COM1"})
    EXPECT_NE(rec.last().find(named), std::string::npos) << named;
  EXPECT_EQ(Row_Texts(s.g, 1), (Cells{"Y", "RS232", "GGA", "", "UTC Time", "None", "N", "N", "0", ""}));
  // "n" is N and "y" is Y; the older channel name reads as today's.
  EXPECT_EQ(Row_Texts(s.g, 2), (Cells{"N", "RS485 / RS422", "", "", "", "", "Y", "Y", "", ""}));
  // Index text is kept as loaded, leading blank included; the dropped Data Field leaves the cell
  // empty while Post Operation still defaults to None.
  EXPECT_EQ(Row_Texts(s.g, 3), (Cells{"Y", "RS485 2", "XDR", " 3", "", "None", "N", "N", "", ""}));
  EXPECT_EQ(Row_Texts(s.g, 4), (Cells{"Y", "", "GSV", "4", "SNR", "None", "N", "N", "", ""}));
  // Index states follow each loaded sentence: GGA and the emptied row 2 stay read-only, while XDR
  // and GSV open it.
  EXPECT_TRUE(s.g.Read_Only(col::Index, 1));
  EXPECT_TRUE(s.g.Read_Only(col::Index, 2));
  EXPECT_FALSE(s.g.Read_Only(col::Index, 3));
  EXPECT_FALSE(s.g.Read_Only(col::Index, 4));
  EXPECT_EQ(s.g.Cells(col::Position, 1), "0") << "loading places nothing";
  // The enabled rule whose values fell out fails instead of saving a wrong rule.
  EXPECT_FALSE(s.e.Editor().Ok(path));
  EXPECT_EQ(rec.last(), "Error row 3!! Data Field Must be Selected");
  // The row whose channel fell out ends the saved rules.
  Type_Row(s.g, 2, {"N"});
  // Row 3 becomes a complete XDR rule, and row 2 is set to disabled.
  Type_Row(s.g, 3, {"Y", "RS485 2", "XDR", "3", "Measurement", "None", "N", "N", "9"});
  s.g.Set_Cells(col::Position, 1, "0");
  // Row 4's channel was dropped on load, so the GSV rule below the XDR rule is absent from the
  // saved file.
  ASSERT_TRUE(s.e.Editor().Ok(path)) << rec.last();
  const std::string saved = Read_Text(path);
  EXPECT_NE(saved.find("Sentence=\"XDR\""), std::string::npos);
  EXPECT_EQ(saved.find("GSV"), std::string::npos);
}

TEST(NMEA0183Editor, DamagedMissingSectionAndOversizedFiles) {
  ruletest::Builtin_Texts();
  Temp_Dir dir;
  const std::string path = dir.file("NMEA_0183_Set_Access.xml");
  {
    // A truncated file cannot be parsed. The single message names the path, and the next save
    // keeps the old bytes in a ".bak" file beside it before writing the empty rule set.
    Write_Text(path, "<NMEA_0183><NMEA_Listener><row ");
    Sentence_Editor s;
    plat::Message_Recorder rec;
    s.e.Editor().Show(path);
    ASSERT_EQ(rec.count(), 1u);
    EXPECT_NE(rec.last().find(path), std::string::npos);
    ASSERT_TRUE(s.e.Editor().Ok(path));
    EXPECT_EQ(Read_Text(path + ".bak"), "<NMEA_0183><NMEA_Listener><row ");
    EXPECT_EQ(Read_Text(path), Empty_File);
  }
  {
    Temp_Dir d2;
    const std::string p2 = d2.file("NMEA_0183_Set_Access.xml");
    // A file without an NMEA_Listener section gives one warning naming both the path and the
    // section. The first table loads no rules, and saving still backs up the old text.
    Write_Text(p2, "<NMEA_0183><Other/></NMEA_0183>");
    Sentence_Editor s;
    plat::Message_Recorder rec;
    s.e.Editor().Show(p2);
    ASSERT_EQ(rec.count(), 1u);
    EXPECT_NE(rec.last().find(p2), std::string::npos);
    EXPECT_NE(rec.last().find("NMEA_Listener"), std::string::npos);
    EXPECT_EQ(rec.messages[0].kind, plat::Msg_Kind::Warning);
    EXPECT_TRUE(s.e.Editor().Rules()[0].empty());
    ASSERT_TRUE(s.e.Editor().Ok(p2));
    EXPECT_EQ(Read_Text(p2 + ".bak"), "<NMEA_0183><Other/></NMEA_0183>");
  }
  {
    Temp_Dir d3;
    const std::string p3 = d3.file("NMEA_0183_Set_Access.xml");
    std::string rows;
    // 101 rules exceed the grid's 100 rows. The warning counts them, and row 100 holds the rule
    // written with i = 99, so its Position reads "99". The backup keeps all 101.
    for (int i = 0; i < 101; ++i)
      rows += "<row Serial_Channel=\"RS232\" Sentence=\"ZDA\" DataField=\"Day\" Position=\"" + std::to_string(i) + "\"/>";
    Write_Text(p3, File_Of(rows));
    Sentence_Editor s;
    plat::Message_Recorder rec;
    s.e.Editor().Show(p3);
    ASSERT_EQ(rec.count(), 1u);
    EXPECT_EQ(rec.messages[0].kind, plat::Msg_Kind::Warning);
    EXPECT_NE(rec.last().find("101 rules"), std::string::npos);
    EXPECT_EQ(s.g.Cells(col::Position, 100), "99");
    ASSERT_TRUE(s.e.Editor().Ok(p3));
    EXPECT_EQ(Read_Text(p3 + ".bak"), File_Of(rows));
  }
}

TEST(NMEA0183Editor, RowCommandsKeepIndexStatesAndCopiesSurviveAShowing) {
  ruletest::Builtin_Texts();
  Sentence_Editor s;
  plat::Message_Recorder rec;
  // Rows 1 to 6 carry Positions 1 to 6, so after a deletion each row's Position shows which former
  // row it now holds.
  for (int r = 1; r <= 6; ++r) Type_Row(s.g, r, Rule("ZDA", "", "Day", std::to_string(r)));
  s.Pick(col::Sentence, 5, "XDR");
  s.g.Set_Current(1, 5);
  // The recorder answers the next question with Yes, which the delete confirmation consumes.
  rec.answers = {plat::Msg_Answer::Yes};
  s.e.Editor().Delete_Row(0);
  EXPECT_EQ(rec.last(), "Are you sure to delete the Row number 5");
  // Row 5 now holds the former row 6. Its Index cell stays open from the XDR pick even though the
  // row reads ZDA, because this editor does not reset index states when rows move.
  EXPECT_EQ(s.g.Cells(col::Position, 5), "6");
  EXPECT_FALSE(s.g.Read_Only(col::Index, 5)) << "the state stays with the cell";
  EXPECT_TRUE(s.g.Read_Only(col::Index, 4));
  // The row refilled at the bottom gets the shown-without-file defaults: Enable ticked, both swaps
  // N, everything else empty.
  EXPECT_TRUE(s.g.Checked(col::Enable, 100));
  EXPECT_EQ(Row_Texts(s.g, 100), (Cells{"Y", "", "", "", "", "", "N", "N", "", ""}));

  // Paste before any copy; a copy made before closing pastes after reopening.
  rec.clear();
  s.e.Editor().Paste_Row(0);
  EXPECT_EQ(rec.last(), "Error!!! Copy a valid row before Paste it");
  s.g.Set_Checked(col::SwapAll, 1, true);
  s.g.Set_Current(1, 1);
  // The copy made here, with SwapAll ticked on row 1, must survive the Show("") that clears the
  // grid and paste unchanged into row 7.
  s.e.Editor().Copy_Row(0);
  s.e.Editor().Show("");
  s.g.Set_Current(1, 7);
  rec.clear();
  s.e.Editor().Paste_Row(0);
  EXPECT_EQ(rec.count(), 0u) << rec.last();
  EXPECT_EQ(Row_Texts(s.g, 7), (Cells{"Y", "RS232", "ZDA", "", "Day", "None", "Y", "N", "1", ""}));
}

TEST(NMEA0183Editor, FilesOfEitherEditorLoadInTheOther) {
  ruletest::Builtin_Texts();
  Temp_Dir dir;
  const std::string path = dir.file("NMEA_0183_Set_Access.xml");
  // The older editor's five attributes: the sentence editor defaults the rest.
  Write_Text(path, File_Of("<row Enable=\"Y\" Sentence=\"XDR\" Index=\"3\" Serial_Channel=\"RS485 1\" Mnemonic=\"m\"/>"));
  Sentence_Editor s;
  plat::Message_Recorder rec;
  s.e.Editor().Show(path);
  EXPECT_EQ(rec.count(), 0u) << rec.last();
  EXPECT_EQ(Row_Texts(s.g, 1), (Cells{"Y", "RS485 / RS422", "XDR", "3", "", "None", "N", "N", "", "m"}));

  // The sentence editor's file: the older editor ignores the extra attributes.
  Write_Text(path, File_Of("<row Enable=\"N\" Serial_Channel=\"RS232\" Sentence=\" GSV\" Index=\"4\" DataField=\"SNR\" "
                           "PortOperation=\"None\" SwapAll=\"N\" Swap16=\"Y\" Position=\"8\" Mnemonic=\"\"/>"));
  // The older editor loads only its five columns: it trims " GSV", drops GSV's Index, and leaves
  // its Index cell read-only.
  Headless_Editor o(iiot::NMEA_0183_Old_Def());
  o.Editor().Show(path);
  EXPECT_EQ(rec.count(), 0u) << rec.last();
  EXPECT_EQ(Row_Texts(o.Grid(), 1), (Cells{"N", "GSV", "", "RS232", ""}));
  EXPECT_TRUE(o.Grid().Read_Only(old::Index, 1)) << "GSV takes no index here";
}

TEST(NMEA0183OldEditor, ChecksDuplicatesAndSave) {
  ruletest::Builtin_Texts();
  // The older editor accepts any sentence in the table, disabled ones like HDM included, and
  // ignores case and surrounding blanks in both sentence and channel. For XDR and $PJELA it limits
  // Index to 1 to 10.
  auto message = [](const std::vector<Cells>& rows) { return ruletest::Check_Message(iiot::NMEA_0183_Old_Def(), rows); };
  EXPECT_EQ(message({{"Y", "ABC", "", "RS232", ""}}), "Error row 1!! Sentence must be valid. Select from List");
  EXPECT_EQ(message({{"Y", "HDM", "", "RS232", ""}}), "");
  EXPECT_EQ(message({{"Y", " xdr ", "3", "RS232", ""}}), "");
  EXPECT_EQ(message({{"Y", "XDR", "11", "RS232", ""}}), "Error row 1!! Index Must be Between 1 and 10");
  EXPECT_EQ(message({{"Y", "$PJELA", "11", "RS232", ""}}), "Error row 1!! Index Must be Between 1 and 10");
  EXPECT_EQ(message({{"Y", "XDR", "10 ", "RS232", ""}}), "");
  EXPECT_EQ(message({{"Y", "$pjela", " 11 ", "RS232", ""}}), "Error row 1!! Index Must be Between 1 and 10");
  EXPECT_EQ(message({{"Y", "GSV", "", "RS999", ""}}), "Error row 1!! Serial Channel must be valid. Select from List");
  EXPECT_EQ(message({{"Y", "GSV", "", " rs485 2", ""}}), "");
  EXPECT_EQ(message({{"N", "ABC", "", "RS999", ""}}), "") << "a disabled rule is not checked";
  // A row without Sentence is no rule; the rules below it are checked.
  EXPECT_EQ(message({{"Y", "GGA", "", "RS232", ""}, {"Y", "", "", "", ""}, {"Y", "ABC", "", "RS232", ""}}),
            "Error row 3!! Sentence must be valid. Select from List");
  // Duplicates among enabled rules only: the first pair.
  const Cells xdr = {"Y", "XDR", "3", "RS232", ""};
  const Cells other = {"Y", "GGA", "", "RS232", ""};
  EXPECT_EQ(message({other, xdr, other, {"N", "XDR", "3", "RS232", ""}, xdr}),
            "Error row 1!! Sentence and Serial Channel cannot be equal. See rows 3");
  EXPECT_EQ(message({{"Y", "GGA", "", "RS232", ""}, xdr, {"Y", "ZDA", "", "RS232", ""}, {"N", "XDR", "3", "RS232", ""},
                     {"Y", "xdr", " 3", "rs232", ""}}),
            "Error row 2!! Sentence and Serial Channel cannot be equal. See rows 5");
  // XDR rules that differ in Index or in channel are distinct, so the index is part of the
  // duplicate key.
  EXPECT_EQ(message({xdr, {"Y", "XDR", "4", "RS232", ""}, {"Y", "XDR", "3", "RS485 2", ""}}), "");

  Temp_Dir dir;
  const std::string path = dir.file("NMEA_0183_Set_Access.xml");
  Headless_Editor o(iiot::NMEA_0183_Old_Def());
  plat::Message_Recorder rec;
  o.Editor().Show(path);
  ASSERT_TRUE(o.Editor().Ok(path));
  EXPECT_EQ(Read_Text(path), Empty_File);
  // GGA takes no index, so the "5" is saved as an empty Index. The blank row 3 is skipped, yet row
  // 4 after it is still saved.
  Type_Row(o.Grid(), 1, {"Y", "GGA", "5", "RS232", "pos"});
  Type_Row(o.Grid(), 2, {"Y", "$PJELA", "10", "RS485 2", ""});
  Type_Row(o.Grid(), 4, {"Y", "ZDA", "", "RS232", "after a blank"});
  ASSERT_TRUE(o.Editor().Ok(path)) << rec.last();
  EXPECT_EQ(Read_Text(path), File_Of("<row Enable=\"Y\" Sentence=\"GGA\" Index=\"\" Serial_Channel=\"RS232\" Mnemonic=\"pos\"/>"
                                     "<row Enable=\"Y\" Sentence=\"$PJELA\" Index=\"10\" Serial_Channel=\"RS485 2\" Mnemonic=\"\"/>"
                                     "<row Enable=\"Y\" Sentence=\"ZDA\" Index=\"\" Serial_Channel=\"RS232\" "
                                     "Mnemonic=\"after a blank\"/>"));
  EXPECT_EQ(o.Grid().Cells(old::Index, 1), "5") << "the grid keeps the cell";
}

TEST(NMEA0183OldEditor, RowCommandsSetTheIndexStatesAgainAndCopiesEndAtALoad) {
  ruletest::Builtin_Texts();
  Headless_Editor o(iiot::NMEA_0183_Old_Def());
  plat::TGridRows& g = o.Grid();
  plat::Message_Recorder rec;
  o.Editor().Show("");
  Type_Row(g, 1, {"Y", "GGA", "", "RS232", ""});
  Type_Row(g, 2, {"Y", "XDR", "1", "RS232", ""});
  // After typing, the Sentence pick is replayed through the older editor's handler, as the window
  // would, so XDR's Index cell opens.
  g.Set_Cells(old::Sentence, 2, "XDR");
  iiot::NMEA_0183_Old_Pick(g, old::Sentence, 2, "XDR");
  EXPECT_FALSE(g.Read_Only(old::Index, 2));
  g.Set_Current(1, 1);
  rec.answers = {plat::Msg_Answer::Yes};
  // Unlike the sentence editor, this one sets index states again from each row's sentence when
  // rows move. XDR rising to row 1 opens that cell, and row 2 closes.
  o.Editor().Delete_Row(0);
  EXPECT_FALSE(g.Read_Only(old::Index, 1)) << "XDR moved up, its Index cell opens";
  EXPECT_TRUE(g.Read_Only(old::Index, 2));
  // This editor refills the bottom row with every cell empty, Enable included, while an inserted
  // row gets Enable "Y".
  EXPECT_EQ(Row_Texts(g, 100), (Cells{"", "", "", "", ""}));
  o.Editor().Insert_Row(0);
  EXPECT_EQ(Row_Texts(g, 1), (Cells{"Y", "", "", "", ""}));
  EXPECT_TRUE(g.Read_Only(old::Index, 1));
  EXPECT_FALSE(g.Read_Only(old::Index, 2));
  g.Set_Current(1, 2);
  o.Editor().Copy_Row(0);
  g.Set_Current(1, 1);
  // Pasting the XDR row into row 1 opens that row's Index cell along with the text.
  o.Editor().Paste_Row(0);
  EXPECT_FALSE(g.Read_Only(old::Index, 1));
  // Showing again drops the copied row here, so the next paste reports that nothing valid was
  // copied.
  o.Editor().Show("");
  rec.clear();
  o.Editor().Paste_Row(0);
  EXPECT_EQ(rec.last(), "Error!!! Copy a valid row before Paste it");

  // A GSV Index from the file loads empty and stays read-only.
  Temp_Dir dir;
  const std::string path = dir.file("NMEA_0183_Set_Access.xml");
  // When loading, the older editor empties a GSV Index and trims " 7 " to "7" for $PJELA. A
  // missing channel loads empty.
  Write_Text(path, File_Of("<row Sentence=\"GSV\" Index=\"4\" Serial_Channel=\"RS232\"/><row Sentence=\"$PJELA\" "
                           "Index=\" 7 \"/>"));
  o.Editor().Show(path);
  EXPECT_EQ(Row_Texts(g, 1), (Cells{"Y", "GSV", "", "RS232", ""}));
  EXPECT_TRUE(g.Read_Only(old::Index, 1));
  EXPECT_EQ(Row_Texts(g, 2), (Cells{"Y", "$PJELA", "7", "", ""}));
  EXPECT_FALSE(g.Read_Only(old::Index, 2));
}
