#include "fieldbus/PROFINET_Sizes.h"

#include <algorithm>
#include <array>
#include <utility>

#include "common/UConverters.h"
#include "common/UDevice_Models.h"
#include "iolink/IOLink_Channel_File.h"
#include "iolink/IOLink_File_Names.h"
#include "parameters/ParGen_Keys.h"
#include "parameters/ParGen_Read.h"

namespace fieldbus {

namespace {

namespace iof = iolink_file;

// The end of the furthest item of one process-data direction of port `c`
// (`list` names it in messages): each item's Position and BitLength through
// their declarations, and its end inside its area.
uint32_t Furthest_End(const iof::Stored_Channel& c, const iof::Channel_Reader& r, bool in,
                      const iof::Byte_Limits& limits, const std::string& file) {
  const iof::Element element = in ? iof::Element::PD_In : iof::Element::PD_Out;
  const char* list = in ? "process-data-in" : "process-data-out";
  const pugi::xml_node direction = c.node.child(iof::ProcessData).child(in ? iof::ProcessDataIn : iof::ProcessDataOut);
  int64_t furthest = 0;
  int row = 0;
  for (pugi::xml_node item = direction.first_child(); item; item = item.next_sibling()) {
    if (item.type() != pugi::node_element) continue;
    ++row;
    const int64_t bits = r.Whole(element, item, iof::BitLength, list, row);
    const int64_t position = r.Whole(element, item, iof::Position, list, row);
    iof::Check_Item_In_Area(position, bits, in, limits, iof::Entry_At{&file, c.port, list, row});
    furthest = std::max(furthest, iof::Item_End(position, bits));
  }
  return static_cast<uint32_t>(furthest);
}

}  // namespace

int Get_PROFINET_Port_Count(int model, const ParGen_Reader& reader) {
  // A project without ParGen.xml lays out 8 ports, as for every other reader.
  if (!Is_Single_Protocol(model) || reader.Without_File() || !reader.Has(pargen_key::IOLink_SelectDevice)) return 8;
  const std::string chosen = Upper_Case(reader.Get(pargen_key::IOLink_SelectDevice));
  const std::string code = Device_Code_Of(model);
  // The variants of the converters' IO-Link side with fewer than 8 ports.
  constexpr std::array<std::pair<const char*, int>, 4> variants = {
      {{"-A1-4A", 4}, {"-A1-2A", 2}, {"-A1-2A-2B", 4}, {"-A1-2B", 2}}};
  for (const auto& [suffix, ports] : variants)
    if (chosen == Upper_Case(code + suffix)) return ports;
  return 8;
}

PROFINET_Size Get_PROFINET_Sizes(int port_count, const iolink_file::Channel_File& channels,
                                 const iolink_file::Byte_Limits& limits, const std::string& file) {
  PROFINET_Size size;
  for (const iof::Stored_Channel& c : channels.Channels()) {
    if (c.port > port_count) break;
    if (c.iodd_path.empty() || !c.IOLink_Mode()) continue;
    if (!c.node.child(iof::ProcessData)) continue;
    // A process-data item's declarations look at no fact of its port but its mode.
    const iof::Channel_Reader r(c, limits, file, iof::Port_Classes{});
    size.in = std::max(size.in, Furthest_End(c, r, true, limits, file));
    size.out = std::max(size.out, Furthest_End(c, r, false, limits, file));
  }
  return size;
}

}  // namespace fieldbus
