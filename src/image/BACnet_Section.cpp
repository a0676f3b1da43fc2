/*
 * Builds the BACnet slave section of bank 2 from two editor files. Read_BACnet_Slave_SetAccess
 * reads every object row through its column declarations and groups the rows by data type in
 * BACnet_Types() order. It then lays them out as table entries, packs their names into a zeroed
 * name area whose addresses are gateway addresses, and counts the objects of each type.
 * Write_BACnet_Objects writes those entries and names into a fixed 0x10800-byte block.
 * Read_BACnet_BDT and Write_BACnet_BDT do the same for the 10-entry broadcast distribution table
 * in a 256-byte block.
 */
#include "image/BACnet_Section.h"

#include <algorithm>

#include "fieldbus/BACnet_Rules.h"
#include "image/Image_Error.h"
#include "image/Param_Block.h"
#include "image/Rule_Values.h"
#include "rules/Rule_Frame.h"
#include "common/UConverters.h"

namespace image {

uint32_t BACnet_Entries_Written(bool long_names) { return long_names ? 1023 : 2047; }

namespace {

std::string Stop(const std::string& path, const std::string& what) {
  return "The project file \"" + path + "\" " + what + ".";
}

}  // namespace

BACnet_Objects Read_BACnet_Slave_SetAccess(const std::string& path, bool long_names) {
  using namespace fieldbus::bacnet_object;
  BACnet_Objects out;
  const rules::Editor_Def& def = fieldbus::BACnet_Objects_Def();
  const rules::Limits limits = fieldbus::BACnet_Object_Limits(long_names);
  const Build_Rule_File file = Read_Build_Rule_File(def, path, limits);
  // A missing file returns out as constructed: no entries, zero counts and a zeroed name area.
  if (!file.exists) return out;
  size_t total = 0;
  for (const rules::Rule_Rows& rules : file.tables) total += rules.size();
  const int limit = fieldbus::BACnet_Object_Limit(long_names);
  // The rows of both tables are counted before any is read, so a file over BACnet_Object_Limit
  // stops here without a per-row error.
  if (total > static_cast<size_t>(limit))
    throw Image_Error(Stop(path, "holds " + std::to_string(total) + " BACnet objects; with " +
                                     (long_names ? "names of up to 32" : "names of up to 16") +
                                     " characters the gateway takes at most " + std::to_string(limit)));

  // Every row, read through its columns' declarations as the editor's OK
  // checks it, waits in the list of its type; the table takes the types in
  // their order, read objects before write objects, file order within each.
  struct Object {
    TBACnet_Object entry;
    std::string name;
  };
  const std::vector<fieldbus::BACnet_Type>& types = fieldbus::BACnet_Types();
  std::vector<std::vector<Object>> by_type(types.size());
  const size_t name_limit = long_names ? 32 : 16;
  // Write rows are numbered after all read rows, so the read table's size is needed before the
  // loop.
  const size_t read_rows = file.tables[fieldbus::BACnet_Read_Table].size();
  for (size_t t = 0; t < def.tables.size(); ++t) {
    const bool write = t == fieldbus::BACnet_Write_Table;
    const rules::Table_Def& table = def.tables[t];
    // A read object must end inside the input memory (NByte_IN), a write object inside the output
    // memory (NByte_OUT).
    const int64_t memory = limits.at(write ? fieldbus::BACnet_NByte_OUT : fieldbus::BACnet_NByte_IN);
    const rules::Rule_Rows& rules = file.tables[t];
    for (size_t i = 0; i < rules.size(); ++i) {
      const Rule_Values v(path, rules[i], table, &limits);
      const fieldbus::BACnet_Type* type = fieldbus::Find_BACnet_Type(v.Chosen(Data_Type));
      if (!type) v.Fail(Data_Type);  // the declaration takes only served types
      Object o;
      TBACnet_Object& e = o.entry;
      e.Eng_Unit = v.Whole_As<uint16_t>(Eng_Unit);
      e.Position = v.Whole_As<uint32_t>(Position);
      e.Bit = v.Whole_As<uint8_t>(Bit);
      e.Length = v.Whole_As<uint8_t>(Length);
      const int64_t last = fieldbus::BACnet_Object_Last_Byte(*type, e.Position, e.Length);
      // The derived last byte goes to Fit_Derived with the range 0 to memory - 1, naming it as the
      // last byte of the value.
      if (last >= memory) v.Fit_Derived<uint32_t>(last, "the last byte of its value", 0, memory - 1);
      // Row numbers are 1-based across both tables: with 3 read rows, write row i = 0 gets 4.
      e.Row_Number = static_cast<uint16_t>((write ? read_rows : 0) + i + 1);
      // The gateway keeps the first characters of a name, as many as its names take.
      o.name = Text_To_8Bit(v.Text(Mnemonic));
      if (o.name.size() > name_limit) o.name.resize(name_limit);
      // Bit 0 marks a write object, bit 1 Swap, bit 2 SwapWord; a write object with Swap gets 1 |
      // 2 = 3.
      e.Object_Flags = static_cast<uint8_t>((write ? 1 : 0) | (v.Flag(Swap) ? 2 : 0) |
                                            (v.Flag(SwapWord) ? 4 : 0));
      // The type's slot is its position in BACnet_Types(), taken from the pointer's distance to
      // types.data().
      by_type[static_cast<size_t>(type - types.data())].push_back(std::move(o));
    }
  }

  // The name area starts right after the N entries in the gateway: 0x80000 + 16 * 2047 = 0x87FF0
  // with short names, 0x80000 + 16 * 1023 = 0x83FF0 with long ones.
  const uint32_t area = BACnet_Objects_Address + BACnet_Object_Entry_Size * BACnet_Entries_Written(long_names);
  // Offset 0 of the name area is never written, so it stays a zero byte and an empty name pointing
  // at area reads as an empty string.
  uint32_t next_name = 1;
  for (size_t k = 0; k < types.size(); ++k) {
    for (Object& o : by_type[k]) {
      TBACnet_Object& e = o.entry;
      if (o.name.empty()) {
        e.Name_Address = area;
      } else {
        // Each name takes its characters plus one zero byte left from the zeroed area; the check
        // keeps that zero inside the 0x8800 bytes.
        if (next_name + o.name.size() + 1 > BACnet_Name_Area_Size)
          throw Image_Error(Stop(path, "holds more object names than the name area takes"));
        e.Name_Address = area + next_name;
        std::copy(o.name.begin(), o.name.end(), out.names.begin() + next_name);
        // Example: a name of 3 characters at next_name 1 gets area + 1, and the next name starts
        // at 5.
        next_name += static_cast<uint32_t>(o.name.size()) + 1;
      }
      out.entries.push_back(e);
      // Each object adds one to the count field of its type.
      ++out.counts[static_cast<size_t>(types[k].count_index)];
    }
  }
  return out;
}

uint32_t Write_BACnet_Objects(const BACnet_Objects& objects, bool long_names, uint32_t offset,
                              std::vector<uint8_t>& buffer, uint32_t limit) {
  const uint32_t n = BACnet_Entries_Written(long_names);
  if (objects.entries.size() > n || objects.names.size() != BACnet_Name_Area_Size)
    throw Image_Error("The BACnet object table holds " + std::to_string(objects.entries.size()) +
                      " objects; it has room for " + std::to_string(n) + ".");
  LE_Writer w(buffer, offset, limit, "BACnet object table");
  w.Room(BACnet_Object_Section_Size);
  // Each entry is 16 bytes in this order; slots past the entries read are written as zero entries,
  // so all N slots are always present.
  for (uint32_t i = 0; i < n; ++i) {
    const TBACnet_Object e = i < objects.entries.size() ? objects.entries[i] : TBACnet_Object{};
    w.U32(e.Position);
    w.U16(e.Eng_Unit);
    w.U8(e.Length);
    w.U8(e.Object_Flags);
    w.U32(e.Name_Address);
    w.U16(e.Row_Number);
    w.U8(e.Bit);
    w.U8(0);
  }
  // The names follow the N entries, matching the area address; short names end at 2047 * 16 +
  // 0x8800 = 0x107F0 bytes, so 16 zero bytes reach 0x10800, long names end at 0xC7F0 and take
  // 16400.
  for (uint8_t b : objects.names) w.U8(b);
  while (w.Offset() < offset + BACnet_Object_Section_Size) w.U8(0);
  return w.Offset();
}

BACnet_BDT Read_BACnet_BDT(const std::string& path) {
  using namespace fieldbus::bacnet_bdt;
  BACnet_BDT out;
  const rules::Editor_Def& def = fieldbus::BACnet_BDT_Def();
  const rules::Table_Def& table = def.tables[0];
  const Build_Rule_File file = Read_Build_Rule_File(def, path, rules::Read_Limits(def));
  // A missing file leaves all 10 entries cleared.
  if (!file.exists) return out;
  const rules::Rule_Rows& rules = file.tables[0];
  if (rules.size() > BACnet_BDT_Entries)
    throw Image_Error(Stop(path, "holds " + std::to_string(rules.size()) +
                                     " broadcast distribution entries; the gateway takes at most " +
                                     std::to_string(BACnet_BDT_Entries)));
  // Row i fills entry i, so entries after the last row stay cleared.
  for (size_t i = 0; i < rules.size(); ++i) {
    const Rule_Values v(path, rules[i], table);
    TBDT_Entry& e = out.entries[i];
    e.BDT_Enabled = v.Flag(Enable) ? 1 : 0;
    // The peer of an entry the editor checks (an enabled one) through the
    // columns' declarations; one it does not check keeps no address, mask
    // or port.
    if (!v.Enabled()) continue;
    // The address and mask are taken from the column's numeric value as 32-bit words.
    e.IP_Address = static_cast<uint32_t>(v.Read(IP_Address).number);
    e.SubNet_Mask = static_cast<uint32_t>(v.Read(SubNet_Mask).number);
    e.Port = v.Whole_As<uint16_t>(Port);
  }
  return out;
}

uint32_t Write_BACnet_BDT(const BACnet_BDT& bdt, uint32_t offset, std::vector<uint8_t>& buffer, uint32_t limit) {
  LE_Writer w(buffer, offset, limit, "BACnet broadcast distribution table");
  w.Room(BACnet_BDT_Section_Size);
  // Each entry takes 12 bytes (enable, a zero byte, port, address, mask), so the 10 entries fill
  // 120 bytes and the rest of the 256 is zeros.
  for (const TBDT_Entry& e : bdt.entries) {
    w.U8(e.BDT_Enabled);
    w.U8(0);
    w.U16(e.Port);
    w.U32(e.IP_Address);
    w.U32(e.SubNet_Mask);
  }
  while (w.Offset() < offset + BACnet_BDT_Section_Size) w.U8(0);
  return w.Offset();
}

}  // namespace image
