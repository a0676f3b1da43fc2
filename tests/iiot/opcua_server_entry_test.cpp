// The OPC UA server window's entries: the check, the layout, and the way to
// and from the editor's server.

#include <gtest/gtest.h>

#include "iiot/OPC_UA_Server_Entry.h"

using namespace iiot;

// Each case sets the list item of Authorization and three texts on a fresh entry, then expects the
// message number Check_Server_Entry gives, 0 when it passes. A text of blanks only fails like an
// empty one. User and password are refused only with auth 1, so auth 0 and -1 pass with them
// empty.
TEST(OPCUAServerEntry, CheckOnTrimmedTexts) {
  struct Case {
    int auth;
    const char* address;
    const char* user;
    const char* password;
    int message;
  } cases[] = {
      {0, "", "", "", 4428},     {0, "   ", "", "", 4428},     {0, "a", "", "", 0},
      {1, "a", " ", "p", 4429},  {1, "a", "u", "  ", 4430},    {1, " a ", " u", "p ", 0},
      {-1, "a", "", "", 0},
  };
  for (const Case& c : cases) {
    // Starting each case from New_Server_Entry keeps every field not set below at its default.
    OPC_UA_Server_Entry e = New_Server_Entry();
    e.auth = c.auth;
    e.address = c.address;
    e.user = c.user;
    e.password = c.password;
    EXPECT_EQ(Check_Server_Entry(e), c.message) << c.auth << " '" << c.address << "'";
  }
}

// Server_Entry turns the server's texts into list items and Apply_Server_Entry writes them back. A
// text with no item in its list must come through this trip unchanged.
TEST(OPCUAServerEntry, ServerTextsSurviveModify) {
  TOPC_UA_Server s;
  s.Enable = true;
  s.ServerAddress = " opc.tcp://h:4840 ";
  s.Authorization = "Certificate";
  s.Password = "pw";
  s.Certificate = "CERT";
  s.PrivateKey = "KEY";
  s.SecurityType = "Sign and Encrypt";
  s.SecurityPolicy = "Basic 256 SHA 256";
  const OPC_UA_Server_Entry e = Server_Entry(s);
  // "Certificate" and "Sign and Encrypt" spell declared settings, but the window's lists do not
  // offer them, so both entries hold -1.
  EXPECT_EQ(e.auth, -1);
  EXPECT_EQ(e.sec_type, -1);
  EXPECT_TRUE(Policy_Enabled(e.sec_type));
  // The window's OK puts its entries into the server it showed.
  TOPC_UA_Server back = s;
  // Address, certificate and key are cleared in the target, so the checks below show that
  // Apply_Server_Entry fills them from the entry, with the address keeping its blanks.
  back.ServerAddress = back.Certificate = back.PrivateKey = "";
  Apply_Server_Entry(e, back);
  EXPECT_EQ(back.Authorization, "Certificate");
  EXPECT_EQ(back.SecurityType, "Sign and Encrypt");
  EXPECT_EQ(back.SecurityPolicy, "Basic 256 SHA 256");
  EXPECT_EQ(back.ServerAddress, " opc.tcp://h:4840 ");
  EXPECT_EQ(back.Certificate, "CERT");
  EXPECT_EQ(back.PrivateKey, "KEY");
  EXPECT_FALSE(Policy_Enabled(0));

  // A new entry starts enabled, with item 0 picked in all three lists.
  const OPC_UA_Server_Entry fresh = New_Server_Entry();
  EXPECT_TRUE(fresh.enable);
  EXPECT_EQ(fresh.auth, 0);
  EXPECT_EQ(fresh.sec_type, 0);
  EXPECT_EQ(fresh.sec_policy, 0);
}

// The settings are the items of their declarations, whose place is the
// code the image stores; blanks around and letter case are their only other
// spellings.
TEST(OPCUAServerEntry, SettingsAreTheirItems) {
  namespace srv = opcua_server_setting;
  // code is the setting's place in its declaration, and -1 for a text that spells no item.
  struct Case {
    const Value_Domain& setting;
    const char* text;
    int code;
  } cases[] = {
      {srv::Authorization(), "Anonymous", 0},          {srv::Authorization(), " anonymous ", 0},
      {srv::Authorization(), "username and password", 1}, {srv::Authorization(), "CERTIFICATE", 2},
      {srv::Authorization(), "Anon", -1},              {srv::Authorization(), "", -1},
      {srv::Security_Type(), "none", 0},               {srv::Security_Type(), "Sign ", 1},
      {srv::Security_Type(), " sign and encrypt", 2},  {srv::Security_Type(), "Encrypt", -1},
      {srv::Security_Policy(), "None", 0},             {srv::Security_Policy(), "basic 128 rsa 15", 1},
      {srv::Security_Policy(), "basic 256", 2},        {srv::Security_Policy(), " Basic 256 SHA 256 ", 3},
      {srv::Security_Policy(), "AES 128 SHA 256 RSA OAEP", 4}, {srv::Security_Policy(), "Basic256", -1},
      {srv::Security_Policy(), " ", -1},
  };
  // Matching ignores letter case and blanks around the text, but not blanks inside it, so
  // "Basic256" gives -1.
  for (const Case& c : cases) EXPECT_EQ(srv::Item_Code(c.setting, c.text), c.code) << "'" << c.text << "'";
  // The lists hold only some of the declared items. Policy list item 0 is "Basic 256" (code 2) and
  // item 1 is "Basic 256 SHA 256" (code 3), so a list place is not the stored code.
  EXPECT_EQ(Authorization_Items(), (std::vector<std::string>{"Anonymous", "Username and Password"}));
  EXPECT_EQ(Security_Type_Items(), (std::vector<std::string>{"None", "Sign"}));
  EXPECT_EQ(Security_Policy_Items(), (std::vector<std::string>{"Basic 256", "Basic 256 SHA 256"}));
}

// The window's lists show the item the build writes; a setting they do not
// offer, or one that spells no item, shows no item and keeps its text
// through OK; a picked item is written as declared.
TEST(OPCUAServerEntry, ListsShowTheItemTheBuildWrites) {
  // The *_item fields are places in the window's lists, -1 when the list cannot show the text; the
  // *_after fields are the texts after OK.
  struct Case {
    const char* auth;
    const char* type;
    const char* policy;
    int auth_item, type_item, policy_item;
    const char* auth_after;
    const char* type_after;
    const char* policy_after;
  } cases[] = {
      {" anonymous ", "none", "basic 256 sha 256", 0, 0, 1, "Anonymous", "None", "Basic 256 SHA 256"},
      {"USERNAME AND PASSWORD", " Sign ", "Basic 256", 1, 1, 0, "Username and Password", "Sign", "Basic 256"},
      {"Certificate", "Sign and Encrypt", "None", -1, -1, -1, "Certificate", "Sign and Encrypt", "None"},
      {"Anon", "Encrypt", "Basic256", -1, -1, -1, "Anon", "Encrypt", "Basic256"},
      {"", "", "aes 128 sha 256 rsa oaep", -1, -1, -1, "", "", "aes 128 sha 256 rsa oaep"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.auth) + " / " + c.type + " / " + c.policy);
    TOPC_UA_Server s;
    s.ServerAddress = "opc.tcp://h:4840";
    s.Authorization = c.auth;
    s.SecurityType = c.type;
    s.SecurityPolicy = c.policy;
    // For example, "basic 256 sha 256" has code 3, which is item 1 of the policy list; Apply then
    // writes the declared spelling "Basic 256 SHA 256".
    const OPC_UA_Server_Entry e = Server_Entry(s);
    EXPECT_EQ(e.auth, c.auth_item);
    EXPECT_EQ(e.sec_type, c.type_item);
    EXPECT_EQ(e.sec_policy, c.policy_item);
    // An entry of -1 keeps the server's text as it stood, blanks and case included; any other item
    // is written with its declared spelling.
    Apply_Server_Entry(e, s);
    EXPECT_EQ(s.Authorization, c.auth_after);
    EXPECT_EQ(s.SecurityType, c.type_after);
    EXPECT_EQ(s.SecurityPolicy, c.policy_after);
  }
  // An item picked in place of a text the list could not show.
  TOPC_UA_Server s;
  s.Authorization = "Anon";
  s.SecurityPolicy = "None";
  OPC_UA_Server_Entry e = Server_Entry(s);
  // Picking item 1 replaces a text the list could not show, such as "Anon", with that item's
  // declared text.
  e.auth = 1;
  e.sec_policy = 1;
  Apply_Server_Entry(e, s);
  EXPECT_EQ(s.Authorization, "Username and Password");
  EXPECT_EQ(s.SecurityPolicy, "Basic 256 SHA 256");
}

// Server_Layout takes the Authorization list item. Only item 1 adds the user and password rows,
// and -1 is laid out like anonymous.
TEST(OPCUAServerEntry, RowsFollowAt32Pixels) {
  const Server_Window_Layout anon = Server_Layout(0);
  const Server_Window_Layout user = Server_Layout(1);
  const Server_Window_Layout cert = Server_Layout(-1);
  EXPECT_FALSE(anon.user_rows);
  EXPECT_TRUE(user.user_rows);
  EXPECT_EQ(anon.auth_top, Server_Window_Layout::Address_Top + 32);
  EXPECT_EQ(anon.sec_type_top, anon.auth_top + 32);
  EXPECT_EQ(user.password_top, user.user_top + 32);
  EXPECT_EQ(user.sec_type_top, user.password_top + 32);
  // The user and password rows push everything below them down by 2 × 32 = 64 pixels.
  EXPECT_EQ(user.mnemonic_top, anon.mnemonic_top + 64);
  // The client area is the button bar, plus the Mnemonic row's top, its height of 22, and a margin
  // of 15.
  EXPECT_EQ(anon.client_height, Server_Window_Layout::Button_Bar_Height + anon.mnemonic_top + 22 + 15);
  EXPECT_EQ(user.client_height, anon.client_height + 64);
  EXPECT_EQ(cert.client_height, anon.client_height);
}
