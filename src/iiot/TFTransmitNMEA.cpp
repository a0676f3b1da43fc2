/*
 * Constructs the NMEA 2000 send-frame editor from its descriptor, then builds it.
 */
#include "iiot/TFTransmitNMEA.h"

#include "iiot/J1939_NMEA_Rules.h"

TFTransmitNMEA* FTransmitNMEA = nullptr;

TFTransmitNMEA::TFTransmitNMEA(QWidget* parent) : TFRule_Editor(iiot::NMEA_Send_Def(), parent) { Build(); }
