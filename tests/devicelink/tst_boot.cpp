// The update dialog, offscreen: octets, options, ping, job beside the
// executable and the external updater (a small script of the test's own in
// a temporary program folder). Only the loopback address is ever pinged.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <thread>

#include "support/Qt_Test_Main.h"
#include "devicelink/TFBoot.h"
#include "devicelink/TFBootSearchDevices.h"
#include "devicelink/support/Boot_Windows.h"
#include "devicelink/UUpdate_Job.h"
#include "platform/Messages.h"
#include "platform/Xml_File.h"
#include "common/UComon.h"
#include "common/ULanguage.h"
#include "support/Test_Support.h"

using namespace testsupport;
namespace fs = std::filesystem;

namespace {

// A program folder with a project and, when asked, a stub updater that notes
// each run (its working folder) and keeps a copy of the job it found.
struct Program_Setup {
  // The temporary program folder, which holds the project and the stub updater.
  Temp_Dir dir;
  // Sets the program folders and the project globals to paths inside `dir`, and sets Device_Model
  // to `model`. The stub appends its working folder to runs.txt and copies the job. `extra` runs
  // after that copy. An empty `updater` writes no stub, for the missing-updater cases.
  explicit Program_Setup(int model, const std::string& updater = "Ethernet_Update.exe", const std::string& extra = "") {
    Set_Program_Folders(dir.path());
    fs::create_directories(dir.file("PROJECTS/Line1/bin"));
    Project_Name = "Line1";
    Project_Path = dir.file("PROJECTS/Line1");
    ParGen_File = Project_Path + "/ParGen.xml";
    Device_Model = model;
    if (!updater.empty()) {
      const std::string path = dir.file(updater);
      // The script uses relative paths, so runs.txt and job_seen.xml appear in `dir` only when the
      // updater was started with that folder as its working folder.
      Write_Text(path, "#!/bin/sh\npwd >> runs.txt\ncp Ethernet_Update.xml job_seen.xml\n" + extra);
      // The stub must be executable to run. The not-executable test sets the mode back to 0644.
      chmod(path.c_str(), 0755);
    }
  }
  // Each run appends one line, so the number of newlines is the number of runs. With no runs.txt
  // the result is 0.
  int Runs() const {
    if (!fs::exists(dir.file("runs.txt"))) return 0;
    const std::string t = Read_Text(dir.file("runs.txt"));
    return static_cast<int>(std::count(t.begin(), t.end(), '\n'));
  }
};

// Sets the texts directly without key events, so the edits' handling of typed dots is not used
// here.
void Type_Address(const std::string& a, const std::string& b, const std::string& c, const std::string& d) {
  FBoot->E_IP1->setText(QString::fromStdString(a));
  FBoot->E_IP2->setText(QString::fromStdString(b));
  FBoot->E_IP3->setText(QString::fromStdString(c));
  FBoot->E_IP4->setText(QString::fromStdString(d));
}

std::string Octets() { return FBoot->Typed_Address(); }

// A pinger that answers every request the same way and counts them. Its
// clock moves only when it answers, each request taking `request_ms` of that
// clock's time: a ping's time bound is met on an event, whatever the load.
struct Fake_Pinger {
  // Held through shared pointers, so the pinger from Make keeps the counters alive after this
  // struct is gone, and every copy of it shares them.
  std::shared_ptr<std::atomic<int>> calls = std::make_shared<std::atomic<int>>(0);
  std::shared_ptr<std::atomic<long long>> now_ms = std::make_shared<std::atomic<long long>>(0);
  // Each call counts itself and advances the shared clock by `request_ms` before it answers. An
  // Error status also carries the error text "bad".
  plat::Pinger Make(plat::Echo_Status status, int request_ms = 0) {
    auto c = calls;
    auto now = now_ms;
    return [c, now, status, request_ms](const std::string&, int) {
      ++*c;
      *now += request_ms;
      plat::Echo_Result r;
      r.status = status;
      if (status == plat::Echo_Status::Error) r.error = "bad";
      return r;
    };
  }
  // The clock starts at time point 0 plus the advanced milliseconds. It moves only when the pinger
  // is called, so a ping's bound is reached after a fixed number of requests.
  std::function<std::chrono::steady_clock::time_point()> Clock() {
    auto now = now_ms;
    return [now] { return std::chrono::steady_clock::time_point(std::chrono::milliseconds(now->load())); };
  }
};

}  // namespace

class Tst_Boot : public QObject {
  Q_OBJECT
 private slots:
  // The windows are created once for the whole program. init resets every global and dialog field
  // the tests change, so no case sees what an earlier one left.
  void initTestCase() { testsupport::Open_Boot_Windows(); }
  void cleanupTestCase() { testsupport::Close_Boot_Windows(); }
  void init() {
    Last_IP_Address = "192.168.2.205";
    Update_Option_Index = 0;
    Read_Back = true;
    FBoot->Form_Type = 1;
    // The real ICMP echo is the default. Tests that must not leave the computer put a Fake_Pinger
    // in its place.
    FBoot->Pinger = plat::Icmp_Echo;
    FBoot->Ping_Total_Ms = 5000;
    FBoot->Ping_Clock = nullptr;
    FBoot->Updater_Timeout_Ms = 150000;
    FBoot->Run_Search_Modal = nullptr;
    Type_Address("0", "0", "0", "0");
    FBoot->CB_Update_Options->setCurrentIndex(0);
    FBoot->CB_Update_Option_Read_Back->setChecked(true);
  }

  // Shows the values init stored: Last_IP_Address in the four edits, choice 0, and Read Back
  // checked.
  void first_showing_offers_the_settings_defaults() {
    Program_Setup p(12);
    FBoot->show();
    QCOMPARE(Octets(), std::string("192.168.2.205"));
    QCOMPARE(FBoot->CB_Update_Options->currentIndex(), 0);
    QCOMPARE(FBoot->CB_Update_Options->currentText(), QString("Firmware + Configuration"));
    QCOMPARE(FBoot->CB_Update_Options->count(), 3);
    QVERIFY(FBoot->CB_Update_Option_Read_Back->isChecked());
    QVERIFY(!FBoot->P_IP_Address->isHidden());
    QVERIFY(!FBoot->P_Options->isHidden());
    QVERIFY(FBoot->P_Serial->isHidden());
    QCOMPARE(FBoot->windowTitle(), QString("Update Device by Ethernet (UDP)"));
    FBoot->hide();
  }

  // Only a stored string of four dotted numbers from 0 to 255 replaces the edits; any other keeps
  // the "7"s typed before it. The choice and Read Back are applied in every case.
  void octets_choice_and_read_back_come_from_the_kept_values() {
    Program_Setup p(12);
    struct Case {
      std::string stored;
      std::string shown;
    } cases[] = {
        {"10.1.2.3", "10.1.2.3"},
        {"192.168.2", "7.7.7.7"},  // rejected: the edits keep their texts
        {"", "7.7.7.7"},
        {"1.2.3.300", "7.7.7.7"},
        // Shown whole, never cut to a different address.
        {"192.168.2.0010", "192.168.2.0010"},
    };
    for (const Case& c : cases) {
      Type_Address("7", "7", "7", "7");
      Last_IP_Address = c.stored;
      Update_Option_Index = 2;
      Read_Back = false;
      // FormShow is called directly, so the stored globals are read again without showing the
      // window.
      FBoot->FormShow();
      QCOMPARE(Octets(), c.shown);
      QCOMPARE(FBoot->CB_Update_Options->currentIndex(), 2);
      QVERIFY(!FBoot->CB_Update_Option_Read_Back->isChecked());
    }
  }

  void search_button_only_for_the_multi_protocol_family_and_the_hub() {
    struct Case {
      int model;
      bool shown;
    } cases[] = {{12, false}, {0, false}, {5, false}, {10000, true}, {11000, true}, {20000, true}};
    for (const Case& c : cases) {
      Device_Model = c.model;
      FBoot->FormShow();
      QCOMPARE(!FBoot->Btn_SearchDev->isHidden(), c.shown);
    }
  }

  // The window must be active for key clicks to follow the focus. A '.' moves the focus to the
  // next edit and is never inserted. In the last edit it leaves the focus where it is, so the
  // result is "5", not "5.".
  void dot_moves_between_octets_and_is_never_typed() {
    Program_Setup p(12);
    FBoot->show();
    QApplication::setActiveWindow(FBoot);
    QVERIFY(QTest::qWaitForWindowActive(FBoot));
    Type_Address("", "", "", "");
    FBoot->E_IP1->setFocus();
    QTest::keyClicks(FBoot->E_IP1, "192");
    // Sent to whichever widget holds the focus, which shows the first dot moved it.
    QTest::keyClick(QApplication::focusWidget(), '.');
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(FBoot->E_IP2));
    QTest::keyClicks(FBoot->E_IP2, "168");
    QTest::keyClick(FBoot->E_IP2, '.');
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(FBoot->E_IP3));
    QTest::keyClicks(FBoot->E_IP3, "2");
    QTest::keyClick(FBoot->E_IP3, '.');
    QTest::keyClicks(FBoot->E_IP4, "5");
    QTest::keyClick(FBoot->E_IP4, '.');
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(FBoot->E_IP4));
    QCOMPARE(Octets(), std::string("192.168.2.5"));
    FBoot->hide();
  }

  // Each case uses a new pinger with its count at 0, so the check is made before any echo. Leading
  // zeros ("0010"), a space, a sign, a letter, a dot inside an octet, an empty octet, and values
  // over 255 are all refused. "0010" is refused here even though FormShow shows it.
  void unusable_address_is_refused_before_any_ping() {
    Program_Setup p(12);
    struct Case {
      std::string a, b, c, d;
    } cases[] = {{"192", "168", "2", "256"}, {"192", "", "2", "5"}, {"1a", "0", "0", "1"},
                 {"127", "0", "0", " 1"},    {"-1", "0", "0", "1"}, {"999", "0", "0", "1"},
                 {"192", "168", "2", "0010"}, {"10.1", "2", "3", "4"}, {"10", "1", "2", ""}};
    for (const Case& c : cases) {
      Fake_Pinger f;
      FBoot->Pinger = f.Make(plat::Echo_Status::Reply);
      Type_Address(c.a, c.b, c.c, c.d);
      plat::Message_Recorder rec;
      FBoot->Btn_UpdateClick();
      QCOMPARE(f.calls->load(), 0);
      QCOMPARE(rec.count(), size_t(1));
      QCOMPARE(rec.messages[0].text, std::string("Error!!! Check the Ip Address"));
      QVERIFY(rec.messages[0].kind == plat::Msg_Kind::Error);
    }
    // After all nine refusals there is no job, no run, and the stored address is unchanged.
    QVERIFY(!fs::exists(Update_Job_File()));
    QCOMPARE(p.Runs(), 0);
    QCOMPARE(Last_IP_Address, std::string("192.168.2.205"));
  }

  // Clock trace: the calls advance it to 30, 60, 90 and 120 ms. Only 120 passes the 100 ms bound,
  // so the ping stops after four requests.
  void a_gateway_that_does_not_answer_gives_device_not_found_and_nothing_is_written() {
    Program_Setup p(12);
    Fake_Pinger f;
    // 100 ms on the pinger's clock: three requests of 30 ms fit, the fourth
    // passes the bound.
    FBoot->Pinger = f.Make(plat::Echo_Status::No_Reply, 30);
    FBoot->Ping_Clock = f.Clock();
    FBoot->Ping_Total_Ms = 100;
    Type_Address("10", "0", "0", "9");
    FBoot->CB_Update_Options->setCurrentIndex(1);
    FBoot->CB_Update_Option_Read_Back->setChecked(false);
    plat::Message_Recorder rec;
    FBoot->Btn_UpdateClick();
    QCOMPARE(f.calls->load(), 4);
    QCOMPARE(rec.count(), size_t(1));
    QCOMPARE(rec.messages[0].text, std::string("Device Not Found!"));
    QVERIFY(rec.messages[0].kind == plat::Msg_Kind::Warning);
    QCOMPARE(FBoot->ping_res, 2);
    QVERIFY(!fs::exists(Update_Job_File()));
    QCOMPARE(p.Runs(), 0);
    // Nothing stored: the next showing offers the previous address.
    QCOMPARE(Last_IP_Address, std::string("192.168.2.205"));
    // The choice and Read Back were changed in the dialog but are not stored, just as the address
    // is not.
    QCOMPARE(Update_Option_Index, 0);
    QVERIFY(Read_Back);
    QVERIFY(FBoot->Btn_Update->isEnabled());
  }

  // Make leaves the third field of Echo_Result unset, so ping_cause stays empty and the message
  // has no added line.
  void a_ping_error_gives_check_the_ip_address() {
    Program_Setup p(12);
    Fake_Pinger f;
    FBoot->Pinger = f.Make(plat::Echo_Status::Error);
    Type_Address("10", "0", "0", "9");
    plat::Message_Recorder rec;
    FBoot->Btn_UpdateClick();
    QCOMPARE(rec.last(), std::string("Error!!! Check the Ip Address"));
    QVERIFY(FBoot->ping_cause.empty());
    QVERIFY(!fs::exists(Update_Job_File()));
  }

  // Where the system gives no ICMP socket the ping never leaves the computer:
  // the message says so after the usual text.
  void no_icmp_socket_is_named_in_the_message() {
    Program_Setup p(12);
    std::atomic<int> calls{0};
    FBoot->Pinger = [&calls](const std::string&, int) {
      ++calls;
      return plat::Echo_Result{plat::Echo_Status::Error, "no ICMP socket: Operation not permitted", true};
    };
    Type_Address("10", "0", "0", "9");
    plat::Message_Recorder rec;
    FBoot->Btn_UpdateClick();
    QCOMPARE(calls.load(), 1);
    QCOMPARE(rec.count(), size_t(1));
    QCOMPARE(rec.messages[0].text, std::string("Error!!! Check the Ip Address\nThe ping could not start: no ICMP "
                                               "socket: Operation not permitted"));
    QVERIFY(rec.messages[0].kind == plat::Msg_Kind::Error);
    QCOMPARE(FBoot->ping_res, 0);
    QVERIFY(!fs::exists(Update_Job_File()));
    QCOMPARE(p.Runs(), 0);
    QVERIFY(FBoot->Btn_Update->isEnabled());
  }

  // Pings the loopback address with the real echo. The test is skipped when ping_cause shows that
  // the machine allows no ICMP socket.
  void loopback_answers_the_job_is_written_and_the_updater_runs_once() {
    Program_Setup p(12);
    FBoot->show();
    Type_Address("127", "0", "0", "1");
    FBoot->CB_Update_Options->setCurrentIndex(2);
    FBoot->CB_Update_Option_Read_Back->setChecked(false);
    plat::Message_Recorder rec;
    FBoot->Btn_UpdateClick();
    if (!FBoot->ping_cause.empty()) ARBOLYN_QSKIP("this machine allows no ICMP socket");
    QCOMPARE(rec.count(), size_t(0));
    QCOMPARE(FBoot->ping_res, 1);
    // The job lies beside the executable and was there when the updater started.
    QVERIFY(fs::exists(p.dir.file("Ethernet_Update.xml")));
    // job_seen.xml is the stub's copy made at start. Its being equal to the final file shows the
    // job was complete before the updater ran.
    QCOMPARE(Read_Text(p.dir.file("job_seen.xml")), Read_Text(p.dir.file("Ethernet_Update.xml")));
    pugi::xml_document doc;
    QVERIFY(plat::Xml_Load(doc, p.dir.file("Ethernet_Update.xml")));
    pugi::xml_node root = plat::Xml_Root(doc);
    QCOMPARE(std::string(root.child_value("IP_Address_Dev")), std::string("127.0.0.1"));
    QCOMPARE(std::string(root.child_value("Title")), std::string("Qalvex - CF52422 Ethernet Update"));
    pugi::xml_node op = root.child("Operations").child("Operation");
    // Choice 2 gives a single operation on the project's bank1.bin, and Read Back unchecked is
    // written as "0".
    QCOMPARE(std::string(op.child_value("Ope_FileName")), Project_Path + "/bin/bank1.bin");
    QCOMPARE(std::string(op.child_value("Ope_Read_Back")), std::string("0"));
    // Run once, in the program folder.
    QCOMPARE(p.Runs(), 1);
    // Exactly one line, which is the canonical program folder: the updater ran once with that
    // folder as its working folder.
    QCOMPARE(Read_Text(p.dir.file("runs.txt")), fs::canonical(p.dir.path()).string() + "\n");
    // Address, choice and Read Back are kept; the dialog stays open.
    QCOMPARE(Last_IP_Address, std::string("127.0.0.1"));
    QCOMPARE(Update_Option_Index, 2);
    QVERIFY(!Read_Back);
    QVERIFY(FBoot->isVisible());
    QVERIFY(FBoot->Btn_Update->isEnabled());
    FBoot->hide();
  }

  // No stub is written. The message gives the full path it tried, and the job written before the
  // start attempt stays. The address is stored even though the start failed.
  void a_missing_updater_is_named_and_the_job_stays() {
    Program_Setup p(12, "");
    Fake_Pinger f;
    FBoot->Pinger = f.Make(plat::Echo_Status::Reply);
    Type_Address("10", "0", "0", "9");
    plat::Message_Recorder rec;
    FBoot->Btn_UpdateClick();
    QCOMPARE(rec.count(), size_t(1));
    QVERIFY(rec.messages[0].kind == plat::Msg_Kind::Error);
    QVERIFY(rec.last().find(p.dir.file("Ethernet_Update.exe")) != std::string::npos);
    QVERIFY(rec.last().find("could not be started") != std::string::npos);
    QVERIFY(fs::exists(p.dir.file("Ethernet_Update.xml")));
    QCOMPARE(Last_IP_Address, std::string("10.0.0.9"));
  }

  // The file exists but has mode 0644. It is named in the message and never runs, so runs.txt is
  // never created.
  void an_updater_that_is_not_executable_is_named_too() {
    Program_Setup p(12);
    chmod(p.dir.file("Ethernet_Update.exe").c_str(), 0644);
    Fake_Pinger f;
    FBoot->Pinger = f.Make(plat::Echo_Status::Reply);
    Type_Address("10", "0", "0", "9");
    plat::Message_Recorder rec;
    FBoot->Btn_UpdateClick();
    QVERIFY(rec.last().find(p.dir.file("Ethernet_Update.exe")) != std::string::npos);
    QCOMPARE(p.Runs(), 0);
  }

  // The stub polls for `release` up to 1200 × 0.05 s, which is 60 s. With a bound of 300 ms the
  // click returns a warning while the stub is still running. The test then writes `release` and
  // waits for `ended`, so the script ends while its folder still exists.
  void the_wait_for_the_updater_is_bounded() {
    // The updater ends only once the test lets it (or after a minute, so it
    // never outlives a failed test): the click returns by the bound alone.
    Program_Setup p(12, "Ethernet_Update.exe",
                    "i=0\nwhile [ ! -e release ] && [ $i -lt 1200 ]; do sleep 0.05; i=$((i+1)); done\n"
                    "touch ended\n");
    Fake_Pinger f;
    FBoot->Pinger = f.Make(plat::Echo_Status::Reply);
    FBoot->Updater_Timeout_Ms = 300;
    Type_Address("10", "0", "0", "9");
    plat::Message_Recorder rec;
    FBoot->Btn_UpdateClick();
    QVERIFY(!fs::exists(p.dir.file("ended")));
    QCOMPARE(rec.count(), size_t(1));
    QVERIFY(rec.messages[0].kind == plat::Msg_Kind::Warning);
    QVERIFY(rec.last().find("has not ended") != std::string::npos);
    QVERIFY(FBoot->Btn_Update->isEnabled());
    Write_Text(p.dir.file("release"), "");
    QTRY_VERIFY_WITH_TIMEOUT(fs::exists(p.dir.file("ended")), 60000);
  }

  // Model 11000 uses its own updater name. The stub exists only under that name, so one run shows
  // that this name was started.
  void the_partner_edition_runs_its_own_updater() {
    Program_Setup p(11000, "Ethernet_Update_Mivano.exe");
    Fake_Pinger f;
    FBoot->Pinger = f.Make(plat::Echo_Status::Reply);
    Type_Address("10", "0", "0", "9");
    plat::Message_Recorder rec;
    FBoot->Btn_UpdateClick();
    QCOMPARE(rec.count(), size_t(0));
    QCOMPARE(p.Runs(), 1);
    pugi::xml_document doc;
    QVERIFY(plat::Xml_Load(doc, Update_Job_File()));
    QCOMPARE(std::string(plat::Xml_Root(doc).child_value("Title")), std::string("Mivano - Q-ZORA Ethernet Update"));
  }

  // The project configuration decides the protection and the six operations. A damaged ParGen.xml
  // then gives one message naming the file. The earlier job is left byte for byte, and the updater
  // is not started again, so Runs stays 1.
  void x_family_job_follows_the_project_configuration() {
    Program_Setup p(10000);
    Write_Text(ParGen_File,
               "<Par_Gen><Select_Device_Select_Device>GW52X4EK</Select_Device_Select_Device>"
               "<Select_Protocol_Select_Protocol>EtherCAT Slave</Select_Protocol_Select_Protocol>"
               "<Select_IIoT_Protocol_Select_IIoT_Protocol>MQTT</Select_IIoT_Protocol_Select_IIoT_Protocol></Par_Gen>");
    Fake_Pinger f;
    FBoot->Pinger = f.Make(plat::Echo_Status::Reply);
    Type_Address("10", "0", "0", "9");
    plat::Message_Recorder rec;
    FBoot->Btn_UpdateClick();
    pugi::xml_document doc;
    QVERIFY(plat::Xml_Load(doc, Update_Job_File()));
    pugi::xml_node root = plat::Xml_Root(doc);
    QCOMPARE(std::string(root.child("Protections").child_value("Protection")), std::string("0x52F"));
    int ops = 0;
    for (pugi::xml_node o : root.child("Operations").children("Operation")) (void)o, ++ops;
    QCOMPARE(ops, 6);  // firmware, web pages, banks 1 to 4
    // A damaged ParGen.xml stops the update with a message; the old job stays.
    const std::string before = Read_Text(Update_Job_File());
    Write_Text(ParGen_File, "<Par_Gen><Select_Device");
    // Cleared so that the count covers only the click on the damaged file.
    rec.clear();
    FBoot->Btn_UpdateClick();
    QCOMPARE(rec.count(), size_t(1));
    QVERIFY(rec.last().find("ParGen.xml") != std::string::npos);
    QCOMPARE(Read_Text(Update_Job_File()), before);
    QCOMPARE(p.Runs(), 1);
  }

  // Each echo blocks until `looked`, for at most 6000 × 10 ms. The timer can fire only because the
  // dialog processes events while it pings. The timer's extra Update and Search clicks and the
  // typed "7" must change nothing: there are still 2 echoes, one run, and the job and stored
  // address keep 10.0.0.9.
  void buttons_are_locked_while_the_ping_runs() {
    Program_Setup p(10000);
    // Each echo answers once the test has looked at the window (or after a
    // minute, so that a failed test ends).
    std::atomic<int> calls{0};
    std::atomic<bool> looked{false};
    FBoot->Pinger = [&calls, &looked](const std::string&, int) {
      ++calls;
      for (int i = 0; i < 6000 && !looked; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      return plat::Echo_Result{plat::Echo_Status::Reply, ""};
    };
    Type_Address("10", "0", "0", "9");
    bool update_enabled = true, search_enabled = true, octets_enabled = true, options_enabled = true;
    // A click meanwhile (the window stays live) starts no second update, and
    // the pinged address cannot be changed before the job names it.
    QTimer look;
    look.start(5);
    QObject::connect(&look, &QTimer::timeout, [&] {
      // Does nothing until the first echo has begun, so the states are read in the middle of the
      // ping. `looked` is set last, which releases the pinger only after the clicks.
      if (looked || calls == 0) return;
      update_enabled = FBoot->Btn_Update->isEnabled();
      search_enabled = FBoot->Btn_SearchDev->isEnabled();
      octets_enabled = FBoot->E_IP4->isEnabled();
      options_enabled = FBoot->CB_Update_Options->isEnabled() || FBoot->CB_Update_Option_Read_Back->isEnabled();
      QTest::keyClicks(FBoot->E_IP4, "7");
      FBoot->Btn_UpdateClick();
      FBoot->Btn_SearchDevClick();
      looked = true;
    });
    plat::Message_Recorder rec;
    FBoot->Btn_UpdateClick();
    QVERIFY(looked);
    QVERIFY(!update_enabled);
    QVERIFY(!search_enabled);
    QVERIFY(!octets_enabled);
    QVERIFY(!options_enabled);
    QCOMPARE(calls.load(), 2);
    QCOMPARE(p.Runs(), 1);
    pugi::xml_document doc;
    QVERIFY(plat::Xml_Load(doc, Update_Job_File()));
    QCOMPARE(std::string(plat::Xml_Root(doc).child_value("IP_Address_Dev")), std::string("10.0.0.9"));
    QCOMPARE(Last_IP_Address, std::string("10.0.0.9"));
    QVERIFY(FBoot->Btn_Update->isEnabled());
    QVERIFY(FBoot->Btn_SearchDev->isEnabled());
    QVERIFY(FBoot->E_IP4->isEnabled());
    QVERIFY(FBoot->CB_Update_Options->isEnabled());
  }

  // Model 1 in the serial form runs its serial updater with the port, four option tokens, the
  // firmware file under Master_Folder and the project's bin folder. The stub writes each argument
  // in brackets. No echo is sent and no job is written.
  void serial_form_runs_the_serial_update_program_of_model_1_without_a_ping() {
    Program_Setup p(1, "");
    Write_Text(p.dir.file("Ser_52775_Update.exe"), "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\" >> args.txt; done\n");
    chmod(p.dir.file("Ser_52775_Update.exe").c_str(), 0755);
    Fake_Pinger f;
    FBoot->Pinger = f.Make(plat::Echo_Status::Reply);
    FBoot->Form_Type = 0;
    Update_Option_Index = 1;
    FBoot->FormShow();
    QVERIFY(!FBoot->P_Serial->isHidden());
    QVERIFY(!FBoot->P_Options->isHidden());
    QVERIFY(FBoot->P_IP_Address->isHidden());
    QCOMPARE(FBoot->windowTitle(), QString("Update Device by Serial"));
    QCOMPARE(FBoot->CB_Update_Options->currentIndex(), 1);
    FBoot->CB_COM_Port->clear();
    FBoot->CB_COM_Port->addItem("/dev/ttyS2");
    FBoot->CB_COM_Port->setCurrentIndex(0);
    FBoot->CB_Update_Option_Read_Back->setChecked(true);
    plat::Message_Recorder rec;
    FBoot->Btn_UpdateClick();
    QCOMPARE(rec.count(), size_t(0));
    QCOMPARE(f.calls->load(), 0);
    QCOMPARE(Read_Text(p.dir.file("args.txt")),
             "[/dev/ttyS2][FW][FR][NO][NO][" + Master_Folder + "/sfw52775.sim][" + Project_Path + "/bin/]");
    QVERIFY(!fs::exists(Update_Job_File()));
    // Every other model does nothing in the serial form.
    fs::remove(p.dir.file("args.txt"));
    Device_Model = 12;
    FBoot->Btn_UpdateClick();
    QVERIFY(!fs::exists(p.dir.file("args.txt")));
    QCOMPARE(rec.count(), size_t(0));
    FBoot->Form_Type = 1;
    FBoot->FormShow();
    QVERIFY(FBoot->P_Serial->isHidden());
    QCOMPARE(FBoot->windowTitle(), QString("Update Device by Ethernet (UDP)"));
  }

  // Firmware writes FW followed by FR or NO, and parameters write PW followed by PR or NO. Choice
  // 1 replaces the parameter pair with "NO NO", and choice 2 replaces the firmware pair. With Read
  // Back unchecked, FR and PR become NO. The given prefix is kept as it is, and each token ends
  // with a space.
  void serial_option_tokens() {
    struct Case {
      int choice;
      bool read_back;
      std::string tokens;
    } cases[] = {{0, true, "FW FR PW PR "}, {0, false, "FW NO PW NO "}, {1, true, "FW FR NO NO "},
                 {1, false, "FW NO NO NO "}, {2, true, "NO NO PW PR "}, {2, false, "NO NO PW NO "}};
    for (const Case& c : cases) {
      FBoot->CB_Update_Options->setCurrentIndex(c.choice);
      FBoot->CB_Update_Option_Read_Back->setChecked(c.read_back);
      QCOMPARE(FBoot->Update_Options("COM3 "), "COM3 " + c.tokens);
    }
  }
};

ARBOLYN_QTEST_MAIN(Tst_Boot)
#include "tst_boot.moc"
