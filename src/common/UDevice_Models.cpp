/*
 * Maps device model numbers to the texts and traits the program shows and writes for them:
 * software and device codes, descriptions, firmware versions, manual codes, PROFINET device ids,
 * window captions, and a traits row per model. Model_Index turns a model number into a row of
 * Model_Table, and every 23-entry table, including Model_Traits_Table, shares that row order.
 * Unknown numbers give empty text, or the No_Model row from Traits_Of. Some functions index by
 * model number with their own ranges instead. Get_Device_Code, Get_PN_Device_ID and
 * Set_Model_Captions read the global Device_Model, and Set_Model_Captions writes Main_Caption,
 * SW_Code and SW_Desc.
 */
#include "common/UDevice_Models.h"

#include <cstdio>
#include <iterator>

#include "common/UComon.h"

// Row order for the 23-entry tables: models 0 to 19 sit at their own index, then the X family, its
// partner edition and the IO hub at rows 20, 21 and 22.
const std::array<int32_t, 23> Model_Table = {0,  1,  2,  3,  4,  5,  6,  7,  8,         9,                10,     11,
                                             12, 13, 14, 15, 16, 17, 18, 19, dmXFamily, dmXFamilyPartner, dmIOHub};

const std::array<const char*, 23> SW_Code_Table = {
    "CF52410", "CF52411", "CF52412", "CF52413", "CF52414", "CF52415", "CF52416", "CF52417",
    "CF52418", "CF52419", "CF52420", "CF52421", "CF52422", "CF52423", "CF52424", "CF52425",
    "CF52426", "CF52427", "CF52428", "CF52429", "CF52X",   "Q-ZORA",  "CF52-HUB"};

const std::array<const char*, 23> SW_Desc_Table = {
    "IO-Link / Modbus Master - Converter",
    "IO-Link / Modbus Slave - Converter",
    "IO-Link / Modbus TCP Master - Converter",
    "IO-Link / Modbus TCP Slave - Converter",
    "IO-Link / BACnet Master - Converter",
    "IO-Link / BACnet Slave - Converter",
    "IO-Link / CAN - Converter",
    "IO-Link / CANopen - Converter",
    "IO-Link / DeviceNet Master - Converter",
    "IO-Link / DeviceNet Slave - Converter",
    "IO-Link / EtherNet/IP Master - Converter",
    "IO-Link / EtherNet/IP - Converter",
    "IO-Link / J1939 - Converter",
    "IO-Link / MQTT - Converter",
    "IO-Link / NMEA0183 - Converter",
    "IO-Link / NMEA2000 - Converter",
    "IO-Link / PROFINET - Converter",
    "IO-Link / SNMP Manager - Converter",
    "IO-Link / SNMP Agent - Converter",
    "IO-Link / EtherCAT Slave - Converter",
    "IO-Link Master Interface",
    "IO-Link Master Interface",
    "I/O Interface"};

// Has 22 entries, with no "Q-ZORA" entry, so the X family is at 20 and the hub at 21;
// Get_Check_SW_Code indexes it directly rather than through Model_Index.
const std::array<const char*, 22> Check_SW_Code_Table = {
    "CF52410", "CF52411", "CF52412", "CF52413", "CF52414", "CF52415", "CF52416", "CF52417",
    "CF52418", "CF52419", "CF52420", "CF52421", "CF52422", "CF52423", "CF52424", "CF52425",
    "CF52426", "CF52427", "CF52428", "CF52429", "CF52X",   "CF52-HUB"};

// Has 22 entries indexed by Device_Code_Of: models 0 to 18 at their own index, then the X family
// at 19, the partner edition at 20 and the hub at 21.
const std::array<const char*, 22> Device_Code_Table = {
    "GW52410", "GW52411", "GW52412", "GW52413", "GW52414", "GW52415", "GW52416", "GW52417",
    "GW52418", "GW52419", "GW52420", "GW52421", "GW52422", "GW52423", "GW52424", "GW52425",
    "GW52426", "GW52427", "GW52428", "GW52X",   "Q-ZORA",  "GW52-HUB"};

namespace {
// Firmware versions in Model_Table row order, read only through Get_SW_Version.
const std::array<const char*, 23> SW_Version_Table = {
    "1.000", "1.104", "1.000", "1.017", "1.000", "1.101", "1.004", "1.008", "1.000", "1.001", "1.000", "1.004",
    "1.001", "1.005", "1.000", "1.000", "1.018", "1.000", "1.000", "1.006", "1.007", "1.007", "1.000"};

// The partner edition's entry is empty, so Get_Manual_Code returns empty text for it, as it does
// for an unknown model.
const std::array<const char*, 23> Manual_Code_Table = {
    "DM52410", "DM52411", "DM52412", "DM52413", "DM52414", "DM52415", "DM52416", "DM52417",
    "DM52418", "DM52419", "DM52420", "DM52421", "DM52422", "DM52423", "DM52424", "DM52425",
    "DM52426", "DM52427", "DM52428", "DM52429", "DM52X",   "",        "DM52-HUB"};

// One id per X variant, in the order of X_Model_Names; each pair of neighbouring variants shares
// one id, e.g. indices 2 and 3 both give "0x52D".
const std::array<const char*, 8> X_PN_Ids = {"0x52C", "0x52C", "0x52D", "0x52D",
                                             "0x52E", "0x52E", "0x52F", "0x52F"};
}  // namespace

// Index-aligned with X_Partner_Model_Names and X_PN_Ids, so an index from Str_To_X_Model selects
// the same variant in all three.
const std::array<const char*, 8> X_Model_Names = {"GW52X8MK", "GW52X8MB", "GW52X4MK", "GW52X4MB",
                                                  "GW52X8EK", "GW52X8EB", "GW52X4EK", "GW52X4EB"};
const std::array<const char*, 8> X_Partner_Model_Names = {"QRN-8M-52T", "QRN-8M-58V", "QRN-4M-52T",
                                                          "QRN-4M-58V", "QRN-8E-52T", "QRN-8E-58V",
                                                          "QRN-4E-52T", "QRN-4E-58V"};
const char* const HUB_Model_Name = "GW52N05-A1-8AI-8DI";

// Linear search of Model_Table; -1 for any number not listed, which every caller checks before
// indexing.
int Model_Index(int model) {
  for (size_t i = 0; i < Model_Table.size(); ++i)
    if (Model_Table[i] == model) return static_cast<int>(i);
  return -1;
}

// Example: model 13 is row 13, giving "CF52423"; an unknown model gives empty text.
std::string Get_SW_Code(int model) {
  int i = Model_Index(model);
  return i < 0 ? std::string() : SW_Code_Table[static_cast<size_t>(i)];
}

std::string Get_SW_Desc(int model) {
  int i = Model_Index(model);
  return i < 0 ? std::string() : SW_Desc_Table[static_cast<size_t>(i)];
}

// Models 0 to 19 index the table directly; the X family and the hub use the last two entries; the
// partner edition and any other number give empty text.
std::string Get_Check_SW_Code(int model) {
  if (model >= 0 && model <= 19) return Check_SW_Code_Table[static_cast<size_t>(model)];
  if (model == dmXFamily) return Check_SW_Code_Table[20];
  if (model == dmIOHub) return Check_SW_Code_Table[21];
  return std::string();
}

std::string Get_SW_Version(int model) {
  int i = Model_Index(model);
  return i < 0 ? std::string() : SW_Version_Table[static_cast<size_t>(i)];
}

std::string Get_Manual_Code(int model) {
  int i = Model_Index(model);
  return i < 0 ? std::string() : Manual_Code_Table[static_cast<size_t>(i)];
}

// Any number at or above dmIOHub gets the hub code. Negative numbers, and numbers matching no
// branch, give empty text.
std::string Device_Code_Of(int m) {
  if (m >= 0 && m <= 18) return Device_Code_Table[static_cast<size_t>(m)];
  if (m == dmXFamily) return Device_Code_Table[19];
  if (m == dmXFamilyPartner) return Device_Code_Table[20];
  if (m >= dmIOHub) return Device_Code_Table[21];
  return std::string();
}

// Uses the global Device_Model rather than a parameter.
void Get_Device_Code(std::string& code) { code = Device_Code_Of(Device_Model); }

// Convenience wrapper that returns the same code as a value.
std::string Get_Device_Code() {
  std::string code;
  Get_Device_Code(code);
  return code;
}

std::string Get_PN_Device_ID() { return PN_Device_ID_Of(Device_Model); }

// Models 0 to 18 get 0x01E8 plus the model number in four hexadecimal digits, e.g. model 5 gives
// "0x01ED". The buffer of 8 holds "0x", four digits and the terminator.
std::string PN_Device_ID_Of(int m) {
  if (m >= 0 && m <= 18) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%04X", 0x01E8 + m);
    return buf;
  }
  // The X family and its partner edition share model 0's id; every other number gives empty text.
  if (m == dmXFamily || m == dmXFamilyPartner) return "0x01E8";
  return std::string();
}

std::string Get_PN_Device_ID_X(int index) {
  // An index outside 0 to 7 falls back to the first id rather than to empty text.
  if (index < 0 || index > 7) return X_PN_Ids[0];
  return X_PN_Ids[static_cast<size_t>(index)];
}

// The argument is ignored; every hub variant has the same id.
std::string Get_PN_Device_ID_HUB(int) { return "0x581"; }

// Matches the name exactly against both name lists. Returns 0 when nothing matches, so an unknown
// name cannot be told apart from "GW52X8MK" or "QRN-8M-52T".
int Str_To_X_Model(const std::string& name) {
  for (size_t i = 0; i < X_Model_Names.size(); ++i)
    if (name == X_Model_Names[i] || name == X_Partner_Model_Names[i]) return static_cast<int>(i);
  return 0;
}

// Exact comparisons with no trimming or case folding; any other text gives spNone.
uint8_t Str_To_Slave_Protocol(const std::string& text) {
  if (text == "PROFINET Slave") return spPROFINET;
  if (text == "EtherNet/IP Slave") return spEtherNetIP;
  if (text == "Modbus TCP Slave") return spModbusTCP;
  if (text == "EtherCAT Slave") return spEtherCAT;
  return spNone;
}

// Exact comparisons as well; any other text gives iotNone.
uint8_t Str_To_IIoT_Protocol(const std::string& text) {
  if (text == "MQTT") return iotMQTT;
  if (text == "OPC UA Client") return iotOPCUAClient;
  if (text == "OPC UA Server") return iotOPCUAServer;
  return iotNone;
}

// For models 0 to 19 the caption is built from the code and the description without its " -
// Converter" tail. Example: model 6 gives "Qalvex - Configurator CF52416 - IO-Link / CAN ", with
// the trailing space kept. The three protocol-choice models use fixed captions, and any other
// number returns a default-constructed Model_Captions.
Model_Captions Get_Model_Captions(int model) {
  Model_Captions c;
  if (model >= 0 && model <= 19) {
    c.code = SW_Code_Table[static_cast<size_t>(model)];
    c.desc = SW_Desc_Table[static_cast<size_t>(model)];
    std::string short_desc = c.desc;
    const std::string tail = " - Converter";
    // The size check comes first so that compare never gets a start position beyond the string.
    if (short_desc.size() >= tail.size() && short_desc.compare(short_desc.size() - tail.size(), tail.size(), tail) == 0)
      short_desc.erase(short_desc.size() - tail.size());
    c.caption = "Qalvex - Configurator " + c.code + " - " + short_desc + " ";
  } else if (model == dmXFamily) {
    // The braced values follow the member order caption, code, desc.
    c = {"Qalvex - Configurator CF52X - IO-Link ", SW_Code_Table[20], SW_Desc_Table[20]};
  } else if (model == dmXFamilyPartner) {
    c = {"Mivano - Configurator Q-ZORA - IO-Link ", SW_Code_Table[21], SW_Desc_Table[21]};
  } else if (model == dmIOHub) {
    c = {"Qalvex - Configurator CF52-HUB - I/O ", SW_Code_Table[22], SW_Desc_Table[22]};
  }
  return c;
}

// Must run after Device_Model is set; the three globals keep their values until the next call.
void Set_Model_Captions() {
  Model_Captions c = Get_Model_Captions(Device_Model);
  Main_Caption = c.caption;
  SW_Code = c.code;
  SW_Desc = c.desc;
}

// ---------------------------------------------------------------------------
// Model traits

namespace {

// Short form of Group_Bit, so the traits rows can OR group masks together at compile time.
constexpr uint32_t B(Param_Group g) { return Group_Bit(g); }

using F = Model_Family;
using E = Ethernet_Panel;
using S = Model_Steps;
using V = Variant_List;

// Groups shared by the three protocol-choice models; the X family and its partner add
// B(G_EtherCAT_Slave) in their rows, the hub does not.
constexpr uint32_t Multi_Protocol_Groups = B(G_Device_Selection) | B(G_Modbus_TCP_Slave) | B(G_EtherNetIP) |
                                           B(G_MQTT) | B(G_TLS) | B(G_NTP) | B(G_PROFINET) |
                                           B(G_OPC_UA_Client) | B(G_OPC_UA_Server);

// Groups every number writes, model or not.
constexpr uint32_t Common_Groups = B(G_Ethernet_Connection) | B(G_WebServer) | B(G_PLC);

using R = Image_Recipe;

// Chip-family masks for the traits rows; Chip_Families_Of expands a mask back into a list.
constexpr uint8_t Plain = Chip_Bit(Chip_Family::Plain);
constexpr uint8_t Plain_ESP32 = Plain | Chip_Bit(Chip_Family::ESP32);
constexpr uint8_t Plain_STM32_IMXRT = Plain | Chip_Bit(Chip_Family::STM32) | Chip_Bit(Chip_Family::IMXRT);

using C = Channel_Editor_Traits;
// automatic positions, fixed at creation, fixed parameter positions, position
// columns shown, On CMD shown, wide columns
constexpr C Ch_Plain{false, false, false, false, true, false};
constexpr C Ch_User_Positions{false, false, false, true, true, true};  // the user places data for a slave side
// Automatic positions and position columns, with the On CMD column hidden.
constexpr C Ch_PROFINET{true, false, false, true, false, false};
// The only editor traits with all three position flags set.
constexpr C Ch_EtherCAT{true, true, true, true, false, false};
// The X family by its chosen fieldbus, in TSlaveProtocol order.
constexpr C Ch_Fieldbus[] = {
    Ch_Plain,                                    // none
    {true, false, true, true, false, false},     // PROFINET
    {false, false, false, true, false, false},   // EtherNet/IP
    Ch_User_Positions,                           // Modbus TCP
    Ch_EtherCAT,                                 // EtherCAT
};

using BS = BACnet_Side;

// GSDML name used by every single-protocol row and by No_Model.
constexpr const char* GSDML_Converter = "GSDML-V2.31-Qalvex-GW52426";

// The update job of a single-protocol model without a row of its own: model
// 0's product id and firmware under a plain title.
constexpr Update_Traits Update_Default{"Qalvex - Ethernet Update", "0x1E8", "Sfw52410.sim", false, false};
// Update traits of the three protocol-choice models; their title, product id and firmware texts
// are null pointers, not empty strings.
constexpr Update_Traits Update_None{nullptr, nullptr, nullptr, false, false};
// Both trailing flags are always false here, so the rows that need either flag (models 1 and 2)
// spell the struct out in full.
constexpr Update_Traits Up(const char* title, const char* protection, const char* firmware) {
  return {title, protection, firmware, false, false};
}

// Row returned by Traits_Of for unknown numbers: model -1, no groups, no Ethernet panel, plain
// channel editor and the default update job. Has_Group therefore reports only Common_Groups for
// such a model.
const Model_Traits No_Model = {-1, F::None, "", 0, E::None, false, S::None, V::None, "1.000", R::None, 0,
                               Ch_Plain, "", BS::None, false, false, GSDML_Converter, Update_Default};

}  // namespace

// clang-format off
const std::array<Model_Traits, 23> Model_Traits_Table = {{
  // model, family, protocol panel, groups, Ethernet panel, web server panel, steps, variants, ParGen version,
  // image recipe, chip families;
  // channel editor, extra IO-Link variant, BACnet side, own Ethernet ports, topic keywords, GSDML name,
  // update job
  {dmModbusMaster, F::Single_Protocol, "CP_Modbus_Master", B(G_IOLink) | B(G_Modbus_Master), E::Always, true, S::Modbus_Master, V::Short, "1.000", R::Modbus_Master, Plain,
   Ch_Plain, "", BS::None, true, false, GSDML_Converter, Up("Qalvex - CF52410 Ethernet Update", "0x1E8", "Sfw52410.sim")},
  {dmModbusSlave, F::Single_Protocol, "CP_Modbus_Slave", B(G_IOLink) | B(G_Modbus_Slave), E::Always, true, S::IOLink_Only, V::Short, "1.104", R::IOLink_Only, Plain_ESP32,
   Ch_User_Positions, "", BS::None, false, false, GSDML_Converter, {"Qalvex - CF52411 Ethernet Update", "0x1E9", "Sfw52411.sim", true, false}},
  {dmModbusTCPMaster, F::Single_Protocol, "CP_Modbus_TCP_Master", B(G_IOLink) | B(G_Modbus_TCP_Master), E::None, true, S::Modbus_TCP_Master, V::Long, "1.000", R::Modbus_TCP_Master, Plain,
   Ch_Plain, "", BS::None, false, false, GSDML_Converter, {"Qalvex - Ethernet Update", "0x1E8", "Sfw52410.sim", false, true}},
  {dmModbusTCPSlave, F::Single_Protocol, "CP_Modbus_TCP_Slave", B(G_IOLink) | B(G_Modbus_TCP_Slave), E::None, true, S::IOLink_Only, V::Long, "1.017", R::Modbus_TCP_Slave, Plain_STM32_IMXRT,
   Ch_User_Positions, "TR52QPA-4-M", BS::None, false, false, GSDML_Converter, Up("Qalvex - CF52413 Ethernet Update", "0x1EB", "Sfw52413.sim")},
  {dmBACnetMaster, F::Single_Protocol, "CP_BACnet_Master", B(G_IOLink) | B(G_BACnet_Master), E::None, true, S::None, V::By_BACnet, "1.000", R::None, 0,
   Ch_Plain, "", BS::Master, false, false, GSDML_Converter, Update_Default},
  {dmBACnetSlave, F::Single_Protocol, "CP_BACnet_Slave", B(G_IOLink) | B(G_BACnet_Slave), E::With_MSTP, true, S::BACnet_Slave, V::By_BACnet, "1.101", R::BACnet_Slave, Plain,
   Ch_User_Positions, "", BS::Slave, false, false, GSDML_Converter, Up("Qalvex - CF52415 Ethernet Update", "0x1ED", "Sfw52415.sim")},
  {dmCAN, F::Single_Protocol, "CP_CAN", B(G_IOLink) | B(G_CAN), E::Always, true, S::CAN_Frames, V::Short, "1.004", R::CAN, Plain,
   Ch_User_Positions, "", BS::None, false, false, GSDML_Converter, Up("Qalvex - CF52416 Ethernet Update", "0x1EE", "Sfw52416.sim")},
  {dmCANopen, F::Single_Protocol, "CP_CANopen", B(G_IOLink) | B(G_CANopen), E::Always, true, S::CANopen, V::Short, "1.008", R::CANopen, Plain,
   Ch_User_Positions, "", BS::None, false, false, GSDML_Converter, Up("Qalvex - CF52417 Ethernet Update", "0x1EF", "Sfw52417.sim")},
  {dmDeviceNetMaster, F::Single_Protocol, "CP_DeviceNet_Master", B(G_IOLink) | B(G_DeviceNet_Master), E::Always, true, S::None, V::Short, "1.000", R::None, 0,
   Ch_Plain, "", BS::None, false, false, GSDML_Converter, Update_Default},
  {dmDeviceNetSlave, F::Single_Protocol, "CP_DeviceNet_Slave", B(G_IOLink) | B(G_DeviceNet_Slave), E::Always, true, S::IOLink_Only, V::Short, "1.001", R::IOLink_Only, Plain,
   Ch_Plain, "", BS::None, false, false, GSDML_Converter, Up("Qalvex - CF52419 Ethernet Update", "0x1F1", "Sfw52419.sim")},
  {dmEtherNetIPMaster, F::Single_Protocol, "", B(G_IOLink), E::None, false, S::None, V::Long, "1.000", R::None, 0,
   Ch_Plain, "", BS::None, false, false, GSDML_Converter, Update_Default},
  {dmEtherNetIP, F::Single_Protocol, "CP_EtherNetIP", B(G_IOLink) | B(G_EtherNetIP), E::None, true, S::IOLink_Only, V::Long, "1.004", R::IOLink_Only, Plain_STM32_IMXRT,
   Ch_Plain, "", BS::None, false, false, GSDML_Converter, Up("Qalvex - CF52421 Ethernet Update", "0x1F3", "Sfw52421.sim")},
  {dmJ1939, F::Single_Protocol, "CP_J1939", B(G_IOLink) | B(G_J1939), E::Always, true, S::J1939_Frames, V::Short, "1.001", R::J1939, Plain,
   Ch_Plain, "", BS::None, false, false, GSDML_Converter, Up("Qalvex - CF52422 Ethernet Update", "0x1F4", "Sfw52422.sim")},
  {dmMQTT, F::Single_Protocol, "CP_MQTT", B(G_IOLink) | B(G_MQTT) | B(G_WiFi) | B(G_TLS) | B(G_NTP), E::Always, true, S::MQTT, V::Long, "1.005", R::MQTT, Plain_STM32_IMXRT,
   Ch_Plain, "", BS::None, false, true, GSDML_Converter, Up("Qalvex - CF52423 Ethernet Update", "0x1F5", "Sfw52423.sim")},
  {dmNMEA0183, F::Single_Protocol, "CP_RS485_1", B(G_IOLink), E::Always, true, S::NMEA0183, V::Short, "1.000", R::None, 0,
   Ch_Plain, "", BS::None, false, false, GSDML_Converter, Update_Default},
  {dmNMEA2000, F::Single_Protocol, "CP_NMEA2000", B(G_IOLink) | B(G_NMEA2000), E::Always, true, S::NMEA2000_Frames, V::Short, "1.000", R::NMEA2000, Plain,
   Ch_Plain, "", BS::None, false, false, GSDML_Converter, Up("Qalvex - CF52425 Ethernet Update", "0x1F7", "Sfw52425.sim")},
  {dmPROFINET, F::Single_Protocol, "CP_PROFINET", B(G_IOLink) | B(G_PROFINET), E::None, true, S::PROFINET, V::Long, "1.018", R::PROFINET, Plain_STM32_IMXRT,
   Ch_PROFINET, "", BS::None, false, false, GSDML_Converter, Up("Qalvex - CF52426 Ethernet Update", "0x1F8", "Sfw52426.sim")},
  {dmSNMPManager, F::Single_Protocol, "CP_SNMP_Manager", B(G_IOLink) | B(G_SNMP_Manager), E::None, true, S::None, V::Long, "1.000", R::None, 0,
   Ch_Plain, "", BS::None, false, false, GSDML_Converter, Update_Default},
  {dmSNMPAgent, F::Single_Protocol, "CP_SNMP_Agent", B(G_IOLink) | B(G_SNMP_Agent), E::None, true, S::SNMP_Agent, V::Long, "1.000", R::SNMP_Agent, Plain,
   Ch_User_Positions, "", BS::None, false, false, GSDML_Converter, Up("Qalvex - CF52428 Ethernet Update", "0x1FA", "Sfw52428.sim")},
  {dmEtherCATSlave, F::Single_Protocol, "CP_EtherCAT_Slave", B(G_IOLink) | B(G_EtherCAT_Slave), E::Always, true, S::EtherCAT, V::Long, "1.000", R::EtherCAT_Slave, Plain,
   Ch_EtherCAT, "", BS::None, false, false, GSDML_Converter, Up("Qalvex - CF52429 Ethernet Update", "0x4A7", "Sfw52429.sim")},
  {dmXFamily, F::X_Family, "", Multi_Protocol_Groups | B(G_EtherCAT_Slave), E::By_Protocol, true, S::Protocol_Choice, V::None, "1.007", R::X_Family, Plain_STM32_IMXRT,
   Ch_Plain, "", BS::None, false, false, "GSDML-V2.31-Qalvex-GW52X", Update_None},
  {dmXFamilyPartner, F::X_Partner, "", Multi_Protocol_Groups | B(G_EtherCAT_Slave), E::By_Protocol, false, S::Protocol_Choice, V::None, "1.007", R::X_Family, Plain_STM32_IMXRT,
   Ch_Plain, "", BS::None, false, false, "GSDML-V2.31-Mivano-QZORA", Update_None},
  {dmIOHub, F::IO_Hub, "", Multi_Protocol_Groups, E::By_Protocol, false, S::Protocol_Choice, V::None, "1.007", R::IO_Hub, Plain_STM32_IMXRT,
   Ch_Plain, "", BS::None, false, false, "GSDML-V2.31-Qalvex-GW52HUB", Update_None},
}};
// clang-format on

const Model_Traits& Traits_Of(int model) {
  // Relies on Model_Traits_Table being in Model_Table row order, since the row found by
  // Model_Index is used as its index.
  const int i = Model_Index(model);
  return i < 0 ? No_Model : Model_Traits_Table[static_cast<size_t>(i)];
}

Model_Family Family_Of(int model) { return Traits_Of(model).family; }
bool Is_Single_Protocol(int model) { return Family_Of(model) == Model_Family::Single_Protocol; }
bool Is_X_Family(int model) {
  const Model_Family f = Family_Of(model);
  return f == Model_Family::X_Family || f == Model_Family::X_Partner;
}
// True for the X family, its partner edition and the IO hub.
bool Is_Protocol_Choice_Model(int model) { return Is_X_Family(model) || Is_IO_Hub(model); }
bool Is_IO_Hub(int model) { return Family_Of(model) == Model_Family::IO_Hub; }
bool Is_Partner_Edition(int model) { return Family_Of(model) == Model_Family::X_Partner; }

// Only the X family and its partner edition depend on the protocol: 1 to 4 select their
// Ch_Fieldbus row, e.g. 3 gives Ch_User_Positions. Zero, negative or larger values give the plain
// row, and other models ignore the protocol.
const Channel_Editor_Traits& Channel_Editor_Of(int model, int protocol) {
  if (!Is_X_Family(model)) return Traits_Of(model).channel_editor;
  const bool known = protocol > 0 && protocol < static_cast<int>(std::size(Ch_Fieldbus));
  return Ch_Fieldbus[known ? static_cast<size_t>(protocol) : 0];
}

// The list always follows the order Plain, ESP32, STM32, IMXRT, whatever the bit order. Example:
// model 3 gives Plain, STM32, IMXRT; a model whose mask is 0 gives an empty list.
std::vector<Chip_Family> Chip_Families_Of(int model) {
  std::vector<Chip_Family> out;
  const uint8_t chips = Traits_Of(model).chips;
  for (Chip_Family f : {Chip_Family::Plain, Chip_Family::ESP32, Chip_Family::STM32, Chip_Family::IMXRT})
    if (chips & Chip_Bit(f)) out.push_back(f);
  return out;
}

bool Has_Group(int model, Param_Group group) {
  // The range is checked before Group_Bit is called, so group 0 and anything above
  // Param_Group_Count are false.
  if (group < 1 || group > Param_Group_Count) return false;
  const uint32_t bit = Group_Bit(group);
  if (Common_Groups & bit) return true;
  const Model_Traits& t = Traits_Of(model);
  // G_Ethernet depends only on the Ethernet panel, not the group mask; e.g. dmModbusTCPMaster has
  // E::None and so lacks it.
  if (group == G_Ethernet) return t.ethernet != Ethernet_Panel::None;
  return (t.groups & bit) != 0;
}
