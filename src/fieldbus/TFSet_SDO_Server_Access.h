#pragma once
// The CANopen SDO server editor (SDO_Server_CANopen.xml): the rule-editor window
// with the descriptor fieldbus::SDO_Server_Def().

#include "rules/TFRule_Editor.h"

class TFSet_SDO_Server_Access : public TFRule_Editor {
  Q_OBJECT
 public:
  explicit TFSet_SDO_Server_Access(QWidget* parent = nullptr);
};

extern TFSet_SDO_Server_Access* FSet_SDO_Server_Access;
