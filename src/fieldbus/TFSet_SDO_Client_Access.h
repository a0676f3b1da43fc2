#pragma once
// The CANopen SDO client editor (SDO_Client_CANopen.xml): the rule-editor window
// with the descriptor fieldbus::SDO_Client_Def().

#include "rules/TFRule_Editor.h"

class TFSet_SDO_Client_Access : public TFRule_Editor {
  Q_OBJECT
 public:
  explicit TFSet_SDO_Client_Access(QWidget* parent = nullptr);
};

extern TFSet_SDO_Client_Access* FSet_SDO_Client_Access;
