/*
 * Keeps the servers of OPC_UA_Client.xml in memory and moves them between the server grid, the two
 * variable grids and the file. Show loads the file into servers_, and Draw_Servers writes one row
 * per server. Draw_Variables records the selected server in shown_, then the rule-editor frame
 * pulls that server's lists through Bound and hands edited rows back through Take when Take_Tables
 * runs. The server commands, the scan, the automatic positions and Ok call Take_Tables before
 * anything else, so that edits land in the server they were made on before the selection or the
 * list changes. Ok checks and writes servers_, and first keeps a file that failed to load.
 */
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

const char* YN(bool b) { return b ? "Y" : "N"; }

// A set secret always shows as Secret_Mask, whatever its length; an empty one stays empty, so the
// table still tells a blank password or key from a set one.
std::string Mask(const std::string& secret) { return secret.empty() ? std::string() : Secret_Mask; }

// Widths of the server table's OPC_UA_Server_Cols columns, indexed like Server_Cells; a new column
// needs a width here too.
const int Server_Widths[OPC_UA_Server_Cols] = {34, 50, 210, 150, 100, 90, 110, 100, 100, 120, 86};

}  // namespace

std::vector<std::string> Server_Cells(const TOPC_UA_Server& s, int number) {
  // Column 0 is the row number from 1; the password and private key cells carry only the mask,
  // never the secret.
  return {std::to_string(number), YN(s.Enable),     s.ServerAddress,  s.Authorization,
          s.UserName,             Mask(s.Password), s.Certificate,    Mask(s.PrivateKey),
          s.SecurityType,         s.SecurityPolicy, s.Mnemonic};
}

// ---- OPC_UA_Client_Editor ----------------------------------------------------------

OPC_UA_Client_Editor::OPC_UA_Client_Editor(plat::Grid_Model& servers, plat::Grid_Model& read,
                                           plat::Grid_Model& write)
    : server_grid_(servers), read_grid_(read), write_grid_(write),
      frame_(OPC_UA_Client_Vars_Def(), {&read, &write}) {
  // Each binding captures its table index, so the frame asks Bound for the rows to draw and gives
  // edited rows to Take for the matching list of the shown server.
  for (int t : {OPC_UA_Read_Table, OPC_UA_Write_Table})
    frame_.Bind(t, rules::Table_Binding{[this, t] { return Bound(t); },
                                        [this, t](const rules::Rule_Rows& rows) { Take(t, rows); }});
}

void OPC_UA_Client_Editor::Setup() {
  server_grid_.Begin_Update();
  server_grid_.Set_ColCount(OPC_UA_Server_Cols);
  // Row 0 holds the headers; row 1 is the first server or, with none, an empty row.
  server_grid_.Set_RowCount(2);
  for (int c = 0; c < OPC_UA_Server_Cols; ++c) {
    // Column 1 is the Enable box, whose clicks arrive through Server_Check_Box; every other column
    // is text.
    server_grid_.Set_Column_Editor(c, c == 1 ? plat::Col_Editor::Data_Check_Box : plat::Col_Editor::Text);
    // Cells are not edited in place; only the Enable box is clicked.
    server_grid_.Set_Column_Read_Only(c, c != 1);
    server_grid_.Set_Column_Width(c, Server_Widths[c]);
  }
  server_grid_.End_Update();
  // The frame is set up before the first Draw_Variables asks it to fill the variable grids.
  frame_.Setup();
  Draw_Servers();
  Draw_Variables();
  Set_Lang();
}

void OPC_UA_Client_Editor::Set_Lang() {
  for (int c = 0; c < OPC_UA_Server_Cols; ++c) {
    // Column c takes header text 4711 + c and hint 4721 + c; for column 3 these are 4714 and 4724.
    // Column 0, the row number, has no hint.
    server_grid_.Set_Cells(c, 0, Txt(4711 + c));
    server_grid_.Set_Column_Hint(c, c == 0 ? std::string() : Txt(4721 + c));
  }
  frame_.Set_Lang();
}

void OPC_UA_Client_Editor::Show(const std::string& path) {
  servers_.clear();
  // The previous servers and the selection are dropped without Take_Tables, so edits never
  // confirmed with OK are lost when the editor is shown again.
  shown_ = ind_server_ = -1;
  load_failed_ = false;
  const OPC_UA_Client_Load load = Load_OPC_UA_Client(path, servers_);
  if (load.status == OPC_UA_Client_Load::Failed) {
    load_failed_ = true;
    // The loader's sentence may end in its own period.
    const bool closed = !load.error.empty() && load.error.back() == '.';
    // For example, an error already ending in a period gets a space before the backup sentence;
    // one without gets ". ".
    plat::Show_Error(load.error + (closed ? " " : ". ") +
                     "No server is shown; OK replaces the file and keeps the old one as \"" + path + ".bak\".");
  }
  // Lists flags and server settings that the file held in another form; after a failed load this
  // list is empty, because the loader clears it.
  if (!load.unshown.empty())
    plat::Show_Message(OPC_UA_Client_Opening_Warning(load.unshown), plat::Msg_Kind::Warning);
  std::string over;
  // Names each server with more than OPC_UA_Max_Vars in either list, numbered from 1 as in the
  // table; 1500 read and 10 write variables on the second server give "server 2: 1500 read and 10
  // write variables".
  for (size_t i = 0; i < servers_.size(); ++i) {
    const size_t r = servers_[i].Var_List_R.size(), w = servers_[i].Var_List_W.size();
    if (r <= static_cast<size_t>(OPC_UA_Max_Vars) && w <= static_cast<size_t>(OPC_UA_Max_Vars)) continue;
    over += (over.empty() ? "" : ", ") + std::string("server ") + std::to_string(i + 1) + ": " + std::to_string(r) +
            " read and " + std::to_string(w) + " write variables";
  }
  if (!over.empty())
    plat::Show_Message("The project file \"" + path + "\" holds more variables than a table has rows (" + over +
                           "). Only the first " + std::to_string(OPC_UA_Max_Vars) +
                           " are shown, read-only; OK saves every variable unchanged.",
                       plat::Msg_Kind::Warning);
  // No file of its own: cleared tables; the copy flags go off unless the load
  // stopped, as in every other editor.
  frame_.Show(std::string(), load_failed_);
  // Column 1, row 1: the first server, or the empty row when none loaded.
  server_grid_.Set_Current(1, 1);
  Draw_Servers();
  Draw_Variables();
}

int OPC_UA_Client_Editor::Selected_Server() const {
  // Row 0 is the header; the empty row shown with no servers yields index 0 against an empty list,
  // so -1.
  const int i = server_grid_.Row() - 1;
  return i >= 0 && i < static_cast<int>(servers_.size()) ? i : -1;
}

void OPC_UA_Client_Editor::Draw_Servers() {
  const int n = static_cast<int>(servers_.size());
  const int col = server_grid_.Col(), row = server_grid_.Row();
  server_grid_.Begin_Update();
  // At least one body row, so the grid keeps a row to make current when the list is empty.
  server_grid_.Set_RowCount(std::max(n, 1) + 1);
  // Row 1 is cleared first; with no servers nothing else writes it, so a deleted last server
  // leaves no old cells behind.
  for (int c = 0; c < OPC_UA_Server_Cols; ++c) server_grid_.Set_Cells(c, 1, "");
  for (int i = 0; i < n; ++i) {
    const std::vector<std::string> cells = Server_Cells(servers_[static_cast<size_t>(i)], i + 1);
    for (int c = 0; c < OPC_UA_Server_Cols; ++c) server_grid_.Set_Cells(c, i + 1, cells[static_cast<size_t>(c)]);
  }
  server_grid_.End_Update();
  // Keeps the current cell but clamps it to the new row count: deleting the last of three servers
  // while row 3 is current moves it to row 2. Column 0 is never made current.
  server_grid_.Set_Current(std::max(col, 1), std::clamp(row, 1, server_grid_.RowCount() - 1));
}

void OPC_UA_Client_Editor::Draw_Variables() {
  // Besides Show, shown_ is set only here; Bound and Take read it, so the tables show and receive
  // the server selected at the last draw.
  shown_ = Selected_Server();
  frame_.Draw(OPC_UA_Read_Table);
  frame_.Draw(OPC_UA_Write_Table);
}

std::optional<rules::Bound_Rows> OPC_UA_Client_Editor::Bound(int table) const {
  // No server shown: the frame gets no rows.
  if (shown_ < 0 || shown_ >= static_cast<int>(servers_.size())) return std::nullopt;
  const TOPC_UA_Server& s = servers_[static_cast<size_t>(shown_)];
  const std::vector<TOPC_UA_Variable>& list = table == OPC_UA_Read_Table ? s.Var_List_R : s.Var_List_W;
  rules::Bound_Rows b;
  // A list longer than the table is drawn only up to OPC_UA_Max_Vars rows and marked read-only, as
  // the warning in Show announces.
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
  // The list is rebuilt from the rows, so deleted, inserted and reordered rows take effect; a read
  // variable also gets its three write flags set to N.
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
  // Taken before the current row moves, so the edits go into the server shown until now;
  // Draw_Variables then switches shown_.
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
  // Mode 1 is add; a cancelled window, or no window, adds nothing. The new server goes last and
  // the current row stays where it was.
  if (window && window(server, 1)) servers_.push_back(std::move(server));
  Draw_Servers();
  Draw_Variables();
}

void OPC_UA_Client_Editor::Modify_Server(const OPC_UA_Server_Window& window) {
  Take_Tables();
  const int i = Selected_Server();
  if (i >= 0 && window) {
    // The window edits a copy, so Cancel leaves the server unchanged.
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
  // Only Yes deletes; No and Cancel leave the list as it is.
  if (plat::Ask_Question(Txt(4789), plat::Msg_Buttons::Yes_No_Cancel) != plat::Msg_Answer::Yes) return;
  // After the erase Draw_Servers clamps the current row, and Draw_Variables shows whichever server
  // now holds it.
  servers_.erase(servers_.begin() + i);
  Draw_Servers();
  Draw_Variables();
}

// Remembers the server shown when a table gets the focus; Exit_Table takes the table in only if
// one was shown then.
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
  // Runs only while the tables show the selected server and both of its lists fit their tables.
  if (i < 0 || i != shown_ || !frame_.Editable(OPC_UA_Read_Table) || !frame_.Editable(OPC_UA_Write_Table)) return;
  if (plat::Ask_Question(Txt(4794), plat::Msg_Buttons::Yes_No) != plat::Msg_Answer::Yes) return;
  iiot::Auto_Position(servers_, i);
  Draw_Variables();
}

bool OPC_UA_Client_Editor::Append_Found(std::vector<TOPC_UA_Variable>& list,
                                        const std::vector<OPC_UA_Found_Var>& found, int question) {
  if (found.empty()) return false;
  if (!list.empty()) {
    // Yes appends to the present variables, No replaces them, Cancel adds nothing.
    const plat::Msg_Answer a = plat::Ask_Question(Txt(question), plat::Msg_Buttons::Yes_No_Cancel);
    if (a == plat::Msg_Answer::Cancel) return false;
    if (a == plat::Msg_Answer::No) list.clear();
  }
  size_t left_out = 0;
  for (const OPC_UA_Found_Var& f : found) {
    // Variables beyond OPC_UA_Max_Vars are counted, not added: 1000 present and 30 found adds 24
    // and leaves 6 out.
    if (list.size() >= static_cast<size_t>(OPC_UA_Max_Vars)) {
      ++left_out;
      continue;
    }
    TOPC_UA_Variable v;  // a new variable's fields ...
    v.Enable = true;     // ... with what the scan found
    v.DispalyName = f.node.DispalyName;
    v.nameSpaceIndex = f.node.nameSpaceIndex;
    v.nameSpaceText = f.node.nameSpaceText;
    v.nodeTypeText = f.node.nodeTypeText;
    v.varTypeText = f.node.varTypeText;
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
  // True when at least one found variable was added.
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
  // The limits dialog fills min and max, 3 and 6 unless changed; Cancel ends the scan with nothing
  // added.
  if (!windows.limits || !windows.limits(request.min, request.max)) return false;
  std::vector<OPC_UA_Scan_Pick> picks;
  if (!windows.scan || !windows.scan(request, picks) || picks.empty()) return false;
  std::vector<OPC_UA_Found_Var> reads, writes;
  // One pick may go into both lists.
  for (const OPC_UA_Scan_Pick& p : picks) {
    if (p.read) reads.push_back(p.var);
    if (p.write) writes.push_back(p.var);
  }
  TOPC_UA_Server& s = servers_[static_cast<size_t>(i)];
  // Each list asks its own question, 4791 for read and 4792 for write; both are appended before
  // the single redraw.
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
  // Only after a failed load is the old file kept before it is replaced; the check passed here
  // refuses every text.
  if (load_failed_ && !plat::Keep_Unreadable_File(path, &error, never)) {
    plat::Show_Error(error);
    return false;
  }
  if (!Save_OPC_UA_Client(path, servers_, &error)) {
    plat::Show_Error("Cannot write " + path + (error.empty() ? "" : ": " + error));
    return false;
  }
  // Cleared after a successful write, so a later OK does not keep the file just written as
  // unreadable.
  load_failed_ = false;
  return true;
}

}  // namespace iiot
