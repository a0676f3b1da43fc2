/*
 * Builds the CAN receive frame editor window on CAN_Receive_Def() through the rule-editor base.
 */
#include "fieldbus/TFReceiveCAN.h"

#include "fieldbus/CAN_Rules.h"

TFReceiveCAN* FReceiveCAN = nullptr;

TFReceiveCAN::TFReceiveCAN(QWidget* parent) : TFRule_Editor(fieldbus::CAN_Receive_Def(), parent) { Build(); }
