// GSDML export: the file name, the settings from ParGen.xml, the cyclic spans
// of the IO-Link ports, the modules and slots, and the written bytes.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "fieldbus/UProfinetXML.h"
#include "image/Image_Recipes.h"
#include "image/USaveBincc.h"
#include "iolink/Channel_File_Project.h"
#include "iolink/Channel_Test_Globals.h"
#include "iolink/IOLink_Section_Table.h"
#include "iolink/Project_Verdict.h"
#include "parameters/ParGen_Read.h"
#include "platform/Xml_File.h"
#include "common/UComon.h"
#include "common/UDevice_Models.h"
#include "common/UProject.h"
#include "common/ULocal_Time.h"
#include "common/UValue_Range.h"
#include "support/Gsdml_Check.h"
#include "support/Test_Support.h"

using namespace fieldbus;
using testsupport::Temp_Dir;

namespace {

Local_Time Day(int y, int m, int d) {
  Local_Time t;
  t.year = y;
  t.month = m;
  t.day = d;
  return t;
}

TEST(GsdmlName, ComposedFromFixedPartsAndUserPart) {
  const Local_Time day = Day(2025, 12, 3);
  struct Case {
    int model;
    const char* user;
    const char* name;
  } cases[] = {
      {10000, "", "GSDML-V2.31-Qalvex-GW52X-20251203.xml"},
      {10000, "   ", "GSDML-V2.31-Qalvex-GW52X-20251203.xml"},
      {10000, "plant3", "GSDML-V2.31-Qalvex-GW52X_plant3-20251203.xml"},
      {10000, "_A", "GSDML-V2.31-Qalvex-GW52X_A-20251203.xml"},
      {10000, " A", "GSDML-V2.31-Qalvex-GW52X_ A-20251203.xml"},
      {10000, "a/b", "GSDML-V2.31-Qalvex-GW52X_a_b-20251203.xml"},
      {10000, "..\\x:*?\"<>|\t", "GSDML-V2.31-Qalvex-GW52X_.._x________-20251203.xml"},
      {11000, "", "GSDML-V2.31-Mivano-QZORA-20251203.xml"},
      {20000, "", "GSDML-V2.31-Qalvex-GW52HUB-20251203.xml"},
      {16, "", "GSDML-V2.31-Qalvex-GW52426-20251203.xml"},
      {5, "", "GSDML-V2.31-Qalvex-GW52426-20251203.xml"},
  };
  for (const Case& c : cases) EXPECT_EQ(GSDML_File_Name(c.model, day, c.user), c.name) << c.model << " " << c.user;
  EXPECT_EQ(GSDML_Name_Fix2(Day(2026, 1, 9)), "-20260109.xml");
}

ParGen_Reader Reader(const std::string& xml, int model) {
  ParGen_Reader r;
  EXPECT_TRUE(r.Load_Text("<ParGen>" + xml + "</ParGen>", model, "ParGen.xml"));
  return r;
}

TEST(GsdmlSettings, DefaultsWithoutParGen) {
  const PROFINET_Settings x = Read_PROFINET_Settings(10000, nullptr);
  EXPECT_EQ(x.port_count, 8);
  EXPECT_EQ(x.station_name, "devicename1");
  EXPECT_EQ(x.device_id, "0x52C");
  EXPECT_EQ(x.device_code, "GW52X");
  EXPECT_FALSE(x.diag_enable);
  EXPECT_FALSE(x.plc_enable);
  const PROFINET_Settings pn = Read_PROFINET_Settings(16, nullptr);
  EXPECT_EQ(pn.port_count, 8);
  EXPECT_EQ(pn.device_id, "0x01F8");
  EXPECT_EQ(pn.device_code, "GW52426");
  EXPECT_EQ(Read_PROFINET_Settings(20000, nullptr).device_id, "0x581");
}

TEST(GsdmlSettings, KeysOfTheModels) {
  const ParGen_Reader pn = Reader(
      "<IOLink_SelectDevice>gw52426-a1-2b</IOLink_SelectDevice><PROFINET_NAME_STA>plc-io</PROFINET_NAME_STA>"
      "<PROFINET_ENABLE_DIAGNOSTIC>1</PROFINET_ENABLE_DIAGNOSTIC>"
      "<PROFINET_DIAGNOSTIC_TYPE>extended </PROFINET_DIAGNOSTIC_TYPE><PLC_ENABLE>1</PLC_ENABLE>"
      "<PROFINET_PLC_NB_IN>4</PROFINET_PLC_NB_IN>",
      16);
  const PROFINET_Settings s = Read_PROFINET_Settings(16, &pn);
  EXPECT_EQ(s.port_count, 2);
  EXPECT_EQ(s.station_name, "plc-io");
  EXPECT_TRUE(s.diag_enable);
  EXPECT_TRUE(s.diag_extended);
  EXPECT_FALSE(s.plc_enable);  // no PLC module on the converter

  const ParGen_Reader x = Reader(
      "<Select_Device_Select_Device>GW52X4EK</Select_Device_Select_Device><PLC_ENABLE>1</PLC_ENABLE>"
      "<PROFINET_PLC_NB_IN>0</PROFINET_PLC_NB_IN><PROFINET_PLC_NB_OUT>6</PROFINET_PLC_NB_OUT>"
      "<PROFINET_DIAGNOSTIC_TYPE>Standard</PROFINET_DIAGNOSTIC_TYPE>",
      10000);
  const PROFINET_Settings xs = Read_PROFINET_Settings(10000, &x);
  EXPECT_EQ(xs.port_count, 4);
  EXPECT_EQ(xs.device_id, "0x52F");
  EXPECT_TRUE(xs.plc_enable);
  EXPECT_EQ(xs.plc_in, 0);
  // A PLC size that is no number is refused, never taken as 0.
  const ParGen_Reader bad = Reader(
      "<Select_Device_Select_Device>GW52X4EK</Select_Device_Select_Device><PLC_ENABLE>1</PLC_ENABLE>"
      "<PROFINET_PLC_NB_IN>x</PROFINET_PLC_NB_IN><PROFINET_PLC_NB_OUT>6</PROFINET_PLC_NB_OUT>",
      10000);
  try {
    Read_PROFINET_Settings(10000, &bad, "/p/ParGen.xml");
    ADD_FAILURE() << "a PLC size \"x\" was read";
  } catch (const Value_Range_Error& e) {
    EXPECT_NE(std::string(e.what()).find("\"/p/ParGen.xml\""), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("PROFINET_PLC_NB_IN, value = x"), std::string::npos) << e.what();
  }
  EXPECT_EQ(xs.plc_out, 6);
  EXPECT_FALSE(xs.diag_extended);
  EXPECT_EQ(xs.station_name, "devicename1");
}

// The active project, a folder with a channel file and the named IODDs
// (each a file that is no device description: the channel editor keeps the
// port's stored lists, and the build writes them as stored); the globals
// put back afterwards.
struct Project {
  Channel_Test_Globals saved;
  Temp_Dir dir;
  explicit Project(const std::string& ports, const std::vector<std::string>& iodds = {"dev.xml"}) {
    Activate();
    IOLink_StaDef_Folder = testsupport::Fixture("iodd/stadef") + "/";
    std::filesystem::create_directories(dir.file("IODD"));
    for (const std::string& f : iodds) testsupport::Write_Text(dir.file("IODD/" + f), "<IODevice/>");
    testsupport::Write_Text(IOLink_SetAccess_File, "<IO-Link><!--SW_VERSION = 1--><IO-Link_Channels>" + ports +
                                                       "</IO-Link_Channels></IO-Link>");
  }
  // Makes the project the active one.
  void Activate() const {
    Project_Path = dir.path();
    Set_Files();
  }
  // The export's port records of the project as the build takes it for
  // `model`: by default the CAN converter, eight ports of class A whose
  // channel editor places nothing itself (without ParGen.xml: a new
  // project's values).
  std::vector<TDev_IOLink> Sizes(int count, int model = dmCAN) const {
    Activate();
    const Project_Verdict verdict = Judge_Active_Project(model);
    EXPECT_TRUE(verdict.Taken()) << verdict.refusal;
    if (!verdict.iolink) {
      ADD_FAILURE() << "the build of model " << model << " lays out no IO-Link section";
      return {};
    }
    return Port_Sizes_Of(*verdict.iolink, count);
  }
};

std::string Chan(const std::string& iodd_attrs, const std::string& rest = "") {
  return "<Channel><IODD_File " + iodd_attrs + "/>" + rest + "</Channel>";
}
std::string PD(const std::string& in, const std::string& out) {
  return "<ProcessData><ProcessDataIn>" + in + "</ProcessDataIn><ProcessDataOut>" + out +
         "</ProcessDataOut></ProcessData>";
}
std::string Item(const char* pos, const char* bits) {
  return std::string("<PD_Record Position=\"") + pos + "\" Bit=\"0\" BitLength=\"" + bits + "\"/>";
}
const char* const IOL = "FileName=\"dev.xml\" Pin4Mode=\"IO-Link\"";

TEST(GsdmlPortSizes, SpansOfTheItems) {
  const Project p(
      Chan(IOL, PD(Item("10", "16") + Item("12", "8"), Item("4", "1"))) + "<!-- a comment is no port -->" +
      Chan("FileName=\"missing.xml\" Pin4Mode=\"IO-Link\" ReadPin2=\"Y\" Pin2Pos=\"14\" Pin2Bit=\"0\"",
           PD(Item("0", "8"), "")) +
      Chan(IOL, PD("", "") +
                    "<Events><E Enable=\"True\" Position=\"30\"/><E Enable=\"False\" Position=\"40\"/></Events>"
                    "<Variables><V Enable=\"True\" ReadPos=\"20\" Position=\"50\" Length=\"32\"/>"
                    "<V Enable=\"False\" ReadPos=\"90\" Length=\"8\"/></Variables>") +
      Chan("FileName=\"../dev.xml\" Pin4Mode=\"IO-Link\"", PD(Item("0", "8"), "")) +
      Chan("FileName=\"dev.xml\" Pin4Mode=\"Disable\"", PD(Item("0", "8"), "")) +
      Chan("Pin4Mode=\"DOut\" Pin4Pos=\"2\" Pin4Bit=\"0\" ReadPin2=\"Y\" Pin2Pos=\"7\" Pin2Bit=\"0\"") +
      Chan("Pin4Mode=\"DIn\" Pin4Pos=\"3\" Pin4Bit=\"0\"") + Chan(IOL, PD(Item("100", "8"), "")));
  const std::vector<TDev_IOLink> d = p.Sizes(7);
  ASSERT_EQ(d.size(), 7u);
  // Port 1: 10..12 and 12..13 in; 1 bit at 4 ends at 5.
  EXPECT_TRUE(d[0].Enable);
  EXPECT_EQ(d[0].Min_ByteIn, 10);
  EXPECT_EQ(d[0].Max_ByteIn, 13);
  EXPECT_EQ(d[0].Num_ByteIn, 3);
  EXPECT_EQ(d[0].Min_ByteOut, 4);
  EXPECT_EQ(d[0].Max_ByteOut, 5);
  // Port 2: its IODD is not in the project: written with its pins only, as
  // the build writes it (its pin 2 at 14, not its stored item at 0).
  EXPECT_TRUE(d[1].Enable);
  EXPECT_TRUE(d[1].En_ByteIn);
  EXPECT_EQ(d[1].Min_ByteIn, 14);
  EXPECT_EQ(d[1].Num_ByteIn, 1);
  EXPECT_FALSE(d[1].En_ByteOut);
  // Port 3: event byte 30, enabled variable read at 20 (4 bytes), written at 50.
  EXPECT_TRUE(d[2].Enable);
  EXPECT_EQ(d[2].Min_ByteIn, 20);
  EXPECT_EQ(d[2].Max_ByteIn, 31);
  EXPECT_EQ(d[2].Min_ByteOut, 50);
  EXPECT_EQ(d[2].Num_ByteOut, 4);
  // Port 4: a name leaving the IODD folder names no IODD of the project:
  // written with its pins, of which it reads none (a module without data).
  EXPECT_TRUE(d[3].Enable);
  EXPECT_FALSE(d[3].En_ByteIn);
  EXPECT_FALSE(d[3].En_ByteOut);
  // Port 5: a disabled port.
  EXPECT_FALSE(d[4].Enable);
  // Port 6: DOut at 2; pin 2 at 7.
  EXPECT_TRUE(d[5].Enable);
  EXPECT_TRUE(d[5].En_ByteOut);
  EXPECT_EQ(d[5].Min_ByteOut, 2);
  EXPECT_EQ(d[5].Num_ByteOut, 1);
  EXPECT_EQ(d[5].Min_ByteIn, 7);
  EXPECT_EQ(d[5].Num_ByteIn, 1);
  // Port 7: DIn at 3. Port 8 is beyond the count.
  EXPECT_TRUE(d[6].Enable);
  EXPECT_EQ(d[6].Min_ByteIn, 3);
  EXPECT_EQ(d[6].Num_ByteIn, 1);

  // The file: the module of port 2 with its pin byte, and the build's warning about it.
  const std::string out = p.dir.file("out.xml");
  std::string error;
  std::vector<std::string> warnings;
  ASSERT_TRUE(Write_PROFINET_XML(dmCAN, out, error, &warnings)) << error;
  EXPECT_EQ(warnings, std::vector<std::string>{"The IODD files of these IO-Link channels are not in the project's IODD "
                                               "folder: channel 2 (\"missing.xml\"), channel 4 (\"../dev.xml\"). These "
                                               "channels are written with their pins and time-out only, without bit "
                                               "rate, cycle time, parameters, process data and events."});
  pugi::xml_document doc;
  EXPECT_EQ(gsdmltest::Gsdml_Problems(out, "missing_iodd", doc), "");
  EXPECT_STREQ(doc.select_node("//ModuleItem[@ID='IDM_2']//Input/DataItem").node().attribute("Length").value(), "1");
  EXPECT_EQ(doc.select_nodes("//ModuleItem[@ID='IDM_2']//Output").size(), 0u);
  EXPECT_EQ(doc.select_nodes("//ModuleItem[@ID='IDM_4']").size(), 1u);
  EXPECT_EQ(doc.select_nodes("//ModuleItem[@ID='IDM_4']//DataItem").size(), 0u);
  EXPECT_EQ(doc.select_nodes("//ModuleItem[@ID='IDM_5']").size(), 0u);
}

// Positions and lengths of the channel file are the build's, read through
// their declarations: a place the editor requires must be given and lie in
// its area, a blank BitLength is 1 bit; a value that does not fit stops the
// export in the build's words (one message naming the file, the channel,
// the row and the attribute); the items of disabled events and variables
// are not read.
TEST(GsdmlPortSizes, Each_Position_And_Length_Is_Read_Through_Its_Declaration) {
  const struct {
    std::string port;
    std::string message;  // empty: read
  } cases[] = {
      {Chan(IOL, PD(Item("0", "") + Item("1", "8"), "")), ""},
      // Pin 2 is placed after the port's event byte 0.
      {Chan(IOL + std::string(" ReadPin2=\"Y\" Pin2Pos=\"1\""),
            "<Events><E Enable=\"True\"/><E Enable=\"False\" Position=\"abc\"/></Events>"
            "<Variables><V Enable=\"False\" ReadPos=\"x\" Position=\"x\" Length=\"x\"/></Variables>"),
       ""},
      {Chan(IOL, PD(Item("0", "8") + Item("0", "lots"), "")), "channel 1, process-data-in row 2, BitLength = lots"},
      {Chan(IOL, PD("", Item("4294967296", "8"))),
       "channel 1, process-data-out row 1, Position = 4294967296 (the field holds 0 to 1437)."},
      {Chan(IOL, PD(Item("", "8"), "")), "channel 1, process-data-in row 1, Position is blank"},
      {Chan(IOL, PD(Item("1437", "16"), "")),
       "holds more data than the gateway's input area takes: the data of the IO-Link channels end at byte 1439"},
      {Chan(IOL, "<Events><E Enable=\"False\"/><E Enable=\"True\" Position=\"abc\"/></Events>"),
       "channel 1, event row 2, Position = abc"},
      {Chan(IOL + std::string(" ReadPin2=\"Y\" Pin2Pos=\"1.5\"")), "channel 1, Pin2Pos = 1.5"},
      {Chan(IOL + std::string(" ReadPin2=\"Y\" Pin2Pos=\"\"")), "channel 1, Pin2Pos is blank"},
      {Chan("Pin4Mode=\"DIn\" Pin4Pos=\"x\""), "channel 1, Pin4Pos = x"},
      // The converter's channel editor places pin 4 itself: the build takes the file.
      {Chan("Pin4Mode=\"DOut\""), ""},
      {Chan(IOL, "<Variables><V Enable=\"True\" ReadPos=\"0\" Position=\"0\" Length=\"2147483648\"/></Variables>"),
       "channel 1, parameter row 1, Length = 2147483648"},
      {Chan(IOL, "<Variables><V Enable=\"True\" ReadPos=\"-2147483649\" Length=\"8\"/></Variables>"),
       "channel 1, parameter row 1, ReadPos = -2147483649"},
      // A flag is one of its words, as the channel editor and the build take it.
      {Chan(IOL, "<Events><E Enable=\"False\"/><E Enable=\"2\" Position=\"3\"/></Events>"),
       "channel 1, event row 2, Enable = 2 (the field holds one of True or False)."},
      {Chan(IOL, "<Variables><V Enable=\"yes\" ReadPos=\"0\" Length=\"8\"/></Variables>"),
       "channel 1, parameter row 1, Enable = yes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.port);
    const Project p(c.port);
    const std::string channels = p.dir.file("IOLink_SetAccess.xml");
    const std::string out = p.dir.file("out.xml");
    testsupport::Write_Text(out, "old");
    std::string error;
    const bool written = Write_PROFINET_XML(16, out, error);
    if (c.message.empty()) {
      EXPECT_TRUE(written) << error;
      continue;
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(error, image::Judge_Project(16, Active_Project_Files()).refusal + " No GSDML file was written.");
    EXPECT_NE(error.find("\"" + channels + "\""), std::string::npos) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_NE(error.find("No GSDML file was written."), std::string::npos) << error;
    EXPECT_EQ(testsupport::Read_Text(out), "old");
  }
  // A missing event Position is byte 0 (as the image stores it), a blank BitLength one bit.
  const Project p(Chan(IOL + std::string(" ReadPin2=\"Y\" Pin2Pos=\"5\" Pin2Bit=\"0\""),
                       PD(Item("3", ""), "") + "<Events><E Enable=\"True\"/></Events>"));
  const std::vector<TDev_IOLink> d = p.Sizes(1);
  EXPECT_EQ(d[0].Min_ByteIn, 0);
  EXPECT_EQ(d[0].Max_ByteIn, 6);
  // A flag in other letters or with blanks around it is the word it spells.
  const Project spelled(Chan(IOL, "<Events><E Enable=\" true \" Position=\"9\"/></Events><Variables>"
                                  "<V Enable=\"TRUE\" ReadPos=\"20\" Position=\"50\" Length=\"8\"/></Variables>"));
  const std::vector<TDev_IOLink> s = spelled.Sizes(1);
  EXPECT_EQ(s[0].Min_ByteIn, 9);
  EXPECT_EQ(s[0].Max_ByteIn, 21);
  EXPECT_EQ(s[0].Min_ByteOut, 50);
  EXPECT_EQ(s[0].Num_ByteOut, 1);
  // The records stop at the count; the verdict is the build's on every port.
  const Project beyond(Chan(IOL, PD(Item("0", "8"), "")) + Chan(IOL, PD(Item("1", "8"), "")));
  EXPECT_EQ(beyond.Sizes(1).size(), 1u);
  testsupport::Write_Text(IOLink_SetAccess_File, "<IO-Link><IO-Link_Channels>" + Chan(IOL, PD(Item("0", "8"), "")) +
                                                     Chan(IOL, PD(Item("x", "8"), "")) +
                                                     "</IO-Link_Channels></IO-Link>");
  std::string error;
  EXPECT_FALSE(Write_PROFINET_XML(dmCAN, beyond.dir.file("out.xml"), error));
  EXPECT_NE(error.find("channel 2, process-data-in row 1, Position = x"), std::string::npos) << error;
}

// A port whose device the channel editor uses: its sizes are those of the
// entries the editor lays over the device (the device's lengths, the places
// the editor holds); a record the file repeats is refused as the build
// refuses it, in its words, and nothing is written.
TEST(GsdmlPortSizes, The_Entries_The_Channel_Editor_Lays_Over_The_Device) {
  Channel_File_Project project(dmCAN);
  project.Add_IODD(testsupport::Fixture("iolink/text_record_device.xml"), "dev.xml");
  project.Write_Saved_Channel_File(
      "<IO-Link><IO-Link_Channels><Channel><IODD_File FileName=\"dev.xml\" Pin4Mode=\"IO-Link\"/></Channel>"
      "</IO-Link_Channels></IO-Link>");
  const std::string saved = project.Channel_File();
  const Project_Verdict verdict = Judge_Active_Project(dmCAN);
  ASSERT_TRUE(verdict.Taken()) << verdict.refusal;
  ASSERT_TRUE(verdict.iolink);
  const std::vector<TDev_IOLink> d = Port_Sizes_Of(*verdict.iolink, 1);
  ASSERT_EQ(d.size(), 1u);
  // The device's input: two items of 16 bits from byte 0; its output of 24 bits.
  EXPECT_TRUE(d[0].Enable);
  EXPECT_EQ(d[0].Min_ByteIn, 0);
  EXPECT_EQ(d[0].Max_ByteIn, 4);
  EXPECT_EQ(d[0].Num_ByteOut, 3);

  const size_t record = saved.find("<PD_Record ");
  ASSERT_NE(record, std::string::npos);
  project.Write_Channel_File(
      std::string(saved).insert(record, saved.substr(record, saved.find("/>", record) + 2 - record)));
  const std::string out = project.file("out.xml");
  std::string error;
  EXPECT_FALSE(Write_PROFINET_XML(dmCAN, out, error));
  EXPECT_NE(error.find("\"" + IOLink_SetAccess_File +
                       "\" holds a value that does not fit: channel 1, process-data-in row 2"),
            std::string::npos)
      << error;
  EXPECT_TRUE(error.ends_with(" No GSDML file was written.")) << error;
  EXPECT_FALSE(std::filesystem::exists(out));
}

// The document of the lines, parsed.
struct Doc {
  pugi::xml_document doc;
  explicit Doc(const std::vector<std::string>& lines, const std::string& copy_name) {
    Temp_Dir dir;
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    testsupport::Write_Text(dir.file("g.xml"), text);
    EXPECT_EQ(gsdmltest::Gsdml_Problems(dir.file("g.xml"), copy_name, doc), "");
  }
  std::string Attr(const char* xpath, const char* name) const {
    return doc.select_node(xpath).node().attribute(name).value();
  }
  size_t Count(const char* xpath) const { return doc.select_nodes(xpath).size(); }
};

TDev_IOLink Port(long long in, long long out) {
  TDev_IOLink d;
  d.Enable = true;
  d.En_ByteIn = in >= 0;
  d.Num_ByteIn = std::max(in, 0LL);
  d.En_ByteOut = out >= 0;
  d.Num_ByteOut = std::max(out, 0LL);
  return d;
}

TEST(GsdmlDocument, PortModulesInTheSlotsOfTheirPorts) {
  PROFINET_Settings s = Read_PROFINET_Settings(16, nullptr);
  std::vector<TDev_IOLink> ports(8);
  ports[0] = Port(3, 1);
  ports[2] = Port(2, 0);  // an output side without bytes
  const Doc d(GSDML_Lines(16, s, ports), "ports_1_3");
  EXPECT_EQ(d.Count("//UseableModules/ModuleItemRef"), 2u);
  EXPECT_EQ(d.Attr("//ModuleItemRef[@ModuleItemTarget='IDM_1']", "FixedInSlots"), "1");
  EXPECT_EQ(d.Attr("//ModuleItemRef[@ModuleItemTarget='IDM_3']", "FixedInSlots"), "3");
  EXPECT_EQ(d.Count("//ModuleItemRef[@FixedInSlots='2']"), 0u);
  EXPECT_EQ(d.Attr("//ModuleItem[@ID='IDM_1']//Input/DataItem", "Length"), "3");
  EXPECT_EQ(d.Attr("//ModuleItem[@ID='IDM_1']//Output/DataItem", "Length"), "1");
  EXPECT_EQ(d.Attr("//ModuleItem[@ID='IDM_3']", "ModuleIdentNumber"), "0x00000003");
  EXPECT_EQ(d.Count("//ModuleItem[@ID='IDM_3']//Output"), 0u);
  EXPECT_EQ(d.Attr("//Text[@TextId='IDT_NAME_M3_IDT_REF_channel']", "Value"), "Canale 3");
  EXPECT_EQ(d.Attr("//DeviceAccessPointItem", "PhysicalSlots"), "0..9");
  EXPECT_EQ(d.Attr("//DeviceAccessPointItem", "ModuleIdentNumber"), "0x00000001");
  EXPECT_EQ(d.Attr("//DeviceIdentity", "DeviceID"), "0x01F8");
  EXPECT_EQ(d.Attr("//VendorName", "Value"), "Qalvex");
  EXPECT_EQ(std::string(d.Attr("//DeviceIdentity", "VendorID")).size(), 6u);
}

TEST(GsdmlDocument, DiagnosisAndPlcModules) {
  PROFINET_Settings x = Read_PROFINET_Settings(10000, nullptr);
  x.plc_enable = true;
  {
    const Doc d(GSDML_Lines(10000, x, std::vector<TDev_IOLink>(8)), "x_plc_empty");
    EXPECT_EQ(d.Count("//ModuleItem[@ID='IDM_PLC']"), 0u);
    EXPECT_EQ(d.Count("//ModuleItemRef"), 0u);
  }
  x.diag_enable = true;
  x.plc_in = 2;
  x.plc_out = 0;
  {
    const Doc d(GSDML_Lines(10000, x, std::vector<TDev_IOLink>(8)), "x_diag_plc");
    EXPECT_EQ(d.Attr("//ModuleItemRef[@ModuleItemTarget='IDM_D']", "FixedInSlots"), "9");
    EXPECT_EQ(d.Attr("//ModuleItem[@ID='IDM_D']", "ModuleIdentNumber"), "0x00000009");
    EXPECT_EQ(d.Attr("//ModuleItemRef[@ModuleItemTarget='IDM_PLC']", "FixedInSlots"), "10");
    EXPECT_EQ(d.Attr("//ModuleItem[@ID='IDM_PLC']", "ModuleIdentNumber"), "0x0000000A");
    EXPECT_EQ(d.Attr("//ModuleItem[@ID='IDM_PLC']//Input/DataItem", "Length"), "2");
    EXPECT_EQ(d.Count("//ModuleItem[@ID='IDM_PLC']//Output"), 0u);
    EXPECT_EQ(d.Attr("//ModuleItem[@ID='IDM_D']//Input/DataItem", "Length"), "1");
    EXPECT_EQ(d.Attr("//DeviceAccessPointItem", "PhysicalSlots"), "0..10");
  }
  PROFINET_Settings hub = Read_PROFINET_Settings(20000, nullptr);
  hub.diag_enable = true;
  hub.diag_extended = true;
  {
    const Doc d(GSDML_Lines(20000, hub, {}), "hub_diag");
    EXPECT_EQ(d.Attr("//ModuleItemRef[@ModuleItemTarget='IDM_1']", "FixedInSlots"), "1");
    EXPECT_EQ(d.Attr("//ModuleItem[@ID='IDM_1']//Input/DataItem", "Length"), "20");
    EXPECT_EQ(d.Attr("//ModuleItemRef[@ModuleItemTarget='IDM_D']", "FixedInSlots"), "2");
    EXPECT_EQ(d.Attr("//ModuleItem[@ID='IDM_D']", "ModuleIdentNumber"), "0x00000002");
    EXPECT_EQ(d.Attr("//ModuleItem[@ID='IDM_D']//Input/DataItem", "Length"), "8");
    EXPECT_EQ(d.Attr("//Text[@TextId='IDT_INFO_M1']", "Value"), "device 1");
  }
  const Doc partner(GSDML_Lines(11000, Read_PROFINET_Settings(11000, nullptr), {}), "partner");
  EXPECT_EQ(partner.Attr("//VendorName", "Value"), "Mivano");
  EXPECT_EQ(partner.Attr("//Text[@TextId='IDT_INFO_Device']", "Value"), "Mivano Gateways");
}

TEST(GsdmlDocument, ValuesAreEscaped) {
  EXPECT_EQ(Xml_Escape("a&b<c>\"d'"), "a&amp;b&lt;c&gt;&quot;d&apos;");
  EXPECT_EQ(Xml_Escape(std::string("x\x01y\x1Fz\tok")), "xyz\tok");
  EXPECT_EQ(Xml_Escape("\xC3\xA4\xEF\xBF\xBE\xED\xA0\x80\xFF."), "\xC3\xA4.");
  PROFINET_Settings s = Read_PROFINET_Settings(16, nullptr);
  s.station_name = "a&b<c";
  const Doc d(GSDML_Lines(16, s, {}), "escaped");
  EXPECT_EQ(d.Attr("//DeviceAccessPointItem", "DNS_CompatibleName"), "a&b<c");
  bool raw_seen = false;
  for (const std::string& l : GSDML_Lines(16, s, {}))
    raw_seen |= l.find("a&amp;b&lt;c") != std::string::npos;
  EXPECT_TRUE(raw_seen);
}

// ---- The file ------------------------------------------------------------------

TEST(GsdmlFile, BytesOfTheWrittenFile) {
  const Project p(Chan(IOL, PD(Item("0", "8"), "")));
  testsupport::Write_Text(p.dir.file("ParGen.xml"),
                          "<ParGen><PROFINET_NAME_STA>a&amp;b&lt;c</PROFINET_NAME_STA></ParGen>");
  const std::string out = p.dir.file("out.xml");
  std::string error;
  ASSERT_TRUE(Write_PROFINET_XML(16, out, error)) << error;
  const std::string bytes = testsupport::Read_Text(out);
  const std::string head = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!-- A fieldbus integration example. -->\r\n";
  EXPECT_EQ(bytes.substr(0, head.size()), head);
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  for (size_t i = 0; i < bytes.size(); ++i)
    if (bytes[i] == '\n') ASSERT_EQ(bytes[i - 1], '\r') << "at " << i;
  EXPECT_NE(bytes.find("a&amp;b&lt;c"), std::string::npos);
  pugi::xml_document doc;
  EXPECT_EQ(gsdmltest::Gsdml_Problems(out, "file_16", doc), "");
  const pugi::xml_node root = doc.document_element();
  EXPECT_STREQ(root.name(), "ISO15745Profile");
  EXPECT_STREQ(root.attribute("xmlns").value(), "http://www.profibus.com/GSDML/2003/11/DeviceProfile");
  EXPECT_STREQ(doc.select_node("//DeviceAccessPointItem").node().attribute("DNS_CompatibleName").value(), "a&b<c");
  EXPECT_EQ(doc.select_nodes("//ModuleItem[@ID='IDM_1']").size(), 1u);
}

// A project file that is not well-formed stops the export in the build's
// words ("The project file ... cannot be read: <reason>."), then its own.
TEST(GsdmlFile, UnreadableProjectFilesStopTheExport) {
  for (const char* broken : {"ParGen.xml", "IOLink_SetAccess.xml"}) {
    SCOPED_TRACE(broken);
    const Project p(Chan(IOL, PD(Item("0", "8"), "")));
    testsupport::Write_Text(p.dir.file("ParGen.xml"), "<ParGen/>");
    testsupport::Write_Text(p.dir.file(broken), "<ParGen><x>");
    const std::string out = p.dir.file("out.xml");
    testsupport::Write_Text(out, "old");
    pugi::xml_document doc;
    std::string reason;
    ASSERT_FALSE(plat::Xml_Load(doc, p.dir.file(broken), &reason));
    std::string error;
    EXPECT_FALSE(Write_PROFINET_XML(16, out, error));
    EXPECT_EQ(error, "The project file \"" + p.dir.file(broken) + "\" cannot be read: " + reason +
                         ". No GSDML file was written.");
    EXPECT_EQ(testsupport::Read_Text(out), "old");
  }
}

TEST(GsdmlFile, WriteFailureNamesTheFileAndKeepsTheOldOne) {
  const Project p("");
  const std::string out = p.dir.file("taken");
  std::filesystem::create_directories(out + "/inside");  // a folder where the file should go
  std::string error;
  EXPECT_FALSE(Write_PROFINET_XML(16, out, error));
  EXPECT_NE(error.find(out), std::string::npos) << error;
  EXPECT_TRUE(std::filesystem::is_directory(out + "/inside"));
  // No ParGen.xml and no counted port: defaults, no port module.
  const std::string fine = p.dir.file("fine.xml");
  ASSERT_TRUE(Write_PROFINET_XML(10000, fine, error));
  pugi::xml_document doc;
  EXPECT_EQ(gsdmltest::Gsdml_Problems(fine, "defaults_x", doc), "");
  EXPECT_STREQ(doc.select_node("//DeviceIdentity").node().attribute("DeviceID").value(), "0x52C");
  EXPECT_STREQ(doc.select_node("//DeviceAccessPointItem").node().attribute("DNS_CompatibleName").value(),
               "devicename1");
  EXPECT_EQ(doc.select_nodes("//ModuleItemRef").size(), 0u);
}

// The I/O hub has no IO-Link ports and its build reads no channel file: a
// channel file the build of a converter would refuse changes nothing.
TEST(GsdmlFile, TheHubReadsNoChannelFile) {
  const Project p(Chan("FileName=\"dev.xml\" Pin4Mode=\"IOLink\""));
  const std::string out = p.dir.file("hub.xml");
  std::string error;
  EXPECT_FALSE(Write_PROFINET_XML(16, out, error));
  EXPECT_NE(error.find("Pin4Mode = IOLink"), std::string::npos) << error;
  ASSERT_TRUE(Write_PROFINET_XML(20000, out, error)) << error;
  pugi::xml_document doc;
  EXPECT_EQ(gsdmltest::Gsdml_Problems(out, "hub_channel_file", doc), "");
  EXPECT_EQ(doc.select_nodes("//ModuleItem[@ID='IDM_1']").size(), 1u);
}

// The converter's variant limits the ports: a port beyond them that holds a
// device is refused as the build refuses it, in its words; the variant's
// ports each have their module.
TEST(GsdmlFile, ConverterVariantLimitsThePorts) {
  const Project p(Chan(IOL, PD(Item("0", "8"), "")) + Chan(IOL, PD(Item("1", "8"), "")) +
                  Chan(IOL, PD(Item("2", "8"), "")));
  testsupport::Write_Text(p.dir.file("ParGen.xml"),
                          "<ParGen><IOLink_SelectDevice>GW52426-A1-2B</IOLink_SelectDevice></ParGen>");
  const std::string out = p.dir.file("o.xml");
  std::string error;
  EXPECT_FALSE(Write_PROFINET_XML(16, out, error));
  EXPECT_EQ(error, "The project file \"" + p.dir.file("IOLink_SetAccess.xml") +
                       "\" holds a value that does not fit: channel 3, FileName = dev.xml (the field holds nothing: "
                       "the device variant has 2 IO-Link channels). No GSDML file was written.");
  EXPECT_FALSE(std::filesystem::exists(out));

  testsupport::Write_Text(p.dir.file("IOLink_SetAccess.xml"),
                          "<IO-Link><IO-Link_Channels>" + Chan(IOL, PD(Item("0", "8"), "")) +
                              Chan(IOL, PD(Item("1", "8"), "")) + "</IO-Link_Channels></IO-Link>");
  ASSERT_TRUE(Write_PROFINET_XML(16, out, error)) << error;
  pugi::xml_document doc;
  EXPECT_EQ(gsdmltest::Gsdml_Problems(out, "variant_2b", doc), "");
  EXPECT_EQ(doc.select_nodes("//ModuleItemRef").size(), 2u);
  EXPECT_EQ(doc.select_nodes("//ModuleItem[@ID='IDM_3']").size(), 0u);
}

}  // namespace
