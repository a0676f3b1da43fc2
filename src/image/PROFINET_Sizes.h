#pragma once
// Cyclic input and output sizes of a PROFINET gateway: the end, in bytes, of
// the furthest process-data item placed in the gateway memory in each
// direction, over the IO-Link ports the gateway has. The recipes of the
// PROFINET converter and of the multi-protocol family with PROFINET write them
// into Input_Size and Output_Size; the GSDML export uses them too.

#include <cstdint>
#include <string>

class ParGen_Reader;

namespace image {

class Channel_File;

struct PROFINET_Size {
  uint32_t in = 0;
  uint32_t out = 0;
};

// The number of IO-Link ports whose process data counts for `model`: for a
// single-protocol converter the IO-Link variant chosen in ParGen.xml at
// `pargen_path` (IOLink_SelectDevice, letter case ignored): the device code
// followed by "-A1-4A" or "-A1-2A-2B" gives 4, by "-A1-2A" or "-A1-2B" 2;
// every other text or no element 8; without the file the variant of a new
// project. The multi-protocol family and its partner edition: 8. Throws
// Image_Error when ParGen.xml exists but cannot be read.
int Get_PROFINET_Port_Count(int model, const std::string& pargen_path);
// The same from a ParGen.xml already loaded (an empty reader: no element).
int Get_PROFINET_Port_Count(int model, const ParGen_Reader& pargen);

// The sizes from the channel file: ports 1..port_count in IO-Link mode
// (Pin4Mode exactly "IO-Link") whose IODD is in the project count; each
// "ProcessDataIn" / "ProcessDataOut" item ends at Position + (BitLength + 7)
// div 8 (both 0 when missing or not a number). No counted port: 0 and 0.
PROFINET_Size Get_PROFINET_Sizes(int port_count, const Channel_File& channels);
// The same from the channel file at `iolink_setaccess_path` of the project in
// `project_folder`. Throws Image_Error when the file exists but cannot be
// read.
void Get_PROFINET_Sizes(int port_count, const std::string& iolink_setaccess_path, const std::string& project_folder,
                        uint32_t& in_size, uint32_t& out_size);

}  // namespace image
