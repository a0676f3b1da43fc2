// The plain grid and the column conversions shared by both grids.

#include <gtest/gtest.h>

#include "platform/Grid_Model.h"

using plat::Col_Editor;
using plat::TGridRows;

// Each case hides some of seven columns and lists the expected mapping both ways. For hidden {1,
// 6} the shown columns are 0, 2, 3, 4 and 5, so display 1 is real 2 and real 1 maps to -1.
TEST(Grid, ShownAndRealColumnIndexes) {
  struct Case {
    std::vector<int> hidden;
    std::vector<int> display_to_real;  // display index 0.. -> real index
    std::vector<int> real_to_display;  // real index 0..6 -> display index or -1
  } cases[] = {
      {{}, {0, 1, 2, 3, 4, 5, 6}, {0, 1, 2, 3, 4, 5, 6}},
      {{3}, {0, 1, 2, 4, 5, 6}, {0, 1, 2, -1, 3, 4, 5}},
      {{1, 6}, {0, 2, 3, 4, 5}, {0, -1, 1, 2, 3, 4, -1}},
      {{2, 3, 4}, {0, 1, 5, 6}, {0, 1, -1, -1, -1, 2, 3}},
  };
  for (const auto& c : cases) {
    // The first argument is the column count and the second the row count, as the cell tests below
    // show.
    TGridRows g(7, 3);
    for (int h : c.hidden) g.Set_Column_Hidden(h, true);
    EXPECT_EQ(g.Hidden_Count(), static_cast<int>(c.hidden.size()));
    EXPECT_EQ(g.Visible_Col_Count(), 7 - static_cast<int>(c.hidden.size()));
    for (size_t d = 0; d < c.display_to_real.size(); ++d) EXPECT_EQ(g.Display_To_Real(static_cast<int>(d)), c.display_to_real[d]);
    // One past the last shown display index gives -1, and so does a negative one.
    EXPECT_EQ(g.Display_To_Real(static_cast<int>(c.display_to_real.size())), -1);
    EXPECT_EQ(g.Display_To_Real(-1), -1);
    for (int r = 0; r < 7; ++r) EXPECT_EQ(g.Real_To_Display(r), c.real_to_display[r]) << "real " << r;
    EXPECT_EQ(g.Real_To_Display(7), -1);
  }
}

// A 3 by 2 grid has columns 0 to 2 and rows 0 to 1. Each listed pair falls outside on at least one
// side, so text and check boxes written there read back as empty and absent.
TEST(Grid, CellsOutsideTheGridAreEmptyAndIgnored) {
  TGridRows g(3, 2);
  g.Set_Cells(2, 1, "x");
  for (auto [c, r] : std::vector<std::pair<int, int>>{{-1, 0}, {3, 1}, {0, 2}, {5, 5}}) {
    g.Set_Cells(c, r, "y");
    EXPECT_EQ(g.Cells(c, r), "");
    g.Add_Check(c, r, true);
    EXPECT_FALSE(g.Has_Check(c, r));
  }
  // The writes outside the grid left the one real cell untouched.
  EXPECT_EQ(g.Cells(2, 1), "x");
}

// Shrinking to 3 by 3 drops row 3 and column 3, taking "b" with them. Cell (1,1) and the check at
// (2,1) lie inside and survive.
TEST(Grid, ResizeKeepsWhatFits) {
  TGridRows g(4, 4);
  g.Set_Cells(1, 1, "a");
  g.Set_Cells(3, 3, "b");
  g.Add_Check(2, 1, true);
  g.Set_Current(3, 3);
  g.Set_RowCount(3);
  g.Set_ColCount(3);
  EXPECT_EQ(g.Cells(1, 1), "a");
  EXPECT_TRUE(g.Checked(2, 1));
  EXPECT_EQ(g.Cells(3, 3), "");
  // The current cell was in the removed column and row, so it falls back to 0,0.
  EXPECT_EQ(g.Col(), 0);
  EXPECT_EQ(g.Row(), 0);
  g.Set_RowCount(5);
  // Growing back adds an empty row 4. Nothing dropped earlier returns.
  EXPECT_EQ(g.Cells(1, 4), "");
}

TEST(Grid, CheckBoxesReadOnlyEditorsHintsColours) {
  TGridRows g(4, 3);
  EXPECT_FALSE(g.Checked(1, 1));
  // Set_Checked only changes a box that Add_Check created.
  g.Set_Checked(1, 1, true);  // no box there: nothing
  EXPECT_FALSE(g.Has_Check(1, 1));
  g.Add_Check(1, 1, false);
  g.Set_Checked(1, 1, true);
  EXPECT_TRUE(g.Checked(1, 1));
  // After Remove_Check, Checked reads false again, whatever state the box had.
  g.Remove_Check(1, 1);
  EXPECT_FALSE(g.Has_Check(1, 1));
  EXPECT_FALSE(g.Checked(1, 1));

  // Column 2 is read-only in every row, while the single-cell flag covers only (3,2); (3,1) stays
  // editable.
  g.Set_Column_Read_Only(2, true);
  g.Set_Read_Only(3, 2, true);
  EXPECT_TRUE(g.Read_Only(2, 1));
  EXPECT_TRUE(g.Read_Only(3, 2));
  EXPECT_FALSE(g.Read_Only(3, 1));

  g.Set_Column_Editor(3, Col_Editor::Combo);
  g.Set_Combo_Items(3, {"INT", "UINT"});
  EXPECT_EQ(g.Column_Editor(3), Col_Editor::Combo);
  EXPECT_EQ(g.Combo_Items(3), (std::vector<std::string>{"INT", "UINT"}));
  // A column with no editor set reports Text.
  EXPECT_EQ(g.Column_Editor(1), Col_Editor::Text);

  g.Set_Column_Hint(2, "Start address");
  EXPECT_EQ(g.Column_Hint(2), "Start address");
  // -1 means no colour was set for the cell.
  EXPECT_EQ(g.Cell_Colour(1, 1), -1);
  g.Set_Cell_Colour(1, 1, 0xFF0000);
  EXPECT_EQ(g.Cell_Colour(1, 1), 0xFF0000);

  g.Set_Cells(2, 0, "Name");
  g.Set_Cells(2, 2, "Pressure");
  g.Auto_Size_Column(2);
  // "Pressure" has 8 characters and "Name" 4, so the width follows the longest text in any row,
  // row 0 included.
  EXPECT_EQ(g.Column_Width(2), 8);  // longest text, header included
}

// Shown columns are 2, 3 and 5 and shown rows 2, 3, 5 and 6. Column 0 and row 0 are the fixed
// header. Trace of the first case: a page of 2 from row 2 counts shown rows 3 and 5, so it lands
// on 5.
TEST(Grid, KeyboardMovesReachOnlyShownCells) {
  // Columns 1 to 6 (1, 4 and 6 hidden), rows 1 to 7 (1, 4 and 7 hidden).
  TGridRows g(7, 8);
  for (int c : {1, 4, 6}) g.Set_Column_Hidden(c, true);
  for (int r : {1, 4, 7}) g.Set_Row_Hidden(r, true);
  using plat::Cell_Move;
  struct Case {
    const char* what;
    Cell_Move move;
    int col, row, page;
    int to_col, to_row;
  } cases[] = {
      {"a page counts shown rows", Cell_Move::Page_Down, 2, 2, 2, 2, 5},
      {"a page stops at the last shown row", Cell_Move::Page_Down, 3, 3, 9, 3, 6},
      {"a page up from a hidden row", Cell_Move::Page_Up, 5, 4, 1, 5, 3},
      {"the header row: the first shown cell", Cell_Move::Down, 3, 0, 1, 2, 2},
      {"the fixed column: the first shown cell", Cell_Move::Previous, 0, 5, 1, 2, 2},
      {"next in reading order over the hidden column", Cell_Move::Next, 3, 3, 1, 5, 3},
      {"after the last shown cell, the first", Cell_Move::Next, 5, 6, 1, 2, 2},
      {"before the first shown cell, the last", Cell_Move::Previous, 2, 2, 1, 5, 6},
      {"right from the hidden last column: the last shown", Cell_Move::Right, 6, 3, 1, 5, 3},
  };
  for (const Case& c : cases) {
    int col = c.col, row = c.row;
    // Shown_Cell_After moves col and row in place and returns true when it found a shown cell.
    EXPECT_TRUE(plat::Shown_Cell_After(g, c.move, col, row, c.page)) << c.what;
    EXPECT_EQ(col, c.to_col) << c.what;
    EXPECT_EQ(row, c.to_row) << c.what;
  }

  // Nothing shown: no move, nothing changed; Enter is still consumed.
  for (int r : {2, 3, 5, 6}) g.Set_Row_Hidden(r, true);
  int col = 2, row = 2;
  EXPECT_FALSE(plat::Shown_Cell_After(g, Cell_Move::Next, col, row));
  EXPECT_EQ(col, 2);
  EXPECT_EQ(row, 2);
  // The global flag is switched on only around the call and reset afterwards, so other tests see
  // it off.
  Enable_Jump_Field_Tables = true;
  g.Set_Current(2, 2);
  // 13 is the carriage return that Enter gives.
  char key = 13;
  plat::Grid_Enter_Jump(g, key);
  Enable_Jump_Field_Tables = false;
  // Setting the key to 0 marks it as used up, even though there was no shown cell to jump to.
  EXPECT_EQ(key, 0);
  EXPECT_EQ(g.Col(), 2);
  EXPECT_EQ(g.Row(), 2);
}

// Shown columns are 1, 2 and 4; shown rows are 1, 2, 4 and 5. From (1,1), the first shown cell,
// Previous wraps to (4,5), which is why the first case expects row 5.
TEST(Grid, PreviousFromTheFirstShownColumnGoesToTheRowAbove) {
  // Columns 1 to 5 (3 and 5 hidden), rows 1 to 6 (3 and 6 hidden): the
  // first column and the first row are shown. From column 1 of every shown
  // row, Previous reaches column 4 of the shown row above; from the first
  // shown cell, the last one; Next takes it back.
  TGridRows g(6, 7);
  for (int c : {3, 5}) g.Set_Column_Hidden(c, true);
  for (int r : {3, 6}) g.Set_Row_Hidden(r, true);
  using plat::Cell_Move;
  const struct {
    int row, to_row;
  } cases[] = {{1, 5}, {2, 1}, {4, 2}, {5, 4}};
  for (const auto& c : cases) {
    int col = 1, row = c.row;
    ASSERT_TRUE(plat::Shown_Cell_After(g, Cell_Move::Previous, col, row)) << "row " << c.row;
    EXPECT_EQ(col, 4) << "row " << c.row;
    EXPECT_EQ(row, c.to_row) << "row " << c.row;
    ASSERT_TRUE(plat::Shown_Cell_After(g, Cell_Move::Next, col, row));
    EXPECT_EQ(col, 1) << "back from row " << c.to_row;
    EXPECT_EQ(row, c.row) << "back from row " << c.to_row;
  }
  // Left and Up at the first column and row still stay.
  int col = 1, row = 1;
  // Left at the first shown column still returns true but leaves col at 1.
  ASSERT_TRUE(plat::Shown_Cell_After(g, Cell_Move::Left, col, row));
  EXPECT_EQ(col, 1);
  ASSERT_TRUE(plat::Shown_Cell_After(g, Cell_Move::Up, col, row));
  EXPECT_EQ(row, 1);
}

// In a 6 by 6 grid, columns and rows run from 1 to 5, with 3 hidden in both. Trace of the first
// case: hiding row 2 under the current cell skips hidden row 3 and lands on row 4, in the same
// column.
TEST(Grid, HidingTheCurrentCellMovesItToTheNearestShownCell) {
  // Columns 1 to 5 (3 hidden), rows 1 to 5 (3 hidden), before each case.
  struct Case {
    const char* what;
    bool row;  // a row is hidden, else a column
    int hide, col, current_row, to_col, to_row;
  } cases[] = {
      {"row: the next shown row, over hidden row 3", true, 2, 2, 2, 2, 4},
      {"last row: the shown row before", true, 5, 4, 5, 4, 4},
      {"column: the next shown column, over hidden column 3", false, 2, 2, 4, 4, 4},
      {"last column: the shown column before", false, 5, 5, 1, 4, 1},
      {"first column", false, 1, 1, 1, 2, 1},
      {"another row: the current cell stays", true, 4, 2, 2, 2, 2},
      {"another column: the current cell stays", false, 4, 2, 2, 2, 2},
  };
  for (const Case& c : cases) {
    TGridRows g(6, 6);
    g.Set_Column_Hidden(3, true);
    g.Set_Row_Hidden(3, true);
    g.Set_Current(c.col, c.current_row);
    if (c.row)
      g.Set_Row_Hidden(c.hide, true);
    else
      g.Set_Column_Hidden(c.hide, true);
    EXPECT_EQ(g.Col(), c.to_col) << c.what;
    EXPECT_EQ(g.Row(), c.to_row) << c.what;
    // After each case the current cell is on a shown column and a shown row.
    EXPECT_FALSE(g.Column_Hidden(g.Col()) || g.Row_Hidden(g.Row())) << c.what;
  }

  // Nothing shown any more: no current cell, and Enter's jump moves nothing.
  TGridRows g(3, 3);
  g.Set_Current(1, 2);
  g.Set_Row_Hidden(2, true);
  EXPECT_EQ(g.Row(), 1);
  g.Set_Row_Hidden(1, true);
  EXPECT_EQ(g.Col(), 0);
  EXPECT_EQ(g.Row(), 0);
  Enable_Jump_Field_Tables = true;
  char key = 13;
  plat::Grid_Enter_Jump(g, key);
  Enable_Jump_Field_Tables = false;
  // Enter from the empty grid leaves the current cell at 0,0.
  EXPECT_EQ(g.Row(), 0);
}
