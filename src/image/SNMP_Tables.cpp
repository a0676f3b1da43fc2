/*
 * Reads the enabled rows of the SNMP object editor's file into two fixed 256-object tables and
 * serializes both as 48-byte records. Read_SNMP_Trap loads the file through Read_Build_Rule_File
 * and rejects a section with too many enabled rows before filling it. Each enabled row is
 * converted by Read_Object into the read or the write table. Write_SNMP_Tables reserves room for
 * both tables first, then writes every read entry followed by every write entry, cleared ones
 * included.
 */
#include "image/SNMP_Tables.h"

#include <algorithm>

#include "iiot/SNMP_Rules.h"
#include "image/Image_Error.h"
#include "image/Rule_Values.h"
#include "rules/Rule_Frame.h"
#include "common/UConverters.h"

namespace image {

namespace {

std::string Stop(const std::string& path, const std::string& what) {
  return "The project file \"" + path + "\" " + what + ".";
}

// A Community Name or Description field: one byte per character,
// zero-filled. The declaration holds the text to 15 characters, so a zero
// byte always follows it.
std::array<uint8_t, 16> Text_Field(const std::string& text) {
  // The field starts zeroed and at most 15 converted bytes are copied, so byte 15 stays zero even
  // if the conversion yields a longer string.
  std::array<uint8_t, 16> field{};
  const std::string bytes = Text_To_8Bit(text);
  std::copy_n(bytes.begin(), std::min<size_t>(bytes.size(), field.size() - 1), field.begin());
  return field;
}

TSNMP_Object Read_Object(const Rule_Values& v, bool read) {
  namespace r = iiot::snmp_read;
  namespace w = iiot::snmp_write;
  TSNMP_Object e;
  e.Community_Name = Text_Field(v.Chosen(read ? int{r::Community_Name} : int{w::Community_Name}));
  // A type equal to the first entry of iiot::SNMP_Types() marks an integer object. That choice
  // also decides below whether the size is given in bits or in bytes.
  const bool is_int = v.Chosen(read ? int{r::Type} : int{w::Type}) == iiot::SNMP_Types().front();
  if (is_int) e.Flags |= SNMP_Flag_Int;
  // Trap flags, period and IP address come only from read rows; write entries keep their zero
  // defaults.
  if (read) {
    if (v.Flag(r::On_Change)) e.Flags |= SNMP_Flag_On_Change;
    if (v.Flag(r::On_Command)) e.Flags |= SNMP_Flag_On_Command;
    if (v.Flag(r::On_Timer)) e.Flags |= SNMP_Flag_On_Timer;
    e.Time = v.Whole_As<int32_t>(r::Time);
    e.IP_Address = v.Whole_As<uint32_t>(r::IP_Address);
  }
  // The read and write tables have separate column enumerations, so each column index is picked
  // per table.
  const int position = read ? int{r::Position} : int{w::Position}, bit = read ? int{r::Bit} : int{w::Bit};
  const int num_bits = read ? int{r::NumBits} : int{w::NumBits};
  e.Position = v.Whole_As<uint16_t>(position);
  e.Bit = v.Whole_As<uint16_t>(bit);
  // A string's length is given in bytes; the field holds bits.
  const int64_t n = v.Whole(num_bits);
  // Example: a 4-byte string gives NumBits 32, while an integer of 16 bits stays 16. A product
  // beyond 65535 stops the build naming the NumBits column.
  e.NumBits = v.Fit_Col<uint16_t>(is_int ? n : n * 8, num_bits);
  e.Description = Text_Field(v.Chosen(read ? int{r::Description} : int{w::Description}));
  e.Conversion = Str_To_SNMP_Conversion(v.Chosen(read ? int{r::Conversion} : int{w::Conversion}));
  return e;
}

}  // namespace

void Clear_SNMP_Tables(SNMP_Tables& tables) { tables = SNMP_Tables{}; }

SNMP_Tables Read_SNMP_Trap(const std::string& path) {
  SNMP_Tables out;
  Clear_SNMP_Tables(out);
  const rules::Editor_Def& def = iiot::SNMP_Trap_Def();
  const rules::Limits limits = rules::Read_Limits(def);
  const Build_Rule_File file = Read_Build_Rule_File(def, path, limits);
  for (size_t t = 0; t < file.tables.size(); ++t) {
    const rules::Table_Def& table = def.tables[t];
    const rules::Rule_Rows& rules = file.tables[t];
    // Counting first makes an overfull section throw before any entry is stored, and it keeps
    // count++ below 256 so entries[count] stays in bounds.
    const size_t enabled = static_cast<size_t>(std::count_if(
        rules.begin(), rules.end(), [&](const rules::Rule_Row& r) { return rules::Rule_Enabled(table, r); }));
    if (enabled > SNMP_Table_Entries)
      throw Image_Error(Stop(path, "holds " + std::to_string(enabled) + " enabled objects in " + table.section +
                                       "; the gateway takes at most " + std::to_string(SNMP_Table_Entries)));
    // Only the index iiot::SNMP_Read_Table fills the read table; every other table index fills the
    // write table.
    const bool read = t == iiot::SNMP_Read_Table;
    auto& entries = read ? out.read : out.write;
    uint32_t& count = read ? out.read_count : out.write_count;
    for (const rules::Rule_Row& rule : rules) {
      const Rule_Values v(path, rule, table, &limits);
      // Disabled rows are skipped without taking a slot, which is why entry k is the (k + 1)-th
      // enabled row.
      if (!v.Enabled()) continue;
      entries[count++] = Read_Object(v, read);
    }
  }
  return out;
}

uint32_t Write_SNMP_Tables(const SNMP_Tables& tables, uint32_t offset, std::vector<uint8_t>& buffer,
                           uint32_t limit) {
  LE_Writer w(buffer, offset, limit, "SNMP object tables");
  // Reserving all 24576 bytes up front means a section that does not fit throws before the first
  // byte is written.
  w.Room(SNMP_Both_Tables_Size);
  // All 256 entries of each table are written, including cleared ones past the count, so the write
  // table always starts 12288 bytes after the read table (0x83000 - 0x80000).
  for (const auto* table : {&tables.read, &tables.write})
    for (const TSNMP_Object& e : *table) {
      w.U16(e.Position);
      w.U16(e.Bit);
      w.U16(e.NumBits);
      w.U8(e.Conversion);
      w.U8(e.Flags);
      // The signed period is stored as its 32-bit two's-complement pattern.
      w.U32(static_cast<uint32_t>(e.Time));
      for (uint8_t b : e.Community_Name) w.U8(b);
      for (uint8_t b : e.Description) w.U8(b);
      w.U32(e.IP_Address);
    }
  return w.Offset();
}

}  // namespace image
