// Every window with a grid, shown offscreen as the program creates it, page
// by page: each column caption is whole in the window's font (bold, as the
// current column's caption is drawn), the row numbers carry the caption of
// column 0 ("N") in their corner, and the columns fit the window unless its
// layout was made to scroll.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QTabWidget>
#include <QtTest>
#include <filesystem>
#include <set>
#include <string>

#include "support/Qt_Test_Main.h"
#include "platform/Grid.h"
#include "platform/Messages.h"
#include "rules/TFRule_Editor.h"
#include "common/UComon.h"
#include "common/UConverters.h"
#include "common/UDevice_Models.h"
#include "common/ULanguage.h"
#include "common/UProject.h"
#include "shell/ui/Window_Registry.h"
#include "support/Test_Support.h"

namespace {

// Grids whose columns are laid out wider than their window: they scroll.
const std::set<std::string> Scrolling = {"TFOPC_UA_Client_Access/ACG_OPC_UA_Var_W"};

std::string Name(const QDialog* w, const plat::TGrid* g) {
  return std::string(w->metaObject()->className()) + "/" + g->objectName().toStdString();
}

int Columns_Width(const plat::TGrid* g) {
  int total = 0;
  for (int c = 0; c < g->horizontalHeader()->count(); ++c) total += g->horizontalHeader()->sectionSize(c);
  return total;
}

// The checks on one grid as shown now.
void Check_Grid(const QDialog* w, plat::TGrid* g, std::set<std::string>& seen) {
  const std::string name = Name(w, g);
  seen.insert(name);
  const int fc = g->Has_Fixed_Column() ? 1 : 0;
  for (int c = fc; c < g->ColCount(); ++c) {
    if (g->Column_Hidden(c) || g->Cells(c, 0).empty()) continue;
    QVERIFY2(g->Column_Width(c) >= g->Caption_Width(c), (name + " column " + g->Cells(c, 0)).c_str());
  }
  if (fc && !g->verticalHeader()->isHidden()) {
    QVERIFY2(!Trim(g->Cells(0, 0)).empty(), (name + ": no caption over the row numbers").c_str());
    QTRY_VERIFY2(g->verticalHeader()->width() >= g->Caption_Width(0), name.c_str());
    auto* corner = g->findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY2(corner && corner->isVisible(), name.c_str());
    const QImage shown = corner->grab().toImage();
    g->Set_Corner_Caption_Shown(false);
    const QImage blank = corner->grab().toImage();
    g->Set_Corner_Caption_Shown(true);
    QVERIFY2(shown != blank, (name + ": the corner does not show " + g->Cells(0, 0)).c_str());
  }
  if (!Scrolling.count(name) && !g->horizontalHeader()->stretchLastSection())
    QTRY_VERIFY2(Columns_Width(g) <= g->viewport()->width(), (name + ": columns pass the window").c_str());
}

void Check_Visible_Grids(const QDialog* w, std::set<std::string>& seen) {
  for (plat::TGrid* g : w->findChildren<plat::TGrid*>())
    if (g->isVisible()) Check_Grid(w, g, seen);
}

}  // namespace

class Tst_Grid_Windows : public QObject {
  Q_OBJECT
  testsupport::Temp_Dir dir_;

 private slots:
  void initTestCase() {
    Device_Model = 12;
    Load_Language();
    SW_Code = "CF52422";
    Project_Path = dir_.path();
    std::filesystem::create_directories(dir_.path() + "/IODD");
    Set_Files();
    Create_Other_Windows();
  }

  void every_grid_reads_whole() {
    plat::Message_Recorder rec;
    std::set<std::string> seen;
    for (const Window_Entry& e : Other_Windows()) {
      QDialog* w = e.instance();
      if (w->findChildren<plat::TGrid*>().isEmpty()) continue;
      w->show();
      QVERIFY(QTest::qWaitForWindowExposed(w));
      Check_Visible_Grids(w, seen);
      for (QTabWidget* tabs : w->findChildren<QTabWidget*>()) {
        for (int i = 0; i < tabs->count(); ++i) {
          if (!tabs->isTabVisible(i)) continue;
          tabs->setCurrentIndex(i);
          Check_Visible_Grids(w, seen);
        }
        tabs->setCurrentIndex(0);
      }
      w->hide();
    }
    // The windows named by the users' findings are among them.
    for (const char* g : {"TFIO_Link_Set_Access/ACG_IODD", "TFIO_Link_Set_Access/ASG_Var",
                          "TFSet_SDO_Client_Access/sga2", "TFTransmitJ1939/sga", "TFReceiveJ1939/sga",
                          "TFDataLiveView/ASG_Param"})
      QVERIFY2(seen.count(g), g);
  }

  // Each table of every editor on the rule-editor frame shows the text of
  // its column 0 over the row numbers.
  void rule_tables_show_their_column_zero_caption() {
    int editors = 0;
    for (const Window_Entry& e : Other_Windows()) {
      auto* w = dynamic_cast<TFRule_Editor*>(e.instance());
      if (!w) continue;
      ++editors;
      for (size_t t = 0; t < w->Def().tables.size(); ++t) {
        const std::string caption = Txt(w->Def().tables[t].columns[0].header);
        QVERIFY2(!Trim(caption).empty(), e.name);
        QCOMPARE(w->Grid(static_cast<int>(t))->Cells(0, 0), caption);
      }
    }
    QVERIFY(editors >= 15);
  }
};

ARBOLYN_QTEST_MAIN(Tst_Grid_Windows)
#include "tst_grid_windows.moc"
