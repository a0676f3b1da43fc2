#pragma once
// The CAN send frame editor (CAN_Send_Frames.xml): the rule-editor
// window with the descriptor fieldbus::CAN_Send_Def().

#include "rules/TFRule_Editor.h"

class TFTransmitCAN : public TFRule_Editor {
  Q_OBJECT
 public:
  explicit TFTransmitCAN(QWidget* parent = nullptr);
};

extern TFTransmitCAN* FTransmitCAN;
