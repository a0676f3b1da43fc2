#include "platform/Grid_Model.h"

#include <algorithm>

bool Enable_Jump_Field_Tables = false;

namespace plat {

void Grid_Enter_Jump(Grid_Model& grid, char& key) {
  if (!Enable_Jump_Field_Tables || key != 13) return;
  key = 0;
  const int fixed = grid.Fixed_Col_Count();
  const int col = grid.Col();
  const int row = grid.Row();
  if (col < fixed || row < 1) return;
  // Shown index of the column after the current one.
  int next = 0;
  for (int c = 0; c <= col && c < grid.ColCount(); ++c)
    if (!grid.Column_Hidden(c)) ++next;
  if (next <= grid.Visible_Col_Count() - 1)
    grid.Set_Current(grid.Display_To_Real(next), row);
  else
    grid.Set_Current(grid.Display_To_Real(fixed), row < grid.RowCount() - 1 ? row + 1 : 1);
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
  cells_.resize(rows, std::vector<Cell>(cols_.size()));
  if (hidden_rows_.size() > static_cast<size_t>(rows)) hidden_rows_.resize(rows);
  if (row_ >= rows) row_ = 0, col_ = 0;
}

bool TGridRows::Row_Hidden(int row) const {
  return row >= 1 && row < RowCount() && static_cast<size_t>(row) < hidden_rows_.size() && hidden_rows_[row];
}

void TGridRows::Set_Row_Hidden(int row, bool hidden) {
  if (row < 1 || row >= RowCount()) return;
  if (hidden_rows_.size() <= static_cast<size_t>(row)) hidden_rows_.resize(row + 1, false);
  hidden_rows_[row] = hidden;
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
  if (col >= 0 && col < ColCount()) cols_[col].hidden = hidden;
}

std::string TGridRows::Column_Hint(int col) const {
  return col >= 0 && col < ColCount() ? cols_[col].hint : std::string();
}

void TGridRows::Set_Column_Hint(int col, const std::string& hint) {
  if (col >= 0 && col < ColCount()) cols_[col].hint = hint;
}

void TGridRows::Set_Current(int col, int row) {
  if (Valid_Cell(col, row)) {
    col_ = col;
    row_ = row;
  }
}

int TGridRows::Column_Width(int col) const { return col >= 0 && col < ColCount() ? cols_[col].width : 0; }

void TGridRows::Set_Column_Width(int col, int width) {
  if (col >= 0 && col < ColCount()) cols_[col].width = std::max(width, 0);
}

void TGridRows::Auto_Size_Column(int col) {
  if (col < 0 || col >= ColCount()) return;
  size_t w = 0;
  for (const auto& r : cells_) w = std::max(w, r[col].text.size());
  cols_[col].width = static_cast<int>(w);
}

int TGridRows::Cell_Colour(int col, int row) const {
  const Cell* c = cell(col, row);
  return c ? c->colour : -1;
}

void TGridRows::Set_Cell_Colour(int col, int row, int rgb) {
  if (Cell* c = cell(col, row)) c->colour = rgb;
}

}  // namespace plat
