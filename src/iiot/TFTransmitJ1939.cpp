/*
 * Constructs the J1939 send-frame editor from its descriptor, then builds it.
 */
#include "iiot/TFTransmitJ1939.h"

#include "iiot/J1939_NMEA_Rules.h"

TFTransmitJ1939* FTransmitJ1939 = nullptr;

TFTransmitJ1939::TFTransmitJ1939(QWidget* parent) : TFRule_Editor(iiot::J1939_Send_Def(), parent) { Build(); }
