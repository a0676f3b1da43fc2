#include "platform/Grid.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QLineEdit>
#include <QPushButton>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <algorithm>

namespace plat {

// ---------------------------------------------------------------------------
// TGrid

namespace {

constexpr int Raw_Text_Role = Qt::UserRole;        // text of a data-check-box cell
constexpr int Cell_Read_Only_Role = Qt::UserRole + 1;
constexpr int Cell_Check_Role = Qt::UserRole + 2;  // the cell holds its own check box

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Drop-down of fixed items for the cells of one column; an editable one
// also takes typed text. The grid's cell-editor handler, when it chooses
// another editor for a cell, wins.
class Combo_Delegate : public QStyledItemDelegate {
 public:
  Combo_Delegate(const std::vector<std::string>& items, bool editable,
                 std::function<Cell_Editor(const QModelIndex&)> pick, QObject* parent)
      : QStyledItemDelegate(parent), editable_(editable), pick_(std::move(pick)) {
    for (const auto& s : items) items_ << Q(s);
  }
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const Cell_Editor e = pick_ ? pick_(index) : Cell_Editor();
    if (e.kind == Cell_Editor::None) return nullptr;
    if (e.kind == Cell_Editor::Text) return QStyledItemDelegate::createEditor(parent, option, index);
    auto* cb = new QComboBox(parent);
    const bool editable = e.kind == Cell_Editor::Default ? editable_ : e.kind == Cell_Editor::Combo_Edit;
    if (e.kind == Cell_Editor::Default)
      cb->addItems(items_);
    else
      for (const auto& s : e.items) cb->addItem(Q(s));
    if (editable) {
      cb->setObjectName(QStringLiteral("Combo_Edit"));
      cb->setEditable(true);
      cb->setInsertPolicy(QComboBox::NoInsert);  // a typed text is the cell's, not a new item
      // No completion: "public" typed stays "public" beside an item "Public".
      cb->setCompleter(nullptr);
    }
    return cb;
  }
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    auto* cb = qobject_cast<QComboBox*>(editor);
    if (!cb) return QStyledItemDelegate::setEditorData(editor, index);
    const QString t = index.data(Qt::EditRole).toString();
    if (cb->isEditable())
      cb->setCurrentText(t);
    else
      cb->setCurrentIndex(cb->findText(t));
  }
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    auto* cb = qobject_cast<QComboBox*>(editor);
    if (!cb) return QStyledItemDelegate::setModelData(editor, model, index);
    if (cb->isEditable() || cb->currentIndex() >= 0) model->setData(index, cb->currentText(), Qt::EditRole);
  }

 private:
  QStringList items_;
  bool editable_;
  std::function<Cell_Editor(const QModelIndex&)> pick_;
};

bool Is_Combo(Col_Editor e) { return e == Col_Editor::Combo || e == Col_Editor::Combo_Edit; }

// Editor chosen per cell by the grid's handler; the plain editor otherwise.
class Cell_Delegate : public QStyledItemDelegate {
 public:
  Cell_Delegate(std::function<Cell_Editor(const QModelIndex&)> pick, QObject* parent)
      : QStyledItemDelegate(parent), pick_(std::move(pick)) {}
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const Cell_Editor e = pick_(index);
    if (e.kind == Cell_Editor::None) return nullptr;
    if (e.kind != Cell_Editor::Combo_List && e.kind != Cell_Editor::Combo_Edit)
      return QStyledItemDelegate::createEditor(parent, option, index);
    auto* cb = new QComboBox(parent);
    cb->setObjectName(e.kind == Cell_Editor::Combo_List ? "Combo_List" : "Combo_Edit");
    for (const auto& s : e.items) cb->addItem(Q(s));
    cb->setEditable(e.kind == Cell_Editor::Combo_Edit);
    return cb;
  }
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    if (auto* cb = qobject_cast<QComboBox*>(editor)) {
      const QString t = index.data(Qt::EditRole).toString();
      if (cb->isEditable())
        cb->setCurrentText(t);
      else
        cb->setCurrentIndex(cb->findText(t));
      return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
  }
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    if (auto* cb = qobject_cast<QComboBox*>(editor)) {
      if (cb->isEditable() || cb->currentIndex() >= 0) model->setData(index, cb->currentText(), Qt::EditRole);
      return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
  }

 private:
  std::function<Cell_Editor(const QModelIndex&)> pick_;
};

// Draws the check box of a cell without text in the middle of the cell and
// toggles it on a click anywhere in the cell.
class Centred_Check_Delegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  static bool Centred(const QModelIndex& index) {
    return index.data(Qt::CheckStateRole).isValid() && index.data(Qt::DisplayRole).toString().isEmpty();
  }
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (!Centred(index)) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
    const Qt::CheckState state = opt.checkState;
    const QRect r = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, opt.widget);
    opt.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
    QStyleOptionViewItem box = opt;
    box.rect = QStyle::alignedRect(opt.direction, Qt::AlignCenter, r.size(), option.rect);
    box.state = box.state & ~QStyle::State_HasFocus;
    box.state |= state == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, opt.widget);
  }
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
    if (!Centred(index) || !(index.flags() & Qt::ItemIsUserCheckable) || !(index.flags() & Qt::ItemIsEnabled))
      return QStyledItemDelegate::editorEvent(event, model, option, index);
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
      return static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
             event->type() == QEvent::MouseButtonDblClick;
    if (event->type() == QEvent::MouseButtonRelease) {
      auto* me = static_cast<QMouseEvent*>(event);
      if (me->button() != Qt::LeftButton || !option.rect.contains(me->position().toPoint())) return false;
    } else if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key != Qt::Key_Space && key != Qt::Key_Select) return false;
    } else {
      return false;
    }
    const bool on = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    return model->setData(index, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
  }
};

}  // namespace

void TGrid::Set_Row_Select(bool on) {
  setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void TGrid::Set_Bold_Header(bool on) {
  QFont f = horizontalHeader()->font();
  f.setBold(on);
  horizontalHeader()->setFont(f);
}

void TGrid::Set_Centred_Checks(bool on) {
  setItemDelegate(on ? new Centred_Check_Delegate(this) : new QStyledItemDelegate(this));
}

bool TGrid::Row_Hidden(int row) const { return row >= 1 && row < RowCount() && isRowHidden(row - 1); }

void TGrid::Set_Row_Hidden(int row, bool hidden) {
  if (row >= 1 && row < RowCount()) setRowHidden(row - 1, hidden);
}

bool TGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  if (!QTableWidget::edit(index, trigger, event)) return false;
  edit_index_ = index;
  edit_old_text_ = index.data(Qt::EditRole).toString();
  QWidget* editor = indexWidget(index);
  auto* line = qobject_cast<QLineEdit*>(editor);
  if (auto* cb = qobject_cast<QComboBox*>(editor); cb && cb->isEditable()) line = cb->lineEdit();
  const int max_chars = Column_Max_Chars(index.column() + fc_);
  if (line && max_chars > 0) line->setMaxLength(max_chars);
  if (line) {
    const int col = index.column() + fc_, row = index.row() + 1;
    connect(line, &QLineEdit::textEdited, this, [this, col, row](const QString& text) {
      if (On_Edit_Change) On_Edit_Change(*this, col, row, text.toStdString());
    });
  }
  return true;
}

void TGrid::Set_Column_Max_Chars(int col, int chars) {
  if (col >= 0 && col < static_cast<int>(cols_.size())) cols_[static_cast<size_t>(col)].max_chars = std::max(chars, 0);
}

int TGrid::Column_Max_Chars(int col) const {
  return col >= 0 && col < static_cast<int>(cols_.size()) ? cols_[static_cast<size_t>(col)].max_chars : 0;
}

void TGrid::Set_No_Fixed_Column() {
  if (fc_ == 0 || columnCount() > 0) return;
  fc_ = 0;
  cols_.clear();
  verticalHeader()->hide();
  row_header_hidden_ = true;
}

void TGrid::Set_Cell_Editor_Handler(std::function<Cell_Editor(int col, int row)> handler) {
  cell_editor_ = std::move(handler);
  setItemDelegate(new Cell_Delegate(Cell_Picker(), this));
}

Cell_Editor TGrid::Cell_Editor_Of(int col, int row) const {
  return cell_editor_ ? cell_editor_(col, row) : Cell_Editor();
}

std::function<Cell_Editor(const QModelIndex&)> TGrid::Cell_Picker() const {
  return [this](const QModelIndex& i) { return Cell_Editor_Of(i.column() + fc_, i.row() + 1); };
}

int TGrid::Cell_Font_Style(int col, int row) const {
  QTableWidgetItem* it = Item(col, row);
  if (!it) return fsPlain;
  const QFont f = it->font();
  return (f.bold() ? fsBold : 0) | (f.italic() ? fsItalic : 0) | (f.underline() ? fsUnderline : 0);
}

void TGrid::Set_Cell_Font_Style(int col, int row, int styles) {
  QTableWidgetItem* it = Item(col, row);
  if (!it) return;
  const bool was = updating_item_;
  updating_item_ = true;
  QFont f = font();
  f.setBold(styles & fsBold);
  f.setItalic(styles & fsItalic);
  f.setUnderline(styles & fsUnderline);
  it->setFont(f);
  updating_item_ = was;
}

void TGrid::Set_Cell_Button(int col, int row, const std::string& caption) {
  if (!Data_Cell(col, row)) return;
  if (auto* b = qobject_cast<QPushButton*>(cellWidget(row - 1, col - fc_))) {
    b->setText(Q(caption));
    return;
  }
  auto* b = new QPushButton(Q(caption));
  b->setObjectName(QStringLiteral("Cell_Button"));
  b->setMinimumSize(20, 20);
  connect(b, &QPushButton::clicked, this, [this, b] {
    // The button's own place: rows may have moved since it was made.
    for (int r = 0; r < rowCount(); ++r)
      for (int c = 0; c < columnCount(); ++c)
        if (cellWidget(r, c) == b) {
          if (On_Button_Click) On_Button_Click(*this, c + fc_, r + 1);
          return;
        }
  });
  setCellWidget(row - 1, col - fc_, b);
}

void TGrid::Remove_Cell_Button(int col, int row) {
  if (Has_Cell_Button(col, row)) removeCellWidget(row - 1, col - fc_);
}

bool TGrid::Has_Cell_Button(int col, int row) const {
  return Data_Cell(col, row) && qobject_cast<QPushButton*>(cellWidget(row - 1, col - fc_)) != nullptr;
}

std::string TGrid::Cell_Button_Caption(int col, int row) const {
  if (!Has_Cell_Button(col, row)) return {};
  return static_cast<QPushButton*>(cellWidget(row - 1, col - fc_))->text().toStdString();
}

TGrid::TGrid(QWidget* parent) : QTableWidget(parent) {
  cols_.resize(fc_);
  setSelectionMode(QAbstractItemView::SingleSelection);
  connect(this, &QTableWidget::itemChanged, this, &TGrid::On_Item_Changed);
  connect(this, &QTableWidget::cellClicked, this, [this](int r, int c) {
    if (On_Click_Cell) On_Click_Cell(*this, c + fc_, r + 1);
  });
  connect(this, &QTableWidget::cellDoubleClicked, this, [this](int r, int c) {
    if (On_Dbl_Click_Cell) On_Dbl_Click_Cell(*this, r + 1, c + fc_);
  });
  connect(horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, [this](int c) {
    if (On_Dbl_Click_Cell) On_Dbl_Click_Cell(*this, 0, c + fc_);
  });
  connect(verticalHeader(), &QHeaderView::sectionDoubleClicked, this, [this](int r) {
    if (On_Dbl_Click_Cell) On_Dbl_Click_Cell(*this, r + 1, 0);
  });
  // Rows and columns may also be added or removed through the table's own
  // functions: the column properties and the cell items follow.
  connect(model(), &QAbstractItemModel::columnsInserted, this, [this](const QModelIndex&, int first, int last) {
    cols_.insert(cols_.begin() + first + fc_, last - first + 1, Column());
    for (int c = first; c <= last; ++c)
      if (!horizontalHeaderItem(c)) setHorizontalHeaderItem(c, new QTableWidgetItem());
    Reset_Delegates(columnCount());
    Fill_Items();
  });
  connect(model(), &QAbstractItemModel::columnsRemoved, this, [this](const QModelIndex&, int first, int last) {
    for (int c = first + fc_; c <= last + fc_ && c < static_cast<int>(cols_.size()); ++c)
      if (cols_[c].delegate) cols_[c].delegate->deleteLater();
    const int end = std::min(last + fc_ + 1, static_cast<int>(cols_.size()));
    if (first + fc_ < end) cols_.erase(cols_.begin() + first + fc_, cols_.begin() + end);
    Reset_Delegates(columnCount() + last - first + 1);
  });
  connect(model(), &QAbstractItemModel::rowsInserted, this,
          [this](const QModelIndex&, int first, int last) { Fill_Items(first, last); });
}

void TGrid::Reset_Delegates(int clear_to) {
  for (int c = 0; c < clear_to; ++c) setItemDelegateForColumn(c, nullptr);
  for (int c = fc_; c < static_cast<int>(cols_.size()); ++c)
    if (cols_[c].delegate) setItemDelegateForColumn(c - fc_, cols_[c].delegate);
}

TGrid::TGrid(int cols, int rows, QWidget* parent) : TGrid(parent) {
  Set_ColCount(cols);
  Set_RowCount(rows);
}

int TGrid::RowCount() const { return rowCount() + 1; }

void TGrid::Set_RowCount(int rows) {
  setRowCount(std::max(rows - 1, 0));
}

int TGrid::ColCount() const { return columnCount() + fc_; }

void TGrid::Set_ColCount(int cols) {
  // The column properties follow through the model's signals.
  setColumnCount(std::max(cols, fc_) - fc_);
}

bool TGrid::Data_Cell(int col, int row) const { return col >= fc_ && row >= 1 && Valid_Cell(col, row); }

QTableWidgetItem* TGrid::Item(int col, int row) const {
  if (!Data_Cell(col, row)) return nullptr;
  QTableWidgetItem* it = item(row - 1, col - fc_);
  if (!it) {
    // A cell whose item was taken away gets a fresh one.
    auto* self = const_cast<TGrid*>(this);
    const bool was = self->updating_item_;
    self->updating_item_ = true;
    it = Make_Item(col);
    self->setItem(row - 1, col - fc_, it);
    self->updating_item_ = was;
  }
  return it;
}

QTableWidgetItem* TGrid::Make_Item(int col) const {
  auto* it = new QTableWidgetItem();
  if (cols_[col].editor == Col_Editor::Data_Check_Box) {
    it->setData(Raw_Text_Role, QString());
    it->setData(Qt::CheckStateRole, Qt::Unchecked);
  }
  Apply_Flags(it, col);
  return it;
}

void TGrid::Fill_Items(int first_row, int last_row) {
  const bool was = updating_item_;
  updating_item_ = true;
  if (last_row < 0 || last_row >= rowCount()) last_row = rowCount() - 1;
  for (int r = std::max(first_row, 0); r <= last_row; ++r)
    for (int c = 0; c < columnCount(); ++c)
      if (!item(r, c)) setItem(r, c, Make_Item(c + fc_));
  updating_item_ = was;
}

void TGrid::Apply_Flags(QTableWidgetItem* it, int col) const {
  const bool ro = cols_[col].read_only || it->data(Cell_Read_Only_Role).toBool();
  const bool data_check = cols_[col].editor == Col_Editor::Data_Check_Box;
  const bool own_check = it->data(Cell_Check_Role).toBool();
  Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
  if (!ro && !data_check) f |= Qt::ItemIsEditable;
  if (!ro && (data_check || own_check)) f |= Qt::ItemIsUserCheckable;
  it->setFlags(f);
}

std::string TGrid::Cells(int col, int row) const {
  if (!Valid_Cell(col, row)) return {};
  if (row == 0) {
    if (col < fc_) return corner_;
    QTableWidgetItem* h = horizontalHeaderItem(col - fc_);
    return h ? h->text().toStdString() : std::string();
  }
  if (col < fc_) {
    QTableWidgetItem* h = verticalHeaderItem(row - 1);
    return h ? h->text().toStdString() : std::string();
  }
  QTableWidgetItem* it = Item(col, row);
  if (!it) return {};
  if (cols_[col].editor == Col_Editor::Data_Check_Box) return it->data(Raw_Text_Role).toString().toStdString();
  return it->text().toStdString();
}

void TGrid::Set_Data_Check_Text(QTableWidgetItem* it, const std::string& text) {
  const bool was = updating_item_;
  updating_item_ = true;
  it->setData(Raw_Text_Role, Q(text));
  it->setData(Qt::CheckStateRole, text == "Y" ? Qt::Checked : Qt::Unchecked);
  updating_item_ = was;
}

void TGrid::Set_Cells(int col, int row, const std::string& text) {
  if (!Valid_Cell(col, row)) return;
  if (row == 0) {
    if (col < fc_) {
      corner_ = text;
      return;
    }
    QTableWidgetItem* h = horizontalHeaderItem(col - fc_);
    if (!h) setHorizontalHeaderItem(col - fc_, h = new QTableWidgetItem());
    h->setText(Q(text));
    return;
  }
  if (col < fc_) {
    QTableWidgetItem* h = verticalHeaderItem(row - 1);
    if (!h) setVerticalHeaderItem(row - 1, h = new QTableWidgetItem());
    h->setText(Q(text));
    return;
  }
  QTableWidgetItem* it = Item(col, row);
  if (!it) return;
  if (cols_[col].editor == Col_Editor::Data_Check_Box) {
    Set_Data_Check_Text(it, text);
  } else {
    const bool was = updating_item_;
    updating_item_ = true;
    it->setText(Q(text));
    updating_item_ = was;
  }
}

void TGrid::On_Item_Changed(QTableWidgetItem* it) {
  if (updating_item_ || !it) return;
  const int col = it->column() + fc_;
  if (col < fc_ || col >= static_cast<int>(cols_.size())) return;
  const int row = it->row() + 1;
  if (cols_[col].editor == Col_Editor::Data_Check_Box) {
    // The user ticked or unticked a data check box: the text follows the box.
    const bool on = it->checkState() == Qt::Checked;
    const bool was = updating_item_;
    updating_item_ = true;
    it->setData(Raw_Text_Role, QString(on ? "Y" : "N"));
    updating_item_ = was;
    if (On_Check_Box_Change) On_Check_Box_Change(*this, col, row, on);
    return;
  }
  const bool typed = edit_index_.isValid() && edit_index_.row() == it->row() && edit_index_.column() == it->column();
  if (!typed) {
    // Not from an open editor: a cell's own check box.
    if (it->data(Cell_Check_Role).toBool() && On_Check_Box_Change)
      On_Check_Box_Change(*this, col, row, it->checkState() == Qt::Checked);
    return;
  }
  if (Is_Combo(cols_[col].editor)) {
    if (On_Combo_Change) {
      const std::string text = it->text().toStdString();
      const Cell_Editor e = Cell_Editor_Of(col, row);
      const bool own = e.kind == Cell_Editor::Combo_List || e.kind == Cell_Editor::Combo_Edit;
      const auto& items = own ? e.items : cols_[col].items;
      const auto found = std::find(items.begin(), items.end(), text);
      On_Combo_Change(*this, col, row, found == items.end() ? -1 : static_cast<int>(found - items.begin()), text);
    }
    return;
  }
  if (!On_Cell_Validate) return;
  std::string value = it->text().toStdString();
  bool valid = true;
  On_Cell_Validate(*this, col, row, value, valid);
  const bool was = updating_item_;
  updating_item_ = true;
  if (!valid)
    it->setText(edit_old_text_);
  else if (value != it->text().toStdString())
    it->setText(Q(value));
  updating_item_ = was;
}

bool TGrid::Has_Check(int col, int row) const {
  QTableWidgetItem* it = Item(col, row);
  return it && cols_[col].editor != Col_Editor::Data_Check_Box && it->data(Cell_Check_Role).toBool();
}

bool TGrid::Checked(int col, int row) const {
  return Has_Check(col, row) && Item(col, row)->checkState() == Qt::Checked;
}

void TGrid::Add_Check(int col, int row, bool state) {
  QTableWidgetItem* it = Item(col, row);
  if (!it || cols_[col].editor == Col_Editor::Data_Check_Box) return;
  const bool was = updating_item_;
  updating_item_ = true;
  it->setData(Cell_Check_Role, true);
  it->setCheckState(state ? Qt::Checked : Qt::Unchecked);
  Apply_Flags(it, col);
  updating_item_ = was;
}

void TGrid::Remove_Check(int col, int row) {
  if (!Has_Check(col, row)) return;
  QTableWidgetItem* it = Item(col, row);
  const bool was = updating_item_;
  updating_item_ = true;
  it->setData(Cell_Check_Role, QVariant());
  it->setData(Qt::CheckStateRole, QVariant());
  Apply_Flags(it, col);
  updating_item_ = was;
}

void TGrid::Set_Checked(int col, int row, bool state) {
  if (!Has_Check(col, row)) return;
  const bool was = updating_item_;
  updating_item_ = true;
  Item(col, row)->setCheckState(state ? Qt::Checked : Qt::Unchecked);
  updating_item_ = was;
}

Col_Editor TGrid::Column_Editor(int col) const {
  return col >= fc_ && col < ColCount() ? cols_[col].editor : Col_Editor::Text;
}

void TGrid::Set_Column_Editor(int col, Col_Editor editor) {
  if (col < fc_ || col >= ColCount() || cols_[col].editor == editor) return;
  // Keep the cell texts across the change of editor.
  std::vector<std::string> texts;
  for (int r = 1; r < RowCount(); ++r) texts.push_back(Cells(col, r));
  const bool was = updating_item_;
  updating_item_ = true;
  for (int r = 1; r < RowCount(); ++r) {
    QTableWidgetItem* it = Item(col, r);
    it->setData(Raw_Text_Role, QVariant());
    if (cols_[col].editor == Col_Editor::Data_Check_Box || editor == Col_Editor::Data_Check_Box)
      it->setData(Qt::CheckStateRole, QVariant());
    if (editor == Col_Editor::Data_Check_Box) {
      it->setData(Cell_Check_Role, QVariant());
      it->setText(QString());
    }
  }
  cols_[col].editor = editor;
  if (cols_[col].delegate) {
    setItemDelegateForColumn(col - fc_, nullptr);
    cols_[col].delegate->deleteLater();
    cols_[col].delegate = nullptr;
  }
  if (Is_Combo(editor)) {
    cols_[col].delegate = new Combo_Delegate(cols_[col].items, editor == Col_Editor::Combo_Edit, Cell_Picker(), this);
    setItemDelegateForColumn(col - fc_, cols_[col].delegate);
  }
  for (int r = 1; r < RowCount(); ++r) {
    QTableWidgetItem* it = Item(col, r);
    if (editor == Col_Editor::Data_Check_Box)
      Set_Data_Check_Text(it, texts[r - 1]);
    else
      it->setText(Q(texts[r - 1]));
    Apply_Flags(it, col);
  }
  updating_item_ = was;
}

std::vector<std::string> TGrid::Combo_Items(int col) const {
  return col >= fc_ && col < ColCount() ? cols_[col].items : std::vector<std::string>();
}

void TGrid::Set_Combo_Items(int col, const std::vector<std::string>& items) {
  if (col < fc_ || col >= ColCount()) return;
  cols_[col].items = items;
  if (Is_Combo(cols_[col].editor)) {
    setItemDelegateForColumn(col - fc_, nullptr);
    if (cols_[col].delegate) cols_[col].delegate->deleteLater();
    cols_[col].delegate = new Combo_Delegate(items, cols_[col].editor == Col_Editor::Combo_Edit, Cell_Picker(), this);
    setItemDelegateForColumn(col - fc_, cols_[col].delegate);
  }
}

bool TGrid::Read_Only(int col, int row) const {
  if (!Valid_Cell(col, row)) return false;
  if (col < fc_ || row == 0) return true;  // the fixed column and the header row
  return cols_[col].read_only || Item(col, row)->data(Cell_Read_Only_Role).toBool();
}

void TGrid::Set_Read_Only(int col, int row, bool read_only) {
  QTableWidgetItem* it = Item(col, row);
  if (!it) return;
  const bool was = updating_item_;
  updating_item_ = true;
  it->setData(Cell_Read_Only_Role, read_only ? QVariant(true) : QVariant());
  Apply_Flags(it, col);
  updating_item_ = was;
}

void TGrid::Set_Column_Read_Only(int col, bool read_only) {
  if (col < fc_ || col >= ColCount()) return;
  cols_[col].read_only = read_only;
  const bool was = updating_item_;
  updating_item_ = true;
  for (int r = 1; r < RowCount(); ++r) Apply_Flags(Item(col, r), col);
  updating_item_ = was;
}

bool TGrid::Column_Hidden(int col) const {
  if (col < fc_) return row_header_hidden_;
  return col >= fc_ && col < ColCount() && isColumnHidden(col - fc_);
}

void TGrid::Set_Column_Hidden(int col, bool hidden) {
  if (col < fc_) {
    row_header_hidden_ = hidden;
    verticalHeader()->setHidden(hidden);
  } else if (col >= fc_ && col < ColCount()) {
    setColumnHidden(col - fc_, hidden);
  }
}

std::string TGrid::Column_Hint(int col) const {
  if (col < fc_) return row_header_hint_;
  QTableWidgetItem* h = col >= fc_ && col < ColCount() ? horizontalHeaderItem(col - fc_) : nullptr;
  return h ? h->toolTip().toStdString() : std::string();
}

void TGrid::Set_Column_Hint(int col, const std::string& hint) {
  if (col < fc_) {
    row_header_hint_ = hint;
    return;
  }
  if (col >= ColCount()) return;
  QTableWidgetItem* h = horizontalHeaderItem(col - fc_);
  if (!h) setHorizontalHeaderItem(col - fc_, h = new QTableWidgetItem());
  h->setToolTip(Q(hint));
}

int TGrid::Col() const { return currentColumn() >= 0 && currentRow() >= 0 ? currentColumn() + fc_ : 0; }

int TGrid::Row() const { return currentColumn() >= 0 && currentRow() >= 0 ? currentRow() + 1 : 0; }

void TGrid::Set_Current(int col, int row) {
  if (Data_Cell(col, row))
    setCurrentCell(row - 1, col - fc_);
  else
    setCurrentCell(-1, -1);
}

int TGrid::Column_Width(int col) const {
  if (col < fc_) return verticalHeader()->width();
  return col >= fc_ && col < ColCount() ? columnWidth(col - fc_) : 0;
}

void TGrid::Set_Column_Width(int col, int width) {
  if (col >= fc_ && col < ColCount()) setColumnWidth(col - fc_, std::max(width, 0));
}

void TGrid::Auto_Size_Column(int col) {
  if (col >= fc_ && col < ColCount()) resizeColumnToContents(col - fc_);
}

int TGrid::Cell_Colour(int col, int row) const {
  QTableWidgetItem* it = Item(col, row);
  if (!it) return -1;
  QVariant v = it->data(Qt::BackgroundRole);
  if (!v.isValid()) return -1;
  return static_cast<int>(v.value<QBrush>().color().rgb() & 0xFFFFFF);
}

void TGrid::Set_Cell_Colour(int col, int row, int rgb) {
  QTableWidgetItem* it = Item(col, row);
  if (!it) return;
  const bool was = updating_item_;
  updating_item_ = true;
  if (rgb < 0)
    it->setData(Qt::BackgroundRole, QVariant());
  else
    it->setBackground(QColor::fromRgb(static_cast<QRgb>(rgb)));
  updating_item_ = was;
}

void TGrid::Begin_Update() {
  if (update_depth_++ == 0) setUpdatesEnabled(false);
}

void TGrid::End_Update() {
  if (update_depth_ > 0 && --update_depth_ == 0) setUpdatesEnabled(true);
}

void TGrid::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && state() == QAbstractItemView::EditingState) {
    // Enter in a cell's editor: the editor commits and closes first, then
    // the key acts on the grid (closeEditor below).
    enter_in_editor_ = true;
    event->accept();
    return;
  }
  if (enter && On_Key_Press) {
    char key = 13;
    On_Key_Press(*this, key);
    if (key == 0) {
      event->accept();
      return;
    }
  }
  QTableWidget::keyPressEvent(event);
}

void TGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  const bool enter = enter_in_editor_ && hint == QAbstractItemDelegate::SubmitModelCache;
  enter_in_editor_ = false;
  const QModelIndex edited = currentIndex();
  QTableWidget::closeEditor(editor, hint);
  edit_index_ = QPersistentModelIndex();
  if (On_Cell_Left && edited.isValid()) {
    const int col = edited.column() + fc_, row = edited.row() + 1;
    On_Cell_Left(*this, col, row, Cells(col, row));
  }
  if (enter && On_Key_Press) {
    char key = 13;
    On_Key_Press(*this, key);
  }
}

}  // namespace plat
