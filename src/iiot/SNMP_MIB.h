#pragma once
// The SNMP MIB export of the SNMP agent gateway: an SMIv2 module with the
// maker's enterprise subtree, a few fixed objects, one object per enabled
// read and write object of SNMP_Trap.xml and one notification per enabled
// read object. The file is read as the image reads it (raw rows of the
// editor's descriptor, Enable upper-cased "Y"), so an object's index is the
// one the editor shows and the gateway serves.

#include <optional>
#include <string>
#include <vector>

namespace iiot {

struct SNMP_MIB_Object {
  std::string description;  // "" when the row has none
  bool is_int = false;      // Type upper-cased "INT"
  int row = 0;              // row of its section in the file, from 1
};
struct SNMP_MIB_Objects {
  std::vector<SNMP_MIB_Object> read, write;  // enabled rows in file order: index = position + 1
};

// The enabled objects of `path`. A missing file gives no objects. Each
// enabled row is read as the gateway reads it, every value through its
// column's declaration (SNMP_Trap_Def). Returns the message and fills nothing
// for a file that cannot be read, a missing section, more than 256 enabled
// rows in a section, or a value the editor refuses (the range message).
std::optional<std::string> Collect_SNMP_Objects(const std::string& path, SNMP_MIB_Objects& objects);

// The name of object `index` (from 1): its description, or bufferinval<N> /
// bufferoutval<N> when it has none.
std::string MIB_Object_Name(const SNMP_MIB_Object& object, bool read, size_t index);

// The objects' names as the editor's OK checks them (Check_SNMP_Descriptions,
// iiot/SNMP_Rules.h): no two Descriptions alike, none a name the module
// defines or a standard module's, none the name the module gives another
// object; the message of the first that fails. (Collect_SNMP_Objects takes
// only what the editor's OK takes, its character test included.)
std::optional<std::string> Check_MIB_Names(const SNMP_MIB_Objects& objects);

// The module's lines, without line ends.
std::vector<std::string> MIB_Lines(const SNMP_MIB_Objects& objects);

// Writes the lines, each ended by CR LF, whole. False with `error` naming
// the file when it cannot be written (the old file then stays).
bool Write_MIB_File(const std::string& file, const SNMP_MIB_Objects& objects, std::string& error);

// The export of the active project for `model` without its dialog, where
// the build takes the project (Judge_Active_Project; else the build's
// words, then " No MIB file was written."): collects the objects of its
// SNMP_Trap.xml into MIB_Read_Objects / MIB_Write_Objects, checks the names
// and writes `mib_file`. False with the message (nothing written) on any
// failure.
bool Export_SNMP_MIB(int model, const std::string& mib_file, std::string& error);

}  // namespace iiot
