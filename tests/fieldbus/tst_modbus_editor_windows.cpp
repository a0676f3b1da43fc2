// The Modbus RTU and TCP master editor windows offscreen: sizes, tabs and
// texts, the per-table grid options, and rules typed through the cell
// editors, saved by OK and shown again.

#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>
#include <memory>

#include "support/Qt_Test_Main.h"
#include "fieldbus/TFModbus_TCP_Master_Set_Access.h"
#include "fieldbus/TFSetAccess.h"
#include "platform/Grid.h"
#include "platform/Messages.h"
#include "rules/support/Grid_Typing.h"
#include "rules/support/Rule_Test.h"
#include "common/UComon.h"
#include "support/Test_Support.h"

using namespace testsupport;
using namespace ruletest;

class Tst_Modbus_Editor_Windows : public QObject {
  Q_OBJECT
  std::unique_ptr<Temp_Dir> dir_;

 private slots:
  void initTestCase() {
    Builtin_Texts();
    SW_Code = "CF52400";
    dir_ = std::make_unique<Temp_Dir>();
    ModbusM_SetAccess_File = dir_->file("ModbusM_SetAccess.xml");
    ModbusTCPM_SetAccess_File = dir_->file("ModbusTCPM_SetAccess.xml");
  }

  void sizes_tabs_and_texts() {
    TFSetAccess rtu;
    QCOMPARE(rtu.width(), 956);
    QCOMPARE(rtu.height(), 337);
    QCOMPARE(rtu.windowTitle(), QString("Set Modbus Access"));
    QVERIFY(rtu.PageControl1);
    QCOMPARE(rtu.PageControl1->tabText(0), QString("Modbus Read"));
    QCOMPARE(rtu.PageControl1->tabText(1), QString("Modbus Write"));
    // The older form's four columns, hidden, behind the shown ones.
    QCOMPARE(rtu.Grid(0)->ColCount(), 18);
    QCOMPARE(rtu.Grid(1)->ColCount(), 19);
    for (int c = 14; c < 18; ++c) QVERIFY(rtu.Grid(0)->Column_Hidden(c));
    QCOMPARE(rtu.Grid(0)->RowCount(), 513);
    QVERIFY(rtu.Grid(0)->Column_Hidden(12));
    QCOMPARE(rtu.Grid(0)->Cells(11, 0), std::string("SwapWord"));
    QVERIFY(!rtu.Grid(0)->Column_Hint(1).empty());
    QVERIFY(rtu.Grid(0)->On_Key_Press != nullptr);
    QCOMPARE(rtu.Btn_CopyRow->text(), QString("Copy Row"));

    TFModbus_TCP_Master_Set_Access tcp;
    QCOMPARE(tcp.width(), 1150);
    QCOMPARE(tcp.height(), 337);
    QCOMPARE(tcp.windowTitle(), QString("Set Modbus TCP Master Access"));
    QCOMPARE(tcp.Grid(0)->ColCount(), 16);
    QCOMPARE(tcp.Grid(1)->ColCount(), 17);
    QCOMPARE(tcp.Grid(0)->Cells(2, 0), std::string("Slave IP Address"));
    // The read table has no header hints and no Enter jump; the write table has both.
    for (int c = 1; c < 16; ++c) QVERIFY(tcp.Grid(0)->Column_Hint(c).empty());
    QVERIFY(!tcp.Grid(1)->Column_Hint(2).empty());
    QVERIFY(tcp.Grid(0)->On_Key_Press == nullptr);
    QVERIFY(tcp.Grid(1)->On_Key_Press != nullptr);
    // Copy Row and Paste Row keep their built-in captions; every button has a hint.
    QCOMPARE(tcp.Btn_OK->text(), QString("OK"));
    QCOMPARE(tcp.Btn_CopyRow->text(), QString("Copy Row"));
    QCOMPARE(tcp.Btn_PasteRow->text(), QString("Paste Row"));
    for (QPushButton* b : {tcp.Btn_OK, tcp.Btn_Cancel, tcp.Btn_DelRow, tcp.Btn_InsRow, tcp.Btn_CopyRow,
                           tcp.Btn_PasteRow})
      QVERIFY(!b->toolTip().isEmpty());
    // A click on a row number selects the row.
    QVERIFY(tcp.Grid(0)->verticalHeader()->sectionsClickable());
  }

  void typed_rules_are_saved_and_shown_again_on_the_read_tab() {
    TFSetAccess w;
    w.show();
    plat::TGrid* r = w.Grid(0);
    QCOMPARE(static_cast<int>(r->Combo_Items(8).size()), 1500);
    QVERIFY(Type_Cell(r, 2, 1, "1"));
    QVERIFY(Pick_Cell(r, 3, 1, "Holding Register"));
    QVERIFY(Type_Cell(r, 4, 1, "100"));
    QVERIFY(Type_Cell(r, 5, 1, "10"));
    QVERIFY(Type_Cell(r, 6, 1, "1000"));
    QVERIFY(Type_Cell(r, 7, 1, "3"));
    QVERIFY(Pick_Cell(r, 8, 1, "0"));
    QVERIFY(Tick_Cell(r, 10, 1));
    w.PageControl1->setCurrentIndex(1);
    plat::TGrid* wr = w.Grid(1);
    QVERIFY(Type_Cell(wr, 2, 1, "1"));
    QVERIFY(Pick_Cell(wr, 3, 1, "Coil Status"));
    QVERIFY(Type_Cell(wr, 4, 1, "200"));
    QVERIFY(Type_Cell(wr, 5, 1, "16"));
    QVERIFY(Type_Cell(wr, 6, 1, "0"));
    QVERIFY(Type_Cell(wr, 9, 1, "5"));
    QVERIFY(Pick_Cell(wr, 10, 1, "1499"));
    plat::Message_Recorder rec;
    w.Btn_OK->click();  // a coil without Start Bit
    QCOMPARE(rec.count(), size_t(1));
    QCOMPARE(rec.last(), std::string("Error row 1!! [Modbus Write] Bit must be between 0 and 7"));
    QVERIFY(w.isVisible());
    QVERIFY(Pick_Cell(wr, 11, 1, "6"));
    w.Btn_OK->click();  // 16 coils from bit 6 end in byte 1501
    QCOMPARE(rec.last(), std::string("Error row 1!! [Modbus Write] Too many bytes to read starting from the Position indicate"));
    QVERIFY(Pick_Cell(wr, 10, 1, "100"));
    w.Btn_OK->click();
    QCOMPARE(rec.count(), size_t(2));
    QVERIFY(w.isHidden());

    w.show();
    QCOMPARE(w.PageControl1->currentIndex(), 0);
    QCOMPARE(Row_Texts(*w.Grid(0), 1),
             (std::vector<std::string>{"Y", "1", "Holding Register", "100", "10", "1000", "3", "0", "", "Y", "", "",
                                       "", "", "", "", ""}));
    QCOMPARE(w.Grid(1)->Cells(11, 1), std::string("6"));
    QCOMPARE(w.Grid(1)->Cells(10, 1), std::string("100"));
    w.hide();
  }

  // A register's Start Bit that a hand-edited file holds is checked at OK as
  // the image reads it: stored as given when its 16-bit field holds it.
  void a_register_start_bit_is_checked_as_the_image_reads_it() {
    Write_Text(ModbusM_SetAccess_File,
               "<EtherNetIP_to_Modbus><Modbus_Read><row Enable=\"Y\" Slave_ID=\"1\" Type=\"Holding Register\" "
               "Address=\"0\" NPoint=\"1\" PollTime=\"1000\" MaxError=\"0\" Position=\"0\" Bit=\"q\" "
               "Mnemonic=\"\"/></Modbus_Read><Modbus_Write/></EtherNetIP_to_Modbus>");
    TFSetAccess w;
    w.show();
    plat::Message_Recorder rec;
    w.Btn_OK->click();
    QCOMPARE(rec.count(), size_t(1));
    QCOMPARE(rec.last(), std::string("Error row 1!! [Modbus Read] Start Bit must be a whole number from 0 to 65535"));
    QVERIFY(w.isVisible());
    QVERIFY(Pick_Cell(w.Grid(0), 9, 1, "7"));
    w.Btn_OK->click();
    QCOMPARE(rec.count(), size_t(1));
    QVERIFY(w.isHidden());
    QVERIFY(Read_Text(ModbusM_SetAccess_File).find("Position=\"0\" Bit=\"7\"") != std::string::npos);
  }
};

ARBOLYN_QTEST_MAIN(Tst_Modbus_Editor_Windows)
#include "tst_modbus_editor_windows.moc"
