#pragma once
// The CAN receive frame editor (CAN_Rec_Frames.xml): the rule-editor
// window with the descriptor fieldbus::CAN_Receive_Def().

#include "rules/TFRule_Editor.h"

class TFReceiveCAN : public TFRule_Editor {
  Q_OBJECT
 public:
  explicit TFReceiveCAN(QWidget* parent = nullptr);
};

extern TFReceiveCAN* FReceiveCAN;
