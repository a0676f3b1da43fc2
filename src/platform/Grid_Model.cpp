/*
 * Implements the grids' keyboard moves over shown data cells, the mapping between real and shown
 * column indexes, and TGridRows, the in-memory grid. The helpers in the anonymous namespace walk
 * columns or rows while skipping hidden ones. Shown_Cell_After and Nearest_Shown_Cell are built
 * from those helpers. TGridRows::Leave_Hidden_Cell calls Nearest_Shown_Cell when the current
 * cell's row or column gets hidden, and Grid_Enter_Jump turns Enter into a Next move. TGridRows
 * keeps cells as [row][col] with per-column properties; its accessors return defaults or do
 * nothing outside the grid.
 */
#include "platform/Grid_Model.h"

#include <algorithm>

// Off by default, so Grid_Enter_Jump leaves every key alone until the program turns the option on.
bool Enable_Jump_Field_Tables = false;

namespace plat {

namespace {

// The shown data column nearest to `col` going in `step` (+1 or -1), `col`
// itself included; -1 when there is none that way. Going on from the fixed
// column starts at the first data column; going back from it finds none
// (so Shift+Tab in the first column wraps to the row above).
int Shown_Col_From(const Grid_Model& g, int col, int step) {
  const int first = g.Fixed_Col_Count();
  // Forward, the start is raised to the first data column; backward, a start below it skips the
  // loop. With first = 1, col 0 and step -1 the result is -1.
  for (int c = step > 0 ? std::max(col, first) : col; c >= first && c < g.ColCount(); c += step)
    if (!g.Column_Hidden(c)) return c;
  return -1;
}

// The shown data row nearest to `row` going in `step`, `row` included; -1
// when none. As for columns, going back from the header row finds none.
int Shown_Row_From(const Grid_Model& g, int row, int step) {
  for (int r = step > 0 ? std::max(row, 1) : row; r >= 1 && r < g.RowCount(); r += step)
    if (!g.Row_Hidden(r)) return r;
  return -1;
}

// The shown column (row) nearest to `i`: the next one, else the one before.
int Near_Col(const Grid_Model& g, int col) {
  const int c = Shown_Col_From(g, col, 1);
  // The backward fallback starts from col clamped to the last column, so a col past the end still
  // finds a column. With 5 columns, 3 and 4 hidden, and col 4, the forward search fails and the
  // backward one gives 2.
  return c >= 0 ? c : Shown_Col_From(g, std::min(col, g.ColCount() - 1), -1);
}
int Near_Row(const Grid_Model& g, int row) {
  const int r = Shown_Row_From(g, row, 1);
  return r >= 0 ? r : Shown_Row_From(g, std::min(row, g.RowCount() - 1), -1);
}

}  // namespace

bool Shown_Cell_After(const Grid_Model& grid, Cell_Move move, int& col, int& row, int page) {
  // Computed once for the jumps below. last_col and last_row can only be -1 when first_col or
  // first_row is, which the next check covers.
  const int first_col = Shown_Col_From(grid, grid.Fixed_Col_Count(), 1);
  const int last_col = Shown_Col_From(grid, grid.ColCount() - 1, -1);
  const int first_row = Shown_Row_From(grid, 1, 1);
  const int last_row = Shown_Row_From(grid, grid.RowCount() - 1, -1);
  if (first_col < 0 || first_row < 0) return false;
  // Covers no current cell (0, 0), the header row, the fixed column and out-of-range positions.
  if (row < 1 || col < grid.Fixed_Col_Count() || !grid.Valid_Cell(col, row)) {
    col = first_col;
    row = first_row;
    return true;
  }
  // Only used by Next and Previous: from a hidden row they go on to the adjacent shown row instead
  // of stepping within the hidden one.
  const bool row_shown = !grid.Row_Hidden(row);
  // These defaults matter when the current cell is hidden or a move hits the edge. The axis a move
  // doesn't change still lands on a shown index, and a blocked move stays at the nearest shown
  // cell.
  int c = Near_Col(grid, col), r = Near_Row(grid, row);
  switch (move) {
    case Cell_Move::Right:
      if (const int n = Shown_Col_From(grid, col + 1, 1); n >= 0) c = n;
      break;
    case Cell_Move::Left:
      if (const int n = Shown_Col_From(grid, col - 1, -1); n >= 0) c = n;
      break;
    case Cell_Move::Down:
      if (const int n = Shown_Row_From(grid, row + 1, 1); n >= 0) r = n;
      break;
    case Cell_Move::Up:
      if (const int n = Shown_Row_From(grid, row - 1, -1); n >= 0) r = n;
      break;
    case Cell_Move::Page_Down:
    case Cell_Move::Page_Up: {
      const int step = move == Cell_Move::Page_Down ? 1 : -1;
      // Paging counts from the real current row, not from r. Example: page 3 down from row 2 with
      // row 4 hidden visits 3, 5, 6 and ends on 6, or earlier at the last shown row.
      r = row;
      for (int k = 0; k < std::max(page, 1); ++k) {
        const int n = Shown_Row_From(grid, r + step, step);
        if (n < 0) break;
        r = n;
      }
      // When no step was possible from a hidden row, such as a hidden last row with Page_Down, r
      // is still that hidden row, and this moves it to a shown one.
      if (grid.Row_Hidden(r)) r = Near_Row(grid, r);
      break;
    }
    case Cell_Move::Row_Start: c = first_col; break;
    case Cell_Move::Row_End: c = last_col; break;
    case Cell_Move::First: c = first_col, r = first_row; break;
    case Cell_Move::Last: c = last_col, r = last_row; break;
    case Cell_Move::Next: {
      // At the last shown column this wraps to the first column of the next shown row. After the
      // last shown row it wraps to the first shown row.
      const int n = row_shown ? Shown_Col_From(grid, col + 1, 1) : -1;
      if (n >= 0) {
        c = n;
      } else {
        const int below = Shown_Row_From(grid, row + 1, 1);
        c = first_col;
        r = below >= 0 ? below : first_row;
      }
      break;
    }
    case Cell_Move::Previous: {
      const int n = row_shown ? Shown_Col_From(grid, col - 1, -1) : -1;
      if (n >= 0) {
        c = n;
      } else {
        const int above = Shown_Row_From(grid, row - 1, -1);
        c = last_col;
        r = above >= 0 ? above : last_row;
      }
      break;
    }
  }
  col = c;
  row = r;
  return true;
}

bool Nearest_Shown_Cell(const Grid_Model& grid, int& col, int& row) {
  const int c = Near_Col(grid, col), r = Near_Row(grid, row);
  if (c < 0 || r < 0) return false;
  col = c;
  row = r;
  return true;
}

void Grid_Enter_Jump(Grid_Model& grid, char& key) {
  // 13 is the carriage-return code that Enter produces. The key is zeroed before the checks below,
  // so Enter is consumed even when nothing moves.
  if (!Enable_Jump_Field_Tables || key != 13) return;
  key = 0;
  int col = grid.Col();
  int row = grid.Row();
  // Without this check, Shown_Cell_After would move a grid that has no current data cell to its
  // first shown cell.
  if (col < grid.Fixed_Col_Count() || row < 1) return;
  if (Shown_Cell_After(grid, Cell_Move::Next, col, row)) grid.Set_Current(col, row);
}

// ---------------------------------------------------------------------------
// Grid_Model

int Grid_Model::Hidden_Count() const {
  int n = 0;
  for (int c = 0; c < ColCount(); ++c)
    if (Column_Hidden(c)) ++n;
  return n;
}

int Grid_Model::Visible_Col_Count() const { return ColCount() - Hidden_Count(); }

// The shown counter starts at -1 and is raised before the comparison. With column 1 hidden,
// display column 1 maps to real column 2.
int Grid_Model::Display_To_Real(int display_col) const {
  if (display_col < 0) return -1;
  int shown = -1;
  for (int c = 0; c < ColCount(); ++c) {
    if (Column_Hidden(c)) continue;
    if (++shown == display_col) return c;
  }
  return -1;
}

int Grid_Model::Real_To_Display(int real_col) const {
  if (real_col < 0 || real_col >= ColCount() || Column_Hidden(real_col)) return -1;
  int shown = 0;
  for (int c = 0; c < real_col; ++c)
    if (!Column_Hidden(c)) ++shown;
  return shown;
}

// ---------------------------------------------------------------------------
// TGridRows

void TGridRows::Set_RowCount(int rows) {
  rows = std::max(rows, 0);
  // Existing rows keep their cells; added rows get one default cell per column.
  cells_.resize(rows, std::vector<Cell>(cols_.size()));
  // The hidden-row flags are only trimmed here; Set_Row_Hidden grows them on demand, and
  // Row_Hidden treats missing flags as shown.
  if (hidden_rows_.size() > static_cast<size_t>(rows)) hidden_rows_.resize(rows);
  // A current row that no longer exists resets the current cell to none.
  if (row_ >= rows) row_ = 0, col_ = 0;
}

bool TGridRows::Row_Hidden(int row) const {
  // Row 0, the header, is never hidden.
  return row >= 1 && row < RowCount() && static_cast<size_t>(row) < hidden_rows_.size() && hidden_rows_[row];
}

void TGridRows::Set_Row_Hidden(int row, bool hidden) {
  if (row < 1 || row >= RowCount()) return;
  if (hidden_rows_.size() <= static_cast<size_t>(row)) hidden_rows_.resize(row + 1, false);
  hidden_rows_[row] = hidden;
  // Done after storing the flag, so Nearest_Shown_Cell already sees the row as hidden.
  if (hidden && row == row_) Leave_Hidden_Cell();
}

void TGridRows::Leave_Hidden_Cell() {
  // A current cell in the header row or the fixed column is left as it is.
  if (col_ < Fixed_Col_Count() || row_ < 1) return;  // no current data cell
  // Starts from the hidden position, so the next shown column or row wins over the one before.
  // With nothing shown the current cell becomes none.
  if (!Nearest_Shown_Cell(*this, col_, row_)) col_ = row_ = 0;
}

void TGridRows::Set_ColCount(int cols) {
  cols = std::max(cols, 0);
  cols_.resize(cols);
  for (auto& r : cells_) r.resize(cols);
  if (col_ >= cols) row_ = 0, col_ = 0;
}

const TGridRows::Cell* TGridRows::cell(int col, int row) const {
  return Valid_Cell(col, row) ? &cells_[row][col] : nullptr;
}
TGridRows::Cell* TGridRows::cell(int col, int row) { return Valid_Cell(col, row) ? &cells_[row][col] : nullptr; }

std::string TGridRows::Cells(int col, int row) const {
  const Cell* c = cell(col, row);
  return c ? c->text : std::string();
}

void TGridRows::Set_Cells(int col, int row, const std::string& text) {
  if (Cell* c = cell(col, row)) c->text = text;
}

bool TGridRows::Has_Check(int col, int row) const {
  const Cell* c = cell(col, row);
  return c && c->has_check;
}

bool TGridRows::Checked(int col, int row) const {
  const Cell* c = cell(col, row);
  return c && c->has_check && c->checked;
}

void TGridRows::Add_Check(int col, int row, bool state) {
  if (Cell* c = cell(col, row)) c->has_check = true, c->checked = state;
}

void TGridRows::Remove_Check(int col, int row) {
  if (Cell* c = cell(col, row)) c->has_check = false, c->checked = false;
}

void TGridRows::Set_Checked(int col, int row, bool state) {
  Cell* c = cell(col, row);
  // Without a check box in the cell, nothing changes.
  if (c && c->has_check) c->checked = state;
}

Col_Editor TGridRows::Column_Editor(int col) const {
  return col >= 0 && col < ColCount() ? cols_[col].editor : Col_Editor::Text;
}

void TGridRows::Set_Column_Editor(int col, Col_Editor editor) {
  if (col >= 0 && col < ColCount()) cols_[col].editor = editor;
}

std::vector<std::string> TGridRows::Combo_Items(int col) const {
  return col >= 0 && col < ColCount() ? cols_[col].items : std::vector<std::string>();
}

void TGridRows::Set_Combo_Items(int col, const std::vector<std::string>& items) {
  if (col >= 0 && col < ColCount()) cols_[col].items = items;
}

bool TGridRows::Read_Only(int col, int row) const {
  const Cell* c = cell(col, row);
  // A non-null cell means col is in range, so cols_[col] indexes a real column. The cell flag and
  // the column flag combine with OR.
  return c && (c->read_only || cols_[col].read_only);
}

void TGridRows::Set_Read_Only(int col, int row, bool read_only) {
  if (Cell* c = cell(col, row)) c->read_only = read_only;
}

void TGridRows::Set_Column_Read_Only(int col, bool read_only) {
  if (col >= 0 && col < ColCount()) cols_[col].read_only = read_only;
}

bool TGridRows::Column_Hidden(int col) const { return col >= 0 && col < ColCount() && cols_[col].hidden; }

void TGridRows::Set_Column_Hidden(int col, bool hidden) {
  if (col < 0 || col >= ColCount()) return;
  cols_[col].hidden = hidden;
  if (hidden && col == col_) Leave_Hidden_Cell();
}

std::string TGridRows::Column_Hint(int col) const {
  return col >= 0 && col < ColCount() ? cols_[col].hint : std::string();
}

void TGridRows::Set_Column_Hint(int col, const std::string& hint) {
  if (col >= 0 && col < ColCount()) cols_[col].hint = hint;
}

void TGridRows::Set_Current(int col, int row) {
  // Positions outside the grid are ignored. A hidden cell is accepted, which is why the moves must
  // handle starting from one.
  if (Valid_Cell(col, row)) {
    col_ = col;
    row_ = row;
  }
}

int TGridRows::Column_Width(int col) const { return col >= 0 && col < ColCount() ? cols_[col].width : 0; }

void TGridRows::Set_Column_Width(int col, int width) {
  // Negative widths are stored as 0.
  if (col >= 0 && col < ColCount()) cols_[col].width = std::max(width, 0);
}

void TGridRows::Auto_Size_Column(int col) {
  if (col < 0 || col >= ColCount()) return;
  size_t w = 0;
  // Takes the longest text length in bytes over every row, the header row 0 included.
  for (const auto& r : cells_) w = std::max(w, r[col].text.size());
  cols_[col].width = static_cast<int>(w);
}

int TGridRows::Cell_Colour(int col, int row) const {
  const Cell* c = cell(col, row);
  // Outside the grid this also returns -1, the same value as a cell using the grid's own colour.
  return c ? c->colour : -1;
}

void TGridRows::Set_Cell_Colour(int col, int row, int rgb) {
  if (Cell* c = cell(col, row)) c->colour = rgb;
}

}  // namespace plat
