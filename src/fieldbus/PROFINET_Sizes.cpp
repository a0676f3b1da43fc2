#include "fieldbus/PROFINET_Sizes.h"

#include <algorithm>
#include <array>
#include <utility>

#include "common/UConverters.h"
#include "common/UDevice_Models.h"
#include "iolink/IOLink_Channel_File.h"
#include "parameters/ParGen_Keys.h"
#include "parameters/ParGen_Read.h"

namespace fieldbus {

namespace {

namespace iof = iolink_file;

// The end of the furthest item of one process-data direction. Position and
// BitLength are 32-bit numbers; their sum is taken in 64 bits, so no value of
// the file overflows, and a negative end never counts.
uint32_t Furthest_End(const pugi::xml_node& direction) {
  int64_t furthest = 0;
  for (pugi::xml_node item = direction.first_child(); item; item = item.next_sibling()) {
    if (item.type() != pugi::node_element) continue;
    const int64_t bits = iof::Stored_Int(item, iof::BitLength, 0, 0);
    const int64_t position = iof::Stored_Int(item, iof::Position, 0, 0);
    furthest = std::max(furthest, position + (bits + 7) / 8);
  }
  return static_cast<uint32_t>(furthest);
}

}  // namespace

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

PROFINET_Size Get_PROFINET_Sizes(int port_count, const iolink_file::Channel_File& channels) {
  PROFINET_Size size;
  for (const iof::Stored_Channel& c : channels.Channels()) {
    if (c.port > port_count) break;
    if (c.iodd_path.empty() || !c.IOLink_Mode()) continue;
    const pugi::xml_node pd = c.node.child(iof::ProcessData);
    if (!pd) continue;
    size.in = std::max(size.in, Furthest_End(pd.child(iof::ProcessDataIn)));
    size.out = std::max(size.out, Furthest_End(pd.child(iof::ProcessDataOut)));
  }
  return size;
}

}  // namespace fieldbus
