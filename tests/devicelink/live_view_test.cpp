// The live data view without its window, against the fake gateway: the
// requests and their waits, the connection check, the catalog lookup, the
// manual IODD choice, the firmware page, Write and a whole session over the
// shared device descriptions.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "devicelink/ULive_View.h"
#include "devicelink/support/Fake_Gateway.h"
#include "devicelink/support/Live_Worker.h"
#include "platform/Messages.h"
#include "common/UComon.h"
#include "common/UDevice_Models.h"
#include "common/ULanguage.h"
#include "support/Test_Support.h"

using fake::Inject;
using testsupport::Fixture;
using testsupport::Shared_Fixture;

namespace {

// Aimed at the fake, which answers every request: no try or wait runs out
// on a loaded machine. A test whose fake stays silent on purpose sets the
// try time-out and the bounds it needs (Silent below).
void Aim(TLive_Requests& r, const fake::Fake_Gateway& gw, int pause_ms = 2) {
  r.IP_Address_Device = gw.Address();
  r.Pause_Ms = pause_ms;
  r.Settings.Gateway_Port = gw.Port();
  r.Settings.Listen_Port = 0;
  r.Settings.Try_Timeout_Ms = fake::Answered_Try_Timeout_Ms;
  r.Bounds = fake::Answered_Bounds;
}

// The window's own bounds and a short try time-out, for requests the fake
// leaves unanswered.
void Silent(TLive_Requests& r) {
  r.Settings.Try_Timeout_Ms = fake::Test_Try_Timeout_Ms;
  r.Bounds = Live_Wait_Bounds{};
}

// One look-up through a fresh index (the view keeps one index per scan).
std::string SerchIODDfromCatalog(int VendorID, int DeviceID, const std::string& CatalogDir) {
  return TIODD_Catalog_Index(CatalogDir).Find(VendorID, DeviceID);
}

std::string Device_Text(int vendor, const char* device_attr) {
  return std::string("<IODevice><ProfileBody><DeviceIdentity vendorId=\"") + std::to_string(vendor) + "\" " +
         device_attr + "/></ProfileBody></IODevice>";
}

size_t Index_Of(const std::vector<std::string>& log, const std::string& prefix, size_t from = 0) {
  for (size_t i = from; i < log.size(); ++i)
    if (log[i].rfind(prefix, 0) == 0) return i;
  return std::string::npos;
}

}  // namespace

TEST(LiveRequests, SilentGatewayEndsStatusAfterItsBound) {
  fake::Fake_Gateway gw;
  ASSERT_TRUE(gw.Start());
  gw.Add_Rule({"READ_PROTOCOLS_STATUS", Inject::Silence});
  TLive_Requests r;
  Aim(r, gw, 1);
  Silent(r);
  r.Settings.Try_Timeout_Ms = 5000;
  bool field = true, iot = true;
  EXPECT_FALSE(r.ReadProtocolsStatus(field, iot, 1, true));
  EXPECT_FALSE(field);
  EXPECT_FALSE(iot);
  EXPECT_EQ(r.Last_Pauses, Live_Bound_Status + 1);
  EXPECT_EQ(IOLink_Live_Data, nullptr);
}

TEST(LiveRequests, PortNumbersAndIndexesOnTheWire) {
  fake::Fake_Gateway gw;
  ASSERT_TRUE(gw.Start());
  gw.Set_Bus_Answer("FIELD_STATUS=1;IOT_STATUS=0");
  TLive_Requests r;
  Aim(r, gw);
  int locks = 0;
  r.Lock = [&](bool on) { locks += on ? 1 : -1; };
  bool field = false, iot = true;
  EXPECT_TRUE(r.ReadProtocolsStatus(field, iot, 1, true));
  EXPECT_TRUE(field);
  EXPECT_FALSE(iot);
  EXPECT_LT(r.Last_Pauses, r.Bounds.Status);  // ends at the answer, not at the bound
  gw.Set_Inputs(0, "0102");
  std::vector<uint8_t> pd;
  r.ReadProcessDataFromDevice(0, 2, 0, false, pd);
  ASSERT_EQ(pd.size(), 32u);
  EXPECT_EQ(pd[0], 1);
  EXPECT_EQ(pd[1], 2);
  TIODD a;
  a.StandardDef_Path = Fixture("iodd/stadef") + "/";
  ASSERT_TRUE(a.Decode_IODD(Fixture("iodd/live_view_device.xml"), false, true));
  r.ReadParameterFromDevice(1, a);
  EXPECT_EQ(locks, 0);
  const auto log = gw.Requests();
  EXPECT_NE(Index_Of(log, "PROCESS_DATA:R.0."), std::string::npos);
  EXPECT_NE(Index_Of(log, "ENABLE_PARAMETERS_CHANNEL10"), std::string::npos);
  EXPECT_NE(Index_Of(log, "PARAMETER:R.1."), std::string::npos);
}

TEST(LiveConnection, ProductCodeGivesThePortCount) {
  fake::Fake_Gateway gw;
  ASSERT_TRUE(gw.Start());
  TLive_Requests r;
  Aim(r, gw);
  int pings = 0;
  Live_Connection_Settings s;
  s.Pinger = [&](const std::string&, int) {
    ++pings;
    return plat::Echo_Result{plat::Echo_Status::Reply, ""};
  };
  gw.Set_Product_Answer("CONFIGURATION=52D");
  EXPECT_EQ(Check_Live_Connection("127.0.0.1", r, s), 4);
  EXPECT_LT(r.Last_Pauses, r.Bounds.Configuration);  // ends at the answer, not at the bound
  gw.Set_Product_Answer("CONFIGURATION=52C");
  EXPECT_EQ(Check_Live_Connection("127.0.0.1", r, s), 8);
  gw.Set_Product_Answer("CONFIGURATION=530");
  EXPECT_EQ(Check_Live_Connection("127.0.0.1", r, s), 0);
  // No echo: nothing is sent.
  gw.Clear_Log();
  s.Pinger = [](const std::string&, int) { return plat::Echo_Result{plat::Echo_Status::No_Reply, ""}; };
  s.Ping_Total_Ms = 50;
  std::string cause = "stale";
  EXPECT_EQ(Check_Live_Connection("127.0.0.1", r, s, nullptr, &cause), 0);
  EXPECT_EQ(cause, "");  // a gateway that does not answer: nothing to add
  EXPECT_TRUE(gw.Requests().empty());
  // No ICMP socket: nothing left the computer, and the cause says so.
  s.Pinger = [](const std::string&, int) {
    return plat::Echo_Result{plat::Echo_Status::Error, "no ICMP socket: Operation not permitted", true};
  };
  EXPECT_EQ(Check_Live_Connection("127.0.0.1", r, s, nullptr, &cause), 0);
  EXPECT_EQ(cause, "\nThe ping could not start: no ICMP socket: Operation not permitted");
  EXPECT_TRUE(gw.Requests().empty());
}

// The address the live view proposes: the chosen fieldbus's octets as
// Set Communication shows them (a choice in other letters or with blanks
// around it is that choice; one the variant does not offer is none), the
// gateway's own octet where the file lacks one; nothing without a file, for
// a file that cannot be read or a model without a fieldbus choice.
TEST(LiveConnection, ProposedAddressFromTheProject) {
  using Octets = std::array<std::string, 4>;
  const Octets kept{"a", "b", "c", "d"};
  const struct {
    const char* file;  // nullptr: no file
    int model;
    std::optional<Octets> proposed;  // nullopt: none, the edits keep their texts
  } cases[] = {
      {nullptr, dmXFamily, std::nullopt},
      {"<ParGen><Select_Protocol_Select_Protocol>Modbus TCP Slave</Select_Protocol_Select_Protocol>"
       "<Modbus_TCP_Slave_IP2>10</Modbus_TCP_Slave_IP2></ParGen>",
       dmXFamily, Octets{"192", "10", "2", "205"}},
      {"<ParGen><Select_Protocol_Select_Protocol> modbus tcp SLAVE </Select_Protocol_Select_Protocol>"
       "<Modbus_TCP_Slave_IP2>10</Modbus_TCP_Slave_IP2></ParGen>",
       dmXFamily, Octets{"192", "10", "2", "205"}},
      {"<Par_Gen><Select_Protocol_Select_Protocol>PROFINET Slave</Select_Protocol_Select_Protocol>"
       "<PROFINET_IP1>10</PROFINET_IP1><PROFINET_IP2>0</PROFINET_IP2><PROFINET_IP3>0</PROFINET_IP3>"
       "<PROFINET_IP4>7</PROFINET_IP4><Ethernet_IP1>172</Ethernet_IP1></Par_Gen>",
       dmXFamily, Octets{"10", "0", "0", "7"}},
      {"<Par_Gen><Select_Device_Select_Device>QRN-8E-52T</Select_Device_Select_Device>"
       "<Select_Protocol_Select_Protocol>EtherCAT Slave</Select_Protocol_Select_Protocol>"
       "<Ethernet_IP1>172</Ethernet_IP1></Par_Gen>",
       dmXFamilyPartner, Octets{"172", "168", "2", "205"}},
      // EtherCAT in a variant without it, no protocol, a text that is none.
      {"<Par_Gen><Select_Protocol_Select_Protocol>EtherCAT Slave</Select_Protocol_Select_Protocol>"
       "<Ethernet_IP1>172</Ethernet_IP1></Par_Gen>",
       dmXFamily, std::nullopt},
      {"<Par_Gen><Select_Protocol_Select_Protocol>None</Select_Protocol_Select_Protocol></Par_Gen>", dmXFamily,
       std::nullopt},
      {"<Par_Gen><Select_Protocol_Select_Protocol>Zz9</Select_Protocol_Select_Protocol></Par_Gen>", dmXFamily,
       std::nullopt},
      {"<ParGen><Select_Protocol_Select_Protocol>Modbus TCP Slave</Select_Protocol_Select_Protocol></ParGen>", 12,
       std::nullopt},
      {"<ParGen><broken", dmXFamily, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file ? c.file : "no file");
    testsupport::Temp_Dir dir;
    const std::string file = dir.file("ParGen.xml");
    if (c.file) testsupport::Write_Text(file, c.file);
    Octets o = kept;
    EXPECT_EQ(Read_IP_Address_From_Configuration(file, c.model, o), c.proposed.has_value());
    EXPECT_EQ(o, c.proposed.value_or(kept));
  }
}

TEST(LiveCatalog, LookupOrderAndSkippedFiles) {
  testsupport::Temp_Dir dir;
  testsupport::Write_Text(dir.file("b_second.xml"), Device_Text(310, "deviceId=\"42\""));
  testsupport::Write_Text(dir.file("a_first.xml"), Device_Text(310, "deviceId=\"42\""));
  testsupport::Write_Text(dir.file("0_readonly.xml"), Device_Text(310, "deviceId=\"42\""));
  ::chmod(dir.file("0_readonly.xml").c_str(), 0444);
  testsupport::Write_Text(dir.file("00_nodevice.xml"), Device_Text(311, ""));
  testsupport::Write_Text(dir.file("01_text.xml"), Device_Text(311, "deviceId=\"x\""));
  testsupport::Write_Text(dir.file("z_good.xml"), Device_Text(311, "deviceId=\"7\""));
  testsupport::Write_Text(dir.file("02_lang.xml"), "<IODDStandardUnitDefinitions/>");
  testsupport::Write_Text(dir.file("03_broken.xml"), "<IODevice><ProfileBody");
  std::filesystem::create_symlink(dir.file("a_first.xml"), dir.file("000_link.xml"));
  EXPECT_EQ(SerchIODDfromCatalog(310, 42, dir.path()), dir.file("a_first.xml"));
  EXPECT_EQ(SerchIODDfromCatalog(311, 7, dir.path()), dir.file("z_good.xml"));
  EXPECT_EQ(SerchIODDfromCatalog(311, 0, dir.path()), "");
  EXPECT_EQ(SerchIODDfromCatalog(1, 1, dir.path() + "/absent"), "");
  EXPECT_TRUE(CheckIODDwithVendorDevice(dir.file("0_readonly.xml"), 310, 42));  // the manual choice can take it
  // One index parses each file at most once, whatever the number of lookups.
  TIODD_Catalog_Index idx(dir.path());
  idx.Find(1, 1);
  idx.Find(310, 42);
  idx.Find(2, 2);
  EXPECT_EQ(idx.Parsed(), 7);
}

namespace {

// A view aimed at the fake with the test catalog.
struct View_Rig {
  fake::Fake_Gateway gw;
  TLive_View v;
  plat::Message_Recorder rec;
  View_Rig(const std::string& catalog, const std::string& stadef) {
    EXPECT_TRUE(gw.Start());
    Aim(v.Requests, gw);
    v.IODD_Catalog_Folder = catalog;
    v.StaDef_Folder = stadef;
    v.Form_Show('.');
    rec.default_answer = plat::Msg_Answer::No;
  }
};

}  // namespace

TEST(LiveView, CreationChannelsAndEmptyOperations) {
  View_Rig r(Fixture("iodd"), Fixture("iodd/stadef") + "/");
  ASSERT_EQ(r.v.Channel_Items.size(), 8u);
  EXPECT_EQ(r.v.Channel_Items[7], "Channel 8");
  EXPECT_EQ(r.v.Selected, 0);
  r.v.Read();
  r.v.Write();
  EXPECT_TRUE(r.gw.Requests().empty());
  int first = -1;
  ASSERT_TRUE(r.v.Open_IODD_File(Fixture("iodd/live_view_device.xml"), 2, first));
  EXPECT_EQ(r.v.Channel_Items[2], "Channel 3 [Vendor = Live Vendor; Device = Live Device]");
  r.v.Set_NumChannels(8);  // the same count keeps the models
  EXPECT_NE(r.v.Channel_List[2], nullptr);
  r.v.Set_NumChannels(4);
  EXPECT_EQ(r.v.Channel_List.size(), 4u);
  EXPECT_TRUE(std::all_of(r.v.Channel_List.begin(), r.v.Channel_List.end(), [](auto& p) { return !p; }));
  // A file that does not decode leaves the plain name and the slot.
  ASSERT_TRUE(r.v.Open_IODD_File(Fixture("iodd/live_view_device.xml"), 1, first));
  EXPECT_FALSE(r.v.Open_IODD_File(Fixture("iodd/not_well_formed.xml"), 1, first));
  EXPECT_EQ(r.v.Channel_Items[1], "Channel 2");
  EXPECT_NE(r.v.Channel_List[1], nullptr);
}

TEST(LiveView, WriteWithoutChangesAndUnknownStatus) {
  View_Rig r(Fixture("iodd"), Fixture("iodd/stadef") + "/");
  int first = -1;
  ASSERT_TRUE(r.v.Open_IODD_File(Fixture("iodd/live_view_device.xml"), 0, first));
  r.v.Selected = 0;
  r.gw.Clear_Log();
  r.v.Write();
  EXPECT_EQ(r.gw.Requests(), std::vector<std::string>{"READ_PROTOCOLS_STATUS"});
  EXPECT_EQ(r.rec.last(), Txt(5080));
  // Unanswered status: neutral labels and a question; No ends the write.
  r.gw.Add_Rule({"READ_PROTOCOLS_STATUS", Inject::Silence});
  Silent(r.v.Requests);
  r.v.Requests.Pause_Ms = 1;
  r.rec.clear();
  r.v.Write();
  EXPECT_EQ(r.v.Field_Text, "Field Bus Unknown");
  EXPECT_EQ(r.v.IIoT_Text, "IIoT Bus Unknown");
  ASSERT_EQ(r.rec.count(), 1u);
  EXPECT_EQ(r.rec.last(), "Field or IIoT Bus status unknown, Do you want to continue with the Write Operation?");
}

TEST(LiveView, UnansweredOutputWriteIsReported) {
  View_Rig r(Fixture("iodd"), Fixture("iodd/stadef") + "/");
  r.v.Requests.Pause_Ms = 5;
  r.gw.Set_Parameter(1, 74, 0, "01");  // V_Mode 1: the variant with outputs
  int first = -1;
  ASSERT_TRUE(r.v.Open_IODD_File(Fixture("iodd/live_view_device.xml"), 0, first));
  r.v.Read();
  ASSERT_EQ(r.v.RowASG_PD_Out.size(), 1u);
  r.v.ASG_PD_OUT->Set_Cells(pdValue, 1, "6");
  r.v.Page = TLive_Page::ProcessData;
  r.gw.Add_Rule({"PROCESS_DATA:W", Inject::Silence});
  r.v.Requests.Settings.Try_Timeout_Ms = fake::Test_Try_Timeout_Ms;  // the bound stays far above four tries
  r.v.Write();
  EXPECT_EQ(r.gw.Count("PROCESS_DATA:W.0.000.002."), 4u);
  EXPECT_EQ(r.rec.last(), "No answer from the gateway for: Process Data Out");
  // The view's wait ends long before the last try: reported all the same.
  r.rec.clear();
  r.gw.Clear_Log();
  r.v.Requests.Settings.Try_Timeout_Ms = 60000;
  r.v.Requests.Bounds.PD_Write = 20;
  r.v.Write();
  EXPECT_EQ(r.gw.Count("PROCESS_DATA:W.0.000.002."), 1u);
  EXPECT_EQ(r.rec.last(), "No answer from the gateway for: Process Data Out");
  r.v.Requests.Settings.Try_Timeout_Ms = fake::Test_Try_Timeout_Ms;
  // Replacing the model of the shown channel first lets go of the rows built from it.
  ASSERT_FALSE(r.v.RowASG_Var.empty());
  ASSERT_TRUE(r.v.Open_IODD_File(Fixture("iodd/live_view_device.xml"), 0, first));
  EXPECT_TRUE(r.v.RowASG_Var.empty());
}

// A write is reported done only when its answer came: however the view's
// wait ends the task, the gateway holds exactly the items that were
// confirmed, and the warning names all the others, in list order. The record
// items A (bits 0-3) and B (bits 4-7) of index 80 go out as one image, so no
// late or repeated read-back undoes one of them.
TEST(LiveView, WritesReportExactlyWhatTheGatewayDidNotConfirm) {
  struct Item {
    std::string name;  // as the warning names it
    int index;
    std::string before, after;  // the gateway's digits before and after a confirmed write
  };
  const Item items[] = {{"V91", 91, "00", "07"}, {"V92", 92, "00", "08"},
                        {"V80.1", 80, "0000", "0095"}, {"V80.2", 80, "0000", "0095"}};
  const std::vector<std::string> all = {"V91", "V92", "V80.1", "V80.2"};
  const struct Case {
    const char* what;
    std::vector<fake::Rule> rules;
    int try_timeout_ms;  // the silent cases end by the view's bound, long before a fourth time-out
    int write_bound;     // pauses of 10 ms
    bool exact;          // the unanswered list below does not depend on timing
    std::vector<std::string> unanswered;
  } cases[] = {
      // The bounds leave the answered requests seconds, however loaded the machine.
      {"silent gateway", {{"ENABLE_PARAMETERS_CHANNEL20", Inject::Vanish}}, 60000, 300, true, all},
      {"vanishing after the bracket", {{"PARAMETER:", Inject::Vanish}}, 60000, 300, true, all},
      {"vanishing after item 1", {{"PARAMETER:W.2.00092", Inject::Vanish}}, 60000, 300, true, {"V92", "V80.1", "V80.2"}},
      {"duplicated read-back",
       {{"PARAMETER:R.2.00080", Inject::Late, 0, 30}, {"PARAMETER:R.2.00080", Inject::Two_Answers, 0, 15}},
       60000, 6000, true, {}},
      // Each request is answered once per try, each answer later than a try
      // lasts: stale answers meet later requests.
      {"slow gateway answering both tries", {{"", Inject::Late, 0, 150}}, 100, 500, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    View_Rig r(Fixture("iodd"), Fixture("iodd/stadef") + "/");
    r.v.Requests.Pause_Ms = 10;
    r.rec.default_answer = plat::Msg_Answer::Yes;
    for (const Item& it : items) r.gw.Set_Parameter(2, it.index, 0, it.before);
    int first = -1;
    ASSERT_TRUE(r.v.Open_IODD_File(Fixture("iodd/live_write_device.xml"), 1, first));
    r.v.Read();
    plat::Grid_Model& g = *r.v.ASG_Param;
    const std::pair<std::string, std::string> edits[] = {{"V91", "7"}, {"V92", "8"}, {"V80.1", "5"}, {"V80.2", "9"}};
    for (const auto& [name, value] : edits) {
      int row = 0;
      for (int i = 1; i < g.RowCount(); ++i) {
        const std::string sub = g.Cells(pcSubIndex, i);
        if (g.Cells(pcVarID, i) + (sub.empty() ? "" : "." + sub) == name) row = i;
      }
      ASSERT_GT(row, 0) << name;
      g.Set_Cells(pcValue, row, value);
      r.v.Cell_Validate(g, pcValue, row, value);
    }
    r.v.Page = TLive_Page::Params;
    // The re-read after the write only rebuilds the tables: short waits.
    r.v.Requests.Bounds = {5, 20, c.write_bound, 5, 5, 5, 5};
    r.v.Requests.Settings.Try_Timeout_Ms = c.try_timeout_ms;
    for (const fake::Rule& rule : c.rules) r.gw.Add_Rule(rule);
    r.rec.clear();
    r.v.Write();

    std::vector<std::string> listed;
    for (const plat::Message& m : r.rec.messages) {
      const std::string head = "No answer from the gateway for: ";
      if (m.text.rfind(head, 0) != 0) continue;
      EXPECT_EQ(m.kind, plat::Msg_Kind::Warning);
      EXPECT_TRUE(listed.empty()) << "one warning per write";
      std::string rest = m.text.substr(head.size());
      for (size_t at; (at = rest.find(", ")) != std::string::npos; rest.erase(0, at + 2)) listed.push_back(rest.substr(0, at));
      listed.push_back(rest);
    }
    if (c.exact) {
      EXPECT_EQ(listed, c.unanswered);
    }
    // Whatever the timing: confirmed items are held, the others are not.
    for (const Item& it : items) {
      const bool confirmed = std::find(listed.begin(), listed.end(), it.name) == listed.end();
      EXPECT_EQ(r.gw.Parameter(2, it.index, 0), confirmed ? it.after : it.before) << it.name;
    }
    // One write carries both record items (sent again, the same, only after
    // a time-out: the slow gateway may meet up to four tries).
    size_t w80 = 0;
    for (const std::string& q : r.gw.Requests()) {
      if (q.rfind("PARAMETER:W.2.00080", 0) != 0) continue;
      ++w80;
      EXPECT_EQ(q, "PARAMETER:W.2.00080.000.002.0095");
    }
    EXPECT_LE(w80, c.try_timeout_ms < 1000 ? size_t(Live_Data_Tries) : 1u);
  }
}

TEST(LiveView, ManualChoiceIsComparedWithTheDevice) {
  View_Rig r(Fixture("iodd"), Fixture("iodd/stadef") + "/");
  r.v.Choose_From_Catalog = [] { return std::string("live_view_device.xml"); };  // device 310/43
  r.gw.Set_Identity(2, 310, 42);
  r.v.Selected = 1;
  r.v.IODD_Click();
  EXPECT_EQ(r.v.Channel_Items[1], "Channel 2");
  EXPECT_EQ(r.v.Selected, 1);
  EXPECT_EQ(r.v.Requests.Last_Pauses > 0, true);
  EXPECT_EQ(r.v.RowASG_Var.size(), 0u);  // tables unchanged
  // The same with no device reported: accepted and shown.
  r.gw.Add_Rule({"PARAMETER:R.3.00000", Inject::Silence});
  Silent(r.v.Requests);
  r.v.Selected = 2;
  r.v.Requests.Pause_Ms = 1;
  r.v.IODD_Click();
  EXPECT_EQ(r.v.Channel_Items[2], "Channel 3 [Vendor = Live Vendor; Device = Live Device]");
  EXPECT_GT(r.v.RowASG_Var.size(), 0u);
  // Cancelled dialog: plain name.
  r.v.Choose_From_Catalog = [] { return std::string(); };
  r.v.IODD_Click();
  EXPECT_EQ(r.v.Channel_Items[2], "Channel 3");
}

TEST(LiveView, FirmwarePageForHubDevices) {
  TLive_View v;
  TIODD a;
  a.ProfileBody.DeviceIdentity.VendorId = std::to_string(Firmware_Vendor_Ids[1]);
  a.ProfileBody.DeviceIdentity.DeviceId = "250001";
  a.MenuSRSet = std::make_unique<TMenuSet>();
  a.MenuSRSet->ListVar.push_back(std::make_unique<TMenuSetVar>());
  a.MenuSRSet->ListVar.back()->VariableID = "V_FirmwareRevision";
  a.MenuSRSet->ListVar.back()->Value = std::string("V1.2");
  EXPECT_EQ(v.CheckFirmwareUpdate(a), "V1.2");
  EXPECT_TRUE(v.Firmware_Tab_Visible);
  a.ProfileBody.DeviceIdentity.DeviceId = "250002";
  EXPECT_EQ(v.CheckFirmwareUpdate(a), "");
  EXPECT_FALSE(v.Firmware_Tab_Visible);
  a.ProfileBody.DeviceIdentity.DeviceId = "10001";
  a.ProfileBody.DeviceIdentity.VendorId = "26";
  EXPECT_EQ(v.CheckFirmwareUpdate(a), "");
  EXPECT_FALSE(v.Firmware_Tab_Visible);
}

TEST(LiveView, SessionOverTheSharedDescriptions) {
  const std::string catalog = Shared_Fixture("iodd/devices");
  ARBOLYN_NEED_SHARED_FIXTURES();
  // The shared files are read-only, which the automatic lookup passes over:
  // the catalog is a writable copy of them.
  testsupport::Temp_Dir copy;
  for (const auto& e : std::filesystem::directory_iterator(catalog)) {
    const auto to = std::filesystem::path(copy.path()) / e.path().filename();
    std::filesystem::copy_file(e.path(), to);
    std::filesystem::permissions(to, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
  }
  View_Rig r(copy.path(), Shared_Fixture("iodd/stadef") + "/");
  r.gw.Set_Identity(1, 65535, 17);
  r.gw.Set_Identity(3, 1222, 18);
  r.gw.Set_Parameter(1, 64, 1, "1388");
  r.gw.Set_Parameter(3, 66, 0, "01");
  r.gw.Set_Inputs(2, "00EB00000000");
  r.v.Scan();
  EXPECT_EQ(r.v.Channel_Items[0], "Channel 1 [Vendor = IO-Link Community; Device = Complex Process Data Device]");
  EXPECT_EQ(r.v.Channel_Items[2], "Channel 3 [Vendor = STEGO Elektrotechnik GmbH; Device = CSS 014]");
  EXPECT_EQ(r.v.Selected, 0);
  plat::Grid_Model& g = *r.v.ASG_Param;
  int row = 0;
  for (int i = 1; i < g.RowCount(); ++i)
    if (g.Cells(pcVarID, i) == "V_X_ParamChannel1" && g.Cells(pcSubIndex, i) == "1") row = i;
  ASSERT_GT(row, 0);
  EXPECT_EQ(g.Cells(pcValue, row), "50");
  EXPECT_EQ(g.Cells(pcUnit, row), "m");
  g.Set_Cells(pcValue, row, "12.34");
  r.v.Cell_Validate(g, pcValue, row, "12.34");
  EXPECT_EQ(g.Cell_Colour(pcValue, row), Live_Cell_Changed);
  r.gw.Clear_Log();
  r.v.Page = TLive_Page::Params;
  r.rec.answers = {plat::Msg_Answer::Yes};
  r.v.Write();
  const auto log = r.gw.Requests();
  const size_t open = Index_Of(log, "ENABLE_PARAMETERS_CHANNEL10");
  const size_t w = Index_Of(log, "PARAMETER:W.1.00064.001.002.04D2");
  const size_t close = Index_Of(log, "ENABLE_PARAMETERS_CHANNEL11");
  ASSERT_NE(w, std::string::npos);
  EXPECT_LT(open, w);
  EXPECT_LT(w, close);
  EXPECT_NE(Index_Of(log, "ENABLE_PARAMETERS_CHANNEL10", close), std::string::npos);  // the re-read
  EXPECT_EQ(r.gw.Count("PARAMETER:W."), 1u);

  // Outputs.
  plat::Grid_Model& out = *r.v.ASG_PD_OUT;
  ASSERT_EQ(r.v.RowASG_PD_Out.size(), 3u);
  out.Set_Cells(pdValue, 1, "50");
  out.Set_Cells(pdValue, 2, "Execute");
  out.Set_Cells(pdValue, 3, "Disabled");
  r.v.Page = TLive_Page::ProcessData;
  r.gw.Clear_Log();
  r.v.Write();
  EXPECT_EQ(r.gw.Count("PROCESS_DATA:W.0.000.002.3201"), 1u) << testing::PrintToString(r.gw.Requests());

  // Channel 3.
  r.v.Channel_Change(2);
  ASSERT_FALSE(r.v.RowASG_PD_In.empty());
  plat::Grid_Model& in = *r.v.ASG_PD_IN;
  int t = 0;
  for (int i = 1; i < in.RowCount(); ++i)
    if (in.Cells(pdName, i) == "Temperature") t = i;
  ASSERT_GT(t, 0) << in.Cells(pdName, 1);
  EXPECT_EQ(in.Cells(pdValue, t), "23.5000003501773");
  EXPECT_EQ(in.Cells(pdUnit, t), "°F");
}
