// The checks of Set Communication that are no single key's range (two stop
// bits with a parity, the BACnet device names, the EtherCAT slave name, the
// PROFINET diagnosis address below the output bytes, and the others of that
// kind) are one verdict: a ParGen.xml that the window's OK refuses after
// opening it stops the build with the window's own words, naming the file
// and the value(s), and writes nothing; its passing neighbour is taken by
// both.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "image/Image_Recipes.h"
#include "image/USaveBincc.h"
#include "image/support/Image_Test_Project.h"
#include "parameters/ParGen_Checks.h"
#include "parameters/ParGen_File.h"
#include "parameters/ParGen_Open.h"
#include "parameters/ParGen_Read.h"
#include "platform/Messages.h"
#include "common/UComon.h"

using imagetest::Test_Project;

namespace {

using Keys = std::vector<std::pair<std::string, std::string>>;

// The message of the window's OK after it opened the project's ParGen.xml
// (its loader, then its layout); empty when it takes the file.
std::string Window_Says(int model) {
  pargen::Window_Form form(model);
  std::vector<pargen::Unshown_Value> not_shown;
  EXPECT_EQ(pargen::Load_ParGen(ParGen_File, form, nullptr, &not_shown), pargen::Load_Status::Loaded);
  form.Lay_Out();
  const std::string check = pargen::Check_ParGen(form, model, not_shown, ParGen_File);
  if (check.empty() && !not_shown.empty()) return pargen::Not_Shown_Message(not_shown.front(), ParGen_File);
  return check;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST(ParGen_Verdict, Set_Communication_And_The_Build_Refuse_And_Take_The_Same_Files) {
  const char* bacnet_name =
      "Error BACnet!! BACnet Device Name is not correct (allowed characters are 'a'..'z' and '0'..'1')";
  const Keys ethercat = {{"Select_Device_Select_Device", "GW52X8EK"},
                         {"Select_Protocol_Select_Protocol", "EtherCAT Slave"}};
  auto with = [](Keys keys, const Keys& more) {
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
  };
  struct Case {
    const char* what;
    int model;
    Keys keys;
    std::string window;  // the window's message; empty: both take the file
    std::string where;   // what the build's message says of the file's values
  };
  const std::vector<Case> cases = {
      // Two stop bits only with no parity.
      {"Modbus slave, two stop bits with odd parity", 1,
       {{"MODBUS_SLAVE_PARITY", "1"}, {"MODBUS_SLAVE_STOPBITS", "1"}},
       "Error Modbus Slave!! Two Stop Bits can be selected only with None Parity",
       "holds the key MODBUS_SLAVE_STOPBITS, value = 1 and the key MODBUS_SLAVE_PARITY, value = 1."},
      {"Modbus slave, two stop bits with no parity", 1, {{"MODBUS_SLAVE_PARITY", "0"}, {"MODBUS_SLAVE_STOPBITS", "1"}}},
      {"Modbus slave, even parity with one stop bit", 1,
       {{"MODBUS_SLAVE_PARITY", "2"}, {"MODBUS_SLAVE_STOPBITS", "0"}}},
      {"Modbus master, two stop bits with even parity", 0, {{"ModbusM_PARITY", "2"}, {"ModbusM_STOPBITS", "1"}},
       "Error Modbus Master!! Two Stop Bits can be selected only with None Parity",
       "holds the key ModbusM_STOPBITS, value = 1 and the key ModbusM_PARITY, value = 2."},
      {"Modbus master, two stop bits with no parity", 0, {{"ModbusM_PARITY", "0"}, {"ModbusM_STOPBITS", "1"}}},
      // The BACnet device names: ASCII letters and digits only.
      {"BACnet/IP name with a blank", 5, {{"BACnet_Type", "0"}, {"BACnet_NAME_STA", "my dev"}}, bacnet_name,
       "holds the key BACnet_NAME_STA, value = my dev."},
      {"BACnet/IP name of letters and digits", 5, {{"BACnet_Type", "0"}, {"BACnet_NAME_STA", "mydev2"}}},
      {"BACnet/IP: the MS/TP name is not checked", 5, {{"BACnet_Type", "0"}, {"BACnet_Ser_NAME_STA", "my dev"}}},
      {"BACnet MS/TP name with a hyphen", 5, {{"BACnet_Type", "1"}, {"BACnet_Ser_NAME_STA", "dev-1"}}, bacnet_name,
       "holds the key BACnet_Ser_NAME_STA, value = dev-1."},
      {"BACnet MS/TP empty name", 5, {{"BACnet_Type", "1"}, {"BACnet_Ser_NAME_STA", ""}}},
      {"BACnet master, MS/TP name with a blank", 4,
       {{"BACnet_Master_Type", "1"}, {"BACnet_Master_Ser_Device_Name", "a b"}}, bacnet_name,
       "holds the key BACnet_Master_Ser_Device_Name, value = a b."},
      {"BACnet master, MS/TP name of letters", 4, {{"BACnet_Master_Type", "1"}, {"BACnet_Master_Ser_Device_Name", "ab"}}},
      // The EtherCAT slave name is not empty once trimmed.
      {"EtherCAT slave name of blanks", 19, {{"EtherCAT_Slave_Name", "   "}},
       "Error EtherCAT Slave!! Slave Name cannot be empty", "holds the key EtherCAT_Slave_Name, value is blank."},
      {"EtherCAT slave name of one letter", 19, {{"EtherCAT_Slave_Name", " a "}}},
      {"X family with EtherCAT, empty slave name", 10000, with(ethercat, {{"EtherCAT_Slave_Name", ""}}),
       "Error EtherCAT Slave!! Slave Name cannot be empty", "holds the key EtherCAT_Slave_Name, value is blank."},
      {"X family with PROFINET: the EtherCAT name is not checked", 10000,
       {{"Select_Protocol_Select_Protocol", "PROFINET Slave"}, {"EtherCAT_Slave_Name", ""}}},
      // The PROFINET diagnosis address lies below the output bytes (1438) less 8.
      {"PROFINET diagnosis address past the output bytes", 16,
       {{"PROFINET_ENABLE_DIAGNOSTIC", "1"}, {"PROFINET_DIAGNOSTIC_ADDRESS", "1431"}},
       "Error PROFINET!! Diagnosis Address must be between 0 and 1430",
       "holds a value that does not fit: the key PROFINET_DIAGNOSTIC_ADDRESS, value = 1431 (the field holds 0 to "
       "1430)."},
      {"PROFINET diagnosis address at its last place", 16,
       {{"PROFINET_ENABLE_DIAGNOSTIC", "1"}, {"PROFINET_DIAGNOSTIC_ADDRESS", "1430"}}},
      {"PROFINET diagnosis missing with the diagnostics on", 10000,
       {{"Select_Protocol_Select_Protocol", "PROFINET Slave"}, {"PROFINET_ENABLE_DIAGNOSTIC", "1"}},
       "Error PROFINET!! Diagnosis Address must be between 0 and 1430",
       "holds a value that does not fit: the key PROFINET_DIAGNOSTIC_ADDRESS is missing, read as -1 (the field "
       "holds 0 to 1430)."},
      {"PROFINET diagnosis address unread with the diagnostics off", 16, {{"PROFINET_DIAGNOSTIC_ADDRESS", "99999"}}},
      // The tunnel port, checked by the PROFINET converter for its own range,
      // holds a 16-bit field where the models with protocol choice read it.
      {"X family PROFINET tunnel port past 16 bits", 10000,
       {{"Select_Protocol_Select_Protocol", "PROFINET Slave"}, {"PROFINET_PORT", "70000"}},
       "Error PROFINET!! Tunneling Port must be a whole number from 0 to 65535",
       "holds a value that does not fit: the key PROFINET_PORT, value = 70000 (the field holds 0 to 65535)."},
      {"X family PROFINET tunnel port 10000", 10000,
       {{"Select_Protocol_Select_Protocol", "PROFINET Slave"}, {"PROFINET_PORT", "10000"}}},
      {"PROFINET converter tunnel port 10000", 16, {{"PROFINET_PORT", "10000"}},
       "Error PROFINET!! Tunneling PORT must be different to 0 or 34962 or 34963 or 34964 or 10000 or 10001",
       "holds a value that does not fit: the key PROFINET_PORT, value = 10000"},
      // A reset for inactivity needs its minutes, a missing element too.
      {"OPC UA server reset on without its minutes", 20000,
       {{"Select_IIoT_Protocol_Select_IIoT_Protocol", "OPC UA Server"}, {"OPC_UA_Server_Reset_Inactivity", "1"}},
       "Error OPC UA Server!! Reset Time for Inactivity must be between 1 and 60000 minutes",
       "holds a value that does not fit: the key OPC_UA_Server_Reset_Inactivity_Time is missing, read as 0 (the "
       "field holds 1 to 60000)."},
      {"OPC UA server reset off without its minutes", 20000,
       {{"Select_IIoT_Protocol_Select_IIoT_Protocol", "OPC UA Server"}, {"OPC_UA_Server_Reset_Inactivity", "0"}}},
      // The Wi-Fi interface, which the image does not read, is checked as the
      // window checks it: the DHCP range of an access point.
      {"Wi-Fi access point, DHCP first address past 255", 13,
       {{"WiFi_Type", "0"}, {"WiFi_DHCP_First_IP1", "300"}},
       "Error WiFi!! DHCP First IP Address 1 must be between 0 and 255",
       "holds a value that does not fit: the key WiFi_DHCP_First_IP1, value = 300 (the field holds 0 to 255)."},
      {"Wi-Fi client without DHCP: the range is not checked", 13,
       {{"WiFi_Type", "1"}, {"WiFi_EN_DHCP", "0"}, {"WiFi_DHCP_First_IP1", "300"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " (model " + std::to_string(c.model) + ")");
    Test_Project project(c.model);
    project.Write_ParGen(c.keys);
    EXPECT_EQ(Window_Says(c.model), c.window);

    if (!image::Has_Recipe(c.model)) {
      // No build (the BACnet master): the verdict it would take is the one
      // the builds take, and Update still builds and writes nothing.
      ParGen_Reader reader;
      ASSERT_TRUE(reader.Load_Or_New_Project(ParGen_File, c.model));
      const std::string message = reader.Refusal();
      EXPECT_EQ(message.empty(), c.window.empty()) << message;
      if (!c.window.empty()) {
        EXPECT_EQ(message.rfind(c.window + ". The project file \"" + ParGen_File + "\" ", 0), 0u) << message;
        EXPECT_TRUE(Contains(message, c.where)) << message;
      }
      EXPECT_TRUE(Create_Bin_Memory());
      EXPECT_TRUE(project.Bin_Files().empty());
      continue;
    }

    plat::Message_Recorder rec;
    const bool built = Create_Bin_Memory();
    EXPECT_EQ(built, c.window.empty()) << rec.last();
    if (c.window.empty()) {
      EXPECT_TRUE(Save_Bin_Files()) << rec.last();
      EXPECT_FALSE(project.Bin_Files().empty());
      continue;
    }
    ASSERT_EQ(rec.count(), 1u);
    const std::string m = rec.last();
    // The window's words first, then the file and its value(s), then that
    // nothing was written.
    EXPECT_EQ(m.rfind(c.window + ". The project file \"" + ParGen_File + "\" ", 0), 0u) << m;
    EXPECT_TRUE(Contains(m, c.where)) << m;
    EXPECT_TRUE(Contains(m, "No configuration image was written.")) << m;
    EXPECT_FALSE(Save_Bin_Files());
    EXPECT_TRUE(project.Bin_Files().empty());
  }
}

// A check that applies or fails only through a value the window shows in
// place of the file's (a list's text that is no item, a box's that is no
// state) judges the key by no fact the file gives: the window's OK and the
// build refuse that value instead, in the words the window said it in on
// opening. A key the file's own choice checks keeps its check's words, and
// so does a key whose own value is the one shown in place of the file's.
TEST(ParGen_Verdict, A_Check_Judged_Through_A_Value_Shown_In_Its_Place_Refuses_That_Value) {
  struct Case {
    const char* what;
    int model;
    Keys keys;
    // The window's message: the check's words, or, where `unread` is
    // given, the value shown in its place ("key", "value", "what it holds").
    std::string check;
    std::vector<std::string> unread = {};
  };
  const std::vector<Case> cases = {
      {"BACnet/IP address past 255, the type no item", 5, {{"BACnet_Type", "Zz9"}, {"BACnet_IP1", "300"}}, "",
       {"BACnet_Type", "Zz9", "-1 to 1"}},
      {"MS/TP address past 127, the type no item", 5, {{"BACnet_Type", "Zz9"}, {"BACnet_Ser_ID", "300"}}, "",
       {"BACnet_Type", "Zz9", "-1 to 1"}},
      {"BACnet master IP address past 255, the type no item", 4,
       {{"BACnet_Master_Type", "IP"}, {"BACnet_Master_IP1", "300"}}, "", {"BACnet_Master_Type", "IP", "-1 to 1"}},
      {"BACnet/IP address past 255, the type BACnet/IP", 5, {{"BACnet_Type", "0"}, {"BACnet_IP1", "300"}},
       "Error BACnet!! IP Address 1 must be between 0 and 255"},
      {"gateway address past 255, its box no state", 5,
       {{"BACnet_Type", "0"}, {"BACnet_EN_GAT", "yes"}, {"BACnet_GAT1", "300"}}, "",
       {"BACnet_EN_GAT", "yes", "one of 0 or 1"}},
      {"Modbus master parity that is no item, its own check", 0, {{"ModbusM_PARITY", "5"}},
       "Error Modbus Master!! Parity must be one of NONE, ODD or EVEN"},
      // The fieldbus panel shown follows the variant: an EtherCAT variant
      // offers no Modbus TCP Slave, whose address is then not judged.
      {"Modbus TCP Slave address past 255, the variant no item", 10000,
       {{"Select_Device_Select_Device", "Zz9"},
        {"Select_Protocol_Select_Protocol", "Modbus TCP Slave"},
        {"Modbus_TCP_Slave_IP1", "300"}},
       "",
       {"Select_Device_Select_Device", "Zz9",
        "one of GW52X8MK, GW52X8MB, GW52X4MK, GW52X4MB, GW52X8EK, GW52X8EB, GW52X4EK or GW52X4EB"}},
      {"Modbus TCP Slave address past 255, the variant one that offers it", 10000,
       {{"Select_Device_Select_Device", "GW52X4MK"},
        {"Select_Protocol_Select_Protocol", "Modbus TCP Slave"},
        {"Modbus_TCP_Slave_IP1", "300"}},
       "Error Modbus TCP Slave!! IP Address 1 must be between 0 and 255"},
      // Every variant shows the Ethernet connection's DNS.
      {"DNS address past 255, the variant no item", 10000,
       {{"Select_Device_Select_Device", "Zz9"}, {"Eth_Conn_Enable_DNS", "1"}, {"Eth_Conn_Primary_DNS1", "300"}},
       "Error Primary DNS!! DNS 1 must be between 0 and 255"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " (model " + std::to_string(c.model) + ")");
    Test_Project project(c.model);
    project.Write_ParGen(c.keys);
    const std::string window =
        c.unread.empty() ? c.check
                         : "The project file \"" + ParGen_File + "\" holds a value that does not fit: the key " +
                               c.unread[0] + ", value = " + c.unread[1] + " (the field holds " + c.unread[2] + ").";
    EXPECT_EQ(Window_Says(c.model), window);
    ParGen_Reader reader;
    ASSERT_TRUE(reader.Load_Or_New_Project(ParGen_File, c.model));
    const std::string build = reader.Refusal();
    if (c.unread.empty())
      EXPECT_EQ(build.rfind(window + ". The project file \"" + ParGen_File + "\" ", 0), 0u) << build;
    else
      EXPECT_EQ(build, window);
    if (!image::Has_Recipe(c.model)) continue;
    plat::Message_Recorder rec;
    EXPECT_FALSE(Create_Bin_Memory());
    EXPECT_EQ(rec.last().rfind(build, 0), 0u) << rec.last();
  }
}
