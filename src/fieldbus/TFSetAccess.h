#pragma once
// The Modbus RTU master rule editor (ModbusM_SetAccess.xml): the rule-editor
// window with the descriptor fieldbus::ModbusM_Def().

#include "rules/TFRule_Editor.h"

class TFSetAccess : public TFRule_Editor {
  Q_OBJECT
 public:
  explicit TFSetAccess(QWidget* parent = nullptr);
};

extern TFSetAccess* FSetAccess;
