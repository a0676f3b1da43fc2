#include "iiot/OPC_UA_Client_Model.h"

#include <cstdio>
#include <filesystem>

#include <pugixml.hpp>

#include "platform/Xml_File.h"
#include "common/UConverters.h"

namespace iiot {

namespace {

const std::array<const char*, 15> Type_Names = {"Boolean", "Int8",   "UInt8",  "Int16",    "UInt16",
                                                "Int32",   "UInt32", "Int64",  "UInt64",   "Float",
                                                "Double",  "String", "DateTime", "Guid", "ByteString"};

}  // namespace

const std::array<const char*, 15>& OPC_UA_Var_Type_Names() { return Type_Names; }

std::string OPC_UA_Var_Type_Name(int32_t code) {
  if (code < 0 || code >= static_cast<int32_t>(Type_Names.size())) return "Boolean";
  return Type_Names[static_cast<size_t>(code)];
}

std::string TOPC_UA_Variable::NodeType() const { return OPC_UA_Id_Type_To_Str(identifierType); }

void TOPC_UA_Variable::Set_NodeType(const std::string& text) { identifierType = Str_To_OPC_UA_Id_Type(text); }

std::string TOPC_UA_Variable::NodeID() const {
  if (nodeIdText) return *nodeIdText;
  switch (identifierType) {
    case 0: return std::to_string(numeric);
    case 3: return stringname;
    case 5: return byteString;
    case 4: {
      char buf[40];
      std::snprintf(buf, sizeof buf, "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X", guide1, guide2, guide3,
                    guide4[0], guide4[1], guide4[2], guide4[3], guide4[4], guide4[5], guide4[6], guide4[7]);
      return buf;
    }
    default: return {};
  }
}

void TOPC_UA_Variable::Set_NodeID(const std::string& text) {
  nodeIdText.reset();
  switch (identifierType) {
    case 0: {
      const auto v = Parse_Int64(text);
      if (v && *v >= 0 && *v <= 0xFFFFFFFFll)
        numeric = static_cast<uint32_t>(*v);
      else
        nodeIdText = text;
      break;
    }
    case 3: stringname = text; break;
    case 5: byteString = text; break;
    case 4: {
      const std::string t = Trim(text);
      TOPC_UA_Guid g;
      if (!Is_OPC_UA_Guid_Text(t) || !Str_To_OPC_UA_Guid(t, g)) {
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
  const auto v = Parse_Int64(text);
  if (v && *v >= 0 && *v <= 0xFFFF)
    nameSpaceIndex = static_cast<uint16_t>(*v);
  else
    nameSpaceText = text;
}

std::string TOPC_UA_Variable::VarType() const { return OPC_UA_Var_Type_Name(dataType); }

void TOPC_UA_Variable::Set_VarType(const std::string& text) {
  const std::string up = Upper_Case(text);
  dataType = 0;
  for (size_t i = 0; i < Type_Names.size(); ++i)
    if (up == Upper_Case(Type_Names[i])) dataType = static_cast<int32_t>(i);
}

uint32_t OPC_UA_Client_Type_Length(const std::string& type) {
  const std::string t = Upper_Case(Trim(type));
  if (t == "BOOLEAN" || t == "INT8" || t == "UINT8") return 1;
  if (t == "INT16" || t == "UINT16") return 2;
  if (t == "INT32" || t == "UINT32" || t == "FLOAT") return 4;
  if (t == "INT64" || t == "UINT64" || t == "DOUBLE" || t == "DATETIME") return 8;
  if (t == "GUID") return 16;
  if (t == "STRING" || t == "BYTESTRING") return 0;
  return 1;
}

bool OPC_UA_Is_String_Type(const std::string& type) {
  const std::string t = Upper_Case(Trim(type));
  return t == "STRING" || t == "BYTESTRING";
}

// ---- OPC_UA_Client.xml --------------------------------------------------------

namespace {

namespace x = opcua_xml;

struct Load_Failure {
  std::string reason;
  bool located = false;  // the reason names the server (and variable)
};

pugi::xml_node Child(pugi::xml_node parent, const char* name) {
  pugi::xml_node n = parent.child(name);
  if (!n) throw Load_Failure{std::string("the element ") + name + " is missing"};
  return n;
}

std::string Required(pugi::xml_node node, const char* name) {
  pugi::xml_attribute a = node.attribute(name);
  if (!a) throw Load_Failure{std::string("the attribute ") + name + " is missing"};
  return a.value();
}

// Runs `read` on the element of server `number` (from 1, in file order) or
// of its variable; a failure names them as the editor numbers them.
template <typename Read>
auto Naming(int number, pugi::xml_node server, const char* list, int variable, pugi::xml_node node, Read read) {
  try {
    return read();
  } catch (const Load_Failure& f) {
    if (f.located) throw;
    std::string where = "server " + std::to_string(number);
    if (const pugi::xml_attribute a = server.attribute(x::ServerAddress)) where += std::string(" (") + a.value() + ")";
    if (list) {
      where += std::string(", ") + list + " variable " + std::to_string(variable);
      if (const pugi::xml_attribute a = node.attribute(x::DisplayName)) where += std::string(" (\"") + a.value() + "\")";
    }
    throw Load_Failure{"in " + where + ", " + f.reason, true};
  }
}

std::string Optional(pugi::xml_node node, const char* name, const char* def) {
  pugi::xml_attribute a = node.attribute(name);
  return a ? std::string(a.value()) : std::string(def);
}

bool Flag(pugi::xml_node node, const char* name) { return std::string(node.attribute(name).value()) == "1"; }

std::string YN(pugi::xml_node node, const char* name) { return Flag(node, name) ? "Y" : "N"; }

TOPC_UA_Variable Read_Variable(pugi::xml_node n) {
  TOPC_UA_Variable v;
  v.Enable = Flag(n, x::Enable);
  v.DispalyName = Required(n, x::DisplayName);
  v.Set_NodeType(Required(n, x::NodeType));
  v.Set_NodeID(Required(n, x::NodeID));
  v.Set_VarType(Required(n, x::VarType));
  const std::string ns = Required(n, x::NameSpaceIndex);
  if (!Parse_Int64(ns)) throw Load_Failure{"the NameSpaceIndex \"" + ns + "\" is not an integer"};
  v.Set_NameSpace(ns);
  v.VarArray = Optional(n, x::VarArray, "Variable");
  v.Start = Optional(n, x::Start, "0");
  v.Len = Optional(n, x::Length, "0");
  v.OnChange = YN(n, x::OnChange);
  v.OnCMD = YN(n, x::OnCMD);
  v.OnTimer = YN(n, x::OnTimer);
  v.Time = Required(n, x::Time);
  v.Position = Required(n, x::Position);
  v.StartBit = Optional(n, x::StartBit, "0");
  v.Swap = Flag(n, x::Swap);
  v.Swap_Word = Flag(n, x::Swap_Word);
  v.Swap_All = Flag(n, x::Swap_All);
  v.Mnemonic = Required(n, x::Mnemonic);
  return v;
}

TOPC_UA_Server Read_Server(pugi::xml_node s, int number) {
  TOPC_UA_Server srv;
  srv.Enable = Flag(s, x::Enable);
  srv.ServerAddress = Required(s, x::ServerAddress);
  srv.Authorization = Required(s, x::Authorization);
  srv.UserName = Required(s, x::UserName);
  srv.Password = Required(s, x::Password);
  srv.Certificate = Required(s, x::Certificate);
  srv.PrivateKey = Required(s, x::PrivateKey);
  srv.SecurityType = Required(s, x::SecurityType);
  srv.SecurityPolicy = Required(s, x::SecurityPolicy);
  srv.Mnemonic = Required(s, x::Mnemonic);
  pugi::xml_node vars = Child(s, x::Variables);
  for (const char* list : {x::Read_Var, x::Write_Var}) {
    const bool read = list == x::Read_Var;
    std::vector<TOPC_UA_Variable>& into = read ? srv.Var_List_R : srv.Var_List_W;
    int k = 0;
    for (pugi::xml_node v : Child(vars, list).children())
      if (v.type() == pugi::node_element)
        into.push_back(Naming(number, s, read ? "read" : "write", ++k, v, [&] { return Read_Variable(v); }));
  }
  return srv;
}

void Read_Servers(const pugi::xml_document& doc, std::vector<TOPC_UA_Server>& servers) {
  pugi::xml_node root;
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
    servers.push_back(Naming(number, s, nullptr, 0, {}, [&] { return Read_Server(s, number); }));
  }
}

OPC_UA_Client_Load Read_Document(const pugi::xml_document& doc, const std::string& name,
                                  std::vector<TOPC_UA_Server>& servers) {
  OPC_UA_Client_Load r;
  try {
    Read_Servers(doc, servers);
    r.status = OPC_UA_Client_Load::Loaded;
  } catch (const Load_Failure& f) {
    servers.clear();
    r.status = OPC_UA_Client_Load::Failed;
    r.error = "The file \"" + name + "\" cannot be loaded: " + f.reason + ".";
  }
  return r;
}

const char* Bit(bool b) { return b ? "1" : "0"; }
const char* Bit(const std::string& yn) { return yn == "Y" ? "1" : "0"; }

void Write_Variable(pugi::xml_node list, const TOPC_UA_Variable& v, bool read) {
  pugi::xml_node n = list.append_child(x::Variable);
  n.append_attribute(x::Enable) = Bit(v.Enable);
  n.append_attribute(x::DisplayName) = v.DispalyName.c_str();
  n.append_attribute(x::NodeType) = v.NodeType().c_str();
  n.append_attribute(x::NodeID) = v.NodeID().c_str();
  n.append_attribute(x::VarType) = v.VarType().c_str();
  n.append_attribute(x::NameSpaceIndex) = v.NameSpace().c_str();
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

OPC_UA_Client_Load Load_OPC_UA_Client_Text(const std::string& text, const std::string& name,
                                           std::vector<TOPC_UA_Server>& servers) {
  servers.clear();
  pugi::xml_document doc;
  std::string reason;
  if (!plat::Xml_Load_String(doc, text, &reason)) {
    OPC_UA_Client_Load r;
    r.status = OPC_UA_Client_Load::Failed;
    r.error = "The file \"" + name + "\" cannot be loaded: " + reason + ".";
    return r;
  }
  return Read_Document(doc, name, servers);
}

OPC_UA_Client_Load Load_OPC_UA_Client(const std::string& path, std::vector<TOPC_UA_Server>& servers) {
  servers.clear();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return {};
  std::string text;
  std::string reason;
  if (!plat::Read_File(path, text, &reason)) {
    OPC_UA_Client_Load r;
    r.status = OPC_UA_Client_Load::Failed;
    r.error = plat::Is_Not_Regular_File_Message(reason) ? reason : "The file \"" + path + "\" cannot be read.";
    return r;
  }
  return Load_OPC_UA_Client_Text(text, path, servers);
}

std::string OPC_UA_Client_Text(const std::vector<TOPC_UA_Server>& servers) {
  pugi::xml_document doc;
  Build_Document(doc, servers);
  return plat::Xml_To_String(doc);
}

bool Save_OPC_UA_Client(const std::string& path, const std::vector<TOPC_UA_Server>& servers, std::string* error) {
  pugi::xml_document doc;
  Build_Document(doc, servers);
  return plat::Xml_Save(doc, path, error, 0600);
}

}  // namespace iiot
