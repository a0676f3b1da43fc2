/*
 * Builds the rule-editor window from the NMEA receive descriptor.
 */
#include "iiot/TFReceiveNMEA.h"

#include "iiot/J1939_NMEA_Rules.h"

TFReceiveNMEA* FReceiveNMEA = nullptr;

TFReceiveNMEA::TFReceiveNMEA(QWidget* parent) : TFRule_Editor(iiot::NMEA_Receive_Def(), parent) { Build(); }
