#pragma once
// The BACnet slave (model 5) object editor and broadcast distribution table
// editor as rule-editor descriptors, and the one table of BACnet object
// types that the editor, the image's object section (image/BACnet_Section.h)
// and the description export share.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rules/Rule_Frame.h"

class ParGen_Reader;

namespace fieldbus {

// BACnet_Slave_SetAccess.xml: root BACnet_to_Modbus, sections BACnet_in_Read
// and BACnet_in_Write, "SW_VERSION = 1.101". Both tables have these columns.
namespace bacnet_object {
enum Col { N, Data_Type, Eng_Unit, Position, Bit, Length, Swap, SwapWord, Mnemonic };
}
// BACnet_BDT.xml: root BACnet_BDT, rows directly under it.
namespace bacnet_bdt {
enum Col { N, Enable, IP_Address, SubNet_Mask, Port, Mnemonic };
}

enum BACnet_Table { BACnet_Read_Table, BACnet_Write_Table };

// The exchange memory sizes of the object editor (limits of the editor).
inline constexpr const char* BACnet_NByte_IN = "NByte_IN";
inline constexpr const char* BACnet_NByte_OUT = "NByte_OUT";
inline constexpr int BACnet_Memory = 1440;
// Rows per grid and the object total (limit of the editor, from ParGen.xml).
inline constexpr const char* BACnet_Objects_Limit = "BACnet_Objects";

// One BACnet object type.
struct BACnet_Type {
  const char* text;     // list text, as the editor writes it
  std::string_view image;  // the name the image compares with (upper-cased, untrimmed)
  int read_item;        // place in the read list (from 0), -1: not offered
  int write_item;       // place in the write list, -1: not offered
  bool binary;          // uses Start Bit instead of Length
  int read_min, read_max, read_text;     // Length range in the read grid and its text (0: any)
  int write_min, write_max, write_text;  // ... in the write grid
  int select_length;    // Length entered when chosen in the write grid (0: none)
  int count_index;      // its 32-bit object count at 0x138 + 4 * count_index
  int ede_type;         // the standard's object-type number (description export)
};

// The 18 types the image serves, in the order the image goes through them.
const std::vector<BACnet_Type>& BACnet_Types();
// The type `data_type` names, trimmed and in any case, as the Data_Type
// column's declaration takes it; nullptr for any other text.
const BACnet_Type* Find_BACnet_Type(const std::string& data_type);

// The last byte of the exchange memory an object takes: its Position for a
// binary object, Position + Length - 1 for the others. The editor's OK
// refuses an object whose last byte lies at or beyond its grid's memory
// size, and the image stops on it alike.
int64_t BACnet_Object_Last_Byte(const BACnet_Type& type, int64_t position, int64_t length);

// Rows per grid and the object total: 1000 with names of up to 32
// characters, 2000 otherwise.
int BACnet_Object_Limit(bool long_names);
// True when ParGen.xml at `pargen_path`, loaded as the build loads it for
// `model` (ParGen_Reader::Load_As_Build), ticks BACnet_Desc_Chars_Limit
// (names of up to 32 characters); a missing file reads as a new project's,
// a file that cannot be read or a box the window cannot show gives false
// (the objects editor's limit, also in a file the build refuses for another
// value: the build and the export say why).
bool Long_Object_Names(const std::string& pargen_path, int model);
// The same from the values of a ParGen.xml already loaded, the box read
// through its declaration as the build reads it: a value it does not take
// throws Value_Range_Error naming `pargen_path`.
bool Long_Object_Names(const ParGen_Reader& keys, int model, const std::string& pargen_path);
// The limits of the object editor for names of up to 32 characters
// (`long_names`) or 16: the memory sizes and the object total, as the image
// and the EDE export read the objects file with them.
rules::Limits BACnet_Object_Limits(bool long_names);
// The broadcast distribution table has this many rows.
inline constexpr int BACnet_BDT_Rows = 10;

const rules::Editor_Def& BACnet_Objects_Def();
const rules::Editor_Def& BACnet_BDT_Def();

}  // namespace fieldbus
