// A bare Qt Widgets window of the main window's size, the yardstick of the
// configurator's start: started and measured the same way (bench/start_time.sh).

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget w;
  w.setWindowTitle(QStringLiteral("Bare Window"));
  w.resize(1429, 718);
  w.show();
  return app.exec();
}
