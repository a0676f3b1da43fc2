// The channel checks before saving: field tests, the layout of the channels'
// data in the two areas, the warning about low positions.
#include <gtest/gtest.h>

#include "iolink/Channel_Test_Globals.h"
#include "iolink/UIO_Link_Set_Access.h"
#include "platform/Messages.h"
#include "common/UComon.h"
#include "common/UDevice_Models.h"
#include "common/ULanguage.h"
#include "support/Test_Support.h"

using testsupport::Fixture;

namespace {

TProcDataObjValue PD(const std::string& pos, const std::string& bits, const std::string& bit = "0") {
  TProcDataObjValue p;
  p.variableId = "PDIn";
  p.SubIndex = "1";
  p.BitLength = bits;
  p.position = pos;
  p.bit = bit;
  return p;
}

TEventObjValue Event(const std::string& pos, bool enable = true) {
  TEventObjValue e;
  e.RealCode = 6001;
  e.Code = "6001";
  e.Enable = enable;
  e.TimeOut = "1000";
  e.Position = pos;
  return e;
}

class IOLinkChecks : public ::testing::Test {
 protected:
  void SetUp() override {
    // The program's texts, as the main program loads them.
    Fill_Texts_Part1();
    Fill_Texts_Part2();
    Fill_Texts_Part3();
    Device_Model = dmJ1939;
    IOLink_StaDef_Folder = Fixture("iodd/stadef") + "/";
    ed.Num_Channels = 4;
    ed.NChannelsA = 4;
    ed.Create_Channels();
  }
  // Channel `i` in IO-Link mode with a (not decoded) device file.
  TChannel_IOLink& IOLink(int i) {
    TChannel_IOLink& ch = ed.Channels[static_cast<size_t>(i)];
    ch.Pin4Mode = "IO-Link";
    ch.IODD_File = "dev.xml";
    return ch;
  }
  // Channel `i` bound to a fixture device with its entries.
  TChannel_IOLink& Bound(int i, const std::string& fixture = "iodd/channel_lists_device.xml") {
    std::string why;
    ed.IODD_List[static_cast<size_t>(i)] = Decode_Channel_File(Fixture(fixture), &why);
    EXPECT_NE(ed.IODD_List[static_cast<size_t>(i)], nullptr) << why;
    TChannel_IOLink& ch = IOLink(i);
    ed.Create_List_Variables(i);
    return ch;
  }
  TVarObjValue& Var(int i, const std::string& index, const std::string& sub) {
    TVarObjValue* v = ed.Channels[static_cast<size_t>(i)].Find_Var(index, sub);
    EXPECT_NE(v, nullptr) << index << "/" << sub;
    return *v;
  }
  // Runs the check: "OK", or the one error box's text.
  std::string Check() {
    rec.clear();
    const bool ok = ed.Check_Configuration();
    const std::string errors = rec.errors();
    EXPECT_EQ(ok, errors.empty()) << errors;
    return ok ? "OK" : errors;
  }
  size_t Warnings() const {
    size_t n = 0;
    for (const auto& m : rec.messages) n += m.kind == plat::Msg_Kind::Warning;
    return n;
  }
  Channel_Test_Globals saved_;
  plat::Message_Recorder rec;
  TIOLink_Set_Access ed;
};

}  // namespace

TEST_F(IOLinkChecks, ChannelFields) {
  TChannel_IOLink& off = ed.Channels[0];
  off.Pin4Mode = "Disable";
  off.TimeOut = "zz";
  off.Pin4_Pos = "-5";
  off.ProcDataIn_List.emplace(std::vector<TProcDataObjValue>{PD("x", "y", "9")});
  EXPECT_EQ(Check(), "OK");

  TChannel_IOLink& ch = ed.Channels[1];
  ch.Pin4Mode = "IO-Link";
  EXPECT_EQ(Check(), "Error in Channel #02!! Must Select an IODD file for use this channel");
  ch.IODD_File = "dev.xml";
  const struct {
    const char* timeout;
    bool ok;
  } rows[] = {{"", true}, {"0", true}, {"65000", true}, {"65001", false}, {"-1", false}, {"1.5", false}};
  for (const auto& r : rows) {
    ch.TimeOut = r.timeout;
    EXPECT_EQ(Check(), r.ok ? "OK" : "Error in Channel #02!! TimeOut must be between 0 and 65000 seconds")
        << r.timeout;
  }
  ch.TimeOut.clear();

  // Max current of a class-B port: the X family only.
  ch.TypeA = false;
  EXPECT_EQ(Check(), "OK");
  Device_Model = dmXFamily;
  EXPECT_EQ(Check(), "Error in Channel #02!! Max Current must be selected");
  ch.MaxCurrent = "1A";
  EXPECT_EQ(Check(), "OK");
}

TEST_F(IOLinkChecks, ProcessDataPlaces) {
  TChannel_IOLink& a = IOLink(0);
  a.ProcDataIn_List.emplace(std::vector<TProcDataObjValue>{PD("1437", "1")});
  EXPECT_EQ(Check(), "OK");
  (*a.ProcDataIn_List)[0].position = "1438";
  EXPECT_EQ(Check(),
            "Error in Channel #01!! ProcessData In Index PDIn and SubIndex 1 Position must be a valid value [0..1437]");
  ed.Protocol_Max_Byte_In = 100;
  EXPECT_EQ(Check(),
            "Error in Channel #01!! ProcessData In Index PDIn and SubIndex 1 Position must be a valid value [0..  99]");
  ed.Protocol_Max_Byte_In = 1438;

  // All channels' data past the end of the input area.
  (*a.ProcDataIn_List)[0] = PD("1437", "16");
  EXPECT_EQ(Check(), "Error!! Too many bytes used in ProcessData In (#1439)");

  // Channel 2 must start after channel 1's data.
  (*a.ProcDataIn_List)[0] = PD("0", "32");
  TChannel_IOLink& b = IOLink(1);
  b.ProcDataIn_List.emplace(std::vector<TProcDataObjValue>{PD("3", "8")});
  EXPECT_EQ(Check(), "Error in Channel #02!! ProcessData In Position must start at index #04!");
  (*b.ProcDataIn_List)[0].position = "4";
  EXPECT_EQ(Check(), "OK");

  // Start bit, gradient and offset.
  (*b.ProcDataIn_List)[0].bit = "8";
  EXPECT_EQ(Check(),
            "Error in Channel #02!! ProcessData In Index PDIn and SubIndex 1 Start Bit must be a valid value [0..7]");
  (*b.ProcDataIn_List)[0].bit = "7";
  for (const char* offset : {"0,5", "0.5", "-3"}) {
    (*b.ProcDataIn_List)[0].offset = offset;
    EXPECT_EQ(Check(), "OK") << offset;
  }
  (*b.ProcDataIn_List)[0].gradient = "x";
  EXPECT_EQ(Check(),
            "Error in Channel #02!! ProcessData In Index PDIn and SubIndex 1 Gradient must be a valid float value");
  (*b.ProcDataIn_List)[0].gradient = "1";

  // Process data out: offset a whole number of 16 bits.
  b.ProcDataOut_List.emplace(std::vector<TProcDataObjValue>{PD("0", "16")});
  const struct {
    const char* offset;
    bool ok;
  } rows[] = {{"0", true}, {"-32768", true}, {"32767", true}, {"0.5", false}, {"0,5", false}, {"32768", false}};
  for (const auto& r : rows) {
    (*b.ProcDataOut_List)[0].offset = r.offset;
    EXPECT_EQ(Check(), r.ok ? "OK"
                            : "Error in Channel #02!! ProcessData Out Index PDIn and SubIndex 1 Offset must be a valid "
                              "value")
        << r.offset;
  }
  (*b.ProcDataOut_List)[0].offset = "0";
  a.ProcDataOut_List.emplace(std::vector<TProcDataObjValue>{PD("0", "24")});
  EXPECT_EQ(Check(), "Error in Channel #02!! ProcessData Out Position must start at index #03!");
  (*b.ProcDataOut_List)[0].position = "1437";
  EXPECT_EQ(Check(), "Error!! Too many bytes used in ProcessData Out (#1439)");
}

TEST_F(IOLinkChecks, EventsAndPinsTakeTheirBytes) {
  // An event at byte 7 of channel 1: channel 2's data must start at 8.
  TChannel_IOLink& a = IOLink(0);
  a.Event_List.push_back(Event("7"));
  TChannel_IOLink& b = IOLink(1);
  b.ProcDataIn_List.emplace(std::vector<TProcDataObjValue>{PD("7", "8")});
  EXPECT_EQ(Check(), "Error in Channel #02!! ProcessData In Position must start at index #08!");
  (*b.ProcDataIn_List)[0].position = "8";
  EXPECT_EQ(Check(), "OK");

  // Pin 2 read on a class-A port likewise.
  a.ReadPin2 = "Y";
  a.Pin2_Pos = "8";
  a.Pin2_Bit = "0";
  EXPECT_EQ(Check(), "Error in Channel #02!! ProcessData In Position must start at index #09!");
  a.TypeA = false;  // a class-B port reads no pin 2
  EXPECT_EQ(Check(), "OK");
  a.TypeA = true;
  a.Pin2_Bit = "8";
  EXPECT_EQ(Check(), "Error in Channel #01!! I/O Options, Pin 2, Start Bit must be a valid value [0..7]");
  a.ReadPin2 = "N";

  a.Event_List[0].TimeOut = "100000001";
  EXPECT_EQ(Check(), "Error in Channel #01!! Event Code 6001, TimeOut must be beetwen 0 and 100000000");
  a.Event_List[0].TimeOut = "0";
  a.Event_List[0].Position = "1438";
  EXPECT_EQ(Check(), "Error in Channel #01!! Event Code 6001, Position must be a valid value [0..1437]");
  a.Event_List.clear();

  // Digital pins: pin 4 against the input area in "DIn", the output area in "DOut".
  TChannel_IOLink& c = ed.Channels[2];
  ed.Protocol_Max_Byte_Out = 200;
  c.Pin4Mode = "DIn";
  c.Pin4_Pos = "300";
  c.Pin4_Bit = "1";
  EXPECT_EQ(Check(), "OK");
  c.Pin4Mode = "DOut";
  EXPECT_EQ(Check(), "Error in Channel #03!! I/O Options, Pin 4, Position must be a valid value [0.. 199]");
  c.Pin4_Pos = "199";
  EXPECT_EQ(Check(), "OK");
  c.Pin4_Bit = "";
  EXPECT_EQ(Check(), "Error in Channel #03!! I/O Options, Pin 4, Start Bit must be a valid value [0..7]");
  c.Pin4_Bit = "0";
  c.ReadPin2 = "Y";
  c.Pin2_Pos = "1438";
  c.Pin2_Bit = "0";
  EXPECT_EQ(Check(), "Error in Channel #03!! I/O Options, Pin 2, Position must be a valid value [0..1437]");
  // A digital channel moves no end: channel 4 may start at channel 2's end.
  c.Pin2_Pos = "40";
  TChannel_IOLink& d = IOLink(3);
  d.ProcDataIn_List.emplace(std::vector<TProcDataObjValue>{PD("9", "8")});
  EXPECT_EQ(Check(), "OK");
}

TEST_F(IOLinkChecks, Variables) {
  Bound(0);
  TVarObjValue& item = Var(0, "65", "2");  // IntegerT, 8 bits, read-write
  item.Enable = true;
  EXPECT_EQ(Check(), "Error in Channel #01!! Variable Index 65 and SubIndex 2 cannot be embty");
  item.Value = " -3 ";
  EXPECT_EQ(Check(), "OK");

  // The value test stops the check before the positions are looked at.
  item.Value = "999";
  item.Position = "abc";
  EXPECT_EQ(Check(), "Error in Channel #01!! Variable Index 65 and SubIndex 2 Value Error");
  item.Value = "5";
  EXPECT_EQ(Check(),
            "Error in Channel #01!! Position of Variable Index 65 and SubIndex 2 must be a valid value, better if major "
            "of 512");
  item.Position = "1437";  // one byte: fits
  EXPECT_EQ(Check(), "OK");
  item.ReadTime = "65536";
  EXPECT_EQ(Check(),
            "Error in Channel #01!! Read Time of Variable Index 65 and SubIndex 2 must be between 0 and 65535");
  item.ReadTime = "100";
  item.ReadPos = "1438";
  EXPECT_EQ(Check(),
            "Error in Channel #01!! Read Position of Variable Index 65 and SubIndex 2 must be a valid value, better "
            "if major of 512");
  item.ReadPos = "";

  // A read-only entry needs no value.
  TVarObjValue& level = Var(0, "68", "");
  level.Enable = true;
  EXPECT_EQ(level.Access, "Read Only");
  EXPECT_EQ(Check(), "OK");

  // Items of a variable without subindex access: all or none.
  TVarObjValue& p1 = Var(0, "64", "1");
  p1.Enable = true;
  p1.Access = "Read Only";
  EXPECT_EQ(Check(), "Error in Channel #01!! Variable Index 64 must be all selected or unselected");
  TVarObjValue& p2 = Var(0, "64", "2");
  p2.Enable = true;
  p2.Access = "Read Only";
  EXPECT_EQ(Check(), "OK");
}

TEST_F(IOLinkChecks, WholeValueInsideItsArea) {
  Bound(0, "iolink/float_device.xml");
  TVarObjValue& limit = Var(0, "70", "");  // Float32T
  ASSERT_EQ(limit.Dimension, "32");
  limit.Enable = true;
  limit.Value = "1.5";
  limit.Position = "1434";
  EXPECT_EQ(Check(), "OK");
  limit.Position = "1435";
  EXPECT_EQ(Check(),
            "Error in Channel #01!! Position of Variable Index 70 and SubIndex  must be a valid value, better if major "
            "of 512");
  limit.Position = "";
  limit.ReadPos = "1435";
  EXPECT_EQ(Check(),
            "Error in Channel #01!! Read Position of Variable Index 70 and SubIndex  must be a valid value, better if "
            "major of 512");
}

TEST_F(IOLinkChecks, WarningAboutLowPositions) {
  const struct {
    int model;
    int protocol;
    size_t warnings;
  } rows[] = {
      {1, 0, 1}, {dmJ1939, 0, 1}, {dmPROFINET, 0, 0}, {dmEtherCATSlave, 0, 0},
      {dmXFamily, spPROFINET, 0}, {dmXFamily, spEtherCAT, 0}, {dmXFamily, spModbusTCP, 1},
  };
  Bound(0);
  TVarObjValue& level = Var(0, "68", "");
  level.Enable = true;
  level.Position = "100";
  for (const auto& r : rows) {
    Device_Model = r.model;
    ed.Protocol = r.protocol;
    EXPECT_EQ(Check(), "OK") << r.model;
    EXPECT_EQ(Warnings(), r.warnings) << r.model << "/" << r.protocol;
    if (r.warnings)
      EXPECT_EQ(rec.last(), "Warning!! The Position of \"Device Function - Variables\" should be major of 512");
  }
  Device_Model = 1;
  level.Position = "512";
  EXPECT_EQ(Check(), "OK");
  EXPECT_EQ(Warnings(), 0u);
  level.ReadPos = "0";
  EXPECT_EQ(Check(), "OK");
  EXPECT_EQ(Warnings(), 1u);
}

// A port's word the file gives as no item (the editor shows its default in
// its place): a check that holds only through that default refuses the word;
// once the user sets it, the value is judged by the user's choice.
TEST_F(IOLinkChecks, A_Word_Shown_In_Place_Of_The_Files_Is_Refused_Before_What_Hangs_On_It) {
  Device_Model = dmXFamily;
  TChannel_IOLink& ch = IOLink(1);
  const std::string type_said =
      "The project file \"f.xml\" holds a value that does not fit: channel 2, Type = A (the field holds one of 1 or 0).";
  ch.TypeA = false;  // "A" shown as class B
  ch.Unread_Words.push_back({"Type", type_said});
  // Class B asks for a current limit; class A does not: the check hangs on the class.
  EXPECT_EQ(Check(), type_said);
  // A value whose check does not hang on the class keeps its own words.
  ch.TimeOut = "65001";
  EXPECT_EQ(Check(), "Error in Channel #02!! TimeOut must be between 0 and 65000 seconds");
  ch.TimeOut.clear();
  // The user picks class B in the window: the class is the user's.
  ed.Set_Type(1, false);
  EXPECT_TRUE(ch.Unread_Words.empty());
  EXPECT_EQ(Check(), "Error in Channel #02!! Max Current must be selected");

  // Pin 2 read or not: its place's check hangs on it.
  Device_Model = dmJ1939;
  const std::string read_said =
      "The project file \"f.xml\" holds a value that does not fit: channel 2, ReadPin2 = yes (the field holds one of Y "
      "or N).";
  ch.TypeA = true;
  ch.ReadPin2 = "N";
  ch.Pin2_Pos = "70000";
  ch.Unread_Words.push_back({"ReadPin2", read_said});
  EXPECT_EQ(Check(), read_said);
  ed.Set_ReadPin2(1, false);
  EXPECT_EQ(Check(), "Error in Channel #02!! I/O Options, Pin 2, Position must be a whole number from 0 to 65535");
}
