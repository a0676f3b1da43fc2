#pragma once
// A temporary project for image builds: sets Device_Model, Project_Path and
// the project file paths, creates the bin folder, and restores "no project"
// at the end.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/Test_Support.h"

namespace imagetest {

class Test_Project {
 public:
  explicit Test_Project(int model, bool with_bin = true);
  ~Test_Project();
  Test_Project(const Test_Project&) = delete;
  Test_Project& operator=(const Test_Project&) = delete;

  const std::string& Path() const { return dir_.path(); }
  std::string Bin_Path(const std::string& name) const { return dir_.path() + "/bin/" + name; }
  bool Bin_Exists(const std::string& name) const;
  std::vector<uint8_t> Bin(const std::string& name) const;
  // Names of the files in the bin folder, sorted.
  std::vector<std::string> Bin_Files() const;

  // Writes ParGen.xml with one element per key, in the given order.
  void Write_ParGen(const std::vector<std::pair<std::string, std::string>>& keys) const;

  // Writes a file of the project (`relative` to its folder, sub-folders
  // created).
  void Write_File(const std::string& relative, const std::string& content) const;
  // Writes IOLink_SetAccess.xml as the channel editor does: the root
  // "IO-Link", its version comment and "IO-Link_Channels" holding `ports`
  // (the port elements' XML, see Channel_Xml).
  void Write_Channel_File(const std::string& ports) const;
  // Puts a device description of that name into the project's IODD folder
  // (its content is not read by the readers that only ask for the file).
  void Add_IODD(const std::string& name) const;

 private:
  testsupport::Temp_Dir dir_;
};

// One port element of the channel file: "IODD_File" with FileName and
// Pin4Mode (an attribute left out when its text is null) and pin 4 at bit 0
// of byte 0, then "ProcessData"
// with the given "ProcessDataIn" and "ProcessDataOut" items (PD_Record
// elements, see PD_Xml).
std::string Channel_Xml(const char* file_name, const char* pin4_mode, const std::string& pd_in = "",
                        const std::string& pd_out = "");
// One process-data item with its Position and BitLength texts (an attribute
// left out when its text is null), start bit and offset 0.
std::string PD_Xml(const char* position, const char* bit_length);

// "01 02 A5 ..." -> the bytes; "0A x FF" is 0x0A bytes 0xFF (the count in
// hexadecimal too).
std::vector<uint8_t> Hex(const std::string& text);
// `n` bytes of `bytes` from `from`.
std::vector<uint8_t> Slice(const std::vector<uint8_t>& bytes, size_t from, size_t n);

// Little-endian 32-bit value at `offset`.
uint32_t U32_At(const std::vector<uint8_t>& bytes, size_t offset);
// Sum of the bytes [0, 2044) as unsigned 32-bit.
uint32_t Sum_2044(const std::vector<uint8_t>& bytes);

}  // namespace imagetest
