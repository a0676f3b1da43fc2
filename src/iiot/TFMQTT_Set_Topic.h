#pragma once
// The MQTT topic editor (MQTT_Set_Topic.xml): the rule-editor window with the
// descriptor iiot::MQTT_Set_Topic_Def(), two pages (publish and subscribe).
// A double click on a Template cell edits it in the text window
// (TFTopicTemplate, FTopicTemplate when the program created it).

#include "rules/TFRule_Editor.h"

class TFTopicTemplate;

class TFMQTT_Set_Topic : public TFRule_Editor {
  Q_OBJECT
 public:
  explicit TFMQTT_Set_Topic(QWidget* parent = nullptr);
  ~TFMQTT_Set_Topic() override;

  // The text window the Template cells open.
  TFTopicTemplate* Template_Window();

 private:
  TFTopicTemplate* own_template_ = nullptr;  // when the program created none
};

extern TFMQTT_Set_Topic* FMQTT_Set_Topic;
