#pragma once
// The I/O hub block: the 100 bytes that the hub's recipe builds from
// IO_Configuration.xml and places at the start of the parameter block's hub
// area (0x214-0x277), from where the hub reads its inputs' configuration.
//
// Layout (inputs 0-7 in file order, multi-byte fields little-endian):
//   0x00 + 4i  AI_Offset[i]   analog input i's Offset, 32-bit signed
//   0x20 + 4i  DI_Flags[i]    bit 0 Action "Off", bit 1 Action "Blink", bit 4 State "Low"
//   0x21 + 4i  AI_Flags[i]    bit 0 Action "Off", bit 1 Action "Blink", bit 4 State "OutRange"
//   0x40 + 2i  AI_Low_Range[i]  LowRange, signed 16-bit
//   0x50 + 2i  AI_High_Range[i] HighRange, unsigned 16-bit
//   0x60       AI_Current_Mask     bit i: analog input i is of Type "Current"
//   0x61       DI_Dry_Contact_Mask bit i: digital input i has DryContact "True"
// Every other byte is 0.

#include <array>
#include <cstdint>
#include <string>

#include <pugixml.hpp>

namespace image {

constexpr uint32_t Hub_Block_Size = 100;
using THub_Block = std::array<uint8_t, Hub_Block_Size>;

namespace hub {
constexpr uint32_t AI_Offset = 0x00;
constexpr uint32_t DI_Flags = 0x20;
constexpr uint32_t AI_Flags = 0x21;
constexpr uint32_t AI_Low_Range = 0x40;
constexpr uint32_t AI_High_Range = 0x50;
constexpr uint32_t AI_Current_Mask = 0x60;
constexpr uint32_t DI_Dry_Contact_Mask = 0x61;
constexpr uint8_t Flag_Off = 0x01;
constexpr uint8_t Flag_Blink = 0x02;
constexpr uint8_t Flag_State = 0x10;  // "Low" / "OutRange"
}  // namespace hub

// The numbers of inputs and outputs that the reader handles.
struct THub_IO_Counts {
  int Hub_DI_Count = 0;
  int Hub_DO_Count = 0;
  int Hub_AI_Count = 0;
  int Hub_AO_Count = 0;
};

// All 100 bytes 0.
void Clear_Hub_Block(THub_Block& block);

// The hub's counts: 8 digital inputs, 8 analog inputs, no outputs (the same
// for every device variant).
THub_IO_Counts Set_Hub_IO_Counts();

// The block of a loaded IO_Configuration.xml, its inputs read as the hub
// editor reads them (Load_Configuration of iolink/UIO_Set_Access.h): a word
// in any letter case and with blanks around it is the item it spells, a
// missing row or attribute is the editor's default (State "High" /
// "InRange", Action "Off", no dry contact, Type "Current"); the output
// sections are ignored. The numbers of an analog input are read through
// their declarations (iolink/IOLink_File_Domains.h), as the hub editor's OK
// checks them: LowRange within the range of the input's type, HighRange 0
// to 65535 (both required; missing, each is 0), Offset a signed 32-bit
// value (blank or missing 0). A file the editor's OK refuses throws
// Image_Error starting with the editor's message, then naming `file`, the
// input and the attribute with its value; a file holding what the editor
// shows as another value (a word that spells no item, a row beyond the
// hub's inputs) throws Image_Error with the editor's words on opening.
THub_Block Hub_Block_From(const pugi::xml_document& doc, const THub_IO_Counts& counts, const std::string& file);

// The block of the file `path`: all 0 when the file is missing. Throws
// Image_Error when the file is not well-formed.
THub_Block Read_IO_Configuration(const std::string& path, const THub_IO_Counts& counts);

// Copies the block into the parameter block at its hub area.
void Put_Hub_Block(const THub_Block& block);

}  // namespace image
