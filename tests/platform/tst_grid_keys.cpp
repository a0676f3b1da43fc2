// The keyboard on a grid with hidden rows and columns: Enter's jump, Tab,
// Shift+Tab, the arrows, Home, End (with and without Ctrl), PageUp and
// PageDown, on a cell and in a cell's editor, never make a hidden cell
// current, on grids with and without the fixed row-number column; hiding
// the current cell's row or column moves it to a shown cell and writes
// nothing that was typed into a hidden one.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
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

// Another grid of the same size whose first column and first row are shown:
// F+3, F+5 and rows 4 and 7 hidden. Shown: columns F, F+1, F+2, F+4; rows
// 1, 2, 3, 5, 6.
const std::vector<int> Middle_Hidden_Cols = {3, 5};
const std::vector<int> Middle_Hidden_Rows = {4, 7};

std::string Text_Of(int col_offset, int row) { return std::to_string(row) + "." + std::to_string(col_offset); }

struct Grid_Under_Test {
  TGrid g;
  int f = 1;  // the first data column
  explicit Grid_Under_Test(bool fixed_column,
                           const std::vector<int>& hidden_cols = {std::begin(Hidden_Cols), std::end(Hidden_Cols)},
                           const std::vector<int>& hidden_rows = {std::begin(Hidden_Rows), std::end(Hidden_Rows)}) {
    if (!fixed_column) g.Set_No_Fixed_Column();
    f = g.Fixed_Col_Count();
    g.Set_ColCount(f + Data_Cols);
    g.Set_RowCount(Rows);
    for (int c = 0; c < Data_Cols; ++c) g.Set_Cells(f + c, 0, "Column " + std::to_string(c));
    for (int r = 1; r < Rows; ++r)
      for (int c = 0; c < Data_Cols; ++c) g.Set_Cells(f + c, r, Text_Of(c, r));
    for (int c : hidden_cols) g.Set_Column_Hidden(f + c, true);
    for (int r : hidden_rows) g.Set_Row_Hidden(r, true);
    g.resize(700, 400);
    g.show();
    g.setFocus();
  }
  bool Hidden_Now() const { return g.Column_Hidden(g.Col()) || g.Row_Hidden(g.Row()); }
  // The window active, so that keys go where the focus is.
  bool Activate() {
    g.activateWindow();
    if (!QTest::qWaitForWindowActive(&g)) return false;
    g.setFocus();
    return g.hasFocus();
  }
  // A cell editor is open (one closed may wait hidden for its deletion).
  bool Editing() const {
    for (const QLineEdit* line : g.viewport()->findChildren<QLineEdit*>())
      if (line->isVisible()) return true;
    return false;
  }
  // The focus is in the grid: on the grid itself or in one of its cell editors.
  bool Has_Focus() const {
    const QWidget* w = QApplication::focusWidget();
    return w && (w == &g || g.isAncestorOf(w));
  }
};

void Press(TGrid& g, const Key& k) {
  QWidget* target = g.viewport()->findChild<QLineEdit*>();  // an open editor takes the key
  QTest::keyClick(target ? target : static_cast<QWidget*>(&g), k.key, k.mods);
}

// Types the text as a user does: each key goes where the focus is (the
// grid, or the cell editor the first key opened).
void Type(const QString& text) {
  for (QChar ch : text) QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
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

  // Shift+Tab in the first shown column goes to the last shown cell of the
  // shown row above, from the first shown cell to the last, on a cell and in
  // its open editor, and the focus stays in the grid; Tab takes it back.
  void shift_tab_in_the_first_column_goes_to_the_row_above() {
    const struct {
      int row, to_row;
    } cases[] = {{1, 6}, {2, 1}, {3, 2}, {5, 3}, {6, 5}};  // rows 4 and 7 hidden
    const int last_col = 4;
    for (bool fixed : {true, false})
      for (bool editing : {false, true}) {
        Grid_Under_Test t(fixed, Middle_Hidden_Cols, Middle_Hidden_Rows);
        QVERIFY(t.Activate());
        for (const auto& c : cases) {
          const QString where = QString("%1, %2, from row %3")
                                    .arg(fixed ? "fixed column" : "no fixed column")
                                    .arg(editing ? "in an editor" : "on a cell")
                                    .arg(c.row);
          t.g.setFocus();
          t.g.Set_Current(t.f, c.row);
          if (editing) {
            t.g.edit(t.g.Cell_Index(t.f, c.row));
            QVERIFY2(t.g.indexWidget(t.g.Cell_Index(t.f, c.row)) != nullptr, qPrintable(where));
          }
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
          QVERIFY2(t.g.Col() == t.f + last_col && t.g.Row() == c.to_row,
                   qPrintable(where + QString(": reached (%1, %2)").arg(t.g.Col() - t.f).arg(t.g.Row())));
          QVERIFY2(t.Has_Focus(), qPrintable(where));
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
          QVERIFY2(t.g.Col() == t.f && t.g.Row() == c.row, qPrintable(where + ": Tab back"));
          QVERIFY2(t.Has_Focus(), qPrintable(where + ": Tab back"));
          if (QWidget* open = t.g.indexWidget(t.g.currentIndex())) QTest::keyClick(open, Qt::Key_Escape);
          // Nothing was typed: every cell keeps its text.
          for (int r = 1; r < Rows; ++r)
            for (int col = 0; col < Data_Cols; ++col) QCOMPARE(t.g.Cells(t.f + col, r), Text_Of(col, r));
        }
      }
  }

  // Hiding the row or the column of the current cell moves the current cell
  // to the nearest shown cell first; an editor open there (typed into, not
  // committed) closes without writing and raises no edit. What is typed
  // next goes into the shown cell reached, never into the hidden one.
  void hiding_the_current_cell_moves_it_to_a_shown_cell_data() {
    QTest::addColumn<bool>("fixed_column");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<bool>("row");  // a row is hidden, else a column
    QTest::addColumn<int>("hide");
    QTest::addColumn<int>("col");  // offsets from F
    QTest::addColumn<int>("cur_row");
    QTest::addColumn<int>("to_col");
    QTest::addColumn<int>("to_row");
    struct Case {
      const char* what;
      bool row;
      int hide, col, cur_row, to_col, to_row;
    } cases[] = {
        // On the grid with F+3, F+5, rows 4 and 7 hidden.
        {"row: the next shown row, over hidden row 4", true, 3, 2, 3, 2, 5},
        {"last shown row: the shown row before", true, 6, 1, 6, 1, 5},
        {"first row", true, 1, 0, 1, 0, 2},
        {"column: the next shown column, over hidden F+3", false, 2, 2, 3, 4, 3},
        {"last shown column: the shown column before", false, 4, 4, 2, 2, 2},
        {"first column", false, 0, 0, 5, 1, 5},
    };
    for (bool fixed : {true, false})
      for (bool editing : {false, true})
        for (const Case& c : cases)
          QTest::addRow("%s, %s, %s", fixed ? "fixed column" : "no fixed column", editing ? "editor open" : "no editor",
                        c.what)
              << fixed << editing << c.row << c.hide << c.col << c.cur_row << c.to_col << c.to_row;
  }
  void hiding_the_current_cell_moves_it_to_a_shown_cell() {
    QFETCH(bool, fixed_column);
    QFETCH(bool, editing);
    QFETCH(bool, row);
    QFETCH(int, hide);
    QFETCH(int, col);
    QFETCH(int, cur_row);
    QFETCH(int, to_col);
    QFETCH(int, to_row);
    Grid_Under_Test t(fixed_column, Middle_Hidden_Cols, Middle_Hidden_Rows);
    QVERIFY(t.Activate());
    int edits = 0, left = 0;
    t.g.On_Cell_Validate = [&](plat::Grid_Model&, int, int, std::string&, bool&) { ++edits; };
    t.g.On_Cell_Left = [&](plat::Grid_Model&, int, int, const std::string&) { ++left; };
    t.g.Set_Current(t.f + col, cur_row);
    if (editing) {
      Type("QQ");  // the first key opens the cell's editor
      auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      QVERIFY(line && t.Editing());
      QCOMPARE(line->text(), QString("QQ"));
    }
    if (row)
      t.g.Set_Row_Hidden(hide, true);
    else
      t.g.Set_Column_Hidden(t.f + hide, true);
    QCOMPARE(t.g.Col(), t.f + to_col);
    QCOMPARE(t.g.Row(), to_row);
    QVERIFY(!t.Editing());
    QVERIFY(t.g.indexWidget(t.g.Cell_Index(t.f + col, cur_row)) == nullptr);
    QApplication::processEvents();
    QCOMPARE(edits, 0);
    QCOMPARE(left, 0);
    QCOMPARE(t.g.Cells(t.f + col, cur_row), Text_Of(col, cur_row));
    QVERIFY(t.Has_Focus());

    Type("ZZ");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(t.g.Cells(t.f + to_col, to_row), std::string("ZZ"));
    QCOMPARE(edits, 1);
    for (int r = 1; r < Rows; ++r)
      for (int c = 0; c < Data_Cols; ++c)
        if (c != to_col || r != to_row)
          QVERIFY2(t.g.Cells(t.f + c, r) == Text_Of(c, r), qPrintable(QString("cell (%1, %2)").arg(c).arg(r)));
  }

  // A drop-down cell whose list is open when its row is hidden: the item
  // moved to is not written, and no change is raised.
  void hiding_a_row_under_an_open_list_writes_nothing() {
    Grid_Under_Test t(true, Middle_Hidden_Cols, Middle_Hidden_Rows);
    QVERIFY(t.Activate());
    const int col = t.f + 1;
    t.g.Set_Column_Editor(col, plat::Col_Editor::Combo);
    t.g.Set_Combo_Items(col, {"A", "B"});
    t.g.Set_Cells(col, 3, "A");
    int changes = 0;
    t.g.On_Combo_Change = [&](plat::Grid_Model&, int, int, int, const std::string&) { ++changes; };
    t.g.Set_Current(col, 3);
    t.g.edit(t.g.Cell_Index(col, 3));
    auto* cb = qobject_cast<QComboBox*>(t.g.indexWidget(t.g.Cell_Index(col, 3)));
    QVERIFY(cb);
    cb->setCurrentIndex(1);
    cb->showPopup();
    QTRY_VERIFY(cb->view()->isVisible());
    t.g.Set_Row_Hidden(3, true);
    QCOMPARE(t.g.Row(), 5);
    QTRY_VERIFY(t.g.indexWidget(t.g.Cell_Index(col, 3)) == nullptr);
    QApplication::processEvents();
    QCOMPARE(t.g.Cells(col, 3), std::string("A"));
    QCOMPARE(changes, 0);
  }

  // Every row hidden: no cell is current and what is typed goes nowhere.
  void hiding_every_row_leaves_no_current_cell() {
    Grid_Under_Test t(true, Middle_Hidden_Cols, Middle_Hidden_Rows);
    QVERIFY(t.Activate());
    t.g.Set_Current(t.f, 1);
    Type("Q");
    QVERIFY(t.Editing());
    for (int r = 1; r < Rows; ++r) t.g.Set_Row_Hidden(r, true);
    QVERIFY(!t.g.currentIndex().isValid());
    QVERIFY(!t.Editing());
    Type("QQ");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    for (int r = 1; r < Rows; ++r)
      for (int c = 0; c < Data_Cols; ++c) QCOMPARE(t.g.Cells(t.f + c, r), Text_Of(c, r));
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
