#pragma once
// The J1939 send frame editor (J1939_Send_Frames.xml): the rule-editor window
// with the descriptor iiot::J1939_Send_Def().

#include "rules/TFRule_Editor.h"

class TFTransmitJ1939 : public TFRule_Editor {
  Q_OBJECT
 public:
  explicit TFTransmitJ1939(QWidget* parent = nullptr);
};

extern TFTransmitJ1939* FTransmitJ1939;
