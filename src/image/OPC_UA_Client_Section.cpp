#include "image/OPC_UA_Client_Section.h"

#include <algorithm>
#include <concepts>
#include <optional>

#include "iiot/OPC_UA_Client_Check.h"
#include "iiot/OPC_UA_Client_Columns.h"
#include "iiot/OPC_UA_Client_Model.h"
#include "image/Image_Error.h"
#include "image/Param_Block.h"
#include "image/Section_Files.h"
#include "platform/Xml_File.h"
#include "image/Rule_Values.h"
#include "common/UConverters.h"

namespace image {

namespace x = iiot::opcua_xml;

namespace {

constexpr uint32_t Header_Size = 16;
constexpr uint32_t Server_Size = 40;
constexpr uint32_t Request_Size = 36;

struct Reader {
  const std::string& file;
  // The server and variable being read, as the editor numbers them ("server
  // 2 (opc.tcp://...), read variable 3 ("Level")"); empty outside a server.
  mutable std::string where;

  [[noreturn]] void Fail(const std::string& reason) const {
    throw Image_Error(plat::Cannot_Read_Message(file, where.empty() ? reason : "in " + where + ", " + reason));
  }
  pugi::xml_node Child(pugi::xml_node parent, const char* name) const {
    pugi::xml_node n;
    for (pugi::xml_node c : parent.children())
      if (c.type() == pugi::node_element && std::string(c.name()) == name) {
        n = c;
        break;
      }
    if (!n) Fail(std::string("the element ") + name + " is missing");
    return n;
  }
  const char* Need(pugi::xml_node node, const char* name) const {
    pugi::xml_attribute a = node.attribute(name);
    if (!a) Fail(std::string("the attribute ") + name + " is missing");
    return a.value();
  }
  // Column `col` of the variable with `cells` in `table` read through its
  // declaration (iiot/OPC_UA_Client_Columns.h): the value given, or the
  // declared value of a blank. A value the editor refuses stops the build
  // with the range message naming the server and the variable.
  Domain_Read Declared(const rules::Table_Def& table, int col, const std::vector<std::string>& cells) const {
    return Stop_On_Refusal([&] { return rules::Read_Declared(table, col, cells, nullptr, {file, where}); });
  }
  // Start or Length of a read variable: through its declaration, then
  // within the span the image holds (iiot::OPC_UA_Read_Span_Domain).
  int64_t Span(const rules::Table_Def& table, int col, const std::vector<std::string>& cells) const {
    const Domain_Read r = Declared(table, col, cells);
    const Value_Domain span = *iiot::OPC_UA_Read_Span_Domain(col, cells);
    if (r.number > span.max)
      throw Image_Error(Value_Domain_Message({file, where}, table.columns[static_cast<size_t>(col)].attribute,
                                             cells[static_cast<size_t>(col)], span));
    return r.number;
  }
  // The code of server setting `name` of `server` (iiot::opcua_server_setting): the
  // place of the item its text spells; a text that spells none stops the
  // build with the range message naming the server.
  uint32_t Setting(pugi::xml_node server, const char* name, const Value_Domain& setting) const {
    const char* text = Need(server, name);
    const int code = iiot::opcua_server_setting::Item_Code(setting, text);
    if (code < 0)
      throw Image_Error(Value_Domain_Message({file, where}, name, text, setting));
    return static_cast<uint32_t>(code);
  }
  // Server `number` (from 1, in file order) and, from `variable` (from 1;
  // 0 none) on, its variable of `list` ("read", "write") held in `node`.
  void At(int number, pugi::xml_node server, const char* list = nullptr, int variable = 0,
          pugi::xml_node node = {}) const {
    where = "server " + std::to_string(number);
    if (const pugi::xml_attribute a = server.attribute(x::ServerAddress)) where += std::string(" (") + a.value() + ")";
    if (!list) return;
    where += std::string(", ") + list + " variable " + std::to_string(variable);
    if (const pugi::xml_attribute a = node.attribute(x::DisplayName)) where += std::string(" (\"") + a.value() + "\")";
  }
};

bool Flag(pugi::xml_node node, const char* name) {
  return iiot::OPC_UA_Client_Flag(node.attribute(name).value()).value_or(false);
}

std::vector<pugi::xml_node> Elements(pugi::xml_node parent) {
  std::vector<pugi::xml_node> out;
  for (pugi::xml_node c : parent.children())
    if (c.type() == pugi::node_element) out.push_back(c);
  return out;
}

// An enabled variable: the attributes every variable must have, then each
// value the request takes through its column's declaration, on the cells the
// editor shows for the element (iiot::Loaded_Var_Cells).
TOPC_UA_Client_Var Read_Request(const Reader& r, pugi::xml_node v, bool read) {
  namespace rd = iiot::opcua_read;
  namespace wr = iiot::opcua_write;
  static_assert(int(rd::NodeType) == int(wr::NodeType) && int(rd::NodeID) == int(wr::NodeID) &&
                int(rd::VarType) == int(wr::VarType) && int(rd::NameSpace) == int(wr::NameSpace) &&
                int(rd::Swap_Word) == int(rd::Swap) + 1 && int(rd::Swap_All) == int(rd::Swap) + 2 &&
                int(wr::Swap_Word) == int(wr::Swap) + 1 && int(wr::Swap_All) == int(wr::Swap) + 2);
  for (const char* name : {x::NameSpaceIndex, x::NodeType, x::NodeID, x::Position, x::Time, x::VarType})
    r.Need(v, name);
  const int table_index = read ? iiot::OPC_UA_Read_Table : iiot::OPC_UA_Write_Table;
  const rules::Table_Def& table = iiot::OPC_UA_Client_Vars_Def().tables[static_cast<size_t>(table_index)];
  const std::vector<std::string> cells = iiot::Loaded_Var_Cells(table_index, v);
  TOPC_UA_Client_Var q;
  q.namespaceIndex = static_cast<uint16_t>(r.Declared(table, rd::NameSpace, cells).number);
  q.identifierType = Str_To_OPC_UA_Id_Type(r.Declared(table, rd::NodeType, cells).text);
  // The identifier of the node's kind: a number or a GUID through its
  // declaration, a string or byte string as it stands.
  const std::string& id = cells[rd::NodeID];
  if (q.identifierType == 0) q.numeric = static_cast<uint32_t>(r.Declared(table, rd::NodeID, cells).number);
  if (q.identifierType == 3) q.Astring = Text_To_8Bit(id);
  if (q.identifierType == 5) q.byteString = Text_To_8Bit(id);
  if (q.identifierType == 4) {
    TOPC_UA_Guid g;
    Str_To_OPC_UA_Guid(r.Declared(table, rd::NodeID, cells).text, g);
    q.Guid.data1 = g.data1;
    q.Guid.data2 = g.data2;
    q.Guid.data3 = g.data3;
    for (size_t i = 0; i < 8; ++i) q.Guid.data4[i] = g.data4[i];
  }
  // The type as declared: its code is its place in the list.
  const std::string type = r.Declared(table, rd::VarType, cells).text;
  const auto& names = iiot::OPC_UA_Var_Type_Names();
  q.Atype = static_cast<uint8_t>(std::find(names.begin(), names.end(), type) - names.begin());
  const int position = read ? int{rd::Position} : int{wr::Position};
  const int start_bit = read ? int{rd::StartBit} : int{wr::StartBit};
  q.position = static_cast<uint32_t>(r.Declared(table, position, cells).number);
  q.StartBit = static_cast<uint8_t>(r.Declared(table, start_bit, cells).number);
  // The boxes: "Y" where their attribute is "1".
  const auto box = [&](int col) { return cells[static_cast<size_t>(col)] == "Y"; };
  const int swap = read ? int{rd::Swap} : int{wr::Swap};
  uint8_t swaps = 0;
  if (box(swap)) swaps |= opcua_option::Swap;
  if (box(swap + 1)) swaps |= opcua_option::Swap_Word;
  if (box(swap + 2)) swaps |= opcua_option::Swap_All;
  const uint32_t L = OPC_UA_Client_Type_Length(type);
  q.Start = 0;
  q.Tot = static_cast<uint16_t>(L);
  if (read) {
    q.time = static_cast<uint32_t>(r.Declared(table, rd::Time, cells).number);
    q.is_read = 1;
    q.options = opcua_option::Periodic | swaps;
    // An array maps elements from Start, a String or ByteString bytes; the
    // span the image holds bounds both (their declarations apply only then).
    const bool array = r.Declared(table, rd::VarArray, cells).text == "Array";
    if (rules::Domain_At(table, rd::Start, cells)) {
      const int64_t m = array ? L : 1;
      q.Start = static_cast<uint16_t>(r.Span(table, rd::Start, cells) * m);
      q.Tot = static_cast<uint16_t>(r.Span(table, rd::Length, cells) * m);
    }
  } else {
    q.time = static_cast<uint32_t>(r.Declared(table, wr::Time, cells).number);
    q.is_read = 0;
    q.options = swaps;
    if (box(wr::OnChange)) q.options |= opcua_option::On_Change;
    if (box(wr::OnCMD)) q.options |= opcua_option::On_Command;
    if (box(wr::OnTimer)) q.options |= opcua_option::Periodic;
    if (rules::Domain_At(table, wr::Length, cells))
      q.Tot = static_cast<uint16_t>(r.Declared(table, wr::Length, cells).number);
  }
  return q;
}

void Read_Servers(const Reader& r, const pugi::xml_document& doc, TOPC_UA_Main& m, uint32_t A) {
  pugi::xml_node root;
  for (pugi::xml_node c : doc.children())
    if (c.type() == pugi::node_element && std::string(c.name()) == x::Root) {
      root = c;
      break;
    }
  if (!root) r.Fail(std::string("the element ") + x::Root + " is missing");
  const std::vector<pugi::xml_node> servers = Elements(r.Child(root, x::Server_List));
  std::vector<int> enabled;  // indexes into `servers`
  for (size_t i = 0; i < servers.size(); ++i)
    if (Flag(servers[i], x::Enable)) enabled.push_back(static_cast<int>(i));
  m.server_number = static_cast<uint32_t>(enabled.size());
  m.opcua_server_add = A + Header_Size;
  uint32_t P = A + Header_Size + Server_Size * m.server_number;
  for (const int i : enabled) {
    const pugi::xml_node s = servers[static_cast<size_t>(i)];
    r.At(i + 1, s);
    TOPC_UA_Client_Server e;
    e.server_address = Text_To_8Bit(r.Need(s, x::ServerAddress));
    e.user_pass_auth_flag = r.Setting(s, x::Authorization, iiot::opcua_server_setting::Authorization());
    e.username = Text_To_8Bit(r.Need(s, x::UserName));
    e.password = Text_To_8Bit(r.Need(s, x::Password));
    e.cert = Text_To_8Bit(r.Need(s, x::Certificate));
    e.priv_key = Text_To_8Bit(r.Need(s, x::PrivateKey));
    e.security_type = r.Setting(s, x::SecurityType, iiot::opcua_server_setting::Security_Type()) + 1;
    e.security_policy = r.Setting(s, x::SecurityPolicy, iiot::opcua_server_setting::Security_Policy());
    e.requests_add = P;
    pugi::xml_node vars = r.Child(s, x::Variables);
    const auto reads = Elements(r.Child(vars, x::Read_Var));
    const auto writes = Elements(r.Child(vars, x::Write_Var));
    for (size_t k = 0; k < reads.size(); ++k)
      if (Flag(reads[k], x::Enable)) {
        r.At(i + 1, s, "read", static_cast<int>(k) + 1, reads[k]);
        e.requests.push_back(Read_Request(r, reads[k], true));
      }
    for (size_t k = 0; k < writes.size(); ++k)
      if (Flag(writes[k], x::Enable)) {
        r.At(i + 1, s, "write", static_cast<int>(k) + 1, writes[k]);
        e.requests.push_back(Read_Request(r, writes[k], false));
      }
    e.num_requests = static_cast<uint32_t>(e.requests.size());
    P += Request_Size * e.num_requests;
    m.opcua_server.push_back(std::move(e));
  }
  r.where.clear();
}

// The address of a text stored with a zero byte behind it, Z when empty.
void Place(const std::string& text, uint32_t& add, uint32_t Z, uint32_t& next) {
  if (text.empty()) {
    add = Z;
    return;
  }
  add = next;
  next += static_cast<uint32_t>(text.size()) + 1;
}

void Compute_Addresses(TOPC_UA_Main& m, uint32_t A) {
  uint64_t requests = 0;
  for (const auto& s : m.opcua_server) requests += s.num_requests;
  const uint32_t Z = A + Header_Size + Server_Size * static_cast<uint32_t>(m.opcua_server.size()) +
                     Request_Size * static_cast<uint32_t>(requests);
  uint32_t next = Z + 1;
  Place(m.ntp_address, m.ntp_address_add, Z, next);
  for (auto& s : m.opcua_server) {
    Place(s.server_address, s.server_address_add, Z, next);
    Place(s.username, s.username_add, Z, next);
    Place(s.password, s.password_add, Z, next);
    Place(s.cert, s.cert_add, Z, next);
    Place(s.priv_key, s.priv_key_add, Z, next);
  }
  for (auto& s : m.opcua_server)
    for (auto& q : s.requests) {
      if (q.identifierType == 3) {
        q.Astring_add = next;
        next += static_cast<uint32_t>(q.Astring.size());
      } else if (q.identifierType == 5) {
        q.byteString_add = next;
        next += static_cast<uint32_t>(q.byteString.size());
      }
    }
}

// The section of a file (`doc` null: none) in the form the editor's OK
// saves it, its flags and settings as written there.
TOPC_UA_Main Read_Saved_Form(const pugi::xml_document* doc, const std::string& file, uint32_t A) {
  TOPC_UA_Main m;
  if (doc) Read_Servers(Reader{file, {}}, *doc, m, A);
  Compute_Addresses(m, A);
  return m;
}

// The section of the file `path` that `load` loaded into `servers`, as its
// editor takes it: refused where the window says something on opening it
// or where its OK's check fails, else read in the form its OK saves.
TOPC_UA_Main Read_Loaded(const iiot::OPC_UA_Client_Load& load, const std::vector<iiot::TOPC_UA_Server>& servers,
                         const std::string& path, uint32_t A) {
  if (load.status == iiot::OPC_UA_Client_Load::No_File) return Read_Saved_Form(nullptr, path, A);
  if (load.status == iiot::OPC_UA_Client_Load::Failed)
    throw Image_Error(load.error);
  // A value the window shows as another or keeps: in its words on opening the file.
  if (!load.unshown.empty()) throw Image_Error(load.unshown.front().message);
  if (const auto f = iiot::Find_OPC_UA_Client_Failure(servers)) {
    // Named as the section names a variable: its server and its place in
    // the file (the editor's row skips the file's variables without a name).
    const iiot::TOPC_UA_Server& s = servers[static_cast<size_t>(f->server - 1)];
    const iiot::TOPC_UA_Variable& v =
        (f->read ? s.Var_List_R : s.Var_List_W)[static_cast<size_t>(f->variable - 1)];
    const int row = v.File_Row > 0 ? v.File_Row : f->variable;
    const std::string entry = "server " + std::to_string(f->server) + " (" + s.ServerAddress + "), " +
                              (f->read ? "read" : "write") + " variable " + std::to_string(row) + " (\"" +
                              v.DispalyName + "\")";
    const rules::Table_Def& table =
        iiot::OPC_UA_Client_Vars_Def().tables[f->read ? iiot::OPC_UA_Read_Table : iiot::OPC_UA_Write_Table];
    // The editor's message first, then the file, the variable and the value.
    std::string text = f->message;
    if (text.empty() || text.back() != '.') text += '.';
    const std::optional<std::string> stored =
        load.document ? iiot::OPC_UA_Client_File_Text(*load.document, f->server, f->read, row, f->col) : f->cell;
    throw Image_Error(text + " " +
                      Held_Value_Message({path, entry}, table.columns[static_cast<size_t>(f->col)].attribute, stored,
                                         f->cell, Domain_Description(f->domain), Held_By::Reader));
  }
  pugi::xml_document doc;
  std::string error;
  if (!plat::Xml_Load_String(doc, iiot::OPC_UA_Client_Text(servers), &error))
    throw Image_Error(plat::Cannot_Read_Message(path, error));
  return Read_Saved_Form(&doc, path, A);
}

}  // namespace

void Clear_OPC_UA_Client(TOPC_UA_Main& main) { main = TOPC_UA_Main{}; }

TOPC_UA_Main Read_OPC_UA_Client(const std::string& path, uint32_t A) {
  std::vector<iiot::TOPC_UA_Server> servers;
  const iiot::OPC_UA_Client_Load load = iiot::Load_OPC_UA_Client(path, servers);
  return Read_Loaded(load, servers, path, A);
}

TOPC_UA_Main Read_OPC_UA_Client_Text(const std::string& text, const std::string& file, uint32_t A) {
  std::vector<iiot::TOPC_UA_Server> servers;
  const iiot::OPC_UA_Client_Load load = iiot::Load_OPC_UA_Client_Text(text, file, servers);
  return Read_Loaded(load, servers, file, A);
}

uint32_t OPC_UA_Client_Section_Size(const TOPC_UA_Main& m) {
  uint64_t size = Header_Size + 1 + (m.ntp_address.empty() ? 0 : m.ntp_address.size() + 1);
  for (const auto& s : m.opcua_server) {
    size += Server_Size;
    for (const std::string* t : {&s.server_address, &s.username, &s.password, &s.cert, &s.priv_key})
      if (!t->empty()) size += t->size() + 1;
    for (const auto& q : s.requests) {
      size += Request_Size;
      if (q.identifierType == 3) size += q.Astring.size();
      if (q.identifierType == 5) size += q.byteString.size();
    }
  }
  return size > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(size);
}

uint32_t Write_OPC_UA_Client_Section(const TOPC_UA_Main& m, uint32_t offset, std::vector<uint8_t>& buffer,
                                     uint32_t limit) {
  LE_Writer w(buffer, offset, limit, "OPC UA client section");
  w.Room(OPC_UA_Client_Section_Size(m));
  w.U32(static_cast<uint32_t>(m.opcua_server.size()));
  w.U32(m.ntp_poll);
  w.U32(m.ntp_address_add);
  w.U32(m.opcua_server_add);
  for (const auto& s : m.opcua_server) {
    for (uint32_t v : {s.server_address_add, s.user_pass_auth_flag, s.username_add, s.password_add, s.cert_add,
                       s.priv_key_add, s.security_type, s.security_policy, s.num_requests, s.requests_add})
      w.U32(v);
  }
  for (const auto& s : m.opcua_server)
    for (const auto& q : s.requests) {
      w.U16(q.namespaceIndex);
      w.U16(q.identifierType);
      if (q.identifierType == 0) {
        w.U32(q.numeric);
        for (int i = 0; i < 3; ++i) w.U32(0);
      } else if (q.identifierType == 3 || q.identifierType == 5) {
        const bool str = q.identifierType == 3;
        w.U32(static_cast<uint32_t>(str ? q.Astring.size() : q.byteString.size()));
        w.U32(str ? q.Astring_add : q.byteString_add);
        w.U32(0);
        w.U32(0);
      } else if (q.identifierType == 4) {
        w.U32(q.Guid.data1);
        w.U16(q.Guid.data2);
        w.U16(q.Guid.data3);
        for (uint8_t b : q.Guid.data4) w.U8(b);
      } else {
        for (int i = 0; i < 4; ++i) w.U32(0);
      }
      w.U32(q.position);
      w.U32(q.time);
      w.U8(q.Atype);
      w.U8(q.is_read);
      w.U8(q.options);
      w.U8(q.StartBit);
      w.U16(q.Start);
      w.U16(q.Tot);
    }
  w.U8(0);
  auto text = [&](const std::string& t, bool zero) {
    for (char c : t) w.U8(static_cast<uint8_t>(c));
    if (zero && !t.empty()) w.U8(0);
  };
  text(m.ntp_address, true);
  for (const auto& s : m.opcua_server)
    for (const std::string* t : {&s.server_address, &s.username, &s.password, &s.cert, &s.priv_key}) text(*t, true);
  for (const auto& s : m.opcua_server)
    for (const auto& q : s.requests) {
      if (q.identifierType == 3) text(q.Astring, false);
      if (q.identifierType == 5) text(q.byteString, false);
    }
  return w.Offset();
}

}  // namespace image
