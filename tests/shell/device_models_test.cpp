/*
 * Checks the device-model lookups: the per-model codes and texts, the table sizes, what models
 * outside the table give, the parsing of variant and protocol names, the main caption texts, and
 * the creation of the program folders. Some lookups take the model as an argument, while
 * Get_Device_Code, Get_PN_Device_ID and Set_Model_Captions read the global Device_Model, so those
 * tests set the global before each call. Model_Test saves that global in SetUp and restores it in
 * TearDown, so a test that changes it cannot leak its model into the next test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "shell/UComon.h"
#include "shell/UDevice_Models.h"
#include "support/Test_Support.h"

namespace {

// Restores the build's model after each test.
class Model_Test : public ::testing::Test {
 protected:
  // Copies the global before each test; TearDown writes it back whatever the test set.
  void SetUp() override { saved_ = Device_Model; }
  void TearDown() override { Device_Model = saved_; }
  int saved_ = 12;
};

// One expected row per model; an empty text means the lookup gives nothing for that model.
struct Model_Row {
  int model;
  const char* sw_code;
  const char* desc;
  const char* check_code;
  const char* device_code;
  const char* pn_id;
  const char* version;
  const char* manual;
};

// The models are not consecutive, so the gaps between them are covered separately in
// Device_Code_And_PN_Id_Outside_The_Table.
const Model_Row Model_Rows[] = {
    {0, "CF52410", "IO-Link / Modbus Master - Converter", "CF52410", "GW52410", "0x01E8", "1.000", "DM52410"},
    {1, "CF52411", "IO-Link / Modbus Slave - Converter", "CF52411", "GW52411", "0x01E9", "1.104", "DM52411"},
    {3, "CF52413", "IO-Link / Modbus TCP Slave - Converter", "CF52413", "GW52413", "0x01EB", "1.017", "DM52413"},
    {4, "CF52414", "IO-Link / BACnet Master - Converter", "CF52414", "GW52414", "0x01EC", "1.000", "DM52414"},
    {10, "CF52420", "IO-Link / EtherNet/IP Master - Converter", "CF52420", "GW52420", "0x01F2", "1.000",
     "DM52420"},
    {12, "CF52422", "IO-Link / J1939 - Converter", "CF52422", "GW52422", "0x01F4", "1.001", "DM52422"},
    {16, "CF52426", "IO-Link / PROFINET - Converter", "CF52426", "GW52426", "0x01F8", "1.018", "DM52426"},
    {18, "CF52428", "IO-Link / SNMP Agent - Converter", "CF52428", "GW52428", "0x01FA", "1.000", "DM52428"},
    {19, "CF52429", "IO-Link / EtherCAT Slave - Converter", "CF52429", "", "", "1.006", "DM52429"},
    {10000, "CF52X", "IO-Link Master Interface", "CF52X", "GW52X", "0x01E8", "1.007", "DM52X"},
    {11000, "Q-ZORA", "IO-Link Master Interface", "", "Q-ZORA", "0x01E8", "1.007", ""},
    {20000, "CF52-HUB", "I/O Interface", "CF52-HUB", "GW52-HUB", "", "1.000", "DM52-HUB"},
};

TEST_F(Model_Test, Table_Of_Models) {
  for (const auto& r : Model_Rows) {
    SCOPED_TRACE("model " + std::to_string(r.model));
    // The global is set first because the device code and PN id lookups take no model argument.
    Device_Model = r.model;
    EXPECT_EQ(Get_SW_Code(r.model), r.sw_code);
    EXPECT_EQ(Get_SW_Desc(r.model), r.desc);
    EXPECT_EQ(Get_Check_SW_Code(r.model), r.check_code);
    EXPECT_EQ(Get_Device_Code(), r.device_code);
    // Prefilled with "stale" so the check proves that the out-parameter form replaces the text,
    // even when the expected code is empty.
    std::string code = "stale";
    Get_Device_Code(code);
    EXPECT_EQ(code, r.device_code);
    EXPECT_EQ(Get_PN_Device_ID(), r.pn_id);
    EXPECT_EQ(Get_SW_Version(r.model), r.version);
    EXPECT_EQ(Get_Manual_Code(r.model), r.manual);
  }
}

TEST_F(Model_Test, Table_Sizes) {
  // Check_SW_Code_Table and Device_Code_Table each hold one entry fewer than the code and
  // description tables.
  EXPECT_EQ(SW_Code_Table.size(), 23u);
  EXPECT_EQ(SW_Desc_Table.size(), 23u);
  EXPECT_EQ(Check_SW_Code_Table.size(), 22u);
  EXPECT_EQ(Device_Code_Table.size(), 22u);
}

// Models between the table entries and past 20000 are probed: from 20001 up the device code is
// still the hub's, while every other case gives empty texts throughout.
TEST_F(Model_Test, Device_Code_And_PN_Id_Outside_The_Table) {
  const struct {
    int model;
    const char* device_code;
    const char* pn_id;
  } rows[] = {
      {-1, "", ""},          {10001, "", ""},      {10999, "", ""},        {11001, "", ""},
      {19999, "", ""},       {20001, "GW52-HUB", ""}, {99999, "GW52-HUB", ""}, {21, "", ""},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE("model " + std::to_string(r.model));
    Device_Model = r.model;
    EXPECT_EQ(Get_Device_Code(), r.device_code);
    EXPECT_EQ(Get_PN_Device_ID(), r.pn_id);
    EXPECT_EQ(Get_SW_Code(r.model), "");
    EXPECT_EQ(Get_SW_Desc(r.model), "");
  }
}

// Names must match exactly, with case and spaces as listed; any other text gives 0, the same index
// as the first variant.
TEST(X_Family, Variant_Names_And_PN_Ids) {
  const struct {
    const char* name;
    int index;
  } rows[] = {
      {"GW52X8MK", 0},   {"GW52X8MB", 1},   {"GW52X4MK", 2},   {"GW52X4MB", 3},   {"GW52X8EK", 4},
      {"GW52X8EB", 5},   {"GW52X4EK", 6},   {"GW52X4EB", 7},   {"QRN-8M-52T", 0}, {"QRN-8M-58V", 1},
      {"QRN-4M-52T", 2}, {"QRN-4M-58V", 3}, {"QRN-8E-52T", 4}, {"QRN-8E-58V", 5}, {"QRN-4E-52T", 6},
      {"QRN-4E-58V", 7}, {"qrn-4e-58v", 0}, {" QRN-4E-58V", 0}, {"QRN-4E-58V ", 0}, {"gw52x4eb", 0},
      {"", 0},           {"GW52N05-A1-8AI-8DI", 0},
  };
  for (const auto& r : rows) EXPECT_EQ(Str_To_X_Model(r.name), r.index) << r.name;

  // Variants come in pairs sharing one id, so index i gets entry i / 2, e.g. 5 gives the third id;
  // out-of-range indexes fall back to the first id.
  const char* ids[] = {"0x52C", "0x52C", "0x52D", "0x52D", "0x52E", "0x52E", "0x52F", "0x52F"};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(Get_PN_Device_ID_X(i), ids[i]) << i;
  EXPECT_EQ(Get_PN_Device_ID_X(9), "0x52C");
  EXPECT_EQ(Get_PN_Device_ID_X(-1), "0x52C");

  // Every hub name maps to 0, and every hub index gets the same id.
  EXPECT_EQ(Str_To_HUB_Model("GW52N05-A1-8AI-8DI"), 0);
  EXPECT_EQ(Str_To_HUB_Model("anything"), 0);
  EXPECT_EQ(Get_PN_Device_ID_HUB(0), "0x581");
  EXPECT_EQ(Get_PN_Device_ID_HUB(5), "0x581");
}

// Only exact texts match; any other text gives 0, the same code as no protocol.
TEST(Protocols, Texts_To_Codes) {
  const struct {
    const char* text;
    int code;
  } slave[] = {{"PROFINET Slave", 1}, {"EtherNet/IP Slave", 2}, {"Modbus TCP Slave", 3},
               {"EtherCAT Slave", 4}, {"Modbus TCP slave", 0},  {" PROFINET Slave", 0},
               {"", 0},               {"None", 0}};
  for (const auto& r : slave) EXPECT_EQ(Str_To_Slave_Protocol(r.text), r.code) << r.text;

  const struct {
    const char* text;
    int code;
  } iiot[] = {{"None", 0}, {"", 0}, {"MQTT", 1}, {"OPC UA Client", 2}, {"OPC UA Server", 3},
              {"mqtt", 0}, {"OPC UA Server ", 0}};
  for (const auto& r : iiot) EXPECT_EQ(Str_To_IIoT_Protocol(r.text), r.code) << r.text;
}

// Each case starts from "stale" texts, so models without captions (20, 777, -1) must clear all
// three to "".
TEST_F(Model_Test, Captions_Per_Model) {
  const struct {
    int model;
    const char* caption;
    const char* code;
    const char* desc;
  } rows[] = {
      {0, "Qalvex - Configurator CF52410 - IO-Link / Modbus Master ", "CF52410",
       "IO-Link / Modbus Master - Converter"},
      {4, "Qalvex - Configurator CF52414 - IO-Link / BACnet Master ", "CF52414",
       "IO-Link / BACnet Master - Converter"},
      {12, "Qalvex - Configurator CF52422 - IO-Link / J1939 ", "CF52422", "IO-Link / J1939 - Converter"},
      {19, "Qalvex - Configurator CF52429 - IO-Link / EtherCAT Slave ", "CF52429",
       "IO-Link / EtherCAT Slave - Converter"},
      {10000, "Qalvex - Configurator CF52X - IO-Link ", "CF52X", "IO-Link Master Interface"},
      {11000, "Mivano - Configurator Q-ZORA - IO-Link ", "Q-ZORA", "IO-Link Master Interface"},
      {20000, "Qalvex - Configurator CF52-HUB - I/O ", "CF52-HUB", "I/O Interface"},
      {20, "", "", ""},
      {777, "", "", ""},
      {-1, "", "", ""},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE("model " + std::to_string(r.model));
    Main_Caption = SW_Code = SW_Desc = "stale";
    Device_Model = r.model;
    Set_Model_Captions();
    EXPECT_EQ(Main_Caption, r.caption);
    EXPECT_EQ(SW_Code, r.code);
    EXPECT_EQ(SW_Desc, r.desc);
  }
}

namespace fs = std::filesystem;

// Master_Folder has no trailing slash, while the other folder paths end in "/".
TEST(Program_Folders, First_Start_And_Second_Start) {
  testsupport::Temp_Dir dir;
  Set_Program_Folders(dir.path());
  EXPECT_EQ(Master_Folder, dir.path() + "/MASTER");
  EXPECT_EQ(IOLink_StaDef_Folder, dir.path() + "/IOLink_StaDef/");
  EXPECT_EQ(Image_Folder, dir.path() + "/Image/");
  EXPECT_EQ(Firmware_Hub_Folder, dir.path() + "/MASTER/Firmware/Hub/");

  const std::string p = dir.path();
  const std::vector<std::string> all = {p + "/MASTER",        p + "/PROJECTS",      p + "/LANGUAGE",
                                        p + "/IODD_Catalog",  p + "/IOLink_StaDef", p + "/Image",
                                        p + "/MASTER/Firmware", p + "/MASTER/Firmware/Hub"};
  // Create_Program_Folders returns the folders it created, in this order, parents before children.
  EXPECT_EQ(Create_Program_Folders(), all);
  for (const auto& f : all) EXPECT_TRUE(fs::is_directory(f)) << f;

  // A file inside a kept folder must survive the second start.
  testsupport::Write_Text(p + "/PROJECTS/keep.txt", "x");
  // Removes a mix of top-level folders and a nested one whose parent stays, so the second call
  // must recreate only these three.
  fs::remove_all(p + "/LANGUAGE");
  fs::remove_all(p + "/Image");
  fs::remove_all(p + "/MASTER/Firmware/Hub");
  const std::vector<std::string> again = {p + "/LANGUAGE", p + "/Image", p + "/MASTER/Firmware/Hub"};
  EXPECT_EQ(Create_Program_Folders(), again);
  for (const auto& f : all) EXPECT_TRUE(fs::is_directory(f)) << f;
  EXPECT_EQ(testsupport::Read_Text(p + "/PROJECTS/keep.txt"), "x");

  // With everything already present, a third call creates nothing and returns an empty list.
  EXPECT_TRUE(Create_Program_Folders().empty());
}

// A plain file at the root path blocks every folder; the call returns an empty list instead of
// failing, and the file is left in place.
TEST(Program_Folders, Failure_Is_Silent) {
  testsupport::Temp_Dir dir;
  // A plain file where the program folder should be: nothing can be created.
  const std::string blocked = dir.file("blocked");
  testsupport::Write_Text(blocked, "not a folder");
  Set_Program_Folders(blocked);
  EXPECT_TRUE(Create_Program_Folders().empty());
  EXPECT_TRUE(fs::is_regular_file(blocked));
}

}  // namespace
