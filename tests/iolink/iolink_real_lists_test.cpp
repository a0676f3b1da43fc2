// The channel editor's list builders on real device descriptions, and binding
// a device from the catalog into a project.
#include <gtest/gtest.h>

#include <filesystem>

#include "iolink/Channel_Test_Globals.h"
#include "iolink/UIO_Link_Set_Access.h"
#include "platform/Messages.h"
#include "common/UComon.h"
#include "common/UDevice_Models.h"
#include "support/Test_Support.h"

using testsupport::Fixture;
using testsupport::Shared_Fixture;

namespace {

class IOLinkRealLists : public ::testing::Test {
 protected:
  // The channel count must be set before Create_Channels, which sizes Channels and IODD_List from
  // it.
  void SetUp() override {
    ARBOLYN_NEED_SHARED_FIXTURES();
    Device_Model = dmJ1939;
    IOLink_StaDef_Folder = Shared_Fixture("iodd/stadef") + "/";
    ed.Num_Channels = 2;
    ed.Create_Channels();
  }
  // Decodes straight from the shared fixtures into slot 0, bypassing the catalog, then builds the
  // parameter list. The list builders below need the bound IODD, the file name and the variable
  // list in place.
  void Bind(const std::string& file) {
    std::string why;
    ed.IODD_List[0] = Decode_Channel_File(Shared_Fixture("iodd/devices/" + file), &why);
    ASSERT_NE(ed.IODD_List[0], nullptr) << why;
    ed.Channels[0].IODD_File = file;
    ed.Create_List_Variables(0);
  }
  // Looks up the row of the first input variable with the given subindex; a negative index becomes
  // nullptr, so the callers can assert.
  const TProcDataObjValue* In(const std::string& sub) {
    const int i = ed.Channels[0].PD_Get_Index(true, ed.Channels[0].ProcDataIn_List->front().variableId, sub);
    return i < 0 ? nullptr : &(*ed.Channels[0].ProcDataIn_List)[i];
  }
  Channel_Test_Globals saved_;
  TIOLink_Set_Access ed;
};

TEST_F(IOLinkRealLists, StegoRecordPlacesAndScaling) {
  Bind("STEGO-SmartSensor-CSS014-08-20190726-IODD1.1.xml");
  // Places the record from byte 0. The expected places end in bits of byte 5, and the return value
  // 6 is one past that byte. The 16-bit member alone fills bytes 0 and 1, and single bits pack
  // into bytes 2 and 5.
  EXPECT_EQ(ed.Create_List_ProcessDataIn(0, 0), 6);
  const auto& in = *ed.Channels[0].ProcDataIn_List;
  std::vector<std::string> places;
  for (const auto& p : in) places.push_back(p.position + "/" + p.bit);
  EXPECT_EQ(places, (std::vector<std::string>{"0/0", "2/0", "2/1", "2/2", "2/3", "3/0", "5/0", "5/1", "5/2", "5/3"}));
  const TProcDataObjValue* first = In("1");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gradient, "0.1");
  EXPECT_EQ(first->offset, "0");
  EXPECT_EQ(first->unitCode, "1001");

  // The description offers two process-data conditions, with values 0 and 1. Each item text
  // follows a fixed "Var Name : ..., SubIndex : ..., Value : ..." pattern.
  const std::vector<std::string> items = ed.Condition_Items(0);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_TRUE(items[0].starts_with("Var Name : ")) << items[0];
  EXPECT_TRUE(items[0].ends_with(", SubIndex : , Value : 0")) << items[0];
  EXPECT_TRUE(items[1].ends_with(", SubIndex : , Value : 1")) << items[1];
}

TEST_F(IOLinkRealLists, ComplexProcessDataScaling) {
  Bind("IO-Link-17-ComplexProcessDataDevice-20240824-IODD1.1.xml");
  ed.Create_List_ProcessDataIn(0, 0);
  const TProcDataObjValue* one = In("1");
  const TProcDataObjValue* three = In("3");
  ASSERT_NE(one, nullptr);
  ASSERT_NE(three, nullptr);
  // A member with scaling takes the description's gradient and unit code. One without scaling gets
  // gradient 1, offset 0 and an empty unit code.
  EXPECT_EQ(one->gradient + "/" + one->offset + "/" + one->unitCode, "0.01/0/1010");
  EXPECT_EQ(three->gradient + "/" + three->offset + "/" + three->unitCode, "1/0/");
}

TEST_F(IOLinkRealLists, ArraysWithAndWithoutSubindexAccess) {
  Bind("IO-Link-10-AllComplexDatatypesDevice-20240824-IODD1.1.xml");
  const TChannel_IOLink& ch = ed.Channels[0];
  // An array with subindex access gives one row for the whole index (empty subindex) followed by
  // one row per element.
  const int whole = ch.Get_Index("66", "");
  ASSERT_GE(whole, 0);
  EXPECT_EQ(ch.Var_List[whole].Dimension, "48");
  std::vector<std::string> subs;
  for (size_t i = whole; i < ch.Var_List.size() && ch.Var_List[i].Index == "66"; ++i)
    subs.push_back(ch.Var_List[i].SubIndex);
  EXPECT_EQ(subs, (std::vector<std::string>{"", "1", "2", "3"}));
  // Only element rows can be enabled; the whole-array row refuses.
  EXPECT_FALSE(ed.Var_Check_Box_Click(0, "66", "", vcEnable, true));
  EXPECT_TRUE(ed.Var_Check_Box_Click(0, "66", "1", vcEnable, true));
  EXPECT_TRUE(ed.Var_Check_Box_Click(0, "66", "3", vcEnable, true));

  plat::Message_Recorder rec;
  // No value error is expected for element 3 or for "0F" on index 64, as the message count shows.
  EXPECT_TRUE(ed.VarInRange("999", 0, ch.Get_Index("66", "3")));
  EXPECT_EQ(ch.Var_List[ch.Get_Index("64", "")].Dimension, "4");
  EXPECT_TRUE(ed.VarInRange("0F", 0, ch.Get_Index("64", "")));
  EXPECT_EQ(rec.count(), 0u);
  // Too many bytes are refused with a message. The channel is numbered from 1 with two digits, so
  // channel 0 appears as #01.
  EXPECT_FALSE(ed.VarInRange("0F00", 0, ch.Get_Index("64", "")));
  EXPECT_EQ(rec.last(), "Error in Channel #01!! Variable Index 64 and SubIndex 0 Need 1 Bytes of Data");
}

// The description holds only a standard variable reference. After Name and VarType are blanked,
// Add_Name_to_Configuration must fill both in again from the standard definitions in
// IOLink_StaDef_Folder.
TEST_F(IOLinkRealLists, StandardReferencesAloneAreNamed) {
  auto iodd = std::make_unique<TIODD>();
  iodd->StandardDef_Path = IOLink_StaDef_Folder;
  const std::string xml =
      "<IODevice xmlns=\"http://www.io-link.com/IODD/2010/10\">"
      "<DocumentInfo version=\"V1\" releaseDate=\"2024-01-01\" copyright=\"t\"/>"
      "<ProfileHeader><ProfileRevision>1.1</ProfileRevision></ProfileHeader>"
      "<ProfileBody><DeviceIdentity vendorId=\"1\" vendorName=\"V\" deviceId=\"2\"/>"
      "<DeviceFunction><VariableCollection><StdVariableRef id=\"V_ApplicationSpecificTag\"/>"
      "</VariableCollection></DeviceFunction></ProfileBody></IODevice>";
  ASSERT_TRUE(iodd->Decode_IODD_Text(xml, "refs.xml", false, false)) << iodd->Decode_Error();
  ed.IODD_List[0] = std::move(iodd);
  ed.Channels[0].IODD_File = "refs.xml";
  ed.Create_List_Variables(0);
  for (auto& v : ed.Channels[0].Var_List) v.Name = v.VarType = "";
  ed.Add_Name_to_Configuration();
  const TVarObjValue* tag = ed.Channels[0].Find_Var("24", "");
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ(tag->VarType, "StringT");
  EXPECT_EQ(tag->Name, "Application-specific Tag");
}

TEST_F(IOLinkRealLists, EveryRealFileBuildsWithoutFault) {
  for (const auto& f : std::filesystem::directory_iterator(Shared_Fixture("iodd/devices"))) {
    TIOLink_Set_Access e;
    e.Num_Channels = 1;
    e.Create_Channels();
    e.IODD_List[0] = Decode_Channel_File(f.path().string());
    if (!e.IODD_List[0]) continue;
    e.Channels[0].IODD_File = f.path().filename().string();
    e.Channels[0].Pin4Mode = "IO-Link";
    e.Create_List_Variables(0);
    const int in = e.Create_List_ProcessDataIn(0, 0);
    e.Create_List_ProcessDataOut(0, 0);
    // The event list starts one byte after the value returned for process data in, and its
    // returned end must not come before that start.
    const int ev = e.Create_List_Event(0, in + 1);
    EXPECT_GE(ev, in + 1) << f.path();
    e.Add_Name_to_Configuration();
    // The model is switched to PROFINET only for placement, then set back so the next file is
    // built under J1939 again.
    Device_Model = dmPROFINET;
    EXPECT_TRUE(e.Calc_Auto_Position());
    Device_Model = dmJ1939;
  }
}

// Binding devices from the catalog in a model without automatic placement.
class IOLinkInsert : public ::testing::Test {
 protected:
  // Uses the local fixtures instead of the shared ones, and points both the catalog and the
  // project at their own temporary folders.
  void SetUp() override {
    Device_Model = dmJ1939;
    IOLink_StaDef_Folder = Fixture("iodd/stadef") + "/";
    IODD_Catalog_Folder = catalog_.path();
    Project_Path = project_.path();
    ed.Num_Channels = 4;
    ed.Create_Channels();
  }
  // A device with one process-data-in element of `bits` bits and `events` events.
  void Catalog_Device(const std::string& name, int bits, int events) {
    std::string ev;
    for (int i = 0; i < events; ++i) ev += "<Event code=\"" + std::to_string(7000 + i) + "\" type=\"Error\"/>";
    testsupport::Write_Text(
        catalog_.file(name),
        "<IODevice xmlns=\"http://www.io-link.com/IODD/2010/10\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
        "<DocumentInfo version=\"V1\" releaseDate=\"2024-01-01\" copyright=\"t\"/>"
        "<ProfileHeader><ProfileRevision>1.1</ProfileRevision></ProfileHeader>"
        "<ProfileBody><DeviceIdentity vendorId=\"9\" vendorName=\"Maker\" deviceId=\"33\">"
        "<DeviceName textId=\"T_N\"/></DeviceIdentity><DeviceFunction>"
        "<ProcessDataCollection><ProcessData id=\"P\"><ProcessDataIn id=\"PI\" bitLength=\"" +
            std::to_string(bits) + "\"><Datatype xsi:type=\"UIntegerT\" bitLength=\"" + std::to_string(bits) +
            "\"/><Name textId=\"T_N\"/></ProcessDataIn></ProcessData></ProcessDataCollection>"
            "<EventCollection>" + ev + "</EventCollection></DeviceFunction></ProfileBody>"
            "<ExternalTextCollection><PrimaryLanguage xml:lang=\"en\"><Text id=\"T_N\" value=\"Sensor\"/>"
            "</PrimaryLanguage></ExternalTextCollection></IODevice>");
  }
  Channel_Test_Globals saved_;
  testsupport::Temp_Dir catalog_, project_;
  TIOLink_Set_Access ed;
};

// J1939 does not place automatically, yet a newly bound device gets the first free places after
// the channels before it. Here the 8 bits take IN byte 5, pin 2 and pin 4 share byte 6 as bits 0
// and 1, and the two events take bits 0 and 1 of byte 7. Binding also copies the description into
// the project's IODD folder.
TEST_F(IOLinkInsert, NewDeviceStartsAfterTheChannelsBefore) {
  Catalog_Device("sixteen.xml", 16, 1);
  Catalog_Device("eight.xml", 8, 2);
  ASSERT_TRUE(ed.Insert_IODD_File(0, "sixteen.xml"));
  ASSERT_TRUE(ed.Insert_IODD_File(2, "eight.xml"));
  EXPECT_TRUE(std::filesystem::exists(project_.file("IODD/eight.xml")));

  const TChannel_IOLink& c = ed.Channels[2];
  EXPECT_EQ(c.IODD_File, "eight.xml");
  EXPECT_EQ(c.VendorID, "9");
  EXPECT_EQ(c.VendorName, "Maker");
  EXPECT_EQ(c.DeviceID, "33");
  EXPECT_EQ(c.DeviceName, "Sensor");
  EXPECT_EQ(c.ProcDataIn_List->front().position, "5");
  EXPECT_EQ(c.Pin2_Pos + "/" + c.Pin2_Bit, "6/0");
  EXPECT_EQ(c.Pin4_Pos + "/" + c.Pin4_Bit, "6/1");
  EXPECT_EQ(c.Event_List[0].Position + "/" + c.Event_List[0].Bit, "7/0");
  EXPECT_EQ(c.Event_List[1].Position + "/" + c.Event_List[1].Bit, "7/1");
  // The device has no output data, so no output list is created at all.
  EXPECT_FALSE(c.ProcDataOut_List.has_value());
  ASSERT_NE(ed.IODD_List[2], nullptr);
}

// Binding another device rebuilds the device lists from the new description but keeps the
// channel's pin settings and timeout. Deleting clears the binding and the lists, keeps identity
// and pins, and leaves the copied file in the project.
TEST_F(IOLinkInsert, ReplacingKeepsThePinSettingsAndDeletingForgetsTheDevice) {
  Catalog_Device("a.xml", 16, 1);
  Catalog_Device("b.xml", 8, 0);
  ASSERT_TRUE(ed.Insert_IODD_File(1, "a.xml"));
  TChannel_IOLink& c = ed.Channels[1];
  c.Pin4Mode = "IO-Link";
  c.ReadPin2 = "Y";
  c.Pin2_Mne = "door";
  c.Event_List[0].Enable = true;
  c.TimeOut = "5";
  ASSERT_TRUE(ed.Insert_IODD_File(1, "b.xml"));
  EXPECT_EQ(c.Pin4Mode, "IO-Link");
  EXPECT_EQ(c.ReadPin2, "Y");
  EXPECT_EQ(c.Pin2_Mne, "door");
  EXPECT_EQ(c.TimeOut, "5");
  EXPECT_TRUE(c.Event_List.empty());
  EXPECT_EQ(c.ProcDataIn_List->front().BitLength, "8");

  ed.Delete_IODD(1);
  EXPECT_EQ(ed.IODD_List[1], nullptr);
  EXPECT_EQ(c.IODD_File, "");
  EXPECT_TRUE(c.Var_List.empty());
  EXPECT_FALSE(c.ProcDataIn_List.has_value());
  EXPECT_EQ(c.VendorName, "Maker");  // identity and pins stay
  EXPECT_EQ(c.Pin2_Mne, "door");
  EXPECT_TRUE(std::filesystem::exists(project_.file("IODD/b.xml")));
}

TEST_F(IOLinkInsert, RefusedAndFailedFilesLeaveTheChannelAsItWas) {
  Catalog_Device("good.xml", 8, 0);
  ASSERT_TRUE(ed.Insert_IODD_File(0, "good.xml"));
  plat::Message_Recorder rec;
  // Names with a path part, an empty name and a missing file are all refused without any message.
  for (const char* name : {"../good.xml", "", "sub/good.xml", "missing.xml"}) {
    EXPECT_FALSE(ed.Insert_IODD_File(0, name)) << name;
  }
  EXPECT_EQ(rec.count(), 0u);
  // A description that fails to decode raises one message naming the file. The channel keeps its
  // previous device, while the copy already made into the project stays.
  testsupport::Write_Text(catalog_.file("broken.xml"), "<IODevice><Profile");
  EXPECT_FALSE(ed.Insert_IODD_File(0, "broken.xml"));
  ASSERT_EQ(rec.count(), 1u);
  EXPECT_NE(rec.last().find("broken.xml"), std::string::npos) << rec.last();
  EXPECT_EQ(ed.Channels[0].IODD_File, "good.xml");
  EXPECT_NE(ed.IODD_List[0], nullptr);
  EXPECT_TRUE(ed.Channels[0].ProcDataIn_List.has_value());
  EXPECT_TRUE(std::filesystem::exists(project_.file("IODD/broken.xml")));  // the copy stays

  // No active project: nothing is copied anywhere.
  Project_Path.clear();
  EXPECT_FALSE(ed.Insert_IODD_File(1, "good.xml"));
  EXPECT_EQ(rec.count(), 1u);

  // The project's IODD folder cannot be made: a file stands in its way.
  testsupport::Temp_Dir other;
  testsupport::Write_Text(other.file("IODD"), "not a folder");
  Project_Path = other.path();
  rec.clear();
  EXPECT_FALSE(ed.Insert_IODD_File(1, "good.xml"));
  EXPECT_EQ(rec.count(), 1u);
  EXPECT_EQ(ed.Channels[1].IODD_File, "");
}

}  // namespace
