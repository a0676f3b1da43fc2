// Every declared column of every rule file that the image or an export
// reads, walked with the same probe values: the editor's OK refuses exactly
// what the build refuses, and every value that passes reaches the build as
// typed (a blank as its declared value). The walk is driven by the
// declarations (rules::Column_Def::domains): a column declared later is
// covered by being declared.
//
// For each declaration of a column, a rule is made that the declaration
// applies to (its cell tests met, every other declared column holding a
// value of its own domain, the table's `Baseline` hook for what no
// declaration says); then the column takes each probe. The editor's verdict
// is the frame's check on OK; the build's is what each reader of the file
// (image section, export) makes of the file the editor would save.

#include <cctype>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/UConverters.h"
#include "common/ULanguage.h"
#include "common/ULocal_Time.h"
#include "common/UValue_Domain.h"
#include "fieldbus/BACnet_Rules.h"
#include "fieldbus/CAN_Rules.h"
#include "fieldbus/CANopen_EDS.h"
#include "fieldbus/CANopen_Rules.h"
#include "fieldbus/Modbus_Rules.h"
#include "fieldbus/UBACnet_EDE_File.h"
#include "iiot/EtherCAT_ESI.h"
#include "iiot/EtherCAT_Rules.h"
#include "iiot/J1939_NMEA_Rules.h"
#include "iiot/MQTT_Rules.h"
#include "iiot/OPC_UA_Client_Check.h"
#include "iiot/OPC_UA_Client_Columns.h"
#include "iiot/OPC_UA_Server_Rules.h"
#include "iiot/SNMP_MIB.h"
#include "iiot/SNMP_Rules.h"
#include "image/BACnet_Section.h"
#include "image/CAN_Section.h"
#include "image/CANopen_Section.h"
#include "image/EtherCAT_Section.h"
#include "image/Image_Error.h"
#include "image/J1939_NMEA_Frames.h"
#include "image/MQTT_Section.h"
#include "image/Modbus_Section.h"
#include "image/OPC_UA_Client_Section.h"
#include "image/OPC_UA_Server_Section.h"
#include "image/SNMP_Tables.h"
#include "rules/Rule_Frame.h"
#include "support/Test_Support.h"

using namespace testsupport;

namespace {

// A reader of a rule file: throws (image::Image_Error, Value_Range_Error)
// when it refuses the file.
using File_Reader = std::function<void(const std::string& path)>;

struct Declared_File {
  const rules::Editor_Def* def;
  std::string file_name;
  // Every reader of the file: the image section, and the export where one reads it.
  std::vector<std::pair<std::string, File_Reader>> readers;
  // Sets, on a rule of table `table`, the cells that no declaration decides
  // but that the table's other checks need (none: nothing to set).
  std::function<void(int table, std::vector<std::string>& cells)> baseline;
};

// ---- The files and their readers ----------------------------------------------------

void Build_MQTT(const std::string& path) {
  image::TMQTT mqtt;
  image::Read_MQTT_Set_Topic(path, mqtt);
  std::vector<uint8_t> bank(0x80000, 0);
  image::Write_MQTT_Section(mqtt, 0xB0000, 0, bank, 0x7FFFF);
}

void Build_CAN(const std::string& rec_path, const std::string& send_path) {
  const image::CAN_Frames frames = image::Read_CAN_Frames(rec_path, send_path);
  std::vector<uint8_t> bank(image::CAN_Entries * image::CAN_Entry_Size, 0);
  image::Write_CAN_Table(frames, 0, bank, static_cast<uint32_t>(bank.size() - 1));
}
void Build_CAN_Receive(const std::string& path) { Build_CAN(path, ""); }
void Build_CAN_Send(const std::string& path) { Build_CAN("", path); }
void Build_CANopen(const std::string& server, const std::string& client, const std::string& pdo) {
  const image::CANopen_Tables tables = image::Read_CANopen_Files(server, client, pdo);
  std::vector<uint8_t> bank(image::CANopen_Section_Size, 0);
  image::Write_CANopen_Tables(tables, 0, bank, static_cast<uint32_t>(bank.size() - 1));
}
void Build_SDO_Server(const std::string& path) { Build_CANopen(path, "", ""); }
void Build_SDO_Client(const std::string& path) { Build_CANopen("", path, ""); }
void Build_PDO(const std::string& path) { Build_CANopen("", "", path); }
// The EDS export of a project with only this PDO file, or only this SDO
// server file: refused as the export refuses it.
void Export_EDS(const std::string& pdo_path, const std::string& sdo_path) {
  const std::string none = pdo_path.empty() ? sdo_path + ".none" : pdo_path + ".none";
  const rules::Rule_File pdo = rules::Read_Rule_File(fieldbus::PDO_Def(), pdo_path.empty() ? none : pdo_path);
  const rules::Rule_File sdo = rules::Read_Rule_File(fieldbus::SDO_Server_Def(), sdo_path.empty() ? none : sdo_path);
  std::string error;
  if (!fieldbus::EDS_Lines(pdo, sdo, Local_Time{2026, 3, 7, 9, 41, 0}, &error, pdo_path, sdo_path))
    throw std::runtime_error(error);
}
void Export_EDS_PDO(const std::string& path) { Export_EDS(path, ""); }
void Export_EDS_SDO(const std::string& path) { Export_EDS("", path); }
// The EtherCAT section from the process data file (no group file) or from
// the group file (no process data file); the ESI export from the process
// data file.
void Build_EtherCAT(const std::string& slave, const std::string& groups) {
  const image::EtherCAT_Objects o = image::Read_EtherCAT_Objects(slave, groups, 0x80000, {});
  std::vector<uint8_t> bank(0x20000, 0);
  image::Write_EtherCAT_Section(o, 0, bank, 0x1FFFF);
}
void Build_EtherCAT_Slave(const std::string& path) { Build_EtherCAT(path, path + ".no_groups.xml"); }
void Build_EtherCAT_Groups(const std::string& path) { Build_EtherCAT(path + ".no_variables.xml", path); }
void Export_ESI(const std::string& path) {
  iiot::ESI_Data data;
  std::string error;
  if (!iiot::Collect_ESI_Data(19, nullptr, "", path, data, error)) throw std::runtime_error(error);
}
// A Length and an Init Value that every type's other checks take: two bytes,
// and "00" (a number, a text of two characters, two hexadecimal digits).
void EtherCAT_Baseline(int table, std::vector<std::string>& cells) {
  cells[iiot::ecat_stm::Length] = "2";
  if (table == iiot::Slave_To_Master) cells[iiot::ecat_stm::InitValue] = "00";
}
// The J1939 (`j1939`) or NMEA 2000 frame tables from a receive (`rec`) or
// send file, written as the bank holds them.
void Build_Frames(bool j1939, bool rec, const std::string& path) {
  image::Frame_Inputs in;
  (rec ? in.rec_file : in.send_file) = path;
  const image::Frame_Tables tables = j1939 ? image::Read_J1939_Frames(in) : image::Read_NMEA2000_Frames(in);
  std::vector<uint8_t> bank(0x80000, 0);
  image::Write_Frame_Tables(tables, 0, bank, 0x7FFFF);
}
File_Reader Frames_Reader(bool j1939, bool rec) {
  return [j1939, rec](const std::string& path) { Build_Frames(j1939, rec, path); };
}

void Build_SNMP(const std::string& path) {
  const image::SNMP_Tables tables = image::Read_SNMP_Trap(path);
  std::vector<uint8_t> bank(0x80000, 0);
  image::Write_SNMP_Tables(tables, 0, bank, 0x7FFFF);
}

// The MIB export's reading of the file and its check of the names.
void Export_MIB(const std::string& path) {
  iiot::SNMP_MIB_Objects objects;
  if (const auto error = iiot::Collect_SNMP_Objects(path, objects)) throw std::runtime_error(*error);
  if (const auto error = iiot::Check_MIB_Names(objects)) throw std::runtime_error(*error);
}

// A Description the editor's character test takes (a lower-case letter
// first): the declarations say only its length.
void SNMP_Baseline(int table, std::vector<std::string>& cells) {
  cells[static_cast<size_t>(table == iiot::SNMP_Read_Table ? int{iiot::snmp_read::Description}
                                                           : int{iiot::snmp_write::Description})] = "d";
}

void Build_OPC_UA_Server(const std::string& path) {
  image::TOPC_UA_Server server;
  image::Read_OPC_UA_Server(path, 0xB0000, server);
  std::vector<uint8_t> bank(0x80000, 0);
  image::Write_OPC_UA_Server_Section(server, 0, bank, 0x7FFFF);
}

void Build_Modbus(const image::Modbus_Requests& requests) {
  std::vector<uint8_t> bank(0x80000, 0);
  image::Write_Modbus_Table(requests, 0, bank, 0x7FFFF);
}
void Build_ModbusM(const std::string& path) { Build_Modbus(image::Read_ModbusM_SetAccess(path)); }
void Build_ModbusTCPM(const std::string& path) { Build_Modbus(image::Read_ModbusTCPM_SetAccess(path)); }

void Build_BACnet_Objects(const std::string& path) {
  std::vector<uint8_t> bank(0x80000, 0);
  image::Write_BACnet_Objects(image::Read_BACnet_Slave_SetAccess(path, false), false, 0, bank, 0x7FFFF);
}
void Export_BACnet_EDE(const std::string& path) {
  std::string error;
  const auto text = fieldbus::Build_EDE_Text({"1", false}, rules::Read_Rule_File(fieldbus::BACnet_Objects_Def(), path),
                                             path, "P", 5, Local_Time{}, &error);
  if (!text) throw std::runtime_error(error);
}
void Build_BACnet_BDT(const std::string& path) {
  std::vector<uint8_t> bank(0x80000, 0);
  image::Write_BACnet_BDT(image::Read_BACnet_BDT(path), 0, bank, 0x7FFFF);
}

const std::vector<Declared_File>& Declared_Files() {
  static const std::vector<Declared_File> files = {
      {&iiot::MQTT_Set_Topic_Def(), "MQTT_Set_Topic.xml", {{"MQTT section", Build_MQTT}}, nullptr},
      {&fieldbus::CAN_Receive_Def(), "CAN_Rec_Frames.xml", {{"CAN section", Build_CAN_Receive}}, nullptr},
      {&fieldbus::CAN_Send_Def(), "CAN_Send_Frames.xml", {{"CAN section", Build_CAN_Send}}, nullptr},
      {&fieldbus::SDO_Server_Def(),
       "SDO_Server_CANopen.xml",
       {{"CANopen section", Build_SDO_Server}, {"EDS export", Export_EDS_SDO}},
       nullptr},
      {&fieldbus::SDO_Client_Def(), "SDO_Client_CANopen.xml", {{"CANopen section", Build_SDO_Client}}, nullptr},
      {&fieldbus::PDO_Def(), "PDO_CANopen.xml", {{"CANopen section", Build_PDO}, {"EDS export", Export_EDS_PDO}},
       nullptr},
      {&iiot::EtherCAT_Slave_Def(), "EtherCAT_Slave.xml",
       {{"EtherCAT section", Build_EtherCAT_Slave}, {"ESI export", Export_ESI}}, EtherCAT_Baseline},
      {&iiot::EtherCAT_Group_Def(), "EtherCAT_Slave_Group.xml", {{"EtherCAT section", Build_EtherCAT_Groups}},
       nullptr},
      {&iiot::J1939_Receive_Def(), "J1939_Rec_Frames.xml", {{"frame tables", Frames_Reader(true, true)}}, nullptr},
      {&iiot::J1939_Send_Def(), "J1939_Send_Frames.xml", {{"frame tables", Frames_Reader(true, false)}}, nullptr},
      {&iiot::NMEA_Receive_Def(), "NMEA_Rec_Frames.xml", {{"frame tables", Frames_Reader(false, true)}}, nullptr},
      {&iiot::NMEA_Send_Def(), "NMEA_Send_Frames.xml", {{"frame tables", Frames_Reader(false, false)}}, nullptr},
      {&iiot::SNMP_Trap_Def(),
       "SNMP_Trap.xml",
       {{"SNMP object tables", Build_SNMP}, {"SNMP MIB export", Export_MIB}},
       SNMP_Baseline},
      {&iiot::OPC_UA_Server_Def(), "OPC_UA_Server.xml", {{"OPC UA server section", Build_OPC_UA_Server}}, nullptr},
      {&fieldbus::ModbusM_Def(), "ModbusM_SetAccess.xml", {{"Modbus section", Build_ModbusM}}, nullptr},
      {&fieldbus::ModbusTCPM_Def(), "ModbusTCPM_SetAccess.xml", {{"Modbus section", Build_ModbusTCPM}}, nullptr},
      {&fieldbus::BACnet_Objects_Def(),
       "BACnet_Slave_SetAccess.xml",
       {{"BACnet object section", Build_BACnet_Objects}, {"EDE export", Export_BACnet_EDE}},
       nullptr},
      {&fieldbus::BACnet_BDT_Def(), "BACnet_BDT.xml", {{"BACnet broadcast table", Build_BACnet_BDT}}, nullptr},
  };
  return files;
}

// ---- Rules that meet a declaration ----------------------------------------------------

// A value the domain takes (not blank).
std::string Valid_Value(const Value_Domain& d) {
  switch (d.kind) {
    case Domain_Kind::Whole:
      if (!d.only.empty()) return std::to_string(d.only.front());
      if (d.full_u64) return "0";
      return std::to_string(d.min <= 0 && d.max >= 0 ? 0 : d.min);
    case Domain_Kind::Items: return d.items.empty() ? std::string() : d.items.front();
    case Domain_Kind::Text: return "A";
    case Domain_Kind::IP_Address: return "192.0.2.1";
    case Domain_Kind::Guid: return "12345678-9ABC-DEF0-1234-56789ABCDEF0";
    case Domain_Kind::Decimal: return "1";
  }
  return {};
}

bool Same_Upper(const std::string& a, const std::string& b) { return Upper_Case(Trim(a)) == Upper_Case(Trim(b)); }

// A cell text for column `col` that the test `t` holds on.
std::string Meeting(const rules::Table_Def& table, const rules::Cell_Test& t) {
  if (!t.any_of.empty() && !t.negate) return t.any_of.front();
  if (t.any_of.empty()) return std::to_string(t.negate ? t.at_least - 1 : t.at_least);
  // A text that is none of them: an item of the column's own list or domain,
  // else a flag's "N", else empty.
  const rules::Column_Def& c = table.columns.at(static_cast<size_t>(t.col));
  std::vector<std::string> candidates = c.items;
  for (const rules::Column_Domain& d : c.domains) candidates.insert(candidates.end(), d.domain.items.begin(), d.domain.items.end());
  candidates.push_back("N");
  candidates.push_back("");
  for (const std::string& s : candidates)
    if (std::none_of(t.any_of.begin(), t.any_of.end(), [&](const std::string& a) { return Same_Upper(a, s); }))
      return s;
  return "";
}

// Column `col`'s cell in a rule made for another column: a value of its
// applicable domain.
void Fill_Declared(const rules::Table_Def& table, const rules::Limits& limits, std::vector<std::string>& cells,
                   const std::vector<int>& fixed) {
  for (int pass = 0; pass < 3; ++pass)
    for (size_t c = 1; c < table.columns.size(); ++c) {
      const int col = static_cast<int>(c);
      if (std::find(fixed.begin(), fixed.end(), col) != fixed.end()) continue;
      const rules::Column_Domain* d = rules::Domain_At(table, col, cells);
      if (!d) continue;
      const Value_Domain v = rules::Resolved(*d, limits);
      if (!Read_Domain(v, cells[c]).ok() || Trim(cells[c]).empty()) cells[c] = Valid_Value(v);
    }
}

// The cells of a rule of `table` without declarations: the key, Enable "Y",
// flags "N".
std::vector<std::string> Plain_Rule(const rules::Table_Def& table) {
  std::vector<std::string> cells(table.columns.size());
  cells[0] = "1";
  for (size_t c = 1; c < table.columns.size(); ++c) {
    const rules::Column_Def& col = table.columns[c];
    if (col.kind == rules::Col_Kind::Check || col.kind == rules::Col_Kind::Cell_Check) cells[c] = "N";
    if (col.kind == rules::Col_Kind::List && !col.items.empty() && col.domains.empty()) cells[c] = col.items.front();
  }
  if (table.enable_column > 0) cells[static_cast<size_t>(table.enable_column)] = "Y";
  if (table.key_column > 0 && table.columns[static_cast<size_t>(table.key_column)].domains.empty())
    cells[static_cast<size_t>(table.key_column)] = "K";
  return cells;
}

// ---- Probes -------------------------------------------------------------------------

std::vector<std::string> Probes(const Value_Domain& d) {
  std::vector<std::string> p = {"", "abc", "1.5"};
  switch (d.kind) {
    case Domain_Kind::Whole: {
      for (const char* s : {"2147483648", "4294967295", "4294967296", "9223372036854775807", "9223372036854775808",
                            "12345678901234567890", "-1", "0"})
        p.push_back(s);
      if (d.full_u64) {
        p.push_back("18446744073709551615");
        p.push_back("18446744073709551616");
        break;
      }
      auto add = [&](int64_t v) { p.push_back(std::to_string(v)); };
      if (d.min > INT64_MIN) add(d.min - 1);
      add(d.min);
      add(d.max);
      if (d.max < INT64_MAX) add(d.max + 1);
      for (const int64_t v : d.only) {
        add(v);
        add(v + 1);
      }
      for (const int64_t v : d.kept) add(v);
      // The hexadecimal forms, where the column takes them.
      p.push_back("$" + [&] {
        std::ostringstream s;
        s << std::hex << std::uppercase << (d.max > 0 ? d.max : 0);
        return s.str();
      }());
      break;
    }
    case Domain_Kind::Items:
      for (const std::string& item : d.items) {
        p.push_back(item);
        std::string lower = item;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return std::tolower(ch); });
        p.push_back(lower);
      }
      break;
    case Domain_Kind::Text:
      if (d.max_bytes > 0) {
        p.push_back(std::string(d.max_bytes, 'x'));
        p.push_back(std::string(d.max_bytes + 1, 'x'));
        // With a degree sign (two bytes in UTF-8, one stored one byte per
        // character): as long as the measure takes, and one more.
        const std::string degree = "\xC2\xB0";
        const size_t rest = d.max_bytes - Text_Length(d.measure, degree);
        p.push_back(degree + std::string(rest, 'x'));
        p.push_back(degree + std::string(rest + 1, 'x'));
      }
      break;
    case Domain_Kind::IP_Address:
      for (const char* s : {"192.0.2.1", "0.0.0.0", "255.255.255.255", "1.2.3.256", "1.2.3", "-1.0.0.0"}) p.push_back(s);
      break;
    case Domain_Kind::Guid:
      for (const char* s : {"12345678-9abc-DEF0-1234-56789ABCDEF0", "12345678-12345-1234-1234-123456789ABC",
                            "1234567-1234-1234-1234-123456789ABC0"})
        p.push_back(s);
      break;
    case Domain_Kind::Decimal:
      for (const char* s : {"0", "-1", "1,5", "3.4E38", "3.5E38", "-3.5E38", "1e", "1.5.5"}) p.push_back(s);
      break;
  }
  return p;
}

// ---- The walk ---------------------------------------------------------------------

struct Verdict {
  bool ok = true;
  std::string message;
};

Verdict Editor_Verdict(const rules::Editor_Def& def, const std::vector<rules::Rule_Rows>& tables,
                       const rules::Limits& limits) {
  if (auto f = rules::Check_Rules(def, tables, limits)) return {false, f->message};
  return {};
}

Verdict Reader_Verdict(const File_Reader& reader, const std::string& path) {
  try {
    reader(path);
  } catch (const std::exception& e) {
    return {false, e.what()};
  }
  return {};
}

// The value a passing probe must reach the reader as.
bool Reached_As_Typed(const Domain_Read& expected, const Domain_Read& seen) {
  return expected.has_number == seen.has_number && (!expected.has_number || expected.number == seen.number) &&
         expected.has_decimal == seen.has_decimal && (!expected.has_decimal || expected.decimal == seen.decimal) &&
         expected.text == seen.text && expected.status == seen.status;
}

struct Walk_Count {
  int declarations = 0;
  int probes = 0;
};

void Walk(const Declared_File& f, Walk_Count& count) {
  const rules::Editor_Def& def = *f.def;
  const rules::Limits limits = rules::Read_Limits(def);
  Temp_Dir dir;
  const std::string path = dir.file(f.file_name);
  for (size_t t = 0; t < def.tables.size(); ++t) {
    const rules::Table_Def& table = def.tables[t];
    for (size_t c = 1; c < table.columns.size(); ++c) {
      const int col = static_cast<int>(c);
      const rules::Column_Def& column = table.columns[c];
      for (const rules::Column_Domain& decl : column.domains) {
        ++count.declarations;
        SCOPED_TRACE(def.window + " table " + std::to_string(t) + " column " + column.attribute);
        // A rule that the declaration applies to.
        std::vector<std::string> cells = Plain_Rule(table);
        std::vector<int> fixed = {col};
        for (const rules::Cell_Test& test : decl.when) {
          cells[static_cast<size_t>(test.col)] = Meeting(table, test);
          fixed.push_back(test.col);
        }
        if (f.baseline) f.baseline(static_cast<int>(t), cells);
        Fill_Declared(table, limits, cells, fixed);
        const Value_Domain domain = rules::Resolved(decl, limits);
        cells[c] = Valid_Value(domain);
        ASSERT_EQ(rules::Domain_At(table, col, cells), &decl) << "no rule could be made that the declaration applies to";

        for (const std::string& probe : Probes(domain)) {
          if (col == table.key_column && Trim(probe).empty()) continue;  // a row without its key is no rule
          ++count.probes;
          SCOPED_TRACE("value \"" + probe + "\"");
          std::vector<std::string> row = cells;
          row[c] = probe;
          std::vector<rules::Rule_Rows> tables(def.tables.size());
          tables[t].push_back(rules::Rule_Row{1, row});
          const Verdict editor = Editor_Verdict(def, tables, limits);
          ASSERT_TRUE(rules::Save_Rule_File(def, tables, path));

          // What the declaration makes of the probe, where it still applies.
          const rules::Column_Domain* applies = rules::Domain_At(table, col, row);
          for (const auto& [name, reader] : f.readers) {
            SCOPED_TRACE(name);
            std::vector<rules::Value_Trace> seen;
            const auto before = rules::Set_Value_Trace([&](const rules::Value_Trace& v) {
              if (v.attribute == column.attribute) seen.push_back(v);
            });
            const Verdict build = Reader_Verdict(reader, path);
            rules::Set_Value_Trace(before);
            EXPECT_EQ(editor.ok, build.ok) << "editor: " << (editor.ok ? "accepts" : editor.message)
                                           << "\nbuild: " << (build.ok ? "accepts" : build.message);
            if (!editor.ok || !build.ok || !applies) continue;
            // The value as the editor loads it back from the saved file (a
            // column may load an empty value as its default), which is what
            // every reader reads.
            const rules::Rule_File saved = rules::Read_Rule_File(def, path);
            ASSERT_EQ(saved.tables.at(t).size(), 1u);
            const std::string loaded = rules::Loaded_Cells(table, saved.tables[t].front()).at(c);
            const Domain_Read expected = Read_Domain(rules::Resolved(*applies, limits), loaded);
            ASSERT_FALSE(seen.empty()) << "the reader never takes the declared column";
            for (const rules::Value_Trace& v : seen)
              EXPECT_TRUE(Reached_As_Typed(expected, v.value))
                  << "read as \"" << v.value.text << "\" (" << v.value.number << ")";
          }
        }
      }
    }
  }
}

// ---- The OPC UA client: tables bound to a model -----------------------------------------
// Its variable tables are declared on the frame (iiot::OPC_UA_Client_Vars_Def)
// but bound to the model of OPC_UA_Client.xml, whose servers hold the
// variables; its OK takes the tables into the model and runs the model's
// check. The same walk with the same probes and the same claim: for each
// declaration a variable that it applies to, each probe typed into its
// column, the editor's verdict (the variable taken from its cells as the
// window takes it, then iiot::Check_OPC_UA_Client), the file the editor
// saves from that model (written whatever the verdict, so that the build's
// verdict is on what was typed), and the build's verdict. The model holds the
// node columns parsed, so the file holds a number typed in another form in
// its decimal form ("$10" as "16") and a GUID in upper case: a passing value
// reaches the build as the same value.

bool Reached_As_Same_Value(const Domain_Read& expected, const Domain_Read& seen) {
  if (expected.has_number || seen.has_number)
    return expected.has_number == seen.has_number && expected.number == seen.number;
  return Upper_Case(expected.text) == Upper_Case(seen.text);
}

void Build_OPC_UA_Client(const std::string& path) {
  const image::TOPC_UA_Main main = image::Read_OPC_UA_Client(path, 0xB0000);
  std::vector<uint8_t> bank(0x80000, 0);
  image::Write_OPC_UA_Client_Section(main, 0, bank, 0x7FFFF);
}

void Walk_OPC_UA_Client(Walk_Count& count) {
  const rules::Editor_Def& def = iiot::OPC_UA_Client_Vars_Def();
  const rules::Limits limits = rules::Read_Limits(def);
  Temp_Dir dir;
  const std::string path = dir.file("OPC_UA_Client.xml");
  std::vector<iiot::TOPC_UA_Server> servers(1);
  iiot::TOPC_UA_Server& server = servers[0];
  server.Enable = true;
  server.ServerAddress = "opc.tcp://192.0.2.10:4840";
  server.Authorization = "Anonymous";
  server.SecurityType = "None";
  server.SecurityPolicy = "Basic 256";
  for (size_t t = 0; t < def.tables.size(); ++t) {
    const rules::Table_Def& table = def.tables[t];
    const bool read = static_cast<int>(t) == iiot::OPC_UA_Read_Table;
    for (size_t c = 1; c < table.columns.size(); ++c) {
      const int col = static_cast<int>(c);
      const rules::Column_Def& column = table.columns[c];
      for (const rules::Column_Domain& decl : column.domains) {
        ++count.declarations;
        SCOPED_TRACE(std::string("OPC UA client ") + (read ? "read" : "write") + " table column " + column.attribute);
        std::vector<std::string> cells = Plain_Rule(table);
        std::vector<int> fixed = {col};
        for (const rules::Cell_Test& test : decl.when) {
          cells[static_cast<size_t>(test.col)] = Meeting(table, test);
          fixed.push_back(test.col);
        }
        Fill_Declared(table, limits, cells, fixed);
        const Value_Domain domain = rules::Resolved(decl, limits);
        cells[c] = Valid_Value(domain);
        ASSERT_EQ(rules::Domain_At(table, col, cells), &decl)
            << "no variable could be made that the declaration applies to";

        for (const std::string& probe : Probes(domain)) {
          ++count.probes;
          SCOPED_TRACE("value \"" + probe + "\"");
          std::vector<std::string> row = cells;
          row[c] = probe;
          const rules::Rule_Row rule{1, row};
          server.Var_List_R.clear();
          server.Var_List_W.clear();
          (read ? server.Var_List_R : server.Var_List_W)
              .push_back(read ? iiot::Read_Var_From_Cells(rule) : iiot::Write_Var_From_Cells(rule));
          const std::string failure = iiot::Check_OPC_UA_Client(servers);
          const Verdict editor{failure.empty(), failure};
          ASSERT_TRUE(iiot::Save_OPC_UA_Client(path, servers));

          const rules::Column_Domain* applies = rules::Domain_At(table, col, row);
          std::vector<rules::Value_Trace> seen;
          const auto before = rules::Set_Value_Trace([&](const rules::Value_Trace& v) {
            if (v.attribute == column.attribute) seen.push_back(v);
          });
          const Verdict build = Reader_Verdict(Build_OPC_UA_Client, path);
          rules::Set_Value_Trace(before);
          EXPECT_EQ(editor.ok, build.ok) << "editor: " << (editor.ok ? "accepts" : editor.message)
                                         << "\nbuild: " << (build.ok ? "accepts" : build.message);
          if (!editor.ok || !build.ok || !applies) continue;
          const Domain_Read expected = Read_Domain(rules::Resolved(*applies, limits), probe);
          ASSERT_FALSE(seen.empty()) << "the reader never takes the declared column";
          for (const rules::Value_Trace& v : seen)
            EXPECT_TRUE(Reached_As_Same_Value(expected, v.value))
                << "read as \"" << v.value.text << "\" (" << v.value.number << ")";
        }
      }
    }
  }
}

// One test per declared file, so that ctest may run the files side by side.
class Declared_Domains_Of : public testing::TestWithParam<size_t> {};

TEST_P(Declared_Domains_Of, Editor_And_Build_Agree_On_Every_Declared_Column) {
  Fill_Texts_Part1();
  Fill_Texts_Part2();
  Fill_Texts_Part3();
  Walk_Count count;
  Walk(Declared_Files().at(GetParam()), count);
  // The walk covers what is declared: a file without declarations would pass unseen.
  EXPECT_GT(count.declarations, 0);
  RecordProperty("declarations", count.declarations);
  RecordProperty("probes", count.probes);
}

INSTANTIATE_TEST_SUITE_P(Every_File, Declared_Domains_Of, testing::Range<size_t>(0, Declared_Files().size()),
                         [](const testing::TestParamInfo<size_t>& p) {
                           std::string name = Declared_Files().at(p.param).file_name;
                           name = name.substr(0, name.find('.'));
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

// Each declared file names its columns' declarations, and every declared
// default lies in its own domain.
TEST(Declared_Domains, Every_Default_Lies_In_Its_Domain) {
  for (const Declared_File& f : Declared_Files()) {
    const rules::Limits limits = rules::Read_Limits(*f.def);
    int declared = 0;
    for (const rules::Table_Def& table : f.def->tables)
      for (const rules::Column_Def& column : table.columns)
        for (const rules::Column_Domain& decl : column.domains) {
          ++declared;
          const Value_Domain d = rules::Resolved(decl, limits);
          if (d.blank_refused || d.blank.empty()) continue;
          EXPECT_TRUE(Read_Domain(d, d.blank).ok()) << f.def->window << " " << column.attribute << " default " << d.blank;
        }
    EXPECT_GT(declared, 0) << f.def->window << " declares nothing";
  }
}

// The OPC UA client's tables, bound to its model: the same probes, the same claim.
TEST(Declared_Domains, OPC_UA_Client_Editor_And_Build_Agree_On_Every_Declared_Column) {
  Fill_Texts_Part1();
  Fill_Texts_Part2();
  Fill_Texts_Part3();
  Walk_Count count;
  Walk_OPC_UA_Client(count);
  EXPECT_GT(count.declarations, 0);
  RecordProperty("declarations", count.declarations);
  RecordProperty("probes", count.probes);
}

// The same for the OPC UA client's tables, walked on their own.
TEST(Declared_Domains, Every_Default_Of_The_OPC_UA_Client_Lies_In_Its_Domain) {
  int declared = 0;
  for (const rules::Table_Def& table : iiot::OPC_UA_Client_Vars_Def().tables)
    for (const rules::Column_Def& column : table.columns)
      for (const rules::Column_Domain& decl : column.domains) {
        ++declared;
        const Value_Domain& d = decl.domain;
        if (d.blank_refused || d.blank.empty()) continue;
        EXPECT_TRUE(Read_Domain(d, d.blank).ok()) << column.attribute << " default " << d.blank;
      }
  EXPECT_GT(declared, 0);
}

}  // namespace
