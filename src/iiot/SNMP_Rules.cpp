#include "iiot/SNMP_Rules.h"

#include <algorithm>
#include <map>
#include <set>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "common/UComon.h"
#include "common/UConverters.h"
#include "common/ULanguage.h"

namespace iiot {

const std::vector<std::string>& SNMP_Types() {
  static const std::vector<std::string> items = {"Int", "String"};
  return items;
}

const std::vector<std::string>& SNMP_Conversions() {
  static const std::vector<std::string> items = {"None",       "Float",      "Float * 10",
                                                 "Float * 100", "Float / 10", "Float / 100"};
  return items;
}

namespace {

using rules::Check_Context;
using rules::Check_Def;
using rules::Column_Def;

bool Alnum(char ch) { return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }

// What the character test of a Community Name (`check_type` 0) or a
// Description (1) takes, in words.
std::string Character_Words(int check_type) {
  return std::string("letters a to z, A to Z and digits 0 to 9") +
         (check_type == 1 ? ", the first a lower-case letter" : "");
}

// What the checks of one table need to know about its columns and texts.
struct Table_Texts {
  int comm_col, type_col, position_col, bit_col, numbits_col, desc_col, conv_col;
  int comm, type, position, bit, string_bit, int_size, string_size, desc, conv;
};

// The checks of one table, in their order: each column through its
// declaration, the Community Name and the Description through the
// character test first.
std::vector<Check_Def> Table_Checks(const Table_Texts& t, bool read) {
  std::vector<Check_Def> checks;
  // The character test of a Community Name (kind 0) or a Description (kind 1).
  const auto characters = [](const char* name, int col, int text, int kind) {
    return Check_Def{name,
                     [col, text, kind](Check_Context& c) -> std::optional<std::string> {
                       if (!Check_Error_CommName_Desc(c.Cell(col), kind)) return std::nullopt;
                       c.holds = Character_Words(kind);
                       return c.Row_Message(text);
                     },
                     -1, {col}};
  };
  checks.push_back(characters("community name", t.comm_col, t.comm, 0));
  checks.push_back(rules::Domain_Check(t.comm_col));
  checks.push_back(rules::Domain_Check(t.type_col));
  if (read) checks.push_back(rules::Domain_Check(snmp_read::Time));
  checks.push_back(rules::Domain_Check(t.position_col));
  // A blank Start Bit is named as such whatever the type; a String's must then be 0.
  checks.push_back(rules::Not_Blank_Check(t.bit_col, t.bit));
  checks.push_back(rules::Domain_Check(t.bit_col));
  checks.push_back(rules::Domain_Check(t.numbits_col));
  checks.push_back(characters("description", t.desc_col, t.desc, 1));
  checks.push_back(rules::Domain_Check(t.desc_col));
  if (read) checks.push_back(rules::Domain_Check(snmp_read::IP_Address));
  checks.push_back(rules::Domain_Check(t.conv_col));
  return checks;
}

// A Community Name or a Description as the gateway keeps it: one byte per
// character in a 16-byte field with a zero byte behind the text.
Value_Domain SNMP_Text() { return Text_Up_To(SNMP_Text_Max, Text_Measure::One_Byte_Per_Character); }

// What the columns of one table hold, with the table's texts: the Community
// Name and the Description as the gateway keeps them; Position within the
// byte limit `bytes`; Start Bit and Num Bits/Bytes by Type (an integer object
// takes bits, a string object bytes from its first one).
void Declare_Columns(rules::Table_Def& table, const Table_Texts& t, const char* bytes) {
  using rules::Holds;
  using rules::When;
  auto& c = table.columns;
  const rules::Cell_Test is_int = rules::Item_In(t.type_col, {"Int"});
  const rules::Cell_Test is_string = rules::Item_Not_In(t.type_col, {"Int"});
  c[t.comm_col].domains = {Holds(SNMP_Text(), t.comm)};
  c[t.type_col].domains = {Holds(Items(SNMP_Types()).Required(), t.type)};
  c[t.position_col].domains = {rules::Up_To(Holds(Whole(0, 0).Required(), t.position), bytes, -1, false)};
  c[t.bit_col].domains = {When(Holds(Whole_Field<uint16_t>().Required(), t.bit), {is_int}),
                          When(Holds(Whole_One_Of({0}).Required(), t.string_bit), {is_string})};
  c[t.numbits_col].domains = {When(Holds(Whole(1, 64).Required(), t.int_size), {is_int}),
                              When(Holds(Whole(1, 16).Required(), t.string_size), {is_string})};
  c[t.desc_col].domains = {Holds(SNMP_Text(), t.desc)};
  c[t.conv_col].domains = {Holds(Items(SNMP_Conversions()).Required(), t.conv)};
}

// The Descriptions of the enabled objects of both tables, checked as the
// MIB module names the objects (Check_SNMP_Descriptions).
rules::Editor_Check MIB_Descriptions() {
  return {"descriptions in the MIB", [](const std::vector<rules::Rule_Rows>& tables,
                                        const rules::Limits&) -> std::optional<std::string> {
            const rules::Editor_Def& def = SNMP_Trap_Def();
            std::vector<SNMP_Described> objects[2];
            for (size_t t = 0; t < tables.size() && t < def.tables.size(); ++t) {
              const int desc = t == SNMP_Read_Table ? int{snmp_read::Description} : int{snmp_write::Description};
              for (const rules::Rule_Row& row : tables[t])
                if (rules::Rule_Enabled(def.tables[t], row)) objects[t].push_back({row.Cell(desc), row.row});
            }
            return Check_SNMP_Descriptions(objects[SNMP_Read_Table], objects[SNMP_Write_Table]);
          }};
}

// Typing stops at the characters the field takes (the cell counts UTF-16
// units, as the declaration measures the text).
Column_Def Limited(Column_Def c) {
  c.max_chars = static_cast<int>(SNMP_Text().max_bytes);
  return c;
}

// What both tables share: keyed by the community name, enabled by column 1.
rules::Table_Def Trap_Table(const char* section, int tab_text) {
  static_assert(int(snmp_read::Community_Name) == int(snmp_write::Community_Name) &&
                int(snmp_read::Enable) == int(snmp_write::Enable));
  rules::Table_Def t;
  t.section = section;
  t.tab_text = tab_text;
  t.rows = SNMP_Objects_Max;
  t.key_column = snmp_read::Community_Name;
  t.enable_column = snmp_read::Enable;
  t.number_enabled = true;
  t.error_text = 3260;
  t.delete_text = 3275;
  return t;
}

// The row number (caption `caption`), Enable, Community_Name and Type, their
// captions following it and their hints from `hint` on.
std::vector<Column_Def> Head_Cols(int caption, int hint) {
  return {rules::Row_Number_Col(caption), rules::Check_Col("Enable", caption + 1, hint, 50, "Y"),
          Limited(rules::Combo_Edit_Col("Community_Name", caption + 2, hint + 1, 110, {"Public", "Private"})),
          rules::List_Col("Type", caption + 3, hint + 2, 60, SNMP_Types())};
}

// Position (within `bytes`), Bit, NumBits and Description: captions from
// `caption`, hints from `hint`.
std::vector<Column_Def> Object_Cols(int caption, int hint, const char* bytes) {
  return {rules::Position_Col("Position", caption, hint, 65, bytes),
          rules::List_Col("Bit", caption + 1, hint + 1, 60, rules::Number_Items(8)),
          rules::Text_Col("NumBits", caption + 2, hint + 2, 100),
          Limited(rules::Text_Col("Description", caption + 3, hint + 3, 110))};
}

Column_Def Conversion_Col(int caption, int hint) {
  Column_Def c = rules::List_Col("Conversion", caption, hint, 90, SNMP_Conversions());
  c.missing = "None";
  return c;
}

rules::Table_Def Read_Table() {
  using rules::Check_Col;
  using rules::Text_Col;
  rules::Table_Def t = Trap_Table("SNMP_Trap_Read", 3208);
  t.columns = rules::Join_Columns(
      {Head_Cols(3216, 3239),
       {Check_Col("On_Change", 3220, 3242, 70), Check_Col("On_Command", 3221, 3243, 60),
        Check_Col("On_Timer", 3222, 3244, 65), Text_Col("Time", 3223, 3245, 70)},
       Object_Cols(3224, 3246, SNMP_NByte_In),
       {Text_Col("IP_Address", 3228, 3250, 110), Conversion_Col(3281, 3283), Text_Col("Mnemonic", 3229, 3251, 150)}});
  const Table_Texts texts = {snmp_read::Community_Name, snmp_read::Type, snmp_read::Position, snmp_read::Bit,
                             snmp_read::NumBits, snmp_read::Description, snmp_read::Conversion, 3276, 3261, 3263, 3264,
                             3265, 3266, 3267, 3277, 3285};
  Declare_Columns(t, texts, SNMP_NByte_In);
  // The trap period: 1 ms to 1000000000 ms with On Timer ticked (upper-cased,
  // not trimmed, as the gateway's flag); the gateway stores it whatever the
  // flag, so without it any value of its signed 32-bit field, blank for 0.
  rules::Cell_Test on_timer = rules::Item_In(snmp_read::On_Timer, {"Y", "y"});
  on_timer.exact = true;
  t.columns[snmp_read::Time].domains = {rules::When(rules::Holds(Whole(1, 1000000000).Required(), 3262), {on_timer}),
                                        rules::Holds(Whole_Field<int32_t>().Default(0))};
  // The trap destination: a dotted address, as the check has always asked.
  t.columns[snmp_read::IP_Address].domains = {rules::Holds(IP_Address_Form().Required(), 3268)};
  t.checks = Table_Checks(texts, true);
  return t;
}

rules::Table_Def Write_Table() {
  rules::Table_Def t = Trap_Table("SNMP_Trap_Write", 3209);
  t.columns = rules::Join_Columns({Head_Cols(3230, 3252), Object_Cols(3234, 3255, SNMP_NByte_Out),
                                   {Conversion_Col(3282, 3284), rules::Text_Col("Mnemonic", 3238, 3259, 150)}});
  const Table_Texts texts = {snmp_write::Community_Name, snmp_write::Type, snmp_write::Position, snmp_write::Bit,
                             snmp_write::NumBits, snmp_write::Description, snmp_write::Conversion, 3278, 3269, 3270,
                             3271, 3272, 3273, 3274, 3279, 3286};
  Declare_Columns(t, texts, SNMP_NByte_Out);
  t.checks = Table_Checks(texts, false);
  return t;
}

}  // namespace

bool Check_Error_CommName_Desc(const std::string& text, int check_type) {
  for (size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    if (check_type == 1 && i == 0) {
      if (ch < 'a' || ch > 'z') return true;
    } else if (!Alnum(ch)) {
      return true;
    }
  }
  return false;
}

std::string SNMP_Object_Name(const std::string& description, bool read, size_t index) {
  if (!description.empty()) return description;
  return (read ? "bufferinval" : "bufferoutval") + std::to_string(index);
}

std::set<std::string> SNMP_Module_Names(size_t read_objects) {
  std::set<std::string> names = {"GATEWAY",     "identity", "qalvex",   "gateway",  "application",
                                 "data",        "hellostring", "countin", "countout", "bufferin",
                                 "bufferinval", "bufferout", "bufferoutval", "traps", "trapsval"};
  for (int k = 1; k <= 8; ++k) {
    names.insert("bufferinblk" + std::to_string(k));
    names.insert("bufferoutblk" + std::to_string(k));
  }
  for (size_t n = 1; n <= read_objects; ++n) names.insert("trapval" + std::to_string(n));
  return names;
}

const std::set<std::string>& SNMP_Standard_Names() {
  static const std::set<std::string> names = {
      // ASN.1 roots and SNMPv2-SMI / RFC1155-SMI descriptors.
      "iso", "ccitt", "joint-iso-ccitt", "org", "dod", "internet", "directory", "mgmt", "mib-2", "transmission",
      "experimental", "private", "enterprises", "security", "snmpV2", "snmpDomains", "snmpProxys", "snmpModules",
      "zeroDotZero",
      // Macros.
      "MODULE-IDENTITY", "OBJECT-IDENTITY", "OBJECT-TYPE", "NOTIFICATION-TYPE", "TRAP-TYPE", "TEXTUAL-CONVENTION",
      "OBJECT-GROUP", "NOTIFICATION-GROUP", "MODULE-COMPLIANCE", "AGENT-CAPABILITIES",
      // Types of SNMPv2-SMI and RFC1155-SMI.
      "ObjectName", "NotificationName", "ObjectSyntax", "SimpleSyntax", "ApplicationSyntax", "Integer32", "IpAddress",
      "Counter32", "Gauge32", "Unsigned32", "TimeTicks", "Opaque", "Counter64", "NetworkAddress", "Counter", "Gauge",
      // Textual conventions of SNMPv2-TC.
      "DisplayString", "PhysAddress", "MacAddress", "TruthValue", "TestAndIncr", "AutonomousType", "InstancePointer",
      "VariablePointer", "RowPointer", "RowStatus", "TimeStamp", "TimeInterval", "DateAndTime", "StorageType",
      "TDomain", "TAddress"};
  return names;
}

namespace {

// `name` is one the module defines with `read_objects` read objects: a fixed
// name, or trapval<N> of a read object N (as SNMP_Module_Names lists them).
bool Is_Module_Name(std::string_view name, size_t read_objects) {
  static const std::set<std::string, std::less<>> fixed = [] {
    const std::set<std::string> names = SNMP_Module_Names(0);
    return std::set<std::string, std::less<>>(names.begin(), names.end());
  }();
  if (fixed.count(name)) return true;
  constexpr std::string_view notification = "trapval";
  if (!name.starts_with(notification)) return false;
  const std::string_view number = name.substr(notification.size());
  if (number.empty() || number.size() > 9 || number[0] == '0') return false;
  size_t n = 0;
  for (const char c : number) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + static_cast<size_t>(c - '0');
  }
  return n <= read_objects;
}

}  // namespace

std::optional<std::string> Check_SNMP_Descriptions(const std::vector<SNMP_Described>& read,
                                                   const std::vector<SNMP_Described>& write) {
  const std::vector<SNMP_Described>* tables[2] = {&read, &write};
  std::unordered_set<std::string_view> seen;
  seen.reserve(read.size() + write.size());
  for (const auto* objects : tables)
    for (const SNMP_Described& o : *objects)
      if (!seen.insert(o.description).second) return Txt(3280);
  const rules::Editor_Def& def = SNMP_Trap_Def();
  const auto table_name = [&](size_t t) { return "[" + Txt(def.tables[t].tab_text) + "]"; };
  // The names the module gives the objects without a Description, with
  // where those stand: "row 2 of [SNMP Read]".
  std::map<std::string, std::string, std::less<>> given;
  for (size_t t = 0; t < 2; ++t)
    for (size_t i = 0; i < tables[t]->size(); ++i)
      if (const SNMP_Described& o = (*tables[t])[i]; o.description.empty())
        given.emplace(SNMP_Object_Name({}, t == SNMP_Read_Table, i + 1),
                      "row " + std::to_string(o.row) + " of " + table_name(t));
  for (size_t t = 0; t < 2; ++t) {
    const rules::Table_Def& table = def.tables[t];
    const auto caption = [&] {
      return Txt(table.columns[t == SNMP_Read_Table ? int{snmp_read::Description} : int{snmp_write::Description}].header);
    };
    for (const SNMP_Described& o : *tables[t]) {
      if (o.description.empty()) continue;
      // As the table's row messages begin: "Error row 2!! [SNMP Read] ".
      const auto head = [&] {
        return Txt(table.error_text) + std::to_string(o.row) + "!! " + table_name(t) + " " + caption() + " \"" +
               o.description + "\" ";
      };
      if (Is_Module_Name(o.description, read.size())) return head() + "is a name the MIB module defines itself";
      if (SNMP_Standard_Names().count(o.description))
        return head() + "is a name of a standard module that a manager loads beside the MIB module";
      if (const auto it = given.find(o.description); it != given.end())
        return head() + "is the name the MIB module gives " + it->second + ", which has no " + caption();
    }
  }
  return std::nullopt;
}

const rules::Editor_Def& SNMP_Trap_Def() {
  static const rules::Editor_Def def = [] {
    rules::Editor_Def d;
    d.window = "TFSNMP_Trap_Access";
    d.instance = "FSNMP_Trap_Access";
    d.caption = 3200;
    d.button_captions = {3202, 3203, 3204, 3205, 3206, 3207};
    d.button_hints = {3210, 3211, 3212, 3213, 3214, 3215};
    d.width = 1256;
    d.height = 337;
    d.file = [] { return SNMP_Trap_File; };
    d.root = "SNMP_Trap";
    d.version = "1.000";
    d.tables = {Read_Table(), Write_Table()};
    d.limits = {{SNMP_NByte_In, 1440, nullptr}, {SNMP_NByte_Out, 1440, nullptr}};
    d.after_tables = {MIB_Descriptions()};
    // A file without one of the two sections loads what it has and warns once.
    d.missing_section_warns = true;
    return d;
  }();
  return def;
}

}  // namespace iiot
