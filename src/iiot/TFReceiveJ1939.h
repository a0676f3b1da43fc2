#pragma once
// The J1939 receive frame editor (J1939_Rec_Frames.xml): the rule-editor window
// with the descriptor iiot::J1939_Receive_Def().

#include "rules/TFRule_Editor.h"

class TFReceiveJ1939 : public TFRule_Editor {
  Q_OBJECT
 public:
  explicit TFReceiveJ1939(QWidget* parent = nullptr);
};

extern TFReceiveJ1939* FReceiveJ1939;
