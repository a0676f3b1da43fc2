// Project folders: creation, names, listing, opening, reopening, file paths.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/UComon.h"
#include "common/UProject.h"
#include "support/Test_Support.h"

namespace fs = std::filesystem;
using testsupport::Temp_Dir;

namespace {

// True when s finishes with tail. The size test runs first, so the compare offset never
// underflows. An empty tail always matches.
bool Ends_With(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Each test starts with the program folders under a fresh temporary directory, an existing
// PROJECTS folder and no active project. Clearing Project_Name and Project_Path and then calling
// Set_Files keeps globals left by an earlier test from leaking in.
class Project_Files : public ::testing::Test {
 protected:
  void SetUp() override {
    Set_Program_Folders(dir.path());
    // Tests that need the folder absent remove it themselves.
    fs::create_directory(Projects_Folder);
    Project_Name.clear();
    Project_Path.clear();
    // This must follow the clears, because the file paths are derived from Project_Path. With
    // Project_Path empty, every path is expected to be empty.
    Set_Files();
  }
  Temp_Dir dir;
};

// Returns the addresses of the global project-file paths, in the same order as the file names in
// New_Project_Creates_Folder_Bin_And_Paths. The two lists are compared index by index, so a new
// path must be added to both at the same place.
std::vector<std::string*> All_Paths() {
  return {&ParGen_File, &IOLink_SetAccess_File, &ModbusM_SetAccess_File, &ModbusTCPM_SetAccess_File,
          &BACnet_Slave_SetAccess_File, &CAN_Rec_Frames_File, &CAN_Send_Frames_File, &PDO_CANopen_File,
          &SDO_Client_CANopen_File, &SDO_Server_CANopen_File, &J1939_Rec_Frames_File, &J1939_Send_Frames_File,
          &NMEA_Rec_Frames_File, &NMEA_Send_Frames_File, &SNMP_Trap_File, &MQTT_Set_Topic_File,
          &NMEA_0183_Set_Access_File, &EtherCAT_Slave_File, &EtherCAT_Slave_Group_File, &BACnet_BDT_File,
          &OPC_UA_Client_File, &OPC_UA_Server_File, &IO_Configuration_File};
}

}  // namespace

TEST_F(Project_Files, New_Project_Creates_Folder_Bin_And_Paths) {
  // A return of 0 means success. The folder, its bin subfolder, the active name and every file
  // path must then all be set.
  EXPECT_EQ(Create_Project_Folder("Line1"), 0);
  EXPECT_TRUE(fs::is_directory(dir.path() + "/PROJECTS/Line1"));
  EXPECT_TRUE(fs::is_directory(dir.path() + "/PROJECTS/Line1/bin"));
  EXPECT_EQ(Project_Name, "Line1");
  EXPECT_EQ(Project_Path, dir.path() + "/PROJECTS/Line1");
  EXPECT_EQ(ParGen_File, dir.path() + "/PROJECTS/Line1/ParGen.xml");

  const std::vector<std::string> names = {
      "ParGen.xml", "IOLink_SetAccess.xml", "ModbusM_SetAccess.xml", "ModbusTCPM_SetAccess.xml",
      "BACnet_Slave_SetAccess.xml", "CAN_Rec_Frames.xml", "CAN_Send_Frames.xml", "PDO_CANopen.xml",
      "SDO_Client_CANopen.xml", "SDO_Server_CANopen.xml", "J1939_Rec_Frames.xml", "J1939_Send_Frames.xml",
      "NMEA_Rec_Frames.xml", "NMEA_Send_Frames.xml", "SNMP_Trap.xml", "MQTT_Set_Topic.xml",
      "NMEA_0183_Set_Access.xml", "EtherCAT_Slave.xml", "EtherCAT_Slave_Group.xml", "BACnet_BDT.xml",
      "OPC_UA_Client.xml", "OPC_UA_Server.xml", "IO_Configuration.xml"};
  const auto paths = All_Paths();
  // Guards the index loop below against lists of unequal length.
  ASSERT_EQ(paths.size(), names.size());
  for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(*paths[i], dir.path() + "/PROJECTS/Line1/" + names[i]);
  // A new project starts without any project file.
  EXPECT_FALSE(fs::exists(ParGen_File));
}

TEST_F(Project_Files, No_Project_Means_Empty_Paths) {
  Project_Path.clear();
  Set_Files();
  for (auto* p : All_Paths()) EXPECT_EQ(*p, "");
}

// A refused name returns a code and leaves Line1 active. The expected codes are 107 for an empty
// name and 106 for a name already taken. Any name with a separator, a dot component, an absolute
// path, a tab, a newline or a DEL character gets 105.
TEST_F(Project_Files, Refused_Names) {
  ASSERT_EQ(Create_Project_Folder("Line1"), 0);
  struct Case {
    std::string name;
    int text;
  };
  const std::vector<Case> cases = {
      {"", 107},        {"Line1", 106},      {"../x", 105},   {"..", 105},    {".", 105},
      {"a/b", 105},     {"a\\b", 105},       {"/tmp", 105},   {"x\ty", 105},  {"x\ny", 105},
      {std::string("x\x7f"), 105},
  };
  for (const auto& c : cases) {
    // Labels a failure with the name being tried.
    SCOPED_TRACE("name '" + c.name + "'");
    EXPECT_EQ(Create_Project_Folder(c.name), c.text);
    // The active project stays the one made before.
    EXPECT_EQ(Project_Name, "Line1");
  }
  // "../x" must not have made a folder beside PROJECTS.
  EXPECT_FALSE(fs::exists(dir.path() + "/x"));
  std::vector<std::string> entries;
  // After all the refusals, the top level still holds only PROJECTS.
  for (const auto& e : fs::directory_iterator(dir.path())) entries.push_back(e.path().filename().string());
  EXPECT_EQ(entries, std::vector<std::string>{"PROJECTS"});
  // Inside PROJECTS only Line1 exists, so no refused name created a folder.
  EXPECT_EQ(List_Projects(), std::vector<std::string>{"Line1"});
}

// A plain file that already holds the name counts as taken and returns the same code as an
// existing project. Nothing becomes active.
TEST_F(Project_Files, Name_Of_An_Existing_File_Is_Refused) {
  testsupport::Write_Text(Projects_Folder + "/notes", "x");
  EXPECT_EQ(Create_Project_Folder("notes"), 106);
  EXPECT_TRUE(Project_Path.empty());
}

// Names are not trimmed, so the leading and trailing blanks become part of the folder name.
TEST_F(Project_Files, Blanks_Are_Kept_As_Typed) {
  EXPECT_EQ(Create_Project_Folder(" Line 2 "), 0);
  EXPECT_TRUE(fs::is_directory(Projects_Folder + "/ Line 2 /bin"));
  EXPECT_EQ(Project_Name, " Line 2 ");
}

// Creation does not make the missing PROJECTS folder on the way.
TEST_F(Project_Files, Missing_Projects_Folder_Gives_105) {
  fs::remove(Projects_Folder);
  EXPECT_EQ(Create_Project_Folder("Line1"), 105);
  EXPECT_FALSE(fs::exists(Projects_Folder));
}

// Plain files are skipped, and the folders come back in the order shown. A missing PROJECTS folder
// gives an empty list, not an error.
TEST_F(Project_Files, Listing_Takes_Folders_Only_Sorted) {
  for (const char* n : {"beta", "Alpha", "gamma"}) fs::create_directory(Projects_Folder + "/" + n);
  testsupport::Write_Text(Projects_Folder + "/readme.txt", "x");
  EXPECT_EQ(List_Projects(), (std::vector<std::string>{"Alpha", "beta", "gamma"}));
  fs::remove_all(Projects_Folder);
  EXPECT_TRUE(List_Projects().empty());
}

// Search_Open_Conf returns the index of a whole-name match, ignoring case. It returns -1 for a
// prefix match or an empty list.
TEST_F(Project_Files, Search_And_Preselect_Ignore_Letter_Case) {
  const std::vector<std::string> sl = {"Alpha", "Line1", "Zeta"};
  EXPECT_EQ(Search_Open_Conf(sl, "LINE1"), 1);
  EXPECT_EQ(Search_Open_Conf(sl, "line1"), 1);
  EXPECT_EQ(Search_Open_Conf(sl, "Line"), -1);
  EXPECT_EQ(Search_Open_Conf({}, "Line1"), -1);

  // An active project path ending in LINE1 preselects Line1.
  Project_Path = Projects_Folder + "/LINE1";
  EXPECT_EQ(Open_Preselect_Index(sl), 1);
  // No active project: the first item.
  Project_Path.clear();
  EXPECT_EQ(Open_Preselect_Index(sl), 0);
  // Empty list: nothing.
  EXPECT_EQ(Open_Preselect_Index({}), -1);

  // Two folders that differ only in letter case: the active one itself.
  const std::vector<std::string> twins = {"Alpha", "LINE1", "Line1", "line1"};
  // An exact match wins over an earlier one that differs only in case. For example, the path
  // ending in "Line1" gives 2, not 1.
  for (int k = 1; k <= 3; ++k) {
    Project_Path = Projects_Folder + "/" + twins[static_cast<size_t>(k)];
    EXPECT_EQ(Open_Preselect_Index(twins), k) << twins[static_cast<size_t>(k)];
  }
  // When no name matches exactly, the first case-insensitive match (index 1) is chosen.
  Project_Path = Projects_Folder + "/LiNe1";
  EXPECT_EQ(Open_Preselect_Index(twins), 1);
}

// When opening fails, Project_Path and every file path are cleared rather than kept from the
// previous project.
TEST_F(Project_Files, Open_Chosen_Project) {
  fs::create_directory(Projects_Folder + "/Line1");
  EXPECT_TRUE(Open_Chosen_Project("Line1"));
  EXPECT_EQ(Project_Path, Projects_Folder + "/Line1");
  EXPECT_TRUE(Ends_With(ParGen_File, "PROJECTS/Line1/ParGen.xml"));

  // An empty choice (empty list at first showing) opens no project.
  EXPECT_FALSE(Open_Chosen_Project(""));
  EXPECT_EQ(Project_Path, "");
  EXPECT_EQ(ParGen_File, "");

  // A name left from an earlier showing whose folder is gone opens nothing.
  EXPECT_FALSE(Open_Chosen_Project("Gone"));
  EXPECT_EQ(Project_Path, "");
  EXPECT_EQ(IO_Configuration_File, "");
}

// The path is rebuilt from Project_Name, which must name an existing folder directly inside
// PROJECTS.
TEST_F(Project_Files, Reopen_Last_Project) {
  fs::create_directory(Projects_Folder + "/Line1");
  Project_Name = "Line1";
  EXPECT_TRUE(Reopen_Last_Project());
  EXPECT_EQ(Project_Path, Projects_Folder + "/Line1");
  EXPECT_EQ(ParGen_File, Projects_Folder + "/Line1/ParGen.xml");

  // Folder deleted between two runs: no project, the name is kept.
  fs::remove_all(Projects_Folder + "/Line1");
  EXPECT_FALSE(Reopen_Last_Project());
  EXPECT_EQ(Project_Path, "");
  EXPECT_EQ(Project_Name, "Line1");
  EXPECT_EQ(ParGen_File, "");

  // A name from a damaged settings file that is not one folder name.
  fs::create_directory(dir.path() + "/outside");
  // The folder this name points at exists, yet it is refused because the name is more than one
  // folder name.
  Project_Name = "../outside";
  EXPECT_FALSE(Reopen_Last_Project());
  EXPECT_EQ(Project_Path, "");
}
