// The frame's window over a descriptor with a typed-text limit, a pick hook
// and a double-click hook: each reached through the real grid widget.

#include <QHeaderView>
#include <QtTest>

#include "platform/Grid.h"
#include "rules/TFRule_Editor.h"
#include "rules/support/Grid_Typing.h"
#include "rules/support/Rule_Test.h"

using namespace ruletest;

namespace {

const rules::Editor_Def& Hooked_Def() {
  static const rules::Editor_Def def = [] {
    rules::Table_Def t;
    t.rows = 3;
    t.error_text = 2835;
    t.delete_text = 2847;
    t.columns = {rules::Row_Number_Col(2814), rules::Text_Col("Name", 2816, 0, 80),
                 rules::List_Col("Kind", 2815, 0, 80, {"short", "long"}), rules::Text_Col("Size", 2824, 0, 50)};
    t.columns[1].max_chars = 5;
    t.columns[3].on_dbl_click = [](plat::Grid_Model& g, int col, int row) { g.Set_Cells(col, row, "picked"); };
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

class TFHooked : public TFRule_Editor {
 public:
  TFHooked() : TFRule_Editor(Hooked_Def()) { Build(); }
};

void Double_Click_Caption(plat::TGrid* g, int col) {
  QTest::qWaitForWindowExposed(g->window());
  QHeaderView* h = g->horizontalHeader();
  QTest::mouseDClick(h->viewport(), Qt::LeftButton, Qt::NoModifier,
                     QPoint(h->sectionViewportPosition(col - 1) + 5, h->height() / 2));
  QApplication::processEvents();
}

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
    auto* ed = qobject_cast<QLineEdit*>(Open_Cell_Editor(g, 1, 1));
    QVERIFY(ed);
    QTest::keyClicks(ed, "abcdefgh");
    QTest::keyClick(ed, Qt::Key_Return);
    QVERIFY(QTest::qWaitFor([&] { return g->Cells(1, 1) == "abcde"; }, 500));
    QVERIFY(Type_Cell(g, 3, 1, "123456789"));  // no limit on the other columns
    g->Set_Cells(1, 2, "longer than five");  // loaded texts are not cut
    QCOMPARE(g->Cells(1, 2), std::string("longer than five"));
  }

  void a_pick_runs_the_table_hook() {
    TFHooked w;
    w.show();
    plat::TGrid* g = w.Grid();
    QVERIFY(Type_Cell(g, 3, 2, "3"));
    QVERIFY(Pick_Cell(g, 2, 2, "long"));
    QCOMPARE(g->Cells(3, 2), std::string("8"));
    QVERIFY(Pick_Cell(g, 2, 2, "short"));
    QCOMPARE(g->Cells(3, 2), std::string("1"));
    QCOMPARE(g->Cells(3, 1), std::string(""));
  }

  void a_double_click_on_a_data_cell_runs_the_column_hook() {
    TFHooked w;
    w.show();
    plat::TGrid* g = w.Grid();
    Double_Click_Cell(g, 3, 2);
    QCOMPARE(g->Cells(3, 2), std::string("picked"));
    Double_Click_Cell(g, 1, 3);  // another column
    QCOMPARE(g->Cells(1, 3), std::string(""));
    const std::string caption = g->Cells(3, 0);
    Double_Click_Caption(g, 3);  // the caption
    QCOMPARE(g->Cells(3, 0), caption);
    QCOMPARE(g->Cells(3, 1), std::string(""));
  }
};

QTEST_MAIN(Tst_Rule_Editor_Hooks)
#include "tst_rule_editor_hooks.moc"
