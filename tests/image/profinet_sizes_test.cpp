// PROFINET cyclic sizes: the end of the furthest process-data item of the
// counted IO-Link ports, into Input_Size and Output_Size of every bank 1 of
// the PROFINET converter and of the multi-protocol family with PROFINET.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "iolink/IOLink_Channel_File.h"
#include "image/Image_Error.h"
#include "fieldbus/PROFINET_Sizes.h"
#include "image/Image_Recipes.h"
#include "common/UProject.h"
#include "image/USaveBincc.h"
#include "image/support/Image_Test_Project.h"
#include "platform/Messages.h"

using imagetest::Channel_Xml;
using imagetest::PD_Xml;
using imagetest::Test_Project;
using imagetest::U32_At;

namespace {

using Keys = std::vector<std::pair<std::string, std::string>>;

struct Sizes {
  uint32_t in, out;
  bool operator==(const Sizes&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Sizes& s) { return os << "in " << s.in << ", out " << s.out; }

// Builds the images and returns the sizes of every bank 1 file of the model,
// which must agree.
Sizes Built_Sizes(Test_Project& project, const std::vector<std::string>& bank1_files) {
  plat::Message_Recorder rec;
  EXPECT_TRUE(Create_Bin_Memory()) << rec.last();
  EXPECT_TRUE(Save_Bin_Files()) << rec.last();
  // The only message a build may show here: ports written without their IODD.
  for (const auto& m : rec.messages)
    EXPECT_EQ(m.text.rfind("The IODD files of these IO-Link channels are not in the project", 0), 0u) << m.text;
  std::vector<Sizes> all;
  for (const std::string& name : bank1_files) {
    const std::vector<uint8_t> b1 = project.Bin(name);
    EXPECT_EQ(b1.size(), 2048u) << name;
    EXPECT_EQ(U32_At(b1, 0x7FC), imagetest::Sum_2044(b1)) << name;
    all.push_back({U32_At(b1, 0x074), U32_At(b1, 0x078)});
  }
  for (const Sizes& s : all) EXPECT_EQ(s, all.front());
  return all.empty() ? Sizes{0, 0} : all.front();
}

const std::vector<std::string> Model16_Banks = {"bank1.bin", "bank1_STM32.bin", "bank1_IMXRT.bin"};

// Port 1 in IO-Link mode with two input items ending at 12 and 2, one output
// item ending at 4.
std::string Port1() {
  return Channel_Xml("dev.xml", "IO-Link", PD_Xml("10", "9") + PD_Xml("0", "16"), PD_Xml("3", "1"));
}
// A port in IO-Link mode with one input item at Position 100 (ends at 102).
std::string Far_Port() { return Channel_Xml("dev.xml", "IO-Link", PD_Xml("100", "16")); }
std::string Unused_Port() { return Channel_Xml("", "Disable"); }

}  // namespace

TEST(PROFINET_Sizes, Furthest_Item_Of_The_Counted_Ports) {
  struct Case {
    const char* what;
    Keys pargen;
    std::string ports;
    Sizes sizes;
    // A device bound to a port beyond the variant's: the channel editor drops
    // it, and the build refuses the file naming it.
    const char* refused = nullptr;
  };
  const std::string four_ports = Port1() + Unused_Port() + Far_Port() + Unused_Port();
  const std::vector<Case> cases = {
      {"one port", {}, Port1(), {12, 4}},
      {"2B variant: port 3 beyond it", {{"IOLink_SelectDevice", "GW52426-A1-2B"}}, four_ports, {}, "channel 3"},
      {"2B variant in lower case", {{"IOLink_SelectDevice", "gw52426-a1-2b"}}, four_ports, {}, "channel 3"},
      {"2A variant", {{"IOLink_SelectDevice", "GW52426-A1-2A"}}, four_ports, {}, "channel 3"},
      {"2A variant, port 3 unused", {{"IOLink_SelectDevice", "GW52426-A1-2A"}}, Port1() + Unused_Port() + Unused_Port(),
       {12, 4}},
      {"4B variant: 8 ports", {{"IOLink_SelectDevice", "GW52426-A1-4B"}}, four_ports, {102, 4}},
      {"2A-2B variant: 4 ports", {{"IOLink_SelectDevice", "GW52426-A1-2A-2B"}}, four_ports, {102, 4}},
      {"4A variant: 4 ports", {{"IOLink_SelectDevice", "GW52426-A1-4A"}}, four_ports, {102, 4}},
      {"port 5 counted with 8 ports", {{"IOLink_SelectDevice", "GW52426-A1-8A"}},
       Port1() + Unused_Port() + Unused_Port() + Unused_Port() + Far_Port(), {102, 4}},
      // Without a variant the window shows its first, "-A1-4A": 4 ports.
      {"port 5 beyond the variant without one", {},
       Port1() + Unused_Port() + Unused_Port() + Unused_Port() + Far_Port(), {}, "channel 5"},
      {"port 5 beyond 4 ports", {{"IOLink_SelectDevice", "GW52426-A1-4A"}},
       Port1() + Unused_Port() + Unused_Port() + Unused_Port() + Far_Port(), {}, "channel 5"},
      // Comments between the port elements are no ports.
      {"comment is no port", {{"IOLink_SelectDevice", "GW52426-A1-2A"}},
       "<!-- port 1 -->" + Unused_Port() + "<!-- port 2 -->" + Far_Port(), {102, 0}},
      {"digital input port with process data", {},
       Channel_Xml("dev.xml", "DIn", PD_Xml("100", "16"), PD_Xml("50", "8")) + Port1(), {12, 4}},
      // A mode in other letters is the mode.
      {"Pin4Mode in lower case", {}, Port1() + Channel_Xml("dev.xml", "io-link", PD_Xml("100", "16")), {102, 4}},
      {"Pin4Mode missing", {}, Channel_Xml("dev.xml", nullptr, PD_Xml("100", "16")) + Port1(), {12, 4}},
      {"IODD missing from the project", {}, Channel_Xml("gone.xml", "IO-Link", PD_Xml("100", "16")) + Port1(),
       {12, 4}},
      {"IODD named outside the project", {}, Channel_Xml("../x.xml", "IO-Link", PD_Xml("100", "16")) + Port1(),
       {12, 4}},
      {"no counted port", {}, Unused_Port() + Channel_Xml("dev.xml", "DOut", PD_Xml("1", "8")), {0, 0}},
      // A missing BitLength counts 0 bits.
      {"bit length missing", {}, Channel_Xml("dev.xml", "IO-Link", PD_Xml("7", nullptr), PD_Xml("5", "8")), {7, 6}},
      // The largest place the image takes, and the longest item at byte 0: both end at the area's end.
      {"largest place", {}, Channel_Xml("dev.xml", "IO-Link", PD_Xml("1437", "8")), {1438, 0}},
      {"longest item", {}, Channel_Xml("dev.xml", "IO-Link", "", PD_Xml("0", "11504")), {0, 1438}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Test_Project project(16);
    project.Write_ParGen(c.pargen);
    project.Add_IODD("dev.xml");
    project.Write_Channel_File(c.ports);
    if (c.refused) {
      plat::Message_Recorder rec;
      EXPECT_FALSE(Create_Bin_Memory());
      EXPECT_NE(rec.last().find(std::string(c.refused) + ", FileName = dev.xml (the field holds nothing: the device "
                                "variant has "),
                std::string::npos)
          << rec.last();
      continue;
    }
    EXPECT_EQ(Built_Sizes(project, Model16_Banks), c.sizes);
  }
}

// Items that the IO-Link section refuses (a blank place, a value that is no
// whole number or lies outside its domain, an item that passes the end of its
// area; once counted as 0 or as given) stop the build before any size is
// taken.
TEST(PROFINET_Sizes, Items_The_IO_Link_Section_Refuses_Stop_The_Build) {
  const struct {
    std::string in, out;
    const char* message;
    const char* file_name = "dev.xml";
  } cases[] = {
      // A port in IO-Link mode without its device, as the channel editor's OK refuses it (text 1700).
      {PD_Xml("100", "16"), "", "channel 1, FileName is blank", ""},
      {PD_Xml(nullptr, "24"), "", "channel 1, process-data-in row 1, Position is missing from the file"},
      {PD_Xml("0", "8") + PD_Xml("x", "8"), "", "channel 1, process-data-in row 2, Position = x"},
      {"", PD_Xml("5", "lots"), "channel 1, process-data-out row 1, BitLength = lots"},
      {PD_Xml("1438", "8"), "", "channel 1, process-data-in row 1, Position = 1438 (the field holds 0 to 1437)"},
      {PD_Xml("4294967296", "8"), "", "channel 1, process-data-in row 1, Position = 4294967296"},
      {"", PD_Xml("2", "4294967296"), "channel 1, process-data-out row 1, BitLength = 4294967296"},
      // The stored data laid out with the ports' data, as the channel editor's OK takes them.
      {PD_Xml("1437", "16"), "",
       "holds more data than the gateway's input area takes: the data of the IO-Link channels end at byte 1439, past "
       "its 1438 bytes."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    Test_Project project(16);
    project.Write_ParGen({});
    project.Add_IODD("dev.xml");
    project.Write_Channel_File(Channel_Xml(c.file_name, "IO-Link", c.in, c.out));
    plat::Message_Recorder rec;
    EXPECT_FALSE(Create_Bin_Memory());
    ASSERT_EQ(rec.count(), 1u);
    const std::string& m = rec.last();
    EXPECT_NE(m.find("\"" + project.Path() + "/IOLink_SetAccess.xml\""), std::string::npos) << m;
    EXPECT_NE(m.find(c.message), std::string::npos) << m;
    EXPECT_NE(m.find("No configuration image was written."), std::string::npos) << m;
    EXPECT_FALSE(Save_Bin_Files());
    EXPECT_TRUE(project.Bin_Files().empty());
  }
}

TEST(PROFINET_Sizes, Without_Channels_Both_Sizes_Are_Zero) {
  {
    Test_Project project(16);
    EXPECT_EQ(Built_Sizes(project, Model16_Banks), (Sizes{0, 0}));
  }
  {
    // A file without "IO-Link_Channels" holds no port.
    Test_Project project(16);
    project.Add_IODD("dev.xml");
    project.Write_File("IOLink_SetAccess.xml", "<IO-Link>" + Port1() + "</IO-Link>");
    EXPECT_EQ(Built_Sizes(project, Model16_Banks), (Sizes{0, 0}));
  }
}

TEST(PROFINET_Sizes, Multi_Protocol_Family_With_PROFINET_Counts_Eight_Ports) {
  const std::vector<std::string> banks = {"bank1.bin", "bank1_STM32.bin", "bank1_IMXRT.bin"};
  const std::string ports = Port1() + Unused_Port() + Unused_Port() + Unused_Port() + Unused_Port() + Unused_Port() +
                            Unused_Port() + Far_Port();
  for (int model : {10000, 11000}) {
    SCOPED_TRACE(model);
    Test_Project project(model);
    project.Add_IODD("dev.xml");
    project.Write_Channel_File(ports);
    project.Write_ParGen({{"Select_Protocol_Select_Protocol", "PROFINET Slave"},
                          {"Select_Device_Select_Device", model == 10000 ? "GW52X8MK" : "QRN-8M-58V"},
                          {"IOLink_SelectDevice", "GW52X-A1-2B"}});
    EXPECT_EQ(Built_Sizes(project, banks), (Sizes{102, 4}));
    // EtherNet/IP keeps the sizes of its keys.
    project.Write_ParGen({{"Select_Protocol_Select_Protocol", "EtherNet/IP Slave"}, {"EtherNetIP_NB_Output", "64"}});
    EXPECT_EQ(Built_Sizes(project, banks), (Sizes{496, 64}));
    // No fieldbus: the block's defaults.
    project.Write_ParGen({});
    const Sizes none = Built_Sizes(project, banks);
    EXPECT_NE(none, (Sizes{102, 4}));
  }
}

// The ports a build counts, from ParGen.xml as the build reads it: the
// channels of the IO-Link variant, as the channel editor lays them out.
TEST(PROFINET_Sizes, Port_Count_Of_Each_Model) {
  Test_Project project(16);
  auto count = [&](int model) {
    return fieldbus::Get_PROFINET_Port_Count(model, image::Make_Build_Context(model, Active_Project_Files()).pargen);
  };
  // No file: 8 ports, as every reader lays out a project without ParGen.xml.
  EXPECT_EQ(count(16), 8);
  project.Write_ParGen({});
  EXPECT_EQ(count(16), 4);  // no element: the window's first variant too
  project.Write_ParGen({{"IOLink_SelectDevice", "GW52426-A1-2A-2B"}});
  EXPECT_EQ(count(16), 4);
  project.Write_ParGen({{"IOLink_SelectDevice", " gw52426-a1-2a "}});
  EXPECT_EQ(count(16), 2);
  // A variant of model 16 is none of model 12's: the window shows model 12's
  // first variant in its place and says so, and the build refuses the file.
  EXPECT_THROW(count(12), image::Image_Error);
  project.Write_ParGen({{"IOLink_SelectDevice", "GW52422-A1-2a"}});
  EXPECT_EQ(count(12), 2);
  project.Write_ParGen({{"IOLink_SelectDevice", "GW52X-A1-2A"}});
  EXPECT_EQ(count(10000), 8);
  EXPECT_EQ(count(11000), 8);
  project.Write_File("ParGen.xml", "<Par_Gen><IOLink_SelectDevice>");
  EXPECT_THROW(count(16), image::Image_Error);
}

TEST(PROFINET_Sizes, Unreadable_Channel_File_Stops_The_Build) {
  for (int model : {16, 10000}) {
    SCOPED_TRACE(model);
    Test_Project project(model);
    project.Write_ParGen({{"Select_Protocol_Select_Protocol", "PROFINET Slave"}});
    project.Write_File("IOLink_SetAccess.xml", "<IO-Link><IO-Link_Channels><Channel>");
    plat::Message_Recorder rec;
    EXPECT_FALSE(Create_Bin_Memory());
    ASSERT_EQ(rec.count(), 1u);
    EXPECT_EQ(rec.messages[0].kind, plat::Msg_Kind::Error);
    EXPECT_NE(rec.last().find("IOLink_SetAccess.xml"), std::string::npos) << rec.last();
    EXPECT_FALSE(Save_Bin_Files());
    EXPECT_FALSE(project.Bin_Exists("bank1.bin"));
  }
}

TEST(Channel_File, Ports_Are_The_Element_Children_With_Their_Stored_Settings) {
  Test_Project project(12);
  project.Add_IODD("Dev.xml");
  project.Write_Channel_File("<!-- first -->" + Channel_Xml("Dev.xml", "IO-Link") + "text" +
                             Channel_Xml("../Dev.xml", "DIn") + "<Channel/>" + Channel_Xml("none.xml", ""));
  const iolink_file::Channel_File f = iolink_file::Channel_File::Read(project.Path() + "/IOLink_SetAccess.xml", project.Path());
  const auto& c = f.Channels();
  ASSERT_EQ(c.size(), 4u);
  EXPECT_EQ(c[0].port, 1);
  EXPECT_EQ(c[0].file_name, "Dev.xml");
  EXPECT_TRUE(c[0].IOLink_Mode());
  EXPECT_EQ(c[0].iodd_path, project.Path() + "/IODD/Dev.xml");
  EXPECT_EQ(c[1].port, 2);
  EXPECT_EQ(c[1].pin4_mode, "DIn");
  EXPECT_EQ(c[1].iodd_path, "");  // not a plain file name
  EXPECT_FALSE(c[2].iodd_file);   // a port without device settings
  EXPECT_EQ(c[2].file_name, "");
  EXPECT_EQ(c[3].iodd_path, "");  // no such file
  EXPECT_EQ(c[3].pin4_mode, "Disable");  // a blank mode: as the editor shows it
  EXPECT_EQ(iolink_file::Stored_Text(c[0].iodd_file, "ReadPin2"), "N");
}
