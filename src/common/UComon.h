#pragma once
// Globals shared by every subsystem: the build's device model, the program
// folders, the model's captions, the active project and its 23 file paths,
// the settings, and the row clipboard of the grid editors.

#include <string>
#include <vector>

// Device model of the program: set by the executable at start (CMake option
// DEVICE_MODEL of its main.cpp); 12 until then. Tests may set it.
extern int Device_Model;

// Program folders, set at start from the executable's folder (tests may point
// Program_Folder at a temporary folder and call Set_Program_Folders).
extern std::string Program_Folder;
extern std::string Master_Folder;
extern std::string Projects_Folder;
extern std::string Language_Folder;
extern std::string IODD_Catalog_Folder;
extern std::string IOLink_StaDef_Folder;  // with trailing "/"
extern std::string Image_Folder;          // with trailing "/"
extern std::string Firmware_Hub_Folder;   // with trailing "/"

// Fills the folder globals from `program_folder` (no trailing "/").
void Set_Program_Folders(const std::string& program_folder);

// Caption, software code and description of the model.
extern std::string Main_Caption;
extern std::string SW_Code;
extern std::string SW_Desc;

// Active project: empty Project_Path means none is active.
extern std::string Project_Name;
extern std::string Project_Path;

// The 23 project file paths (Project_Path + "/" + file name; empty when no
// project is active).
extern std::string ParGen_File;
extern std::string IOLink_SetAccess_File;
extern std::string ModbusM_SetAccess_File;
extern std::string ModbusTCPM_SetAccess_File;
extern std::string BACnet_Slave_SetAccess_File;
extern std::string CAN_Rec_Frames_File;
extern std::string CAN_Send_Frames_File;
extern std::string PDO_CANopen_File;
extern std::string SDO_Client_CANopen_File;
extern std::string SDO_Server_CANopen_File;
extern std::string J1939_Rec_Frames_File;
extern std::string J1939_Send_Frames_File;
extern std::string NMEA_Rec_Frames_File;
extern std::string NMEA_Send_Frames_File;
extern std::string SNMP_Trap_File;
extern std::string MQTT_Set_Topic_File;
extern std::string NMEA_0183_Set_Access_File;
extern std::string EtherCAT_Slave_File;
extern std::string EtherCAT_Slave_Group_File;
extern std::string BACnet_BDT_File;
extern std::string OPC_UA_Client_File;
extern std::string OPC_UA_Server_File;
extern std::string IO_Configuration_File;

// Settings (settings file Arbolyn.xml).
extern std::string Last_IP_Address;
extern std::string Language;
extern bool Enable_Internet;
extern bool Enable_Update;
extern bool Enable_Jump_Field_Tables;
extern bool Double_Click_Auto_Size;

// Update dialog's read-back option.
extern bool Read_Back;

// The last copied grid row and which of its cells were check boxes.
extern std::vector<std::string> Row_Clipboard;
extern std::vector<bool> Row_Clipboard_Checks;

// Object lists of the SNMP MIB export.
extern std::vector<std::string> MIB_Read_Objects;
extern std::vector<std::string> MIB_Write_Objects;

// Creates the missing program folders in this order: MASTER, PROJECTS,
// LANGUAGE, IODD_Catalog, IOLink_StaDef, Image (one level each), then
// Firmware_Hub_Folder with every missing level. Failures are not reported;
// returns the folders it created (for logging and tests).
std::vector<std::string> Create_Program_Folders();
