#pragma once
// The SNMP agent (model 18) section of bank 2: the table of read objects
// (served read-only, sent as traps) and the table of write objects, 256
// entries of 48 bytes each, filled from the SNMP object editor's file
// (descriptor iiot::SNMP_Trap_Def()). Entry k of a table is the (k + 1)-th
// enabled row of its section: the N the editor shows and the MIB's index.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace image {

struct TSNMP_Object {
  uint16_t Position = 0;
  uint16_t Bit = 0;
  uint16_t NumBits = 0;  // bits (a string object's bytes x 8)
  uint8_t Conversion = 0;
  uint8_t Flags = 0;  // bit 0 trap on change, 1 on command, 2 on timer, 3 integer object
  int32_t Time = 0;   // trap period, ms
  std::array<uint8_t, 16> Community_Name{};
  std::array<uint8_t, 16> Description{};
  uint32_t IP_Address = 0;  // a.b.c.d as a << 24 | b << 16 | c << 8 | d
};

constexpr uint32_t SNMP_Table_Entries = 256;
constexpr uint32_t SNMP_Object_Size = 48;
constexpr uint32_t SNMP_Both_Tables_Size = 2 * SNMP_Table_Entries * SNMP_Object_Size;  // 24576
constexpr uint32_t SNMP_Read_Table_Address = 0x80000;
constexpr uint32_t SNMP_Write_Table_Address = 0x83000;

constexpr uint8_t SNMP_Flag_On_Change = 1u << 0;
constexpr uint8_t SNMP_Flag_On_Command = 1u << 1;
constexpr uint8_t SNMP_Flag_On_Timer = 1u << 2;
constexpr uint8_t SNMP_Flag_Int = 1u << 3;

struct SNMP_Tables {
  std::array<TSNMP_Object, SNMP_Table_Entries> read{}, write{};
  uint32_t read_count = 0, write_count = 0;
  uint32_t read_address = SNMP_Read_Table_Address, write_address = SNMP_Write_Table_Address;
};

// Every entry zero, both counts 0, the two table addresses set.
void Clear_SNMP_Tables(SNMP_Tables& tables);

// SNMP_Trap.xml. A missing file gives the cleared tables. Each value of an
// enabled row is read through its column's declaration (iiot::SNMP_Trap_Def):
// the value given, or the declared value of a blank. Throws Image_Error naming
// the file for a file that is not well-formed XML, a missing section, more
// than 256 enabled rows in a section, or a value its editor refuses (the
// range message: row, attribute, value, what the field holds).
SNMP_Tables Read_SNMP_Trap(const std::string& path);

// Writes the 256 read entries, then the 256 write entries, whole; returns
// offset + 24576. Nothing is written when they do not fit below `limit`.
uint32_t Write_SNMP_Tables(const SNMP_Tables& tables, uint32_t offset, std::vector<uint8_t>& buffer,
                           uint32_t limit);

}  // namespace image
