// The calibration exchange against a fake hub on the loopback network: a UDP
// socket on 127.0.0.1 that records every datagram and answers from a script,
// and a fake pinger.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "iolink/UCalibrate_Analog.h"
#include "platform/Udp_Server.h"
#include "common/ULanguage.h"

namespace {

using namespace std::chrono_literals;

// The hub: answers the n-th command datagram (from 1) with what `reply`
// returns ("" sends nothing), from its own socket or from one bound to
// 127.0.0.2.
class Fake_Hub {
 public:
  std::function<std::string(int n)> reply = [](int) { return std::string(); };
  bool reply_from_other_address = false;
  std::atomic<int> replies_sent{0};

  Fake_Hub() {
    std::string error;
    started_ = hub_.Start(0, [this](const plat::Udp_Datagram& d) { On_Datagram(d); }, false, "127.0.0.1", &error) &&
               other_.Start(0, [](const plat::Udp_Datagram&) {}, false, "127.0.0.2", &error);
    error_ = error;
  }
  ~Fake_Hub() {
    hub_.Stop();
    other_.Stop();
  }
  bool Started() const { return started_; }
  const std::string& Error() const { return error_; }
  uint16_t Port() const { return hub_.Bound_Port(); }

  std::vector<std::string> Datagrams() {
    std::lock_guard<std::mutex> lock(mutex_);
    return datagrams_;
  }
  // Every datagram sent to the hub so far. Datagrams on the loopback network
  // reach its socket in the order sent: once a mark sent now has arrived,
  // all that were sent before it have (the guard only ends a hung test).
  std::vector<std::string> Datagrams_Sent() {
    const std::string mark = "MARK " + std::to_string(++marks_);
    plat::Udp_Server marker;
    if (!marker.Start(0, [](const plat::Udp_Datagram&) {}, false, "127.0.0.1") ||
        !marker.Send("127.0.0.1", Port(), mark))
      return {"no mark could be sent"};
    for (int i = 0; i < 60000; ++i) {
      std::vector<std::string> all = Datagrams();
      if (!all.empty() && all.back() == mark) {
        all.pop_back();
        std::erase_if(all, [](const std::string& d) { return d.rfind("MARK ", 0) == 0; });
        return all;
      }
      std::this_thread::sleep_for(1ms);
    }
    return {"the mark did not arrive"};
  }

 private:
  void On_Datagram(const plat::Udp_Datagram& d) {
    int n;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      datagrams_.push_back(d.data);
      n = static_cast<int>(datagrams_.size());
    }
    if (d.data.rfind("MARK ", 0) == 0) return;  // the test's own, never answered
    const std::string answer = reply(n);
    if (answer.empty()) return;
    const bool sent = reply_from_other_address ? other_.Send(d.sender, d.sender_port, answer)
                                               : hub_.Send(d.sender, d.sender_port, answer);
    if (sent) ++replies_sent;
  }

  plat::Udp_Server hub_;
  plat::Udp_Server other_;
  bool started_ = false;
  std::string error_;
  std::mutex mutex_;
  std::vector<std::string> datagrams_;
  int marks_ = 0;
};

struct Fake_Pinger {
  bool answers = true;
  bool no_socket = false;  // the system gives no ICMP socket
  std::vector<std::string> hosts;
  plat::Pinger Pinger() {
    return [this](const std::string& host, int) {
      hosts.push_back(host);
      if (no_socket) return plat::Echo_Result{plat::Echo_Status::Error, "no ICMP socket: Operation not permitted", true};
      plat::Echo_Result r;
      r.status = answers ? plat::Echo_Status::Reply : plat::Echo_Status::No_Reply;
      return r;
    };
  }
};

// Looks per try (10 ms each): a try that the hub leaves without an
// acknowledgement costs all of them; a try that the hub acknowledges must
// never run out, however loaded the machine.
constexpr int Unanswered_Polls = 25;   // no try of the test is acknowledged
constexpr int Answered_Polls = 6000;   // every try of the test is acknowledged
constexpr int Mixed_Polls = 100;       // a second after an unanswered one

Calibration_Settings Settings(Fake_Pinger& pinger, uint16_t port, int polls = Unanswered_Polls) {
  Calibration_Settings s;
  s.pinger = pinger.Pinger();
  s.port = port;
  s.polls = polls;
  s.poll_ms = 10;
  return s;
}

class Calibrate_Analog : public ::testing::Test {
 protected:
  void SetUp() override {
    Fill_Texts_Part1();
    Fill_Texts_Part2();
    Fill_Texts_Part3();
    if (!hub.Started()) GTEST_SKIP() << "no loopback socket: " << hub.Error();
  }
  Fake_Hub hub;
  Fake_Pinger pinger;
};

const std::string Command("CALIBRATE\r\n", 11);

}  // namespace

TEST_F(Calibrate_Analog, an_address_that_is_not_valid_sends_nothing) {
  for (const char* typed : {"192.168.2", "192.168.2.256", "", "a.b.c.d", "1.2.3.4.5"}) {
    SCOPED_TRACE(typed);
    TCalibrate_Analog c(Settings(pinger, hub.Port()));
    const Calibration_Outcome o = c.Calibrate(typed);
    EXPECT_EQ(o.result, Calibration_Result::Bad_Address);
    EXPECT_EQ(Calibration_Message(o), "Error!! IP Address is not Valid (Ex. 192.168.2.5)");
  }
  EXPECT_TRUE(pinger.hosts.empty());
  EXPECT_TRUE(hub.Datagrams_Sent().empty());
}

TEST_F(Calibrate_Analog, no_echo_reply_sends_no_command) {
  pinger.answers = false;
  TCalibrate_Analog c(Settings(pinger, hub.Port()));
  const Calibration_Outcome o = c.Calibrate("127.0.0.1");
  EXPECT_EQ(o.result, Calibration_Result::No_Echo);
  EXPECT_EQ(Calibration_Message(o), "Error!! Device not answer to the Ping Command");
  EXPECT_EQ(pinger.hosts, std::vector<std::string>{"127.0.0.1"});  // one echo request
  EXPECT_TRUE(hub.Datagrams_Sent().empty());
}

TEST_F(Calibrate_Analog, without_an_icmp_socket_the_message_says_so) {
  pinger.no_socket = true;
  TCalibrate_Analog c(Settings(pinger, hub.Port()));
  const Calibration_Outcome o = c.Calibrate("127.0.0.1");
  EXPECT_EQ(o.result, Calibration_Result::No_Echo);
  EXPECT_EQ(Calibration_Message(o), "Error!! Device not answer to the Ping Command\n"
                                    "The ping could not start: no ICMP socket: Operation not permitted");
  EXPECT_TRUE(hub.Datagrams_Sent().empty());
}

TEST_F(Calibrate_Analog, an_acknowledgement_to_the_second_datagram_ends_the_tries) {
  hub.reply = [](int n) { return n == 2 ? std::string("O.K.") : std::string(); };
  TCalibrate_Analog c(Settings(pinger, hub.Port(), Mixed_Polls));
  const Calibration_Outcome o = c.Calibrate("127.0.0.1");
  EXPECT_EQ(o.result, Calibration_Result::Done);
  EXPECT_EQ(o.datagrams, 2);
  EXPECT_EQ(hub.Datagrams_Sent(), (std::vector<std::string>{Command, Command}));
  EXPECT_EQ(Calibration_Message(o), "");
}

TEST_F(Calibrate_Analog, answers_that_are_no_acknowledgement_end_after_three_tries) {
  const char* const answers[] = {"OK", " O.K.", "", "O.K", "o.k."};
  for (const char* answer : answers) {
    SCOPED_TRACE(std::string("answer \"") + answer + "\"");
    Fake_Hub silent_or_wrong;
    ASSERT_TRUE(silent_or_wrong.Started());
    silent_or_wrong.reply = [answer](int) { return std::string(answer); };
    TCalibrate_Analog c(Settings(pinger, silent_or_wrong.Port()));
    const Calibration_Outcome o = c.Calibrate("127.0.0.1");
    EXPECT_EQ(o.result, Calibration_Result::Not_Accepted);
    EXPECT_EQ(Calibration_Message(o), "Error!! Device not accept the Calibrate Command");
    EXPECT_EQ(silent_or_wrong.Datagrams_Sent().size(), 3u);
  }
}

TEST_F(Calibrate_Analog, an_acknowledgement_from_another_address_is_ignored) {
  hub.reply = [](int) { return std::string("O.K."); };
  hub.reply_from_other_address = true;
  TCalibrate_Analog c(Settings(pinger, hub.Port()));
  const Calibration_Outcome o = c.Calibrate("127.0.0.1");
  EXPECT_EQ(o.result, Calibration_Result::Not_Accepted);
  EXPECT_EQ(hub.Datagrams_Sent().size(), 3u);
  EXPECT_EQ(hub.replies_sent, 3);  // the answers did go out, from 127.0.0.2
}

TEST_F(Calibrate_Analog, only_the_first_four_characters_before_a_zero_byte_count) {
  const std::string answers[] = {std::string("O.K.\0garbage", 12), "O.K. done", std::string(9000, 'x').insert(0, "O.K.")};
  for (const std::string& answer : answers) {
    SCOPED_TRACE(answer.substr(0, 12));
    Fake_Hub h;
    ASSERT_TRUE(h.Started());
    h.reply = [answer](int) { return answer; };
    TCalibrate_Analog c(Settings(pinger, h.Port(), Answered_Polls));
    EXPECT_EQ(c.Calibrate("127.0.0.1").result, Calibration_Result::Done);
    EXPECT_EQ(h.Datagrams_Sent().size(), 1u);
  }
}

TEST_F(Calibrate_Analog, empty_and_odd_datagrams_are_ignored_by_the_read_handler) {
  TCalibrate_Analog c(Settings(pinger, hub.Port()));
  c.AnswerArrived = false;
  const plat::Udp_Datagram odd[] = {
      {"127.0.0.1", 5000, "", false},
      {"127.0.0.1", 5000, std::string("\0O.K.", 5), false},
      {"127.0.0.1", 5000, "O.", false},
  };
  for (const plat::Udp_Datagram& d : odd) c.UDPReadProc(d);
  EXPECT_FALSE(c.AnswerArrived);
}

TEST_F(Calibrate_Analog, the_command_goes_to_the_address_as_read_and_a_send_error_is_reported) {
  // Leading zeros are read as numbers: the echo goes to the rebuilt address.
  hub.reply = [](int) { return std::string("O.K."); };
  TCalibrate_Analog c(Settings(pinger, hub.Port(), Answered_Polls));
  EXPECT_EQ(c.Calibrate("127.000.000.001").result, Calibration_Result::Done);
  EXPECT_EQ(pinger.hosts.back(), "127.0.0.1");

  // Port 0 cannot be sent to: the system's reason follows text 5610.
  TCalibrate_Analog refused(Settings(pinger, 0));
  const Calibration_Outcome o = refused.Calibrate("127.0.0.1");
  EXPECT_EQ(o.result, Calibration_Result::Socket_Error);
  EXPECT_EQ(o.datagrams, 0);
  EXPECT_FALSE(o.reason.empty());
  EXPECT_EQ(Calibration_Message(o), "Error!! Device not accept the Calibrate Command\n" + o.reason);
}
