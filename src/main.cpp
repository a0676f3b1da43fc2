#include <QApplication>

#include "platform/Message_Box.h"
#include "shell/TFArbolyneFirmWare.h"
#include "shell/ui/Window_Registry.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  plat::Use_Message_Boxes();
  // The main window comes first: its creation loads the texts and the model's
  // codes that every other window reads while it is created.
  TFArbolyneFirmWare main_window;
  Create_Other_Windows();
  main_window.show();
  return app.exec();
}
