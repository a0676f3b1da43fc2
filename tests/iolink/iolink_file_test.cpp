// The IO-Link channel file: exact text of what is written, the overlay of the
// stored choices on the rebuilt entries, byte limits, damaged and foreign
// input, channels whose IODD cannot be used.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <map>

#include "iolink/Channel_File_Project.h"
#include "iolink/IOLink_Channel_File.h"
#include "iolink/IOLink_File_Domains.h"
#include "iolink/UIO_Link_Set_Access.h"
#include "parameters/ParGen_Read.h"
#include "platform/Messages.h"
#include "common/UComon.h"
#include "common/UDevice_Models.h"
#include "support/Test_Support.h"

using testsupport::Fixture;

namespace {

// The exact text the editor writes for a disabled channel without a device. The comparison is on
// the whole text, so the attribute order and the empty values of this string must match what
// Save_Configuration writes.
const char kEmpty_Channel[] =
    "<Channel><IODD_File FileName=\"\" VendorID=\"\" VendorName=\"\" DeviceID=\"\" DeviceName=\"\" "
    "Pin4Mode=\"Disable\" ReadPin2=\"N\" Pin2Pos=\"\" Pin2Bit=\"\" Pin2Inv=\"N\" Pin2InType=\"None\" Pin2Mne=\"\" "
    "Pin4Pos=\"\" Pin4Bit=\"\" Pin4Inv=\"N\" Pin4Mne=\"\" TimeOut=\"\"/></Channel>";

// Joins n copies of s; n of zero or below gives the empty string.
std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// The text of the k-th (from 0) "<Channel>...</Channel>" of a file.
std::string Channel_Text(const std::string& file, int k) {
  // Finds the opening tag k+1 times, each search after the first starting one past the previous
  // match. For k = 1: the first find starts at 0, the second at that hit + 1. Only the literal
  // "<Channel>" counts, so a self-closing "<Channel/>" is not counted among the k. Fewer matches
  // give an empty string.
  size_t at = 0;
  for (int i = 0; i <= k; ++i) {
    at = file.find("<Channel>", i == 0 ? 0 : at + 1);
    if (at == std::string::npos) return std::string();
  }
  // The closing tag is searched from the opening tag found, so the channel ends at its own first
  // "</Channel>".
  const size_t end = file.find("</Channel>", at);
  // 10 is the length of "</Channel>", so the text returned includes the closing tag; a missing
  // closing tag gives the empty string.
  return end == std::string::npos ? std::string() : file.substr(at, end + 10 - at);
}

}  // namespace

// A new J1939 project whose variant has four channels and no channel file yet: saving writes four
// disabled channels and the model's version comment, raises no message, and leaves both byte
// limits at 1438.
TEST(IOLinkFile, NewProjectWritesEveryChannelDisabled) {
  Channel_File_Project p(dmJ1939);
  p.Write_ParGen({{"IOLink_SelectDevice", "GW52422-A1-2A-2B"}});
  plat::Message_Recorder rec;
  TIOLink_Set_Access ed;
  // Every editor here is prepared before it loads, and loads before it saves or writes its XML.
  ed.Prepare_Channels();
  ed.Load_Configuration();
  ASSERT_EQ(ed.Num_Channels, 4);
  ASSERT_TRUE(ed.Save_Configuration());
  // Printing rec.last() on failure shows the message that should not have been raised.
  EXPECT_EQ(rec.count(), 0u) << rec.last();
  EXPECT_EQ(p.Channel_File(), "<IO-Link><IO-Link_Channels>" + Repeat(kEmpty_Channel, 4) +
                                  "</IO-Link_Channels></IO-Link><!--SW_VERSION = 1.001-->");
  EXPECT_EQ(ed.Protocol_Max_Byte_In, 1438);
  EXPECT_EQ(ed.Protocol_Max_Byte_Out, 1438);
}

// On the X family each channel also carries Type, MaxCurrent and ResetOnInvalidData, and the file
// ends with the version comment 1.007.
TEST(IOLinkFile, XFamilyPortAttributes) {
  Channel_File_Project p(dmXFamily);
  plat::Message_Recorder rec;
  TIOLink_Set_Access ed;
  ed.Prepare_Channels();
  ed.Load_Configuration();
  ASSERT_GE(ed.Num_Channels, 2);
  // Makes the second channel (index 1) class B through the editor, rather than by writing the
  // field directly.
  ed.Set_Type(1, false);
  ed.Channels[1].ReadPin2 = "Y";  // stays stored, but a class-B port reads no pin 2
  ed.Channels[0].ReadPin2 = "Y";
  // The argument is the decimal separator used for the numbers written; RangeValuesOfProcessData
  // compares ',' with '.'.
  const std::string xml = ed.Configuration_Xml('.');
  EXPECT_NE(Channel_Text(xml, 0).find("Pin4Mode=\"Disable\" Type=\"1\" ReadPin2=\"Y\""), std::string::npos);
  // The class-B channel is written with ReadPin2="N" although its stored field holds "Y".
  EXPECT_NE(Channel_Text(xml, 1).find("Pin4Mode=\"Disable\" Type=\"0\" ReadPin2=\"N\""), std::string::npos);
  // At least one channel ends with empty TimeOut and MaxCurrent and ResetOnInvalidData="N", the
  // values of a channel nobody changed.
  EXPECT_NE(xml.find("TimeOut=\"\" MaxCurrent=\"\" ResetOnInvalidData=\"N\"/></Channel>"), std::string::npos);
  EXPECT_TRUE(xml.ends_with("</IO-Link><!--SW_VERSION = 1.007-->")) << xml;

  // A missing Type is class A, a missing MaxCurrent "0.25A"; "0" is class B.
  p.Write_Channel_File(
      "<IO-Link><IO-Link_Channels><Channel><IODD_File Pin4Mode=\"DIn\"/></Channel>"
      "<Channel><IODD_File Type=\"0\" MaxCurrent=\"1A\" ResetOnInvalidData=\"Y\"/></Channel>"
      "</IO-Link_Channels></IO-Link>");
  // A second editor reads back the file written just above; the first channel lacks Type and
  // MaxCurrent, the second gives them.
  TIOLink_Set_Access back;
  back.Prepare_Channels();
  back.Load_Configuration();
  EXPECT_TRUE(back.Channels[0].TypeA);
  EXPECT_EQ(back.Channels[0].MaxCurrent, "0.25A");
  EXPECT_EQ(back.Channels[0].Pin4Mode, "DIn");
  EXPECT_FALSE(back.Channels[1].TypeA);
  EXPECT_EQ(back.Channels[1].MaxCurrent, "1A");
  EXPECT_EQ(back.Channels[1].ResetOnInvalidData, "Y");
  // Filling missing attributes with their defaults raises no message.
  EXPECT_EQ(rec.count(), 0u) << rec.last();
}

// On J1939 the class of each port comes from the model and variant, not from the file: Type,
// MaxCurrent and ResetOnInvalidData in the file are ignored. An unknown Pin4Mode such as "Foo"
// reads as "Disable", and the written XML holds neither Type nor MaxCurrent.
TEST(IOLinkFile, SingleProtocolModelIgnoresPortAttributes) {
  Channel_File_Project p(dmJ1939);
  p.Write_ParGen({{"IOLink_SelectDevice", "GW52422-A1-2A-2B"}});
  p.Write_Channel_File(
      "<IO-Link><IO-Link_Channels>"
      "<Channel><IODD_File Type=\"1\" MaxCurrent=\"1A\" ResetOnInvalidData=\"Y\" ReadPin2=\"Y\"/></Channel>"
      "<Channel/><Channel><IODD_File Type=\"0\" ReadPin2=\"Y\" Pin4Mode=\"Foo\"/></Channel>"
      "</IO-Link_Channels></IO-Link>");
  TIOLink_Set_Access ed;
  ed.Prepare_Channels();
  ed.Load_Configuration();
  EXPECT_FALSE(ed.Channels[0].TypeA);  // the first two ports are class B
  EXPECT_EQ(ed.Channels[0].MaxCurrent, "");
  EXPECT_EQ(ed.Channels[0].ResetOnInvalidData, "N");
  // The third channel is class A, so its ReadPin2 "Y" is kept and written.
  EXPECT_TRUE(ed.Channels[2].TypeA);
  EXPECT_EQ(ed.Channels[2].ReadPin2, "Y");
  EXPECT_EQ(ed.Channels[2].Pin4Mode, "Disable");
  const std::string xml = ed.Configuration_Xml('.');
  EXPECT_EQ(xml.find(" Type="), std::string::npos);
  EXPECT_EQ(xml.find("MaxCurrent"), std::string::npos);
  // Class B: the file holds what takes effect.
  EXPECT_NE(Channel_Text(xml, 0).find("ReadPin2=\"N\""), std::string::npos);
  EXPECT_NE(Channel_Text(xml, 2).find("ReadPin2=\"Y\""), std::string::npos);
}

// Each model of Model_Table, plus the unknown numbers 12345 and -1, gets "1.000" unless the map
// lists its own version.
TEST(IOLinkFile, VersionCommentOfEveryModel) {
  const std::map<int, std::string> special = {
      {1, "1.104"}, {3, "1.017"}, {5, "1.101"},  {6, "1.004"},  {11, "1.004"},        {7, "1.008"},
      {9, "1.001"}, {12, "1.001"}, {13, "1.005"}, {16, "1.018"}, {19, "1.006"},       {dmXFamily, "1.007"},
      {dmXFamilyPartner, "1.007"}};
  std::vector<int> models(Model_Table.begin(), Model_Table.end());
  models.push_back(12345);
  models.push_back(-1);
  for (int m : models) {
    const auto it = special.find(m);
    EXPECT_EQ(IOLink_File_SW_Version(m), it == special.end() ? "1.000" : it->second) << m;
  }
  Channel_File_Project p(dmPROFINET);
  TIOLink_Set_Access ed;
  // Without Prepare_Channels the editor has no channels, so the list is written self-closing; the
  // version comment still follows the project's model.
  EXPECT_EQ(ed.Configuration_Xml('.'), "<IO-Link><IO-Link_Channels/></IO-Link><!--SW_VERSION = 1.018-->");
}

// Only the X family and its partner with EtherNet/IP take the byte limits from the EtherNet/IP
// sizes; another protocol or model keeps 1438 for both. A missing output size gives 496.
TEST(IOLinkFile, ByteLimitsOfTheXFamilyEtherNetIP) {
  const struct {
    int model;
    const char* protocol;
    const char* in;
    const char* out;
    int want_in, want_out;
  } rows[] = {
      {dmXFamily, "EtherNet/IP Slave", "300", "200", 300, 200},
      {dmXFamilyPartner, "EtherNet/IP Slave", "100", nullptr, 100, 496},
      {dmXFamily, "PROFINET Slave", "100", "200", 1438, 1438},
      {dmJ1939, "EtherNet/IP Slave", "100", "200", 1438, 1438},
  };
  for (const auto& r : rows) {
    Channel_File_Project p(r.model);
    // A row with a null output size writes no EtherNetIP_NB_Output key at all.
    if (r.out)
      p.Write_ParGen({{"Select_Protocol_Select_Protocol", r.protocol},
                      {"EtherNetIP_NB_Input", r.in},
                      {"EtherNetIP_NB_Output", r.out}});
    else
      p.Write_ParGen({{"Select_Protocol_Select_Protocol", r.protocol}, {"EtherNetIP_NB_Input", r.in}});
    TIOLink_Set_Access ed;
    ed.Prepare_Channels();
    ed.Load_Configuration();
    EXPECT_EQ(ed.Protocol_Max_Byte_In, r.want_in) << r.model << " " << r.protocol;
    EXPECT_EQ(ed.Protocol_Max_Byte_Out, r.want_out) << r.model << " " << r.protocol;
  }
  // A size that Set Communication refuses is named, never read as the
  // default in silence; the editor keeps the sizes of a new project.
  Channel_File_Project p(dmXFamily);
  p.Write_ParGen({{"Select_Protocol_Select_Protocol", "EtherNet/IP Slave"},
                  {"EtherNetIP_NB_Input", "abc"},
                  {"EtherNetIP_NB_Output", "200"}});
  plat::Message_Recorder rec;
  TIOLink_Set_Access ed;
  ed.Prepare_Channels();
  ed.Load_Configuration();
  // One message for the one refused key, naming the key and the refused value.
  ASSERT_EQ(rec.count(), 1u);
  EXPECT_NE(rec.last().find("the key EtherNetIP_NB_Input, value = abc"), std::string::npos) << rec.last();
  // Both limits fall back to 496, the output as well, although its "200" was readable.
  EXPECT_EQ(ed.Protocol_Max_Byte_In, 496);
  EXPECT_EQ(ed.Protocol_Max_Byte_Out, 496);
}

// --- Overlay on a hand-written device ----------------------------------------

class IOLinkFileOverlay : public ::testing::Test {
 protected:
  // Each test here works on a J1939 project with the variant "GW52422-A1-2A", with the fixture
  // device copied into the project as "dev.xml".
  IOLinkFileOverlay() : p(dmJ1939) {
    p.Write_ParGen({{"IOLink_SelectDevice", "GW52422-A1-2A"}});
    p.Add_IODD(Fixture("iodd/channel_lists_device.xml"), "dev.xml");
  }
  // Wraps the channels in the root and list elements, writes them as the channel file, then
  // prepares and loads, so every call reads the file afresh.
  void Load(const std::string& channels) {
    p.Write_Channel_File("<IO-Link><IO-Link_Channels>" + channels + "</IO-Link_Channels></IO-Link>");
    ed.Prepare_Channels();
    ed.Load_Configuration();
  }
  // The only word of the loading: the lists a hand-written port lacks.
  void Expect_Only_Missing_Lists() {
    // Every entry must be a list the file lacks; any other value the window shows otherwise fails
    // here.
    for (const Shown_Instead& s : ed.Not_Shown) {
      EXPECT_NE(s.message.find(" lacks a list "), std::string::npos) << s.message;
    }
    // Loading raises no message when nothing was shown otherwise, and exactly one when something
    // was; that one must be the warning built from all the entries.
    ASSERT_EQ(rec.count(), ed.Not_Shown.empty() ? 0u : 1u) << rec.last();
    if (!ed.Not_Shown.empty()) {
      EXPECT_EQ(rec.last(), Shown_Instead_Warning(ed.Not_Shown));
    }
  }
  Channel_File_Project p;
  plat::Message_Recorder rec;
  TIOLink_Set_Access ed;
};

// A channel bound to dev.xml whose stored entries partly match the device: matching entries take
// their stored choices, values the device gives itself win over the file, and entries the device
// lacks are dropped and named.
TEST_F(IOLinkFileOverlay, StoredChoicesOnMatchingEntriesOnly) {
  Load(
      "<Channel><IODD_File FileName=\"dev.xml\" VendorName=\"stale\" Pin4Mode=\"IO-Link\" TimeOut=\"30\"/>"
      "<Variables>"
      "<Variable Enable=\"True\" Index=\"65\" SubIndex=\"01\" Value=\"9\"/>"
      "<Variable Enable=\"True\" Index=\"65\" SubIndex=\"2\" Value=\"-3\" Position=\"700\" Bit=\"0\" Time=\"5\" "
      "On_CMD=\"True\" On_Change=\"true\" On_Timer=\"True\" ReadTime=\"10\" ReadPos=\"800\" ReadBit=\"0\" "
      "Length=\"999\" Name=\"stale\"/>"
      "</Variables>"
      "<ProcessData><processDataCondition>1</processDataCondition><ProcessDataIn>"
      "<PD_Record VariableId=\"Nope\" SubIndex=\"1\" Position=\"99\"/>"
      "<PD_Record VariableId=\"PDIn_B\" SubIndex=\"3\" Gradient=\"2\" Offset=\"1,5\" UnitCode=\"1001\" "
      "Position=\"40\" Bit=\"2\"/>"
      "</ProcessDataIn></ProcessData>"
      "<Events><Event Enable=\"True\" Code=\"6002\" Position=\"5\" Bit=\"1\"/>"
      "<Event Enable=\"True\" Code=\"x\" Position=\"6\"/>"
      "<Event Enable=\"true\" Code=\"6003\" TimeOut=\"9\" Mnemonic=\"M\"/></Events></Channel>");
  ASSERT_NE(ed.IODD_List[0], nullptr);
  const TChannel_IOLink& ch = ed.Channels[0];
  EXPECT_EQ(ch.Pin4Mode, "IO-Link");
  EXPECT_EQ(ch.TimeOut, "30");
  EXPECT_EQ(ch.VendorName, "List Vendor");  // identity from the IODD
  EXPECT_EQ(ch.DeviceName, "List Device");

  // "01" is 1.
  const TVarObjValue* one = ch.Find_Var("65", "1");
  ASSERT_NE(one, nullptr);
  EXPECT_TRUE(one->Enable);
  EXPECT_EQ(one->Value, "9");
  const TVarObjValue* two = ch.Find_Var("65", "2");
  ASSERT_NE(two, nullptr);
  EXPECT_TRUE(two->Enable);
  EXPECT_EQ(two->Value, "-3");
  // Five stored fields compared in one string, so a failure shows them all at once.
  EXPECT_EQ(two->Position + "/" + two->Bit + "/" + two->Time + "/" + two->ReadTime + "/" + two->ReadPos, "700/0/5/10/800");
  EXPECT_TRUE(two->On_CMD);
  EXPECT_TRUE(two->On_Change);  // "true" is True
  EXPECT_TRUE(two->On_Timer);
  EXPECT_EQ(two->Dimension, "8");  // from the IODD
  // The name comes from the device, not from the file's "stale".
  EXPECT_NE(two->Name, "stale");

  // Condition 1: the second variant (ten bits in, no process data out).
  EXPECT_EQ(ch.ProcDataCondition, 1);
  ASSERT_TRUE(ch.ProcDataIn_List.has_value());
  EXPECT_EQ(ch.ProcDataIn_List->size(), 10u);
  EXPECT_FALSE(ch.ProcDataOut_List.has_value());
  // The index is used in ProcDataIn_List, so true picks the in list here.
  const int i3 = ch.PD_Get_Index(true, "PDIn_B", "3");
  // The assert keeps a negative result from being cast to size_t and used as an index.
  ASSERT_GE(i3, 0);
  const TProcDataObjValue& p3 = (*ch.ProcDataIn_List)[static_cast<size_t>(i3)];
  EXPECT_EQ(p3.gradient + "|" + p3.offset + "|" + p3.unitCode + "|" + p3.position + "|" + p3.bit, "2|1,5|1001|40|2");
  // The others keep their places rebuilt from byte 0.
  EXPECT_EQ(ch.PD_Get_Position(true, "PDIn_B", "1"), "0");

  // Event 6002 keeps its stored enable, position and bit; the file gives no TimeOut or Mnemonic,
  // so those keep 1000 and "0".
  const TEventObjValue& e2 = ch.Event_List[static_cast<size_t>(ch.Event_Get_Index(6002))];
  EXPECT_TRUE(e2.Enable);
  EXPECT_EQ(e2.TimeOut + "/" + e2.Position + "/" + e2.Bit + "/" + e2.Mnemonic, "1000/5/1/0");
  // Event 6003 gives no position or bit, so both are 0; its stored TimeOut and mnemonic are kept.
  const TEventObjValue& e3 = ch.Event_List[static_cast<size_t>(ch.Event_Get_Index(6003))];
  EXPECT_TRUE(e3.Enable);
  EXPECT_EQ(e3.TimeOut + "/" + e3.Position + "/" + e3.Bit + "/" + e3.Mnemonic, "9/0/0/M");
  // Events of the device that the file does not enable stay disabled; the event with code "x"
  // matches none.
  for (const TEventObjValue& e : ch.Event_List)
    if (e.RealCode != 6002 && e.RealCode != 6003) EXPECT_FALSE(e.Enable) << e.RealCode;

  // What the window shows as another value, named in one warning: the
  // values the device gives otherwise, the entries it drops.
  const std::string f = "The project file \"" + IOLink_SetAccess_File + "\" holds a value that does not fit: channel 1, ";
  // In the order of the file: the stale vendor name, the length and name of parameter row 2, the
  // unknown process-data id "Nope" and the event code "x". The second field is what the window
  // shows instead, "nothing" for a dropped entry. The SubIndex "01" of row 1 is not named, since
  // it matches subindex 1.
  const std::vector<std::pair<std::string, std::string>> said = {
      {"VendorName = stale (the field holds the value its device \"dev.xml\" gives, List Vendor).", "\"List Vendor\""},
      {"parameter row 2, Length = 999 (the field holds the value its device \"dev.xml\" gives, 8).", "\"8\""},
      {"parameter row 2, Name = stale (the field holds the value its device \"dev.xml\" gives, Item Two).",
       "\"Item Two\""},
      {"process-data-in row 1, VariableId = Nope (the field holds the id of a process-data item of its device "
       "\"dev.xml\").",
       "nothing"},
      {"event row 2, Code = x (the field holds the code of an event of its device \"dev.xml\").", "nothing"},
  };
  ASSERT_EQ(ed.Not_Shown.size(), said.size());
  for (size_t i = 0; i < said.size(); ++i) {
    EXPECT_EQ(ed.Not_Shown[i].message, f + said[i].first);
    EXPECT_EQ(ed.Not_Shown[i].shown, said[i].second);
  }
  // All five entries come in a single warning.
  ASSERT_EQ(rec.count(), 1u);
  EXPECT_EQ(rec.messages[0].kind, plat::Msg_Kind::Warning);
  EXPECT_EQ(rec.last(), Shown_Instead_Warning(ed.Not_Shown));
}

// A missing Time shows the 0 ms the image builds it as (a blank one is
// 1000 ms); the same file saved again builds the same.
TEST_F(IOLinkFileOverlay, MissingTimeShowsWhatTheImageReads) {
  // Variable 65/1 has no Time attribute; 65/2 has an empty one.
  Load("<Channel><IODD_File FileName=\"dev.xml\" Pin4Mode=\"IO-Link\"/><Variables>"
       "<Variable Enable=\"True\" Index=\"65\" SubIndex=\"1\" Value=\"1\"/>"
       "<Variable Enable=\"True\" Index=\"65\" SubIndex=\"2\" Value=\"1\" Time=\"\"/>"
       "</Variables></Channel>");
  const TChannel_IOLink& ch = ed.Channels[0];
  // A missing Time reads as "0", while the empty one stays "".
  EXPECT_EQ(ch.Find_Var("65", "1")->Time, "0");
  EXPECT_EQ(ch.Find_Var("65", "2")->Time, "");
  EXPECT_TRUE(ed.Check_Configuration()) << rec.last();
  ASSERT_TRUE(ed.Save_Configuration());
  // The save writes Time="0" explicitly, so loading the saved file reads 0 again rather than a
  // missing Time.
  EXPECT_NE(p.Channel_File().find("Index=\"65\" SubIndex=\"1\" Value=\"1\" Position=\"\" Bit=\"\" Time=\"0\""),
            std::string::npos)
      << p.Channel_File();
}

// Default positions run on from channel to channel: channel 2's in, out and events follow channel
// 1's events. Each block here starts on a whole byte, so 10 bits of input take bytes 0 and 1 and
// the output starts at 2.
TEST_F(IOLinkFileOverlay, DefaultPlacesRunOverTheChannels) {
  // Channel 1 without ProcessData keeps its first build (in, out, events);
  // channel 2 starts after channel 1's events.
  Load(
      "<Channel><IODD_File FileName=\"dev.xml\" Pin4Mode=\"IO-Link\"/></Channel>"
      "<Channel><IODD_File FileName=\"dev.xml\" Pin4Mode=\"IO-Link\"/>"
      "<ProcessData><processDataCondition>7</processDataCondition></ProcessData></Channel>");
  const TChannel_IOLink& a = ed.Channels[0];
  const TChannel_IOLink& b = ed.Channels[1];
  ASSERT_TRUE(a.ProcDataIn_List && a.ProcDataOut_List);
  EXPECT_EQ(a.ProcDataIn_List->front().position, "0");      // c0 = 0, 10 bits: c1 = 2
  EXPECT_EQ(a.ProcDataOut_List->front().position, "2");     // c2 = 4
  EXPECT_EQ(a.Event_List.front().Position, "4");            // nine events: c3 = 6
  ASSERT_TRUE(b.ProcDataIn_List && b.ProcDataOut_List);
  EXPECT_EQ(b.ProcDataCondition, 0);  // a condition outside the variants is the first
  // Channel 2 has the same sizes as channel 1 and starts at 6, where channel 1's events end,
  // giving 6, 8 and 10.
  EXPECT_EQ(b.ProcDataIn_List->front().position, "6");
  EXPECT_EQ(b.ProcDataOut_List->front().position, "8");
  EXPECT_EQ(b.Event_List.front().Position, "10");
}

TEST_F(IOLinkFileOverlay, DamagedAndForeignInput) {
  // No IO-Link_Channels: defaults, no message.
  Load("");
  p.Write_Channel_File("<Other><Channel><IODD_File Pin4Mode=\"DIn\"/></Channel></Other>");
  ed.Prepare_Channels();
  ed.Load_Configuration();
  // Channels under a foreign root are not read: the channel stays disabled and nothing is
  // reported.
  EXPECT_EQ(ed.Channels[0].Pin4Mode, "Disable");
  EXPECT_EQ(rec.count(), 0u);

  // Extra channels are not shown, named, and dropped at the next save.
  std::string many;
  // Six channels, each DIn with its index as Pin4Pos, for a variant of two channels.
  for (int i = 0; i < 6; ++i) many += "<Channel><IODD_File Pin4Mode=\"DIn\" Pin4Pos=\"" + std::to_string(i) + "\"/></Channel>";
  Load(many);
  ASSERT_EQ(ed.Num_Channels, 2);
  // The second channel keeps its stored Pin4Pos "1".
  EXPECT_EQ(ed.Channels[1].Pin4_Pos, "1");
  const std::string xml = ed.Configuration_Xml('.');
  // No third channel in the written XML: the channels beyond the variant are not written.
  EXPECT_EQ(Channel_Text(xml, 2), "");
  // One entry for each of the four channels beyond the variant; the first is channel 3.
  ASSERT_EQ(ed.Not_Shown.size(), 4u);
  EXPECT_EQ(ed.Not_Shown[0].message, "The project file \"" + IOLink_SetAccess_File +
                                         "\" holds a value that does not fit: channel 3, Pin4Mode = DIn (the field "
                                         "holds nothing: the device variant has 2 IO-Link channels).");
  ASSERT_EQ(rec.count(), 1u);
  EXPECT_EQ(rec.messages[0].kind, plat::Msg_Kind::Warning);
  // Cleared so the counts below hold only the messages of the damaged file.
  rec.clear();

  // A file that is not XML: an error naming it, then the defaults; the save
  // keeps it as .bak before replacing it.
  const std::string damaged = "<IO-Link><IO-Link_Channels><Channel><IODD_File Pin4Mode=\"DIn\"";
  p.Write_Channel_File(damaged);
  ed.Prepare_Channels();
  ed.Load_Configuration();
  ASSERT_EQ(rec.count(), 1u);
  EXPECT_EQ(rec.messages[0].kind, plat::Msg_Kind::Error);
  EXPECT_NE(rec.last().find(IOLink_SetAccess_File), std::string::npos) << rec.last();
  EXPECT_EQ(ed.Channels[0].Pin4Mode, "Disable");
  ASSERT_TRUE(ed.Save_Configuration());
  // The backup holds the damaged bytes unchanged.
  EXPECT_EQ(testsupport::Read_Text(IOLink_SetAccess_File + ".bak"), damaged);
  EXPECT_TRUE(p.Channel_File().starts_with("<IO-Link><IO-Link_Channels><Channel>"));
}

namespace {

// A number of a port's settings as the image reads it from the raw reader's
// port: through the declaration that applies for the port's facts.
int64_t Port_Number(const iolink_file::Stored_Channel& c, const char* attribute,
                    const iolink_file::Port_Classes& classes) {
  // The facts of the port, taken from its IODD_File element, its port number and the classes,
  // decide which declaration of the attribute applies.
  const iolink_file::Entry_Facts facts = iolink_file::Port_Facts(c.iodd_file, c.port, classes);
  const iolink_file::Attribute_Domain* d = iolink_file::Domain_Of(iolink_file::Element::IODD_File, attribute, facts);
  // A missing declaration records a non-fatal failure and gives -1, so the caller's comparison
  // fails too and the test goes on.
  if (!d) {
    ADD_FAILURE() << "no declaration of " << attribute << " applies to channel " << c.port;
    return -1;
  }
  // A missing attribute is passed as null, so Read_Stored sees an absent attribute rather than an
  // empty value.
  const pugi::xml_attribute stored = c.iodd_file.attribute(attribute);
  // Default byte limits; Entry_At names the file and port for any message. Only the number of the
  // result is used.
  return iolink_file::Read_Stored(*d, stored ? stored.value() : nullptr, iolink_file::Byte_Limits{}, facts,
                                  iolink_file::Entry_At{&IOLink_SetAccess_File, c.port})
      .number;
}

}  // namespace

// The image reads the file the editor writes through the raw reader: the
// same ports, device files and pin modes, whatever the editor wrote around
// them.
TEST_F(IOLinkFileOverlay, RawReaderSeesWhatTheEditorSaved) {
  // Channel 1 is bound to dev.xml with pin 2 read at position 3; channel 2 is a DOut pin without a
  // device.
  Load("<Channel><IODD_File FileName=\"dev.xml\" Pin4Mode=\"IO-Link\" ReadPin2=\"Y\" Pin2Pos=\"3\"/></Channel>"
       "<Channel><IODD_File Pin4Mode=\"DOut\" Pin4Pos=\"7\"/></Channel>");
  ASSERT_TRUE(ed.Save_Configuration());
  // The raw reader opens the file the editor just saved, resolving device files against the
  // project path.
  const iolink_file::Channel_File f = iolink_file::Channel_File::Read(IOLink_SetAccess_File, Project_Path);
  EXPECT_TRUE(f.Exists());
  EXPECT_TRUE(f.Has_Channel_List());
  EXPECT_FALSE(f.Unreadable());
  // The raw reader sees as many channels as the editor wrote.
  ASSERT_EQ(f.Channels().size(), ed.Channels.size());
  const iolink_file::Stored_Channel& a = f.Channels()[0];
  // Ports are numbered from 1 in the order of the file.
  EXPECT_EQ(a.port, 1);
  EXPECT_EQ(a.file_name, "dev.xml");
  EXPECT_TRUE(a.IOLink_Mode());
  // A file name resolves to the project's IODD folder; the channel without a file name has an
  // empty path.
  EXPECT_EQ(a.iodd_path, p.iodd_folder() + "/dev.xml");
  EXPECT_EQ(iolink_file::Stored_Text(a.iodd_file, iolink_file::ReadPin2), "Y");
  // The classes are taken from the editor, since a port's class takes part in choosing the
  // declaration.
  const iolink_file::Port_Classes classes = ed.Port_Classes();
  EXPECT_EQ(Port_Number(a, iolink_file::Pin2Pos, classes), 3);
  // The editor wrote the device's variables for channel 1, although the loaded text had none.
  EXPECT_FALSE(a.node.child(iolink_file::Variables).empty());
  const iolink_file::Stored_Channel& b = f.Channels()[1];
  EXPECT_EQ(b.pin4_mode, "DOut");
  EXPECT_EQ(b.iodd_path, "");
  EXPECT_EQ(Port_Number(b, iolink_file::Pin4Pos, classes), 7);
  // Channel 1 was written by hand without lists, so a missing-lists warning is the one message
  // allowed.
  Expect_Only_Missing_Lists();
}

// The raw reader reports a file it cannot read instead of throwing: each
// caller says what it did not do.
TEST(IOLinkRawReader, MissingDamagedAndFolder) {
  // A project with no channel file yet.
  Channel_File_Project p(dmJ1939);
  const iolink_file::Channel_File none = iolink_file::Channel_File::Read(IOLink_SetAccess_File, Project_Path);
  EXPECT_FALSE(none.Exists());
  EXPECT_FALSE(none.Unreadable());
  EXPECT_TRUE(none.Channels().empty());
  // An empty file name is reported as no file, as a missing one is.
  EXPECT_FALSE(iolink_file::Channel_File::Read("", Project_Path).Exists());

  p.Write_Channel_File("<IO-Link><IO-Link_Channels><Channel><IODD_File Pin4Mode=\"DIn\"");
  const iolink_file::Channel_File damaged = iolink_file::Channel_File::Read(IOLink_SetAccess_File, Project_Path);
  // A damaged file counts as not existing, yet unreadable, with the reason kept and no channels.
  EXPECT_FALSE(damaged.Exists());
  EXPECT_TRUE(damaged.Unreadable());
  EXPECT_FALSE(damaged.Read_Error().empty());
  EXPECT_TRUE(damaged.Channels().empty());

  // Replaces the file by a folder of the same name, so the path exists but cannot be read as a
  // file.
  std::filesystem::remove(IOLink_SetAccess_File);
  std::filesystem::create_directory(IOLink_SetAccess_File);
  const iolink_file::Channel_File folder = iolink_file::Channel_File::Read(IOLink_SetAccess_File, Project_Path);
  EXPECT_TRUE(folder.Unreadable());
  // The reason names the path that could not be read.
  EXPECT_NE(folder.Read_Error().find(IOLink_SetAccess_File), std::string::npos) << folder.Read_Error();
}

TEST_F(IOLinkFileOverlay, FailedSaveLeavesTheOldFile) {
  Load("<Channel><IODD_File Pin4Mode=\"DIn\"/></Channel>");
  const std::string before = p.Channel_File();
  rec.clear();
  {
    // The disk is full: the file cannot be written.
    testsupport::File_Size_Limit full(16);
    EXPECT_FALSE(ed.Save_Configuration());
  }
  ASSERT_EQ(rec.count(), 1u);
  // One message: "Cannot write", the path, then a reason after the colon.
  EXPECT_TRUE(rec.last().starts_with("Cannot write " + IOLink_SetAccess_File + ": ")) << rec.last();
  // The file on disk still holds what was loaded before the failed save.
  EXPECT_EQ(p.Channel_File(), before);

  // Points the channel file into a folder that does not exist; the save does not create it.
  IOLink_SetAccess_File = p.file("missing/IOLink_SetAccess.xml");
  rec.clear();
  EXPECT_FALSE(ed.Save_Configuration());
  EXPECT_TRUE(rec.last().starts_with("Cannot write " + IOLink_SetAccess_File)) << rec.last();
  EXPECT_FALSE(std::filesystem::exists(IOLink_SetAccess_File));
}

TEST_F(IOLinkFileOverlay, UnusableIODDKeepsTheStoredChannel) {
  // A device description next to the IODD folder: "../x.xml" must not reach it.
  p.Add_IODD(Fixture("iodd/channel_lists_device.xml"), "../x.xml");
  // A full stored channel for a device file missing from the project, including an entity in
  // VendorName and range values of process data.
  const std::string gone =
      "<Channel><IODD_File FileName=\"gone.xml\" VendorID=\"42\" VendorName=\"A &amp; B\" DeviceID=\"77\" "
      "DeviceName=\"Dev\" Pin4Mode=\"IO-Link\" ReadPin2=\"N\" Pin2Pos=\"\" Pin2Bit=\"\" Pin2Inv=\"N\" "
      "Pin2InType=\"None\" Pin2Mne=\"\" Pin4Pos=\"\" Pin4Bit=\"\" Pin4Inv=\"N\" Pin4Mne=\"\" TimeOut=\"5\"/>"
      "<Variables><Variable Enable=\"True\" Index=\"65\" SubIndex=\"2\" Value=\"-3\"/></Variables>"
      "<ProcessData><processDataCondition>1</processDataCondition><ProcessDataIn><PD_Record VariableId=\"P\" "
      "SubIndex=\"1\" Position=\"3\"><PD_RangeValues><PD_RangeValue_Bool Value=\"True\" Name=\"On\"/>"
      "</PD_RangeValues></PD_Record></ProcessDataIn></ProcessData>"
      "<Events><Event Enable=\"True\" Code=\"6001\" TimeOut=\"1000\" Position=\"4\" Bit=\"0\" Mnemonic=\"0\" "
      "Name=\"E\"/></Events></Channel>";
  std::string up = gone;
  // The same channel with FileName "../x.xml"; 8 is the length of "gone.xml".
  up.replace(up.find("gone.xml"), 8, "../x.xml");
  Load(gone + up);
  // Neither channel is bound: one file does not exist and the other lies outside the IODD folder.
  EXPECT_EQ(ed.IODD_List[0], nullptr);
  EXPECT_EQ(ed.IODD_List[1], nullptr);
  EXPECT_TRUE(ed.Channels[0].Var_List.empty());
  // The stored condition is kept, although no variants can be built without the device.
  EXPECT_EQ(ed.Channels[0].ProcDataCondition, 1);
  // One warning naming both channels with the file each could not use.
  ASSERT_EQ(rec.count(), 1u);
  EXPECT_EQ(rec.messages[0].kind, plat::Msg_Kind::Warning);
  EXPECT_NE(rec.last().find("Channel #01: gone.xml"), std::string::npos) << rec.last();
  EXPECT_NE(rec.last().find("Channel #02: ../x.xml"), std::string::npos) << rec.last();

  ASSERT_TRUE(ed.Save_Configuration());
  const std::string saved = p.Channel_File();
  // Both kept channels are written back byte for byte, the "&amp;" and the attribute order
  // included.
  EXPECT_EQ(Channel_Text(saved, 0), gone);
  EXPECT_EQ(Channel_Text(saved, 1), up);

  // Deleting the device ends the keeping.
  ed.Delete_IODD(0);
  EXPECT_FALSE(ed.Channels[0].Keep_Stored_Device);
  EXPECT_EQ(Channel_Text(ed.Configuration_Xml('.'), 0).find("<Variables>"), std::string::npos);
}

// A carriage return read from a character reference is a character of the
// text like any other: the kept settings of a channel whose IODD cannot be
// used are written back as the file writer wrote them, the carriage return
// as "&#13;", in element text and in attribute values alike.
TEST_F(IOLinkFileOverlay, AKeptChannelSavesACarriageReturnBackByteForByte) {
  // Carriage returns given as "&#13;" in element text, mixed with a raw newline, and in an
  // attribute value.
  const std::string gone =
      "<Channel><IODD_File FileName=\"gone.xml\" VendorID=\"42\" VendorName=\"V\" DeviceID=\"77\" "
      "DeviceName=\"Dev\" Pin4Mode=\"IO-Link\" ReadPin2=\"N\" Pin2Pos=\"\" Pin2Bit=\"\" Pin2Inv=\"N\" "
      "Pin2InType=\"None\" Pin2Mne=\"\" Pin4Pos=\"\" Pin4Bit=\"\" Pin4Inv=\"N\" Pin4Mne=\"\" TimeOut=\"5\"/>"
      "<Note>a&#13;b</Note><Note>&#13;\nline&#13;</Note>"
      "<Events><Event Enable=\"True\" Code=\"6001\" Mnemonic=\"m&#13;n\" Name=\"E\">x&#13;&#13;y</Event></Events>"
      "</Channel>";
  Load(gone);
  EXPECT_EQ(ed.IODD_List[0], nullptr);
  ASSERT_TRUE(ed.Channels[0].Keep_Stored_Device);
  ASSERT_TRUE(ed.Save_Configuration());
  // The first save writes the kept channel back unchanged.
  EXPECT_EQ(Channel_Text(p.Channel_File(), 0), gone);
  // Read and saved again: still the same bytes.
  ed.Load_Configuration();
  ASSERT_TRUE(ed.Save_Configuration());
  EXPECT_EQ(Channel_Text(p.Channel_File(), 0), gone);
}

TEST_F(IOLinkFileOverlay, LoadingAgainBindsOnlyWhatTheFileNames) {
  // The first load binds dev.xml to channel 1.
  Load("<Channel><IODD_File FileName=\"dev.xml\" Pin4Mode=\"IO-Link\"/></Channel>");
  ASSERT_NE(ed.IODD_List[0], nullptr);
  p.Write_Channel_File(
      "<IO-Link><IO-Link_Channels><Channel><IODD_File FileName=\"gone.xml\"/><Events/></Channel>"
      "<Channel/></IO-Link_Channels></IO-Link>");
  // The reload names gone.xml on channel 1, so the binding from the first load is dropped rather
  // than kept.
  ed.Load_Configuration();
  EXPECT_EQ(ed.IODD_List[0], nullptr);
  EXPECT_TRUE(ed.Channels[0].Var_List.empty());
  EXPECT_TRUE(ed.Channels[0].Keep_Stored_Device);
  // The stored channel holds only an empty Events list, so the written channel has no Variables.
  EXPECT_EQ(Channel_Text(ed.Configuration_Xml('.'), 0).find("<Variables>"), std::string::npos);
}

TEST_F(IOLinkFileOverlay, FileNameDifferingInLetterCase) {
  // The file name differs from the copied file only in letter case.
  Load("<Channel><IODD_File FileName=\"DEV.XML\" Pin4Mode=\"IO-Link\"/></Channel>");
  EXPECT_NE(ed.IODD_List[0], nullptr);
  // The channel keeps the name as the file wrote it.
  EXPECT_EQ(ed.Channels[0].IODD_File, "DEV.XML");
  Expect_Only_Missing_Lists();

  // Resolving ignores letter case and gives the path of the file as it is named in the folder.
  EXPECT_EQ(Project_IODD_File(Project_Path, "dev.xml"), p.iodd_folder() + "/dev.xml");
  EXPECT_EQ(Project_IODD_File(Project_Path, "Dev.Xml"), p.iodd_folder() + "/dev.xml");
  // An empty name, dot names, names with a folder part or a parent folder, and files not in the
  // folder all give "".
  for (const char* bad : {"", "..", ".", "../x.xml", "a/dev.xml", "gone.xml"})
    EXPECT_EQ(Project_IODD_File(Project_Path, bad), "") << bad;
  // Without a project path nothing resolves.
  EXPECT_EQ(Project_IODD_File("", "dev.xml"), "");
}

TEST(IOLinkFile, RangeValuesOfProcessData) {
  Channel_File_Project p(dmJ1939);
  p.Add_IODD(Fixture("iolink/float_device.xml"), "float.xml");
  p.Write_Channel_File(
      "<IO-Link><IO-Link_Channels><Channel><IODD_File FileName=\"float.xml\" Pin4Mode=\"IO-Link\"/>"
      "</Channel></IO-Link_Channels></IO-Link>");
  TIOLink_Set_Access ed;
  ed.Prepare_Channels();
  ed.Load_Configuration();
  ASSERT_NE(ed.IODD_List[0], nullptr);
  // The same channel written with a comma and with a point as the decimal separator.
  const std::string comma = ed.Configuration_Xml(',');
  const std::string point = ed.Configuration_Xml('.');
  // The value is held as a 32-bit float, so 0.1 is written as that float's value to 15 significant
  // digits.
  EXPECT_NE(comma.find("<PD_RangeValue_Float ValueType=\"True\" Value=\"0,100000001490116\" LowerValue=\"0\" "
                       "UpperValue=\"0\" Name=\"One tenth\"/>"),
            std::string::npos)
      << comma;
  EXPECT_NE(point.find("Value=\"0.100000001490116\""), std::string::npos);
  EXPECT_NE(point.find("<PD_RangeValue_Float ValueType=\"False\" Value=\"0\" LowerValue=\"-1\" "
                       "UpperValue=\"3.39999995214436E38\" Name=\"Whole range\"/>"),
            std::string::npos)
      << point;
  EXPECT_NE(point.find("<PD_RangeValue_Bool Value=\"True\" Name=\"Switched on\"/>"), std::string::npos);
  EXPECT_NE(point.find("<PD_RangeValue_Integer ValueType=\"False\" Value=\"0\" LowerValue=\"-100\" "
                       "UpperValue=\"100\" Name=\"Span\"/>"),
            std::string::npos);
  // Process data without values has no PD_RangeValues.
  EXPECT_EQ(point.find("<PD_RangeValues/>"), std::string::npos);

  // The largest float, widened.
  auto& values = *(*ed.Channels[0].ProcDataIn_List)[0].ValueRangeList;
  // Setting the largest float shows how it is written with 15 significant digits and a comma.
  std::get<TFloat32ValueRangeT>(values[1]).UpperValue = std::numeric_limits<float>::max();
  EXPECT_NE(ed.Configuration_Xml(',').find("UpperValue=\"3,40282346638529E38\" Name=\"Whole range\""),
            std::string::npos);
}

// --- Channels beyond the device variant's count --------------------------------

namespace {

// An X-family channel file of eight channels: a device on channels 1 and 6,
// channel 7 set up without a device.
std::string Eight_Channels_With_Devices() {
  // Channels are numbered from 1 here, as in the messages.
  std::string chans;
  for (int k = 1; k <= 8; ++k) {
    // A device on channels 1 and 6; channel 7 is a DIn pin without a device; the rest are
    // disabled.
    if (k == 1 || k == 6)
      chans += "<Channel><IODD_File FileName=\"dev.xml\" DeviceName=\"List Device\" Pin4Mode=\"IO-Link\"/></Channel>";
    else if (k == 7)
      chans += "<Channel><IODD_File FileName=\"\" Pin4Mode=\"DIn\"/></Channel>";
    else
      chans += "<Channel><IODD_File FileName=\"\" Pin4Mode=\"Disable\"/></Channel>";
  }
  return "<IO-Link><IO-Link_Channels>" + chans + "</IO-Link_Channels></IO-Link>";
}

}  // namespace

// Bound_Channels_Beyond lists each channel numbered above the count that has a device file, as
// "Channel #NN: device (file)". Channel 7 has no file and is never listed.
TEST(IOLinkFile, ChannelsBeyondTheVariantHoldingDevicesAreNamed) {
  Channel_File_Project p(dmXFamily);
  p.Add_IODD(Fixture("iodd/channel_lists_device.xml"), "dev.xml");
  p.Write_Channel_File(Eight_Channels_With_Devices());
  const std::vector<std::string> six = {"Channel #06: List Device (dev.xml)"};
  EXPECT_EQ(Bound_Channels_Beyond(IOLink_SetAccess_File, 4), six);
  EXPECT_EQ(Bound_Channels_Beyond(IOLink_SetAccess_File, 5), six);
  EXPECT_TRUE(Bound_Channels_Beyond(IOLink_SetAccess_File, 6).empty());
  EXPECT_TRUE(Bound_Channels_Beyond(IOLink_SetAccess_File, 8).empty());
  // With a count of 0 every bound channel is listed, in order.
  EXPECT_EQ(Bound_Channels_Beyond(IOLink_SetAccess_File, 0),
            (std::vector<std::string>{"Channel #01: List Device (dev.xml)", "Channel #06: List Device (dev.xml)"}));
  // Without a stored device name, the file names the device.
  p.Write_Channel_File("<IO-Link><IO-Link_Channels><Channel/><Channel><IODD_File FileName=\"x.xml\"/></Channel>"
                       "</IO-Link_Channels></IO-Link>");
  // Without a stored device name only the file name follows the channel.
  EXPECT_EQ(Bound_Channels_Beyond(IOLink_SetAccess_File, 1), std::vector<std::string>{"Channel #02: x.xml"});
  // No file, or one that cannot be read: nothing bound.
  p.Write_Channel_File("<IO-Link><IO-Link_Channels>");
  EXPECT_TRUE(Bound_Channels_Beyond(IOLink_SetAccess_File, 0).empty());
  std::filesystem::remove(IOLink_SetAccess_File);
  EXPECT_TRUE(Bound_Channels_Beyond(IOLink_SetAccess_File, 0).empty());
}

// Set Communication's OK asks before a variant with fewer ports than a bound
// channel; the answer decides whether it saves.
TEST(IOLinkFile, AVariantThatDropsBoundChannelsIsAskedFor) {
  // Every row reads the same eight-channel file; the rows that ask are the variants the question
  // reports as having 4 channels.
  Channel_File_Project p(dmXFamily);
  p.Write_Channel_File(Eight_Channels_With_Devices());
  const struct Row {
    int model;
    const char* key;
    const char* variant;
    bool asks;
  } rows[] = {
      {dmXFamily, "Select_Device_Select_Device", "GW52X8MK", false},
      {dmXFamily, "Select_Device_Select_Device", "GW52X4MK", true},
      {dmXFamily, "Select_Device_Select_Device", "GW52X4EB", true},
      {dmXFamilyPartner, "Select_Device_Select_Device", "QRN-4M-58V", true},
      {dmXFamilyPartner, "Select_Device_Select_Device", "QRN-8E-58V", false},
      {dmJ1939, "IOLink_SelectDevice", "GW52422-A1-6A", false},
      {dmJ1939, "IOLink_SelectDevice", "GW52422-A1-2A-2B", true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.variant);
    // The model is set globally for each row, apart from the project's model.
    Device_Model = r.model;
    ParGen_Reader values;
    // Set Communication's values come from a text holding only the variant key.
    ASSERT_TRUE(values.Load_Text(std::string("<Par_Gen><") + r.key + ">" + r.variant + "</" + r.key + "></Par_Gen>",
                                 r.model, "ParGen.xml"));
    for (const plat::Msg_Answer answer : {plat::Msg_Answer::Yes, plat::Msg_Answer::No}) {
      plat::Message_Recorder rec;
      // The recorder answers every question with this answer.
      rec.default_answer = answer;
      const bool go_on = Confirm_IOLink_Ports(values, r.model, IOLink_SetAccess_File);
      // The caller goes on if nothing was asked, or if the answer was Yes.
      EXPECT_EQ(go_on, !r.asks || answer == plat::Msg_Answer::Yes);
      ASSERT_EQ(rec.count(), r.asks ? 1u : 0u);
      if (!r.asks) continue;
      EXPECT_EQ(rec.messages[0].kind, plat::Msg_Kind::Question);
      EXPECT_NE(rec.last().find("has 4 IO-Link channels"), std::string::npos) << rec.last();
      EXPECT_NE(rec.last().find("\nChannel #06: List Device (dev.xml)\n"), std::string::npos) << rec.last();
      // Channel 7 has no device, so the question does not name it.
      EXPECT_EQ(rec.last().find("Channel #07"), std::string::npos) << rec.last();
    }
  }
}

// The channel editor on a file that binds devices beyond its channels: one
// warning naming them when shown; OK asks before it writes the file without
// them, and No writes nothing.
TEST(IOLinkFile, TheEditorWarnsOnceAndAsksBeforeItDropsBoundChannels) {
  Channel_File_Project p(dmXFamily);
  p.Add_IODD(Fixture("iodd/channel_lists_device.xml"), "dev.xml");
  // A four-channel variant for the eight-channel file.
  p.Write_ParGen({{"Select_Device_Select_Device", "GW52X4MK"}});
  const std::string stored = Eight_Channels_With_Devices();
  p.Write_Channel_File(stored);
  TIOLink_Set_Access ed;
  plat::Message_Recorder rec;
  ed.Prepare_Channels();
  ed.Load_Configuration();
  ASSERT_EQ(ed.Channels.size(), 4u);
  ASSERT_NE(ed.IODD_List[0], nullptr);
  // Only channel 6 is bound beyond the four channels.
  EXPECT_EQ(ed.Dropped_Channels, std::vector<std::string>{"Channel #06: List Device (dev.xml)"});
  // One warning: what the window shows instead, the channels it drops among
  // it. The file is named once, each reason once with the entries that share
  // it under it, a channel's device beside its file.
  ASSERT_EQ(rec.count(), 1u);
  EXPECT_EQ(rec.messages[0].kind, plat::Msg_Kind::Warning);
  const std::string& warning = rec.last();
  // rfind from 0 returns 0 only if the warning starts with this text.
  EXPECT_EQ(warning.rfind("The project file \"" + IOLink_SetAccess_File + "\" holds 5 values the window shows "
                          "otherwise:\n",
                          0),
            0u)
      << warning;
  // No second occurrence of the file name after the first.
  EXPECT_EQ(warning.find(IOLink_SetAccess_File, warning.find(IOLink_SetAccess_File) + 1), std::string::npos) << warning;
  // Channels 6 and 7 are grouped under one reason; channel 6 shows its device name beside its
  // file.
  EXPECT_NE(warning.find("\nThe field holds nothing: the device variant has 4 IO-Link channels. The window shows "
                         "nothing in their place:\nchannel 6, FileName = dev.xml, device List Device\n"
                         "channel 7, Pin4Mode = DIn\n"),
            std::string::npos)
      << warning;
  // Channel 1 binds dev.xml by hand without lists, so its Variables are named as a missing list.
  EXPECT_NE(warning.find("\nThe file lacks a list its device gives. The window shows the device's entries with their "
                         "defaults in their place:\nchannel 1, Variables (18 entries of the device \"dev.xml\")\n"),
            std::string::npos)
      << warning;
  // The build refuses the file with the first value's words, the file named in them.
  ASSERT_FALSE(ed.Not_Shown.empty());
  // The entries begin with channel 1's missing lists; channel 6 is the fourth entry.
  EXPECT_EQ(ed.Not_Shown.front().message, "The project file \"" + IOLink_SetAccess_File +
                                              "\" lacks a list its device gives: channel 1, Variables (18 entries of "
                                              "the device \"dev.xml\").");
  EXPECT_EQ(ed.Not_Shown[3].message, "The project file \"" + IOLink_SetAccess_File +
                                         "\" holds a value that does not fit: channel 6, FileName = dev.xml (the field "
                                         "holds nothing: the device variant has 4 IO-Link channels).");

  rec.default_answer = plat::Msg_Answer::No;
  // With No the editor does not go on, and the file keeps all eight channels.
  EXPECT_FALSE(ed.Confirm_Dropped_Channels());
  ASSERT_EQ(rec.count(), 2u);
  EXPECT_EQ(rec.messages[1].kind, plat::Msg_Kind::Question);
  // The question counts the variant's channels and names channel 6.
  EXPECT_NE(rec.last().find("beyond the 4 channels"), std::string::npos) << rec.last();
  EXPECT_NE(rec.last().find("\nChannel #06: List Device (dev.xml)\n"), std::string::npos) << rec.last();
  EXPECT_EQ(p.Channel_File(), stored);

  rec.default_answer = plat::Msg_Answer::Yes;
  EXPECT_TRUE(ed.Confirm_Dropped_Channels());
  ASSERT_TRUE(ed.Save_Configuration());
  // After Yes and the save the file binds only channel 1.
  EXPECT_EQ(Bound_Channels_Beyond(IOLink_SetAccess_File, 0),
            std::vector<std::string>{"Channel #01: List Device (dev.xml)"});

  // Shown again on the file it wrote: nothing to warn about or ask.
  rec.messages.clear();
  ed.Prepare_Channels();
  ed.Load_Configuration();
  // The file written has no channels beyond four, so loading it drops nothing and nothing is
  // asked.
  EXPECT_TRUE(ed.Dropped_Channels.empty());
  EXPECT_TRUE(ed.Confirm_Dropped_Channels());
  EXPECT_EQ(rec.count(), 0u) << rec.last();

  // Eight channels: the same file holds nothing beyond them (the lists its
  // devices give and it lacks are named alone).
  p.Write_ParGen({{"Select_Device_Select_Device", "GW52X8MK"}});
  p.Write_Channel_File(stored);
  ed.Prepare_Channels();
  ed.Load_Configuration();
  EXPECT_TRUE(ed.Dropped_Channels.empty());
  for (const Shown_Instead& s : ed.Not_Shown) {
    EXPECT_NE(s.message.find(" lacks a list "), std::string::npos) << s.message;
  }
}
