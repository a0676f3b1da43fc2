#include "iiot/OPC_UA_Client_Check.h"

#include <algorithm>
#include <optional>
#include <span>

#include "common/UConverters.h"
#include "common/ULanguage.h"

namespace iiot {

namespace {

// One column of a variable's check: its column and the message of a blank
// cell where its table has one (0: the declaration's message).
struct Checked {
  int col;
  int blank_text;
};

// The columns of a read variable in the order of the check: Var/Array, Start
// and Length (by the span the image holds), Time, Position, StartBit, then
// the node type, its identifier, the data type and the namespace index.
const Checked Read_Order[] = {
    {opcua_read::VarArray, 4819}, {opcua_read::Start, 0},        {opcua_read::Length, 0},
    {opcua_read::Time, 4797},     {opcua_read::Position, 4799},  {opcua_read::StartBit, 4833},
    {opcua_read::NodeType, 0},    {opcua_read::NodeID, 0},       {opcua_read::VarType, 0},
    {opcua_read::NameSpace, 0}};
// A write variable: Str Length, Time (with On Timer ticked or given
// without it), Position, StartBit, then the node columns.
const Checked Write_Order[] = {
    {opcua_write::Length, 0},      {opcua_write::Time, 4801},    {opcua_write::Position, 4803},
    {opcua_write::StartBit, 4835}, {opcua_write::NodeType, 0},   {opcua_write::NodeID, 0},
    {opcua_write::VarType, 0},     {opcua_write::NameSpace, 0}};

// "Error in Server Number S in Read Variable V", the head of the table's
// own messages (that of `text`).
std::string Head(int text, int server, int var) {
  const std::string m = Format_Text(text, server, var);
  return m.substr(0, m.find("!!"));
}

// The message of column `col` refused with the domain `d` as declared by
// `decl`, for variable `var` of server `server` (from 1).
std::string Refusal(const rules::Table_Def& table, bool read, int col, const Checked& c, const std::string& cell,
                    const rules::Column_Domain& decl, const Value_Domain& d, int server, int var) {
  if (c.blank_text && Trim(cell).empty()) return Format_Text(c.blank_text, server, var);
  const rules::Column_Def& column = table.columns[static_cast<size_t>(col)];
  // A text that is none of the list's items is named as such (the table's
  // own message says what is wrong with an item: a String as an array).
  const bool item = d.kind != Domain_Kind::Items ||
                    std::any_of(column.items.begin(), column.items.end(),
                                [&](const std::string& i) { return Spells_Item(cell, i); });
  if (decl.text && item) {
    if (decl.text == 4800 || decl.text == 4804) return Format_Text(decl.text, server, var, OPC_UA_Max_Position);
    std::string m = Format_Text(decl.text, server, var);
    // Start and Length: the bound depends on the type; the message gives it.
    if (read && (col == opcua_read::Start || col == opcua_read::Length)) m += " (" + rules::Domain_Words(d) + ")";
    return m;
  }
  return Head(read ? 4819 : 4801, server, var) + Format_Text(5100, Trim(Txt(column.header)), rules::Domain_Words(d));
}

// The first column of the variable's cells that its declaration refuses:
// its message and where, or nullopt when every column passes.
std::optional<OPC_UA_Client_Failure> Check_Variable(const TOPC_UA_Variable& v, bool read, int server, int var) {
  const rules::Table_Def& table = OPC_UA_Client_Vars_Def().tables[read ? OPC_UA_Read_Table : OPC_UA_Write_Table];
  const std::vector<std::string> cells = read ? Read_Var_Cells(v, var) : Write_Var_Cells(v, var);
  for (const Checked& c : read ? std::span<const Checked>(Read_Order) : std::span<const Checked>(Write_Order)) {
    const rules::Column_Domain* decl = rules::Domain_At(table, c.col, cells);
    if (!decl) continue;
    Value_Domain d = decl->domain;
    if (read && (c.col == opcua_read::Start || c.col == opcua_read::Length)) d = *OPC_UA_Read_Span_Domain(c.col, cells);
    const std::string& cell = cells[static_cast<size_t>(c.col)];
    if (!Read_Domain(d, cell).ok())
      return OPC_UA_Client_Failure{Refusal(table, read, c.col, c, cell, *decl, d, server, var), server, read, var,
                                   c.col, cell, d};
  }
  return std::nullopt;
}

}  // namespace

std::optional<OPC_UA_Client_Failure> Find_OPC_UA_Client_Failure(const std::vector<TOPC_UA_Server>& servers) {
  for (size_t s = 0; s < servers.size(); ++s) {
    const int server = static_cast<int>(s) + 1;
    for (const bool read : {true, false}) {
      const auto& list = read ? servers[s].Var_List_R : servers[s].Var_List_W;
      for (size_t i = 0; i < list.size(); ++i)
        if (list[i].Enable)
          if (auto f = Check_Variable(list[i], read, server, static_cast<int>(i) + 1)) return f;
    }
  }
  return std::nullopt;
}

std::string Check_OPC_UA_Client(const std::vector<TOPC_UA_Server>& servers) {
  const std::optional<OPC_UA_Client_Failure> f = Find_OPC_UA_Client_Failure(servers);
  return f ? f->message : std::string();
}

int GetLenVarType(const std::string& type) {
  const std::string t = Upper_Case(type);
  if (t == "STRING" || t == "BYTESTRING") return 20;
  if (t == "BOOLEAN" || t == "INT8" || t == "UINT8" || t == "INT16" || t == "UINT16" || t == "INT32" ||
      t == "UINT32" || t == "FLOAT" || t == "INT64" || t == "UINT64" || t == "DOUBLE" || t == "DATETIME" ||
      t == "GUID")
    return static_cast<int>(OPC_UA_Client_Type_Length(t));
  return 0;
}

int64_t Mapped_Bytes(const TOPC_UA_Variable& v, bool read) {
  const rules::Table_Def& table = OPC_UA_Client_Vars_Def().tables[read ? OPC_UA_Read_Table : OPC_UA_Write_Table];
  const std::vector<std::string> cells = read ? Read_Var_Cells(v, 1) : Write_Var_Cells(v, 1);
  const int64_t L = OPC_UA_Client_Type_Length(v.VarType());
  // The Length through its declaration: elements of an array, bytes of a
  // String or ByteString, all of them (past the span the image holds too:
  // the check refuses that Length, the positions never cut it). A Length
  // that is no number maps the type's size, as the variable's whole value.
  const int length = read ? int{opcua_read::Length} : int{opcua_write::Length};
  const rules::Column_Domain* decl = rules::Domain_At(table, length, cells);
  if (!decl) return L;
  const Domain_Read n = Read_Domain(decl->domain, cells[static_cast<size_t>(length)]);
  if (!n.ok() || !n.has_number) return L;
  const bool array = read && rules::Item_In(opcua_read::VarArray, {"Array"}).Holds(table, cells);
  return array ? n.number * L : n.number;
}

namespace {
// The byte behind the variable: from its Position (one the check refuses
// counts as 0), its type's size or the bytes it maps, whichever is more.
int64_t End_Of(const TOPC_UA_Variable& v, bool read) {
  const rules::Table_Def& table = OPC_UA_Client_Vars_Def().tables[read ? OPC_UA_Read_Table : OPC_UA_Write_Table];
  const int position = read ? int{opcua_read::Position} : int{opcua_write::Position};
  const Domain_Read p = Read_Domain(table.columns[static_cast<size_t>(position)].domains.front().domain, v.Position);
  return (p.ok() ? p.number : 0) + std::max<int64_t>(GetLenVarType(v.VarType()), Mapped_Bytes(v, read));
}
}  // namespace

void Start_Position(const std::vector<TOPC_UA_Server>& servers, int index, int64_t& sp_read, int64_t& sp_write) {
  sp_read = 0;
  sp_write = 0;
  for (int s = 0; s < index && s < static_cast<int>(servers.size()); ++s) {
    for (const auto& v : servers[static_cast<size_t>(s)].Var_List_R) sp_read = std::max(sp_read, End_Of(v, true));
    for (const auto& v : servers[static_cast<size_t>(s)].Var_List_W) sp_write = std::max(sp_write, End_Of(v, false));
  }
}

void Auto_Position(std::vector<TOPC_UA_Server>& servers, int index) {
  if (index < 0 || index >= static_cast<int>(servers.size())) return;
  int64_t sp_read = 0, sp_write = 0;
  Start_Position(servers, index, sp_read, sp_write);
  for (auto& v : servers[static_cast<size_t>(index)].Var_List_R) {
    v.Position = std::to_string(sp_read);
    sp_read += std::max<int64_t>(GetLenVarType(v.VarType()), Mapped_Bytes(v, true));
  }
  for (auto& v : servers[static_cast<size_t>(index)].Var_List_W) {
    v.Position = std::to_string(sp_write);
    sp_write += std::max<int64_t>(GetLenVarType(v.VarType()), Mapped_Bytes(v, false));
  }
}

}  // namespace iiot
