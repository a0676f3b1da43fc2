// Communication parameters of the multi-protocol family, its partner edition
// and the I/O hub: which groups each protocol choice reads, on which of the
// two network interfaces, their values and defaults, and the TLS files.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "image/Protocol_Sections.h"
#include "image/USaveBincc.h"
#include "image/support/Image_Test_Project.h"
#include "platform/Messages.h"
#include "common/UDevice_Models.h"

using imagetest::Test_Project;

namespace {

using Keys = std::vector<std::pair<std::string, std::string>>;
using Bytes = std::vector<uint8_t>;

// Returns the n bytes at offset, or an empty vector when the range runs past the end, so a short
// image fails the comparison instead of being read out of bounds; the default of 4 fits one
// address or one 32-bit value.
Bytes At(const Bytes& b, size_t offset, size_t n = 4) {
  if (offset + n > b.size()) return {};
  return Bytes(b.begin() + static_cast<std::ptrdiff_t>(offset), b.begin() + static_cast<std::ptrdiff_t>(offset + n));
}

// Builds and writes the images of `keys`; returns bank1.bin. Messages shown
// by the build go to `rec`.
Bytes Build(Test_Project& project, const Keys& keys, plat::Message_Recorder& rec) {
  // The file is written before Create_Bin_Memory because the build reads it from the project; a
  // failing step only records an expectation failure with the last message, and bank1.bin is still
  // returned as the project then holds it.
  project.Write_ParGen(keys);
  EXPECT_TRUE(Create_Bin_Memory()) << rec.last();
  EXPECT_TRUE(Save_Bin_Files()) << rec.last();
  return project.Bin("bank1.bin");
}

// For tests that never look at the messages: a local recorder still catches them, so rec.last()
// has something to print on failure.
Bytes Build(Test_Project& project, const Keys& keys) {
  plat::Message_Recorder rec;
  return Build(project, keys, rec);
}

// The four octets of an address group, all distinct per group: first octet
// `a`, the rest 1, 2, 3.
void Add_Group(Keys& keys, const std::string& prefix, uint8_t a) {
  // The first octet is `a`, the others i - 1: prefix "PROFINET" with a = 22 gives
  // PROFINET_IP1..IP4 = 22, 1, 2, 3, which is the PN constant below.
  for (int i = 1; i <= 4; ++i) keys.emplace_back(prefix + "_IP" + std::to_string(i), std::to_string(i == 1 ? a : i - 1));
}

// The protocol choice as the window saves it: EtherCAT goes with a variant
// of the EtherCAT family (the list of the others lacks it), no fieldbus
// ("None") is a blank choice.
Keys With_Choice(const std::string& fieldbus, const std::string& iiot, int model = 10000) {
  Keys keys;
  // EtherCAT needs a variant of the EtherCAT family: item 4 of the partner names on 11000, of the
  // X names otherwise, and none on the hub (20000).
  if (fieldbus == "EtherCAT Slave" && model != 20000)
    keys.emplace_back("Select_Device_Select_Device", model == 11000 ? X_Partner_Model_Names[4] : X_Model_Names[4]);
  // An empty `fieldbus` writes no protocol key at all, which differs from "None", written as a
  // blank choice.
  if (!fieldbus.empty()) keys.emplace_back("Select_Protocol_Select_Protocol", fieldbus == "None" ? "" : fieldbus);
  if (!iiot.empty()) keys.emplace_back("Select_IIoT_Protocol_Select_IIoT_Protocol", iiot);
  return keys;
}

// Every address group of the models with protocol choice, each with its own
// first octet.
Keys All_Groups(const std::string& fieldbus, const std::string& iiot, int model) {
  // Distinct first octets 11 to 66 let a check at one interface offset tell which group landed
  // there.
  Keys keys = With_Choice(fieldbus, iiot, model);
  Add_Group(keys, "Ethernet", 11);
  Add_Group(keys, "PROFINET", 22);
  Add_Group(keys, "EtherNetIP", 33);
  Add_Group(keys, "Modbus_TCP_Slave", 44);
  Add_Group(keys, "OPC_UA_Client", 55);
  Add_Group(keys, "OPC_UA_Server", 66);
  return keys;
}

// The bytes Add_Group writes for each group, in the order the image stores an address.
const Bytes Eth = {11, 1, 2, 3}, PN = {22, 1, 2, 3}, EIP = {33, 1, 2, 3}, MB = {44, 1, 2, 3},
            Client = {55, 1, 2, 3}, Server = {66, 1, 2, 3};
// Block_Default is what the first interface holds when no group is read; Zeros is an interface
// that nothing fills.
const Bytes Block_Default = {0xC0, 0xA8, 0x02, 0xCD}, Zeros = {0, 0, 0, 0};

}  // namespace

// Every case writes all six groups, so only the protocol choice decides which group reaches the
// first interface (0x028) and which the second (0x184).
TEST(ParGen_Multi, Each_Combination_Puts_Its_Groups_On_Their_Interfaces) {
  struct Case {
    int model;
    const char* fieldbus;
    const char* iiot;
    Bytes first, second;
  };
  std::vector<Case> cases;
  // The X family and its partner edition read alike.
  for (int model : {10000, 11000}) {
    // With EtherCAT the fieldbus group is not the first interface's: Ethernet, or the chosen OPC
    // UA group, takes it instead.
    const std::vector<Case> x = {
        {model, "None", "None", Block_Default, Zeros},
        {model, "None", "MQTT", Eth, Zeros},
        {model, "None", "OPC UA Client", Block_Default, Client},
        {model, "PROFINET Slave", "None", PN, Zeros},
        {model, "PROFINET Slave", "MQTT", PN, Eth},
        {model, "EtherNet/IP Slave", "OPC UA Server", EIP, Server},
        {model, "Modbus TCP Slave", "MQTT", MB, Eth},
        {model, "EtherCAT Slave", "None", Eth, Zeros},
        {model, "EtherCAT Slave", "MQTT", Eth, Zeros},
        {model, "EtherCAT Slave", "OPC UA Server", Server, Eth},
        {model, "EtherCAT Slave", "OPC UA Client", Client, Eth},
        // An item in other letters, with blanks around it, is that item.
        {model, " profinet slave", "MQTT ", PN, Eth},
    };
    cases.insert(cases.end(), x.begin(), x.end());
  }
  // The hub has no EtherCAT cases; an IIoT group goes to the second interface even without a
  // fieldbus.
  const std::vector<Case> hub = {
      {20000, "None", "MQTT", Block_Default, Eth},
      {20000, "PROFINET Slave", "OPC UA Client", PN, Client},
      {20000, "Modbus TCP Slave", "MQTT", MB, Eth},
      {20000, "None", "OPC UA Server", Block_Default, Server},
  };
  cases.insert(cases.end(), hub.begin(), hub.end());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.model) + ": " + c.fieldbus + " + " + c.iiot);
    // A fresh project per case, so no key of an earlier case is in the file.
    Test_Project project(c.model);
    const Bytes b1 = Build(project, All_Groups(c.fieldbus, c.iiot, c.model));
    // 0x7FC is 2044, so the last 4 bytes of the 2048 hold the sum that Sum_2044 takes over all the
    // bytes before them.
    ASSERT_EQ(b1.size(), 2048u);
    EXPECT_EQ(At(b1, 0x028), c.first);
    EXPECT_EQ(At(b1, 0x184), c.second);
    EXPECT_EQ(imagetest::U32_At(b1, 0x7FC), imagetest::Sum_2044(b1));
  }
}

TEST(ParGen_Multi, Without_Fieldbus_Choice_No_Fieldbus_Group_Is_Read) {
  Test_Project project(10000);
  // The empty fieldbus leaves out the protocol key, so the PROFINET group, its port and the
  // EtherCAT name below are in the file but must not reach the image.
  Keys keys = With_Choice("", "None");
  Add_Group(keys, "PROFINET", 22);
  keys.emplace_back("PROFINET_PORT", "3000");
  keys.emplace_back("EtherCAT_Slave_Name", "slave");
  const Bytes b1 = Build(project, keys);
  EXPECT_EQ(At(b1, 0x028), Block_Default);
  // The PROFINET port at 0x068 and the station name at 0x050 stay zero, as does the first
  // interface's default.
  EXPECT_EQ(At(b1, 0x068, 2), (Bytes{0, 0}));
  EXPECT_EQ(At(b1, 0x050, 4), Zeros);
}

TEST(ParGen_Multi, Interface_Defaults_Of_The_OPC_UA_Groups) {
  Test_Project project(10000);
  // Without the client keys: 192.168.0.10, 255.255.255.255, no gateway; the
  // first interface keeps the block's defaults.
  Bytes b1 = Build(project, With_Choice("None", "OPC UA Client"));
  EXPECT_EQ(At(b1, 0x028, 12), (Bytes{0xC0, 0xA8, 0x02, 0xCD, 0xFF, 0xFF, 0xFF, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(At(b1, 0x184, 12), (Bytes{0xC0, 0xA8, 0x00, 0x0A, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
  Keys keys = With_Choice("None", "OPC UA Client");
  keys.emplace_back("OPC_UA_Client_EN_GAT", "1");
  b1 = Build(project, keys);
  EXPECT_EQ(At(b1, 0x18C), (Bytes{0xC0, 0xA8, 0x00, 0x01}));
  // The server: 192.168.0.10, 255.255.255.0, gateway when enabled.
  keys = With_Choice("None", "OPC UA Server");
  keys.emplace_back("OPC_UA_Server_EN_GAT", "1");
  b1 = Build(project, keys);
  // Unlike the client, the server's default mask is 255.255.255.0.
  EXPECT_EQ(At(b1, 0x184, 12), (Bytes{0xC0, 0xA8, 0x00, 0x0A, 0xFF, 0xFF, 0xFF, 0x00, 0xC0, 0xA8, 0x00, 0x01}));
}

TEST(ParGen_Multi, Group_Values_And_Defaults) {
  struct Case {
    const char* what;
    int model;
    Keys keys;
    uint32_t offset;
    Bytes bytes;
  };
  // Extra keys are appended after the choice keys, on the X model's choice (With_Choice defaults
  // to 10000).
  auto choice = [](const char* fb, const char* iiot, Keys more = {}) {
    Keys k = With_Choice(fb, iiot);
    k.insert(k.end(), more.begin(), more.end());
    return k;
  };
  // Values are little-endian: 44818 = 0xAF12, written twice at 0x036; 502 = 0x01F6; 496 = 0x01F0;
  // 5 minutes = 300000 ms = 0x000493E0; 2001 = 0x07D1; 5000 = 0x1388.
  const std::vector<Case> cases = {
      {"EtherNet/IP ports 44818", 10000, choice("EtherNet/IP Slave", "None"), 0x036, {0x12, 0xAF, 0x12, 0xAF}},
      {"EtherNet/IP input size default", 10000, choice("EtherNet/IP Slave", "None"), 0x074, {0xF0, 0x01, 0, 0}},
      {"EtherNet/IP sizes: a missing one takes 496", 11000,
       choice("EtherNet/IP Slave", "None", {{"EtherNetIP_NB_Output", "7"}}), 0x074, {0xF0, 0x01, 0, 0, 0x07, 0, 0, 0}},
      {"Modbus TCP port 502", 10000, choice("Modbus TCP Slave", "None"), 0x036, {0xF6, 0x01, 0xF6, 0x01}},
      {"Modbus TCP input register off", 10000,
       choice("Modbus TCP Slave", "None", {{"Modbus_TCP_Slave_Read_Input_Register", "0"}}), 0x061, {0x40}},
      {"Modbus TCP keys unread with EtherNet/IP", 10000,
       choice("EtherNet/IP Slave", "None", {{"Modbus_TCP_Slave_Read_Input_Register", "0"}}), 0x061, {0x00}},
      {"inactivity reset 5 minutes", 10000,
       choice("None", "OPC UA Server",
              {{"OPC_UA_Server_Reset_Inactivity", "1"}, {"OPC_UA_Server_Reset_Inactivity_Time", "5"}}),
       0x06C, {0xE0, 0x93, 0x04, 0x00}},
      {"inactivity reset off", 10000,
       choice("None", "OPC UA Server",
              {{"OPC_UA_Server_Reset_Inactivity", "0"}, {"OPC_UA_Server_Reset_Inactivity_Time", "5"}}),
       0x06C, {0, 0, 0, 0}},
      // 60000 minutes = 3600000000 ms, the most minutes the window takes.
      {"inactivity reset of the most minutes", 10000,
       choice("None", "OPC UA Server",
              {{"OPC_UA_Server_Reset_Inactivity", "1"}, {"OPC_UA_Server_Reset_Inactivity_Time", "60000"}}),
       0x06C, {0x00, 0xA4, 0x93, 0xD6}},
      {"inactivity reset unread with the client", 10000,
       choice("None", "OPC UA Client",
              {{"OPC_UA_Server_Reset_Inactivity", "1"}, {"OPC_UA_Server_Reset_Inactivity_Time", "5"}}),
       0x06C, {0, 0, 0, 0}},
      {"X EtherCAT station name default", 10000, choice("EtherCAT Slave", "None"), 0x050,
       {'d', 'e', 'v', 'i', 'c', 'e', 'n', 'a', 'm', 'e', '1', 0}},
      {"hub reads no EtherCAT key", 20000, choice("None", "None", {{"EtherCAT_Slave_Name", "hub"}}), 0x050,
       {0, 0, 0, 0}},
      {"PROFINET port", 10000, choice("PROFINET Slave", "None", {{"PROFINET_PORT", "2001"}}), 0x068,
       {0xD1, 0x07}},
      {"application port 5000", 20000, choice("None", "None"), 0x034, {0x88, 0x13}},
      {"Conf_Version stays zero", 10000, choice("PROFINET Slave", "MQTT"), 0x66C, Bytes(8, 0)},
      {"Conf_Version stays zero on the hub", 20000, choice("None", "MQTT"), 0x66C, Bytes(8, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " (model " + std::to_string(c.model) + ")");
    Test_Project project(c.model);
    const Bytes b1 = Build(project, c.keys);
    // Only c.bytes.size() bytes are compared, so a case checks one field or two neighbours, as
    // with the two EtherNet/IP sizes at 0x074.
    EXPECT_EQ(At(b1, c.offset, c.bytes.size()), c.bytes);
  }
}

TEST(ParGen_Multi, Records_Of_The_IIoT_And_EtherCAT_Sections) {
  {
    Test_Project project(10000);
    // These tests read the image's section records directly after the build, not bank bytes.
    Build(project, With_Choice("None", "OPC UA Server"));
    EXPECT_EQ(image::OPC_UA_Server_Conf.Port, 4840);
    Keys keys = With_Choice("None", "OPC UA Server");
    keys.emplace_back("OPC_UA_Server_Port", "4841");
    keys.emplace_back("NTP_Server_URL", "ntp.plant");
    keys.emplace_back("NTP_Poll_Time", "60");
    Build(project, keys);
    EXPECT_EQ(image::OPC_UA_Server_Conf.Port, 4841);
    // NTP goes into the MQTT record with OPC UA too; MQTT itself is unread.
    EXPECT_EQ(image::MQTT_Conf.NTP_Server_Address, "ntp.plant");
    EXPECT_EQ(image::MQTT_Conf.NTP_Server_Poll, 60u);
    EXPECT_EQ(image::MQTT_Conf.Mode, 0);
    // A missing port takes 4840; a port that is no number stops the build.
    Build(project, With_Choice("None", "OPC UA Server"));
    EXPECT_EQ(image::OPC_UA_Server_Conf.Port, 4840);
    keys = With_Choice("None", "OPC UA Server");
    keys.emplace_back("OPC_UA_Server_Port", "port");
    project.Write_ParGen(keys);
    plat::Message_Recorder rec;
    // A port that is no number makes Create_Bin_Memory fail, and the recorded message names the
    // key, the text and the range.
    EXPECT_FALSE(Create_Bin_Memory());
    EXPECT_NE(rec.last().find("the key OPC_UA_Server_Port, value = port (the field holds 0 to 65535 except 10000)."),
              std::string::npos)
        << rec.last();
  }
  {
    Test_Project project(20000);
    Keys keys = With_Choice("None", "OPC UA Client");
    keys.emplace_back("NTP_Server_URL", "ntp.hub");
    Build(project, keys);
    EXPECT_EQ(image::MQTT_Conf.NTP_Server_Address, "ntp.hub");
    // Without NTP_Poll_Time the poll takes 1000 on the hub.
    EXPECT_EQ(image::MQTT_Conf.NTP_Server_Poll, 1000u);
  }
  {
    Test_Project project(11000);
    Keys keys = With_Choice("PROFINET Slave", "MQTT");
    keys.emplace_back("MQTT_Server_URL", "broker");
    keys.emplace_back("NTP_Server_URL", "ntp");
    Build(project, keys);
    // With MQTT chosen the mode is 2 and the broker port defaults to 1883.
    EXPECT_EQ(image::MQTT_Conf.Mode, 2);
    EXPECT_EQ(image::MQTT_Conf.Server_Address, "broker");
    EXPECT_EQ(image::MQTT_Conf.Server_Port, 1883);
    EXPECT_EQ(image::MQTT_Conf.NTP_Server_Address, "ntp");
  }
  {
    Test_Project project(10000);
    Build(project, With_Choice("EtherCAT Slave", "None"));
    // A missing node address takes 1.
    EXPECT_EQ(image::EtherCAT_Slave_Conf.Node_Address, 1);
    Keys keys = With_Choice("EtherCAT Slave", "MQTT");
    keys.emplace_back("EtherCAT_Slave_Node_Address", "7");
    Build(project, keys);
    EXPECT_EQ(image::EtherCAT_Slave_Conf.Node_Address, 7);
  }
  {
    // Without the choice the EtherCAT keys stay unread.
    Test_Project project(10000);
    // No choice keys at all: the EtherCAT record stays at zero.
    Build(project, {{"EtherCAT_Slave_Node_Address", "7"}});
    EXPECT_EQ(image::EtherCAT_Slave_Conf.Node_Address, 0);
  }
}

TEST(ParGen_Multi, TLS_Certificates_Are_Read_From_The_Project) {
  Test_Project project(10000);
  // The certificate names are looked up in the project's Certificates folder.
  std::filesystem::create_directories(project.Path() + "/Certificates");
  testsupport::Write_Text(project.Path() + "/Certificates/ca.pem", "-----BEGIN-----\nMIIB\n-----END-----\n");
  testsupport::Write_Text(project.Path() + "/Certificates/client.pem", "client\n");
  Keys keys = With_Choice("Modbus TCP Slave", "MQTT");
  keys.insert(keys.end(), {{"TLS_Enable", "1"},
                           {"TLS_Client_CA_Certificate", "ca.pem"},
                           {"TLS_Client_Auth_Certificate", "client.pem"},
                           {"TLS_Client_Auth_Key", "key.pem"},
                           {"TLS_Server_Auth_Certificate", "../ParGen.xml"},
                           {"TLS_Client_Auth_Key_Password", "pw"}});
  plat::Message_Recorder rec;
  Build(project, keys, rec);
  const image::TMQTT& m = image::MQTT_Conf;
  EXPECT_EQ(m.TLS_Flag, 1u);
  // A file that is read keeps its text with each line end turned into CR LF.
  EXPECT_EQ(m.TLS_CA_Cert, "-----BEGIN-----\r\nMIIB\r\n-----END-----\r\n");
  EXPECT_EQ(m.TLS_Client_Cert, "client\r\n");
  // A file that cannot be taken leaves the key's text itself in the record.
  EXPECT_EQ(m.TLS_Client_Key, "key.pem");            // missing: the name
  EXPECT_EQ(m.TLS_Server_Cert, "../ParGen.xml");     // no plain name: the name, the file is not read
  EXPECT_EQ(m.TLS_Client_Key_Pass, "pw");
  // One warning naming the two files the gateway will not get; the images
  // are built and written all the same.
  ASSERT_EQ(rec.count(), 1u);
  EXPECT_EQ(rec.messages[0].kind, plat::Msg_Kind::Warning);
  const std::string& w = rec.messages[0].text;
  EXPECT_NE(w.find("\nkey.pem"), std::string::npos) << w;
  EXPECT_NE(w.find("\n../ParGen.xml (not a plain file name)"), std::string::npos) << w;
  EXPECT_EQ(w.find("ca.pem"), std::string::npos) << w;
  EXPECT_EQ(w.find("client.pem"), std::string::npos) << w;
  // The warning does not stop Save_Bin_Files: bank4.bin is written.
  EXPECT_TRUE(project.Bin_Exists("bank4.bin"));
}

TEST(ParGen_Multi, TLS_Warning_Only_With_TLS_On_And_Named_Files) {
  struct Case {
    const char* what;
    int model;
    Keys keys;
    size_t warnings;
  };
  // A warning comes only with TLS_Enable = 1 and a non-empty name whose file is missing; the hub
  // case names server.pem, which the project lacks.
  const std::vector<Case> cases = {
      {"TLS off", 10000, {{"TLS_Enable", "0"}, {"TLS_Client_Auth_Key", "key.pem"}}, 0},
      {"TLS missing", 10000, {{"TLS_Client_Auth_Key", "key.pem"}}, 0},
      {"empty names", 10000, {{"TLS_Enable", "1"}, {"TLS_Client_Auth_Key", ""}}, 0},
      {"no TLS key at all", 11000, {{"TLS_Enable", "1"}}, 0},
      {"hub", 20000, {{"TLS_Enable", "1"}, {"TLS_Server_Auth_Certificate", "server.pem"}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Test_Project project(c.model);
    // MQTT is chosen in each case, since the TLS keys are read only with it.
    Keys keys = With_Choice("None", "MQTT");
    keys.insert(keys.end(), c.keys.begin(), c.keys.end());
    plat::Message_Recorder rec;
    Build(project, keys, rec);
    EXPECT_EQ(rec.count(), c.warnings) << rec.last();
  }
  // The TLS keys belong to MQTT: with OPC UA they are not read.
  Test_Project project(10000);
  plat::Message_Recorder rec;
  // OPC UA Server as the IIoT choice with no fieldbus key: the TLS keys are skipped, so no warning
  // and an empty client key.
  Build(project, {{"Select_IIoT_Protocol_Select_IIoT_Protocol", "OPC UA Server"}, {"TLS_Enable", "1"},
                  {"TLS_Client_Auth_Key", "key.pem"}},
        rec);
  EXPECT_EQ(rec.count(), 0u) << rec.last();
  EXPECT_EQ(image::MQTT_Conf.TLS_Client_Key, "");
}
