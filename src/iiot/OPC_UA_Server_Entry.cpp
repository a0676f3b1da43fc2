/*
 * Converts between the editor's OPC UA server record and the window's plain entries, checks the
 * entries on OK, and places the window's rows. Each of the three lists offers two consecutive
 * items of a server setting's domain, starting at a fixed offset. Server_Entry turns a setting's
 * text into a list index, or -1 when the list does not offer it. Apply_Server_Entry turns the
 * index back into text, and leaves the record's text alone for -1. Server_Layout stacks the rows
 * one Pitch apart and inserts the user and password rows only for authorization index 1.
 */
#include "iiot/OPC_UA_Server_Entry.h"

#include "common/UConverters.h"

namespace iiot {

namespace {

// A list of the window: the setting it sets and the place of the first of
// the two items of it that it offers.
struct Offered {
  const Value_Domain& setting;
  // Domain position of the list's index 0, used to shift codes in Index.
  int first;
  std::vector<std::string> items;
  // Copies items from and from+1 of the domain, so the domain must hold at least from+2 items.
  Offered(const Value_Domain& d, int from)
      : setting(d), first(from), items(d.items.begin() + from, d.items.begin() + from + 2) {}
  // The list's index of the item `text` spells; -1 for none it offers.
  int Index(const std::string& text) const {
    // Shifts the domain code into the list's range: with first 2, code 3 gives index 1, and code 1
    // gives -1.
    const int code = opcua_server_setting::Item_Code(setting, text) - first;
    return code >= 0 && code < static_cast<int>(items.size()) ? code : -1;
  }
  // `setting` := the item at `index`; no item keeps the text.
  void Apply(int index, std::string& setting_text) const {
    // An index outside the list, -1 included, keeps the server's existing text.
    if (index >= 0 && index < static_cast<int>(items.size())) setting_text = items[static_cast<size_t>(index)];
  }
};

const Offered& Auth_List() {
  // Built once, on first use, and shared by every later call.
  static const Offered l(opcua_server_setting::Authorization(), 0);
  return l;
}
const Offered& Type_List() {
  static const Offered l(opcua_server_setting::Security_Type(), 0);
  return l;
}
const Offered& Policy_List() {
  static const Offered l(opcua_server_setting::Security_Policy(), 2);
  return l;
}

}  // namespace

const std::vector<std::string>& Authorization_Items() { return Auth_List().items; }
const std::vector<std::string>& Security_Type_Items() { return Type_List().items; }
const std::vector<std::string>& Security_Policy_Items() { return Policy_List().items; }

OPC_UA_Server_Entry New_Server_Entry() { return OPC_UA_Server_Entry{}; }

OPC_UA_Server_Entry Server_Entry(const TOPC_UA_Server& s) {
  OPC_UA_Server_Entry e;
  e.enable = s.Enable;
  e.address = s.ServerAddress;
  e.auth = Auth_List().Index(s.Authorization);
  e.user = s.UserName;
  e.password = s.Password;
  e.certificate = s.Certificate;
  e.private_key = s.PrivateKey;
  e.sec_type = Type_List().Index(s.SecurityType);
  e.sec_policy = Policy_List().Index(s.SecurityPolicy);
  e.mnemonic = s.Mnemonic;
  return e;
}

void Apply_Server_Entry(const OPC_UA_Server_Entry& e, TOPC_UA_Server& s) {
  s.Enable = e.enable;
  s.ServerAddress = e.address;
  Auth_List().Apply(e.auth, s.Authorization);
  s.UserName = e.user;
  s.Password = e.password;
  s.Certificate = e.certificate;
  s.PrivateKey = e.private_key;
  Type_List().Apply(e.sec_type, s.SecurityType);
  Policy_List().Apply(e.sec_policy, s.SecurityPolicy);
  s.Mnemonic = e.mnemonic;
}

int Check_Server_Entry(const OPC_UA_Server_Entry& e) {
  if (Trim(e.address).empty()) return 4428;
  // Only the second authorization item asks for a user name and password.
  if (e.auth == 1) {
    if (Trim(e.user).empty()) return 4429;
    if (Trim(e.password).empty()) return 4430;
  }
  return 0;
}

// Index 0 disables the policy; -1, an unoffered type, leaves it enabled.
bool Policy_Enabled(int sec_type) { return sec_type != 0; }

Server_Window_Layout Server_Layout(int auth) {
  Server_Window_Layout l;
  using L = Server_Window_Layout;
  l.user_rows = auth == 1;
  // With Address_Top 116 and auth 1: auth 148, user 180, password 212, sec type 244, policy 276,
  // mnemonic 308, height 41+308+22+15 = 386; auth 0 gives mnemonic 244 and height 322.
  int top = L::Address_Top + L::Pitch;
  l.auth_top = top;
  if (l.user_rows) {
    l.user_top = top += L::Pitch;
    l.password_top = top += L::Pitch;
  }
  l.sec_type_top = top += L::Pitch;
  l.policy_top = top += L::Pitch;
  l.mnemonic_top = top += L::Pitch;
  l.client_height = L::Button_Bar_Height + l.mnemonic_top + L::Edit_Height + 15;
  return l;
}

}  // namespace iiot
