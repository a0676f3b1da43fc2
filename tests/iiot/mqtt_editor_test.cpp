// The MQTT topic editor without its window: the check of both tables with
// their exact texts, the file as loaded and saved, the row commands, the
// language, and the topic and template text window's logic.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "iiot/MQTT_Rules.h"
#include "iiot/Topic_Template.h"
#include "platform/Messages.h"
#include "rules/support/Rule_Test.h"
#include "common/ULanguage.h"
#include "support/Test_Support.h"

using namespace testsupport;
using ruletest::Headless_Editor;
using ruletest::Row_Texts;
using ruletest::Type_Row;
using Cells = std::vector<std::string>;

namespace {

// Every test here uses this definition. Its grid 0 is the publish table and grid 1 is the
// subscribe table.
const rules::Editor_Def& Def() { return iiot::MQTT_Set_Topic_Def(); }

// A publish row (columns 1..17) with the given cells changed.
Cells Pub(std::initializer_list<std::pair<int, std::string>> changes) {
  // The defaults pass every check: Int with Dimension 2, Position 0, QoS 0, template $VALUE$ and
  // flags "N". Columns count from 1, so column col lands at index col - 1 and must lie in 1..17.
  Cells c = {"t/x", "N", "0", "Int", "2", "0", "", "", "$VALUE$", "N", "", "N", "", "", "N", "N", "m"};
  for (const auto& [col, text] : changes) c[static_cast<size_t>(col - 1)] = text;
  return c;
}
// A subscribe row (columns 1..14).
Cells Sub(std::initializer_list<std::pair<int, std::string>> changes) {
  // The subscribe defaults also pass, with Retained blank and the template in column 11. Here col
  // must lie in 1..14.
  Cells c = {"s/y", "", "0", "Int", "2", "0", "", "", "", "", "$VALUE$", "N", "N", ""};
  for (const auto& [col, text] : changes) c[static_cast<size_t>(col - 1)] = text;
  return c;
}

// The message of the check with `rows` typed into table `table` from row 1
// ("" when every rule passes).
std::string Check(int table, const std::vector<Cells>& rows) {
  // Each call uses a fresh editor opened with an empty path, so only the typed rows are checked.
  Headless_Editor e(Def());
  e.Editor().Show("");
  // Grid rows count from 1, and row 0 is the header.
  for (size_t r = 0; r < rows.size(); ++r) Type_Row(e.Grid(table), static_cast<int>(r) + 1, rows[r]);
  // Only the first failure comes back, and an empty result means every rule passed.
  const auto failure = e.Editor().Check();
  return failure ? failure->message : std::string();
}

// Two paths must give this exact text: typing the road's rules and pressing OK, and loading this
// text and pressing OK. Attributes keep this order, and the subscribe template's CR LF is written
// as character references. Empty Retained, Port and EthType are written empty, and the version
// comment closes the text.
const std::string Road_File =
    "<MQTT_Set_Topic><MQTT_Publish><row Topic=\"t/x\" Retained=\"Y\" QoS=\"1\" DataType=\"Int\" Dimension=\"2\" "
    "Position=\"10\" IPAddress=\"\" InputTemplate=\"\" Template=\"$VALUE$\" OnChange=\"Y\" OnTimer=\"Y\" "
    "Time=\"500\" Swap=\"\" Swap_Word=\"Y\" Mnemonic=\"m\"/></MQTT_Publish><MQTT_Subscribe><row Topic=\"s/y\" "
    "Retained=\"\" QoS=\"0\" DataType=\"Float\" Dimension=\"4\" Position=\"20\" IPAddress=\"\" Port=\"\" "
    "EthType=\"\" InputTemplate=\"\" Template=\"v=&#13;&#10;$VALUE$\" Swap=\"Y\" Swap_Word=\"Y\" Mnemonic=\"\"/>"
    "</MQTT_Subscribe></MQTT_Set_Topic><!--SW_VERSION = 1.005-->";

}  // namespace

TEST(MQTTEditorChecks, PublishAndSubscribeRules) {
  ruletest::Builtin_Texts();
  using namespace iiot;
  namespace p = mqtt_pub;
  namespace s = mqtt_sub;
  // These messages read "Error row N!!" and name the table, unlike the frame editors' "Error in
  // row N!!".
  const std::string pub = "Error row 1!! [MQTT Publish] ";
  const std::string sub = "Error row 1!! [MQTT Subscribe] ";
  // For the other data types, publish Dimension runs 1..65535 and subscribe Dimension
  // 1..4294967295. In publish, 0, blank, 70000 and 3000000000 all fail.
  const std::string pub_length = pub + "Dimension must be major of 0 (a whole number from 1 to 65535)";
  const std::string sub_length = sub + "Dimension must be major of 0 (a whole number from 1 to 4294967295)";
  // With OnTimer set (" y" also counts), Time must be a decimal 1..999999999, so 1000000000, 0 and
  // "0x10" fail; without OnTimer, a blank Time passes. QoS is blank or 0..2. Flags, Mnemonic and
  // the hidden IPAddress, Port and EthType are not checked.
  struct Case {
    int table;
    Cells row;
    std::string message;  // "" passes
  };
  // Data Type fails when blank or not in the list, as with "Word", and " int " is taken trimmed in
  // any case. Int needs Dimension 1, 2, 4 or 8 in decimal, so "0x4" fails, and Float needs 4 or 8.
  // SInt has that rule only in publish; a subscribe SInt takes the length rule, so 3 passes and 0
  // fails. Position is a decimal 0..1439: " +7" passes, while "0x10", "$10", blank and -1 fail. A
  // "$" without its pair fails the template, and a blank template passes.
  const std::vector<Case> cases = {
      {0, Pub({}), ""},
      {0, Pub({{p::DataType, " "}}), pub + "Data Type must be selected"},
      {1, Sub({{s::DataType, ""}}), sub + "Data Type must be selected"},
      // Dimension by data type.
      {0, Pub({{p::DataType, "SInt"}, {p::Dimension, "3"}}), pub + "Dimension must be equal to 1 or 2 or 4 or 8"},
      {1, Sub({{s::DataType, "SInt"}, {s::Dimension, "3"}}), ""},
      {1, Sub({{s::DataType, "Int"}, {s::Dimension, "3"}}), sub + "Dimension must be equal to 1 or 2 or 4 or 8"},
      {0, Pub({{p::DataType, " int "}, {p::Dimension, "8"}}), ""},
      {0, Pub({{p::DataType, "Int"}, {p::Dimension, "0x4"}}), pub + "Dimension must be equal to 1 or 2 or 4 or 8"},
      {0, Pub({{p::DataType, "Float"}, {p::Dimension, "2"}}), pub + "Dimension must be equal to 4 or 8"},
      {1, Sub({{s::DataType, "Float"}, {s::Dimension, "2"}}), sub + "Dimension must be equal to 4 or 8"},
      {0, Pub({{p::DataType, "Float"}, {p::Dimension, "8"}}), ""},
      {1, Sub({{s::DataType, "Float"}, {s::Dimension, "8"}}), ""},
      // Other types: a length that its field holds (16 bits for publish, 32 for subscribe).
      {0, Pub({{p::DataType, "String"}, {p::Dimension, "0"}}), pub_length},
      {0, Pub({{p::DataType, "Base64"}, {p::Dimension, ""}}), pub_length},
      {0, Pub({{p::DataType, "String"}, {p::Dimension, "65535"}}), ""},
      {0, Pub({{p::DataType, "String"}, {p::Dimension, "70000"}}), pub_length},
      {0, Pub({{p::DataType, "String"}, {p::Dimension, "3000000000"}}), pub_length},
      {1, Sub({{s::DataType, "String"}, {s::Dimension, ""}}), sub_length},
      {1, Sub({{s::DataType, "Base64"}, {s::Dimension, "0"}}), sub_length},
      {1, Sub({{s::DataType, "SInt"}, {s::Dimension, "0"}}), sub_length},
      {1, Sub({{s::DataType, "String"}, {s::Dimension, "4294967295"}}), ""},
      {1, Sub({{s::DataType, "String"}, {s::Dimension, "4294967296"}}), sub_length},
      {0, Pub({{p::DataType, "String"}, {p::Dimension, "200"}}), ""},
      {1, Sub({{s::DataType, "Base64"}, {s::Dimension, "200"}}), ""},
      // A type that is none of the list's.
      {0, Pub({{p::DataType, "Word"}}), pub + "Data Type must be selected"},
      // Position: decimal whole numbers 0..1439.
      {0, Pub({{p::Position, "1439"}}), ""},
      {0, Pub({{p::Position, "1440"}}), pub + "Position must be beetween 0 and 1439"},
      {0, Pub({{p::Position, ""}}), pub + "Position must be beetween 0 and 1439"},
      {0, Pub({{p::Position, "0x10"}}), pub + "Position must be beetween 0 and 1439"},
      {0, Pub({{p::Position, "$10"}}), pub + "Position must be beetween 0 and 1439"},
      {0, Pub({{p::Position, " +7"}}), ""},
      {1, Sub({{s::Position, "-1"}}), sub + "Position must be beetween 0 and 1439"},
      // Templates: the "$" pairs.
      {0, Pub({{p::Template, "$VALUE"}}), pub + "Template not Correct, Check the Keywords"},
      {1, Sub({{s::Template, "$VALUE"}}), sub + "Template not Correct, Check the Keywords"},
      {0, Pub({{p::Template, "$VALUE$ at $TIME$"}}), ""},
      {0, Pub({{p::Template, ""}}), ""},
      {1, Sub({{s::Template, "v=\r\n$VALUE$"}}), ""},
      // OnTimer and Time.
      {0, Pub({{p::OnTimer, "Y"}, {p::Time, "999999999"}}), ""},
      {0, Pub({{p::OnTimer, "Y"}, {p::Time, "1000000000"}}), pub + "Time(ms) must be between 1 and 1000000000"},
      {0, Pub({{p::OnTimer, " y"}, {p::Time, "0"}}), pub + "Time(ms) must be between 1 and 1000000000"},
      {0, Pub({{p::OnTimer, "Y"}, {p::Time, "0x10"}}), pub + "Time(ms) must be between 1 and 1000000000"},
      {0, Pub({{p::OnTimer, "N"}, {p::Time, ""}}), ""},
      // QoS: blank or one of the list's values, as the image takes it.
      {0, Pub({{p::QoS, "3"}}), pub + "QoS must be a whole number from 0 to 2"},
      {1, Sub({{s::QoS, "x"}}), sub + "QoS must be a whole number from 0 to 2"},
      // Not tested: flags, Mnemonic, hidden columns.
      {0, Pub({{p::QoS, ""}, {p::Mnemonic, ""}, {p::IPAddress, "x"}, {p::OnChange, "N"}}), ""},
      {1, Sub({{s::QoS, ""}, {s::Port, "x"}, {s::EthType, "?"}}), ""},
  };
  // Each case runs in its own editor through Check. On a mismatch, the table number and the row's
  // cells joined by "|" are printed.
  for (const Case& c : cases) {
    std::string row;
    for (const std::string& cell : c.row) row += "|" + cell;
    EXPECT_EQ(Check(c.table, {c.row}), c.message) << "table " << c.table << row;
  }
  // Publish rules are tested before subscribe rules; a rule below an empty
  // Topic is tested too (its own row number).
  Headless_Editor e(Def());
  e.Editor().Show("");
  Type_Row(e.Grid(1), 1, Sub({{s::DataType, ""}}));
  Type_Row(e.Grid(0), 3, Pub({{p::Position, "1440"}}));
  // Check stops at the first failure, so only the publish message comes back although subscribe
  // row 1 also fails.
  const auto failure = e.Editor().Check();
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->message, "Error row 3!! [MQTT Publish] Position must be beetween 0 and 1439");
}

// The four blocks share one path, and each writes or saves its own text over it.
TEST(MQTTEditorFiles, SavedFileAndRoundTrip) {
  ruletest::Builtin_Texts();
  Temp_Dir dir;
  const std::string path = dir.file("MQTT_Set_Topic.xml");
  namespace p = iiot::mqtt_pub;
  namespace s = iiot::mqtt_sub;
  {
    // The road's rules, typed; an empty row between two rules is skipped.
    Headless_Editor e(Def());
    e.Editor().Show(path);
    // The road's values are typed over the Pub and Sub defaults, and OK must then write Road_File
    // exactly.
    Type_Row(e.Grid(0), 1,
             Pub({{p::Retained, "Y"}, {p::QoS, "1"}, {p::Position, "10"}, {p::OnChange, "Y"}, {p::OnTimer, "Y"},
                  {p::Time, "500"}, {p::Swap, ""}, {p::Swap_Word, "Y"}}));
    Type_Row(e.Grid(1), 1,
             Sub({{s::DataType, "Float"}, {s::Dimension, "4"}, {s::Position, "20"}, {s::Template, "v=\r\n$VALUE$"},
                  {s::Swap, "Y"}, {s::Swap_Word, "Y"}}));
    plat::Message_Recorder rec;
    ASSERT_TRUE(e.Editor().Ok(path)) << rec.last();
    EXPECT_EQ(Read_Text(path), Road_File);
  }
  {
    // Empty QoS and empty Time are saved empty; a rule below an empty Topic
    // row is saved, the empty row skipped.
    Headless_Editor e(Def());
    e.Editor().Show("");
    // Retained is saved as "N" for the default flag, while QoS and Time stay empty.
    Type_Row(e.Grid(0), 1, Pub({{p::QoS, ""}, {p::Time, ""}}));
    Type_Row(e.Grid(0), 3, Pub({{p::Topic, "below"}}));
    plat::Message_Recorder rec;
    ASSERT_TRUE(e.Editor().Ok(path)) << rec.last();
    const std::string text = Read_Text(path);
    EXPECT_NE(text.find("<row Topic=\"t/x\" Retained=\"N\" QoS=\"\""), std::string::npos) << text;
    EXPECT_NE(text.find("Time=\"\""), std::string::npos) << text;
    EXPECT_NE(text.find("<row Topic=\"below\""), std::string::npos) << text;
    EXPECT_EQ(text.find("<row Topic=\"\""), std::string::npos) << text;
    // On reload the saved rules are packed, so the rule typed in row 3 comes back in row 2.
    e.Editor().Show(path);
    EXPECT_EQ(e.Grid(0).Cells(p::Topic, 2), "below");
  }
  {
    // Hidden cells come back unchanged; OnCMD and Channel are never saved;
    // missing flags load "N"; "y" flags load ticked; a missing Template
    // loads "$VALUE$", the template the gateway takes for it.
    Write_Text(path,
               "<MQTT_Set_Topic><MQTT_Publish><row Topic=\"a\" Retained=\"y\" QoS=\"2\" IPAddress=\"10.0.0.1\" "
               "InputTemplate=\"in\" OnCMD=\"Y\" Channel=\"5\" Mnemonic=\"d\"/></MQTT_Publish><MQTT_Subscribe>"
               "<row Topic=\"b\" Retained=\"Y\" QoS=\"1\" IPAddress=\"1.2.3.4\" Port=\"502\" EthType=\"UDP\" "
               "InputTemplate=\"x\" Mnemonic=\"\"/></MQTT_Subscribe></MQTT_Set_Topic>");
    Headless_Editor e(Def());
    plat::Message_Recorder rec;
    e.Editor().Show(path);
    EXPECT_EQ(rec.count(), 0u) << rec.last();
    EXPECT_EQ(Row_Texts(e.Grid(0), 1),
              (Cells{"a", "Y", "2", "", "", "", "10.0.0.1", "in", "$VALUE$", "N", "", "N", "", "", "N", "N", "d"}));
    EXPECT_EQ(Row_Texts(e.Grid(1), 1),
              (Cells{"b", "Y", "1", "", "", "", "1.2.3.4", "502", "UDP", "x", "$VALUE$", "N", "N", ""}));
    // Typed into the hidden OnCMD and Channel cells: not saved.
    e.Grid(0).Set_Cells(p::OnCMD, 1, "Y");
    e.Grid(0).Set_Cells(p::Channel, 1, "5");
    Type_Row(e.Grid(0), 1, Pub({{p::Topic, "a"}, {p::Retained, "Y"}, {p::QoS, "2"}, {p::IPAddress, "10.0.0.1"},
                                 {p::InputTemplate, "in"}, {p::OnCMD, "Y"}, {p::Channel, "5"}, {p::Mnemonic, "d"}}));
    Type_Row(e.Grid(1), 1, Sub({{s::Topic, "b"}, {s::Retained, "Y"}, {s::QoS, "1"}, {s::IPAddress, "1.2.3.4"},
                                 {s::Port, "502"}, {s::EthType, "UDP"}, {s::InputTemplate, "x"}}));
    // The saved text holds the hidden IPAddress, InputTemplate, Port and EthType in that order,
    // but neither OnCMD nor Channel.
    ASSERT_TRUE(e.Editor().Ok(path)) << rec.last();
    const std::string text = Read_Text(path);
    EXPECT_EQ(text.find("OnCMD"), std::string::npos) << text;
    EXPECT_EQ(text.find("Channel"), std::string::npos) << text;
    EXPECT_NE(text.find("IPAddress=\"10.0.0.1\" InputTemplate=\"in\""), std::string::npos) << text;
    EXPECT_NE(text.find("<row Topic=\"b\" Retained=\"Y\" QoS=\"1\""), std::string::npos) << text;
    EXPECT_NE(text.find("IPAddress=\"1.2.3.4\" Port=\"502\" EthType=\"UDP\" InputTemplate=\"x\""), std::string::npos)
        << text;
    // After reload OnCMD and Channel are blank again, while the saved Port comes back.
    e.Editor().Show(path);
    EXPECT_EQ(e.Grid(0).Cells(p::OnCMD, 1), "");
    EXPECT_EQ(e.Grid(0).Cells(p::Channel, 1), "");
    EXPECT_EQ(e.Grid(1).Cells(s::Port, 1), "502");
  }
  {
    // The road's file loads into the same cells (the template's CR LF
    // decoded) and saves to the same text.
    Write_Text(path, Road_File);
    Headless_Editor e(Def());
    // Loading decodes the character references into a CR LF inside the cell.
    e.Editor().Show(path);
    EXPECT_EQ(e.Grid(1).Cells(s::Template, 1), "v=\r\n$VALUE$");
    ASSERT_TRUE(e.Editor().Ok(path));
    EXPECT_EQ(Read_Text(path), Road_File);
  }
}

TEST(MQTTEditorFiles, RefusedFileKeepsItsRulesAsBak) {
  ruletest::Builtin_Texts();
  Temp_Dir dir;
  const std::string path = dir.file("MQTT_Set_Topic.xml");
  const std::string text =
      "<MQTT_Set_Topic><MQTT_Publish><row Topic=\"a\" Retained=\"N\" QoS=\"0\" DataType=\"Int\" Dimension=\"2\" "
      "Position=\"0\" Mnemonic=\"\"/><row Topic=\"b\" Retained=\"N\" QoS=\"0\"/><row Topic=\"c\" Retained=\"N\" "
      "QoS=\"0\" Mnemonic=\"\"/></MQTT_Publish><MQTT_Subscribe/></MQTT_Set_Topic>";
  // The second publish row has no Mnemonic. Load raises one box naming the path, the row and the
  // attribute, and reading stops there, so the third row is not loaded even though it has a
  // Mnemonic.
  Write_Text(path, text);
  Headless_Editor e(Def());
  plat::Message_Recorder rec;
  e.Editor().Show(path);
  ASSERT_EQ(rec.count(), 1u);
  EXPECT_NE(rec.last().find(path), std::string::npos) << rec.last();
  EXPECT_NE(rec.last().find("row 2 of MQTT_Publish"), std::string::npos) << rec.last();
  EXPECT_NE(rec.last().find("Mnemonic"), std::string::npos) << rec.last();
  EXPECT_EQ(e.Grid(0).Cells(1, 1), "a");
  // The stopped row keeps the cells read before the missing attribute.
  EXPECT_EQ(e.Grid(0).Cells(iiot::mqtt_pub::Topic, 2), "b");
  EXPECT_EQ(e.Grid(0).Cells(iiot::mqtt_pub::QoS, 2), "0");
  EXPECT_EQ(e.Grid(0).Cells(1, 3), "");
  // OK shows the check's first failure as its box, because the stopped row has no Data Type.
  EXPECT_FALSE(e.Editor().Ok(path));
  EXPECT_EQ(rec.last(), "Error row 2!! [MQTT Publish] Data Type must be selected");
  // Once Data Type, Dimension and Position are filled, OK saves and keeps the refused text as path
  // + ".bak".
  e.Grid(0).Set_Cells(iiot::mqtt_pub::DataType, 2, "Int");
  e.Grid(0).Set_Cells(iiot::mqtt_pub::Dimension, 2, "2");
  e.Grid(0).Set_Cells(iiot::mqtt_pub::Position, 2, "4");
  EXPECT_TRUE(e.Editor().Ok(path)) << rec.last();
  EXPECT_EQ(Read_Text(path + ".bak"), text);
  EXPECT_NE(Read_Text(path).find("<row Topic=\"a\""), std::string::npos);

  // A missing section: one box naming it.
  Write_Text(path, "<MQTT_Set_Topic><MQTT_Publish/></MQTT_Set_Topic>");
  // clear empties the recorder, so the count covers this Show only.
  rec.clear();
  e.Editor().Show(path);
  ASSERT_EQ(rec.count(), 1u);
  EXPECT_NE(rec.last().find("MQTT_Subscribe"), std::string::npos) << rec.last();

  // More than 1024 rules: the first 1024 and one warning with both counts.
  std::string rows;
  // Each generated row has its Mnemonic, so the only box is the one about the count.
  for (int i = 0; i < 1030; ++i) rows += "<row Topic=\"t" + std::to_string(i) + "\" Retained=\"N\" QoS=\"0\" Mnemonic=\"\"/>";
  Write_Text(path, "<MQTT_Set_Topic><MQTT_Publish/><MQTT_Subscribe>" + rows + "</MQTT_Subscribe></MQTT_Set_Topic>");
  rec.clear();
  e.Editor().Show(path);
  ASSERT_EQ(rec.count(), 1u);
  EXPECT_NE(rec.last().find("1030"), std::string::npos) << rec.last();
  EXPECT_NE(rec.last().find("1024"), std::string::npos) << rec.last();
  // Row 1024 holds t1023 because the topics count from t0.
  EXPECT_EQ(e.Grid(1).Cells(1, 1024), "t1023");
}

TEST(MQTTEditorRows, CopyPasteAcrossTablesAndDelete) {
  ruletest::Builtin_Texts();
  Headless_Editor e(Def());
  e.Editor().Show("");
  Type_Row(e.Grid(0), 1, Pub({}));
  plat::Message_Recorder rec;
  // Set_Current takes the column first, then the row, as Cells does.
  e.Grid(0).Set_Current(1, 1);
  // Copy_Row and Paste_Row act on the current row of the table they name. A row copied from
  // publish is refused in subscribe with a box, and the target row stays empty.
  e.Editor().Copy_Row(0);
  e.Grid(1).Set_Current(1, 2);
  e.Editor().Paste_Row(1);
  ASSERT_EQ(rec.count(), 1u);
  EXPECT_EQ(rec.last(), "Error!!! Copy a valid row before Paste it");
  EXPECT_EQ(e.Grid(1).Cells(1, 2), "");
  // Within the publish table the paste works.
  e.Grid(0).Set_Current(1, 4);
  // Within the publish table, all 17 cells are pasted into row 4.
  e.Editor().Paste_Row(0);
  EXPECT_EQ(Row_Texts(e.Grid(0), 4), Pub({}));
  // Delete asks with the row number; No keeps the row.
  rec.clear();
  // The queued answer replies to the next question box, and No keeps row 4.
  rec.answers.push_back(plat::Msg_Answer::No);
  e.Editor().Delete_Row(0);
  ASSERT_EQ(rec.count(), 1u);
  EXPECT_EQ(rec.last(), "Are you sure to delete the Row number 4");
  EXPECT_EQ(e.Grid(0).Cells(1, 4), "t/x");
  // Insert Row marks nothing.
  e.Grid(0).Set_Current(1, 1);
  // The inserted row goes at the current row, and the former row 1 moves to row 2.
  e.Editor().Insert_Row(0);
  EXPECT_EQ(Row_Texts(e.Grid(0), 1), Cells(17, ""));
  EXPECT_EQ(e.Grid(0).Cells(1, 2), "t/x");
}

TEST(MQTTEditorTexts, LanguageChangesHeaderAndMessage) {
  ruletest::Builtin_Texts();
  Headless_Editor e(Def());
  // Row 0 of a grid holds the header.
  EXPECT_EQ(e.Grid(0).Cells(1, 0), "Topic");
  // Language text is lines of KEY = text separated by CR LF. Set_Lang puts the new header on the
  // grid, and the check message takes the new text after the unchanged "Error row 1" prefix.
  Apply_Language_Text("STR3315 = Thema\r\nSTR3352 = !! [MQTT Publish] Datentyp fehlt\r\n");
  e.Editor().Set_Lang();
  EXPECT_EQ(e.Grid(0).Cells(1, 0), "Thema");
  EXPECT_EQ(Check(0, {Pub({{iiot::mqtt_pub::DataType, ""}})}), "Error row 1!! [MQTT Publish] Datentyp fehlt");
  // This restores the built-in texts, so later tests still match their exact messages.
  ruletest::Builtin_Texts();
}

TEST(TopicTemplate, KeywordLegend) {
  ruletest::Builtin_Texts();
  using Rows = std::vector<std::pair<std::string, std::string>>;
  // Laod_Keywords returns the keyword and its description for a model, a working mode, topic or
  // template, and publish or subscribe.
  auto legend = [](int model, int mode, int topic_template, int pub_sub) {
    Rows rows;
    for (const iiot::Keyword_Row& r : iiot::Laod_Keywords(model, mode, topic_template, pub_sub))
      rows.emplace_back(r.keyword, r.description);
    return rows;
  };
  // Model 13 in mode 1 for a publish template lists three keywords; for subscribe it lists only
  // $VALUE$.
  EXPECT_EQ(legend(13, 1, 1, 0), (Rows{{"$VALUE$", "Modbus Values of Registers/Status"},
                                      {"$DESC$", "Modbus Description"},
                                      {"$TIME$", "Modbus Timestamp of Frame"}}));
  EXPECT_EQ(legend(13, 1, 1, 1), (Rows{{"$VALUE$", "Modbus Values of Registers/Status"}}));
  // Every other case shown gives one row with an empty keyword and description, not an empty list.
  const Rows empty = {{"", ""}};
  EXPECT_EQ(legend(10000, 1, 1, 0), empty);
  EXPECT_EQ(legend(11000, 1, 1, 1), empty);
  EXPECT_EQ(legend(20000, 1, 1, 0), empty);
  EXPECT_EQ(legend(13, 0, 1, 0), empty);
  EXPECT_EQ(legend(13, 1, 0, 0), empty);  // a topic
}

TEST(TopicTemplate, LineBreaksAndTheCell) {
  // Text from the edit window gets CR LF for each LF. Text going to it turns CR LF, a lone CR and
  // a lone LF each into LF, so the round trip keeps a CR LF template.
  EXPECT_EQ(iiot::Template_From_Edit("a\nb\nc"), "a\r\nb\r\nc");
  EXPECT_EQ(iiot::Template_To_Edit("a\r\nb\rc\nd"), "a\nb\nc\nd");
  EXPECT_EQ(iiot::Template_From_Edit(iiot::Template_To_Edit("v=\r\n$VALUE$")), "v=\r\n$VALUE$");

  // A double click on a Template cell hands the cell to the text window.
  ruletest::Builtin_Texts();
  Headless_Editor e(Def());
  e.Editor().Show("");
  std::vector<iiot::Template_Request> asked;
  std::optional<std::string> answer = "a\r\nb\r\nc";
  // Set_Template_Editor installs the callback and returns the previous one, which is restored at
  // the end. The callback returns the edited text, or nothing for Cancel.
  const iiot::Template_Editor previous = iiot::Set_Template_Editor([&](const iiot::Template_Request& r) {
    asked.push_back(r);
    return answer;
  });
  e.Grid(1).Set_Cells(iiot::mqtt_sub::Template, 2, "old");
  // A double click on the subscribe Template cell of row 2 hands its text and the subscribe
  // context to the callback. The answer goes into the cell as returned, with its CR LF kept.
  e.Editor().Cell_Dbl_Click(1, iiot::mqtt_sub::Template, 2);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, "old");
  EXPECT_EQ(asked[0].topic_template, 1);
  EXPECT_EQ(asked[0].working_mode, 1);
  EXPECT_EQ(asked[0].pub_sub, 1);
  EXPECT_EQ(e.Grid(1).Cells(iiot::mqtt_sub::Template, 2), "a\r\nb\r\nc");
  // Cancel keeps the cell; other columns open nothing.
  answer.reset();
  e.Editor().Cell_Dbl_Click(0, iiot::mqtt_pub::Template, 1);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1].pub_sub, 0);
  EXPECT_EQ(e.Grid(0).Cells(iiot::mqtt_pub::Template, 1), "");
  // Double clicks on the Topic, on InputTemplate and on the header row never reach the callback,
  // so the count stays 2.
  e.Editor().Cell_Dbl_Click(0, iiot::mqtt_pub::Topic, 1);
  e.Editor().Cell_Dbl_Click(1, iiot::mqtt_sub::InputTemplate, 1);
  e.Editor().Cell_Dbl_Click(0, iiot::mqtt_pub::Template, 0);  // the header
  EXPECT_EQ(asked.size(), 2u);
  iiot::Set_Template_Editor(previous);
}
