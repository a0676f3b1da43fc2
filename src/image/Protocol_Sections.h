#pragma once
// Protocol sections and the IO-Link section as the model recipes use them:
// for each section a clear step, a reader and a serializer. A serializer
// writes its section at buffer[offset...] and returns the offset behind it; it
// throws Image_Error instead of writing past `limit`, the last offset the
// caller allows.
//
// The tables here are written whole with their fixed sizes and the values of
// cleared entries; apart from the J1939 / NMEA 2000 frame tables the
// rule-file readers fill nothing yet and leave every count at 0, but write
// the parameter-block fields they own (table addresses).
// The MQTT, EtherCAT and OPC UA sections have no fixed size and are written
// empty (0 bytes) for now.
//
// The IO-Link section is a hook: IOLink_Section_Writer may be replaced by the
// IO-Link serializer; the default writes an empty section and sets the
// channel count of the parameter block to 0.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "image/J1939_NMEA_Frames.h"

namespace image {

// Fixed section sizes.
constexpr uint32_t Modbus_Table_Size = 0x8000;
constexpr uint32_t BACnet_Objects_Size = 0x10800;
constexpr uint32_t BACnet_BDT_Size = 0x100;
constexpr uint32_t CAN_Table_Size = 0x8000;
constexpr uint32_t CANopen_Tables_Size = 0xE000;
constexpr uint32_t J1939_NMEA_Tables_Size = 0x8000;
constexpr uint32_t SNMP_Tables_Size = 0x6000;

// ---- Records that the ParGen readers fill ---------------------------------
struct TMQTT_Will {
  std::string TopicName;
  std::string WillMessage;
  uint8_t Retained = 0;
  uint8_t QoS = 0;
};
struct TMQTT_Connect_Data {
  std::string ClientID;
  uint16_t KeepAliveInterval = 0;
  uint8_t CleanSession = 0;
  uint8_t WillFlag = 0;
  TMQTT_Will Will;
  std::string Username;
  std::string Password;
};
struct TMQTT_OnConnect {
  std::string topicName;
  std::string conn_message;
  uint8_t reteined = 0;
  uint8_t qos = 0;
};
struct TMQTT {
  uint8_t Mode = 0;
  uint32_t Time_Poll = 0;
  std::string Server_Address;
  uint16_t Server_Port = 0;
  TMQTT_Connect_Data Connect_Data;
  uint8_t onconnectFlag = 0;
  TMQTT_OnConnect onconnect;
  std::string topic_answer_dali;
  uint32_t TLS_Flag = 0;
  uint32_t TLS_Server_Authentication = 0;
  std::string TLS_Server_Cert;
  uint32_t TLS_Client_Authentication = 0;
  std::string TLS_Client_Cert;
  std::string TLS_Client_Key;
  std::string TLS_Client_Key_Pass;
  std::string TLS_CA_Cert;
  std::string NTP_Server_Address;
  uint32_t NTP_Server_Poll = 0;
};
extern TMQTT MQTT_Conf;

struct TEtherCAT_Slave_Conf {
  std::array<uint8_t, 14> Eeprom_Config{};
  uint16_t Node_Address = 0;
  uint8_t Clear_Data = 0;
  uint32_t Revision_Number = 0;
};
extern TEtherCAT_Slave_Conf EtherCAT_Slave_Conf;

struct TOPC_UA_Server {
  uint16_t Port = 4840;
  uint32_t NTP_Time = 10;
};
extern TOPC_UA_Server OPC_UA_Server_Conf;

extern uint32_t Receive_Timeout;   // ms, J1939 / NMEA 2000 receive entries
extern uint8_t BACnet_Desc_Limit;  // 1: descriptions of up to 32 characters

// ---- Clear steps, readers, serializers -------------------------------------
void Clear_Modbus_Table();
void Read_ModbusM_SetAccess();
void Read_ModbusTCPM_SetAccess();
uint32_t Write_Modbus_Table(uint32_t offset, std::vector<uint8_t>& buffer, uint32_t limit);

void Clear_BACnet_Objects();
void Clear_BACnet_BDT();
void Read_BACnet_Slave_SetAccess();
void Read_BACnet_BDT();
uint32_t Write_BACnet_Objects(uint32_t offset, std::vector<uint8_t>& buffer, uint32_t limit);
uint32_t Write_BACnet_BDT(uint32_t offset, std::vector<uint8_t>& buffer, uint32_t limit);

void Clear_CAN_Table();
uint32_t Read_CAN_Frames();
uint32_t Write_CAN_Table(uint32_t offset, std::vector<uint8_t>& buffer, uint32_t limit);

struct CANopen_Counts {
  uint32_t sdo_server_read = 0, sdo_server_write = 0, sdo_client_read = 0, sdo_client_write = 0,
           receive_pdo = 0, transmit_pdo = 0;
};
void Clear_CANopen_Tables();
CANopen_Counts Read_CANopen_Files();
uint32_t Write_CANopen_Tables(uint32_t offset, std::vector<uint8_t>& buffer, uint32_t limit);

// J1939 / NMEA 2000 frame tables: image/J1939_NMEA_Frames.h.

void Clear_SNMP_Tables();
void Read_SNMP_Trap();
uint32_t Write_SNMP_Tables(uint32_t offset, std::vector<uint8_t>& buffer, uint32_t limit);

void Clear_MQTT();
void Read_MQTT_Set_Topic();
uint32_t Write_MQTT_Section(uint32_t address, uint32_t offset, std::vector<uint8_t>& buffer, uint32_t limit);

void Clear_EtherCAT();
void Read_EtherCAT_Files(uint32_t base_address);
uint32_t Write_EtherCAT_Section(uint32_t offset, std::vector<uint8_t>& buffer, uint32_t limit);

void Clear_OPC_UA_Client();
void Init_OPC_UA_Server();
void Read_OPC_UA_Client(uint32_t base_address);
void Read_OPC_UA_Server(uint32_t base_address);
uint32_t Write_OPC_UA_Client_Section(uint32_t offset, std::vector<uint8_t>& buffer, uint32_t limit);
uint32_t Write_OPC_UA_Server_Section(uint32_t offset, std::vector<uint8_t>& buffer, uint32_t limit);

// ---- IO-Link section --------------------------------------------------------
void Clear_IOLink_Lists();
void Read_IOLink_Channels();
using IOLink_Writer = std::function<uint32_t(uint32_t address, uint32_t offset, std::vector<uint8_t>& buffer,
                                             uint32_t limit)>;
// The serializer behind Write_IOLink_Section (replaceable).
extern IOLink_Writer IOLink_Section_Writer;
uint32_t Write_IOLink_Section(uint32_t address, uint32_t offset, std::vector<uint8_t>& buffer, uint32_t limit);

// Loads a project XML file for a reader. False when the file does not exist;
// throws Image_Error naming the file when it exists but cannot be read.
bool Check_Project_Xml(const std::string& path);

// Copies `bytes` to buffer[offset...] after checking them against `limit`
// and the buffer; returns the offset behind them. `what` names the section in
// the error message.
uint32_t Put_Section_Bytes(const std::vector<uint8_t>& bytes, uint32_t offset, std::vector<uint8_t>& buffer,
                           uint32_t limit, const std::string& what);

}  // namespace image
