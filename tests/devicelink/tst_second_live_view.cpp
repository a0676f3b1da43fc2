// The second live view, offscreen: the channel list and the process-data
// tables of the project's channels, loaded at each showing.
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include "devicelink/TFLiveView.h"
#include "platform/Grid.h"
#include "platform/Messages.h"
#include "shell/UComon.h"
#include "shell/ULanguage.h"
#include "support/Test_Support.h"

class Tst_Second_Live_View : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { Load_Language(); }

  void Channels_And_Tables() {
    testsupport::Temp_Dir dir;
    const std::string saved_pargen = ParGen_File, saved_access = IOLink_SetAccess_File;
    const int saved_model = Device_Model;
    Device_Model = 12;
    ParGen_File = dir.file("ParGen.xml");
    IOLink_SetAccess_File = dir.file("IOLink_SetAccess.xml");
    testsupport::Write_Text(
        IOLink_SetAccess_File,
        "<IO-Link><IO-Link_Channels>"
        "<Channel><IODD_File VendorName=\"V\" DeviceName=\"D\" Pin4Mode=\"IO-Link\"/><ProcessData><ProcessDataIn>"
        "<PD_Record VariableId=\"V_A\" SubIndex=\"1\" BitLength=\"16\" UnitCode=\"1001\" Position=\"10\" Name=\"A\" "
        "VarType=\"IntegerT\"/>"
        "<PD_Record VariableId=\"V_B\" SubIndex=\"2\" BitLength=\"8\" Position=\"12\" Name=\"B\" VarType=\"UIntegerT\"/>"
        "</ProcessDataIn></ProcessData></Channel>"
        "<Channel><IODD_File Pin4Mode=\"DIn\"/></Channel>"
        "</IO-Link_Channels></IO-Link>");
    plat::Message_Recorder rec;
    TFLiveView v;
    QCOMPARE(v.windowTitle(), QString::fromStdString(Txt(5000)));
    QVERIFY(!v.PageControl1->isTabVisible(1));
    QCOMPARE(v.ACG_ProcessDataIn->ColCount(), 7);
    QCOMPARE(v.ACG_ProcessDataIn->Cells(0, 0), Txt(5014));
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    QCOMPARE(rec.count(), size_t(0));
    QCOMPARE(v.CB_Channels->count(), 8);
    QCOMPARE(v.CB_Channels->itemText(0), QString("Channel 1 [Device : \"D\"; Vendor : \"V\"]"));
    QCOMPARE(v.CB_Channels->itemText(1), QString("Channel 2 [Disabled]"));
    QCOMPARE(v.CB_Channels->itemText(7), QString("Channel 8 [Disabled]"));
    QCOMPARE(v.Config.IP_Address, std::string("192.168.2.205"));
    QCOMPARE(v.ACG_ProcessDataIn->RowCount(), 3);
    QCOMPARE(v.ACG_ProcessDataIn->Cells(0, 1), std::string("V_A"));
    QCOMPARE(v.ACG_ProcessDataIn->Cells(6, 1), std::string("°C"));
    QCOMPARE(v.ACG_ProcessDataIn->Cells(3, 2), std::string("UIntegerT"));
    QCOMPARE(v.ACG_ProcessDataOut->RowCount(), 2);
    QCOMPARE(v.OffsetPosIn, 10);
    QCOMPARE(v.NumByteIn, 3);
    // octets of the input window from byte 10: 0x012C, then 7
    v.ShowPDOnLiveView(true, {0x2C, 0x01, 0x07});
    QCOMPARE(v.ACG_ProcessDataIn->Cells(5, 1), std::string("300"));
    QCOMPARE(v.ACG_ProcessDataIn->Cells(5, 2), std::string("7"));
    // without a worker the connect button and page change do nothing
    v.Btn_Connect->click();
    v.PageControl1Change();
    QVERIFY(v.ThreadDataLive == nullptr);
    v.CB_Channels->setCurrentIndex(1);
    v.CB_ChannelsChange();
    QCOMPARE(v.ACG_ProcessDataIn->RowCount(), 2);
    QCOMPARE(v.ACG_ProcessDataIn->Cells(0, 1), std::string(""));
    v.Btn_HideViewImageClick();
    QCOMPARE(v.PImage->width(), 185);
    v.Btn_HideViewImageClick();
    QCOMPARE(v.PImage->width(), 0);
    v.Btn_Exit->click();
    QVERIFY(!v.isVisible());
    QCOMPARE(v.result(), int(QDialog::Accepted));
    ParGen_File = saved_pargen;
    IOLink_SetAccess_File = saved_access;
    Device_Model = saved_model;
  }
};

QTEST_MAIN(Tst_Second_Live_View)
#include "tst_second_live_view.moc"
