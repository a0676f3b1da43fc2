#pragma once
// Typing into an editor's grid widget as a user does: text through the
// cell's line editor, a pick from a drop-down list, a click on a check box.
// Cells are addressed as the grid's (column, row), row 1 the first rule.
// Grids without a fixed column are addressed the same way (their column 0 is data).

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <string>

#include "platform/Grid.h"
#include "support/Test_Support.h"

namespace ruletest {

// The table option "Jump into next field in the tables by pressing the Enter
// Key" on while it lives.
struct Enter_Jump_On {
  Enter_Jump_On() { Enable_Jump_Field_Tables = true; }
  ~Enter_Jump_On() { Enable_Jump_Field_Tables = false; }
  Enter_Jump_On(const Enter_Jump_On&) = delete;
  Enter_Jump_On& operator=(const Enter_Jump_On&) = delete;
};

// The table column of the grid's column `col`.
inline int Table_Col(const plat::TGrid* g, int col) { return col - (g->Has_Fixed_Column() ? 1 : 0); }

inline QWidget* Open_Cell_Editor(plat::TGrid* g, int col, int row) {
  if (QWidget* open = g->indexWidget(g->Cell_Index(col, row))) return open;  // Tab opened it already
  g->Set_Current(col, row);
  g->edit(g->Cell_Index(col, row));
  // The cell's editor, taken before anything can move the focus away.
  if (QWidget* ed = g->indexWidget(g->Cell_Index(col, row))) return ed;
  QApplication::processEvents();
  return QApplication::focusWidget();
}

// Whether the cell ends with `text` once its editor has committed: the commit
// may come a little later (it is queued), and a refused text never comes, so
// this waits until the cell holds the text or its editor is gone.
inline bool Settles_To(plat::TGrid* g, int col, int row, const std::string& text) {
  (void)QTest::qWaitFor(
      [&] { return g->Cells(col, row) == text || g->indexWidget(g->Cell_Index(col, row)) == nullptr; },
      testsupport::Hang_Guard_Ms);
  return g->Cells(col, row) == text;
}

// Types `text` over the cell's content and confirms with Enter (a text cell,
// or the text field of an editable drop-down).
inline bool Type_Cell(plat::TGrid* g, int col, int row, const std::string& text) {
  QWidget* opened = Open_Cell_Editor(g, col, row);
  auto* ed = qobject_cast<QLineEdit*>(opened);
  if (auto* cb = qobject_cast<QComboBox*>(opened); cb && cb->isEditable()) ed = cb->lineEdit();
  if (!ed) return false;
  ed->selectAll();
  QTest::keyClicks(ed, QString::fromStdString(text));
  QTest::keyClick(ed, Qt::Key_Return);
  QApplication::processEvents();
  return Settles_To(g, col, row, text);
}

// Picks `item` in the cell's drop-down list.
inline bool Pick_Cell(plat::TGrid* g, int col, int row, const std::string& item) {
  auto* cb = qobject_cast<QComboBox*>(Open_Cell_Editor(g, col, row));
  if (!cb) return false;
  const int i = cb->findText(QString::fromStdString(item));
  if (i < 0) return false;
  cb->setCurrentIndex(i);
  QTest::keyClick(cb, Qt::Key_Return);
  QApplication::processEvents();
  return Settles_To(g, col, row, item);
}

// Ticks the cell's check box as a click on it does.
inline bool Tick_Cell(plat::TGrid* g, int col, int row) {
  g->model()->setData(g->Cell_Index(col, row), Qt::Checked, Qt::CheckStateRole);
  return g->Cells(col, row) == "Y";
}

// Ticks or unticks the cell's check box as a click on it does: a data check
// box ("Y" / "N" column) or the cell's own box.
inline bool Set_Box(plat::TGrid* g, int col, int row, bool on) {
  g->model()->setData(g->Cell_Index(col, row), on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
  return g->Has_Check(col, row) ? g->Checked(col, row) == on : g->Cells(col, row) == (on ? "Y" : "N");
}

// A mouse click in the middle of the cell.
inline void Click_Cell(plat::TGrid* g, int col, int row) {
  const QModelIndex i = g->Cell_Index(col, row);
  g->scrollTo(i);
  QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, g->visualRect(i).center());
}

// A mouse double click in the middle of the cell (the grid's window shown).
inline void Double_Click_Cell(plat::TGrid* g, int col, int row) {
  QTest::qWaitForWindowExposed(g->window());
  const QModelIndex i = g->Cell_Index(col, row);
  g->scrollTo(i);
  const QPoint p = g->visualRect(i).center();
  // A widget's double click arrives after the press of its first click.
  QTest::mousePress(g->viewport(), Qt::LeftButton, Qt::NoModifier, p);
  QTest::mouseRelease(g->viewport(), Qt::LeftButton, Qt::NoModifier, p);
  QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, p);
  QApplication::processEvents();
}

// A mouse double click on the caption of column `col` (the grid's window shown).
inline void Double_Click_Caption(plat::TGrid* g, int col) {
  (void)QTest::qWaitForWindowExposed(g->window());
  QHeaderView* h = g->horizontalHeader();
  QTest::mouseDClick(h->viewport(), Qt::LeftButton, Qt::NoModifier,
                     QPoint(h->sectionViewportPosition(Table_Col(g, col)) + 5, h->height() / 2));
  QApplication::processEvents();
}

// A mouse click on the row number of grid row `row` (column 0; the grid's window shown).
inline void Click_Row_Number(plat::TGrid* g, int row) {
  (void)QTest::qWaitForWindowExposed(g->window());
  QHeaderView* h = g->verticalHeader();
  g->scrollTo(g->model()->index(row - 1, 0));
  const QPoint p(h->width() / 2, h->sectionViewportPosition(row - 1) + h->sectionSize(row - 1) / 2);
  QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier, p);
}

// The open drop-down of cell (col, row), once its list shows (null if none
// shows within the hang guard).
inline QComboBox* Open_List_Of(plat::TGrid* g, int col, int row) {
  QComboBox* cb = nullptr;
  (void)QTest::qWaitFor(
      [&] {
        cb = qobject_cast<QComboBox*>(g->indexWidget(g->Cell_Index(col, row)));
        return cb && cb->view()->isVisible();
      },
      testsupport::Hang_Guard_Ms);
  return cb && cb->view()->isVisible() ? cb : nullptr;
}

// Picks `item` in the list of cell (col, row) with the mouse, as a user
// does: a click makes the cell current, a click on the current cell opens
// its list, a click on the item picks it and closes the cell's editor.
inline bool Mouse_Pick_Cell(plat::TGrid* g, int col, int row, const std::string& item) {
  if (!QTest::qWaitForWindowExposed(g->window())) return false;
  if (g->Cell_Index(col, row) != g->currentIndex()) Click_Cell(g, col, row);
  Click_Cell(g, col, row);
  QComboBox* cb = Open_List_Of(g, col, row);
  if (!cb) return false;
  const int i = cb->findText(QString::fromStdString(item));
  if (i < 0) return false;
  QAbstractItemView* list = cb->view();
  list->scrollTo(list->model()->index(i, 0));
  const QPoint p = list->visualRect(list->model()->index(i, 0)).center();
  QTest::mouseMove(list->viewport(), p);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, p);
  return QTest::qWaitFor(
      [&] { return g->Cells(col, row) == item && g->indexWidget(g->Cell_Index(col, row)) == nullptr; }, testsupport::Hang_Guard_Ms);
}

// Chooses `item` in the list of cell (col, row) with the keyboard alone, as
// a user going along the row: F2 opens the cell before it (col - 1), Tab
// moves into the list, the arrow keys move to the item, Tab commits it.
inline bool Tab_Into_And_Choose(plat::TGrid* g, int col, int row, const std::string& item) {
  g->setFocus();
  g->Set_Current(col - 1, row);
  QTest::keyClick(g, Qt::Key_F2);
  QWidget* before = g->indexWidget(g->Cell_Index(col - 1, row));
  if (!before) return false;
  QTest::keyClick(before, Qt::Key_Tab);
  auto* cb = qobject_cast<QComboBox*>(g->indexWidget(g->Cell_Index(col, row)));
  if (!cb) return false;
  const int target = cb->findText(QString::fromStdString(item));
  if (target < 0) return false;
  for (int n = 0; cb->currentIndex() != target && n <= cb->count(); ++n)
    QTest::keyClick(cb, cb->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
  QTest::keyClick(cb, Qt::Key_Tab);
  return QTest::qWaitFor([&] { return g->Cells(col, row) == item; }, testsupport::Hang_Guard_Ms);
}

// The first data row whose cell in column `col` reads `text` (-1: none).
inline int Row_Of(const plat::Grid_Model& g, int col, const std::string& text) {
  for (int r = 1; r < g.RowCount(); ++r)
    if (g.Cells(col, r) == text) return r;
  return -1;
}

}  // namespace ruletest
