#include "image/Modbus_Section.h"

#include <utility>

#include "fieldbus/Modbus_Rules.h"
#include "image/Image_Error.h"
#include "image/Rule_Values.h"
#include "rules/Rule_Frame.h"
#include "common/UConverters.h"
#include "common/UValue_Domain.h"
#include "common/UValue_Range.h"

namespace image {

namespace {

// The columns of one row kind in its editor's table (-1: the table has none).
struct Kind_Cols {
  int ip, port, slave, type, address, npoint, poll, on_change, max_error, position, bit, swap, swap_word, topic;
};
const Kind_Cols& Cols_Of(bool tcp, bool write) {
  namespace rr = fieldbus::modbus_read;
  namespace rw = fieldbus::modbus_write;
  namespace tr = fieldbus::modbus_tcp_read;
  namespace tw = fieldbus::modbus_tcp_write;
  // ip, port, slave, type, address, npoint, poll, on_change, max_error, position, bit, swap, swap_word, topic
  static const Kind_Cols rtu_read = {-1, -1, rr::Slave_ID, rr::Type, rr::Address, rr::NPoint, rr::PollTime, -1,
                                     rr::MaxError, rr::Position, rr::Bit, rr::Swap, rr::SwapWord, rr::Topic};
  static const Kind_Cols rtu_write = {-1, -1, rw::Slave_ID, rw::Type, rw::Address, rw::NPoint, rw::PollTime,
                                      rw::OnChange, rw::MaxError, rw::Position, rw::Bit, rw::Swap, rw::SwapWord, -1};
  static const Kind_Cols tcp_read = {tr::IP_Address, tr::Port, tr::Slave_ID, tr::Type, tr::Address, tr::NPoint,
                                     tr::PollTime, -1, tr::MaxError, tr::Position, tr::Bit, tr::Swap, -1, tr::Topic};
  static const Kind_Cols tcp_write = {tw::IP_Address, tw::Port, tw::Slave_ID, tw::Type, tw::Address, tw::NPoint,
                                      tw::PollTime, -1, tw::MaxError, tw::Position, tw::Bit, tw::Swap, -1, -1};
  return tcp ? (write ? tcp_write : tcp_read) : (write ? rtu_write : rtu_read);
}

// Index_Topic, which no editor lets the user give (the RTU read file always
// holds -1, "no topic", as the editor writes it whatever it loaded), as the
// row is saved: a topic index, -1 for none; none saved (the other tables) 0.
const Value_Domain& Topic_Domain() {
  static const Value_Domain d = Whole_Field<uint16_t>().Keep({-1}).Default(0);
  return d;
}

uint16_t Index_Topic_Of(const Rule_Values& v, int col) {
  const std::optional<std::string> text = col < 0 ? std::nullopt : v.Try_Text(col);
  const Domain_Read r = Read_Domain(Topic_Domain(), text);
  if (!r.ok()) v.Fail(col);
  return static_cast<uint16_t>(r.number);
}

uint8_t Function_Code(const std::string& type, bool write, uint32_t npoint) {
  const std::string t = Upper_Case(type);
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

// The data bytes of `npoint` coils (codes 1, 2, 5, 15) or registers; the
// declared counts (at most 2000 bits, 125 registers) keep them within 8 bits.
uint8_t Data_Bytes(uint8_t code, uint16_t npoint) {
  const bool bits = code == 1 || code == 2 || code == 5 || code == 15;
  return static_cast<uint8_t>(bits ? (npoint + 7) / 8 : 2 * npoint);
}

// Conversion and Operation of an RTU row, from attributes of an older form
// of the file that the editor keeps where they were given (from column
// `float_conv` on), each as the value the editor took (its box or item; a
// text that is none was refused).
void Read_Conversion(const Rule_Values& v, int float_conv, TModbus_Request& e) {
  namespace older = fieldbus::modbus_older;
  e.Conversion = 0;
  const auto is_float = v.Try_Text(float_conv + older::Float_Conv);
  if (is_float && *is_float == "Y") {
    e.Conversion = 2;
    e.Operation = Modbus_Operation_Code(v.Try_Text(float_conv + older::Operation).value_or("NONE"));
    const auto endian = v.Try_Text(float_conv + older::Endian);
    if (!endian)
      e.Conversion = 0;
    else if (*endian == "LITTLE")
      e.Conversion |= 1;
  }
  const auto is_signed = v.Try_Text(float_conv + older::Signed);
  if (is_signed && *is_signed == "Y") e.Conversion |= 4;
}

// One taken row: every value through its column's declaration (the editor's
// OK checks the same), the last byte of its data within the table's memory.
TModbus_Request Read_Request(const Rule_Values& v, const rules::Limits& limits, bool tcp,
                             fieldbus::Modbus_Table table) {
  const bool write = table == fieldbus::Write_Table;
  const Kind_Cols& k = Cols_Of(tcp, write);
  TModbus_Request e;
  const std::string type = v.Chosen(k.type);
  if (tcp) {
    e.IP_Address = static_cast<uint32_t>(v.Read(k.ip).number);
    e.Port = v.Whole_As<uint16_t>(k.port);
  }
  e.Slave_ID = v.Whole_As<uint8_t>(k.slave);
  e.NPoint = v.Whole_As<uint16_t>(k.npoint);
  e.Address = v.Whole_As<uint16_t>(k.address);
  e.PollTime = v.Whole_As<uint32_t>(k.poll);
  e.MaxError = v.Whole_As<uint32_t>(k.max_error);
  e.Position = v.Whole_As<uint16_t>(k.position);
  e.Bit = v.Whole_As<uint16_t>(k.bit);
  const int64_t last = fieldbus::Request_Last_Byte(fieldbus::Is_Request_Bit_Type(table, type), e.Position, e.NPoint,
                                                   e.Bit);
  const int64_t memory = limits.at(fieldbus::Request_Memory(table));
  if (last >= memory) v.Fit_Derived<uint16_t>(last, "the last byte of its data", 0, memory - 1);
  // The TCP write file has no topic.
  if (!(tcp && write)) e.Index_Topic = Index_Topic_Of(v, k.topic);
  e.Function_Code = Function_Code(type, write, e.NPoint);
  if (!write || tcp) e.Data_Bytes = Data_Bytes(e.Function_Code, e.NPoint);
  if (!tcp) Read_Conversion(v, write ? fieldbus::modbus_write::Float_Conv : fieldbus::modbus_read::Float_Conv, e);
  const bool on_change = k.on_change >= 0 && v.Flag(k.on_change);
  const bool swap = v.Flag(k.swap);
  const bool swap_word = k.swap_word >= 0 && v.Flag(k.swap_word);
  e.Request_Flags = static_cast<uint8_t>((on_change ? 1 : 0) | (swap ? 4 : 0) | (swap_word ? 8 : 0));
  return e;
}

Modbus_Requests Read_Requests(const rules::Editor_Def& def, const std::string& path, bool tcp) {
  Modbus_Requests out;
  const rules::Limits limits = rules::Read_Limits(def);
  const Build_Rule_File file = Read_Build_Rule_File(def, path, limits);
  for (size_t t = 0; t < file.tables.size(); ++t) {
    const rules::Table_Def& table = def.tables[t];
    const auto kind = static_cast<fieldbus::Modbus_Table>(t);
    for (const rules::Rule_Row& rule : file.tables[t]) {
      const Rule_Values v(path, rule, table, &limits);
      if (!v.Enabled()) continue;
      if (out.count == Modbus_Entries)
        throw Image_Error("The project file \"" + path + "\" holds more than " + std::to_string(Modbus_Entries) +
                          " enabled Modbus requests; the request table has room for " +
                          std::to_string(Modbus_Entries) + ".");
      out.entries[out.count++] = Read_Request(v, limits, tcp, kind);
    }
  }
  return out;
}

}  // namespace

uint8_t Modbus_Operation_Code(const std::string& text) {
  const std::vector<std::string>& codes = fieldbus::Modbus_Operations();
  const std::string t = Upper_Case(text);
  for (size_t i = 0; i < codes.size(); ++i)
    if (t == codes[i]) return static_cast<uint8_t>(i);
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
