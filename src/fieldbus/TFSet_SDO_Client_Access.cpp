/*
 * Builds the CANopen SDO client editor window on the SDO_Client_Def() descriptor through the
 * rule-editor base.
 */
#include "fieldbus/TFSet_SDO_Client_Access.h"

#include "fieldbus/CANopen_Rules.h"

TFSet_SDO_Client_Access* FSet_SDO_Client_Access = nullptr;

TFSet_SDO_Client_Access::TFSet_SDO_Client_Access(QWidget* parent) : TFRule_Editor(fieldbus::SDO_Client_Def(), parent) { Build(); }
