#pragma once
// The Modbus TCP master rule editor (ModbusTCPM_SetAccess.xml): the
// rule-editor window with the descriptor fieldbus::ModbusTCPM_Def().

#include "rules/TFRule_Editor.h"

class TFModbus_TCP_Master_Set_Access : public TFRule_Editor {
  Q_OBJECT
 public:
  explicit TFModbus_TCP_Master_Set_Access(QWidget* parent = nullptr);
};

extern TFModbus_TCP_Master_Set_Access* FModbus_TCP_Master_Set_Access;
