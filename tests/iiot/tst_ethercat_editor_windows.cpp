// The EtherCAT process data and group editor windows offscreen: sizes, tabs,
// buttons and texts; a type picked in its cell sets the Length cell and the
// positions; Move Down, an unticked Enable box and a paste across tables;
// the Import IO Link button; initial values checked by their type at OK. With ARBOLYN_SHOT_DIR set, both windows are
// saved as pictures there.

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>
#include <filesystem>
#include <memory>

#include "support/Qt_Test_Main.h"
#include "iiot/EtherCAT_Rules.h"
#include "iiot/TFEtherCATSlave.h"
#include "iiot/TFEtherCATSlave_Group.h"
#include "platform/Grid.h"
#include "platform/Messages.h"
#include "rules/support/Grid_Typing.h"
#include "rules/support/Rule_Test.h"
#include "common/UComon.h"
#include "common/UDevice_Models.h"
#include "common/UProject.h"
#include "support/Test_Support.h"

using namespace testsupport;
using namespace ruletest;

namespace {
void Shot(QWidget& w, const char* name) {
  const QByteArray dir = qgetenv("ARBOLYN_SHOT_DIR");
  if (!dir.isEmpty()) w.grab().save(QString::fromUtf8(dir) + "/" + name + ".png");
}
QString Header(plat::TGrid* g, int col) { return QString::fromStdString(g->Cells(col, 0)); }
}  // namespace

class Tst_EtherCAT_Editor_Windows : public QObject {
  Q_OBJECT
  std::unique_ptr<Temp_Dir> dir_;

 private slots:
  void initTestCase() {
    Builtin_Texts();
    SW_Code = "CF52419";
    dir_ = std::make_unique<Temp_Dir>();
    // The active project, of a model whose channel editor places nothing
    // itself: its channel file and the IODDs it names (files that are no
    // device description: the build writes their ports' stored lists).
    Device_Model = dmJ1939;
    Project_Path = dir_->path();
    Set_Files();
    EtherCAT_Slave_File = dir_->file("EtherCAT_Slave.xml");
    EtherCAT_Slave_Group_File = dir_->file("EtherCAT_Slave_Group.xml");
    Write_Text(IOLink_SetAccess_File, Read_Text(Fixture("iiot/ethercat_import_channels.xml")));
    std::filesystem::create_directories(dir_->file("IODD"));
    for (const char* name : {"dev.xml", "other.xml"})
      Write_Text(dir_->file(std::string("IODD/") + name), Read_Text(Fixture("iolink/not_a_device.xml")));
  }

  void process_data_window() {
    Write_Text(EtherCAT_Slave_Group_File,
               "<g><Slave_to_Master><row Group_Name=\"A\" Num_Variables=\"2\" Mnemonic=\"\"/></Slave_to_Master>"
               "<Master_to_Slave/></g>");
    TFEtherCATSlave w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.width(), 1200);
    QCOMPARE(w.height(), 337);
    QCOMPARE(w.windowTitle(), QString("EtherCAT Slave Set Access"));
    QVERIFY(w.PageControl1);
    QCOMPARE(w.PageControl1->tabText(0), QString("Slave To Master"));
    QCOMPARE(w.PageControl1->tabText(1), QString("Master To Slave"));
    QVERIFY(w.Btn_MoveUp && w.Btn_MoveDown);
    QCOMPARE(w.Btn_MoveUp->text(), QString("Move Up"));
    QCOMPARE(w.Btn_MoveDown->text(), QString("Move Down"));
    QCOMPARE(w.Extra_Buttons.size(), size_t(1));
    QCOMPARE(w.Extra_Buttons[0]->objectName(), QString("Btn_Import_IO_Link"));
    QCOMPARE(w.Extra_Buttons[0]->text(), QString("Import IO Link"));
    QCOMPARE(w.Extra_Buttons[0]->toolTip(),
             QString("Import the EtherCAT Rules directly from IO-Link configuration"));
    plat::TGrid* stm = w.Grid(0);
    plat::TGrid* mts = w.Grid(1);
    QCOMPARE(stm->ColCount(), 10);
    QCOMPARE(mts->ColCount(), 9);
    QCOMPARE(stm->RowCount(), 257);
    QCOMPARE(Header(stm, 8), QString("Group"));
    QCOMPARE(Header(mts, 5), QString("Position"));
    QCOMPARE(Header(mts, 8), QString("Mnemonic"));
    QCOMPARE(stm->Column_Width(4), 280);
    QVERIFY(stm->Has_Check(1, 1) && stm->Checked(1, 1));

    // A picked type: Length and positions; the groups follow the Enable boxes.
    QVERIFY(Pick_Cell(stm, 2, 1, "Bool"));
    QCOMPARE(stm->Cells(3, 1), std::string("1"));
    QVERIFY(stm->Read_Only(3, 1));
    QVERIFY(Pick_Cell(stm, 2, 2, "Bool"));
    QVERIFY(Pick_Cell(stm, 2, 3, "Array"));
    QCOMPARE(stm->Cells(3, 3), std::string("10"));
    QVERIFY(!stm->Read_Only(3, 3));
    QVERIFY(Pick_Cell(stm, 2, 4, "Int8"));
    QCOMPARE(stm->Cells(6, 4) + "/" + stm->Cells(7, 4), std::string("11/0"));  // 1 + 10
    QVERIFY(Type_Cell(stm, 3, 3, "4"));
    QCOMPARE(stm->Cells(6, 4), std::string("5"));
    QVERIFY(Type_Cell(stm, 4, 1, "Run"));
    QCOMPARE(stm->Cells(8, 1) + stm->Cells(8, 2) + stm->Cells(8, 3), std::string("AA"));
    stm->model()->setData(stm->model()->index(1, Table_Col(stm, 1)), Qt::Unchecked, Qt::CheckStateRole);  // row 2: Enable box
    QCOMPARE(stm->Cells(8, 2) + "," + stm->Cells(8, 3), std::string(",A"));
    QCOMPARE(stm->Cells(6, 2) + "/" + stm->Cells(7, 2), std::string("0/0"));
    QCOMPARE(stm->Cells(6, 3), std::string("1"));
    Shot(w, "ethercat_slave");

    // Move Down: the row and its box change places; positions follow.
    stm->Set_Current(4, 1);
    w.Btn_MoveDown->click();
    QCOMPARE(stm->Cells(4, 2), std::string("Run"));
    QVERIFY(!stm->Checked(1, 1));
    QVERIFY(stm->Checked(1, 2));
    QCOMPARE(stm->Row(), 2);
    QCOMPARE(stm->Cells(6, 1) + "/" + stm->Cells(6, 2), std::string("0/0"));

    // Copy in one table, paste in the other: refused with text 1502.
    plat::Message_Recorder rec;
    w.Btn_CopyRow->click();
    w.PageControl1->setCurrentIndex(1);
    mts->Set_Current(2, 1);
    w.Btn_PasteRow->click();
    QCOMPARE(rec.count(), size_t(1));
    QCOMPARE(rec.last(), Txt(1502));
    QCOMPARE(mts->Cells(2, 1), std::string());

    // Import IO Link: the rows of the channel file.
    rec.default_answer = plat::Msg_Answer::Yes;
    w.Extra_Buttons[0]->click();
    QCOMPARE(stm->Cells(4, 1), std::string("Flow"));
    QCOMPARE(mts->Cells(4, 1), std::string("Cmd"));
    QCOMPARE(stm->Cells(8, 1), std::string());  // the Group column stays empty
    w.reject();
  }

  // An initial value is checked at OK by its type, as the build reads it:
  // an Int8 of 300 and an Int16 of "abc" are refused with the row and the
  // column; an Int16 of 300 is saved as typed.
  void init_values_at_ok() {
    TFEtherCATSlave w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    plat::TGrid* stm = w.Grid(0);
    plat::Message_Recorder rec;
    QVERIFY(Pick_Cell(stm, 2, 1, "Int8"));
    QVERIFY(Type_Cell(stm, 5, 1, "300"));
    w.Btn_OK->click();
    QCOMPARE(rec.last(), std::string("Error row 1!! [Slave to Master] Init Value must be a whole number from -128 to 255"));
    QVERIFY(w.isVisible());
    QVERIFY(Pick_Cell(stm, 2, 1, "Int16"));
    QCOMPARE(stm->Cells(3, 1), std::string("2"));
    QVERIFY(Type_Cell(stm, 5, 1, "abc"));
    w.Btn_OK->click();
    QCOMPARE(rec.last(), std::string("Error row 1!! [Slave to Master] Init Value must be a whole number from -32768 to 65535"));
    QVERIFY(w.isVisible());
    QVERIFY(Pick_Cell(stm, 2, 2, "Float32"));
    QVERIFY(Type_Cell(stm, 5, 2, "1.5x"));
    QVERIFY(Type_Cell(stm, 5, 1, "300"));
    w.Btn_OK->click();
    QCOMPARE(rec.last(), std::string("Error row 2!! [Slave to Master] Init Value must be a number from -3.4E38 to 3.4E38"));
    QVERIFY(Type_Cell(stm, 5, 2, "1.5"));
    const size_t shown = rec.count();
    w.Btn_OK->click();
    QCOMPARE(rec.count(), shown);
    QVERIFY(!w.isVisible());
    const std::string saved = Read_Text(EtherCAT_Slave_File);
    QVERIFY2(saved.find("Type=\"Int16\" Length=\"2\" Name=\"\" InitValue=\"300\"") != std::string::npos, saved.c_str());
    QVERIFY2(saved.find("Type=\"Float32\" Length=\"4\" Name=\"\" InitValue=\"1.5\"") != std::string::npos, saved.c_str());
  }

  void group_window() {
    TFEtherCATSlave_Group w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.width(), 800);
    QCOMPARE(w.height(), 337);
    QCOMPARE(w.windowTitle(), QString("EtherCAT Slave Set Group"));
    QCOMPARE(w.PageControl1->tabText(0), QString("Slave To Master"));
    QVERIFY(!w.Btn_MoveUp);
    QCOMPARE(w.Grid(0)->RowCount(), 17);
    QCOMPARE(Header(w.Grid(0), 2), QString("Num Variables"));
    QVERIFY(Type_Cell(w.Grid(0), 1, 1, "A"));
    QVERIFY(Type_Cell(w.Grid(0), 2, 1, "300"));
    Shot(w, "ethercat_group");
    plat::Message_Recorder rec;
    w.Btn_OK->click();
    QCOMPARE(rec.last(), std::string("Error row 1!! [Slave to Master] Num Variables must be beetween 1 and 256"));
    QVERIFY(w.isVisible());
    QVERIFY(Type_Cell(w.Grid(0), 2, 1, "3"));
    w.Btn_OK->click();
    QVERIFY(!w.isVisible());
    QCOMPARE(Read_Text(EtherCAT_Slave_Group_File),
             std::string("<PROFINET_Master_to_Modbus_TCP_Master><Slave_to_Master><row Group_Name=\"A\" "
                         "Num_Variables=\"3\" Mnemonic=\"\"/></Slave_to_Master><Master_to_Slave/>"
                         "</PROFINET_Master_to_Modbus_TCP_Master><!--SW_VERSION = 1.006-->"));
  }
};

ARBOLYN_QTEST_MAIN(Tst_EtherCAT_Editor_Windows)
#include "tst_ethercat_editor_windows.moc"
