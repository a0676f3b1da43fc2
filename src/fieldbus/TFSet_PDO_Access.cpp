/*
 * Builds the CANopen PDO editor window on the PDO_Def() descriptor through the rule-editor base.
 */
#include "fieldbus/TFSet_PDO_Access.h"

#include "fieldbus/CANopen_Rules.h"

TFSet_PDO_Access* FSet_PDO_Access = nullptr;

TFSet_PDO_Access::TFSet_PDO_Access(QWidget* parent) : TFRule_Editor(fieldbus::PDO_Def(), parent) { Build(); }
