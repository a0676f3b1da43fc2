// A bare Qt Widgets window of the main window's size (model 12: 694 x 484),
// the yardstick of the configurator's start: started and measured the same
// way (bench/start_time.sh). A click anywhere shows a second, small window,
// as a click on New shows the new-project window of the configurator, so that
// the moment input is accepted is measured on both sides. With "--label" it
// also shows one line of text, so that the yardstick pays for loading the
// fonts as every window with text does.

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>
#include <cstring>

namespace {

class Bare_Window : public QWidget {
 protected:
  void mousePressEvent(QMouseEvent*) override {
    auto* second = new QWidget(this, Qt::Dialog);
    second->setWindowTitle(QStringLiteral("Clicked"));
    second->resize(200, 100);
    second->show();
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  Bare_Window w;
  w.setWindowTitle(QStringLiteral("Bare Window"));
  w.setFixedSize(694, 484);
  if (argc > 1 && std::strcmp(argv[1], "--label") == 0) {
    auto* label = new QLabel(QStringLiteral("Bare window"), &w);
    label->move(16, 16);
  }
  w.show();
  return app.exec();
}
