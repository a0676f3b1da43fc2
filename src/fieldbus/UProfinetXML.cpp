/*
 * Produces the PROFINET GSDML export and its file name. Write_PROFINET_XML takes the build's
 * verdict on the active project and reads the PROFINET settings from its ParGen.xml. It derives
 * each port's input and output byte spans from the IO-Link channel table the build loaded, then
 * turns the settings and ports into a module list and the document lines. Lines tracks the nesting
 * depth, so each element is indented by tabs and closed in order. The document is written with a
 * UTF-8 byte order mark and CR LF line ends. The file name joins the model's fixed part, an
 * optional sanitised user part and a dated .xml suffix.
 */
#include "fieldbus/UProfinetXML.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "common/UMaker_Identity.h"
#include "fieldbus/PROFINET_Sizes.h"
#include "iolink/Project_Verdict.h"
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

// The year is printed as it is, month and day padded to two digits, so month 3 and day 7 become
// "0307" after the year, followed by ".xml".
std::string GSDML_Name_Fix2(const Local_Time& date) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "-%d%02d%02d.xml", date.year, date.month, date.day);
  return buf;
}

// Control characters, DEL, the path separators, the colon and the wildcard and quoting characters
// each become '_'. Bytes above 0x7F pass unchanged, so UTF-8 text survives, and the length never
// changes.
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
  // A blank or all-space user text adds nothing between the fixed parts.
  if (Trim(user).empty()) return fix1 + fix2;
  const std::string part = GSDML_User_Part(user);
  // `part` is not empty here, because `user` has a non-blank character and sanitising keeps its
  // length. A part that already starts with '_' is joined as it is; otherwise one '_' separates
  // it, so "lab 2" gives fix1 + "_lab 2" + fix2.
  if (part[0] == '_') return fix1 + part + fix2;
  return fix1 + "_" + part + fix2;
}

// ---- Settings ----------------------------------------------------------------

PROFINET_Settings Read_PROFINET_Settings(int model, const ParGen_Reader* pargen, const std::string& pargen_path) {
  namespace k = pargen_key;
  PROFINET_Settings s;
  // The protocol-choice family reads its channel setting and PLC keys; a single-protocol model
  // takes its port count from Get_PROFINET_Port_Count instead.
  const bool family = Is_Protocol_Choice_Model(model);
  int variant = 0;
  // Without a loaded ParGen.xml the settings keep their defaults apart from the device code and
  // ID, and `variant` stays 0.
  if (pargen) {
    const ParGen_Reader& r = *pargen;
    if (Is_Single_Protocol(model)) s.port_count = Get_PROFINET_Port_Count(model, r);
    // The variant and its ports as the build takes them (what the channel
    // editor lays out).
    if (family) {
      const Channel_Setting x = Channel_Setting_Of(r, model);
      variant = x.x_variant;
      // Only the X family takes its port count from the channel setting; the other family members
      // keep the default count.
      if (Is_X_Family(model)) s.port_count = x.ports.channels;
    }
    if (Has_Group(model, G_PROFINET)) {
      // The station name falls back to its current value when the key is missing.
      s.station_name = r.Get(k::PROFINET_NAME_STA, s.station_name);
      // Key_Number can throw Value_Range_Error on a value outside its declaration;
      // Write_PROFINET_XML catches it.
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
  // For the X family and the I/O hub the device ID depends on the variant, which is 0 when no
  // ParGen.xml was given.
  if (Is_X_Family(model))
    s.device_id = Get_PN_Device_ID_X(variant);
  else if (Is_IO_Hub(model))
    s.device_id = Get_PN_Device_ID_HUB(variant);
  else
    s.device_id = PN_Device_ID_Of(model);
  return s;
}

// ---- Port sizes --------------------------------------------------------------

namespace {

// Lowest start and highest end (exclusive) of the bytes of one direction.
struct Span {
  // Both stay empty until the first Add, so a direction with no items can be told apart from one
  // that covers only byte 0.
  std::optional<long long> lo, hi;
  void Add(long long start, long long end) {
    lo = lo ? std::min(*lo, start) : start;
    hi = hi ? std::max(*hi, end) : end;
  }
  // An item of `bits` bits at byte `pos`.
  void Add_Bits(long long pos, long long bits) { Add(pos, bits < 2 ? pos + 1 : pos + (bits + 7) / 8); }
  // A one-byte item.
  void Add_Byte(long long pos) { Add(pos, pos + 1); }
  // Leaves the output fields untouched when nothing was added. `num` is the width of the span
  // including any gaps, so lo 2 and hi 6 give 4 bytes.
  void Store(bool& en, long long& min, long long& max, long long& num) const {
    if (!lo) return;
    en = true;
    min = *lo;
    max = *hi;
    num = max - min;
  }
};

}  // namespace

// Turns the build's channel table into one byte-span record per counted port, for the port modules
// of the document.
std::vector<TDev_IOLink> Port_Sizes_Of(const image::IOLink_Channels& table, int port_count) {
  // One entry per counted port, none for a negative count; entries past image::IOLink_Port_Count
  // stay at their disabled defaults.
  std::vector<TDev_IOLink> ports(static_cast<size_t>(std::max(port_count, 0)));
  for (size_t k = 0; k < ports.size() && k < static_cast<size_t>(image::IOLink_Port_Count); ++k) {
    const image::TIO_Link_Channel_Header& h = table.IO_Link_Channels[k];
    // The ports the build writes as configured.
    if (h.channel <= 0) continue;
    TDev_IOLink& d = ports[k];
    d.Enable = true;
    Span in, out;
    // Flag bit 0 adds the pin 2 byte to the input span. Pin 4 mode 1 counts as input, mode 2 as
    // output, and any other mode adds nothing.
    if (h.flags & 0x01) in.Add_Byte(h.pin2_pos);
    if (h.pin4_mode == 1) in.Add_Byte(h.pin4_pos);
    if (h.pin4_mode == 2) out.Add_Byte(h.pin4_pos);
    const image::TIO_Link_List_Param_ProcessData& l = table.IO_Link_Lists[k];
    for (const image::TIO_Link_Process_Data& item : l.List_ProDataIn) in.Add_Bits(item.Position, item.bit_length);
    for (const image::TIO_Link_Process_Data& item : l.List_ProDataOut) out.Add_Bits(item.Position, item.bit_length);
    // Each event takes one input byte. Each parameter adds its read position to the input span and
    // its write position to the output span.
    for (const image::TIO_Link_Event& e : l.List_Events) in.Add_Byte(e.position);
    for (const image::TIO_Link_Parameter& v : l.List_Param) {
      in.Add_Bits(v.position_read, v.bit_length);
      out.Add_Bits(v.position_write, v.bit_length);
    }
    in.Store(d.En_ByteIn, d.Min_ByteIn, d.Max_ByteIn, d.Num_ByteIn);
    out.Store(d.En_ByteOut, d.Min_ByteOut, d.Max_ByteOut, d.Num_ByteOut);
  }
  return ports;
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
    // The depth rises after the opening line is written, so its children are indented one tab
    // deeper than it.
    Add(tag, attrs, false);
    ++depth_;
  }
  void Leaf(const std::string& tag, std::initializer_list<std::pair<const char*, std::string>> attrs = {}) {
    Add(tag, attrs, true);
  }
  void Close(const std::string& tag) {
    // The depth falls before the closing line is written, so the closing tag lines up with its
    // opening tag.
    --depth_;
    Raw("</" + tag + ">");
  }
  void Raw(const std::string& text) { lines_.push_back(std::string(static_cast<size_t>(depth_), '\t') + text); }
  // Moves the lines out, so it is called once, after the last element.
  std::vector<std::string> Take() { return std::move(lines_); }

 private:
  void Add(const std::string& tag, std::initializer_list<std::pair<const char*, std::string>> attrs, bool leaf) {
    std::string line = "<" + tag;
    // Attribute values are escaped; tag and attribute names are written as given.
    for (const auto& [name, value] : attrs) line += std::string(" ") + name + "=\"" + Xml_Escape(value) + "\"";
    line += leaf ? "/>" : ">";
    Raw(line);
  }
  std::vector<std::string> lines_;
  int depth_ = 0;
};

// Eight upper-case hex digits, so 9 gives "0x00000009".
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

// Writes one ModuleItem holding a single virtual submodule; the ident numbers of both are the
// module's slot number.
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
  // A module with no input and no output still gets an IOData element with its status lengths, but
  // no data items.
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
  // A port module carries a two-byte parameter record at index 128. Its two low bits select the
  // reaction to a CPU stop, 0 to 2 with default 2, and the ValueList written in GSDML_Lines names
  // these values.
  if (m.port) {
    // This text id is derived from the module's name id, matching the channel text that
    // GSDML_Lines writes for each port module.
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

// Port modules come first, then the diagnostic and PLC modules in the slots after them.
std::vector<Module> Modules_Of(int model, const PROFINET_Settings& s, const std::vector<TDev_IOLink>& ports) {
  std::vector<Module> list;
  const bool hub = Is_IO_Hub(model);
  // Port module n is named and numbered from n and sits in slot n.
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
    // The I/O hub always gets a single port module with 20 input bytes and no output, whatever the
    // ports list holds.
    list.push_back(port_module(1, 20, 0, "device 1"));
  } else {
    // Disabled ports are skipped but keep their numbers, so with ports 1 and 3 enabled the modules
    // sit in slots 1 and 3.
    for (size_t i = 0; i < ports.size(); ++i) {
      const TDev_IOLink& d = ports[i];
      if (!d.Enable) continue;
      const int n = static_cast<int>(i) + 1;
      // A side without a contributing item has no data element.
      list.push_back(port_module(n, d.En_ByteIn ? d.Num_ByteIn : 0, d.En_ByteOut ? d.Num_ByteOut : 0,
                                 "device IOLINK " + std::to_string(n)));
    }
  }
  // The extra modules start at slot 9, or at slot 2 on the hub; when the diagnostic module is
  // present it takes the first of these slots.
  const int first_free = hub ? 2 : 9;
  int next = first_free;
  if (s.diag_enable) {
    Module m;
    m.id = "IDM_D";
    m.text = "MD";
    m.slot = next++;
    // Extended diagnostics take 8 input bytes, basic diagnostics 1.
    m.in = s.diag_extended ? 8 : 1;
    list.push_back(m);
  }
  const bool family = Is_Protocol_Choice_Model(model);
  // A PLC module appears only for the protocol-choice family, with the PLC enabled and at least
  // one positive size.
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

// Builds the document as lines without line ends; the caller adds them.
std::vector<std::string> GSDML_Lines(int model, const PROFINET_Settings& s, const std::vector<TDev_IOLink>& ports) {
  const std::vector<Module> modules = Modules_Of(model, s, ports);
  const std::string vendor = Maker_Vendor_Name(model);
  const std::string ns = "http://www.profibus.com/GSDML/2003/11/DeviceProfile";
  // PhysicalSlots reaches at least slot 9, and further when a module sits in a higher slot.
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
  // VendorID comes from the maker identity, DeviceID from the settings read from ParGen.xml.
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
  // With no modules the element is still written, empty, so the document keeps its structure.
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
  // Two port submodules in subslots 32769 and 32770, matching the SubslotList entries above.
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
  // The module list is written even when it is empty, holding only its comment.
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
  // Texts are written only for the modules present, so each TextId a module refers to has its
  // text, and no text is written for an absent module.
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

bool Write_PROFINET_XML(int model, const std::string& path, std::string& error,
                        std::vector<std::string>* warnings) {
  // The build's verdict on the project: what it refuses is refused in its words.
  const Project_Verdict verdict = Judge_Active_Project(model);
  // The build's refusal is passed on with the closing sentence added.
  if (!verdict.Taken()) {
    error = verdict.refusal + " No GSDML file was written.";
    return false;
  }
  PROFINET_Settings settings;
  try {
    // Reads ParGen.xml as the build loaded it; a value its declaration does not take stops the
    // export.
    settings = Read_PROFINET_Settings(model, &verdict.pargen, ParGen_File);
  } catch (const Value_Range_Error& e) {
    error = std::string(e.what()) + " No GSDML file was written.";
    return false;
  }
  // The I/O hub has no IO-Link ports: its build reads no channel file.
  std::vector<TDev_IOLink> ports;
  // With no IO-Link table, or on the hub, the port list stays empty; Modules_Of still gives the
  // hub its fixed module.
  if (verdict.iolink && !Is_IO_Hub(model)) {
    ports = Port_Sizes_Of(*verdict.iolink, settings.port_count);
    // The ports written without their IODD have their pins only, as the build says.
    const std::string missing = image::Missing_IODD_Warning(*verdict.iolink);
    if (warnings && !missing.empty()) warnings->push_back(missing);
  }
  // The document starts with the UTF-8 byte order mark, and each line is ended with CR LF.
  std::string content = "\xEF\xBB\xBF";
  for (const std::string& line : GSDML_Lines(model, settings, ports)) content += line + "\r\n";
  std::string reason;
  // On failure the writer's reason is reported together with the quoted path.
  if (!plat::Write_File_Atomic(path, content, &reason)) {
    error = "The file \"" + path + "\" cannot be written (" + reason + ").";
    return false;
  }
  return true;
}

}  // namespace fieldbus
