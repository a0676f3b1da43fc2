#include "platform/Modal_Window.h"

#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <utility>

namespace plat {

namespace {

Modal_Runner& Runner() {
  static Modal_Runner r;
  return r;
}

// Watches its window's showing; the focus moves when Qt tells the window it
// became visible to its parent (after its show event and the window's own
// show handling, so that a grid the handling hides and shows again keeps it).
class Focus_On_Show : public QObject {
 public:
  Focus_On_Show(QWidget* window, QWidget* target) : QObject(window), target_(target) {
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ShowToParent && watched == parent() && target_ && target_->isEnabled())
      target_->setFocus(Qt::OtherFocusReason);
    return false;
  }

 private:
  QPointer<QWidget> target_;
};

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

void Focus_When_Shown(QWidget* window, QWidget* target) {
  if (window && target) new Focus_On_Show(window, target);
}

}  // namespace plat
