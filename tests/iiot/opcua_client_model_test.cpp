// The OPC UA client model: node identifiers, data types, and OPC_UA_Client.xml
// loaded and saved.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "iiot/OPC_UA_Client_Model.h"
#include "platform/Xml_File.h"
#include "support/Test_Support.h"

using iiot::TOPC_UA_Server;
using iiot::TOPC_UA_Variable;

TEST(OPCUAClientModel, NodeIdentifierAndTypeTexts) {
  // A text the kind cannot hold unchanged is kept as given (never cut) and
  // marked, so that the editor shows it again and its check refuses it.
  struct Case {
    const char* type;
    const char* id;
    const char* reads;
    bool kept;
  } cases[] = {
      {"Numeric", "0", "0", false},
      {"Numeric", "4294967295", "4294967295", false},
      {"Numeric", "4294967296", "4294967296", true},
      {"Numeric", "-1", "-1", true},
      {"Numeric", "12a", "12a", true},
      {"Numeric", "", "", true},
      {"Guid", "00000001-0002-0003-0a0b-0c0d0e0f1011", "00000001-0002-0003-0A0B-0C0D0E0F1011", false},
      {"Guid", " FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF ", "FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF", false},
      {"Guid", "00000001-12345-0003-0a0b-0c0d0e0f1011", "00000001-12345-0003-0a0b-0c0d0e0f1011", true},
      {"Guid", "00000001-0002-0003-0a0b0c0d0e0f1011", "00000001-0002-0003-0a0b0c0d0e0f1011", true},
      {"Guid", "00000001-0002-0003-0a0b-0c0d0e0f101g", "00000001-0002-0003-0a0b-0c0d0e0f101g", true},
      {"Guid", "1-2", "1-2", true},
      {"guid", "abc", "abc", true},
      {"String", " Setpoint ", " Setpoint ", false},
      {"ByteString", "AQID", "AQID", false},
      // A node type none of the list's: no kind holds the identifier.
      {"Bogus", "17", "17", true},
  };
  for (const Case& c : cases) {
    TOPC_UA_Variable v;
    v.Set_NodeType(c.type);
    v.Set_NodeID(c.id);
    EXPECT_EQ(v.NodeID(), c.reads) << c.type << " " << c.id;
    EXPECT_EQ(v.nodeIdText.has_value(), c.kept) << c.type << " " << c.id;
  }
  TOPC_UA_Variable g;
  g.Set_NodeType("guid");
  EXPECT_EQ(g.identifierType, 4);
  EXPECT_EQ(g.NodeType(), "Guid");
  g.Set_NodeID("00000001-12345-0003-0a0b-0c0d0e0f1011");
  EXPECT_EQ(g.guide2, 0u) << "a malformed GUID changes no group";
  g.Set_NodeID("00000001-0002-0003-0a0b-0c0d0e0f1011");
  EXPECT_FALSE(g.nodeIdText);
  const std::array<uint8_t, 8> d4 = {0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x11};
  EXPECT_EQ(g.guide1, 1u);
  EXPECT_EQ(g.guide2, 2u);
  EXPECT_EQ(g.guide4, d4);
  EXPECT_EQ(g.guide3, 3u);

  struct Name_Space_Case {
    const char* text;
    const char* reads;
    bool kept;
    uint16_t held;
  } spaces[] = {{"0", "0", false, 0},          {"65535", "65535", false, 65535}, {"65536", "65536", true, 0},
                {"70000", "70000", true, 0},   {"-1", "-1", true, 0},            {"x", "x", true, 0},
                {"4294967296", "4294967296", true, 0}};
  for (const Name_Space_Case& c : spaces) {
    TOPC_UA_Variable v;
    v.Set_NameSpace(c.text);
    EXPECT_EQ(v.NameSpace(), c.reads) << c.text;
    EXPECT_EQ(v.nameSpaceText.has_value(), c.kept) << c.text;
    EXPECT_EQ(v.nameSpaceIndex, c.held) << c.text;
  }

  // Only the identifier of the current kind is stored.
  TOPC_UA_Variable k;
  k.Set_NodeID("42");
  k.Set_NodeType("String");
  k.Set_NodeID("abc");
  k.Set_NodeType("Numeric");
  EXPECT_EQ(k.NodeID(), "42");
  k.Set_NodeType("Guid");
  EXPECT_EQ(k.NodeID(), "00000000-0000-0000-0000-000000000000");

  // Node types and data types of their lists in any case (trimmed), a blank
  // one as the first; a text none of the list's is kept as given, never
  // taken as another type.
  struct Type_Case {
    const char* text;
    int32_t code;
    const char* reads;
    bool kept;
  } types[] = {{"float", 9, "Float", false},         {"x", 0, "x", true},
               {"DateTime", 12, "DateTime", false},  {"BYTESTRING", 14, "ByteString", false},
               {"Int16 ", 3, "Int16", false},        {"", 0, "Boolean", false},
               {"Int 16", 0, "Int 16", true}};
  for (const Type_Case& t : types) {
    TOPC_UA_Variable v;
    v.Set_VarType(t.text);
    EXPECT_EQ(v.dataType, t.code) << t.text;
    EXPECT_EQ(v.VarType(), t.reads) << t.text;
    EXPECT_EQ(v.varTypeText.has_value(), t.kept) << t.text;
  }
  struct Node_Type_Case {
    const char* text;
    uint16_t code;
    const char* reads;
    bool kept;
  } node_types[] = {{"guid", 4, "Guid", false},    {" ByteString ", 5, "ByteString", false},
                    {"", 0, "Numeric", false},     {"Bogus", 0, "Bogus", true}};
  for (const Node_Type_Case& t : node_types) {
    TOPC_UA_Variable v;
    v.Set_NodeType(t.text);
    EXPECT_EQ(v.identifierType, t.code) << t.text;
    EXPECT_EQ(v.NodeType(), t.reads) << t.text;
    EXPECT_EQ(v.nodeTypeText.has_value(), t.kept) << t.text;
  }
  TOPC_UA_Variable fresh;
  EXPECT_EQ(fresh.NodeType(), "Numeric");
  EXPECT_EQ(fresh.NodeID(), "0");
  EXPECT_EQ(fresh.VarType(), "Boolean");
  EXPECT_EQ(fresh.StartBit, "0");
  fresh.dataType = 99;
  EXPECT_EQ(fresh.VarType(), "Boolean");
}

namespace {

TOPC_UA_Variable Var(const char* name, const char* type, const char* id, const char* var_type, int ns) {
  TOPC_UA_Variable v;
  v.Enable = true;
  v.DispalyName = name;
  v.Set_NodeType(type);
  v.Set_NodeID(id);
  v.Set_VarType(var_type);
  v.nameSpaceIndex = static_cast<uint16_t>(ns);
  return v;
}

std::vector<TOPC_UA_Server> Two_Servers() {
  TOPC_UA_Server a;
  a.Enable = true;
  a.ServerAddress = "opc.tcp://192.0.2.10:4840";
  a.Authorization = "Anonymous";
  a.SecurityType = "None";
  a.SecurityPolicy = "Basic 256";
  a.Mnemonic = "line <1> & \"2\"";
  TOPC_UA_Variable r = Var("Level", "Numeric", "42", "Int16", 0);
  r.VarArray = "Variable";
  r.Start = "0";
  r.Len = "0";
  r.OnChange = r.OnCMD = r.OnTimer = "N";
  r.Time = "1000";
  r.Position = "10";
  r.Swap_Word = true;
  a.Var_List_R.push_back(r);
  TOPC_UA_Variable w = Var("Setpoint", "String", "Setpoint", "Float", 2);
  w.OnChange = "Y";
  w.OnCMD = "N";
  w.OnTimer = "N";
  w.Len = "";
  w.Time = "";
  w.Position = "20";
  a.Var_List_W.push_back(w);
  a.Var_List_W.push_back(Var("Id", "Guid", "00000001-0002-0003-0A0B-0C0D0E0F1011", "Guid", 3));
  TOPC_UA_Server b;
  b.Enable = false;
  b.ServerAddress = "opc.tcp://192.0.2.11:4840";
  b.Authorization = "Certificate";
  b.UserName = "op";
  b.Password = "pw-test-only";
  b.Certificate = "-----BEGIN CERTIFICATE-----\nMIIB\n-----END CERTIFICATE-----";
  b.PrivateKey = "-----BEGIN PRIVATE KEY-----\nMIIE\n-----END PRIVATE KEY-----";
  b.SecurityType = "Sign and Encrypt";
  b.SecurityPolicy = "Basic 256 SHA 256";
  return {a, b};
}

}  // namespace

TEST(OPCUAClientModel, FileSavesBackByteIdenticalWithMode0600) {
  testsupport::Temp_Dir dir;
  const std::string path = dir.path() + "/OPC_UA_Client.xml";
  ASSERT_TRUE(iiot::Save_OPC_UA_Client(path, Two_Servers()));
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  std::string first;
  ASSERT_TRUE(plat::Read_File(path, first));
  EXPECT_EQ(first.find("SW_VERSION"), std::string::npos);
  EXPECT_EQ(first.rfind("<OPC_UA_Client>", 0), 0u) << first.substr(0, 40);
  // Raw like every project file: no indentation and no line break, even with
  // the certificate's and key's lines in the attributes.
  EXPECT_EQ(first.find('\n'), std::string::npos) << first;
  // The disabled server's empty lists keep both elements.
  EXPECT_NE(first.find("<OPC_UA_Read_Var/>"), std::string::npos);

  std::vector<TOPC_UA_Server> loaded;
  const auto r = iiot::Load_OPC_UA_Client(path, loaded);
  ASSERT_EQ(r.status, iiot::OPC_UA_Client_Load::Loaded) << r.error;
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_EQ(loaded[1].Authorization, "Certificate");
  EXPECT_EQ(loaded[1].SecurityType, "Sign and Encrypt");
  EXPECT_EQ(loaded[1].Password, "pw-test-only");
  EXPECT_EQ(loaded[1].PrivateKey, Two_Servers()[1].PrivateKey);
  EXPECT_EQ(loaded[0].Mnemonic, "line <1> & \"2\"");
  ASSERT_EQ(loaded[0].Var_List_W.size(), 2u);
  EXPECT_EQ(loaded[0].Var_List_W[0].NodeID(), "Setpoint");
  EXPECT_EQ(loaded[0].Var_List_W[0].OnChange, "Y");
  EXPECT_EQ(loaded[0].Var_List_W[0].VarArray, "Var");
  EXPECT_EQ(loaded[0].Var_List_W[1].NodeID(), "00000001-0002-0003-0A0B-0C0D0E0F1011");
  EXPECT_TRUE(loaded[0].Var_List_R[0].Swap_Word);
  EXPECT_FALSE(loaded[0].Var_List_R[0].Swap);

  const std::string path2 = dir.path() + "/again.xml";
  ASSERT_TRUE(iiot::Save_OPC_UA_Client(path2, loaded));
  std::string second;
  ASSERT_TRUE(plat::Read_File(path2, second));
  EXPECT_EQ(first, second);

  // The indented file of an earlier version reads the same and is saved raw.
  pugi::xml_document doc;
  ASSERT_TRUE(plat::Xml_Load_String(doc, first));
  testsupport::Write_Text(path2, plat::Xml_To_String(doc, plat::Xml_Format::Indented));
  ASSERT_EQ(iiot::Load_OPC_UA_Client(path2, loaded).status, iiot::OPC_UA_Client_Load::Loaded);
  ASSERT_TRUE(iiot::Save_OPC_UA_Client(path2, loaded));
  EXPECT_EQ(testsupport::Read_Text(path2), first);
}

TEST(OPCUAClientModel, MissingAttributesTakeDefaultsOrFail) {
  const std::string head =
      "<OPC_UA_Client><OPC_UA_Server_List><OPC_UA_Server Enable=\"1\" ServerAddress=\"a\" Authorization=\"Anonymous\" "
      "UserName=\"\" Password=\"\" Certificate=\"\" PrivateKey=\"\" SecurityType=\"None\" SecurityPolicy=\"Basic 256\" "
      "Mnemonic=\"\"><OPC_UA_Variables><OPC_UA_Read_Var>";
  const std::string tail = "</OPC_UA_Read_Var><OPC_UA_Write_Var/></OPC_UA_Variables></OPC_UA_Server>"
                           "</OPC_UA_Server_List></OPC_UA_Client>";
  const std::string minimal =
      "<Variable DisplayName=\"v\" NodeType=\"Numeric\" NodeID=\"7\" VarType=\"Int32\" NameSpaceIndex=\"1\" "
      "Time=\"100\" Position=\"4\" Mnemonic=\"\"/>";
  std::vector<TOPC_UA_Server> s;
  auto r = iiot::Load_OPC_UA_Client_Text(head + minimal + tail, "f.xml", s);
  ASSERT_EQ(r.status, iiot::OPC_UA_Client_Load::Loaded) << r.error;
  const TOPC_UA_Variable& v = s.at(0).Var_List_R.at(0);
  EXPECT_FALSE(v.Enable);
  EXPECT_EQ(v.VarArray, "Variable");
  EXPECT_EQ(v.Start, "0");
  EXPECT_EQ(v.Len, "0");
  EXPECT_EQ(v.StartBit, "0");
  EXPECT_EQ(v.OnTimer, "N");
  EXPECT_EQ(v.dataType, 5);
  // Blanks around the namespace index are that index, as its declaration reads it.
  for (const std::string ns : {"1 ", " 1", " 1 "}) {
    std::string text = minimal;
    text.replace(text.find("NameSpaceIndex=\"1\""), 18, "NameSpaceIndex=\"" + ns + "\"");
    r = iiot::Load_OPC_UA_Client_Text(head + text + tail, "f.xml", s);
    ASSERT_EQ(r.status, iiot::OPC_UA_Client_Load::Loaded) << ns << ": " << r.error;
    EXPECT_EQ(s.at(0).Var_List_R.at(0).NameSpace(), "1") << ns;
  }

  struct Bad {
    std::string text;
    const char* reason;
  } bad[] = {
      {"<OPC_UA_Client", "f.xml"},
      {"<Other/>", "OPC_UA_Client"},
      {"<OPC_UA_Client/>", "OPC_UA_Server_List"},
      {head + "<Variable DisplayName=\"v\" NodeType=\"Numeric\" NodeID=\"7\" VarType=\"Int32\" NameSpaceIndex=\"x\" "
              "Time=\"1\" Position=\"4\" Mnemonic=\"\"/>" + tail,
       "in server 1 (a), read variable 1 (\"v\"), the NameSpaceIndex \"x\" is not an integer."},
      {head + minimal + "<Variable DisplayName=\"v\" NodeType=\"Numeric\" NodeID=\"7\" VarType=\"Int32\" "
              "NameSpaceIndex=\"0\" Time=\"1\" Mnemonic=\"\"/>" + tail,
       "in server 1 (a), read variable 2 (\"v\"), the attribute Position is missing."},
      {"<OPC_UA_Client><OPC_UA_Server_List><OPC_UA_Server Enable=\"1\"/></OPC_UA_Server_List></OPC_UA_Client>",
       "in server 1, the attribute ServerAddress is missing."},
  };
  for (const Bad& b : bad) {
    r = iiot::Load_OPC_UA_Client_Text(b.text, "f.xml", s);
    EXPECT_EQ(r.status, iiot::OPC_UA_Client_Load::Failed) << b.text;
    EXPECT_NE(r.error.find("f.xml"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(b.reason), std::string::npos) << r.error;
    EXPECT_TRUE(s.empty());
  }
  testsupport::Temp_Dir dir;
  r = iiot::Load_OPC_UA_Client(dir.path() + "/none.xml", s);
  EXPECT_EQ(r.status, iiot::OPC_UA_Client_Load::No_File);
}

// A file holding an identifier or a namespace index out of its range (written
// by hand, or by an earlier version) is loaded with the texts as they are and
// saved back unchanged: nothing is cut to its low bits on the way.
TEST(OPCUAClientModel, OutOfRangeNodeTextsLoadAndSaveAsGiven) {
  std::vector<TOPC_UA_Server> servers = Two_Servers();
  TOPC_UA_Variable& n = servers[0].Var_List_R[0];
  n.Set_NodeID("4294967296");
  n.Set_NameSpace("70000");
  TOPC_UA_Variable& g = servers[0].Var_List_W[1];
  g.Set_NodeID("00000001-12345-0003-0A0B-0C0D0E0F1011");
  g.Set_NameSpace("-1");
  const std::string text = iiot::OPC_UA_Client_Text(servers);
  EXPECT_NE(text.find("NodeID=\"4294967296\" VarType=\"Int16\" NameSpaceIndex=\"70000\""), std::string::npos) << text;
  EXPECT_NE(text.find("NodeID=\"00000001-12345-0003-0A0B-0C0D0E0F1011\" VarType=\"Guid\" NameSpaceIndex=\"-1\""),
            std::string::npos)
      << text;

  std::vector<TOPC_UA_Server> loaded;
  const auto r = iiot::Load_OPC_UA_Client_Text(text, "f.xml", loaded);
  ASSERT_EQ(r.status, iiot::OPC_UA_Client_Load::Loaded) << r.error;
  EXPECT_EQ(loaded[0].Var_List_R[0].NameSpace(), "70000");
  EXPECT_EQ(loaded[0].Var_List_R[0].NodeID(), "4294967296");
  EXPECT_TRUE(loaded[0].Var_List_R[0].nodeIdText && loaded[0].Var_List_R[0].nameSpaceText);
  EXPECT_EQ(loaded[0].Var_List_W[1].NameSpace(), "-1");
  EXPECT_EQ(iiot::OPC_UA_Client_Text(loaded), text);
}
