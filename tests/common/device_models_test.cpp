/*
 * Checks the device-model tables and the functions that read them. It covers the software, device
 * and manual codes of each model number, the X-family variant names, protocol texts, window
 * captions, the program folders created at start and the parameter groups each model has. Several
 * readers use the global Device_Model, so the fixture saves it in SetUp and puts it back in
 * TearDown. Expected values sit in row arrays that the tests loop over, each failure naming its
 * model.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/UComon.h"
#include "common/UDevice_Models.h"
#include "support/Test_Support.h"

namespace {

// Restores the build's model after each test.
class Model_Test : public ::testing::Test {
 protected:
  // saved_ only keeps the value SetUp copies in; its initializer is overwritten before any test
  // body runs.
  void SetUp() override { saved_ = Device_Model; }
  void TearDown() override { Device_Model = saved_; }
  int saved_ = 12;
};

// One row gives the expected result of each per-model reader for one model number; an empty text
// means the reader returns the empty text for that model.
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

// Get_Device_Code and Get_PN_Device_ID read the global Device_Model, so it is set first; the
// out-parameter form must overwrite the stale text.
TEST_F(Model_Test, Table_Of_Models) {
  for (const auto& r : Model_Rows) {
    SCOPED_TRACE("model " + std::to_string(r.model));
    Device_Model = r.model;
    EXPECT_EQ(Get_SW_Code(r.model), r.sw_code);
    EXPECT_EQ(Get_SW_Desc(r.model), r.desc);
    EXPECT_EQ(Get_Check_SW_Code(r.model), r.check_code);
    EXPECT_EQ(Get_Device_Code(), r.device_code);
    std::string code = "stale";
    Get_Device_Code(code);
    EXPECT_EQ(code, r.device_code);
    EXPECT_EQ(Get_PN_Device_ID(), r.pn_id);
    EXPECT_EQ(Get_SW_Version(r.model), r.version);
    EXPECT_EQ(Get_Manual_Code(r.model), r.manual);
  }
}

// The sizes fix how many entries each table holds, which differs from the number of models listed
// in Model_Rows.
TEST_F(Model_Test, Table_Sizes) {
  EXPECT_EQ(SW_Code_Table.size(), 23u);
  EXPECT_EQ(SW_Desc_Table.size(), 23u);
  EXPECT_EQ(Check_SW_Code_Table.size(), 22u);
  EXPECT_EQ(Device_Code_Table.size(), 22u);
}

// Numbers next to a listed model give empty texts, while each number above 20000 shown here keeps
// the hub device code but gets no PN device id.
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

// Str_To_X_Model maps two naming series for the same eight variants to indexes 0 to 7. Matching is
// exact in case and blanks, and any other name gives 0, the first variant.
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

  // Indexes 2k and 2k+1 share one id, so 0 and 1 both give 0x52C; an index outside 0 to 7 gives
  // the id of index 0.
  const char* ids[] = {"0x52C", "0x52C", "0x52D", "0x52D", "0x52E", "0x52E", "0x52F", "0x52F"};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(Get_PN_Device_ID_X(i), ids[i]) << i;
  EXPECT_EQ(Get_PN_Device_ID_X(9), "0x52C");
  EXPECT_EQ(Get_PN_Device_ID_X(-1), "0x52C");

  // The hub id is the same for both arguments shown.
  EXPECT_EQ(Get_PN_Device_ID_HUB(0), "0x581");
  EXPECT_EQ(Get_PN_Device_ID_HUB(5), "0x581");
}

// Both protocol readers need an exact match and give 0 for any other text, the same code as None.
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

// Set_Model_Captions fills Main_Caption, SW_Code and SW_Desc from Device_Model. The caption joins
// a prefix, the software code and a shortened description, and it ends in a blank; model 11000
// uses its own prefix. A model without an entry clears all three.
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
    // Setting all three to stale first proves that a model without an entry overwrites them with
    // empty texts.
    Main_Caption = SW_Code = SW_Desc = "stale";
    Device_Model = r.model;
    Set_Model_Captions();
    EXPECT_EQ(Main_Caption, r.caption);
    EXPECT_EQ(SW_Code, r.code);
    EXPECT_EQ(SW_Desc, r.desc);
  }
}

namespace fs = std::filesystem;

// Set_Program_Folders derives every folder path from the given base: MASTER has no trailing slash,
// while the other folders end in one.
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
  // Create_Program_Folders returns the folders it had to create, in this fixed order, with parents
  // before the folders inside them.
  EXPECT_EQ(Create_Program_Folders(), all);
  for (const auto& f : all) EXPECT_TRUE(fs::is_directory(f)) << f;

  // A file inside a kept folder must survive the second start.
  testsupport::Write_Text(p + "/PROJECTS/keep.txt", "x");
  fs::remove_all(p + "/LANGUAGE");
  fs::remove_all(p + "/Image");
  fs::remove_all(p + "/MASTER/Firmware/Hub");
  const std::vector<std::string> again = {p + "/LANGUAGE", p + "/Image", p + "/MASTER/Firmware/Hub"};
  // Only the removed folders are created again, in the same order, and existing folders and their
  // files are left as they were.
  EXPECT_EQ(Create_Program_Folders(), again);
  for (const auto& f : all) EXPECT_TRUE(fs::is_directory(f)) << f;
  EXPECT_EQ(testsupport::Read_Text(p + "/PROJECTS/keep.txt"), "x");

  // With every folder present nothing is created, so the list is empty.
  EXPECT_TRUE(Create_Program_Folders().empty());
}

TEST(Program_Folders, Failure_Is_Silent) {
  testsupport::Temp_Dir dir;
  // A plain file where the program folder should be: nothing can be created.
  const std::string blocked = dir.file("blocked");
  testsupport::Write_Text(blocked, "not a folder");
  // With a file at the base path no folder can be made; the call returns an empty list instead of
  // failing, and the file is not touched.
  Set_Program_Folders(blocked);
  EXPECT_TRUE(Create_Program_Folders().empty());
  EXPECT_TRUE(fs::is_regular_file(blocked));
}


// The traits table: one row per model in table order, and the parameter
// groups of each model as the communication parameters file lists them.
TEST(Model_Traits, One_Row_Per_Model_In_Table_Order) {
  // Model_Traits_Table runs parallel to Model_Table, and Traits_Of returns a reference to the
  // matching row itself, as the address comparison shows.
  for (size_t i = 0; i < Model_Table.size(); ++i) {
    EXPECT_EQ(Model_Traits_Table[i].model, Model_Table[i]) << i;
    EXPECT_EQ(&Traits_Of(Model_Table[i]), &Model_Traits_Table[i]);
  }
  // Numbers outside the table get family None and no model-specific groups.
  for (int m : {-1, 20, 9999, 10001, 12000, 20001}) {
    SCOPED_TRACE(m);
    EXPECT_EQ(Family_Of(m), Model_Family::None);
    EXPECT_FALSE(Has_Group(m, G_IOLink));
    EXPECT_FALSE(Has_Group(m, G_Ethernet));
    EXPECT_TRUE(Has_Group(m, G_Ethernet_Connection));  // every number writes these three
    EXPECT_TRUE(Has_Group(m, G_WebServer));
    EXPECT_TRUE(Has_Group(m, G_PLC));
  }
}

TEST(Model_Traits, Families) {
  // Every number from 0 to 19 is a single-protocol model; the three protocol-choice models are
  // 10000, 11000 and 20000, and only the first two count as the X family.
  for (int m = 0; m <= 19; ++m) EXPECT_EQ(Family_Of(m), Model_Family::Single_Protocol) << m;
  EXPECT_EQ(Family_Of(10000), Model_Family::X_Family);
  EXPECT_EQ(Family_Of(11000), Model_Family::X_Partner);
  EXPECT_EQ(Family_Of(20000), Model_Family::IO_Hub);
  EXPECT_TRUE(Is_X_Family(10000) && Is_X_Family(11000));
  EXPECT_FALSE(Is_X_Family(20000) || Is_X_Family(12));
  for (int m : {10000, 11000, 20000}) EXPECT_TRUE(Is_Protocol_Choice_Model(m)) << m;
  for (int m : {0, 19, 10001}) EXPECT_FALSE(Is_Protocol_Choice_Model(m)) << m;
  EXPECT_TRUE(Is_Partner_Edition(11000));
  EXPECT_FALSE(Is_Partner_Edition(10000));
}

TEST(Model_Traits, Parameter_Groups_Of_Every_Model) {
  const std::vector<int> x = {10000, 11000, 20000};
  // with appends the three protocol-choice models to a list of single-protocol models.
  auto with = [](std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  struct Case {
    Param_Group group;
    std::vector<int> models;
  };
  // Each case lists every model of Model_Table that has the group, and every other model must not
  // have it. EtherCAT Slave is the one group that 10000 and 11000 have and the hub lacks.
  const Case cases[] = {
      {G_Device_Selection, x},
      {G_IOLink, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
      {G_Ethernet, with({0, 1, 5, 6, 7, 8, 9, 12, 13, 14, 15, 19}, x)},
      {G_Modbus_Master, {0}},
      {G_Modbus_Slave, {1}},
      {G_Modbus_TCP_Master, {2}},
      {G_Modbus_TCP_Slave, with({3}, x)},
      {G_BACnet_Master, {4}},
      {G_BACnet_Slave, {5}},
      {G_CAN, {6}},
      {G_CANopen, {7}},
      {G_DeviceNet_Master, {8}},
      {G_DeviceNet_Slave, {9}},
      {G_EtherNetIP, with({11}, x)},
      {G_J1939, {12}},
      {G_MQTT, with({13}, x)},
      {G_WiFi, {13}},
      {G_TLS, with({13}, x)},
      {G_NTP, with({13}, x)},
      {G_NMEA2000, {15}},
      {G_PROFINET, with({16}, x)},
      {G_SNMP_Manager, {17}},
      {G_SNMP_Agent, {18}},
      {G_EtherCAT_Slave, {19, 10000, 11000}},
      {G_OPC_UA_Client, x},
      {G_OPC_UA_Server, x},
  };
  for (const Case& c : cases) {
    for (int m : Model_Table) {
      const bool expected = std::find(c.models.begin(), c.models.end(), m) != c.models.end();
      EXPECT_EQ(Has_Group(m, c.group), expected) << "group " << c.group << " model " << m;
    }
  }
}

}  // namespace
