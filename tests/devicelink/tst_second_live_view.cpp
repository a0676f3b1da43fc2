// The second live view, offscreen: the channel list and the process-data
// tables of the project's channels, loaded at each showing.
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include <chrono>
#include <thread>

#include "support/Qt_Test_Main.h"
#include "devicelink/TFIOLinkPDSetValue.h"
#include "devicelink/TFLiveView.h"
#include "devicelink/UIOLinkLiveData.h"
#include "devicelink/support/Fake_Gateway.h"
#include "devicelink/support/Live_Worker.h"
#include "platform/Grid.h"
#include "platform/Messages.h"
#include "platform/Modal_Window.h"
#include "common/UComon.h"
#include "common/ULanguage.h"
#include "support/Test_Support.h"

// Model 12 with a temporary project whose channel file has the given text;
// the globals come back at the end.
struct Live_View_Project {
  explicit Live_View_Project(const std::string& access_xml) {
    Device_Model = 12;
    ParGen_File = dir.file("ParGen.xml");
    IOLink_SetAccess_File = dir.file("IOLink_SetAccess.xml");
    testsupport::Write_Text(IOLink_SetAccess_File, access_xml);
  }
  ~Live_View_Project() {
    ParGen_File = saved_pargen;
    IOLink_SetAccess_File = saved_access;
    Device_Model = saved_model;
  }
  testsupport::Temp_Dir dir;
  const std::string saved_pargen = ParGen_File, saved_access = IOLink_SetAccess_File;
  const int saved_model = Device_Model;
};

class Tst_Second_Live_View : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { Load_Language(); }

  void Channels_And_Tables() {
    const Live_View_Project project(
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
  }
  // A cyclic worker on the fake gateway attached to the view: its octets reach
  // column 5, the page decides whether it reads, and the connect button stops
  // it at once even with hand-overs pending.
  void Attached_Worker_Fills_Values() {
    const Live_View_Project project(
        "<IO-Link><IO-Link_Channels>"
        "<Channel><IODD_File VendorName=\"V\" DeviceName=\"D\" Pin4Mode=\"IO-Link\"/><ProcessData><ProcessDataIn>"
        "<PD_Record VariableId=\"V_A\" SubIndex=\"1\" BitLength=\"16\" Position=\"10\" Name=\"A\" "
        "VarType=\"UIntegerT\"/>"
        "<PD_Record VariableId=\"V_B\" SubIndex=\"2\" BitLength=\"8\" Position=\"12\" Name=\"B\" VarType=\"UIntegerT\"/>"
        "</ProcessDataIn><ProcessDataOut>"
        "<PD_Record VariableId=\"V_O\" SubIndex=\"1\" BitLength=\"8\" Position=\"0\" Name=\"O\" VarType=\"IntegerT\"/>"
        "</ProcessDataOut></ProcessData></Channel>"
        "</IO-Link_Channels></IO-Link>");
    plat::Message_Recorder rec;
    std::vector<int> shown;  // VarType of each value dialog shown
    const plat::Modal_Runner saved_runner = plat::Set_Modal_Runner([&](QDialog* d) {
      auto* dlg = qobject_cast<TFIOLinkPDSetValue*>(d);
      shown.push_back(dlg ? dlg->VarType : -1);
      // SECOND_LIVE_VIEW_SHOT=<file.png>: pictures of the view and of the dialog.
      if (const QString shot = qEnvironmentVariable("SECOND_LIVE_VIEW_SHOT"); dlg && !shot.isEmpty()) {
        dlg->show();
        if (!QTest::qWaitForWindowExposed(dlg)) qWarning("value dialog not shown");
        dlg->grab().save(shot + ".value.png");
        dlg->hide();
      }
      return int(QDialog::Rejected);
    });
    fake::Fake_Gateway gw;
    QVERIFY(gw.Start());
    // octets 10..12 of channel 1: the answer "D:1.010.003 0A0B0C"
    gw.Set_Inputs(1, "00000000000000000000" "0A0B0C");
    {
      TFLiveView v;
      v.show();
      QVERIFY(QTest::qWaitForWindowExposed(&v));
      QCOMPARE(v.OffsetPosIn, 10);
      QCOMPARE(v.NumByteIn, 3);
      auto w = fake::Make_Worker(gw);
      w->TaskIndex = 99;
      w->IPAddress = "127.0.0.1";
      w->PD_In_Start = v.OffsetPosIn;
      w->PD_In_NumByte = v.NumByteIn;
      w->PD_Out_NumByte = 0;
      TIOLinkLiveData* worker = w.release();
      // Without a worker a double click on an output row opens nothing.
      v.ACG_ProcessDataOut->On_Dbl_Click_Cell(*v.ACG_ProcessDataOut, 1, 1);
      QVERIFY(shown.empty());
      v.Attach_Worker(worker);
      // With one: only a data row within the item count opens the dialog.
      for (int row : {0, 2, 1}) v.ACG_ProcessDataOut->On_Dbl_Click_Cell(*v.ACG_ProcessDataOut, row, 1);
      QCOMPARE(shown, std::vector<int>{2});  // IntegerT
      QVERIFY(v.ThreadDataLive == worker);
      QVERIFY(worker->PD_Update.load());
      worker->Start();
      // first octet least significant: 0x0B0A, then 0x0C
      QTRY_COMPARE_WITH_TIMEOUT(v.ACG_ProcessDataIn->Cells(5, 1), std::string("2826"), 60000);
      QCOMPARE(v.ACG_ProcessDataIn->Cells(5, 2), std::string("12"));
      if (const QString shot = qEnvironmentVariable("SECOND_LIVE_VIEW_SHOT"); !shot.isEmpty()) v.grab().save(shot);
      QVERIFY(gw.Count("PROCESS_DATA:R.1.010.003") > 0);

      // Another page stops the reading; back again restarts it.
      v.PageControl1->setTabVisible(1, true);
      v.PageControl1->setCurrentWidget(v.TS_Variables);
      QVERIFY(!worker->PD_Update.load());
      const size_t asked = gw.Count("PROCESS_DATA:R.");
      // A worker that stopped reading rests at steps 0 and 100; a read in
      // flight was answered (and so logged) before it got there.
      QVERIFY(QTest::qWaitFor([&] { const int s = worker->Step; return s == 0 || s == 100; }, 60000));
      QVERIFY(gw.Count("PROCESS_DATA:R.") <= asked + 1);
      // It stays so: a later query is answered, and no read came meanwhile.
      const size_t resting = gw.Count("PROCESS_DATA:R.");
      QVERIFY(fake::Round_Trip(gw));
      QCOMPARE(gw.Count("PROCESS_DATA:R."), resting);
      gw.Set_Inputs(1, "00000000000000000000" "010203");
      v.PageControl1->setCurrentWidget(v.TS_ProcessData);
      QVERIFY(worker->PD_Update.load());
      QTRY_COMPARE_WITH_TIMEOUT(v.ACG_ProcessDataIn->Cells(5, 1), std::string("513"), 60000);

      // Hand-overs pile up while the window thread is busy; the connect
      // button still stops and releases the worker at once (a click that
      // waited for them would never return: only this thread takes them).
      const size_t before = gw.Log().size();
      QVERIFY(gw.Wait_For_Requests(before + 3, std::chrono::seconds(60)));
      v.Btn_Connect->click();
      QVERIFY(v.ThreadDataLive == nullptr);
      // The queued hand-overs of the released worker change nothing: all of
      // them are handled before a call queued after them.
      v.ACG_ProcessDataIn->Set_Cells(5, 1, "x");
      bool handled = false;
      QMetaObject::invokeMethod(&v, [&handled] { handled = true; }, Qt::QueuedConnection);
      QVERIFY(QTest::qWaitFor([&handled] { return handled; }, 60000));
      QCOMPARE(v.ACG_ProcessDataIn->Cells(5, 1), std::string("x"));
      // Nothing is read any more: once a later query was answered, every
      // read the worker sent is logged, and the next query brings none.
      QVERIFY(fake::Round_Trip(gw));
      const size_t after = gw.Count("PROCESS_DATA:R.");
      QVERIFY(fake::Round_Trip(gw));
      QCOMPARE(gw.Count("PROCESS_DATA:R."), after);
    }
    QCOMPARE(rec.count(), size_t(0));
    plat::Set_Modal_Runner(saved_runner);
    gw.Stop();
  }
};

ARBOLYN_QTEST_MAIN(Tst_Second_Live_View)
#include "tst_second_live_view.moc"
