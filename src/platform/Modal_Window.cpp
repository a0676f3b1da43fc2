#include "platform/Modal_Window.h"

#include <QDialog>
#include <utility>

namespace plat {

namespace {

Modal_Runner& Runner() {
  static Modal_Runner r;
  return r;
}

}  // namespace

Modal_Runner Set_Modal_Runner(Modal_Runner runner) {
  Modal_Runner prev = std::move(Runner());
  Runner() = std::move(runner);
  return prev;
}

int Show_Modal(QDialog* dialog) {
  if (!dialog) return QDialog::Rejected;
  if (Runner()) return Runner()(dialog);
  return dialog->exec();
}

}  // namespace plat
