#include "iiot/EtherCAT_Import.h"

#include <optional>

#include <pugixml.hpp>

#include "iolink/Channel_Build_Opening.h"
#include "iolink/IOLink_Channel_File.h"
#include "iolink/IOLink_File_Domains.h"
#include "iolink/IOLink_File_Names.h"
#include "iolink/UIO_Link_Set_Access.h"
#include "parameters/ParGen_Read.h"
#include "platform/Messages.h"
#include "platform/Xml_File.h"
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

// A port whose IODD the channel editor cannot use: the editor keeps its
// stored entries, and the import takes them as stored, each number
// (BitLength, a parameter's Length and ReadTime) and flag through its
// declaration (iolink/IOLink_File_Domains.h), as the image reads them. The
// places and start bits are copied as text: the EtherCAT editor's OK checks
// them.
void Add_Records(Import_Result& r, int table, const iof::Channel_Reader& numbers, const pugi::xml_node& list,
                 iof::Element element, const char* list_name) {
  int row = 0;
  for (pugi::xml_node n = list.first_child(); n; n = n.next_sibling()) {
    if (n.type() != pugi::node_element) continue;
    const int64_t bits = numbers.Whole(element, n, iof::BitLength, list_name, ++row);
    Add_Row(r, table, Get_Type(iof::Stored_Text(n, iof::VarType), bits), bits, iof::Stored_Text(n, iof::Name),
            iof::Stored_Text(n, iof::Position), iof::Stored_Text(n, iof::Bit));
  }
}

void Add_Stored_Lists(Import_Result& r, const iof::Channel_Reader& numbers, const iof::Stored_Channel& c) {
  const pugi::xml_node pd = c.node.child(iof::ProcessData);
  Add_Records(r, Slave_To_Master, numbers, pd.child(iof::ProcessDataIn), iof::Element::PD_In, "process-data-in");
  Add_Records(r, Master_To_Slave, numbers, pd.child(iof::ProcessDataOut), iof::Element::PD_Out, "process-data-out");
}

void Add_Stored_Entries(Import_Result& r, const iof::Channel_Reader& numbers, const iof::Stored_Channel& c) {
  int event_row = 0;
  for (pugi::xml_node e = c.node.child(iof::Events).first_child(); e; e = e.next_sibling()) {
    if (e.type() != pugi::node_element) continue;
    if (!numbers.Flag(iof::Element::Event, e, iof::Enable, "event", ++event_row)) continue;
    Add_Row(r, Slave_To_Master, "Bool", 1, iof::Stored_Text(e, iof::Name), iof::Stored_Text(e, iof::Position),
            iof::Stored_Text(e, iof::Bit));
  }
  int row = 0;
  for (pugi::xml_node v = c.node.child(iof::Variables).first_child(); v; v = v.next_sibling()) {
    if (v.type() != pugi::node_element) continue;
    ++row;
    if (!numbers.Flag(iof::Element::Variable, v, iof::Enable, "parameter", row)) continue;
    // A ReadTime given: the parameter is read cyclically (a blank one: not read).
    const std::optional<Domain_Read> read_time =
        numbers.Value(iof::Element::Variable, v, iof::ReadTime, "parameter", row);
    const int64_t bits = numbers.Whole(iof::Element::Variable, v, iof::Length, "parameter", row);
    const std::string type = Get_Type(iof::Stored_Text(v, iof::VarType), bits);
    const std::string name = iof::Stored_Text(v, iof::Name);
    if (read_time && read_time->status == Domain_Read::Status::Value)
      Add_Row(r, Slave_To_Master, type, bits, name, iof::Stored_Text(v, iof::ReadPos),
              iof::Stored_Text(v, iof::ReadBit));
    if (numbers.Flag(iof::Element::Variable, v, iof::On_Change, "parameter", row) ||
        numbers.Flag(iof::Element::Variable, v, iof::On_Timer, "parameter", row))
      Add_Row(r, Master_To_Slave, type, bits, name, iof::Stored_Text(v, iof::Position), iof::Stored_Text(v, iof::Bit));
  }
}

// A place or start bit of a port whose device the channel editor laid the
// file over, as the build reads it (a value given in another form as its
// number); a blank that stands for none stays blank.
std::string Place(const iof::Held_Port& p, iof::Element e, const char* attribute, const std::string& text,
                  const iof::Entry_Facts& f, const char* list = nullptr, int row = 0) {
  const Domain_Read r = p.Value(e, attribute, text, f, list, row);
  return r.has_number ? std::to_string(r.number) : std::string();
}

// The entries of such a port, their places, lengths, types and names as the
// editor holds them (and saves them), each number read as the build reads it.
void Add_Held_Lists(Import_Result& r, const iof::Held_Port& p) {
  p.For_Process_Data([&](bool in, const TProcDataObjValue& d, iof::Element e, const char* name, int row) {
    const int64_t bits = p.Whole(e, iof::BitLength, d.BitLength, p.facts, name, row);
    Add_Row(r, in ? Slave_To_Master : Master_To_Slave, Get_Type(d.VarType, bits), bits, d.Name,
            Place(p, e, iof::Position, d.position, p.facts, name, row), Place(p, e, iof::Bit, d.bit, p.facts, name, row));
  });
}

void Add_Held_Entries(Import_Result& r, const iof::Held_Port& p) {
  p.For_Enabled_Events([&](const TEventObjValue& e, int row) {
    Add_Row(r, Slave_To_Master, "Bool", 1, e.Name,
            Place(p, iof::Element::Event, iof::Position, e.Position, p.facts, "event", row),
            Place(p, iof::Element::Event, iof::Bit, e.Bit, p.facts, "event", row));
  });
  p.For_Enabled_Parameters([&](const TVarObjValue& v, int row, int64_t bits, const iof::Entry_Facts& f) {
    const std::string type = Get_Type(v.VarType, bits);
    // A ReadTime given: the parameter is read cyclically (a blank one: not read).
    if (p.Value(iof::Element::Variable, iof::ReadTime, v.ReadTime, f, "parameter", row).status ==
        Domain_Read::Status::Value)
      Add_Row(r, Slave_To_Master, type, bits, v.Name,
              Place(p, iof::Element::Variable, iof::ReadPos, v.ReadPos, f, "parameter", row),
              Place(p, iof::Element::Variable, iof::ReadBit, v.ReadBit, f, "parameter", row));
    if (v.On_Change || v.On_Timer)
      Add_Row(r, Master_To_Slave, type, bits, v.Name,
              Place(p, iof::Element::Variable, iof::Position, v.Position, f, "parameter", row),
              Place(p, iof::Element::Variable, iof::Bit, v.Bit, f, "parameter", row));
  });
}

// The rows of port k of the editor `ed` in IO-Link mode, in order: its
// process data, its Pin 2 input (where the port reads pin 2, as the channel
// editor and the image take it), its enabled events and its enabled
// parameters.
void Add_Channel(Import_Result& r, const TIOLink_Set_Access& ed, size_t k, const iof::Channel_File& file,
                 const std::string& path, const iof::Byte_Limits& limits, const iof::Port_Classes& classes) {
  const TChannel_IOLink& ch = ed.Channels[k];
  const iof::Held_Port p(ed, k, limits, path);
  const TIODD* device = k < ed.IODD_List.size() ? ed.IODD_List[k].get() : nullptr;
  std::optional<iof::Channel_Reader> stored;
  if (!device && k < file.Channels().size()) stored.emplace(file.Channels()[k], limits, path, classes);
  if (device)
    Add_Held_Lists(r, p);
  else if (stored)
    Add_Stored_Lists(r, *stored, file.Channels()[k]);
  if (p.facts.pin2_read)
    Add_Row(r, Slave_To_Master, "Bool", 1, "Pin2 State",
            Place(p, iof::Element::IODD_File, iof::Pin2Pos, ch.Pin2_Pos, p.facts),
            Place(p, iof::Element::IODD_File, iof::Pin2Bit, ch.Pin2_Bit, p.facts));
  if (device)
    Add_Held_Entries(r, p);
  else if (stored)
    Add_Stored_Entries(r, *stored, file.Channels()[k]);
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

Import_Result Import_IO_Link_Rows(const std::string& path, const std::string& project_folder) {
  return Import_IO_Link_Rows(path, Import_Project{Device_Model, project_folder, IOLink_StaDef_Folder, ParGen_File});
}

Import_Result Import_IO_Link_Rows(const std::string& path, const Import_Project& project) {
  // ParGen.xml as the build loads it: a file the build refuses is refused in its words.
  ParGen_Reader pargen;
  if (const std::string verdict = pargen.Load_As_Build(project.pargen_file, project.model); !verdict.empty())
    return Failed(verdict);
  Import_Result r;
  const iof::Channel_File file = iof::Channel_File::Read(path, project.folder);
  if (file.Unreadable()) {
    const std::string& reason = file.Read_Error();
    r.status = Import_Result::Status::Failed;
    r.error = plat::Is_Not_Regular_File_Message(reason)
                  ? reason + " Nothing was imported and the tables are unchanged."
                  : "The IO-Link channel file " + path + " cannot be read (" + reason +
                        "); nothing was imported and the tables are unchanged.";
    return r;
  }
  if (!file.Exists()) return r;
  if (!file.Has_Channel_List()) {
    r.status = Import_Result::Status::Failed;
    r.error = "The IO-Link channel file " + path + " has no element " + std::string(iof::Channel_List) +
              "; nothing was imported and the tables are unchanged.";
    return r;
  }
  // The channel file as the build opens it.
  r.status = Import_Result::Status::Imported;
  try {
    const iof::Byte_Limits limits = iof::Channel_Byte_Limits(project.model, pargen, project.pargen_file);
    TIOLink_Set_Access ed(TIOLink_Set_Access::Project{project.model, project.folder, project.stadef_folder});
    const std::string refusal =
        iof::Open_For_Build(ed, file, Channel_Setting_Of(pargen, project.model), limits, path);
    if (!refusal.empty()) return Failed(refusal);
    // The names and types the editor gives each entry (and saves).
    ed.Add_Name_to_Configuration();
    const iof::Port_Classes classes = ed.Port_Classes();
    for (size_t k = 0; k < ed.Channels.size(); ++k)
      if (ed.Channels[k].Pin4Mode == iof::Pin4_IOLink) Add_Channel(r, ed, k, file, path, limits, classes);
  } catch (const Value_Range_Error& e) {
    return Failed(e.what());
  }
  return r;
}

}  // namespace iiot
