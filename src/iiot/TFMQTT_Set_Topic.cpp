/*
 * Builds the MQTT topic editor window and installs a callback for its Template cells. The callback
 * copies the request into the text window, shows it modally, and returns its text on OK or nullopt
 * otherwise. Only the newest window's callback stays installed.
 */
#include "iiot/TFMQTT_Set_Topic.h"

#include <QDialog>

#include "iiot/MQTT_Rules.h"
#include "iiot/TFTopicTemplate.h"
#include "platform/Modal_Window.h"

TFMQTT_Set_Topic* FMQTT_Set_Topic = nullptr;

namespace {
// The editor window whose text window the Template cells open (the newest).
TFMQTT_Set_Topic* Template_Owner = nullptr;
}  // namespace

TFMQTT_Set_Topic::TFMQTT_Set_Topic(QWidget* parent) : TFRule_Editor(iiot::MQTT_Set_Topic_Def(), parent) {
  Build();
  Template_Owner = this;
  iiot::Set_Template_Editor([this](const iiot::Template_Request& r) -> std::optional<std::string> {
    TFTopicTemplate* w = Template_Window();
    w->TopicTemplate = r.topic_template;
    w->Working_Mode = r.working_mode;
    w->Pub_Sub = r.pub_sub;
    w->Set_Text(r.text);
    if (plat::Show_Modal(w) != QDialog::Accepted) return std::nullopt;
    return w->Text();
  });
}

TFMQTT_Set_Topic::~TFMQTT_Set_Topic() {
  if (Template_Owner != this) return;  // a newer editor window installed its own
  Template_Owner = nullptr;
  iiot::Set_Template_Editor(nullptr);
}

// Prefers the program's FTopicTemplate; otherwise it creates one child window on first use and
// reuses it afterwards.
TFTopicTemplate* TFMQTT_Set_Topic::Template_Window() {
  if (FTopicTemplate) return FTopicTemplate;
  if (!own_template_) own_template_ = new TFTopicTemplate(this);
  return own_template_;
}
