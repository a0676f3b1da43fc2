#pragma once
// The EtherCAT section of the configuration image: the process data
// variables of EtherCAT_Slave.xml and the groups of EtherCAT_Slave_Group.xml
// (both read with their editors' descriptors, iiot/EtherCAT_Rules.h).
//
// Layout from the section's start (base B, little-endian): the 40-byte header,
// 256 Slave To Master entries and 256 Master To Slave entries of 32 bytes,
// the 132-byte group table, one zero byte (the text of every empty name) at
// B + 16556, the name area from B + 16557 (entry names, then the group
// names, UTF-8 each with a zero byte) and behind it the initial values of
// the Slave To Master entries.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace image {

// What the ParGen.xml reader fills of the header (bytes 0-16 and 24-27).
struct TEtherCAT_Slave_Conf {
  std::array<uint8_t, 14> Eeprom_Config{};
  uint16_t Node_Address = 0;
  uint8_t Clear_Data = 0;
  uint32_t Revision_Number = 0;
};
// The record that the ParGen.xml reader fills, reset at the start of a build.
extern TEtherCAT_Slave_Conf EtherCAT_Slave_Conf;
void Clear_EtherCAT();

constexpr uint32_t EtherCAT_Entries = 256;  // per direction
constexpr uint32_t EtherCAT_Group_Slots = 16;  // per direction
constexpr uint32_t EtherCAT_Header_Size = 40;
constexpr uint32_t EtherCAT_Entry_Size = 32;
constexpr uint32_t EtherCAT_StoM_Offset = EtherCAT_Header_Size;                                    // 40
constexpr uint32_t EtherCAT_MtoS_Offset = EtherCAT_StoM_Offset + EtherCAT_Entries * EtherCAT_Entry_Size;  // 8232
constexpr uint32_t EtherCAT_Group_Offset = EtherCAT_MtoS_Offset + EtherCAT_Entries * EtherCAT_Entry_Size;  // 16424
constexpr uint32_t EtherCAT_Empty_Name_Offset = EtherCAT_Group_Offset + 132;                       // 16556
constexpr uint32_t EtherCAT_Names_Offset = EtherCAT_Empty_Name_Offset + 1;                          // 16557

// One variable (record TEtherCAT_pd); the initial value and the name go to
// the text areas.
struct TEtherCAT_pd {
  uint8_t Data_Type = 0;
  uint8_t length = 0;
  uint8_t access = 0;  // 1 Slave To Master, 0 Master To Slave
  uint8_t bit_address = 0;
  uint32_t position = 0;
  uint32_t subindex = 0;
  uint32_t entry_index = 0;
  uint32_t group_index = 0xFFFFFFFF;
  uint32_t init_value_Add = 0;
  uint32_t name_length = 0;
  uint32_t name_add = 0;
  std::vector<uint8_t> init_value;
  std::string name;
};

struct EtherCAT_Objects {
  TEtherCAT_Slave_Conf conf;
  uint32_t group_table_address = 0;
  uint32_t stom_address = 0, mtos_address = 0;
  uint16_t stom_count = 0, mtos_count = 0;
  std::vector<TEtherCAT_pd> stom = std::vector<TEtherCAT_pd>(EtherCAT_Entries);
  std::vector<TEtherCAT_pd> mtos = std::vector<TEtherCAT_pd>(EtherCAT_Entries);
  std::array<uint32_t, EtherCAT_Group_Slots> group_In_Add{}, group_Out_Add{};
  std::vector<std::string> group_In_Str, group_Out_Str;  // Num_In, Num_Out = their sizes
};

// Reads both files for a section at gateway address `base_address`, with the
// header values `conf` of ParGen.xml. Every value is read through its
// column's declaration (iiot/EtherCAT_Rules.h), so an entry holds what the
// editors' OK accepted, as typed. A missing file gives no variables (no
// groups); a file that cannot be read, lacks a section element, has more
// than 256 enabled variables or 16 named groups in a direction, or holds a
// value that its editor's OK refuses stops the build (Image_Error naming the
// file, and for a value the row, the attribute and what it holds).
EtherCAT_Objects Read_EtherCAT_Objects(const std::string& slave_path, const std::string& group_path,
                                       uint32_t base_address, const TEtherCAT_Slave_Conf& conf);
// The section's bytes in order.
std::vector<uint8_t> EtherCAT_Section_Bytes(const EtherCAT_Objects& objects);
// Writes the section at buffer[offset...]; returns the offset behind it. A
// section that does not fit before `limit` stops the build and leaves the
// buffer untouched.
uint32_t Write_EtherCAT_Section(const EtherCAT_Objects& objects, uint32_t offset, std::vector<uint8_t>& buffer,
                                uint32_t limit);

}  // namespace image
