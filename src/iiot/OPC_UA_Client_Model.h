#pragma once
// The OPC UA client editor's model: the servers the gateway polls and, per
// server, the variables it reads and writes. Most values are held as the
// texts the user typed (the editor's check parses them); the node identifier,
// its kind, the namespace index and the data type are held parsed and
// converted to and from text (a node text that does not fit is kept as typed).
// OPC_UA_Client.xml is loaded and saved here; the element and attribute names
// are declared once below and the image's reader uses the same names.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace iiot {

// Names of OPC_UA_Client.xml.
namespace opcua_xml {
inline constexpr const char* Root = "OPC_UA_Client";
inline constexpr const char* Server_List = "OPC_UA_Server_List";
inline constexpr const char* Server = "OPC_UA_Server";
inline constexpr const char* Variables = "OPC_UA_Variables";
inline constexpr const char* Read_Var = "OPC_UA_Read_Var";
inline constexpr const char* Write_Var = "OPC_UA_Write_Var";
inline constexpr const char* Variable = "Variable";
// Server attributes, in file order.
inline constexpr const char* Enable = "Enable";
inline constexpr const char* ServerAddress = "ServerAddress";
inline constexpr const char* Authorization = "Authorization";
inline constexpr const char* UserName = "UserName";
inline constexpr const char* Password = "Password";
inline constexpr const char* Certificate = "Certificate";
inline constexpr const char* PrivateKey = "PrivateKey";
inline constexpr const char* SecurityType = "SecurityType";
inline constexpr const char* SecurityPolicy = "SecurityPolicy";
inline constexpr const char* Mnemonic = "Mnemonic";
// Variable attributes, in file order (Enable and Mnemonic as above).
inline constexpr const char* DisplayName = "DisplayName";
inline constexpr const char* NodeType = "NodeType";
inline constexpr const char* NodeID = "NodeID";
inline constexpr const char* VarType = "VarType";
inline constexpr const char* NameSpaceIndex = "NameSpaceIndex";
inline constexpr const char* VarArray = "VarArray";
inline constexpr const char* Start = "Start";
inline constexpr const char* Length = "Length";
inline constexpr const char* OnChange = "OnChange";
inline constexpr const char* OnCMD = "OnCMD";
inline constexpr const char* OnTimer = "OnTimer";
inline constexpr const char* Time = "Time";
inline constexpr const char* Position = "Position";
inline constexpr const char* StartBit = "StartBit";
inline constexpr const char* Swap = "Swap";
inline constexpr const char* Swap_Word = "Swap_Word";
inline constexpr const char* Swap_All = "Swap_All";
}  // namespace opcua_xml

// Most variables a server's read or write table shows.
inline constexpr int OPC_UA_Max_Vars = 1024;

// One variable of a server's read list or write list.
struct TOPC_UA_Variable {
  bool Enable = false;
  std::string DispalyName;  // spelled so; the file attribute is DisplayName
  std::string ReadWrite;    // used by nothing
  std::string OnChange;     // "Y" / "N"
  std::string OnCMD;
  std::string OnTimer;
  std::string VarArray;     // read: "Variable" or "Array"
  std::string Start;
  std::string Len;
  std::string Time;
  std::string Position;
  std::string StartBit = "0";
  bool Swap = false;
  bool Swap_Word = false;
  bool Swap_All = false;
  std::string Mnemonic;
  uint16_t nameSpaceIndex = 0;
  uint16_t identifierType = 0;  // 0 numeric, 3 string, 4 GUID, 5 byte string
  uint32_t numeric = 0;
  std::string stringname;
  uint32_t guide1 = 0;
  uint16_t guide2 = 0;
  uint16_t guide3 = 0;
  std::array<uint8_t, 8> guide4{};
  std::string byteString;
  int32_t dataType = 0;
  // The text given for the identifier or the namespace index when the fields
  // above cannot hold it unchanged (a numeric identifier outside 0 to
  // 4294967295, a GUID not in its 8-4-4-4-12 form, a namespace index outside
  // 0 to 65535): it is shown and saved as given, never cut, and the editor's
  // check refuses it.
  std::optional<std::string> nodeIdText;
  std::optional<std::string> nameSpaceText;

  // "Numeric", "String", "Guid", "ByteString"; empty for another code.
  std::string NodeType() const;
  void Set_NodeType(const std::string& text);
  // The identifier of the current kind as text; set NodeType first. A text
  // the kind's fields cannot hold is kept in nodeIdText.
  std::string NodeID() const;
  void Set_NodeID(const std::string& text);
  // The namespace index as text; an integer outside 0 to 65535, or no
  // integer, is kept in nameSpaceText.
  std::string NameSpace() const;
  void Set_NameSpace(const std::string& text);
  // The data type's name; a code outside the table reads "Boolean".
  std::string VarType() const;
  void Set_VarType(const std::string& text);
};

// The name of a data type code 0..14 (other codes: "Boolean").
std::string OPC_UA_Var_Type_Name(int32_t code);
// Every data type name, in code order.
const std::array<const char*, 15>& OPC_UA_Var_Type_Names();

// Byte length of a data type name as the image maps it (trimmed,
// upper-cased): 1, 2, 4, 8, 16; 0 for String and ByteString; 1 otherwise.
uint32_t OPC_UA_Client_Type_Length(const std::string& type);
// True for "STRING" and "BYTESTRING" (trimmed, upper-cased).
bool OPC_UA_Is_String_Type(const std::string& type);

// One OPC UA server the gateway polls; it owns its two variable lists.
struct TOPC_UA_Server {
  bool Enable = false;
  std::string ServerAddress;
  std::string Authorization;   // "Anonymous", "Username and Password", "Certificate"
  std::string UserName;
  std::string Password;        // as typed; never logged or shown in clear
  std::string Certificate;
  std::string PrivateKey;
  std::string SecurityType;    // "None", "Sign", "Sign and Encrypt"
  std::string SecurityPolicy;  // "Basic 256", "Basic 256 SHA 256"
  std::string Mnemonic;
  std::vector<TOPC_UA_Variable> Var_List_R;
  std::vector<TOPC_UA_Variable> Var_List_W;
};

// Result of loading OPC_UA_Client.xml.
struct OPC_UA_Client_Load {
  enum Status { No_File, Loaded, Failed } status = No_File;
  std::string error;  // Failed: names the file and the reason
};

// Loads `path` into `servers` (emptied first). A file that is not
// well-formed, lacks a required element or attribute, or whose
// NameSpaceIndex is no integer fails: `servers` is then empty. An identifier
// or a namespace index out of its range is loaded as its text (see
// nodeIdText).
OPC_UA_Client_Load Load_OPC_UA_Client(const std::string& path, std::vector<TOPC_UA_Server>& servers);
// The same from XML text held in memory (`name` for messages).
OPC_UA_Client_Load Load_OPC_UA_Client_Text(const std::string& text, const std::string& name,
                                           std::vector<TOPC_UA_Server>& servers);
// The file's text for `servers` (no declaration, no comment).
std::string OPC_UA_Client_Text(const std::vector<TOPC_UA_Server>& servers);
// Writes the file whole, mode 0600 (it holds passwords and private keys).
bool Save_OPC_UA_Client(const std::string& path, const std::vector<TOPC_UA_Server>& servers,
                        std::string* error = nullptr);

}  // namespace iiot
