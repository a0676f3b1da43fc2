#pragma once
// The OPC UA client editor's model: the servers the gateway polls and, per
// server, the variables it reads and writes. Most values are held as the
// texts the user typed (the editor's check parses them); the node identifier,
// its kind, the namespace index and the data type are held parsed and
// converted to and from text (a node text that does not fit is kept as typed).
// OPC_UA_Client.xml is loaded and saved here; the element and attribute names
// are declared once (OPC_UA_Client_Columns.h) and the image's reader uses the
// same names.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "common/UValue_Range.h"
#include "iiot/OPC_UA_Client_Columns.h"
#include "rules/Rule_Defs.h"

namespace iiot {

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
  // The text given for the node type, the identifier, the namespace index or
  // the data type when the fields above cannot hold it unchanged, by the
  // declarations of their columns (OPC_UA_Client_Columns.h: a node type or
  // data type none of its list's, a numeric identifier outside 0 to
  // 4294967295, a GUID not in its 8-4-4-4-12 form, a namespace index outside
  // 0 to 65535): it is shown and saved as given, never cut or taken as
  // another value, and the editor's check refuses it.
  std::optional<std::string> nodeTypeText;
  std::optional<std::string> nodeIdText;
  std::optional<std::string> nameSpaceText;
  std::optional<std::string> varTypeText;
  // The variable's element in its list of the file it was read from (from
  // 1, every element counted: a variable without a name takes none of the
  // table's rows); 0 for a variable the window made.
  int File_Row = 0;

  // "Numeric", "String", "Guid", "ByteString" (a blank text sets
  // "Numeric"); empty for another code.
  std::string NodeType() const;
  void Set_NodeType(const std::string& text);
  // The identifier of the current kind as text; set NodeType first. A text
  // the kind's fields cannot hold is kept in nodeIdText.
  std::string NodeID() const;
  void Set_NodeID(const std::string& text);
  // The namespace index as text; a text that is no whole number from 0 to
  // 65535 is kept in nameSpaceText.
  std::string NameSpace() const;
  void Set_NameSpace(const std::string& text);
  // The data type's name (a blank text sets "Boolean"); a code outside the
  // table reads "Boolean".
  std::string VarType() const;
  void Set_VarType(const std::string& text);
};

// One OPC UA server the gateway polls; it owns its two variable lists.
struct TOPC_UA_Server {
  bool Enable = false;
  std::string ServerAddress;
  // The settings (opcua_server_setting): loaded as the item their text spells, as
  // declared; a text that spells none is kept as stored.
  std::string Authorization;
  std::string UserName;
  std::string Password;        // as typed; never logged or shown in clear
  std::string Certificate;
  std::string PrivateKey;
  std::string SecurityType;
  std::string SecurityPolicy;
  std::string Mnemonic;
  std::vector<TOPC_UA_Variable> Var_List_R;
  std::vector<TOPC_UA_Variable> Var_List_W;
};

// A variable as a row of the read or write table (cells by column), and back.
std::vector<std::string> Read_Var_Cells(const TOPC_UA_Variable& v, int row);
std::vector<std::string> Write_Var_Cells(const TOPC_UA_Variable& v, int row);
TOPC_UA_Variable Read_Var_From_Cells(const rules::Rule_Row& row);
TOPC_UA_Variable Write_Var_From_Cells(const rules::Rule_Row& row);

// Result of loading OPC_UA_Client.xml.
struct OPC_UA_Client_Load {
  enum Status { No_File, Loaded, Failed } status = No_File;
  std::string error;  // Failed: names the file and the reason
  // Loaded: what the window says on opening the file, in file order; the
  // build refuses the file with the first one. A flag whose text is neither
  // "1" nor "0" (blanks around aside): the window shows it not ticked and
  // its OK saves "0". A server setting whose text spells none of its items
  // (`shown` empty): the window keeps the text as stored, and so does its
  // OK until the server window sets an item.
  std::vector<Shown_Instead> unshown;
  // Loaded: the file as read, for the readers that name its values.
  std::shared_ptr<const pugi::xml_document> document;
};
// The text the file `doc` holds for column `col` of the variable table of
// variable `row` (its File_Row) of the read (`read`) or write list of server
// `server` (from 1); nullopt where the file lacks the attribute.
std::optional<std::string> OPC_UA_Client_File_Text(const pugi::xml_document& doc, int server, bool read, int row,
                                                   int col);

// What the window says on opening a file with `unshown` (OPC_UA_Client_Load),
// one line per value: its message, then what the window does with it; then
// what OK saves and when the file builds again.
std::string OPC_UA_Client_Opening_Warning(const std::vector<Shown_Instead>& unshown);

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
