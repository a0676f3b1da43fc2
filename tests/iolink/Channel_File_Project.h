#pragma once
// A temporary project for the channel-file tests: project folder with its
// IODD sub-folder, the active project (its model, folder and every project
// file path, as a build and the steps judged by it read them), and the
// globals put back afterwards.

#include <filesystem>
#include <string>

#include "iolink/Channel_Test_Globals.h"
#include "iolink/UIO_Link_Set_Access.h"
#include "platform/Messages.h"
#include "common/UProject.h"
#include "support/Test_Support.h"

class Channel_File_Project {
 public:
  explicit Channel_File_Project(int model) {
    Device_Model = model;
    IOLink_StaDef_Folder = testsupport::Fixture("iodd/stadef") + "/";
    Project_Path = dir_.path();
    Set_Files();
    ParGen_File = dir_.file("ParGen.xml");
    IOLink_SetAccess_File = dir_.file("IOLink_SetAccess.xml");
    std::filesystem::create_directories(iodd_folder());
  }
  std::string iodd_folder() const { return dir_.path() + "/IODD"; }
  std::string file(const std::string& name) const { return dir_.file(name); }
  // Copies a device description into the project's IODD folder as `name`.
  void Add_IODD(const std::string& source, const std::string& name) const {
    std::filesystem::copy_file(source, iodd_folder() + "/" + name,
                               std::filesystem::copy_options::overwrite_existing);
  }
  // ParGen.xml with these elements (name, text).
  void Write_ParGen(std::initializer_list<std::pair<const char*, const char*>> keys) const {
    std::string xml = "<ParGen>";
    for (const auto& [k, v] : keys) xml += std::string("<") + k + ">" + v + "</" + k + ">";
    testsupport::Write_Text(ParGen_File, xml + "</ParGen>");
  }
  void Write_Channel_File(const std::string& text) const { testsupport::Write_Text(IOLink_SetAccess_File, text); }
  // Writes `text`, then saves it again as the channel editor does when it
  // opens the file (the lists of each port's device filled in): a file the
  // editor opens without a word.
  void Write_Saved_Channel_File(const std::string& text) const {
    Write_Channel_File(text);
    plat::Message_Recorder quiet;
    TIOLink_Set_Access ed;
    ed.Prepare_Channels();
    ed.Load_Configuration();
    ed.Add_Name_to_Configuration();
    ed.Save_Configuration();
  }
  std::string Channel_File() const { return testsupport::Read_Text(IOLink_SetAccess_File); }

 private:
  Channel_Test_Globals saved_;
  testsupport::Temp_Dir dir_;
};
