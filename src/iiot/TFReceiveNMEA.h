#pragma once
// The NMEA 2000 receive frame editor (NMEA_Rec_Frames.xml): the rule-editor window
// with the descriptor iiot::NMEA_Receive_Def().

#include "rules/TFRule_Editor.h"

class TFReceiveNMEA : public TFRule_Editor {
  Q_OBJECT
 public:
  explicit TFReceiveNMEA(QWidget* parent = nullptr);
};

extern TFReceiveNMEA* FReceiveNMEA;
