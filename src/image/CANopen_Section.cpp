/*
 * Builds the CANopen tables of a gateway image from three editor files: SDO server, SDO client and
 * PDO, each with a read (receive) and a write (transmit) section. Load reads a file and rejects
 * any section with more rows than the capacity it is given (512, 256 or 128). Read_Section then
 * turns each row, read through its column declarations, into one TCANopen_Object through a fill
 * callback that sets every field. Read_CANopen_Files runs the three readers in turn into one
 * CANopen_Tables, and Write_CANopen_Tables writes the six arrays back to back, 32 bytes per slot,
 * unused slots included.
 */
#include "image/CANopen_Section.h"

#include "fieldbus/CANopen_Rules.h"
#include "image/Image_Error.h"
#include "image/Rule_Values.h"
#include "rules/Rule_Frame.h"

namespace image {

namespace {

std::string Stop(const std::string& path, const std::string& what) {
  return "The project file \"" + path + "\" " + what + ".";
}

// The rules of both sections of a file, checked for the room of their
// tables; none for a missing file.
struct Sections {
  Build_Rule_File file;
};

// Every section is checked before any row is read, so an oversized section stops the build with
// its name and row count; an empty path returns a Sections with a default-constructed file.
Sections Load(const rules::Editor_Def& def, const std::string& path, const rules::Limits& limits, size_t capacity) {
  Sections s;
  if (path.empty()) return s;
  s.file = Read_Build_Rule_File(def, path, limits);
  for (size_t t = 0; t < s.file.tables.size(); ++t) {
    const std::string& section = def.tables[t].section;
    if (s.file.tables[t].size() > capacity)
      throw Image_Error(Stop(path, "holds " + std::to_string(s.file.tables[t].size()) + " rules in " + section +
                                       "; its CANopen table has room for " + std::to_string(capacity)));
  }
  return s;
}

// Column `col` read where its declaration applies, stored in a field of
// type F; `unused` where the declaration does not apply (a data byte beyond
// the length).
template <class F>
F Declared_Or(const Rule_Values& v, int col, F unused) {
  return v.Whole_As_Or<F>(col, unused);
}

// The data-byte positions of an SDO: byte 1 in word 4, byte 2 for 2 bytes or
// more, bytes 3 and 4 for 4 bytes; every other word 0.
void SDO_Positions(const Rule_Values& v, int b1, TCANopen_Object& e) {
  // Clearing first leaves words 0 to 3 at 0 in every SDO entry.
  e.position.fill(0);
  for (int k = 0; k < 4; ++k) e.position[static_cast<size_t>(4 + k)] = Declared_Or<uint16_t>(v, b1 + k, 0);
}

template <size_t N, class Fill>
void Read_Section(const Sections& s, const rules::Editor_Def& def, const rules::Limits& limits, int table,
                  const std::string& path, std::array<TCANopen_Object, N>& out, uint32_t& count, Fill fill) {
  // count restarts at 0, so a missing file gives an empty table and the rows fill it densely from
  // entry 0 in file order.
  count = 0;
  if (!s.file.exists) return;
  const rules::Table_Def& t = def.tables[static_cast<size_t>(table)];
  for (const rules::Rule_Row& rule : s.file.tables[static_cast<size_t>(table)]) {
    const Rule_Values v(path, rule, t, &limits);
    // A fresh entry per row; fill sets each of its fields, so nothing carries over from the row
    // before.
    TCANopen_Object e;
    fill(v, e);
    out[count++] = e;
  }
}

void Read_Server(const std::string& path, CANopen_Tables& out) {
  using namespace fieldbus::sdo_server;
  const rules::Editor_Def& def = fieldbus::SDO_Server_Def();
  const rules::Limits limits = rules::Read_Limits(def);
  const Sections s = Load(def, path, limits, 512);
  // One lambda serves both passes: it captures write by reference, so the read pass stores options
  // 0 and the write pass 1.
  for (const bool write : {false, true}) {
    auto fill = [&](const Rule_Values& v, TCANopen_Object& e) {
      e.cob_id = 0;
      e.index = v.Whole_As<uint16_t>(Index);
      e.subindex = v.Whole_As<uint8_t>(SubIndex);
      e.node_id = 0;
      e.time = 0;
      e.length = v.Whole_As<uint8_t>(NByte);
      SDO_Positions(v, B1, e);
      e.options = write ? 1 : 0;
    };
    if (write)
      Read_Section(s, def, limits, fieldbus::SDO_Write_Table, path, out.sdo_server_write, out.counts.sdo_server_write,
                   fill);
    else
      Read_Section(s, def, limits, fieldbus::SDO_Read_Table, path, out.sdo_server_read, out.counts.sdo_server_read,
                   fill);
  }
}

void Read_Client(const std::string& path, CANopen_Tables& out) {
  const rules::Editor_Def& def = fieldbus::SDO_Client_Def();
  const rules::Limits limits = rules::Read_Limits(def);
  // The client file's sections take at most 256 rows each.
  const Sections s = Load(def, path, limits, 256);
  // Both tables share the columns up to Poll_Time.
  using namespace fieldbus::sdo_client_read;
  // The shared columns must keep equal numbers, so common can read write rows with the read
  // table's names; moving a write column breaks the build here.
  static_assert(int(fieldbus::sdo_client_write::Poll_Time) == int(Poll_Time) &&
                int(fieldbus::sdo_client_write::NByte) == int(NByte));
  auto common = [](const Rule_Values& v, TCANopen_Object& e) {
    e.cob_id = 0;
    e.index = v.Whole_As<uint16_t>(Index);
    e.subindex = v.Whole_As<uint8_t>(SubIndex);
    e.node_id = v.Whole_As<uint8_t>(Device_ID);
    e.time = v.Whole_As<uint32_t>(Poll_Time);
    e.length = v.Whole_As<uint8_t>(NByte);
  };
  Read_Section(s, def, limits, fieldbus::SDO_Read_Table, path, out.sdo_client_read, out.counts.sdo_client_read,
               [&](const Rule_Values& v, TCANopen_Object& e) {
                 common(v, e);
                 SDO_Positions(v, B1, e);
                 e.options = 0;
               });
  Read_Section(s, def, limits, fieldbus::SDO_Write_Table, path, out.sdo_client_write, out.counts.sdo_client_write,
               [&](const Rule_Values& v, TCANopen_Object& e) {
                 common(v, e);
                 SDO_Positions(v, fieldbus::sdo_client_write::B1, e);
                 // options 1 marks a client write, 3 a client write on change.
                 e.options = v.Flag(fieldbus::sdo_client_write::On_Change) ? 3 : 1;
               });
}

void Read_PDO(const std::string& path, CANopen_Tables& out) {
  const rules::Editor_Def& def = fieldbus::PDO_Def();
  const rules::Limits limits = rules::Read_Limits(def);
  // Each PDO section takes at most 128 rows.
  const Sections s = Load(def, path, limits, 128);
  using namespace fieldbus::pdo_receive;
  // Data bytes beyond the Dimension get position 0.
  auto frame = [](const Rule_Values& v, int time_col, TCANopen_Object& e) {
    e.cob_id = v.Whole_As<uint32_t>(COBID);
    e.index = 0;
    e.subindex = 0;
    e.node_id = 0;
    e.time = v.Whole_As<uint32_t>(time_col);
    e.length = v.Whole_As<uint8_t>(Dimension);
    // All 8 data-byte words are read; a byte the declaration does not cover gets 0.
    for (int k = 0; k < 8; ++k) e.position[static_cast<size_t>(k)] = Declared_Or<uint16_t>(v, B1 + k, 0);
  };
  Read_Section(s, def, limits, fieldbus::Receive_PDO_Table, path, out.receive_pdo, out.counts.receive_pdo,
               [&](const Rule_Values& v, TCANopen_Object& e) {
                 // A receive PDO takes its time from TimeOut, a transmit PDO from Send_Time;
                 // options is 0 for receive, 1 or 3 (On_Change) for transmit.
                 frame(v, TimeOut, e);
                 e.options = 0;
               });
  Read_Section(s, def, limits, fieldbus::Transmit_PDO_Table, path, out.transmit_pdo, out.counts.transmit_pdo,
               [&](const Rule_Values& v, TCANopen_Object& e) {
                 frame(v, fieldbus::pdo_transmit::Send_Time, e);
                 e.options = v.Flag(fieldbus::pdo_transmit::On_Change) ? 3 : 1;
               });
}

template <size_t N>
void Write_Table(const std::array<TCANopen_Object, N>& table, LE_Writer& w) {
  // Every slot of the array is written, filled or not, 32 bytes each: cob_id, index, subindex,
  // node_id, time, the 8 position words, length, options and two zero bytes.
  for (const TCANopen_Object& e : table) {
    w.U32(e.cob_id);
    w.U16(e.index);
    w.U8(e.subindex);
    w.U8(e.node_id);
    w.U32(e.time);
    for (uint16_t p : e.position) w.U16(p);
    w.U8(e.length);
    w.U8(e.options);
    w.U16(0);
  }
}

}  // namespace

// The files are read server, client, then PDO; each fills only its own tables, and an error in any
// of them throws before a result is returned.
CANopen_Tables Read_CANopen_Files(const std::string& sdo_server_path, const std::string& sdo_client_path,
                                  const std::string& pdo_path) {
  CANopen_Tables out;
  Read_Server(sdo_server_path, out);
  Read_Client(sdo_client_path, out);
  Read_PDO(pdo_path, out);
  return out;
}

uint32_t Write_CANopen_Tables(const CANopen_Tables& tables, uint32_t offset, std::vector<uint8_t>& buffer,
                              uint32_t limit) {
  LE_Writer w(buffer, offset, limit, "CANopen tables");
  // The six tables are written in this fixed order, one right after another from offset.
  w.Room(CANopen_Section_Size);
  Write_Table(tables.sdo_server_read, w);
  Write_Table(tables.sdo_server_write, w);
  Write_Table(tables.sdo_client_read, w);
  Write_Table(tables.sdo_client_write, w);
  Write_Table(tables.receive_pdo, w);
  Write_Table(tables.transmit_pdo, w);
  return w.Offset();
}

}  // namespace image
