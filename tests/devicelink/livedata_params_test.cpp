// Parameter read and write tasks of the live-data worker against the fake
// gateway: the bracket requests, decoding by type, items cut out of whole
// variables, record writes by read-back, and what is skipped.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "devicelink/UIOLinkLiveData.h"
#include "devicelink/support/Fake_Gateway.h"
#include "devicelink/support/Live_Worker.h"
#include "iolink/UIOLink_IODD_Decode.h"
#include "support/Test_Support.h"

using fake::Inject;
using Strings = std::vector<std::string>;

namespace {

// Variables of hand-made types, owned here, listed as a parameter task takes them.
struct Param_Set {
  // Each variable sits in its own heap object, so the RealVar pointers handed to list entries stay
  // valid as more variables are added.
  std::vector<std::unique_ptr<TVariable>> variables;
  // Types are held the same way, because every entry's SDT points into this vector.
  std::vector<std::unique_ptr<TSimpleDataType>> types;
  // Entries are appended in Add order, and that order is what the request logs and
  // Unanswered_Writes follow.
  TParamsList list;

  // Makes one variable, one type and one list entry linked to each other, and returns the entry so
  // a test can set its value or write fields. An empty sub shows as subindex 000 in the requests,
  // as in "PARAMETER:R.2.00064.000.001".
  TMenuSetVar& Add(const std::string& id, int index, TActualSimpleDataType t, int bits = 0, int fixed_octets = 0,
                   const std::string& sub = "") {
    variables.push_back(std::make_unique<TVariable>());
    variables.back()->Id = id;
    variables.back()->Index = index;
    types.push_back(std::make_unique<TSimpleDataType>());
    TSimpleDataType& s = *types.back();
    s.ActualSimpleDataType = t;
    s.BitLength = bits;
    // FixedLength is kept in bits. The product is taken in 64 bits and capped, so 4 octets give
    // 32, while 268435456 octets give INT32_MAX rather than overflowing an int.
    s.FixedLength = static_cast<int>(std::min<int64_t>(int64_t{fixed_octets} * 8, INT32_MAX));
    // Every type starts as US-ASCII; a test that needs another encoding overwrites it after Add.
    s.Encodig = "US-ASCII";
    list.push_back(std::make_unique<TMenuSetVar>());
    TMenuSetVar& v = *list.back();
    v.VariableID = id;
    v.SubIndex = sub;
    v.RealVar = variables.back().get();
    v.SDT = &s;
    return v;
  }

  // An item of a whole variable of `whole_octets` without subindex access.
  TMenuSetVar& Add_Item(const std::string& id, int index, const std::string& sub, TActualSimpleDataType t, int bits,
                        int whole_octets, int bit_offset) {
    // Items pass no fixed length, so a string or octet-string item must set FixedLength on its
    // type afterwards.
    TMenuSetVar& v = Add(id, index, t, bits, 0, sub);
    // Without subindex access the worker reads and writes the whole variable at subindex 000, with
    // whole_octets as the length, and takes the item at bit_offset in the little-endian image.
    v.SubIndexAccessSup = false;
    v.SubIndexAccessSupLen = whole_octets;
    v.SubIndexAccSupBitOffset = bit_offset;
    return v;
  }
};

class Live_Params : public ::testing::Test {
 protected:
  // An ASSERT in SetUp ends the test before its body if the fake gateway cannot start.
  void SetUp() override { ASSERT_TRUE(gw.Start()); }

  // The try time-out: every request answered unless the test says otherwise.
  std::unique_ptr<TIOLinkLiveData> Read(int port, TParamsList& list,
                                        int try_timeout_ms = fake::Answered_Try_Timeout_Ms) {
    // The worker is returned so a test can inspect Unanswered_Writes and FinishRead after the run;
    // Run_To_End must report that the task finished.
    auto w = fake::Make_Worker(gw, try_timeout_ms);
    w->ReadParams(port, "127.0.0.1", &list);
    EXPECT_TRUE(fake::Run_To_End(*w));
    return w;
  }

  std::unique_ptr<TIOLinkLiveData> Write(int port, TParamsList& list,
                                         int try_timeout_ms = fake::Answered_Try_Timeout_Ms) {
    // This is the same as Read but with a write task, whose results end up in the worker's
    // Unanswered_Writes.
    auto w = fake::Make_Worker(gw, try_timeout_ms);
    w->WriteParams(port, "127.0.0.1", &list);
    EXPECT_TRUE(fake::Run_To_End(*w));
    return w;
  }

  // There is one gateway per test, and its rules and log persist across Read and Write calls until
  // they are cleared.
  fake::Fake_Gateway gw;
};

}  // namespace

TEST_F(Live_Params, a_read_is_bracketed_by_the_enable_requests) {
  Param_Set set;
  set.Add("V_A", 64, asdtUIntegerT, 8);
  set.Add("V_B", 65, asdtBooleanT, 0, 0, "3");
  set.Add("V_C", 66, asdtStringT, 0, 4);
  Read(2, set.list);
  // Port 2 gives the brackets ...CHANNEL20 and ...CHANNEL21. The length field counts octets: 001
  // for an 8-bit integer and for a boolean, and 004 for a four-octet string.
  EXPECT_EQ(gw.Requests(), (Strings{"ENABLE_PARAMETERS_CHANNEL20", "PARAMETER:R.2.00064.000.001",
                                    "PARAMETER:R.2.00065.003.001", "PARAMETER:R.2.00066.000.004",
                                    "ENABLE_PARAMETERS_CHANNEL21"}));

  gw.Clear_Log();
  Param_Set empty;
  // With nothing to read, only the closing bracket goes out.
  Read(2, empty.list);
  EXPECT_EQ(gw.Requests(), Strings{"ENABLE_PARAMETERS_CHANNEL21"});
}

TEST_F(Live_Params, an_unanswered_opening_bracket_is_given_up_and_the_read_goes_on) {
  // The opening bracket is never answered and is sent four times before the read goes on. The read
  // itself is answered on its second try, so 2A arrives as 42.
  gw.Add_Rule({"ENABLE_PARAMETERS_CHANNEL10", Inject::Silence});
  gw.Add_Rule({"PARAMETER:R.1.00064", Inject::Only_Nth, 2});  // answers the second try only
  gw.Set_Parameter(1, 64, 0, "2A");
  Param_Set set;
  TMenuSetVar& v = set.Add("V_A", 64, asdtUIntegerT, 8);
  Read(1, set.list, fake::Mixed_Try_Timeout_Ms);
  EXPECT_EQ(gw.Count("ENABLE_PARAMETERS_CHANNEL10"), 4u);
  EXPECT_EQ(gw.Count("PARAMETER:R.1.00064"), 2u);
  EXPECT_EQ(v.Value, TMenuValue(int64_t{42}));
}

TEST_F(Live_Params, values_by_subindex_by_type) {
  const struct {
    TActualSimpleDataType type;
    int bits, fixed;
    std::string digits;
    TMenuValue before, after;
  } cases[] = {
      {asdtIntegerT, 8, 0, "FE", std::monostate{}, int64_t{-2}},
      {asdtIntegerT, 8, 0, "G1", int64_t{5}, int64_t{0}},  // not hexadecimal: 0
      {asdtIntegerT, 12, 0, "0800", std::monostate{}, int64_t{-2048}},
      {asdtUIntegerT, 16, 0, "ffFF", std::monostate{}, int64_t{65535}},
      {asdtUIntegerT, 16, 0, "12", int64_t{7}, int64_t{7}},  // too few digits: kept
      {asdtBooleanT, 0, 0, "01", false, true},
      {asdtBooleanT, 0, 0, "00", true, false},
      {asdtBooleanT, 0, 0, "X1", true, true},  // bad digits: kept
      {asdtFloat32T, 0, 0, "3FC00000", std::monostate{}, 1.5},
      {asdtFloat32T, 0, 0, "3FC0000Z", 2.0, 2.0},
      {asdtStringT, 0, 4, "41004200", std::monostate{}, std::string("AB")},  // octets 0 dropped
      {asdtStringT, 0, 4, "41G14200", std::monostate{}, std::string("AB")},  // bad pairs dropped
      {asdtOctetStringT, 0, 3, "0AG1", std::monostate{}, std::vector<uint8_t>{0x0A, 0x00, 0x00}},
      {asdtTimeSpanT, 0, 0, "0000000000000001", int64_t{3}, int64_t{3}},  // no value
  };
  // Each case gets a fresh set and worker, and the answer for subindex 001 of index 70 on port 4
  // is forced. For example, 0800 as a 12-bit integer sign-extends to -2048.
  for (const auto& c : cases) {
    // Failures are labelled with the type name and the digits.
    SCOPED_TRACE(Simple_Type_Name(c.type) + " " + c.digits);
    Param_Set set;
    TMenuSetVar& v = set.Add("V", 70, c.type, c.bits, c.fixed, "1");
    v.Value = c.before;
    gw.Add_Rule({"PARAMETER:R.4.00070.001", Inject::Replace, 0, 0, "P:4.00070.001.R: " + c.digits});
    Read(4, set.list);
    // Rules are cleared after each case, so the next case's Replace rule is the only one matched.
    gw.Clear_Rules();
    EXPECT_EQ(v.Value, c.after);
  }
}

TEST_F(Live_Params, an_answer_with_another_prefix_keeps_the_value) {
  Param_Set set;
  TMenuSetVar& a = set.Add("V_A", 64, asdtUIntegerT, 8);
  TMenuSetVar& b = set.Add("V_B", 65, asdtUIntegerT, 8);
  a.Value = int64_t{1};
  gw.Set_Parameter(2, 64, 0, "FF");
  gw.Set_Parameter(2, 65, 0, "FF");
  // The reply for index 64 is not taken as the worker's own. It still counts as answered and is
  // not retried, so V_A keeps 1 while V_B reads FF as 255.
  gw.Add_Rule({"PARAMETER:R.2.00064", Inject::Wrong_Prefix});
  Read(2, set.list);
  EXPECT_EQ(a.Value, TMenuValue(int64_t{1}));
  EXPECT_EQ(b.Value, TMenuValue(int64_t{255}));
  EXPECT_EQ(gw.Count("PARAMETER:R.2.00064"), 1u);  // answered, though not recognised
}

TEST_F(Live_Params, bad_answers_keep_the_value) {
  const fake::Rule rules[] = {
      {"PARAMETER:R.1.", Inject::Replace, 0, 0, ""},
      {"PARAMETER:R.1.", Inject::Garbage},  // every byte 00 to FF
      {"PARAMETER:R.1.", Inject::Replace, 0, 0, "P:1.00064.000.R: "},
      {"PARAMETER:R.1.", Inject::Replace, 0, 0, "P:1.00064.000.R: 123"},
      {"PARAMETER:R.1.", Inject::Replace, 0, 0, "P:1.00064.000.R: 1234" + std::string(9000, '5')},
  };
  // Each rule gives an unusable answer: empty, every byte value, no digits, three digits for 16
  // bits, or a reply past Live_Data_Max_Datagram. V_A must keep 7 in each case.
  for (const auto& r : rules) {
    SCOPED_TRACE(r.text.substr(0, 24));
    Param_Set set;
    TMenuSetVar& v = set.Add("V_A", 64, asdtUIntegerT, 16);
    v.Value = int64_t{7};
    gw.Clear_Rules();
    gw.Add_Rule(r);
    // A datagram longer than the longest taken is no answer at all.
    Read(1, set.list, r.text.size() > Live_Data_Max_Datagram ? fake::Test_Try_Timeout_Ms : fake::Answered_Try_Timeout_Ms);
    EXPECT_EQ(v.Value, TMenuValue(int64_t{7}));
  }
  // Odd digit counts: the digits the type needs are taken.
  gw.Clear_Rules();
  // Five digits answer a 16-bit value. The first four are read as 0x1234 and the trailing 5 is
  // ignored.
  gw.Add_Rule({"PARAMETER:R.1.", Inject::Replace, 0, 0, "P:1.00064.000.R: 12345"});
  Param_Set set;
  TMenuSetVar& v = set.Add("V_A", 64, asdtUIntegerT, 16);
  Read(1, set.list);
  EXPECT_EQ(v.Value, TMenuValue(int64_t{0x1234}));
}

TEST_F(Live_Params, items_out_of_bounds_are_neither_read_nor_written) {
  Param_Set set;
  // Capping 268435456 octets to INT32_MAX bits puts this variable past the bound, so it is never
  // requested and keeps {1}.
  TMenuSetVar& huge = set.Add("V_Huge", 80, asdtOctetStringT, 0, 268435456);
  huge.Value = std::vector<uint8_t>{1};
  huge.WriteVar = true;
  huge.WriteValue = std::vector<uint8_t>{2};
  // A 5000-octet whole variable is also past the bound, so the log holds only the brackets.
  TMenuSetVar& whole = set.Add_Item("V_Whole", 81, "1", asdtUIntegerT, 8, 5000, 0);
  whole.WriteVar = true;
  whole.WriteValue = int64_t{1};
  Read(1, set.list);
  EXPECT_EQ(huge.Value, TMenuValue(std::vector<uint8_t>{1}));
  EXPECT_EQ(gw.Requests(), (Strings{"ENABLE_PARAMETERS_CHANNEL10", "ENABLE_PARAMETERS_CHANNEL11"}));

  gw.Clear_Log();
  // In the write run, both skipped entries are reported as unanswered in list order, and the item
  // is reported with its subindex.
  auto w = Write(1, set.list);
  EXPECT_EQ(gw.Requests(), (Strings{"ENABLE_PARAMETERS_CHANNEL10", "ENABLE_PARAMETERS_CHANNEL11"}));
  ASSERT_EQ(w->Unanswered_Writes.size(), 2u);
  EXPECT_EQ(w->Unanswered_Writes[0].VariableID, "V_Huge");
  EXPECT_EQ(w->Unanswered_Writes[1].VariableID, "V_Whole");
  EXPECT_EQ(w->Unanswered_Writes[1].SubIndex, "1");
}

TEST_F(Live_Params, items_cut_out_of_whole_variables) {
  auto a = std::make_unique<TIODD>();
  a->StandardDef_Path = testsupport::Fixture("iodd/stadef") + "/";
  // The IODD fixture supplies menu variables with record and array types; on failure, the
  // Decode_Error text is shown.
  ASSERT_TRUE(a->Decode_IODD(testsupport::Fixture("iodd/menus_device.xml"), false, true)) << a->Decode_Error();
  gw.Set_Parameter(3, 69, 0, "ABCDEF");        // V_Rec20: 3 octets
  // The line end after the six octets does not disturb the read.
  gw.Set_Parameter(3, 70, 0, "123456789ABC\r\n");  // V_Arr3: 6 octets, a line end after them
  Read(3, a->MenuSRSet->ListVar);
  // The lambda returns an empty TMenuValue when no entry matches both id and subindex.
  auto value = [&](const std::string& id, const std::string& sub) {
    for (const auto& v : a->MenuSRSet->ListVar)
      if (v->VariableID == id && v->SubIndex == sub) return v->Value;
    return TMenuValue{};
  };
  // Image EF CD AB: item 2 at bit 0 (8 bits), item 1 at 8 (12 bits), item 3 at 20 (4 bits).
  EXPECT_EQ(value("V_Rec20", "2"), TMenuValue(int64_t{0xEF}));
  EXPECT_EQ(value("V_Rec20", "1"), TMenuValue(int64_t{0xBCD}));
  EXPECT_EQ(value("V_Rec20", "3"), TMenuValue(int64_t{0xA}));
  // Image BC 9A 78 56 34 12: 12-bit elements at 0, 12 and 24.
  EXPECT_EQ(value("V_Arr3", "1"), TMenuValue(int64_t{0xABC}));
  EXPECT_EQ(value("V_Arr3", "2"), TMenuValue(int64_t{0x789}));
  EXPECT_EQ(value("V_Arr3", "3"), TMenuValue(int64_t{0x456}));
  // Each item fetches its whole variable on its own, so three items mean three identical requests
  // per variable.
  EXPECT_EQ(gw.Count("PARAMETER:R.3.00069.000.003"), 3u);
  EXPECT_EQ(gw.Count("PARAMETER:R.3.00070.000.006"), 3u);
}

TEST_F(Live_Params, whole_variable_reads_need_all_their_digits) {
  Param_Set set;
  // Bit 9 of image 00 02 is bit 1 of the second octet, which is set, so V_R reads true.
  TMenuSetVar& b = set.Add_Item("V_R", 90, "2", asdtBooleanT, 0, 2, 9);
  TMenuSetVar& s = set.Add_Item("V_S", 91, "1", asdtStringT, 0, 4, 8);
  // types[1] belongs to V_S, since each Add pushes one type in call order. At 16 bits it is a
  // two-octet string, taken from octets 42 43 as "BC".
  set.types[1]->FixedLength = 16;
  TMenuSetVar& o = set.Add_Item("V_O", 92, "1", asdtOctetStringT, 0, 2, 4);
  // One octet at bit 4 of image B0 0A takes the high nibble B of the first octet and the low
  // nibble A of the second, giving AB.
  set.types[2]->FixedLength = 8;
  TMenuSetVar& f = set.Add_Item("V_F", 93, "1", asdtFloat32T, 0, 4, 0);
  TMenuSetVar& short_one = set.Add_Item("V_Short", 94, "1", asdtUIntegerT, 8, 2, 0);
  short_one.Value = int64_t{9};
  gw.Set_Parameter(5, 90, 0, "0200");
  gw.Set_Parameter(5, 91, 0, "41434200");  // image 00 42 43 41: "BC" at bit 8
  gw.Set_Parameter(5, 92, 0, "0AB0");      // image B0 0A: octet at bit 4 is AB
  gw.Set_Parameter(5, 93, 0, "3F800000");
  // Only two digits answer a two-octet variable, so V_Short keeps 9.
  gw.Add_Rule({"PARAMETER:R.5.00094", Inject::Replace, 0, 0, "P:5.00094.000.R: 12"});
  Read(5, set.list);
  EXPECT_EQ(b.Value, TMenuValue(true));
  EXPECT_EQ(s.Value, TMenuValue(std::string("BC")));
  EXPECT_EQ(o.Value, TMenuValue(std::vector<uint8_t>{0xAB}));
  EXPECT_EQ(f.Value, TMenuValue(1.0));
  EXPECT_EQ(short_one.Value, TMenuValue(int64_t{9}));
}

TEST_F(Live_Params, unknown_encoding_keeps_the_value_and_the_task_goes_on) {
  Param_Set set;
  TMenuSetVar& s = set.Add("V_S", 64, asdtStringT, 0, 2);
  // The string read fails on this encoding, but V_N after it is still read.
  set.types[0]->Encodig = "NO-SUCH-CHARSET";
  s.Value = std::string("old");
  TMenuSetVar& n = set.Add("V_N", 65, asdtUIntegerT, 8);
  gw.Set_Parameter(1, 64, 0, "4142");
  gw.Set_Parameter(1, 65, 0, "05");
  auto w = Read(1, set.list);
  EXPECT_EQ(s.Value, TMenuValue(std::string("old")));
  EXPECT_EQ(n.Value, TMenuValue(int64_t{5}));
}

TEST_F(Live_Params, record_item_write_by_read_back) {
  Param_Set set;
  // This is a 4-bit item at bit 12 of a 3-octet record. The read-back 123456 gives image 56 34 12,
  // and setting the high nibble of 34 to 9 makes 56 94 12, sent as 129456.
  TMenuSetVar& item = set.Add_Item("V_Rec", 64, "2", asdtUIntegerT, 4, 3, 12);
  item.WriteVar = true;
  item.WriteValue = int64_t{9};
  gw.Set_Parameter(2, 64, 0, "123456");
  auto w = Write(2, set.list);
  EXPECT_EQ(gw.Requests(), (Strings{"ENABLE_PARAMETERS_CHANNEL20", "PARAMETER:R.2.00064.000.003",
                                    "PARAMETER:W.2.00064.000.003.129456", "ENABLE_PARAMETERS_CHANNEL21"}));
  EXPECT_TRUE(w->Unanswered_Writes.empty());
}

TEST_F(Live_Params, record_items_of_one_variable_go_out_as_one_image) {
  Param_Set set;
  TMenuSetVar& a = set.Add_Item("V80", 80, "1", asdtUIntegerT, 4, 2, 0);
  TMenuSetVar& other = set.Add("V81", 81, asdtUIntegerT, 8);
  // The V80 items share one read-back and one write even though V81 sits between them in the list,
  // and the V80 write goes out before V81's.
  TMenuSetVar& b = set.Add_Item("V80", 80, "2", asdtUIntegerT, 4, 2, 4);
  TMenuSetVar& kept = set.Add_Item("V80", 80, "3", asdtUIntegerT, 4, 2, 8);  // not to write
  a.WriteVar = b.WriteVar = other.WriteVar = true;
  a.WriteValue = int64_t{5};
  b.WriteValue = int64_t{9};
  other.WriteValue = int64_t{1};
  kept.WriteValue = int64_t{15};
  // In image 00 0A, a puts 5 in bits 0..3 and b puts 9 in bits 4..7, making 95. Item 3 lacks
  // WriteVar, so its A stays and the wire is 0A95.
  gw.Set_Parameter(2, 80, 0, "0A00");  // image 00 0A: item 3 is 10
  auto w = Write(2, set.list);
  EXPECT_EQ(gw.Requests(), (Strings{"ENABLE_PARAMETERS_CHANNEL20", "PARAMETER:R.2.00080.000.002",
                                    "PARAMETER:W.2.00080.000.002.0A95", "PARAMETER:W.2.00081.000.001.01",
                                    "ENABLE_PARAMETERS_CHANNEL21"}));
  EXPECT_TRUE(w->Unanswered_Writes.empty());

  // The write unanswered: both items it carried are named, in list order.
  gw.Clear_Log();
  // With the write silenced, its retries do not repeat the read-back, so index 80 is read only
  // once.
  gw.Add_Rule({"PARAMETER:W.2.00080", Inject::Silence});
  w = Write(2, set.list, fake::Mixed_Try_Timeout_Ms);
  ASSERT_EQ(w->Unanswered_Writes.size(), 2u);
  EXPECT_EQ(w->Unanswered_Writes[0].SubIndex, "1");
  EXPECT_EQ(w->Unanswered_Writes[1].SubIndex, "2");
  EXPECT_EQ(gw.Count("PARAMETER:R.2.00080"), 1u);
}

TEST_F(Live_Params, a_write_stopped_early_names_every_item_not_confirmed) {
  Param_Set set;
  TMenuSetVar& a = set.Add("V91", 91, asdtUIntegerT, 8);
  TMenuSetVar& b = set.Add("V92", 92, asdtUIntegerT, 8);
  a.WriteVar = b.WriteVar = true;
  a.WriteValue = b.WriteValue = int64_t{1};
  // Stopped before it began: nothing was written, everything is named.
  auto before = fake::Make_Worker(gw);
  before->WriteParams(2, "127.0.0.1", &set.list);
  // Exit is raised before Start, so neither write is confirmed.
  before->Exit = true;
  before->Start();
  before->Stop();
  ASSERT_EQ(before->Unanswered_Writes.size(), 2u);
  EXPECT_EQ(before->Unanswered_Writes[0].VariableID, "V91");
  EXPECT_EQ(before->Unanswered_Writes[1].VariableID, "V92");
  // Stopped while the second write waits for its answer, long before its
  // last try: the first is confirmed, the second is not.
  gw.Add_Rule({"PARAMETER:W.2.00092", Inject::Silence});
  // A 60000 ms try time-out keeps the silenced V92 write waiting. The third request (bracket, V91,
  // V92) marks that moment, and Stop ends the task there with FinishRead false.
  auto w = fake::Make_Worker(gw, 60000);
  w->WriteParams(2, "127.0.0.1", &set.list);
  w->Start();
  ASSERT_TRUE(gw.Wait_For_Requests(3, std::chrono::seconds(60)));
  w->Stop();
  EXPECT_FALSE(w->FinishRead);
  ASSERT_EQ(w->Unanswered_Writes.size(), 1u);
  EXPECT_EQ(w->Unanswered_Writes[0].VariableID, "V92");

  // Process data alike.
  gw.Clear_Log();
  gw.Add_Rule({"PROCESS_DATA:W.", Inject::Silence});
  auto pd = fake::Make_Worker(gw, 60000);
  // A process-data write on port 0 that is stopped while unanswered is reported with ProcessData
  // set.
  pd->WriteProcessData(0, "127.0.0.1", {0x01});
  pd->Start();
  ASSERT_TRUE(gw.Wait_For_Requests(1, std::chrono::seconds(60)));
  pd->Stop();
  ASSERT_EQ(pd->Unanswered_Writes.size(), 1u);
  EXPECT_TRUE(pd->Unanswered_Writes[0].ProcessData);
}

TEST_F(Live_Params, record_write_skips_on_a_bad_read_back) {
  const fake::Rule rules[] = {
      {"PARAMETER:R.2.00064", Inject::Wrong_Prefix},
      {"PARAMETER:R.2.00064", Inject::Replace, 0, 0, "P:2.00064.000.R: 1234"},    // too short
      {"PARAMETER:R.2.00064", Inject::Replace, 0, 0, "P:2.00064.000.R: 12G456"},  // a bad pair
      {"PARAMETER:R.2.00064", Inject::Silence},
  };
  // Each rule spoils the record's read-back: a wrong prefix, four digits for three octets, a
  // non-hexadecimal pair, or silence. Without a usable image the item is never written and is
  // reported once as a parameter write.
  for (const auto& r : rules) {
    SCOPED_TRACE(static_cast<int>(r.what));
    gw.Clear_Rules();
    gw.Clear_Log();
    gw.Add_Rule(r);
    gw.Set_Parameter(2, 64, 0, "123456");
    Param_Set set;
    TMenuSetVar& item = set.Add_Item("V_Rec", 64, "2", asdtUIntegerT, 4, 3, 12);
    item.WriteVar = true;
    item.WriteValue = int64_t{9};
    // Whatever the timing of the other answers, no write goes out.
    auto w = Write(2, set.list, r.what == Inject::Silence ? fake::Test_Try_Timeout_Ms : fake::Answered_Try_Timeout_Ms);
    EXPECT_EQ(gw.Count("PARAMETER:W."), 0u);
    ASSERT_EQ(w->Unanswered_Writes.size(), 1u);
    EXPECT_EQ(w->Unanswered_Writes[0].VariableID, "V_Rec");
    EXPECT_EQ(w->Unanswered_Writes[0].SubIndex, "2");
    EXPECT_FALSE(w->Unanswered_Writes[0].ProcessData);
  }
}

TEST_F(Live_Params, subindex_writes_and_items_not_to_write) {
  Param_Set set;
  TMenuSetVar& keep = set.Add_Item("V_Keep", 63, "1", asdtUIntegerT, 4, 3, 0);
  // Without WriteVar this item is neither read back nor written, so index 63 never appears in the
  // log.
  keep.WriteValue = int64_t{1};  // WriteVar not set
  TMenuSetVar& i = set.Add("V_I", 64, asdtIntegerT, 8);
  i.WriteVar = true;
  i.WriteValue = int64_t{-2};
  TMenuSetVar& f = set.Add("V_F", 65, asdtFloat32T, 0, 0, "2");
  f.WriteVar = true;
  f.WriteValue = 1.5;
  TMenuSetVar& t = set.Add("V_T", 66, asdtTimeSpanT);
  t.WriteVar = true;
  t.WriteValue = int64_t{1};
  TMenuSetVar& s = set.Add("V_S", 67, asdtStringT, 0, 4);
  s.WriteVar = true;
  s.WriteValue = std::string("AB");
  // -2 goes out as FE and the float at subindex 2 as four octets, 3FC00000. "AB" is padded with
  // zero octets to four, while the time span sends nothing and is reported instead.
  auto w = Write(2, set.list);
  EXPECT_EQ(gw.Requests(), (Strings{"ENABLE_PARAMETERS_CHANNEL20", "PARAMETER:W.2.00064.000.001.FE",
                                    "PARAMETER:W.2.00065.002.004.3FC00000", "PARAMETER:W.2.00067.000.004.41420000",
                                    "ENABLE_PARAMETERS_CHANNEL21"}));
  ASSERT_EQ(w->Unanswered_Writes.size(), 1u);
  EXPECT_EQ(w->Unanswered_Writes[0].VariableID, "V_T");  // no encoding of a time span
}

TEST_F(Live_Params, unanswered_writes_are_reported) {
  gw.Add_Rule({"PARAMETER:W.", Inject::Silence});
  Param_Set set;
  TMenuSetVar& a = set.Add("V_A", 64, asdtUIntegerT, 8, 0, "1");
  a.WriteVar = true;
  a.WriteValue = int64_t{3};
  TMenuSetVar& b = set.Add("V_B", 65, asdtBooleanT);
  b.WriteVar = true;
  b.WriteValue = true;
  // Each silenced write is sent four times before it is given up, and a boolean true goes out as
  // one octet, 01.
  auto w = Write(6, set.list, fake::Mixed_Try_Timeout_Ms);
  EXPECT_EQ(gw.Count("PARAMETER:W.6.00064.001.001.03"), 4u);
  EXPECT_EQ(gw.Count("PARAMETER:W.6.00065.000.001.01"), 4u);
  ASSERT_EQ(w->Unanswered_Writes.size(), 2u);
  EXPECT_EQ(w->Unanswered_Writes[0].VariableID, "V_A");
  EXPECT_EQ(w->Unanswered_Writes[0].SubIndex, "1");
  EXPECT_EQ(w->Unanswered_Writes[1].VariableID, "V_B");
}

TEST_F(Live_Params, foreign_answers_during_a_read_are_ignored) {
  gw.Set_Parameter(2, 64, 0, "11");
  // The foreign-address reply carrying 99 is ignored. The real 11 arrives late but is still taken
  // within the same try, so only one request goes out.
  gw.Add_Rule({"PARAMETER:R.2.00064", Inject::Foreign_Address, 0, 0, "P:2.00064.000.R: 99"});
  gw.Add_Rule({"PARAMETER:R.2.00064", Inject::Late, 0, 30});
  Param_Set set;
  TMenuSetVar& v = set.Add("V_A", 64, asdtUIntegerT, 8);
  auto w = fake::Make_Worker(gw);
  w->ReadParams(2, "127.0.0.1", &set.list);
  ASSERT_TRUE(fake::Run_To_End(*w));
  EXPECT_EQ(v.Value, TMenuValue(int64_t{0x11}));
  EXPECT_EQ(gw.Count("PARAMETER:R.2.00064"), 1u);
}
