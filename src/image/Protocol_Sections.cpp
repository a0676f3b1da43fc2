#include "image/Protocol_Sections.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include <pugixml.hpp>

#include "image/Image_Error.h"
#include "image/Param_Block.h"
#include "platform/Xml_File.h"
#include "shell/UComon.h"

namespace image {

TMQTT MQTT_Conf;
TEtherCAT_Slave_Conf EtherCAT_Slave_Conf;
TOPC_UA_Server OPC_UA_Server_Conf;
uint32_t Receive_Timeout = 0;
uint8_t BACnet_Desc_Limit = 0;

namespace {

constexpr uint32_t Entry32 = 32;

// A table of `count` entries of `entry_size` bytes, each set to `cleared`.
std::vector<uint8_t> Cleared_Table(uint32_t count, const std::vector<uint8_t>& cleared) {
  std::vector<uint8_t> t;
  t.reserve(static_cast<size_t>(count) * cleared.size());
  for (uint32_t i = 0; i < count; ++i) t.insert(t.end(), cleared.begin(), cleared.end());
  return t;
}

std::vector<uint8_t> Pattern(std::initializer_list<std::pair<int, uint8_t>> runs) {
  std::vector<uint8_t> p;
  for (const auto& [n, v] : runs) p.insert(p.end(), static_cast<size_t>(n), v);
  return p;
}

std::vector<uint8_t> Modbus_Table;
std::vector<uint8_t> BACnet_Object_Table;  // 2048 x 16
std::vector<uint8_t> BACnet_Name_Area;     // 0x8800
std::vector<uint8_t> BDT_Table;            // 10 x 12
std::vector<uint8_t> CAN_Frame_Table;      // 1024 x 32
std::vector<uint8_t> CANopen_Tables;       // (512+512+256+256+128+128) x 32
std::vector<uint8_t> SNMP_Tables;          // (256+256) x 48

}  // namespace

bool Check_Project_Xml(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return false;
  pugi::xml_document doc;
  std::string reason;
  if (!plat::Xml_Load(doc, path, &reason))
    throw Image_Error("The project file \"" + path + "\" cannot be read: " + reason +
                      ". No configuration image was written.");
  return true;
}

uint32_t Put_Section_Bytes(const std::vector<uint8_t>& bytes, uint32_t offset, std::vector<uint8_t>& buffer,
                           uint32_t limit, const std::string& what) {
  const uint64_t end = static_cast<uint64_t>(offset) + bytes.size();  // one past the last byte
  const uint64_t last_allowed = std::min<uint64_t>(limit, buffer.empty() ? 0 : buffer.size() - 1);
  if (!bytes.empty() && (buffer.empty() || end - 1 > last_allowed))
    throw Image_Error("The " + what + " does not fit into its bank: it needs " + std::to_string(end) +
                      " bytes, the bank has room for " + std::to_string(last_allowed + 1) +
                      " bytes. No configuration image was written.");
  if (!bytes.empty()) std::memcpy(buffer.data() + offset, bytes.data(), bytes.size());
  return static_cast<uint32_t>(end);
}

// ---- Modbus -----------------------------------------------------------------
void Clear_Modbus_Table() { Modbus_Table.assign(Modbus_Table_Size, 0); }
void Read_ModbusM_SetAccess() {
  Check_Project_Xml(ModbusM_SetAccess_File);
  Put_U32(pb::Modbus_Request_Count, 0);
}
void Read_ModbusTCPM_SetAccess() {
  Check_Project_Xml(ModbusTCPM_SetAccess_File);
  Put_U32(pb::Modbus_Request_Count, 0);
}
uint32_t Write_Modbus_Table(uint32_t offset, std::vector<uint8_t>& buffer, uint32_t limit) {
  if (Modbus_Table.size() != Modbus_Table_Size) Clear_Modbus_Table();
  return Put_Section_Bytes(Modbus_Table, offset, buffer, limit, "Modbus request table");
}

// ---- BACnet -----------------------------------------------------------------
void Clear_BACnet_Objects() {
  BACnet_Object_Table.assign(2048 * 16, 0);
  BACnet_Name_Area.assign(0x8800, 0);
}
void Clear_BACnet_BDT() { BDT_Table.assign(10 * 12, 0); }
void Read_BACnet_Slave_SetAccess() {
  Check_Project_Xml(BACnet_Slave_SetAccess_File);
  for (uint32_t i = 0; i < 18; ++i) Put_U32(pb::BACnet_Object_Counts + 4 * i, 0);
}
void Read_BACnet_BDT() { Check_Project_Xml(BACnet_BDT_File); }
uint32_t Write_BACnet_Objects(uint32_t offset, std::vector<uint8_t>& buffer, uint32_t limit) {
  if (BACnet_Object_Table.empty()) Clear_BACnet_Objects();
  const size_t entries = BACnet_Desc_Limit == 1 ? 1023 : 2047;
  std::vector<uint8_t> s(BACnet_Object_Table.begin(), BACnet_Object_Table.begin() + entries * 16);
  s.insert(s.end(), BACnet_Name_Area.begin(), BACnet_Name_Area.end());
  s.resize(BACnet_Objects_Size, 0);
  return Put_Section_Bytes(s, offset, buffer, limit, "BACnet object table");
}
uint32_t Write_BACnet_BDT(uint32_t offset, std::vector<uint8_t>& buffer, uint32_t limit) {
  if (BDT_Table.empty()) Clear_BACnet_BDT();
  std::vector<uint8_t> s = BDT_Table;
  s.resize(BACnet_BDT_Size, 0);
  return Put_Section_Bytes(s, offset, buffer, limit, "BACnet broadcast distribution table");
}

// ---- CAN --------------------------------------------------------------------
void Clear_CAN_Table() { CAN_Frame_Table = Cleared_Table(1024, Pattern({{16, 0x00}, {16, 0xFF}})); }
uint32_t Read_CAN_Frames() {
  Check_Project_Xml(CAN_Rec_Frames_File);
  Check_Project_Xml(CAN_Send_Frames_File);
  return 0;
}
uint32_t Write_CAN_Table(uint32_t offset, std::vector<uint8_t>& buffer, uint32_t limit) {
  if (CAN_Frame_Table.empty()) Clear_CAN_Table();
  return Put_Section_Bytes(CAN_Frame_Table, offset, buffer, limit, "CAN frame table");
}

// ---- CANopen ----------------------------------------------------------------
void Clear_CANopen_Tables() {
  CANopen_Tables = Cleared_Table(512 + 512 + 256 + 256 + 128 + 128, Pattern({{12, 0x00}, {16, 0xFF}, {4, 0x00}}));
}
CANopen_Counts Read_CANopen_Files() {
  Check_Project_Xml(PDO_CANopen_File);
  Check_Project_Xml(SDO_Client_CANopen_File);
  Check_Project_Xml(SDO_Server_CANopen_File);
  return {};
}
uint32_t Write_CANopen_Tables(uint32_t offset, std::vector<uint8_t>& buffer, uint32_t limit) {
  if (CANopen_Tables.empty()) Clear_CANopen_Tables();
  return Put_Section_Bytes(CANopen_Tables, offset, buffer, limit, "CANopen tables");
}

// ---- SNMP -------------------------------------------------------------------
void Clear_SNMP_Tables() { SNMP_Tables.assign(SNMP_Tables_Size, 0); }
void Read_SNMP_Trap() {
  Check_Project_Xml(SNMP_Trap_File);
  Put_U32(pb::SNMP_Read_Count, 0);
  Put_U32(pb::SNMP_Write_Count, 0);
  Put_U32(pb::SNMP_Read_Address, 0x80000);
  Put_U32(pb::SNMP_Write_Address, 0x83000);
}
uint32_t Write_SNMP_Tables(uint32_t offset, std::vector<uint8_t>& buffer, uint32_t limit) {
  if (SNMP_Tables.empty()) Clear_SNMP_Tables();
  return Put_Section_Bytes(SNMP_Tables, offset, buffer, limit, "SNMP object tables");
}

// ---- MQTT -------------------------------------------------------------------
void Clear_MQTT() { MQTT_Conf = TMQTT{}; }
void Read_MQTT_Set_Topic() { Check_Project_Xml(MQTT_Set_Topic_File); }
uint32_t Write_MQTT_Section(uint32_t /*address*/, uint32_t offset, std::vector<uint8_t>& buffer, uint32_t limit) {
  return Put_Section_Bytes({}, offset, buffer, limit, "MQTT section");
}

// ---- EtherCAT ---------------------------------------------------------------
void Clear_EtherCAT() { EtherCAT_Slave_Conf = TEtherCAT_Slave_Conf{}; }
void Read_EtherCAT_Files(uint32_t /*base_address*/) {
  Check_Project_Xml(EtherCAT_Slave_File);
  Check_Project_Xml(EtherCAT_Slave_Group_File);
}
uint32_t Write_EtherCAT_Section(uint32_t offset, std::vector<uint8_t>& buffer, uint32_t limit) {
  return Put_Section_Bytes({}, offset, buffer, limit, "EtherCAT section");
}

// ---- OPC UA -----------------------------------------------------------------
void Clear_OPC_UA_Client() {}
void Init_OPC_UA_Server() { OPC_UA_Server_Conf = TOPC_UA_Server{}; }
void Read_OPC_UA_Client(uint32_t /*base_address*/) { Check_Project_Xml(OPC_UA_Client_File); }
void Read_OPC_UA_Server(uint32_t /*base_address*/) { Check_Project_Xml(OPC_UA_Server_File); }
uint32_t Write_OPC_UA_Client_Section(uint32_t offset, std::vector<uint8_t>& buffer, uint32_t limit) {
  return Put_Section_Bytes({}, offset, buffer, limit, "OPC UA client section");
}
uint32_t Write_OPC_UA_Server_Section(uint32_t offset, std::vector<uint8_t>& buffer, uint32_t limit) {
  return Put_Section_Bytes({}, offset, buffer, limit, "OPC UA server section");
}

// ---- IO-Link ------------------------------------------------------------------
void Clear_IOLink_Lists() {}
void Read_IOLink_Channels() { Check_Project_Xml(IOLink_SetAccess_File); }

IOLink_Writer IOLink_Section_Writer = [](uint32_t, uint32_t offset, std::vector<uint8_t>& buffer, uint32_t limit) {
  Put_U32(pb::IOLink_Channel_Count, 0);
  return Put_Section_Bytes({}, offset, buffer, limit, "IO-Link section");
};

uint32_t Write_IOLink_Section(uint32_t address, uint32_t offset, std::vector<uint8_t>& buffer, uint32_t limit) {
  const uint32_t end = IOLink_Section_Writer(address, offset, buffer, limit);
  if (end < offset || (end > offset && end - 1 > limit))
    throw Image_Error("The IO-Link section does not fit into its bank. No configuration image was written.");
  return end;
}

}  // namespace image
