/*
 * Builds the rule-editor window from the J1939 receive descriptor.
 */
#include "iiot/TFReceiveJ1939.h"

#include "iiot/J1939_NMEA_Rules.h"

TFReceiveJ1939* FReceiveJ1939 = nullptr;

TFReceiveJ1939::TFReceiveJ1939(QWidget* parent) : TFRule_Editor(iiot::J1939_Receive_Def(), parent) { Build(); }
