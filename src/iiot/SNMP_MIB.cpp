/*
 * Builds the SNMP MIB module from the enabled objects of the SNMP trap project file and writes it.
 * Export_SNMP_MIB first has the active project judged, then collects the read and write objects
 * through the editor's descriptor. It copies their descriptions into MIB_Read_Objects and
 * MIB_Write_Objects and checks the names. Only then does it render the lines and write the file.
 * Every failure returns a message ending in " No MIB file was written.", and objects are handed
 * back only when the whole file was taken.
 */
#include "iiot/SNMP_MIB.h"

#include "common/UMaker_Identity.h"
#include "iiot/SNMP_Rules.h"
#include "iolink/Project_Verdict.h"
#include "platform/Xml_File.h"
#include "rules/Rule_Frame.h"
#include "common/UComon.h"
#include "common/UConverters.h"
#include "common/ULanguage.h"

namespace iiot {

namespace {

// Serves as both the LAST-UPDATED value and the first REVISION.
const char* const Revision_Date = "201701310000Z";

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

std::string Syntax(const SNMP_MIB_Object& o) { return o.is_int ? "INTEGER" : "OCTET STRING"; }

// Emits the buffer's node under data, eight OCTET STRING blocks numbered 1 to 8, and a
// "<buffer>val" node at 9: buffer "bufferin", number "4" yields "bufferin ... { data 4 }", then
// "bufferinblk1" to "bufferinblk8", then "bufferinval ... { bufferin 9 }".
void Block_Lines(std::vector<std::string>& lines, const std::string& buffer, const std::string& number,
                 const std::string& access) {
  lines.push_back(buffer + " OBJECT IDENTIFIER::= { data " + number + " }");
  for (int k = 1; k <= 8; ++k) {
    const std::string n = std::to_string(k);
    lines.push_back(buffer + "blk" + n + " OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS " + access +
                    " STATUS current DESCRIPTION " + Quoted("data block n." + n) + " ::= { " + buffer + " " + n +
                    " }");
  }
  lines.push_back(" " + buffer + "val OBJECT IDENTIFIER::= { " + buffer + " 9 }");
}

}  // namespace

std::optional<std::string> Collect_SNMP_Objects(const std::string& path, SNMP_MIB_Objects& objects) {
  // Cleared first, so every early return leaves the caller with no objects.
  objects = {};
  const rules::Editor_Def& def = SNMP_Trap_Def();
  const std::string stop = " No MIB file was written.";
  const rules::Limits limits = rules::Read_Limits(def);
  const rules::Editor_Verdict file = rules::Take_As_Editor(def, path, limits);
  // A missing file is no error: it gives no objects, and the export then writes a module with only
  // the fixed objects.
  if (file.status == rules::Editor_Verdict::Status::No_File) return std::nullopt;
  if (file.status == rules::Editor_Verdict::Status::Refused) return file.refusal + stop;
  // Filled apart from the caller's objects, which receive it only after both tables pass.
  SNMP_MIB_Objects found;
  for (size_t t = 0; t < def.tables.size(); ++t) {
    const rules::Table_Def& table = def.tables[t];
    const std::string& section = table.section;
    // The two tables share column roles but not column numbers, so the type and description
    // columns are picked per table.
    const bool read = t == SNMP_Read_Table;
    const int type_col = read ? int{snmp_read::Type} : int{snmp_write::Type};
    const int desc_col = read ? int{snmp_read::Description} : int{snmp_write::Description};
    auto& list = read ? found.read : found.write;
    for (const rules::Rule_Row& rule : file.tables[t]) {
      // Disabled rows are skipped entirely and count neither toward the limit nor toward object
      // indices.
      if (!rules::Rule_Enabled(table, rule)) continue;
      // The object as its editor checked it and the gateway takes it: its
      // name and type through their declarations.
      const Value_Place place{path, rules::Rule_Place(table, rule.row)};
      SNMP_MIB_Object o;
      // Values go through the column declarations, so a value the editor would refuse stops the
      // whole collection with the range message.
      try {
        o.description = rules::Read_Taken(table, desc_col, rule, &limits, place).text;
        // An object counts as an integer only when its taken type equals the first SNMP type item.
        o.is_int = rules::Read_Taken(table, type_col, rule, &limits, place).text == SNMP_Types().front();
      } catch (const Value_Range_Error& e) {
        return e.what() + stop;
      }
      o.row = rule.row;
      list.push_back(std::move(o));
    }
    // Checked after each table, so the limit applies per section rather than to both together.
    if (list.size() > static_cast<size_t>(SNMP_Objects_Max))
      return "The project file \"" + path + "\" holds " + std::to_string(list.size()) + " enabled objects in " +
             section + "; the gateway takes at most " + std::to_string(SNMP_Objects_Max) + "." + stop;
  }
  objects = std::move(found);
  return std::nullopt;
}

std::string MIB_Object_Name(const SNMP_MIB_Object& object, bool read, size_t index) {
  return SNMP_Object_Name(object.description, read, index);
}

std::optional<std::string> Check_MIB_Names(const SNMP_MIB_Objects& objects) {
  std::vector<SNMP_Described> read, write;
  for (const SNMP_MIB_Object& o : objects.read) read.push_back({o.description, o.row});
  for (const SNMP_MIB_Object& o : objects.write) write.push_back({o.description, o.row});
  return Check_SNMP_Descriptions(read, write);
}

namespace {

// One buffer's lines: its data blocks (Block_Lines), then one object line
// for each of `list` (the read objects when `read`) under "<buffer>val".
void Buffer_Lines(std::vector<std::string>& lines, const std::string& buffer, const std::string& number,
                  const std::string& access, const std::vector<SNMP_MIB_Object>& list, bool read) {
  // Object i of the list gets index i+1 under "<buffer>val": a second read object with no
  // description becomes "bufferinval2 ... ::= { bufferinval 2 }".
  Block_Lines(lines, buffer, number, access);
  for (size_t i = 0; i < list.size(); ++i) {
    const SNMP_MIB_Object& o = list[i];
    lines.push_back(MIB_Object_Name(o, read, i + 1) + " OBJECT-TYPE SYNTAX " + Syntax(o) + " MAX-ACCESS " + access +
                    " STATUS current DESCRIPTION " + Quoted(o.description) + " ::= { " + buffer + "val " +
                    std::to_string(i + 1) + " }");
  }
}

}  // namespace

std::vector<std::string> MIB_Lines(const SNMP_MIB_Objects& objects) {
  const Maker_Contact& maker = Maker_MIB_Contact();
  std::vector<std::string> lines = {
      "GATEWAY DEFINITIONS ::= BEGIN",
      "IMPORTS",
      "       MODULE-IDENTITY,OBJECT-TYPE,NOTIFICATION-TYPE",
      "         FROM SNMPv2-SMI",
      "         DisplayString, TimeStamp",
      "         FROM SNMPv2-TC",
      "         enterprises",
      "         FROM RFC1155-SMI;",
      "",
      "identity MODULE-IDENTITY",
      "    LAST-UPDATED " + Quoted(Revision_Date),
      "    ORGANIZATION " + Quoted(Maker_Host()),
      "    CONTACT-INFO",
      "\t \"" + maker.street,
      "    " + maker.postcode_town,
      "    " + maker.country,
      "    email:    " + maker.email + "\"",
      "    DESCRIPTION",
      "\t" + Quoted("MIB objects for agent module "),
      "    REVISION     " + Quoted(Revision_Date),
      "    DESCRIPTION",
      "\t" + Quoted("Corrected notification "),
      "    REVISION     " + Quoted("200202060000Z"),
      "    DESCRIPTION",
      "\t" + Quoted("First draft"),
      "    ::= { qalvex 2 }",
      "qalvex          OBJECT IDENTIFIER ::= { enterprises " + std::to_string(Maker_Enterprise_Number) + " }",
      "gateway OBJECT IDENTIFIER::= { qalvex 1 }",
      "application OBJECT IDENTIFIER::= { gateway 1 }",
      "data OBJECT IDENTIFIER::= { application 1 }",
      "hellostring OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-only  STATUS current  DESCRIPTION \"\" ::= { "
      "data 1}",
      "countin  OBJECT-TYPE SYNTAX INTEGER       MAX-ACCESS read-only  STATUS current  DESCRIPTION \"\" ::= { data "
      "2}",
      "countout  OBJECT-TYPE SYNTAX INTEGER       MAX-ACCESS read-write STATUS current  DESCRIPTION \"\" ::= { data "
      "3}",
  };
  // Read objects sit under data 4 as read-only, write objects under data 5 as read-write.
  Buffer_Lines(lines, "bufferin", "4", "read-only", objects.read, true);
  Buffer_Lines(lines, "bufferout", "5", "read-write", objects.write, false);
  lines.push_back("traps OBJECT IDENTIFIER::= { application 2 }");
  lines.push_back(" trapsval OBJECT IDENTIFIER::= { traps 1 }");
  // Adds one notification trapvalN per read object, carrying that object by the same name
  // Buffer_Lines gave it.
  for (size_t i = 0; i < objects.read.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    lines.push_back("trapval" + n + " NOTIFICATION-TYPE OBJECTS { " + MIB_Object_Name(objects.read[i], true, i + 1) +
                    " } STATUS current DESCRIPTION " + Quoted(objects.read[i].description) + " ::= { trapsval " + n +
                    " }");
  }
  lines.push_back("END");
  return lines;
}

bool Write_MIB_File(const std::string& file, const SNMP_MIB_Objects& objects, std::string& error) {
  std::string text;
  // Every line, END included, ends in CR LF.
  for (const std::string& line : MIB_Lines(objects)) text += line + "\r\n";
  std::string reason;
  if (plat::Write_File_Atomic(file, text, &reason)) return true;
  // The writer's reason is appended only when it gave one.
  error = "Cannot write " + file + (reason.empty() ? "" : ": " + reason);
  return false;
}

bool Export_SNMP_MIB(int model, const std::string& mib_file, std::string& error) {
  // Cleared before any check, so a refused project or file leaves both lists empty.
  MIB_Read_Objects.clear();
  MIB_Write_Objects.clear();
  // The project as the build takes it: what the build refuses is refused in its words.
  const Project_Verdict verdict = Judge_Active_Project(model);
  if (!verdict.Taken()) {
    error = verdict.refusal + " No MIB file was written.";
    return false;
  }
  SNMP_MIB_Objects objects;
  if (auto message = Collect_SNMP_Objects(SNMP_Trap_File, objects)) {
    error = *message;
    return false;
  }
  // Filled before the name check, so these lists still hold the descriptions when that check
  // fails.
  for (const SNMP_MIB_Object& o : objects.read) MIB_Read_Objects.push_back(o.description);
  for (const SNMP_MIB_Object& o : objects.write) MIB_Write_Objects.push_back(o.description);
  if (auto message = Check_MIB_Names(objects)) {
    error = *message;
    return false;
  }
  return Write_MIB_File(mib_file, objects, error);
}

}  // namespace iiot
