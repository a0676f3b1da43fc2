// Pictures of the live data view (aimed at the fake gateway on the loopback
// address, the hand-written device on channel 1, read once) and of its
// connection dialog:
//   live_view_pictures <folder> [page]
// writes <folder>/live_view.png (the view on tab `page`, 0 by default) and
// <folder>/live_view_dialog.png. Not a test: it checks nothing.

#include <QApplication>
#include <QTabWidget>
#include <QtTest>
#include <cstdio>
#include <cstdlib>

#include "devicelink/TFDataLiveView.h"
#include "devicelink/TFLiveViewConnectionOptions.h"
#include "devicelink/support/Fake_Gateway.h"
#include "devicelink/support/Live_Worker.h"
#include "platform/Messages.h"
#include "common/ULanguage.h"
#include "support/Test_Support.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s <folder> [page]\n", argv[0]);
    return 2;
  }
  QApplication app(argc, argv);
  const QString out = QString::fromLocal8Bit(argv[1]);
  Load_Language();
  fake::Fake_Gateway gw;
  if (!gw.Start()) {
    std::fprintf(stderr, "the fake gateway could not start\n");
    return 1;
  }
  gw.Set_Parameter(1, 66, 0, "01");
  gw.Set_Parameter(1, 70, 0, "028A");
  plat::Message_Recorder rec;  // no message box waits for a click
  TFDataLiveView v;
  TLive_Requests& r = v.View.Requests;
  r.Pause_Ms = 2;
  r.Settings.Gateway_Port = gw.Port();
  r.Settings.Listen_Port = 0;
  r.Settings.Try_Timeout_Ms = fake::Answered_Try_Timeout_Ms;
  r.Bounds = fake::Answered_Bounds;
  v.IP_Address_Device = "127.0.0.1";
  v.View.StaDef_Folder = testsupport::Fixture("iodd/stadef") + "/";
  v.show();
  if (!QTest::qWaitForWindowExposed(&v)) {
    std::fprintf(stderr, "the view was never shown\n");
    return 1;
  }
  int first = -1;
  if (!v.View.Open_IODD_File(testsupport::Fixture("iodd/live_view_device.xml"), 0, first)) {
    std::fprintf(stderr, "the device description could not be opened\n");
    return 1;
  }
  v.Btn_ReadClick();
  v.PC->setCurrentIndex(argc == 3 ? std::atoi(argv[2]) : 0);
  QCoreApplication::processEvents();
  bool saved = v.grab().save(out + "/live_view.png");
  TFLiveViewConnectionOptions d;
  d.show();
  if (!QTest::qWaitForWindowExposed(&d)) {
    std::fprintf(stderr, "the dialog was never shown\n");
    return 1;
  }
  saved = d.grab().save(out + "/live_view_dialog.png") && saved;
  for (const auto& m : rec.messages) std::fprintf(stderr, "message: %s\n", m.text.c_str());
  if (!saved) std::fprintf(stderr, "a picture could not be written into %s\n", argv[1]);
  return saved ? 0 : 1;
}
