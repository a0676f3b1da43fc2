#pragma once
// Cyclic input and output sizes of a PROFINET gateway: the end, in bytes, of
// the furthest process-data item placed in the gateway memory in each
// direction, over the IO-Link ports the gateway has. The image's recipes of
// the PROFINET converter and of the multi-protocol family with PROFINET
// write them into Input_Size and Output_Size (image/PROFINET_Sizes.h reads
// the project files for them); the GSDML export takes the port count.

#include <cstdint>
#include <optional>
#include <string>

#include <pugixml.hpp>

#include "common/UValue_Domain.h"
#include "common/UValue_Range.h"

class ParGen_Reader;

namespace iolink_file {
class Channel_File;
}

namespace fieldbus {

// ---- The channel file's numbers as the PROFINET readers take them -------------------
// These sizes and the GSDML export read positions and lengths of the channel
// file as 32-bit whole numbers in the program's integer forms. A given value
// that is none stops the reader; a blank (empty or missing attribute) keeps
// its meaning.

// An item's byte position or bit length (Position, BitLength, a parameter's
// ReadPos and Length): blank counts 0.
const Value_Domain& Channel_Item_Number();
// The byte of a one-byte item (Pin2Pos, Pin4Pos, an event's Position):
// blank stands for none.
const Value_Domain& Channel_Byte_Position();

// Where an attribute stands: channel `port` (from 1), and a row (from 1) of
// one of its lists ("process-data-in", "parameter", "event"), or the
// channel's IODD_File element when `list` is null.
struct Channel_At {
  const std::string& file;
  int port;
  const char* list = nullptr;
  int row = 0;
};
// Attribute `name` of `node` read against `domain`: its number, nullopt for
// a blank that stands for none. A given value the domain does not take
// throws Value_Range_Error (the range message naming the file, the entry,
// the attribute and the value).
std::optional<int64_t> Channel_Number(const pugi::xml_node& node, const char* name, const Value_Domain& domain,
                                      const Channel_At& at);

struct PROFINET_Size {
  uint32_t in = 0;
  uint32_t out = 0;
};

// The number of IO-Link ports whose process data counts for `model`, from a
// loaded ParGen.xml (an empty reader: no element): for a single-protocol
// converter the IO-Link variant chosen (IOLink_SelectDevice, letter case
// ignored): the device code followed by "-A1-4A" or "-A1-2A-2B" gives 4, by
// "-A1-2A" or "-A1-2B" 2; every other text or no element 8. The
// multi-protocol family and its partner edition: 8.
int Get_PROFINET_Port_Count(int model, const ParGen_Reader& pargen);

// The sizes from the channel file `file` (read into `channels`): ports
// 1..port_count in IO-Link mode (Pin4Mode exactly "IO-Link") whose IODD is
// in the project count; each "ProcessDataIn" / "ProcessDataOut" item ends at
// Position + (BitLength + 7) div 8 (Channel_Item_Number: blank 0); an end
// below 0 never counts. No counted port: 0 and 0. A Position or BitLength
// that is given but no 32-bit whole number throws Value_Range_Error naming
// `file`.
PROFINET_Size Get_PROFINET_Sizes(int port_count, const iolink_file::Channel_File& channels, const std::string& file);

}  // namespace fieldbus
