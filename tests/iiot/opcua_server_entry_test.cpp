// The OPC UA server window's entries: the check, the layout, and the way to
// and from the editor's server.

#include <gtest/gtest.h>

#include "iiot/OPC_UA_Server_Entry.h"

using namespace iiot;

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
    OPC_UA_Server_Entry e = New_Server_Entry();
    e.auth = c.auth;
    e.address = c.address;
    e.user = c.user;
    e.password = c.password;
    EXPECT_EQ(Check_Server_Entry(e), c.message) << c.auth << " '" << c.address << "'";
  }
}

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
  EXPECT_EQ(e.auth, -1);
  EXPECT_EQ(e.sec_type, -1);
  EXPECT_TRUE(Policy_Enabled(e.sec_type));
  TOPC_UA_Server back;
  Apply_Server_Entry(e, back);
  EXPECT_EQ(back.Authorization, "Certificate");
  EXPECT_EQ(back.SecurityType, "Sign and Encrypt");
  EXPECT_EQ(back.SecurityPolicy, "Basic 256 SHA 256");
  EXPECT_EQ(back.ServerAddress, " opc.tcp://h:4840 ");
  EXPECT_EQ(back.Certificate, "CERT");
  EXPECT_EQ(back.PrivateKey, "KEY");
  EXPECT_FALSE(Policy_Enabled(0));

  const OPC_UA_Server_Entry fresh = New_Server_Entry();
  EXPECT_TRUE(fresh.enable);
  EXPECT_EQ(fresh.auth, 0);
  EXPECT_EQ(fresh.sec_type, 0);
  EXPECT_EQ(fresh.sec_policy, 0);
}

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
  EXPECT_EQ(user.mnemonic_top, anon.mnemonic_top + 64);
  EXPECT_EQ(anon.client_height, Server_Window_Layout::Button_Bar_Height + anon.mnemonic_top + 22 + 15);
  EXPECT_EQ(user.client_height, anon.client_height + 64);
  EXPECT_EQ(cert.client_height, anon.client_height);
}
