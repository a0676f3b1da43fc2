/*
 * Installs a handler that shows each message in a modal QMessageBox, with the icon of its kind and
 * the buttons asked for, and turns the button pressed into a Msg_Answer.
 */
#include "platform/Message_Box.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

#include "platform/Messages.h"

namespace plat {

namespace {

Msg_Answer Qt_Handler(const Message& m, Msg_Buttons buttons) {
  // Without a widget application there is nothing to own a box, so the answer is Cancel, as on the
  // console.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return Msg_Answer::Cancel;
  QMessageBox box;
  box.setText(QString::fromStdString(m.text));
  // An empty caption takes the kind's.
  box.setWindowTitle(QString::fromStdString(m.caption.empty() ? std::string(Kind_Caption(m.kind)) : m.caption));
  switch (m.kind) {
    case Msg_Kind::Error: box.setIcon(QMessageBox::Critical); break;
    case Msg_Kind::Warning: box.setIcon(QMessageBox::Warning); break;
    case Msg_Kind::Information: box.setIcon(QMessageBox::Information); break;
    case Msg_Kind::Question: box.setIcon(QMessageBox::Question); break;
  }
  switch (buttons) {
    case Msg_Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case Msg_Buttons::Yes_No: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Msg_Buttons::Yes_No_Cancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
  }
  int r = box.exec();
  switch (r) {
    case QMessageBox::Yes: return Msg_Answer::Yes;
    case QMessageBox::No: return Msg_Answer::No;
    case QMessageBox::Cancel: return Msg_Answer::Cancel;
    // Ok, and any other result of exec, answers Ok.
    default: return Msg_Answer::Ok;
  }
}

}  // namespace

void Use_Message_Boxes() { Set_Message_Handler(Qt_Handler); }

}  // namespace plat
