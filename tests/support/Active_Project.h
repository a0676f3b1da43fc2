#pragma once
// A temporary folder made the active project of `model` for a test of a step
// that reads the active project (the exports, the update job): Device_Model,
// Project_Path and the project file paths, put back afterwards.

#include <filesystem>
#include <string>

#include "common/UComon.h"
#include "common/UProject.h"
#include "support/Test_Support.h"

namespace testsupport {

class Active_Project {
 public:
  explicit Active_Project(int model) {
    Device_Model = model;
    Project_Path = dir_.path();
    Set_Files();
    std::filesystem::create_directories(dir_.path() + "/bin");
  }
  ~Active_Project() {
    Device_Model = saved_model_;
    Project_Path = saved_path_;
    Set_Files();
  }
  Active_Project(const Active_Project&) = delete;
  Active_Project& operator=(const Active_Project&) = delete;
  std::string file(const std::string& name) const { return dir_.file(name); }
  const std::string& path() const { return dir_.path(); }

 private:
  int saved_model_ = Device_Model;
  std::string saved_path_ = Project_Path;
  Temp_Dir dir_;
};

}  // namespace testsupport
