/*
 * Builds the Modbus RTU master rule editor window on ModbusM_Def() through the rule-editor base.
 */
#include "fieldbus/TFSetAccess.h"

#include "fieldbus/Modbus_Rules.h"

TFSetAccess* FSetAccess = nullptr;

TFSetAccess::TFSetAccess(QWidget* parent) : TFRule_Editor(fieldbus::ModbusM_Def(), parent) { Build(); }
