#pragma once
// The CANopen tables of the CANopen gateway (model 7): six tables of 32-byte
// objects at the start of bank 2 (0xE000 bytes), read from the project's SDO
// server, SDO client and PDO files with the descriptors of their editors
// (fieldbus/CANopen_Rules.h) and written little-endian.
//
// | table              | entries | offset |
// | SDO server read    | 512     | 0x0000 |
// | SDO server write   | 512     | 0x4000 |
// | SDO client read    | 256     | 0x8000 |
// | SDO client write   | 256     | 0xA000 |
// | PDO receive        | 128     | 0xC000 |
// | PDO transmit       | 128     | 0xD000 |
//
// Every attribute is read through the declaration of its editor's column:
// a value the editor's OK would refuse (missing, empty, no integer, or
// outside the column's range) stops the build naming the file, section, row
// and attribute; an address is read only while its data byte lies within
// the row's length, as the editor checks it. A missing file
// leaves its tables cleared; a file without one of its two sections, or
// with more rows in a section than its table holds, stops the build.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace image {

struct TCANopen_Object {
  uint32_t cob_id = 0;
  uint16_t index = 0;
  uint8_t subindex = 0;
  uint8_t node_id = 0;
  uint32_t time = 0;
  // Exchange-memory position of each data byte of the frame (PDO: bytes 1 to
  // 8 in words 0 to 7; SDO: bytes 1 to 4 in words 4 to 7).
  std::array<uint16_t, 8> position{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
  uint8_t length = 0;
  uint8_t options = 0;  // 1: write / transmit; 3: transmit on change too
};

constexpr uint32_t CANopen_Entry_Size = 32;
constexpr uint32_t CANopen_Section_Size = 0xE000;

struct CANopen_Counts {
  uint32_t sdo_server_read = 0, sdo_server_write = 0, sdo_client_read = 0, sdo_client_write = 0,
           receive_pdo = 0, transmit_pdo = 0;
};

// The six tables in image order, every entry cleared until filled.
struct CANopen_Tables {
  CANopen_Counts counts;
  std::array<TCANopen_Object, 512> sdo_server_read{}, sdo_server_write{};
  std::array<TCANopen_Object, 256> sdo_client_read{}, sdo_client_write{};
  std::array<TCANopen_Object, 128> receive_pdo{}, transmit_pdo{};
};

// Reads the three files in this order (any may be missing, or empty of path).
// Throws Image_Error as the header says.
CANopen_Tables Read_CANopen_Files(const std::string& sdo_server_path, const std::string& sdo_client_path,
                                  const std::string& pdo_path);
// Writes the six tables whole (nothing when they do not fit); returns
// offset + 0xE000.
uint32_t Write_CANopen_Tables(const CANopen_Tables& tables, uint32_t offset, std::vector<uint8_t>& buffer,
                              uint32_t limit);

}  // namespace image
