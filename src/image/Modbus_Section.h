#pragma once
// The Modbus request table of the Modbus RTU master (model 0) and the Modbus
// TCP master (model 2): 1024 requests of 32 bytes at the start of bank 2,
// filled from the rule file of the model's editor (fieldbus/Modbus_Rules.h)
// and written little-endian. The readers are plain functions of the file's
// path (the section shape of image/Protocol_Sections.h).
//
// Rows are taken on the reader's own terms, which a hand-edited file may
// meet differently from the editor: an RTU row only with Enable exactly "Y",
// a TCP row with Enable trimmed and upper-cased "Y" or without Enable; every
// row of a section counts, also behind a row with a blank key.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace image {

struct TModbus_Request {
  uint16_t Position = 0;
  uint16_t Bit = 0;
  uint32_t PollTime = 0;
  uint8_t Slave_ID = 0;
  uint8_t Function_Code = 0;
  uint16_t Address = 0;
  uint16_t NPoint = 0;
  uint16_t Port = 0;
  uint32_t IP_Address = 0;  // a.b.c.d as a << 24 | b << 16 | c << 8 | d
  uint16_t Index_Topic = 0;
  uint32_t MaxError = 0;
  uint8_t Conversion = 0;
  uint8_t Operation = 0;
  uint8_t Data_Bytes = 0;
  uint8_t Request_Flags = 0;
};

constexpr uint32_t Modbus_Entries = 1024;
constexpr uint32_t Modbus_Entry_Size = 32;

struct Modbus_Requests {
  std::array<TModbus_Request, Modbus_Entries> entries{};
  uint32_t count = 0;  // entries filled, dense from entry 0
};

// ModbusM_SetAccess.xml (RTU) and ModbusTCPM_SetAccess.xml (TCP). A missing
// file gives the empty table. Every value of a taken row is read through its
// column's declaration (fieldbus/Modbus_Rules.h), so a row builds exactly
// when the editor's OK takes it: the value as given, a blank as declared.
// Throw Image_Error naming the file for a file that is not well-formed XML,
// a missing section, a value its declaration refuses or a request whose data
// end past the memory (naming the row and the attribute, the value and what
// the field holds), or more than 1024 requests.
Modbus_Requests Read_ModbusM_SetAccess(const std::string& path);
Modbus_Requests Read_ModbusTCPM_SetAccess(const std::string& path);
// Writes the 1024 entries whole; returns offset + 0x8000.
uint32_t Write_Modbus_Table(const Modbus_Requests& requests, uint32_t offset, std::vector<uint8_t>& buffer,
                            uint32_t limit);

// The scaling code of an Operation text (upper-cased first; 0 for any other).
uint8_t Modbus_Operation_Code(const std::string& text);

}  // namespace image
