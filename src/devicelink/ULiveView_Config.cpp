/*
 * Builds the live-view configuration. The gateway address comes from the parameter-generator file,
 * the channel count from TIOLink_Set_Access, and the channels with their process-data items from
 * the set-access channel file, each item element read by Read_Item. Later, PD_Window_Of gives the
 * span of octets to request for a list of items, and PD_Item_Value_Text cuts each item out of the
 * received octets relative to that window's offset. Octets_Of is the one rule for an item's octet
 * count, shared by the range check, the window and the value decoding.
 */
#include "devicelink/ULiveView_Config.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <optional>
#include <filesystem>
#include <pugixml.hpp>

#include "devicelink/UIOLink_UnitList.h"
#include "devicelink/ULiveData_Protocol.h"
#include "devicelink/ULive_Requests.h"
#include "iolink/IOLink_Channel_File.h"
#include "iolink/UIO_Link_Set_Access.h"
#include "platform/Messages.h"
#include "platform/Xml_File.h"
#include "common/UComon.h"
#include "common/UConverters.h"

namespace {

namespace iof = iolink_file;

// Octets of an item: (bit length + 7) div 8 in 64 bits; a text that is no
// number counts as 0.
int64_t Octets_Of(const std::string& bit_length) {
  const auto v = Parse_Int64(bit_length);
  if (!v) return 0;
  const int64_t bits = *v;
  // Positive lengths round up: 12 bits give 2 octets and 16 give 2. Negative ones truncate toward
  // zero: -9 gives 0 and -16 gives -1.
  return bits >= 0 ? bits / 8 + (bits % 8 != 0 ? 1 : 0) : (bits + 7) / 8;
}

// Process data of a port lie within octets 0..65535.
constexpr int64_t Last_PD_Octet = 65535;

// An item occupies octets Position .. Position + its octets - 1; one that
// reaches outside 0..65535 is taken as absent.
bool Item_In_Range(int64_t position, const std::string& bit_length) {
  if (position < 0 || position > Last_PD_Octet) return false;
  const int64_t octets = Octets_Of(bit_length);
  // A count of at most one octet fits whenever the position does. Otherwise the test is rearranged
  // to avoid overflow: at 65534, 16 bits (2 octets) fit and 24 bits (3 octets) do not.
  return octets <= 1 || octets - 1 <= Last_PD_Octet - position;
}

bool Bool_Of(const pugi::xml_node& e, const char* name) {
  // Trimmed and compared case-insensitively; a missing attribute reads as empty and so as false.
  const std::string t = Upper_Case(Trim(e.attribute(name).as_string()));
  return t == "TRUE" || t == "1";
}

// A decimal integer of at most 32 bits, else `def`.
int32_t Int_Of(const pugi::xml_node& e, const char* name, int32_t def) {
  // A missing attribute or one that does not parse gives def.
  const pugi::xml_attribute a = e.attribute(name);
  if (!a) return def;
  const auto v = Parse_Int(a.as_string());
  return v ? *v : def;
}

float Float_Of(const pugi::xml_node& e, const char* name, float def, char sep) {
  const pugi::xml_attribute a = e.attribute(name);
  float v = def;
  // The number is read with `sep` as its decimal separator.
  if (!a || !Try_Str_To_Float_Sep(sep, a.as_string(), v)) return def;
  return v;
}

// False when the item lies outside the port's process data: it is then
// left out, as if the file did not hold it.
bool Read_Item(const pugi::xml_node& e, char sep, TIOPD& p) {
  // The caller reuses one TIOPD for every element, so it is reset to keep fields of the previous
  // item from carrying over.
  p = TIOPD{};
  p.VarID = e.attribute(iof::VariableId).as_string();
  p.SubIndex = e.attribute(iof::SubIndex).as_string();
  p.BitLength = e.attribute(iof::BitLength).as_string();
  p.Gradient = Float_Of(e, iof::Gradient, 1, sep);
  p.Offset = Float_Of(e, iof::Offset, 0, sep);
  p.UnitCode = e.attribute(iof::UnitCode).as_string();
  const pugi::xml_attribute position = e.attribute(iof::Position);
  // A missing Position and one that does not parse both become 0.
  const auto pos = position ? Parse_Int64(position.as_string()) : std::optional<int64_t>(0);
  const int64_t at = pos ? *pos : 0;
  // The range is checked before the cast, so Position always fits in int.
  if (!Item_In_Range(at, p.BitLength)) return false;
  p.Position = static_cast<int>(at);
  p.Bit = Int_Of(e, iof::Bit, 0);
  p.Name = e.attribute(iof::Name).as_string();
  p.VarType = e.attribute(iof::VarType).as_string();
  // Ranges are kept in file order, and any child with another element name is ignored;
  // PD_Item_Value_Text takes the first that matches.
  for (const pugi::xml_node& r : e.child(iof::PD_RangeValues).children()) {
    const std::string n = r.name();
    if (n == iof::PD_RangeValue_Bool) {
      p.ValRangeList.emplace_back(TIOValBool{Bool_Of(r, iof::Value), r.attribute(iof::Name).as_string()});
    } else if (n == iof::PD_RangeValue_Integer) {
      p.ValRangeList.emplace_back(TIOValInt{Bool_Of(r, iof::ValueType), Int_Of(r, iof::Value, 0), Int_Of(r, iof::LowerValue, 0),
                                            Int_Of(r, iof::UpperValue, 0), r.attribute(iof::Name).as_string()});
    } else if (n == iof::PD_RangeValue_Float) {
      p.ValRangeList.emplace_back(TIOValFloat{Bool_Of(r, iof::ValueType), Float_Of(r, iof::Value, 0, sep),
                                              Float_Of(r, iof::LowerValue, 0, sep), Float_Of(r, iof::UpperValue, 0, sep),
                                              r.attribute(iof::Name).as_string()});
    }
  }
  return true;
}

}  // namespace

std::string Live_View_Address(const std::string& pargen_file, int device_model) {
  std::array<std::string, 4> o;
  // When the four address parts cannot be read, a fixed fallback address is returned.
  if (!Read_IP_Address_From_Configuration(pargen_file, device_model, o)) return "192.168.2.205";
  return o[0] + "." + o[1] + "." + o[2] + "." + o[3];
}

bool Load_Live_View_Channels(const std::string& setaccess_file, int num_channels, char sep,
                             std::vector<TIOChannel>& channels, std::string* error) {
  channels.clear();
  bool ok = true;
  const iof::Channel_File file = iof::Channel_File::Read(setaccess_file, std::string());
  if (file.Unreadable()) {
    if (error) *error = file.Read_Error();
    ok = false;
  } else {
    for (const iof::Stored_Channel& ch : file.Channels()) {
      // Reading stops at the first stored channel whose port is above num_channels.
      if (ch.port > num_channels) break;
      TIOChannel c;
      const pugi::xml_node f = ch.iodd_file;
      if (f) {
        c.IODD_FileName = f.attribute(iof::FileName).as_string();
        c.VendorID = Int_Of(f, iof::VendorID, -1);
        c.VendorName = f.attribute(iof::VendorName).as_string();
        c.DeviceID = Int_Of(f, iof::DeviceID, -1);
        c.DeviceName = f.attribute(iof::DeviceName).as_string();
        // The channel is enabled by the stored channel's IO-Link mode; otherwise it keeps the
        // default.
        c.Enable = ch.IOLink_Mode();
      }
      // A channel without its IODD_File keeps its place as a disabled one.
      if (c.Enable) {
        const pugi::xml_node pd = ch.node.child(iof::ProcessData);
        TIOPD item;
        for (const pugi::xml_node& e : pd.child(iof::ProcessDataIn).children())
          if (e.type() == pugi::node_element && Read_Item(e, sep, item)) c.PD_In_List.push_back(std::move(item));
        for (const pugi::xml_node& e : pd.child(iof::ProcessDataOut).children())
          if (e.type() == pugi::node_element && Read_Item(e, sep, item)) c.PD_Out_List.push_back(std::move(item));
      }
      channels.push_back(std::move(c));
    }
  }
  // On failure the list is emptied, and in every case it is padded with default channels to
  // num_channels, so callers get at least that many entries.
  if (!ok) channels.clear();
  while (static_cast<int>(channels.size()) < num_channels) channels.emplace_back();
  return ok;
}

std::vector<std::string> Live_View_Channel_Items(const std::vector<TIOChannel>& channels) {
  std::vector<std::string> items;
  for (size_t i = 0; i < channels.size(); ++i) {
    const TIOChannel& c = channels[i];
    // Numbers are 1-based positions in the list, not stored port numbers.
    const std::string n = std::to_string(i + 1);
    items.push_back(c.Enable ? "Channel " + n + " [Device : \"" + c.DeviceName + "\"; Vendor : \"" + c.VendorName + "\"]"
                             : "Channel " + n + " [Disabled]");
  }
  return items;
}

int GetLengthData(const std::string& bit_length) {
  return static_cast<int>(std::clamp<int64_t>(Octets_Of(bit_length), INT32_MIN, INT32_MAX));
}

std::string GetUnitCode(const std::string& unit_code) {
  const auto v = Parse_Int(unit_code);
  // A unit code that does not parse is looked up as 0.
  return Unit_Code_Symbol_Int(v ? *v : 0);
}

// The window runs from the first item's position to the end of the last item; first at 2 and last
// at 10 with 16 bits give count 10 + 2 - 2 = 10, clamped to 0..Live_Data_Max_Octets.
PD_Window PD_Window_Of(const std::vector<TIOPD>& items) {
  PD_Window w;
  if (items.empty()) return w;
  w.offset = items.front().Position;
  const int64_t last = std::clamp<int64_t>(Octets_Of(items.back().BitLength), 0, Last_PD_Octet + 1);
  const int64_t count = int64_t{items.back().Position} + last - int64_t{w.offset};
  w.count = static_cast<int>(std::clamp<int64_t>(count, 0, Live_Data_Max_Octets));
  return w;
}

std::vector<std::string> PD_Row_Cells(const TIOPD& item) {
  return {item.VarID, item.SubIndex, item.Name, item.VarType, item.BitLength, "", GetUnitCode(item.UnitCode)};
}

void Load_Live_View_Config(TLive_View_Config& config, char sep) {
  config.IP_Address = Live_View_Address(ParGen_File, Device_Model);
  TIOLink_Set_Access access;
  config.Num_Channels = access.Get_ParGen_SelectDevice(config.NChannelsA, config.NChannelsB);
  std::string error;
  // A read failure is shown to the user, but the configuration still gets the padded channel list.
  if (!Load_Live_View_Channels(IOLink_SetAccess_File, config.Num_Channels, sep, config.Channel_List, &error))
    plat::Show_Error(plat::Cannot_Read_Message(IOLink_SetAccess_File, error));
}

std::string PD_Item_Value_Text(const TIOPD& item, const std::vector<uint8_t>& octets, int window_offset, char sep) {
  const std::string type = Upper_Case(Trim(item.VarType));
  // The start is relative to the window, and a Boolean always takes one octet whatever its bit
  // length.
  const int64_t start = int64_t{item.Position} - int64_t{window_offset};
  const int64_t len = type == "BOOLEANT" ? 1 : Octets_Of(item.BitLength);
  const int64_t size = static_cast<int64_t>(octets.size());
  // Written without sums that could overflow; an item that does not lie wholly inside the octets
  // gives empty text.
  if (start < 0 || len <= 0 || len > size || start > size - len) return "";
  auto scaled = [&](double v) { return Float_To_Str_General(v * item.Gradient + item.Offset, sep); };
  if (type == "BOOLEANT") {
    // `Bit & 7` keeps the bit number within one octet.
    const bool v = ((octets[static_cast<size_t>(start)] >> (item.Bit & 7)) & 1) != 0;
    for (const TIOVal& r : item.ValRangeList)
      if (const auto* b = std::get_if<TIOValBool>(&r); b && b->Value == v) return b->Name;
    return v ? "True" : "False";
  }
  if (type == "UINTEGERT" || type == "INTEGERT") {
    if (len > 8) return "";
    uint64_t raw = 0;
    // Least significant octet first: {0x34, 0x12} give 0x1234.
    for (int64_t i = len - 1; i >= 0; --i) raw = (raw << 8) | octets[static_cast<size_t>(start + i)];
    int64_t v = static_cast<int64_t>(raw);
    // A set top bit is sign-extended, so one octet FF gives -1.
    if (type == "INTEGERT" && len < 8 && (raw >> (len * 8 - 1)) & 1) v = static_cast<int64_t>(raw | (~uint64_t{0} << (len * 8)));
    // A range with ValueType set matches one value, otherwise an inclusive span; the first match
    // gives the name.
    for (const TIOVal& r : item.ValRangeList)
      if (const auto* x = std::get_if<TIOValInt>(&r))
        if (x->ValueType ? v == x->Value : (v >= x->LowerValue && v <= x->UpperValue)) return x->Name;
    // Unsigned values are scaled from raw, so values above INT64_MAX stay positive; raw 100 with
    // gradient 0.5 and offset 1 gives 51.
    return scaled(type == "UINTEGERT" ? static_cast<double>(raw) : static_cast<double>(v));
  }
  if (type == "FLOAT32T") {
    if (len != 4) return "";
    uint32_t bits = 0;
    // The four octets, least significant first, are reassembled into bits and copied into a float.
    for (int64_t i = 3; i >= 0; --i) bits = (bits << 8) | octets[static_cast<size_t>(start + i)];
    float f = 0;
    std::memcpy(&f, &bits, 4);
    for (const TIOVal& r : item.ValRangeList)
      if (const auto* x = std::get_if<TIOValFloat>(&r))
        if (x->ValueType ? f == x->Value : (f >= x->LowerValue && f <= x->UpperValue)) return x->Name;
    return scaled(static_cast<double>(f));
  }
  // Any other type gives empty text.
  return "";
}
