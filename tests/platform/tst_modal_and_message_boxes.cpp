// Modal windows and message boxes of platform_ui: what the program uses once
// the windows are up, shown for real (offscreen) and closed by a timer.

#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "support/Qt_Test_Main.h"
#include "platform/Message_Box.h"
#include "platform/Messages.h"
#include "platform/Modal_Window.h"

namespace {

// Runs `act` on the active modal window as soon as one is shown.
void When_Modal_Shown(std::function<void(QWidget*)> act) {
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    if (QWidget* w = QApplication::activeModalWidget()) {
      timer->stop();
      timer->deleteLater();
      act(w);
    }
  });
  timer->start();
}

}  // namespace

class Tst_Modal_And_Message_Boxes : public QObject {
  Q_OBJECT
 private slots:
  void show_modal_uses_the_runner_and_else_exec() {
    QCOMPARE(plat::Show_Modal(nullptr), int(QDialog::Rejected));

    QDialog d;
    QDialog* seen = nullptr;
    plat::Modal_Runner previous = plat::Set_Modal_Runner([&seen](QDialog* w) {
      seen = w;
      return int(QDialog::Accepted);
    });
    QCOMPARE(plat::Show_Modal(&d), int(QDialog::Accepted));
    QCOMPARE(seen, &d);
    QVERIFY(!d.isVisible());

    // An empty runner: the window is shown modally until it is closed.
    plat::Set_Modal_Runner(nullptr);
    When_Modal_Shown([&d](QWidget* w) {
      QCOMPARE(w, static_cast<QWidget*>(&d));
      d.accept();
    });
    QCOMPARE(plat::Show_Modal(&d), int(QDialog::Accepted));
    plat::Set_Modal_Runner(previous);
  }

  void message_boxes_show_text_caption_icon_and_answer() {
    plat::Message_Handler before = plat::Set_Message_Handler(nullptr);
    plat::Use_Message_Boxes();

    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    When_Modal_Shown([&](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      QVERIFY(box);
      text = box->text();
      title = box->windowTitle();
      icon = box->icon();
      box->button(QMessageBox::Ok)->click();
    });
    plat::Show_Message("Error!! Line \"1\" is not valid", plat::Msg_Kind::Error, "Check");
    QCOMPARE(text, QString("Error!! Line \"1\" is not valid"));
    QCOMPARE(title, QString("Check"));
    QCOMPARE(icon, QMessageBox::Critical);

    When_Modal_Shown([&](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      QVERIFY(box);
      icon = box->icon();
      title = box->windowTitle();
      QVERIFY(box->button(QMessageBox::Cancel));
      box->button(QMessageBox::No)->click();
    });
    QCOMPARE(plat::Ask_Question("Overwrite?", plat::Msg_Buttons::Yes_No_Cancel), plat::Msg_Answer::No);
    QCOMPARE(icon, QMessageBox::Question);
    QCOMPARE(title, QString("Question"));

    // Without a caption of its own a box is captioned by its kind.
    const struct {
      plat::Msg_Kind kind;
      QMessageBox::Icon icon;
      const char* caption;
    } kinds[] = {{plat::Msg_Kind::Error, QMessageBox::Critical, "Error"},
                 {plat::Msg_Kind::Warning, QMessageBox::Warning, "Warning"},
                 {plat::Msg_Kind::Information, QMessageBox::Information, "Information"}};
    for (const auto& k : kinds) {
      title.clear();
      When_Modal_Shown([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        QVERIFY(box);
        icon = box->icon();
        title = box->windowTitle();
        box->button(QMessageBox::Ok)->click();
      });
      plat::Show_Message("Done", k.kind);
      QCOMPARE(title, QString(k.caption));
      QCOMPARE(icon, k.icon);
    }

    // A recorder still takes the place of the boxes in a test.
    {
      plat::Message_Recorder rec;
      plat::Show_Error("quiet");
      QCOMPARE(rec.count(), size_t(1));
    }
    plat::Set_Message_Handler(before);
  }
};

ARBOLYN_QTEST_MAIN(Tst_Modal_And_Message_Boxes)
#include "tst_modal_and_message_boxes.moc"
