/*
 * Builds the OPC UA server section, whose state lives in the global OPC_UA_Server_Conf: Init
 * resets it, the file reader rebuilds its variables and works out every address, and the writer
 * emits those stored addresses, so reading must come before writing. The section is a 16-byte
 * header, 16 bytes per variable, one shared zero byte at address Z, then each non-empty text
 * followed by a zero byte, with NTP first and then the names in order. The size function, Place
 * and the writer must all keep this layout and order.
 */
#include "image/OPC_UA_Server_Section.h"

#include "iiot/OPC_UA_Server_Rules.h"
#include "image/Image_Error.h"
#include "image/Rule_Values.h"
#include "common/UConverters.h"

namespace image {

TOPC_UA_Server OPC_UA_Server_Conf;

namespace {

// Header: port and count (2 bytes each), then Add_Num_Var, Add_NTP and NTP_Time (4 each). Entry:
// type (4), four 16-bit fields, then the name address (4).
constexpr uint32_t Header_Size = 16;
constexpr uint32_t Entry_Size = 16;

// An enabled row: each value the gateway takes through its column's
// declaration (iiot::OPC_UA_Server_Def), the name as it stands.
TOPC_UA_Var Read_Variable(const Rule_Values& v) {
  using namespace iiot::opcua_server;
  namespace opt = opcua_server_option;
  TOPC_UA_Var e;
  if (v.Chosen(NodeType) == "String") e.Options |= opt::String_Node;
  e.VarType = OPC_UA_Server_Type_Code(v.Chosen(Type));
  e.Position = v.Whole_As<uint16_t>(Position);
  e.BitStart = v.Whole_As<uint16_t>(StartBit);
  e.Length = v.Whole_As<uint16_t>(Length);
  if (v.Chosen(ReadWrite) == Read_Write) e.Options |= opt::Writable;
  e.Name = Text_To_8Bit(v.Text(Name));
  if (v.Flag(Swap)) e.Options |= opt::Swap;
  if (v.Flag(SwapWord)) e.Options |= opt::Swap_Word;
  if (v.Flag(SwapAll)) e.Options |= opt::Swap_All;
  return e;
}

// The address of a text stored with a zero byte behind it; Z when empty.
uint32_t Place(const std::string& text, uint32_t Z, uint64_t& next) {
  // An empty text takes no bytes and points at the shared zero byte at Z, so it still reads as an
  // empty string.
  if (text.empty()) return Z;
  // Example: A = 0x1000 with two variables gives Z = 0x1000 + 16 + 32 = 0x1030, so next starts at
  // 0x1031; an empty NTP gets 0x1030, and a name "ab" gets 0x1031, moving next to 0x1034.
  const uint32_t at = static_cast<uint32_t>(next);
  next += text.size() + 1;
  return at;
}

}  // namespace

void Init_OPC_UA_Server() { OPC_UA_Server_Conf = TOPC_UA_Server{}; }

uint32_t OPC_UA_Server_Type_Code(const std::string& type) {
  static const struct {
    const char* text;
    uint32_t code;
  } codes[] = {{"Boolean", 0}, {"Signed Byte", 1}, {"Byte", 2},    {"Int16", 3},  {"UInt16", 4},
               {"Int32", 5},   {"UInt32", 6},      {"Int64", 7},   {"UInt64", 8}, {"Float", 9},
               {"Double", 10}, {"String", 11},     {"ByteString", 14}};
  // Any text not in the table, including an empty one, gives 0, the same code as Boolean.
  for (const auto& c : codes)
    if (type == c.text) return c.code;
  return 0;
}

void Read_OPC_UA_Server_File(const Build_Rule_File& file, const std::string& path, uint32_t A,
                             TOPC_UA_Server& server) {
  using namespace iiot::opcua_server;
  // The rows of every table in the file are read against the first table's declaration.
  const rules::Table_Def& table = iiot::OPC_UA_Server_Def().tables.at(0);
  server.Variables.clear();
  for (const rules::Rule_Rows& rules : file.tables)
    for (const rules::Rule_Row& rule : rules) {
      const Rule_Values v(path, rule, table);
      if (v.Enabled()) server.Variables.push_back(Read_Variable(v));
    }
  server.Num_Var = static_cast<uint16_t>(server.Variables.size());
  server.Add_Num_Var = A + Header_Size;
  const uint32_t Z = A + Header_Size + Entry_Size * static_cast<uint32_t>(server.Variables.size());
  // The texts start just behind the zero byte at Z.
  uint64_t next = static_cast<uint64_t>(Z) + 1;
  // NTP is placed before the names because the writer emits the texts in that order.
  server.Add_NTP = Place(server.NTP, Z, next);
  for (TOPC_UA_Var& e : server.Variables) e.Add_Name = Place(e.Name, Z, next);
}

void Read_OPC_UA_Server(const std::string& path, uint32_t A, TOPC_UA_Server& server) {
  const rules::Editor_Def& def = iiot::OPC_UA_Server_Def();
  Read_OPC_UA_Server_File(Read_Build_Rule_File(def, path, rules::Read_Limits(def)), path, A, server);
}

uint32_t OPC_UA_Server_Section_Size(const TOPC_UA_Server& server) {
  // The +1 is the zero byte at Z, which is written even when there are no texts.
  uint64_t size = Header_Size + Entry_Size * static_cast<uint64_t>(server.Variables.size()) + 1;
  if (!server.NTP.empty()) size += server.NTP.size() + 1;
  for (const TOPC_UA_Var& e : server.Variables)
    if (!e.Name.empty()) size += e.Name.size() + 1;
  // Larger than any bank: the writer's room check refuses it.
  return size > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(size);
}

uint32_t Write_OPC_UA_Server_Section(const TOPC_UA_Server& server, uint32_t offset, std::vector<uint8_t>& buffer,
                                     uint32_t limit) {
  LE_Writer w(buffer, offset, limit, "OPC UA server section");
  // The whole size is checked before any byte goes out.
  w.Room(OPC_UA_Server_Section_Size(server));
  w.U16(server.Port);
  w.U16(static_cast<uint16_t>(server.Variables.size()));
  w.U32(server.Add_Num_Var);
  w.U32(server.Add_NTP);
  w.U32(server.NTP_Time);
  for (const TOPC_UA_Var& e : server.Variables) {
    w.U32(e.VarType);
    w.U16(e.Position);
    w.U16(e.Length);
    w.U16(e.BitStart);
    w.U16(e.Options);
    w.U32(e.Add_Name);
  }
  // This is the byte at Z that empty texts point to.
  w.U8(0);
  auto text = [&w](const std::string& s) {
    if (s.empty()) return;
    for (char ch : s) w.U8(static_cast<uint8_t>(ch));
    w.U8(0);
  };
  text(server.NTP);
  for (const TOPC_UA_Var& e : server.Variables) text(e.Name);
  return w.Offset();
}

}  // namespace image
