#pragma once
// The grid widget of every rule editor and table window: a table view over
// one table model that keeps the cells as plain data (platform/Grid_Table.h),
// implementing the plain grid interface (platform/Grid_Model.h), so the same
// logic and row helpers run on it and, without a window, on TGridRows.
//
// Row 0 is the table's header (Cells(c, 0) are the column captions) and
// column 0 its row header (Cells(0, r)); data cell (c, r) with c, r >= 1 is
// the model's cell (r - 1, c - 1). Real column c keeps its index when
// columns are hidden.
//
// Every edit the user commits (a pick in a list, by mouse or keyboard, a
// typed or pasted text, a ticked box) reaches the model's setData and goes
// through one place that stores it and raises the matching event below;
// changes made through the Grid_Model calls raise none.

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTableView>
#include <functional>
#include <string>
#include <vector>

#include "platform/Grid_Model.h"

namespace plat {

class Grid_Table;
class Grid_Delegate;

// Editor of one cell, chosen by the window when the cell is to be edited.
// Default: the column's editor; None: the cell opens no editor (a cell that
// holds only its own check box).
struct Cell_Editor {
  enum Kind { Default, Text, Combo_List, Combo_Edit, None } kind = Default;
  std::vector<std::string> items;  // the drop-down's items
};

// Font styles of a cell.
enum Font_Style { fsPlain = 0, fsBold = 1, fsItalic = 2, fsUnderline = 4 };

class TGrid : public QTableView, public Grid_Model {
  Q_OBJECT
 public:
  explicit TGrid(QWidget* parent = nullptr);
  TGrid(int cols, int rows, QWidget* parent = nullptr);
  ~TGrid() override;

  int RowCount() const override;
  void Set_RowCount(int rows) override;
  int ColCount() const override;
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

  int Col() const override;
  int Row() const override;
  void Set_Current(int col, int row) override;

  int Column_Width(int col) const override;
  void Set_Column_Width(int col, int width) override;
  void Auto_Size_Column(int col) override;

  int Cell_Colour(int col, int row) const override;
  void Set_Cell_Colour(int col, int row, int rgb) override;

  void Begin_Update() override;
  void End_Update() override;
  int Fixed_Col_Count() const override { return fc_; }

  // Opens the editor of a model cell (QAbstractItemView's slot).
  using QTableView::edit;
  // Typing on a cell that opens no editor looks for a cell of the column
  // starting with the text typed, as the view's own search does, but only
  // in shown rows and columns.
  void keyboardSearch(const QString& search) override;

  // The model behind the view, and the model index of data cell (col, row)
  // (invalid for the header row, the fixed column and outside the grid).
  Grid_Table* Table() const { return table_; }
  QModelIndex Cell_Index(int col, int row) const;
  // The table's own rows and columns (without the header row and the fixed
  // column), and its current cell in them (-1 without one).
  int rowCount() const;
  int columnCount() const;
  int currentRow() const;
  int currentColumn() const;
  void setCurrentCell(int row, int column);

  // Key-press event of the grid: called with character 13 when Enter is
  // pressed on a cell or in a cell's editor; setting the key to 0 consumes it.
  // Every grid starts with Grid_Enter_Jump (Enter follows the table option);
  // a grid where Enter keeps another meaning sets its own handler, or none.
  std::function<void(Grid_Model& grid, char& key)> On_Key_Press = Grid_Enter_Jump;
  // Double click on a cell, a column caption (row 0) or a row header (column 0).
  std::function<void(Grid_Model& grid, int row, int col)> On_Dbl_Click_Cell;

  // --- Optional behaviour; a grid that uses none of it behaves as before ---
  // Drops the fixed row-header column: column 0 becomes a data column and
  // the row headers are hidden. Only on a grid without columns yet.
  void Set_No_Fixed_Column();
  bool Has_Fixed_Column() const { return fc_ == 1; }
  // The fixed column (the row headers) at least `width` pixels wide, as the
  // corner's caption and the row captions need no more (Set_Column_Width
  // leaves the fixed column to its contents).
  void Set_Fixed_Column_Width(int width);
  // The editor of each cell, asked for when the user starts editing it; it
  // wins over the column's editor (a drop-down column may offer other items
  // in one cell). Cell_Editor_Of asks it (Default without a handler).
  void Set_Cell_Editor_Handler(std::function<Cell_Editor(int col, int row)> handler);
  Cell_Editor Cell_Editor_Of(int col, int row) const;
  // The user left a cell's editor (committed or not): the cell and its text.
  std::function<void(Grid_Model& grid, int col, int row, const std::string& text)> On_Cell_Left;
  // Font styles of one cell (Font_Style bits).
  int Cell_Font_Style(int col, int row) const;
  void Set_Cell_Font_Style(int col, int row, int styles);
  // A push button drawn over a data cell, sized to the cell; clicking it (or
  // Space on its cell) calls On_Button_Click. Setting a button again changes
  // its caption.
  void Set_Cell_Button(int col, int row, const std::string& caption);
  void Remove_Cell_Button(int col, int row);
  bool Has_Cell_Button(int col, int row) const;
  std::string Cell_Button_Caption(int col, int row) const;
  std::function<void(Grid_Model& grid, int col, int row)> On_Button_Click;
  // Text typed into a cell of column `col` takes at most `chars` characters
  // (0: no limit); texts set through Set_Cells are not cut.
  void Set_Column_Max_Chars(int col, int chars);
  int Column_Max_Chars(int col) const;
  // A click selects the whole row instead of one cell.
  void Set_Row_Select(bool on);
  // Column captions in bold.
  void Set_Bold_Header(bool on);
  // Check boxes drawn in the middle of their cell (data check boxes and cell
  // boxes of cells without text); a click anywhere in the cell toggles them.
  void Set_Centred_Checks(bool on);
  // The corner over the row numbers shows Cells(0, 0) as a column caption
  // (on by default; the row numbers are then at least as wide as it).
  void Set_Corner_Caption_Shown(bool on);
  // Check boxes of read-only cells are drawn disabled (on by default).
  void Set_Read_Only_Check_Look(bool on);
  // The width a section needs to show the caption of column `col` whole, in
  // the header's font made bold (the current column's caption is drawn
  // bold); 0 without a caption. Set_Column_Width, Auto_Size_Column and every
  // change of a caption or of the header's font give each column at least
  // this width, so a width meant for another font never cuts a caption.
  int Caption_Width(int col) const;
  // The width the texts, boxes and buttons of column `col`'s cells need,
  // its caption included.
  int Contents_Width(int col) const;
  // Columns that pass the width of the grid because their captions needed
  // more than the widths given give it back where it is to spare: the
  // columns wider than their caption and their cells need are narrowed,
  // those with the most room first, until every column fits; when they
  // cannot make room enough, every column keeps its width and the grid
  // scrolls. Done when the grid is shown, when its width changes and after
  // the program changes widths, captions, fonts or hidden columns (not after
  // each edit, nor when the user's resizing of a column made the grid
  // scroll); a column resized by the user keeps that width as its own.
  // Grids whose last column stretches are left alone.
  void Fit_Columns();
  // A fit waits for the running events to end (what follows a change may
  // be checked once it is done).
  bool Fit_Pending() const { return fit_.isActive(); }

  // Events of the user's edits (none fires for changes made through the
  // Grid_Model calls). Columns and rows are real indexes, data rows from 1.
  // A click on a data cell.
  std::function<void(Grid_Model& grid, int col, int row)> On_Click_Cell;
  // An item chosen in a drop-down cell, or a text typed into an editable one
  // (committed, and different from the cell's text): its index in the
  // column's items (-1 when not among them) and its text. The cell holds it.
  std::function<void(Grid_Model& grid, int col, int row, int item_index, const std::string& text)> On_Combo_Change;
  // A data check box ("Y"/"N" column) or a cell's own check box was ticked or unticked.
  std::function<void(Grid_Model& grid, int col, int row, bool state)> On_Check_Box_Change;
  // A typed text committed in a text cell (the cell holds it): the handler
  // may change `value`; with `valid` false the cell returns to its previous text.
  std::function<void(Grid_Model& grid, int col, int row, std::string& value, bool& valid)> On_Cell_Validate;
  // The text of a cell's editor changed while the user types.
  std::function<void(Grid_Model& grid, int col, int row, const std::string& text)> On_Edit_Change;

 signals:
  // The current cell moved (table rows and columns, -1 for none).
  void currentCellChanged(int row, int column, int previous_row, int previous_column);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  // Every move of the keyboard (arrows, Home, End, PageUp, PageDown, Tab and
  // Shift+Tab, in a cell's editor too) goes through Shown_Cell_After, as
  // Enter's jump does: no key makes a hidden row or column current.
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  friend class Grid_Delegate;
  bool Data_Cell(int col, int row) const;
  // The one place every edit of the user goes through (cell of the model).
  bool User_Edit(int table_row, int table_col, const QVariant& value, int role);
  void Row_Header_Pressed(int table_row);
  // A row or column is being hidden: its open editor closes without writing
  // into its cell, and the current cell then moves to the nearest shown one.
  void Drop_Editor();
  void Leave_Hidden_Cell();
  void Button_Clicked(const QModelIndex& index);
  // The cell holds a box or a button: a click on it is no edit of its text.
  bool Box_Or_Button(const QModelIndex& index) const;
  int Caption_Width(const std::string& caption) const;
  // Widens the table's columns first..last that are narrower than their captions.
  void Fit_Captions(int first, int last);
  // Sets a table column's width as the program's (not the user's) doing.
  void Set_Section_Width(int table_col, int width);
  // Fit_Columns once the running events are done. A change the program made
  // lets the fit run again after the user resized a column; a viewport
  // changed by its scroll bars does not.
  enum class Fit_Cause { Program, Grid_Resized, Scroll_Bars };
  void Schedule_Fit(Fit_Cause cause = Fit_Cause::Program);

  Grid_Table* table_ = nullptr;
  Grid_Delegate* delegate_ = nullptr;
  std::string corner_;  // Cells(0, 0)
  std::string row_header_hint_;
  bool row_header_hidden_ = false;
  bool corner_shown_ = false;
  bool enter_in_editor_ = false;
  int update_depth_ = 0;
  int fc_ = 1;  // fixed columns: 1, or 0 after Set_No_Fixed_Column
  std::function<Cell_Editor(int col, int row)> cell_editor_;
  // The editor open now and its cell.
  QPointer<QWidget> open_editor_;
  QPersistentModelIndex open_index_;
  // A click on the current cell opens its editor once no double click follows.
  bool press_on_current_ = false;
  QPersistentModelIndex click_index_;
  QBasicTimer click_edit_;
  // The width of each table column as the program or the user last gave it
  // (-1: never given); Fit_Columns starts from these.
  std::vector<int> wanted_width_;
  bool setting_width_ = false;
  bool user_resized_ = false;
  QBasicTimer fit_;
  // The text of the keys typed in quick succession, and when the last came.
  QString search_text_;
  QElapsedTimer search_time_;
};

}  // namespace plat
