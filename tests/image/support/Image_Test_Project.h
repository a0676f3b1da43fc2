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

 private:
  testsupport::Temp_Dir dir_;
};

// Little-endian 32-bit value at `offset`.
uint32_t U32_At(const std::vector<uint8_t>& bytes, size_t offset);
// Sum of the bytes [0, 2044) as unsigned 32-bit.
uint32_t Sum_2044(const std::vector<uint8_t>& bytes);

}  // namespace imagetest
