// The build context: the protocol choice read from ParGen.xml, and a recipe
// that works from the context alone, whatever the globals of the active
// project say.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "image/Bank_Images.h"
#include "image/Image_Error.h"
#include "image/Image_Recipes.h"
#include "image/Param_Block.h"
#include "image/USaveBincc.h"
#include "image/support/Image_Test_Project.h"
#include "common/UComon.h"
#include "common/UProject.h"
#include "support/Test_Support.h"

using imagetest::Test_Project;

namespace {

using Keys = std::vector<std::pair<std::string, std::string>>;

image::Project_Files Files_In(const std::string& folder) {
  image::Project_Files f;
  f.folder = folder;
  f.pargen = folder + "/ParGen.xml";
  f.iolink_setaccess = folder + "/IOLink_SetAccess.xml";
  return f;
}

TEST(Build_Context, Protocol_Choice_Read_From_ParGen) {
  const Keys ethercat_mqtt = {{"Select_Device_Select_Device", "GW52X8EK"},
                              {"Select_Protocol_Select_Protocol", "EtherCAT Slave"},
                              {"Select_IIoT_Protocol_Select_IIoT_Protocol", "MQTT"}};
  struct Case {
    const char* what;
    int model;
    bool with_file;
    Keys keys;
    TSlaveProtocol slave;
    TIIoTProtocol iiot;
    std::string hub_device;
  };
  const Keys partner_ethercat_mqtt = {{"Select_Device_Select_Device", "QRN-8E-52T"},
                                      {"Select_Protocol_Select_Protocol", "EtherCAT Slave"},
                                      {"Select_IIoT_Protocol_Select_IIoT_Protocol", "MQTT"}};
  const Keys hub_modbus_mqtt = {{"Select_Device_Select_Device", "GW52N05-A1-8AI-8DI"},
                                {"Select_Protocol_Select_Protocol", "Modbus TCP Slave"},
                                {"Select_IIoT_Protocol_Select_IIoT_Protocol", "MQTT"}};
  const Case cases[] = {
      {"X family", 10000, true, ethercat_mqtt, spEtherCAT, iotMQTT, ""},
      {"partner edition", 11000, true, partner_ethercat_mqtt, spEtherCAT, iotMQTT, ""},
      {"I/O hub with its variant", 20000, true, hub_modbus_mqtt, spModbusTCP, iotMQTT, "GW52N05-A1-8AI-8DI"},
      // Without keys: no protocol, as the image has always read it; the hub's
      // one variant (not read into the images).
      {"I/O hub without keys", 20000, true, {}, spNone, iotNone, "GW52N05-A1-8AI-8DI"},
      {"X family without keys", 10000, true, {}, spNone, iotNone, ""},
      // Without the file: a new project's choice, the first of each list.
      {"I/O hub without the file", 20000, false, {}, spPROFINET, iotNone, "GW52N05-A1-8AI-8DI"},
      {"X family without the file", 10000, false, {}, spPROFINET, iotNone, ""},
      {"partner edition without the file", 11000, false, {}, spPROFINET, iotNone, ""},
      {"single-protocol model: no choice", 13, true, ethercat_mqtt, spNone, iotNone, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Test_Project project(c.model);
    if (c.with_file) project.Write_ParGen(c.keys);
    const image::Build_Context ctx = image::Make_Build_Context(c.model, Files_In(project.Path()));
    EXPECT_EQ(ctx.model, c.model);
    EXPECT_EQ(ctx.traits.model, c.model);
    EXPECT_EQ(ctx.choice.slave, c.slave);
    EXPECT_EQ(ctx.choice.iiot, c.iiot);
    EXPECT_EQ(ctx.choice.hub_device, c.hub_device);
  }
  // Choices the hub's lists lack (a variant of the X family, EtherCAT) are
  // no value of them: the build refuses the file as the window names it.
  Test_Project project(20000);
  project.Write_ParGen(ethercat_mqtt);
  try {
    image::Make_Build_Context(20000, Files_In(project.Path()));
    ADD_FAILURE() << "the hub took an X-family variant";
  } catch (const image::Image_Error& e) {
    EXPECT_NE(std::string(e.what()).find("the key Select_Device_Select_Device, value = GW52X8EK (the field holds one "
                                         "of GW52N05-A1-8AI-8DI)."),
              std::string::npos)
        << e.what();
  }
}

TEST(Build_Context, Damaged_ParGen_Stops_The_Context) {
  Test_Project project(10000);
  testsupport::Write_Text(project.Path() + "/ParGen.xml", "<Par_Gen><Select_Protocol_Select_Protocol>");
  EXPECT_THROW(image::Make_Build_Context(10000, Files_In(project.Path())), image::Image_Error);
}

// Bank 1 of every chip family of the last build.
std::vector<std::vector<uint8_t>> Bank1_Images(int model) {
  std::vector<std::vector<uint8_t>> out;
  for (Chip_Family f : image::Recipe_Families(model)) {
    const image::TBank_Image& b = image::Bank(f, 1);
    out.emplace_back(b.buffer.begin(), b.buffer.begin() + b.size);
  }
  return out;
}

TEST(Build_Context, Recipe_Reads_The_Context_Not_The_Globals) {
  const Keys keys = {{"PROFINET_IP1", "10"}, {"PROFINET_IP4", "77"}, {"Select_Protocol_Select_Protocol", "PROFINET Slave"},
                     {"Select_IIoT_Protocol_Select_IIoT_Protocol", "OPC UA Server"}, {"WebServer_Username", "op"}};
  for (int model : {16, 10000}) {
    SCOPED_TRACE(model);
    Test_Project project(model);
    project.Write_ParGen(keys);
    ASSERT_TRUE(Create_Bin_Memory());
    const auto from_globals = Bank1_Images(model);
    ASSERT_FALSE(from_globals.empty());

    const image::Build_Context ctx = image::Make_Build_Context(model, Files_In(project.Path()));
    // Another model and no active project: the context alone decides.
    const std::string folder = Project_Path;
    Device_Model = 12;
    Project_Path.clear();
    Set_Files();
    image::Run_Recipe(ctx);
    EXPECT_EQ(Bank1_Images(model), from_globals);
    Device_Model = model;
    Project_Path = folder;
    Set_Files();
  }
}

}  // namespace
