#include <QApplication>
#include <QElapsedTimer>
#include <QWindow>

#include "common/UComon.h"
#include "platform/Message_Box.h"
#include "shell/TFArbolyneFirmWare.h"
#include "shell/ui/Window_Registry.h"

namespace {

// Lets the window system show and paint `w`, taking no user input (that
// waits for the message loop); at most a fifth of a second.
void Show_Before_Input(QWidget& w) {
  w.show();
  QElapsedTimer waited;
  waited.start();
  do {
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  } while (w.windowHandle() && !w.windowHandle()->isExposed() && waited.elapsed() < 200);
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

#ifndef ARBOLYN_DEVICE_MODEL
#error "ARBOLYN_DEVICE_MODEL names the device model of this executable (CMake option DEVICE_MODEL)"
#endif

int main(int argc, char** argv) {
  // This executable's device model, before anything reads it.
  Device_Model = ARBOLYN_DEVICE_MODEL;
  QApplication app(argc, argv);
  plat::Use_Message_Boxes();
  // The main window comes first: its creation loads the texts and the model's
  // codes that every other window reads while it is created. It shows at
  // once; the other windows are created right after it, in their order,
  // before the message loop takes the first click.
  TFArbolyneFirmWare main_window;
  Show_Before_Input(main_window);
  Create_Other_Windows();
  return app.exec();
}
