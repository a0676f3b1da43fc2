#include "iiot/OPC_UA_Server_Rules.h"

#include <algorithm>
#include <utility>

#include "common/UComon.h"
#include "common/UConverters.h"
#include "common/ULanguage.h"

namespace iiot {

using rules::Column_Def;
using rules::Editor_Def;
using rules::Table_Def;

const std::vector<std::string>& OPC_UA_Node_Types() {
  static const std::vector<std::string> items = {"Numeric", "String"};
  return items;
}

const std::vector<std::string>& OPC_UA_Server_Var_Types() {
  static const std::vector<std::string> items = {"Boolean", "Signed Byte", "Byte",   "Int16",  "UInt16",
                                                 "Int32",   "UInt32",      "Int64",  "UInt64", "Float",
                                                 "Double",  "String",      "ByteString"};
  return items;
}

const std::vector<std::string>& OPC_UA_Access_Types() {
  static const std::vector<std::string> items = {opcua_server::Read_Only, opcua_server::Read_Write};
  return items;
}

std::optional<Var_Length> OPC_UA_Var_Length(const std::string& type) {
  struct Entry {
    const char* type;
    const char* length;
    bool editable;
  };
  static const Entry table[] = {
      {"Boolean", "1", false}, {"Signed Byte", "1", false}, {"Byte", "1", false},    {"Int16", "2", false},
      {"UInt16", "2", false},  {"Int32", "4", false},       {"UInt32", "4", false},  {"Float", "4", false},
      {"Int64", "8", false},   {"UInt64", "8", false},      {"Double", "8", false},  {"String", "10", true},
      {"ByteString", "10", true}};
  for (const Entry& e : table)
    if (type == e.type) return Var_Length{e.length, e.editable};
  return std::nullopt;
}

std::optional<bool> Var_Set_Length(const std::string& type, std::vector<std::string>& cells) {
  using namespace opcua_server;
  std::optional<bool> editable;
  if (const auto l = OPC_UA_Var_Length(type)) {
    cells.at(Length) = l->length;
    editable = l->editable;
  }
  if (cells.at(ReadWrite).empty()) cells[ReadWrite] = Read_Write;
  return editable;
}

void Var_Set_Length(plat::Grid_Model& grid, int row, const std::string& type) {
  using namespace opcua_server;
  std::vector<std::string> cells(static_cast<size_t>(Mnemonic) + 1);
  cells[Length] = grid.Cells(Length, row);
  cells[ReadWrite] = grid.Cells(ReadWrite, row);
  const std::optional<bool> editable = Var_Set_Length(type, cells);
  grid.Set_Cells(Length, row, cells[Length]);
  grid.Set_Cells(ReadWrite, row, cells[ReadWrite]);
  if (editable) grid.Set_Read_Only(Length, row, !*editable);
}

void Lock_Length(plat::Grid_Model& grid, int row) {
  using namespace opcua_server;
  const auto l = OPC_UA_Var_Length(grid.Cells(Type, row));
  grid.Set_Read_Only(Length, row, l && !l->editable);
}

void Lock_Lengths(plat::Grid_Model& grid) {
  for (int r = 1; r < grid.RowCount(); ++r) Lock_Length(grid, r);
}

namespace {

// "Error row N", the head of the table's own message.
std::string Row_Head(int row) {
  const std::string m = Format_Text(4927, row, opcua_server::Last_Position);
  return m.substr(0, m.find("!!"));
}

// The table's message for a value its declaration refuses: Position with
// the table's own text, any other column with the frame's message naming it
// and what it holds, behind the table's row head.
std::string Declared_Message(const rules::Check_Context& c, int col, const rules::Column_Domain&,
                             const Value_Domain& resolved) {
  if (col == opcua_server::Position) return Format_Text(4927, c.row->row, opcua_server::Last_Position);
  return Row_Head(c.row->row) +
         Format_Text(5100, Trim(Txt(c.table->columns[static_cast<size_t>(col)].header)), rules::Domain_Words(resolved));
}

// What the columns the image reads hold. Position lies in the exchange
// memory (0 to 1999); Node Type, Type and R/W are items of their lists
// (exactly, as the gateway compares them), a blank the first node type, a
// Boolean (the code 0 of a row without type) and read-only access; Start Bit
// and Length any value of their 16-bit fields. A blank Length is the size of
// a type of fixed size (what choosing the type puts into its locked cell) and
// 1 for a String or ByteString; a blank Start Bit is bit 0.
void Declare_Columns(Table_Def& t) {
  using namespace opcua_server;
  using rules::Holds;
  t.columns[NodeType].domains = {Holds(Items(OPC_UA_Node_Types()).Default(OPC_UA_Node_Types().front()))};
  t.columns[Type].domains = {Holds(Items(OPC_UA_Server_Var_Types()).Default("Boolean"))};
  t.columns[Position].domains = {Holds(Whole(0, Last_Position).Required())};
  t.columns[StartBit].domains = {Holds(Whole_Field<uint16_t>().Default(0))};
  t.columns[ReadWrite].domains = {Holds(Items(OPC_UA_Access_Types()).Default(Read_Only))};
  // Length by the size its type sets: one declaration per size.
  std::vector<std::pair<std::string, std::vector<std::string>>> sizes;  // default, types
  for (const std::string& type : OPC_UA_Server_Var_Types()) {
    const auto l = OPC_UA_Var_Length(type);
    const std::string blank = l->editable ? "1" : l->length;
    auto at = std::find_if(sizes.begin(), sizes.end(), [&](const auto& s) { return s.first == blank; });
    if (at == sizes.end()) at = sizes.insert(sizes.end(), {blank, {}});
    at->second.push_back(type);
    if (type == "Boolean") at->second.push_back("");  // a row without type is a Boolean
  }
  for (auto& [blank, types] : sizes)
    t.columns[Length].domains.push_back(
        rules::When(Holds(Whole_Field<uint16_t>().Default(blank)), {rules::Item_In(Type, std::move(types))}));
}

Editor_Def Make_OPC_UA_Server() {
  using namespace opcua_server;
  Editor_Def d;
  d.window = "TFOPC_UA_Server_Access";
  d.instance = "FOPC_UA_Server_Access";
  d.caption = 4900;
  d.buttons = 4902;
  d.width = 1200;
  d.height = 337;
  d.file = [] { return OPC_UA_Server_File; };
  d.root = Root;
  d.version = "1.007";
  Table_Def t;
  t.section = Section;
  t.rows = Rows;
  t.key_column = Type;
  t.enable_column = Enable;
  t.error_text = 4927;
  t.delete_text = 4928;
  t.enter_jump = false;  // no key and no double-click handler
  t.dbl_click_auto_size = false;
  t.columns = {rules::Row_Number_Col(4914),
               rules::Cell_Check_Col("Enable", 4915, 0, 50, "Y"),
               rules::List_Col("NodeType", 4939, 0, 80, OPC_UA_Node_Types()),
               rules::List_Col("Type", 4916, 0, 100, OPC_UA_Server_Var_Types()),
               rules::Text_Col("Position", 4917, 0, 65),
               rules::List_Col("StartBit", 4931, 0, 60, rules::Number_Items(8)),
               rules::Text_Col("Length", 4918, 0, 55),
               rules::Text_Col("Name", 4919, 0, 220),
               rules::List_Col("ReadWrite", 4929, 0, 90, OPC_UA_Access_Types()),
               rules::Cell_Check_Col("Swap", 4932, 0, 45),
               rules::Cell_Check_Col("SwapWord", 4933, 0, 70),
               rules::Cell_Check_Col("SwapAll", 4934, 0, 60),
               rules::Text_Col("Mnemonic", 4920, 0, 220)};
  Declare_Columns(t);
  // Position first, as always; then the other columns left to right.
  t.checks = {rules::Domain_Check(Position), rules::Domain_Check(NodeType), rules::Domain_Check(Type),
              rules::Domain_Check(StartBit), rules::Domain_Check(Length), rules::Domain_Check(ReadWrite)};
  t.domain_message = Declared_Message;
  t.on_pick = [](plat::Grid_Model& grid, int col, int row, const std::string& item) {
    if (col == Type) Var_Set_Length(grid, row, item);
  };
  // The Length lock follows the row's Type: at each load and after every
  // row command (the rows moved, the lock stays with the cell).
  t.row_state = [](plat::Grid_Model& grid, int row) { Lock_Length(grid, row); };
  t.after_row_command = [](plat::Grid_Model& grid, rules::Row_Command command, int row) {
    if (command == rules::Row_Command::Paste) {
      // The pasted Length stays; an empty R/W becomes "Read/Write".
      const std::string length = grid.Cells(Length, row);
      Var_Set_Length(grid, row, grid.Cells(Type, row));
      grid.Set_Cells(Length, row, length);
    }
    Lock_Lengths(grid);
  };
  d.tables = {std::move(t)};
  return d;
}

}  // namespace

const Editor_Def& OPC_UA_Server_Def() {
  static const Editor_Def d = Make_OPC_UA_Server();
  return d;
}

}  // namespace iiot
