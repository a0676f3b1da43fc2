#pragma once
// The table of the image's IO-Link section: what the gateway's IO-Link
// master is given per port (pins, device timing, parameters to write and
// read, process data with their scaling, events), as the image build reads
// it from the channel file (image/IOLink_Section.h) and lays it out. The
// steps that take the build's values instead of reading the channel file
// themselves (iolink/Project_Verdict.h: the GSDML export's port sizes, the
// EtherCAT editor's import) read this table.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "iolink/IOLink_Channel_File.h"
#include "iolink/UIO_Link_Set_Access.h"

namespace image {

constexpr int IOLink_Port_Count = 8;

// Where an entry of the table comes from, for a reader that names it as the
// channel editor does: its place in the port's list of the editor that read
// the file (`index`, from 0), or, on a port whose device the editor keeps as
// stored, its row in the file's list (`row`, from 1).
struct IOLink_Entry_Source {
  int index = -1;
  int row = 0;
};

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
  IOLink_Entry_Source source;  // not in the image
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
  IOLink_Entry_Source source;  // not in the image
};

struct TIO_Link_Event {
  uint32_t time = 0;
  uint16_t code = 0;
  uint16_t position = 0;
  uint8_t bit_address = 0;
  IOLink_Entry_Source source;  // not in the image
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
  // What the table was read from: the channel editor that opened the file
  // (whose entries name the table's: IOLink_Entry_Source) and the file as
  // read. Null for a table read from no file.
  std::shared_ptr<TIOLink_Set_Access> editor;
  std::shared_ptr<const iolink_file::Channel_File> file;

  bool Present(int port_index) const {
    return all_ports_present || IO_Link_Channels[static_cast<size_t>(port_index)].channel > 0;
  }
};

// The Update step's warning about ports written without their IODD; empty
// when there is none.
std::string Missing_IODD_Warning(const IOLink_Channels& channels);

}  // namespace image
