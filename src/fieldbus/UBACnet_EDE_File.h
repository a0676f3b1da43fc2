#pragma once
// The BACnet EDE export: a semicolon-separated description of the objects
// of the BACnet slave (model 5) for building-management tools, read from the
// project's files (ParGen.xml and BACnet_Slave_SetAccess.xml) of a project
// the build takes, not from an open editor. The text builder is a plain function of its inputs.

#include <optional>
#include <string>

#include "rules/Rule_Frame.h"
#include "common/ULocal_Time.h"

class ParGen_Reader;

namespace fieldbus {

// What the export takes from ParGen.xml.
struct EDE_Settings {
  std::string device_instance;  // BACnet_DEV_IDE (IP) or BACnet_Ser_DEV_IDE (MS/TP) as written
  bool long_names = false;      // BACnet_Desc_Chars_Limit ticked: names of up to 32 characters
};

// The settings from ParGen.xml as `keys` holds it (the build's loading of
// the file at `pargen_path`, Project_Verdict::pargen): a missing key gives
// the gateway's own device instance, 1 on BACnet/IP and 0 on MS/TP. nullopt
// with `error` (whole sentences naming the file) when a key holds a value
// its declaration does not take.
std::optional<EDE_Settings> Read_EDE_Settings(const ParGen_Reader& keys, int model, const std::string& pargen_path,
                                              std::string* error);

// "hh:mm:ss dd/mm/yyyy".
std::string EDE_Time_Stamp(const Local_Time& t);

// The whole file (seven header lines, one line per object, CR LF after each
// line; one byte per character) from the objects file at `objects_path` as
// read with BACnet_Objects_Def(). Every value of an object is taken through
// its column's declaration, as the editor's OK checks it and the image
// reads it: the unit-code column holds the unit the image stores, in
// decimal. nullopt with `error` (the whole message, naming the file, the
// section, row and attribute) when a section is missing, a row lacks an
// attribute the editor requires, or a value lies outside its declaration.
std::optional<std::string> Build_EDE_Text(const EDE_Settings& settings, const rules::Rule_File& objects,
                                          const std::string& objects_path, const std::string& project_name,
                                          int model, const Local_Time& time, std::string* error);

// The export of the active project for `model` into `path` (replaced
// whole), where the build takes the project (Judge_Active_Project): its
// settings from ParGen.xml as the build loaded it, its objects from the
// objects file. False with `error` (the whole message, ending with " The EDE
// file <path> was not written.", or the reason the file could not be
// written) and no file written: the build's words where it refuses the
// project; a file that cannot be read (the build's words on it); what
// Build_EDE_Text refuses.
bool Write_EDE_File(int model, const std::string& path, std::string& error);

// The same for Device_Model, any failure shown in one error box.
bool Create_EDE_File(const std::string& path);

}  // namespace fieldbus
