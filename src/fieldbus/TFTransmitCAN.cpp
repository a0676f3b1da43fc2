/*
 * Builds the CAN send frame editor window on the CAN_Send_Def() descriptor through the rule-editor
 * base.
 */
#include "fieldbus/TFTransmitCAN.h"

#include "fieldbus/CAN_Rules.h"

TFTransmitCAN* FTransmitCAN = nullptr;

TFTransmitCAN::TFTransmitCAN(QWidget* parent) : TFRule_Editor(fieldbus::CAN_Send_Def(), parent) { Build(); }
