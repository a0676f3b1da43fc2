// The live-data worker against the fake gateway: configuration query, scan,
// process data, bus activity, the cyclic task, which datagrams count as
// answers, and its two local bindings.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "devicelink/UIOLinkLiveData.h"
#include "devicelink/support/Fake_Gateway.h"
#include "devicelink/support/Live_Worker.h"

using namespace std::chrono_literals;
using fake::Inject;
using fake::Rule;

namespace {

class Live_Worker : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(gw.Start()); }

  // A cyclic worker reading `in` input octets from `in_start` and `out` outputs.
  std::unique_ptr<TIOLinkLiveData> Cyclic_Worker(std::shared_ptr<TPD_Receiver> receiver, int in_start, int in,
                                                 int out, int try_timeout_ms = fake::Answered_Try_Timeout_Ms) {
    auto w = fake::Make_Worker(gw, try_timeout_ms);
    w->TaskIndex = 99;
    w->Step = 0;
    w->IPAddress = "127.0.0.1";
    w->PD_Receiver = std::move(receiver);
    w->PD_In_Start = in_start;
    w->PD_In_NumByte = in;
    w->PD_Out_NumByte = out;
    w->PD_Update = true;
    return w;
  }

  fake::Fake_Gateway gw;
};

// A local UDP port that is free now.
uint16_t Free_Port() {
  plat::Udp_Server probe;
  probe.Start(0, [](const plat::Udp_Datagram&) {}, false, "127.0.0.1");
  const uint16_t p = probe.Bound_Port();
  probe.Stop();
  return p;
}

}  // namespace

TEST_F(Live_Worker, an_answered_configuration_query_ends_at_once) {
  // The worker ends within the guard, long before its first try would run
  // out: the answer ended it, not the time-out.
  auto w = fake::Make_Worker(gw, 10 * fake::Answered_Try_Timeout_Ms);
  w->ReadConfiguration("127.0.0.1");
  ASSERT_TRUE(fake::Run_To_End(*w, std::chrono::milliseconds(fake::Answered_Try_Timeout_Ms)));
  EXPECT_EQ(w->ReadConfStr, "CONFIGURATION=52C");
  EXPECT_EQ(Configuration_Port_Count(w->ReadConfStr), 8);
  EXPECT_EQ(gw.Requests(), std::vector<std::string>{"READSTATU0"});
}

TEST_F(Live_Worker, a_silent_configuration_query_gives_up_after_four_tries) {
  gw.Add_Rule({"READSTATU0", Inject::Silence});
  auto w = fake::Make_Worker(gw, fake::Test_Try_Timeout_Ms);
  w->ReadConfiguration("127.0.0.1");
  ASSERT_TRUE(fake::Run_To_End(*w));
  EXPECT_EQ(w->ReadConfStr, "");
  EXPECT_EQ(gw.Requests(), std::vector<std::string>(4, "READSTATU0"));
}

TEST_F(Live_Worker, a_try_waits_for_a_late_answer_before_it_resends) {
  // An answer that comes well after the request but within the try is
  // taken, and nothing is sent again meanwhile.
  gw.Add_Rule({"READSTATU0", Inject::Late, 0, 300});
  auto w = fake::Make_Worker(gw);
  w->ReadConfiguration("127.0.0.1");
  ASSERT_TRUE(fake::Run_To_End(*w));
  EXPECT_EQ(w->ReadConfStr, "CONFIGURATION=52C");
  EXPECT_EQ(gw.Requests(), std::vector<std::string>{"READSTATU0"});
}

TEST_F(Live_Worker, the_nth_try_that_is_answered_ends_the_query) {
  gw.Add_Rule({"READSTATU0", Inject::Only_Nth, 3});
  gw.Set_Product_Answer("CONFIGURATION=52D");
  auto w = fake::Make_Worker(gw, fake::Mixed_Try_Timeout_Ms);
  w->ReadConfiguration("127.0.0.1");
  ASSERT_TRUE(fake::Run_To_End(*w));
  EXPECT_EQ(gw.Count("READSTATU0"), 3u);
  EXPECT_EQ(Configuration_Port_Count(w->ReadConfStr), 4);
}

TEST_F(Live_Worker, scan_of_eight_ports_where_only_port_2_answers) {
  gw.Set_Identity(2, 310, 42);
  for (int p : {1, 3, 4, 5, 6, 7, 8}) gw.Add_Rule({"PARAMETER:R." + std::to_string(p) + ".", Inject::Silence});
  auto w = fake::Make_Worker(gw, fake::Mixed_Try_Timeout_Ms);
  w->InitScan(1, 8, "127.0.0.1");
  ASSERT_TRUE(fake::Run_To_End(*w));
  for (int p = 1; p <= 8; ++p) {
    const TVenDevId& id = w->Channels_VenDevId[static_cast<size_t>(p)];
    EXPECT_EQ(id.Valid, p == 2) << p;
    EXPECT_EQ(id.VendorID, p == 2 ? 310 : -1) << p;
    EXPECT_EQ(id.DeviceID, p == 2 ? 42 : -1) << p;
  }
  // Three resends in the whole scan: port 1 takes them all.
  EXPECT_EQ(gw.Count("PARAMETER:R.1.00000.000.016"), 4u);
  EXPECT_EQ(gw.Count("PARAMETER:R.2.00000.000.016"), 1u);
  for (int p = 3; p <= 8; ++p) EXPECT_EQ(gw.Count("PARAMETER:R." + std::to_string(p) + "."), 1u) << p;
}

TEST_F(Live_Worker, scan_of_a_port_with_a_bad_identity_answer) {
  gw.Add_Rule({"PARAMETER:R.3.", Inject::Replace, 0, 0, "P:3.00000.000.R: 00000000000000G13600002A00000000"});
  auto w = fake::Make_Worker(gw);
  w->Channels_VenDevId[3].Valid = true;
  w->InitScan(3, 1, "127.0.0.1");
  ASSERT_TRUE(fake::Run_To_End(*w));
  EXPECT_FALSE(w->Channels_VenDevId[3].Valid);
  EXPECT_EQ(w->Channels_VenDevId[3].VendorID, -1);
  EXPECT_EQ(gw.Count("PARAMETER:R.3."), 1u);  // an answer, though not recognised: no resend
}

TEST_F(Live_Worker, nothing_is_sent_without_counts_or_after_exit) {
  auto none = fake::Make_Worker(gw);
  none->ReadProcessData(0, "127.0.0.1", 0, 0);
  ASSERT_TRUE(fake::Run_To_End(*none));

  auto stopped = fake::Make_Worker(gw);
  stopped->ReadConfiguration("127.0.0.1");
  stopped->Exit = true;
  stopped->Start();
  stopped->Stop();  // joins the worker: all it ever sends is sent
  EXPECT_FALSE(stopped->FinishRead);

  // The fake has answered everything it got by the time a later query ends.
  auto probe = fake::Make_Worker(gw);
  probe->ReadConfiguration("127.0.0.1");
  ASSERT_TRUE(fake::Run_To_End(*probe));
  EXPECT_EQ(gw.Requests(), std::vector<std::string>{"READSTATU0"});
}

TEST_F(Live_Worker, process_data_read_keeps_32_octets) {
  std::string forty;
  for (int i = 0; i < 40; ++i) forty += Octets_To_Hex(reinterpret_cast<const uint8_t*>(&i), 1);
  gw.Set_Inputs(0, forty);
  auto w = fake::Make_Worker(gw);
  w->ReadProcessData(0, "127.0.0.1", 40, 2);
  ASSERT_TRUE(fake::Run_To_End(*w));
  ASSERT_EQ(w->ProcessDataIn.size(), 32u);
  for (int i = 0; i < 32; ++i) EXPECT_EQ(w->ProcessDataIn[static_cast<size_t>(i)], i);
  EXPECT_EQ(gw.Requests(), std::vector<std::string>{"PROCESS_DATA:R.0.000.040"});  // outputs are not read
}

TEST_F(Live_Worker, process_data_read_with_another_prefix_keeps_the_inputs) {
  gw.Set_Inputs(1, "FFFF");
  gw.Add_Rule({"PROCESS_DATA:R.", Inject::Wrong_Prefix});
  auto w = fake::Make_Worker(gw);
  w->ReadProcessData(1, "127.0.0.1", 2, 0);
  ASSERT_TRUE(fake::Run_To_End(*w));
  EXPECT_EQ(w->ProcessDataIn, std::vector<uint8_t>(32, 0));
  EXPECT_EQ(gw.Count("PROCESS_DATA:R.1.000.002"), 1u);
}

TEST_F(Live_Worker, process_data_write) {
  auto w = fake::Make_Worker(gw);
  w->WriteProcessData(0, "127.0.0.1", {0x12, 0xAB});
  ASSERT_TRUE(fake::Run_To_End(*w));
  EXPECT_EQ(gw.Requests(), std::vector<std::string>{"PROCESS_DATA:W.0.000.002.12AB"});
  EXPECT_TRUE(w->Unanswered_Writes.empty());

  gw.Clear_Log();
  gw.Add_Rule({"PROCESS_DATA:W.", Inject::Silence});
  auto silent = fake::Make_Worker(gw, fake::Test_Try_Timeout_Ms);
  silent->WriteProcessData(3, "127.0.0.1", {0x01});
  ASSERT_TRUE(fake::Run_To_End(*silent));
  EXPECT_EQ(gw.Count("PROCESS_DATA:W.3.000.001.01"), 4u);
  ASSERT_EQ(silent->Unanswered_Writes.size(), 1u);
  EXPECT_TRUE(silent->Unanswered_Writes[0].ProcessData);
}

TEST_F(Live_Worker, bus_activity) {
  gw.Set_Bus_Answer("FIELD_STATUS=1;IOT_STATUS=0");
  auto w = fake::Make_Worker(gw);
  w->ReadProtocolsStatus(1, "127.0.0.1");
  ASSERT_TRUE(fake::Run_To_End(*w));
  EXPECT_TRUE(w->Protocol_Field_Status);
  EXPECT_FALSE(w->Protocol_IIoT_Status);
  EXPECT_TRUE(w->Protocol_Status_Answered);

  gw.Clear_Log();
  gw.Add_Rule({"READ_PROTOCOLS_STATUS", Inject::Silence});
  auto silent = fake::Make_Worker(gw, fake::Test_Try_Timeout_Ms);
  silent->ReadProtocolsStatus(1, "127.0.0.1");
  ASSERT_TRUE(fake::Run_To_End(*silent));
  EXPECT_FALSE(silent->Protocol_Field_Status);
  EXPECT_FALSE(silent->Protocol_IIoT_Status);
  EXPECT_FALSE(silent->Protocol_Status_Answered);
  EXPECT_EQ(gw.Count("READ_PROTOCOLS_STATUS"), 4u);
}

TEST_F(Live_Worker, answers_count_only_from_the_gateways_address) {
  const std::string real = "P:2.00000.000.R: 00000000000000013600002A00000000";
  const std::string foreign = "P:2.00000.000.R: 00000000000000FFFF0000FF00000000";
  gw.Set_Identity(2, 310, 42);
  const struct {
    const char* what;
    std::vector<Rule> rules;
    int vendor;
    size_t sends;
  } cases[] = {
      // A foreign answer first, the gateway's own later: the later one counts.
      {"foreign, then late", {{"PARAMETER:R.2.", Inject::Foreign_Address, 0, 0, foreign}, {"PARAMETER:R.2.", Inject::Late, 0, 40}}, 310, 1},
      // The gateway's address from another port counts.
      {"other port", {{"PARAMETER:R.2.", Inject::Other_Port}}, 310, 1},
      // A foreign answer alone is no answer: four tries.
      {"foreign alone", {{"PARAMETER:R.2.", Inject::Foreign_Address, 0, 0, real}, {"PARAMETER:R.2.", Inject::Silence}}, -1, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    gw.Clear_Rules();
    gw.Clear_Log();
    for (const Rule& r : c.rules) gw.Add_Rule(r);
    auto w = fake::Make_Worker(gw, c.sends == 1 ? fake::Answered_Try_Timeout_Ms : fake::Test_Try_Timeout_Ms);
    w->InitScan(2, 1, "127.0.0.1");
    ASSERT_TRUE(fake::Run_To_End(*w));
    EXPECT_EQ(w->Channels_VenDevId[2].VendorID, c.vendor);
    EXPECT_EQ(w->Channels_VenDevId[2].Valid, c.vendor == 310);
    EXPECT_EQ(gw.Count("PARAMETER:R.2."), c.sends);
  }
}

TEST_F(Live_Worker, oversized_and_odd_datagrams) {
  // Longer than 8192 bytes: dropped as malformed, so the query runs out of tries.
  gw.Add_Rule({"READSTATU0", Inject::Replace, 0, 0, "CONFIGURATION=52C" + std::string(9000, ' ')});
  auto w = fake::Make_Worker(gw, fake::Test_Try_Timeout_Ms);
  w->ReadConfiguration("127.0.0.1");
  ASSERT_TRUE(fake::Run_To_End(*w));
  EXPECT_EQ(w->ReadConfStr, "");
  EXPECT_EQ(gw.Count("READSTATU0"), 4u);

  // Empty, every byte 00 to FF, nine digits, the key alone: answers that
  // name no supported gateway.
  const Rule odd[] = {{"READSTATU0", Inject::Replace, 0, 0, ""},
                      {"READSTATU0", Inject::Garbage},
                      {"READSTATU0", Inject::Replace, 0, 0, "CONFIGURATION=00000052C"},
                      {"READSTATU0", Inject::Replace, 0, 0, "CONFIGURATION="}};
  for (const Rule& r : odd) {
    gw.Clear_Rules();
    gw.Clear_Log();
    gw.Add_Rule(r);
    auto q = fake::Make_Worker(gw);
    q->ReadConfiguration("127.0.0.1");
    ASSERT_TRUE(fake::Run_To_End(*q));
    EXPECT_EQ(Configuration_Port_Count(q->ReadConfStr), 0);
    EXPECT_EQ(gw.Count("READSTATU0"), 1u);  // any datagram answers the query
  }
}

TEST_F(Live_Worker, an_answer_to_the_listen_binding_is_taken) {
  const uint16_t listen = Free_Port();
  gw.Add_Rule({"READSTATU0", Inject::Reply_To_Port, 0, 0, "", listen});
  auto w = fake::Make_Worker(gw);
  w->Settings.Listen_Port = listen;
  w->ReadConfiguration("127.0.0.1");
  ASSERT_TRUE(fake::Run_To_End(*w));
  EXPECT_FALSE(w->Listen_Binding_Failed);
  EXPECT_EQ(w->ReadConfStr, "CONFIGURATION=52C");
  EXPECT_EQ(gw.Count("READSTATU0"), 1u);
}

TEST_F(Live_Worker, a_busy_listen_port_leaves_the_sending_binding) {
  plat::Udp_Server holder;
  ASSERT_TRUE(holder.Start(0, [](const plat::Udp_Datagram&) {}));
  auto w = fake::Make_Worker(gw);
  w->Settings.Listen_Port = holder.Bound_Port();
  w->ReadConfiguration("127.0.0.1");
  ASSERT_TRUE(fake::Run_To_End(*w));
  EXPECT_TRUE(w->Listen_Binding_Failed);
  EXPECT_EQ(w->ReadConfStr, "CONFIGURATION=52C");
}

TEST_F(Live_Worker, cyclic_reading_posts_the_newest_octets) {
  gw.Set_Inputs(1, "00000000000000000000" "0A0B0C");
  std::atomic<int> posts{0};
  auto receiver = std::make_shared<TPD_Receiver>([&](bool) { ++posts; });
  auto w = Cyclic_Worker(receiver, 10, 3, 0);
  w->Start();
  for (int i = 0; i < 60000 && posts < 3; ++i) std::this_thread::sleep_for(1ms);
  ASSERT_GE(posts.load(), 3);
  // Nobody takes the octets: stopping never waits for a receiver (the guard
  // only ends a hung stop).
  auto stopped = std::async(std::launch::async, [&] { w->Stop(); });
  ASSERT_EQ(stopped.wait_for(60s), std::future_status::ready);
  std::vector<uint8_t> in;
  ASSERT_TRUE(receiver->Take(true, in));
  EXPECT_EQ(in, (std::vector<uint8_t>{0x0A, 0x0B, 0x0C}));
  EXPECT_FALSE(receiver->Take(true, in));   // one pending value per direction
  EXPECT_FALSE(receiver->Take(false, in));  // no outputs asked for
  EXPECT_EQ(w->CountErrorAnsWrong, 0);
  EXPECT_EQ(gw.Count("PROCESS_DATA:R.1.010.003"), static_cast<size_t>(gw.Count("PROCESS_DATA:R.")));

  // After the worker's release its receiver drops everything.
  w->Display_PD(true);
  w.reset();
  receiver->Post(true, {1});
  EXPECT_FALSE(receiver->Take(true, in));
}

TEST_F(Live_Worker, cyclic_reading_counts_wrong_answers_and_time_outs) {
  gw.Add_Rule({"PROCESS_DATA:R.1.", Inject::Replace, 0, 0, "D:1.000.004 01020304"});
  gw.Add_Rule({"PROCESS_DATA:R.0.", Inject::Silence});
  auto receiver = std::make_shared<TPD_Receiver>();
  auto w = Cyclic_Worker(receiver, 0, 2, 1, fake::Test_Try_Timeout_Ms);
  w->Start();
  for (int i = 0; i < 60000 && (w->CountErrorAnsWrong < 2 || w->CountErrorTimeOut < 2); ++i)
    std::this_thread::sleep_for(1ms);
  w->Stop();
  EXPECT_GE(w->CountErrorAnsWrong, 2);
  EXPECT_GE(w->CountErrorTimeOut, 2);
  std::vector<uint8_t> octets;
  EXPECT_FALSE(receiver->Take(true, octets));
  // Each read is sent once per round: inputs, then outputs.
  const auto requests = gw.Requests();
  ASSERT_GE(requests.size(), 2u);
  EXPECT_EQ(requests[0], "PROCESS_DATA:R.1.000.002");
  EXPECT_EQ(requests[1], "PROCESS_DATA:R.0.000.001");
}

