#include "devicelink/ULiveView_Config.h"

#include <cstring>
#include <filesystem>
#include <pugixml.hpp>

#include "devicelink/UIOLink_UnitList.h"
#include "devicelink/ULive_Requests.h"
#include "iolink/UIO_Link_Set_Access.h"
#include "platform/Messages.h"
#include "platform/Xml_File.h"
#include "shell/UComon.h"
#include "shell/UConverters.h"

namespace {

bool Bool_Of(const pugi::xml_node& e, const char* name) {
  const std::string t = Upper_Case(Trim(e.attribute(name).as_string()));
  return t == "TRUE" || t == "1";
}

// A decimal integer of at most 32 bits, else `def`.
int32_t Int_Of(const pugi::xml_node& e, const char* name, int32_t def) {
  const pugi::xml_attribute a = e.attribute(name);
  if (!a) return def;
  const auto v = Parse_Int(a.as_string());
  return v ? *v : def;
}

float Float_Of(const pugi::xml_node& e, const char* name, float def, char sep) {
  const pugi::xml_attribute a = e.attribute(name);
  float v = def;
  if (!a || !Try_Str_To_Float_Sep(sep, a.as_string(), v)) return def;
  return v;
}

TIOPD Read_Item(const pugi::xml_node& e, char sep) {
  TIOPD p;
  p.VarID = e.attribute("VariableId").as_string();
  p.SubIndex = e.attribute("SubIndex").as_string();
  p.BitLength = e.attribute("BitLength").as_string();
  p.Gradient = Float_Of(e, "Gradient", 1, sep);
  p.Offset = Float_Of(e, "Offset", 0, sep);
  p.UnitCode = e.attribute("UnitCode").as_string();
  p.Position = Int_Of(e, "Position", 0);
  p.Bit = Int_Of(e, "Bit", 0);
  p.Name = e.attribute("Name").as_string();
  p.VarType = e.attribute("VarType").as_string();
  for (const pugi::xml_node& r : e.child("PD_RangeValues").children()) {
    const std::string n = r.name();
    if (n == "PD_RangeValue_Bool") {
      p.ValRangeList.emplace_back(TIOValBool{Bool_Of(r, "Value"), r.attribute("Name").as_string()});
    } else if (n == "PD_RangeValue_Integer") {
      p.ValRangeList.emplace_back(TIOValInt{Bool_Of(r, "ValueType"), Int_Of(r, "Value", 0), Int_Of(r, "LowerValue", 0),
                                            Int_Of(r, "UpperValue", 0), r.attribute("Name").as_string()});
    } else if (n == "PD_RangeValue_Float") {
      p.ValRangeList.emplace_back(TIOValFloat{Bool_Of(r, "ValueType"), Float_Of(r, "Value", 0, sep),
                                              Float_Of(r, "LowerValue", 0, sep), Float_Of(r, "UpperValue", 0, sep),
                                              r.attribute("Name").as_string()});
    }
  }
  return p;
}

}  // namespace

std::string Live_View_Address(const std::string& pargen_file, int device_model) {
  std::array<std::string, 4> o;
  if (!Read_IP_Address_From_Configuration(pargen_file, device_model, o)) return "192.168.2.205";
  return o[0] + "." + o[1] + "." + o[2] + "." + o[3];
}

bool Load_Live_View_Channels(const std::string& setaccess_file, int num_channels, char sep,
                             std::vector<TIOChannel>& channels, std::string* error) {
  channels.clear();
  bool ok = true;
  std::error_code ec;
  if (std::filesystem::exists(setaccess_file, ec)) {
    pugi::xml_document doc;
    if (!plat::Xml_Load(doc, setaccess_file, error)) {
      ok = false;
    } else {
      int i = 0;
      for (const pugi::xml_node& ch : plat::Xml_Root(doc).child("IO-Link_Channels").children()) {
        if (ch.type() != pugi::node_element) continue;
        if (i++ >= num_channels) break;
        TIOChannel c;
        const pugi::xml_node f = ch.child("IODD_File");
        if (f) {
          c.IODD_FileName = f.attribute("FileName").as_string();
          c.VendorID = Int_Of(f, "VendorID", -1);
          c.VendorName = f.attribute("VendorName").as_string();
          c.DeviceID = Int_Of(f, "DeviceID", -1);
          c.DeviceName = f.attribute("DeviceName").as_string();
          c.Enable = std::string(f.attribute("Pin4Mode").as_string()) == "IO-Link";
        }
        // A channel without its IODD_File keeps its place as a disabled one.
        if (c.Enable) {
          const pugi::xml_node pd = ch.child("ProcessData");
          for (const pugi::xml_node& e : pd.child("ProcessDataIn").children())
            if (e.type() == pugi::node_element) c.PD_In_List.push_back(Read_Item(e, sep));
          for (const pugi::xml_node& e : pd.child("ProcessDataOut").children())
            if (e.type() == pugi::node_element) c.PD_Out_List.push_back(Read_Item(e, sep));
        }
        channels.push_back(std::move(c));
      }
    }
  }
  if (!ok) channels.clear();
  while (static_cast<int>(channels.size()) < num_channels) channels.emplace_back();
  return ok;
}

std::vector<std::string> Live_View_Channel_Items(const std::vector<TIOChannel>& channels) {
  std::vector<std::string> items;
  for (size_t i = 0; i < channels.size(); ++i) {
    const TIOChannel& c = channels[i];
    const std::string n = std::to_string(i + 1);
    items.push_back(c.Enable ? "Channel " + n + " [Device : \"" + c.DeviceName + "\"; Vendor : \"" + c.VendorName + "\"]"
                             : "Channel " + n + " [Disabled]");
  }
  return items;
}

int GetLengthData(const std::string& bit_length) {
  const auto v = Parse_Int(bit_length);
  const int64_t bits = v ? *v : 0;
  return static_cast<int>((bits + 7) / 8);
}

std::string GetUnitCode(const std::string& unit_code) {
  const auto v = Parse_Int(unit_code);
  return Unit_Code_Symbol_Int(v ? *v : 0);
}

PD_Window PD_Window_Of(const std::vector<TIOPD>& items) {
  PD_Window w;
  if (items.empty()) return w;
  w.offset = items.front().Position;
  w.count = items.back().Position + GetLengthData(items.back().BitLength) - w.offset;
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
  if (!Load_Live_View_Channels(IOLink_SetAccess_File, config.Num_Channels, sep, config.Channel_List, &error))
    plat::Show_Error(plat::Is_Not_Regular_File_Message(error) ? error
                                                              : "The file " + IOLink_SetAccess_File + " cannot be read: " + error);
}

std::string PD_Item_Value_Text(const TIOPD& item, const std::vector<uint8_t>& octets, int window_offset, char sep) {
  const std::string type = Upper_Case(Trim(item.VarType));
  const int start = item.Position - window_offset;
  int len = GetLengthData(item.BitLength);
  if (type == "BOOLEANT") len = 1;
  if (start < 0 || len <= 0 || static_cast<size_t>(start) + static_cast<size_t>(len) > octets.size()) return "";
  auto scaled = [&](double v) { return Float_To_Str_General(v * item.Gradient + item.Offset, sep); };
  if (type == "BOOLEANT") {
    const bool v = ((octets[static_cast<size_t>(start)] >> (item.Bit & 7)) & 1) != 0;
    for (const TIOVal& r : item.ValRangeList)
      if (const auto* b = std::get_if<TIOValBool>(&r); b && b->Value == v) return b->Name;
    return v ? "True" : "False";
  }
  if (type == "UINTEGERT" || type == "INTEGERT") {
    if (len > 8) return "";
    uint64_t raw = 0;
    for (int i = len - 1; i >= 0; --i) raw = (raw << 8) | octets[static_cast<size_t>(start + i)];
    int64_t v = static_cast<int64_t>(raw);
    if (type == "INTEGERT" && len < 8 && (raw >> (len * 8 - 1)) & 1) v = static_cast<int64_t>(raw | (~uint64_t{0} << (len * 8)));
    for (const TIOVal& r : item.ValRangeList)
      if (const auto* x = std::get_if<TIOValInt>(&r))
        if (x->ValueType ? v == x->Value : (v >= x->LowerValue && v <= x->UpperValue)) return x->Name;
    return scaled(type == "UINTEGERT" ? static_cast<double>(raw) : static_cast<double>(v));
  }
  if (type == "FLOAT32T") {
    if (len != 4) return "";
    uint32_t bits = 0;
    for (int i = 3; i >= 0; --i) bits = (bits << 8) | octets[static_cast<size_t>(start + i)];
    float f = 0;
    std::memcpy(&f, &bits, 4);
    for (const TIOVal& r : item.ValRangeList)
      if (const auto* x = std::get_if<TIOValFloat>(&r))
        if (x->ValueType ? f == x->Value : (f >= x->LowerValue && f <= x->UpperValue)) return x->Name;
    return scaled(static_cast<double>(f));
  }
  return "";
}
