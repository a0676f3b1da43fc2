// The OPC UA client section: records read from OPC_UA_Client.xml, the
// addresses, the bytes, and the recipes that place it in the IIoT bank.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "image/Image_Error.h"
#include "image/OPC_UA_Client_Section.h"
#include "image/USaveBincc.h"
#include "image/support/Image_Test_Project.h"
#include "platform/Messages.h"
#include "platform/Xml_File.h"
#include "support/Refusal_Truth.h"
#include "support/Test_Support.h"

using namespace image;
using Bytes = std::vector<uint8_t>;

namespace {

// Builds one OPC_UA_Server element from its Enable value, its read variables and its write
// variables. The default extra text carries every security attribute the reader requires. A test
// that needs one of them missing, such as PrivateKey, passes its own extra text.
std::string Server(const std::string& enable, const std::string& reads, const std::string& writes,
                   const std::string& address = "192.0.2.10", const std::string& extra =
                       "Authorization=\"Anonymous\" UserName=\"\" Password=\"\" Certificate=\"\" PrivateKey=\"\" "
                       "SecurityType=\"None\" SecurityPolicy=\"Basic 256\"") {
  // Variables sit under OPC_UA_Variables in two lists, OPC_UA_Read_Var and OPC_UA_Write_Var. The
  // list a Variable is placed in decides its is_read flag, as RequestFields checks.
  return "<OPC_UA_Server Enable=\"" + enable + "\" ServerAddress=\"" + address + "\" " + extra +
         " Mnemonic=\"\"><OPC_UA_Variables><OPC_UA_Read_Var>" + reads + "</OPC_UA_Read_Var><OPC_UA_Write_Var>" +
         writes + "</OPC_UA_Write_Var></OPC_UA_Variables></OPC_UA_Server>";
}

// Wraps server elements in the OPC_UA_Client root and its OPC_UA_Server_List. An empty string
// gives a list with no servers.
std::string File(const std::string& servers) {
  return "<OPC_UA_Client><OPC_UA_Server_List>" + servers + "</OPC_UA_Server_List></OPC_UA_Client>";
}

// Every variable built here is enabled and has a blank Mnemonic; callers supply the other
// attributes. The test that needs a disabled variable writes its element by hand.
std::string Var(const std::string& attrs) { return "<Variable Enable=\"1\" Mnemonic=\"\" " + attrs + "/>"; }

// A numeric-node Int16 read variable at Position 10 with Time 1000. Placed in the read list, it is
// one of the example server's two requests.
const std::string Level_Read = Var(
    "DisplayName=\"Level\" NodeType=\"Numeric\" NodeID=\"42\" VarType=\"Int16\" NameSpaceIndex=\"0\" "
    "VarArray=\"Variable\" Start=\"0\" Length=\"0\" OnChange=\"0\" OnCMD=\"0\" OnTimer=\"0\" Time=\"1000\" "
    "Position=\"10\" StartBit=\"0\" Swap=\"0\" Swap_Word=\"0\" Swap_All=\"0\"");
// A string-node Float write variable. Its NodeID is text, which is why the example's bytes end
// with "Setpoint" after the server address.
const std::string Setpoint_Write = Var(
    "DisplayName=\"Setpoint\" NodeType=\"String\" NodeID=\"Setpoint\" VarType=\"Float\" NameSpaceIndex=\"2\" "
    "VarArray=\"Var\" Start=\"0\" Length=\"0\" OnChange=\"1\" OnCMD=\"0\" OnTimer=\"0\" Time=\"\" "
    "Position=\"20\" StartBit=\"0\" Swap=\"0\" Swap_Word=\"0\" Swap_All=\"0\"");

// The section as the build takes the file's text.
TOPC_UA_Main Read_Text(const std::string& text, uint32_t A) {
  // Reads through the text reader under the fixed name OPC_UA_Client.xml, the name every refusal
  // message in these tests quotes. A is the address the section will be loaded at, and every
  // stored address is derived from it.
  return Read_OPC_UA_Client_Text(text, "OPC_UA_Client.xml", A);
}

Bytes Serialize(const TOPC_UA_Main& m) {
  // The buffer is filled with 0xEE and is far larger than any section here, so the 0x7FFFF limit
  // (the last usable index) never refuses. Writing starts at offset 0 and the returned end is one
  // past the last byte, so the resize keeps exactly the section.
  Bytes buf(0x80000, 0xEE);
  const uint32_t end = Write_OPC_UA_Client_Section(m, 0, buf, 0x7FFFF);
  buf.resize(end);
  return buf;
}

// Each int is cut to its low byte, so callers can write byte values as plain literals.
void Append(Bytes& b, std::initializer_list<int> bytes) {
  for (int v : bytes) b.push_back(static_cast<uint8_t>(v));
}
// Zeros appends n zero bytes and Text appends the characters of t with no terminator;
// Example_Bytes adds each zero byte separately.
void Zeros(Bytes& b, int n) { b.insert(b.end(), static_cast<size_t>(n), 0); }
void Text(Bytes& b, const std::string& t) { b.insert(b.end(), t.begin(), t.end()); }

// The 148 bytes of the one-server example at 0xB0000.
Bytes Example_Bytes() {
  // Built piece by piece so its length can be counted: 16+8+16+16+8+12+16+12+8+16 bytes of fields,
  // then a zero byte, the 10 characters of the server address, a zero byte and the 8 characters of
  // "Setpoint", for 148 bytes in all.
  Bytes e;
  Append(e, {0x01, 0, 0, 0, 0, 0, 0, 0, 0x80, 0, 0x0B, 0, 0x10, 0, 0x0B, 0});
  Append(e, {0x81, 0, 0x0B, 0, 0, 0, 0, 0});
  for (int i = 0; i < 4; ++i) Append(e, {0x80, 0, 0x0B, 0});
  Append(e, {1, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 0x38, 0, 0x0B, 0});
  Append(e, {0, 0, 0, 0, 0x2A, 0, 0, 0});
  Zeros(e, 12);
  Append(e, {0x0A, 0, 0, 0, 0xE8, 0x03, 0, 0, 0x03, 0x01, 0x04, 0x00, 0, 0, 0x02, 0});
  Append(e, {0x02, 0, 0x03, 0, 0x08, 0, 0, 0, 0x8C, 0, 0x0B, 0});
  Zeros(e, 8);
  Append(e, {0x14, 0, 0, 0, 0, 0, 0, 0, 0x09, 0x00, 0x01, 0x00, 0, 0, 0x04, 0});
  Append(e, {0});
  Text(e, "192.0.2.10");
  Append(e, {0});
  Text(e, "Setpoint");
  return e;
}

}  // namespace

TEST(OPCUAClientSection, ExampleIs148Bytes) {
  // At base 0xB0000, opcua_server_add is A + 16 and requests_add is A + 0x38, so the single server
  // record spans the 40 bytes between them. The two requests fill the 72 bytes up to
  // ntp_address_add at A + 0x80. The server address text begins one byte later, at A + 0x81.
  const TOPC_UA_Main m = Read_Text(File(Server("1", Level_Read, Setpoint_Write)), 0xB0000);
  EXPECT_EQ(m.server_number, 1u);
  EXPECT_EQ(m.opcua_server_add, 0xB0010u);
  ASSERT_EQ(m.opcua_server.size(), 1u);
  EXPECT_EQ(m.opcua_server[0].requests_add, 0xB0038u);
  EXPECT_EQ(m.ntp_address_add, 0xB0080u);
  EXPECT_EQ(m.opcua_server[0].server_address_add, 0xB0081u);
  const Bytes b = Serialize(m);
  EXPECT_EQ(b.size(), 148u);
  EXPECT_EQ(b, Example_Bytes());
}

TEST(OPCUAClientSection, RequestFields) {
  // These attributes are shared by every case. Time 100 and Position 0 are valid for both read and
  // write variables.
  const std::string common = "DisplayName=\"v\" NameSpaceIndex=\"0\" Time=\"100\" Position=\"0\" ";
  // Start and Tot are byte counts. An Int32 array with Start 2 and Length 3 gives Start 8 (2×4)
  // and Tot 12 (3×4). A String or ByteString uses Length as it stands. A fixed-size single value
  // takes its type's size: DateTime 8, Float 4, Double 8, Boolean 1.
  struct Case {
    std::string attrs;
    bool read;
    uint16_t start, tot;
    uint32_t numeric;
  } cases[] = {
      {"NodeID=\"1\" VarType=\"Int32\" VarArray=\"Array\" Start=\"2\" Length=\"3\"", true, 8, 12, 1},
      {"NodeID=\"3000000000\" VarType=\"String\" VarArray=\"Variable\" Start=\"0\" Length=\"20\"", true, 0, 20,
       3000000000u},
      {"NodeID=\"1\" VarType=\"DateTime\" VarArray=\"Variable\" Start=\"0\" Length=\"0\"", true, 0, 8, 1},
      // "array" in any case is an array, as the editor checks it.
      {"NodeID=\"1\" VarType=\"Int32\" VarArray=\" array \" Start=\"2\" Length=\"3\"", true, 8, 12, 1},
      // The largest span the 16-bit fields hold: 16383 Int32, 65535 bytes.
      {"NodeID=\"1\" VarType=\"Int32\" VarArray=\"Array\" Start=\"16383\" Length=\"16383\"", true, 65532, 65532, 1},
      {"NodeID=\"1\" VarType=\"ByteString\" VarArray=\"Variable\" Start=\"65535\" Length=\"65535\"", true, 65535,
       65535, 1},
      // A missing VarArray is "Variable", as the editor loads it.
      {"NodeID=\"1\" VarType=\"String\" Start=\"0\" Length=\"20\"", true, 0, 20, 1},
      // A single value of another type maps its whole value; Start and Length are not read.
      {"NodeID=\"1\" VarType=\"Float\" VarArray=\"Variable\" Start=\"x\" Length=\"-1\"", true, 0, 4, 1},
      {"NodeID=\"0x10\" VarType=\"ByteString\" Length=\"30\"", false, 0, 30, 16},
      {"NodeID=\"3000000000\" VarType=\"Double\" Length=\"30\"", false, 0, 8, 3000000000u},
      // A blank node type and data type: numeric, Boolean.
      {"NodeType=\"\" NodeID=\"7\" VarType=\" \" Length=\"x\"", false, 0, 1, 7},
  };
  // Each case is loaded alone, as the only read or the only write variable of one server, so
  // requests[0] is always that case's variable.
  for (const Case& c : cases) {
    // NodeType="Numeric" is added only when the case sets no NodeType of its own, so the
    // blank-NodeType case keeps its blank.
    const std::string var =
        Var(common + (c.attrs.find("NodeType=") == std::string::npos ? "NodeType=\"Numeric\" " : "") + c.attrs);
    const TOPC_UA_Main m =
        Read_Text(File(Server("1", c.read ? var : "", c.read ? "" : var)), 0xB0000);
    ASSERT_EQ(m.opcua_server.at(0).requests.size(), 1u) << c.attrs;
    const TOPC_UA_Client_Var& q = m.opcua_server[0].requests[0];
    EXPECT_EQ(q.Start, c.start) << c.attrs;
    EXPECT_EQ(q.Tot, c.tot) << c.attrs;
    EXPECT_EQ(q.numeric, c.numeric) << c.attrs;
    // is_read follows the list the variable came from, not any attribute of it.
    EXPECT_EQ(q.is_read, c.read ? 1 : 0);
  }
  // 3000000000 little-endian in the request.
  const Bytes b =
      Serialize(Read_Text(File(Server("1", Var(common + "NodeType=\"Numeric\" " + cases[1].attrs), "")), 0xB0000));
  // Requests start at A + 56 (requests_add 0xB0038 in the example), and the numeric NodeID sits 4
  // bytes into a request, so bytes 60 to 63 hold it. 3000000000 is 0xB2D05E00, written low byte
  // first.
  EXPECT_EQ(Bytes(b.begin() + 16 + 40 + 4, b.begin() + 16 + 40 + 8), (Bytes{0x00, 0x5E, 0xD0, 0xB2}));

  // Each row gives the SecurityType, SecurityPolicy and Authorization texts and the three numbers
  // the reader must store for them. The last two rows show that matching ignores case and
  // surrounding blanks.
  struct Server_Case {
    const char* type;
    const char* policy;
    const char* auth;
    uint32_t sec, pol, flag;
  } servers[] = {{"Sign", "Basic 256", "Username and Password", 2, 2, 1},
                 {"Sign and Encrypt", "Basic 256 SHA 256", "Certificate", 3, 3, 2},
                 {"None", "None", "Anonymous", 1, 0, 0},
                 {"None", "Basic 128 RSA 15", "Anonymous", 1, 1, 0},
                 {"Sign", "AES 128 SHA 256 RSA OAEP", "Anonymous", 2, 4, 0},
                 // Blanks around and other letters: the same items.
                 {" sign and encrypt ", "basic 256", " anonymous ", 3, 2, 0},
                 {"NONE", " Basic 256 sha 256", "username and password", 1, 3, 1}};
  // Each case is a server at address "a", base 0x1000, with no variables; only the three security
  // fields are checked.
  for (const Server_Case& s : servers) {
    const std::string extra = std::string("Authorization=\"") + s.auth +
                              "\" UserName=\"u\" Password=\"p\" Certificate=\"c\" PrivateKey=\"k\" SecurityType=\"" +
                              s.type + "\" SecurityPolicy=\"" + s.policy + "\"";
    const TOPC_UA_Main m = Read_Text(File(Server("1", "", "", "a", extra)), 0x1000);
    EXPECT_EQ(m.opcua_server.at(0).security_type, s.sec) << s.type;
    EXPECT_EQ(m.opcua_server[0].security_policy, s.pol) << s.policy;
    EXPECT_EQ(m.opcua_server[0].user_pass_auth_flag, s.flag) << s.auth;
  }
}

TEST(OPCUAClientSection, DisabledServersAndEmptySections) {
  // A disabled server with enabled variables takes no room.
  const TOPC_UA_Main with_disabled =
      Read_Text(File(Server("0", Level_Read, Setpoint_Write, "10.0.0.1") + Server("1", Level_Read, Setpoint_Write)),
                0xB0000);
  EXPECT_EQ(Serialize(with_disabled), Example_Bytes());

  // A server with no enabled variable: requests_add is where the next server's start.
  const TOPC_UA_Main two = Read_Text(File(Server("1", "", "") + Server("1", Level_Read, "")), 0x1000);
  ASSERT_EQ(two.opcua_server.size(), 2u);
  EXPECT_EQ(two.opcua_server[0].num_requests, 0u);
  EXPECT_EQ(two.opcua_server[0].requests_add, two.opcua_server[1].requests_add);
  // 0x1000 + the 16-byte header + two 40-byte server records = 0x1060. The empty server gets the
  // same address because it reserves no request bytes.
  EXPECT_EQ(two.opcua_server[1].requests_add, 0x1000u + 16 + 80);

  // No file: 17 bytes.
  const TOPC_UA_Main none = Read_OPC_UA_Client("no/such/OPC_UA_Client.xml", 0xB0000);
  Bytes e;
  // 17 bytes: the 16-byte header with no servers, then one zero byte.
  Append(e, {0, 0, 0, 0, 0, 0, 0, 0, 0x10, 0, 0x0B, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(Serialize(none), e);
  // The clear runs on a copy. It must empty the server list and reset opcua_server_add to 0.
  TOPC_UA_Main cleared = with_disabled;
  Clear_OPC_UA_Client(cleared);
  EXPECT_TRUE(cleared.opcua_server.empty());
  EXPECT_EQ(cleared.opcua_server_add, 0u);
}

TEST(OPCUAClientSection, BadFilesStopTheBuildNamingServerAndVariable) {
  // These server attributes leave out PrivateKey, for the case that expects it to be reported
  // missing.
  const std::string server_attrs =
      "Authorization=\"Anonymous\" UserName=\"\" Password=\"\" Certificate=\"\" SecurityType=\"None\" "
      "SecurityPolicy=\"Basic 256\"";
  const std::string ok_read = Var("DisplayName=\"a\" NodeType=\"Numeric\" NodeID=\"1\" VarType=\"Int8\" "
                                  "NameSpaceIndex=\"1\" Time=\"1\" Position=\"0\"");
  // Server 1 is disabled and not read; the numbers are those of the editor's rows.
  const std::string off = Server("0", "", "", "192.0.2.9");
  struct Case {
    std::string file;
    std::string reason;
  };
  // Each file must be refused. The reason names the server by its place and address, and the
  // variable by its list, its place in that list and its DisplayName. In the fifth case the second
  // read variable lacks NameSpaceIndex.
  const std::vector<Case> cases = {
      {"<Other/>", "the element OPC_UA_Client is missing"},
      {"<OPC_UA_Client/>", "the element OPC_UA_Server_List is missing"},
      {File(off + Server("1", "", "", "192.0.2.11", server_attrs)),  // no PrivateKey
       "in server 2 (192.0.2.11), the attribute PrivateKey is missing"},
      {File(off + "<OPC_UA_Server Enable=\"1\" ServerAddress=\"a\" " + server_attrs + " PrivateKey=\"\" Mnemonic=\"\"/>"),
       "in server 2 (a), the element OPC_UA_Variables is missing"},
      {File(off + Server("1", ok_read + Var("DisplayName=\"b\" NodeType=\"Numeric\" NodeID=\"1\" VarType=\"Int8\"  "
                                            "Time=\"1\" Position=\"0\""),
                         "", "192.0.2.11")),
       "in server 2 (192.0.2.11), read variable 2 (\"b\"), the attribute NameSpaceIndex is missing"},
      {File(off + Server("1", "", Var("DisplayName=\"w\" NodeType=\"Numeric\" NodeID=\"1\" VarType=\"Int8\" "
                                      "NameSpaceIndex=\"1\" Time=\"1\""),
                         "192.0.2.11")),
       "in server 2 (192.0.2.11), write variable 1 (\"w\"), the attribute Position is missing"},
      // A disabled server or variable is read as the window loads it, whole.
      {File("<OPC_UA_Server Enable=\"0\"/>"), "in server 1, the attribute ServerAddress is missing"},
      {File(Server("1", "<Variable Enable=\"0\"/>", "")),
       "in server 1 (192.0.2.10), read variable 1, the attribute DisplayName is missing"},
  };
  // A return from Read_Text is a failure. The thrown Image_Error must carry the exact message,
  // with the reason set between the file name and the closing sentence.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    try {
      Read_Text(c.file, 0xB0000);
      ADD_FAILURE() << "accepted: " << c.file;
    } catch (const Image_Error& e) {
      EXPECT_EQ(std::string(e.what()), "The project file \"OPC_UA_Client.xml\" cannot be read: " + c.reason +
                                           ". No configuration image was written.");
    }
  }
  // A write variable's Time without On Timer may be blank (0).
  EXPECT_EQ(Read_Text(File(Server("1", "", Var("DisplayName=\"t\" NodeType=\"Numeric\" NodeID=\"1\" VarType=\"Int8\" "
                                             "NameSpaceIndex=\"1\" Time=\"\" Position=\"0\""))),
                      0)
                .opcua_server.at(0)
                .requests.at(0)
                .time,
            0u);
}

// A value the editor refuses at OK stops the build, never taken as a
// default or cut: the message names the file, the server and the variable,
// the attribute with its value and what the field holds.
TEST(OPCUAClientSection, ValuesTheEditorRefusesStopTheBuild) {
  // Message prefixes shared by every case. The variable is always the first in its list and is
  // named "L".
  const std::string read = "server 1 (192.0.2.10), read variable 1 (\"L\"), ";
  const std::string write = "server 1 (192.0.2.10), write variable 1 (\"L\"), ";
  using Attrs = std::vector<std::pair<std::string, std::string>>;
  // changes override attributes of a valid base row or add new ones. named is the part of the
  // message expected after "does not fit: ".
  struct Case {
    bool read;
    Attrs changes;
    std::string named;
  } cases[] = {
      {true, {{"VarType", "Int32"}, {"VarArray", "Array"}, {"Start", "20000"}, {"Length", "1"}},
       read + "Start = 20000 (the field holds 0 to 16383)"},
      {true, {{"VarType", "Int32"}, {"VarArray", "Array"}, {"Start", "0"}, {"Length", "16384"}},
       read + "Length = 16384 (the field holds 0 to 16383)"},
      {true, {{"VarType", "String"}, {"VarArray", "Variable"}, {"Start", "0"}, {"Length", "65536"}},
       read + "Length = 65536 (the field holds 0 to 65535)"},
      {true, {{"VarType", "Int32"}, {"VarArray", "Array"}, {"Start", "x"}, {"Length", "3"}},
       read + "Start = x (the field holds 0 to 16383)"},
      {true, {{"VarType", "String"}, {"VarArray", "Array"}, {"Start", "0"}, {"Length", "3"}},
       read + "VarArray = Array (the field holds one of Variable)"},
      {true, {{"VarArray", ""}}, read + "VarArray is blank"},
      {true, {{"StartBit", "x"}}, read + "StartBit = x (the field holds 0 to 7)"},
      {true, {{"Time", "x"}}, read + "Time = x (the field holds 1 to 2147483647)"},
      {true, {{"Time", "4294967295"}}, read + "Time = 4294967295"},
      {true, {{"Position", "1500"}}, read + "Position = 1500 (the field holds 0 to 1499)"},
      {true, {{"NodeID", "12a"}}, read + "NodeID = 12a (the field holds 0 to 4294967295)"},
      {true, {{"NodeID", ""}}, read + "NodeID is blank"},
      {true, {{"NodeType", "Guid"}, {"NodeID", "12345678-12345-1234-1234-123456789ABC"}},
       read + "NodeID = 12345678-12345-1234-1234-123456789ABC (the field holds a GUID as "
              "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX)"},
      {true, {{"NodeType", "Bogus"}},
       read + "NodeType = Bogus (the field holds one of Numeric, String, Guid or ByteString)"},
      {true, {{"VarType", "Word"}}, read + "VarType = Word"},
      {true, {{"NameSpaceIndex", "65536"}}, read + "NameSpaceIndex = 65536 (the field holds 0 to 65535)"},
      {false, {{"Time", "x"}}, write + "Time = x (the field holds 0 to 2147483647)"},
      {false, {{"OnTimer", "1"}, {"Time", ""}}, write + "Time is blank (the field holds 1 to 2147483647)"},
      {false, {{"VarType", "String"}, {"Length", ""}}, write + "Length is blank (the field holds 1 to 100)"},
      {false, {{"VarType", "ByteString"}, {"Length", "101"}}, write + "Length = 101"},
      // A Length the file lacks is said so, with the value the editor reads for it.
      {false, {{"VarType", "ByteString"}}, write + "Length is missing from the file, read as 0 (the field holds 1 to 100)"},
      {false, {{"VarType", "ByteString"}, {"Length", " 0"}}, write + "Length = \" 0\" (the field holds 1 to 100)"},
  };
  // The file is written to a temporary directory and read by path, so the message must quote that
  // full path rather than the bare name.
  const testsupport::Temp_Dir dir;
  const std::string path = dir.file("OPC_UA_Client.xml");
  for (const Case& c : cases) {
    // The base row is a valid Int16 numeric variable, so each case refuses only on what it
    // changes.
    Attrs attrs = {{"DisplayName", "L"}, {"NodeType", "Numeric"}, {"NodeID", "1"}, {"VarType", "Int16"},
                   {"NameSpaceIndex", "0"},  {"Time", "100"},        {"Position", "0"}, {"StartBit", "0"}};
    // An attribute already in the base row takes the new value in place. One not yet there, such
    // as VarArray or Length, is appended.
    for (const auto& [name, value] : c.changes) {
      auto at = std::find_if(attrs.begin(), attrs.end(), [&](const auto& a) { return a.first == name; });
      if (at != attrs.end())
        at->second = value;
      else
        attrs.emplace_back(name, value);
    }
    std::string text;
    for (const auto& [name, value] : attrs) text += name + "=\"" + value + "\" ";
    SCOPED_TRACE(text);
    const std::string var = Var(text);
    // The file is rewritten for each case, with the variable in the read or write list as the case
    // says.
    testsupport::Write_Text(path, File(Server("1", c.read ? var : "", c.read ? "" : var)));
    try {
      Read_OPC_UA_Client(path, 0xB0000);
      ADD_FAILURE() << "built";
    } catch (const Image_Error& e) {
      const std::string m = e.what();
      // find instead of equality: the message has more text around this part, and only this part
      // is fixed.
      EXPECT_NE(m.find("The project file \"" + path + "\" holds a value that does not fit: " + c.named),
                std::string::npos)
          << m;
      EXPECT_NE(m.find("No configuration image was written."), std::string::npos) << m;
      // What the refusal says is true of the file.
      EXPECT_EQ(testsupport::Refusal_Untruths(m), "") << m;
    }
  }
}

// A variable without a name takes no row of the editor's table: the build
// names a refused variable by its place in the file, not by its row there.
TEST(OPCUAClientSection, A_Refused_Variable_Is_Named_By_Its_Place_In_The_File) {
  // A variable with a blank DisplayName that is otherwise valid; it is first in the read list.
  const std::string nameless = Var(
      "DisplayName=\"\" NodeType=\"Numeric\" NodeID=\"5\" VarType=\"Int32\" NameSpaceIndex=\"1\" Time=\"100\" "
      "Position=\"0\"");
  // Position "rs232" is not a number, so this second read variable is the one refused.
  const std::string refused = Var(
      "DisplayName=\"coil status\" NodeType=\"Numeric\" NodeID=\"6\" VarType=\"Int16\" NameSpaceIndex=\"1\" "
      "Time=\"100\" Position=\"rs232\"");
  try {
    Read_Text(File(Server("1", nameless + refused, "")), 0xB0000);
    ADD_FAILURE() << "built";
  } catch (const Image_Error& e) {
    const std::string m = e.what();
    // The editor's row first (its message), then the file's place of the variable.
    EXPECT_EQ(m.rfind("Error in Server Number 1 in Read Variable 1!! ", 0), 0u) << m;
    EXPECT_NE(m.find("holds a value that does not fit: server 1 (192.0.2.10), read variable 2 (\"coil status\"), "
                     "Position = rs232 (the field holds 0 to 1499)."),
              std::string::npos)
        << m;
  }
}

TEST(OPCUAClientSection, TooBigForTheBankStops) {
  // Base 0: only the section's 148-byte length matters in this test.
  const TOPC_UA_Main m = Read_Text(File(Server("1", Level_Read, Setpoint_Write)), 0);
  // 200 bytes of 0xEE; the limit of 199 is the last usable index.
  Bytes buf(200, 0xEE);
  // At offset 100 the 148 bytes would reach index 247, past 199, so the write throws. The next
  // check shows not one byte was written before the refusal.
  EXPECT_THROW(Write_OPC_UA_Client_Section(m, 100, buf, 199), Image_Error);
  EXPECT_EQ(buf, Bytes(200, 0xEE));
  // Offset 52 + 148 = 200 ends exactly at the buffer's end, and that end is what is returned.
  EXPECT_EQ(Write_OPC_UA_Client_Section(m, 52, buf, 199), 200u);
}

TEST(OPCUAClientSection, RecipesPlaceTheSectionInTheIIoTBank) {
  imagetest::Test_Project project(10000);
  // Selects OPC UA Client as the IIoT protocol and leaves the other protocol selection blank.
  project.Write_ParGen({{"Select_Protocol_Select_Protocol", ""},
                        {"Select_IIoT_Protocol_Select_IIoT_Protocol", "OPC UA Client"}});
  // The recorder keeps the last message, which is printed when a step fails.
  plat::Message_Recorder rec;
  ASSERT_TRUE(Create_Bin_Memory()) << rec.last();
  ASSERT_TRUE(Save_Bin_Files()) << rec.last();
  Bytes none;
  Append(none, {0, 0, 0, 0, 0, 0, 0, 0, 0x10, 0, 0x0B, 0, 0, 0, 0, 0, 0});
  // With no OPC_UA_Client.xml yet, bank4.bin holds the 17-byte empty section.
  EXPECT_EQ(project.Bin("bank4.bin"), none);

  project.Write_File("OPC_UA_Client.xml", File(Server("1", Level_Read, Setpoint_Write)));
  ASSERT_TRUE(Create_Bin_Memory()) << rec.last();
  ASSERT_TRUE(Save_Bin_Files()) << rec.last();
  // With the file, bank4.bin is byte for byte the example built at 0xB0000.
  EXPECT_EQ(project.Bin("bank4.bin"), Example_Bytes());
  const Bytes bank1 = project.Bin("bank1.bin");
  ASSERT_GT(bank1.size(), 0x6E6u);
  // bank1 records the section's base 0xB0000 at offset 0x624 and the value 2 at 0x6E6.
  EXPECT_EQ(imagetest::U32_At(bank1, 0x624), 0xB0000u);
  EXPECT_EQ(bank1[0x6E6], 2);
  // Other chip families: the same section at their own addresses.
  for (const std::string& name : project.Bin_Files()) {
    // Only the bank4 files of the other chip families are checked here; the plain bank4.bin was
    // checked above.
    if (name.rfind("bank4", 0) != 0 || name == "bank4.bin") continue;
    const Bytes other = project.Bin(name);
    ASSERT_EQ(other.size(), 148u) << name;
    // Bytes 12 to 15 hold opcua_server_add, which is A + 16 (0xB0010 in the example), so
    // subtracting 16 gives that family's base.
    const uint32_t A = imagetest::U32_At(other, 12) - 16;
    // Reading again at that base must reproduce the file exactly, so only the stored addresses
    // differ between families.
    const Bytes expect = Serialize(Read_Text(File(Server("1", Level_Read, Setpoint_Write)), A));
    EXPECT_EQ(other, expect) << name;
    EXPECT_NE(A, 0xB0000u) << name;
  }

  // A missing PrivateKey stops the build and names the file; no bank file is written.
  project.Write_File("OPC_UA_Client.xml",
                     File(Server("1", "", "", "a",
                                 "Authorization=\"Anonymous\" UserName=\"\" Password=\"\" Certificate=\"\" "
                                 "SecurityType=\"None\" SecurityPolicy=\"Basic 256\"")));
  // The refused file makes Create_Bin_Memory return false, and its last message names the file.
  EXPECT_FALSE(Create_Bin_Memory());
  EXPECT_NE(rec.last().find("OPC_UA_Client.xml"), std::string::npos) << rec.last();
}
