#pragma once
// The two editors of NMEA_0183_Set_Access.xml as rule-editor descriptors:
// the sentence editor (data field, post operation, swaps and memory position
// of each rule) and the older editor (sentence, index, channel). Both read
// and write the same file; each loads the other's rules, defaulting what its
// own columns need. No image section reads the file.

#include <string>

#include "iiot/NMEA_0183_Map.h"
#include "rules/Rule_Frame.h"

namespace iiot {

// Columns of the older editor (NMEA_0183_Old_Def()); the sentence editor's
// are nmea0183::Col (iiot/NMEA_0183_Map.h).
namespace nmea0183_old {
enum Col { N, Enable, Sentence, Index, Serial_Channel, Mnemonic };
}

// NMEA_0183_Set_Access.xml: root NMEA_0183, section NMEA_Listener, "SW_VERSION = 1.000".
const rules::Editor_Def& NMEA_0183_Def();
const rules::Editor_Def& NMEA_0183_Old_Def();

// The sentence editor's reaction to a pick in a drop-down cell: a Sentence
// sets the Data Field to the sentence's first field, opens or closes the
// Index cell and places the rule (Set_Position); a Data Field places the
// rule. Other columns: nothing.
void NMEA_0183_Pick(plat::Grid_Model& grid, int col, int row, const std::string& item);
// The older editor's: a Sentence opens or closes the row's Index cell.
void NMEA_0183_Old_Pick(plat::Grid_Model& grid, int col, int row, const std::string& item);

}  // namespace iiot
