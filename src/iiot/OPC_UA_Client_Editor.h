#pragma once
// What the OPC UA client editor does, without a window: the servers of
// OPC_UA_Client.xml in the server table, the selected server's read and write
// variables in the two variable tables (declared on the rule-editor frame and
// bound to that server's lists), the server commands, the row commands, the
// automatic positions, the scan and OK. The window moves its widgets' events
// here; tests drive it with plain grids. Messages go through
// plat::Show_Message / plat::Ask_Question.

#include <functional>
#include <string>
#include <vector>

#include "iiot/OPC_UA_Client_Columns.h"
#include "iiot/OPC_UA_Client_Model.h"
#include "iiot/OPC_UA_Scan.h"
#include "platform/Grid_Model.h"
#include "rules/Rule_Frame.h"

namespace iiot {

// The two variable tables (OPC_UA_Client_Vars_Def): OPC_UA_Client_Columns.h;
// a variable as their cells and back: OPC_UA_Client_Model.h.
// The server table's columns.
inline constexpr int OPC_UA_Server_Cols = 11;
// A server as a row of the server table; the password and the private key
// are masked.
std::vector<std::string> Server_Cells(const TOPC_UA_Server& s, int number);
// What the server table shows in place of a secret that is set.
inline constexpr const char* Secret_Mask = "********";

// What the scan hands the scan window, and what it hands back.
struct OPC_UA_Scan_Request {
  std::string address;
  int min = 3;
  int max = 6;
};
struct OPC_UA_Scan_Pick {
  OPC_UA_Found_Var var;
  bool read = false;
  bool write = false;
};
// The scan's two windows: the limits dialog (false on Cancel) and the scan
// window (false on Cancel, or when nothing was found).
struct OPC_UA_Scan_Windows {
  std::function<bool(int& min, int& max)> limits;
  std::function<bool(const OPC_UA_Scan_Request& request, std::vector<OPC_UA_Scan_Pick>& picks)> scan;
};
// The server window: shows `server` in mode `form_type` (1 add, 2 modify);
// true after OK, with the entries in `server`.
using OPC_UA_Server_Window = std::function<bool(TOPC_UA_Server& server, int form_type)>;

class OPC_UA_Client_Editor {
 public:
  OPC_UA_Client_Editor(plat::Grid_Model& servers, plat::Grid_Model& read, plat::Grid_Model& write);

  // Window creation: grid sizes, column editors, then the texts.
  void Setup();
  void Set_Lang();
  // Each showing: the model rebuilt from `path`, both tables drawn.
  void Show(const std::string& path);
  // OK: the tables taken in, the check, then the file written. False (the
  // window stays open) when the check fails or the file cannot be written.
  bool Ok(const std::string& path);

  const std::vector<TOPC_UA_Server>& Servers() const { return servers_; }
  // The server in the server table's current row (-1: none).
  int Selected_Server() const;
  // The server whose variables the tables show (-1: none).
  int Shown_Server() const { return shown_; }
  // A click on server row `row`: the tables are taken in, then show that server.
  void Select_Server_Row(int row);
  // A click on the Enable box of server row `row`.
  void Server_Check_Box(int row, bool state);

  void Add_Server(const OPC_UA_Server_Window& window);
  void Modify_Server(const OPC_UA_Server_Window& window);
  void Delete_Server();

  // A variable table gains or loses the input focus.
  void Enter_Table(int table);
  void Exit_Table(int table);
  int Ind_Server() const { return ind_server_; }
  // Both tables into the shown server (before a server command, OK, ...).
  void Take_Tables();
  // The variable tables can be edited (a server is shown whose lists fit).
  bool Tables_Editable(int table) const { return frame_.Editable(table); }

  // Row commands on table `table` at its current row.
  void Delete_Row(int table);
  void Insert_Row(int table);
  void Copy_Row(int table);
  void Paste_Row(int table);
  bool Do_Copy_Read() const { return frame_.Copied(OPC_UA_Read_Table); }
  bool Do_Copy_Write() const { return frame_.Copied(OPC_UA_Write_Table); }

  // Automatic positions of the selected server, after message 4794.
  void Auto_Position();
  // The scan of the selected server (4790 with none); true when variables
  // were added.
  bool Scan_Server(const OPC_UA_Scan_Windows& windows);

  // Redraws.
  void Draw_Servers();
  void Draw_Variables();

 private:
  std::optional<rules::Bound_Rows> Bound(int table) const;
  void Take(int table, const rules::Rule_Rows& rows);
  bool Append_Found(std::vector<TOPC_UA_Variable>& list, const std::vector<OPC_UA_Found_Var>& found, int question);

  plat::Grid_Model& server_grid_;
  plat::Grid_Model& read_grid_;
  plat::Grid_Model& write_grid_;
  rules::Rule_Editor frame_;
  std::vector<TOPC_UA_Server> servers_;
  int shown_ = -1;
  int ind_server_ = -1;
  bool load_failed_ = false;
};

}  // namespace iiot
