/*
 * Sends every message and question through one replaceable handler. The handler is kept in a
 * function-local static, guarded by a mutex, and starts as the console handler. Message_Recorder
 * puts its own handler in place on construction and restores the one it replaced on destruction.
 */
#include "platform/Messages.h"

#include <cstdio>
#include <mutex>

namespace plat {

namespace {

// Without a window handler (a program or test with no windows) a message
// goes to the error output; a question is answered Cancel.
Msg_Answer Console_Handler(const Message& m, Msg_Buttons) {
  std::fprintf(stderr, "%s%s%s\n", m.caption.c_str(), m.caption.empty() ? "" : ": ", m.text.c_str());
  return m.kind == Msg_Kind::Question ? Msg_Answer::Cancel : Msg_Answer::Ok;
}

std::mutex& Handler_Mutex() {
  static std::mutex m;
  return m;
}
Message_Handler& Handler() {
  static Message_Handler h = Console_Handler;
  return h;
}

Msg_Answer Dispatch(const Message& m, Msg_Buttons b) {
  Message_Handler h;
  {
    std::lock_guard<std::mutex> lock(Handler_Mutex());
    // The handler is copied under the lock and called after the lock is released, so a handler may
    // show messages or replace the handler without deadlocking.
    h = Handler();
  }
  // An empty handler, as Set_Message_Handler({}) installs, answers Cancel.
  return h ? h(m, b) : Msg_Answer::Cancel;
}

}  // namespace

const char* Kind_Caption(Msg_Kind kind) {
  switch (kind) {
    case Msg_Kind::Error: return "Error";
    case Msg_Kind::Warning: return "Warning";
    case Msg_Kind::Information: return "Information";
    case Msg_Kind::Question: return "Question";
  }
  // Reached only by a value outside the enumeration.
  return "Error";
}

void Show_Message(const std::string& text, Msg_Kind kind, const std::string& caption) {
  Dispatch(Message{kind, text, caption.empty() ? Kind_Caption(kind) : caption}, Msg_Buttons::Ok);
}

Msg_Answer Ask_Question(const std::string& text, Msg_Buttons buttons, const std::string& caption) {
  return Dispatch(Message{Msg_Kind::Question, text, caption.empty() ? Kind_Caption(Msg_Kind::Question) : caption},
                  buttons);
}

Message_Handler Set_Message_Handler(Message_Handler h) {
  std::lock_guard<std::mutex> lock(Handler_Mutex());
  Message_Handler old = Handler();
  Handler() = std::move(h);
  return old;
}

Message_Recorder::Message_Recorder() {
  // The lambda captures this, so it is valid only while the recorder lives; the destructor puts
  // the previous handler back.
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
