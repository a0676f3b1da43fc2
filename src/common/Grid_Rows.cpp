/*
 * Implements the row commands on plat::Grid_Model by moving cell contents between rows, never by
 * adding or removing rows. Row 0 is the header and column 0 holds the row numbers, so only rows 1
 * to RowCount()-1 and columns 1 onward are touched. Each change to several cells sits between
 * Begin_Update and End_Update. The copy commands fill the globals Row_Clipboard and, for check-box
 * grids, Row_Clipboard_Checks. The paste commands first apply the shared refusals, then check the
 * target row, then ask before overwriting a row in use.
 */
#include "common/Grid_Rows.h"

#include <string>
#include <utility>

#include "platform/Messages.h"
#include "common/UComon.h"
#include "common/ULanguage.h"

using plat::Grid_Model;

namespace {

// The header row 0 and rows past the end are refused; with RowCount() 5 the data rows are 1 to 4.
bool Data_Row(const Grid_Model& g, int row) { return row >= 1 && row < g.RowCount(); }

// True for an empty text or one made only of blanks and control bytes, every byte being at most '
// '.
bool Blank_After_Trim(const std::string& s) {
  for (unsigned char ch : s)
    if (ch > ' ') return false;
  return true;
}

// Text columns: the content of one row into another.
void Copy_Text_Row(Grid_Model& g, int from, int to) {
  for (int c = 1; c < g.ColCount(); ++c) g.Set_Cells(c, to, g.Cells(c, from));
}

void Clear_Text_Row(Grid_Model& g, int row) {
  for (int c = 1; c < g.ColCount(); ++c) g.Set_Cells(c, row, "");
}

// Check-box grids: check boxes take the state, other cells the text.
void Copy_CB_Row(Grid_Model& g, int from, int to) {
  // A source check box sets the target's box, adding one when the target cell has none; a source
  // without a box copies its text, whether or not the target has a box.
  for (int c = 1; c < g.ColCount(); ++c) {
    if (g.Has_Check(c, from)) {
      const bool state = g.Checked(c, from);
      if (g.Has_Check(c, to))
        g.Set_Checked(c, to, state);
      else
        g.Add_Check(c, to, state);
    } else {
      g.Set_Cells(c, to, g.Cells(c, from));
    }
  }
}

void Reset_CB_Row(Grid_Model& g, int row, bool check_first) {
  for (int c = 1; c < g.ColCount(); ++c) {
    if (g.Has_Check(c, row))
      g.Set_Checked(c, row, c == 1 && check_first);
    else
      g.Set_Cells(c, row, "");
  }
}

// The two refusals shared by both paste commands; "" when the paste may go on.
std::string Paste_Refusal(const Grid_Model& g, bool copied) {
  if (!copied) return Txt(1502);
  // Column 0 is never copied, so a grid of 6 columns needs a clipboard of 5 texts; the not-copied
  // refusal is checked first.
  if (static_cast<size_t>(g.ColCount()) != Row_Clipboard.size() + 1) return Txt(1501);
  return std::string();
}

Paste_Result Refused(std::string text) { return Paste_Result{false, std::move(text)}; }

bool Confirm_Overwrite() { return plat::Ask_Question(Txt(1500), plat::Msg_Buttons::Yes_No) == plat::Msg_Answer::Yes; }

}  // namespace

void Grid_Delete_Row(int row, Grid_Model& grid) {
  if (!Data_Row(grid, row)) return;
  grid.Begin_Update();
  // Copying top-down reads each row before it is overwritten: with RowCount() 5, deleting row 2
  // copies 3 into 2 and 4 into 3, then empties 4.
  for (int r = row; r < grid.RowCount() - 1; ++r) Copy_Text_Row(grid, r + 1, r);
  Clear_Text_Row(grid, grid.RowCount() - 1);
  grid.End_Update();
}

void Grid_Insert_Row(int row, Grid_Model& grid, bool mark) {
  if (!Data_Row(grid, row)) return;
  grid.Begin_Update();
  // Copying bottom-up keeps each row readable until it is moved: with RowCount() 5, inserting at 2
  // copies 3 into 4 and 2 into 3, then empties 2.
  for (int r = grid.RowCount() - 2; r >= row; --r) Copy_Text_Row(grid, r, r + 1);
  Clear_Text_Row(grid, row);
  if (mark) grid.Set_Cells(1, row, "Y");
  grid.End_Update();
}

// Any row may be copied; Row_Clipboard_Checks is left as it was.
void Grid_Copy_Row(Grid_Model& grid, int row) {
  Row_Clipboard.clear();
  for (int c = 1; c < grid.ColCount(); ++c) Row_Clipboard.push_back(grid.Cells(c, row));
}

Paste_Result Grid_Paste_Row(Grid_Model& grid, int row, bool copied) {
  // The refusals come before the row check, so a bad clipboard is reported even for a non-data
  // row; an invalid row then gives the default result, with nothing written and no message.
  if (std::string refusal = Paste_Refusal(grid, copied); !refusal.empty()) return Refused(std::move(refusal));
  if (!Data_Row(grid, row)) return {};
  bool in_use = false;
  // Check-box editor columns never count as in use; any other cell with a byte above blank does.
  for (int c = 1; c < grid.ColCount() && !in_use; ++c)
    if (grid.Column_Editor(c) != plat::Col_Editor::Data_Check_Box && !Blank_After_Trim(grid.Cells(c, row)))
      in_use = true;
  if (in_use && !Confirm_Overwrite()) return {};
  grid.Begin_Update();
  // Column c takes clipboard entry c-1; Paste_Refusal has already matched the sizes.
  for (int c = 1; c < grid.ColCount(); ++c) grid.Set_Cells(c, row, Row_Clipboard[c - 1]);
  grid.End_Update();
  return Paste_Result{true, {}};
}

void Grid_Delete_Row_CB(int row, Grid_Model& grid, bool check_first) {
  if (!Data_Row(grid, row)) return;
  grid.Begin_Update();
  for (int r = row; r < grid.RowCount() - 1; ++r) Copy_CB_Row(grid, r + 1, r);
  Reset_CB_Row(grid, grid.RowCount() - 1, check_first);
  grid.End_Update();
}

void Grid_Insert_Row_CB(int row, Grid_Model& grid, bool check_first) {
  if (!Data_Row(grid, row)) return;
  grid.Begin_Update();
  for (int r = grid.RowCount() - 2; r >= row; --r) Copy_CB_Row(grid, r, r + 1);
  Reset_CB_Row(grid, row, check_first);
  grid.End_Update();
}

void Grid_Copy_Row_CB(Grid_Model& grid, int row) {
  Row_Clipboard.clear();
  // Guards a grid without data columns, so the flag vector is never sized below zero.
  const int n = grid.ColCount() > 1 ? grid.ColCount() - 1 : 0;
  Row_Clipboard_Checks.assign(n, false);
  for (int c = 1; c < grid.ColCount(); ++c) {
    if (grid.Has_Check(c, row)) {
      Row_Clipboard_Checks[c - 1] = true;
      // A check box is stored as "Y" or "N" and flagged, so the paste can tell it from a text that
      // reads the same.
      Row_Clipboard.push_back(grid.Checked(c, row) ? "Y" : "N");
    } else {
      Row_Clipboard.push_back(grid.Cells(c, row));
    }
  }
}

Paste_Result Grid_Paste_Row_CB(Grid_Model& grid, int row, bool copied) {
  if (std::string refusal = Paste_Refusal(grid, copied); !refusal.empty()) return Refused(std::move(refusal));
  if (!Data_Row(grid, row)) return {};
  bool in_use = false;
  for (int c = 1; c < grid.ColCount() && !in_use; ++c)
    if (!grid.Has_Check(c, row) && !grid.Cells(c, row).empty()) in_use = true;
  if (in_use && !Confirm_Overwrite()) return {};
  grid.Begin_Update();
  for (int c = 1; c < grid.ColCount(); ++c) {
    const std::string& value = Row_Clipboard[c - 1];
    // The flags may describe an older, shorter copy: a column without a flag
    // is pasted as text.
    const size_t k = static_cast<size_t>(c - 1);
    const bool from_check = k < Row_Clipboard_Checks.size() && Row_Clipboard_Checks[k];
    // A flagged value ticks the target only when the target cell has a check box; otherwise "Y" or
    // "N" is written as text.
    if (from_check && grid.Has_Check(c, row))
      grid.Set_Checked(c, row, value == "Y");
    else
      grid.Set_Cells(c, row, value);
  }
  grid.End_Update();
  return Paste_Result{true, {}};
}

void Grid_DblClick_AutoSize(Grid_Model& grid, int row, int col) {
  if (Double_Click_Auto_Size && row == 0) grid.Auto_Size_Column(col);
}

