#pragma once
// What identifies a gateway model: software code, description, version-check
// code, device code, PROFINET device id, About-dialog version and manual code,
// the X-family device variants and the protocol choices of the multi-protocol
// family. No lookup fails: unknown models give empty texts, unknown variant
// names index 0, unknown protocol texts code 0. Text comparisons are exact
// (case-sensitive, no trimming).

#include <array>
#include <cstdint>
#include <string>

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

// PROFINET device id of Device_Model: 0..18 "0x01E8".."0x01FA", 10000 and
// 11000 "0x01E8", anything else "".
std::string Get_PN_Device_ID();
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
// I/O hub variant name -> 0 for every text.
int Str_To_HUB_Model(const std::string& name);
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
