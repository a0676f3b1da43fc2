#pragma once
// Readers and serializers of the configuration image's sections.
//
// Every section follows one shape, and sections added later (IO-Link
// channels, J1939 frames, the fieldbus and IIoT tables) follow it too:
// - The reader is a plain function of its inputs: the path of its project
//   file (or a loaded document), the ParGen reader and the model's traits
//   (Model_Traits, common/UDevice_Models.h) where it needs them. It returns the
//   section's table: the entries ready to serialize, with the counts and
//   values that the parameter block gets. It reads no global (no
//   Device_Model, no project path) and keeps no state between builds. A
//   missing file gives the empty table; a file that exists but cannot be read
//   throws Image_Error naming it.
// - The serializer takes that table and writes it at buffer[offset...],
//   returning the offset behind it; it throws Image_Error instead of writing
//   past `limit`, the last offset the caller allows.
// - The recipe (Image_Recipes.cpp) calls the readers with the paths of its
//   Build_Context, puts counts and addresses into the parameter block and
//   hands the tables to the serializers.
//
// The tables are written whole with their fixed sizes and the values of
// cleared entries; the rule-file readers of the sections that have their own
// header (J1939 / NMEA 2000, Modbus, CAN, CANopen, BACnet, EtherCAT, ...) fill
// them, the others here fill no entry yet and return every count 0.
//
// The IO-Link section's serializer is reached through a hook,
// IOLink_Section_Writer, that tests may replace.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "image/BACnet_Section.h"
#include "image/CAN_Section.h"
#include "image/CANopen_Section.h"
#include "image/EtherCAT_Section.h"
#include "image/IOLink_Section.h"
#include "image/J1939_NMEA_Frames.h"
#include "image/MQTT_Section.h"
#include "image/Modbus_Section.h"
#include "image/OPC_UA_Client_Section.h"
#include "image/OPC_UA_Server_Section.h"
#include "image/SNMP_Tables.h"
#include "image/Section_Files.h"

namespace image {

// Fixed section sizes.
constexpr uint32_t CAN_Table_Size = 0x8000;
constexpr uint32_t J1939_NMEA_Tables_Size = 0x8000;

// ---- Records that the ParGen readers fill ---------------------------------
// MQTT_Conf: image/MQTT_Section.h.

// EtherCAT_Slave_Conf: image/EtherCAT_Section.h.

// The OPC UA server record (OPC_UA_Server_Conf): image/OPC_UA_Server_Section.h.

extern uint32_t Receive_Timeout;   // ms, J1939 / NMEA 2000 receive entries
extern uint8_t BACnet_Desc_Limit;  // 1: descriptions of up to 32 characters

// CAN frames (CAN_Rec_Frames.xml, CAN_Send_Frames.xml): image/CAN_Section.h.

// CANopen tables (SDO_Server_CANopen.xml, SDO_Client_CANopen.xml, PDO_CANopen.xml):
// image/CANopen_Section.h.

// J1939 / NMEA 2000 frame tables: image/J1939_NMEA_Frames.h.

// SNMP agent objects (SNMP_Trap.xml): image/SNMP_Tables.h.

// MQTT section (MQTT_Set_Topic.xml): image/MQTT_Section.h.

// EtherCAT objects (EtherCAT_Slave.xml, EtherCAT_Slave_Group.xml): image/EtherCAT_Section.h.

// ---- OPC UA client and server (OPC_UA_Client.xml, OPC_UA_Server.xml) ------
// The client section: image/OPC_UA_Client_Section.h; the server section:
// image/OPC_UA_Server_Section.h.

// ---- Records that the ParGen readers fill, reset at the start of a build ----
void Clear_MQTT();
// Clear_EtherCAT: image/EtherCAT_Section.h.

// ---- IO-Link section (IOLink_SetAccess.xml): image/IOLink_Section.h --------
using IOLink_Writer = std::function<uint32_t(const IOLink_Channels& channels, uint32_t address, uint32_t offset,
                                             std::vector<uint8_t>& buffer, uint32_t limit)>;
// The serializer behind Write_IOLink_Section (replaceable); by default
// Serialize_IOLink_Section.
extern IOLink_Writer IOLink_Section_Writer;
uint32_t Write_IOLink_Section(const IOLink_Channels& channels, uint32_t address, uint32_t offset,
                              std::vector<uint8_t>& buffer, uint32_t limit);

}  // namespace image
