// The configuration behind the second live view: address, channels, items,
// value ranges, list texts and byte windows.
#include <gtest/gtest.h>

#include <cstdint>

#include "devicelink/ULiveData_Protocol.h"
#include "devicelink/ULiveView_Config.h"
#include "platform/Messages.h"
#include "common/UComon.h"
#include "common/UConverters.h"
#include "common/UDevice_Models.h"
#include "support/Test_Support.h"

using testsupport::Temp_Dir;
using testsupport::Write_Text;

namespace {

// DeviceID is the non-number "x", which loads as -1. Pin4Mode decides whether the channel is
// enabled and has process data.
std::string Channel(const std::string& pin4, const std::string& pd = "") {
  return "<Channel><IODD_File FileName=\"dev.xml\" VendorID=\"310\" VendorName=\"Vend\" DeviceID=\"x\" "
         "DeviceName=\"Dev\" Pin4Mode=\"" + pin4 + "\"/><ProcessData>" + pd + "</ProcessData></Channel>";
}

std::string File(const std::vector<std::string>& channels) {
  std::string s = "<IO-Link><IO-Link_Channels>";
  for (const auto& c : channels) s += c;
  return s + "</IO-Link_Channels></IO-Link>";
}

}  // namespace

TEST(LiveView_Config, Channels_Padding_And_Items) {
  Temp_Dir dir;
  const std::string file = dir.file("IOLink_SetAccess.xml");
  const std::string pd =
      "<ProcessDataIn>"
      "<PD_Record VariableId=\"V_PdIn\" SubIndex=\"1\" BitLength=\"16\" Gradient=\"abc\" Offset=\"2,5\" "
      "UnitCode=\"1001\" Position=\"10\" Bit=\"3\" Name=\"Temp\" VarType=\"IntegerT\">"
      "<PD_RangeValues><PD_RangeValue_Bool Value=\"1\" Name=\"On\"/><Other/>"
      "<PD_RangeValue_Float ValueType=\"true\" Value=\"1,5\" LowerValue=\"x\" UpperValue=\"3\" Name=\"F\"/>"
      "<PD_RangeValue_Integer ValueType=\"0\" Value=\"99999999999\" LowerValue=\"-4\" UpperValue=\"7\" Name=\"I\"/>"
      "</PD_RangeValues></PD_Record>"
      "<PD_Record VariableId=\"V_B\" BitLength=\"8\" UnitCode=\"999\" Position=\"12\" Gradient=\"0,5\"/>"
      "</ProcessDataIn>"
      "<ProcessDataOut><PD_Record VariableId=\"V_O\" BitLength=\"1\" UnitCode=\"1530\" Position=\"4\"/></ProcessDataOut>";
  // Four elements are written: IO-Link with data, DIn with data, an empty element and IO-Link
  // without data. Loading for 8 channels pads the rest as disabled.
  Write_Text(file, File({Channel("IO-Link", pd), Channel("DIn", pd), "<Channel/>", Channel("IO-Link")}));
  std::vector<TIOChannel> ch;
  // The ',' argument is the decimal separator, so Offset "2,5" reads as 2.5.
  ASSERT_TRUE(Load_Live_View_Channels(file, 8, ',', ch));
  ASSERT_EQ(ch.size(), 8u);
  EXPECT_EQ(Live_View_Channel_Items(ch),
            (std::vector<std::string>{"Channel 1 [Device : \"Dev\"; Vendor : \"Vend\"]", "Channel 2 [Disabled]",
                                      "Channel 3 [Disabled]", "Channel 4 [Device : \"Dev\"; Vendor : \"Vend\"]",
                                      "Channel 5 [Disabled]", "Channel 6 [Disabled]", "Channel 7 [Disabled]",
                                      "Channel 8 [Disabled]"}));
  EXPECT_EQ(ch[0].VendorID, 310);
  EXPECT_EQ(ch[0].DeviceID, -1);
  EXPECT_EQ(ch[0].IODD_FileName, "dev.xml");
  EXPECT_TRUE(ch[1].PD_In_List.empty());  // DIn: no process data
  ASSERT_EQ(ch[0].PD_In_List.size(), 2u);
  const TIOPD& a = ch[0].PD_In_List[0];
  // A gradient that is not a number, "abc", falls back to 1, while "0,5" on the next item parses
  // as 0.5.
  EXPECT_EQ(a.Gradient, 1);
  EXPECT_DOUBLE_EQ(a.Offset, 2.5);
  EXPECT_EQ(a.Position, 10);
  EXPECT_EQ(a.Bit, 3);
  EXPECT_EQ(a.VarType, "IntegerT");
  EXPECT_DOUBLE_EQ(ch[0].PD_In_List[1].Gradient, 0.5);
  // The unknown <Other/> element is skipped, and the three range entries keep their file order as
  // variant alternatives.
  ASSERT_EQ(a.ValRangeList.size(), 3u);
  const auto& b = std::get<TIOValBool>(a.ValRangeList[0]);
  EXPECT_TRUE(b.Value);
  EXPECT_EQ(b.Name, "On");
  const auto& f = std::get<TIOValFloat>(a.ValRangeList[1]);
  // ValueType "true" is true and "0" is false; LowerValue "x" reads as 0.
  EXPECT_TRUE(f.ValueType);
  EXPECT_FLOAT_EQ(f.Value, 1.5f);
  EXPECT_EQ(f.LowerValue, 0);
  const auto& i = std::get<TIOValInt>(a.ValRangeList[2]);
  EXPECT_FALSE(i.ValueType);
  EXPECT_EQ(i.Value, 0);  // beyond 32 bits: no number
  EXPECT_EQ(i.LowerValue, -4);

  // The window runs from the lowest position to the furthest item end. The item at 10 with 16 bits
  // ends at 12 and the item at 12 with 8 bits ends at 13, so the offset is 10 and the count is 3.
  const PD_Window in = PD_Window_Of(ch[0].PD_In_List);
  EXPECT_EQ(in.offset, 10);
  EXPECT_EQ(in.count, 3);
  // A 1-bit output still takes one whole octet.
  const PD_Window out = PD_Window_Of(ch[0].PD_Out_List);
  EXPECT_EQ(out.offset, 4);
  EXPECT_EQ(out.count, 1);
  EXPECT_EQ(PD_Window_Of({}).count, 0);
  // The cells are variable ID, subindex, name, type, bit length, an empty cell and the unit text;
  // UnitCode 1001 maps to °C, while 999 and 1530 map to nothing.
  EXPECT_EQ(PD_Row_Cells(a), (std::vector<std::string>{"V_PdIn", "1", "Temp", "IntegerT", "16", "", "°C"}));
  EXPECT_EQ(PD_Row_Cells(ch[0].PD_In_List[1])[6], "");
  EXPECT_EQ(PD_Row_Cells(ch[0].PD_Out_List[0])[6], "");

  // more channel elements than channels: the extra ones are ignored
  ASSERT_TRUE(Load_Live_View_Channels(file, 2, ',', ch));
  EXPECT_EQ(ch.size(), 2u);
}

TEST(LiveView_Config, Missing_And_Damaged_Files) {
  Temp_Dir dir;
  std::vector<TIOChannel> ch;
  // A missing file is not an error: every requested channel is there, disabled.
  EXPECT_TRUE(Load_Live_View_Channels(dir.file("none.xml"), 4, ',', ch));
  EXPECT_EQ(Live_View_Channel_Items(ch).back(), "Channel 4 [Disabled]");
  Write_Text(dir.file("bad.xml"), "<IO-Link><IO-Link_Channels>" + Channel("IO-Link"));
  std::string error;
  // An unclosed document fails with an error text yet still yields four disabled channels.
  EXPECT_FALSE(Load_Live_View_Channels(dir.file("bad.xml"), 4, ',', ch, &error));
  EXPECT_FALSE(error.empty());
  ASSERT_EQ(ch.size(), 4u);
  for (const auto& c : ch) EXPECT_FALSE(c.Enable);

  // the whole load names the damaged file
  const std::string saved_pargen = ParGen_File, saved_access = IOLink_SetAccess_File;
  // The globals are restored before any ASSERT, so a failed check cannot leave them pointing into
  // the temporary directory.
  ParGen_File = dir.file("ParGen.xml");
  IOLink_SetAccess_File = dir.file("bad.xml");
  plat::Message_Recorder rec;
  TLive_View_Config cfg;
  // With no ParGen file, the whole load falls back to 8 channels and the default address, and
  // reports the damaged file once with the loader's own error text.
  Load_Live_View_Config(cfg, ',');
  ParGen_File = saved_pargen;
  IOLink_SetAccess_File = saved_access;
  ASSERT_EQ(rec.count(), 1u);
  EXPECT_EQ(rec.last(), "The project file \"" + dir.file("bad.xml") + "\" cannot be read: " + error + ".");
  EXPECT_EQ(cfg.Num_Channels, 8);
  EXPECT_EQ(cfg.Channel_List.size(), 8u);
  EXPECT_EQ(cfg.IP_Address, "192.168.2.205");
}

TEST(LiveView_Config, Lengths_And_Units) {
  // Bits round up to octets: 16 gives 2 and 1 gives 1; a non-number gives 0.
  EXPECT_EQ(GetLengthData("16"), 2);
  EXPECT_EQ(GetLengthData("1"), 1);
  EXPECT_EQ(GetLengthData("abc"), 0);
  EXPECT_EQ(GetUnitCode("1001"), "°C");
  EXPECT_EQ(GetUnitCode("999"), "");
  EXPECT_EQ(GetUnitCode("1530"), "");
  EXPECT_EQ(GetUnitCode("x"), "");
}

TEST(LiveView_Config, Address_From_The_Protocol_Keys) {
  Temp_Dir dir;
  const std::string pargen = dir.file("ParGen.xml");
  // A missing file gives the default address.
  EXPECT_EQ(Live_View_Address(pargen, 10000), "192.168.2.205");
  Write_Text(pargen,
             "<ParGen><Select_Protocol_Select_Protocol>Modbus TCP Slave</Select_Protocol_Select_Protocol>"
             "<Modbus_TCP_Slave_IP1>10</Modbus_TCP_Slave_IP1><Modbus_TCP_Slave_IP3>7</Modbus_TCP_Slave_IP3>"
             "</ParGen>");
  // With Modbus TCP Slave selected, IP1 and IP3 replace the first and third default octets, and
  // the absent IP2 and IP4 keep 168 and 205. The second argument 10000 or 11000 reads the keys,
  // and 12 keeps the default.
  EXPECT_EQ(Live_View_Address(pargen, 10000), "10.168.7.205");
  EXPECT_EQ(Live_View_Address(pargen, 11000), "10.168.7.205");
  EXPECT_EQ(Live_View_Address(pargen, 12), "192.168.2.205");
}

TEST(LiveView_Config, Item_Values_From_Octets) {
  TIOPD i16;
  i16.VarType = "IntegerT";
  i16.BitLength = "16";
  i16.Position = 10;
  i16.Gradient = 0.5;
  i16.Offset = 1;
  // Octets are read low octet first, and an item's position is absolute, so its index in this
  // vector is position minus the window offset passed as the third argument.
  const std::vector<uint8_t> octets = {0x2C, 0x01, 0xFF, 0x00, 0x00, 0xC0, 0x3F};
  // window from byte 10: 0x012C = 300 -> 300 * 0.5 + 1
  EXPECT_EQ(PD_Item_Value_Text(i16, octets, 10, ','), "151");
  i16.Position = 11;  // 0xFF01 as a signed 16-bit value
  // 0xFF01 signed is -255, and -255 * 0.5 + 1 = -126.5, formatted with ',' as the separator.
  EXPECT_EQ(PD_Item_Value_Text(i16, octets, 10, ','), Float_To_Str_General(-255 * 0.5 + 1, ','));
  i16.VarType = "UIntegerT";
  EXPECT_EQ(PD_Item_Value_Text(i16, octets, 10, ','), Float_To_Str_General(65281 * 0.5 + 1, ','));
  // A range entry (first field false) with lower 60000 and upper 70000 encloses 65281, so its name
  // replaces the number.
  i16.ValRangeList.emplace_back(TIOValInt{false, 0, 60000, 70000, "High"});
  EXPECT_EQ(PD_Item_Value_Text(i16, octets, 10, ','), "High");
  // Index 6 is the last octet, so a 16-bit item there would need index 7 and gives no text.
  i16.Position = 16;  // beyond the octets
  EXPECT_EQ(PD_Item_Value_Text(i16, octets, 10, ','), "");

  TIOPD b;
  b.VarType = "BooleanT";
  b.BitLength = "1";
  b.Position = 10;
  b.Bit = 2;
  EXPECT_EQ(PD_Item_Value_Text(b, octets, 10, ','), "True");  // 0x2C has bit 2 set
  b.ValRangeList.emplace_back(TIOValBool{true, "On"});
  EXPECT_EQ(PD_Item_Value_Text(b, octets, 10, ','), "On");
  // Bit 0 of 0x2C is clear; the "On" entry only names true, so the plain text False is shown.
  b.Bit = 0;
  EXPECT_EQ(PD_Item_Value_Text(b, octets, 10, ','), "False");

  TIOPD f;
  f.VarType = "Float32T";
  f.BitLength = "32";
  // Index 3 to 6 from window 10 hold 00 00 C0 3F, that is 0x3FC00000 = 1.5, shown with ',' as
  // "1,5".
  f.Position = 13;  // 00 00 C0 3F = 1.5
  EXPECT_EQ(PD_Item_Value_Text(f, octets, 10, ','), "1,5");
  f.ValRangeList.emplace_back(TIOValFloat{true, 1.5f, 0, 0, "Half"});
  EXPECT_EQ(PD_Item_Value_Text(f, octets, 10, ','), "Half");

  TIOPD s;
  s.VarType = "StringT";
  s.BitLength = "8";
  s.Position = 10;
  // StringT items produce no value text.
  EXPECT_EQ(PD_Item_Value_Text(s, octets, 10, ','), "");
}

// Positions and lengths of a hand-edited or damaged channel file: an item
// reaching outside octets 0..65535 is left out as if absent, and no window
// grows beyond what one answer carries.
TEST(LiveView_Config, Positions_Out_Of_Range) {
  // An item is kept only if it starts at 0 or later and ends by octet 65536. 65534 + 2 octets
  // fits, while 65535 + 2 does not. Positions and lengths beyond 32 or 64 bits are dropped.
  Temp_Dir dir;
  const std::string file = dir.file("IOLink_SetAccess.xml");
  auto item = [](const std::string& id, const std::string& position, const std::string& bits) {
    return "<PD_Record VariableId=\"" + id + "\" BitLength=\"" + bits + "\" Position=\"" + position +
           "\" VarType=\"UIntegerT\"/>";
  };
  const struct Case {
    const char* what;
    std::string items;
    std::vector<std::string> kept;
    PD_Window window;
  } cases[] = {
      {"position near 2^31", item("V_A", "0", "8") + item("V_Far", "2147483647", "8"), {"V_A"}, {0, 1}},
      {"lowest 32-bit position", item("V_Low", "-2147483648", "8") + item("V_A", "3", "16"), {"V_A"}, {3, 2}},
      {"negative and 64-bit positions", item("V_N", "-1", "8") + item("V_Big", "9223372036854775807", "8") +
                                           item("V_A", "5", "8"),
       {"V_A"}, {5, 1}},
      {"end beyond octet 65535", item("V_A", "65534", "16") + item("V_End", "65535", "16"), {"V_A"}, {65534, 2}},
      {"length beyond any octet", item("V_A", "1", "9223372036854775807") + item("V_B", "2", "8"), {"V_B"}, {2, 1}},
      {"window wider than an answer", item("V_First", "0", "8") + item("V_Last", "65535", "8"),
       {"V_First", "V_Last"}, {0, Live_Data_Max_Octets}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write_Text(file, File({Channel("IO-Link", "<ProcessDataIn>" + c.items + "</ProcessDataIn>")}));
    std::vector<TIOChannel> ch;
    ASSERT_TRUE(Load_Live_View_Channels(file, 1, ',', ch));
    std::vector<std::string> kept;
    for (const TIOPD& p : ch[0].PD_In_List) kept.push_back(p.VarID);
    EXPECT_EQ(kept, c.kept);
    const PD_Window w = PD_Window_Of(ch[0].PD_In_List);
    EXPECT_EQ(w.offset, c.window.offset);
    EXPECT_EQ(w.count, c.window.count);
    // The results are discarded; the loop only shows that reading each kept item over a window of
    // exactly that count completes.
    const std::vector<uint8_t> octets(static_cast<size_t>(w.count), 0x01);
    for (const TIOPD& p : ch[0].PD_In_List) (void)PD_Item_Value_Text(p, octets, w.offset, ',');
  }

  // Items made elsewhere at the ends of the integer range read as nothing.
  TIOPD far;
  far.VarType = "UIntegerT";
  far.BitLength = "8";
  // With position INT32_MIN and offset INT32_MAX, the difference exceeds int range, yet the
  // reading gives empty text rather than a wrapped index.
  far.Position = INT32_MIN;
  const std::vector<uint8_t> octets(4, 0xFF);
  EXPECT_EQ(PD_Item_Value_Text(far, octets, INT32_MAX, ','), "");
  far.Position = INT32_MAX;
  EXPECT_EQ(PD_Item_Value_Text(far, octets, INT32_MIN, ','), "");
  // GetLengthData clamps this length to INT32_MAX, far more than the 4 octets, so the value is
  // empty.
  far.BitLength = "9223372036854775807";
  far.Position = 0;
  EXPECT_EQ(PD_Item_Value_Text(far, octets, 0, ','), "");
  TIOPD low = far;
  low.Position = INT32_MIN;
  low.BitLength = "8";
  far.Position = INT32_MAX;
  // A window built from items at both integer ends still has a count between 0 and
  // Live_Data_Max_Octets.
  const PD_Window w = PD_Window_Of({low, far});
  EXPECT_GE(w.count, 0);
  EXPECT_LE(w.count, Live_Data_Max_Octets);
  EXPECT_EQ(GetLengthData("9223372036854775807"), INT32_MAX);
}
