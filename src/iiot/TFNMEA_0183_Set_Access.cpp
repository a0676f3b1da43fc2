/*
 * Builds the older NMEA 0183 sentence editor window from the descriptor iiot::NMEA_0183_Old_Def().
 */
#include "iiot/TFNMEA_0183_Set_Access.h"

#include "iiot/NMEA_0183_Rules.h"

TFNMEA_0183_Set_Access* FNMEA_0183_Set_Access = nullptr;

TFNMEA_0183_Set_Access::TFNMEA_0183_Set_Access(QWidget* parent) : TFRule_Editor(iiot::NMEA_0183_Old_Def(), parent) {
  Build();
}
