#include "iiot/OPC_UA_Client_Editor.h"

#include <algorithm>
#include <vector>

#include "iiot/OPC_UA_Client_Check.h"
#include "platform/Messages.h"
#include "platform/Xml_File.h"
#include "common/UConverters.h"
#include "common/ULanguage.h"

namespace iiot {

namespace {

using rules::Check_Col;
using rules::Column_Def;
using rules::List_Col;
using rules::Row_Number_Col;
using rules::Table_Def;
using rules::Text_Col;

const std::vector<std::string> Node_Types = {"Numeric", "String", "Guid", "ByteString"};

std::vector<std::string> Type_Items() {
  const auto& names = OPC_UA_Var_Type_Names();
  return std::vector<std::string>(names.begin(), names.end());
}

// The page captions are the window's own (TFOPC_UA_Client_Access).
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
// their captions following it and their hints from `hint` on.
std::vector<Column_Def> Head_Cols(int caption, int hint) {
  return {Row_Number_Col(caption, 34),
          Check_Col("", caption + 1, hint, 50),
          Text_Col("", caption + 2, hint + 1, 150),
          List_Col("", caption + 3, hint + 2, 84, Node_Types),
          Text_Col("", caption + 4, hint + 3, 110),
          List_Col("", caption + 5, hint + 4, 84, Type_Items()),
          Text_Col("", caption + 6, hint + 5, 70)};
}

// The columns both tables end with: Time, Position (captions `time`,
// `time` + 1, hints from `time_hint`), StartBit (`bit`, its hint `bit` + 1),
// Swap and Swap Word (`swap`, `swap` + 1, hints two on), Swap All (`all`, its
// hint `all` + 1) and Mnemonic (caption `time` + 2, hint `time_hint` + 2).
std::vector<Column_Def> Tail_Cols(int time, int time_hint, int bit, int swap, int all) {
  return {Text_Col("", time, time_hint, 62),
          Text_Col("", time + 1, time_hint + 1, 56),
          List_Col("", bit, bit + 1, 56, rules::Number_Items(8)),
          Check_Col("", swap, swap + 2, 44),
          Check_Col("", swap + 1, swap + 3, 64),
          Check_Col("", all, all + 1, 56),
          Text_Col("", time + 2, time_hint + 2, 90)};
}

// Read table: N, Enable, Display Name, Node Type, Node ID, Var Type, Name
// Space Index, Var/Array, Start, Length, Time, Position, StartBit, Swap, Swap
// Word, Swap All, Mnemonic.
Table_Def Read_Table() {
  Table_Def t = Vars_Table();
  t.columns = rules::Join_Columns({Head_Cols(4745, 4755),
                                   {List_Col("", 4813, 4816, 70, {"Variable", "Array"}), Text_Col("", 4814, 4817, 46),
                                    Text_Col("", 4815, 4818, 50)},
                                   Tail_Cols(4752, 4761, 4829, 4805, 4825)});
  return t;
}

// Write table: N, Enable, Display Name, Node Type, Node ID, Var Type, Name
// Space Index, Str Length, On Change, On CMD, On Timer, Time, Position,
// StartBit, Swap, Swap Word, Swap All, Mnemonic.
Table_Def Write_Table() {
  Table_Def t = Vars_Table();
  t.columns = rules::Join_Columns({Head_Cols(4764, 4777),
                                   {Text_Col("", 4838, 4839, 64), Check_Col("", 4771, 4784, 64),
                                    Check_Col("", 4772, 4783, 56), Check_Col("", 4773, 4785, 60)},
                                   Tail_Cols(4774, 4786, 4831, 4809, 4827)});
  return t;
}

const char* YN(bool b) { return b ? "Y" : "N"; }

void Set_Node(TOPC_UA_Variable& v, const rules::Rule_Row& row) {
  v.Enable = row.Cell(1) == "Y";
  v.DispalyName = row.Cell(2);
  v.Set_NodeType(row.Cell(3));
  v.Set_NodeID(row.Cell(4));
  v.Set_VarType(row.Cell(5));
  v.Set_NameSpace(row.Cell(6));
}

std::string Mask(const std::string& secret) { return secret.empty() ? std::string() : Secret_Mask; }

const int Server_Widths[OPC_UA_Server_Cols] = {34, 50, 210, 150, 100, 90, 110, 100, 100, 120, 86};

}  // namespace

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

std::vector<std::string> Read_Var_Cells(const TOPC_UA_Variable& v, int row) {
  return {std::to_string(row), YN(v.Enable), v.DispalyName, v.NodeType(), v.NodeID(), v.VarType(),
          v.NameSpace(), v.VarArray, v.Start, v.Len, v.Time, v.Position, v.StartBit,
          YN(v.Swap), YN(v.Swap_Word), YN(v.Swap_All), v.Mnemonic};
}

std::vector<std::string> Write_Var_Cells(const TOPC_UA_Variable& v, int row) {
  return {std::to_string(row), YN(v.Enable), v.DispalyName, v.NodeType(), v.NodeID(), v.VarType(),
          v.NameSpace(), v.Len, v.OnChange, v.OnCMD, v.OnTimer, v.Time, v.Position,
          v.StartBit, YN(v.Swap), YN(v.Swap_Word), YN(v.Swap_All), v.Mnemonic};
}

// Time, Position, StartBit, Swap, Swap Word, Swap All and Mnemonic, the
// columns both tables end with, from column `first` on.
void Set_Tail(TOPC_UA_Variable& v, const rules::Rule_Row& row, int first) {
  v.Time = row.Cell(first);
  v.Position = row.Cell(first + 1);
  v.StartBit = row.Cell(first + 2);
  v.Swap = row.Cell(first + 3) == "Y";
  v.Swap_Word = row.Cell(first + 4) == "Y";
  v.Swap_All = row.Cell(first + 5) == "Y";
  v.Mnemonic = row.Cell(first + 6);
}

TOPC_UA_Variable Read_Var_From_Cells(const rules::Rule_Row& row) {
  TOPC_UA_Variable v;
  Set_Node(v, row);
  v.OnChange = v.OnCMD = v.OnTimer = "N";
  v.VarArray = row.Cell(7);
  v.Start = row.Cell(8);
  v.Len = row.Cell(9);
  Set_Tail(v, row, 10);
  return v;
}

TOPC_UA_Variable Write_Var_From_Cells(const rules::Rule_Row& row) {
  TOPC_UA_Variable v;
  Set_Node(v, row);
  v.Len = row.Cell(7);
  v.OnChange = row.Cell(8);
  v.OnCMD = row.Cell(9);
  v.OnTimer = row.Cell(10);
  Set_Tail(v, row, 11);
  return v;
}

std::vector<std::string> Server_Cells(const TOPC_UA_Server& s, int number) {
  return {std::to_string(number), YN(s.Enable),     s.ServerAddress,  s.Authorization,
          s.UserName,             Mask(s.Password), s.Certificate,    Mask(s.PrivateKey),
          s.SecurityType,         s.SecurityPolicy, s.Mnemonic};
}

// ---- OPC_UA_Client_Editor ----------------------------------------------------------

OPC_UA_Client_Editor::OPC_UA_Client_Editor(plat::Grid_Model& servers, plat::Grid_Model& read,
                                           plat::Grid_Model& write)
    : server_grid_(servers), read_grid_(read), write_grid_(write),
      frame_(OPC_UA_Client_Vars_Def(), {&read, &write}) {
  for (int t : {OPC_UA_Read_Table, OPC_UA_Write_Table})
    frame_.Bind(t, rules::Table_Binding{[this, t] { return Bound(t); },
                                        [this, t](const rules::Rule_Rows& rows) { Take(t, rows); }});
}

void OPC_UA_Client_Editor::Setup() {
  server_grid_.Begin_Update();
  server_grid_.Set_ColCount(OPC_UA_Server_Cols);
  server_grid_.Set_RowCount(2);
  for (int c = 0; c < OPC_UA_Server_Cols; ++c) {
    server_grid_.Set_Column_Editor(c, c == 1 ? plat::Col_Editor::Data_Check_Box : plat::Col_Editor::Text);
    // Cells are not edited in place; only the Enable box is clicked.
    server_grid_.Set_Column_Read_Only(c, c != 1);
    server_grid_.Set_Column_Width(c, Server_Widths[c]);
  }
  server_grid_.End_Update();
  frame_.Setup();
  Draw_Servers();
  Draw_Variables();
  Set_Lang();
}

void OPC_UA_Client_Editor::Set_Lang() {
  for (int c = 0; c < OPC_UA_Server_Cols; ++c) {
    server_grid_.Set_Cells(c, 0, Txt(4711 + c));
    server_grid_.Set_Column_Hint(c, c == 0 ? std::string() : Txt(4721 + c));
  }
  frame_.Set_Lang();
}

void OPC_UA_Client_Editor::Show(const std::string& path) {
  servers_.clear();
  shown_ = ind_server_ = -1;
  load_failed_ = false;
  const OPC_UA_Client_Load load = Load_OPC_UA_Client(path, servers_);
  if (load.status == OPC_UA_Client_Load::Failed) {
    load_failed_ = true;
    // The loader's sentence may end in its own period.
    const bool closed = !load.error.empty() && load.error.back() == '.';
    plat::Show_Error(load.error + (closed ? " " : ". ") +
                     "No server is shown; OK replaces the file and keeps the old one as " + path + ".bak.");
  }
  std::string over;
  for (size_t i = 0; i < servers_.size(); ++i) {
    const size_t r = servers_[i].Var_List_R.size(), w = servers_[i].Var_List_W.size();
    if (r <= static_cast<size_t>(OPC_UA_Max_Vars) && w <= static_cast<size_t>(OPC_UA_Max_Vars)) continue;
    over += (over.empty() ? "" : ", ") + std::string("server ") + std::to_string(i + 1) + ": " + std::to_string(r) +
            " read and " + std::to_string(w) + " write variables";
  }
  if (!over.empty())
    plat::Show_Message("The file " + path + " holds more variables than a table has rows (" + over +
                           "). Only the first " + std::to_string(OPC_UA_Max_Vars) +
                           " are shown, read-only; OK saves every variable unchanged.",
                       plat::Msg_Kind::Warning);
  // No file of its own: cleared tables; the copy flags go off unless the load
  // stopped, as in every other editor.
  frame_.Show(std::string(), load_failed_);
  server_grid_.Set_Current(1, 1);
  Draw_Servers();
  Draw_Variables();
}

int OPC_UA_Client_Editor::Selected_Server() const {
  const int i = server_grid_.Row() - 1;
  return i >= 0 && i < static_cast<int>(servers_.size()) ? i : -1;
}

void OPC_UA_Client_Editor::Draw_Servers() {
  const int n = static_cast<int>(servers_.size());
  const int col = server_grid_.Col(), row = server_grid_.Row();
  server_grid_.Begin_Update();
  server_grid_.Set_RowCount(std::max(n, 1) + 1);
  for (int c = 0; c < OPC_UA_Server_Cols; ++c) server_grid_.Set_Cells(c, 1, "");
  for (int i = 0; i < n; ++i) {
    const std::vector<std::string> cells = Server_Cells(servers_[static_cast<size_t>(i)], i + 1);
    for (int c = 0; c < OPC_UA_Server_Cols; ++c) server_grid_.Set_Cells(c, i + 1, cells[static_cast<size_t>(c)]);
  }
  server_grid_.End_Update();
  server_grid_.Set_Current(std::max(col, 1), std::clamp(row, 1, server_grid_.RowCount() - 1));
}

void OPC_UA_Client_Editor::Draw_Variables() {
  shown_ = Selected_Server();
  frame_.Draw(OPC_UA_Read_Table);
  frame_.Draw(OPC_UA_Write_Table);
}

std::optional<rules::Bound_Rows> OPC_UA_Client_Editor::Bound(int table) const {
  if (shown_ < 0 || shown_ >= static_cast<int>(servers_.size())) return std::nullopt;
  const TOPC_UA_Server& s = servers_[static_cast<size_t>(shown_)];
  const std::vector<TOPC_UA_Variable>& list = table == OPC_UA_Read_Table ? s.Var_List_R : s.Var_List_W;
  rules::Bound_Rows b;
  b.editable = list.size() <= static_cast<size_t>(OPC_UA_Max_Vars);
  const size_t n = std::min(list.size(), static_cast<size_t>(OPC_UA_Max_Vars));
  b.rows.reserve(n);
  for (size_t i = 0; i < n; ++i)
    b.rows.push_back(table == OPC_UA_Read_Table ? Read_Var_Cells(list[i], static_cast<int>(i) + 1)
                                                : Write_Var_Cells(list[i], static_cast<int>(i) + 1));
  return b;
}

void OPC_UA_Client_Editor::Take(int table, const rules::Rule_Rows& rows) {
  if (shown_ < 0 || shown_ >= static_cast<int>(servers_.size())) return;
  TOPC_UA_Server& s = servers_[static_cast<size_t>(shown_)];
  std::vector<TOPC_UA_Variable>& list = table == OPC_UA_Read_Table ? s.Var_List_R : s.Var_List_W;
  list.clear();
  list.reserve(rows.size());
  for (const rules::Rule_Row& row : rows)
    list.push_back(table == OPC_UA_Read_Table ? Read_Var_From_Cells(row) : Write_Var_From_Cells(row));
}

void OPC_UA_Client_Editor::Take_Tables() {
  frame_.Take(OPC_UA_Read_Table);
  frame_.Take(OPC_UA_Write_Table);
}

void OPC_UA_Client_Editor::Select_Server_Row(int row) {
  Take_Tables();
  server_grid_.Set_Current(std::max(server_grid_.Col(), 1), row);
  Draw_Variables();
}

void OPC_UA_Client_Editor::Server_Check_Box(int row, bool state) {
  const int i = row - 1;
  if (i < 0 || i >= static_cast<int>(servers_.size())) {
    Draw_Servers();  // the empty row keeps no tick
    return;
  }
  servers_[static_cast<size_t>(i)].Enable = state;
  Draw_Servers();
}

void OPC_UA_Client_Editor::Add_Server(const OPC_UA_Server_Window& window) {
  Take_Tables();
  TOPC_UA_Server server;
  if (window && window(server, 1)) servers_.push_back(std::move(server));
  Draw_Servers();
  Draw_Variables();
}

void OPC_UA_Client_Editor::Modify_Server(const OPC_UA_Server_Window& window) {
  Take_Tables();
  const int i = Selected_Server();
  if (i >= 0 && window) {
    TOPC_UA_Server server = servers_[static_cast<size_t>(i)];
    if (window(server, 2)) servers_[static_cast<size_t>(i)] = std::move(server);
  }
  Draw_Servers();
  Draw_Variables();
}

void OPC_UA_Client_Editor::Delete_Server() {
  Take_Tables();
  const int i = Selected_Server();
  if (i < 0) return;
  if (plat::Ask_Question(Txt(4789), plat::Msg_Buttons::Yes_No_Cancel) != plat::Msg_Answer::Yes) return;
  servers_.erase(servers_.begin() + i);
  Draw_Servers();
  Draw_Variables();
}

void OPC_UA_Client_Editor::Enter_Table(int) { ind_server_ = shown_; }

void OPC_UA_Client_Editor::Exit_Table(int table) {
  if (ind_server_ >= 0) frame_.Take(table);
  ind_server_ = -1;
}

void OPC_UA_Client_Editor::Delete_Row(int table) { frame_.Delete_Row(table); }
void OPC_UA_Client_Editor::Insert_Row(int table) { frame_.Insert_Row(table); }
void OPC_UA_Client_Editor::Copy_Row(int table) { frame_.Copy_Row(table); }
void OPC_UA_Client_Editor::Paste_Row(int table) { frame_.Paste_Row(table); }

void OPC_UA_Client_Editor::Auto_Position() {
  Take_Tables();
  const int i = Selected_Server();
  if (i < 0 || i != shown_ || !frame_.Editable(OPC_UA_Read_Table) || !frame_.Editable(OPC_UA_Write_Table)) return;
  if (plat::Ask_Question(Txt(4794), plat::Msg_Buttons::Yes_No) != plat::Msg_Answer::Yes) return;
  iiot::Auto_Position(servers_, i);
  Draw_Variables();
}

bool OPC_UA_Client_Editor::Append_Found(std::vector<TOPC_UA_Variable>& list,
                                        const std::vector<OPC_UA_Found_Var>& found, int question) {
  if (found.empty()) return false;
  if (!list.empty()) {
    const plat::Msg_Answer a = plat::Ask_Question(Txt(question), plat::Msg_Buttons::Yes_No_Cancel);
    if (a == plat::Msg_Answer::Cancel) return false;
    if (a == plat::Msg_Answer::No) list.clear();
  }
  size_t left_out = 0;
  for (const OPC_UA_Found_Var& f : found) {
    if (list.size() >= static_cast<size_t>(OPC_UA_Max_Vars)) {
      ++left_out;
      continue;
    }
    TOPC_UA_Variable v;  // a new variable's fields ...
    v.Enable = true;     // ... with what the scan found
    v.DispalyName = f.node.DispalyName;
    v.nameSpaceIndex = f.node.nameSpaceIndex;
    v.nameSpaceText = f.node.nameSpaceText;
    v.identifierType = f.node.identifierType;
    v.numeric = f.node.numeric;
    v.stringname = f.node.stringname;
    v.guide1 = f.node.guide1;
    v.guide2 = f.node.guide2;
    v.guide3 = f.node.guide3;
    v.guide4 = f.node.guide4;
    v.nodeIdText = f.node.nodeIdText;
    v.byteString = f.node.byteString;
    v.dataType = f.node.dataType;
    list.push_back(std::move(v));
  }
  if (left_out)
    plat::Show_Message(std::to_string(left_out) + " of the variables found were not added: a table holds at most " +
                           std::to_string(OPC_UA_Max_Vars) + " variables.",
                       plat::Msg_Kind::Warning);
  return left_out < found.size();
}

bool OPC_UA_Client_Editor::Scan_Server(const OPC_UA_Scan_Windows& windows) {
  Take_Tables();
  const int i = Selected_Server();
  if (i < 0) {
    plat::Show_Error(Txt(4790));
    return false;
  }
  OPC_UA_Scan_Request request;
  request.address = servers_[static_cast<size_t>(i)].ServerAddress;
  if (!windows.limits || !windows.limits(request.min, request.max)) return false;
  std::vector<OPC_UA_Scan_Pick> picks;
  if (!windows.scan || !windows.scan(request, picks) || picks.empty()) return false;
  std::vector<OPC_UA_Found_Var> reads, writes;
  for (const OPC_UA_Scan_Pick& p : picks) {
    if (p.read) reads.push_back(p.var);
    if (p.write) writes.push_back(p.var);
  }
  TOPC_UA_Server& s = servers_[static_cast<size_t>(i)];
  const bool r = Append_Found(s.Var_List_R, reads, 4791);
  const bool w = Append_Found(s.Var_List_W, writes, 4792);
  Draw_Variables();
  return r || w;
}

bool OPC_UA_Client_Editor::Ok(const std::string& path) {
  Take_Tables();
  const std::string failure = Check_OPC_UA_Client(servers_);
  if (!failure.empty()) {
    plat::Show_Error(failure);
    return false;
  }
  std::string error;
  // A file that could not be loaded is kept before it is replaced.
  const plat::Text_Check never = [](const std::string&) { return false; };
  if (load_failed_ && !plat::Keep_Unreadable_File(path, &error, never)) {
    plat::Show_Error(error);
    return false;
  }
  if (!Save_OPC_UA_Client(path, servers_, &error)) {
    plat::Show_Error("Cannot write " + path + (error.empty() ? "" : ": " + error));
    return false;
  }
  load_failed_ = false;
  return true;
}

}  // namespace iiot
