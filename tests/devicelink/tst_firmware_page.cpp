// The live view's firmware page, offscreen, against the fake gateway: a hub
// device on channel 1 shows the page, and its button runs the road into RE_FU.

#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>
#include <filesystem>

#include "support/Qt_Test_Main.h"
#include "devicelink/TFDataLiveView.h"
#include "devicelink/support/Fake_Gateway.h"
#include "devicelink/support/Live_Worker.h"
#include "platform/Messages.h"
#include "common/UComon.h"
#include "common/ULanguage.h"
#include "support/Http_Test_Server.h"
#include "support/Test_Support.h"

using testsupport::Fixture;

class Tst_Firmware_Page : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { Load_Language(); }

  void Hub_Device_Shows_The_Page_And_Runs_The_Road() {
    testsupport::Temp_Dir dir;
    std::string iodd = testsupport::Read_Text(Fixture("iodd/live_view_device.xml"));
    const size_t at = iodd.find("deviceId=\"43\"");
    QVERIFY(at != std::string::npos);
    iodd.replace(at, 13, "deviceId=\"250001\"");
    const std::string iodd_file = dir.file("hub_device.xml");
    testsupport::Write_Text(iodd_file, iodd);
    const auto saved_ids = Firmware_Vendor_Ids;
    Firmware_Vendor_Ids[0] = 310;

    fake::Fake_Gateway gw;
    QVERIFY(gw.Start());
    TFDataLiveView v;
    FDataLiveView = &v;
    v.View.Requests.Pause_Ms = 2;
    v.View.Requests.Settings.Gateway_Port = gw.Port();
    v.View.Requests.Settings.Listen_Port = 0;
    v.View.Requests.Settings.Try_Timeout_Ms = fake::Answered_Try_Timeout_Ms;
    v.View.Requests.Bounds = fake::Answered_Bounds;
    v.IP_Address_Device = "127.0.0.1";
    v.View.StaDef_Folder = Fixture("iodd/stadef") + "/";
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    int first = -1;
    QVERIFY(v.View.Open_IODD_File(iodd_file, 0, first));
    v.Btn_ReadClick();
    v.Sync();
    QVERIFY(v.PC->isTabVisible(4));
    QCOMPARE(v.PC->tabText(4), QString("Firmware Update"));
    QCOMPARE(v.Btn_Firmware_Update->text(), QString("Firmware Update"));

    int pings = 0, locked = 0;
    v.Firmware_Parts.pinger = [&](const std::string&, int) {
      ++pings;
      // the button and the channel list stay locked while the road runs
      if (!v.Btn_Firmware_Update->isEnabled() && !v.CB_Channels->isEnabled() && v.Firmware_Road_Running()) ++locked;
      return plat::Echo_Result{plat::Echo_Status::No_Reply, ""};
    };
    v.Firmware_Parts.hub_folder = dir.path() + "/Hub/";
    v.Firmware_Parts.program_folder = dir.path();
    plat::Message_Recorder rec;
    v.PC->setCurrentIndex(4);
    v.Btn_Firmware_Update->click();
    QCOMPARE(pings, 1);
    QCOMPARE(locked, 1);
    QCOMPARE(v.RE_FU->toPlainText(), QString("Firmware Update Start...\nCheck Internet Connection...Not Available\n"
                                             "Check for version offline...Not Available"));
    QCOMPARE(rec.count(), size_t(0));
    QVERIFY(v.Btn_Firmware_Update->isEnabled());
    QVERIFY(!v.Firmware_Road_Running());
    QVERIFY(!std::filesystem::exists(dir.file("Ethernet_Update.xml")));
    // FIRMWARE_PAGE_SHOT=<file.png>: a picture of the page after the road.
    if (const QString shot = qEnvironmentVariable("FIRMWARE_PAGE_SHOT"); !shot.isEmpty()) v.grab().save(shot);
    Firmware_Vendor_Ids = saved_ids;
    v.done(0);
    FDataLiveView = nullptr;
  }

  void A_Trickling_List_Leaves_The_Window_Responsive();
};

// The window keeps processing its events while the firmware list request
// waits, and a server trickling one byte a second cannot hold it beyond the
// request's total limit.
void Tst_Firmware_Page::A_Trickling_List_Leaves_The_Window_Responsive() {
  testsupport::Temp_Dir dir;
  testsupport::Http_Test_Server server;  // plain HTTP is enough here
  server.Route(std::string(fwroad::Hub_Firmware_Server_Path) + "versions.json",
               {testsupport::Test_Reply::Kind::Trickle, 200, R"({"versions":[{"file_name":"a.bin","version":"1.0"}]})"});
  TFDataLiveView v;
  v.IP_Address_Device = "127.0.0.1";
  v.show();
  QVERIFY(QTest::qWaitForWindowExposed(&v));
  v.Firmware_Parts.pinger = [](const std::string&, int) { return plat::Echo_Result{plat::Echo_Status::Reply, "x"}; };
  v.Firmware_Parts.base_url = "http://" + server.Host() + fwroad::Hub_Firmware_Server_Path;
  v.Firmware_Parts.hub_folder = dir.path() + "/Hub/";
  v.Firmware_Parts.program_folder = dir.path();
  // The stall limit far above the server's gap between bytes, however loaded
  // the machine; the body would take the server close to a minute.
  v.Firmware_Parts.stall_timeout_ms = 8000;
  v.Firmware_Parts.total_timeout_ms = 10000;
  int ticks = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
  timer.start(20);
  plat::Message_Recorder rec;
  v.CheckOnLineFirmware("0.9");
  timer.stop();
  QVERIFY(ticks >= 10);  // events ran while the road waited
  QCOMPARE(rec.count(), size_t(1));
  QCOMPARE(rec.messages[0].kind, plat::Msg_Kind::Error);
  QCOMPARE(v.RE_FU->toPlainText(), QString("Firmware Update Start...\nCheck Internet Connection...OK\n"
                                           "Check for new version online..."));
  QVERIFY(!std::filesystem::exists(dir.file("Ethernet_Update.xml")));
  QVERIFY(!v.Firmware_Road_Running());
  v.done(0);
}

ARBOLYN_QTEST_MAIN(Tst_Firmware_Page)
#include "tst_firmware_page.moc"
