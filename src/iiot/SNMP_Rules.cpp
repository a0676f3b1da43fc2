#include "iiot/SNMP_Rules.h"

#include <algorithm>
#include <set>
#include <vector>

#include "common/UComon.h"
#include "common/UConverters.h"
#include "common/ULanguage.h"

namespace iiot {

namespace {

using rules::Check_Context;
using rules::Check_Def;
using rules::Column_Def;

bool Alnum(char ch) { return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }

bool Blank(const std::string& s) { return Trim(s).empty(); }

// What the checks of one table need to know about its columns and texts.
struct Table_Texts {
  int comm_col, type_col, position_col, bit_col, numbits_col, desc_col, conv_col;
  int comm, type, position, bit, string_bit, int_size, string_size, desc, conv;
};

bool Is_Int_Type(const std::string& type) { return Upper_Case(type) == "INT"; }

// A Community Name or Description: the character test, and room in its
// 16-byte field of the gateway.
bool Text_Refused(const std::string& text, int check_type) {
  return Check_Error_CommName_Desc(text, check_type) || static_cast<int>(text.size()) > SNMP_Text_Max;
}

// The checks of one table, in their order.
std::vector<Check_Def> Table_Checks(const Table_Texts& t, bool read) {
  std::vector<Check_Def> checks;
  checks.push_back({"community name", [t](Check_Context& c) -> std::optional<std::string> {
                      if (Text_Refused(c.Cell(t.comm_col), 0)) return c.Row_Message(t.comm);
                      return std::nullopt;
                    }});
  checks.push_back(rules::Not_Blank_Check(t.type_col, t.type));
  if (read)
    checks.push_back({"time on timer", [](Check_Context& c) -> std::optional<std::string> {
                        if (Upper_Case(c.Cell(snmp_read::On_Timer)) != "Y") return std::nullopt;
                        const int64_t time = Parse_Int(c.Cell(snmp_read::Time)).value_or(-1);
                        if (time < 1 || time > 1000000000) return c.Row_Message(3262);
                        return std::nullopt;
                      }});
  checks.push_back(rules::Not_Blank_Check(t.position_col, t.position));
  checks.push_back(rules::Not_Blank_Check(t.bit_col, t.bit));
  checks.push_back({"size by type", [t](Check_Context& c) -> std::optional<std::string> {
                      const bool is_int = Is_Int_Type(c.Cell(t.type_col));
                      if (!is_int && Trim(c.Cell(t.bit_col)) != "0") return c.Row_Message(t.string_bit);
                      const int64_t n = Parse_Int(c.Cell(t.numbits_col)).value_or(-1);
                      if (n < 1 || n > (is_int ? 64 : 16)) return c.Row_Message(is_int ? t.int_size : t.string_size);
                      return std::nullopt;
                    }});
  checks.push_back({"description", [t](Check_Context& c) -> std::optional<std::string> {
                      if (Text_Refused(c.Cell(t.desc_col), 1)) return c.Row_Message(t.desc);
                      return std::nullopt;
                    }});
  if (read)
    checks.push_back({"trap address", [](Check_Context& c) -> std::optional<std::string> {
                        std::string a, b, d, e;
                        if (!Split_IP_Address(c.Cell(snmp_read::IP_Address), a, b, d, e)) return c.Row_Message(3268);
                        return std::nullopt;
                      }});
  checks.push_back(rules::Not_Blank_Check(t.conv_col, t.conv));
  return checks;
}

// The descriptions of the enabled objects of both tables, compared exactly.
rules::Editor_Check Unique_Descriptions() {
  return {"descriptions unique", [](const std::vector<rules::Rule_Rows>& tables,
                                    const rules::Limits&) -> std::optional<std::string> {
            const rules::Editor_Def& def = SNMP_Trap_Def();
            std::set<std::string> seen;
            for (size_t t = 0; t < tables.size() && t < def.tables.size(); ++t) {
              const int desc = t == SNMP_Read_Table ? snmp_read::Description : snmp_write::Description;
              for (const rules::Rule_Row& row : tables[t]) {
                if (!rules::Rule_Enabled(def.tables[t], row)) continue;
                if (!seen.insert(row.Cell(desc)).second) return Txt(3280);
              }
            }
            return std::nullopt;
          }};
}

const std::vector<std::string>& Type_Items() {
  static const std::vector<std::string> items = {"Int", "String"};
  return items;
}
const std::vector<std::string>& Conversion_Items() {
  static const std::vector<std::string> items = {"None",       "Float",      "Float * 10",
                                                 "Float * 100", "Float / 10", "Float / 100"};
  return items;
}

Column_Def Limited(Column_Def c) {
  c.max_chars = SNMP_Text_Max;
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
  t.enable_test = rules::Enable_Test::Upper;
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
          rules::List_Col("Type", caption + 3, hint + 2, 60, Type_Items())};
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
  Column_Def c = rules::List_Col("Conversion", caption, hint, 90, Conversion_Items());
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
  t.checks = Table_Checks({snmp_read::Community_Name, snmp_read::Type, snmp_read::Position, snmp_read::Bit,
                           snmp_read::NumBits, snmp_read::Description, snmp_read::Conversion, 3276, 3261, 3263, 3264,
                           3265, 3266, 3267, 3277, 3285},
                          true);
  return t;
}

rules::Table_Def Write_Table() {
  rules::Table_Def t = Trap_Table("SNMP_Trap_Write", 3209);
  t.columns = rules::Join_Columns({Head_Cols(3230, 3252), Object_Cols(3234, 3255, SNMP_NByte_Out),
                                   {Conversion_Col(3282, 3284), rules::Text_Col("Mnemonic", 3238, 3259, 150)}});
  t.checks = Table_Checks({snmp_write::Community_Name, snmp_write::Type, snmp_write::Position, snmp_write::Bit,
                           snmp_write::NumBits, snmp_write::Description, snmp_write::Conversion, 3278, 3269, 3270,
                           3271, 3272, 3273, 3274, 3279, 3286},
                          false);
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

bool SNMP_Row_Enabled(const rules::Raw_Row& row) {
  const int enable = snmp_read::Enable;  // column 1 in both tables
  const std::optional<std::string>& v = row.At(enable);
  return v && Upper_Case(*v) == "Y";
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
    d.after_tables = {Unique_Descriptions()};
    // A file without one of the two sections loads what it has and warns once.
    d.missing_section_warns = true;
    return d;
  }();
  return def;
}

}  // namespace iiot
