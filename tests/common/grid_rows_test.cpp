// The row commands of the rule editors, run on the plain grid and on the
// grid widget with the same table of cases.

#include <gtest/gtest.h>

#include <QApplication>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Grid.h"
#include "platform/Grid_Model.h"
#include "platform/Messages.h"
#include "common/Grid_Rows.h"
#include "common/UComon.h"
#include "common/ULanguage.h"

using plat::Col_Editor;
using plat::Grid_Model;
using plat::Msg_Answer;

namespace {

// These are the refusal and question texts the paste commands use; the environment installs them
// at their numbers so the tests can compare messages with known strings.
const char* Text_1500 = "Row Already used. Do you want to overwrite the values?";
const char* Text_1501 = "Error in the Copy values!!! Copy a valid row before Paste it";
const char* Text_1502 = "Error!!! Copy a valid row before Paste it";

class Qt_Environment : public testing::Environment {
 public:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "grid_rows_test";
    static char* argv[] = {name, nullptr};
    app_ = std::make_unique<QApplication>(argc, argv);
    // Fills the table to UI_Texts_Count with blanks first, so every number the grid code reads
    // exists.
    UI_Texts.assign(UI_Texts_Count, " ");
    UI_Texts[1500] = Text_1500;
    UI_Texts[1501] = Text_1501;
    UI_Texts[1502] = Text_1502;
  }
  void TearDown() override { app_.reset(); }

 private:
  std::unique_ptr<QApplication> app_;
};
const auto* const qt_env = testing::AddGlobalTestEnvironment(new Qt_Environment);

enum class Kind { Plain, Widget };

// Both grid kinds implement Grid_Model, so one table of cases runs against the plain grid and
// against the widget.
std::unique_ptr<Grid_Model> Make_Grid(Kind k, int cols, int rows) {
  if (k == Kind::Plain) return std::make_unique<plat::TGridRows>(cols, rows);
  return std::make_unique<plat::TGrid>(cols, rows);
}

// Column grid of an editor: 0 row number, 1 Enable (data check box),
// 2 and 3 texts, 4 hidden text, 5 data check box; 4 rule rows.
std::unique_ptr<Grid_Model> Plain_Grid(Kind k, int cols = 6) {
  // Row 0 and column 0 are headers: rows 1 to 4 hold the rule rows, and column 0 holds their
  // numbers.
  auto g = Make_Grid(k, cols, 5);
  g->Set_Column_Editor(1, Col_Editor::Data_Check_Box);
  // The cols guards build 5- and 7-column variants: a 5-column grid has no column 5, and in a
  // 7-column grid column 6 holds "x".
  if (cols > 5) g->Set_Column_Editor(5, Col_Editor::Data_Check_Box);
  if (cols > 4) g->Set_Column_Hidden(4, true);
  const char* rows[4][5] = {{"Y", "A1", "10", "h1", "N"},
                            {"N", "A2", "20", "h2", "Y"},
                            {"Y", "A3", "30", "h3", "N"},
                            {"Y", "A4", "40", "h4", "Y"}};
  for (int r = 1; r <= 4; ++r) {
    g->Set_Cells(0, r, std::to_string(r));
    for (int c = 1; c < cols; ++c) g->Set_Cells(c, r, c <= 5 ? rows[r - 1][c - 1] : "x");
  }
  return g;
}

// String grid with check boxes in the cells of columns 1 and 5, texts in
// 2 to 4 (4 hidden); 4 rule rows.
std::unique_ptr<Grid_Model> CB_Grid(Kind k, int cols = 6) {
  auto g = Make_Grid(k, cols, 5);
  if (cols > 4) g->Set_Column_Hidden(4, true);
  const char* texts[4][3] = {{"A1", "10", "h1"}, {"A2", "20", "h2"}, {"A3", "30", "h3"}, {"A4", "40", "h4"}};
  const bool checks[4][2] = {{true, false}, {false, true}, {true, false}, {true, true}};
  for (int r = 1; r <= 4; ++r) {
    g->Set_Cells(0, r, std::to_string(r));
    // Add_Check puts a box with no text in columns 1 and 5, so Row_Text shows row 1 as
    // "[x]|A1|10|h1|[ ]".
    g->Add_Check(1, r, checks[r - 1][0]);
    // The c < cols bound matters for the 2-column grid, which keeps only column 1's box.
    for (int c = 2; c <= 4 && c < cols; ++c) g->Set_Cells(c, r, texts[r - 1][c - 2]);
    if (cols > 5) g->Add_Check(5, r, checks[r - 1][1]);
  }
  return g;
}

// A row as "cell|cell|...", columns 1 to the last; a check-box cell shows
// "[x]" or "[ ]" followed by its text.
std::string Row_Text(const Grid_Model& g, int row) {
  std::string s;
  // Starting at column 1 keeps the row numbers out of the compared text.
  for (int c = 1; c < g.ColCount(); ++c) {
    if (c > 1) s += "|";
    if (g.Has_Check(c, row)) s += g.Checked(c, row) ? "[x]" : "[ ]";
    s += g.Cells(c, row);
  }
  return s;
}

std::vector<std::string> Rows(const Grid_Model& g) {
  std::vector<std::string> v;
  for (int r = 1; r < g.RowCount(); ++r) v.push_back(Row_Text(g, r));
  return v;
}

std::string Kind_Name(const testing::TestParamInfo<Kind>& i) {
  return i.param == Kind::Plain ? "Plain" : "Widget";
}

class Grid_Rows : public testing::TestWithParam<Kind> {
 protected:
  // The clipboard vectors are globals shared by every copy and paste, so each test starts with
  // both empty.
  void SetUp() override {
    Row_Clipboard.clear();
    Row_Clipboard_Checks.clear();
  }
};

struct Row_Case {
  const char* name;
  std::function<void(Grid_Model&)> op;
  std::vector<std::string> rows;
};

}  // namespace

TEST_P(Grid_Rows, PlainDeleteAndInsert) {
  // Delete shifts the rows below up by one and empties the last row; insert shifts the rows down,
  // drops row 4 and empties the target row, where the mark puts "Y" in column 1.
  const std::vector<Row_Case> cases = {
      {"delete row 1 of a full grid", [](Grid_Model& g) { Grid_Delete_Row(1, g); },
       {"N|A2|20|h2|Y", "Y|A3|30|h3|N", "Y|A4|40|h4|Y", "||||"}},
      {"delete row 2", [](Grid_Model& g) { Grid_Delete_Row(2, g); },
       {"Y|A1|10|h1|N", "Y|A3|30|h3|N", "Y|A4|40|h4|Y", "||||"}},
      {"delete the last row only clears it", [](Grid_Model& g) { Grid_Delete_Row(4, g); },
       {"Y|A1|10|h1|N", "N|A2|20|h2|Y", "Y|A3|30|h3|N", "||||"}},
      {"insert at row 2 with mark loses the last row", [](Grid_Model& g) { Grid_Insert_Row(2, g, true); },
       {"Y|A1|10|h1|N", "Y||||", "N|A2|20|h2|Y", "Y|A3|30|h3|N"}},
      {"insert at row 1 without mark", [](Grid_Model& g) { Grid_Insert_Row(1, g, false); },
       {"||||", "Y|A1|10|h1|N", "N|A2|20|h2|Y", "Y|A3|30|h3|N"}},
      {"insert at the last row empties it", [](Grid_Model& g) { Grid_Insert_Row(4, g, false); },
       {"Y|A1|10|h1|N", "N|A2|20|h2|Y", "Y|A3|30|h3|N", "||||"}},
      {"insert at the last row with mark", [](Grid_Model& g) { Grid_Insert_Row(4, g, true); },
       {"Y|A1|10|h1|N", "N|A2|20|h2|Y", "Y|A3|30|h3|N", "Y||||"}},
  };
  for (const auto& c : cases) {
    auto g = Plain_Grid(GetParam());
    c.op(*g);
    EXPECT_EQ(Rows(*g), c.rows) << c.name;
    // Only data columns move; the row numbers in column 0 stay 1 to 4.
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(g->Cells(0, r), std::to_string(r)) << c.name << ": column 0 untouched";
    EXPECT_EQ(g->RowCount(), 5) << c.name;
    EXPECT_TRUE(g->Column_Hidden(4)) << c.name;
  }
}

TEST_P(Grid_Rows, PlainCopyAndPaste) {
  struct Case {
    const char* name;
    std::function<void(Grid_Model&)> prepare;  // on the target grid, before the paste
    int copy_row, paste_row;
    bool copied;
    std::vector<Msg_Answer> answers;
    std::vector<std::string> messages;
    std::string target_row;  // row `paste_row` afterwards
  };
  // The plain paste asks before it overwrites a row that holds text outside the check-box columns
  // 1 and 5, hidden column 4 included. A cell holding only blanks counts as empty, so such a row
  // is overwritten without a question.
  const std::vector<Case> cases = {
      {"nothing copied", nullptr, 1, 2, false, {}, {Text_1502}, "N|A2|20|h2|Y"},
      {"row in use, answer No", nullptr, 1, 2, true, {Msg_Answer::No}, {Text_1500}, "N|A2|20|h2|Y"},
      {"row in use, answer Yes", nullptr, 1, 2, true, {Msg_Answer::Yes}, {Text_1500}, "Y|A1|10|h1|N"},
      {"hidden column in use counts",
       [](Grid_Model& g) {
         for (int c = 2; c <= 3; ++c) g.Set_Cells(c, 2, "");
       },
       1, 2, true, {Msg_Answer::No}, {Text_1500}, "N|||h2|Y"},
      {"only check-box columns set: no question",
       [](Grid_Model& g) {
         for (int c = 2; c <= 4; ++c) g.Set_Cells(c, 3, "");
       },
       4, 3, true, {}, {}, "Y|A4|40|h4|Y"},
      {"cells holding only blanks: no question",
       [](Grid_Model& g) {
         g.Set_Cells(2, 3, "   ");
         g.Set_Cells(3, 3, " ");
         g.Set_Cells(4, 3, "");
       },
       2, 3, true, {}, {}, "N|A2|20|h2|Y"},
  };
  for (const auto& c : cases) {
    auto g = Plain_Grid(GetParam());
    if (c.prepare) c.prepare(*g);
    plat::Message_Recorder rec;
    // Preloads the answers to any question the paste asks.
    rec.answers.assign(c.answers.begin(), c.answers.end());
    // The copy always runs, so in the "nothing copied" case the clipboard is full and the refusal
    // with text 1502 comes only from the false copied flag.
    Grid_Copy_Row(*g, c.copy_row);
    // Paste_Result converts to false on refusal, and its refusal field holds the text for the
    // caller.
    const Paste_Result pasted = Grid_Paste_Row(*g, c.paste_row, c.copied);
    // A refusal is given back for the caller to show; the question is asked.
    std::vector<std::string> texts;
    if (!pasted.refusal.empty()) {
      EXPECT_FALSE(pasted) << c.name;
      EXPECT_EQ(rec.count(), 0u) << c.name << ": the caller shows the refusal";
      texts.push_back(pasted.refusal);
    }
    for (const auto& m : rec.messages) texts.push_back(m.text);
    EXPECT_EQ(texts, c.messages) << c.name;
    EXPECT_EQ(Row_Text(*g, c.paste_row), c.target_row) << c.name;
  }
}

TEST_P(Grid_Rows, CopyHoldsEveryColumnHiddenIncluded) {
  auto g = Plain_Grid(GetParam());
  // The preset flags show that the plain copy leaves Row_Clipboard_Checks as it found it.
  Row_Clipboard_Checks = {true, false};
  Grid_Copy_Row(*g, 2);
  EXPECT_EQ(Row_Clipboard, (std::vector<std::string>{"N", "A2", "20", "h2", "Y"}));
  EXPECT_EQ(Row_Clipboard_Checks, (std::vector<bool>{true, false})) << "the plain copy leaves the flags";

  auto cb = CB_Grid(GetParam());
  Grid_Copy_Row_CB(*cb, 2);
  EXPECT_EQ(Row_Clipboard, (std::vector<std::string>{"N", "A2", "20", "h2", "Y"}));
  // The check-box copy stores one entry for each of columns 1 to 5, plus flags that mark which
  // columns hold a box; row 2's unticked and ticked boxes become "N" and "Y".
  EXPECT_EQ(Row_Clipboard_Checks, (std::vector<bool>{true, false, false, false, true}));
}

TEST_P(Grid_Rows, PasteRefusedForOtherColumnCount) {
  // Copied from a grid with one column fewer (hidden ones included), and
  // from one with one more: both refused, nothing changes.
  for (int other_cols : {5, 7}) {
    auto src = Plain_Grid(GetParam(), other_cols);
    auto dst = Plain_Grid(GetParam());
    plat::Message_Recorder rec;
    Grid_Copy_Row(*src, 1);
    const Paste_Result pasted = Grid_Paste_Row(*dst, 4, true);
    EXPECT_FALSE(pasted) << other_cols;
    EXPECT_EQ(pasted.refusal, Text_1501);
    EXPECT_EQ(rec.count(), 0u) << "the caller shows the refusal";
    EXPECT_EQ(Row_Text(*dst, 4), "Y|A4|40|h4|Y");

    auto src_cb = CB_Grid(GetParam(), other_cols);
    auto dst_cb = CB_Grid(GetParam());
    // The same recorder is emptied, so the count that follows belongs to the check-box paste
    // alone.
    rec.clear();
    Grid_Copy_Row_CB(*src_cb, 1);
    const Paste_Result pasted_cb = Grid_Paste_Row_CB(*dst_cb, 4, true);
    EXPECT_FALSE(pasted_cb) << other_cols;
    EXPECT_EQ(pasted_cb.refusal, Text_1501);
    EXPECT_EQ(rec.count(), 0u) << "the caller shows the refusal";
    EXPECT_EQ(Row_Text(*dst_cb, 4), "[x]|A4|40|h4|[x]");
  }
}

TEST_P(Grid_Rows, CheckBoxDeleteAndInsert) {
  const std::vector<Row_Case> cases = {
      {"delete row 1, first box ticked", [](Grid_Model& g) { Grid_Delete_Row_CB(1, g, true); },
       {"[ ]|A2|20|h2|[x]", "[x]|A3|30|h3|[ ]", "[x]|A4|40|h4|[x]", "[x]||||[ ]"}},
      {"delete the last row, no tick", [](Grid_Model& g) { Grid_Delete_Row_CB(4, g, false); },
       {"[x]|A1|10|h1|[ ]", "[ ]|A2|20|h2|[x]", "[x]|A3|30|h3|[ ]", "[ ]||||[ ]"}},
      {"insert at row 2, first box ticked", [](Grid_Model& g) { Grid_Insert_Row_CB(2, g, true); },
       {"[x]|A1|10|h1|[ ]", "[x]||||[ ]", "[ ]|A2|20|h2|[x]", "[x]|A3|30|h3|[ ]"}},
      {"insert at row 1, no tick", [](Grid_Model& g) { Grid_Insert_Row_CB(1, g, false); },
       {"[ ]||||[ ]", "[x]|A1|10|h1|[ ]", "[ ]|A2|20|h2|[x]", "[x]|A3|30|h3|[ ]"}},
      {"insert at the last row", [](Grid_Model& g) { Grid_Insert_Row_CB(4, g, false); },
       {"[x]|A1|10|h1|[ ]", "[ ]|A2|20|h2|[x]", "[x]|A3|30|h3|[ ]", "[ ]||||[ ]"}},
  };
  for (const auto& c : cases) {
    auto g = CB_Grid(GetParam());
    c.op(*g);
    EXPECT_EQ(Rows(*g), c.rows) << c.name;
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(g->Cells(0, r), std::to_string(r)) << c.name;
  }
}

TEST_P(Grid_Rows, CheckBoxCopyAndPaste) {
  struct Case {
    const char* name;
    std::function<void(Grid_Model&)> prepare;
    int copy_row, paste_row;
    bool copied;
    std::vector<Msg_Answer> answers;
    std::vector<std::string> messages;
    std::string target_row;
  };
  // Returns a prepare step that empties text columns 2 to 4 of the given row and leaves its check
  // boxes.
  const auto clear_texts = [](int row) {
    return [row](Grid_Model& g) {
      for (int c = 2; c <= 4; ++c) g.Set_Cells(c, row, "");
    };
  };
  const std::vector<Case> cases = {
      {"nothing copied", nullptr, 1, 2, false, {}, {Text_1502}, "[ ]|A2|20|h2|[x]"},
      {"row in use, answer No", nullptr, 1, 2, true, {Msg_Answer::No}, {Text_1500}, "[ ]|A2|20|h2|[x]"},
      {"row in use, answer Yes", nullptr, 1, 2, true, {Msg_Answer::Yes}, {Text_1500}, "[x]|A1|10|h1|[ ]"},
      {"only check boxes set: no question", clear_texts(3), 2, 3, true, {}, {}, "[ ]|A2|20|h2|[x]"},
      {"a cell holding blanks counts as used",
       [](Grid_Model& g) {
         for (int c = 2; c <= 4; ++c) g.Set_Cells(c, 3, "");
         // Unlike the plain paste, two blanks count as used here, so the question is asked;
         // answering Yes copies row 2 over row 3.
         g.Set_Cells(3, 3, "  ");
       },
       2, 3, true, {Msg_Answer::Yes}, {Text_1500}, "[ ]|A2|20|h2|[x]"},
  };
  for (const auto& c : cases) {
    auto g = CB_Grid(GetParam());
    if (c.prepare) c.prepare(*g);
    plat::Message_Recorder rec;
    rec.answers.assign(c.answers.begin(), c.answers.end());
    Grid_Copy_Row_CB(*g, c.copy_row);
    const Paste_Result pasted = Grid_Paste_Row_CB(*g, c.paste_row, c.copied);
    // A refusal is given back for the caller to show; the question is asked.
    std::vector<std::string> texts;
    if (!pasted.refusal.empty()) {
      EXPECT_FALSE(pasted) << c.name;
      EXPECT_EQ(rec.count(), 0u) << c.name << ": the caller shows the refusal";
      texts.push_back(pasted.refusal);
    }
    for (const auto& m : rec.messages) texts.push_back(m.text);
    EXPECT_EQ(texts, c.messages) << c.name;
    EXPECT_EQ(Row_Text(*g, c.paste_row), c.target_row) << c.name;
  }
}

TEST_P(Grid_Rows, CheckBoxPasteAfterPlainCopyReadsOnlyExistingFlags) {
  // The flags come from an older copy of a two-column grid: one flag for five
  // clipboard entries. Column 1 follows its flag; the others are texts.
  auto small = CB_Grid(GetParam(), 2);
  // Copying from the 2-column grid leaves one flag, for column 1.
  Grid_Copy_Row_CB(*small, 2);
  ASSERT_EQ(Row_Clipboard_Checks.size(), 1u);

  auto plain = Plain_Grid(GetParam());
  // The plain copy replaces the text entries but keeps that single flag.
  Grid_Copy_Row(*plain, 1);  // Y A1 10 h1 N
  ASSERT_EQ(Row_Clipboard.size(), 5u);

  auto g = CB_Grid(GetParam());

  // With its texts emptied, row 2 holds only check boxes, so the paste asks nothing.
  for (int c = 2; c <= 4; ++c) g->Set_Cells(c, 2, "");
  plat::Message_Recorder rec;
  EXPECT_TRUE(Grid_Paste_Row_CB(*g, 2, true));
  EXPECT_EQ(rec.count(), 0u);
  // Column 1's flag is set, so its entry "Y" ticks the box.
  EXPECT_TRUE(g->Checked(1, 2));
  EXPECT_EQ(g->Cells(2, 2), "A1");
  EXPECT_EQ(g->Cells(4, 2), "h1");
  // Column 5 has no flag: its entry "N" is taken as text, the box keeps its tick.
  EXPECT_EQ(g->Cells(5, 2), "N");
  EXPECT_TRUE(g->Checked(5, 2));
}

TEST_P(Grid_Rows, DoubleClickFitsHeaderColumnOnlyWithOption) {
  struct Case {
    bool option;
    int row;
    bool resized;
  } cases[] = {{true, 0, true}, {true, 1, false}, {true, 4, false}, {false, 0, false}};
  for (const auto& c : cases) {
    auto g = Plain_Grid(GetParam());
    g->Set_Cells(2, 3, "a much longer text than any other cell of the column");
    g->Set_Column_Width(2, 20);
    const int before = g->Column_Width(2);
    Double_Click_Auto_Size = c.option;
    Grid_DblClick_AutoSize(*g, c.row, 2);
    // The width is compared with the value read after setting it, not with 20, so any adjustment
    // the grid makes to the requested width does not matter.
    EXPECT_EQ(g->Column_Width(2) > before, c.resized) << "option " << c.option << " row " << c.row;
  }
  // The Grid_Rows fixture does not reset this global, so the test turns it off itself.
  Double_Click_Auto_Size = false;
}

TEST_P(Grid_Rows, EnterJumpsOverShownColumns) {
  struct Case {
    const char* name;
    bool option;
    // 13 is the carriage return; a handled key is set to 0, and any other key keeps its value.
    char key;
    int col, row;          // current cell before
    int to_col, to_row;    // after
    char key_after;
  } cases[] = {
      {"next column", true, 13, 1, 2, 2, 2, 0},
      {"over the hidden column 4", true, 13, 3, 2, 5, 2, 0},
      {"last shown column: next row", true, 13, 5, 2, 1, 3, 0},
      {"last shown column of the last row: row 1", true, 13, 5, 4, 1, 1, 0},
      {"other key passes", true, 'a', 2, 2, 2, 2, 'a'},
      {"option off: Enter passes", false, 13, 2, 2, 2, 2, 13},
  };
  for (const auto& c : cases) {
    auto g = Plain_Grid(GetParam());
    Enable_Jump_Field_Tables = c.option;
    g->Set_Current(c.col, c.row);
    char key = c.key;
    // Grid_Enter_Jump takes the key by reference and clears it when it handles Enter.
    Grid_Enter_Jump(*g, key);
    EXPECT_EQ(g->Col(), c.to_col) << c.name;
    EXPECT_EQ(g->Row(), c.to_row) << c.name;
    EXPECT_EQ(key, c.key_after) << c.name;
  }
  Enable_Jump_Field_Tables = false;
}

TEST(Grid_Rows_Plain, EnterOnHeaderIsConsumedAndMovesNothing) {
  plat::TGridRows g(4, 3);
  Enable_Jump_Field_Tables = true;
  g.Set_Current(2, 0);
  char key = 13;
  Grid_Enter_Jump(g, key);
  // Enter on the header row 0 is consumed even though the current cell does not move.
  EXPECT_EQ(key, 0);
  EXPECT_EQ(g.Col(), 2);
  EXPECT_EQ(g.Row(), 0);
  Enable_Jump_Field_Tables = false;
}

// Runs every Grid_Rows test once for each grid kind, and Kind_Name adds a Plain or Widget suffix
// to the names.
INSTANTIATE_TEST_SUITE_P(Both, Grid_Rows, testing::Values(Kind::Plain, Kind::Widget), Kind_Name);
