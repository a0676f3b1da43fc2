// The channel editor's list builders on a hand-written device: parameter
// entries, the Enable rule and value checks, process data with places and
// scaling, variants, events and names.
#include <gtest/gtest.h>

#include <memory>

#include "iolink/Channel_Test_Globals.h"
#include "iolink/UIO_Link_Set_Access.h"
#include "platform/Messages.h"
#include "common/UComon.h"
#include "common/UDevice_Models.h"
#include "support/Test_Support.h"

using testsupport::Fixture;

namespace {

class IOLinkLists : public ::testing::Test {
 protected:
  // Each test starts from two empty channels, so Channels[1] can serve as a second target. The
  // device model and the standard-definition folder are globals, and they are set before
  // Create_Channels runs.
  void SetUp() override {
    Device_Model = dmJ1939;
    IOLink_StaDef_Folder = Fixture("iodd/stadef") + "/";
    // Num_Channels has to be set before Create_Channels. Tests index Channels[0] and Channels[1],
    // so fewer than two would break them.
    ed.Num_Channels = 2;
    ed.Create_Channels();
  }
  // Binds the fixture device to channel `index` and builds its entries from byte 0.
  void Bind(int index) {
    std::string why;
    // Decode_Channel_File returns null on failure and writes the reason into why. ASSERT_NE inside
    // this void helper only leaves Bind, not the whole test, so a failed decode shows up as this
    // message followed by later failures.
    ed.IODD_List[index] = Decode_Channel_File(Fixture("iodd/channel_lists_device.xml"), &why);
    ASSERT_NE(ed.IODD_List[index], nullptr) << why;
    ed.Channels[index].IODD_File = "channel_lists_device.xml";
    ed.Create_List_Variables(index);
    // The process-data-in, process-data-out and event builders are each given byte 0 as their own
    // start. Their return values, which are the next free byte, are ignored here.
    ed.Create_List_ProcessDataIn(index, 0);
    ed.Create_List_ProcessDataOut(index, 0);
    ed.Create_List_Event(index, 0);
  }
  // Looks up an entry of channel 0 by index and subindex. A missing entry is reported as a
  // non-fatal failure, and a static default entry is returned so the caller can still read its
  // fields.
  const TVarObjValue& Var(const std::string& index, const std::string& sub) {
    const TVarObjValue* v = ed.Channels[0].Find_Var(index, sub);
    EXPECT_NE(v, nullptr) << index << "/" << sub;
    static const TVarObjValue none;
    return v ? *v : none;
  }
  // Returns the entry's position in Var_List, or -1 when no such entry exists.
  int Var_Pos(const std::string& index, const std::string& sub) { return ed.Channels[0].Get_Index(index, sub); }

  // saved_ is declared before ed, so it is built first and destroyed last, after the editor has
  // gone.
  Channel_Test_Globals saved_;
  TIOLink_Set_Access ed;
};

TEST_F(IOLinkLists, ParameterEntriesOfEveryShape) {
  Bind(0);
  const auto& vars = ed.Channels[0].Var_List;
  // The 18 entries cover index 2, each variable's whole entry, and one entry per record item or
  // array element. The rows below check only a selection.
  ASSERT_EQ(vars.size(), 18u);
  // The standard-variable reference comes first, with its own name and type.
  EXPECT_EQ(vars[0].Index, "2");
  EXPECT_EQ(vars[0].Dimension, "8");
  EXPECT_EQ(vars[0].Access, "Write Only");
  EXPECT_EQ(vars[0].VarType, "UIntegerT");

  struct Row {
    const char *index, *sub, *dim, *total, *sup, *offset;
    bool present, sub_present;
    const char* type;
  };
  // The columns are index, subindex, Dimension in bits, total bit length, subindexAccessSupported,
  // bit offset, SubindexAccSupPresent, SubIndex_Present and type. For example, record 64 is 16
  // bits wide and its item 1 sits at bit offset 8. Variable 69 gets empty dimension and type
  // strings.
  const Row rows[] = {
      {"64", "", "16", "16", "0", "", true, true, "RecordT"},
      {"64", "1", "8", "16", "0", "8", true, true, "UIntegerT"},
      {"65", "", "16", "16", "0", "", false, true, "RecordT"},
      {"65", "2", "8", "16", "0", "0", false, true, "IntegerT"},
      {"66", "", "24", "24", "1", "", true, true, "ArrayT"},
      {"66", "1", "8", "24", "1", "0", true, true, "UIntegerT"},
      {"66", "3", "8", "24", "1", "0", true, true, "UIntegerT"},
      {"67", "", "4", "4", "0", "", true, true, "ArrayT"},
      {"67", "4", "1", "4", "0", "0", true, true, "BooleanT"},
      {"68", "", "8", "8", "0", "", false, false, "UIntegerT"},
      {"69", "", "", "", "0", "", false, false, ""},
  };
  for (const Row& r : rows) {
    const TVarObjValue& v = Var(r.index, r.sub);
    SCOPED_TRACE(std::string(r.index) + "/" + r.sub);
    EXPECT_EQ(v.Dimension, r.dim);
    EXPECT_EQ(v.total_bit_length, r.total);
    EXPECT_EQ(v.subindexAccessSupported, r.sup);
    EXPECT_EQ(v.bit_offset, r.offset);
    EXPECT_EQ(v.SubindexAccSupPresent, r.present);
    EXPECT_EQ(v.SubIndex_Present, r.sub_present);
    EXPECT_EQ(v.VarType, r.type);
    // No entry starts enabled after the list is built.
    EXPECT_FALSE(v.Enable);
  }
  // Array elements are numbered 1..Count; there is no element 0.
  EXPECT_EQ(Var_Pos("66", "0"), -1);
  EXPECT_EQ(Var_Pos("66", "4"), -1);
  EXPECT_EQ(Var("65", "2").Name, "Item Two");
  // Array elements carry the array's own name, while record items carry their item names.
  EXPECT_EQ(Var("66", "2").Name, "Bytes");
  EXPECT_EQ(Var("68", "").Access, "Read Only");
  // Entries of one variable are consecutive, the whole variable first.
  EXPECT_EQ(Var_Pos("66", "") + 1, Var_Pos("66", "1"));
  EXPECT_EQ(Var_Pos("66", "") + 3, Var_Pos("66", "3"));
}

TEST_F(IOLinkLists, EnableRuleFollowsSubindexAccess) {
  Bind(0);
  struct Click {
    const char *index, *sub;
    bool result;
  };
  // Each row is one click on Enable and the box state it should end with. The rule depends on
  // subindexAccessSupported and on whether it is stated at all.
  const Click clicks[] = {
      {"64", "", true},  {"64", "1", false},  // not supported: the whole variable only
      {"65", "", false}, {"65", "2", true},   // not stated: items only
      {"66", "", false}, {"66", "1", true}, {"66", "3", true},  // supported: elements 1..Count
      {"67", "", true},  {"67", "2", false},
      {"68", "", true},  // simple
  };
  for (const Click& c : clicks) {
    // Var_Check_Box_Click returns the state the box ends in, and that state is also stored in the
    // entry's Enable field.
    EXPECT_EQ(ed.Var_Check_Box_Click(0, c.index, c.sub, vcEnable, true), c.result) << c.index << "/" << c.sub;
    EXPECT_EQ(Var(c.index, c.sub).Enable, c.result) << c.index << "/" << c.sub;
  }
  // Unchecking a permitted element returns false and clears Enable.
  EXPECT_FALSE(ed.Var_Check_Box_Click(0, "66", "1", vcEnable, false));
  EXPECT_FALSE(Var("66", "1").Enable);
  EXPECT_TRUE(ed.Var_Check_Box_Click(0, "68", "", vcOnTimer, true));
  EXPECT_TRUE(Var("68", "").On_Timer);
  // A row without an entry keeps the box as clicked and changes nothing.
  EXPECT_TRUE(ed.Var_Check_Box_Click(0, "99", "", vcEnable, true));

  // Value and ReadTime edits are stored as the typed text. An element the array lacks, such as 9
  // in a 3-element array, is refused.
  EXPECT_TRUE(ed.Var_Cell_Validate(0, "66", "2", vcValue, "17"));
  EXPECT_TRUE(ed.Var_Cell_Validate(0, "66", "2", vcReadTime, "250"));
  EXPECT_EQ(Var("66", "2").Value, "17");
  EXPECT_EQ(Var("66", "2").ReadTime, "250");
  EXPECT_FALSE(ed.Var_Cell_Validate(0, "66", "9", vcValue, "1"));
}

TEST_F(IOLinkLists, ValueTestOfOneEntry) {
  Bind(0);
  // The recorder captures the message that VarInRange posts. It is cleared before each case, so
  // last() holds only that case's text, or an empty string.
  plat::Message_Recorder rec;
  struct Case {
    const char *index, *sub, *value;
    const char* message;  // "" when the value passes
  };
  // A whole record or array takes hex digits for its full byte size. Record 64 is 16 bits, so it
  // needs exactly 4 digits, in either case. Array 67 is 4 bits, which rounds up to 1 byte, or 2
  // digits. Items and simple types are checked against their range: the 8-bit signed item 65/2
  // accepts -128 and rejects 128. Variable 69 has no type, so any text passes. The channel number
  // appears 1-based with two digits.
  const Case cases[] = {
      {"64", "", "0A1B", ""},
      {"64", "", "0a1b", ""},
      {"64", "", "0A1", "Error in Channel #01!! Variable Index 64 and SubIndex 0 Need 2 Bytes of Data"},
      {"64", "", "0G1B", "Error in Channel #01!! Variable Index 64 and SubIndex 0 Values Error"},
      {"67", "", "0F", ""},
      {"67", "", "0F00", "Error in Channel #01!! Variable Index 67 and SubIndex 0 Need 1 Bytes of Data"},
      {"65", "2", "-128", ""},
      {"65", "2", "128", "Error in Channel #01!! Variable Index 65 and SubIndex 2 Value Error"},
      {"65", "", "1", "Error in Channel #01!! Variable Index 65 and SubIndex  SubIndex not exists"},
      {"66", "1", "255", ""},
      {"66", "3", "0", ""},
      {"66", "3", "256", "Error in Channel #01!! Variable Index 66 and SubIndex 3 Value Error"},
      {"68", "", "300", "Error in Channel #01!! Variable Index 68 and SubIndex  Value Error"},
      {"69", "", "anything", ""},
      {"2", "", "255", ""},
      {"2", "", "256", "Error in Channel #01!! Variable Index 2 and SubIndex  Value Error"},
  };
  for (const Case& c : cases) {
    rec.clear();
    // VarInRange takes the text, the channel and the entry's position in Var_List. It returns
    // false whenever it posts a message.
    const bool ok = ed.VarInRange(c.value, 0, Var_Pos(c.index, c.sub));
    EXPECT_EQ(ok, std::string(c.message).empty()) << c.index << "/" << c.sub << " " << c.value;
    EXPECT_EQ(rec.last(), c.message) << c.index << "/" << c.sub << " " << c.value;
  }
  // Element numbers outside 1..Count and an index the device lacks.
  auto& vars = ed.Channels[0].Var_List;
  const int el = Var_Pos("66", "3");
  // The element's SubIndex is overwritten in place to 4 (past Count), 0 and a non-number. Each one
  // is rejected, and the message names that subindex.
  for (const char* sub : {"4", "0", "x"}) {
    vars[el].SubIndex = sub;
    rec.clear();
    EXPECT_FALSE(ed.VarInRange("1", 0, el)) << sub;
    EXPECT_EQ(rec.last(), std::string("Error in Channel #01!! Variable Index 66 and SubIndex ") + sub +
                              " SubIndex not exists");
  }
  // The SubIndex is still "x" from the last loop pass, which is why the message shows "SubIndex
  // x".
  vars[el].Index = "99";
  rec.clear();
  EXPECT_FALSE(ed.VarInRange("1", 0, el));
  EXPECT_EQ(rec.last(), "Error in Channel #01!! Variable Index 99 and SubIndex x cannot exists");
  rec.clear();
  // Channel 1 has no device bound, so the check stops at the channel. The message reads #02
  // because channel numbers are shown 1-based.
  EXPECT_FALSE(ed.VarInRange("1", 1, 0));
  EXPECT_EQ(rec.last(), "Error in Channel #02!! Channel doesn't exist");
}

TEST_F(IOLinkLists, CappedArrayWithoutProcessDataOrEvents) {
  // The device is built from inline XML. StandardDef_Path must be set before decoding, because the
  // parser reads the standard definitions from there.
  auto iodd = std::make_unique<TIODD>();
  iodd->StandardDef_Path = IOLink_StaDef_Folder;
  const std::string xml =
      "<IODevice xmlns=\"http://www.io-link.com/IODD/2010/10\" "
      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
      "<DocumentInfo version=\"V1\" releaseDate=\"2024-01-01\" copyright=\"t\"/>"
      "<ProfileHeader><ProfileRevision>1.1</ProfileRevision></ProfileHeader>"
      "<ProfileBody><DeviceIdentity vendorId=\"1\" vendorName=\"V\" deviceId=\"2\"/><DeviceFunction>"
      "<VariableCollection><Variable id=\"V_Big\" index=\"90\" accessRights=\"rw\">"
      "<Datatype xsi:type=\"ArrayT\" count=\"70000\"><SimpleDatatype xsi:type=\"UIntegerT\" bitLength=\"8\"/>"
      "</Datatype></Variable></VariableCollection></DeviceFunction></ProfileBody></IODevice>";
  ASSERT_TRUE(iodd->Decode_IODD_Text(xml, "big.xml", false, false)) << iodd->Decode_Error();
  ed.IODD_List[0] = std::move(iodd);
  ed.Channels[0].IODD_File = "big.xml";
  ed.Create_List_Variables(0);
  const auto& vars = ed.Channels[0].Var_List;
  // An array count of 70000 is capped at IODD_Max_Array_Count elements, plus the whole-array
  // entry. The Dimension shrinks to match, at 8 bits per element.
  ASSERT_EQ(vars.size(), static_cast<size_t>(IODD_Max_Array_Count) + 1);
  EXPECT_EQ(vars.front().Dimension, std::to_string(8 * IODD_Max_Array_Count));
  EXPECT_EQ(vars.back().SubIndex, std::to_string(IODD_Max_Array_Count));
  // The last element is found under subindex "65535". Together with the check above, this holds
  // only when the cap is 65535.
  EXPECT_EQ(ed.Channels[0].Get_Index("90", "65535"), static_cast<int>(vars.size()) - 1);
  // No process data and no events: nothing is placed and the lists stay absent.
  EXPECT_EQ(ed.Create_List_ProcessDataIn(0, 4), 4);
  EXPECT_EQ(ed.Create_List_ProcessDataOut(0, 4), 4);
  EXPECT_EQ(ed.Create_List_Event(0, 4), 4);
  EXPECT_FALSE(ed.Channels[0].ProcDataIn_List.has_value());
  EXPECT_FALSE(ed.Channels[0].ProcDataOut_List.has_value());
  EXPECT_TRUE(ed.Condition_Items(0).empty());
  // With no variants offered, the condition list is empty and any choice of variant is refused.
  EXPECT_FALSE(ed.CB_PD_ConditionListChange(0, 0));
}

TEST(IOLinkSimpleType, CheckTable) {
  // Builds a simple type from a kind and a bit length. Kinds without a width are given 0.
  auto type = [](TActualSimpleDataType t, int bits) {
    TSimpleDataType s;
    s.ActualSimpleDataType = t;
    s.BitLength = bits;
    return s;
  };
  struct Case {
    TActualSimpleDataType t;
    int bits;
    const char* value;
    bool ok;
  };
  // Integers must be whole decimals within the signed or unsigned range of their width. Booleans
  // accept only "0" or "1". Float32 accepts a comma as the decimal mark and rejects 1e39, which is
  // beyond float range. String and octet-string values always pass here.
  const Case cases[] = {
      {asdtIntegerT, 8, "-128", true},   {asdtIntegerT, 8, "127", true},
      {asdtIntegerT, 8, "128", false},   {asdtIntegerT, 8, "-129", false},
      {asdtIntegerT, 8, "abc", false},   {asdtIntegerT, 8, "", false},
      {asdtIntegerT, 8, "1.0", false},   {asdtBooleanT, 0, "1", true},
      {asdtBooleanT, 0, "0", true},      {asdtBooleanT, 0, "true", false},
      {asdtBooleanT, 0, "2", false},     {asdtUIntegerT, 16, "65535", true},
      {asdtUIntegerT, 16, "65536", false}, {asdtUIntegerT, 16, "-1", false},
      {asdtUIntegerT, 64, "9223372036854775807", true},
      {asdtIntegerT, 64, "-9223372036854775808", true},
      {asdtFloat32T, 0, "1.5", true},    {asdtFloat32T, 0, "1,5", true},
      {asdtFloat32T, 0, "x", false},     {asdtFloat32T, 0, "1e39", false},
      {asdtStringT, 0, "anything", true},
      {asdtOctetStringT, 0, "zz", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Check_SimpleDataType(type(c.t, c.bits), c.value), c.ok) << c.t << "/" << c.bits << " " << c.value;
}

TEST_F(IOLinkLists, ProcessDataPlacesAndScaling) {
  Bind(0);
  const auto& in = *ed.Channels[0].ProcDataIn_List;
  ASSERT_EQ(in.size(), 3u);
  struct Row {
    const char *sub, *pos, *bit, *len, *offset_bits, *g, *o, *u, *type;
  };
  // Places come from list order, not from the IODD bit offsets. Bit One (offset 9) gets byte 0 bit
  // 0, item 2 (offset 8) gets byte 0 bit 1, and the 8-bit item 3 begins byte 1. Items with no
  // scaling get gradient 1, offset 0 and an empty unit code.
  const Row rows[] = {
      {"1", "0", "0", "1", "9", "1", "0", "", "BooleanT"},
      {"2", "0", "1", "1", "8", "0.1", "0", "1001", "BooleanT"},
      {"3", "1", "0", "8", "0", "1", "0", "", "UIntegerT"},
  };
  for (size_t i = 0; i < 3; ++i) {
    const Row& r = rows[i];
    SCOPED_TRACE(r.sub);
    EXPECT_EQ(in[i].variableId, "PDIn_A");
    EXPECT_EQ(in[i].SubIndex, r.sub);
    EXPECT_EQ(in[i].position, r.pos);
    EXPECT_EQ(in[i].bit, r.bit);
    EXPECT_EQ(in[i].BitLength, r.len);
    EXPECT_EQ(in[i].BitOffset, r.offset_bits);
    EXPECT_EQ(in[i].gradient, r.g);
    EXPECT_EQ(in[i].offset, r.o);
    EXPECT_EQ(in[i].unitCode, r.u);
    EXPECT_EQ(in[i].VarType, r.type);
  }
  EXPECT_EQ(in[0].Name, "Bit One");
  // A value range list is copied only for items that have one.
  EXPECT_FALSE(in[0].ValueRangeList.has_value());
  ASSERT_TRUE(in[2].ValueRangeList.has_value());
  EXPECT_EQ(in[2].ValueRangeList->size(), 1u);

  // A 16-bit simple element placed at byte 3.
  ed.Channels[1].ProcessData_Erase();
  const TIODD& I = *ed.IODD_List[0];
  const TProcessDataInOut& out = *I.ProfileBody.DeviceFunction.ProcessDataCollection.ProcessData_List[0]->ProcessDataOut;
  // Insert_ProcessData returns the byte after the data it placed. A 16-bit element from byte 3
  // uses bytes 3 and 4, so it returns 5. With the in/out flag false, only the out list is created.
  EXPECT_EQ(ed.Insert_ProcessData(1, out, false, I, 3), 5);
  ASSERT_TRUE(ed.Channels[1].ProcDataOut_List.has_value());
  const TProcDataObjValue& p = ed.Channels[1].ProcDataOut_List->front();
  EXPECT_EQ(p.position, "3");
  EXPECT_EQ(p.bit, "0");
  EXPECT_EQ(p.SubIndex, "");
  EXPECT_EQ(p.BitLength, "16");
  EXPECT_EQ(p.gradient, "1");
  EXPECT_EQ(p.offset, "0");
  // A simple element without a unit gets "-1", whereas record items without a unit get an empty
  // string.
  EXPECT_EQ(p.unitCode, "-1");
  EXPECT_FALSE(ed.Channels[1].ProcDataIn_List.has_value());

  // The record from byte 5 returns 7.
  const TProcessDataInOut& rec = *I.ProfileBody.DeviceFunction.ProcessDataCollection.ProcessData_List[0]->ProcessDataIn;
  // Record PDIn_A needs one byte for its two bits and one for its 8-bit item, so starting at byte
  // 5 it returns 7.
  EXPECT_EQ(ed.Insert_ProcessData(1, rec, true, I, 5), 7);
}

TEST_F(IOLinkLists, VariantsAndTheirConditionTexts) {
  Bind(0);
  // The first variant's condition names its variable, subindex and value. A condition whose
  // variable the device lacks is shown as raw id, subindex and value text.
  EXPECT_EQ(ed.Condition_Items(0),
            (std::vector<std::string>{"Var Name : Level, SubIndex : , Value : 0", "V_Unknown 2 1"}));
  EXPECT_TRUE(ed.Condition_Items(1).empty());

  // Choosing variant 1 stores the choice and rebuilds both process-data lists from that variant.
  ASSERT_TRUE(ed.CB_PD_ConditionListChange(0, 1));
  EXPECT_EQ(ed.Channels[0].ProcDataCondition, 1);
  EXPECT_FALSE(ed.Channels[0].ProcDataOut_List.has_value());  // this variant has no out part
  const auto& in = *ed.Channels[0].ProcDataIn_List;
  ASSERT_EQ(in.size(), 10u);
  // The 10 Boolean elements fill byte 0 bits 0 to 7, then byte 1 bits 0 and 1. Each element copies
  // the array's gradient, offset and unit code.
  for (int k = 0; k < 10; ++k) {
    EXPECT_EQ(in[k].SubIndex, std::to_string(k + 1));
    EXPECT_EQ(in[k].position, k < 8 ? "0" : "1");
    EXPECT_EQ(in[k].bit, std::to_string(k % 8));
    EXPECT_EQ(in[k].gradient, "1");
    EXPECT_EQ(in[k].offset, "5");
    EXPECT_EQ(in[k].unitCode, "1010");
  }
  // A Boolean array of 10 from byte 4 returns 6.
  const TIODD& I = *ed.IODD_List[0];
  const auto& arr = *I.ProfileBody.DeviceFunction.ProcessDataCollection.ProcessData_List[1]->ProcessDataIn;
  EXPECT_EQ(ed.Insert_ProcessData(1, arr, true, I, 4), 6);

  // An out-of-range variant and a channel without a device are both refused, and the stored choice
  // stays 1.
  EXPECT_FALSE(ed.CB_PD_ConditionListChange(0, 2));
  EXPECT_FALSE(ed.CB_PD_ConditionListChange(1, 0));  // no device
  EXPECT_EQ(ed.Channels[0].ProcDataCondition, 1);

  // A stored choice the device does not offer uses variant 0 and becomes 0.
  ed.Channels[0].ProcessData_Erase();
  ed.Channels[0].ProcDataCondition = 7;
  // Variant 0's in data uses bytes 0 and 1, so building from byte 0 returns 2.
  EXPECT_EQ(ed.Create_List_ProcessDataIn(0, 0), 2);
  EXPECT_EQ(ed.Channels[0].ProcDataCondition, 0);
}

TEST_F(IOLinkLists, EventsFillBytesOfEightBits) {
  Bind(0);
  const auto& ev = ed.Channels[0].Event_List;
  ASSERT_EQ(ev.size(), 9u);
  // RealCode holds the event code as a number, and Code holds it as text.
  EXPECT_EQ(ev[0].RealCode, 6001);
  EXPECT_EQ(ev[0].Code, "6001");
  EXPECT_EQ(ev[0].Name, "First Event");
  EXPECT_EQ(ev[0].EventType, "Error");
  ed.Channels[1] = TChannel_IOLink();
  ed.IODD_List[1] = Decode_Channel_File(Fixture("iodd/channel_lists_device.xml"));
  // Events take one bit each, eight to a byte, from the start byte. Nine events from byte 7 fill
  // byte 7 and bit 0 of byte 8, so the builder returns 9.
  EXPECT_EQ(ed.Create_List_Event(1, 7), 9);
  const auto& e1 = ed.Channels[1].Event_List;
  EXPECT_EQ(e1[7].Position + "/" + e1[7].Bit, "7/7");
  EXPECT_EQ(e1[8].Position + "/" + e1[8].Bit, "8/0");

  // Event rows are 1-based: row 1 is e1[0] and row 9 is e1[8]. Rows 0 and 10 are refused.
  EXPECT_TRUE(ed.Event_Cell_Validate(1, 1, ecTimeOut, "500"));
  EXPECT_TRUE(ed.Event_Cell_Validate(1, 9, ecMnemonic, "M9"));
  EXPECT_FALSE(ed.Event_Cell_Validate(1, 10, ecMnemonic, "M10"));
  EXPECT_FALSE(ed.Event_Cell_Validate(1, 0, ecMnemonic, "M0"));
  EXPECT_EQ(e1[0].TimeOut, "500");
  EXPECT_EQ(e1[8].Mnemonic, "M9");
  ed.Event_Check_Box(1, 2, true);
  EXPECT_TRUE(e1[1].Enable);

  // The edit goes to the in list or the out list according to the flag. PDIn_A exists only in the
  // in list, so the same edit aimed at the out list is refused.
  EXPECT_TRUE(ed.PD_Cell_Validate(0, true, "PDIn_A", "2", PD_Col::Gradient, "0.5"));
  EXPECT_TRUE(ed.PD_Cell_Validate(0, true, "PDIn_A", "2", PD_Col::Position, "12"));
  EXPECT_FALSE(ed.PD_Cell_Validate(0, false, "PDIn_A", "2", PD_Col::Position, "12"));
  EXPECT_EQ(ed.Channels[0].PD_Get_Gradient(true, "PDIn_A", "2"), "0.5");
  EXPECT_EQ(ed.Channels[0].PD_Get_Position(true, "PDIn_A", "2"), "12");
}

TEST_F(IOLinkLists, NamesAreFilledBeforeSaving) {
  Bind(0);
  auto& ch = ed.Channels[0];
  // The chained assignment sets both Name and VarType to "stale", so the checks below prove that
  // they were rewritten from the device.
  for (auto& v : ch.Var_List) v.Name = v.VarType = "stale";
  for (auto& p : *ch.ProcDataIn_List) p.Name = p.VarType = "stale";
  for (auto& p : *ch.ProcDataOut_List) p.Name = p.VarType = "stale";
  // Add_Name_to_Configuration rewrites Name and VarType for parameter and process-data entries
  // from the bound device.
  ed.Add_Name_to_Configuration();
  EXPECT_EQ(Var("65", "").Name, "Items");
  EXPECT_EQ(Var("65", "").VarType, "RecordT");
  EXPECT_EQ(Var("65", "2").Name, "Item Two");
  EXPECT_EQ(Var("66", "3").VarType, "UIntegerT");
  EXPECT_EQ(ch.Var_List[0].VarType, "UIntegerT");
  EXPECT_EQ((*ch.ProcDataIn_List)[0].Name, "Bit One");
  EXPECT_EQ((*ch.ProcDataIn_List)[2].VarType, "UIntegerT");
  EXPECT_EQ((*ch.ProcDataOut_List)[0].VarType, "UIntegerT");
}

TEST(IOLinkModbusAdd, HalfOfAWholePosition) {
  // Modbus_Add halves a non-negative whole number and rounds down, so 13 gives 6. Negative,
  // non-numeric and empty text gives an empty string.
  EXPECT_EQ(Modbus_Add("13"), "6");
  EXPECT_EQ(Modbus_Add("0"), "0");
  EXPECT_EQ(Modbus_Add("-1"), "");
  EXPECT_EQ(Modbus_Add("a"), "");
  EXPECT_EQ(Modbus_Add(""), "");
}

TEST(IOLinkRanges, CopiesEveryValueOfTheSource) {
  std::optional<std::vector<TSingleValue>> dst;
  // A null source returns 0 and leaves the target absent.
  EXPECT_EQ(CopyValueRangeList(dst, nullptr), 0);
  EXPECT_FALSE(dst.has_value());
  std::vector<TSingleValue> src;
  // An empty source also leaves the target absent rather than creating an empty list.
  CopyValueRangeList(dst, &src);
  EXPECT_FALSE(dst.has_value());
  TIntegerValueRangeT r;
  r.LowerValue = -5;
  r.UpperValue = 9;
  r.Name = "range";
  src.emplace_back(r);
  src.emplace_back(TBooleanValueT{true, "on"});
  // The target starts with three float ranges. The copy replaces them all, leaving exactly the
  // source's two values in order.
  dst.emplace(3, TFloat32ValueRangeT{});
  CopyValueRangeList(dst, &src);
  ASSERT_EQ(dst->size(), 2u);
  EXPECT_EQ(std::get<TIntegerValueRangeT>((*dst)[0]).UpperValue, 9);
  EXPECT_EQ(std::get<TBooleanValueT>((*dst)[1]).Name, "on");
}

}  // namespace
