#pragma once
// What the OPC UA server window holds, as plain data: its entries, the check
// of OK, the layout of its rows, and the way to and from the editor's server.

#include <string>
#include <vector>

#include "iiot/OPC_UA_Client_Model.h"

namespace iiot {

// The items of the window's three lists, in their order: two of the items of
// each server setting (iiot::opcua_server_setting).
const std::vector<std::string>& Authorization_Items();    // "Anonymous", "Username and Password"
const std::vector<std::string>& Security_Type_Items();    // "None", "Sign"
const std::vector<std::string>& Security_Policy_Items();  // "Basic 256", "Basic 256 SHA 256"

// The window's entries; a list index of -1 means no item is selected: the
// server's setting spells an item the list does not offer ("Certificate",
// "Sign and Encrypt", the policies "None", "Basic 128 RSA 15" and "AES 128
// SHA 256 RSA OAEP") or none at all, and keeps its text.
struct OPC_UA_Server_Entry {
  bool enable = true;
  std::string address;
  int auth = 0;  // in Authorization_Items
  std::string user;
  std::string password;
  std::string certificate;
  std::string private_key;
  int sec_type = 0;    // in Security_Type_Items
  int sec_policy = 0;  // in Security_Policy_Items
  std::string mnemonic;
};

// The entries of a new server: enabled, "Anonymous", "None", "Basic 256".
OPC_UA_Server_Entry New_Server_Entry();
// The entries of an existing server: each list at the item its setting
// spells, as the image takes it (no item where the list does not offer it).
OPC_UA_Server_Entry Server_Entry(const TOPC_UA_Server& server);
// Puts the entries into the server, texts as typed; a list its item, as
// declared; a list without an item leaves the server's setting as it is.
void Apply_Server_Entry(const OPC_UA_Server_Entry& entry, TOPC_UA_Server& server);

// The check of OK on trimmed texts: 0 when it passes, else the number of the
// message (4428 address, 4429 user name, 4430 password).
int Check_Server_Entry(const OPC_UA_Server_Entry& entry);

// With the security type "None" the policy cannot be changed; the window
// sets it to "Basic 256" when the type is changed to "None".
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
