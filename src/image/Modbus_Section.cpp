#include "image/Modbus_Section.h"

#include <utility>

#include "fieldbus/Modbus_Rules.h"
#include "image/Image_Error.h"
#include "image/Rule_Values.h"
#include "rules/Rule_Frame.h"
#include "common/UConverters.h"

namespace image {

namespace {

// What the readers take from a row. The attributes of the fields that are
// columns of the editors are named by the descriptors; the conversion fields
// (Float_Conv, Operation, Endian, Signed) are written by no editor.
enum Field { Enable, IP_Address, Port, Slave_ID, NPoint, Address, PollTime, MaxError, Position, Bit, Index_Topic,
             OnChange, Swap, SwapWord, Type, Float_Conv, Operation, Endian, Signed, Field_Count };

// Row kinds: the columns of both tables.
enum Kind { RTU_Read, RTU_Write, TCP_Read, TCP_Write, Kind_Count };

// How a field is read for a row kind.
enum class Conv : uint8_t {
  Zero,    // not read: 0
  Int,     // integer
  Int64,   // 64-bit integer in a 32-bit field
  Ip,      // dotted IPv4 address
  Upper,   // flag "Y" upper-cased
  Exact    // flag "Y" exact
};
struct Guard {
  Conv conv = Conv::Zero;
  bool guarded = false;  // a read failure gives `def`; unguarded it stops the build
  int32_t def = 0;
};
constexpr Guard Z{};
constexpr Guard U(Conv c) { return {c, false, 0}; }
constexpr Guard G(Conv c, int32_t def = 0) { return {c, true, def}; }

// The guard table: field x row kind -> conversion and default, in the order
// the fields are read (NPoint before Type, which write rows need).
struct Field_Guards {
  Field field;
  Guard by_kind[Kind_Count];  // RTU read, RTU write, TCP read, TCP write
};
constexpr Conv I = Conv::Int, L = Conv::Int64;
const Field_Guards Guards[] = {
    {IP_Address, {Z, Z, U(Conv::Ip), U(Conv::Ip)}},
    {Port, {Z, Z, G(I, 502), G(I, 502)}},
    {Slave_ID, {U(I), U(I), U(I), U(I)}},
    {NPoint, {U(I), U(I), U(I), U(I)}},
    {Address, {U(I), U(I), U(I), U(I)}},
    {PollTime, {U(L), U(L), U(L), G(L)}},
    {MaxError, {U(L), U(L), U(L), G(L)}},
    {Position, {G(I), U(I), G(I), U(I)}},
    // Write rows: as read rows (the editors ask a Start Bit only of bit types).
    {Bit, {G(I), G(I), G(I), G(I)}},
    {Index_Topic, {G(I), G(I), G(I), Z}},
    {OnChange, {Z, U(Conv::Upper), Z, Z}},
    {Swap, {G(Conv::Upper), G(Conv::Upper), G(Conv::Exact), G(Conv::Upper)}},
    {SwapWord, {G(Conv::Upper), G(Conv::Upper), Z, Z}},
};

// The descriptor column of each field per kind (-1: no column).
int Column_Of(Kind kind, Field f) {
  namespace rr = fieldbus::modbus_read;
  namespace rw = fieldbus::modbus_write;
  namespace tr = fieldbus::modbus_tcp_read;
  namespace tw = fieldbus::modbus_tcp_write;
  static const int cols[Field_Count][Kind_Count] = {
      {rr::Enable, rw::Enable, tr::Enable, tw::Enable},
      {-1, -1, tr::IP_Address, tw::IP_Address},
      {-1, -1, tr::Port, tw::Port},
      {rr::Slave_ID, rw::Slave_ID, tr::Slave_ID, tw::Slave_ID},
      {rr::NPoint, rw::NPoint, tr::NPoint, tw::NPoint},
      {rr::Address, rw::Address, tr::Address, tw::Address},
      {rr::PollTime, rw::PollTime, tr::PollTime, tw::PollTime},
      {rr::MaxError, rw::MaxError, tr::MaxError, tw::MaxError},
      {rr::Position, rw::Position, tr::Position, tw::Position},
      {rr::Bit, rw::Bit, tr::Bit, tw::Bit},
      {rr::Topic, -1, -1, -1},
      {-1, rw::OnChange, -1, tw::OnChange},
      {rr::Swap, rw::Swap, tr::Swap, tw::Swap},
      {rr::SwapWord, rw::SwapWord, tr::SwapWord, tw::SwapWord},
      {rr::Type, rw::Type, tr::Type, tw::Type},
      {-1, -1, -1, -1},
      {-1, -1, -1, -1},
      {-1, -1, -1, -1},
      {-1, -1, -1, -1},
  };
  return cols[f][kind];
}

// The attribute names of the fields: the descriptors' where they have the
// column, else the older conversion attributes.
std::string Attribute_Of(Field f) {
  static const char* const own[Field_Count] = {"Enable",    "IP_Address", "Port",     "Slave_ID", "NPoint",
                                               "Address",   "PollTime",   "MaxError", "Position", "Bit",
                                               "Index_Topic", "OnChange", "Swap",     "SwapWord", "Type",
                                               "Float_Conv", "Operation", "Endian",   "Signed"};
  const rules::Editor_Def* defs[] = {&fieldbus::ModbusM_Def(), &fieldbus::ModbusTCPM_Def()};
  for (int k = 0; k < Kind_Count; ++k) {
    const int col = Column_Of(static_cast<Kind>(k), f);
    const rules::Table_Def& t = defs[k / 2]->tables[static_cast<size_t>(k % 2)];
    if (col >= 0 && !t.columns[static_cast<size_t>(col)].attribute.empty())
      return t.columns[static_cast<size_t>(col)].attribute;
  }
  return own[f];
}

// The reader's vocabulary: one column per field.
const rules::Table_Def& Field_Table() {
  static const rules::Table_Def t = [] {
    rules::Table_Def d;
    for (int f = 0; f < Field_Count; ++f) d.columns.push_back(rules::Text_Col(Attribute_Of(Field(f)), 0, 0, 0));
    return d;
  }();
  return t;
}

// A row's values by field.
rules::Raw_Row Field_Row(const rules::Raw_Row& raw) {
  const rules::Table_Def& t = Field_Table();
  rules::Raw_Row row;
  for (const rules::Column_Def& c : t.columns) row.values.push_back(raw.Attribute(c.attribute));
  return row;
}

// a.b.c.d from `col`: each part before a dot, the last after the third,
// trimmed and read as an integer; a part that is no byte stops the build.
std::optional<uint32_t> Parse_IP(const Rule_Values& v, int col, const std::string& text) {
  static const char* const part_names[4] = {"part 1", "part 2", "part 3", "part 4"};
  std::string rest = text;
  uint32_t ip = 0;
  for (int part = 0; part < 4; ++part) {
    std::string piece = rest;
    if (part < 3) {
      const size_t dot = rest.find('.');
      if (dot == std::string::npos) return std::nullopt;
      piece = rest.substr(0, dot);
      rest.erase(0, dot + 1);
    }
    const auto n = Parse_Int(Trim(piece));
    if (!n) return std::nullopt;
    ip = ip << 8 | v.Fit_Part<uint8_t>(*n, col, part_names[part]);
  }
  return ip;
}

// The value of field `f` after its guard (flags as 0/1).
uint32_t Read_Field(const Rule_Values& v, const Guard& g, Field f) {
  std::optional<uint32_t> value;
  switch (g.conv) {
    case Conv::Zero: return 0;
    case Conv::Int:
      if (const auto n = v.Try_Int(f)) value = static_cast<uint32_t>(*n);
      break;
    case Conv::Int64: value = v.Try_Int64_As<uint32_t>(f); break;
    case Conv::Ip:
      if (const auto t = v.Try_Text(f)) value = Parse_IP(v, f, *t);
      break;
    case Conv::Upper:
      if (const auto b = v.Try_Flag_Upper(f)) value = *b ? 1 : 0;
      break;
    case Conv::Exact: value = v.Flag_Exact(f) ? 1 : 0; break;
  }
  if (value) return *value;
  if (g.guarded) return static_cast<uint32_t>(g.def);
  v.Fail(f);
}

uint8_t Function_Code(const std::string& type, bool write, uint32_t npoint) {
  const std::string t = Upper_Case(type);  // not trimmed
  if (!write) {
    if (t == "COIL STATUS") return 1;
    if (t == "INPUT STATUS") return 2;
    if (t == "HOLDING REGISTER") return 3;
    if (t == "INPUT REGISTER") return 4;
    return 0;
  }
  if (t == "COIL STATUS") return npoint == 1 ? 5 : 15;
  if (t == "HOLDING REGISTER") return npoint == 1 ? 6 : 16;
  return 0;
}

// The data bytes of `npoint` coils (codes 1, 2, 5, 15) or registers: a
// count whose bytes the 8-bit field cannot hold stops the build.
uint8_t Data_Bytes(const Rule_Values& v, uint8_t code, uint16_t npoint) {
  const bool bits = code == 1 || code == 2 || code == 5 || code == 15;
  const int64_t max = bits ? 255 * 8 : 255 / 2;
  v.Fit_Col<uint16_t>(npoint, NPoint, {}, 0, max);
  return static_cast<uint8_t>(bits ? (npoint + 7) / 8 : 2 * npoint);
}

// Conversion and Operation of an RTU row.
void Read_Conversion(const Rule_Values& v, TModbus_Request& e) {
  e.Conversion = 0;
  const auto is_float = v.Try_Text(Float_Conv);
  if (is_float && Upper_Case(*is_float) == "Y") {
    e.Conversion = 2;
    e.Operation = Modbus_Operation_Code(v.Try_Text(Operation).value_or("NONE"));
    const auto endian = v.Try_Text(Endian);
    if (!endian)
      e.Conversion = 0;
    else if (Upper_Case(*endian) == "LITTLE")
      e.Conversion |= 1;
  }
  if (v.Try_Flag_Upper(Signed).value_or(false)) e.Conversion |= 4;
}

bool Taken(const rules::Raw_Row& row, bool tcp) {
  const auto& enable = row.At(Enable);
  if (!tcp) return enable && *enable == "Y";
  return !enable || Upper_Case(Trim(*enable)) == "Y";
}

Modbus_Requests Read_Requests(const rules::Editor_Def& def, const std::string& path, bool tcp) {
  Modbus_Requests out;
  const rules::Rule_File file = Read_Build_Rule_File(def, path);
  if (file.status == rules::Rule_File::Status::No_File) return out;
  for (size_t t = 0; t < def.tables.size(); ++t) {
    const rules::Table_Def& table = def.tables[t];
    if (!file.section_found[t])
      throw Image_Error("The project file \"" + path + "\" has no section " + table.section +
                        ". No configuration image was written.");
    const bool write = t == fieldbus::Write_Table;
    const Kind kind = static_cast<Kind>((tcp ? TCP_Read : RTU_Read) + (write ? 1 : 0));
    const std::vector<rules::Raw_Row>& rows = file.tables[t];
    for (size_t i = 0; i < rows.size(); ++i) {
      const rules::Raw_Row row = Field_Row(rows[i]);
      if (!Taken(row, tcp)) continue;
      if (out.count == Modbus_Entries)
        throw Image_Error("The project file \"" + path + "\" holds more than " + std::to_string(Modbus_Entries) +
                          " enabled Modbus requests; the request table has room for " +
                          std::to_string(Modbus_Entries) + ". No configuration image was written.");
      const Rule_Values v(path, static_cast<int>(i), Field_Table(), row, table.section);
      uint32_t f[Field_Count] = {};
      for (const Field_Guards& g : Guards) f[g.field] = Read_Field(v, g.by_kind[kind], g.field);
      TModbus_Request& e = out.entries[out.count++];
      e.IP_Address = f[IP_Address];
      // The integer fields as read (f holds them as 32-bit patterns).
      const auto field = [&](Field x) { return int64_t{static_cast<int32_t>(f[x])}; };
      e.Port = v.Fit_Col<uint16_t>(field(Port), Port);
      e.Slave_ID = v.Fit_Col<uint8_t>(field(Slave_ID), Slave_ID);
      e.NPoint = v.Fit_Col<uint16_t>(field(NPoint), NPoint);
      e.Address = v.Fit_Col<uint16_t>(field(Address), Address);
      e.PollTime = f[PollTime];
      e.MaxError = f[MaxError];
      e.Position = v.Fit_Col<uint16_t>(field(Position), Position);
      e.Bit = v.Fit_Col<uint16_t>(field(Bit), Bit);
      // -1: the RTU read file's "no topic".
      e.Index_Topic = v.Fit_Col<uint16_t>(field(Index_Topic), Index_Topic, {-1});
      e.Function_Code = Function_Code(v.Text(Type), write, f[NPoint]);
      if (!write || tcp) e.Data_Bytes = Data_Bytes(v, e.Function_Code, e.NPoint);
      if (!tcp) Read_Conversion(v, e);
      e.Request_Flags = static_cast<uint8_t>((f[OnChange] ? 1 : 0) | (f[Swap] ? 4 : 0) | (f[SwapWord] ? 8 : 0));
    }
  }
  return out;
}

}  // namespace

uint8_t Modbus_Operation_Code(const std::string& text) {
  static const char* const codes[] = {"NONE",    ": 10",  ": 100",  ": 1000", ": 10000", "X 10",    "X 100",  "X 1000",
                                      "X 10000", ": 256", "X 256",  ": 0.08", "X 0.08",  ": 0.008", "X 0.008"};
  const std::string t = Upper_Case(text);
  for (uint8_t i = 0; i < sizeof codes / sizeof *codes; ++i)
    if (t == codes[i]) return i;
  return 0;
}

Modbus_Requests Read_ModbusM_SetAccess(const std::string& path) {
  return Read_Requests(fieldbus::ModbusM_Def(), path, false);
}

Modbus_Requests Read_ModbusTCPM_SetAccess(const std::string& path) {
  return Read_Requests(fieldbus::ModbusTCPM_Def(), path, true);
}

uint32_t Write_Modbus_Table(const Modbus_Requests& requests, uint32_t offset, std::vector<uint8_t>& buffer,
                            uint32_t limit) {
  LE_Writer w(buffer, offset, limit, "Modbus request table");
  w.Room(Modbus_Entries * Modbus_Entry_Size);
  for (const TModbus_Request& e : requests.entries) {
    w.U16(e.Position);
    w.U16(e.Bit);
    w.U32(e.PollTime);
    w.U8(e.Slave_ID);
    w.U8(e.Function_Code);
    w.U16(e.Address);
    w.U16(e.NPoint);
    w.U16(e.Port);
    w.U32(e.IP_Address);
    w.U16(e.Index_Topic);
    w.U16(0);
    w.U32(e.MaxError);
    w.U8(e.Conversion);
    w.U8(e.Operation);
    w.U8(e.Data_Bytes);
    w.U8(e.Request_Flags);
  }
  return w.Offset();
}

}  // namespace image
