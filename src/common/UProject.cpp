/*
 * Keeps the globals Project_Name, Project_Path and the 23 project file paths in step. Every change
 * of the active project ends in Set_Files, which rebuilds the paths from Project_Path.
 * Project_Path is always Projects_Folder, "/" and the folder name joined as strings, and
 * Active_Project_Folder_Name relies on that to cut the name back out. Filesystem calls report
 * errors through error codes rather than exceptions.
 */
#include "common/UProject.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "common/UComon.h"
#include "common/UConverters.h"
#include "common/ULanguage.h"

namespace fs = std::filesystem;

namespace {

struct File_Entry {
  std::string* path;
  const char* name;
};

// Each global path is paired with its file name; a new project file needs only an entry here, and
// Set_Files picks it up.
const File_Entry Project_Files[] = {
    {&ParGen_File, "ParGen.xml"},
    {&IOLink_SetAccess_File, "IOLink_SetAccess.xml"},
    {&ModbusM_SetAccess_File, "ModbusM_SetAccess.xml"},
    {&ModbusTCPM_SetAccess_File, "ModbusTCPM_SetAccess.xml"},
    {&BACnet_Slave_SetAccess_File, "BACnet_Slave_SetAccess.xml"},
    {&CAN_Rec_Frames_File, "CAN_Rec_Frames.xml"},
    {&CAN_Send_Frames_File, "CAN_Send_Frames.xml"},
    {&PDO_CANopen_File, "PDO_CANopen.xml"},
    {&SDO_Client_CANopen_File, "SDO_Client_CANopen.xml"},
    {&SDO_Server_CANopen_File, "SDO_Server_CANopen.xml"},
    {&J1939_Rec_Frames_File, "J1939_Rec_Frames.xml"},
    {&J1939_Send_Frames_File, "J1939_Send_Frames.xml"},
    {&NMEA_Rec_Frames_File, "NMEA_Rec_Frames.xml"},
    {&NMEA_Send_Frames_File, "NMEA_Send_Frames.xml"},
    {&SNMP_Trap_File, "SNMP_Trap.xml"},
    {&MQTT_Set_Topic_File, "MQTT_Set_Topic.xml"},
    {&NMEA_0183_Set_Access_File, "NMEA_0183_Set_Access.xml"},
    {&EtherCAT_Slave_File, "EtherCAT_Slave.xml"},
    {&EtherCAT_Slave_Group_File, "EtherCAT_Slave_Group.xml"},
    {&BACnet_BDT_File, "BACnet_BDT.xml"},
    {&OPC_UA_Client_File, "OPC_UA_Client.xml"},
    {&OPC_UA_Server_File, "OPC_UA_Server.xml"},
    {&IO_Configuration_File, "IO_Configuration.xml"},
};

// True when anything (file, folder, link, even a dangling one) has this path.
bool Entry_Exists(const fs::path& p) {
  std::error_code ec;
  return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

bool Is_Folder(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

}  // namespace

void Set_Files() {
  // Example: Project_Path "/p/Alpha" gives ParGen_File "/p/Alpha/ParGen.xml".
  for (const auto& f : Project_Files) *f.path = Project_Path.empty() ? std::string() : Project_Path + "/" + f.name;
}

bool Is_Valid_Project_Name(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (unsigned char c : name) {
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return false;
  }
  return true;
}

int Create_Project_Folder(const std::string& name) {
  // The empty check comes first, so an empty name reports 107 rather than the 105 of
  // Is_Valid_Project_Name.
  if (name.empty()) return 107;
  if (!Is_Valid_Project_Name(name) || Projects_Folder.empty()) return 105;
  const fs::path folder = fs::path(Projects_Folder) / name;
  // A dangling link or a plain file of that name also counts, so it yields 106 instead of a failed
  // create_directory.
  if (Entry_Exists(folder)) return 106;
  std::error_code ec;
  if (!fs::create_directory(folder, ec) || ec) return 105;
  if (!fs::create_directory(folder / "bin", ec) || ec) {
    // The folder was just created and is still empty, so remove deletes it and nothing is left
    // behind.
    fs::remove(folder, ec);
    return 105;
  }
  Project_Name = name;
  Project_Path = Projects_Folder + "/" + name;
  Set_Files();
  return 0;
}

std::vector<std::string> List_Projects() {
  std::vector<std::string> names;
  std::error_code ec;
  fs::directory_iterator it(Projects_Folder, ec), end;
  if (ec) return names;
  // An error while iterating stops the listing; the names gathered so far are still sorted and
  // returned.
  for (; it != end; it.increment(ec)) {
    if (ec) break;
    std::error_code ec2;
    // is_directory follows links, so a link to a folder is listed as a project; a failed check
    // skips the entry.
    if (!it->is_directory(ec2)) continue;
    std::string n = it->path().filename().string();
    if (n == "." || n == "..") continue;
    names.push_back(n);
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const std::string ua = Upper_Case(a), ub = Upper_Case(b);
    // Names equal ignoring case fall back to byte order, so "alpha", "Beta", "Alpha" sort as
    // "Alpha", "alpha", "Beta".
    return ua != ub ? ua < ub : a < b;
  });
  return names;
}

int Search_Open_Conf(const std::vector<std::string>& sl, const std::string& snc) {
  for (size_t i = 0; i < sl.size(); ++i) {
    if (Same_Letters(sl[i], snc)) return static_cast<int>(i);
  }
  return -1;
}

std::string Active_Project_Folder_Name() {
  // Example: Projects_Folder "/p" and Project_Path "/p/Alpha" give "Alpha"; a path no longer than
  // the folder plus "/" gives "".
  if (Project_Path.empty() || Project_Path.size() <= Projects_Folder.size() + 1) return {};
  return Project_Path.substr(Projects_Folder.size() + 1);
}

int Open_Preselect_Index(const std::vector<std::string>& sl) {
  if (sl.empty()) return -1;
  const std::string active = Active_Project_Folder_Name();
  if (active.empty()) return 0;
  // Folder names differ in letter case on this file system: the active
  // project's own folder comes before a namesake in other letters.
  for (size_t k = 0; k < sl.size(); ++k)
    if (sl[k] == active) return static_cast<int>(k);
  const int i = Search_Open_Conf(sl, active);
  // With no match ignoring case either, the first item is preselected.
  return i >= 0 ? i : 0;
}

bool Project_Folder_Exists(const std::string& name) {
  return Is_Valid_Project_Name(name) && !Projects_Folder.empty() && Is_Folder(fs::path(Projects_Folder) / name);
}

bool Open_Chosen_Project(const std::string& name) {
  // Project_Name is taken even when the folder is missing, so Save_Setting still writes the chosen
  // name.
  Project_Name = name;
  Project_Path = Project_Folder_Exists(name) ? Projects_Folder + "/" + name : std::string();
  Set_Files();
  return !Project_Path.empty();
}

bool Reopen_Last_Project() {
  Project_Path = Project_Folder_Exists(Project_Name) ? Projects_Folder + "/" + Project_Name : std::string();
  Set_Files();
  return !Project_Path.empty();
}

std::string Project_Line_1() { return Project_Path.empty() ? Txt(9) : Txt(11); }

std::string Project_Line_2() { return Project_Path.empty() ? Txt(10) : Project_Name; }
