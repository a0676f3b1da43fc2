#include "fieldbus/UProfinetXML.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include <pugixml.hpp>

#include "common/UMaker_Identity.h"
#include "fieldbus/PROFINET_Sizes.h"
#include "iolink/Channel_Build_Opening.h"
#include "iolink/IOLink_Channel_File.h"
#include "iolink/IOLink_File_Domains.h"
#include "iolink/IOLink_File_Names.h"
#include "iolink/UIO_Link_Set_Access.h"
#include "parameters/ParGen_Keys.h"
#include "parameters/ParGen_Read.h"
#include "platform/Xml_File.h"
#include "common/UComon.h"
#include "common/UConverters.h"
#include "common/UDevice_Models.h"
#include "common/ULocal_Time.h"

namespace fieldbus {

// ---- File name ---------------------------------------------------------------

std::string GSDML_Name_Fix1(int model) { return Traits_Of(model).gsdml_name; }

std::string GSDML_Name_Fix2(const Local_Time& date) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "-%d%02d%02d.xml", date.year, date.month, date.day);
  return buf;
}

std::string GSDML_User_Part(const std::string& user) {
  std::string out = user;
  for (char& c : out) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos) c = '_';
  }
  return out;
}

std::string GSDML_File_Name(int model, const Local_Time& date, const std::string& user) {
  const std::string fix1 = GSDML_Name_Fix1(model);
  const std::string fix2 = GSDML_Name_Fix2(date);
  if (Trim(user).empty()) return fix1 + fix2;
  const std::string part = GSDML_User_Part(user);
  if (part[0] == '_') return fix1 + part + fix2;
  return fix1 + "_" + part + fix2;
}

// ---- Settings ----------------------------------------------------------------

PROFINET_Settings Read_PROFINET_Settings(int model, const ParGen_Reader* pargen, const std::string& pargen_path) {
  namespace k = pargen_key;
  PROFINET_Settings s;
  const bool family = Is_Protocol_Choice_Model(model);
  int variant = 0;
  if (pargen) {
    const ParGen_Reader& r = *pargen;
    if (Is_Single_Protocol(model)) s.port_count = Get_PROFINET_Port_Count(model, r);
    // The variant and its ports as the build takes them (what the channel
    // editor lays out).
    if (family) {
      const Channel_Setting x = Channel_Setting_Of(r, model);
      variant = x.x_variant;
      if (Is_X_Family(model)) s.port_count = x.ports.channels;
    }
    if (Has_Group(model, G_PROFINET)) {
      s.station_name = r.Get(k::PROFINET_NAME_STA, s.station_name);
      s.diag_enable = r.Key_Number(k::PROFINET_ENABLE_DIAGNOSTIC, model, pargen_path) == 1;
      s.diag_extended = r.Key_Number(k::PROFINET_DIAGNOSTIC_TYPE, model, pargen_path) == 1;
    }
    if (family) {
      s.plc_in = static_cast<int>(r.Key_Number(k::PROFINET_PLC_NB_IN, model, pargen_path));
      s.plc_out = static_cast<int>(r.Key_Number(k::PROFINET_PLC_NB_OUT, model, pargen_path));
      s.plc_enable = r.Key_Number(k::PLC_ENABLE, model, pargen_path) == 1;
    }
  }
  s.device_code = Device_Code_Of(model);
  if (Is_X_Family(model))
    s.device_id = Get_PN_Device_ID_X(variant);
  else if (Is_IO_Hub(model))
    s.device_id = Get_PN_Device_ID_HUB(variant);
  else
    s.device_id = PN_Device_ID_Of(model);
  return s;
}

// ---- Port sizes --------------------------------------------------------------

namespace iof = iolink_file;

namespace {

using iof::Element;

// Lowest start and highest end (exclusive) of the items of one direction.
struct Span {
  std::optional<long long> lo, hi;
  void Add(long long start, long long end) {
    lo = lo ? std::min(*lo, start) : start;
    hi = hi ? std::max(*hi, end) : end;
  }
  // An item of `bits` bits at byte `pos`.
  void Add_Bits(long long pos, long long bits) { Add(pos, bits < 2 ? pos + 1 : pos + (bits + 7) / 8); }
  // A one-byte item.
  void Add_Byte(long long pos) { Add(pos, pos + 1); }
  void Store(long long& min, long long& max, long long& num) const {
    if (!lo) return;
    min = *lo;
    max = *hi;
    num = max - min;
  }
};

// The numbers of one port, each through its declaration (the file and the
// areas' sizes for every read).
struct Port_Reader {
  const iof::Stored_Channel& c;
  const iof::Byte_Limits& limits;
  const std::string& file;
  const iof::Port_Classes& classes;
  const iof::Channel_Reader numbers{c, limits, file, classes};

  // A number its declaration gives every entry (a place that is required,
  // a length with its value for a blank).
  long long Whole(Element e, const pugi::xml_node& node, const char* attribute, const char* list = nullptr,
                  int row = 0) const {
    return numbers.Whole(e, node, attribute, list, row);
  }
  // A parameter's place: a blank is none, counted at byte 0 (the place the
  // image stores for it).
  long long Place(const pugi::xml_node& v, const char* attribute, int row) const {
    return numbers.Number(Element::Variable, v, attribute, "parameter", row).value_or(0);
  }
  // An entry is enabled, as the channel editor and the build take its Enable.
  bool Enabled(Element e, const pugi::xml_node& node, const char* list, int row) const {
    return numbers.Flag(e, node, iof::Enable, list, row);
  }
  // A process-data item: its Position and BitLength, and its end inside its area.
  void Add_Item(Span& span, bool in, const pugi::xml_node& item, int row) const {
    const Element e = in ? Element::PD_In : Element::PD_Out;
    const char* list = in ? "process-data-in" : "process-data-out";
    const long long bits = Whole(e, item, iof::BitLength, list, row);
    const long long position = Whole(e, item, iof::Position, list, row);
    iof::Check_Item_In_Area(position, bits, in, limits, iof::Entry_At{&file, c.port, list, row});
    span.Add_Bits(position, bits);
  }
};

// The lists of a port whose IODD the channel editor cannot use: it keeps
// their stored settings, and the build takes them as stored.
void Read_Stored_Lists(const Port_Reader& r, TDev_IOLink& d, Span& in, Span& out) {
  const iof::Stored_Channel& c = r.c;
  const pugi::xml_node pd = c.node.child(iof::ProcessData);
  const pugi::xml_node pin = pd.child(iof::ProcessDataIn);
  const pugi::xml_node pout = pd.child(iof::ProcessDataOut);
  if (pin) {
    d.En_ByteIn = true;
    iof::For_Rows(pin, [&](const pugi::xml_node& i, int row) { r.Add_Item(in, true, i, row); });
  }
  iof::For_Rows(c.node.child(iof::Events), [&](const pugi::xml_node& e, int row) {
    if (!r.Enabled(Element::Event, e, "event", row)) return;
    d.En_ByteIn = true;
    in.Add_Byte(r.Whole(Element::Event, e, iof::Position, "event", row));
  });
  const pugi::xml_node vars = c.node.child(iof::Variables);
  iof::For_Rows(vars, [&](const pugi::xml_node& v, int row) {
    if (r.Enabled(Element::Variable, v, "parameter", row))
      in.Add_Bits(r.Place(v, iof::ReadPos, row), r.Whole(Element::Variable, v, iof::Length, "parameter", row));
  });
  if (pout) {
    d.En_ByteOut = true;
    iof::For_Rows(pout, [&](const pugi::xml_node& i, int row) { r.Add_Item(out, false, i, row); });
  }
  iof::For_Rows(vars, [&](const pugi::xml_node& v, int row) {
    if (r.Enabled(Element::Variable, v, "parameter", row))
      out.Add_Bits(r.Place(v, iof::Position, row), r.Whole(Element::Variable, v, iof::Length, "parameter", row));
  });
}

// A parameter's place: a blank is none, counted at byte 0 (the place the
// image stores for it).
long long Place(const iof::Held_Port& p, const char* attribute, const std::string& text, const iof::Entry_Facts& f,
                int row) {
  const Domain_Read r = p.Value(Element::Variable, attribute, text, f, "parameter", row);
  return r.has_number ? r.number : 0;
}

// The lists of a port whose device the channel editor laid the file over.
void Read_Held_Lists(const iof::Held_Port& p, TDev_IOLink& d, Span& in, Span& out) {
  if (p.ch.ProcDataIn_List) d.En_ByteIn = true;
  if (p.ch.ProcDataOut_List) d.En_ByteOut = true;
  p.For_Process_Data([&](bool is_in, const TProcDataObjValue& item, Element e, const char* name, int row) {
    const long long bits = p.Whole(e, iof::BitLength, item.BitLength, p.facts, name, row);
    (is_in ? in : out).Add_Bits(p.Whole(e, iof::Position, item.position, p.facts, name, row), bits);
  });
  p.For_Enabled_Events([&](const TEventObjValue& ev, int row) {
    d.En_ByteIn = true;
    in.Add_Byte(p.Whole(Element::Event, iof::Position, ev.Position, p.facts, "event", row));
  });
  p.For_Enabled_Parameters([&](const TVarObjValue& v, int row, int64_t length, const iof::Entry_Facts& f) {
    in.Add_Bits(Place(p, iof::ReadPos, v.ReadPos, f, row), length);
    out.Add_Bits(Place(p, iof::Position, v.Position, f, row), length);
  });
}

}  // namespace

std::vector<TDev_IOLink> Read_IOLink_Port_Sizes(const TIOLink_Set_Access& ed, const iolink_file::Channel_File& file,
                                                int port_count, const std::string& path) {
  std::vector<TDev_IOLink> ports(static_cast<size_t>(std::max(port_count, 0)));
  const iof::Byte_Limits limits{ed.Protocol_Max_Byte_In, ed.Protocol_Max_Byte_Out};
  const iof::Port_Classes classes = ed.Port_Classes();
  for (size_t k = 0; k < ports.size() && k < ed.Channels.size(); ++k) {
    const TChannel_IOLink& ch = ed.Channels[k];
    const bool io_link = ch.Pin4Mode == iof::Pin4_IOLink;
    const bool digital = ch.Pin4Mode == iof::Pin4_DIn || ch.Pin4Mode == iof::Pin4_DOut;
    const TIODD* device = k < ed.IODD_List.size() ? ed.IODD_List[k].get() : nullptr;
    const iof::Stored_Channel* stored = k < file.Channels().size() ? &file.Channels()[k] : nullptr;
    // A port in IO-Link mode counts only with its IODD in the project's IODD
    // folder (found when the file was read).
    if (!digital && !(io_link && (device || (stored && !stored->iodd_path.empty())))) continue;
    TDev_IOLink& d = ports[k];
    d.Enable = true;
    const iof::Held_Port p(ed, k, limits, path);
    Span in, out;
    if (p.facts.pin2_read) {
      d.En_ByteIn = true;
      in.Add_Byte(p.Whole(Element::IODD_File, iof::Pin2Pos, ch.Pin2_Pos, p.facts));
    }
    if (digital) {
      const long long pin4 = p.Whole(Element::IODD_File, iof::Pin4Pos, ch.Pin4_Pos, p.facts);
      (ch.Pin4Mode == iof::Pin4_DOut ? d.En_ByteOut : d.En_ByteIn) = true;
      (ch.Pin4Mode == iof::Pin4_DOut ? out : in).Add_Byte(pin4);
    } else if (device) {
      Read_Held_Lists(p, d, in, out);
    } else if (stored) {
      Read_Stored_Lists(Port_Reader{*stored, limits, path, classes}, d, in, out);
    }
    in.Store(d.Min_ByteIn, d.Max_ByteIn, d.Num_ByteIn);
    if (d.Num_ByteIn > 0) d.En_ByteIn = true;
    out.Store(d.Min_ByteOut, d.Max_ByteOut, d.Num_ByteOut);
    if (d.Num_ByteOut > 0) d.En_ByteOut = true;
  }
  return ports;
}

std::vector<TDev_IOLink> Read_IOLink_Port_Sizes(int model, const std::string& project_folder,
                                                const ParGen_Reader& pargen, const std::string& pargen_file,
                                                const iolink_file::Channel_File& file, const std::string& path,
                                                int port_count) {
  TIOLink_Set_Access ed(TIOLink_Set_Access::Project{model, project_folder, IOLink_StaDef_Folder});
  const std::string refusal = iof::Open_For_Build(ed, file, Channel_Setting_Of(pargen, model),
                                                  iof::Channel_Byte_Limits(model, pargen, pargen_file), path);
  if (!refusal.empty()) throw Value_Range_Error(refusal);
  return Read_IOLink_Port_Sizes(ed, file, port_count, path);
}

// ---- Document ----------------------------------------------------------------

std::string Xml_Escape(const std::string& value) { return plat::Xml_Escape(value); }

namespace {

// Lines of the document under construction.
class Lines {
 public:
  // An element line: `tag` with its attributes (values escaped); `close`
  // ends it with "/>", else ">".
  void Open(const std::string& tag, std::initializer_list<std::pair<const char*, std::string>> attrs = {}) {
    Add(tag, attrs, false);
    ++depth_;
  }
  void Leaf(const std::string& tag, std::initializer_list<std::pair<const char*, std::string>> attrs = {}) {
    Add(tag, attrs, true);
  }
  void Close(const std::string& tag) {
    --depth_;
    Raw("</" + tag + ">");
  }
  void Raw(const std::string& text) { lines_.push_back(std::string(static_cast<size_t>(depth_), '\t') + text); }
  std::vector<std::string> Take() { return std::move(lines_); }

 private:
  void Add(const std::string& tag, std::initializer_list<std::pair<const char*, std::string>> attrs, bool leaf) {
    std::string line = "<" + tag;
    for (const auto& [name, value] : attrs) line += std::string(" ") + name + "=\"" + Xml_Escape(value) + "\"";
    line += leaf ? "/>" : ">";
    Raw(line);
  }
  std::vector<std::string> lines_;
  int depth_ = 0;
};

std::string Ident(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%08X", n);
  return buf;
}

// One module of the module list.
struct Module {
  std::string id;        // "IDM_1", "IDM_D", "IDM_PLC"
  std::string text;      // "M1", "MD", "MPLC" (of the text ids)
  int slot = 0;          // also its ident number
  long long in = 0;      // input length, 0 for none
  long long out = 0;     // output length, 0 for none
  bool port = false;     // carries the record data of a port module
  std::string name, info, channel;  // texts of a port module
};

void Write_Module(Lines& l, const Module& m) {
  const std::string name_id = "IDT_NAME_" + m.text;
  const std::string info_id = "IDT_INFO_" + m.text;
  l.Open("ModuleItem", {{"ID", m.id}, {"ModuleIdentNumber", Ident(m.slot)}});
  l.Open("ModuleInfo");
  l.Leaf("Name", {{"TextId", name_id}});
  l.Leaf("InfoText", {{"TextId", info_id}});
  l.Leaf("OrderNumber", {{"Value", "12345-0040-M"}});
  l.Close("ModuleInfo");
  l.Open("VirtualSubmoduleList");
  l.Open("VirtualSubmoduleItem", {{"ID", m.id}, {"SubmoduleIdentNumber", Ident(m.slot)}});
  if (m.in <= 0 && m.out <= 0) {
    l.Leaf("IOData", {{"IOPS_Length", "1"}, {"IOCS_Length", "1"}});
  } else {
    l.Open("IOData", {{"IOPS_Length", "1"}, {"IOCS_Length", "1"}});
    if (m.in > 0) {
      l.Open("Input");
      l.Leaf("DataItem", {{"DataType", "OctetString"}, {"Length", std::to_string(m.in)}, {"TextId", "IDT_Input_1"}});
      l.Close("Input");
    }
    if (m.out > 0) {
      l.Open("Output");
      l.Leaf("DataItem", {{"DataType", "OctetString"}, {"Length", std::to_string(m.out)}, {"TextId", "IDT_Output_1"}});
      l.Close("Output");
    }
    l.Close("IOData");
  }
  if (m.port) {
    const std::string channel_id = name_id + "_IDT_REF_channel";
    l.Open("RecordDataList");
    l.Open("ParameterRecordDataItem", {{"Index", "128"}, {"Length", "2"}});
    l.Leaf("Name", {{"TextId", channel_id}});
    l.Leaf("Const", {{"ByteOffset", "0"}, {"Data", "0x00,0x00"}});
    l.Leaf("Ref", {{"TextId", "IDT_REF_reaction_to_cpu_stop"},
                   {"Visible", "true"},
                   {"DataType", "BitArea"},
                   {"ByteOffset", "0"},
                   {"BitOffset", "0"},
                   {"BitLength", "2"},
                   {"DefaultValue", "2"},
                   {"AllowedValues", "0..2"},
                   {"ValueItemTarget", "IDV_reaction_to_cpu_stop"},
                   {"ID", "IDT_REF_reaction_to_cpu_stop"}});
    l.Open("MenuList");
    l.Open("MenuItem", {{"ID", channel_id}});
    l.Leaf("Name", {{"TextId", channel_id}});
    l.Leaf("MenuRef", {{"MenuTarget", "IDT_NAME_Module_Base_Parameters"}});
    l.Close("MenuItem");
    l.Open("MenuItem", {{"ID", "IDT_NAME_Module_Base_Parameters"}});
    l.Leaf("Name", {{"TextId", "IDT_NAME_Module_Base_Parameters"}});
    l.Leaf("ParameterRef", {{"ParameterTarget", "IDT_REF_reaction_to_cpu_stop"}});
    l.Close("MenuItem");
    l.Close("MenuList");
    l.Close("ParameterRecordDataItem");
    l.Close("RecordDataList");
  }
  l.Open("ModuleInfo");
  l.Leaf("Name", {{"TextId", name_id}});
  l.Leaf("InfoText", {{"TextId", info_id}});
  l.Close("ModuleInfo");
  l.Close("VirtualSubmoduleItem");
  l.Close("VirtualSubmoduleList");
  l.Close("ModuleItem");
}

std::vector<Module> Modules_Of(int model, const PROFINET_Settings& s, const std::vector<TDev_IOLink>& ports) {
  std::vector<Module> list;
  const bool hub = Is_IO_Hub(model);
  auto port_module = [](int n, long long in, long long out, const std::string& info) {
    Module m;
    m.id = "IDM_" + std::to_string(n);
    m.text = "M" + std::to_string(n);
    m.slot = n;
    m.in = in;
    m.out = out;
    m.port = true;
    m.name = "Module " + std::to_string(n);
    m.info = info;
    m.channel = "Canale " + std::to_string(n);
    return m;
  };
  if (hub) {
    list.push_back(port_module(1, 20, 0, "device 1"));
  } else {
    for (size_t i = 0; i < ports.size(); ++i) {
      const TDev_IOLink& d = ports[i];
      if (!d.Enable) continue;
      const int n = static_cast<int>(i) + 1;
      // A side without a contributing item has no data element.
      list.push_back(port_module(n, d.En_ByteIn ? d.Num_ByteIn : 0, d.En_ByteOut ? d.Num_ByteOut : 0,
                                 "device IOLINK " + std::to_string(n)));
    }
  }
  const int first_free = hub ? 2 : 9;
  int next = first_free;
  if (s.diag_enable) {
    Module m;
    m.id = "IDM_D";
    m.text = "MD";
    m.slot = next++;
    m.in = s.diag_extended ? 8 : 1;
    list.push_back(m);
  }
  const bool family = Is_Protocol_Choice_Model(model);
  if (family && s.plc_enable && (s.plc_in > 0 || s.plc_out > 0)) {
    Module m;
    m.id = "IDM_PLC";
    m.text = "MPLC";
    m.slot = next++;
    m.in = std::max(0LL, s.plc_in);
    m.out = std::max(0LL, s.plc_out);
    list.push_back(m);
  }
  return list;
}

}  // namespace

std::vector<std::string> GSDML_Lines(int model, const PROFINET_Settings& s, const std::vector<TDev_IOLink>& ports) {
  const std::vector<Module> modules = Modules_Of(model, s, ports);
  const std::string vendor = Maker_Vendor_Name(model);
  const std::string ns = "http://www.profibus.com/GSDML/2003/11/DeviceProfile";
  int last_slot = 9;
  for (const Module& m : modules) last_slot = std::max(last_slot, m.slot);

  Lines l;
  l.Raw("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  l.Raw("<!-- A fieldbus integration example. -->");
  l.Open("ISO15745Profile", {{"xmlns", ns},
                             {"xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance"},
                             {"xsi:schemaLocation", ns + " ..\\xsd\\GSDML-DeviceProfile-v2.31.xsd"}});
  l.Open("ProfileHeader");
  l.Raw("<ProfileIdentification>PROFINET Device Profile</ProfileIdentification>");
  l.Raw("<ProfileRevision>1.00</ProfileRevision>");
  l.Raw("<ProfileName>Device Profile for PROFINET Devices</ProfileName>");
  l.Raw("<ProfileSource>PROFIBUS Nutzerorganisation e. V. (PNO)</ProfileSource>");
  l.Raw("<ProfileClassID>Device</ProfileClassID>");
  l.Open("ISO15745Reference");
  l.Raw("<ISO15745Part>4</ISO15745Part>");
  l.Raw("<ISO15745Edition>1</ISO15745Edition>");
  l.Raw("<ProfileTechnology>GSDML</ProfileTechnology>");
  l.Close("ISO15745Reference");
  l.Close("ProfileHeader");
  l.Open("ProfileBody");
  l.Open("DeviceIdentity", {{"VendorID", Maker_PROFINET_Vendor_ID()}, {"DeviceID", s.device_id}});
  l.Leaf("InfoText", {{"TextId", "IDT_INFO_Device"}});
  l.Leaf("VendorName", {{"Value", vendor}});
  l.Close("DeviceIdentity");
  l.Open("DeviceFunction");
  l.Leaf("Family", {{"MainFamily", "Gateway"}, {"ProductFamily", s.device_code}});
  l.Close("DeviceFunction");
  l.Open("ApplicationProcess");
  l.Open("DeviceAccessPointList");
  l.Open("DeviceAccessPointItem", {{"PNIO_Version", "V2.3"},
                                   {"RequiredSchemaVersion", "V2.25"},
                                   {"ID", "IDD_1"},
                                   {"PhysicalSlots", "0.." + std::to_string(last_slot)},
                                   {"ModuleIdentNumber", "0x00000001"},
                                   {"MinDeviceInterval", "64"},
                                   {"ImplementationType", s.station_name},
                                   {"DNS_CompatibleName", s.station_name},
                                   {"FixedInSlots", "0"},
                                   {"ObjectUUID_LocalIndex", "1"},
                                   {"MultipleWriteSupported", "true"},
                                   {"MaxSupportedRecordSize", "8192"},
                                   {"ParameterizationSpeedupSupported", "true"},
                                   {"PowerOnToCommReady", "350"},
                                   {"DeviceAccessSupported", "true"},
                                   {"SharedDeviceSupported", "true"},
                                   {"CheckDeviceID_Allowed", "false"},
                                   {"NameOfStationNotTransferable", "true"}});
  l.Open("ModuleInfo");
  l.Leaf("Name", {{"TextId", "IDT_NAME_DAP1"}});
  l.Leaf("InfoText", {{"TextId", "IDT_INFO_DAP1"}});
  l.Leaf("VendorName", {{"Value", vendor}});
  l.Leaf("OrderNumber", {{"Value", s.device_code}});
  l.Close("ModuleInfo");
  l.Open("SubslotList");
  l.Leaf("SubslotItem", {{"SubslotNumber", "0"}, {"TextId", "IDT_SUBSLOT_1"}});
  l.Leaf("SubslotItem", {{"SubslotNumber", "32768"}, {"TextId", "IDT_SUBSLOT_Interface"}});
  l.Leaf("SubslotItem", {{"SubslotNumber", "32769"}, {"TextId", "IDT_SUBSLOT_Port1"}});
  l.Leaf("SubslotItem", {{"SubslotNumber", "32770"}, {"TextId", "IDT_SUBSLOT_Port2"}});
  l.Close("SubslotList");
  l.Leaf("IOConfigData", {{"MaxInputLength", "1440"}, {"MaxOutputLength", "1440"}, {"MaxDataLength", "2880"}});
  if (modules.empty()) {
    l.Leaf("UseableModules");
  } else {
    l.Open("UseableModules");
    for (const Module& m : modules)
      l.Leaf("ModuleItemRef", {{"ModuleItemTarget", m.id}, {"FixedInSlots", std::to_string(m.slot)}});
    l.Close("UseableModules");
  }
  l.Open("VirtualSubmoduleList");
  l.Open("VirtualSubmoduleItem", {{"ID", "IDS_V1"}, {"SubmoduleIdentNumber", "0x00000000"}});
  l.Leaf("IOData", {{"IOPS_Length", "1"}, {"IOCS_Length", "1"}});
  l.Open("ModuleInfo");
  l.Leaf("Name", {{"TextId", "IDT_NAME_VS1"}});
  l.Leaf("InfoText", {{"TextId", "IDT_INFO_VS1"}});
  l.Close("ModuleInfo");
  l.Close("VirtualSubmoduleItem");
  l.Close("VirtualSubmoduleList");
  l.Open("SystemDefinedSubmoduleList");
  l.Open("InterfaceSubmoduleItem", {{"ID", "IDS_I"},
                                    {"SubmoduleIdentNumber", "0x00000001"},
                                    {"SubslotNumber", "32768"},
                                    {"TextId", "IDT_NAME_IS"},
                                    {"SupportedRT_Classes", "RT_CLASS_1"},
                                    {"SupportedProtocols", "SNMP;LLDP"},
                                    {"SupportedMibs", "MIB2"}});
  l.Open("ApplicationRelations");
  l.Leaf("TimingProperties", {{"SendClock", "32"}, {"ReductionRatio", "1 2 4 8 16 32 64 128 256 512"}});
  l.Close("ApplicationRelations");
  l.Close("InterfaceSubmoduleItem");
  for (int p = 1; p <= 2; ++p)
    l.Leaf("PortSubmoduleItem", {{"ID", "IDS_P" + std::to_string(p)},
                                 {"SubmoduleIdentNumber", "0x00000002"},
                                 {"SubslotNumber", std::to_string(32768 + p)},
                                 {"TextId", "IDT_NAME_PS" + std::to_string(p)},
                                 {"MaxPortRxDelay", "350"},
                                 {"MaxPortTxDelay", "160"}});
  l.Close("SystemDefinedSubmoduleList");
  l.Raw("<!-- This element tells the engineering tool that the DAP supports fieldbus integration (slot clusters). -->");
  l.Raw("<!-- <FieldbusIntegrationSlots MaxSupported=\"127\" Range=\"100..9999\"/> -->");
  l.Close("DeviceAccessPointItem");
  l.Close("DeviceAccessPointList");
  if (modules.empty()) {
    l.Open("ModuleList");
    l.Raw("<!-- The \"normal\" module carrying the FAP. -->");
    l.Close("ModuleList");
  } else {
    l.Open("ModuleList");
    l.Raw("<!-- The \"normal\" module carrying the FAP. -->");
    for (const Module& m : modules) Write_Module(l, m);
    l.Close("ModuleList");
  }
  l.Open("ValueList");
  l.Open("ValueItem", {{"ID", "IDV_reaction_to_cpu_stop"}});
  l.Open("Assignments");
  l.Leaf("Assign", {{"TextId", "IDT_ASSIGN_do_set_substitude_values"}, {"Content", "0"}});
  l.Leaf("Assign", {{"TextId", "IDT_ASSIGN_do_values_will_hold"}, {"Content", "1"}});
  l.Leaf("Assign", {{"TextId", "IDT_ASSIGN_do_continue_counting"}, {"Content", "2"}});
  l.Close("Assignments");
  l.Close("ValueItem");
  l.Close("ValueList");
  l.Open("CategoryList");
  l.Open("CategoryItem", {{"ID", "IDC_DI"}, {"TextId", "IDT_CATEGORY_DI"}});
  l.Leaf("InfoText", {{"TextId", "IDT_INFO_DI"}});
  l.Close("CategoryItem");
  l.Open("CategoryItem", {{"ID", "IDC_DO"}, {"TextId", "IDT_CATEGORY_DO"}});
  l.Leaf("InfoText", {{"TextId", "IDT_INFO_DO"}});
  l.Close("CategoryItem");
  l.Close("CategoryList");
  l.Open("ExternalTextList");
  l.Open("PrimaryLanguage");
  auto text = [&](const std::string& id, const std::string& value) {
    l.Leaf("Text", {{"TextId", id}, {"Value", value}});
  };
  text("IDT_INFO_Device", vendor + " Gateways");
  text("IDT_NAME_DAP1", "IOLINKDevice");
  text("IDT_INFO_DAP1", "Profinet IOLINK Adapter");
  text("IDT_SUBSLOT_1", "Subslot 1");
  text("IDT_SUBSLOT_Interface", "Interface");
  text("IDT_SUBSLOT_Port1", "Port 1");
  text("IDT_SUBSLOT_Port2", "Port 2");
  text("IDT_NAME_VS1", "Submodule V1");
  text("IDT_INFO_VS1", "Description of submodule V1");
  text("IDT_NAME_IS", "I");
  text("IDT_NAME_PS1", "P1");
  text("IDT_NAME_PS2", "P2");
  for (const Module& m : modules) {
    if (!m.port) continue;
    text("IDT_NAME_" + m.text, m.name);
    text("IDT_INFO_" + m.text, m.info);
    text("IDT_NAME_" + m.text + "_IDT_REF_channel", m.channel);
  }
  for (const Module& m : modules) {
    if (m.id == "IDM_D") {
      text("IDT_NAME_MD", "Module_Diagnostic");
      text("IDT_INFO_MD", "Diagnostic");
    }
  }
  for (const Module& m : modules) {
    if (m.id == "IDM_PLC") {
      text("IDT_NAME_MPLC", "Module_PLC");
      text("IDT_INFO_MPLC", "PLC");
    }
  }
  text("IDT_Input_1", "Input byte");
  text("IDT_Output_1", "Output word");
  text("IDT_CATEGORY_DI", "Digital Input");
  text("IDT_INFO_DI", "Description of digital input");
  text("IDT_CATEGORY_DO", "Digital output");
  text("IDT_INFO_DO", "Description of digital output");
  text("IDT_REF_reaction_to_cpu_stop", "Reaction to CPU STOP");
  text("IDT_NAME_Module_Base_Parameters", "Base Parameters");
  text("IDT_ASSIGN_do_set_substitude_values", "Output substitute value");
  text("IDT_ASSIGN_do_values_will_hold", "Keep last value");
  text("IDT_ASSIGN_do_continue_counting", "Continue operation");
  l.Close("PrimaryLanguage");
  l.Close("ExternalTextList");
  l.Close("ApplicationProcess");
  l.Close("ProfileBody");
  l.Close("ISO15745Profile");
  return l.Take();
}

// ---- File --------------------------------------------------------------------

namespace {

// The export's message for a project file that did not load for `reason`.
std::string Unreadable_Message(const std::string& path, const std::string& reason) {
  return (plat::Is_Not_Regular_File_Message(reason) ? reason
                                                    : "The project file \"" + path + "\" cannot be read (" + reason + ").") +
         " No GSDML file was written.";
}

}  // namespace

bool Write_PROFINET_XML(int model, const std::string& project_folder, const std::string& pargen_file,
                        const std::string& iolink_setaccess_file, const std::string& path, std::string& error) {
  // ParGen.xml as the build loads it (without it: the values of a new
  // project); a file the build refuses is refused in its words.
  ParGen_Reader reader;
  if (const std::string verdict = reader.Load_As_Build(pargen_file, model); !verdict.empty()) {
    error = verdict + " No GSDML file was written.";
    return false;
  }
  const iolink_file::Channel_File channels = iolink_file::Channel_File::Read(iolink_setaccess_file, project_folder);
  if (channels.Unreadable()) {
    error = Unreadable_Message(iolink_setaccess_file, channels.Read_Error());
    return false;
  }
  PROFINET_Settings settings;
  std::vector<TDev_IOLink> ports;
  try {
    settings = Read_PROFINET_Settings(model, &reader, pargen_file);
    // The file as read once above.
    // The I/O hub has no IO-Link ports: its build reads no channel file.
    if (!Is_IO_Hub(model))
      ports = Read_IOLink_Port_Sizes(model, project_folder, reader, pargen_file, channels, iolink_setaccess_file,
                                     settings.port_count);
  } catch (const Value_Range_Error& e) {
    error = std::string(e.what()) + " No GSDML file was written.";
    return false;
  }
  std::string content = "\xEF\xBB\xBF";
  for (const std::string& line : GSDML_Lines(model, settings, ports)) content += line + "\r\n";
  std::string reason;
  if (!plat::Write_File_Atomic(path, content, &reason)) {
    error = "The file \"" + path + "\" cannot be written (" + reason + ").";
    return false;
  }
  return true;
}

}  // namespace fieldbus
