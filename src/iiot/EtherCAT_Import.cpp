#include "iiot/EtherCAT_Import.h"

#include <memory>
#include <vector>

#include <pugixml.hpp>

#include "iolink/IOLink_Channel_File.h"
#include "iolink/IOLink_File_Domains.h"
#include "iolink/IOLink_File_Names.h"
#include "iolink/Project_Verdict.h"
#include "rules/Rule_Frame.h"
#include "common/UComon.h"
#include "common/UConverters.h"
#include "common/UDevice_Models.h"
#include "common/UValue_Domain.h"
#include "common/UValue_Range.h"
#include "common/ULanguage.h"

namespace iiot {

namespace iof = iolink_file;

namespace {

// One imported row of table `table`: enabled, the given cells, the rest empty.
void Add_Row(Import_Result& result, int table, const std::string& type, int64_t bits, const std::string& name,
             const std::string& position, const std::string& bit) {
  rules::Rule_Rows& rows = table == Slave_To_Master ? result.stom : result.mtos;
  if (rows.size() >= static_cast<size_t>(EtherCAT_Rows)) {
    ++(table == Slave_To_Master ? result.left_out_stom : result.left_out_mtos);
    return;
  }
  const Var_Layout layout = Layout_Of(table);
  rules::Rule_Row row;
  row.row = static_cast<int>(rows.size()) + 1;
  row.cells.assign(static_cast<size_t>(Column_Count(table)), "");
  row.cells[0] = std::to_string(row.row);
  row.cells[ecat_stm::Enable] = "Y";
  row.cells[ecat_stm::Type] = type;
  row.cells[ecat_stm::Length] = std::to_string(iof::Value_Bytes_Of(bits));
  row.cells[ecat_stm::Name] = name;
  row.cells[static_cast<size_t>(layout.position)] = position;
  row.cells[static_cast<size_t>(layout.bit)] = bit;
  rows.push_back(std::move(row));
}

// The elements of the list `list` of the channel file by row (row r at r - 1).
std::vector<pugi::xml_node> Stored_Rows(const pugi::xml_node& list) {
  std::vector<pugi::xml_node> rows;
  iof::For_Rows(list, [&](const pugi::xml_node& n, int) { rows.push_back(n); });
  return rows;
}

// The name and IO-Link type of an entry of the build's table, as the
// channel editor gives them (and saves them): the editor's entry where it
// holds the port's device, else the file's row it keeps as stored.
struct Label {
  std::string name, type, read_time;
};

template <typename Entry>
Label Held_Label(const std::vector<Entry>& list, const image::IOLink_Entry_Source& source) {
  if (source.index < 0 || static_cast<size_t>(source.index) >= list.size()) return {};
  const Entry& e = list[static_cast<size_t>(source.index)];
  if constexpr (requires(const Entry& x) { x.ReadTime; })
    return {e.Name, e.VarType, e.ReadTime};
  else if constexpr (requires(const Entry& x) { x.VarType; })
    return {e.Name, e.VarType, {}};
  else
    return {e.Name, {}, {}};
}

Label Stored_Label(const std::vector<pugi::xml_node>& rows, const image::IOLink_Entry_Source& source) {
  const pugi::xml_node n =
      source.row >= 1 && static_cast<size_t>(source.row) <= rows.size() ? rows[static_cast<size_t>(source.row - 1)]
                                                                          : pugi::xml_node();
  return {iof::Stored_Text(n, iof::Name), iof::Stored_Text(n, iof::VarType), iof::Stored_Text(n, iof::ReadTime)};
}

// The rows of port k of the build's table in IO-Link mode, in order: its
// process data, its Pin 2 input (where the port reads pin 2), its enabled
// events and its enabled parameters, each place, start bit and length as
// the build wrote them. A port whose IODD the project lacks has its pin
// rows only, as the build writes it.
void Add_Channel(Import_Result& r, const image::IOLink_Channels& table, size_t k) {
  const image::TIO_Link_Channel_Header& h = table.IO_Link_Channels[k];
  const image::TIO_Link_List_Param_ProcessData& l = table.IO_Link_Lists[k];
  const TIOLink_Set_Access& ed = *table.editor;
  const TChannel_IOLink& ch = ed.Channels[k];
  // The editor holds the port's device; else the file's rows are kept as stored.
  const bool held = k < ed.IODD_List.size() && ed.IODD_List[k];
  const pugi::xml_node port = k < table.file->Channels().size() ? table.file->Channels()[k].node : pugi::xml_node();
  const pugi::xml_node pd = port.child(iof::ProcessData);
  // A kept device's rows, each list walked once.
  const auto rows = [&](const pugi::xml_node& list) { return held ? std::vector<pugi::xml_node>() : Stored_Rows(list); };
  for (const bool in : {true, false}) {
    const std::vector<pugi::xml_node> stored = rows(pd.child(in ? iof::ProcessDataIn : iof::ProcessDataOut));
    for (const image::TIO_Link_Process_Data& d : in ? l.List_ProDataIn : l.List_ProDataOut) {
      const Label label = held && ch.PD_List(in) ? Held_Label(*ch.PD_List(in), d.source) : Stored_Label(stored, d.source);
      Add_Row(r, in ? Slave_To_Master : Master_To_Slave, Get_Type(label.type, d.bit_length), d.bit_length, label.name,
              std::to_string(d.Position), std::to_string(d.Bit));
    }
  }
  if (h.flags & 0x01)
    Add_Row(r, Slave_To_Master, "Bool", 1, "Pin2 State", std::to_string(h.pin2_pos), std::to_string(h.pin2_bit));
  const std::vector<pugi::xml_node> events = rows(port.child(iof::Events));
  for (const image::TIO_Link_Event& e : l.List_Events) {
    const Label label = held ? Held_Label(ch.Event_List, e.source) : Stored_Label(events, e.source);
    Add_Row(r, Slave_To_Master, "Bool", 1, label.name, std::to_string(e.position), std::to_string(e.bit_address));
  }
  const std::vector<pugi::xml_node> variables = rows(port.child(iof::Variables));
  for (const image::TIO_Link_Parameter& p : l.List_Param) {
    const Label label = held ? Held_Label(ch.Var_List, p.source) : Stored_Label(variables, p.source);
    const std::string type = Get_Type(label.type, p.bit_length);
    // A ReadTime given: the parameter is read cyclically (a blank one: not read).
    if (!Trim(label.read_time).empty())
      Add_Row(r, Slave_To_Master, type, p.bit_length, label.name, std::to_string(p.position_read),
              std::to_string(p.bit_address_read));
    if (p.options & (image::iolink_opt::On_Change | image::iolink_opt::On_Timer))
      Add_Row(r, Master_To_Slave, type, p.bit_length, label.name, std::to_string(p.position_write),
              std::to_string(p.bit_address_write));
  }
}

Import_Result Failed(const std::string& message) {
  Import_Result failed;
  failed.status = Import_Result::Status::Failed;
  failed.error = message + " Nothing was imported and the tables are unchanged.";
  return failed;
}

}  // namespace

std::string Get_Type(const std::string& iolink_type, int64_t bits) {
  const std::string t = Upper_Case(Trim(iolink_type));
  const int column = bits <= 8 ? 0 : bits <= 16 ? 1 : bits <= 32 ? 2 : 3;
  static const char* const unsigned_types[] = {"UInt8", "UInt16", "UInt32", "Array"};
  static const char* const signed_types[] = {"Int8", "Int16", "Int32", "Array"};
  if (t == "UINTEGERT") return unsigned_types[column];
  if (t == "INTEGERT") return signed_types[column];
  if (t == "FLOAT32T") return "Float32";
  if (t == "BOOLEANT") return "Bool";
  return "Array";
}

Import_Result Import_IO_Link_Rows(int model) {
  // The project as the build takes it: what the build refuses is refused in its words.
  const Project_Verdict verdict = Judge_Active_Project(model);
  if (!verdict.Taken()) return Failed(verdict.refusal);
  Import_Result r;
  const std::shared_ptr<const image::IOLink_Channels>& table = verdict.iolink;
  if (!table || !table->file || !table->editor || !table->file->Exists()) return r;
  if (!table->file->Has_Channel_List())
    return Failed("The project file \"" + IOLink_SetAccess_File + "\" holds no element " +
                  std::string(iof::Channel_List) + ", so no IO-Link channel to import.");
  r.status = Import_Result::Status::Imported;
  // The names and types the editor gives each entry (and saves).
  table->editor->Add_Name_to_Configuration();
  for (size_t k = 0; k < table->editor->Channels.size() && k < static_cast<size_t>(image::IOLink_Port_Count); ++k) {
    const image::TIO_Link_Channel_Header& h = table->IO_Link_Channels[k];
    if (h.channel > 0 && h.pin4_mode == 0) Add_Channel(r, *table, k);
  }
  if (const std::string missing = image::Missing_IODD_Warning(*table); !missing.empty())
    r.warnings.push_back(missing);
  return r;
}

}  // namespace iiot
