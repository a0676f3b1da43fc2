#pragma once
// What the OPC UA server window holds, as plain data: its entries, the check
// of OK, the layout of its rows, and the way to and from the editor's server.

#include <string>

#include "iiot/OPC_UA_Client_Model.h"

namespace iiot {

// The window's entries; a list index of -1 means no item is selected.
struct OPC_UA_Server_Entry {
  bool enable = true;
  std::string address;
  int auth = 0;  // 0 "Anonymous", 1 "Username and Password", -1 none ("Certificate")
  std::string user;
  std::string password;
  std::string certificate;
  std::string private_key;
  int sec_type = 0;    // 0 "None", 1 "Sign", -1 none ("Sign and Encrypt")
  int sec_policy = 0;  // 0 "Basic 256", 1 "Basic 256 SHA 256"
  std::string mnemonic;
};

// The entries of a new server: enabled, "Anonymous", "None", "Basic 256".
OPC_UA_Server_Entry New_Server_Entry();
// The entries of an existing server; texts that are no list item leave no
// item selected.
OPC_UA_Server_Entry Server_Entry(const TOPC_UA_Server& server);
// Puts the entries into the server, texts as typed; the lists through their
// converters (no item: "Certificate", "Sign and Encrypt").
void Apply_Server_Entry(const OPC_UA_Server_Entry& entry, TOPC_UA_Server& server);

// The check of OK on trimmed texts: 0 when it passes, else the number of the
// message (4428 address, 4429 user name, 4430 password).
int Check_Server_Entry(const OPC_UA_Server_Entry& entry);

// With "None" the policy is "Basic 256" and cannot be changed.
bool Policy_Enabled(int sec_type);

// Places of the window's rows: each visible row 32 pixels below the one
// before, from the address row down.
struct Server_Window_Layout {
  static constexpr int Pitch = 32;
  static constexpr int Enable_Top = 84;
  static constexpr int Address_Top = 116;
  static constexpr int Button_Bar_Height = 41;
  static constexpr int Edit_Height = 22;
  bool user_rows = false;  // user name and password shown
  int auth_top = 0, user_top = 0, password_top = 0, sec_type_top = 0, policy_top = 0, mnemonic_top = 0;
  int client_height = 0;
};
// The layout for an authorization item (-1 is laid out as "Anonymous").
Server_Window_Layout Server_Layout(int auth);

}  // namespace iiot
