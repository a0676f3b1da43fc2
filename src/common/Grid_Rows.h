#pragma once
// Row commands shared by every rule editor (Delete Row, Insert Row, Copy Row,
// Paste Row) and the two grid events (Enter moves to the next cell, a double
// click on a column caption fits the column). They work on any grid of the
// plain interface: the editors' widgets and, without a window, TGridRows.
//
// Every grid has its header in row 0 and its row numbers in column 0; the
// commands touch columns 1 to the last, hidden columns included, and never
// change the number of rows. Copies go through the shared Row_Clipboard.

#include <string>

#include "platform/Grid_Model.h"

// Column grids whose cells hold texts (check-box columns hold "Y" / "N").

// Rows below `row` move up one row; the last row is emptied.
void Grid_Delete_Row(int row, plat::Grid_Model& grid);
// Rows from `row` move down one row (the last row's content is lost); `row`
// is emptied and, with `mark`, gets "Y" in column 1.
void Grid_Insert_Row(int row, plat::Grid_Model& grid, bool mark);
// Row_Clipboard := the texts of the row's columns 1 to the last.
void Grid_Copy_Row(plat::Grid_Model& grid, int row);

// What a paste did. A refused paste changes nothing and gives the error text
// that the caller shows (plat::Show_Error).
struct Paste_Result {
  bool written = false;
  std::string refusal;  // "" unless refused
  explicit operator bool() const { return written; }
};

// Writes Row_Clipboard into the row. `copied` tells whether the editor copied
// a row from this grid. Refused when nothing was copied (text 1502) or the
// clipboard has another number of columns (text 1501); asks before
// overwriting a row in use (text 1500, Yes / No).
Paste_Result Grid_Paste_Row(plat::Grid_Model& grid, int row, bool copied);

// Grids with check boxes in single cells.

// As Grid_Delete_Row, cell by cell: check boxes take the state of the cell
// below, other cells its text. In the emptied last row check boxes are
// unticked, but the one of column 1 is ticked when `check_first` is set.
void Grid_Delete_Row_CB(int row, plat::Grid_Model& grid, bool check_first);
// As Grid_Insert_Row with the cell rule above; `row` is reset like the last
// row of Grid_Delete_Row_CB.
void Grid_Insert_Row_CB(int row, plat::Grid_Model& grid, bool check_first);
// Row_Clipboard := the row's cells ("Y" / "N" for check boxes) and
// Row_Clipboard_Checks := which of them were check boxes.
void Grid_Copy_Row_CB(plat::Grid_Model& grid, int row);
// As Grid_Paste_Row; a column copied from a check box sets the target's
// check box.
Paste_Result Grid_Paste_Row_CB(plat::Grid_Model& grid, int row, bool copied);

// Events.

// Double click: with the option Double_Click_Auto_Size on, a double click on
// the header row fits column `col` to its content.
void Grid_DblClick_AutoSize(plat::Grid_Model& grid, int row, int col);
// Key press: Enter moves to the next cell with the table option on
// (platform/Grid_Model.h, every grid widget's own key handler).
using plat::Grid_Enter_Jump;

// Connects the two events to a grid widget (plat::TGrid).
template <class Grid>
void Grid_Use_Events(Grid& grid) {
  grid.On_Key_Press = [](plat::Grid_Model& g, char& key) { Grid_Enter_Jump(g, key); };
  grid.On_Dbl_Click_Cell = [](plat::Grid_Model& g, int row, int col) { Grid_DblClick_AutoSize(g, row, col); };
}
