// The CANopen PDO, SDO client and SDO server editor windows offscreen:
// sizes, tabs, texts, and requests typed through the cell editors, saved by
// OK and shown again.

#include <QPushButton>
#include <QTabWidget>
#include <QtTest>
#include <memory>

#include "support/Qt_Test_Main.h"
#include "fieldbus/TFSet_PDO_Access.h"
#include "fieldbus/TFSet_SDO_Client_Access.h"
#include "fieldbus/TFSet_SDO_Server_Access.h"
#include "platform/Grid.h"
#include "platform/Messages.h"
#include "rules/support/Grid_Typing.h"
#include "rules/support/Rule_Test.h"
#include "common/UComon.h"
#include "support/Test_Support.h"

using namespace testsupport;
using namespace ruletest;
using Cells = std::vector<std::string>;

// Each slot builds its own windows against the file globals pointed into `dir_` by initTestCase.
class Tst_CANopen_Editor_Windows : public QObject {
  Q_OBJECT
  std::unique_ptr<Temp_Dir> dir_;

  // Saves a grab of `w` when ARBOLYN_SHOT_DIR names a folder.
  static void Shot(QWidget& w, const char* name) {
    // Nothing is saved unless ARBOLYN_SHOT_DIR is set and not empty.
    const QByteArray dir = qgetenv("ARBOLYN_SHOT_DIR");
    if (!dir.isEmpty()) w.grab().save(QString(dir) + "/" + name + ".png");
  }

 private slots:
  // All three CANopen file globals point into the temporary folder before any window is built.
  void initTestCase() {
    Builtin_Texts();
    SW_Code = "CP_CANOPEN";
    dir_ = std::make_unique<Temp_Dir>();
    PDO_CANopen_File = dir_->file("PDO_CANopen.xml");
    SDO_Client_CANopen_File = dir_->file("SDO_Client_CANopen.xml");
    SDO_Server_CANopen_File = dir_->file("SDO_Server_CANopen.xml");
  }

  void sizes_tabs_and_texts() {
    TFSet_PDO_Access pdo;
    QCOMPARE(pdo.width(), 798);
    QCOMPARE(pdo.height(), 337);
    QCOMPARE(pdo.windowTitle(), QString("Set PDO Access"));
    QVERIFY(pdo.PageControl1);
    QCOMPARE(pdo.PageControl1->tabText(0), QString("Receive PDO"));
    QCOMPARE(pdo.PageControl1->tabText(1), QString("Transmit PDO"));
    // 31 rows: the header plus 30 receive PDOs; the SDO client has 256 and the server write grid
    // 500.
    QCOMPARE(pdo.Grid(0)->RowCount(), 31);
    QCOMPARE(pdo.Grid(1)->ColCount(), 14);
    QCOMPARE(pdo.Grid(0)->Cells(9, 0), std::string("Add B7"));
    QCOMPARE(pdo.Grid(1)->Cells(12, 0), std::string("On Change"));
    QCOMPARE(pdo.Grid(1)->Column_Hint(12),
             std::string("Enable or Disable the possibility to send the CANopen PDO Frame if a Data Byte changes"));

    TFSet_SDO_Client_Access client;
    QCOMPARE(client.width(), 798);
    QCOMPARE(client.windowTitle(), QString("Set SDO Client Access"));
    QCOMPARE(client.PageControl1->tabText(1), QString("SDO Write"));
    QCOMPARE(client.Grid(0)->RowCount(), 257);
    QCOMPARE(client.Grid(0)->Cells(7, 0), std::string("Add Byte2"));
    QCOMPARE(client.Grid(1)->Cells(9, 0), std::string("Add Byte3"));

    TFSet_SDO_Server_Access server;
    QCOMPARE(server.width(), 749);
    QCOMPARE(server.height(), 337);
    QCOMPARE(server.windowTitle(), QString("Set SDO Server Access"));
    QCOMPARE(server.PageControl1->tabText(0), QString("SDO in Read"));
    QCOMPARE(server.Grid(1)->RowCount(), 501);
    // The write grid shows its own header hints, as the read grid does.
    QCOMPARE(server.Grid(0)->Column_Hint(1), std::string("Insert the Index of SDO"));
    QVERIFY(!server.Grid(1)->Column_Hint(4).empty());
    QVERIFY(server.Grid(1)->Column_Hint(4) != server.Grid(0)->Column_Hint(4));
    for (TFRule_Editor* w : std::initializer_list<TFRule_Editor*>{&pdo, &client, &server}) {
      QCOMPARE(w->Btn_OK->text(), QString("OK"));
      QCOMPARE(w->Btn_PasteRow->text(), QString("Paste Row"));
      for (QPushButton* b : {w->Btn_OK, w->Btn_Cancel, w->Btn_DelRow, w->Btn_InsRow, w->Btn_CopyRow, w->Btn_PasteRow})
        QVERIFY(!b->toolTip().isEmpty());
    }
  }

  void typed_pdos_are_saved_and_shown_again() {
    TFSet_PDO_Access w;
    w.show();
    QCOMPARE(w.PageControl1->currentIndex(), 0);
    plat::TGrid* rx = w.Grid(0);
    // Dimension 3 asks for three address bytes, but only Add B1 and Add B2 are filled, so the
    // first OK refuses Add B3.
    QVERIFY(Type_Cell(rx, 1, 1, "0x181"));
    QVERIFY(Type_Cell(rx, 2, 1, "3"));
    QVERIFY(Type_Cell(rx, 3, 1, "10"));
    QVERIFY(Type_Cell(rx, 4, 1, "11"));
    QVERIFY(Type_Cell(rx, 11, 1, "100"));
    plat::Message_Recorder rec;
    w.Btn_OK->click();  // Add B3 empty with Dimension 3
    QCOMPARE(rec.count(), size_t(1));
    QCOMPARE(rec.last(), std::string("Error row 1!! [Receive PDO] Address Byte3 must be between 0 and 1439"));
    QVERIFY(w.isVisible());
    QVERIFY(Type_Cell(rx, 5, 1, "12"));
    // The transmit tab needs only one address, since its Dimension is 1.
    w.PageControl1->setCurrentIndex(1);
    plat::TGrid* tx = w.Grid(1);
    QVERIFY(Type_Cell(tx, 1, 1, "0x201"));
    QVERIFY(Type_Cell(tx, 2, 1, "1"));
    QVERIFY(Type_Cell(tx, 3, 1, "40"));
    QVERIFY(Type_Cell(tx, 11, 1, "1000"));
    QVERIFY(Tick_Cell(tx, 12, 1));
    Shot(w, "pdo_transmit");
    w.Btn_OK->click();
    // Still one message, so this OK was accepted and hid the window.
    QCOMPARE(rec.count(), size_t(1));
    QVERIFY(w.isHidden());
    w.show();
    // Showing again opens on the first tab and reloads both grids from the saved file.
    QCOMPARE(w.PageControl1->currentIndex(), 0);
    QCOMPARE(Row_Texts(*w.Grid(0), 1), (Cells{"0x181", "3", "10", "11", "12", "", "", "", "", "", "100", ""}));
    QCOMPARE(Row_Texts(*w.Grid(1), 1), (Cells{"0x201", "1", "40", "", "", "", "", "", "", "", "1000", "Y", ""}));
    Shot(w, "pdo_receive");
    w.hide();
  }

  void typed_sdo_requests_and_objects_are_saved() {
    plat::Message_Recorder rec;
    {
      TFSet_SDO_Client_Access w;
      w.show();
      plat::TGrid* g = w.Grid(0);
      const Cells typed = {"5", "0x2000", "1", "2", "1000", "20", "21"};
      // Types columns 1 to 7 of row 1 in the order of `typed`.
      for (size_t c = 0; c < typed.size(); ++c) QVERIFY(Type_Cell(g, static_cast<int>(c) + 1, 1, typed[c]));
      Shot(w, "sdo_client");
      w.Btn_OK->click();
      // Everything typed in the client grid is accepted, so no message is raised.
      QCOMPARE(rec.count(), size_t(0));
      QVERIFY(w.isHidden());
      w.show();
      // The three columns left untyped read back blank.
      QCOMPARE(Row_Texts(*w.Grid(0), 1), (Cells{"5", "0x2000", "1", "2", "1000", "20", "21", "", "", ""}));
      w.hide();
    }
    {
      TFSet_SDO_Server_Access w;
      w.show();
      // 0x1FFF is one below the smallest allowed index, 0x2000.
      QVERIFY(Type_Cell(w.Grid(0), 1, 1, "0x1FFF"));
      QVERIFY(Type_Cell(w.Grid(0), 2, 1, "1"));
      QVERIFY(Type_Cell(w.Grid(0), 3, 1, "1"));
      QVERIFY(Type_Cell(w.Grid(0), 4, 1, "0"));
      w.Btn_OK->click();
      QCOMPARE(rec.last(), std::string("Error row 1!! [SDO in Read] Index must be between 0x2000 and 0x5FFF"));
      QVERIFY(Type_Cell(w.Grid(0), 1, 1, "0x2000"));
      Shot(w, "sdo_server");
      w.Btn_OK->click();
      QCOMPARE(rec.count(), size_t(1));
      QVERIFY(w.isHidden());
      // The empty write grid is saved as an empty SDO_Write element, and the file ends with a
      // version comment.
      QCOMPARE(Read_Text(SDO_Server_CANopen_File),
               std::string("<SDO_Server_CANopen><SDO_Read><row Index=\"0x2000\" SubIndex=\"1\" NByte=\"1\" "
                           "Address_B1=\"0\" Address_B2=\"\" Address_B3=\"\" Address_B4=\"\" Mnemonic=\"\"/>"
                           "</SDO_Read><SDO_Write/></SDO_Server_CANopen><!--SW_VERSION = 1.008-->"));
    }
  }
};

ARBOLYN_QTEST_MAIN(Tst_CANopen_Editor_Windows)
#include "tst_canopen_editor_windows.moc"
