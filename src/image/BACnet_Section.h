#pragma once
// The BACnet slave (model 5) section of bank 2: the object table with its
// name area, filled from the object editor's file, and the broadcast
// distribution table, filled from the broadcast editor's file (descriptors in
// fieldbus/BACnet_Rules.h). The readers are plain functions of the file's
// path and the name length; the 18 object counts go to the parameter block.
//
// Every value is read through its column's declaration in the editor's
// descriptor, so a file builds exactly when the editors' OK takes it: the
// value as given, a blank as declared. Every object row takes an entry (its
// Data_Type, trimmed and in any case, is one of the served types); the rows
// of both sections count for the row numbers. Broadcast rows fill the
// entries in order, whatever their Enable; only the rows the editor checks
// (enabled, with an address) carry their peer.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace image {

struct TBACnet_Object {
  uint32_t Position = 0;
  uint16_t Eng_Unit = 0;
  uint8_t Length = 0;
  uint8_t Object_Flags = 0;  // 1 write object, 2 swap bytes, 4 swap words
  uint32_t Name_Address = 0;
  uint16_t Row_Number = 0;
  uint8_t Bit = 0;
};

constexpr uint32_t BACnet_Object_Entries = 2048;
constexpr uint32_t BACnet_Object_Entry_Size = 16;
constexpr uint32_t BACnet_Name_Area_Size = 0x8800;
constexpr uint32_t BACnet_Object_Section_Size = 0x10800;
constexpr uint32_t BACnet_Objects_Address = 0x80000;  // gateway address of the section
constexpr uint32_t BACnet_BDT_Entries = 10;
constexpr uint32_t BACnet_BDT_Section_Size = 0x100;

// Entries written: 1023 with names of up to 32 characters, 2047 otherwise.
uint32_t BACnet_Entries_Written(bool long_names);

struct BACnet_Objects {
  std::array<uint32_t, 18> counts{};  // by count field (0x138 + 4 * index)
  std::vector<TBACnet_Object> entries;  // in table order
  std::vector<uint8_t> names = std::vector<uint8_t>(BACnet_Name_Area_Size, 0);
};

// BACnet_Slave_SetAccess.xml. A missing file gives the empty table. Throws
// Image_Error naming the file for a file that is not well-formed XML, a
// missing section, a value its declaration refuses or an object whose value
// ends past the memory (naming the section, the row and the attribute, the
// value and what the field holds), or more rows than the editor takes (1000
// with long names, 2000 otherwise).
BACnet_Objects Read_BACnet_Slave_SetAccess(const std::string& path, bool long_names);
// Writes the first N entries, the name area and zeros up to 0x10800 bytes;
// returns offset + 0x10800.
uint32_t Write_BACnet_Objects(const BACnet_Objects& objects, bool long_names, uint32_t offset,
                              std::vector<uint8_t>& buffer, uint32_t limit);

struct TBDT_Entry {
  uint8_t BDT_Enabled = 0;
  uint16_t Port = 0;
  uint32_t IP_Address = 0;   // a.b.c.d as a << 24 | b << 16 | c << 8 | d
  uint32_t SubNet_Mask = 0;
};
struct BACnet_BDT {
  std::array<TBDT_Entry, BACnet_BDT_Entries> entries{};
};

// BACnet_BDT.xml. A missing file gives the cleared table; a file that is not
// XML, holds more than 10 rows or an entry the editor refuses (an address,
// mask or port outside its declaration) throws Image_Error naming it.
BACnet_BDT Read_BACnet_BDT(const std::string& path);
// Writes the 10 entries and zeros up to 256 bytes; returns offset + 256.
uint32_t Write_BACnet_BDT(const BACnet_BDT& bdt, uint32_t offset, std::vector<uint8_t>& buffer, uint32_t limit);

}  // namespace image
