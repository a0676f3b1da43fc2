/*
 * Converts OPC UA client variables between three forms: the typed fields of TOPC_UA_Variable, the
 * rows of the read and write tables, and the Variable elements of OPC_UA_Client.xml. The node
 * columns are parsed through the read table's column declarations, which are chosen by the node
 * type, so Set_NodeType must run before the identifier, data type and namespace setters; text a
 * declaration refuses is kept as entered in an optional field and written back unchanged. Loading
 * walks servers and variables in file order, throwing Load_Failure for a missing element or
 * attribute, which Naming prefixes once with the place and Read_Document turns into a failed load
 * with no servers. Flags and server settings in another form become warnings instead, and saving
 * rebuilds the whole document from the servers.
 */
#include "iiot/OPC_UA_Client_Model.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include <pugixml.hpp>

#include "platform/Xml_File.h"
#include "common/UConverters.h"

namespace iiot {

namespace {

// The declaration of column `col` of the read table (the node columns are
// declared alike in both tables) on a variable whose node type is `node_type`.
const Value_Domain* Node_Domain(int col, const std::string& node_type) {
  // The read table's declarations serve both tables: the node columns have the same indices and
  // declarations in the write table.
  const rules::Table_Def& t = OPC_UA_Client_Vars_Def().tables[OPC_UA_Read_Table];
  // The row the declarations are tested on: only its node type counts (kept
  // from call to call, a file of thousands of variables is loaded so).
  thread_local std::vector<std::string> cells(t.columns.size());
  // Each call writes the node type before the lookup, so one call's node type never decides
  // another call's declaration.
  cells[opcua_read::NodeType] = node_type;
  // Domain_At yields the declaration that applies to column col on a row with these cells, or null
  // when none applies.
  const rules::Column_Domain* d = rules::Domain_At(t, col, cells);
  return d ? &d->domain : nullptr;
}

}  // namespace

std::string TOPC_UA_Variable::NodeType() const {
  // A node type the list refused is shown as typed; otherwise the name that identifierType maps
  // to.
  return nodeTypeText ? *nodeTypeText : OPC_UA_Id_Type_To_Str(identifierType);
}

void TOPC_UA_Variable::Set_NodeType(const std::string& text) {
  nodeTypeText.reset();
  // When the text is one of the node type items, the item text sets identifierType; otherwise the
  // text is kept for display and saving, and identifierType falls back to 0.
  const Domain_Read r = Read_Domain(*Node_Domain(opcua_read::NodeType, text), text);
  if (r.ok()) {
    identifierType = Str_To_OPC_UA_Id_Type(r.text);
  } else {
    nodeTypeText = text;
    identifierType = 0;
  }
}

std::string TOPC_UA_Variable::NodeID() const {
  // A kept text always takes precedence over the typed fields.
  if (nodeIdText) return *nodeIdText;
  // Code 0 shows the number, 3 the string, 5 the byte string and 4 the GUID; any other code shows
  // empty.
  switch (identifierType) {
    case 0: return std::to_string(numeric);
    case 3: return stringname;
    case 5: return byteString;
    case 4: {
      char buf[40];
      // Formats the GUID as upper-case hex groups of 8-4-4-4-12 digits, 36 characters, which the
      // 40-byte buffer holds with its terminator.
      std::snprintf(buf, sizeof buf, "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X", guide1, guide2, guide3,
                    guide4[0], guide4[1], guide4[2], guide4[3], guide4[4], guide4[5], guide4[6], guide4[7]);
      return buf;
    }
    default: return {};
  }
}

void TOPC_UA_Variable::Set_NodeID(const std::string& text) {
  nodeIdText.reset();
  // A node type none of the list's: no kind can hold the identifier.
  if (nodeTypeText) {
    nodeIdText = text;
    return;
  }
  // The NodeID declaration depends on the node type set just before; without one, r is
  // default-built.
  const Value_Domain* d = Node_Domain(opcua_read::NodeID, NodeType());
  const Domain_Read r = d ? Read_Domain(*d, text) : Domain_Read{};
  switch (identifierType) {
    case 0:
      // A numeric identifier the declaration accepts is stored as uint32_t; anything else is kept
      // as text, so the row still shows what was typed.
      if (r.ok())
        numeric = static_cast<uint32_t>(r.number);
      else
        nodeIdText = text;
      break;
    // String and byte-string identifiers are stored as given, without consulting the declaration.
    case 3: stringname = text; break;
    case 5: byteString = text; break;
    case 4: {
      TOPC_UA_Guid g;
      // A GUID must pass both the declaration and Str_To_OPC_UA_Guid; if either fails, the text is
      // kept and the GUID fields keep their present values.
      if (!r.ok() || !Str_To_OPC_UA_Guid(r.text, g)) {
        nodeIdText = text;
        break;
      }
      guide1 = g.data1;
      guide2 = g.data2;
      guide3 = g.data3;
      for (size_t i = 0; i < 8; ++i) guide4[i] = g.data4[i];
      break;
    }
    default: break;
  }
}

std::string TOPC_UA_Variable::NameSpace() const {
  return nameSpaceText ? *nameSpaceText : std::to_string(nameSpaceIndex);
}

void TOPC_UA_Variable::Set_NameSpace(const std::string& text) {
  nameSpaceText.reset();
  // The namespace declaration is also chosen by the node type; an accepted number is narrowed to
  // uint16_t, anything else kept as text.
  const Domain_Read r = Read_Domain(*Node_Domain(opcua_read::NameSpace, NodeType()), text);
  if (r.ok())
    nameSpaceIndex = static_cast<uint16_t>(r.number);
  else
    nameSpaceText = text;
}

std::string TOPC_UA_Variable::VarType() const {
  return varTypeText ? *varTypeText : OPC_UA_Var_Type_Name(dataType);
}

void TOPC_UA_Variable::Set_VarType(const std::string& text) {
  varTypeText.reset();
  // dataType is reset first, so a refused text, or an accepted one matching no name, leaves code
  // 0.
  dataType = 0;
  const Domain_Read r = Read_Domain(*Node_Domain(opcua_read::VarType, NodeType()), text);
  if (!r.ok()) {
    varTypeText = text;
    return;
  }
  const auto& names = OPC_UA_Var_Type_Names();
  // The code is the name's place in OPC_UA_Var_Type_Names; only an exact match with the item text
  // sets it.
  for (size_t i = 0; i < names.size(); ++i)
    if (r.text == names[i]) dataType = static_cast<int32_t>(i);
}

namespace {

const char* Y_N(bool b) { return b ? "Y" : "N"; }

// Enable, Display Name and the node columns, the same in both tables.
void Set_Node(TOPC_UA_Variable& v, const rules::Rule_Row& row) {
  using namespace opcua_read;
  // Cells are read by the read table's indices, which the write table shares for these columns;
  // Set_NodeType comes before the setters that depend on it.
  v.Enable = row.Cell(Enable) == "Y";
  v.DispalyName = row.Cell(DisplayName);
  v.Set_NodeType(row.Cell(NodeType));
  v.Set_NodeID(row.Cell(NodeID));
  v.Set_VarType(row.Cell(VarType));
  v.Set_NameSpace(row.Cell(NameSpace));
}

// Time, Position, StartBit, Swap, Swap Word, Swap All and Mnemonic, the
// columns both tables end with, from column `first` on.
void Set_Tail(TOPC_UA_Variable& v, const rules::Rule_Row& row, int first) {
  // first is the Time column, 10 in the read table and 11 in the write table; the six columns
  // after it come in the same order in both.
  v.Time = row.Cell(first);
  v.Position = row.Cell(first + 1);
  v.StartBit = row.Cell(first + 2);
  v.Swap = row.Cell(first + 3) == "Y";
  v.Swap_Word = row.Cell(first + 4) == "Y";
  v.Swap_All = row.Cell(first + 5) == "Y";
  v.Mnemonic = row.Cell(first + 6);
}

}  // namespace

std::vector<std::string> Read_Var_Cells(const TOPC_UA_Variable& v, int row) {
  // Cell order follows opcua_read::Col; row is the number shown in column 0.
  return {std::to_string(row), Y_N(v.Enable), v.DispalyName, v.NodeType(), v.NodeID(), v.VarType(),
          v.NameSpace(), v.VarArray, v.Start, v.Len, v.Time, v.Position, v.StartBit,
          Y_N(v.Swap), Y_N(v.Swap_Word), Y_N(v.Swap_All), v.Mnemonic};
}

std::vector<std::string> Write_Var_Cells(const TOPC_UA_Variable& v, int row) {
  // Cell order follows opcua_write::Col: no VarArray or Start, and the three write flags after
  // Length.
  return {std::to_string(row), Y_N(v.Enable), v.DispalyName, v.NodeType(), v.NodeID(), v.VarType(),
          v.NameSpace(), v.Len, v.OnChange, v.OnCMD, v.OnTimer, v.Time, v.Position,
          v.StartBit, Y_N(v.Swap), Y_N(v.Swap_Word), Y_N(v.Swap_All), v.Mnemonic};
}

TOPC_UA_Variable Read_Var_From_Cells(const rules::Rule_Row& row) {
  TOPC_UA_Variable v;
  Set_Node(v, row);
  // The read table has no write flags, so they are set to N and saved as 0.
  v.OnChange = v.OnCMD = v.OnTimer = "N";
  v.VarArray = row.Cell(opcua_read::VarArray);
  v.Start = row.Cell(opcua_read::Start);
  v.Len = row.Cell(opcua_read::Length);
  Set_Tail(v, row, opcua_read::Time);
  return v;
}

TOPC_UA_Variable Write_Var_From_Cells(const rules::Rule_Row& row) {
  // VarArray and Start keep their defaults; Write_Variable writes Var and 0 for a write variable
  // instead.
  TOPC_UA_Variable v;
  Set_Node(v, row);
  v.Len = row.Cell(opcua_write::Length);
  v.OnChange = row.Cell(opcua_write::OnChange);
  v.OnCMD = row.Cell(opcua_write::OnCMD);
  v.OnTimer = row.Cell(opcua_write::OnTimer);
  Set_Tail(v, row, opcua_write::Time);
  return v;
}

// ---- OPC_UA_Client.xml --------------------------------------------------------

namespace {

namespace x = opcua_xml;

// Thrown by every load step; reason is a phrase without the place until Naming adds it.
struct Load_Failure {
  std::string reason;
  bool located = false;  // the reason names the server (and variable)
};

pugi::xml_node Child(pugi::xml_node parent, const char* name) {
  pugi::xml_node n = parent.child(name);
  // A missing required element fails the whole load.
  if (!n) throw Load_Failure{std::string("the element ") + name + " is missing"};
  return n;
}

std::string Required(pugi::xml_node node, const char* name) {
  pugi::xml_attribute a = node.attribute(name);
  // A missing required attribute fails the whole load; Optional covers the attributes that may be
  // absent.
  if (!a) throw Load_Failure{std::string("the attribute ") + name + " is missing"};
  return a.value();
}

// The place of a server (from 1) and of its variable as Naming words it.
std::string Server_Place(int number, pugi::xml_node server) {
  // For example "server 2", followed by the address in parentheses when the attribute exists.
  std::string where = "server " + std::to_string(number);
  if (const pugi::xml_attribute a = server.attribute(x::ServerAddress)) where += std::string(" (") + a.value() + ")";
  return where;
}
std::string Variable_Place(int number, pugi::xml_node server, const char* list, int variable, pugi::xml_node node) {
  // For example server 2's place, then ", read variable 5" and the display name in quotes when
  // present.
  std::string where = Server_Place(number, server) + ", " + list + " variable " + std::to_string(variable);
  if (const pugi::xml_attribute a = node.attribute(x::DisplayName)) where += std::string(" (\"") + a.value() + "\")";
  return where;
}

// Runs `read` on the element of server `number` (from 1, in file order) or
// of its variable; a failure names them as the editor numbers them.
template <typename Read>
auto Naming(int number, pugi::xml_node server, const char* list, int variable, pugi::xml_node node, Read read) {
  try {
    return read();
  } catch (const Load_Failure& f) {
    // A failure already located by an inner Naming passes through unchanged, so a variable's place
    // is not prefixed again by its server's Naming.
    if (f.located) throw;
    // A null list marks a server failure; otherwise the variable's place is used.
    const std::string where =
        list ? Variable_Place(number, server, list, variable, node) : Server_Place(number, server);
    throw Load_Failure{"in " + where + ", " + f.reason, true};
  }
}

// The attribute of column `col` of the read table, or what the column loads
// for a missing one.
std::string Optional(pugi::xml_node node, int col) {
  const rules::Column_Def& c = OPC_UA_Client_Vars_Def().tables[OPC_UA_Read_Table].columns[static_cast<size_t>(col)];
  pugi::xml_attribute a = node.attribute(c.attribute.c_str());
  // A missing attribute yields the column's missing text, the same value the editor shows for it.
  return a ? std::string(a.value()) : c.missing;
}

// The flags and server settings of the file as read, named by the server and
// variable being read (`where`, as Naming names them). A flag: "1" set, "0"
// (or blank, or missing) clear, blanks around aside; any other text is shown
// clear and listed. A server setting: the item its text spells; any other
// text is kept as stored and listed (`shown` empty: the window keeps it).
struct Flag_Reader {
  const std::string& file;
  std::vector<Shown_Instead>& unshown;
  std::string where;
  bool operator()(pugi::xml_node node, const char* name) {
    const pugi::xml_attribute a = node.attribute(name);
    // A missing flag reads as clear and raises no warning.
    if (!a) return false;
    const std::optional<bool> set = OPC_UA_Client_Flag(a.value());
    if (set) return *set;
    // A refused flag is reported against the items 1 and 0 and shown unticked.
    static const Value_Domain bits = Items({"1", "0"});
    unshown.push_back({Value_Domain_Message({file, where}, name, a.value(), bits), "not ticked"});
    return false;
  }
  std::string YN(pugi::xml_node node, const char* name) { return (*this)(node, name) ? "Y" : "N"; }
  std::string Setting(pugi::xml_node node, const char* name, const Value_Domain& setting) {
    // A server setting is required; a missing one fails the load rather than warning.
    std::string text = Required(node, name);
    const Domain_Read item = Read_Domain(setting, text);
    if (item.ok()) return item.text;
    // An empty shown text marks a setting kept as stored; OPC_UA_Client_Opening_Warning words
    // those apart from refused flags.
    unshown.push_back({Value_Domain_Message({file, where}, name, text, setting), {}});
    return text;
  }
};

TOPC_UA_Variable Read_Variable(pugi::xml_node n, Flag_Reader& Flag) {
  TOPC_UA_Variable v;
  // Flags use Flag_Reader, so refused text becomes a warning; the Required values fail the load
  // when absent.
  v.Enable = Flag(n, x::Enable);
  v.DispalyName = Required(n, x::DisplayName);
  // Set_NodeType precedes Set_NodeID, Set_VarType and Set_NameSpace, whose declarations depend on
  // it.
  v.Set_NodeType(Required(n, x::NodeType));
  v.Set_NodeID(Required(n, x::NodeID));
  v.Set_VarType(Required(n, x::VarType));
  const std::string ns = Required(n, x::NameSpaceIndex);
  // A namespace index that is not a whole number fails the load; a whole number the declaration
  // refuses is kept as text by Set_NameSpace.
  if (!Read_Whole_Number(ns)) throw Load_Failure{"the NameSpaceIndex \"" + ns + "\" is not an integer"};
  v.Set_NameSpace(ns);
  v.VarArray = Optional(n, opcua_read::VarArray);
  v.Start = Optional(n, opcua_read::Start);
  v.Len = Optional(n, opcua_read::Length);
  v.OnChange = Flag.YN(n, x::OnChange);
  v.OnCMD = Flag.YN(n, x::OnCMD);
  v.OnTimer = Flag.YN(n, x::OnTimer);
  v.Time = Required(n, x::Time);
  v.Position = Required(n, x::Position);
  v.StartBit = Optional(n, opcua_read::StartBit);
  v.Swap = Flag(n, x::Swap);
  v.Swap_Word = Flag(n, x::Swap_Word);
  v.Swap_All = Flag(n, x::Swap_All);
  v.Mnemonic = Required(n, x::Mnemonic);
  return v;
}

TOPC_UA_Server Read_Server(pugi::xml_node s, int number, Flag_Reader& Flag) {
  TOPC_UA_Server srv;
  // Set before the server's own flags are read and changed for each variable below, so each
  // warning names what was being read.
  Flag.where = Server_Place(number, s);
  srv.Enable = Flag(s, x::Enable);
  srv.ServerAddress = Required(s, x::ServerAddress);
  srv.Authorization = Flag.Setting(s, x::Authorization, opcua_server_setting::Authorization());
  srv.UserName = Required(s, x::UserName);
  srv.Password = Required(s, x::Password);
  srv.Certificate = Required(s, x::Certificate);
  srv.PrivateKey = Required(s, x::PrivateKey);
  srv.SecurityType = Flag.Setting(s, x::SecurityType, opcua_server_setting::Security_Type());
  srv.SecurityPolicy = Flag.Setting(s, x::SecurityPolicy, opcua_server_setting::Security_Policy());
  srv.Mnemonic = Required(s, x::Mnemonic);
  pugi::xml_node vars = Child(s, x::Variables);
  for (const char* list : {x::Read_Var, x::Write_Var}) {
    const bool read = list == x::Read_Var;
    std::vector<TOPC_UA_Variable>& into = read ? srv.Var_List_R : srv.Var_List_W;
    // k counts element children only, so comments or text between Variable elements do not shift
    // the numbers: the third Variable element is variable 3.
    int k = 0;
    for (pugi::xml_node v : Child(vars, list).children()) {
      if (v.type() != pugi::node_element) continue;
      const char* name = read ? "read" : "write";
      ++k;
      Flag.where = Variable_Place(number, s, name, k, v);
      TOPC_UA_Variable var = Naming(number, s, name, k, v, [&] { return Read_Variable(v, Flag); });
      // File_Row keeps the element's place in the file even when an earlier unnamed variable was
      // left out of the list.
      var.File_Row = k;
      // A variable without a name is no variable: the tables leave it out.
      if (rules::Is_Rule_Key(OPC_UA_Client_Vars_Def().tables[OPC_UA_Read_Table], var.DispalyName))
        into.push_back(std::move(var));
    }
  }
  return srv;
}

void Read_Servers(const pugi::xml_document& doc, std::vector<TOPC_UA_Server>& servers, Flag_Reader& flag) {
  pugi::xml_node root;
  // The root is the first element named OPC_UA_Client among the document's children.
  for (pugi::xml_node n : doc.children())
    if (n.type() == pugi::node_element && std::string(n.name()) == x::Root) {
      root = n;
      break;
    }
  if (!root) throw Load_Failure{std::string("the element ") + x::Root + " is missing"};
  int number = 0;
  for (pugi::xml_node s : Child(root, x::Server_List).children()) {
    if (s.type() != pugi::node_element) continue;
    ++number;
    // Any failure inside a server is prefixed with that server's number and address, unless a
    // variable's place already located it.
    servers.push_back(Naming(number, s, nullptr, 0, {}, [&] { return Read_Server(s, number, flag); }));
  }
}

OPC_UA_Client_Load Read_Document(const pugi::xml_document& doc, const std::string& name,
                                  std::vector<TOPC_UA_Server>& servers) {
  OPC_UA_Client_Load r;
  Flag_Reader flag{name, r.unshown, {}};
  try {
    Read_Servers(doc, servers, flag);
    r.status = OPC_UA_Client_Load::Loaded;
  } catch (const Load_Failure& f) {
    // A failed load returns no servers and no warnings, only the error, so nothing partial is
    // shown.
    servers.clear();
    r.unshown.clear();
    r.status = OPC_UA_Client_Load::Failed;
    r.error = plat::Cannot_Read_Message(name, f.reason);
  }
  return r;
}

const char* Bit(bool b) { return b ? "1" : "0"; }
// Y is 1; any other text, N included, is 0.
const char* Bit(const std::string& yn) { return yn == "Y" ? "1" : "0"; }

void Write_Variable(pugi::xml_node list, const TOPC_UA_Variable& v, bool read) {
  pugi::xml_node n = list.append_child(x::Variable);
  n.append_attribute(x::Enable) = Bit(v.Enable);
  n.append_attribute(x::DisplayName) = v.DispalyName.c_str();
  n.append_attribute(x::NodeType) = v.NodeType().c_str();
  n.append_attribute(x::NodeID) = v.NodeID().c_str();
  n.append_attribute(x::VarType) = v.VarType().c_str();
  n.append_attribute(x::NameSpaceIndex) = v.NameSpace().c_str();
  // Write variables have no array or start column, so fixed values are written in their place.
  n.append_attribute(x::VarArray) = read ? v.VarArray.c_str() : "Var";
  n.append_attribute(x::Start) = read ? v.Start.c_str() : "0";
  n.append_attribute(x::Length) = v.Len.c_str();
  n.append_attribute(x::OnChange) = Bit(v.OnChange);
  n.append_attribute(x::OnCMD) = Bit(v.OnCMD);
  n.append_attribute(x::OnTimer) = Bit(v.OnTimer);
  n.append_attribute(x::Time) = v.Time.c_str();
  n.append_attribute(x::Position) = v.Position.c_str();
  n.append_attribute(x::StartBit) = v.StartBit.c_str();
  n.append_attribute(x::Swap) = Bit(v.Swap);
  n.append_attribute(x::Swap_Word) = Bit(v.Swap_Word);
  n.append_attribute(x::Swap_All) = Bit(v.Swap_All);
  n.append_attribute(x::Mnemonic) = v.Mnemonic.c_str();
}

void Build_Document(pugi::xml_document& doc, const std::vector<TOPC_UA_Server>& servers) {
  // The whole file is rebuilt from the servers; the attribute order follows the file order listed
  // in opcua_xml.
  pugi::xml_node root = plat::Xml_New(doc, x::Root);
  pugi::xml_node list = root.append_child(x::Server_List);
  for (const TOPC_UA_Server& s : servers) {
    pugi::xml_node n = list.append_child(x::Server);
    n.append_attribute(x::Enable) = Bit(s.Enable);
    n.append_attribute(x::ServerAddress) = s.ServerAddress.c_str();
    n.append_attribute(x::Authorization) = s.Authorization.c_str();
    n.append_attribute(x::UserName) = s.UserName.c_str();
    n.append_attribute(x::Password) = s.Password.c_str();
    n.append_attribute(x::Certificate) = s.Certificate.c_str();
    n.append_attribute(x::PrivateKey) = s.PrivateKey.c_str();
    n.append_attribute(x::SecurityType) = s.SecurityType.c_str();
    n.append_attribute(x::SecurityPolicy) = s.SecurityPolicy.c_str();
    n.append_attribute(x::Mnemonic) = s.Mnemonic.c_str();
    pugi::xml_node vars = n.append_child(x::Variables);
    pugi::xml_node r = vars.append_child(x::Read_Var);
    for (const auto& v : s.Var_List_R) Write_Variable(r, v, true);
    pugi::xml_node w = vars.append_child(x::Write_Var);
    for (const auto& v : s.Var_List_W) Write_Variable(w, v, false);
  }
}

}  // namespace

std::string OPC_UA_Client_Opening_Warning(const std::vector<Shown_Instead>& unshown) {
  // A warning with an empty shown text is a server setting kept as stored.
  const auto kept = [](const Shown_Instead& v) { return v.shown.empty(); };
  // With no kept setting, the shared warning wording is used.
  if (std::none_of(unshown.begin(), unshown.end(), kept)) return Shown_Instead_Warning(unshown);
  // A setting kept as stored is refused after OK as before it.
  std::string text;
  for (const Shown_Instead& v : unshown)
    text += v.message + (kept(v) ? std::string(" The window keeps it as stored; the server window offers the items.\n")
                                 : " The window shows " + v.shown + " in its place.\n");
  // The sentence about OK saving is added only when at least one refused flag is shown
  // differently.
  if (!std::all_of(unshown.begin(), unshown.end(), kept)) text += "OK saves what the window shows.\n";
  // Reached only when a kept setting exists, so the note about the configuration image always ends
  // this wording.
  return text + "While a server setting holds none of its items, no configuration image is built from this file.";
}

OPC_UA_Client_Load Load_OPC_UA_Client_Text(const std::string& text, const std::string& name,
                                           std::vector<TOPC_UA_Server>& servers) {
  servers.clear();
  // Held in a shared pointer so that a successful load can hand the parsed document back in
  // r.document.
  auto doc = std::make_shared<pugi::xml_document>();
  std::string reason;
  if (!plat::Xml_Load_String(*doc, text, &reason)) {
    OPC_UA_Client_Load r;
    r.status = OPC_UA_Client_Load::Failed;
    r.error = plat::Cannot_Read_Message(name, reason);
    return r;
  }
  OPC_UA_Client_Load r = Read_Document(*doc, name, servers);
  // The document is returned only with a load that succeeded.
  if (r.status == OPC_UA_Client_Load::Loaded) r.document = std::move(doc);
  return r;
}

std::optional<std::string> OPC_UA_Client_File_Text(const pugi::xml_document& doc, int server, bool read, int row,
                                                   int col) {
  const rules::Table_Def& table = OPC_UA_Client_Vars_Def().tables[read ? OPC_UA_Read_Table : OPC_UA_Write_Table];
  // A column outside the chosen table has no attribute: nullopt.
  if (col < 0 || static_cast<size_t>(col) >= table.columns.size()) return std::nullopt;
  // nth returns the n-th element child counting from 1, or a null node; an n of 0 or less matches
  // none.
  const auto nth = [](pugi::xml_node parent, int n) {
    for (pugi::xml_node c : parent.children())
      if (c.type() == pugi::node_element && --n == 0) return c;
    return pugi::xml_node();
  };
  pugi::xml_node root;
  for (pugi::xml_node n : doc.children())
    if (n.type() == pugi::node_element && std::string_view(n.name()) == x::Root) root = n;
  // A missing server or row gives a null node, whose attribute lookup in pugixml is null too, so
  // the result is nullopt.
  const pugi::xml_node s = nth(root.child(x::Server_List), server);
  const pugi::xml_node v = nth(s.child(x::Variables).child(read ? x::Read_Var : x::Write_Var), row);
  // The attribute is looked up by the column's declared name, so col counts in the chosen table's
  // numbering.
  const pugi::xml_attribute a = v.attribute(table.columns[static_cast<size_t>(col)].attribute.c_str());
  if (!a) return std::nullopt;
  return std::string(a.value());
}

OPC_UA_Client_Load Load_OPC_UA_Client(const std::string& path, std::vector<TOPC_UA_Server>& servers) {
  servers.clear();
  std::error_code ec;
  // A missing file is no error: the default result and an empty server list.
  if (!std::filesystem::exists(path, ec)) return {};
  std::string text;
  std::string reason;
  // A file that exists but cannot be read fails with the reason.
  if (!plat::Read_File(path, text, &reason)) {
    OPC_UA_Client_Load r;
    r.status = OPC_UA_Client_Load::Failed;
    r.error = plat::Cannot_Read_Message(path, reason);
    return r;
  }
  return Load_OPC_UA_Client_Text(text, path, servers);
}

std::string OPC_UA_Client_Text(const std::vector<TOPC_UA_Server>& servers) {
  pugi::xml_document doc;
  // Builds the same document that Save_OPC_UA_Client writes, returned as text.
  Build_Document(doc, servers);
  return plat::Xml_To_String(doc);
}

bool Save_OPC_UA_Client(const std::string& path, const std::vector<TOPC_UA_Server>& servers, std::string* error) {
  pugi::xml_document doc;
  Build_Document(doc, servers);
  return plat::Xml_Save(doc, path, error, 0600);
}

}  // namespace iiot
