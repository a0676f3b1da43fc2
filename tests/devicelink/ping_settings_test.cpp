// The ping settings of the update dialog and of the device list.

#include <gtest/gtest.h>

#include "devicelink/UGateway_Ping.h"

TEST(Gateway_Ping, settings_of_the_two_callers) {
  const Ping_Settings u = Update_Ping_Settings();
  EXPECT_EQ(u.replies_needed, 2);
  EXPECT_EQ(u.total_ms, 5000);
  EXPECT_EQ(u.request_ms, 400);
  EXPECT_EQ(u.max_requests, 0);
  const Ping_Settings d = Search_Ping_Settings();
  EXPECT_EQ(d.replies_needed, 1);
  EXPECT_EQ(d.total_ms, 10000);
  EXPECT_EQ(d.max_requests, 0);
}
