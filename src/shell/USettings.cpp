/*
 * Gives the settings file in the program folder and tells whether a name is a bare file name, with
 * no path parts or control characters.
 */
#include "shell/USettings.h"

#include "shell/UComon.h"

std::string Settings_File() { return Program_Folder + "/Arbolyn.xml"; }

bool Is_Plain_File_Name(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (unsigned char c : name)
    if (c == '/' || c == '\\' || c < 0x20) return false;
  return true;
}

void Read_Setting() {}

bool Save_Setting(std::string*) { return false; }
