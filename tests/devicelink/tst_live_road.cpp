// From the main window's live step to a scanned channel: the connection
// dialog checks the fake gateway on the loopback address, the view opens
// with its port count and address, and Scan names the channels from the
// shared device descriptions.

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <filesystem>

#include "support/Qt_Test_Main.h"
#include "devicelink/TFDataLiveView.h"
#include "devicelink/TFLiveViewConnectionOptions.h"
#include "devicelink/support/Fake_Gateway.h"
#include "devicelink/support/Live_Worker.h"
#include "platform/Messages.h"
#include "platform/Modal_Window.h"
#include "shell/TFArbolyneFirmWare.h"
#include "common/UComon.h"
#include "shell/ui/Window_Registry.h"
#include "support/Test_Support.h"

namespace fs = std::filesystem;
using namespace testsupport;

// Follows the main window's live step from start to finish: each dialog that would run modally
// goes to the runner below, which types, clicks and records what the dialog shows.
class Tst_Live_Road : public QObject {
  Q_OBJECT
 private slots:
  void live_step_scans_the_gateway() {
    const fs::path devices = Shared_Fixture("iodd/devices");
    ARBOLYN_QNEED_SHARED_FIXTURES();
    Temp_Dir dir;
    // The model and the temporary program folder are set before the main window and the other
    // windows are created, so those windows are built for model 10000 and this folder.
    Device_Model = 10000;
    Set_Program_Folder_For_Run(dir.path());
    auto w = std::make_unique<TFArbolyneFirmWare>();
    Create_Other_Windows();
    QVERIFY(FLiveViewConnectionOptions && FDataLiveView);
    // The catalog: writable copies of the shared descriptions.
    fs::create_directories(dir.file("catalog"));
    // copy_file keeps the source permissions, so owner write is added to each copy; without it the
    // catalog would stay read-only wherever the shared descriptions are.
    for (const auto& e : fs::directory_iterator(devices)) {
      const fs::path to = fs::path(dir.file("catalog")) / e.path().filename();
      fs::copy_file(e.path(), to);
      fs::permissions(to, fs::perms::owner_write, fs::perm_options::add);
    }

    fake::Fake_Gateway gw;
    QVERIFY(gw.Start());
    gw.Set_Product_Answer("CONFIGURATION=52C");
    // Only channels 1 and 3 get an identity, so Scan can describe only those two; channel 2 keeps
    // its bare name "Channel 2".
    gw.Set_Identity(1, 65535, 17);
    gw.Set_Identity(3, 1222, 18);
    // The dialog and the view each hold their own requests, so both are aimed at the fake
    // gateway's port; the 2 ms pause keeps the waits between tries short.
    auto aim = [&](TLive_Requests& r) {
      r.Pause_Ms = 2;
      r.Settings.Gateway_Port = gw.Port();
      r.Settings.Listen_Port = 0;
      r.Settings.Try_Timeout_Ms = fake::Answered_Try_Timeout_Ms;
      r.Bounds = fake::Answered_Bounds;
    };
    auto* d = FLiveViewConnectionOptions;
    aim(d->Requests);
    d->Connection.Pinger = [](const std::string& a, int) {
      return plat::Echo_Result{a == "127.0.0.1" ? plat::Echo_Status::Reply : plat::Echo_Status::No_Reply, ""};
    };
    auto* v = FDataLiveView;
    aim(v->View.Requests);
    v->View.IODD_Catalog_Folder = dir.file("catalog");
    v->View.StaDef_Folder = Shared_Fixture("iodd/stadef") + "/";
    // The count starts at 4, so the 8 read later shows the dialog set it again from the gateway's
    // answer.
    v->Set_NumChannels(4);  // the dialog sets it again

    plat::Message_Recorder rec;
    // Every question asked during the run is answered No.
    rec.default_answer = plat::Msg_Answer::No;
    std::string address;
    int ports = 0;
    QStringList items;
    plat::Modal_Runner prev = plat::Set_Modal_Runner([&](QDialog* dlg) -> int {
      if (dlg == d) {
        d->show();
        d->E_IP1->setText("127");
        d->E_IP2->setText("0");
        d->E_IP3->setText("0");
        d->E_IP4->setText("1");
        d->Btn_OK->click();
        // If OK left the dialog open because the check failed, it is rejected, so the runner
        // returns Rejected and no dialog stays visible.
        if (d->isVisible()) d->reject();
        return d->result();
      }
      if (dlg == v) {
        v->show();
        address = v->View.Requests.IP_Address_Device;
        ports = v->NumChannels();
        v->Btn_ScanClick();
        for (int i = 0; i < v->CB_Channels->count(); ++i) items << v->CB_Channels->itemText(i);
        v->reject();
        return QDialog::Rejected;
      }
      return QDialog::Rejected;
    });
    // Runs the whole road: first the connection dialog, then the view, both through the runner
    // above.
    w->ConnectAndShowDLV();
    // The previous runner comes back before any comparison, because a failing QCOMPARE returns at
    // once and would skip this line.
    plat::Set_Modal_Runner(prev);
    QCOMPARE(QString::fromStdString(address), QString("127.0.0.1"));
    QCOMPARE(ports, 8);
    QCOMPARE(items.size(), 8);
    QCOMPARE(items[0], QString("Channel 1 [Vendor = IO-Link Community; Device = Complex Process Data Device]"));
    QCOMPARE(items[2], QString("Channel 3 [Vendor = STEGO Elektrotechnik GmbH; Device = CSS 014]"));
    QCOMPARE(items[1], QString("Channel 2"));
    // An empty first slot after the view's reject shows that closing freed the channel models.
    QVERIFY(!v->View.Channel_List[0]);  // the close released the models
  }
};

ARBOLYN_QTEST_MAIN(Tst_Live_Road)
#include "tst_live_road.moc"
