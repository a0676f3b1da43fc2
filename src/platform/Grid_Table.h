#pragma once
// The one table model under every grid widget (platform/Grid.h): the cells
// as plain data, column by column, with their check boxes, read-only flags,
// colours, font styles and cell buttons; the columns' editors, items,
// captions and hints; the row captions. Nothing is kept for a cell that was
// never given anything: a column makes its vector of texts (of flags, of
// colours, of button captions) when its first cell gets one, so an empty
// table of 1024 x 18 costs a few empty vectors.
//
// Rows and columns are the table's own, from 0 (the grid widget shows its
// header row and its fixed column in the header views). The program changes
// the table through the plain calls below; each raises the model's change
// signals, once per batch between Begin_Batch and End_Batch (rows added in a
// batch reach the view at its end). setData is the user's edit, coming from
// the view's editors and delegates: it goes to the handler set with
// On_User_Edit, which decides what the table keeps.

#include <QAbstractTableModel>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Grid_Model.h"

namespace plat {

class Grid_Table : public QAbstractTableModel {
 public:
  // Roles beyond Qt's own.
  enum Role {
    Button_Role = Qt::UserRole + 1,  // the caption of the cell's button (none: invalid)
    Read_Only_Role,                  // the cell is read-only (its column or itself)
    Own_Check_Role                   // the cell holds a check box of its own
  };

  explicit Grid_Table(QObject* parent = nullptr);

  // ---- Qt's model interface -------------------------------------------------
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // The user's edit of a cell: handed to the On_User_Edit handler.
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  // Rows and columns taken or given in the middle keep every cell and
  // column property in step.
  bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
  bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
  bool insertColumns(int col, int count, const QModelIndex& parent = QModelIndex()) override;
  bool removeColumns(int col, int count, const QModelIndex& parent = QModelIndex()) override;

  // The user's edit (value and role as the view gives them); true when taken.
  std::function<bool(int row, int col, const QVariant& value, int role)> On_User_Edit;

  // ---- Plain data ---------------------------------------------------------------
  int Rows() const { return rows_; }
  void Set_Rows(int rows);
  int Cols() const { return static_cast<int>(cols_.size()); }
  void Set_Cols(int cols);
  bool Valid(int row, int col) const { return row >= 0 && col >= 0 && row < rows_ && col < Cols(); }

  const std::string& Text(int row, int col) const;
  void Set_Text(int row, int col, const std::string& text);

  bool Has_Check(int row, int col) const;  // a check box of the cell's own
  bool Checked(int row, int col) const;
  void Set_Check(int row, int col, bool has, bool checked);

  bool Cell_Read_Only(int row, int col) const;  // the cell's own flag
  void Set_Cell_Read_Only(int row, int col, bool read_only);
  bool Read_Only(int row, int col) const;  // the cell's or its column's

  int Font_Style(int row, int col) const;  // Font_Style bits (platform/Grid.h)
  void Set_Font_Style(int row, int col, int styles);

  int Colour(int row, int col) const;  // 0xRRGGBB, -1 none
  void Set_Colour(int row, int col, int rgb);

  bool Has_Button(int row, int col) const;
  const std::string& Button_Caption(int row, int col) const;
  void Set_Button(int row, int col, const std::string& caption);
  void Remove_Button(int row, int col);

  Col_Editor Editor(int col) const;
  void Set_Editor(int col, Col_Editor editor);  // the cells keep their texts
  const std::vector<std::string>& Items(int col) const;
  void Set_Items(int col, const std::vector<std::string>& items);
  void Set_Column_Read_Only(int col, bool read_only);
  int Max_Chars(int col) const;
  void Set_Max_Chars(int col, int chars);

  const std::string& Caption(int col) const;
  void Set_Caption(int col, const std::string& text);
  const std::string& Hint(int col) const;
  void Set_Hint(int col, const std::string& hint);
  // The caption of a row: "" until set (the view then shows the row number).
  // A caption that is the row's own number is kept as a mark, not a text.
  std::string Row_Caption(int row) const;
  bool Has_Row_Caption(int row) const;
  // The length of the text the view shows for the row (its caption, or its number).
  size_t Shown_Row_Caption_Size(int row) const;
  void Set_Row_Caption(int row, const std::string& text);

  // Changes between the two calls reach the view at the end, as one.
  void Begin_Batch();
  void End_Batch();
  // Rows added in the running batch reach the view now.
  void Flush_Rows();

 private:
  enum Cell_Flag : uint8_t {
    Own_Check = 1,
    Is_Checked = 2,
    Cell_RO = 4,
    Bold = 8,
    Italic = 16,
    Underline = 32,
    Button = 64
  };
  struct Column {
    Col_Editor editor = Col_Editor::Text;
    std::vector<std::string> items;
    bool read_only = false;
    int max_chars = 0;
    std::string caption, hint;
    // Each empty, or one entry per row.
    std::vector<std::string> texts;
    std::vector<uint8_t> flags;
    std::vector<int32_t> colours;
    std::vector<std::string> buttons;
  };
  uint8_t Flags(int row, int col) const;
  void Set_Flag(int row, int col, uint8_t flag, bool on);
  void Resize_Cells(Column& c, int rows);
  void Cell_Changed(int row, int col);
  void Column_Changed(int col);
  void Header_Changed(Qt::Orientation o, int first, int last);

  std::vector<Column> cols_;
  void Row_Numbers_To_Texts(int from);
  enum Row_Caption_State : uint8_t { Caption_Unset, Caption_Text, Caption_Number };
  std::vector<std::string> row_captions_;  // empty, or one per row (Caption_Text rows)
  std::vector<uint8_t> row_caption_set_;   // empty, or one Row_Caption_State per row
  int rows_ = 0;        // rows held
  int shown_rows_ = 0;  // rows the view knows (fewer while a batch adds rows)
  int batch_ = 0;
  bool dirty_cells_ = false;
  bool dirty_rows_header_ = false;
  bool dirty_cols_header_ = false;
};

}  // namespace plat
