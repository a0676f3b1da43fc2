#pragma once
// The OPC UA server variable editor as a rule-editor descriptor: the file
// OPC_UA_Server.xml (root, version, attributes), its one table of 250
// variables, the load rules of its boxes and what each column the image
// reads holds (the editor's OK checks it, the image reads it through it).
// The editor window (TFOPC_UA_Server_Access) and the image's OPC UA server
// section (image/OPC_UA_Server_Section.h) both take it; the column numbers
// below are the vocabulary the section reads a row with.

#include <optional>
#include <string>
#include <vector>

#include "rules/Rule_Frame.h"

namespace iiot {

// OPC_UA_Server.xml: root OPC_UA_Server, "SW_VERSION = 1.007", the rows under
// OPC_UA_Server_Variables.
namespace opcua_server {
enum Col { N, Enable, NodeType, Type, Position, StartBit, Length, Name, ReadWrite, Swap, SwapWord, SwapAll, Mnemonic };
inline constexpr int Rows = 250;
inline constexpr int Last_Position = 1999;
inline constexpr const char* Root = "OPC_UA_Server";
inline constexpr const char* Section = "OPC_UA_Server_Variables";
inline constexpr const char* Read_Write = "Read/Write";
inline constexpr const char* Read_Only = "Read Only";
}  // namespace opcua_server

// The items of the lists: node types, data types (in the list's order),
// access.
const std::vector<std::string>& OPC_UA_Node_Types();
const std::vector<std::string>& OPC_UA_Server_Var_Types();
const std::vector<std::string>& OPC_UA_Access_Types();

// The Length a data type sets: its size and whether the user may change it
// (String and ByteString). nullopt for a text that is no data type: the
// Length and its lock stay as they are.
struct Var_Length {
  std::string length;
  bool editable = false;
};
std::optional<Var_Length> OPC_UA_Var_Length(const std::string& type);

// What choosing `type` does to a row's cells (indexed by opcua_server::Col):
// the Length of the type (unchanged for no data type), then an empty R/W
// becomes "Read/Write". Returns whether the Length cell may be edited
// (nullopt: its lock stays as it is).
std::optional<bool> Var_Set_Length(const std::string& type, std::vector<std::string>& cells);

// VarSetLength on a grid of the editor: the type `type` chosen in row `row`
// sets the row's Length and its lock, and an empty R/W becomes "Read/Write".
void Var_Set_Length(plat::Grid_Model& grid, int row, const std::string& type);
// Row `row`'s (every row's) Length lock from its Type: locked for the types of a fixed
// size, editable otherwise (String, ByteString, a blank or unknown Type).
void Lock_Length(plat::Grid_Model& grid, int row);
void Lock_Lengths(plat::Grid_Model& grid);

const rules::Editor_Def& OPC_UA_Server_Def();

}  // namespace iiot
