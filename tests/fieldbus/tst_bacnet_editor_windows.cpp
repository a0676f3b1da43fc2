// The BACnet object and broadcast editor windows offscreen: sizes, tabs and
// texts, rows per grid from ParGen.xml at each showing, and objects typed
// through the cell editors, saved by OK and shown again. With
// ARBOLYN_SHOT_DIR set, both windows are saved as pictures there.

#include <QPushButton>
#include <QTabWidget>
#include <QtTest>
#include <filesystem>
#include <memory>

#include "fieldbus/TFBACnetSlaveSetAccess.h"
#include "fieldbus/TFBACnet_BDT.h"
#include "platform/Grid.h"
#include "platform/Messages.h"
#include "rules/support/Grid_Typing.h"
#include "rules/support/Rule_Test.h"
#include "shell/UComon.h"
#include "support/Test_Support.h"

using namespace testsupport;
using namespace ruletest;

namespace {
void Shot(QWidget& w, const char* name) {
  const QByteArray dir = qgetenv("ARBOLYN_SHOT_DIR");
  if (!dir.isEmpty()) w.grab().save(QString::fromUtf8(dir) + "/" + name + ".png");
}
}  // namespace

class Tst_BACnet_Editor_Windows : public QObject {
  Q_OBJECT
  std::unique_ptr<Temp_Dir> dir_;

 private slots:
  void initTestCase() {
    Builtin_Texts();
    SW_Code = "CF52415";
    dir_ = std::make_unique<Temp_Dir>();
    ParGen_File = dir_->file("ParGen.xml");
    BACnet_Slave_SetAccess_File = dir_->file("BACnet_Slave_SetAccess.xml");
    BACnet_BDT_File = dir_->file("BACnet_BDT.xml");
  }

  void sizes_tabs_and_texts() {
    TFBACnetSlaveSetAccess w;
    QCOMPARE(w.width(), 920);
    QCOMPARE(w.height(), 337);
    QCOMPARE(w.windowTitle(), QString("BACnet Set Access"));
    QCOMPARE(w.PageControl1->tabText(0), QString("BACnet in Read"));
    QCOMPARE(w.PageControl1->tabText(1), QString("BACnet in Write"));
    QCOMPARE(w.Grid(0)->ColCount(), 9);
    QCOMPARE(w.Grid(0)->Cells(7, 0), std::string("Swap Word"));
    QCOMPARE(static_cast<int>(w.Grid(0)->Combo_Items(1).size()), 13);
    QCOMPARE(static_cast<int>(w.Grid(1)->Combo_Items(1).size()), 10);
    TFBACnet_BDT b;
    QCOMPARE(b.width(), 824);
    QCOMPARE(b.height(), 337);
    QCOMPARE(b.windowTitle(), QString("Broadcast Distribution Table Access"));
    QCOMPARE(b.Grid(0)->RowCount(), 11);
    QCOMPARE(b.Grid(0)->Cells(2, 0), std::string("IP Address"));
  }

  void rows_follow_the_name_length_at_each_showing() {
    TFBACnetSlaveSetAccess w;
    Write_Text(ParGen_File, "<ParGen><BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit></ParGen>");
    w.show();
    QCOMPARE(w.Grid(0)->RowCount(), 1001);
    QCOMPARE(w.Grid(1)->RowCount(), 1001);
    w.hide();
    Write_Text(ParGen_File, "<ParGen>");  // unreadable: as missing
    w.show();
    QCOMPARE(w.Grid(0)->RowCount(), 2001);
    w.hide();
  }

  void typed_objects_are_saved_and_shown_again() {
    std::filesystem::remove(ParGen_File);
    TFBACnetSlaveSetAccess w;
    w.show();
    plat::TGrid* r = w.Grid(0);
    QCOMPARE(static_cast<int>(r->Combo_Items(3).size()), 1440);
    QVERIFY(Pick_Cell(r, 1, 1, "Analog Input"));
    QVERIFY(Type_Cell(r, 2, 1, "62"));
    QVERIFY(Pick_Cell(r, 3, 1, "0"));
    QVERIFY(Type_Cell(r, 5, 1, "4"));
    QVERIFY(Type_Cell(r, 8, 1, "Temp_Room"));
    QVERIFY(Pick_Cell(r, 1, 2, "Binary Input"));
    QVERIFY(Type_Cell(r, 2, 2, "95"));
    QVERIFY(Pick_Cell(r, 3, 2, "10"));
    QVERIFY(Type_Cell(r, 8, 2, "Door"));
    w.PageControl1->setCurrentIndex(1);
    plat::TGrid* wr = w.Grid(1);
    QVERIFY(Pick_Cell(wr, 1, 1, "Analog Value"));
    QVERIFY(Type_Cell(wr, 2, 1, "98"));
    QVERIFY(Pick_Cell(wr, 3, 1, "0"));
    QVERIFY(Type_Cell(wr, 5, 1, "4"));
    QVERIFY(Tick_Cell(wr, 6, 1));
    QVERIFY(Type_Cell(wr, 8, 1, "SetP"));
    Shot(w, "bacnet_objects");
    plat::Message_Recorder rec;
    w.Btn_OK->click();  // a binary input without Start Bit
    QCOMPARE(rec.count(), size_t(1));
    QCOMPARE(rec.last(), std::string("Error row 2!! [BACnet in Read] Bit must be between 0 and 7"));
    QVERIFY(w.isVisible());
    QVERIFY(Pick_Cell(r, 4, 2, "3"));
    w.Btn_OK->click();
    QCOMPARE(rec.count(), size_t(1));
    QVERIFY(w.isHidden());
    w.show();
    QCOMPARE(w.PageControl1->currentIndex(), 0);
    QCOMPARE(Row_Texts(*w.Grid(0), 2),
             (std::vector<std::string>{"Binary Input", "95", "10", "3", "", "", "", "Door"}));
    QCOMPARE(Row_Texts(*w.Grid(1), 1),
             (std::vector<std::string>{"Analog Value", "98", "0", "", "4", "Y", "", "SetP"}));
    w.hide();

    TFBACnet_BDT b;
    b.show();
    QVERIFY(Type_Cell(b.Grid(0), 2, 1, "192.168.2.20"));
    QVERIFY(Type_Cell(b.Grid(0), 3, 1, "255.255.255.0"));
    QVERIFY(Type_Cell(b.Grid(0), 4, 1, "47808"));
    Shot(b, "bacnet_bdt");
    b.Btn_OK->click();
    QVERIFY(b.isHidden());
    b.show();
    QCOMPARE(Row_Texts(*b.Grid(0), 1), (std::vector<std::string>{"Y", "192.168.2.20", "255.255.255.0", "47808", ""}));
    b.hide();
  }
};

QTEST_MAIN(Tst_BACnet_Editor_Windows)
#include "tst_bacnet_editor_windows.moc"
