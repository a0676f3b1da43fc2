/*
 * Builds the CANopen SDO server editor window on the SDO_Server_Def() descriptor through the
 * rule-editor base.
 */
#include "fieldbus/TFSet_SDO_Server_Access.h"

#include "fieldbus/CANopen_Rules.h"

TFSet_SDO_Server_Access* FSet_SDO_Server_Access = nullptr;

TFSet_SDO_Server_Access::TFSet_SDO_Server_Access(QWidget* parent) : TFRule_Editor(fieldbus::SDO_Server_Def(), parent) { Build(); }
