/*
 * Builds a spreadsheet-like grid on QTableView: TGrid addresses cells as (col, row), with fc_
 * fixed columns shown as the vertical header and row 0 as the caption row, and maps each data cell
 * to the Grid_Table model at (row - 1, col - fc_). Grid_Delegate creates the text and list editors
 * and draws centred check boxes and push-button cells. The user's edits come back from the table
 * through On_User_Edit to User_Edit, which stores them and calls the On_ handlers. Column widths
 * start from wanted_width_, the widths set by the program or the user, and Fit_Columns, run from a
 * zero-delay timer, narrows columns to fit the viewport; Begin_Update and End_Update nest around
 * the table's batches.
 */
#include "platform/Grid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QStyleOptionButton>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <optional>

#include "platform/Grid_Table.h"

namespace plat {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Both list kinds count, the editable one included.
bool Is_Combo(Col_Editor e) { return e == Col_Editor::Combo || e == Col_Editor::Combo_Edit; }

// The drop-down of a list cell. Closing its list ends the edit: the item
// picked in the list (with the mouse or with Enter) is committed at once,
// while the arrow keys on the closed box only move the choice, which Tab,
// Enter or leaving the cell commit.
class Grid_Combo : public QComboBox {
 public:
  using QComboBox::QComboBox;
  // Set by createEditor to commit the picked item and close the edit.
  std::function<void()> On_List_Closed;
  // The call is queued with the box as the timer's context, so it runs only while the box still
  // exists and after the box has taken the picked item.
  void hidePopup() override {
    QComboBox::hidePopup();
    // After the box has taken the picked item.
    if (On_List_Closed) QTimer::singleShot(0, this, [this] { if (On_List_Closed) On_List_Closed(); });
  }
};

// A header of the grid. Its size hint measures only the sections that decide
// it (Qt's own measures up to two hundred sections, a grid's start-up cost):
// across the row numbers, the longest caption; across the columns, the
// caption with the most lines.
class Grid_Header : public QHeaderView {
 public:
  // Clickable sections let a row-number press select its row and a double click on a caption reach
  // On_Dbl_Click_Cell; highlighting marks the sections of the selected cells.
  Grid_Header(Qt::Orientation o, QWidget* parent) : QHeaderView(o, parent) {
    setSectionsClickable(true);
    setHighlightSections(true);
  }
  // Across the row numbers: the least width (the corner's caption above them).
  std::function<int()> Min_Width;
  // The font changed (the window's, or bold captions).
  std::function<void()> On_Font_Change;

  // The width a section needs to show `text` whole. The header of the
  // column holding the current cell is drawn bold, so bold is measured.
  int Caption_Width(const QString& text) const {
    // An empty caption needs no width, so a column without one may be as narrow as its contents.
    if (text.isEmpty()) return 0;
    // The bold metrics are built once and kept until changeEvent drops them on a font or style
    // change.
    if (!bold_metrics_) {
      QFont bold = font();
      bold.setBold(true);
      bold_metrics_.emplace(bold);
    }
    QStyleOptionHeader opt;
    initStyleOption(&opt);
    opt.text = text;
    opt.fontMetrics = *bold_metrics_;
    // One pixel on each side against rounding of the text's advance.
    return style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), this).width() + 2;
  }

  // Across the row numbers the hint is widened to Min_Width, so the corner caption fits above
  // them.
  QSize sizeHint() const override {
    QSize s = Contents_Hint();
    if (orientation() == Qt::Vertical && Min_Width) s.setWidth(std::max(s.width(), Min_Width()));
    return s;
  }

 protected:
  void changeEvent(QEvent* e) override {
    QHeaderView::changeEvent(e);
    if (e->type() != QEvent::FontChange && e->type() != QEvent::StyleChange) return;
    // Dropped so the next Caption_Width measures with the new font.
    bold_metrics_.reset();
    if (On_Font_Change) On_Font_Change();
  }

 private:
  mutable std::optional<QFontMetrics> bold_metrics_;  // of the header's font, made bold

  // Picks one section to measure instead of all: across rows the one whose shown caption the table
  // rates largest, across columns the one with the most line breaks, then the longest. The key
  // packs the newline count above bit 20 and the length below, e.g. "A\nB" gives 1<<20|3 and
  // outranks a one-line caption of 40 bytes.
  QSize Contents_Hint() const {
    const auto* table = dynamic_cast<const Grid_Table*>(model());
    // Without a Grid_Table model or without sections, Qt's own hint is used.
    if (!table || count() == 0) return QHeaderView::sizeHint();
    int best = -1;
    size_t best_key = 0;
    for (int i = 0; i < count(); ++i) {
      if (isSectionHidden(i)) continue;
      size_t key;
      if (orientation() == Qt::Vertical) {
        key = table->Shown_Row_Caption_Size(i);
      } else {
        const std::string& caption = table->Caption(i);
        key = static_cast<size_t>(std::count(caption.begin(), caption.end(), '\n')) << 20 | caption.size();
      }
      // Strictly greater, so of equal keys the first shown section wins.
      if (best < 0 || key > best_key) best = i, best_key = key;
    }
    if (best < 0) return QHeaderView::sizeHint();
    // Across the row numbers section 0 is measured as well and the larger size kept in each
    // direction; across the columns both calls measure the same section.
    return sectionSizeFromContents(best).expandedTo(sectionSizeFromContents(orientation() == Qt::Vertical ? 0 : best));
  }
};

}  // namespace

// ---------------------------------------------------------------------------
// Grid_Delegate: the editors of the cells (text, drop-down list, editable
// drop-down), their check boxes drawn centred when the grid asks so, and the
// cell buttons.

class Grid_Delegate : public QStyledItemDelegate {
 public:
  // The grid is the parent, so the delegate lives as long as the grid.
  explicit Grid_Delegate(TGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

  // Set by Set_Centred_Checks: a check box in a cell with no text is drawn in the cell's centre
  // and a click anywhere in the cell toggles it.
  bool centred = false;
  // Set by Set_Read_Only_Check_Look: check boxes of read-only cells are drawn in the disabled
  // colours.
  bool read_only_look = false;

  // The cell's own editor from the Set_Cell_Editor_Handler handler, asked in grid coordinates,
  // decides first; Default falls back to the column's editor. None gives no editor, so the cell is
  // not edited in place, and any kind that is not a list gets the default text editor.
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const Cell_Editor e = grid_->Cell_Editor_Of(index.column() + grid_->fc_, index.row() + 1);
    if (e.kind == Cell_Editor::None) return nullptr;
    const Col_Editor column = grid_->table_->Editor(index.column());
    bool list = false, editable = false, own_items = false;
    switch (e.kind) {
      case Cell_Editor::Combo_List: list = own_items = true; break;
      case Cell_Editor::Combo_Edit: list = own_items = editable = true; break;
      case Cell_Editor::Default:
        list = Is_Combo(column);
        editable = column == Col_Editor::Combo_Edit;
        break;
      default: break;
    }
    if (!list) return QStyledItemDelegate::createEditor(parent, option, index);
    auto* cb = new Grid_Combo(parent);
    // The object name tells the two list kinds apart to anything looking at the editor.
    cb->setObjectName(editable ? QStringLiteral("Combo_Edit") : QStringLiteral("Combo_List"));
    // A cell's own list replaces the column's items entirely.
    const std::vector<std::string>& items = own_items ? e.items : grid_->table_->Items(index.column());
    QStringList texts;
    texts.reserve(static_cast<int>(items.size()));
    for (const auto& s : items) texts << Q(s);
    cb->addItems(texts);
    if (editable) {
      cb->setEditable(true);
      cb->setInsertPolicy(QComboBox::NoInsert);  // a typed text is the cell's, not a new item
      // No completion in a column's list: "public" typed stays "public"
      // beside an item "Public".
      if (!own_items) cb->setCompleter(nullptr);
    }
    // createEditor is const, but the signals that commit and close are not.
    auto* self = const_cast<Grid_Delegate*>(this);
    cb->On_List_Closed = [self, cb] {
      // The grid records each open editor in open_editor_; a late list close for an editor that is
      // no longer open does nothing.
      if (self->grid_->open_editor_ != cb) return;  // closed meanwhile
      emit self->commitData(cb);
      emit self->closeEditor(cb, QAbstractItemDelegate::NoHint);
    };
    return cb;
  }

  // An editable box shows the cell's text as typed; a fixed list selects the matching item, or
  // none (index -1) when the text is not among its items.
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
    // A fixed list with no item selected writes nothing, so a text outside the list survives
    // opening and closing the editor.
    if (cb->isEditable() || cb->currentIndex() >= 0) model->setData(index, cb->currentText(), Qt::EditRole);
  }

  // A cell's button needs the size of a push button with its caption.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // Cells without a button caption keep the default hint.
    const QVariant button = index.data(Grid_Table::Button_Role);
    if (!button.isValid()) return QStyledItemDelegate::sizeHint(option, index);
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    QStyleOptionButton b;
    b.text = button.toString();
    b.fontMetrics = option.fontMetrics;
    // The caption is measured with & mnemonics handled as a push button does; the result is never
    // smaller than the plain item's hint.
    const QSize text = option.fontMetrics.size(Qt::TextShowMnemonic, b.text);
    return style->sizeFromContents(QStyle::CT_PushButton, &b, text, option.widget)
        .expandedTo(QStyledItemDelegate::sizeHint(option, index));
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QVariant button = index.data(Grid_Table::Button_Role);
    if (button.isValid()) return Paint_Button(painter, option, index, button.toString());
    // Only a box with no text in centred mode is drawn by hand; every other cell takes the default
    // painting, in the disabled colours when it is a read-only box and read_only_look is on.
    const bool box = index.data(Qt::CheckStateRole).isValid();
    const bool dim = box && read_only_look && index.data(Grid_Table::Read_Only_Role).toBool();
    if (!(box && centred && index.data(Qt::DisplayRole).toString().isEmpty())) {
      if (!dim) return QStyledItemDelegate::paint(painter, option, index);
      QStyleOptionViewItem opt = option;
      opt.state &= ~QStyle::State_Enabled;
      opt.palette.setCurrentColorGroup(QPalette::Disabled);
      return QStyledItemDelegate::paint(painter, opt, index);
    }
    // The cell's background, selection and focus are drawn without the indicator, whose size comes
    // from the style and is then placed at the centre of the whole cell.
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
    const Qt::CheckState state = opt.checkState;
    const QRect r = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, opt.widget);
    opt.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
    QStyleOptionViewItem b = opt;
    b.rect = QStyle::alignedRect(opt.direction, Qt::AlignCenter, r.size(), option.rect);
    // The focus frame belongs to the cell, not to the box.
    b.state = b.state & ~QStyle::State_HasFocus;
    if (dim) {
      b.state &= ~QStyle::State_Enabled;
      b.palette.setCurrentColorGroup(QPalette::Disabled);
    }
    // A partly checked state is drawn as off.
    b.state |= state == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &b, painter, opt.widget);
  }

  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
    // Button cells take every event through Button_Event, never the default check handling.
    if (index.data(Grid_Table::Button_Role).isValid()) return Button_Event(event, option, index);
    const bool box_only =
        index.data(Qt::CheckStateRole).isValid() && index.data(Qt::DisplayRole).toString().isEmpty();
    // Only enabled, checkable boxes without text in centred mode get whole-cell clicking; every
    // other cell keeps the default behaviour.
    if (!centred || !box_only || !(index.flags() & Qt::ItemIsUserCheckable) || !(index.flags() & Qt::ItemIsEnabled))
      return QStyledItemDelegate::editorEvent(event, model, option, index);
    // A click anywhere in the cell toggles its centred box.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
      return static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
             event->type() == QEvent::MouseButtonDblClick;
    // A left release inside the cell, Space or Select toggles the box; any other event is left to
    // the view.
    if (event->type() == QEvent::MouseButtonRelease) {
      auto* me = static_cast<QMouseEvent*>(event);
      if (me->button() != Qt::LeftButton || !option.rect.contains(me->position().toPoint())) return false;
    } else if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key != Qt::Key_Space && key != Qt::Key_Select) return false;
    } else {
      return false;
    }
    // The new state is the opposite of the stored one, written through the model.
    const bool on = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    return model->setData(index, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
  }

 private:
  // Draws the cell as a whole push button in the cell's rectangle, with the caption from
  // Button_Role.
  void Paint_Button(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                    const QString& caption) const {
    const QWidget* w = option.widget;
    const QStyle* style = w ? w->style() : QApplication::style();
    QStyleOptionButton b;
    b.rect = option.rect;
    b.text = caption;
    b.palette = option.palette;
    b.fontMetrics = option.fontMetrics;
    b.direction = option.direction;
    b.state = option.state & QStyle::State_Enabled;  // drawn disabled in a disabled grid
    if (option.state & QStyle::State_HasFocus) b.state |= QStyle::State_HasFocus;
    // Sunken while this cell holds the press in pressed_, raised otherwise.
    b.state |= pressed_ == index ? QStyle::State_Sunken : QStyle::State_Raised;
    style->drawControl(QStyle::CE_PushButton, &b, painter, w);
  }

  // A cell button works as a push button: pressed by the left button (or a
  // double click, as a second press), clicked when the button is released
  // over it; Space clicks it.
  bool Button_Event(QEvent* event, const QStyleOptionViewItem& option, const QModelIndex& index) {
    // The boolean tells the view whether the event was taken; right-button presses and keys other
    // than Space go on to the view.
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
        // Kept as a persistent index so it follows the model's row changes; only this cell is
        // repainted.
        pressed_ = index;
        grid_->viewport()->update(option.rect);
        return true;
      case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(event);
        // A click needs the press and the release on the same cell, the pointer still inside it,
        // as a push button works.
        const bool click = pressed_ == index && me->button() == Qt::LeftButton &&
                           option.rect.contains(me->position().toPoint());
        // Cleared on every release, so a later release cannot click a button pressed earlier.
        pressed_ = QPersistentModelIndex();
        grid_->viewport()->update(option.rect);
        if (click) grid_->Button_Clicked(index);
        return true;
      }
      case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Space) return false;
        grid_->Button_Clicked(index);
        return true;
      default:
        return false;
    }
  }

  // The grid the delegate asks for cell editors, items and the open editor, and reports button
  // clicks to.
  TGrid* grid_;
  // The button cell under a held left button; invalid when none is pressed.
  QPersistentModelIndex pressed_;
};

// ---------------------------------------------------------------------------
// TGrid

TGrid::TGrid(QWidget* parent) : QTableView(parent), table_(new Grid_Table(this)), delegate_(new Grid_Delegate(this)) {
  // Own header classes replace Qt's, so size hints measure one section and captions are measured
  // bold.
  auto* columns = new Grid_Header(Qt::Horizontal, this);
  auto* rows = new Grid_Header(Qt::Vertical, this);
  setHorizontalHeader(columns);
  setVerticalHeader(rows);
  setModel(table_);
  setItemDelegate(delegate_);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // A cell shows one line: a text too long for it is cut at its end, not
  // broken at a hyphen onto a line the row has no room for.
  setWordWrap(false);
  // Every caption is readable: a column is at least as wide as its caption
  // needs in the grid's font, the corner's caption included.
  rows->Min_Width = [this] { return corner_shown_ && fc_ > 0 ? Caption_Width(corner_) : 0; };
  // A font or style change of the column captions re-fits every caption to the new width.
  columns->On_Font_Change = [this] {
    Fit_Captions(0, table_->Cols() - 1);
    updateGeometries();
  };
  // A changed column caption widens its column if it no longer fits.
  connect(table_, &QAbstractItemModel::headerDataChanged, this, [this](Qt::Orientation o, int first, int last) {
    if (o == Qt::Horizontal) Fit_Captions(first, last);
  });
  // Inserted columns get -1 entries (no wanted width yet), keeping wanted_width_ aligned with the
  // table's columns; an insert beyond its end is left for Fit_Columns to extend.
  connect(table_, &QAbstractItemModel::columnsInserted, this, [this](const QModelIndex&, int first, int last) {
    if (static_cast<size_t>(first) <= wanted_width_.size())
      wanted_width_.insert(wanted_width_.begin() + first, static_cast<size_t>(last - first + 1), -1);
    Schedule_Fit();
  });
  // Removed columns take their entries with them, clamped to the entries that exist.
  connect(table_, &QAbstractItemModel::columnsRemoved, this, [this](const QModelIndex&, int first, int last) {
    const auto n = static_cast<int>(wanted_width_.size());
    if (first < n) wanted_width_.erase(wanted_width_.begin() + first, wanted_width_.begin() + std::min(last + 1, n));
    Schedule_Fit();
  });
  // A column the user resized keeps that width as its own.
  connect(columns, &QHeaderView::sectionResized, this, [this](int c, int old_size, int new_size) {
    // Widths the program sets (setting_width_), hiding or showing (a size to or from 0) and hidden
    // columns are not taken as the user's choice.
    if (setting_width_ || old_size == 0 || new_size == 0 || isColumnHidden(c)) return;
    if (static_cast<size_t>(c) >= wanted_width_.size()) wanted_width_.resize(static_cast<size_t>(c) + 1, -1);
    wanted_width_[static_cast<size_t>(c)] = new_size;
    // user_resized_ keeps Schedule_Fit from refitting when only the scroll bar changed the
    // viewport.
    user_resized_ = true;
  });
  Set_Corner_Caption_Shown(true);
  Set_Read_Only_Check_Look(true);
  // The table hands every user edit to User_Edit.
  table_->On_User_Edit = [this](int row, int col, const QVariant& value, int role) {
    return User_Edit(row, col, value, role);
  };
  connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
    // On_Click_Cell gets column then row, On_Dbl_Click_Cell row then column; both in grid
    // coordinates, the table column plus fc_ and the table row plus one.
    if (On_Click_Cell && i.isValid()) On_Click_Cell(*this, i.column() + fc_, i.row() + 1);
  });
  connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
    if (On_Dbl_Click_Cell && i.isValid()) On_Dbl_Click_Cell(*this, i.row() + 1, i.column() + fc_);
  });
  connect(horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, [this](int c) {
    // A double click on a column caption reports row 0; one on a row number reports column 0.
    if (On_Dbl_Click_Cell) On_Dbl_Click_Cell(*this, 0, c + fc_);
  });
  connect(verticalHeader(), &QHeaderView::sectionDoubleClicked, this, [this](int r) {
    if (On_Dbl_Click_Cell) On_Dbl_Click_Cell(*this, r + 1, 0);
  });
  // A click on a row number (where the row numbers are clickable) selects the row.
  connect(verticalHeader(), &QHeaderView::sectionPressed, this, [this](int r) { Row_Header_Pressed(r); });
  // currentCellChanged reports table coordinates, without fc_ or the caption row, and -1 for no
  // cell.
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& now, const QModelIndex& before) {
            emit currentCellChanged(now.isValid() ? now.row() : -1, now.isValid() ? now.column() : -1,
                                    before.isValid() ? before.row() : -1, before.isValid() ? before.column() : -1);
          });
}

// The counts include the fixed columns and the caption row: with one fixed column, TGrid(3, 5)
// gives a table of 2 columns and 4 rows.
TGrid::TGrid(int cols, int rows, QWidget* parent) : TGrid(parent) {
  Set_ColCount(cols);
  Set_RowCount(rows);
}

TGrid::~TGrid() {
  // The model goes with the view; no edit reaches a half-destroyed grid.
  table_->On_User_Edit = nullptr;
}

// ---- The user's edits -----------------------------------------------------------

bool TGrid::User_Edit(int trow, int tcol, const QVariant& value, int role) {
  Grid_Table& t = *table_;
  // Table coordinates to grid ones: table cell (0, 0) is grid column fc_, row 1.
  const int col = tcol + fc_, row = trow + 1;
  const Col_Editor editor = t.Editor(tcol);
  if (role == Qt::CheckStateRole) {
    const bool on = value.toInt() == Qt::Checked;
    // In a Data_Check_Box column the box is the text: "Y" when checked, "N" otherwise; an
    // unchanged state stores nothing and fires no On_Check_Box_Change.
    if (editor == Col_Editor::Data_Check_Box) {
      // The text follows the box.
      if ((t.Text(trow, tcol) == "Y") == on) return true;
      t.Set_Text(trow, tcol, on ? "Y" : "N");
    } else {
      // A cell without a box takes no check change.
      if (!t.Has_Check(trow, tcol)) return false;
      if (t.Checked(trow, tcol) == on) return true;
      t.Set_Check(trow, tcol, true, on);
    }
    if (On_Check_Box_Change) On_Check_Box_Change(*this, col, row, on);
    return true;
  }
  // Only text edits remain; a Data_Check_Box column takes its text from the box alone.
  if (role != Qt::EditRole || editor == Col_Editor::Data_Check_Box) return false;
  const std::string text = value.toString().toStdString();
  const std::string old = t.Text(trow, tcol);
  if (text == old) return true;  // nothing changed: no event
  t.Set_Text(trow, tcol, text);
  // A list cell reports the index of the new text in the list its editor showed, the cell's own or
  // the column's, and -1 for a typed text not in it; no validation runs for list cells.
  if (Is_Combo(editor)) {
    if (On_Combo_Change) {
      const Cell_Editor e = Cell_Editor_Of(col, row);
      const bool own = e.kind == Cell_Editor::Combo_List || e.kind == Cell_Editor::Combo_Edit;
      const std::vector<std::string>& items = own ? e.items : t.Items(tcol);
      const auto found = std::find(items.begin(), items.end(), text);
      On_Combo_Change(*this, col, row, found == items.end() ? -1 : static_cast<int>(found - items.begin()), text);
    }
    return true;
  }
  // Without a validator the typed text stands as stored.
  if (!On_Cell_Validate) return true;
  std::string checked = text;
  bool valid = true;
  // The handler may rewrite `checked` or clear `valid`: a rejected text restores the old one, a
  // rewritten text replaces the typed one.
  On_Cell_Validate(*this, col, row, checked, valid);
  if (!valid)
    t.Set_Text(trow, tcol, old);
  else if (checked != t.Text(trow, tcol))
    t.Set_Text(trow, tcol, checked);
  return true;
}

void TGrid::Button_Clicked(const QModelIndex& index) {
  // Reported in grid coordinates, column then row.
  if (On_Button_Click && index.isValid()) On_Button_Click(*this, index.column() + fc_, index.row() + 1);
}

// Cells whose delegate handles clicks itself; mouseReleaseEvent opens no editor for them.
bool TGrid::Box_Or_Button(const QModelIndex& index) const {
  return index.data(Qt::CheckStateRole).isValid() || index.data(Grid_Table::Button_Role).isValid();
}

void TGrid::Row_Header_Pressed(int table_row) {
  // A press beyond the table's rows does nothing.
  if (table_row < 0 || table_row >= model()->rowCount()) return;
  // The current cell moves to the row (its column kept), and the whole row is selected.
  int c = currentIndex().isValid() ? currentIndex().column() : -1;
  // Without a usable current column, the column at the viewport's leading edge is taken (its right
  // edge in right-to-left); no column there leaves the selection as it is.
  if (c < 0 || isColumnHidden(c)) c = horizontalHeader()->logicalIndexAt(isRightToLeft() ? viewport()->width() : 0);
  if (c < 0) return;
  const QModelIndex i = model()->index(table_row, c);
  // NoUpdate moves the current cell without selecting it alone; the next call selects the whole
  // row.
  selectionModel()->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
  selectionModel()->select(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  setFocus(Qt::MouseFocusReason);
}

// ---- Mouse and keys ----------------------------------------------------------------

void TGrid::mousePressEvent(QMouseEvent* event) {
  // A new press cancels a pending click-to-edit; press_on_current_ is judged before the view moves
  // the current cell, so only a press on the cell already current (or its row in row selection)
  // counts.
  click_edit_.stop();
  const QModelIndex at = indexAt(event->position().toPoint());
  const QModelIndex now = currentIndex();
  press_on_current_ = event->button() == Qt::LeftButton && at.isValid() && now.isValid() &&
                      (at == now || (selectionBehavior() == SelectRows && at.row() == now.row()));
  QTableView::mousePressEvent(event);
}

void TGrid::mouseReleaseEvent(QMouseEvent* event) {
  const QModelIndex at = indexAt(event->position().toPoint());
  const bool on_current = press_on_current_ && event->button() == Qt::LeftButton && at.isValid();
  press_on_current_ = false;
  QTableView::mouseReleaseEvent(event);
  // A click on the current cell opens its editor, unless a double click follows.
  if (on_current && at == currentIndex() && state() != EditingState && (at.flags() & Qt::ItemIsEditable) &&
      !Box_Or_Button(at)) {
    // The edit waits the double-click interval so that a double click, which stops this timer,
    // does not first open an editor.
    click_index_ = at;
    click_edit_.start(QApplication::doubleClickInterval(), this);
  }
}

void TGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  click_edit_.stop();
  const QModelIndex at = indexAt(event->position().toPoint());
  // A double click on a button cell is sent to the delegate, which takes it as a second press; the
  // view's own double-click handling is skipped.
  if (at.isValid() && at.data(Grid_Table::Button_Role).isValid()) {
    QTableView::edit(at, NoEditTriggers, event);  // the button takes it as a press
    return;
  }
  QTableView::mouseDoubleClickEvent(event);
}

void TGrid::timerEvent(QTimerEvent* event) {
  // Two timers share this handler: fit_ runs Fit_Columns, click_edit_ the delayed edit.
  if (event->timerId() == fit_.timerId()) return Fit_Columns();
  if (event->timerId() != click_edit_.timerId()) return QTableView::timerEvent(event);
  click_edit_.stop();
  const QModelIndex at = click_index_;
  // The delayed edit is dropped if the current cell moved or an editor opened in the meantime.
  if (!at.isValid() || at != currentIndex() || state() == EditingState) return;
  QAbstractItemView::edit(at);
  // A list cell opened by the mouse shows its list.
  if (auto* cb = qobject_cast<QComboBox*>(indexWidget(at))) cb->showPopup();
}

// Every editor opened is recorded in open_editor_ and open_index_ for closeEditor and the hide
// calls; its wiring is done once, marked by the grid_wired property, as the view can hand back an
// editor that is already open.
bool TGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  if (!QTableView::edit(index, trigger, event)) return false;
  QWidget* editor = indexWidget(index);
  if (!editor) return true;  // the delegate took the event (a box, a button)
  open_editor_ = editor;
  open_index_ = index;
  if (editor->property("grid_wired").toBool()) return true;
  editor->setProperty("grid_wired", true);
  auto* line = qobject_cast<QLineEdit*>(editor);
  // In an editable list the typed text lives in its line edit, which takes the limit and reports
  // the typing.
  if (auto* cb = qobject_cast<QComboBox*>(editor); cb && cb->isEditable()) line = cb->lineEdit();
  const int col = index.column() + fc_, row = index.row() + 1;
  // A limit of 0 or less means no limit.
  const int max_chars = Column_Max_Chars(col);
  if (line && max_chars > 0) line->setMaxLength(max_chars);
  if (line)
    connect(line, &QLineEdit::textEdited, this, [this, col, row](const QString& text) {
      if (On_Edit_Change) On_Edit_Change(*this, col, row, text.toStdString());
    });
  return true;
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
  // Outside an editor On_Key_Press sees Enter as the character 13 and may set it to 0 to keep the
  // view from acting on it.
  if (enter && On_Key_Press) {
    char key = 13;
    On_Key_Press(*this, key);
    if (key == 0) {
      event->accept();
      return;
    }
  }
  QTableView::keyPressEvent(event);
}

// The view's cursor actions become Cell_Move steps, left and right swapped in right-to-left; Ctrl
// with Home or End goes to the first or last cell. Shown_Cell_After finds the target from the
// current grid cell; no target gives an invalid index and the cursor stays.
QModelIndex TGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  const bool whole = modifiers & Qt::ControlModifier;
  Cell_Move move = Cell_Move::Next;
  switch (action) {
    case MoveLeft: move = isRightToLeft() ? Cell_Move::Right : Cell_Move::Left; break;
    case MoveRight: move = isRightToLeft() ? Cell_Move::Left : Cell_Move::Right; break;
    case MoveUp: move = Cell_Move::Up; break;
    case MoveDown: move = Cell_Move::Down; break;
    case MoveHome: move = whole ? Cell_Move::First : Cell_Move::Row_Start; break;
    case MoveEnd: move = whole ? Cell_Move::Last : Cell_Move::Row_End; break;
    case MovePageUp: move = Cell_Move::Page_Up; break;
    case MovePageDown: move = Cell_Move::Page_Down; break;
    case MoveNext: move = Cell_Move::Next; break;
    case MovePrevious: move = Cell_Move::Previous; break;
  }
  table_->Flush_Rows();
  // A page: the rows the viewport shows, less one kept in sight.
  const int row_height = std::max(verticalHeader()->defaultSectionSize(), 1);
  // E.g. a viewport of 200 pixels with rows of 20 gives a page of 9 rows; never less than 1.
  const int page = std::max(viewport()->height() / row_height - 1, 1);
  int col = Col(), row = Row();
  if (!Shown_Cell_After(*this, move, col, row, page)) return {};
  return Cell_Index(col, row);
}

void TGrid::keyboardSearch(const QString& search) {
  // As the view's own search: the keys typed in quick succession make one
  // text, and a new text, or one key typed again, starts below the current
  // cell; the search wraps at the end and goes down the current column.
  table_->Flush_Rows();
  if (model()->rowCount() == 0 || model()->columnCount() == 0) return;
  const QModelIndex current = currentIndex();
  // A key starts a new search when more than keyboardInputInterval has passed since the last one;
  // restart() both measures and resets that time.
  const bool fresh = !search_time_.isValid() || search_time_.restart() > QApplication::keyboardInputInterval();
  if (!search_time_.isValid()) search_time_.start();
  if (fresh || search.isEmpty())
    search_text_ = search;
  else
    search_text_ += search;
  if (search_text_.isEmpty()) return;
  // A text of one repeated character, such as "ppp", searches for that character alone, stepping
  // to the next match with each press.
  const bool same_key = search_text_.size() > 1 && search_text_.count(search_text_.back()) == search_text_.size();
  const QString text = same_key ? QString(search_text_.front()) : search_text_;
  int col = current.isValid() ? current.column() : 0;
  // The search column must be shown; otherwise the first shown column is searched.
  if (isColumnHidden(col)) {
    int c = -1, r = -1;
    if (!Shown_Cell_After(*this, Cell_Move::First, c, r)) return;
    col = c - fc_;  // the first shown column
  }
  int row = current.isValid() ? current.row() : 0;
  // A new or repeated-key search starts on the row below the current one, wrapping past the last
  // row to row 0 (e.g. row 9 of 10 goes to 0); a continued text checks the current row first.
  if (current.isValid() && (fresh || same_key)) row = (row + 1) % model()->rowCount();
  const QModelIndexList found = model()->match(model()->index(row, col), Qt::DisplayRole, text, -1,
                                               Qt::MatchStartsWith | Qt::MatchWrap);
  for (const QModelIndex& i : found) {
    // Hidden or disabled rows are skipped; the first remaining match becomes current.
    if (isRowHidden(i.row()) || !(i.flags() & Qt::ItemIsEnabled)) continue;
    setCurrentIndex(i);
    return;
  }
}

void TGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  // Enter held back by keyPressEvent acts only when the editor was committed (SubmitModelCache),
  // and only after the close below.
  const bool enter = enter_in_editor_ && hint == QAbstractItemDelegate::SubmitModelCache;
  enter_in_editor_ = false;
  // The edited cell: the editor's own (the current cell may have moved on).
  const QModelIndex edited = editor && editor == open_editor_ ? QModelIndex(open_index_) : currentIndex();
  if (editor == open_editor_) {
    open_editor_ = nullptr;
    open_index_ = QPersistentModelIndex();
  }
  QTableView::closeEditor(editor, hint);
  // On_Cell_Left gets the cell's text after the close, for every close that comes through here, a
  // cancelled one too.
  if (On_Cell_Left && edited.isValid()) {
    const int col = edited.column() + fc_, row = edited.row() + 1;
    On_Cell_Left(*this, col, row, Cells(col, row));
  }
  if (enter && On_Key_Press) {
    char key = 13;
    On_Key_Press(*this, key);
  }
}

bool TGrid::eventFilter(QObject* watched, QEvent* event) {
  // The corner over the row numbers, drawn as a column caption.
  if (corner_shown_ && event->type() == QEvent::Paint && watched->parent() == this &&
      qobject_cast<QAbstractButton*>(watched)) {
    auto* corner = static_cast<QWidget*>(watched);
    QPainter p(corner);
    QStyleOptionHeader opt;
    opt.initFrom(corner);
    opt.state |= QStyle::State_Raised;
    opt.rect = corner->rect();
    opt.position = QStyleOptionHeader::OnlyOneSection;
    opt.text = Q(corner_);
    opt.textAlignment = Qt::AlignCenter;
    p.setFont(horizontalHeader()->font());
    opt.fontMetrics = QFontMetrics(horizontalHeader()->font());
    corner->style()->drawControl(QStyle::CE_Header, &opt, &p, corner);
    return true;
  }
  return QTableView::eventFilter(watched, event);
}

// ---- Optional behaviour -------------------------------------------------------------

void TGrid::Set_Row_Select(bool on) {
  setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

// The font change reaches Grid_Header::changeEvent, which re-fits the captions to the new width.
void TGrid::Set_Bold_Header(bool on) {
  QFont f = horizontalHeader()->font();
  f.setBold(on);
  horizontalHeader()->setFont(f);
}

void TGrid::Set_Centred_Checks(bool on) {
  delegate_->centred = on;
  viewport()->update();
}

void TGrid::Set_Read_Only_Check_Look(bool on) {
  delegate_->read_only_look = on;
  viewport()->update();
}

// The filter is removed first and installed again only when shown, so one call turns the corner
// caption on or off.
void TGrid::Set_Corner_Caption_Shown(bool on) {
  corner_shown_ = on;
  for (QAbstractButton* b : findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly)) {
    b->removeEventFilter(this);
    if (on) b->installEventFilter(this);
    b->update();
  }
  // The row numbers' width depends on the corner caption.
  updateGeometries();
}

void TGrid::Set_No_Fixed_Column() {
  // Only on a grid without table columns yet, as every mapping col - fc_ changes with fc_.
  if (fc_ == 0 || table_->Cols() > 0) return;
  fc_ = 0;
  verticalHeader()->hide();
  row_header_hidden_ = true;
}

void TGrid::Set_Fixed_Column_Width(int width) {
  // A negative width counts as 0; the row numbers can still be wider than this least width.
  verticalHeader()->setMinimumWidth(std::max(width, 0));
  updateGeometries();
}

void TGrid::Set_Cell_Editor_Handler(std::function<Cell_Editor(int col, int row)> handler) {
  cell_editor_ = std::move(handler);
}

Cell_Editor TGrid::Cell_Editor_Of(int col, int row) const {
  // Without a handler every cell gets Default, so the column's editor applies.
  return cell_editor_ ? cell_editor_(col, row) : Cell_Editor();
}

int TGrid::Cell_Font_Style(int col, int row) const {
  // Cells outside the data area report fsPlain and take no style.
  return Data_Cell(col, row) ? table_->Font_Style(row - 1, col - fc_) : fsPlain;
}

void TGrid::Set_Cell_Font_Style(int col, int row, int styles) {
  if (Data_Cell(col, row)) table_->Set_Font_Style(row - 1, col - fc_, styles);
}

void TGrid::Set_Cell_Button(int col, int row, const std::string& caption) {
  if (Data_Cell(col, row)) table_->Set_Button(row - 1, col - fc_, caption);
}

void TGrid::Remove_Cell_Button(int col, int row) {
  if (Data_Cell(col, row)) table_->Remove_Button(row - 1, col - fc_);
}

bool TGrid::Has_Cell_Button(int col, int row) const {
  return Data_Cell(col, row) && table_->Has_Button(row - 1, col - fc_);
}

std::string TGrid::Cell_Button_Caption(int col, int row) const {
  return Data_Cell(col, row) ? table_->Button_Caption(row - 1, col - fc_) : std::string();
}

// Columns left of fc_ take no limit, and Column_Max_Chars reports 0 for them.
void TGrid::Set_Column_Max_Chars(int col, int chars) {
  if (col >= fc_) table_->Set_Max_Chars(col - fc_, chars);
}

int TGrid::Column_Max_Chars(int col) const { return col >= fc_ ? table_->Max_Chars(col - fc_) : 0; }

// ---- Size and cells -------------------------------------------------------------------

int TGrid::RowCount() const { return table_->Rows() + 1; }

// Set_RowCount(0) and Set_RowCount(1) both leave no table rows.
void TGrid::Set_RowCount(int rows) { table_->Set_Rows(std::max(rows - 1, 0)); }

int TGrid::ColCount() const { return table_->Cols() + fc_; }

// Fewer columns than fc_ leave no table columns.
void TGrid::Set_ColCount(int cols) { table_->Set_Cols(std::max(cols, fc_) - fc_); }

// This pair counts the table alone, without the fixed columns and the caption row.
int TGrid::rowCount() const { return table_->Rows(); }

int TGrid::columnCount() const { return table_->Cols(); }

bool TGrid::Data_Cell(int col, int row) const { return col >= fc_ && row >= 1 && Valid_Cell(col, row); }

// An invalid index for the captions, the fixed columns and any cell outside the grid.
QModelIndex TGrid::Cell_Index(int col, int row) const {
  if (!Data_Cell(col, row)) return {};
  table_->Flush_Rows();
  return table_->index(row - 1, col - fc_);
}

std::string TGrid::Cells(int col, int row) const {
  if (!Valid_Cell(col, row)) return {};
  // Row 0 reads captions, corner_ left of fc_; columns left of fc_ read row captions; a cell
  // outside the grid reads "".
  if (row == 0) return col < fc_ ? corner_ : table_->Caption(col - fc_);
  if (col < fc_) return table_->Row_Caption(row - 1);
  return table_->Text(row - 1, col - fc_);
}

void TGrid::Set_Cells(int col, int row, const std::string& text) {
  // Writes to a cell outside the grid are ignored.
  if (!Valid_Cell(col, row)) return;
  if (row == 0) {
    if (col >= fc_) {
      table_->Set_Caption(col - fc_, text);
    } else {
      corner_ = text;
      // The corner is repainted and the row numbers' width refreshed only while the corner caption
      // is shown.
      if (corner_shown_) {
        for (QAbstractButton* b : findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly)) b->update();
        updateGeometries();  // the row numbers are at least as wide as the caption
      }
    }
    return;
  }
  if (col < fc_)
    table_->Set_Row_Caption(row - 1, text);
  else
    table_->Set_Text(row - 1, col - fc_, text);
}

// A Data_Check_Box column reports no separate box: its box is the "Y"/"N" text.
bool TGrid::Has_Check(int col, int row) const {
  return Data_Cell(col, row) && table_->Editor(col - fc_) != Col_Editor::Data_Check_Box &&
         table_->Has_Check(row - 1, col - fc_);
}

bool TGrid::Checked(int col, int row) const { return Has_Check(col, row) && table_->Checked(row - 1, col - fc_); }

void TGrid::Add_Check(int col, int row, bool state) {
  // A Data_Check_Box column takes no extra box, as its text already is one.
  if (!Data_Cell(col, row) || table_->Editor(col - fc_) == Col_Editor::Data_Check_Box) return;
  table_->Set_Check(row - 1, col - fc_, true, state);
}

void TGrid::Remove_Check(int col, int row) {
  // Only an existing box is removed or set; Set_Checked never adds one.
  if (Has_Check(col, row)) table_->Set_Check(row - 1, col - fc_, false, false);
}

void TGrid::Set_Checked(int col, int row, bool state) {
  if (Has_Check(col, row)) table_->Set_Check(row - 1, col - fc_, true, state);
}

Col_Editor TGrid::Column_Editor(int col) const {
  // Columns outside the data area report Text.
  return col >= fc_ && col < ColCount() ? table_->Editor(col - fc_) : Col_Editor::Text;
}

void TGrid::Set_Column_Editor(int col, Col_Editor editor) {
  if (col >= fc_ && col < ColCount()) table_->Set_Editor(col - fc_, editor);
}

std::vector<std::string> TGrid::Combo_Items(int col) const {
  return col >= fc_ && col < ColCount() ? table_->Items(col - fc_) : std::vector<std::string>();
}

void TGrid::Set_Combo_Items(int col, const std::vector<std::string>& items) {
  if (col >= fc_ && col < ColCount()) table_->Set_Items(col - fc_, items);
}

bool TGrid::Read_Only(int col, int row) const {
  if (!Valid_Cell(col, row)) return false;
  // The fixed columns and the caption row are always read-only.
  if (col < fc_ || row == 0) return true;  // the fixed column and the header row
  return table_->Read_Only(row - 1, col - fc_);
}

void TGrid::Set_Read_Only(int col, int row, bool read_only) {
  if (Data_Cell(col, row)) table_->Set_Cell_Read_Only(row - 1, col - fc_, read_only);
}

void TGrid::Set_Column_Read_Only(int col, bool read_only) {
  if (col >= fc_ && col < ColCount()) table_->Set_Column_Read_Only(col - fc_, read_only);
}

bool TGrid::Column_Hidden(int col) const {
  // All columns left of fc_ share one flag, the row numbers'.
  if (col < fc_) return row_header_hidden_;
  return col < ColCount() && isColumnHidden(col - fc_);
}

void TGrid::Set_Column_Hidden(int col, bool hidden) {
  if (col < 0) return;
  if (col < fc_) {
    row_header_hidden_ = hidden;
    verticalHeader()->setHidden(hidden);
  } else if (col < ColCount()) {
    const int c = col - fc_;
    // An editor in the column is dropped first, without commit, and a current cell in it then
    // moves to the nearest shown cell.
    if (hidden && open_editor_ && open_index_.column() == c) Drop_Editor();
    setColumnHidden(c, hidden);
    if (hidden && currentIndex().column() == c) Leave_Hidden_Cell();
    // A column shown again is widened to its caption if it is narrower.
    if (!hidden) Fit_Captions(c, c);
  }
  Schedule_Fit();
}

bool TGrid::Row_Hidden(int row) const { return row >= 1 && row < RowCount() && isRowHidden(row - 1); }

void TGrid::Set_Row_Hidden(int row, bool hidden) {
  // Row 0 and rows outside the grid cannot be hidden.
  if (row < 1 || row >= RowCount()) return;
  table_->Flush_Rows();
  if (hidden && open_editor_ && open_index_.row() == row - 1) Drop_Editor();
  setRowHidden(row - 1, hidden);
  if (hidden && currentIndex().row() == row - 1) Leave_Hidden_Cell();
}

// Closes the open editor without a commit, for a cell about to be hidden.
void TGrid::Drop_Editor() {
  QWidget* editor = open_editor_;
  open_editor_ = nullptr;
  open_index_ = QPersistentModelIndex();
  enter_in_editor_ = false;
  // The view's own close: no commit, and no On_Cell_Left, as the user left nothing.
  QTableView::closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

void TGrid::Leave_Hidden_Cell() {
  int col = Col(), row = Row();
  // With no shown cell left there is no current cell.
  if (Nearest_Shown_Cell(*this, col, row))
    Set_Current(col, row);
  else
    setCurrentIndex(QModelIndex());
}

std::string TGrid::Column_Hint(int col) const {
  if (col < 0) return {};
  // All columns left of fc_ share one hint.
  if (col < fc_) return row_header_hint_;
  return table_->Hint(col - fc_);
}

void TGrid::Set_Column_Hint(int col, const std::string& hint) {
  if (col < 0) return;
  if (col < fc_)
    row_header_hint_ = hint;
  else
    table_->Set_Hint(col - fc_, hint);
}

// 0 for no current cell; row 0 is the caption row, so 0 never names a data cell.
int TGrid::Col() const { return currentIndex().isValid() ? currentIndex().column() + fc_ : 0; }

int TGrid::Row() const { return currentIndex().isValid() ? currentIndex().row() + 1 : 0; }

// Table coordinates, -1 for no current cell.
int TGrid::currentRow() const { return currentIndex().isValid() ? currentIndex().row() : -1; }

int TGrid::currentColumn() const { return currentIndex().isValid() ? currentIndex().column() : -1; }

void TGrid::setCurrentCell(int row, int column) {
  table_->Flush_Rows();
  setCurrentIndex(model()->index(row, column));
}

void TGrid::Set_Current(int col, int row) {
  // A cell outside the data area clears the current cell.
  if (Data_Cell(col, row))
    setCurrentCell(row - 1, col - fc_);
  else
    setCurrentIndex(QModelIndex());
}

int TGrid::Column_Width(int col) const {
  if (col < 0) return 0;
  // Columns left of fc_ report the row numbers' width.
  if (col < fc_) return verticalHeader()->width();
  return col < ColCount() ? columnWidth(col - fc_) : 0;
}

// The asked width is kept as wanted even when the caption forces a wider section, so Fit_Columns
// starts from it; e.g. 30 for a caption needing 50 shows 50.
void TGrid::Set_Column_Width(int col, int width) {
  if (col < fc_ || col >= ColCount()) return;
  const int c = col - fc_;
  width = std::max(width, 0);
  if (static_cast<size_t>(c) >= wanted_width_.size()) wanted_width_.resize(static_cast<size_t>(c) + 1, -1);
  wanted_width_[static_cast<size_t>(c)] = width;
  // A width of 0 keeps the column out of sight, caption or not.
  Set_Section_Width(c, width == 0 ? 0 : std::max(width, Caption_Width(table_->Caption(c))));
  Schedule_Fit();
}

void TGrid::Set_Section_Width(int table_col, int width) {
  // setting_width_ tells the sectionResized handler the change is the program's, so it is not kept
  // as the user's width; an equal width sets nothing.
  if (columnWidth(table_col) == width) return;
  setting_width_ = true;
  setColumnWidth(table_col, width);
  setting_width_ = false;
}

// The resize and the caption widening go past Set_Section_Width, so the sectionResized handler
// records the result in wanted_width_ and sets user_resized_.
void TGrid::Auto_Size_Column(int col) {
  if (col < fc_ || col >= ColCount()) return;
  table_->Flush_Rows();
  const int c = col - fc_;
  resizeColumnToContents(c);
  const int need = Caption_Width(table_->Caption(c));
  if (columnWidth(c) < need) setColumnWidth(c, need);
}

int TGrid::Caption_Width(const std::string& caption) const {
  // Measured in the header's font made bold, so a caption fits when drawn bold.
  return static_cast<const Grid_Header*>(horizontalHeader())->Caption_Width(Q(caption));
}

int TGrid::Caption_Width(int col) const {
  if (col < 0 || col >= ColCount()) return 0;
  // The fixed columns need the corner caption's width only while it is shown.
  return col < fc_ ? (corner_shown_ ? Caption_Width(corner_) : 0) : Caption_Width(table_->Caption(col - fc_));
}

// Only widens: a shown column narrower than its caption grows, and a column of width 0 stays out
// of sight.
void TGrid::Fit_Captions(int first, int last) {
  for (int c = std::max(first, 0); c <= last && c < table_->Cols(); ++c) {
    const int need = Caption_Width(table_->Caption(c));
    const int w = columnWidth(c);
    if (w > 0 && w < need) Set_Section_Width(c, need);
  }
  Schedule_Fit();
}

int TGrid::Contents_Width(int col) const {
  // Outside the data area only the caption counts.
  if (col < fc_ || col >= ColCount()) return Caption_Width(col);
  const int c = col - fc_;
  int best = Caption_Width(table_->Caption(c));
  QStyleOptionViewItem opt;
  initViewItemOption(&opt);
  const bool boxes = table_->Editor(c) == Col_Editor::Data_Check_Box;  // the same box in every row
  // A plain text needs its advance and the item's text margins, as the
  // delegate lays it out; boxes, buttons and styled texts ask the delegate.
  const QFontMetrics fm(font());
  const int margins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
  // No character is wider than this: a text of fewer bytes than the widest
  // text so far needs, at this width each, cannot be wider and is not measured.
  const int widest_char = std::max(fm.maxWidth(), 1);
  int text = 0;
  const int rows = table_->rowCount();
  for (int r = 0; r < rows; ++r) {
    if (isRowHidden(r)) continue;
    const std::string& t = table_->Text(r, c);
    const bool plain = !boxes && !table_->Has_Check(r, c) && !table_->Has_Button(r, c) && !table_->Font_Style(r, c);
    if (plain) {
      // E.g. with widest_char 12 and 300 so far, a text of 20 bytes (at most 240) is skipped and
      // one of 30 bytes is measured.
      if (static_cast<int64_t>(t.size()) * widest_char > text)
        text = std::max(text, fm.horizontalAdvance(QString::fromStdString(t)));
      continue;
    }
    // Boxes, buttons and styled texts take the delegate's size hint, margins included.
    best = std::max(best, itemDelegate()->sizeHint(opt, table_->index(r, c)).width());
    // In a box column every row gives the same size, so one row is enough.
    if (boxes) break;
  }
  // The margins are added once to the widest plain text: e.g. a focus-frame margin of 2 gives 6,
  // so a text of 80 needs 86.
  return text > 0 ? std::max(best, text + margins) : best;
}

// Fits run on a zero-delay timer, so many changes in one pass of the event loop give one fit; a
// hidden grid schedules none and fits from showEvent. A Program cause clears user_resized_.
void TGrid::Schedule_Fit(Fit_Cause cause) {
  if (cause == Fit_Cause::Program) user_resized_ = false;
  // A column the user widened past the grid shows its scroll bar; the
  // narrower viewport that follows does not narrow the other columns.
  if (cause == Fit_Cause::Scroll_Bars && user_resized_) return;
  if (isVisible()) fit_.start(0, this);
}

void TGrid::showEvent(QShowEvent* event) {
  QTableView::showEvent(event);
  Schedule_Fit();
}

void TGrid::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  // Only a change of width can change the fit.
  if (event->size().width() != event->oldSize().width()) Schedule_Fit(Fit_Cause::Grid_Resized);
}

bool TGrid::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::Resize) {
    const auto* e = static_cast<QResizeEvent*>(event);
    // The viewport narrows or widens when the vertical scroll bar appears or goes.
    if (e->size().width() != e->oldSize().width()) Schedule_Fit(Fit_Cause::Scroll_Bars);
  }
  return QTableView::viewportEvent(event);
}

// Narrows columns to fit the viewport when their total is wider, and never widens one; a stretched
// last section leaves the fitting to Qt.
void TGrid::Fit_Columns() {
  fit_.stop();
  QHeaderView* h = horizontalHeader();
  if (h->stretchLastSection()) return;
  const int n = table_->Cols();
  if (wanted_width_.size() < static_cast<size_t>(n)) wanted_width_.resize(static_cast<size_t>(n), -1);
  struct Col {
    int c, base, caption, width;
  };
  std::vector<Col> cols;
  int total = 0;
  for (int c = 0; c < n; ++c) {
    if (isColumnHidden(c)) continue;
    int& wanted = wanted_width_[static_cast<size_t>(c)];
    // A column with no wanted width yet adopts its current width.
    if (wanted < 0) wanted = columnWidth(c);
    if (wanted == 0) continue;  // a column kept out of sight
    const int caption = Caption_Width(table_->Caption(c));
    // Each shown column starts at its wanted width, but never narrower than its caption.
    const int base = std::max(wanted, caption);
    cols.push_back({c, base, caption, base});
    total += base;
  }
  const int over = total - viewport()->width();
  if (over > 0) {
    // The room the captions leave: the cells are measured only when that
    // could make room enough, column by column from the one with the most
    // room, until the columns measured make room enough; those give it, in
    // proportion to their room.
    int spare = 0;
    std::vector<size_t> order;
    for (size_t i = 0; i < cols.size(); ++i) {
      if (cols[i].base == cols[i].caption) continue;
      spare += cols[i].base - cols[i].caption;
      order.push_back(i);
    }
    // Measuring cells is costly, so it is skipped when even cutting every column down to its
    // caption could not make room; then no column narrows.
    if (spare >= over) {
      std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return cols[a].base - cols[a].caption > cols[b].base - cols[b].caption;
      });
      std::vector<int> room(cols.size(), 0);
      spare = 0;
      // Columns are measured in order of most room and measuring stops once there is room enough;
      // the unmeasured keep room 0 and are not cut.
      for (size_t i : order) {
        room[i] = std::max(0, cols[i].base - Contents_Width(cols[i].c + fc_));
        spare += room[i];
        if (spare >= over) break;
      }
      // When the measured contents leave too little room, the columns stay at their starting
      // widths.
      if (spare >= over) {
        int given = 0;
        for (size_t i = 0; i < cols.size(); ++i) {
          // Cuts follow each column's share of the room, rounded down; e.g. over 10 with rooms 20
          // and 10 (spare 30) cuts 6 and 3, and the loop below takes the last pixel from the first
          // column with room left.
          const int cut = static_cast<int>(static_cast<int64_t>(over) * room[i] / spare);
          cols[i].width -= cut;
          room[i] -= cut;
          given += cut;
        }
        for (size_t i = 0; given < over && i < cols.size(); ++i)
          if (room[i] > 0) --cols[i].width, ++given;
      }
    }
  }
  // Equal widths are skipped by Set_Section_Width, and none of these writes counts as the user's.
  for (const Col& k : cols) Set_Section_Width(k.c, k.width);
}

int TGrid::Cell_Colour(int col, int row) const {
  // Cells outside the data area report -1 and take no colour.
  return Data_Cell(col, row) ? table_->Colour(row - 1, col - fc_) : -1;
}

void TGrid::Set_Cell_Colour(int col, int row, int rgb) {
  if (Data_Cell(col, row)) table_->Set_Colour(row - 1, col - fc_, rgb);
}

// Calls nest: painting is off from the outermost Begin_Update to its matching End_Update, and each
// call pairs with the table's Begin_Batch and End_Batch.
void TGrid::Begin_Update() {
  if (update_depth_++ == 0) setUpdatesEnabled(false);
  table_->Begin_Batch();
}

void TGrid::End_Update() {
  // An End_Update without a Begin_Update does nothing.
  if (update_depth_ == 0) return;
  table_->End_Batch();
  if (--update_depth_ == 0) setUpdatesEnabled(true);
}

}  // namespace plat
