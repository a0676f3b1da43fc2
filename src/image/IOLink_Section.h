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
#include "iolink/UIO_Link_Set_Access.h"

namespace image {

constexpr int IOLink_Port_Count = 8;
constexpr uint32_t IOLink_Header_Size = 56;
constexpr uint32_t IOLink_Param_Size = 36;
constexpr uint32_t IOLink_Process_Data_Size = 24;
constexpr uint32_t IOLink_Event_Size = 12;
// At most this many parameters, process-data-in or process-data-out items on
// one port: the header counts them in one byte.
constexpr size_t IOLink_Max_List_Entries = 255;

// One port's header (the serializer fills the four list addresses).
struct TIO_Link_Channel_Header {
  uint8_t bit_rate = 0;
  uint8_t num_param = 0;
  uint8_t num_pd_in = 0;
  uint8_t num_pd_out = 0;
  uint8_t pin2_in_type = 0;  // 1 "PNP (Pull Down)", 2 "NPN (Pull UP)", else 0
  uint8_t port_options = 0;  // multi-protocol family: current-limit code, 0x10 class B
  uint16_t timeout = 0;
  uint32_t min_cycle_time = 0;
  uint32_t param_address = 0;
  uint32_t pd_in_address = 0;
  uint32_t pd_out_address = 0;
  int32_t channel = 0;  // port 1-8 when configured; -1 (0 for the multi-protocol family) when not
  uint8_t flags = 0;    // 1 ReadPin2, 2 ResetOnInvalidData
  uint8_t pin4_mode = 0;
  uint16_t pin2_pos = 0;
  uint16_t pin4_pos = 0;
  uint16_t pin2_bit = 0;
  uint16_t pin4_bit = 0;
  uint8_t pin2_inv = 0;
  uint8_t pin4_inv = 0;
  uint32_t num_events = 0;
  uint32_t events_address = 0;
};

// Options of a parameter.
namespace iolink_opt {
constexpr uint8_t On_Change = 0x01;
constexpr uint8_t On_CMD = 0x02;
constexpr uint8_t On_Timer = 0x04;
constexpr uint8_t Writable = 0x08;
constexpr uint8_t Text = 0x10;        // set by the serializer
constexpr uint8_t Byte_Array = 0x20;  // set by the serializer
}  // namespace iolink_opt

// One enabled variable.
struct TIO_Link_Parameter {
  uint16_t index = 0;
  uint8_t subindex = 0;
  uint8_t options = 0;
  uint32_t value = 0;  // the number; for a text or byte array the serializer writes its address
  uint16_t position_read = 0;
  uint8_t bit_address_read = 0;
  uint8_t bit_address_write = 0;
  uint16_t position_write = 0;
  uint16_t bit_length = 0;
  uint32_t time = 0;
  uint32_t counter = 0;
  uint32_t total_bit_length = 0;
  uint8_t subindexAccessSupported = 0;
  uint8_t spare = 0;
  uint16_t readtime = 0;
  uint32_t bit_offset = 0;
};

// The value of a parameter that is no number.
struct TIO_Link_Param_Str {
  uint8_t IsStr = 0;  // 0 number, 1 text, 2 octet string, 3 record, 4 array
  std::string ValueStr;              // kind 1, UTF-8 as stored
  std::vector<uint8_t> ValueOctStr;  // kinds 2-4
};

struct TIO_Link_Process_Data {
  float gradient = 0;
  uint16_t unit_code = 0;
  uint16_t options = 0;
  uint32_t BitOffset = 0;
  float offset = 0;
  uint32_t bit_length = 0;
  uint16_t Position = 0;
  uint16_t Bit = 0;
};

struct TIO_Link_Event {
  uint32_t time = 0;
  uint16_t code = 0;
  uint16_t position = 0;
  uint8_t bit_address = 0;
};

struct TIO_Link_List_Param_ProcessData {
  std::vector<TIO_Link_Parameter> List_Param;
  std::vector<TIO_Link_Param_Str> List_Param_Str;  // same index as List_Param
  std::vector<TIO_Link_Process_Data> List_ProDataIn;
  std::vector<TIO_Link_Process_Data> List_ProDataOut;
  std::vector<TIO_Link_Event> List_Events;
};

// A port in IO-Link mode whose FileName names no IODD of the project.
struct IOLink_Missing_IODD {
  int port = 0;
  std::string file_name;
};

// The section's table: port n is element n-1.
struct IOLink_Channels {
  std::array<TIO_Link_Channel_Header, IOLink_Port_Count> IO_Link_Channels{};
  std::array<TIO_Link_List_Param_ProcessData, IOLink_Port_Count> IO_Link_Lists;
  // Every port has a header in the section, configured or not (the
  // multi-protocol family and its partner edition); otherwise only the
  // configured ones.
  bool all_ports_present = false;
  std::vector<IOLink_Missing_IODD> missing_iodds;

  bool Present(int port_index) const {
    return all_ports_present || IO_Link_Channels[static_cast<size_t>(port_index)].channel > 0;
  }
};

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
// then the file, the entry and the value); when the file holds what the
// editor shows as another value (in the words it says so on opening); when
// a port has more than 255 enabled parameters, process-data-in or
// process-data-out items, or when the parameter values cannot fit a bank.
// A port in IO-Link mode whose IODD the project lacks is written with its
// pins and time-out only (missing_iodds); one whose IODD is well-formed but
// no device the editor can use keeps its stored settings (the editor writes
// them back unchanged), and the build takes them as stored.
IOLink_Channels Read_IOLink_Channels(const IOLink_Inputs& inputs);

// The first bytes after the furthest process-data item, in (`in_end`) and
// out (`out_end`), of the ports 1 to `port_count` of the section: each
// item's Position and bit length (Item_End); 0 where no counted port has an
// item.
void Process_Data_Ends(const IOLink_Channels& channels, int port_count, uint32_t& in_end, uint32_t& out_end);

// The Update step's warning about ports written without their IODD; empty
// when there is none.
std::string Missing_IODD_Warning(const IOLink_Channels& channels);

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
