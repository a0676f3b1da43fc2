#include "iiot/EtherCAT_Import.h"

#include <optional>

#include <pugixml.hpp>

#include "iolink/IOLink_Channel_File.h"
#include "iolink/IOLink_File_Domains.h"
#include "iolink/IOLink_File_Names.h"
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

// The numbers the import reads from the channel file (a process-data item's
// BitLength, a parameter's Length and ReadTime) are read through their
// declarations (iolink/IOLink_File_Domains.h), as the image reads them; a
// value its declaration does not take stops the import. None of them lies
// in an area, so the areas' sizes do not bound them. The places and start
// bits are copied as text: the EtherCAT editor's OK checks them.
const iof::Byte_Limits kNo_Area_Bound{};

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

void Add_Channel(Import_Result& r, const iof::Stored_Channel& c, const std::string& file,
                 const iof::Port_Classes& classes) {
  const iof::Channel_Reader numbers(c, kNo_Area_Bound, file, classes);
  const pugi::xml_node pd = c.node.child(iof::ProcessData);
  Add_Records(r, Slave_To_Master, numbers, pd.child(iof::ProcessDataIn), iof::Element::PD_In, "process-data-in");
  Add_Records(r, Master_To_Slave, numbers, pd.child(iof::ProcessDataOut), iof::Element::PD_Out, "process-data-out");
  // Pin 2 where the port reads it (its class and ReadPin2, as the channel editor takes them).
  if (numbers.Port().pin2_read)
    Add_Row(r, Slave_To_Master, "Bool", 1, "Pin2 State", iof::Stored_Text(c.iodd_file, iof::Pin2Pos),
            iof::Stored_Text(c.iodd_file, iof::Pin2Bit));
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
  // ParGen.xml as the build loads it: a file the build refuses is refused in its words.
  ParGen_Reader pargen;
  if (const std::string verdict = pargen.Load_As_Build(ParGen_File, Device_Model); !verdict.empty()) {
    Import_Result r;
    r.status = Import_Result::Status::Failed;
    r.error = verdict + " Nothing was imported and the tables are unchanged.";
    return r;
  }
  return Import_IO_Link_Rows(path, project_folder, iof::Port_Classes_Of(Device_Model, pargen));
}

Import_Result Import_IO_Link_Rows(const std::string& path, const std::string& project_folder,
                                  const iolink_file::Port_Classes& classes) {
  Import_Result r;
  const iof::Channel_File file = iof::Channel_File::Read(path, project_folder);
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
  r.status = Import_Result::Status::Imported;
  try {
    for (const iof::Stored_Channel& c : file.Channels())
      if (c.IOLink_Mode()) Add_Channel(r, c, path, classes);
  } catch (const Value_Range_Error& e) {
    Import_Result failed;
    failed.status = Import_Result::Status::Failed;
    failed.error = std::string(e.what()) + " Nothing was imported and the tables are unchanged.";
    return failed;
  }
  return r;
}

}  // namespace iiot
