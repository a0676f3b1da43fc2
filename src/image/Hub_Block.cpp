#include "image/Hub_Block.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "image/Image_Error.h"
#include "image/Param_Block.h"
#include "iolink/IOLink_File_Domains.h"
#include "iolink/IO_Configuration_Names.h"
#include "iolink/UIO_Set_Access.h"
#include "platform/Xml_File.h"

namespace image {

namespace {

namespace n = io_conf;

void Put_LE(THub_Block& b, uint32_t offset, uint32_t value, int width) {
  for (int i = 0; i < width; ++i) b[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Flags of an LED action: "Blink" 2, "Off" 1, "On" none.
uint8_t Action_Flags(TLedModeAction action) {
  switch (action) {
    case lmaBlink: return hub::Flag_Blink;
    case lmaOff: return hub::Flag_Off;
    default: return 0;
  }
}

}  // namespace

void Clear_Hub_Block(THub_Block& block) { block.fill(0); }

THub_IO_Counts Set_Hub_IO_Counts() { return {n::Hub_Digital_Inputs, 0, n::Hub_Analog_Inputs, 0}; }

THub_Block Hub_Block_From(const pugi::xml_document& doc, const THub_IO_Counts& counts, const std::string& file) {
  THub_Block b;
  Clear_Hub_Block(b);
  // The inputs as the hub editor reads them (a missing row or attribute is
  // its default: an input at "High" or "In Range", LED "Off", no dry
  // contact, a current input, levels 0), refused where its OK refuses them
  // or where it shows a value other than the one stored.
  TConfHW conf;
  std::vector<Shown_Instead> not_shown;
  Load_Configuration(doc, conf, file, &not_shown);
  const std::string refusal = Build_Refusal(conf, not_shown, file);
  if (!refusal.empty()) throw Image_Error(refusal);
  const int di = std::min<int>(std::min(counts.Hub_DI_Count, 8), static_cast<int>(conf.List_DI.size()));
  const int ai = std::min<int>(std::min(counts.Hub_AI_Count, 8), static_cast<int>(conf.List_AI.size()));
  for (int i = 0; i < di; ++i) {
    const TDigIn& in = conf.List_DI[static_cast<size_t>(i)];
    uint8_t& flags = b[hub::DI_Flags + 4 * i];
    if (in.LedModeState == dlmsLow) flags |= hub::Flag_State;
    flags |= Action_Flags(in.LedModeAction);
    if (in.DryContact) b[hub::DI_Dry_Contact_Mask] |= static_cast<uint8_t>(1u << i);
  }
  // The hub has no outputs: Hub_DO_Count and Hub_AO_Count are 0, and no
  // output section is read.
  if (ai <= 0) return b;
  for (int i = 0; i < ai; ++i) {
    const TAnaIn& in = conf.List_AI[static_cast<size_t>(i)];
    // Each number through its declaration: the Offset the editor keeps where
    // the file gave it (it shows none), the low level signed within the
    // editor's range for the input's type, the high level unsigned.
    Stop_On_Refusal([&] {
      Put_LE(b, hub::AI_Offset + 4 * i, static_cast<uint32_t>(Analog_Offset(in, i + 1, file)), 4);
      Put_LE(b, hub::AI_Low_Range + 2 * i, static_cast<uint32_t>(Analog_Level(in, n::LowRange, i + 1, file)), 2);
      Put_LE(b, hub::AI_High_Range + 2 * i, static_cast<uint32_t>(Analog_Level(in, n::HighRange, i + 1, file)), 2);
    });
    if (in.AnaType == atCurrent) b[hub::AI_Current_Mask] |= static_cast<uint8_t>(1u << i);
    uint8_t& flags = b[hub::AI_Flags + 4 * i];
    if (in.LedModeState == almsOutRange) flags |= hub::Flag_State;
    flags |= Action_Flags(in.LedModeAction);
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
    throw Image_Error(plat::Cannot_Read_Message(path, reason));
  return Hub_Block_From(doc, counts, path);
}

void Put_Hub_Block(const THub_Block& block) {
  std::memcpy(Param_Block.data() + pb::Hub_Area, block.data(), block.size());
}

}  // namespace image
