// UDP socket with a listener thread, over the loopback address only.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Udp_Server.h"
#include "support/Test_Support.h"

namespace {

// Collects the datagrams handed over by the listener thread.
struct Inbox {
  // Guards got and is shared with the listener thread, which appends under it while the test
  // thread waits or reads.
  std::mutex m;
  std::condition_variable cv;
  std::vector<plat::Udp_Datagram> got;

  // The handler captures this, so the Inbox must outlive every server given it; each test declares
  // its Inbox before its server so it is destroyed after it.
  plat::Udp_Server::Handler Handler() {
    return [this](const plat::Udp_Datagram& d) {
      std::lock_guard<std::mutex> lock(m);
      got.push_back(d);
      cv.notify_all();
    };
  }
  // Returns false if the timeout passes before n datagrams are in; the predicate also covers
  // datagrams that came before the wait began.
  bool Wait_For(size_t n, int ms = testsupport::Hang_Guard_Ms) {
    std::unique_lock<std::mutex> lock(m);
    return cv.wait_for(lock, std::chrono::milliseconds(ms), [&] { return got.size() >= n; });
  }
};

}  // namespace

TEST(Udp_Server, hands_each_datagram_with_its_sender_to_the_handler) {
  Inbox inbox;
  plat::Udp_Server server;
  std::string error;
  // Port 0 lets the system choose a free port, which Bound_Port then reports.
  ASSERT_TRUE(server.Start(0, inbox.Handler(), true, "127.0.0.1", &error)) << error;
  ASSERT_NE(server.Bound_Port(), 0);
  ASSERT_TRUE(plat::Udp_Send_To("127.0.0.1", server.Bound_Port(), "first"));
  // Three bytes with a zero byte in the middle: the handed-over data must keep all three, not stop
  // at the zero.
  ASSERT_TRUE(plat::Udp_Send_To("127.0.0.1", server.Bound_Port(), std::string("a\0b", 3)));
  ASSERT_TRUE(inbox.Wait_For(2));
  EXPECT_EQ(inbox.got[0].sender, "127.0.0.1");
  EXPECT_NE(inbox.got[0].sender_port, 0);
  EXPECT_EQ(inbox.got[0].data, "first");
  EXPECT_EQ(inbox.got[1].data, std::string("a\0b", 3));
  EXPECT_FALSE(inbox.got[1].truncated);
}

TEST(Udp_Server, an_oversized_datagram_arrives_cut_and_marked) {
  Inbox inbox;
  plat::Udp_Server server;
  ASSERT_TRUE(server.Start(0, inbox.Handler(), false, "127.0.0.1"));
  // Max_Size + 100 bytes must arrive cut to Max_Size and marked truncated, while exactly Max_Size
  // bytes arrive whole.
  ASSERT_TRUE(plat::Udp_Send_To("127.0.0.1", server.Bound_Port(), std::string(plat::Udp_Server::Max_Size + 100, 'x')));
  ASSERT_TRUE(plat::Udp_Send_To("127.0.0.1", server.Bound_Port(), std::string(plat::Udp_Server::Max_Size, 'y')));
  ASSERT_TRUE(inbox.Wait_For(2));
  EXPECT_TRUE(inbox.got[0].truncated);
  EXPECT_EQ(inbox.got[0].data.size(), plat::Udp_Server::Max_Size);
  EXPECT_FALSE(inbox.got[1].truncated);
  EXPECT_EQ(inbox.got[1].data.size(), plat::Udp_Server::Max_Size);
}

TEST(Udp_Server, a_larger_read_size_takes_the_largest_datagram_whole) {
  Inbox inbox;
  plat::Udp_Server server;
  server.Set_Read_Size(plat::Udp_Server::Largest_Datagram);
  ASSERT_TRUE(server.Start(0, inbox.Handler(), false, "127.0.0.1"));
  std::string largest(plat::Udp_Server::Largest_Datagram, 'z');
  largest.back() = 'e';
  ASSERT_TRUE(plat::Udp_Send_To("127.0.0.1", server.Bound_Port(), largest));
  ASSERT_TRUE(inbox.Wait_For(1));
  EXPECT_FALSE(inbox.got[0].truncated);
  EXPECT_EQ(inbox.got[0].data, largest);
  // Set_Read_Size clamps its value: 0 becomes 1, and 1 << 20 (1048576) becomes Largest_Datagram.
  server.Set_Read_Size(0);
  EXPECT_EQ(server.Read_Size(), 1u);
  server.Set_Read_Size(1u << 20);
  EXPECT_EQ(server.Read_Size(), plat::Udp_Server::Largest_Datagram);
}

TEST(Udp_Server, a_port_in_use_cannot_be_bound_and_says_so) {
  Inbox inbox;
  plat::Udp_Server first, second;
  ASSERT_TRUE(first.Start(0, inbox.Handler(), false, "127.0.0.1"));
  std::string error;
  EXPECT_FALSE(second.Start(first.Bound_Port(), inbox.Handler(), false, "127.0.0.1", &error));
  // The refusal message names the port that was already taken.
  EXPECT_NE(error.find(std::to_string(first.Bound_Port())), std::string::npos) << error;
  EXPECT_FALSE(second.Active());
  std::string bad;
  // An address string that cannot be parsed also fails with a reason.
  EXPECT_FALSE(second.Start(0, inbox.Handler(), false, "not an address", &bad));
  EXPECT_FALSE(bad.empty());
}

TEST(Udp_Server, after_stop_nothing_more_is_handed_over_and_the_port_is_free_again) {
  Inbox inbox;
  plat::Udp_Server server;
  ASSERT_TRUE(server.Start(0, inbox.Handler(), false, "127.0.0.1"));
  const uint16_t port = server.Bound_Port();
  ASSERT_TRUE(plat::Udp_Send_To("127.0.0.1", port, "one"));
  ASSERT_TRUE(inbox.Wait_For(1));
  server.Stop();
  EXPECT_FALSE(server.Active());
  // The result is ignored: nothing listens on the port any more, so the datagram may simply be
  // dropped.
  plat::Udp_Send_To("127.0.0.1", port, "late");
  // The same port can be taken again, and the server sends from it.
  Inbox other;
  plat::Udp_Server again;
  ASSERT_TRUE(again.Start(port, other.Handler(), false, "127.0.0.1"));
  // A stopped server can be started again, here on a fresh port.
  ASSERT_TRUE(server.Start(0, inbox.Handler(), false, "127.0.0.1"));
  ASSERT_TRUE(server.Send("127.0.0.1", port, "reply"));
  ASSERT_TRUE(other.Wait_For(1));
  // The reply's sender port is the server's bound port, so Send goes out from the listening
  // socket.
  EXPECT_EQ(other.got[0].sender_port, server.Bound_Port());
  // By now "late" is long dropped: the stopped server handed over nothing more.
  std::lock_guard<std::mutex> lock(inbox.m);
  // Still one: "late" was never handed over after Stop.
  EXPECT_EQ(inbox.got.size(), 1u);
}
