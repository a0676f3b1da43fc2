// Device search over the loopback network: gateways announce themselves from
// 127.0.0.x addresses to the window's listener on 127.0.0.1.

#include <QApplication>
#include <QLineEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <thread>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "support/Qt_Test_Main.h"
#include "devicelink/TFBoot.h"
#include "devicelink/TFBootSearchDevices.h"
#include "devicelink/support/Boot_Windows.h"
#include "platform/Grid.h"
#include "platform/Messages.h"
#include "platform/Udp_Server.h"
#include "rules/support/Grid_Typing.h"
#include "common/UComon.h"
#include "common/ULanguage.h"

namespace {

// Sends `data` from the loopback address `from` to 127.0.0.1:`port`.
bool Announce(const std::string& from, unsigned short port, const std::string& data) {
  const int fd = socket(AF_INET, SOCK_DGRAM, 0);
  if (fd < 0) return false;
  sockaddr_in local{};
  local.sin_family = AF_INET;
  inet_pton(AF_INET, from.c_str(), &local.sin_addr);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(port);
  inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
  const bool ok = bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof(local)) == 0 &&
                  sendto(fd, data.data(), data.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof(to)) ==
                      static_cast<ssize_t>(data.size());
  close(fd);
  return ok;
}

// Cell of device row `row` (0 = the first device) and column `col`.
std::string Cell(int row, int col) { return FBootSearchDevices->ACG->Cells(col, row + 1); }

// Rows of devices the grid shows (its one empty row when none is listed).
int Device_Rows() { return FBootSearchDevices->ACG->RowCount() - 1; }

// The Ping button of device row `row` (0 = the first device): its caption,
// "" without one.
std::string Ping_Button(int row) { return FBootSearchDevices->ACG->Cell_Button_Caption(3, row + 1); }

// A mouse click on the Ping button of device row `row`.
void Click_Ping(int row) { ruletest::Click_Cell(FBootSearchDevices->ACG, 3, row + 1); }

unsigned short Port() { return FBootSearchDevices->IdUDPServer1.Bound_Port(); }

// The gateway at `ip` is listed and the grid shows the whole list.
bool Shown(const std::string& ip) {
  return FBootSearchDevices->FindIPAdd(ip) && !FBootSearchDevices->TimerUpdate->isActive();
}

// Waits until Shown(ip); the guard only ends a hung test.
bool Listed(const std::string& ip) {
  return QTest::qWaitFor([&] { return Shown(ip); }, 60000);
}

}  // namespace

class Tst_Boot_Search : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { testsupport::Open_Boot_Windows(); }
  void cleanupTestCase() { testsupport::Close_Boot_Windows(); }
  void init() {
    Device_Model = 10000;
    FBootSearchDevices->Search_Port = 0;  // a free port; the default is 2009
    FBootSearchDevices->Bind_Address = "127.0.0.1";
    FBootSearchDevices->Pinger = plat::Icmp_Echo;
    FBootSearchDevices->Ping_Total_Ms = 10000;
  }
  void cleanup() { FBootSearchDevices->hide(); }

  void grid_headers_and_listener_port() {
    QCOMPARE(Boot_Beacon_Port, static_cast<unsigned short>(2009));
    plat::TGrid* g = FBootSearchDevices->ACG;
    QCOMPARE(g->ColCount(), 4);
    // Column 0 is the fixed column: the row headers, which never scroll.
    QVERIFY(g->Has_Fixed_Column());
    QVERIFY(!g->verticalHeader()->isHidden());
    QCOMPARE(g->Cells(0, 0), std::string("N"));
    QCOMPARE(g->Cells(1, 0), std::string("IP Address"));
    QCOMPARE(g->Cells(2, 0), std::string("MAC Address"));
    QCOMPARE(g->Cells(3, 0), std::string("Ping"));
    const int widths[] = {50, 150, 150, 64};
    for (int c = 0; c < 4; ++c) QCOMPARE(g->Column_Width(c), widths[c]);
    for (int c = 0; c < 4; ++c) QVERIFY(g->Read_Only(c, 1));
    QCOMPARE(FBootSearchDevices->windowTitle(), QString("Search Devices"));
  }

  // Shown again after Select was clicked, the window has the keys in its
  // list: the first Down moves to the next gateway.
  void shown_again_the_list_takes_the_first_down() {
    for (int showing = 1; showing <= 2; ++showing) {
      FBootSearchDevices->show();
      QVERIFY(QTest::qWaitForWindowActive(FBootSearchDevices));
      QVERIFY(Announce("127.0.0.2", Port(), "BOOT_IMXRT MAC=00:00:00:00:00:02"));
      QVERIFY(Listed("127.0.0.2"));
      QVERIFY(Announce("127.0.0.3", Port(), "BOOT_IMXRT MAC=00:00:00:00:00:03"));
      QVERIFY(Listed("127.0.0.3"));
      QCOMPARE(FBootSearchDevices->Selected_IP(), std::string("127.0.0.2"));
      QWidget* keys = QApplication::focusWidget();
      QCOMPARE(keys, static_cast<QWidget*>(FBootSearchDevices->ACG));
      QTest::keyClick(keys, Qt::Key_Down);
      QCOMPARE(FBootSearchDevices->Selected_IP(), std::string("127.0.0.3"));
      QVERIFY(FBootSearchDevices->ACG->selectionModel()->isRowSelected(1));
      // Select with the mouse: the button has the focus as the window closes.
      QTest::mouseClick(FBootSearchDevices->Btn_OK, Qt::LeftButton);
      QVERIFY(FBootSearchDevices->isHidden());
      QCOMPARE(FBootSearchDevices->result(), int(QDialog::Accepted));
      QCOMPARE(FBootSearchDevices->focusWidget(), static_cast<QWidget*>(FBootSearchDevices->Btn_OK));
    }
  }

  void one_row_per_announcing_gateway_and_malformed_datagrams_are_ignored() {
    FBootSearchDevices->show();
    QVERIFY(FBootSearchDevices->IdUDPServer1.Active());
    QVERIFY(!FBootSearchDevices->Btn_OK->isEnabled());
    const unsigned short port = Port();
    QVERIFY(Announce("127.0.0.5", port, "BOOT_IMXRT"));                              // 10 bytes
    QVERIFY(Announce("127.0.0.7", port, "BOOT_STM32 MAC=00:00:00:00:00:07"));        // other family
    QVERIFY(Announce("127.0.0.8", port, "HELLO WORLD MAC=00:00:00:00:00:08"));       // no prefix
    QVERIFY(Announce("127.0.0.9", port, "BOOT_IMXRT MAC=00:\xC3\xA9:00"));              // not plain ASCII
    QVERIFY(Announce("127.0.0.2", port, "BOOT_IMXRT MAC=00:1A:2B:3C:4D:5E"));
    QVERIFY(Announce("127.0.0.2", port, "BOOT_IMXRT MAC=99:99:99:99:99:99"));        // listed address
    QVERIFY(Announce("127.0.0.3", port, "BOOT_IMXRT "));                             // 11 bytes, no MAC
    QVERIFY(Announce("127.0.0.4", port, "BOOT_IMXRT MAC=00:1A:2B:3C:4D:5E"));        // same MAC, other address
    QVERIFY(Announce("127.0.0.10", port, "BOOT_IMXRT MAC=001A2B3C4D5E\r\nX=1"));      // MAC ended by CR LF
    // Long beacons, up to the largest UDP datagram, count like short ones.
    std::string long_beacon = "BOOT_IMXRT MAC=00:00:00:00:00:11;";
    long_beacon.resize(2015, 'x');
    QVERIFY(Announce("127.0.0.11", port, long_beacon));
    std::string largest = "BOOT_IMXRT MAC=00:00:00:00:00:12;";
    largest.resize(65507, 'y');
    QVERIFY(Announce("127.0.0.12", port, largest));
    QVERIFY(Listed("127.0.0.12"));  // the last one sent
    QCOMPARE(Device_Rows(), 6);
    QCOMPARE(FBootSearchDevices->Devs_List.Count(), size_t(6));
    QCOMPARE(Cell(0, 1), std::string("127.0.0.2"));
    QCOMPARE(Cell(0, 2), std::string("00-1A-2B-3C-4D-5E"));
    QCOMPARE(Cell(1, 1), std::string("127.0.0.3"));
    QCOMPARE(Cell(1, 2), std::string(""));
    QCOMPARE(Cell(2, 1), std::string("127.0.0.4"));
    QCOMPARE(Cell(2, 2), std::string("00-1A-2B-3C-4D-5E"));
    QCOMPARE(Cell(3, 1), std::string("127.0.0.10"));
    QCOMPARE(Cell(3, 2), std::string("001A2B3C4D5E"));
    QCOMPARE(Cell(4, 1), std::string("127.0.0.11"));
    QCOMPARE(Cell(4, 2), std::string("00-00-00-00-00-11"));
    QCOMPARE(Cell(5, 1), std::string("127.0.0.12"));
    QCOMPARE(Cell(5, 2), std::string("00-00-00-00-00-12"));
    QCOMPARE(Cell(0, 0), std::string(""));
    for (int r = 0; r < 6; ++r) QCOMPARE(Ping_Button(r), std::string("Ping"));
    QVERIFY(FBootSearchDevices->FindIPAdd("127.0.0.3"));
    QVERIFY(!FBootSearchDevices->FindIPAdd("127.0.0.7"));
    // The first gateway is current: Select returns it without a click.
    QVERIFY(FBootSearchDevices->Btn_OK->isEnabled());
    QCOMPARE(FBootSearchDevices->Selected_IP(), std::string("127.0.0.2"));
    // Nothing else arrives late: a beacon sent after all of them is the
    // only one listed after them.
    QVERIFY(Announce("127.0.0.13", port, "BOOT_IMXRT MAC=00:00:00:00:00:13"));
    QVERIFY(Listed("127.0.0.13"));
    QCOMPARE(FBootSearchDevices->Devs_List.Count(), size_t(7));
    QCOMPARE(FBootSearchDevices->Devs_List[6].IPAdd, std::string("127.0.0.13"));
  }

  // A click on a listed gateway selects its row: Select returns it.
  void a_click_on_a_gateway_makes_it_the_chosen_one() {
    FBootSearchDevices->show();
    QVERIFY(QTest::qWaitForWindowExposed(FBootSearchDevices));
    QVERIFY(Announce("127.0.0.2", Port(), "BOOT_IMXRT MAC=00:00:00:00:00:02"));
    QTRY_COMPARE(Cell(0, 1), std::string("127.0.0.2"));
    QVERIFY(Announce("127.0.0.3", Port(), "BOOT_IMXRT MAC=00:00:00:00:00:03"));
    QTRY_COMPARE(Cell(1, 1), std::string("127.0.0.3"));
    QCOMPARE(FBootSearchDevices->Selected_IP(), std::string("127.0.0.2"));
    ruletest::Click_Cell(FBootSearchDevices->ACG, 2, 2);
    QVERIFY(FBootSearchDevices->ACG->selectionModel()->isRowSelected(1));
    QCOMPARE(FBootSearchDevices->Selected_IP(), std::string("127.0.0.3"));
  }

  void the_hub_listens_for_its_own_chip_family() {
    Device_Model = 20000;
    FBootSearchDevices->show();
    const unsigned short port = Port();
    QVERIFY(Announce("127.0.0.2", port, "BOOT_IMXRT MAC=00:00:00:00:00:02"));
    QVERIFY(Announce("127.0.0.3", port, "BOOT_STM32 MAC=00:00:00:00:00:03"));
    QVERIFY(Listed("127.0.0.3"));  // sent last
    QCOMPARE(FBootSearchDevices->Devs_List.Count(), size_t(1));
    QTRY_COMPARE(Cell(0, 1), std::string("127.0.0.3"));
  }

  void reopening_starts_empty_and_closing_stops_the_listener() {
    FBootSearchDevices->show();
    QVERIFY(Announce("127.0.0.2", Port(), "BOOT_IMXRT MAC=00:00:00:00:00:02"));
    QVERIFY(Listed("127.0.0.2"));
    QTRY_COMPARE(Cell(0, 1), std::string("127.0.0.2"));
    const unsigned short old_port = Port();
    FBootSearchDevices->reject();
    QVERIFY(!FBootSearchDevices->IdUDPServer1.Active());
    // Once closed, the old port is free and a beacon to it is not taken:
    // it reaches a listener of the test's own instead.
    std::atomic<int> probed{0};
    plat::Udp_Server probe;
    QVERIFY(probe.Start(old_port, [&probed](const plat::Udp_Datagram&) { ++probed; }, false, "127.0.0.1"));
    QVERIFY(Announce("127.0.0.3", old_port, "BOOT_IMXRT MAC=00:00:00:00:00:03"));
    QVERIFY(QTest::qWaitFor([&] { return probed.load() == 1; }, 60000));
    probe.Stop();
    QCOMPARE(FBootSearchDevices->Devs_List.Count(), size_t(1));
    FBootSearchDevices->show();
    QCOMPARE(Device_Rows(), 1);
    QCOMPARE(Cell(0, 1), std::string(""));
    QCOMPARE(Ping_Button(0), std::string(""));
    QCOMPARE(FBootSearchDevices->Devs_List.Count(), size_t(0));
    QVERIFY(!FBootSearchDevices->Btn_OK->isEnabled());
    QCOMPARE(FBootSearchDevices->Selected_IP(), std::string(""));
  }

  void a_port_in_use_is_reported_and_the_window_still_opens_and_closes() {
    plat::Udp_Server holder;
    QVERIFY(holder.Start(0, [](const plat::Udp_Datagram&) {}, false, "127.0.0.1"));
    FBootSearchDevices->Search_Port = holder.Bound_Port();
    plat::Message_Recorder rec;
    FBootSearchDevices->show();
    QVERIFY(FBootSearchDevices->isVisible());
    QCOMPARE(rec.count(), size_t(1));
    QVERIFY(rec.last().find(std::to_string(holder.Bound_Port())) != std::string::npos);
    QVERIFY(!FBootSearchDevices->IdUDPServer1.Active());
    FBootSearchDevices->reject();
    QVERIFY(!FBootSearchDevices->isVisible());
  }

  void ping_button_of_a_row() {
    FBootSearchDevices->show();
    QVERIFY(Announce("127.0.0.2", Port(), "BOOT_IMXRT MAC=00:00:00:00:00:02"));
    QVERIFY(QTest::qWaitForWindowExposed(FBootSearchDevices));
    QVERIFY(Listed("127.0.0.2"));
    QTRY_COMPARE(Ping_Button(0), std::string("Ping"));
    {
      plat::Message_Recorder rec;
      Click_Ping(0);
      if (FBootSearchDevices->ping_res == 0) ARBOLYN_QSKIP("this machine allows no ICMP socket");
      QCOMPARE(rec.count(), size_t(1));
      QCOMPARE(rec.last(), std::string("Device Found!!"));
      QVERIFY(rec.messages[0].kind == plat::Msg_Kind::Question);
    }
    {
      std::atomic<int> calls{0};
      FBootSearchDevices->Pinger = [&calls](const std::string&, int) {
        ++calls;
        return plat::Echo_Result{plat::Echo_Status::No_Reply, ""};
      };
      FBootSearchDevices->Ping_Total_Ms = 50;
      plat::Message_Recorder rec;
      Click_Ping(0);
      QCOMPARE(rec.last(), std::string("Device not Found!! Check IP Address of your PC Interface"));
      QVERIFY(rec.messages[0].kind == plat::Msg_Kind::Error);
      QVERIFY(calls > 0);
      QCOMPARE(FBootSearchDevices->Devs_List.Count(), size_t(1));
    }
    {
      // No ICMP socket on this system: no echo left the computer, and the
      // message says so below its usual text.
      FBootSearchDevices->Pinger = [](const std::string&, int) {
        return plat::Echo_Result{plat::Echo_Status::Error, "no ICMP socket: Operation not permitted", true};
      };
      plat::Message_Recorder rec;
      Click_Ping(0);
      QCOMPARE(rec.count(), size_t(1));
      QCOMPARE(rec.last(), std::string("Device not Found!! Check IP Address of your PC Interface\n"
                                       "The ping could not start: no ICMP socket: Operation not permitted"));
      QVERIFY(rec.messages[0].kind == plat::Msg_Kind::Error);
    }
  }

  void a_gateway_listed_during_a_ping_cannot_start_a_second_one() {
    FBootSearchDevices->show();
    QVERIFY(Announce("127.0.0.2", Port(), "BOOT_IMXRT MAC=00:00:00:00:00:02"));
    QVERIFY(QTest::qWaitForWindowExposed(FBootSearchDevices));
    QVERIFY(Listed("127.0.0.2"));
    QTRY_COMPARE(Ping_Button(0), std::string("Ping"));
    std::atomic<int> calls{0};
    std::atomic<bool> seen{false};
    const unsigned short port = Port();
    // The ping answers once the test has looked at the second gateway's row
    // (or after a minute, so that a failed test ends).
    FBootSearchDevices->Pinger = [&calls, &seen, port](const std::string&, int) {
      if (++calls == 1) Announce("127.0.0.3", port, "BOOT_IMXRT MAC=00:00:00:00:00:03");
      for (int i = 0; i < 6000 && !seen; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      return plat::Echo_Result{plat::Echo_Status::Reply, ""};
    };
    bool second_enabled = true;
    int rows_seen = 0;
    QTimer look;
    look.start(5);
    QObject::connect(&look, &QTimer::timeout, [&] {
      if (seen || !Shown("127.0.0.3")) return;
      rows_seen = Device_Rows();
      if (Ping_Button(1) == "Ping") {
        second_enabled = FBootSearchDevices->ACG->isEnabled();
        Click_Ping(1);  // no second ping while the first runs
      }
      seen = true;
    });
    plat::Message_Recorder rec;
    Click_Ping(0);
    QCOMPARE(rows_seen, 2);
    QVERIFY(!second_enabled);
    QCOMPARE(calls.load(), 1);
    QCOMPARE(rec.count(), size_t(1));
    QCOMPARE(rec.last(), std::string("Device Found!!"));
    QVERIFY(rec.messages[0].kind == plat::Msg_Kind::Question);  // confirmation box
    QVERIFY(FBootSearchDevices->ACG->isEnabled());
  }

  void the_chosen_address_goes_to_the_update_dialog() {
    Device_Model = 10000;
    FBoot->FormShow();
    FBoot->E_IP1->setText("1");
    FBoot->E_IP2->setText("2");
    FBoot->E_IP3->setText("3");
    FBoot->E_IP4->setText("4");
    auto pick = [](bool select) {
      return [select](QDialog* d) -> int {
        d->show();
        Announce("127.0.0.23", Port(), "BOOT_IMXRT MAC=00:00:00:00:00:23");
        if (!QTest::qWaitFor([] { return FBootSearchDevices->Btn_OK->isEnabled(); }, 60000)) qWarning("no gateway listed");
        if (select) FBootSearchDevices->Btn_OK->click();
        else FBootSearchDevices->Btn_Cancel->click();
        return d->result();
      };
    };
    FBoot->Run_Search_Modal = pick(false);
    FBoot->Btn_SearchDevClick();
    QCOMPARE(FBoot->Typed_Address(), std::string("1.2.3.4"));
    QVERIFY(!FBootSearchDevices->IdUDPServer1.Active());
    FBoot->Run_Search_Modal = pick(true);
    FBoot->Btn_SearchDevClick();
    QCOMPARE(FBoot->Typed_Address(), std::string("127.0.0.23"));
    QVERIFY(!FBootSearchDevices->IdUDPServer1.Active());
    FBoot->Run_Search_Modal = nullptr;
  }
};

ARBOLYN_QTEST_MAIN(Tst_Boot_Search)
#include "tst_boot_search.moc"
