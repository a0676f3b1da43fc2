/*
 * Builds the EtherCAT section in two steps. Read_EtherCAT_Objects reads the slave variables and
 * the groups and assigns every gateway address; EtherCAT_Section_Bytes then lays out the objects
 * in exactly the order those addresses assume, and Write_EtherCAT_Section places the bytes. Names
 * and initial values share a text area behind the fixed tables, so the reader first sums the name
 * sizes to learn where the initial values start. The header values arrive as conf, while the
 * shared record EtherCAT_Slave_Conf is reset to zeros by Clear_EtherCAT.
 */
#include "image/EtherCAT_Section.h"

#include <cstring>
#include <optional>

#include "iiot/EtherCAT_Rules.h"
#include "image/Image_Error.h"
#include "image/MQTT_Section.h"
#include "image/Section_Files.h"
#include "image/Rule_Values.h"
#include "common/UConverters.h"

namespace image {

TEtherCAT_Slave_Conf EtherCAT_Slave_Conf;

void Clear_EtherCAT() { EtherCAT_Slave_Conf = TEtherCAT_Slave_Conf{}; }

namespace {

struct Type_Code {
  const char* name;
  uint8_t code;
  uint8_t length;  // 0: from Length
};
// The code is the entry's Data_Type byte, and each fixed length matches its type's width: Int16,
// for example, has code 3 and takes two bytes.
constexpr Type_Code Type_Codes[] = {{"Bool", 1, 1},    {"Int8", 2, 1},   {"Int16", 3, 2},  {"Int32", 4, 4},
                                    {"UInt8", 5, 1},   {"UInt16", 6, 2}, {"UInt32", 7, 4}, {"Float32", 8, 4},
                                    {"String", 9, 0},  {"Array", 10, 0}};

// The match is exact and case-sensitive; an unlisted type gives nullptr.
const Type_Code* Find_Code(const std::string& type) {
  for (const Type_Code& t : Type_Codes)
    if (type == t.name) return &t;
  return nullptr;
}

int Hex_Value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Writes the lowest byte first and drops bytes above the given width: 0x1234 with bytes = 2 gives
// 0x34 then 0x12.
void Put_LE(std::vector<uint8_t>& out, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// The initial value of variable `v` (given, and read through its
// declarations) in its entry's `length` bytes as its type encodes it.
std::vector<uint8_t> Init_Value_Bytes(const iiot::EtherCAT_Var& v, const Type_Code& t, uint8_t length) {
  std::vector<uint8_t> bytes;
  // Casting to uint64_t keeps a negative value's two's complement, and Put_LE then keeps only the
  // low bytes, so -2 as an Int8 gives 0xFE.
  const uint64_t n = static_cast<uint64_t>(v.init_number);
  switch (t.code) {
    case 1: bytes.push_back(static_cast<uint8_t>(n & 1)); break;  // a Bool keeps bit 0
    case 2: case 5: Put_LE(bytes, n, 1); break;  // signed values as their two's complement
    case 3: case 6: Put_LE(bytes, n, 2); break;
    case 4: case 7: Put_LE(bytes, n, 4); break;
    case 8: {
      uint32_t bits = 0;
      // Copies the bytes of init_decimal as a 32-bit pattern instead of converting the number.
      std::memcpy(&bits, &v.init_decimal, sizeof bits);
      Put_LE(bytes, bits, 4);
      break;
    }
    case 9: {  // at most `length` characters, one byte of each, then zeros
      // Each UTF-16 unit keeps only its low byte: U+00E9 gives 0xE9. A longer text is cut at
      // length, and a shorter one is padded with zeros.
      const std::u16string units = Utf8_To_Units(v.init_text);
      for (size_t i = 0; i < length; ++i) bytes.push_back(i < units.size() ? static_cast<uint8_t>(units[i]) : 0);
      break;
    }
    case 10:  // at most `length` pairs of hexadecimal digits, then zeros
      // Byte i is built from characters 2i and 2i+1, so a trailing odd digit is dropped: "0A1"
      // with length 2 gives 0x0A, 0.
      for (size_t i = 0; i < length; ++i)
        bytes.push_back(2 * i + 1 < v.init_text.size()
                            ? static_cast<uint8_t>(Hex_Value(v.init_text[2 * i]) * 16 + Hex_Value(v.init_text[2 * i + 1]))
                            : 0);
      break;
  }
  return bytes;
}

// Variable `rule` of table `table` through its declarations; a value the
// editor's OK refuses stops the build.
iiot::EtherCAT_Var Read_Var(int table, const rules::Rule_Row& rule, const Value_Place& place) {
  return Stop_On_Refusal([&] { return iiot::Read_EtherCAT_Var(table, rule, place); });
}

[[noreturn]] void Too_Many(const std::string& path, const std::string& what, uint32_t limit) {
  throw Image_Error("The project file \"" + path + "\" holds more than " + std::to_string(limit) + " " + what +
                    " in one direction; the gateway takes " + std::to_string(limit) +
                    ".");
}

}  // namespace

EtherCAT_Objects Read_EtherCAT_Objects(const std::string& slave_path, const std::string& group_path,
                                       uint32_t base_address, const TEtherCAT_Slave_Conf& conf) {
  const rules::Editor_Def& slave_def = iiot::EtherCAT_Slave_Def();
  const rules::Editor_Def& group_def = iiot::EtherCAT_Group_Def();
  EtherCAT_Objects o;
  o.conf = conf;
  o.stom_address = base_address + EtherCAT_StoM_Offset;
  o.mtos_address = base_address + EtherCAT_MtoS_Offset;
  o.group_table_address = base_address + EtherCAT_Group_Offset;

  const Build_Rule_File slave = Read_Build_Rule_File(slave_def, slave_path, rules::Read_Limits(slave_def));
  const Build_Rule_File groups = Read_Build_Rule_File(group_def, group_path, rules::Read_Limits(group_def));

  // Names of the enabled variables, counted first: the initial values follow
  // behind every name.
  uint64_t names_size = 0;
  for (size_t t = 0; t < slave.tables.size(); ++t) {
    uint32_t enabled = 0;
    for (const rules::Rule_Row& rule : slave.tables[t]) {
      if (!rules::Rule_Enabled(slave_def.tables[t], rule)) continue;
      // The pre-increment stops the build at the 257th enabled row, before any row is read through
      // its declarations.
      if (++enabled > EtherCAT_Entries) Too_Many(slave_path, "enabled variables", EtherCAT_Entries);
      const std::string& name = rule.Cell(iiot::ecat_stm::Name);
      names_size += name.empty() ? 0 : name.size() + 1;
    }
  }

  // Groups: the rules of each direction, each a named group.
  std::vector<iiot::TGroup> group_lists[2];
  for (size_t t = 0; t < groups.tables.size(); ++t) {
    // Group table 0 holds the In names and table 1 the Out names. Group list t is later matched
    // with slave table t, where table 0 is Slave To Master.
    std::vector<std::string>& names = t == 0 ? o.group_In_Str : o.group_Out_Str;
    group_lists[t] = Stop_On_Refusal(
        [&] { return iiot::EtherCAT_Groups_Of(static_cast<int>(t), groups.tables[t], group_path); });
    int64_t total = 0;
    for (const iiot::TGroup& g : group_lists[t]) {
      // The check comes before the push, so the 17th group of a direction stops the build.
      if (names.size() == EtherCAT_Group_Slots) Too_Many(group_path, "named groups", EtherCAT_Group_Slots);
      names_size += g.Name.size() + 1;
      names.push_back(g.Name);
      total += g.Num_Var;
      // The groups of one direction share its variables, as the editor checks.
      if (total > iiot::EtherCAT_Rows) Too_Many(group_path, "variables in its groups", iiot::EtherCAT_Rows);
    }
  }

  uint64_t name_cursor = static_cast<uint64_t>(base_address) + EtherCAT_Names_Offset;
  // Initial values start right behind all names. For example, entry names "A" and "BC" plus group
  // "G" give names_size 2 + 3 + 2 = 7, so the first initial value lands at B + 16564.
  uint64_t init_cursor = name_cursor + names_size;
  for (size_t t = 0; t < slave.tables.size(); ++t) {
    const rules::Table_Def& table = slave_def.tables[t];
    const bool stom = t == 0;
    std::vector<TEtherCAT_pd>& entries = stom ? o.stom : o.mtos;
    // j counts only enabled rows, so disabled rows leave no gap: j is both the entry's slot and
    // its subindex.
    uint32_t j = 0;
    for (const rules::Rule_Row& rule : slave.tables[t]) {
      if (!rules::Rule_Enabled(table, rule)) continue;
      const iiot::EtherCAT_Var v = Read_Var(static_cast<int>(t), rule,
                                            {slave_path, rules::Rule_Place(table, rule.row)});
      TEtherCAT_pd& e = entries[j];
      e.access = stom ? 1 : 0;
      const Type_Code& code = *Find_Code(v.type);  // the declaration takes only the ten types
      e.Data_Type = code.code;
      // String and Array take the variable's Length, cut to 8 bits.
      e.length = code.length ? code.length : static_cast<uint8_t>(v.length);
      e.position = static_cast<uint32_t>(v.position);
      e.bit_address = static_cast<uint8_t>(v.bit);
      e.subindex = j;
      e.entry_index = 0;
      // The group holding variable j in this direction; 0xFFFFFFFF when no group holds it.
      const std::optional<size_t> group = iiot::EtherCAT_Group_Of(group_lists[t], j);
      e.group_index = group ? static_cast<uint32_t>(*group) : 0xFFFFFFFF;
      // Only Slave To Master entries with an initial value get an address. The others keep
      // init_value_Add 0, which EtherCAT_Section_Bytes uses to skip them.
      if (stom && v.has_init) {
        e.init_value = Init_Value_Bytes(v, code, e.length);
        e.init_value_Add = static_cast<uint32_t>(init_cursor);
        init_cursor += e.init_value.size();
      }
      e.name = v.name;
      e.name_length = static_cast<uint32_t>(e.name.size());
      // An empty name uses the shared zero byte and advances no cursor, which matches how
      // names_size was counted.
      if (e.name.empty()) {
        e.name_add = base_address + EtherCAT_Empty_Name_Offset;
      } else {
        e.name_add = static_cast<uint32_t>(name_cursor);
        name_cursor += e.name.size() + 1;
      }
      ++j;
    }
    (stom ? o.stom_count : o.mtos_count) = static_cast<uint16_t>(j);
  }

  // Group names follow all entry names, In before Out. The names are written in this same order
  // (Slave To Master, Master To Slave, In, Out), and the addresses hold only while that order is
  // kept.
  for (size_t k = 0; k < o.group_In_Str.size(); ++k) {
    o.group_In_Add[k] = static_cast<uint32_t>(name_cursor);
    name_cursor += o.group_In_Str[k].size() + 1;
  }
  for (size_t k = 0; k < o.group_Out_Str.size(); ++k) {
    o.group_Out_Add[k] = static_cast<uint32_t>(name_cursor);
    name_cursor += o.group_Out_Str[k].size() + 1;
  }
  return o;
}

namespace {

// A text as UTF-8 with its zero byte; an empty text writes nothing.
void Put_Text(std::vector<uint8_t>& out, const std::string& text) {
  // Passing out.size() as the offset makes the text land at the current end.
  Write_UTF8_Text(text, static_cast<uint32_t>(out.size()), out);
}

// Four single bytes plus seven 4-byte words make the 32 bytes of EtherCAT_Entry_Size.
void Put_Entry(std::vector<uint8_t>& out, const TEtherCAT_pd& e) {
  out.push_back(e.Data_Type);
  out.push_back(e.length);
  out.push_back(e.access);
  out.push_back(e.bit_address);
  for (uint32_t v : {e.position, e.subindex, e.entry_index, e.group_index, e.init_value_Add, e.name_length,
                     e.name_add})
    Put_LE(out, v, 4);
}

}  // namespace

// The header is 14 + 2 + 1 + 3 + 4 + 4 + 2 + 2 + 4 + 4 = 40 bytes, ending where the Slave To
// Master entries begin.
std::vector<uint8_t> EtherCAT_Section_Bytes(const EtherCAT_Objects& o) {
  std::vector<uint8_t> out;
  out.reserve(EtherCAT_Names_Offset + 1024);
  out.insert(out.end(), o.conf.Eeprom_Config.begin(), o.conf.Eeprom_Config.end());
  Put_LE(out, o.conf.Node_Address, 2);
  out.push_back(o.conf.Clear_Data);
  out.insert(out.end(), 3, 0);
  Put_LE(out, o.group_table_address, 4);
  Put_LE(out, o.conf.Revision_Number, 4);
  Put_LE(out, o.stom_count, 2);
  Put_LE(out, o.mtos_count, 2);
  Put_LE(out, o.stom_address, 4);
  Put_LE(out, o.mtos_address, 4);
  // All 256 entries of each direction are written, unused ones as defaults, so the group table
  // lands at offset 16424.
  for (const TEtherCAT_pd& e : o.stom) Put_Entry(out, e);
  for (const TEtherCAT_pd& e : o.mtos) Put_Entry(out, e);
  // Sixteen In and sixteen Out addresses of 4 bytes each, plus two count bytes and two padding
  // bytes, make the 132-byte group table, so the empty name falls at 16556.
  for (uint32_t a : o.group_In_Add) Put_LE(out, a, 4);
  for (uint32_t a : o.group_Out_Add) Put_LE(out, a, 4);
  out.push_back(static_cast<uint8_t>(o.group_In_Str.size()));
  out.push_back(static_cast<uint8_t>(o.group_Out_Str.size()));
  out.insert(out.end(), 2, 0);
  out.push_back(0);  // the empty name
  for (const TEtherCAT_pd& e : o.stom) Put_Text(out, e.name);
  for (const TEtherCAT_pd& e : o.mtos) Put_Text(out, e.name);
  for (const std::string& g : o.group_In_Str) Put_Text(out, g);
  for (const std::string& g : o.group_Out_Str) Put_Text(out, g);
  // Initial values follow in Slave To Master order, the same order in which init_cursor handed out
  // their addresses.
  for (const TEtherCAT_pd& e : o.stom)
    if (e.init_value_Add != 0) out.insert(out.end(), e.init_value.begin(), e.init_value.end());
  return out;
}

uint32_t Write_EtherCAT_Section(const EtherCAT_Objects& objects, uint32_t offset, std::vector<uint8_t>& buffer,
                                uint32_t limit) {
  // The whole section is built before anything is placed, so its full size is known when
  // Put_Section_Bytes checks it against limit.
  return Put_Section_Bytes(EtherCAT_Section_Bytes(objects), offset, buffer, limit, "EtherCAT section");
}

}  // namespace image
