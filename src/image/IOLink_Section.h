#pragma once
// The IO-Link section of the configuration image: what the gateway's IO-Link
// master needs per port (pins, device timing, parameters to write and read,
// process data with their scaling, events), read from IOLink_SetAccess.xml
// and laid out as one contiguous area of a bank.
//
// Read_IOLink_Channels takes the channel file as the channel editor opens it
// (one opening for editor and build: iolink/UIO_Link_Set_Access.h), the
// values the port's device gives from its IODD as the editor takes them,
// each number through its declaration (iolink/IOLink_File_Domains.h), as the
// channel editor's OK checks it.
// Write_IOLink_Section lays the table out with absolute gateway addresses.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "iolink/IOLink_Channel_File.h"
#include "iolink/IOLink_File_Domains.h"
#include "iolink/IOLink_Section_Table.h"
#include "iolink/UIO_Link_Set_Access.h"

namespace image {

// The section's table: iolink/IOLink_Section_Table.h.
constexpr uint32_t IOLink_Header_Size = 56;
constexpr uint32_t IOLink_Param_Size = 36;
constexpr uint32_t IOLink_Process_Data_Size = 24;
constexpr uint32_t IOLink_Event_Size = 12;

// Every header zero, every list empty.
void Clear_IOLink_Lists(IOLink_Channels& channels);

// "IO-Link" 0, "DIn" 1, "DOut" 2, any other text -1 (exact, letter case counts).
int Get_Pin4Mode_Code(const std::string& text);

struct IOLink_Inputs {
  std::string channel_file;    // IOLink_SetAccess.xml; empty or missing: no port configured
  std::string project_folder;  // holds the IODD folder
  std::string stadef_folder;   // the IO-Link standard definitions
  int model = -1;              // the device model (-1: Device_Model)
  // What the channel editor takes from ParGen.xml (Channel_Setting_Of): the
  // ports and their classes, and the X family's fieldbus.
  Channel_Setting setting;
  // The sizes of the gateway's input and output areas that positions lie in
  // (iolink_file::Channel_Byte_Limits).
  iolink_file::Byte_Limits limits;
};

// The channel file at `path` of the project in `project_folder`, raw. Throws
// Image_Error naming the file when it exists but cannot be read.
iolink_file::Channel_File Read_Channel_File(const std::string& path, const std::string& project_folder);

// Reads the channel file as the channel editor opens it, through its one
// opening (TIOLink_Set_Access::Open_For_Build): the file laid over each
// port's device, the words as the items they spell, the positions placed
// where the editor places them itself; then builds the section from what
// the editor holds, each value through its declaration. Throws Image_Error
// when the channel file or the IODD of a port in IO-Link mode is not
// well-formed; when the editor's OK refuses the file (its message first,
// then the file, the entry and the value: a port with more than 255 enabled
// parameters, process-data-in or process-data-out items among them); when
// the file holds what the editor shows as another value (in the words it
// says so on opening); or when the parameter values cannot fit a bank.
// A port in IO-Link mode whose IODD the project lacks is written with its
// pins and time-out only (missing_iodds); one whose IODD is well-formed but
// no device the editor can use keeps its stored settings (the editor writes
// them back unchanged), and the build takes them as the editor read them
// when it opened the file (TChannel_IOLink::Stored_Read).
IOLink_Channels Read_IOLink_Channels(const IOLink_Inputs& inputs);

// The first bytes after the furthest process-data item, in (`in_end`) and
// out (`out_end`), of the ports 1 to `port_count` of the section: each
// item's Position and bit length (Item_End); 0 where no counted port has an
// item.
void Process_Data_Ends(const IOLink_Channels& channels, int port_count, uint32_t& in_end, uint32_t& out_end);

// The section as bytes, with `address` the gateway address of its first
// byte; `channel_count` gets the number of headers.
std::vector<uint8_t> IOLink_Section_Bytes(const IOLink_Channels& channels, uint32_t address,
                                          uint32_t& channel_count);

// Writes the section at buffer[offset...] (checked against `limit`, the last
// offset allowed) and its channel count into the parameter block; returns the
// offset behind it.
uint32_t Serialize_IOLink_Section(const IOLink_Channels& channels, uint32_t address, uint32_t offset,
                                  std::vector<uint8_t>& buffer, uint32_t limit);

}  // namespace image
