#include "iiot/OPC_UA_Client_Columns.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

#include "common/UConverters.h"

namespace iiot {

namespace {

namespace x = opcua_xml;
using rules::Check_Col;
using rules::Column_Def;
using rules::Holds;
using rules::List_Col;
using rules::Row_Number_Col;
using rules::Table_Def;
using rules::Text_Col;
using rules::When;

constexpr int64_t Int32_Max = std::numeric_limits<int32_t>::max();
const std::vector<std::string> String_Types = {"String", "ByteString"};

std::vector<std::string> Type_Items() {
  const auto& names = OPC_UA_Var_Type_Names();
  return std::vector<std::string>(names.begin(), names.end());
}

Column_Def Missing(Column_Def c, std::string missing) {
  c.missing = std::move(missing);
  return c;
}

Table_Def Vars_Table() {
  Table_Def t;
  t.rows = OPC_UA_Max_Vars;
  t.key_column = 2;  // Display Name
  t.blank_key_is_rule = true;  // a blank name is a name; an empty one is no variable
  t.enable_column = 1;
  t.delete_text = 4793;
  return t;
}

// The columns both tables begin with: the row number (caption `caption`),
// Enable, Display Name, Node Type, Node ID, Var Type and Name Space Index,
// their captions following it and their hints from `hint` on. A node type is
// one of its list (any case), blank for "Numeric"; a numeric identifier fits
// its 32 bits and a GUID identifier has its form (texts `node_text` and
// `node_text` + 1 of the table); the data type is one of its list (any case),
// blank for "Boolean"; the namespace index fits its 16 bits (`node_text` + 2).
std::vector<Column_Def> Head_Cols(int caption, int hint, int node_text) {
  std::vector<Column_Def> c = {Row_Number_Col(caption, 34),
                               Check_Col(x::Enable, caption + 1, hint, 50),
                               Text_Col(x::DisplayName, caption + 2, hint + 1, 150),
                               List_Col(x::NodeType, caption + 3, hint + 2, 84, OPC_UA_Node_Type_Names()),
                               Text_Col(x::NodeID, caption + 4, hint + 3, 110),
                               List_Col(x::VarType, caption + 5, hint + 4, 84, Type_Items()),
                               Text_Col(x::NameSpaceIndex, caption + 6, hint + 5, 70)};
  c[opcua_read::NodeType].domains = {
      Holds(Items(OPC_UA_Node_Type_Names()).Default(OPC_UA_Node_Type_Names().front()))};
  c[opcua_read::NodeID].domains = {
      When(Holds(Whole_Field<uint32_t>().Required(), node_text),
           {rules::Item_In(opcua_read::NodeType, {"Numeric", ""})}),
      When(Holds(Guid_Form().Required(), node_text + 1), {rules::Item_In(opcua_read::NodeType, {"Guid"})})};
  c[opcua_read::VarType].domains = {Holds(Items(Type_Items()).Default(Type_Items().front()))};
  c[opcua_read::NameSpace].domains = {Holds(Whole_Field<uint16_t>().Required(), node_text + 2)};
  return c;
}

// The columns both tables end with: Time, Position (captions `time`,
// `time` + 1, hints from `time_hint`), StartBit (`bit`, its hint `bit` + 1),
// Swap and Swap Word (`swap`, `swap` + 1, hints two on), Swap All (`all`, its
// hint `all` + 1) and Mnemonic (caption `time` + 2, hint `time_hint` + 2).
// Position lies in the exchange memory (text `texts`), Start Bit in its byte
// (`texts` + 1); both decimal.
std::vector<Column_Def> Tail_Cols(int time, int time_hint, int bit, int swap, int all, int position_text,
                                  int bit_text) {
  std::vector<Column_Def> c = {Text_Col(x::Time, time, time_hint, 62),
                               Text_Col(x::Position, time + 1, time_hint + 1, 56),
                               Missing(List_Col(x::StartBit, bit, bit + 1, 56, rules::Number_Items(8)), "0"),
                               Check_Col(x::Swap, swap, swap + 2, 44),
                               Check_Col(x::Swap_Word, swap + 1, swap + 3, 64),
                               Check_Col(x::Swap_All, all, all + 1, 56),
                               Text_Col(x::Mnemonic, time + 2, time_hint + 2, 90)};
  c[1].domains = {Holds(Whole(0, OPC_UA_Max_Position).Decimal().Required(), position_text)};
  c[2].domains = {Holds(Whole(0, 7).Decimal().Required(), bit_text)};
  return c;
}

// Read table: N, Enable, Display Name, Node Type, Node ID, Var Type, Name
// Space Index, Var/Array, Start, Length, Time, Position, StartBit, Swap, Swap
// Word, Swap All, Mnemonic.
Table_Def Read_Table() {
  using namespace opcua_read;
  Table_Def t = Vars_Table();
  t.columns = rules::Join_Columns(
      {Head_Cols(4745, 4755, 4840),
       {Missing(List_Col(x::VarArray, 4813, 4816, 70, {"Variable", "Array"}), "Variable"),
        Missing(Text_Col(x::Start, 4814, 4817, 46), "0"), Missing(Text_Col(x::Length, 4815, 4818, 50), "0")},
       Tail_Cols(4752, 4761, 4829, 4805, 4825, 4800, 4834)});
  const rules::Cell_Test is_array = rules::Item_In(VarArray, {"Array"});
  const rules::Cell_Test is_string = rules::Item_In(VarType, String_Types);
  // A String or ByteString is never an array.
  t.columns[VarArray].domains = {When(Holds(Items({"Variable"}).Required(), 4822), {is_string}),
                                 Holds(Items(t.columns[VarArray].items).Required())};
  // Start and Length: the first element and the elements of an array, the
  // first byte and the bytes of a String or ByteString, decimal; their bound
  // from the span the image holds (OPC_UA_Read_Span_Domain). A single value
  // of another type reads neither.
  const Value_Domain count = Whole(0, Int32_Max).Decimal().Required();
  rules::Cell_Test not_array = is_array, not_string = is_string;
  not_array.negate = not_string.negate = true;
  t.columns[Start].domains = {When(Holds(count, 4823), {is_array, not_string}),
                              When(Holds(count, 4820), {not_array, is_string})};
  t.columns[Length].domains = {When(Holds(count, 4824), {is_array, not_string}),
                               When(Holds(count, 4821), {not_array, is_string})};
  // The poll period, from 1 ms.
  t.columns[Time].domains = {Holds(Whole(1, Int32_Max).Decimal().Required(), 4798)};
  return t;
}

// Write table: N, Enable, Display Name, Node Type, Node ID, Var Type, Name
// Space Index, Str Length, On Change, On CMD, On Timer, Time, Position,
// StartBit, Swap, Swap Word, Swap All, Mnemonic.
Table_Def Write_Table() {
  using namespace opcua_write;
  Table_Def t = Vars_Table();
  t.columns = rules::Join_Columns({Head_Cols(4764, 4777, 4843),
                                   {Missing(Text_Col(x::Length, 4838, 4839, 64), "0"),
                                    Check_Col(x::OnChange, 4771, 4784, 64), Check_Col(x::OnCMD, 4772, 4783, 56),
                                    Check_Col(x::OnTimer, 4773, 4785, 60)},
                                   Tail_Cols(4774, 4786, 4831, 4809, 4827, 4804, 4836)});
  // The string length of a String or ByteString value; other values take
  // their type's size.
  t.columns[Length].domains = {
      When(Holds(Whole(1, 100).Decimal().Required(), 4837), {rules::Item_In(VarType, String_Types)})};
  // The write period with On Timer ticked, from 1 ms; without it the image
  // stores a time given as well, blank for 0.
  t.columns[Time].domains = {When(Holds(Whole(1, Int32_Max).Decimal().Required(), 4802), {rules::Yes_Exact(OnTimer)}),
                             Holds(Whole(0, Int32_Max).Decimal().Default(0), 4802)};
  return t;
}

}  // namespace

const std::array<const char*, 15>& OPC_UA_Var_Type_Names() {
  static const std::array<const char*, 15> names = {"Boolean", "Int8",   "UInt8",  "Int16",    "UInt16",
                                                    "Int32",   "UInt32", "Int64",  "UInt64",   "Float",
                                                    "Double",  "String", "DateTime", "Guid", "ByteString"};
  return names;
}

std::string OPC_UA_Var_Type_Name(int32_t code) {
  const auto& names = OPC_UA_Var_Type_Names();
  if (code < 0 || code >= static_cast<int32_t>(names.size())) return "Boolean";
  return names[static_cast<size_t>(code)];
}

uint32_t OPC_UA_Client_Type_Length(const std::string& type) {
  const std::string t = Upper_Case(Trim(type));
  if (t == "BOOLEAN" || t == "INT8" || t == "UINT8") return 1;
  if (t == "INT16" || t == "UINT16") return 2;
  if (t == "INT32" || t == "UINT32" || t == "FLOAT") return 4;
  if (t == "INT64" || t == "UINT64" || t == "DOUBLE" || t == "DATETIME") return 8;
  if (t == "GUID") return 16;
  if (t == "STRING" || t == "BYTESTRING") return 0;
  return 1;
}

bool OPC_UA_Is_String_Type(const std::string& type) {
  const std::string t = Upper_Case(Trim(type));
  return t == "STRING" || t == "BYTESTRING";
}

const std::vector<std::string>& OPC_UA_Node_Type_Names() {
  static const std::vector<std::string> names = {"Numeric", "String", "Guid", "ByteString"};
  return names;
}

const rules::Editor_Def& OPC_UA_Client_Vars_Def() {
  static const rules::Editor_Def def = [] {
    rules::Editor_Def d;
    d.window = "TFOPC_UA_Client_Access";
    d.instance = "FOPC_UA_Client_Access";
    d.caption = 4700;
    d.button_captions = {4733, 4734, 4735, 4736, 4737, 4738};
    d.button_hints = {4739, 4740, 4741, 4742, 4743, 4744};
    d.width = 1150;
    d.height = 660;
    d.tables = {Read_Table(), Write_Table()};
    return d;
  }();
  return def;
}

namespace opcua_server_setting {

const Value_Domain& Authorization() {
  static const Value_Domain d = Items({"Anonymous", "Username and Password", "Certificate"}).Required();
  return d;
}

const Value_Domain& Security_Type() {
  static const Value_Domain d = Items({"None", "Sign", "Sign and Encrypt"}).Required();
  return d;
}

const Value_Domain& Security_Policy() {
  static const Value_Domain d =
      Items({"None", "Basic 128 RSA 15", "Basic 256", "Basic 256 SHA 256", "AES 128 SHA 256 RSA OAEP"}).Required();
  return d;
}

int Item_Code(const Value_Domain& setting, std::string_view text) {
  const std::string* item = Spelled_Item(setting.items, text);
  return item ? static_cast<int>(item - setting.items.data()) : -1;
}

}  // namespace opcua_server_setting

std::optional<bool> OPC_UA_Client_Flag(std::string_view text) {
  const std::string_view t = Trimmed(text);
  if (t == "1") return true;
  if (t == "0" || t.empty()) return false;
  return std::nullopt;
}

std::vector<std::string> Loaded_Var_Cells(int table, pugi::xml_node node) {
  const rules::Table_Def& t = OPC_UA_Client_Vars_Def().tables.at(static_cast<size_t>(table));
  std::vector<std::string> cells(t.columns.size());
  // The columns follow the attributes' order in the file: each search goes
  // on from the attribute found before (a file of thousands of variables is
  // read so).
  pugi::xml_attribute hint = node.first_attribute();
  for (size_t c = 1; c < t.columns.size(); ++c) {
    const rules::Column_Def& col = t.columns[c];
    const pugi::xml_attribute a = node.attribute(col.attribute.c_str(), hint);
    if (col.kind == rules::Col_Kind::Check)
      cells[c] = OPC_UA_Client_Flag(a.value()).value_or(false) ? "Y" : "N";
    else
      cells[c] = a ? a.value() : col.missing;
  }
  return cells;
}

int64_t OPC_UA_Read_Span_Limit(const std::string& type, bool array) {
  constexpr int64_t Field = 65535;
  if (!array) return Field;
  return Field / std::max<int64_t>(OPC_UA_Client_Type_Length(type), 1);
}

std::optional<Value_Domain> OPC_UA_Read_Span_Domain(int col, const std::vector<std::string>& cells) {
  const rules::Table_Def& t = OPC_UA_Client_Vars_Def().tables[OPC_UA_Read_Table];
  const rules::Column_Domain* d = rules::Domain_At(t, col, cells);
  if (!d) return std::nullopt;
  // The type as its declaration reads it (a blank one is a Boolean).
  const Domain_Read type =
      Read_Domain(t.columns[opcua_read::VarType].domains.front().domain, cells[opcua_read::VarType]);
  const bool array = rules::Item_In(opcua_read::VarArray, {"Array"}).Holds(t, cells);
  Value_Domain v = d->domain;
  v.max = std::min(v.max, OPC_UA_Read_Span_Limit(type.text, array));
  return v;
}

}  // namespace iiot
