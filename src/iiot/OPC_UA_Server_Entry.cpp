#include "iiot/OPC_UA_Server_Entry.h"

#include "common/UConverters.h"

namespace iiot {

OPC_UA_Server_Entry New_Server_Entry() { return OPC_UA_Server_Entry{}; }

OPC_UA_Server_Entry Server_Entry(const TOPC_UA_Server& s) {
  OPC_UA_Server_Entry e;
  e.enable = s.Enable;
  e.address = s.ServerAddress;
  e.auth = s.Authorization == "Anonymous" ? 0 : s.Authorization == "Username and Password" ? 1 : -1;
  e.user = s.UserName;
  e.password = s.Password;
  e.certificate = s.Certificate;
  e.private_key = s.PrivateKey;
  e.sec_type = s.SecurityType == "None" ? 0 : s.SecurityType == "Sign" ? 1 : -1;
  e.sec_policy = s.SecurityPolicy == "Basic 256 SHA 256" ? 1 : 0;
  e.mnemonic = s.Mnemonic;
  return e;
}

void Apply_Server_Entry(const OPC_UA_Server_Entry& e, TOPC_UA_Server& s) {
  s.Enable = e.enable;
  s.ServerAddress = e.address;
  s.Authorization = OPC_UA_Auth_To_Str(e.auth);
  s.UserName = e.user;
  s.Password = e.password;
  s.Certificate = e.certificate;
  s.PrivateKey = e.private_key;
  s.SecurityType = OPC_UA_Sec_Mode_To_Str(e.sec_type);
  s.SecurityPolicy = OPC_UA_Sec_Policy_To_Str(e.sec_policy);
  s.Mnemonic = e.mnemonic;
}

int Check_Server_Entry(const OPC_UA_Server_Entry& e) {
  if (Trim(e.address).empty()) return 4428;
  if (e.auth == 1) {
    if (Trim(e.user).empty()) return 4429;
    if (Trim(e.password).empty()) return 4430;
  }
  return 0;
}

bool Policy_Enabled(int sec_type) { return sec_type != 0; }

Server_Window_Layout Server_Layout(int auth) {
  Server_Window_Layout l;
  using L = Server_Window_Layout;
  l.user_rows = auth == 1;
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
