// The keyboard on a grid with hidden rows and columns: Enter's jump, Tab,
// Shift+Tab, the arrows, Home, End (with and without Ctrl), PageUp and
// PageDown, on a cell and in a cell's editor, never make a hidden cell
// current, on grids with and without the fixed row-number column.

#include <QLineEdit>
#include <QtTest>
#include <vector>

#include "support/Qt_Test_Main.h"
#include "platform/Grid.h"

using plat::TGrid;

namespace {

// Six data columns from the first data column F: F, F+3 and F+5 hidden (the
// first, one in the middle, the last); rows 1 to 7: 1, 4 and 7 hidden.
// Shown: columns F+1, F+2, F+4; rows 2, 3, 5, 6.
constexpr int Data_Cols = 6;
constexpr int Rows = 8;
const int Hidden_Cols[] = {0, 3, 5};  // offsets from F
const int Hidden_Rows[] = {1, 4, 7};

struct Key {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers mods;
};
const Key Keys[] = {
    {"Enter", Qt::Key_Return, Qt::NoModifier},        {"Tab", Qt::Key_Tab, Qt::NoModifier},
    {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier}, {"Left", Qt::Key_Left, Qt::NoModifier},
    {"Right", Qt::Key_Right, Qt::NoModifier},          {"Up", Qt::Key_Up, Qt::NoModifier},
    {"Down", Qt::Key_Down, Qt::NoModifier},            {"Home", Qt::Key_Home, Qt::NoModifier},
    {"End", Qt::Key_End, Qt::NoModifier},              {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier},
    {"Ctrl+End", Qt::Key_End, Qt::ControlModifier},    {"PageUp", Qt::Key_PageUp, Qt::NoModifier},
    {"PageDown", Qt::Key_PageDown, Qt::NoModifier},
};

const Key& Key_Named(const char* name) {
  for (const Key& k : Keys)
    if (QByteArray(k.name) == name) return k;
  qFatal("no key %s", name);
}

struct Grid_Under_Test {
  TGrid g;
  int f = 1;  // the first data column
  explicit Grid_Under_Test(bool fixed_column) {
    if (!fixed_column) g.Set_No_Fixed_Column();
    f = g.Fixed_Col_Count();
    g.Set_ColCount(f + Data_Cols);
    g.Set_RowCount(Rows);
    for (int c = 0; c < Data_Cols; ++c) g.Set_Cells(f + c, 0, "Column " + std::to_string(c));
    for (int r = 1; r < Rows; ++r)
      for (int c = 0; c < Data_Cols; ++c) g.Set_Cells(f + c, r, std::to_string(r) + "." + std::to_string(c));
    for (int c : Hidden_Cols) g.Set_Column_Hidden(f + c, true);
    for (int r : Hidden_Rows) g.Set_Row_Hidden(r, true);
    g.resize(700, 400);
    g.show();
    g.setFocus();
  }
  bool Hidden_Now() const { return g.Column_Hidden(g.Col()) || g.Row_Hidden(g.Row()); }
};

void Press(TGrid& g, const Key& k) {
  QWidget* target = g.viewport()->findChild<QLineEdit*>();  // an open editor takes the key
  QTest::keyClick(target ? target : static_cast<QWidget*>(&g), k.key, k.mods);
}

}  // namespace

class Tst_Grid_Keys : public QObject {
  Q_OBJECT
 private slots:
  void init() { Enable_Jump_Field_Tables = true; }
  void cleanup() { Enable_Jump_Field_Tables = false; }

  void keys_reach_the_expected_shown_cell_data() {
    QTest::addColumn<bool>("fixed_column");
    QTest::addColumn<QByteArray>("key");
    // Data column offsets from F and rows, before and after the key.
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("to_col");
    QTest::addColumn<int>("to_row");
    struct Case {
      const char* what;
      const char* key;
      int col, row, to_col, to_row;
    } cases[] = {
        {"over the hidden middle column", "Enter", 2, 2, 4, 2},
        {"last shown column: first shown of the next shown row, over row 4", "Enter", 4, 3, 1, 5},
        {"last shown cell wraps to the first, over hidden row 1 and column F", "Enter", 4, 6, 1, 2},
        {"from a hidden cell the program made current", "Enter", 3, 4, 1, 5},
        {"over the hidden middle column", "Tab", 2, 5, 4, 5},
        {"last shown cell wraps to the first", "Tab", 4, 6, 1, 2},
        {"first shown cell wraps to the last, over hidden row 7 and the last column", "Shift+Tab", 1, 2, 4, 6},
        {"first shown column: last shown of the row above, over row 4", "Shift+Tab", 1, 5, 4, 3},
        {"over the hidden middle column", "Shift+Tab", 4, 3, 2, 3},
        {"over the hidden middle column", "Right", 2, 3, 4, 3},
        {"last shown column stays", "Right", 4, 3, 4, 3},
        {"over the hidden middle column", "Left", 4, 3, 2, 3},
        {"first shown column stays (column F hidden)", "Left", 1, 3, 1, 3},
        {"over hidden row 4", "Down", 2, 3, 2, 5},
        {"last shown row stays (row 7 hidden)", "Down", 2, 6, 2, 6},
        {"over hidden row 4", "Up", 2, 5, 2, 3},
        {"first shown row stays (row 1 hidden)", "Up", 2, 2, 2, 2},
        {"from a hidden cell", "Down", 3, 4, 4, 5},
        {"first shown column", "Home", 4, 5, 1, 5},
        {"last shown column", "End", 1, 5, 4, 5},
        {"first shown cell", "Ctrl+Home", 4, 6, 1, 2},
        {"last shown cell", "Ctrl+End", 1, 2, 4, 6},
        {"last shown row", "PageDown", 2, 2, 2, 6},
        {"first shown row", "PageUp", 2, 6, 2, 2},
    };
    for (bool fixed : {true, false})
      for (const Case& c : cases)
        QTest::addRow("%s %s: %s", fixed ? "fixed column," : "no fixed column,", c.key, c.what)
            << fixed << QByteArray(c.key) << c.col << c.row << c.to_col << c.to_row;
  }
  void keys_reach_the_expected_shown_cell() {
    QFETCH(bool, fixed_column);
    QFETCH(QByteArray, key);
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(int, to_col);
    QFETCH(int, to_row);
    Grid_Under_Test t(fixed_column);
    t.g.Set_Current(t.f + col, row);
    QCOMPARE(t.g.Col(), t.f + col);
    Press(t.g, Key_Named(key.constData()));
    QCOMPARE(t.g.Col(), t.f + to_col);
    QCOMPARE(t.g.Row(), to_row);
  }

  // Every key from every cell, shown or hidden: the cell reached is shown.
  void no_key_makes_a_hidden_cell_current() {
    for (bool fixed : {true, false}) {
      Grid_Under_Test t(fixed);
      for (const Key& k : Keys)
        for (int r = 1; r < Rows; ++r)
          for (int c = 0; c < Data_Cols; ++c) {
            t.g.Set_Current(t.f + c, r);
            Press(t.g, k);
            QVERIFY2(!t.Hidden_Now() && t.g.Row() >= 1,
                     qPrintable(QString("%1 from (%2, %3) reached (%4, %5)")
                                    .arg(k.name)
                                    .arg(c)
                                    .arg(r)
                                    .arg(t.g.Col() - t.f)
                                    .arg(t.g.Row())));
          }
    }
  }

  // Tab, Shift+Tab and Enter pressed in an open editor commit it and move
  // on to a shown cell: from the last shown cell to the first and back.
  void keys_in_a_cell_editor_skip_hidden_cells() {
    struct Case {
      const char* key;
      int col, row, to_col, to_row;
    } cases[] = {
        {"Enter", 4, 6, 1, 2}, {"Tab", 4, 6, 1, 2}, {"Shift+Tab", 1, 2, 4, 6}, {"Enter", 2, 3, 4, 3}, {"Tab", 4, 3, 1, 5},
    };
    for (bool fixed : {true, false}) {
      for (const Case& c : cases) {
        Grid_Under_Test t(fixed);
        t.g.Set_Current(t.f + c.col, c.row);
        t.g.edit(t.g.Cell_Index(t.f + c.col, c.row));
        QVERIFY(t.g.viewport()->findChild<QLineEdit*>() != nullptr);
        Press(t.g, Key_Named(c.key));
        // Enter's commit is queued: the move follows it.
        QTRY_VERIFY(t.g.Col() != t.f + c.col || t.g.Row() != c.row);
        QCOMPARE(t.g.Col(), t.f + c.to_col);
        QCOMPARE(t.g.Row(), c.to_row);
      }
    }
  }

  // Typing on cells that open no editor finds a cell of the column that
  // starts with the text, in shown rows only.
  void typing_finds_only_shown_rows() {
    struct Case {
      const char* typed;
      int to_row;
    } cases[] = {
        {"p", 5},   // "Pump" of hidden row 4 is passed over for "pressure" of row 5
        {"z", 2},   // only hidden row 1 holds "Zone": the current cell stays
        {"3.", 3},  // a shown row
    };
    for (const Case& c : cases) {
      Grid_Under_Test t(true);
      t.g.setEditTriggers(QAbstractItemView::NoEditTriggers);
      t.g.Set_Cells(t.f + 1, 1, "Zone");
      t.g.Set_Cells(t.f + 1, 4, "Pump");
      t.g.Set_Cells(t.f + 1, 5, "pressure");
      t.g.Set_Current(t.f + 1, 2);
      QTest::keyClicks(&t.g, c.typed);
      QCOMPARE(t.g.Row(), c.to_row);
      QCOMPARE(t.g.Col(), t.f + 1);
    }
  }

  // With the option off, Enter is not the grid's: it passes on and moves nothing.
  void enter_without_the_option_moves_nothing() {
    Enable_Jump_Field_Tables = false;
    Grid_Under_Test t(true);
    t.g.Set_Current(t.f + 4, 6);
    Press(t.g, Key_Named("Enter"));
    QCOMPARE(t.g.Col(), t.f + 4);
    QCOMPARE(t.g.Row(), 6);
  }
};

ARBOLYN_QTEST_MAIN(Tst_Grid_Keys)
#include "tst_grid_keys.moc"
