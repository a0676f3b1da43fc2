/*
 * Defines the shared globals declared in UComon.h with their start values, derives every program
 * folder from one base folder, and looks up interface texts by number in UI_Texts. Txt also
 * reports each number it is asked for to a set installed with Set_Text_Use_Recorder, so the
 * numbers a run touches can be collected; a null pointer switches this off.
 */
#include "common/UComon.h"
#include "common/ULanguage.h"

// The libraries serve every model alike: each executable sets its own model
// at start (main.cpp), before anything reads it. Until a test sets another,
// the tests run as model 12.
int Device_Model = 12;

std::string Program_Folder, Master_Folder, Projects_Folder, Language_Folder, IODD_Catalog_Folder,
    IOLink_StaDef_Folder, Image_Folder, Firmware_Hub_Folder;

// Three folders keep a trailing "/" so callers can append file names directly; with "/opt/a",
// Firmware_Hub_Folder becomes "/opt/a/MASTER/Firmware/Hub/".
void Set_Program_Folders(const std::string& program_folder) {
  Program_Folder = program_folder;
  Master_Folder = Program_Folder + "/MASTER";
  Projects_Folder = Program_Folder + "/PROJECTS";
  Language_Folder = Program_Folder + "/LANGUAGE";
  IODD_Catalog_Folder = Program_Folder + "/IODD_Catalog";
  IOLink_StaDef_Folder = Program_Folder + "/IOLink_StaDef/";
  Image_Folder = Program_Folder + "/Image/";
  Firmware_Hub_Folder = Master_Folder + "/Firmware/Hub/";
}

std::string Main_Caption, SW_Code, SW_Desc;
std::string Project_Name, Project_Path;

std::string ParGen_File, IOLink_SetAccess_File, ModbusM_SetAccess_File, ModbusTCPM_SetAccess_File,
    BACnet_Slave_SetAccess_File, CAN_Rec_Frames_File, CAN_Send_Frames_File, PDO_CANopen_File,
    SDO_Client_CANopen_File, SDO_Server_CANopen_File, J1939_Rec_Frames_File, J1939_Send_Frames_File,
    NMEA_Rec_Frames_File, NMEA_Send_Frames_File, SNMP_Trap_File, MQTT_Set_Topic_File, NMEA_0183_Set_Access_File,
    EtherCAT_Slave_File, EtherCAT_Slave_Group_File, BACnet_BDT_File, OPC_UA_Client_File, OPC_UA_Server_File,
    IO_Configuration_File;

std::string Last_IP_Address = "192.168.2.205";
std::string Language = "English";
bool Enable_Internet = false;
bool Enable_Update = false;
bool Double_Click_Auto_Size = false;
bool Read_Back = true;

std::vector<std::string> Row_Clipboard;
std::vector<bool> Row_Clipboard_Checks;
std::vector<std::string> MIB_Read_Objects, MIB_Write_Objects;

std::vector<std::string> UI_Texts;

namespace {
std::set<int>* Text_Use_Recorder = nullptr;
}

void Set_Text_Use_Recorder(std::set<int>* numbers) { Text_Use_Recorder = numbers; }

// The number is recorded before the range check, so out-of-range requests are recorded too and
// return a static empty string. A reference into UI_Texts lasts only while UI_Texts is not resized
// or reassigned.
const std::string& Txt(int n) {
  static const std::string empty;
  if (Text_Use_Recorder) Text_Use_Recorder->insert(n);
  if (n < 0 || static_cast<size_t>(n) >= UI_Texts.size()) return empty;
  return UI_Texts[static_cast<size_t>(n)];
}
