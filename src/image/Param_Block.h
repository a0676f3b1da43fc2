#pragma once
// The 2048-byte parameter block that opens bank 1 of every configuration
// image: offsets of its fields, little-endian setters that never write past
// the block, the defaults, the configuration version text and the closing
// checksum.

#include <array>
#include <cstdint>
#include <string>

namespace image {

constexpr uint32_t Par_Block_Size = 2048;
using Par_Block_Bytes = std::array<uint8_t, Par_Block_Size>;

// The one parameter block of the image compiler.
extern Par_Block_Bytes Param_Block;

// Field offsets.
namespace pb {
constexpr uint32_t Bus_Baudrate = 0x000;
constexpr uint32_t Bus_Baudrate_2 = 0x004;
constexpr uint32_t MODBUS_SLAVE_IDDEVICE = 0x018;
constexpr uint32_t Bus_Device_ID = 0x01C;
constexpr uint32_t Modbus_Timeout = 0x020;
constexpr uint32_t Modbus_Cyclic = 0x024;
constexpr uint32_t IP_Addr = 0x028;
constexpr uint32_t Subnet_Mask = 0x02C;
constexpr uint32_t Gateway_Addr = 0x030;
constexpr uint32_t Application_Port = 0x034;
constexpr uint32_t TCP_Port = 0x036;
constexpr uint32_t UDP_Port = 0x038;
constexpr uint32_t BACnet_PORT = 0x03A;
constexpr uint32_t Modbus_Request_Count = 0x048;
constexpr uint32_t Station_Name = 0x050;  // 16 bytes, 15 characters
constexpr uint32_t Modbus_Serial_Flags = 0x061;
constexpr uint32_t PROFINET_PORT = 0x068;
constexpr uint32_t OPC_UA_Server_Reset_Inactivity_Time = 0x06C;
constexpr uint32_t CAN_Frame_Count = 0x070;
constexpr uint32_t Input_Size = 0x074;
constexpr uint32_t Output_Size = 0x078;
constexpr uint32_t Rec_Frame_Count = 0x090;
constexpr uint32_t Send_Frame_Count = 0x094;
constexpr uint32_t Peer_To_Peer = 0x098;
constexpr uint32_t CANopen_IDDev = 0x09C;
constexpr uint32_t CANopen_Flags = 0x0A0;
constexpr uint32_t CANopen_Delay = 0x0A4;
constexpr uint32_t CANopen_SDO_TimeOut = 0x0A8;
constexpr uint32_t SDO_Server_Read_Count = 0x0AC;
constexpr uint32_t SDO_Server_Write_Count = 0x0B0;
constexpr uint32_t SDO_Client_Read_Count = 0x0B4;
constexpr uint32_t SDO_Client_Write_Count = 0x0B8;
constexpr uint32_t Receive_PDO_Count = 0x0BC;
constexpr uint32_t Transmit_PDO_Count = 0x0C0;
constexpr uint32_t Modbus_Table_Address = 0x0C4;
constexpr uint32_t CAN_Table_Address = 0x0C8;
constexpr uint32_t Rec_Frame_Table_Address = 0x0CC;
constexpr uint32_t Send_Frame_Table_Address = 0x0D0;
constexpr uint32_t SDO_Server_Read_Address = 0x0E0;
constexpr uint32_t SDO_Server_Write_Address = 0x0E4;
constexpr uint32_t SDO_Client_Read_Address = 0x0E8;
constexpr uint32_t SDO_Client_Write_Address = 0x0EC;
constexpr uint32_t Receive_PDO_Address = 0x0F0;
constexpr uint32_t Transmit_PDO_Address = 0x0F4;
constexpr uint32_t BACnet_Table_Address = 0x0F8;
constexpr uint32_t BACnet_Ser_ID = 0x100;
constexpr uint32_t BACnet_Ser_Max_Master = 0x101;
constexpr uint32_t BACnet_Ser_Max_Info_Frames = 0x102;
constexpr uint32_t BACnet_Ser_Network = 0x10E;
constexpr uint32_t BACnet_Ser_DEV_IDE = 0x12C;
constexpr uint32_t BACnet_DEV_IDE = 0x134;
constexpr uint32_t BACnet_Object_Counts = 0x138;  // 18 x uint32
constexpr uint32_t PROFINET_DIAGNOSTIC_ADDRESS = 0x180;
constexpr uint32_t IP_Addr_2 = 0x184;
constexpr uint32_t Subnet_Mask_2 = 0x188;
constexpr uint32_t Gateway_Addr_2 = 0x18C;
constexpr uint32_t Serial_Baudrate = 0x190;
constexpr uint32_t Serial_Parity = 0x1A8;
constexpr uint32_t Serial_Stop_Bits = 0x1AE;
constexpr uint32_t Serial_Data_Bits = 0x1B4;
constexpr uint32_t Hub_Area = 0x214;  // 480 bytes; the hub block uses the first 100
constexpr uint32_t PROFINET_NAME_STA = 0x3F4;  // 32 bytes, 31 characters
constexpr uint32_t DHCP_Flags = 0x4E8;
constexpr uint32_t Eth_Conn_Device_Name = 0x514;  // 32 bytes, 31 characters
constexpr uint32_t Secondary_DNS = 0x53C;
constexpr uint32_t BACnet_Flags = 0x564;
constexpr uint32_t BACnet_BDT_Address = 0x568;
constexpr uint32_t Primary_DNS = 0x58C;
constexpr uint32_t MQTT_Section_Address = 0x590;
constexpr uint32_t SNMP_Read_Count = 0x59C;
constexpr uint32_t SNMP_Write_Count = 0x5A0;
constexpr uint32_t SNMP_Read_Address = 0x5A4;
constexpr uint32_t SNMP_Write_Address = 0x5A8;
constexpr uint32_t SNMP_Flags = 0x5AC;
constexpr uint32_t SNMP_Agent_VER3_USER = 0x5B0;       // 20 bytes, 19 characters
constexpr uint32_t SNMP_Agent_VER3_AUTHORITY = 0x5C4;  // 16 bytes, 15 characters
constexpr uint32_t SNMP_Agent_VER3_PRIVACY = 0x5D4;    // 16 bytes, 15 characters
constexpr uint32_t IOLink_Channel_Count = 0x5F4;
constexpr uint32_t IOLink_Section_Address = 0x5F8;
constexpr uint32_t OPC_UA_Server_Section_Address = 0x620;
constexpr uint32_t OPC_UA_Client_Section_Address = 0x624;
constexpr uint32_t PROFINET_Flags = 0x638;
constexpr uint32_t Conf_Version = 0x66C;  // 8 bytes
constexpr uint32_t PLC_Address = 0x6DC;
constexpr uint32_t PLC_TYPE = 0x6E0;
constexpr uint32_t Protocol_Codes = 0x6E4;  // 4 bytes
constexpr uint32_t EtherCAT_Section_Address = 0x6F0;
constexpr uint32_t Chip_Address = 0x70C;
constexpr uint32_t WebServer_Username = 0x724;  // 8 bytes, 7 characters
constexpr uint32_t WebServer_Password = 0x72C;  // 8 bytes, 7 characters
constexpr uint32_t SNMP_Agent_Contact = 0x740;   // 16 bytes, 16 characters
constexpr uint32_t SNMP_Agent_Location = 0x750;  // 16 bytes, 16 characters
constexpr uint32_t Checksum = 0x7FC;
}  // namespace pb

// Little-endian setters and getters on the parameter block. A write that
// would pass the end of the block is dropped (never happens with the offsets
// above).
void Put_U8(uint32_t offset, uint32_t value);
void Put_U16(uint32_t offset, uint32_t value);
void Put_U32(uint32_t offset, uint32_t value);
uint32_t Get_U32(uint32_t offset);
// Sets or clears bits of a field of `width` bytes (1, 2 or 4).
void Set_Bits(uint32_t offset, int width, uint32_t mask, bool on);

// Text field of `field_size` bytes: cleared, then at most `max_chars`
// characters copied, one byte each (the low byte of the character's UTF-16
// code unit). `text` is UTF-8.
void Put_Text(uint32_t offset, uint32_t field_size, uint32_t max_chars, const std::string& text);

// Defaults of every byte.
void Init_Par_Block();

// Configuration version text of a device model: the software version of a
// single-protocol model, "" for the multi-protocol family, its partner
// edition and the I/O hub.
std::string Conf_Version_Of(int model);
// Clears Conf_Version and copies the text of `model` into it.
void Set_Conf_Version(int model);

// 32-bit sum of the bytes 0x000-0x7FB of `block`.
uint32_t Par_Block_Sum(const Par_Block_Bytes& block);

// Writes the checksum and copies the 2048 bytes to buffer[offset...];
// returns offset + 2048. Throws Image_Error (and copies nothing) when the
// block would pass `limit`, the last offset the caller allows.
uint32_t Copy_Par_Block(uint32_t offset, uint8_t* buffer, uint32_t limit);

}  // namespace image
