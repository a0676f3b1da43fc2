#include "image/Hub_Block.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "image/Image_Error.h"
#include "image/Param_Block.h"
#include "iolink/IOLink_File_Domains.h"
#include "iolink/IO_Configuration_Names.h"
#include "platform/Xml_File.h"

namespace image {

namespace {

namespace n = io_conf;

void Put_LE(THub_Block& b, uint32_t offset, uint32_t value, int width) {
  for (int i = 0; i < width; ++i) b[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Flags of an Action: "Blink" 2, "Off" 1, any other or none 0.
uint8_t Action_Flags(const pugi::xml_node& row) {
  if (n::Has_Word(row, n::Action, n::Blink)) return hub::Flag_Blink;
  if (n::Has_Word(row, n::Action, n::Off)) return hub::Flag_Off;
  return 0;
}

}  // namespace

void Clear_Hub_Block(THub_Block& block) { block.fill(0); }

THub_IO_Counts Set_Hub_IO_Counts() { return {n::Hub_Digital_Inputs, 0, n::Hub_Analog_Inputs, 0}; }

THub_Block Hub_Block_From(const pugi::xml_document& doc, const THub_IO_Counts& counts, const std::string& file) {
  THub_Block b;
  Clear_Hub_Block(b);
  const pugi::xml_node root = plat::Xml_Root(doc);
  const int di = std::min(counts.Hub_DI_Count, 8);
  const int ai = std::min(counts.Hub_AI_Count, 8);
  if (di > 0) {
    n::For_Rows(root.child(n::Digital_Input), di, [&](const pugi::xml_node& row, int i) {
      uint8_t& flags = b[hub::DI_Flags + 4 * i];
      if (n::Has_Word(row, n::State, n::Low)) flags |= hub::Flag_State;
      flags |= Action_Flags(row);
      if (n::Has_Word(row, n::DryContact, n::True_Word)) b[hub::DI_Dry_Contact_Mask] |= static_cast<uint8_t>(1u << i);
    });
  }
  // The hub has no outputs: Hub_DO_Count and Hub_AO_Count are 0, and no
  // output section is read.
  if (ai > 0) {
    static const auto low = iolink_file::Declarations_Of(iolink_file::Element::Hub_Analog_Input, n::LowRange);
    static const auto high = iolink_file::Declarations_Of(iolink_file::Element::Hub_Analog_Input, n::HighRange);
    static const auto offset = iolink_file::Declarations_Of(iolink_file::Element::Hub_Analog_Input, n::Offset);
    n::For_Rows(root.child(n::Analog_Input), ai, [&](const pugi::xml_node& row, int i) {
      const iolink_file::Entry_Facts facts = iolink_file::Hub_Input_Facts(row);
      const iolink_file::Entry_At at{&file, 0, "analog input", i + 1};
      // Each number through its declaration: the low level signed within the
      // editor's range for the input's type, the high level unsigned, the
      // offset a signed 32-bit value.
      auto number = [&](const std::vector<const iolink_file::Attribute_Domain*>& declarations) -> uint32_t {
        const iolink_file::Attribute_Domain* d = iolink_file::Domain_Of(declarations, facts);
        try {
          return static_cast<uint32_t>(
              iolink_file::Read_Stored(*d, row, iolink_file::Byte_Limits{}, facts, at).number);
        } catch (const Value_Range_Error& e) {
          throw Image_Error(std::string(e.what()) + " No configuration image was written.");
        }
      };
      Put_LE(b, hub::AI_Offset + 4 * i, number(offset), 4);
      if (n::Has_Word(row, n::Type, n::Current)) b[hub::AI_Current_Mask] |= static_cast<uint8_t>(1u << i);
      Put_LE(b, hub::AI_Low_Range + 2 * i, number(low), 2);
      Put_LE(b, hub::AI_High_Range + 2 * i, number(high), 2);
      uint8_t& flags = b[hub::AI_Flags + 4 * i];
      if (n::Has_Word(row, n::State, n::OutRange)) flags |= hub::Flag_State;
      flags |= Action_Flags(row);
    });
  }
  return b;
}

THub_Block Read_IO_Configuration(const std::string& path, const THub_IO_Counts& counts) {
  THub_Block b;
  Clear_Hub_Block(b);
  std::error_code ec;
  if (path.empty() || !std::filesystem::exists(path, ec)) return b;
  pugi::xml_document doc;
  std::string reason;
  if (!plat::Xml_Load(doc, path, &reason))
    throw Image_Error(plat::Cannot_Read_Message(path, reason) + " No configuration image was written.");
  return Hub_Block_From(doc, counts, path);
}

void Put_Hub_Block(const THub_Block& block) {
  std::memcpy(Param_Block.data() + pb::Hub_Area, block.data(), block.size());
}

}  // namespace image
