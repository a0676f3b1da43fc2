// The ping of a gateway: how many requests, when it stops, and what it
// reports. A fake pinger answers from a script.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>
#include <string>
#include <utility>
#include <vector>

#include "platform/Gateway_Ping.h"
#include "support/Test_Support.h"

namespace {

using plat::Echo_Status;
using plat::Ping_Gateway;
using plat::Ping_Outcome;
using plat::Ping_Settings;

// Two replies or 5 s, as before an update.
const Ping_Settings Two_Replies{2, 5000, plat::Echo_Timeout_Ms, 10};

// Answers the requests from a list; after its end it repeats the last entry.
// Its clock moves only when it answers: each request takes `request_ms` of
// that clock's time, so the time bound is met on an event, whatever the load.
struct Scripted {
  explicit Scripted(std::vector<Echo_Status> a) : answers(std::move(a)) {}
  std::vector<Echo_Status> answers;
  std::vector<std::string> hosts;
  int request_ms = 30;
  std::atomic<long long> now_ms{0};
  plat::Pinger Pinger() {
    return [this](const std::string& host, int) {
      hosts.push_back(host);
      now_ms += request_ms;
      const size_t i = std::min(hosts.size() - 1, answers.size() - 1);
      plat::Echo_Result r;
      r.status = answers[i];
      if (r.status == Echo_Status::Error) r.error = "bad address";
      return r;
    };
  }
  std::function<std::chrono::steady_clock::time_point()> Clock() {
    return [this] { return std::chrono::steady_clock::time_point(std::chrono::milliseconds(now_ms.load())); };
  }
};

}  // namespace

TEST(Gateway_Ping, stops_at_the_needed_replies_or_the_time_bound) {
  struct Case {
    const char* name;
    std::vector<Echo_Status> answers;
    int replies_needed;
    bool ok;
    int ping_res;
    int requests;  // 4: ran until the bound (and kept asking after a missing reply)
  } cases[] = {
      {"two replies in a row", {Echo_Status::Reply}, 2, true, 1, 2},
      {"one reply is enough from the list", {Echo_Status::Reply}, 1, true, 1, 1},
      {"silent then two replies", {Echo_Status::No_Reply, Echo_Status::Reply, Echo_Status::Reply}, 2, true, 1, 3},
      {"first echo only, then silent", {Echo_Status::Reply, Echo_Status::No_Reply}, 2, false, 2, 4},
      {"never answers", {Echo_Status::No_Reply}, 2, false, 2, 4},
      {"a reply as the bound passes", {Echo_Status::No_Reply, Echo_Status::No_Reply, Echo_Status::No_Reply, Echo_Status::Reply}, 2, true, 1, 4},
      {"silent twice, then a reply", {Echo_Status::No_Reply, Echo_Status::No_Reply, Echo_Status::Reply}, 1, true, 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scripted s(c.answers);
    // 100 ms on the script's clock: three requests of 30 ms fit, the fourth
    // passes the bound.
    Ping_Settings settings{c.replies_needed, 100, 400, 1};
    settings.clock = s.Clock();
    const Ping_Outcome o = Ping_Gateway("10.1.2.3", s.Pinger(), settings);
    EXPECT_EQ(o.ok, c.ok);
    EXPECT_EQ(o.ping_res, c.ping_res);
    EXPECT_FALSE(o.error);
    EXPECT_EQ(o.requests, c.requests);
    EXPECT_EQ(s.hosts.size(), static_cast<size_t>(c.requests));
    EXPECT_EQ(s.hosts.front(), "10.1.2.3");
  }
}

TEST(Gateway_Ping, an_error_ends_the_ping_and_keeps_the_last_status) {
  Scripted s({Echo_Status::No_Reply, Echo_Status::Error});
  const Ping_Outcome o = Ping_Gateway("10.1.2.3", s.Pinger(), {2, 5000, 400, 1});
  EXPECT_FALSE(o.ok);
  EXPECT_TRUE(o.error);
  EXPECT_EQ(o.error_text, "bad address");
  EXPECT_EQ(o.ping_res, 2);
  EXPECT_EQ(o.requests, 2);

  Scripted first({Echo_Status::Error});
  const Ping_Outcome o2 = Ping_Gateway("x", first.Pinger(), Two_Replies);
  EXPECT_TRUE(o2.error);
  EXPECT_EQ(o2.ping_res, 0);

  // A pinger that throws counts as an error too.
  const Ping_Outcome o3 = Ping_Gateway("x", [](const std::string&, int) -> plat::Echo_Result {
    throw std::runtime_error("socket gone");
  }, Two_Replies);
  EXPECT_TRUE(o3.error);
  EXPECT_EQ(o3.error_text, "socket gone");
  EXPECT_FALSE(o.no_socket);
  EXPECT_FALSE(o3.no_socket);

  // No ICMP socket on this system: the outcome says so, with the reason.
  const Ping_Outcome o4 = Ping_Gateway("10.1.2.3", [](const std::string&, int) {
    return plat::Echo_Result{Echo_Status::Error, "no ICMP socket: Operation not permitted", true};
  }, Two_Replies);
  EXPECT_TRUE(o4.error);
  EXPECT_TRUE(o4.no_socket);
  EXPECT_EQ(o4.error_text, "no ICMP socket: Operation not permitted");
  EXPECT_EQ(No_Socket_Line(o4), "\nThe ping could not start: no ICMP socket: Operation not permitted");
  EXPECT_EQ(No_Socket_Line(o3), "");  // another error: the window's own text says it all
  EXPECT_EQ(o4.ping_res, 0);
  EXPECT_EQ(o4.requests, 1);
}

TEST(Gateway_Ping, the_window_stays_live_while_a_request_waits) {
  // The request is answered only once the window has been served three times.
  std::atomic<int> idle_calls {0};
  const plat::Pinger pinger = [&](const std::string&, int) {
    testsupport::Wait_Until([&] { return idle_calls.load() >= 3; });
    return plat::Echo_Result {Echo_Status::Reply, {}};
  };
  const Ping_Outcome o =
      Ping_Gateway("10.1.2.3", pinger, {1, testsupport::Hang_Guard_Ms, 400, 10}, [&] { ++idle_calls; });
  EXPECT_TRUE(o.ok);
  EXPECT_GE(idle_calls.load(), 3);
}

TEST(Gateway_Ping, a_request_limit_ends_the_ping_before_the_time_bound) {
  struct Case {
    const char* name;
    std::vector<Echo_Status> answers;
    int max_requests;
    bool ok;
    int ping_res;
    int requests;
  } cases[] = {
      {"one request, answered", {Echo_Status::Reply}, 1, true, 1, 1},
      {"one request, silent", {Echo_Status::No_Reply}, 1, false, 2, 1},
      {"two requests, the second answered", {Echo_Status::No_Reply, Echo_Status::Reply}, 2, true, 1, 2},
      {"three requests, all silent", {Echo_Status::No_Reply}, 3, false, 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scripted s(c.answers);
    Ping_Settings settings{1, 60000, 400, 1};
    settings.max_requests = c.max_requests;
    const Ping_Outcome o = Ping_Gateway("10.1.2.3", s.Pinger(), settings);
    EXPECT_EQ(o.ok, c.ok);
    EXPECT_EQ(o.ping_res, c.ping_res);
    EXPECT_EQ(o.requests, c.requests);
    EXPECT_EQ(s.hosts.size(), static_cast<size_t>(c.requests));
  }
}

TEST(Gateway_Ping, loopback_answers_the_real_pinger) {
  const Ping_Outcome o = Ping_Gateway("127.0.0.1", plat::Icmp_Echo, {2, testsupport::Hang_Guard_Ms, plat::Echo_Timeout_Ms, 10});
  if (o.no_socket) GTEST_SKIP() << o.error_text;
  EXPECT_TRUE(o.ok) << o.error_text;
  EXPECT_EQ(o.requests, 2);
}
