#pragma once
// Saves the globals that the channel editor's tests change (model, folders,
// the active project and its file paths) and puts them back when it goes
// out of scope.

#include <array>
#include <string>

#include "common/UComon.h"

class Channel_Test_Globals {
 public:
  Channel_Test_Globals()
      : model_(Device_Model),
        stadef_(IOLink_StaDef_Folder),
        catalog_(IODD_Catalog_Folder),
        project_(Project_Path) {
    for (size_t i = 0; i < files_.size(); ++i) files_[i] = *Files()[i];
  }
  ~Channel_Test_Globals() {
    Device_Model = model_;
    IOLink_StaDef_Folder = stadef_;
    IODD_Catalog_Folder = catalog_;
    Project_Path = project_;
    for (size_t i = 0; i < files_.size(); ++i) *Files()[i] = files_[i];
  }
  Channel_Test_Globals(const Channel_Test_Globals&) = delete;
  Channel_Test_Globals& operator=(const Channel_Test_Globals&) = delete;

 private:
  // The project file paths (common/UComon.h).
  static const std::array<std::string*, 23>& Files() {
    static const std::array<std::string*, 23> files = {
        &ParGen_File,           &IOLink_SetAccess_File,     &ModbusM_SetAccess_File,    &ModbusTCPM_SetAccess_File,
        &BACnet_Slave_SetAccess_File, &CAN_Rec_Frames_File, &CAN_Send_Frames_File,      &PDO_CANopen_File,
        &SDO_Client_CANopen_File, &SDO_Server_CANopen_File, &J1939_Rec_Frames_File,     &J1939_Send_Frames_File,
        &NMEA_Rec_Frames_File,  &NMEA_Send_Frames_File,     &SNMP_Trap_File,            &MQTT_Set_Topic_File,
        &NMEA_0183_Set_Access_File, &EtherCAT_Slave_File,   &EtherCAT_Slave_Group_File, &BACnet_BDT_File,
        &OPC_UA_Client_File,    &OPC_UA_Server_File,        &IO_Configuration_File};
    return files;
  }

  int model_;
  std::string stadef_, catalog_, project_;
  std::array<std::string, 23> files_;
};
