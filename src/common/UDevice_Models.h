#pragma once
// What identifies a gateway model: software code, description, version-check
// code, device code, PROFINET device id, About-dialog version and manual code,
// the X-family device variants and the protocol choices of the multi-protocol
// family; and what each model has: the traits table (Model_Traits_Table,
// Traits_Of) at the end of this header, which every per-model decision asks. No lookup fails: unknown models give empty texts, unknown variant
// names index 0, unknown protocol texts code 0. Text comparisons are exact
// (case-sensitive, no trimming).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

enum TDeviceModel : int32_t {
  dmModbusMaster = 0,
  dmModbusSlave = 1,
  dmModbusTCPMaster = 2,
  dmModbusTCPSlave = 3,
  dmBACnetMaster = 4,
  dmBACnetSlave = 5,
  dmCAN = 6,
  dmCANopen = 7,
  dmDeviceNetMaster = 8,
  dmDeviceNetSlave = 9,
  dmEtherNetIPMaster = 10,
  dmEtherNetIP = 11,
  dmJ1939 = 12,
  dmMQTT = 13,
  dmNMEA0183 = 14,
  dmNMEA2000 = 15,
  dmPROFINET = 16,
  dmSNMPManager = 17,
  dmSNMPAgent = 18,
  dmEtherCATSlave = 19,
  dmXFamily = 10000,
  dmXFamilyPartner = 11000,
  dmIOHub = 20000,
};

// Named numbers of the multi-protocol models (the single-protocol models are
// 0..19 of TDeviceModel).
inline constexpr int32_t Model_X_Family = dmXFamily;
inline constexpr int32_t Model_X_Partner = dmXFamilyPartner;
inline constexpr int32_t Model_IO_Hub = dmIOHub;

// Fieldbus protocol of the X family, its partner edition and the I/O hub
// (ParGen.xml key Select_Protocol_Select_Protocol, stored as text).
enum TSlaveProtocol : uint8_t {
  spNone = 0,
  spPROFINET = 1,
  spEtherNetIP = 2,
  spModbusTCP = 3,
  spEtherCAT = 4,
};

// IIoT protocol of the same models (key Select_IIoT_Protocol_Select_IIoT_Protocol).
enum TIIoTProtocol : uint8_t {
  iotNone = 0,
  iotMQTT = 1,
  iotOPCUAClient = 2,
  iotOPCUAServer = 3,
};

// The 23 models in table order (0..19, 10000, 11000, 20000).
extern const std::array<int32_t, 23> Model_Table;
// One entry per model of Model_Table.
extern const std::array<const char*, 23> SW_Code_Table;
extern const std::array<const char*, 23> SW_Desc_Table;
// No entry for the partner edition (11000): 0..19, 10000, 20000.
extern const std::array<const char*, 22> Check_SW_Code_Table;
// No entry for model 19: 0..18, 10000, 11000, 20000.
extern const std::array<const char*, 22> Device_Code_Table;

// Index of `model` in Model_Table, or -1 for a number that is no model.
int Model_Index(int model);

// Per-model texts; an unknown model (or one without an entry) gives "".
std::string Get_SW_Code(int model);
std::string Get_SW_Desc(int model);
std::string Get_Check_SW_Code(int model);  // version-check code; "" for 11000
std::string Get_SW_Version(int model);     // About dialog, e.g. "1.001" for 12
std::string Get_Manual_Code(int model);    // About dialog, e.g. "DM52422"; "" for 11000

// Device code of Device_Model: 0..18 their entry, 10000 "GW52X", 11000
// "Q-ZORA", 20000 and above "GW52-HUB", anything else "".
void Get_Device_Code(std::string& code);
std::string Get_Device_Code();
// The same for `model`.
std::string Device_Code_Of(int model);

// PROFINET device id of Device_Model: 0..18 "0x01E8".."0x01FA", 10000 and
// 11000 "0x01E8", anything else "".
std::string Get_PN_Device_ID();
// The same for `model`.
std::string PN_Device_ID_Of(int model);
// X-family variant index 0..7 -> id; any other index "0x52C".
std::string Get_PN_Device_ID_X(int index);
// I/O hub: "0x581" whatever the index.
std::string Get_PN_Device_ID_HUB(int index);

// X-family variant names (index 0..7) and the partner-edition names.
extern const std::array<const char*, 8> X_Model_Names;
extern const std::array<const char*, 8> X_Partner_Model_Names;
// The I/O hub's single variant.
extern const char* const HUB_Model_Name;

// Variant name (X-family or partner-edition name) -> 0..7; other texts 0.
int Str_To_X_Model(const std::string& name);
// Stored protocol texts -> codes; other texts 0.
uint8_t Str_To_Slave_Protocol(const std::string& text);
uint8_t Str_To_IIoT_Protocol(const std::string& text);

// Caption, software code and description of a model as the main window shows
// them. Models 0..19: "Qalvex - Configurator " + code + " - " + description
// without " - Converter" + " "; 10000, 11000 and 20000 have fixed captions.
// Any other model: all three empty.
struct Model_Captions {
  std::string caption;
  std::string code;
  std::string desc;
};
Model_Captions Get_Model_Captions(int model);

// Sets Main_Caption, SW_Code and SW_Desc from Device_Model.
void Set_Model_Captions();

// ---------------------------------------------------------------------------
// Model traits: what each model has, kept in one table (Model_Traits_Table).
// Every per-model decision of the program (parameter groups and panels, the
// checks, the steps of the main window, the IO-Link channel editor's rules,
// the image recipes, the update job, the exports) asks this table instead of
// testing model numbers.

enum class Model_Family : uint8_t {
  None,             // a number that is no model
  Single_Protocol,  // 0..19: IO-Link master and one fixed protocol
  X_Family,         // 10000: fieldbus and IIoT protocol chosen in ParGen.xml
  X_Partner,        // 11000: the X family under the partner's brand
  IO_Hub,           // 20000: digital and analog inputs instead of IO-Link ports
};

// Parameter groups of ParGen.xml, in file order (numbers 1..29).
enum Param_Group : int {
  G_Device_Selection = 1,
  G_Ethernet_Connection,
  G_IOLink,
  G_Ethernet,
  G_Modbus_Master,
  G_Modbus_Slave,
  G_Modbus_TCP_Master,
  G_Modbus_TCP_Slave,
  G_BACnet_Master,
  G_BACnet_Slave,
  G_CAN,
  G_CANopen,
  G_DeviceNet_Master,
  G_DeviceNet_Slave,
  G_EtherNetIP,
  G_J1939,
  G_MQTT,
  G_WiFi,
  G_TLS,
  G_NTP,
  G_NMEA2000,
  G_PROFINET,
  G_SNMP_Manager,
  G_SNMP_Agent,
  G_EtherCAT_Slave,
  G_OPC_UA_Client,
  G_OPC_UA_Server,
  G_WebServer,
  G_PLC,
  Param_Group_Count = G_PLC
};

// How the Ethernet panel (group G_Ethernet) appears.
enum class Ethernet_Panel : uint8_t {
  None,              // no Ethernet group: the protocol panel holds the addresses
  Always,            // always shown
  With_MSTP,         // shown only with the BACnet MS/TP type
  By_Protocol,       // shown when the protocol choice needs it (EtherCAT or MQTT)
};

// The middle steps of the main window (Step 4 onwards).
enum class Model_Steps : uint8_t {
  None,               // no step layout: the designed size is kept
  IOLink_Only,        // no step between the IO-Link access and the update
  Modbus_Master,      // "Set Access" of the Modbus master
  Modbus_TCP_Master,  // "Set Access" of the Modbus TCP master
  BACnet_Slave,
  CAN_Frames,
  J1939_Frames,
  NMEA2000_Frames,
  CANopen,
  MQTT,
  NMEA0183,
  PROFINET,
  SNMP_Agent,
  EtherCAT,
  Protocol_Choice,    // the steps follow the chosen fieldbus and IIoT protocols
};

// Chip families of the gateway hardware; each places the banks at its own
// gateway addresses. An image is built once per family of the model, in this
// order.
enum class Chip_Family { Plain, ESP32, STM32, IMXRT };

constexpr uint8_t Chip_Bit(Chip_Family f) { return static_cast<uint8_t>(1u << static_cast<int>(f)); }

// The configuration-image recipe of a model: which sections it builds into
// which banks.
enum class Image_Recipe : uint8_t {
  None,               // no image: nothing is built or written
  IOLink_Only,        // bank 2 holds the IO-Link section only
  Modbus_TCP_Slave,   // as IOLink_Only, with the Modbus table address of bank 2
  PROFINET,           // as IOLink_Only, with the fixed Modbus table address
  Modbus_Master,      // Modbus request table and IO-Link section in bank 2
  Modbus_TCP_Master,
  BACnet_Slave,
  CAN,
  CANopen,
  J1939,              // frame tables; bank 3 written empty, not in the update job
  NMEA2000,
  MQTT,               // MQTT section in bank 3
  SNMP_Agent,
  EtherCAT_Slave,     // EtherCAT section in bank 2, IO-Link section in bank 3
  X_Family,           // banks by the protocol choice
  IO_Hub,
};

// The IO-Link device-variant list of a single-protocol model.
enum class Variant_List : uint8_t {
  None,       // the multi-protocol models choose a device variant instead
  Short,      // the seven variants of the smaller hardware
  Long,       // the ten variants
  By_BACnet,  // long with BACnet/IP, short with BACnet MS/TP
};

// What the IO-Link channel editor does with the places of a channel's data
// for the protocol on the gateway's other side.
struct Channel_Editor_Traits {
  bool automatic_positions;        // the editor places every position itself
  bool positions_fixed_at_create;  // Position and Start Bit of the process-data, I/O options and events grids
                                   // read-only from the window's creation on
  bool parameter_positions_fixed;  // Position, Start Bit, Read Pos and Read Start Bit of the parameter grid
                                   // read-only
  bool parameter_positions_shown;  // the parameter grid shows its position columns
  bool parameter_on_cmd_shown;     // ... and its On CMD column
  bool parameter_wide_columns;     // ... with the wide widths of its right-hand columns
};

// The BACnet type choice of a model (BACnet/IP or MS/TP), which selects its
// IO-Link variants, its update job and its EDE file.
enum class BACnet_Side : uint8_t {
  None,
  Master,  // key BACnet_Master_Type
  Slave,   // key BACnet_Type
};

// The update job of a single-protocol model: the updater's title, the
// product id the gateway must carry and the base firmware; and the serial
// variant of the update dialog.
struct Update_Traits {
  const char* title;
  const char* protection;
  const char* firmware;
  bool serial_updater;       // the serial variant runs the serial update program
  bool second_serial_texts;  // the serial panel takes the second of its two sets of texts
};

struct Model_Traits {
  int32_t model;
  Model_Family family;
  // Single-protocol models: the panel of the protocol in "Set Communication"
  // ("" for a model without panels).
  const char* protocol_panel;
  // Parameter groups of ParGen.xml that apply besides the ones of every model
  // (Ethernet connection, web server, PLC) and the Ethernet group, which
  // `ethernet` gives: bit g for group g.
  uint32_t groups;
  Ethernet_Panel ethernet;
  bool web_server_panel;       // "Web Server" panel shown
  Model_Steps steps;
  Variant_List variants;
  const char* pargen_version;  // version in the comment after ParGen.xml's root
  Image_Recipe recipe;
  uint8_t chips;               // Chip_Bit of every chip family the recipe builds
  // The IO-Link channel editor's rules (the X family and its partner edition
  // follow their chosen fieldbus instead: Channel_Editor_Of).
  Channel_Editor_Traits channel_editor;
  const char* extra_variant;   // an IO-Link variant listed after the others ("" none)
  BACnet_Side bacnet;
  bool own_ethernet_ports;     // the Ethernet panel's TCP and UDP ports are the user's; other models keep
                               // their defaults in ParGen.xml
  bool topic_keywords;         // the MQTT topic template offers its keywords (working mode 1)
  const char* gsdml_name;      // the first part of the GSDML file name
  Update_Traits update;        // single-protocol models (and numbers that are no model); null texts otherwise
};

constexpr uint32_t Group_Bit(Param_Group g) { return 1u << static_cast<int>(g); }

// One row per model of Model_Table, in the same order.
extern const std::array<Model_Traits, 23> Model_Traits_Table;

// The row of `model`; a number that is no model gives a row of family None
// with nothing (no groups, panels, steps or variants).
const Model_Traits& Traits_Of(int model);

Model_Family Family_Of(int model);
// 0..19.
bool Is_Single_Protocol(int model);
// The X family and its partner edition.
bool Is_X_Family(int model);
// The X family, its partner edition and the I/O hub: the models whose
// fieldbus and IIoT protocols are chosen in ParGen.xml.
bool Is_Protocol_Choice_Model(int model);
bool Is_IO_Hub(int model);
bool Is_Partner_Edition(int model);

// The IO-Link channel editor's rules for `model` with the fieldbus protocol
// `protocol` chosen in ParGen.xml (TSlaveProtocol): the X family and its
// partner edition by the protocol (another number counts as none), every
// other model by its own row.
const Channel_Editor_Traits& Channel_Editor_Of(int model, int protocol);

// Chip families the recipe of `model` builds, in building order (none for a
// model without a recipe).
std::vector<Chip_Family> Chip_Families_Of(int model);

// True when `model` writes and reads parameter group `group`. The Ethernet
// connection, web server and PLC groups apply to every number.
bool Has_Group(int model, Param_Group group);
