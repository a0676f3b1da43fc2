#pragma once
// The names of OPC_UA_Client.xml, the data types, and the OPC UA client's two
// variable tables ("Variables in Read", "Variables in Write") declared on the
// rule-editor frame: their columns, named by the attributes of a Variable
// element, and what each column the image reads holds. The editor draws the tables from them, its
// model parses the node columns through them, its check tests every
// variable against them, and the image's OPC UA client section reads every
// value through them: one declaration per stored value.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "common/UValue_Domain.h"
#include "rules/Rule_Frame.h"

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

// The server settings: each is one of its items (trimmed, in any letter
// case; never blank), and an item's place in its list is the code the image
// stores for it (the security type's code plus one). The model's load, the
// server window and the image take them through these declarations alone.
namespace opcua_server_setting {
// "Anonymous", "Username and Password", "Certificate".
const Value_Domain& Authorization();
// "None", "Sign", "Sign and Encrypt".
const Value_Domain& Security_Type();
// "None", "Basic 128 RSA 15", "Basic 256", "Basic 256 SHA 256",
// "AES 128 SHA 256 RSA OAEP".
const Value_Domain& Security_Policy();
// The place in `setting`'s items of the item `text` spells; -1 when it
// spells none.
int Item_Code(const Value_Domain& setting, std::string_view text);
}  // namespace opcua_server_setting

// A flag of the file: "1" set, "0" or blank clear (blanks around aside);
// nullopt for any other text. The one reading of a flag of the file.
std::optional<bool> OPC_UA_Client_Flag(std::string_view text);

// Most variables a server's read or write table shows.
inline constexpr int OPC_UA_Max_Vars = 1024;

// The name of a data type code 0..14 (other codes: "Boolean").
std::string OPC_UA_Var_Type_Name(int32_t code);
// Every data type name, in code order.
const std::array<const char*, 15>& OPC_UA_Var_Type_Names();

// Byte length of a data type name as the image maps it (trimmed,
// upper-cased): 1, 2, 4, 8, 16; 0 for String and ByteString; 1 otherwise.
uint32_t OPC_UA_Client_Type_Length(const std::string& type);
// True for "STRING" and "BYTESTRING" (trimmed, upper-cased).
bool OPC_UA_Is_String_Type(const std::string& type);


// Columns of the read table.
namespace opcua_read {
enum Col { N, Enable, DisplayName, NodeType, NodeID, VarType, NameSpace, VarArray, Start, Length, Time, Position,
           StartBit, Swap, Swap_Word, Swap_All, Mnemonic };
}
// Columns of the write table.
namespace opcua_write {
enum Col { N, Enable, DisplayName, NodeType, NodeID, VarType, NameSpace, Length, OnChange, OnCMD, OnTimer, Time,
           Position, StartBit, Swap, Swap_Word, Swap_All, Mnemonic };
}

// Largest byte position of a variable in the exchange memory.
inline constexpr int OPC_UA_Max_Position = 1499;

// The two variable tables and the editor holding them (no file of its own:
// the tables are bound to the model).
const rules::Editor_Def& OPC_UA_Client_Vars_Def();
inline constexpr int OPC_UA_Read_Table = 0;
inline constexpr int OPC_UA_Write_Table = 1;

// The items of Node Type, in the list's order.
const std::vector<std::string>& OPC_UA_Node_Type_Names();

// The cells of the variable `node` of OPC_UA_Client.xml in the read or write
// table (`table`) as the editor shows it once loaded: each column's
// attribute, a missing one as the column's `missing`; the boxes "Y" where
// their flag is set (OPC_UA_Client_Flag), else "N". Column 0 is empty.
std::vector<std::string> Loaded_Var_Cells(int table, pugi::xml_node node);

// The image holds what a read variable maps of its value, Start x size and
// Length x size, in 16-bit fields: an array maps elements of its type's size
// (OPC_UA_Client_Type_Length), a String or ByteString its bytes. The largest
// Start or Length a read variable of `type` may give, as an array or not.
int64_t OPC_UA_Read_Span_Limit(const std::string& type, bool array);

// What Start or Length (`col` of the read table) of a read variable with
// `cells` holds: its declaration with the upper bound of the span limit
// above; nullopt where no declaration applies (a single value of another
// type maps its whole value and reads neither). The editor's check and the
// image take the two columns through this one function.
std::optional<Value_Domain> OPC_UA_Read_Span_Domain(int col, const std::vector<std::string>& cells);

}  // namespace iiot
