#pragma once
// Cyclic input and output sizes of a PROFINET gateway: the end, in bytes, of
// the furthest process-data item placed in the gateway memory in each
// direction, over the IO-Link ports the gateway has. The image's recipes of
// the PROFINET converter and of the multi-protocol family with PROFINET
// write them into Input_Size and Output_Size (image/PROFINET_Sizes.h reads
// the project files for them); the GSDML export takes the port count.

#include <cstdint>
#include <string>

#include "iolink/IOLink_File_Domains.h"

class ParGen_Reader;

namespace fieldbus {

struct PROFINET_Size {
  uint32_t in = 0;
  uint32_t out = 0;
};

// The number of IO-Link ports whose process data counts for `model`, from a
// loaded ParGen.xml (an empty reader: no element): for a single-protocol
// converter the IO-Link variant the window shows (IOLink_SelectDevice): the
// device code followed by "-A1-4A" or "-A1-2A-2B" gives 4, by "-A1-2A" or
// "-A1-2B" 2; every other variant or no element 8. A project without
// ParGen.xml (ParGen_Reader::Without_File) has 8 ports, as for the channel
// editor and every other reader (iolink IOLink_Ports_Of). The
// multi-protocol family and its partner edition: 8.
int Get_PROFINET_Port_Count(int model, const ParGen_Reader& pargen);

// The sizes from the channel file `file` (read into `channels`), whose
// areas have the sizes `limits` (iolink_file::Channel_Byte_Limits): ports
// 1..port_count in IO-Link mode (Pin4Mode exactly "IO-Link") whose IODD is
// in the project count; each "ProcessDataIn" / "ProcessDataOut" item ends at
// iolink_file::Item_End of its Position and BitLength, each read through its
// declaration (iolink_file::Channel_Reader). No counted port: 0 and 0.
// A Position or BitLength its declaration does not take, or an item that
// ends past its area, throws Value_Range_Error naming `file`, as the image's
// IO-Link section and the channel editor's OK refuse it.
PROFINET_Size Get_PROFINET_Sizes(int port_count, const iolink_file::Channel_File& channels,
                                 const iolink_file::Byte_Limits& limits, const std::string& file);

}  // namespace fieldbus
