// The rule-editor frame without a window: every registered descriptor, the
// file reader, and the editor's load, check, save and row commands over
// plain grids.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fieldbus/Modbus_Rules.h"
#include "iiot/J1939_NMEA_Rules.h"
#include "platform/Messages.h"
#include "platform/Xml_File.h"
#include "common/UValue_Domain.h"
#include "rules/Rule_Frame.h"
#include "rules/support/Rule_Test.h"
#include "common/UComon.h"
#include "common/UConverters.h"
#include "support/Test_Support.h"

using namespace testsupport;
using ruletest::Headless_Editor;
using ruletest::Row_Texts;
using ruletest::Type_Row;

namespace {

// Every editor built on the frame. An owner that adds editors adds its list here.
rules::Editor_List All_Editors() {
  rules::Editor_List all;
  for (const rules::Editor_List* owner : {&iiot::Rule_Editors(), &fieldbus::Rule_Editors()}) all.insert(all.end(), owner->begin(), owner->end());
  return all;
}

bool Has_Limit(const rules::Editor_Def& def, const std::string& name) {
  for (const rules::Limit_Def& l : def.limits)
    if (l.name == name) return true;
  return false;
}

bool Has_Text(int n) { return n > 0 && Builtin_Text(n) != " " && !Builtin_Text(n).empty(); }

// Sample rules for a round trip: every kind of cell, markup characters in text.
std::vector<rules::Rule_Rows> Sample_Rules(const rules::Editor_Def& def) {
  std::vector<rules::Rule_Rows> tables;
  for (const rules::Table_Def& t : def.tables) {
    rules::Rule_Rows rows;
    for (int r = 1; r <= 3; ++r) {
      rules::Rule_Row row;
      row.row = r;
      for (size_t c = 0; c < t.columns.size(); ++c) {
        const rules::Column_Def& col = t.columns[c];
        switch (col.kind) {
          case rules::Col_Kind::Row_Number: row.cells.push_back(std::to_string(r)); break;
          case rules::Col_Kind::List:
            if (col.cell_items) {  // the items of this cell, given the cells before it
              plat::TGridRows g(static_cast<int>(t.columns.size()), r + 1);
              for (size_t b = 0; b < row.cells.size(); ++b) g.Set_Cells(static_cast<int>(b), r, row.cells[b]);
              const std::vector<std::string> items = col.cell_items(g, r);
              row.cells.push_back(items.empty() ? "" : items[static_cast<size_t>(r) % items.size()]);
              break;
            }
            row.cells.push_back(col.items.empty() ? std::to_string(r * 7)  // a position list
                                                  : col.items[static_cast<size_t>(r) % col.items.size()]);
            break;
          case rules::Col_Kind::Combo_Edit:  // an item, or a text of its own
            row.cells.push_back(r == 2 ? "own" + std::to_string(c) : col.items[static_cast<size_t>(r) % col.items.size()]);
            break;
          case rules::Col_Kind::Check:
          case rules::Col_Kind::Cell_Check: row.cells.push_back(r == 2 ? "N" : "Y"); break;
          case rules::Col_Kind::Text:
            if (col.cells_read_only) {  // computed by the editor, never typed
              row.cells.emplace_back();
              break;
            }
            row.cells.push_back(r == 3 ? " a&b <\"c\"> " : std::to_string(r * 10 + static_cast<int>(c)));
            break;
        }
      }
      rows.push_back(row);
    }
    tables.push_back(rows);
  }
  return tables;
}

class Registered_Editor : public ::testing::TestWithParam<const rules::Editor_Def*> {
 protected:
  void SetUp() override { ruletest::Builtin_Texts(); }
};

}  // namespace

TEST_P(Registered_Editor, DescriptorIsComplete) {
  const rules::Editor_Def& def = *GetParam();
  EXPECT_FALSE(def.root.empty());
  EXPECT_FALSE(def.version.empty());
  EXPECT_TRUE(def.file);
  EXPECT_GT(def.width, 0);
  EXPECT_GT(def.height, 0);
  EXPECT_TRUE(Has_Text(def.caption)) << def.caption;
  EXPECT_TRUE(Has_Text(def.caption + 1)) << def.caption + 1;
  for (int i = 0; i < 6; ++i) {
    EXPECT_FALSE(Trim(rules::Button_Caption(def, i)).empty()) << i;
    EXPECT_FALSE(Trim(rules::Button_Hint(def, i)).empty()) << i;
  }
  ASSERT_FALSE(def.tables.empty());
  std::set<std::string> sections;
  for (const rules::Table_Def& t : def.tables) {
    SCOPED_TRACE(t.section);
    EXPECT_TRUE(sections.insert(t.section).second) << "two tables in one place of the file";
    EXPECT_GT(t.rows, 0);
    ASSERT_GE(t.columns.size(), 2u);
    EXPECT_EQ(t.columns[0].kind, rules::Col_Kind::Row_Number);
    ASSERT_GE(t.key_column, 1);
    ASSERT_LT(t.key_column, static_cast<int>(t.columns.size()));
    EXPECT_FALSE(t.columns[static_cast<size_t>(t.key_column)].attribute.empty());
    EXPECT_TRUE(Has_Text(t.error_text));
    EXPECT_TRUE(Has_Text(t.delete_text));
    if (def.tables.size() > 1) EXPECT_TRUE(Has_Text(t.tab_text));
    std::set<std::string> attributes;
    for (size_t c = 0; c < t.columns.size(); ++c) {
      const rules::Column_Def& col = t.columns[c];
      SCOPED_TRACE("column " + std::to_string(c));
      // A column kept for an older form of the file is never shown: it has no caption.
      if (col.kept_if_given)
        EXPECT_TRUE(col.hidden);
      else
        EXPECT_TRUE(Has_Text(col.header)) << col.header;
      if (col.hint) EXPECT_TRUE(Has_Text(col.hint)) << col.hint;
      if (c == 0) continue;
      EXPECT_NE(col.kind, rules::Col_Kind::Row_Number);
      if (col.attribute.empty()) {
        EXPECT_TRUE(col.hidden) << "only a hidden column may have no attribute";
        continue;
      }
      EXPECT_TRUE(attributes.insert(col.attribute).second) << col.attribute << " twice";
      if (col.kind == rules::Col_Kind::List && !col.cell_items) {
        EXPECT_NE(col.items.empty(), col.positions_from.empty());
      }
      if (col.kind == rules::Col_Kind::Combo_Edit) {
        EXPECT_FALSE(col.items.empty());
        EXPECT_TRUE(col.positions_from.empty());
      }
      if (!col.positions_from.empty()) {
        EXPECT_TRUE(Has_Limit(def, col.positions_from)) << col.positions_from;
      }
      if (col.required) {
        EXPECT_TRUE(col.written_as.empty());
      }
    }
    for (const rules::Check_Def& check : t.checks) EXPECT_TRUE(check.run) << check.name;
  }
}

TEST_P(Registered_Editor, SaveLoadSaveIsByteForByte) {
  const rules::Editor_Def& def = *GetParam();
  Temp_Dir dir;
  const std::string path = dir.file("rules.xml");
  const auto rules = Sample_Rules(def);
  ASSERT_TRUE(rules::Save_Rule_File(def, rules, path));
  const std::string first = Read_Text(path);
  EXPECT_EQ(first, rules::Rule_File_Text(def, rules));
  EXPECT_EQ(first.rfind("<" + def.root, 0), 0u) << "nothing before the root";
  EXPECT_NE(first.find("<!--SW_VERSION = " + def.version + "-->"), std::string::npos);
  EXPECT_EQ(first.find('\n'), std::string::npos) << "no line breaks";

  Headless_Editor e(def);
  plat::Message_Recorder rec;
  e.Editor().Show(path);
  EXPECT_EQ(rec.count(), 0u) << rec.last();
  ASSERT_TRUE(rules::Save_Rule_File(def, e.Editor().Rules(), path));
  EXPECT_EQ(Read_Text(path), first);
}

// Rules typed in rows 1 to 3 of every table, then row commands that leave a
// row without key between or before them: the file OK writes holds every
// rule, in order, as typed.
TEST_P(Registered_Editor, RowsWithoutKeyBetweenRulesDropNone) {
  const rules::Editor_Def& def = *GetParam();
  const auto rules = Sample_Rules(def);
  const std::string typed = rules::Rule_File_Text(def, rules);
  struct Step {
    const char* what;
    std::function<void(rules::Rule_Editor&, plat::Grid_Model&, int)> run;
  };
  const std::vector<Step> steps = {
      {"Insert Row at row 2", [](rules::Rule_Editor& e, plat::Grid_Model& g, int t) { g.Set_Current(1, 2); e.Insert_Row(t); }},
      {"Insert Row at row 1", [](rules::Rule_Editor& e, plat::Grid_Model& g, int t) { g.Set_Current(1, 1); e.Insert_Row(t); }},
      {"Insert Row at row 2, the empty row moved down",
       [](rules::Rule_Editor& e, plat::Grid_Model& g, int t) {
         g.Set_Current(1, 2);
         e.Insert_Row(t);
         e.Move_Row(t, false);
       }},
      {"Insert Row at row 3, then Paste Row after Copy Row of row 1 into row 5",
       [](rules::Rule_Editor& e, plat::Grid_Model& g, int t) {
         g.Set_Current(1, 3);
         e.Insert_Row(t);
         g.Set_Current(1, 1);
         e.Copy_Row(t);
         if (g.RowCount() > 5) {
           g.Set_Current(1, 5);
           e.Paste_Row(t);
         }
       }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    Headless_Editor e(def);
    plat::Message_Recorder rec;
    e.Editor().Show("");
    for (size_t t = 0; t < def.tables.size(); ++t) {
      for (int r = 1; r <= 3; ++r) Type_Row(e.Grid(static_cast<int>(t)), r, {rules[t][r - 1].cells.begin() + 1, rules[t][r - 1].cells.end()});
      step.run(e.Editor(), e.Grid(static_cast<int>(t)), static_cast<int>(t));
    }
    std::vector<rules::Rule_Rows> now = e.Editor().Rules();
    if (std::string(step.what).find("Paste") != std::string::npos) {
      // The pasted copy of rule 1 is the fourth rule of each table that has a row 5.
      for (size_t t = 0; t < now.size(); ++t) {
        if (e.Grid(static_cast<int>(t)).RowCount() <= 5) continue;
        ASSERT_EQ(now[t].size(), 4u);
        EXPECT_EQ(now[t][3].row, 5);
        now[t].pop_back();
      }
    }
    // Cells the editor computes (positions after a move) are not what was typed.
    for (size_t t = 0; t < now.size(); ++t)
      for (rules::Rule_Row& row : now[t])
        for (size_t c = 0; c < def.tables[t].columns.size(); ++c)
          if (def.tables[t].columns[c].cells_read_only && def.tables[t].columns[c].kind == rules::Col_Kind::Text)
            row.cells[c].clear();
    EXPECT_EQ(rules::Rule_File_Text(def, now), typed);
  }
}

INSTANTIATE_TEST_SUITE_P(Frame, Registered_Editor, ::testing::ValuesIn(All_Editors()),
                         [](const ::testing::TestParamInfo<const rules::Editor_Def*>& info) {
                           return info.param->window;
                         });

// ---- The frame's own behaviour on a small editor with two tables ----------------

namespace {

// Two sections, an Enable column in the first table, a list and a check box.
const rules::Editor_Def& Two_Table_Def() {
  static const rules::Editor_Def def = [] {
    using rules::Col_Kind;
    rules::Table_Def read;
    read.section = "Read";
    read.tab_text = 1614;
    read.rows = 4;
    read.key_column = 2;
    read.enable_column = 1;
    read.error_text = 2835;
    read.delete_text = 2847;
    read.columns = {rules::Row_Number_Col(2814), rules::Check_Col("Enable", 2814, 0, 50, "Y"),
                    rules::Text_Col("Id", 2816, 0, 50), rules::List_Col("Kind", 2815, 0, 50, {"0", "1"}),
                    rules::Text_Col("Hidden", 2824, 0, 50)};
    read.columns[4].missing = "-1";
    read.columns[4].hidden = true;
    read.columns[2].domains = {rules::Holds(Whole(0, 9).Required(), 2837)};
    read.checks = {rules::Domain_Check(2)};
    rules::Table_Def write = read;
    write.section = "Write";
    write.tab_text = 1615;
    write.enable_column = -1;
    write.columns = {read.columns[0], read.columns[2], read.columns[3]};
    write.key_column = 1;
    write.columns[1].domains = {rules::Holds(Whole(0, 9).Required(), 2838)};
    write.checks = {rules::Domain_Check(1)};
    rules::Editor_Def d;
    d.window = "TFTwo";
    d.caption = 2800;
    d.buttons = 2802;
    d.root = "Two";
    d.version = "1.000";
    d.file = [] { return std::string(); };
    d.tables = {read, write};
    return d;
  }();
  return def;
}

}  // namespace

TEST(RuleFile, ReadsElementRowsKeepingMissingApartFromEmpty) {
  const rules::Editor_Def& def = Two_Table_Def();
  const rules::Rule_File f = rules::Read_Rule_Text(
      def,
      "<?xml version=\"1.0\"?><!--before--><Any><Read><row Id=\"1\" Kind=\"\"/><!--a comment-->text"
      "<other Id=\"2\" Extra=\"e\"/></Read></Any><!--SW_VERSION = 1.000-->");
  ASSERT_EQ(f.status, rules::Rule_File::Status::Loaded);
  ASSERT_EQ(f.tables.size(), 2u);
  ASSERT_EQ(f.tables[0].size(), 2u) << "the comment and the text are no rows";
  EXPECT_EQ(f.tables[0][0].At(2), std::optional<std::string>("1"));
  EXPECT_EQ(f.tables[0][0].At(3), std::optional<std::string>(""));
  EXPECT_EQ(f.tables[0][0].At(1), std::nullopt);
  EXPECT_EQ(f.tables[0][1].Attribute("Extra"), std::optional<std::string>("e"));
  EXPECT_TRUE(f.section_found[0]);
  EXPECT_FALSE(f.section_found[1]);
  EXPECT_TRUE(f.tables[1].empty());

  EXPECT_EQ(rules::Read_Rule_Text(def, "<Two><Read>").status, rules::Rule_File::Status::Unreadable);
  EXPECT_EQ(rules::Read_Rule_File(def, "/nonexistent/rules.xml").status, rules::Rule_File::Status::No_File);
}

TEST(RuleEditor, OkSavesEveryTypedRuleAndSkipsDisabledOnesInTheChecks) {
  ruletest::Builtin_Texts();
  Temp_Dir dir;
  const std::string path = dir.file("two.xml");
  Headless_Editor e(Two_Table_Def());
  plat::Message_Recorder rec;
  e.Editor().Show(path);
  EXPECT_EQ(e.Grid(0).Cells(1, 3), "Y") << "a cleared Enable cell is ticked";
  Type_Row(e.Grid(0), 1, {"Y", "1", "0", ""});
  Type_Row(e.Grid(0), 2, {"Y", " ", "1", "x"});  // blank key: no rule
  Type_Row(e.Grid(0), 3, {"N", "99", "1", ""});  // disabled: saved, not checked
  Type_Row(e.Grid(1), 4, {"5", "1"});
  ASSERT_TRUE(e.Editor().Ok(path)) << rec.last();
  EXPECT_EQ(Read_Text(path),
            "<Two><Read><row Enable=\"Y\" Id=\"1\" Kind=\"0\" Hidden=\"\"/><row Enable=\"N\" Id=\"99\" Kind=\"1\" "
            "Hidden=\"\"/></Read><Write><row Id=\"5\" Kind=\"1\"/></Write></Two><!--SW_VERSION = 1.000-->");

  // Reloaded: the rules sit in consecutive rows; a missing hidden attribute
  // takes its column's value.
  Write_Text(path, "<Two><Read><row Enable=\"Y\" Id=\"1\"/><row Id=\"12\"/></Read><Write/></Two>");
  e.Editor().Show(path);
  EXPECT_EQ(Row_Texts(e.Grid(0), 1), (std::vector<std::string>{"Y", "1", "", "-1"}));
  EXPECT_EQ(Row_Texts(e.Grid(0), 2), (std::vector<std::string>{"Y", "12", "", "-1"}));
  EXPECT_FALSE(e.Editor().Ok(path));
  EXPECT_EQ(rec.last(), "Error in row 2!! PGN must be between 0x0000 and 0xFFFF");
  EXPECT_EQ(rec.messages.back().kind, plat::Msg_Kind::Error);
}

TEST(RuleEditor, BrokenFileShowsAnErrorAnEmptyTableAndIsKeptAsBak) {
  ruletest::Builtin_Texts();
  Temp_Dir dir;
  const std::string path = dir.file("two.xml");
  Write_Text(path, "<Two><Read><row Id=\"1\"");
  Headless_Editor e(Two_Table_Def());
  plat::Message_Recorder rec;
  e.Editor().Show(path);
  ASSERT_EQ(rec.count(), 1u);
  EXPECT_EQ(rec.messages[0].kind, plat::Msg_Kind::Error);
  EXPECT_NE(rec.last().find(path), std::string::npos);
  EXPECT_TRUE(e.Editor().Rules()[0].empty());
  ASSERT_TRUE(e.Editor().Ok(path));
  EXPECT_EQ(Read_Text(path + ".bak"), "<Two><Read><row Id=\"1\"");
  EXPECT_EQ(Read_Text(path), "<Two><Read/><Write/></Two><!--SW_VERSION = 1.000-->");
}

// A file whose rules are whole but whose last byte is text after the root,
// or whose end tag holds a zero byte: one error that names the file and says
// why (as the string reader says it), no rule shown, and the file as it was.
TEST(RuleEditor, AFileDamagedInItsLastByteShowsOneErrorAndNoRule) {
  ruletest::Builtin_Texts();
  Temp_Dir dir;
  const std::string path = dir.file("two.xml");
  const std::string rules = "<Two><Read><row Enable=\"Y\" Id=\"1\" Kind=\"0\"/></Read><Write/>";
  for (const std::string& damaged :
       {rules + "</Two>x", rules + "</Two>\nx", rules + "</Two><!--SW_VERSION = 1.000-->z",
        rules + "</Two" + std::string(1, '\0') + "junk>"}) {
    SCOPED_TRACE(damaged);
    pugi::xml_document doc;
    std::string reason;
    ASSERT_FALSE(plat::Xml_Load_String(doc, damaged, &reason));
    Write_Text(path, damaged);
    Headless_Editor e(Two_Table_Def());
    plat::Message_Recorder rec;
    e.Editor().Show(path);
    ASSERT_EQ(rec.count(), 1u) << rec.last();
    EXPECT_EQ(rec.messages[0].kind, plat::Msg_Kind::Error);
    EXPECT_NE(rec.last().find(path), std::string::npos) << rec.last();
    EXPECT_NE(rec.last().find(reason), std::string::npos) << rec.last();
    EXPECT_TRUE(e.Editor().Rules()[0].empty());
    EXPECT_EQ(e.Grid(0).Cells(2, 1), "");
    EXPECT_EQ(Read_Text(path), damaged);
  }
  // The same rules without that byte are shown.
  Write_Text(path, rules + "</Two>");
  Headless_Editor e(Two_Table_Def());
  plat::Message_Recorder rec;
  e.Editor().Show(path);
  EXPECT_EQ(rec.count(), 0u) << rec.last();
  EXPECT_EQ(e.Grid(0).Cells(2, 1), "1");
}

TEST(RuleEditor, MoreRulesThanRowsShowsTheFirstOnesWithOneWarning) {
  ruletest::Builtin_Texts();
  Temp_Dir dir;
  const std::string path = dir.file("two.xml");
  std::string text = "<Two><Read>";
  for (int i = 1; i <= 6; ++i) text += "<row Enable=\"Y\" Id=\"" + std::to_string(i) + "\"/>";
  Write_Text(path, text + "</Read><Write/></Two>");
  Headless_Editor e(Two_Table_Def());
  plat::Message_Recorder rec;
  e.Editor().Show(path);
  ASSERT_EQ(rec.count(), 1u);
  EXPECT_EQ(rec.messages[0].kind, plat::Msg_Kind::Warning);
  EXPECT_NE(rec.last().find(path), std::string::npos);
  EXPECT_NE(rec.last().find("6 rules"), std::string::npos);
  EXPECT_NE(rec.last().find("4 rows"), std::string::npos);
  EXPECT_EQ(e.Grid(0).Cells(2, 4), "4");
  // OK never destroys the rules that were not shown: the old file stays as .bak.
  EXPECT_TRUE(e.Editor().Partial_Load());
  ASSERT_TRUE(e.Editor().Ok(path));
  EXPECT_EQ(Read_Text(path + ".bak"), text + "</Read><Write/></Two>");
}

TEST(RuleEditor, AFileThatCannotBeWrittenKeepsTheWindowOpen) {
  ruletest::Builtin_Texts();
  Temp_Dir dir;
  const std::string path = dir.file("two.xml");
  std::filesystem::create_directory(path);  // the file cannot replace a folder
  Headless_Editor e(Two_Table_Def());
  plat::Message_Recorder rec;
  e.Editor().Show(dir.file("missing.xml"));
  EXPECT_FALSE(e.Editor().Ok(path));
  ASSERT_EQ(rec.count(), 1u);
  EXPECT_EQ(rec.last(), plat::Not_Regular_File_Message(path));
  EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST(RuleEditor, RowCommands) {
  ruletest::Builtin_Texts();
  Headless_Editor e(Two_Table_Def());
  plat::Message_Recorder rec;
  e.Editor().Show("");
  for (int r = 1; r <= 4; ++r) Type_Row(e.Grid(0), r, {"Y", std::to_string(r), "0", ""});

  // Delete asks with the row number; No keeps the row.
  e.Grid(0).Set_Current(2, 2);
  rec.answers = {plat::Msg_Answer::No, plat::Msg_Answer::Yes};
  e.Editor().Delete_Row(0);
  EXPECT_EQ(rec.last(), "Are you sure to delete the Row number 2");
  EXPECT_EQ(e.Grid(0).Cells(2, 2), "2");
  e.Editor().Delete_Row(0);
  EXPECT_EQ(e.Grid(0).Cells(2, 2), "3");
  EXPECT_EQ(Row_Texts(e.Grid(0), 4), (std::vector<std::string>{"", "", "", ""}));
  EXPECT_EQ(e.Grid(0).Cells(0, 4), "4");

  // Insert: the Enable column of the new row is ticked.
  e.Editor().Insert_Row(0);
  EXPECT_EQ(Row_Texts(e.Grid(0), 2), (std::vector<std::string>{"Y", "", "", ""}));
  EXPECT_EQ(e.Grid(0).Cells(2, 3), "3");

  // Copy in one table clears the other table's copy flag.
  rec.clear();
  e.Grid(1).Set_Current(1, 1);
  e.Editor().Copy_Row(1);
  e.Grid(0).Set_Current(1, 1);
  e.Editor().Copy_Row(0);
  EXPECT_TRUE(e.Editor().Copied(0));
  EXPECT_FALSE(e.Editor().Copied(1));
  e.Editor().Paste_Row(1);
  EXPECT_EQ(rec.last(), "Error!!! Copy a valid row before Paste it");

  // A new showing forgets the copy.
  e.Editor().Show("");
  EXPECT_FALSE(e.Editor().Copied(0));
  rec.clear();
  e.Editor().Paste_Row(0);
  EXPECT_EQ(rec.last(), "Error!!! Copy a valid row before Paste it");
}

TEST(RuleEditor, InsertRowAsksBeforeItPushesTheLastRuleOutOfTheTable) {
  ruletest::Builtin_Texts();
  Headless_Editor e(Two_Table_Def());
  plat::Message_Recorder rec;
  e.Editor().Show("");
  for (int r = 1; r <= 4; ++r) Type_Row(e.Grid(0), r, {"Y", std::to_string(r), "0", ""});
  const std::string question =
      "Row 4 holds a rule, and Insert Row pushes it out of the table. Insert the row and lose that rule?";
  for (const int at : {2, 4}) {
    SCOPED_TRACE(at);
    e.Grid(0).Set_Current(2, at);
    rec.clear();
    rec.answers = {plat::Msg_Answer::No};
    e.Editor().Insert_Row(0);
    EXPECT_EQ(rec.last(), question);
    EXPECT_EQ(e.Editor().Rules()[0].size(), 4u) << "No: nothing moved";
    EXPECT_EQ(e.Grid(0).Cells(2, 4), "4");
  }
  rec.clear();
  rec.answers = {plat::Msg_Answer::Yes};
  e.Grid(0).Set_Current(2, 2);
  e.Editor().Insert_Row(0);
  EXPECT_EQ(rec.count(), 1u);
  EXPECT_EQ(e.Grid(0).Cells(2, 4), "3") << "Yes: the rule of row 4 is gone";
  // A last row without a rule (a blank key) is left without a question.
  Type_Row(e.Grid(0), 4, {"Y", " ", "1", "x"});
  rec.clear();
  e.Editor().Insert_Row(0);
  EXPECT_EQ(rec.count(), 0u) << rec.last();
  EXPECT_EQ(e.Grid(0).Cells(2, 4), "2");
}

// ---- A load that stops -------------------------------------------------------------

namespace {

// One table in section "List": Enable, Id (the key), Kind (required), Note.
const rules::Editor_Def& Required_Def() {
  static const rules::Editor_Def def = [] {
    rules::Table_Def t;
    t.section = "List";
    t.rows = 4;
    t.key_column = 2;
    t.enable_column = 1;
    t.error_text = 2835;
    t.delete_text = 2847;
    t.columns = {rules::Row_Number_Col(2814), rules::Check_Col("Enable", 2814, 0, 50, "Y"),
                 rules::Text_Col("Id", 2816, 0, 50),
                 rules::Required(rules::List_Col("Kind", 2815, 0, 50, {"A", "B"})),
                 rules::Text_Col("Note", 2824, 0, 50)};
    rules::Editor_Def d;
    d.window = "TFRequired";
    d.caption = 2800;
    d.buttons = 2802;
    d.root = "R";
    d.version = "1.000";
    d.file = [] { return std::string(); };
    d.tables = {t};
    return d;
  }();
  return def;
}

}  // namespace

TEST(RuleEditor, ALoadThatStopsKeepsWhatItReadAndTheCopyFlags) {
  ruletest::Builtin_Texts();
  using Cells = std::vector<std::string>;
  struct Case {
    const char* what;
    std::string file;
    std::vector<Cells> rows;  // rows 1 to 3 after the load
    bool stopped;             // an error box, and the copy flag as it was
    bool partial;             // OK keeps the old file (rules of it not shown)
  };
  const Cells empty = {"Y", "", "", ""};
  const std::vector<Case> cases = {
      {"complete file", "<R><List><row Id=\"1\" Kind=\"A\" Note=\"n\"/></List></R>",
       {{"Y", "1", "A", "n"}, empty, empty}, false, false},
      {"Kind missing in row 2: the cells before it stay",
       "<R><List><row Id=\"1\" Kind=\"A\" Note=\"n\"/><row Enable=\"N\" Id=\"2\" Note=\"x\"/>"
       "<row Id=\"3\" Kind=\"B\"/></List></R>",
       {{"Y", "1", "A", "n"}, {"N", "2", "", ""}, empty}, true, true},
      {"Kind missing in row 1", "<R><List><row Id=\"1\" Note=\"n\"/></List></R>", {{"Y", "1", "", ""}, empty, empty},
       true, true},
      {"no section", "<R/>", {empty, empty, empty}, true, true},
      // Kept as .bak by OK because it cannot be read at all.
      {"not well-formed", "<R><List>", {empty, empty, empty}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Temp_Dir dir;
    const std::string path = dir.file("r.xml");
    Write_Text(path, c.file);
    Headless_Editor e(Required_Def());
    plat::Message_Recorder rec;
    e.Editor().Show("");
    Type_Row(e.Grid(), 1, {"Y", "9", "B", ""});
    e.Grid().Set_Current(1, 1);
    e.Editor().Copy_Row(0);  // a copy made in the showing before
    e.Editor().Show(path);
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(Row_Texts(e.Grid(), r), c.rows[static_cast<size_t>(r) - 1]) << r;
    EXPECT_EQ(rec.count(), c.stopped ? 1u : 0u) << rec.last();
    EXPECT_EQ(e.Editor().Copied(0), c.stopped);
    EXPECT_EQ(e.Editor().Partial_Load(), c.partial);
  }
}

// ---- Tables numbering their enabled rows, editable drop-downs --------------------

namespace {

// The two-table editor whose read table numbers its enabled rows and whose
// Kind column also takes typed text.
const rules::Editor_Def& Numbered_Def() {
  static const rules::Editor_Def def = [] {
    rules::Editor_Def d = Two_Table_Def();
    d.window = "TFNumbered";
    rules::Table_Def& read = d.tables[0];
    read.number_enabled = true;
    read.columns[3] = rules::Combo_Edit_Col("Kind", 2815, 0, 50, {"Public", "Private"});
    return d;
  }();
  return def;
}

std::vector<std::string> Numbers(const plat::Grid_Model& g, int rows) {
  std::vector<std::string> n;
  for (int r = 1; r <= rows; ++r) n.push_back(g.Cells(0, r));
  return n;
}

}  // namespace

TEST(RuleEditor, EnabledRowsAreNumberedAtLoadAndOnAnEnableBoxNotByRowCommands) {
  ruletest::Builtin_Texts();
  Temp_Dir dir;
  const std::string path = dir.file("numbered.xml");
  Write_Text(path,
             "<Two><Read><row Enable=\"Y\" Id=\"1\"/><row Enable=\"N\" Id=\"2\"/><row Enable=\"y\" Id=\"3\"/>"
             "<row Enable=\" Y\" Id=\"4\"/></Read><Write/></Two>");
  Headless_Editor e(Numbered_Def());
  plat::Message_Recorder rec;
  e.Editor().Show(path);
  EXPECT_EQ(rec.count(), 0u) << rec.last();
  // "y" and " Y" are Y, and show ticked.
  EXPECT_EQ(Numbers(e.Grid(0), 4), (std::vector<std::string>{"1", "", "2", "3"}));
  EXPECT_EQ(e.Grid(0).Cells(1, 3), "Y");
  EXPECT_EQ(e.Grid(0).Cells(1, 4), "Y");
  EXPECT_EQ(e.Grid(1).Cells(0, 2), "2") << "a table without the option numbers every row";

  // A click on an Enable box renumbers; one in another column does not.
  e.Grid(0).Set_Cells(1, 2, "Y");
  e.Editor().Check_Box_Changed(0, 3);
  EXPECT_EQ(Numbers(e.Grid(0), 4), (std::vector<std::string>{"1", "", "2", "3"}));
  e.Editor().Check_Box_Changed(0, 1);
  EXPECT_EQ(Numbers(e.Grid(0), 4), (std::vector<std::string>{"1", "2", "3", "4"}));

  // Row commands leave the numbers as they are.
  rec.answers = {plat::Msg_Answer::Yes};
  e.Grid(0).Set_Current(2, 1);
  e.Editor().Delete_Row(0);
  EXPECT_EQ(e.Grid(0).Cells(2, 1), "2");
  EXPECT_EQ(Numbers(e.Grid(0), 4), (std::vector<std::string>{"1", "2", "3", "4"}));

  // The checks take the same Enable test: a rule not enabled is not checked.
  e.Grid(0).Set_Cells(2, 3, "99");
  e.Grid(0).Set_Cells(1, 3, "N");
  EXPECT_FALSE(e.Editor().Check().has_value());
  e.Grid(0).Set_Cells(1, 3, " y");
  ASSERT_TRUE(e.Editor().Check().has_value());
  EXPECT_EQ(e.Editor().Check()->row, 3);
}

TEST(RuleEditor, ComboEditColumnOffersItemsAndKeepsTypedText) {
  ruletest::Builtin_Texts();
  Temp_Dir dir;
  const std::string path = dir.file("numbered.xml");
  Headless_Editor e(Numbered_Def());
  EXPECT_EQ(e.Grid(0).Column_Editor(3), plat::Col_Editor::Combo_Edit);
  EXPECT_EQ(e.Grid(0).Combo_Items(3), (std::vector<std::string>{"Public", "Private"}));
  EXPECT_EQ(e.Grid(1).Column_Editor(2), plat::Col_Editor::Combo) << "the write table keeps its plain list";
  plat::Message_Recorder rec;
  e.Editor().Show(path);
  Type_Row(e.Grid(0), 1, {"Y", "1", "plant7"});
  ASSERT_TRUE(e.Editor().Ok(path)) << rec.last();
  e.Editor().Show(path);
  EXPECT_EQ(e.Grid(0).Cells(3, 1), "plant7");
}

namespace {

// Two_Table_Def with a pick hook on the first table (picking "1" in Kind
// writes "picked" into Hidden) and a double-click hook on its Id column.
const rules::Editor_Def& Hooked_Def() {
  static const rules::Editor_Def def = [] {
    rules::Editor_Def d = Two_Table_Def();
    d.tables[0].on_pick = [](plat::Grid_Model& g, int col, int row, const std::string& item) {
      if (col == 3) g.Set_Cells(4, row, "picked " + item);
    };
    d.tables[0].columns[2].on_dbl_click = [](plat::Grid_Model& g, int col, int row) {
      g.Set_Cells(col, row, g.Cells(col, row) + "+");
    };
    return d;
  }();
  return def;
}

}  // namespace

TEST(RuleEditor, PickAndDoubleClickHooksRunOnDataCellsOfTheirTable) {
  ruletest::Builtin_Texts();
  Headless_Editor e(Hooked_Def());
  e.Editor().Show("");
  e.Editor().Cell_Picked(0, 3, 2, "1");
  EXPECT_EQ(e.Grid(0).Cells(4, 2), "picked 1");
  e.Editor().Cell_Picked(1, 2, 2, "1");  // the other table has no hook
  EXPECT_EQ(Row_Texts(e.Grid(1), 2), (std::vector<std::string>{"", ""}));
  const std::string caption = e.Grid(0).Cells(4, 0);
  e.Editor().Cell_Picked(0, 3, 0, "1");  // the header row is no rule
  EXPECT_EQ(e.Grid(0).Cells(4, 0), caption);

  e.Grid(0).Set_Cells(2, 1, "7");
  e.Editor().Cell_Dbl_Click(0, 2, 1);
  EXPECT_EQ(e.Grid(0).Cells(2, 1), "7+");
  const std::string header = e.Grid(0).Cells(2, 0);
  e.Editor().Cell_Dbl_Click(0, 2, 0);  // a caption: no hook
  e.Editor().Cell_Dbl_Click(0, 3, 1);  // a column without a hook
  e.Editor().Cell_Dbl_Click(0, 2, 99);  // beyond the rows
  EXPECT_EQ(e.Grid(0).Cells(2, 0), header);
  EXPECT_EQ(e.Grid(0).Cells(2, 1), "7+");
  EXPECT_EQ(e.Grid(0).Cells(3, 1), "");
}

// Declared columns, checked on plain rows: the first declaration whose cell
// tests hold is the column's domain; a bound from a limit is appended to the
// declaration's text; a declaration without a text gets the frame's message
// naming the column and what it holds; a declared column that no check
// names is checked after the table's checks.
TEST(RuleChecks, DeclaredColumnsAndTheirCellTests) {
  ruletest::Builtin_Texts();
  const rules::Limits limits{{"Memory", 1440}};
  rules::Table_Def t;
  t.error_text = 2835;
  t.columns = {rules::Row_Number_Col(2814), rules::Text_Col("Dim", 2815, 0, 50), rules::Text_Col("Byte3", 2816, 0, 50),
               rules::Text_Col("Kind", 2817, 0, 50), rules::Text_Col("Count", 2824, 0, 50),
               rules::Text_Col("Time", 2825, 0, 50), rules::Check_Col("Timer", 2826, 0, 50)};
  // Byte 3 of a frame whose length is in Dim: a position in the memory.
  t.columns[2].domains = {
      rules::When(rules::Up_To(rules::Holds(Whole(0, 0).Required(), 2837), "Memory", -1), {rules::Number_At_Least(1, 3)})};
  // A count of 1, 2 or 4 for kinds "A" and "B", 1 to 10 decimal for any other kind.
  t.columns[4].domains = {rules::When(rules::Holds(Whole_One_Of({1, 2, 4}).Required(), 2838), {rules::Item_In(3, {"a", "B"})}),
                          rules::When(rules::Holds(Whole(1, 10).Decimal().Default(1)), {rules::Item_Not_In(3, {"A", "B"})})};
  // A time only with the timer ticked (exactly "Y").
  t.columns[5].domains = {rules::When(rules::Holds(Whole(1, 100).Required(), 2839), {rules::Yes_Exact(6)})};
  t.checks = {rules::Domain_Check(4), rules::Domain_Check(2)};
  rules::Editor_Def d;
  d.tables = {t};
  auto run = [&](std::vector<std::string> cells) {
    cells.insert(cells.begin(), "3");
    rules::Rule_Rows rows = {rules::Rule_Row{3, cells}};
    const auto f = rules::Check_Rules(d, {rows}, limits);
    return f ? f->message : std::string("pass");
  };
  const std::string row = Txt(2835) + "3";
  const std::string byte3 = row + Txt(2837) + "1439", count = row + Txt(2838), time = row + Txt(2839);
  struct Case {
    std::vector<std::string> cells;  // Dim, Byte3, Kind, Count, Time, Timer
    std::string expected;
  };
  for (const Case& k : std::vector<Case>{
           {{"3", "1439", "A", "4", "", "N"}, "pass"},
           {{"3", "1440", "A", "4", "", "N"}, byte3},
           {{"3", "", "A", "4", "", "N"}, byte3},
           {{"3", "None", "A", "4", "", "N"}, byte3},
           {{"$3", "abc", "A", "4", "", "N"}, byte3},
           {{"3 ", "1440", "A", "4", "", "N"}, byte3},  // blanks around a number are that number
           {{" 3 ", "1440", "A", "4", "", "N"}, byte3},
           {{"2", "1440", "A", "4", "", "N"}, "pass"},  // byte 3 of a frame of 2 bytes: not declared
           {{"x", "1440", "A", "4", "", "N"}, "pass"},
           // The checks in their order: Count before Byte3.
           {{"3", "1440", "a", "3", "", "N"}, count},
           {{"3", "0", " b ", "0x2", "", "N"}, "pass"},
           // Any other kind: decimal 1 to 10, blank for 1, the frame's own message.
           {{"3", "0", "C", "", "", "N"}, "pass"},
           {{"3", "0", "C", "0x2", "", "N"}, row + "!! " + Trim(Txt(2824)) + " must be a whole number from 1 to 10"},
           {{"3", "0", "", "11", "", "N"}, row + "!! " + Trim(Txt(2824)) + " must be a whole number from 1 to 10"},
           // Time is declared only with Timer exactly "Y", and checked after the table's checks.
           {{"3", "0", "A", "1", "500", "y"}, "pass"},
           {{"3", "0", "A", "1", "500", "Y"}, time},
           {{"3", "1440", "A", "1", "500", "Y"}, byte3},
       })
    EXPECT_EQ(run(k.cells), k.expected) << ::testing::PrintToString(k.cells);
}

// A number that a condition or a check over a column reads is read as its
// column's declaration reads it (rules::Cell_Number): blanks around it, the
// declared value of a blank, the declared form and range; a column that
// declares nothing, as any whole number; a bound from a limit only with the
// limits.
TEST(RuleChecks, ConditionsAndSumsReadNumbersThroughTheColumnsDeclaration) {
  ruletest::Builtin_Texts();
  rules::Table_Def t;
  t.error_text = 2835;
  t.columns = {rules::Row_Number_Col(2814), rules::Text_Col("Dim", 2815, 0, 50), rules::Text_Col("Byte3", 2816, 0, 50),
               rules::Text_Col("Free", 2817, 0, 50), rules::Text_Col("Place", 2824, 0, 50)};
  t.columns[1].domains = {rules::Holds(Whole(1, 8).Decimal().Default(3))};
  t.columns[2].domains = {rules::When(rules::Holds(Whole(0, 9).Required()), {rules::Number_At_Least(1, 3)})};
  t.columns[4].domains = {rules::Up_To(rules::Holds(Whole(0, 0)), "Memory", -1)};
  const rules::Limits limits{{"Memory", 10}};
  const auto row = [](const std::string& dim, const std::string& free = "", const std::string& place = "") {
    return std::vector<std::string>{"1", dim, "", free, place};
  };
  const struct {
    std::string dim;
    std::optional<int64_t> number;
  } dims[] = {{"3", 3}, {"3 ", 3}, {" 3 ", 3}, {"", 3}, {" ", 3}, {"8", 8}, {"9", std::nullopt},
              {"$3", std::nullopt}, {"x", std::nullopt}, {"2", 2}};
  for (const auto& d : dims) {
    SCOPED_TRACE("Dim \"" + d.dim + "\"");
    EXPECT_EQ(rules::Cell_Number(t, 1, row(d.dim)), d.number);
    // Byte 3 is declared where Dim reads as 3 or more.
    EXPECT_EQ(rules::Domain_At(t, 2, row(d.dim)) != nullptr, d.number && *d.number >= 3);
  }
  EXPECT_EQ(rules::Cell_Number(t, 3, row("1", " $3 ")), 3) << "no declaration: any whole number";
  EXPECT_EQ(rules::Cell_Number(t, 3, row("1", "3x")), std::nullopt);
  EXPECT_EQ(rules::Cell_Number(t, 4, row("1", "", "12 ")), 12) << "without the limits their bound is not known";
  EXPECT_EQ(rules::Cell_Number(t, 4, row("1", "", "9 "), &limits), 9);
  EXPECT_EQ(rules::Cell_Number(t, 4, row("1", "", "10"), &limits), std::nullopt);

  // A sum over a column: each count as its row's check takes it.
  rules::Table_Def groups;
  groups.error_text = 2835;
  groups.columns = {rules::Row_Number_Col(2814), rules::Text_Col("Name", 2815, 0, 50), rules::Text_Col("Count", 2816, 0, 50)};
  groups.columns[2].domains = {rules::Holds(Whole(1, 256).Required())};
  groups.after_rows = {rules::Sum_Check(2, 256, 2837)};
  rules::Editor_Def d;
  d.tables = {groups};
  const auto sum = [&](const std::string& a, const std::string& b) {
    const rules::Rule_Rows rows = {{1, {"1", "A", a}}, {2, {"2", "B", b}}};
    const auto f = rules::Check_Rules(d, {rows}, {});
    return f ? f->message : std::string("pass");
  };
  EXPECT_EQ(sum("200", "56"), "pass");
  EXPECT_EQ(sum("200", "56 "), "pass");
  EXPECT_EQ(sum("200", "57"), Txt(2837));
  EXPECT_EQ(sum("200", "57 "), Txt(2837));
  EXPECT_EQ(sum(" 200", "$39"), Txt(2837));
}

// ---- Cell check boxes, lists per cell, cell states, row-command hook ------------

namespace {

std::vector<rules::Row_Command> g_commands;

// Enable (a cell check box), a Kind list, a Sub list whose items depend on the
// Kind, an Index cell editable only for Kind "B", Swap (a cell check box). The
// key is Kind; copies survive a new showing.
const rules::Editor_Def& Cell_Def() {
  static const rules::Editor_Def def = [] {
    rules::Table_Def t;
    t.section = "List";
    t.rows = 5;
    t.key_column = 2;
    t.enable_column = 1;
    t.error_text = 2835;
    t.delete_text = 2847;
    t.columns = {rules::Row_Number_Col(2814),
                 rules::Cell_Check_Col("Enable", 2814, 0, 50, "Y"),
                 rules::List_Col("Kind", 2815, 0, 50, {"A", "B"}),
                 rules::List_Col("Sub", 2816, 0, 50, {}),
                 rules::Text_Col("Index", 2824, 0, 50),
                 rules::Cell_Check_Col("Swap", 2817, 0, 50)};
    t.columns[2].load_items_only = true;
    t.columns[3].load_items_only = true;
    t.columns[3].cell_items = [](const plat::Grid_Model& g, int row) -> std::vector<std::string> {
      if (g.Cells(2, row) == "A") return {"a1", "a2"};
      if (g.Cells(2, row) == "B") return {"b1"};
      return {};
    };
    t.columns[4].cells_read_only = true;
    t.row_state = [](plat::Grid_Model& g, int row) { g.Set_Read_Only(4, row, g.Cells(2, row) != "B"); };
    t.after_row_command = [](plat::Grid_Model&, rules::Row_Command c, int) { g_commands.push_back(c); };
    t.checks = {rules::Not_Blank_Check(3, 2837)};
    rules::Editor_Def d;
    d.window = "TFCells";
    d.caption = 2800;
    d.buttons = 2802;
    d.root = "Cells";
    d.version = "1.000";
    d.file = [] { return std::string(); };
    d.tables = {t};
    d.keep_copy_flags = true;
    return d;
  }();
  return def;
}

}  // namespace

TEST(RuleEditorCells, LoadTicksBoxesKeepsOnlyItemsAndSetsCellStates) {
  ruletest::Builtin_Texts();
  Temp_Dir dir;
  const std::string path = dir.file("cells.xml");
  Write_Text(path,
             "<Cells><List><row Enable=\"N\" Kind=\"A\" Sub=\"a2\" Index=\"7\" Swap=\"Y\"/>"
             "<row Kind=\"B\" Sub=\"a1\" Index=\"3\"/><row Kind=\"C\" Sub=\"a1\" Swap=\"y\"/></List></Cells>");
  Headless_Editor e(Cell_Def());
  plat::Message_Recorder rec;
  e.Editor().Show(path);
  // A value outside its cell's items loads empty, and the window says so:
  // "a1" is no item of "B", "C" none of the kinds (and its "a1" then none of
  // no items).
  ASSERT_EQ(rec.count(), 1u);
  // The file is named once, each reason once with its rows; the verdict's
  // words are those of the first value.
  EXPECT_EQ(rec.last(), "The project file \"" + path + "\" holds 2 values the window shows otherwise:\n"
                        "The field holds one of b1. The window shows no item in its place:\n"
                        "row 2 of List, Sub = a1\n"
                        "The field holds one of A or B. The window shows no item in its place:\n"
                        "row 3 of List, Kind = C\n"
                        "OK saves what the window shows; until then no configuration image is built from this file.");
  EXPECT_EQ(e.Editor().Load_Verdict_Words(), "The project file \"" + path +
                                                 "\" holds a value that does not fit: row 2 of List, Sub = a1 (the "
                                                 "field holds one of b1).");
  plat::TGridRows& g = e.Grid();
  EXPECT_EQ(Row_Texts(g, 1), (std::vector<std::string>{"N", "A", "a2", "7", "Y"}));
  EXPECT_EQ(Row_Texts(g, 2), (std::vector<std::string>{"Y", "B", "", "3", "N"}));
  EXPECT_EQ(Row_Texts(g, 3), (std::vector<std::string>{"Y", "", "", "", "Y"})) << "\"y\" is a spelling of Y";
  EXPECT_EQ(Row_Texts(g, 4), (std::vector<std::string>{"Y", "", "", "", "N"})) << "a cleared row is ticked";
  EXPECT_TRUE(g.Has_Check(1, 5));
  EXPECT_EQ(g.Cells(1, 1), "") << "a cell check box holds no text";
  EXPECT_TRUE(g.Read_Only(4, 1));
  EXPECT_FALSE(g.Read_Only(4, 2));
  EXPECT_TRUE(g.Read_Only(4, 5));
  EXPECT_EQ(rules::Cell_Items(Cell_Def().tables[0], g, 3, 1), (std::vector<std::string>{"a1", "a2"}));
  EXPECT_EQ(rules::Cell_Items(Cell_Def().tables[0], g, 3, 3), std::vector<std::string>{});
  EXPECT_EQ(rules::Cell_Items(Cell_Def().tables[0], g, 2, 3), (std::vector<std::string>{"A", "B"}));
}

// A list whose items the row gives, followed by another whose items depend
// on it: the second takes its items from the first as taken (a spelling of
// an item is the item), in the window and in the build alike.
TEST(RuleEditorCells, A_List_Following_Another_Row_List_Takes_Its_Items_From_It_As_Taken) {
  ruletest::Builtin_Texts();
  static const rules::Editor_Def def = [] {
    rules::Editor_Def d = Cell_Def();
    d.tables[0].columns[2].cell_items = [](const plat::Grid_Model&, int) { return std::vector<std::string>{"A", "B"}; };
    return d;
  }();
  Temp_Dir dir;
  const std::string path = dir.file("cells.xml");
  Write_Text(path, "<Cells><List><row Enable=\"Y\" Kind=\" a \" Sub=\"A2\" Index=\"7\"/></List></Cells>");
  Headless_Editor e(def);
  plat::Message_Recorder rec;
  e.Editor().Show(path);
  EXPECT_EQ(rec.count(), 0u) << rec.last();
  EXPECT_EQ(Row_Texts(e.Grid(), 1), (std::vector<std::string>{"Y", "A", "a2", "7", "N"}));
  const rules::Editor_Verdict built = rules::Take_As_Editor(def, path, rules::Limits{});
  ASSERT_EQ(built.status, rules::Editor_Verdict::Status::Taken) << built.refusal;
  ASSERT_EQ(built.tables[0].size(), 1u);
  EXPECT_EQ(built.tables[0][0].cells[2], "A");
  EXPECT_EQ(built.tables[0][0].cells[3], "a2");
}

TEST(RuleEditorCells, EveryRuleIsCheckedAndSavedWhateverRowsWithoutKeyStandBetween) {
  ruletest::Builtin_Texts();
  Temp_Dir dir;
  const std::string path = dir.file("cells.xml");
  Headless_Editor e(Cell_Def());
  plat::Message_Recorder rec;
  e.Editor().Show(path);
  Type_Row(e.Grid(), 1, {"Y", "A", "a1", "", "Y"});
  Type_Row(e.Grid(), 2, {"N", "B", "", "", "N"});  // disabled: not checked, saved
  Type_Row(e.Grid(), 4, {"Y", "A", "", "", "N"});  // after a row without key: checked and saved
  EXPECT_FALSE(e.Editor().Ok(path));
  EXPECT_EQ(rec.last(), "Error in row 4!! PGN must be between 0x0000 and 0xFFFF");
  Type_Row(e.Grid(), 4, {"Y", "A", "a2", "", "N"});
  ASSERT_TRUE(e.Editor().Ok(path)) << rec.last();
  EXPECT_EQ(Read_Text(path),
            "<Cells><List><row Enable=\"Y\" Kind=\"A\" Sub=\"a1\" Index=\"\" Swap=\"Y\"/>"
            "<row Enable=\"N\" Kind=\"B\" Sub=\"\" Index=\"\" Swap=\"N\"/>"
            "<row Enable=\"Y\" Kind=\"A\" Sub=\"a2\" Index=\"\" Swap=\"N\"/></List></Cells><!--SW_VERSION = 1.000-->");
}

TEST(RuleEditorCells, RowCommandsMoveBoxesKeepCellStatesAndRunTheHook) {
  ruletest::Builtin_Texts();
  Headless_Editor e(Cell_Def());
  plat::Message_Recorder rec;
  e.Editor().Show("");
  plat::TGridRows& g = e.Grid();
  Type_Row(g, 1, {"N", "B", "b1", "4", "Y"});
  g.Set_Read_Only(4, 1, false);  // as the descriptor's own handler does on a choice
  Type_Row(g, 2, {"Y", "A", "a1", "", "N"});
  g_commands.clear();

  g.Set_Current(1, 1);
  rec.answers = {plat::Msg_Answer::Yes};
  e.Editor().Delete_Row(0);
  EXPECT_EQ(rec.last(), "Are you sure to delete the Row number 1");
  EXPECT_EQ(Row_Texts(g, 1), (std::vector<std::string>{"Y", "A", "a1", "", "N"}));
  EXPECT_EQ(Row_Texts(g, 5), (std::vector<std::string>{"Y", "", "", "", "N"})) << "emptied last row ticked";
  EXPECT_FALSE(g.Read_Only(4, 1)) << "the state stays with the cell position";

  e.Editor().Copy_Row(0);
  g.Set_Current(1, 3);
  e.Editor().Insert_Row(0);
  EXPECT_EQ(Row_Texts(g, 3), (std::vector<std::string>{"Y", "", "", "", "N"}));
  e.Editor().Show("");  // the copy survives a new showing
  EXPECT_TRUE(e.Editor().Copied(0));
  g.Set_Current(1, 4);
  e.Editor().Paste_Row(0);
  EXPECT_EQ(Row_Texts(g, 4), (std::vector<std::string>{"Y", "A", "a1", "", "N"}));
  EXPECT_EQ(g_commands, (std::vector<rules::Row_Command>{rules::Row_Command::Delete, rules::Row_Command::Insert,
                                                          rules::Row_Command::Paste}));
}
