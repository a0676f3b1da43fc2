/*
 * Writes the BACnet EDE export. Write_EDE_File first takes the build's verdict on the active
 * project. It then reads the device instance and the name-length setting from the ParGen.xml the
 * verdict loaded, reads the objects file, and hands both to Build_EDE_Text. Build_EDE_Text passes
 * every object through the editor's checks and emits one semicolon-separated line per object. A
 * file is written only once the whole text is built, and each failure message ends with the same
 * "not written" sentence. Create_EDE_File does the same for the current model and reports failures
 * in an error box.
 */
#include "fieldbus/UBACnet_EDE_File.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "fieldbus/BACnet_Rules.h"
#include "iolink/Project_Verdict.h"
#include "parameters/ParGen_Keys.h"
#include "parameters/ParGen_Read.h"
#include "platform/Messages.h"
#include "platform/Xml_File.h"
#include "common/UComon.h"
#include "common/UConverters.h"
#include "common/UDevice_Models.h"
#include "common/UValue_Range.h"

namespace fieldbus {

namespace {

// One field: CR and LF become blanks; a field holding ";" or '"' is quoted
// with its inner quotes doubled, so every line keeps its columns.
std::string Field(std::string s) {
  // Line breaks inside a value would split an EDE line, so they become blanks before quoting; for
  // example a"b;c becomes "a""b;c".
  for (char& c : s)
    if (c == '\r' || c == '\n') c = ' ';
  if (s.find_first_of(";\"") == std::string::npos) return s;
  std::string q = "\"";
  for (char c : s) {
    if (c == '"') q += '"';
    q += c;
  }
  return q + '"';
}

// Two digits with a leading zero, so 7 gives "07"; values of 100 or more print in full.
std::string Two(int v) {
  char b[16];
  std::snprintf(b, sizeof b, "%02d", v);
  return b;
}

}  // namespace

std::optional<EDE_Settings> Read_EDE_Settings(const ParGen_Reader& keys, int model, const std::string& pargen_path,
                                              std::string* error) {
  namespace k = pargen_key;
  EDE_Settings s;
  try {
    // A BACnet_Type of 1 selects the MS/TP device-instance key; any other value selects the IP
    // key.
    const bool ms_tp = keys.Key_Number(k::BACnet_Type, model, pargen_path) == 1;
    s.device_instance =
        std::to_string(keys.Key_Number(ms_tp ? k::BACnet_Ser_DEV_IDE : k::BACnet_DEV_IDE, model, pargen_path));
    s.long_names = Long_Object_Names(keys, model, pargen_path);
  } catch (const Value_Range_Error& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
  return s;
}

std::string EDE_Time_Stamp(const Local_Time& t) {
  return Two(t.hour) + ":" + Two(t.minute) + ":" + Two(t.second) + " " + Two(t.day) + "/" + Two(t.month) + "/" +
         std::to_string(t.year);
}

std::optional<std::string> Build_EDE_Text(const EDE_Settings& settings, const rules::Rule_File& objects,
                                          const std::string& objects_path, const std::string& project_name,
                                          int model, const Local_Time& time, std::string* error) {
  using namespace bacnet_object;
  const rules::Editor_Def& def = BACnet_Objects_Def();
  // The device code goes into the project name only for a model whose traits mark it a BACnet
  // slave; otherwise that part is empty and the name shows two dashes in a row.
  const std::string code = Traits_Of(model).bacnet == BACnet_Side::Slave ? Device_Code_Of(model) : std::string();
  std::string text;
  // Each line is converted to one byte per character and ended with CR LF.
  const auto line = [&](const std::string& l) { text += Text_To_8Bit(l) + "\r\n"; };
  line("PROJECT_NAME;" + Field(" Qalvex-" + code + "-" + project_name) + ";;;;;;");
  line("VERSION_OF_REFERENCEFILE;1.0;;;;;;");
  line("TIMESTAMP_OF_LAST_CHANGE;" + EDE_Time_Stamp(time) + ";;;;;;");
  line("AUTHOR_OF_LAST_CHANGE;Qalvex;;;;;;");
  line("VERSION_OF_LAYOUT;2;;;;;;");
  line("# mandatory;mandatory;mandatory;mandatory;mandatory;optional;optional;");
  line("# keyname;device obj.-instance;object-name;object-type;object-instance;description;unit-code;");
  const rules::Limits limits = BACnet_Object_Limits(settings.long_names);
  const rules::Editor_Verdict taken = rules::Take_As_Editor(def, objects, objects_path, limits);
  // A missing objects file is not an error: the export is then the seven header lines alone.
  if (taken.status == rules::Editor_Verdict::Status::No_File) return text;
  if (taken.status == rules::Editor_Verdict::Status::Refused) {
    if (error) *error = taken.refusal;
    return std::nullopt;
  }
  const std::string device8 = Text_To_8Bit(settings.device_instance);
  const std::string device = Field(device8);
  // Names are cut to 16 bytes, or 32 when long names are on; the cut is made on the 8-bit text
  // before quoting, so a quoted name in the file can be longer than the limit.
  const size_t name_limit = settings.long_names ? 32 : 16;
  // Instance numbers count from 0 for each object type, in table order and then row order, so the
  // third object of a type gets instance 2.
  std::array<int, 64> counters{};  // by object-type number
  for (size_t t = 0; t < def.tables.size(); ++t) {
    const rules::Table_Def& table = def.tables[t];
    for (const rules::Rule_Row& rule : taken.tables[t]) {
      // The object's type as the editor checked it and the image reads it.
      const Value_Place place{objects_path, rules::Rule_Place(table, rule.row)};
      // The type text is read through the column's declaration, as the editor checks it, and then
      // looked up among the served types.
      const BACnet_Type* type = Find_BACnet_Type(rules::Read_Taken(table, Data_Type, rule, &limits, place).text);
      if (!type) {  // the declaration takes only served types
        if (error) *error = rules::Rule_Value_Message(place, table, rule, Data_Type, "a served object type");
        return std::nullopt;
      }
      const std::string mnemonic = Text_To_8Bit(rule.Cell(Mnemonic));
      const std::string name = Field(mnemonic.substr(0, name_limit));
      const std::string instance = std::to_string(counters[static_cast<size_t>(type->ede_type)]++);
      // The unit code the image stores, in decimal: read through the
      // column's declaration as the build reads it ("0x3E", " 62" and "062"
      // are 62); empty where the declaration's blank stands for no number.
      const Domain_Read unit =
          rules::Read_Taken(table, Eng_Unit, rule, &limits, {objects_path, rules::Rule_Place(table, rule.row)});
      // The key name is device_mnemonic_instance, built from the uncut mnemonic; for example
      // device 1, mnemonic TEMP and instance 0 give 1_TEMP_0. The cut name fills both the
      // object-name and the description columns.
      text += Field(device8 + "_" + mnemonic + "_" + instance) + ";" + device + ";" + name + ";" +
              std::to_string(type->ede_type) + ";" + instance + ";" + name + ";" +
              (unit.has_number ? std::to_string(unit.number) : std::string()) + ";\r\n";
    }
  }
  return text;
}

bool Write_EDE_File(int model, const std::string& path, std::string& error) {
  // Appended to the messages below, so the caller sees which file was not written.
  const std::string not_written = " The EDE file " + path + " was not written.";
  // The project as the build takes it: what the build refuses is refused in its words.
  const Project_Verdict verdict = Judge_Active_Project(model);
  if (!verdict.Taken()) {
    // The build's refusal text is used as it stands.
    error = verdict.refusal + not_written;
    return false;
  }
  // Read_EDE_Settings fills `error` itself on failure; only the closing sentence is added here.
  const auto settings = Read_EDE_Settings(verdict.pargen, model, ParGen_File, &error);
  if (!settings) {
    error += not_written;
    return false;
  }
  const rules::Rule_File objects = rules::Read_Rule_File(BACnet_Objects_Def(), BACnet_Slave_SetAccess_File);
  // Only an unreadable file stops here; other statuses go on to Build_EDE_Text, which handles a
  // missing file and refuses bad content.
  if (objects.status == rules::Rule_File::Status::Unreadable) {
    // The build's words on a file it cannot read.
    error = plat::Cannot_Read_Message(BACnet_Slave_SetAccess_File, objects.error) + not_written;
    return false;
  }
  const auto text =
      Build_EDE_Text(*settings, objects, BACnet_Slave_SetAccess_File, Project_Name, model, Local_Now(), &error);
  if (!text) {
    error += not_written;
    return false;
  }
  // The writer's reason is prefixed with the path; the "not written" sentence is not added for
  // this failure.
  if (!plat::Write_File_Atomic(path, *text, &error)) {
    error = "Cannot write " + path + ": " + error;
    return false;
  }
  return true;
}

bool Create_EDE_File(const std::string& path) {
  std::string error;
  // Uses the global Device_Model; the error box is the only report of failure.
  if (Write_EDE_File(Device_Model, path, error)) return true;
  plat::Show_Error(error);
  return false;
}

}  // namespace fieldbus
