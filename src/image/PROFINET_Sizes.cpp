#include "image/PROFINET_Sizes.h"

#include <algorithm>
#include <array>
#include <utility>

#include "image/IOLink_Channel_File.h"
#include "image/Image_ParGen.h"
#include "parameters/ParGen_Keys.h"
#include "parameters/ParGen_Read.h"
#include "common/UConverters.h"
#include "common/UDevice_Models.h"

namespace image {

namespace {

// The end of the furthest item of one process-data direction. Position and
// BitLength are 32-bit numbers; their sum is taken in 64 bits, so no value of
// the file overflows, and a negative end never counts.
uint32_t Furthest_End(const pugi::xml_node& direction) {
  int64_t furthest = 0;
  for (pugi::xml_node item = direction.first_child(); item; item = item.next_sibling()) {
    if (item.type() != pugi::node_element) continue;
    const int64_t bits = Stored_Int(item, "BitLength", 0, 0);
    const int64_t position = Stored_Int(item, "Position", 0, 0);
    furthest = std::max(furthest, position + (bits + 7) / 8);
  }
  return static_cast<uint32_t>(furthest);
}

}  // namespace

int Get_PROFINET_Port_Count(int model, const std::string& pargen_path) {
  if (!Is_Single_Protocol(model)) return 8;
  ParGen_Reader reader;
  Load_ParGen(pargen_path, model, reader);
  return Get_PROFINET_Port_Count(model, reader);
}

int Get_PROFINET_Port_Count(int model, const ParGen_Reader& reader) {
  if (!Is_Single_Protocol(model) || !reader.Has(pargen_key::IOLink_SelectDevice)) return 8;
  const std::string chosen = Upper_Case(reader.Get(pargen_key::IOLink_SelectDevice));
  const std::string code = Device_Code_Of(model);
  // The variants of the converters' IO-Link side with fewer than 8 ports.
  constexpr std::array<std::pair<const char*, int>, 4> variants = {
      {{"-A1-4A", 4}, {"-A1-2A", 2}, {"-A1-2A-2B", 4}, {"-A1-2B", 2}}};
  for (const auto& [suffix, ports] : variants)
    if (chosen == Upper_Case(code + suffix)) return ports;
  return 8;
}

PROFINET_Size Get_PROFINET_Sizes(int port_count, const Channel_File& channels) {
  PROFINET_Size size;
  for (const Stored_Channel& c : channels.Channels()) {
    if (c.port > port_count) break;
    if (c.iodd_path.empty() || !c.IOLink_Mode()) continue;
    const pugi::xml_node pd = c.node.child("ProcessData");
    if (!pd) continue;
    size.in = std::max(size.in, Furthest_End(pd.child("ProcessDataIn")));
    size.out = std::max(size.out, Furthest_End(pd.child("ProcessDataOut")));
  }
  return size;
}

void Get_PROFINET_Sizes(int port_count, const std::string& iolink_setaccess_path, const std::string& project_folder,
                        uint32_t& in_size, uint32_t& out_size) {
  const PROFINET_Size size = Get_PROFINET_Sizes(port_count, Channel_File::Read(iolink_setaccess_path, project_folder));
  in_size = size.in;
  out_size = size.out;
}

}  // namespace image
