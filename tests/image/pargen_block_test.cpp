// Communication parameters of ParGen.xml into the parameter block and the
// connection records: values and defaults at their offsets, for every
// single-protocol model and the groups shared with the multi-protocol family.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "image/Image_ParGen.h"
#include "image/MQTT_Section.h"
#include "image/Protocol_Sections.h"
#include "image/USaveBincc.h"
#include "image/support/Image_Test_Project.h"
#include "parameters/ParGen_File.h"
#include "parameters/ParGen_Open.h"
#include "platform/Messages.h"
#include "common/UComon.h"

using imagetest::Test_Project;
using imagetest::U32_At;

namespace {

using Keys = std::vector<std::pair<std::string, std::string>>;

// One row of the table-driven test: the model the project is built for, the ParGen.xml keys
// written for it, and the bytes expected in bank1.bin from offset on. Only bytes.size() bytes are
// compared, so a row says nothing about the fields next to its own.
struct Case {
  const char* what;
  int model;
  Keys keys;
  uint32_t offset;
  std::vector<uint8_t> bytes;
};

// Rows are grouped by model. An empty key list still writes a ParGen.xml through Build_Bank1, so
// such rows check the defaults of missing keys, not a project without a file. Integers are stored
// little-endian: 115200 is 0x0001C200 and appears as 00 C2 01 00. The PROFINET diagnostic field
// holds the address plus 1, so 1430 becomes 1431, 0x0597, stored as 97 05.
const std::vector<Case> Cases = {
    // Model 0 with a file holding only the root: every Missing value.
    {"RTU master bit rate default 115200", 0, {}, 0x190, {0x00, 0xC2, 0x01, 0x00}},
    {"RTU master RS485, default flags", 0, {}, 0x061, {0x00}},
    {"RTU master no parity", 0, {}, 0x1A8, {0x00}},
    {"RTU master one stop bit", 0, {}, 0x1AE, {0x00}},
    {"RTU master 8 data bits", 0, {}, 0x1B4, {0x08}},
    {"RTU master time-out 1000", 0, {}, 0x020, {0xE8, 0x03, 0x00, 0x00}},
    {"RTU master cycle 100", 0, {}, 0x024, {0x64, 0x00, 0x00, 0x00}},
    {"Ethernet IP default", 0, {}, 0x028, {192, 168, 0, 10}},
    {"Ethernet mask default", 0, {}, 0x02C, {255, 255, 255, 0}},
    {"Ethernet no gateway without EN_GAT", 0, {}, 0x030, {255, 255, 255, 255}},
    {"Ethernet gateway default with EN_GAT", 0, {{"Ethernet_EN_GAT", "1"}}, 0x030, {192, 168, 0, 1}},
    {"Ethernet gateway keys", 0,
     {{"Ethernet_GAT1", "10"}, {"Ethernet_GAT2", "1"}, {"Ethernet_GAT3", "2"}, {"Ethernet_GAT4", "254"},
      {"Ethernet_EN_GAT", "1"}},
     0x030, {10, 1, 2, 254}},
    {"octet 255, the largest a byte holds", 0, {{"Ethernet_IP1", "255"}}, 0x028, {255, 168, 0, 10}},
    {"bit-rate index 3", 0, {{"ModbusM_BAUDRATE", "3"}}, 0x190, {0x80, 0x25, 0x00, 0x00}},
    // "-1": the window's list without a selection (an index outside the list,
    // or one that is not a number, stops the build: see below).
    {"bit-rate list without a selection", 0, {{"ModbusM_BAUDRATE", "-1"}}, 0x190, {0x80, 0x25, 0x00, 0x00}},
    {"bit-rate index blank", 0, {{"ModbusM_BAUDRATE", ""}}, 0x190, {0x00, 0xC2, 0x01, 0x00}},
    {"two stop bits stored as 2", 0, {{"ModbusM_STOPBITS", "1"}}, 0x1AE, {0x02}},
    {"RS232", 0, {{"ModbusM_SERIAL", "0"}}, 0x061, {0x01}},
    {"even parity", 0, {{"ModbusM_PARITY", "2"}}, 0x1A8, {0x02}},
    // Model 1
    {"RTU slave RS232", 1, {{"MODBUS_SLAVE_SERIAL", "0"}}, 0x061, {0x01}},
    {"RTU slave RS485", 1, {{"MODBUS_SLAVE_SERIAL", "1"}}, 0x061, {0x00}},
    {"RTU slave input register off", 1, {{"MODBUS_SLAVE_READ_INPUT_REGISTER", "0"}}, 0x061, {0x40}},
    {"RTU slave end-of-line resistor", 1,
     {{"MODBUS_SLAVE_PARITY", "1"}, {"MODBUS_SLAVE_READ_END_LINE_RES", "1"}}, 0x1A8, {0x81}},
    {"RTU slave id default 10", 1, {}, 0x018, {0x0A, 0x00, 0x00, 0x00}},
    // Model 2
    {"TCP master IP default", 2, {}, 0x028, {192, 168, 0, 5}},
    {"TCP master time-out", 2, {{"Modbus_TCP_Master_TimeOut", "250"}}, 0x020, {0xFA, 0x00, 0x00, 0x00}},
    {"TCP master cycle default", 2, {}, 0x024, {0x64, 0x00, 0x00, 0x00}},
    // Model 3
    {"TCP slave port default 502 twice", 3, {}, 0x036, {0xF6, 0x01, 0xF6, 0x01}},
    {"TCP slave port 5020 twice", 3, {{"Modbus_TCP_Slave_Port", "5020"}}, 0x036, {0x9C, 0x13, 0x9C, 0x13}},
    {"TCP slave input register off", 3, {{"Modbus_TCP_Slave_Read_Input_Register", "0"}}, 0x061, {0x40}},
    // Model 5
    {"BACnet/IP port default", 5, {}, 0x03A, {0xC0, 0xBA}},
    {"BACnet/IP station name default", 5, {}, 0x050,
     {'d', 'e', 'v', 'i', 'c', 'e', 'n', 'a', 'm', 'e', '1', 0, 0, 0, 0, 0}},
    {"BACnet/IP station name cut at 15", 5, {{"BACnet_NAME_STA", "ABCDEFGHIJKLMNOPQRS"}}, 0x050,
     {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 0}},
    {"BACnet/IP device instance default", 5, {}, 0x134, {0x01, 0x00, 0x00, 0x00}},
    {"BACnet/IP flags", 5, {{"BACnet_EN_BBMD", "1"}, {"BACnet_EN_FDR", "1"}}, 0x564, {0x03, 0, 0, 0}},
    {"BACnet/IP address group", 5, {{"BACnet_IP4", "77"}}, 0x028, {192, 168, 0, 77}},
    {"MS/TP bit rate default", 5, {{"BACnet_Type", "1"}}, 0x190, {0x00, 0xC2, 0x01, 0x00}},
    {"MS/TP bit rate index 4", 5, {{"BACnet_Type", "1"}, {"BACnet_Ser_Baudrate", "4"}}, 0x190,
     {0x00, 0x2C, 0x01, 0x00}},
    {"MS/TP odd parity stored as 2", 5, {{"BACnet_Type", "1"}, {"BACnet_Ser_Parity", "1"}}, 0x1A8, {0x02}},
    {"MS/TP even parity", 5, {{"BACnet_Type", "1"}, {"BACnet_Ser_Parity", "2"}}, 0x1A8, {0x02}},
    {"MS/TP id, max master, info frames", 5,
     {{"BACnet_Type", "1"}, {"BACnet_Ser_ID", "12"}}, 0x100, {0x0C, 0x01, 0x01}},
    {"MS/TP network default", 5, {{"BACnet_Type", "1"}}, 0x10E, {0x01, 0x00}},
    {"MS/TP keeps the Ethernet address", 5, {{"BACnet_Type", "1"}, {"BACnet_IP4", "77"}}, 0x028,
     {192, 168, 0, 10}},
    {"MS/TP max master and info frames", 5,
     {{"BACnet_Type", "1"}, {"BACnet_Ser_Max_Master", "127"}, {"BACnet_Ser_Max_Info_Frames", "5"}}, 0x100,
     {0x00, 0x7F, 0x05}},
    {"MS/TP device instance", 5, {{"BACnet_Type", "1"}, {"BACnet_Ser_DEV_IDE", "4194302"}}, 0x12C,
     {0xFE, 0xFF, 0x3F, 0x00}},
    {"MS/TP network", 5, {{"BACnet_Type", "1"}, {"BACnet_Ser_Network", "65534"}}, 0x10E, {0xFE, 0xFF}},
    {"MS/TP station name", 5, {{"BACnet_Type", "1"}, {"BACnet_Ser_NAME_STA", "mstp"}, {"BACnet_NAME_STA", "ip"}},
     0x050, {'m', 's', 't', 'p', 0}},
    {"MS/TP does not read the BACnet/IP instance", 5, {{"BACnet_Type", "1"}, {"BACnet_DEV_IDE", "9"}}, 0x134,
     {0, 0, 0, 0}},
    {"BACnet without a type reads no port", 5, {{"BACnet_Type", "-1"}, {"BACnet_PORT", "47809"}}, 0x03A, {0x00, 0x00}},
    {"BACnet without a type reads no name", 5, {{"BACnet_Type", "-1"}}, 0x050, std::vector<uint8_t>(16, 0)},
    {"BACnet without a type keeps the Ethernet address", 5, {{"BACnet_Type", "-1"}, {"Ethernet_IP4", "77"}}, 0x028,
     {192, 168, 0, 77}},
    // Model 6
    {"CAN index 3: both 62500", 6, {{"CAN_BAUDRATE", "3"}}, 0x000,
     {0x24, 0xF4, 0x00, 0x00, 0x24, 0xF4, 0x00, 0x00}},
    {"CAN default 1000000", 6, {}, 0x000, {0x40, 0x42, 0x0F, 0x00, 0x40, 0x42, 0x0F, 0x00}},
    // Model 7
    {"CANopen index 3: 100000, second copy stays", 7, {{"CANopen_BAUDRATE", "3"}}, 0x000,
     {0xA0, 0x86, 0x01, 0x00, 0x90, 0xD0, 0x03, 0x00}},
    {"CANopen node id default", 7, {}, 0x09C, {0x01, 0x00, 0x00, 0x00}},
    {"CANopen flags", 7, {{"CANopen_Set_Operational", "1"}, {"CANopen_Network_Start", "1"}}, 0x0A0,
     {0x03, 0, 0, 0}},
    {"CANopen delay default 10 s", 7, {}, 0x0A4, {0x10, 0x27, 0x00, 0x00}},
    {"CANopen delay 3 s", 7, {{"CANopen_Delay", "3"}}, 0x0A4, {0xB8, 0x0B, 0x00, 0x00}},
    {"CANopen SDO time-out default", 7, {}, 0x0A8, {0x10, 0x27, 0x00, 0x00}},
    // Model 9
    {"DeviceNet defaults", 9, {}, 0x000, {0x20, 0xA1, 0x07, 0x00, 0x90, 0xD0, 0x03, 0x00}},
    {"DeviceNet index 1", 9, {{"DNETS_BAUDRATE", "1"}}, 0x000, {0x90, 0xD0, 0x03, 0x00}},
    {"DeviceNet MAC id default", 9, {}, 0x01C, {0x0A, 0, 0, 0}},
    {"DeviceNet sizes default", 9, {}, 0x074, {0xC7, 0x01, 0, 0, 0xC7, 0x01, 0, 0}},
    // Model 11
    {"EtherNet/IP ports 44818", 11, {}, 0x036, {0x12, 0xAF, 0x12, 0xAF}},
    {"EtherNet/IP sizes", 11, {{"EtherNetIP_NB_Output", "100"}}, 0x074, {0xF0, 0x01, 0, 0, 0x64, 0, 0, 0}},
    {"EtherNet/IP address", 11, {{"EtherNetIP_IP3", "9"}}, 0x028, {192, 168, 9, 5}},
    // Model 12
    {"J1939 list without a selection gives 250000", 12, {{"J1939_BAUDRATE", "-1"}}, 0x000,
     {0x90, 0xD0, 0x03, 0x00, 0x90, 0xD0, 0x03, 0x00}},
    {"J1939 index 7", 12, {{"J1939_BAUDRATE", "7"}}, 0x000, {0x20, 0xA1, 0x07, 0x00, 0x20, 0xA1, 0x07, 0x00}},
    {"J1939 peer to peer", 12, {{"J1939_PEER_TO_PEER", "1"}}, 0x098, {0x01, 0, 0, 0}},
    {"J1939 device address", 12, {{"J1939_Device_ID", "37"}}, 0x01C, {0x25, 0, 0, 0}},
    // Model 15
    {"NMEA 2000 index 9", 15, {{"NMEA2000_BAUDRATE", "9"}}, 0x000, {0x40, 0x42, 0x0F, 0x00, 0x40, 0x42, 0x0F, 0x00}},
    {"NMEA 2000 peer to peer", 15, {{"NMEA2000_PEER_TO_PEER", "1"}}, 0x098, {0x01, 0, 0, 0}},
    // Model 16
    {"PROFINET port default", 16, {}, 0x068, {0xD0, 0x07}},
    {"PROFINET sizes without channels 0", 16, {}, 0x074, {0, 0, 0, 0, 0, 0, 0, 0}},
    {"PROFINET diagnostics at 0", 16, {{"PROFINET_ENABLE_DIAGNOSTIC", "1"}, {"PROFINET_DIAGNOSTIC_ADDRESS", "0"}},
     0x180, {0x01, 0, 0, 0}},
    {"PROFINET diagnostics off", 16, {{"PROFINET_DIAGNOSTIC_ADDRESS", "7"}}, 0x180, {0, 0, 0, 0}},
    // The field holds the address plus 1; without the diagnostics it is 0
    // (a missing address with the diagnostics on is refused: see below). The
    // largest address the window takes: the output bytes (1438) less 8.
    {"PROFINET diagnostics off", 16, {{"PROFINET_DIAGNOSTIC_ADDRESS", "7"}}, 0x180, {0, 0, 0, 0}},
    {"PROFINET diagnostic address largest", 16,
     {{"PROFINET_ENABLE_DIAGNOSTIC", "1"}, {"PROFINET_DIAGNOSTIC_ADDRESS", "1430"}}, 0x180, {0x97, 0x05, 0, 0}},
    // The type is an item of the window's list in any letter case; with
    // blanks around it is none of them, as the window shows it.
    {"PROFINET extended diagnostics", 16, {{"PROFINET_DIAGNOSTIC_TYPE", "eXtended"}}, 0x638, {0x01, 0, 0, 0}},
    {"PROFINET name default", 16, {}, 0x3F4, {'d', 'e', 'v', 'i', 'c', 'e', 'n', 'a', 'm', 'e', '1', 0}},
    // Model 18
    {"SNMPv3 without security level", 18, {{"SNMP_Agent_VERSION3", "1"}}, 0x5AC, {0x04, 0x00, 0, 0}},
    {"SNMPv3 user still read", 18, {{"SNMP_Agent_VERSION3", "1"}, {"SNMP_Agent_VER3_USER", "op"}}, 0x5B0,
     {'o', 'p', 0}},
    {"SNMPv3 user not read without v3", 18, {{"SNMP_Agent_VER3_USER", "op"}}, 0x5B0, {0, 0, 0}},
    {"SNMPv3 SHA and AES", 18,
     {{"SNMP_Agent_VERSION3", "1"},
      {"SNMP_Agent_VER3_SECURITY_LEVEL", "Authority Privacy"},
      {"SNMP_Agent_VER3_AUTHORITY_MODE", " sha"},
      {"SNMP_Agent_VER3_PRIVACY_MODE", "AES"}},
     0x5AC, {0xB4, 0x02, 0, 0}},
    {"SNMPv3 authentication only, MD5", 18,
     {{"SNMP_Agent_VERSION3", "1"}, {"SNMP_Agent_VER3_SECURITY_LEVEL", "Authority NoPrivacy"}}, 0x5AC,
     {0x54, 0x00, 0, 0}},
    {"SNMPv3 pass phrases in their own fields", 18,
     {{"SNMP_Agent_VERSION3", "1"},
      {"SNMP_Agent_VER3_SECURITY_LEVEL", "Authority Privacy"},
      {"SNMP_Agent_VER3_AUTHORITY", "auth-phrase-0123456"},
      {"SNMP_Agent_VER3_PRIVACY", "priv"}},
     0x5C4,
     {'a', 'u', 't', 'h', '-', 'p', 'h', 'r', 'a', 's', 'e', '-', '0', '1', '2', 0,  // 15 characters
      'p', 'r', 'i', 'v', 0}},
    {"SNMPv3 authentication only reads no privacy phrase", 18,
     {{"SNMP_Agent_VERSION3", "1"},
      {"SNMP_Agent_VER3_SECURITY_LEVEL", "Authority NoPrivacy"},
      {"SNMP_Agent_VER3_PRIVACY", "priv"},
      {"SNMP_Agent_VER3_PRIVACY_MODE", "AES"}},
     0x5D4, {0, 0, 0, 0}},
    {"SNMP v1 and v2", 18, {{"SNMP_Agent_VERSION1", "1"}, {"SNMP_Agent_VERSION2", "1"}}, 0x5AC, {0x03, 0, 0, 0}},
    {"SNMP contact of 16 characters", 18, {{"SNMP_Agent_Contact", "0123456789ABCDEFGH"}}, 0x740,
     {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'A', 'B', 'C', 'D', 'E', 'F', 0}},
    // Model 19
    {"EtherCAT name default", 19, {}, 0x050, {'d', 'e', 'v', 'i', 'c', 'e', 'n', 'a', 'm', 'e', '1', 0}},
    // Network connection and web server, every model
    {"DNS off keeps zeros", 12,
     {{"Eth_Conn_Enable_DNS", "0"}, {"Eth_Conn_Primary_DNS1", "1"}, {"Eth_Conn_Secondary_DNS1", "1"}}, 0x58C,
     {0, 0, 0, 0}},
    {"primary DNS", 12,
     {{"Eth_Conn_Enable_DNS", "1"},
      {"Eth_Conn_Primary_DNS1", "1"},
      {"Eth_Conn_Primary_DNS2", "2"},
      {"Eth_Conn_Primary_DNS3", "3"},
      {"Eth_Conn_Primary_DNS4", "4"}},
     0x58C, {1, 2, 3, 4}},
    {"secondary DNS", 12,
     {{"Eth_Conn_Enable_DNS", "1"},
      {"Eth_Conn_Secondary_DNS1", "9"},
      {"Eth_Conn_Secondary_DNS2", "9"},
      {"Eth_Conn_Secondary_DNS3", "9"},
      {"Eth_Conn_Secondary_DNS4", "10"}},
     0x53C, {9, 9, 9, 10}},
    // The Wi-Fi DHCP box, which the window always clears, is read from the file.
    {"DHCP flags", 3, {{"Eth_Conn_DHCP_Cable", "1"}, {"Eth_Conn_DHCP_WiFi", "1"}}, 0x4E8, {0x03, 0x00}},
    {"device name with U+0141", 3, {{"Eth_Conn_Device_Name", "\xC5\x81" "odz"}}, 0x514, {0x41, 'o', 'd', 'z', 0}},
    {"web user cut at 7", 9, {{"WebServer_Username", "administrator"}}, 0x724,
     {'a', 'd', 'm', 'i', 'n', 'i', 's', 0}},
    {"PLC remote", 0, {{"PLC_ENABLE", "1"}, {"PLC_TYPE", "Remote"}}, 0x6DC,
     {0x00, 0x00, 0x0E, 0x00, 0x02, 0, 0, 0}},
    {"PLC off", 0, {{"PLC_ENABLE", "0"}, {"PLC_TYPE", "Remote"}}, 0x6DC, {0, 0, 0, 0, 0, 0, 0, 0}},
    {"PLC local + remote", 18, {{"PLC_ENABLE", "1"}, {"PLC_TYPE", "Local + Remote"}}, 0x6E0, {0x03, 0, 0, 0}},
    {"PLC of the multi-protocol family", 10000, {{"PLC_ENABLE", "1"}, {"PLC_TYPE", "Local"}}, 0x6DC,
     {0x00, 0x00, 0x3A, 0x70, 0x01, 0, 0, 0}},
    {"PLC of the hub", 20000, {{"PLC_ENABLE", "1"}}, 0x6DC, {0x00, 0x00, 0x3A, 0x70}},
};

// Writes the keys as the project's ParGen.xml, builds the image in memory, saves the bank files
// and returns bank1.bin. It uses EXPECT rather than ASSERT, so a failed build still returns
// whatever bank1.bin holds and the caller decides what to do. Callers that ignore the result use
// it only for what the build leaves in image globals such as Receive_Timeout or MQTT_Conf.
std::vector<uint8_t> Build_Bank1(int model, const Keys& keys, Test_Project& project) {
  project.Write_ParGen(keys);
  // The recorder spans both calls, and its last message is attached to either failed expectation
  // so the build's own reason shows in the test output.
  plat::Message_Recorder rec;
  EXPECT_TRUE(Create_Bin_Memory()) << rec.last();
  EXPECT_TRUE(Save_Bin_Files()) << rec.last();
  return project.Bin("bank1.bin");
}

}  // namespace

// Each row gets a fresh Test_Project of its model, so no file or record left by an earlier row
// reaches the next one.
TEST(ParGen_Block, Values_And_Defaults_Reach_Their_Offsets) {
  for (const Case& c : Cases) {
    SCOPED_TRACE(std::string(c.what) + " (model " + std::to_string(c.model) + ")");
    Test_Project project(c.model);
    const auto b1 = Build_Bank1(c.model, c.keys, project);
    // A failed build or a bank of another size would make the slice below read past the vector's
    // end. ADD_FAILURE with continue reports the row and moves on, where an ASSERT would end the
    // whole loop at the first bad row.
    if (b1.size() != 2048u) {
      ADD_FAILURE() << "bank1.bin holds " << b1.size() << " bytes";
      continue;
    }
    // Compares only the row's bytes; the rest of the bank is covered by the checksum line below
    // and by the one-key-change test.
    EXPECT_EQ(std::vector<uint8_t>(b1.begin() + c.offset, b1.begin() + c.offset + c.bytes.size()), c.bytes);
    // The last four bytes of the bank, at 2044 (0x7FC), hold the checksum. The stored value is
    // compared with imagetest::Sum_2044 over the same bank, so each row also checks that the sum
    // was closed after its field was written.
    EXPECT_EQ(U32_At(b1, 2044), imagetest::Sum_2044(b1));
  }
}

// Builds one project twice, once with an empty ParGen.xml and once with a single key. Every byte
// below the checksum outside the key's field must stay equal, at least one byte inside it must
// differ, and the stored checksum must differ.
TEST(ParGen_Block, One_Changed_Key_Changes_Only_Its_Field_And_The_Checksum) {
  struct Diff_Case {
    int model;
    const char* key;
    const char* value;
    // Half-open range [first, end). Eth_Conn_Device_Name spans 0x514 to 0x534, 32 bytes.
    // Modbus_TCP_Slave_Port spans 0x036 to 0x03A, four bytes, because the port is written twice.
    uint32_t first, end;  // the key's field
  };
  // One key per model. Each value is chosen to differ from that key's default, or field_changed
  // would stay false.
  const std::vector<Diff_Case> cases = {
      {0, "ModbusM_TIMEOUT", "2000", 0x020, 0x024},
      {1, "MODBUS_SLAVE_IDDEVICE", "3", 0x018, 0x01C},
      {2, "Modbus_TCP_Master_SM4", "128", 0x02C, 0x030},
      {3, "Modbus_TCP_Slave_Port", "503", 0x036, 0x03A},
      {5, "BACnet_DEV_IDE", "77", 0x134, 0x138},
      {6, "Eth_Conn_Device_Name", "gw-6", 0x514, 0x534},
      {7, "CANopen_IDDev", "5", 0x09C, 0x0A0},
      {9, "DNETS_NB_IN", "20", 0x074, 0x078},
      {11, "EtherNetIP_IP1", "10", 0x028, 0x02C},
      {12, "J1939_Device_ID", "5", 0x01C, 0x020},
      {13, "WebServer_Password", "pw", 0x72C, 0x734},
      {15, "NMEA2000_PEER_TO_PEER", "1", 0x098, 0x09C},
      {16, "PROFINET_NAME_STA", "plc-1", 0x3F4, 0x414},
      {18, "SNMP_Agent_Location", "hall", 0x750, 0x760},
      {19, "EtherCAT_Slave_Name", "slave-19", 0x050, 0x060},
  };
  // Both builds of a row share one Test_Project, so only ParGen.xml differs between them.
  for (const Diff_Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " (model " + std::to_string(c.model) + ")");
    Test_Project project(c.model);
    // Baseline with no keys, so every field holds its default.
    const auto base = Build_Bank1(c.model, {}, project);
    // Write_ParGen overwrites the baseline's file, so this build differs from base only by c.key.
    const auto changed = Build_Bank1(c.model, {{c.key, c.value}}, project);
    ASSERT_EQ(base.size(), 2048u);
    ASSERT_EQ(changed.size(), 2048u);
    // Set as soon as one byte inside the field differs; a short text such as "pw" changes only the
    // bytes it occupies.
    bool field_changed = false;
    // Stops at 0x7FC because the four checksum bytes after it are expected to change and are
    // checked on their own below.
    for (uint32_t i = 0; i < 0x7FC; ++i) {
      if (i >= c.first && i < c.end) field_changed |= base[i] != changed[i];
      else EXPECT_EQ(base[i], changed[i]) << "offset 0x" << std::hex << i;
    }
    EXPECT_TRUE(field_changed);
    // The sum of the first 0x7FC bytes must follow the field's change, so a build that writes a
    // field after closing the sum fails here.
    EXPECT_NE(U32_At(base, 0x7FC), U32_At(changed, 0x7FC));
  }
}

// Checks the records the build fills outside bank1's compared bytes: image::Receive_Timeout,
// BACnet_Desc_Limit, MQTT_Conf and EtherCAT_Slave_Conf, each read back after Build_Bank1 returns.
TEST(ParGen_Block, Connection_Records_Of_The_Protocol_Sections) {
  {
    Test_Project project(12);
    // J1939_TIMEOUT is given in seconds and stored in milliseconds: 5 becomes 5000.
    Build_Bank1(12, {{"J1939_TIMEOUT", "5"}}, project);
    EXPECT_EQ(image::Receive_Timeout, 5000u);
    // Rebuilding the same project without the key gives 0, so the earlier 5000 does not survive
    // into the next build.
    Build_Bank1(12, {}, project);
    EXPECT_EQ(image::Receive_Timeout, 0u);
  }
  {
    Test_Project project(5);
    // The key's value reaches the global unchanged: "1" gives 1.
    Build_Bank1(5, {{"BACnet_Desc_Chars_Limit", "1"}}, project);
    EXPECT_EQ(image::BACnet_Desc_Limit, 1);
  }
  {
    Test_Project project(13);
    // A partial MQTT and TLS key set. Fields without a key show the defaults: Mode 2, port 1883,
    // Time_Poll 10 and NTP poll 1000.
    Build_Bank1(13,
                {{"MQTT_Server_URL", "broker.local"},
                 {"MQTT_Keep_Alive", "60"},
                 {"TLS_Server_Auth_Certificate", "ca.pem"},
                 {"TLS_Client_Auth_Key_Password", "k3y"},
                 {"TLS_Client_CA_Certificate", "root.pem"}},
                project);
    // A reference to the global record, so every check reads what this build left.
    const image::TMQTT& m = image::MQTT_Conf;
    EXPECT_EQ(m.Mode, 2);
    EXPECT_EQ(m.Server_Address, "broker.local");
    EXPECT_EQ(m.Server_Port, 1883);
    EXPECT_EQ(m.Connect_Data.KeepAliveInterval, 60);
    EXPECT_EQ(m.Time_Poll, 10u);
    EXPECT_EQ(m.NTP_Server_Poll, 1000u);
    // TLS fields hold the text of the key, not the content of a file of that name.
    EXPECT_EQ(m.TLS_Server_Cert, "ca.pem");  // the name, not the file
    EXPECT_EQ(m.TLS_Client_Key_Pass, "k3y");
    EXPECT_EQ(m.TLS_CA_Cert, "");  // not read by this model
  }
  {
    // Every key of the MQTT, TLS and NTP group into its own field.
    Test_Project project(13);
    // One key per field of the group, each with a value unlike its default, so a key routed into
    // the wrong field shows as a mismatch below.
    Build_Bank1(13,
                {{"MQTT_Server_Port", "8883"},
                 {"MQTT_Client_ID", "client-1"},
                 {"MQTT_Clean_Session", "1"},
                 {"MQTT_WillFlag", "1"},
                 {"MQTT_Will_Topic_Name", "will/topic"},
                 {"MQTT_Will_Message", "gone"},
                 {"MQTT_Will_Retained", "1"},
                 {"MQTT_Will_QoS", "2"},
                 {"MQTT_PublishTopicConnection", "1"},
                 {"MQTT_Connection_Topic_Name", "conn/topic"},
                 {"MQTT_Connection_Message", "hello"},
                 {"MQTT_Connection_Retained", "1"},
                 {"MQTT_Username", "user"},
                 {"MQTT_Password", "secret"},
                 {"MQTT_ASync_Send_Time", "30"},
                 {"TLS_Enable", "1"},
                 {"TLS_En_Server_Auth", "1"},
                 {"TLS_En_Client_Auth", "1"},
                 {"TLS_Client_Auth_Certificate", "client.pem"},
                 {"TLS_Client_Auth_Key", "client.key"},
                 {"NTP_Server_URL", "pool.ntp.org"},
                 {"NTP_Poll_Time", "600"}},
                project);
    // The record of this second model-13 build, which replaced the one checked above.
    const image::TMQTT& m = image::MQTT_Conf;
    EXPECT_EQ(m.Server_Port, 8883);
    EXPECT_EQ(m.Connect_Data.ClientID, "client-1");
    EXPECT_EQ(m.Connect_Data.CleanSession, 1);
    EXPECT_EQ(m.Connect_Data.WillFlag, 1);
    EXPECT_EQ(m.Connect_Data.Will.TopicName, "will/topic");
    EXPECT_EQ(m.Connect_Data.Will.WillMessage, "gone");
    EXPECT_EQ(m.Connect_Data.Will.Retained, 1);
    EXPECT_EQ(m.Connect_Data.Will.QoS, 2);
    EXPECT_EQ(m.onconnectFlag, 1);
    EXPECT_EQ(m.onconnect.topicName, "conn/topic");
    EXPECT_EQ(m.onconnect.conn_message, "hello");
    EXPECT_EQ(m.onconnect.reteined, 1);
    // No key for the connection message's QoS is given, so it stays 0 while its neighbours take
    // their keys.
    EXPECT_EQ(m.onconnect.qos, 0);
    EXPECT_EQ(m.Connect_Data.Username, "user");
    EXPECT_EQ(m.Connect_Data.Password, "secret");
    // MQTT_ASync_Send_Time lands in Time_Poll: 30 here, against the default of 10 above.
    EXPECT_EQ(m.Time_Poll, 30u);
    EXPECT_EQ(m.TLS_Flag, 1u);
    EXPECT_EQ(m.TLS_Server_Authentication, 1u);
    EXPECT_EQ(m.TLS_Client_Authentication, 1u);
    EXPECT_EQ(m.TLS_Client_Cert, "client.pem");
    EXPECT_EQ(m.TLS_Client_Key, "client.key");
    EXPECT_EQ(m.NTP_Server_Address, "pool.ntp.org");
    EXPECT_EQ(m.NTP_Server_Poll, 600u);
  }
  {
    // Model 19, with the EtherCAT keys only.
    Test_Project project(19);
    // 192: the largest node address the window takes.
    Build_Bank1(19, {{"EtherCAT_Slave_Node_Address", "192"}, {"EtherCAT_Slave_Clear_Data", "1"}}, project);
    // Node_Address and Clear_Data take their keys; Revision_Number has none and stays 0.
    const image::TEtherCAT_Slave_Conf& e = image::EtherCAT_Slave_Conf;
    EXPECT_EQ(e.Node_Address, 192);
    EXPECT_EQ(e.Clear_Data, 1);
    EXPECT_EQ(e.Revision_Number, 0u);
    // The 14 bytes Eeprom_Config holds without an EEPROM key, the same ones the new-project test
    // below expects at the start of bank2.bin.
    const std::array<uint8_t, 14> def = {0x80, 0x0F, 0x00, 0xCC, 0x88, 0x13, 0xFF,
                                         0x00, 0x00, 0x00, 0x00, 0x80, 0x00, 0x00};
    EXPECT_EQ(e.Eeprom_Config, def);
  }
}

// Globals filled by one build must not leak into the next project when that project has no
// ParGen.xml. Each earlier project lives in its own block, and the following Test_Project writes
// no file. Create_Bin_Memory alone has to reset the record.
TEST(ParGen_Block, Project_Without_ParGen_Does_Not_Inherit_The_Previous_Projects_Records) {
  {
    Test_Project earlier(5);
    // Sets BACnet_Desc_Limit to 1 through the file.
    Build_Bank1(5, {{"BACnet_Desc_Chars_Limit", "1"}}, earlier);
    // ASSERT: without the 1 in place the check below would prove nothing.
    ASSERT_EQ(image::BACnet_Desc_Limit, 1);
  }
  {
    // Same model, but Write_ParGen is never called, so the project has no ParGen.xml.
    Test_Project without_file(5);
    ASSERT_TRUE(Create_Bin_Memory());
    // Must be back to 0, the new project's value, not the 1 left by the previous build.
    EXPECT_EQ(image::BACnet_Desc_Limit, 0);
  }
  {
    Test_Project earlier(15);
    // NMEA2000_TIMEOUT of 7 seconds gives 7000 ms.
    Build_Bank1(15, {{"NMEA2000_TIMEOUT", "7"}}, earlier);
    ASSERT_EQ(image::Receive_Timeout, 7000u);
  }
  {
    Test_Project without_file(15);
    ASSERT_TRUE(Create_Bin_Memory());
    // Reset to 0 for the project without a file, as for J1939 above.
    EXPECT_EQ(image::Receive_Timeout, 0u);
  }
}

// A project whose communication parameters were never confirmed (no
// ParGen.xml) builds with the values Set Communication's OK saves for a new
// project left unchanged, never with zeros.
TEST(ParGen_Block, Project_Without_ParGen_Builds_As_A_New_Project) {
  // A new-project check. bank names the saved file to read, and offset and bytes say where and
  // what to compare in it, so records outside bank1 are covered too.
  struct Case {
    const char* what;
    int model;
    const char* bank;
    uint32_t offset;
    std::vector<uint8_t> bytes;
  };
  // The MQTT section sits at the start of bank3.bin: mode 2 and send time 10 as 32-bit words, then
  // port 1883 (0x075B) at 12. The X family and the hub put 20 in the byte at 0x6E5; the X family
  // also writes 8 before it and 0xFF after it.
  const std::vector<Case> cases = {
      {"MQTT section: mode 2, send time 10", 13, "bank3.bin", 0, imagetest::Hex("02 00 00 00 0A 00 00 00")},
      {"MQTT section: server port 1883", 13, "bank3.bin", 12, imagetest::Hex("5B 07")},
      {"EtherCAT header: EEPROM bytes and node address 1", 19, "bank2.bin", 0,
       imagetest::Hex("80 0F 00 CC 88 13 FF 00 00 00 00 80 00 00 01 00")},
      {"EtherCAT slave name", 19, "bank1.bin", 0x050, imagetest::Hex("64 65 76 69 63 65 6E 61 6D 65 31 00")},
      {"J1939: a new project's address", 12, "bank1.bin", 0x028, {192, 168, 0, 10}},
      {"J1939: configuration version 1.001", 12, "bank1.bin", 0x66C, imagetest::Hex("31 2E 30 30 31 00")},
      {"X family: the first fieldbus of its list, PROFINET", 10000, "bank1.bin", 0x6E4, {8, 20, 0xFF}},
      {"X family: PROFINET's name of station", 10000, "bank1.bin", 0x3F4,
       imagetest::Hex("64 65 76 69 63 65 6E 61 6D 65 31 00")},
      {"I/O hub: PROFINET", 20000, "bank1.bin", 0x6E5, {20}},
  };
  // No Write_ParGen is called for these rows, so each project has no ParGen.xml.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " (model " + std::to_string(c.model) + ")");
    Test_Project project(c.model);
    plat::Message_Recorder rec;
    // && short-circuits, so Save_Bin_Files runs only after a successful Create_Bin_Memory. One
    // recorder serves both calls.
    ASSERT_TRUE(Create_Bin_Memory() && Save_Bin_Files()) << rec.last();
    // Reads exactly c.bytes.size() bytes from offset in the named bank.
    EXPECT_EQ(imagetest::Slice(project.Bin(c.bank), c.offset, c.bytes.size()), c.bytes);
    // The MQTT record of a new project also gets an NTP poll of 1000, as with a file that omits
    // the key.
    if (c.model == 13) EXPECT_EQ(image::MQTT_Conf.NTP_Server_Poll, 1000u);
  }
}

// The largest accepted values are stored multiplied by 1000. 255 s gives 255000 in bank1 at 0x0A4,
// and 100000 s gives 100000000 ms in Receive_Timeout. Any value past the bound, negative or not
// fitting 64 bits, stops the build with a message naming the key, the value as written and the
// bound.
TEST(ParGen_Block, Seconds_Times_1000_Up_To_The_Largest_The_Window_Takes) {
  // The window takes a delay up to 255 s and a time-out up to 100000 s;
  // the field holds them in milliseconds.
  Test_Project canopen(7);
  // A CANopen delay of 255, the largest the window takes.
  auto b1 = Build_Bank1(7, {{"CANopen_Delay", "255"}}, canopen);
  EXPECT_EQ(U32_At(b1, 0x0A4), 255000u);
  Test_Project j1939(12);
  // J1939 time-out of 100000 s, read back from the global rather than from the bank.
  Build_Bank1(12, {{"J1939_TIMEOUT", "100000"}}, j1939);
  EXPECT_EQ(image::Receive_Timeout, 100000000u);
  // One second more, a negative or the extremes of 64 bits stop the build;
  // so does the most seconds the field could hold in milliseconds.
  for (const char* value : {"100001", "-1", "4294967", "9223372036854775807", "-9223372036854775808"}) {
    SCOPED_TRACE(value);
    // Rewrites the same project's file, so each pass tests only its own value.
    j1939.Write_ParGen({{"J1939_TIMEOUT", value}});
    // A recorder per pass, so rec.last() is this build's message.
    plat::Message_Recorder rec;
    EXPECT_FALSE(Create_Bin_Memory());
    // The message quotes the value as written, so "-9223372036854775808" must appear in full.
    EXPECT_NE(rec.last().find("the key J1939_TIMEOUT, value = " + std::string(value) +
                              " (the field holds 0 to 100000)"),
              std::string::npos)
        << rec.last();
  }
  // A fresh model-7 project, since j1939 and canopen now hold other files.
  Test_Project canopen_again(7);
  // 256 is one past the largest delay; its message states 0 to 255.
  canopen_again.Write_ParGen({{"CANopen_Delay", "256"}});
  plat::Message_Recorder rec;
  EXPECT_FALSE(Create_Bin_Memory());
  EXPECT_NE(rec.last().find("the key CANopen_Delay, value = 256 (the field holds 0 to 255)"), std::string::npos)
      << rec.last();
}

// A value given where the key's declaration does not take it stops the build
// with one message: the window's own (Set Communication refuses the value
// at OK), then the file, the key, the value and what the key holds; nothing
// is written. Before, such a value became the key's default (or the list's
// fallback value) without a word.
TEST(ParGen_Block, A_Given_Value_Outside_Its_Declaration_Stops_The_Build) {
  // One refused file. The full message is built at 735 from the window's text, the file name, the
  // key's tail and a fixed ending.
  struct Refused {
    int model;
    Keys keys;
    const char* window;   // the window's message
    const char* message;  // the end of the message after "the key "
  };
  // Text that is no integer ("1.5", "5O2" with a letter O, "abc", "0x", "x") and blank text are
  // refused like out-of-range numbers. Modbus TCP ports exclude 10000, and BACnet ports exclude
  // 10000 and 10001, as their messages state.
  const std::vector<Refused> cases = {
      {0, {{"ModbusM_PARITY", "-1"}}, "Error Modbus Master!! Parity must be one of NONE, ODD or EVEN.",
       "ModbusM_PARITY, value = -1 (the field holds 0 to 2)."},
      {0, {{"ModbusM_STOPBITS", "2"}}, "Error Modbus Master!! Stop Bits must be one of 1 Stop Bits or 2 Stop Bits.",
       "ModbusM_STOPBITS, value = 2 (the field holds 0 to 1)."},
      {0, {{"ModbusM_TIMEOUT", ""}}, "Error Modbus Master!! TimeOut must be between 0 and 100000ms.",
       "ModbusM_TIMEOUT, value is blank (the field holds 0 to 100000)."},
      {0, {{"ModbusM_TIMEOUT", "100001"}}, "Error Modbus Master!! TimeOut must be between 0 and 100000ms.",
       "ModbusM_TIMEOUT, value = 100001 (the field holds 0 to 100000)."},
      {0, {{"Ethernet_IP1", "1.5"}}, "Error Ethernet!! IP Address 1 must be between 0 and 255.",
       "Ethernet_IP1, value = 1.5 (the field holds 0 to 255)."},
      {3, {{"Modbus_TCP_Slave_Port", "10000"}},
       "Error Modbus TCP Slave!! Port must be between 0 and 65535, and different from 10000.",
       "Modbus_TCP_Slave_Port, value = 10000 (the field holds 0 to 65535 except 10000)."},
      {3, {{"Modbus_TCP_Slave_Port", "5O2"}},
       "Error Modbus TCP Slave!! Port must be between 0 and 65535, and different from 10000.",
       "Modbus_TCP_Slave_Port, value = 5O2 (the field holds 0 to 65535 except 10000)."},
      {5, {{"BACnet_PORT", "10001"}},
       "Error BACnet!! PORT must be between 0 and 65535, and different from 10000 and 10001.",
       "BACnet_PORT, value = 10001 (the field holds 0 to 65535 except 10000 and 10001)."},
      {7, {{"CANopen_Delay", "abc"}}, "Error CANopen!! Delay must be between 0 and 255.",
       "CANopen_Delay, value = abc (the field holds 0 to 255)."},
      {12, {{"J1939_Device_ID", "0x"}}, "Error J1939!! Device ID J1939 must be between 0 and 255.",
       "J1939_Device_ID, value = 0x (the field holds 0 to 255)."},
      {16, {{"PROFINET_ENABLE_DIAGNOSTIC", "1"}, {"PROFINET_DIAGNOSTIC_ADDRESS", "x"}},
       "Error PROFINET!! Diagnosis Address must be between 0 and 1430.",
       "PROFINET_DIAGNOSTIC_ADDRESS, value = x (the field holds 0 to 1430)."},
      {16, {{"PROFINET_ENABLE_DIAGNOSTIC", "1"}, {"PROFINET_DIAGNOSTIC_ADDRESS", "-1"}},
       "Error PROFINET!! Diagnosis Address must be between 0 and 1430.",
       "PROFINET_DIAGNOSTIC_ADDRESS, value = -1 (the field holds 0 to 1430)."},
      // A missing address is read as -1 (diagnostics off), in the window too,
      // which refuses it with the diagnostics on.
      {16, {{"PROFINET_ENABLE_DIAGNOSTIC", "1"}}, "Error PROFINET!! Diagnosis Address must be between 0 and 1430.",
       "PROFINET_DIAGNOSTIC_ADDRESS is missing, read as -1 (the field holds 0 to 1430)."},
  };
  // Each case gets a fresh project of its model and its own ParGen.xml.
  for (const Refused& c : cases) {
    SCOPED_TRACE(std::string(c.message) + " (model " + std::to_string(c.model) + ")");
    Test_Project project(c.model);
    project.Write_ParGen(c.keys);
    plat::Message_Recorder rec;
    EXPECT_FALSE(Create_Bin_Memory());
    // Exactly one message: a second one, such as a later warning, fails here before the text is
    // compared.
    ASSERT_EQ(rec.count(), 1u);
    // The window's message, then the file name in quotes, the key and its value, then "No
    // configuration image was written." Any change to that wording breaks every case.
    EXPECT_EQ(rec.last(), std::string(c.window) + " The project file \"" + ParGen_File +
                              "\" holds a value that does not fit: the key " + std::string(c.message) +
                              " No configuration image was written.");
    // After the refused build, saving must fail too.
    EXPECT_FALSE(Save_Bin_Files());
    // The project holds no bank file at all, so nothing from a partial build reached disk.
    EXPECT_TRUE(project.Bin_Files().empty());
  }
}

// A list's or a box's text that the window shows as another value (a number
// that is no item, an index past the list, an item the list does not hold, a
// box neither "0" nor "1") is never built as the value the window puts in
// its place: the build stops with the file, the key, the value and what the
// key holds, as Set Communication says when it opens the file; nothing is
// written.
TEST(ParGen_Block, A_List_Or_Box_Text_The_Window_Cannot_Show_Stops_The_Build) {
  // One list or box text that cannot be shown. shown is the window's replacement text; nullptr
  // skips that check, as for the SNMP security level.
  struct Refused {
    const char* what;
    int model;
    Keys keys;
    const char* message;  // the end of the message after "the key "
    const char* shown;    // what the window shows in its place
  };
  // Lists accept -1 (no selection) up to their last index, so ModbusM_BAUDRATE 8 is one past its 0
  // to 7. The two boxes differ in wording: "one of 0 or 1" against "0 or 1".
  const std::vector<Refused> cases = {
      {"bit rate not a number", 0, {{"ModbusM_BAUDRATE", "fast"}},
       "ModbusM_BAUDRATE, value = fast (the field holds -1 to 7).", "\"115200\""},
      {"bit rate past the list", 0, {{"ModbusM_BAUDRATE", "8"}}, "ModbusM_BAUDRATE, value = 8 (the field holds -1 to 7).",
       "no item"},
      {"BACnet type past the list", 5, {{"BACnet_Type", "2"}}, "BACnet_Type, value = 2 (the field holds -1 to 1).",
       "no item"},
      {"J1939 bit rate past the list", 12, {{"J1939_BAUDRATE", "12"}},
       "J1939_BAUDRATE, value = 12 (the field holds -1 to 9).", "no item"},
      {"box neither 0 nor 1", 13, {{"MQTT_Clean_Session", "2"}},
       "MQTT_Clean_Session, value = 2 (the field holds one of 0 or 1).", "not ticked"},
      {"box of integers at 2", 13, {{"TLS_Enable", "2"}}, "TLS_Enable, value = 2 (the field holds 0 or 1).",
       "not ticked"},
      {"diagnostics type that is no item", 16, {{"PROFINET_DIAGNOSTIC_TYPE", "Ext"}},
       "PROFINET_DIAGNOSTIC_TYPE, value = Ext (the field holds one of Standard or Extended).", "no item"},
      {"security level that is no item", 18,
       {{"SNMP_Agent_VERSION3", "1"}, {"SNMP_Agent_VER3_SECURITY_LEVEL", "Authority"}},
       "SNMP_Agent_VER3_SECURITY_LEVEL, value = Authority (the field holds one of NoAuthority NoPrivacy, "
       "Authority NoPrivacy or Authority Privacy).",
       nullptr},
      {"PLC type that is no item", 0, {{"PLC_ENABLE", "1"}, {"PLC_TYPE", "Both"}},
       "PLC_TYPE, value = Both (the field holds one of Local, Remote or Local + Remote).", "\"Local\""},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " (model " + std::to_string(c.model) + ")");
    Test_Project project(c.model);
    project.Write_ParGen(c.keys);
    const std::string message =
        "The project file \"" + ParGen_File + "\" holds a value that does not fit: the key " + c.message;
    // The window says so when it opens the file, and what it shows instead.
    pargen::Window_Form form(c.model);
    std::vector<pargen::Unshown_Value> not_shown;
    // The file still loads, with status Loaded; the bad value is reported through not_shown rather
    // than as a failed load.
    ASSERT_EQ(pargen::Load_ParGen(ParGen_File, form, nullptr, &not_shown), pargen::Load_Status::Loaded);
    // Exactly one unshown value, since each case has only one bad key.
    ASSERT_EQ(not_shown.size(), 1u);
    const std::string warning = pargen::Not_Shown_Warning(not_shown, ParGen_File);
    // rfind with position 0 tests that the warning starts with message: the window and the build
    // share that text.
    EXPECT_EQ(warning.rfind(message, 0), 0u) << warning;
    // The warning must also name what the window puts in place of the value, when the case gives
    // it.
    if (c.shown) EXPECT_TRUE(warning.find(std::string(" The window shows ") + c.shown + " in its place.") !=
                             std::string::npos)
        << warning;
    // The build stops with the same words.
    plat::Message_Recorder rec;
    // The build refuses the same value with one message.
    EXPECT_FALSE(Create_Bin_Memory());
    ASSERT_EQ(rec.count(), 1u);
    // The build's text is message plus the fixed ending, without the window's own sentence that
    // the earlier test prepends.
    EXPECT_EQ(rec.last(), message + " No configuration image was written.");
    // Saving fails and no bank file exists, as for the refused values above.
    EXPECT_FALSE(Save_Bin_Files());
    EXPECT_TRUE(project.Bin_Files().empty());
  }
}

// A list's text that the window shows as the value it stands for (an item in
// other letters, another spelling of the same number) is built as that value; a box is ticked by "1" (the TLS box by any
// spelling of the integer 1).
TEST(ParGen_Block, A_List_Text_The_Window_Shows_As_Its_Value_Is_Built_So) {
  // Reuses the Case row of the first table. "remote" must build the byte 0x02 that "Remote" gives,
  // and "extended" the 1 of "Extended".
  const std::vector<Case> cases = {
      {"PLC type in other letter case", 0, {{"PLC_ENABLE", "1"}, {"PLC_TYPE", "remote"}}, 0x6E0, {0x02, 0, 0, 0}},
      {"diagnostics type in other letters", 16, {{"PROFINET_DIAGNOSTIC_TYPE", "extended"}}, 0x638, {0x01, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " (model " + std::to_string(c.model) + ")");
    Test_Project project(c.model);
    // ASSERT on the size, because the slice below would read past a short vector.
    const auto b1 = Build_Bank1(c.model, c.keys, project);
    ASSERT_EQ(b1.size(), 2048u);
    EXPECT_EQ(std::vector<uint8_t>(b1.begin() + c.offset, b1.begin() + c.offset + c.bytes.size()), c.bytes);
  }
  // The same project builds twice, once per spelling.
  Test_Project modbus(0);
  // "03" and "3" must give identical banks, all 2048 bytes, the checksum included.
  EXPECT_EQ(Build_Bank1(0, {{"ModbusM_BAUDRATE", "03"}}, modbus), Build_Bank1(0, {{"ModbusM_BAUDRATE", "3"}}, modbus));
  Test_Project mqtt(13);
  // TLS_Enable takes any spelling of the integer 1, so "01" ticks it. MQTT_Clean_Session is ticked
  // by "1" itself.
  Build_Bank1(13, {{"MQTT_Clean_Session", "1"}, {"TLS_Enable", "01"}}, mqtt);
  EXPECT_EQ(image::MQTT_Conf.Connect_Data.CleanSession, 1);
  EXPECT_EQ(image::MQTT_Conf.TLS_Flag, 1u);
  // Rebuilding with both at "0" clears both, so the ticks do not stick from the previous build.
  Build_Bank1(13, {{"MQTT_Clean_Session", "0"}, {"TLS_Enable", "0"}}, mqtt);
  EXPECT_EQ(image::MQTT_Conf.Connect_Data.CleanSession, 0);
  EXPECT_EQ(image::MQTT_Conf.TLS_Flag, 0u);
}

// Hex_To_Bytes fills Eeprom_Config from text in two-digit pairs. Characters that are no hex digits
// are skipped ("ZZ0102" gives 01 02), a lone last digit is stored as its own byte ("ABC" gives AB
// 0C), and both letter cases are read.
TEST(ParGen_Block, Hexadecimal_Eeprom_Text) {
  struct Case {
    const char* text;
    std::vector<uint8_t> first;
  };
  // Each case checks one byte past the parsed ones; it must still be 0, so nothing beyond the
  // pairs is written.
  const std::vector<Case> cases = {
      {"ZZ0102", {0x01, 0x02, 0x00}},
      {"ABC", {0xAB, 0x0C, 0x00}},
      {"12F", {0x12, 0x0F, 0x00}},
      {"0a0B", {0x0A, 0x0B, 0x00}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Cleared before each case, so bytes from the previous text cannot pass for this one's.
    image::Clear_EtherCAT();
    image::Hex_To_Bytes(c.text);
    EXPECT_EQ(std::vector<uint8_t>(image::EtherCAT_Slave_Conf.Eeprom_Config.begin(),
                                   image::EtherCAT_Slave_Conf.Eeprom_Config.begin() + c.first.size()),
              c.first);
  }
  // 40 digits make 20 pairs, but Eeprom_Config holds 14 bytes. Every stored byte must be 0x77, and
  // the pairs past the end are dropped without writing outside the array.
  image::Clear_EtherCAT();
  image::Hex_To_Bytes(std::string(40, '7'));  // 20 pairs: only 14 stored
  for (uint8_t b : image::EtherCAT_Slave_Conf.Eeprom_Config) EXPECT_EQ(b, 0x77);
}
