/*
 * Loads and saves the settings globals as one small XML file. Read_Setting first resets every
 * global to its default and then overwrites only the keys that are present and acceptable, so each
 * key falls back on its own. Save_Setting always rebuilds the whole document from the globals.
 */
#include "common/USettings.h"

#include <pugixml.hpp>

#include "platform/Xml_File.h"
#include "common/UComon.h"

namespace {
const char* const Default_IP_Address = "192.168.2.205";
const char* const Default_Language = "English";

// Text of root/group/value, or nullptr-like `found` false when either is missing.
bool Read_Key(const pugi::xml_node& root, const char* group, const char* value, std::string& text) {
  // Both the group and the value element must exist; an empty element still counts and gives "".
  if (!root) return false;
  const pugi::xml_node g = root.child(group);
  if (!g) return false;
  const pugi::xml_node v = g.child(value);
  if (!v) return false;
  text = v.text().get();
  return true;
}

void Set_Defaults() {
  Project_Name.clear();
  Project_Path.clear();
  Last_IP_Address = Default_IP_Address;
  Language = Default_Language;
  Enable_Internet = false;
  Enable_Update = false;
  Enable_Jump_Field_Tables = false;
  Double_Click_Auto_Size = false;
}
}  // namespace

std::string Settings_File() { return Program_Folder + "/Arbolyn.xml"; }

bool Is_Plain_File_Name(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (unsigned char c : name)
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) return false;
  return true;
}

void Read_Setting(std::string* error) {
  Set_Defaults();
  pugi::xml_document doc;
  std::string reason;
  if (!plat::Xml_Load(doc, Settings_File(), &reason)) {  // missing or damaged: defaults
    // Only a settings path that is not a regular file is reported; a missing or unparsable file
    // stays silent and gives the defaults.
    if (error && plat::Is_Not_Regular_File_Message(reason)) *error = reason;
    return;
  }
  const pugi::xml_node root = plat::Xml_Root(doc);
  if (!root) return;

  std::string text;
  if (Read_Key(root, "lastproj", "projectname", text) && Is_Plain_File_Name(text)) Project_Name = text;
  // The IP address is taken as written, with no check, so an empty element gives "" rather than
  // the default.
  if (Read_Key(root, "lastipadd", "ipaddress", text)) Last_IP_Address = text;
  if (Read_Key(root, "lastlang", "language", text) && Is_Plain_File_Name(text)) Language = text;

  const pugi::xml_node options = root.child("lastinternet");
  auto flag = [&options](const char* name) {
    if (!options) return false;
    const pugi::xml_node v = options.child(name);
    // Only the exact text "1" turns an option on; "true" or a missing element leaves it off.
    return v && std::string(v.text().get()) == "1";
  };
  Enable_Internet = flag("enable_internet");
  Enable_Update = flag("enable_update");
  Enable_Jump_Field_Tables = flag("enable_jump_field_tables");
  Double_Click_Auto_Size = flag("Double_Click_Auto_Size");
}

bool Save_Setting(std::string* error) {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("Conf_Settings");
  auto add = [&root](const char* group, const char* name, const std::string& value) {
    pugi::xml_node g = root.child(group);
    // An existing group is reused, so the four options land in one lastinternet element, in the
    // order they are written.
    if (!g) g = root.append_child(group);
    g.append_child(name).text().set(value.c_str());
  };
  add("lastproj", "projectname", Project_Name);
  add("lastipadd", "ipaddress", Last_IP_Address);
  add("lastlang", "language", Language);
  add("lastinternet", "enable_internet", Enable_Internet ? "1" : "0");
  add("lastinternet", "enable_update", Enable_Update ? "1" : "0");
  add("lastinternet", "enable_jump_field_tables", Enable_Jump_Field_Tables ? "1" : "0");
  add("lastinternet", "Double_Click_Auto_Size", Double_Click_Auto_Size ? "1" : "0");
  // Project_Name and Language are written unchecked; Read_Setting applies the plain-name check
  // when it reads them back.
  return plat::Xml_Save(doc, Settings_File(), error, 0644, plat::Xml_Format::Raw);
}
