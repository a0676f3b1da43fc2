/*
 * Builds the Modbus TCP master rule editor window on the ModbusTCPM_Def() descriptor through the
 * rule-editor base.
 */
#include "fieldbus/TFModbus_TCP_Master_Set_Access.h"

#include "fieldbus/Modbus_Rules.h"

TFModbus_TCP_Master_Set_Access* FModbus_TCP_Master_Set_Access = nullptr;

TFModbus_TCP_Master_Set_Access::TFModbus_TCP_Master_Set_Access(QWidget* parent)
    : TFRule_Editor(fieldbus::ModbusTCPM_Def(), parent) {
  Build();
}
