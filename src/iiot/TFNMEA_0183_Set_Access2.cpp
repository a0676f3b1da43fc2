/*
 * Builds the NMEA 0183 sentence editor window from the descriptor iiot::NMEA_0183_Def(), with its
 * global pointer starting null.
 */
#include "iiot/TFNMEA_0183_Set_Access2.h"

#include "iiot/NMEA_0183_Rules.h"

TFNMEA_0183_Set_Access2* FNMEA_0183_Set_Access2 = nullptr;

TFNMEA_0183_Set_Access2::TFNMEA_0183_Set_Access2(QWidget* parent) : TFRule_Editor(iiot::NMEA_0183_Def(), parent) {
  Build();
}
