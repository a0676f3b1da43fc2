// Enter and header double-click on the grid widget, driven by key and mouse
// events, with the user's two table options.

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <memory>

#include "platform/Grid.h"
#include "common/Grid_Rows.h"
#include "common/UComon.h"

using plat::TGrid;

namespace {

// Creates the one QApplication that every test in this binary shares, before any widget exists,
// and destroys it after the last test.
class Qt_Environment : public testing::Environment {
 public:
  void SetUp() override {
    // Uses the offscreen platform only when none is set, so the tests run without a display and an
    // explicit choice still wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps the argc reference and argv pointer for its whole lifetime, so both are
    // static rather than locals of SetUp.
    static int argc = 1;
    static char name[] = "grid_rows_events_test";
    static char* argv[] = {name, nullptr};
    app_ = std::make_unique<QApplication>(argc, argv);
  }
  void TearDown() override { app_.reset(); }

 private:
  std::unique_ptr<QApplication> app_;
};
// Registering during static initialisation puts the environment in place before any test runs;
// Google Test takes ownership of the object.
const auto* const qt_env = testing::AddGlobalTestEnvironment(new Qt_Environment);

void Press(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  // A Return or Enter press carries carriage-return text, as a real keyboard does; other keys send
  // no text.
  QKeyEvent press(QEvent::KeyPress, key, mods, key == Qt::Key_Return || key == Qt::Key_Enter ? "\r" : "");
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, mods);
  QApplication::sendEvent(w, &release);
  QApplication::processEvents();
}

// Sends the press, release, double-click, release sequence that a real double-click produces, at
// one widget-local point and its global equivalent.
void Double_Click(QWidget* w, QPoint p) {
  const QPointF lp(p);
  const QPointF gp(w->mapToGlobal(p));
  QMouseEvent press(QEvent::MouseButtonPress, lp, gp, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, lp, gp, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &release);
  QMouseEvent dbl(QEvent::MouseButtonDblClick, lp, gp, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &dbl);
  QMouseEvent release2(QEvent::MouseButtonRelease, lp, gp, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &release2);
  QApplication::processEvents();
}

// 0 row number, 1 to 5 data columns, 3 hidden; 3 rule rows.
std::unique_ptr<TGrid> Make_Grid() {
  auto g = std::make_unique<TGrid>(6, 4);
  g->Set_Column_Hidden(3, true);
  Grid_Use_Events(*g);
  g->resize(600, 300);
  g->show();
  QApplication::processEvents();
  return g;
}

// With the jump option on, the cell editor opened on column 2 of row 2 (null if none opened).
QLineEdit* Edit_Cell_2_2(TGrid* g) {
  // Turns the jump option on by itself; Grid_Events::TearDown turns it off again.
  Enable_Jump_Field_Tables = true;
  g->Set_Current(2, 2);
  g->edit(g->Cell_Index(2, 2));
  QApplication::processEvents();
  return g->findChild<QLineEdit*>();
}

class Grid_Events : public testing::Test {
 protected:
  // Both options are globals, so they are reset after every test to keep one test's setting from
  // reaching the next.
  void TearDown() override {
    Enable_Jump_Field_Tables = false;
    Double_Click_Auto_Size = false;
  }
};

}  // namespace

TEST_F(Grid_Events, EnterMovesToNextShownCell) {
  auto g = Make_Grid();
  Enable_Jump_Field_Tables = true;
  struct Step {
    int col, row;
  } path[] = {{2, 1}, {4, 1}, {5, 1}, {1, 2}};
  g->Set_Current(1, 1);
  for (const auto& s : path) {
    Press(g.get(), Qt::Key_Return);
    EXPECT_EQ(g->Col(), s.col);
    EXPECT_EQ(g->Row(), s.row);
  }
  // Last shown column of the last row: back to column 1 of row 1.
  g->Set_Current(5, 3);
  Press(g.get(), Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(g->Col(), 1);
  EXPECT_EQ(g->Row(), 1);
}

TEST_F(Grid_Events, EnterInCellEditorCommitsAndMoves) {
  auto g = Make_Grid();
  auto* ed = Edit_Cell_2_2(g.get());
  ASSERT_NE(ed, nullptr);
  ed->setText("40001");
  // The key goes to the editor, not the grid: Enter must commit "40001" to the cell and still jump
  // from column 2 over hidden column 3 to column 4.
  Press(ed, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(g->Cells(2, 2), "40001");
  EXPECT_EQ(g->Col(), 4);
  EXPECT_EQ(g->Row(), 2);
}

TEST_F(Grid_Events, EnterWithOptionOffStays) {
  auto g = Make_Grid();
  g->Set_Current(2, 2);
  Press(g.get(), Qt::Key_Return);
  EXPECT_EQ(g->Col(), 2);
  EXPECT_EQ(g->Row(), 2);
}

TEST_F(Grid_Events, HeaderDoubleClickFitsColumnOnlyWithOption) {
  for (bool option : {true, false}) {
    auto g = Make_Grid();
    g->Set_Cells(2, 2, "a text far wider than the narrow column it sits in");
    g->Set_Column_Width(2, 30);
    Double_Click_Auto_Size = option;
    QHeaderView* h = g->horizontalHeader();
    // Double-clicks 10 pixels into header section 1, halfway down the header; with the option on,
    // the narrowed column must widen past 100 to fit its long text.
    Double_Click(h->viewport(), QPoint(h->sectionViewportPosition(1) + 10, h->height() / 2));
    if (option)
      EXPECT_GT(g->Column_Width(2), 100);
    else
      EXPECT_EQ(g->Column_Width(2), 30);
  }
}

TEST_F(Grid_Events, DataCellDoubleClickNeverResizes) {
  auto g = Make_Grid();
  g->Set_Cells(2, 2, "a text far wider than the narrow column it sits in");
  g->Set_Column_Width(2, 30);
  Double_Click_Auto_Size = true;
  const QRect cell = g->visualRect(g->Cell_Index(2, 2));
  // Double-clicks the centre of a data cell with the option on; only a header double-click may fit
  // the column.
  Double_Click(g->viewport(), cell.center());
  EXPECT_EQ(g->Column_Width(2), 30);
}

TEST_F(Grid_Events, LeavingAnEditorWithoutEnterDoesNotJump) {
  auto g = Make_Grid();
  auto* ed = Edit_Cell_2_2(g.get());
  ASSERT_NE(ed, nullptr);
  ed->setText("7");
  // Moving to another cell keeps the editor's text, but because no Enter was pressed, no jump
  // follows.
  g->Set_Current(2, 3);  // another row chosen while editing
  QApplication::processEvents();
  EXPECT_EQ(g->Cells(2, 2), "7");
  EXPECT_EQ(g->Col(), 2);
  EXPECT_EQ(g->Row(), 3);
}
