// ICMP echo over a socket. Traffic goes to the loopback address only.

#include <gtest/gtest.h>

#include <string>

#include "platform/Icmp_Echo.h"

TEST(Icmp_Echo, the_payload_is_the_24_letters) {
  EXPECT_EQ(std::string(plat::Echo_Payload), "abcdefghijklmnopqrstuvwa");
  EXPECT_EQ(std::string(plat::Echo_Payload).size(), 24u);
  EXPECT_EQ(plat::Echo_Timeout_Ms, 400);
}

TEST(Icmp_Echo, loopback_answers) {
  const plat::Echo_Result r = plat::Icmp_Echo("127.0.0.1", 400);
  if (r.status == plat::Echo_Status::Error && r.error.rfind("no ICMP socket", 0) == 0)
    GTEST_SKIP() << "this machine allows no ICMP socket: " << r.error;
  EXPECT_EQ(r.status, plat::Echo_Status::Reply) << r.error;
  // Leading zeros in an octet name the same address.
  EXPECT_EQ(plat::Icmp_Echo("127.000.000.001", 400).status, plat::Echo_Status::Reply);
}

TEST(Icmp_Echo, texts_that_are_no_address_give_an_error_without_any_traffic) {
  for (const char* text : {"", "localhost", "127.0.0", "127.0.0.1.", "127.0.0.256", " 127.0.0.1",
                                  "127.0.0.1 ", "127..0.1", "1270.0.0.1", "-1.0.0.1", "0x7f.0.0.1"}) {
    // A request sent for any of them would be answered (a reply) or wait for
    // the whole time-out, which is far beyond the test command's limit.
    const plat::Echo_Result r = plat::Icmp_Echo(text, 3600 * 1000);
    EXPECT_EQ(r.status, plat::Echo_Status::Error) << text;
    EXPECT_FALSE(r.error.empty()) << text;
  }
}

TEST(Icmp_Echo, dotted_address_check) {
  struct Case {
    const char* text;
    bool ok;
  } cases[] = {{"192.168.2.205", true}, {"0.0.0.0", true},    {"255.255.255.255", true}, {"010.1.1.1", true},
               {"256.1.1.1", false},    {"1.2.3", false},      {"1.2.3.4.5", false},      {"1.2.3.a", false},
               {"1.2.3.", false},       {".1.2.3", false},     {"1 .2.3.4", false},       {"", false}};
  for (const Case& c : cases) EXPECT_EQ(plat::Is_Dotted_IPv4(c.text), c.ok) << c.text;
}
