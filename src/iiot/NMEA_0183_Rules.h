#pragma once
// The two editors of NMEA_0183_Set_Access.xml as rule-editor descriptors:
// the sentence editor (data field, post operation, swaps and memory position
// of each rule) and the older editor (sentence, index, channel), and the
// automatic memory position of a rule. Both read and write the same file;
// each loads the other's rules, defaulting what its own columns need. No
// image section reads the file.

#include <cstdint>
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

// ---- Automatic position, on the sentence editor's grid -------------------------

// The position after the nearest rule above `row` that is ticked, names one
// of the 39 sentences and one of its fields: that rule's Position as its
// declaration reads it (0 where it gives no number) plus its field's
// Dimension; 0 for row 1 or without one.
int64_t Get_Last_Position(const plat::Grid_Model& grid, int row);
// Position of row `row` := Get_Last_Position, plus 1 when `field` (upper-cased)
// is a field of `sentence` with Dimension 1 or 3.
void Set_Position(plat::Grid_Model& grid, int row, const std::string& sentence, const std::string& field);

}  // namespace iiot
