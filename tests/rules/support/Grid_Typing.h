#pragma once
// Typing into an editor's grid widget as a user does: text through the
// cell's line editor, a pick from a drop-down list, a click on a check box.
// Cells are addressed as the grid's (column, row), row 1 the first rule.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <string>

#include "platform/Grid.h"

namespace ruletest {

inline QWidget* Open_Cell_Editor(plat::TGrid* g, int col, int row) {
  g->setCurrentCell(row - 1, col - 1);
  g->editItem(g->item(row - 1, col - 1));
  QApplication::processEvents();
  return QApplication::focusWidget();
}

// Types `text` over the cell's content and confirms with Enter.
inline bool Type_Cell(plat::TGrid* g, int col, int row, const std::string& text) {
  auto* ed = qobject_cast<QLineEdit*>(Open_Cell_Editor(g, col, row));
  if (!ed) return false;
  ed->selectAll();
  QTest::keyClicks(ed, QString::fromStdString(text));
  QTest::keyClick(ed, Qt::Key_Return);
  QApplication::processEvents();
  return g->Cells(col, row) == text;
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
  return g->Cells(col, row) == item;
}

// Ticks the cell's check box as a click on it does.
inline bool Tick_Cell(plat::TGrid* g, int col, int row) {
  g->item(row - 1, col - 1)->setCheckState(Qt::Checked);
  return g->Cells(col, row) == "Y";
}

}  // namespace ruletest
