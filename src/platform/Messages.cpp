#include "platform/Messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <mutex>

namespace plat {

namespace {

Msg_Answer Qt_Handler(const Message& m, Msg_Buttons buttons) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return Msg_Answer::Cancel;
  QMessageBox box;
  box.setText(QString::fromStdString(m.text));
  box.setWindowTitle(QString::fromStdString(m.caption.empty() ? std::string(" ") : m.caption));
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
    default: return Msg_Answer::Ok;
  }
}

std::mutex& Handler_Mutex() {
  static std::mutex m;
  return m;
}
Message_Handler& Handler() {
  static Message_Handler h = Qt_Handler;
  return h;
}

Msg_Answer Dispatch(const Message& m, Msg_Buttons b) {
  Message_Handler h;
  {
    std::lock_guard<std::mutex> lock(Handler_Mutex());
    h = Handler();
  }
  return h ? h(m, b) : Msg_Answer::Cancel;
}

}  // namespace

void Show_Message(const std::string& text, Msg_Kind kind, const std::string& caption) {
  Dispatch(Message{kind, text, caption}, Msg_Buttons::Ok);
}

Msg_Answer Ask_Question(const std::string& text, Msg_Buttons buttons, const std::string& caption) {
  return Dispatch(Message{Msg_Kind::Question, text, caption}, buttons);
}

Message_Handler Set_Message_Handler(Message_Handler h) {
  std::lock_guard<std::mutex> lock(Handler_Mutex());
  Message_Handler old = Handler();
  Handler() = std::move(h);
  return old;
}

Message_Recorder::Message_Recorder() {
  previous_ = Set_Message_Handler([this](const Message& m, Msg_Buttons) {
    messages.push_back(m);
    if (m.kind != Msg_Kind::Question) return Msg_Answer::Ok;
    if (answers.empty()) return default_answer;
    Msg_Answer a = answers.front();
    answers.pop_front();
    return a;
  });
}

Message_Recorder::~Message_Recorder() { Set_Message_Handler(previous_); }

}  // namespace plat
