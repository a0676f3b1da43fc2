#pragma once
// One entry point for every message and question of the program, for the
// windows and the logic alike. The handler decides how it reaches the user:
// the program installs message boxes (platform/Message_Box.h); tests install a
// Message_Recorder, which records each message and answers questions from a
// queue, without any display; with no handler installed a message goes to the
// error output and a question is answered Cancel.

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace plat {

enum class Msg_Kind { Error, Warning, Information, Question };
enum class Msg_Buttons { Ok, Yes_No, Yes_No_Cancel };
enum class Msg_Answer { Ok, Yes, No, Cancel };

struct Message {
  Msg_Kind kind;
  std::string text;
  std::string caption;  // never empty once dispatched
};

// The caption of a box of `kind` shown without one of its own: "Error",
// "Warning", "Information" or "Question", so that a box tells what it is in
// the task switcher as well.
const char* Kind_Caption(Msg_Kind kind);

// Error box (error icon, OK). An empty caption is the kind's.
void Show_Message(const std::string& text, Msg_Kind kind = Msg_Kind::Error, const std::string& caption = "");
inline void Show_Error(const std::string& text) { Show_Message(text, Msg_Kind::Error); }
inline void Show_Info(const std::string& text) { Show_Message(text, Msg_Kind::Information); }

// Question box (question icon) with Yes/No or Yes/No/Cancel.
Msg_Answer Ask_Question(const std::string& text, Msg_Buttons buttons = Msg_Buttons::Yes_No,
                        const std::string& caption = "");

using Message_Handler = std::function<Msg_Answer(const Message&, Msg_Buttons)>;

// Replaces the handler; returns the previous one.
Message_Handler Set_Message_Handler(Message_Handler h);

// Records messages while alive; questions are answered from `answers`
// (front first), or with `default_answer` when the queue is empty.
class Message_Recorder {
 public:
  Message_Recorder();
  ~Message_Recorder();
  Message_Recorder(const Message_Recorder&) = delete;
  Message_Recorder& operator=(const Message_Recorder&) = delete;

  std::vector<Message> messages;
  std::deque<Msg_Answer> answers;
  Msg_Answer default_answer = Msg_Answer::Yes;

  size_t count() const { return messages.size(); }
  std::string last() const { return messages.empty() ? std::string() : messages.back().text; }
  // The error messages recorded, joined by " | " (empty: none).
  std::string errors() const {
    std::string text;
    for (const Message& m : messages)
      if (m.kind == Msg_Kind::Error) text += (text.empty() ? "" : " | ") + m.text;
    return text;
  }
  void clear() { messages.clear(); }

 private:
  Message_Handler previous_;
};

}  // namespace plat
