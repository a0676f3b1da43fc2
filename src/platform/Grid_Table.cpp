/*
 * Holds a grid's cells and column settings as plain per-column data and serves them to Qt views
 * through the table-model interface. Each column keeps its texts, flags, colours and button
 * captions in vectors that stay empty until a cell first needs one and then hold one entry per
 * row. The program's setters change the data and report it through Cell_Changed, Column_Changed or
 * Header_Changed, which emit at once or only mark the table dirty while a batch runs. Rows grown
 * during a batch are held in rows_ but reach the view, through shown_rows_, only at Flush_Rows or
 * End_Batch, so the view's row count can lag behind.
 */
#include "platform/Grid_Table.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <algorithm>

namespace plat {

namespace {

// One shared empty string, so the getters that return const references have something lasting to
// return for missing cells and vectors never made.
const std::string& Empty() {
  static const std::string empty;
  return empty;
}

// A vector that was never made stays empty; only a made vector, already one entry per row, grows
// with the rows.
template <class T>
void Insert_At(std::vector<T>& v, int at, int count, const T& fill) {
  if (!v.empty()) v.insert(v.begin() + at, static_cast<size_t>(count), fill);
}

// Like Insert_At, this leaves an unmade vector empty; a made one shrinks with the rows and so
// keeps one entry per row.
template <class T>
void Erase_At(std::vector<T>& v, int at, int count) {
  if (!v.empty()) v.erase(v.begin() + at, v.begin() + at + count);
}

}  // namespace

Grid_Table::Grid_Table(QObject* parent) : QAbstractTableModel(parent) {}

// ---- Qt's model interface -----------------------------------------------------

int Grid_Table::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : shown_rows_; }

// The table is flat, so a valid parent has no children; the row count above is shown_rows_, so
// rows added in a running batch stay out of the view until they are flushed.
int Grid_Table::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Cols(); }

QVariant Grid_Table::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int r = index.row(), c = index.column();
  if (!Valid(r, c)) return {};
  // A data check box column shows its cell text as a box, "Y" meaning checked, instead of showing
  // it as text.
  const bool data_check = cols_[static_cast<size_t>(c)].editor == Col_Editor::Data_Check_Box;
  switch (role) {
    case Qt::DisplayRole:
      if (data_check) return {};  // the box alone
      return QString::fromStdString(Text(r, c));
    // The editor always gets the text, even in a data check box column, where the display role
    // gives nothing.
    case Qt::EditRole:
      return QString::fromStdString(Text(r, c));
    case Qt::CheckStateRole: {
      if (data_check) return static_cast<int>(Text(r, c) == "Y" ? Qt::Checked : Qt::Unchecked);
      // Other columns show a box only on cells that hold one of their own (Own_Check); a cell
      // without one gives an invalid value, so no box is drawn.
      const uint8_t f = Flags(r, c);
      if (!(f & Own_Check)) return {};
      return static_cast<int>(f & Is_Checked ? Qt::Checked : Qt::Unchecked);
    }
    case Qt::BackgroundRole: {
      const int rgb = Colour(r, c);
      // -1 means no colour of the cell's own, so the view paints its usual background.
      if (rgb < 0) return {};
      return QBrush(QColor::fromRgb(static_cast<QRgb>(rgb)));
    }
    case Qt::FontRole: {
      const uint8_t f = Flags(r, c);
      if (!(f & (Bold | Italic | Underline))) return {};
      QFont font;  // only these attributes: the view's font gives the rest
      font.setBold(f & Bold);
      font.setItalic(f & Italic);
      font.setUnderline(f & Underline);
      return font;
    }
    case Button_Role:
      if (!Has_Button(r, c)) return {};
      return QString::fromStdString(Button_Caption(r, c));
    case Read_Only_Role:
      return Read_Only(r, c);
    case Own_Check_Role:
      return Has_Check(r, c);
    default:
      return {};
  }
}

QVariant Grid_Table::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal) {
    if (section < 0 || section >= Cols()) return {};
    const Column& c = cols_[static_cast<size_t>(section)];
    if (role == Qt::DisplayRole) return QString::fromStdString(c.caption);
    if (role == Qt::ToolTipRole && !c.hint.empty()) return QString::fromStdString(c.hint);
    return {};
  }
  // Row headers answer only the display role; a row without a caption shows its 1-based number, so
  // section 0 shows 1.
  if (section < 0 || section >= rows_ || role != Qt::DisplayRole) return {};
  if (Has_Row_Caption(section)) return QString::fromStdString(Row_Caption(section));
  return section + 1;
}

Qt::ItemFlags Grid_Table::flags(const QModelIndex& index) const {
  if (!index.isValid() || !Valid(index.row(), index.column())) return Qt::NoItemFlags;
  const int r = index.row(), c = index.column();
  // A read-only cell can still be selected, but it can be neither edited nor checked.
  const bool ro = Read_Only(r, c);
  const bool data_check = cols_[static_cast<size_t>(c)].editor == Col_Editor::Data_Check_Box;
  Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
  // A data check box cell is toggled through its box, so it is never text-editable.
  if (!ro && !data_check) f |= Qt::ItemIsEditable;
  if (!ro && (data_check || Has_Check(r, c))) f |= Qt::ItemIsUserCheckable;
  return f;
}

bool Grid_Table::setData(const QModelIndex& index, const QVariant& value, int role) {
  // Without an On_User_Edit handler every edit is refused; the table never stores the value
  // itself, so the handler has to call the setters (Set_Text, Set_Check and so on) to keep
  // anything.
  if (!index.isValid() || !Valid(index.row(), index.column()) || !On_User_Edit) return false;
  return On_User_Edit(index.row(), index.column(), value, role);
}

bool Grid_Table::insertRows(int row, int count, const QModelIndex& parent) {
  // A row equal to rows_ appends after the last row.
  if (parent.isValid() || row < 0 || row > rows_ || count <= 0) return false;
  // Rows held back by a batch are made known first, so the view's rows and the table's rows agree
  // before the insert is announced.
  Flush_Rows();
  Row_Numbers_To_Texts(row);  // a moved row keeps the caption it showed
  // For example, row 4 marked as a number shows "5"; after 2 rows are inserted at 3 it becomes row
  // 6 and keeps the text "5" instead of turning into "7".
  beginInsertRows(QModelIndex(), row, row + count - 1);
  for (Column& c : cols_) {
    Insert_At(c.texts, row, count, std::string());
    Insert_At(c.flags, row, count, uint8_t{0});
    Insert_At(c.colours, row, count, int32_t{-1});
    Insert_At(c.buttons, row, count, std::string());
  }
  Insert_At(row_captions_, row, count, std::string());
  Insert_At(row_caption_set_, row, count, uint8_t{0});
  rows_ += count;
  shown_rows_ = rows_;
  endInsertRows();
  return true;
}

bool Grid_Table::removeRows(int row, int count, const QModelIndex& parent) {
  if (parent.isValid() || row < 0 || count <= 0 || row + count > rows_) return false;
  Flush_Rows();
  // Only the rows after the removed block move up, so only they turn numbers into texts: removing
  // 2 rows at 3 makes row 5, showing "6", row 3 still showing "6".
  Row_Numbers_To_Texts(row + count);
  beginRemoveRows(QModelIndex(), row, row + count - 1);
  for (Column& c : cols_) {
    Erase_At(c.texts, row, count);
    Erase_At(c.flags, row, count);
    Erase_At(c.colours, row, count);
    Erase_At(c.buttons, row, count);
  }
  Erase_At(row_captions_, row, count);
  Erase_At(row_caption_set_, row, count);
  rows_ -= count;
  shown_rows_ = rows_;
  endRemoveRows();
  return true;
}

bool Grid_Table::insertColumns(int col, int count, const QModelIndex& parent) {
  if (parent.isValid() || col < 0 || col > Cols() || count <= 0) return false;
  beginInsertColumns(QModelIndex(), col, col + count - 1);
  // New columns start with empty cell vectors, so they cost nothing per row, however many rows the
  // table has.
  cols_.insert(cols_.begin() + col, static_cast<size_t>(count), Column());
  endInsertColumns();
  return true;
}

bool Grid_Table::removeColumns(int col, int count, const QModelIndex& parent) {
  if (parent.isValid() || col < 0 || count <= 0 || col + count > Cols()) return false;
  beginRemoveColumns(QModelIndex(), col, col + count - 1);
  cols_.erase(cols_.begin() + col, cols_.begin() + col + count);
  endRemoveColumns();
  return true;
}

// ---- Size ------------------------------------------------------------------------

void Grid_Table::Resize_Cells(Column& c, int rows) {
  // Only vectors already made are resized, so an unmade one stays empty and a made one keeps one
  // entry per row.
  const auto n = static_cast<size_t>(rows);
  if (!c.texts.empty()) c.texts.resize(n);
  if (!c.flags.empty()) c.flags.resize(n, 0);
  if (!c.colours.empty()) c.colours.resize(n, -1);
  if (!c.buttons.empty()) c.buttons.resize(n);
}

void Grid_Table::Set_Rows(int rows) {
  // Negative counts are taken as 0; an unchanged count does nothing and emits nothing.
  rows = std::max(rows, 0);
  if (rows == rows_) return;
  auto resize = [&] {
    for (Column& c : cols_) Resize_Cells(c, rows);
    if (!row_captions_.empty()) row_captions_.resize(static_cast<size_t>(rows));
    if (!row_caption_set_.empty()) row_caption_set_.resize(static_cast<size_t>(rows), Caption_Unset);
    rows_ = rows;
  };
  if (rows > rows_) {
    // shown_rows_ stays behind here, so rowCount keeps the old count until End_Batch or Flush_Rows
    // announces the new rows.
    if (batch_ > 0) {
      resize();  // the view learns of them at the end of the batch
      return;
    }
    beginInsertRows(QModelIndex(), rows_, rows - 1);
    resize();
    shown_rows_ = rows_;
    endInsertRows();
    return;
  }
  // Shrinking only among rows the view has not yet been told of needs no signal.
  if (rows >= shown_rows_) {
    resize();  // only rows the view never knew go
    return;
  }
  // For example, with rows_ 10 and shown_rows_ 6 (4 added in a batch), Set_Rows(4) announces the
  // removal of rows 4 to 5 only, since the view never knew rows 6 to 9.
  beginRemoveRows(QModelIndex(), rows, shown_rows_ - 1);
  resize();
  shown_rows_ = rows_;
  endRemoveRows();
}

// Goes through insertColumns and removeColumns, so the view is told at once even inside a batch.
void Grid_Table::Set_Cols(int cols) {
  cols = std::max(cols, 0);
  if (cols > Cols()) {
    insertColumns(Cols(), cols - Cols());
  } else if (cols < Cols()) {
    removeColumns(cols, Cols() - cols);
  }
}

void Grid_Table::Flush_Rows() {
  // Nothing to do when the view already knows every row.
  if (shown_rows_ >= rows_) return;
  beginInsertRows(QModelIndex(), shown_rows_, rows_ - 1);
  shown_rows_ = rows_;
  endInsertRows();
}

void Grid_Table::Begin_Batch() { ++batch_; }

void Grid_Table::End_Batch() {
  // An End_Batch without a matching Begin_Batch does nothing; nested batches emit only when the
  // outermost one ends.
  if (batch_ == 0 || --batch_ > 0) return;
  Flush_Rows();
  // One change of the whole table stands for every cell changed in the batch, since the batch
  // keeps no record of which cells changed.
  if (dirty_cells_ && shown_rows_ > 0 && Cols() > 0)
    emit dataChanged(index(0, 0), index(shown_rows_ - 1, Cols() - 1));
  if (dirty_cols_header_ && Cols() > 0) emit headerDataChanged(Qt::Horizontal, 0, Cols() - 1);
  if (dirty_rows_header_ && shown_rows_ > 0) emit headerDataChanged(Qt::Vertical, 0, shown_rows_ - 1);
  dirty_cells_ = dirty_cols_header_ = dirty_rows_header_ = false;
}

void Grid_Table::Cell_Changed(int row, int col) {
  // Inside a batch a change is only marked; rows the view has not yet been told of get no signal,
  // because they will be announced whole when they are flushed.
  if (batch_ > 0) {
    dirty_cells_ = true;
  } else if (row < shown_rows_) {
    const QModelIndex i = index(row, col);
    emit dataChanged(i, i);
  }
}

void Grid_Table::Column_Changed(int col) {
  if (batch_ > 0) {
    // A column change outside a batch covers every shown row of that column.
    dirty_cells_ = true;
  } else if (shown_rows_ > 0) {
    emit dataChanged(index(0, col), index(shown_rows_ - 1, col));
  }
}

void Grid_Table::Header_Changed(Qt::Orientation o, int first, int last) {
  if (batch_ > 0) {
    (o == Qt::Horizontal ? dirty_cols_header_ : dirty_rows_header_) = true;
  } else if (o == Qt::Horizontal || last < shown_rows_) {
    emit headerDataChanged(o, first, last);
  }
}

// ---- Cells -----------------------------------------------------------------------

const std::string& Grid_Table::Text(int row, int col) const {
  if (!Valid(row, col)) return Empty();
  const Column& c = cols_[static_cast<size_t>(col)];
  // A column with no texts made reads as empty in every row.
  return c.texts.empty() ? Empty() : c.texts[static_cast<size_t>(row)];
}

void Grid_Table::Set_Text(int row, int col, const std::string& text) {
  if (!Valid(row, col)) return;
  Column& c = cols_[static_cast<size_t>(col)];
  // The texts vector is made only when a first non-empty text arrives; clearing a cell of a column
  // without texts changes nothing.
  if (c.texts.empty()) {
    if (text.empty()) return;
    c.texts.resize(static_cast<size_t>(rows_));
  }
  std::string& cell = c.texts[static_cast<size_t>(row)];
  // Setting the same text again emits nothing.
  if (cell == text) return;
  cell = text;
  Cell_Changed(row, col);
}

uint8_t Grid_Table::Flags(int row, int col) const {
  if (!Valid(row, col)) return 0;
  const Column& c = cols_[static_cast<size_t>(col)];
  return c.flags.empty() ? 0 : c.flags[static_cast<size_t>(row)];
}

void Grid_Table::Set_Flag(int row, int col, uint8_t flag, bool on) {
  if (!Valid(row, col)) return;
  Column& c = cols_[static_cast<size_t>(col)];
  // As with texts, the flags vector is made only when a flag is turned on.
  if (c.flags.empty()) {
    if (!on) return;
    c.flags.resize(static_cast<size_t>(rows_), 0);
  }
  uint8_t& f = c.flags[static_cast<size_t>(row)];
  // For example, with f holding Bold | Italic (24), clearing Italic (16) gives 8; turning on a bit
  // already set leaves next equal to f, so nothing is emitted.
  const uint8_t next = on ? f | flag : f & ~flag;
  if (next == f) return;
  f = next;
  Cell_Changed(row, col);
}

bool Grid_Table::Has_Check(int row, int col) const { return Flags(row, col) & Own_Check; }

bool Grid_Table::Checked(int row, int col) const {
  const uint8_t f = Flags(row, col);
  return (f & Own_Check) && (f & Is_Checked);
}

void Grid_Table::Set_Check(int row, int col, bool has, bool checked) {
  // A cell without a box of its own is never left checked: has false clears Is_Checked too.
  Set_Flag(row, col, Own_Check, has);
  Set_Flag(row, col, Is_Checked, has && checked);
}

bool Grid_Table::Cell_Read_Only(int row, int col) const { return Flags(row, col) & Cell_RO; }

void Grid_Table::Set_Cell_Read_Only(int row, int col, bool read_only) { Set_Flag(row, col, Cell_RO, read_only); }

bool Grid_Table::Read_Only(int row, int col) const {
  // A cell outside the table counts as not read-only.
  return Valid(row, col) && (cols_[static_cast<size_t>(col)].read_only || Cell_Read_Only(row, col));
}

int Grid_Table::Font_Style(int row, int col) const {
  const uint8_t f = Flags(row, col);
  // The returned bits are 1 bold, 2 italic and 4 underline, mapped from the cell flags; for
  // example, Bold with Underline gives 5.
  return (f & Bold ? 1 : 0) | (f & Italic ? 2 : 0) | (f & Underline ? 4 : 0);
}

void Grid_Table::Set_Font_Style(int row, int col, int styles) {
  Set_Flag(row, col, Bold, styles & 1);
  Set_Flag(row, col, Italic, styles & 2);
  Set_Flag(row, col, Underline, styles & 4);
}

int Grid_Table::Colour(int row, int col) const {
  if (!Valid(row, col)) return -1;
  const Column& c = cols_[static_cast<size_t>(col)];
  return c.colours.empty() ? -1 : c.colours[static_cast<size_t>(row)];
}

void Grid_Table::Set_Colour(int row, int col, int rgb) {
  if (!Valid(row, col)) return;
  // Any negative value means no colour; other values keep only their low 24 bits, so 0x12345678 is
  // stored as 0x345678.
  rgb = rgb < 0 ? -1 : rgb & 0xFFFFFF;
  Column& c = cols_[static_cast<size_t>(col)];
  if (c.colours.empty()) {
    // Removing a colour from a column that holds no colours changes nothing.
    if (rgb < 0) return;
    c.colours.resize(static_cast<size_t>(rows_), -1);
  }
  int32_t& cell = c.colours[static_cast<size_t>(row)];
  if (cell == rgb) return;
  cell = rgb;
  Cell_Changed(row, col);
}

bool Grid_Table::Has_Button(int row, int col) const { return Flags(row, col) & Button; }

const std::string& Grid_Table::Button_Caption(int row, int col) const {
  // The Button flag is set only after Set_Button has made the buttons vector, so the index below
  // reads an existing entry.
  if (!Has_Button(row, col)) return Empty();
  return cols_[static_cast<size_t>(col)].buttons[static_cast<size_t>(row)];
}

void Grid_Table::Set_Button(int row, int col, const std::string& caption) {
  if (!Valid(row, col)) return;
  Column& c = cols_[static_cast<size_t>(col)];
  // The caption is stored before the flag is set, so it is ready by the time the flag's change is
  // emitted.
  if (c.buttons.empty()) c.buttons.resize(static_cast<size_t>(rows_));
  std::string& cell = c.buttons[static_cast<size_t>(row)];
  const bool changed = cell != caption;
  cell = caption;
  if (Has_Button(row, col)) {
    if (changed) Cell_Changed(row, col);
  } else {
    // Setting the flag emits the change itself, so the caption change needs no second signal.
    Set_Flag(row, col, Button, true);
  }
}

void Grid_Table::Remove_Button(int row, int col) {
  if (!Has_Button(row, col)) return;
  cols_[static_cast<size_t>(col)].buttons[static_cast<size_t>(row)].clear();
  Set_Flag(row, col, Button, false);
}

// ---- Columns ---------------------------------------------------------------------

Col_Editor Grid_Table::Editor(int col) const {
  // Out-of-range columns read as plain text columns.
  return col >= 0 && col < Cols() ? cols_[static_cast<size_t>(col)].editor : Col_Editor::Text;
}

void Grid_Table::Set_Editor(int col, Col_Editor editor) {
  if (col < 0 || col >= Cols()) return;
  Column& c = cols_[static_cast<size_t>(col)];
  if (c.editor == editor) return;
  c.editor = editor;
  // A column of data check boxes holds no boxes of its cells' own.
  if (editor == Col_Editor::Data_Check_Box)
    for (uint8_t& f : c.flags) f = static_cast<uint8_t>(f & ~(Own_Check | Is_Checked));
  Column_Changed(col);
}

const std::vector<std::string>& Grid_Table::Items(int col) const {
  // A shared empty list for columns out of range, so the returned reference stays valid.
  static const std::vector<std::string> none;
  return col >= 0 && col < Cols() ? cols_[static_cast<size_t>(col)].items : none;
}

void Grid_Table::Set_Items(int col, const std::vector<std::string>& items) {
  // Items and the character limit are stored without any signal, since the view does not show them
  // until a cell is edited.
  if (col >= 0 && col < Cols()) cols_[static_cast<size_t>(col)].items = items;
}

void Grid_Table::Set_Column_Read_Only(int col, bool read_only) {
  if (col < 0 || col >= Cols() || cols_[static_cast<size_t>(col)].read_only == read_only) return;
  cols_[static_cast<size_t>(col)].read_only = read_only;
  Column_Changed(col);
}

int Grid_Table::Max_Chars(int col) const {
  return col >= 0 && col < Cols() ? cols_[static_cast<size_t>(col)].max_chars : 0;
}

void Grid_Table::Set_Max_Chars(int col, int chars) {
  // A negative limit is stored as 0.
  if (col >= 0 && col < Cols()) cols_[static_cast<size_t>(col)].max_chars = std::max(chars, 0);
}

const std::string& Grid_Table::Caption(int col) const {
  return col >= 0 && col < Cols() ? cols_[static_cast<size_t>(col)].caption : Empty();
}

void Grid_Table::Set_Caption(int col, const std::string& text) {
  // Captions and hints (shown as the header's tooltip) signal only when they change.
  if (col < 0 || col >= Cols() || cols_[static_cast<size_t>(col)].caption == text) return;
  cols_[static_cast<size_t>(col)].caption = text;
  Header_Changed(Qt::Horizontal, col, col);
}

const std::string& Grid_Table::Hint(int col) const {
  return col >= 0 && col < Cols() ? cols_[static_cast<size_t>(col)].hint : Empty();
}

void Grid_Table::Set_Hint(int col, const std::string& hint) {
  if (col < 0 || col >= Cols() || cols_[static_cast<size_t>(col)].hint == hint) return;
  cols_[static_cast<size_t>(col)].hint = hint;
  Header_Changed(Qt::Horizontal, col, col);
}

std::string Grid_Table::Row_Caption(int row) const {
  if (!Has_Row_Caption(row)) return {};
  const auto r = static_cast<size_t>(row);
  // Returned by value because a numbered row's caption is made from its row number.
  return row_caption_set_[r] == Caption_Number ? std::to_string(row + 1) : row_captions_[r];
}

bool Grid_Table::Has_Row_Caption(int row) const {
  return row >= 0 && row < rows_ && !row_caption_set_.empty() &&
         row_caption_set_[static_cast<size_t>(row)] != Caption_Unset;
}

size_t Grid_Table::Shown_Row_Caption_Size(int row) const {
  if (Has_Row_Caption(row) && row_caption_set_[static_cast<size_t>(row)] == Caption_Text)
    return row_captions_[static_cast<size_t>(row)].size();
  // Other rows show their 1-based number: row 9 shows "10", so the loop counts 2 digits.
  size_t digits = 1;
  for (int n = row + 1; n >= 10; n /= 10) ++digits;
  return digits;
}

void Grid_Table::Set_Row_Caption(int row, const std::string& text) {
  if (row < 0 || row >= rows_) return;
  // The states vector is made on the first caption, with every row unset.
  if (row_caption_set_.empty()) row_caption_set_.resize(static_cast<size_t>(rows_), Caption_Unset);
  const auto r = static_cast<size_t>(row);
  // Setting the caption a row already has emits nothing; an unset row is always given its caption,
  // even when it is the row's own number.
  if (row_caption_set_[r] != Caption_Unset && Row_Caption(row) == text) return;
  // The row numbers every editor writes into its rows cost no text.
  if (text == std::to_string(row + 1)) {
    // For example, row 4 given "5" becomes a number mark, and any text kept for it is cleared.
    row_caption_set_[r] = Caption_Number;
    if (!row_captions_.empty()) row_captions_[r].clear();
  } else {
    if (row_captions_.empty()) row_captions_.resize(static_cast<size_t>(rows_));
    row_captions_[r] = text;
    row_caption_set_[r] = Caption_Text;
  }
  Header_Changed(Qt::Vertical, row, row);
}

// Turns number marks into fixed texts from row from on, so those rows keep the caption they showed
// once they move; nothing happens while no captions were ever set.
void Grid_Table::Row_Numbers_To_Texts(int from) {
  for (int row = std::max(from, 0); row < rows_ && !row_caption_set_.empty(); ++row) {
    const auto r = static_cast<size_t>(row);
    if (row_caption_set_[r] != Caption_Number) continue;
    if (row_captions_.empty()) row_captions_.resize(static_cast<size_t>(rows_));
    row_captions_[r] = std::to_string(row + 1);
    row_caption_set_[r] = Caption_Text;
  }
}

}  // namespace plat
