// The frame's window over a descriptor with a typed-text limit, a pick hook
// and a double-click hook: each reached through the real grid widget, the
// pick hook by every way of choosing an item; and the row-number click of
// every editor on the frame.

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>
#include <functional>

#include "support/Qt_Test_Main.h"
#include "fieldbus/Modbus_Rules.h"
#include "iiot/J1939_NMEA_Rules.h"
#include "platform/Grid.h"
#include "platform/Messages.h"
#include "rules/TFRule_Editor.h"
#include "rules/support/Grid_Typing.h"
#include "rules/support/Rule_Test.h"

using namespace ruletest;

namespace {

// The descriptor is built once by the lambda into a function-local static, and every TFHooked
// window shares it. It has one table of three rows: a row-number column, Name (column 1), Kind
// (column 2, a list of "short" and "long") and Size (column 3).
const rules::Editor_Def& Hooked_Def() {
  static const rules::Editor_Def def = [] {
    rules::Table_Def t;
    t.rows = 3;
    t.error_text = 2835;
    t.delete_text = 2847;
    t.columns = {rules::Row_Number_Col(2814), rules::Text_Col("Name", 2816, 0, 80),
                 rules::List_Col("Kind", 2815, 0, 80, {"short", "long"}), rules::Text_Col("Size", 2824, 0, 50)};
    // Column index 1 is Name; with a limit of 5, typing "abcdefgh" through the cell editor leaves
    // "abcde".
    t.columns[1].max_chars = 5;
    // Only Size has this hook, and it writes "picked" into the clicked cell, so a double-click on
    // Name must leave that cell empty.
    t.columns[3].on_dbl_click = [](plat::Grid_Model& g, int col, int row) { g.Set_Cells(col, row, "picked"); };
    // The pick hook belongs to the table and sees picks in every column, but it acts only on
    // column 2: "long" sets Size of the same row to "8" and any other item sets "1".
    t.on_pick = [](plat::Grid_Model& g, int col, int row, const std::string& item) {
      if (col == 2) g.Set_Cells(3, row, item == "long" ? "8" : "1");
    };
    rules::Editor_Def d;
    d.window = "TFHooked";
    d.caption = 2800;
    d.buttons = 2802;
    d.root = "Hooked";
    d.tables = {t};
    return d;
  }();
  return def;
}

// A window over Hooked_Def, with Build called in the constructor so a test can show it and reach
// its grid at once.
class TFHooked : public TFRule_Editor {
 public:
  TFHooked() : TFRule_Editor(Hooked_Def()) { Build(); }
};

// The window of any editor's descriptor.
class TFAny_Editor : public TFRule_Editor {
 public:
  // Lets the row-number test open a window for each descriptor of both editor families.
  explicit TFAny_Editor(const rules::Editor_Def& def) : TFRule_Editor(def) { Build(); }
};

}  // namespace

class Tst_Rule_Editor_Hooks : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { Builtin_Texts(); }

  void typed_text_stops_at_the_column_limit() {
    TFHooked w;
    w.show();
    plat::TGrid* g = w.Grid();
    QCOMPARE(g->Column_Max_Chars(1), 5);
    QCOMPARE(g->Column_Max_Chars(3), 0);
    // A null cast means the cell editor of Name is not a line edit, and QVERIFY fails the test
    // there.
    auto* ed = qobject_cast<QLineEdit*>(Open_Cell_Editor(g, 1, 1));
    QVERIFY(ed);
    QTest::keyClicks(ed, "abcdefgh");
    QTest::keyClick(ed, Qt::Key_Return);
    // Waits because the cut text reaches the cell only after Return commits the editor;
    // Hang_Guard_Ms bounds the wait.
    QVERIFY(QTest::qWaitFor([&] { return g->Cells(1, 1) == "abcde"; }, testsupport::Hang_Guard_Ms));
    QVERIFY(Type_Cell(g, 3, 1, "123456789"));  // no limit on the other columns
    // Set_Cells bypasses the cell editor, so the limit does not apply to it.
    g->Set_Cells(1, 2, "longer than five");  // loaded texts are not cut
    QCOMPARE(g->Cells(1, 2), std::string("longer than five"));
  }

  void a_pick_runs_the_table_hook() {
    TFHooked w;
    w.show();
    plat::TGrid* g = w.Grid();
    // Size is set to "3" first, so a "8" after the pick shows the hook overwrote it; row 1, never
    // picked, must stay empty.
    QVERIFY(Type_Cell(g, 3, 2, "3"));
    QVERIFY(Pick_Cell(g, 2, 2, "long"));
    QCOMPARE(g->Cells(3, 2), std::string("8"));
    QVERIFY(Pick_Cell(g, 2, 2, "short"));
    QCOMPARE(g->Cells(3, 2), std::string("1"));
    QCOMPARE(g->Cells(3, 1), std::string(""));
  }

  // The Kind of a row chosen "long" (Size "8"), each way a user can choose
  // it; every way runs the pick hook once the choice is committed.
  void every_way_of_choosing_an_item_runs_the_pick_hook() {
    TFHooked w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    plat::TGrid* g = w.Grid();
    // Returns the combo box open as the Kind cell editor of `row`, or null once it has closed;
    // each way waits for null to know the choice was committed.
    auto list_of = [g](int row) { return qobject_cast<QComboBox*>(g->indexWidget(g->Cell_Index(2, row))); };
    struct Way {
      const char* name;
      std::function<bool(int row)> choose;
    };
    const Way ways[] = {
        {"mouse: a click on the current cell opens the list, a click on the item",
         [g](int row) { return Mouse_Pick_Cell(g, 2, row, "long"); }},
        {"keyboard: Tab from the Name editor into the list, arrow keys, Tab",
         [g, list_of](int row) {
           // F2 on Name opens its line editor, and Tab from it moves the editing into the Kind
           // list of the same row.
           g->Set_Current(1, row);
           QTest::keyClick(g, Qt::Key_F2);
           auto* name = qobject_cast<QLineEdit*>(g->indexWidget(g->Cell_Index(1, row)));
           if (!name) return false;
           QTest::keyClick(name, Qt::Key_Tab);
           QComboBox* cb = list_of(row);
           if (!cb) return false;
           QTest::keyClick(cb, Qt::Key_Down);
           QTest::keyClick(cb, Qt::Key_Down);
           // Size still empty after the arrow keys shows the hook does not run while moving
           // through the list, only when the choice is committed.
           if (g->Cells(3, row) != "") return false;  // not committed yet
           QTest::keyClick(cb, Qt::Key_Tab);
           return QTest::qWaitFor([&] { return list_of(row) == nullptr; }, testsupport::Hang_Guard_Ms);
         }},
        {"typing: the first letter of the item on the current cell, Enter",
         [g, list_of](int row) {
           g->Set_Current(2, row);
           // Typing "l" on the current Kind cell must open the list with "long" already chosen, as
           // the following check requires.
           QTest::keyClicks(g, "l");
           QComboBox* cb = list_of(row);
           if (!cb || cb->currentText() != "long") return false;
           QTest::keyClick(cb, Qt::Key_Return);
           return QTest::qWaitFor([&] { return list_of(row) == nullptr; }, testsupport::Hang_Guard_Ms);
         }},
        {"keyboard: F2 opens the list of the current cell, Alt+Down shows it, Down, Enter",
         [g, list_of](int row) {
           g->Set_Current(2, row);
           QTest::keyClick(g, Qt::Key_F2);
           QComboBox* cb = list_of(row);
           if (!cb) return false;
           // Alt+Down pops up the list view; the keys are sent to that view only after it is
           // visible, or they would go to the closed box.
           QTest::keyClick(cb, Qt::Key_Down, Qt::AltModifier);
           if (!QTest::qWaitFor([&] { return cb->view()->isVisible(); }, testsupport::Hang_Guard_Ms)) return false;
           QTest::keyClick(cb->view(), Qt::Key_Down);
           QTest::keyClick(cb->view(), Qt::Key_Down);
           QTest::keyClick(cb->view(), Qt::Key_Return);
           return QTest::qWaitFor([&] { return list_of(row) == nullptr; }, testsupport::Hang_Guard_Ms);
         }},
    };
    int n = 0;
    for (const Way& way : ways) {
      // Rows cycle 1, 2, 3, 1 over the four ways; each row is cleared first so a "long" left by an
      // earlier way cannot pass the checks.
      const int row = n++ % 3 + 1;  // the table has three rows
      g->Set_Cells(2, row, "");
      g->Set_Cells(3, row, "");
      QVERIFY2(way.choose(row), way.name);
      QVERIFY2(g->Cells(2, row) == "long", way.name);
      QVERIFY2(g->Cells(3, row) == "8", way.name);
    }
    // Choosing the item a cell already holds changes nothing: no hook.
    g->Set_Cells(3, 1, "kept");
    // Row 1 already holds "long" from the fourth way, so picking "long" again is no change and
    // Size keeps "kept".
    QVERIFY(Mouse_Pick_Cell(g, 2, 1, "long"));
    QCOMPARE(g->Cells(3, 1), std::string("kept"));
  }

  // A click on a row number selects that row, in every editor on the frame:
  // Delete Row then asks about that row.
  void a_row_number_click_selects_the_row_in_every_editor() {
    // The recorder takes the place of message dialogs: it stores the asked text and replies with
    // the queued answers.
    plat::Message_Recorder rec;
    std::vector<const rules::Editor_Def*> all = iiot::Rule_Editors();
    all.insert(all.end(), fieldbus::Rule_Editors().begin(), fieldbus::Rule_Editors().end());
    for (const rules::Editor_Def* def : all) {
      TFAny_Editor w(*def);
      w.show();
      QVERIFY(QTest::qWaitForWindowExposed(&w));
      for (size_t t = 0; t < def->tables.size(); ++t) {
        const QString what = QString::fromStdString(def->window) + " table " + QString::number(t);
        // Tables with fewer than four grid rows are skipped, since the test needs a row 3 below
        // the caption row.
        if (w.Grid(static_cast<int>(t))->RowCount() < 4) continue;
        // Shows the table's page so its grid is visible for the clicks; windows without a page
        // control have a single table.
        if (w.PageControl1) w.PageControl1->setCurrentIndex(static_cast<int>(t));
        plat::TGrid* g = w.Grid(static_cast<int>(t));
        // A click on a data cell of row 1 first makes row 1 current, so the row-number click must
        // move the current row to 3 itself.
        const int first = g->Display_To_Real(1);
        Click_Cell(g, first, 1);
        Click_Row_Number(g, 3);
        QVERIFY2(g->Row() == 3, qPrintable(what));
        // The grid reports row 3 while the selection model is asked about index 2, so the two
        // numberings differ by one here.
        QVERIFY2(g->selectionModel()->isRowSelected(2), qPrintable(what));
        // Answering No declines the delete, so the table keeps its rows.
        rec.answers.push_back(plat::Msg_Answer::No);
        w.Btn_DelRow->click();
        const std::string asked = rec.last();
        // The question must end in " 3", the number of the row that was selected.
        QVERIFY2(asked.size() > 1 && asked.substr(asked.size() - 2) == " 3", qPrintable(what + ": " + QString::fromStdString(asked)));
      }
      // Closes each window before the next descriptor's window is opened.
      w.reject();
    }
  }

  void a_double_click_on_a_data_cell_runs_the_column_hook() {
    TFHooked w;
    w.show();
    plat::TGrid* g = w.Grid();
    Double_Click_Cell(g, 3, 2);
    QCOMPARE(g->Cells(3, 2), std::string("picked"));
    // Name has no double-click hook, so its cell stays empty.
    Double_Click_Cell(g, 1, 3);  // another column
    QCOMPARE(g->Cells(1, 3), std::string(""));
    const std::string caption = g->Cells(3, 0);
    // A double-click on the caption row must neither change the caption nor run the hook on a data
    // row.
    Double_Click_Caption(g, 3);  // the caption
    QCOMPARE(g->Cells(3, 0), caption);
    QCOMPARE(g->Cells(3, 1), std::string(""));
  }
};

ARBOLYN_QTEST_MAIN(Tst_Rule_Editor_Hooks)
#include "tst_rule_editor_hooks.moc"
