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
  return "The project file \"" + path + "\" " + what + ". No configuration image was written.";
}

// A text field: one byte per character, at most 15, zero-filled.
std::array<uint8_t, 16> Text_Field(const std::optional<std::string>& text) {
  std::array<uint8_t, 16> field{};
  if (!text) return field;
  const std::string bytes = Text_To_8Bit(*text);
  std::copy_n(bytes.begin(), std::min<size_t>(bytes.size(), 15), field.begin());
  return field;
}

// The dotted trap address: four parts at the dots (the fourth is the rest),
// each an integer with default -1; a part outside 0..255 gives 0.
uint32_t Trap_Address(const std::optional<std::string>& text) {
  if (!text || text->empty()) return 0;
  uint32_t address = 0;
  size_t start = 0;
  for (int i = 0; i < 4; ++i) {
    std::string part;
    if (start != std::string::npos) {
      const size_t dot = i < 3 ? text->find('.', start) : std::string::npos;
      part = text->substr(start, dot == std::string::npos ? std::string::npos : dot - start);
      start = dot == std::string::npos ? std::string::npos : dot + 1;
    }
    const int32_t v = Str_To_Int_Def(part, -1);
    address = address << 8 | (v >= 0 && v <= 255 ? static_cast<uint32_t>(v) : 0);
  }
  return address;
}


TSNMP_Object Read_Object(const Rule_Values& v, bool read) {
  namespace r = iiot::snmp_read;
  namespace w = iiot::snmp_write;
  TSNMP_Object e;
  e.Community_Name = Text_Field(v.Try_Text(read ? r::Community_Name : w::Community_Name));
  const auto type = v.Try_Text(read ? r::Type : w::Type);
  const bool is_int = type && Upper_Case(*type) == "INT";
  if (is_int) e.Flags |= SNMP_Flag_Int;
  if (read) {
    const auto flag = [&](int col) {
      const auto t = v.Try_Text(col);
      return t && Upper_Case(*t) == "Y";
    };
    if (flag(r::On_Change)) e.Flags |= SNMP_Flag_On_Change;
    if (flag(r::On_Command)) e.Flags |= SNMP_Flag_On_Command;
    if (flag(r::On_Timer)) e.Flags |= SNMP_Flag_On_Timer;
    e.Time = v.Try_Int_Def(r::Time, 0).value_or(0);
    e.IP_Address = Trap_Address(v.Try_Text(r::IP_Address));
  }
  const int position = read ? int{r::Position} : int{w::Position}, bit = read ? int{r::Bit} : int{w::Bit};
  const int num_bits = read ? int{r::NumBits} : int{w::NumBits};
  e.Position = v.Fit_Col<uint16_t>(v.Try_Int_Def(position, 0).value_or(0), position);
  e.Bit = v.Fit_Col<uint16_t>(v.Try_Int_Def(bit, 0).value_or(0), bit);
  // A text's length is given in bytes; the field holds bits.
  const int64_t n = v.Try_Int_Def(num_bits, 1).value_or(0);
  e.NumBits = v.Fit_Col<uint16_t>(is_int ? n : n * 8, num_bits);
  e.Description = Text_Field(v.Try_Text(read ? r::Description : w::Description));
  const auto conversion = v.Try_Text(read ? r::Conversion : w::Conversion);
  e.Conversion = conversion ? Str_To_SNMP_Conversion(*conversion) : 0;
  return e;
}

}  // namespace

void Clear_SNMP_Tables(SNMP_Tables& tables) { tables = SNMP_Tables{}; }

SNMP_Tables Read_SNMP_Trap(const std::string& path) {
  SNMP_Tables out;
  Clear_SNMP_Tables(out);
  const rules::Editor_Def& def = iiot::SNMP_Trap_Def();
  const rules::Rule_File file = Read_Build_Rule_File(def, path);
  if (file.status == rules::Rule_File::Status::No_File) return out;
  for (size_t t = 0; t < def.tables.size(); ++t) {
    const rules::Table_Def& table = def.tables[t];
    if (!file.section_found[t]) throw Image_Error(Stop(path, "has no element " + table.section));
    const std::vector<rules::Raw_Row>& rows = file.tables[t];
    const size_t enabled = static_cast<size_t>(std::count_if(rows.begin(), rows.end(), iiot::SNMP_Row_Enabled));
    if (enabled > SNMP_Table_Entries)
      throw Image_Error(Stop(path, "holds " + std::to_string(enabled) + " enabled objects in " + table.section +
                                       "; the gateway takes at most " + std::to_string(SNMP_Table_Entries)));
    const bool read = t == iiot::SNMP_Read_Table;
    auto& entries = read ? out.read : out.write;
    uint32_t& count = read ? out.read_count : out.write_count;
    for (size_t i = 0; i < rows.size(); ++i) {
      if (!iiot::SNMP_Row_Enabled(rows[i])) continue;
      entries[count++] = Read_Object(Rule_Values(path, static_cast<int>(i), table, rows[i], table.section), read);
    }
  }
  return out;
}

uint32_t Write_SNMP_Tables(const SNMP_Tables& tables, uint32_t offset, std::vector<uint8_t>& buffer,
                           uint32_t limit) {
  LE_Writer w(buffer, offset, limit, "SNMP object tables");
  w.Room(SNMP_Both_Tables_Size);
  for (const auto* table : {&tables.read, &tables.write})
    for (const TSNMP_Object& e : *table) {
      w.U16(e.Position);
      w.U16(e.Bit);
      w.U16(e.NumBits);
      w.U8(e.Conversion);
      w.U8(e.Flags);
      w.U32(static_cast<uint32_t>(e.Time));
      for (uint8_t b : e.Community_Name) w.U8(b);
      for (uint8_t b : e.Description) w.U8(b);
      w.U32(e.IP_Address);
    }
  return w.Offset();
}

}  // namespace image
