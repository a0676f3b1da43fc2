#pragma once
// The EtherCAT slave information (ESI) file: the EtherCATInfo document that
// EtherCAT masters import, built from the saved project files (ParGen.xml and
// EtherCAT_Slave.xml, read with the process data editor's descriptor) of a
// project the build takes, never from an open editor. The lines are written with CR LF, UTF-8, every
// inserted text escaped.

#include <cstdint>
#include <string>
#include <vector>

class ParGen_Reader;

namespace iiot {

// One process data entry of the file.
struct TEtherCAT_Rule {
  std::string DataType;
  int64_t Length = 0;  // bits
  std::string Name;
};

struct ESI_Data {
  std::string device_name = "EtherCAT Slave";
  uint32_t revision = 0;  // the whole range Set Communication accepts
  uint16_t node_address = 1;
  std::string product_code;  // eight hexadecimal digits
  std::vector<TEtherCAT_Rule> outputs;  // enabled Master To Slave variables
  std::vector<TEtherCAT_Rule> inputs;   // enabled Slave To Master variables
  int64_t input_bytes = 0;
  // The node address, four hexadecimal digits, low byte first (1 -> "0100").
  std::string Node_Address_Text() const;
};

// The ESI data type of a type text (trimmed, upper-cased); `length` comes in
// as the variable's byte count and goes out as its bit length.
std::string ESI_Type_Name(const std::string& type, int64_t& length);
// n with leading zeros to three digits ("000", "012", "123", "1234").
std::string PDO_Number_Text(int n);

// The export data of `model` from ParGen.xml (`pargen` null: every value its
// default; Build_ESI_File passes a new project's values without the file;
// `pargen_path` names it in messages) and the process data file at
// `slave_path` (missing: no variables; its rows read through the columns'
// declarations, as the image reads them). False with `error` naming the
// file when it cannot be read, lacks one of its sections or holds a value
// that does not fit its field in the ESI file or that the process data
// editor's OK refuses.
bool Collect_ESI_Data(int model, const ParGen_Reader* pargen, const std::string& pargen_path,
                      const std::string& slave_path, ESI_Data& data, std::string& error);

// The file's lines (without line ends) for `model`.
std::vector<std::string> ESI_Lines(int model, const ESI_Data& data);

// Writes the file of the active project for `model` whole at `file` (the
// old file stays when it cannot be written): the project as the build takes
// it (Judge_Active_Project), the data from its ParGen.xml as the build
// loaded it and its process data file. False with `error`: the build's
// words where it refuses the project (its EtherCAT section not fitting its
// bank among them), then " No ESI file was written."; the failure of
// Collect_ESI_Data; a file that cannot be written.
bool Build_ESI_File(int model, const std::string& file, std::string& error);

}  // namespace iiot
