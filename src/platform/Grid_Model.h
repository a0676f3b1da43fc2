#pragma once
// The grid that every rule editor and its logic work on.
//
// Layout shared by all editors: row 0 is the header row, column 0 the fixed
// row-number column; data rows are 1 to RowCount() - 1. Columns are addressed
// by their real index 0 to ColCount() - 1, hidden columns included; the shown
// order skips hidden columns (Display_To_Real / Real_To_Display convert).
//
// Grid_Model is the interface; TGridRows is the plain in-memory grid that the
// logic and the tests use; TGrid (platform/Grid.h) is the window's widget.

#include <string>
#include <vector>

// The table option "Jump into next field in the tables by pressing the Enter
// Key" (kept with the program's settings). It lives with the grids because
// every grid's Enter follows it (Grid_Enter_Jump below).
extern bool Enable_Jump_Field_Tables;

namespace plat {

// How the cells of a column are edited.
enum class Col_Editor {
  Text,           // free text
  Combo,          // drop-down list of the column's items
  Combo_Edit,     // drop-down of the column's items that also takes typed text
  Data_Check_Box  // check box whose cell text is "Y" (ticked) or "N"
};

class Grid_Model {
 public:
  virtual ~Grid_Model() = default;

  // Size. Changing a size keeps the cells that still fit.
  virtual int RowCount() const = 0;
  virtual void Set_RowCount(int rows) = 0;
  virtual int ColCount() const = 0;  // every column, hidden ones included
  virtual void Set_ColCount(int cols) = 0;

  // Cell texts; reading outside the grid gives "", writing outside is ignored.
  virtual std::string Cells(int col, int row) const = 0;
  virtual void Set_Cells(int col, int row, const std::string& text) = 0;

  // Check boxes placed in single cells (beside the cell's text).
  virtual bool Has_Check(int col, int row) const = 0;
  virtual bool Checked(int col, int row) const = 0;  // false without a check box
  virtual void Add_Check(int col, int row, bool state) = 0;
  virtual void Remove_Check(int col, int row) = 0;
  virtual void Set_Checked(int col, int row, bool state) = 0;  // only where a check box is

  // Column editors: text, drop-down list with items, data check box.
  virtual Col_Editor Column_Editor(int col) const = 0;
  virtual void Set_Column_Editor(int col, Col_Editor editor) = 0;
  virtual std::vector<std::string> Combo_Items(int col) const = 0;
  virtual void Set_Combo_Items(int col, const std::vector<std::string>& items) = 0;

  // Read-only cells: a cell is read-only when its column or the cell is.
  virtual bool Read_Only(int col, int row) const = 0;
  virtual void Set_Read_Only(int col, int row, bool read_only) = 0;
  virtual void Set_Column_Read_Only(int col, bool read_only) = 0;

  // Hidden columns keep their cells; they are only not shown. Hiding the
  // column or row of the current cell moves the current cell to the nearest
  // shown one (Nearest_Shown_Cell; none when nothing is shown), so what is
  // typed next never goes into a hidden cell; the widget first closes an
  // editor open there without writing into its cell.
  virtual bool Column_Hidden(int col) const = 0;
  virtual void Set_Column_Hidden(int col, bool hidden) = 0;

  // Hidden rows keep their cells; they are only not shown (data rows only).
  virtual bool Row_Hidden(int row) const = 0;
  virtual void Set_Row_Hidden(int row, bool hidden) = 0;

  // Hint of a column (shown over its header cell).
  virtual std::string Column_Hint(int col) const = 0;
  virtual void Set_Column_Hint(int col, const std::string& hint) = 0;

  // The current cell (0, 0 when there is none).
  virtual int Col() const = 0;
  virtual int Row() const = 0;
  virtual void Set_Current(int col, int row) = 0;

  // Column width, and fitting a column to its content with no extra margin.
  virtual int Column_Width(int col) const = 0;
  virtual void Set_Column_Width(int col, int width) = 0;
  virtual void Auto_Size_Column(int col) = 0;

  // Cell background colour as 0xRRGGBB; -1 is the grid's own colour.
  virtual int Cell_Colour(int col, int row) const = 0;
  virtual void Set_Cell_Colour(int col, int row, int rgb) = 0;

  // Fixed columns before the data: 1 (the row numbers), or 0 for a grid
  // widget whose column 0 holds data (TGrid::Set_No_Fixed_Column).
  virtual int Fixed_Col_Count() const { return 1; }

  // Batch updates: nothing is redrawn between the two calls.
  virtual void Begin_Update() {}
  virtual void End_Update() {}

  // Derived from the above.
  int Hidden_Count() const;       // number of hidden columns
  int Visible_Col_Count() const;  // ColCount() - Hidden_Count()
  // Real index of the shown column `display_col` (-1 when out of range).
  int Display_To_Real(int display_col) const;
  // Shown index of the real column `real_col` (-1 when hidden or out of range).
  int Real_To_Display(int real_col) const;
  bool Valid_Cell(int col, int row) const { return col >= 0 && row >= 0 && col < ColCount() && row < RowCount(); }
};

// The keyboard's moves over the data cells of a grid.
enum class Cell_Move {
  Left, Right, Up, Down,  // one shown cell over; at the grid's edge the cell stays
  Row_Start, Row_End,     // the first / last shown column of the row (Home, End)
  First, Last,            // the first shown cell of the first shown row / the last of the last (Ctrl+Home, Ctrl+End)
  Page_Up, Page_Down,     // `page` shown rows up / down, at most to the first / last shown row
  Next,                   // the next shown cell in reading order; after the last one, the first (Tab, Enter's jump)
  Previous                // the reverse of Next (Shift+Tab)
};

// The one rule of every keyboard move of the grids: where `move` takes the
// current cell (col, row). The cell reached is always a data cell of a shown
// row and a shown column: hidden rows and columns are stepped over, and from
// a hidden cell (one the program made current) the move starts where that
// cell lies. Without a current data cell (none, the header row or the fixed
// column) every move reaches the first shown cell. Returns false, leaving
// col and row as they are, when the grid has no shown data cell.
bool Shown_Cell_After(const Grid_Model& grid, Cell_Move move, int& col, int& row, int page = 1);

// The shown data cell nearest to (col, row): the nearest shown data column
// and the nearest shown data row, each the one itself when shown, else the
// next shown one, else the one before. Returns false, leaving col and row as
// they are, when the grid has no shown data cell.
bool Nearest_Shown_Cell(const Grid_Model& grid, int& col, int& row);

// Key press of a grid: with the option Enable_Jump_Field_Tables on, Enter
// (13) moves to the next shown cell (Cell_Move::Next: to the first shown
// column of the next shown row after the last shown column, to the first
// shown row after the last one) and is consumed (key := 0), also when no
// data cell is current (then nothing moves). Every grid widget (TGrid)
// starts with it as its key handler, so Enter never reaches a window's
// default button while the option is on.
void Grid_Enter_Jump(Grid_Model& grid, char& key);

// The plain grid: rows of cell texts with the same properties, no window.
// Column widths are counted in characters.
class TGridRows : public Grid_Model {
 public:
  TGridRows() = default;
  TGridRows(int cols, int rows) { Set_ColCount(cols); Set_RowCount(rows); }

  int RowCount() const override { return static_cast<int>(cells_.size()); }
  void Set_RowCount(int rows) override;
  int ColCount() const override { return static_cast<int>(cols_.size()); }
  void Set_ColCount(int cols) override;

  std::string Cells(int col, int row) const override;
  void Set_Cells(int col, int row, const std::string& text) override;

  bool Has_Check(int col, int row) const override;
  bool Checked(int col, int row) const override;
  void Add_Check(int col, int row, bool state) override;
  void Remove_Check(int col, int row) override;
  void Set_Checked(int col, int row, bool state) override;

  Col_Editor Column_Editor(int col) const override;
  void Set_Column_Editor(int col, Col_Editor editor) override;
  std::vector<std::string> Combo_Items(int col) const override;
  void Set_Combo_Items(int col, const std::vector<std::string>& items) override;

  bool Read_Only(int col, int row) const override;
  void Set_Read_Only(int col, int row, bool read_only) override;
  void Set_Column_Read_Only(int col, bool read_only) override;

  bool Column_Hidden(int col) const override;
  void Set_Column_Hidden(int col, bool hidden) override;

  bool Row_Hidden(int row) const override;
  void Set_Row_Hidden(int row, bool hidden) override;

  std::string Column_Hint(int col) const override;
  void Set_Column_Hint(int col, const std::string& hint) override;

  int Col() const override { return col_; }
  int Row() const override { return row_; }
  void Set_Current(int col, int row) override;

  int Column_Width(int col) const override;
  void Set_Column_Width(int col, int width) override;
  void Auto_Size_Column(int col) override;

  int Cell_Colour(int col, int row) const override;
  void Set_Cell_Colour(int col, int row, int rgb) override;

 private:
  // The current data cell moves off a row or column just hidden.
  void Leave_Hidden_Cell();

  struct Cell {
    std::string text;
    bool has_check = false;
    bool checked = false;
    bool read_only = false;
    int colour = -1;
  };
  struct Column {
    Col_Editor editor = Col_Editor::Text;
    std::vector<std::string> items;
    std::string hint;
    bool hidden = false;
    bool read_only = false;
    int width = 8;
  };
  const Cell* cell(int col, int row) const;
  Cell* cell(int col, int row);

  std::vector<Column> cols_;
  std::vector<std::vector<Cell>> cells_;  // [row][col]
  std::vector<bool> hidden_rows_;         // [row], grows on demand
  int col_ = 0;
  int row_ = 0;
};

}  // namespace plat
