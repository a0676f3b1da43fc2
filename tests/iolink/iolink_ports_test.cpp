// Port counts and classes of the IO-Link channel editor, read from ParGen.xml.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "iolink/Channel_Test_Globals.h"
#include "iolink/IOLink_File_Domains.h"
#include "iolink/UIO_Link_Set_Access.h"
#include "parameters/ParGen_Read.h"
#include "common/UComon.h"
#include "common/UDevice_Models.h"
#include "support/Test_Support.h"

namespace {

// Each test gets its own temporary ParGen.xml path, so a test starts with no file until
// Write_ParGen is called.
class IOLinkPorts : public ::testing::Test {
 protected:
  void SetUp() override { ParGen_File = dir_.file("ParGen.xml"); }
  // The body is wrapped in a Par_Gen root with a version comment after it, giving the shape of a
  // project file.
  void Write_ParGen(const std::string& body) {
    testsupport::Write_Text(ParGen_File, "<Par_Gen>" + body + "</Par_Gen>\n<!--SW_VERSION = 1.000-->\n");
  }
  struct Counts {
    int result, a, b;
  };
  // Get_ParGen_SelectDevice returns a port count and fills a and b. The cases below expect a to be
  // the class A count and b the class B count.
  Counts Read(TIOLink_Set_Access& ed) {
    Counts c{};
    c.result = ed.Get_ParGen_SelectDevice(c.a, c.b);
    return c;
  }
  Channel_Test_Globals saved_;
  testsupport::Temp_Dir dir_;
};

// Each model has its own variant list; for the X family and the I/O hub the list is empty.
TEST_F(IOLinkPorts, DeviceListsPerModel) {
  TIOLink_Set_Access ed;
  const std::pair<int, size_t> cases[] = {{dmJ1939, 7}, {dmPROFINET, 10}, {dmModbusTCPSlave, 11},
                                          {dmEtherCATSlave, 10}, {dmXFamily, 0}, {dmIOHub, 0}};
  for (const auto& [model, count] : cases) {
    Device_Model = model;
    ed.IOLink_Get_Device_List();
    EXPECT_EQ(ed.Devices.size(), count) << "model " << model;
  }
  Device_Model = dmModbusTCPSlave;
  ed.IOLink_Get_Device_List();
  EXPECT_EQ(ed.Devices.front(), "GW52413-A1-4A");
  EXPECT_EQ(ed.Devices.back(), "TR52QPA-4-M");
}

TEST_F(IOLinkPorts, SingleProtocolVariants) {
  struct Case {
    int model;
    const char* variant;
    int result, a, b;
  };
  // The expected results imply that a name is matched against the current model's list ignoring
  // case but without trimming. A name not found there gives the list's first variant, which for
  // J1939 is 4 ports of class A. Single-protocol models also leave Protocol at 0.
  const Case cases[] = {
      {dmJ1939, "GW52422-A1-2A-2B", 4, 2, 2},
      {dmJ1939, "gw52422-a1-2a-2b", 4, 2, 2},  // letter case ignored
      {dmJ1939, "GW52422-A1-4A", 4, 4, 0},
      {dmJ1939, "GW52422-A1-2B", 2, 0, 2},
      {dmJ1939, "GW52422-A1-6A", 6, 6, 0},
      // A name the model's list does not hold: Set Communication shows, and the
      // build reads, the list's first variant; so does the channel editor.
      {dmJ1939, "GW52422-A1-4A-4B", 4, 4, 0},  // long-list name, not offered to model 12
      {dmJ1939, "GW52426-A1-2A-4B", 4, 4, 0},  // another model's name
      {dmJ1939, " GW52422-A1-4A", 4, 4, 0},    // not trimmed
      {dmPROFINET, "GW52426-A1-2A-4B", 6, 2, 4},
      {dmPROFINET, "GW52426-A1-4A-2B", 6, 4, 2},
      {dmPROFINET, "GW52426-A1-8A", 8, 8, 0},
      {dmModbusTCPSlave, "TR52QPA-4-M", 8, 8, 0},
      {dmModbusTCPSlave, "GW52413-A1-4B", 4, 0, 4},
      {dmEtherCATSlave, "-A1-4A-4B", 8, 4, 4},
      {dmEtherCATSlave, "-A1-4A-2B", 6, 4, 2},
  };
  for (const Case& c : cases) {
    Device_Model = c.model;
    TIOLink_Set_Access ed;
    ed.IOLink_Get_Device_List();
    Write_ParGen(std::string("<IOLink_SelectDevice>") + c.variant + "</IOLink_SelectDevice>");
    const Counts got = Read(ed);
    EXPECT_EQ(got.result, c.result) << c.model << " " << c.variant;
    EXPECT_EQ(got.a, c.a) << c.model << " " << c.variant;
    EXPECT_EQ(got.b, c.b) << c.model << " " << c.variant;
    EXPECT_EQ(ed.Protocol, 0);
  }
}

// The list was built while the model was J1939, yet the PROFINET variant still reads as 6 ports.
// The model in force at Read decides.
TEST_F(IOLinkPorts, TheListFollowsTheModelSetAfterCreation) {
  TIOLink_Set_Access ed;
  Device_Model = dmJ1939;
  ed.IOLink_Get_Device_List();
  Device_Model = dmPROFINET;
  Write_ParGen("<IOLink_SelectDevice>GW52426-A1-2A-4B</IOLink_SelectDevice>");
  EXPECT_EQ(Read(ed).result, 6);
}

// A missing file and a truncated one both fall back to 8 ports of class A. A readable file without
// the key instead gives the model's first variant.
TEST_F(IOLinkPorts, MissingOrDamagedFilesGiveEightChannelsAndAMissingVariantTheFirst) {
  for (int model : {dmJ1939, dmXFamily}) {
    Device_Model = model;
    TIOLink_Set_Access ed;
    ed.IOLink_Get_Device_List();
    Counts c = Read(ed);  // no file
    EXPECT_EQ(c.result, 8);
    EXPECT_EQ(c.a, 8);
    EXPECT_EQ(c.b, 0);
    testsupport::Write_Text(ParGen_File, "<Par_Gen><IOLink_SelectDevice>GW52422-A1-2A</IOLink_");
    c = Read(ed);
    EXPECT_EQ(c.result, 8);
    EXPECT_EQ(c.a, 8);
    EXPECT_EQ(c.b, 0);
  }
  Device_Model = dmJ1939;
  Write_ParGen("<Other>1</Other>");
  TIOLink_Set_Access ed;
  ed.IOLink_Get_Device_List();
  EXPECT_EQ(Read(ed).result, 4);  // as Set Communication shows it: "-A1-4A"
}

// For the X family, three keys are read: device, protocol and IIoT protocol. GW52X4EK gives index
// 6, with a and b both 4 and a result of 4.
TEST_F(IOLinkPorts, XFamilyVariantsAndProtocols) {
  Device_Model = dmXFamily;
  TIOLink_Set_Access ed;
  ed.IOLink_Get_Device_List();
  Write_ParGen(
      "<Select_Device_Select_Device>GW52X4EK</Select_Device_Select_Device>"
      "<Select_Protocol_Select_Protocol>EtherCAT Slave</Select_Protocol_Select_Protocol>"
      "<Select_IIoT_Protocol_Select_IIoT_Protocol>OPC UA Server</Select_IIoT_Protocol_Select_IIoT_Protocol>");
  Counts c = Read(ed);
  EXPECT_EQ(c.result, 4);
  EXPECT_EQ(c.a, 4);
  EXPECT_EQ(c.b, 4);
  EXPECT_EQ(ed.IndexDeviceZiverira, 6);
  EXPECT_EQ(ed.Protocol, spEtherCAT);
  EXPECT_EQ(ed.IIoT_Protocol, iotOPCUAServer);
  EXPECT_TRUE(ed.Is_Auto_Position_Model());

  // Missing keys take the defaults: the first variant (eight ports), no protocol.
  Write_ParGen("<Eth_Conn_Device_Name>x</Eth_Conn_Device_Name>");
  c = Read(ed);
  EXPECT_EQ(c.result, 8);
  EXPECT_EQ(ed.IndexDeviceZiverira, 0);
  EXPECT_EQ(ed.Protocol, 0);
  EXPECT_EQ(ed.IIoT_Protocol, 0);

  // A file that cannot be read keeps no protocol of the previous project.
  Write_ParGen("<Select_Protocol_Select_Protocol>PROFINET Slave</Select_Protocol_Select_Protocol>");
  Read(ed);
  EXPECT_EQ(ed.Protocol, spPROFINET);
  // A truncated file also clears the protocol read before, which turns automatic placement off.
  testsupport::Write_Text(ParGen_File, "<Par_Gen><Select_Protocol_Select_Protocol>PROFINET");
  c = Read(ed);
  EXPECT_EQ(c.result, 8);
  EXPECT_EQ(c.a, 8);
  EXPECT_EQ(c.b, 0);
  EXPECT_EQ(ed.Protocol, 0);
  EXPECT_FALSE(ed.Is_Auto_Position_Model());

  // QRN-4M-58V sits at index 3 of the partner model's list and gives 4 ports; QRN-8E-58V gives 8.
  Device_Model = dmXFamilyPartner;
  Write_ParGen("<Select_Device_Select_Device>QRN-4M-58V</Select_Device_Select_Device>");
  EXPECT_EQ(Read(ed).result, 4);
  EXPECT_EQ(ed.IndexDeviceZiverira, 3);
  Write_ParGen("<Select_Device_Select_Device>QRN-8E-58V</Select_Device_Select_Device>");
  EXPECT_EQ(Read(ed).result, 8);
}

// Prepare_Channels takes its channel count and classes from the selected variant. For "2A-2B",
// ports 1 and 2 are class B and ports 3 and 4 are class A. Each channel starts as "Disable" with
// no device bound.
TEST_F(IOLinkPorts, FreshChannelsTakeTheirPortClass) {
  Device_Model = dmJ1939;
  TIOLink_Set_Access ed;
  ed.IOLink_Get_Device_List();
  Write_ParGen("<IOLink_SelectDevice>GW52422-A1-2A-2B</IOLink_SelectDevice>");
  ed.Prepare_Channels();
  ASSERT_EQ(ed.Num_Channels, 4);
  ASSERT_EQ(ed.Channels.size(), 4u);
  ASSERT_EQ(ed.IODD_List.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(ed.Channels[i].Pin4Mode, "Disable");
    EXPECT_EQ(ed.Channels[i].TypeA, i >= 2) << i;
    EXPECT_EQ(ed.IODD_List[i], nullptr);
  }
  EXPECT_EQ(ed.Read_Pin2_Cell(0), "N");

  // The same editor is prepared again under the X family, and all four GW52X4MB ports come out
  // class A.
  Device_Model = dmXFamily;
  Write_ParGen("<Select_Device_Select_Device>GW52X4MB</Select_Device_Select_Device>");
  ed.Prepare_Channels();
  ASSERT_EQ(ed.Channels.size(), 4u);
  for (const auto& ch : ed.Channels) EXPECT_TRUE(ch.TypeA);
}

// The build and the exports class the ports of a project as the channel
// editor lays them out, with ParGen.xml and without it (8 ports of class A,
// where a new project's values would give the I/O hub 4 of class B).
TEST_F(IOLinkPorts, EveryReaderClassesThePortsAsTheEditorLaysThemOut) {
  struct Case {
    int model;
    const char* pargen;  // nullptr: no file
  };
  const Case cases[] = {
      {dmJ1939, nullptr},
      {dmJ1939, "<IOLink_SelectDevice>GW52422-A1-2A-2B</IOLink_SelectDevice>"},
      {dmXFamily, nullptr},
      {dmIOHub, nullptr},
      {dmIOHub, "<Select_Device_Select_Device>GW52N05-A1-8AI-8DI</Select_Device_Select_Device>"},
  };
  // The file from the previous case is removed first, so the cases without ParGen.xml really have
  // none.
  for (const Case& c : cases) {
    SCOPED_TRACE("model " + std::to_string(c.model) + (c.pargen ? " with ParGen.xml" : " without ParGen.xml"));
    Device_Model = c.model;
    std::remove(ParGen_File.c_str());
    if (c.pargen) Write_ParGen(c.pargen);
    TIOLink_Set_Access ed;
    ed.IOLink_Get_Device_List();
    ed.Prepare_Channels();
    ParGen_Reader values;
    // ParGen_Reader is expected to succeed even with no file, when it produces the values of a new
    // project.
    ASSERT_TRUE(values.Load_Or_New_Project(ParGen_File, c.model));
    const iolink_file::Port_Classes by_path = iolink_file::Port_Classes_Of(c.model, ParGen_File);
    const iolink_file::Port_Classes by_values = iolink_file::Port_Classes_Of(c.model, values);
    ASSERT_FALSE(ed.Channels.empty());
    for (size_t i = 0; i < ed.Channels.size(); ++i) {
      // Channels are 0-based, while Class_A_Port takes 1-based port numbers.
      const int port = static_cast<int>(i) + 1;
      EXPECT_EQ(iolink_file::Class_A_Port(by_path, port, pugi::xml_node()), ed.Channels[i].TypeA) << "port " << port;
      EXPECT_EQ(iolink_file::Class_A_Port(by_values, port, pugi::xml_node()), ed.Channels[i].TypeA) << "port " << port;
    }
  }
}

}  // namespace
