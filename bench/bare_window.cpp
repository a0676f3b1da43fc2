// A bare Qt Widgets window of the main window's size, the yardstick of the
// configurator's start: started and measured the same way (bench/start_time.sh).
// With "--label" it also shows one line of text, so that the yardstick pays
// for loading the fonts as every window with text does.

#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget w;
  w.setWindowTitle(QStringLiteral("Bare Window"));
  w.resize(1429, 718);
  if (argc > 1 && std::strcmp(argv[1], "--label") == 0) {
    auto* label = new QLabel(QStringLiteral("Bare window"), &w);
    label->move(16, 16);
  }
  w.show();
  return app.exec();
}
