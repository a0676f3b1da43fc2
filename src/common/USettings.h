#pragma once
// The settings file Arbolyn.xml beside the executable: last project, last
// gateway IP address, user-interface language and four options.
//
// <Conf_Settings>
//   <lastproj><projectname>..</projectname></lastproj>
//   <lastipadd><ipaddress>..</ipaddress></lastipadd>
//   <lastlang><language>..</language></lastlang>
//   <lastinternet><enable_internet>1|0</enable_internet><enable_update/>
//     <enable_jump_field_tables/><Double_Click_Auto_Size/></lastinternet>
// </Conf_Settings>

#include <string>

// Program_Folder + "/Arbolyn.xml".
std::string Settings_File();

// True when `name` may be used as one path component: not empty, no "/" or
// "\", not "." or "..", no control characters.
bool Is_Plain_File_Name(const std::string& name);

// Reads the settings file into Project_Name, Last_IP_Address, Language and
// the four option flags, and clears Project_Path. A missing, damaged or
// foreign file gives the defaults ("", "192.168.2.205", "English", all off),
// key by key; the root is the first element whatever precedes it. A project
// name or language that is not a plain file name takes its default. A
// settings file that is a folder or another non-regular file gives the
// defaults too, and `error` (optional) the message naming it.
void Read_Setting(std::string* error = nullptr);

// Writes the settings file whole from the globals (through the safe writer,
// in raw form). Returns false, with `error` set, when it cannot be written; the
// previous file is then untouched.
bool Save_Setting(std::string* error = nullptr);
