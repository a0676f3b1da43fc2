#pragma once
// The NMEA 2000 send frame editor (NMEA_Send_Frames.xml): the rule-editor window
// with the descriptor iiot::NMEA_Send_Def().

#include "rules/TFRule_Editor.h"

class TFTransmitNMEA : public TFRule_Editor {
  Q_OBJECT
 public:
  explicit TFTransmitNMEA(QWidget* parent = nullptr);
};

extern TFTransmitNMEA* FTransmitNMEA;
