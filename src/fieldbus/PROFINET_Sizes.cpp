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

// The end of the furthest item of one process-data direction (`list` names
// it in messages). Position and BitLength are 32-bit numbers; their sum is
// taken in 64 bits, so no value of the file overflows, and a negative end
// never counts.
uint32_t Furthest_End(const pugi::xml_node& direction, const std::string& file, int port, const char* list) {
  int64_t furthest = 0;
  int row = 0;
  for (pugi::xml_node item = direction.first_child(); item; item = item.next_sibling()) {
    if (item.type() != pugi::node_element) continue;
    const Channel_At at{file, port, list, ++row};
    const int64_t bits = *Channel_Number(item, iof::BitLength, Channel_Item_Number(), at);
    const int64_t position = *Channel_Number(item, iof::Position, Channel_Item_Number(), at);
    furthest = std::max(furthest, position + (bits + 7) / 8);
  }
  return static_cast<uint32_t>(furthest);
}

}  // namespace

const Value_Domain& Channel_Item_Number() {
  static const Value_Domain d = Whole_Field<int32_t>().Default(0);
  return d;
}

const Value_Domain& Channel_Byte_Position() {
  static const Value_Domain d = Whole_Field<int32_t>();
  return d;
}

std::optional<int64_t> Channel_Number(const pugi::xml_node& node, const char* name, const Value_Domain& domain,
                                      const Channel_At& at) {
  const pugi::xml_attribute a = node.attribute(name);
  const std::optional<std::string> text = a ? std::optional<std::string>(a.value()) : std::nullopt;
  const Domain_Read r = Read_Domain(domain, text);
  if (!r.ok()) {
    std::string entry = "channel " + std::to_string(at.port);
    if (at.list) entry += std::string(", ") + at.list + " row " + std::to_string(at.row);
    throw Value_Range_Error(Value_Domain_Message({at.file, entry}, name, text.value_or(""), domain));
  }
  if (!r.has_number) return std::nullopt;
  return r.number;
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

PROFINET_Size Get_PROFINET_Sizes(int port_count, const iolink_file::Channel_File& channels, const std::string& file) {
  PROFINET_Size size;
  for (const iof::Stored_Channel& c : channels.Channels()) {
    if (c.port > port_count) break;
    if (c.iodd_path.empty() || !c.IOLink_Mode()) continue;
    const pugi::xml_node pd = c.node.child(iof::ProcessData);
    if (!pd) continue;
    size.in = std::max(size.in, Furthest_End(pd.child(iof::ProcessDataIn), file, c.port, "process-data-in"));
    size.out = std::max(size.out, Furthest_End(pd.child(iof::ProcessDataOut), file, c.port, "process-data-out"));
  }
  return size;
}

}  // namespace fieldbus
