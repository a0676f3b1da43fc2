#pragma once
// Typing into an editor's grid widget as a user does: text through the
// cell's line editor, a pick from a drop-down list, a click on a check box.
// Cells are addressed as the grid's (column, row), row 1 the first rule.
// Grids without a fixed column are addressed the same way (their column 0 is data).

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <string>

#include "platform/Grid.h"

namespace ruletest {

// The table column of the grid's column `col`.
inline int Table_Col(const plat::TGrid* g, int col) { return col - (g->Has_Fixed_Column() ? 1 : 0); }

inline QWidget* Open_Cell_Editor(plat::TGrid* g, int col, int row) {
  g->setCurrentCell(row - 1, Table_Col(g, col));
  g->editItem(g->item(row - 1, Table_Col(g, col)));
  // The cell's editor, taken before anything can move the focus away.
  if (QWidget* ed = g->indexWidget(g->model()->index(row - 1, Table_Col(g, col)))) return ed;
  QApplication::processEvents();
  return QApplication::focusWidget();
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
  // The commit may come a little later (it is queued).
  return QTest::qWaitFor([&] { return g->Cells(col, row) == text; }, 500);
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
  return QTest::qWaitFor([&] { return g->Cells(col, row) == item; }, 500);
}

// Ticks the cell's check box as a click on it does.
inline bool Tick_Cell(plat::TGrid* g, int col, int row) {
  g->item(row - 1, Table_Col(g, col))->setCheckState(Qt::Checked);
  return g->Cells(col, row) == "Y";
}

// Ticks or unticks the cell's check box as a click on it does: a data check
// box ("Y" / "N" column) or the cell's own box.
inline bool Set_Box(plat::TGrid* g, int col, int row, bool on) {
  g->item(row - 1, Table_Col(g, col))->setCheckState(on ? Qt::Checked : Qt::Unchecked);
  return g->Has_Check(col, row) ? g->Checked(col, row) == on : g->Cells(col, row) == (on ? "Y" : "N");
}

// A mouse click in the middle of the cell.
inline void Click_Cell(plat::TGrid* g, int col, int row) {
  QTableWidgetItem* it = g->item(row - 1, Table_Col(g, col));
  g->scrollToItem(it);
  QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, g->visualItemRect(it).center());
}

// A mouse double click in the middle of the cell (the grid's window shown).
inline void Double_Click_Cell(plat::TGrid* g, int col, int row) {
  QTest::qWaitForWindowExposed(g->window());
  QTableWidgetItem* it = g->item(row - 1, Table_Col(g, col));
  g->scrollToItem(it);
  const QPoint p = g->visualItemRect(it).center();
  // A widget's double click arrives after the press of its first click.
  QTest::mousePress(g->viewport(), Qt::LeftButton, Qt::NoModifier, p);
  QTest::mouseRelease(g->viewport(), Qt::LeftButton, Qt::NoModifier, p);
  QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, p);
  QApplication::processEvents();
}

// The first data row whose cell in column `col` reads `text` (-1: none).
inline int Row_Of(const plat::Grid_Model& g, int col, const std::string& text) {
  for (int r = 1; r < g.RowCount(); ++r)
    if (g.Cells(col, r) == text) return r;
  return -1;
}

}  // namespace ruletest
