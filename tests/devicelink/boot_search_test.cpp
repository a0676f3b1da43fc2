// Boot beacons: which datagrams count, the MAC text, one device per address,
// and the hand-over from the listener thread.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "devicelink/UBoot_Search.h"

TEST(Boot_Beacon, which_datagrams_count_and_the_mac_they_give) {
  struct Case {
    std::string data;
    int model;
    bool accepted;
    std::string mac;
  } cases[] = {
      {"BOOT_IMXRT", 10000, false, ""},                       // 10 bytes: too short
      {"BOOT_IMXRT ", 10000, true, ""},                       // 11 bytes: listed, no MAC
      {"BOOT_IMXRT MAC=00:1A:2B:3C:4D:5E", 10000, true, "00-1A-2B-3C-4D-5E"},
      {"BOOT_IMXRTMAC=00:1A:2B:3C:4D:5E;v=1.2", 12, true, "00-1A-2B-3C-4D-5E"},
      {"BOOT_IMXRT xx MAC=ab:cd", 10000, true, "ab-cd"},      // fewer than 17 characters
      {"BOOT_IMXRT MAC=1234", 10000, true, "1234"},           // "MAC=" four characters before the end
      {"BOOT_IMXRT MAC=  00:11:22:33 \r\n", 10000, true, "00-11-22-33"},
      {"BOOT_IMXRT MAC=11:11 MAC=22:22", 10000, true, "11-11 MAC=22-22"},  // first "MAC=" counts
      {"BOOT_STM32 MAC=00:1A:2B:3C:4D:5E", 20000, true, "00-1A-2B-3C-4D-5E"},
      {"BOOT_STM32 MAC=00:1A:2B:3C:4D:5E", 10000, false, ""}, // other family in an X build
      {"BOOT_IMXRT MAC=00:1A:2B:3C:4D:5E", 20000, false, ""}, // other family in a hub build
      {"boot_IMXRT MAC=00:1A:2B:3C:4D:5E", 10000, false, ""}, // prefix compared exactly
      {"BOOT-IMXRT MAC=00:1A:2B:3C:4D:5E", 10000, false, ""},
      {"BOOT_imxrt MAC=00:1A:2B:3C:4D:5E", 10000, false, ""},
      {"", 10000, false, ""},
      {std::string("BOOT_IMXRT MAC=00:1A") + '\x01' + "2B:3C", 10000, true, "00-1A"},  // cut at a control byte
      {"BOOT_IMXRT MAC=001A2B3C4D5E\r\nX=1", 10000, true, "001A2B3C4D5E"},          // 12 digits, then CR LF
      {"BOOT_IMXRT MAC=00:1A:2B:3C:4D:5E\x7F", 10000, true, "00-1A-2B-3C-4D-5E"},
      {"BOOT_IMXRT MAC=001A2B3C4D5E\r\n\xC3\xA9", 10000, true, "001A2B3C4D5E"},   // after the cut: not the MAC
      {"BOOT_IMXRT MAC=\r\n00:1A:2B:3C:4D:5E", 10000, true, ""},
      {"BOOT_IMXRT MAC=00\xFF\r\n", 10000, false, ""},                              // not ASCII before the cut
      {"BOOT_IMXRT MAC=00:1A:2B:\xC3\xA9", 10000, false, ""},  // not plain ASCII
      {"BOOT_IMXRT MAC=00:1A:2B:3C:4D:5E;" + std::string(2015 - 33, 'x'), 10000, true, "00-1A-2B-3C-4D-5E"},  // 2015 bytes
      {"BOOT_IMXRT " + std::string(Max_Beacon_Size - 11, 'x'), 10000, true, ""},
      {"BOOT_IMXRT " + std::string(Max_Beacon_Size - 10, 'x'), 10000, false, ""},  // oversized
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data.substr(0, 40));
    std::string mac = "old";
    EXPECT_EQ(Parse_Boot_Beacon(c.data, c.model, mac), c.accepted);
    if (c.accepted) {
      EXPECT_EQ(mac, c.mac);
    }
  }
}

TEST(Boot_Beacon, tag_per_model) {
  EXPECT_EQ(Boot_Tag(20000), "STM32");
  for (int m : {0, 12, 10000, 11000}) EXPECT_EQ(Boot_Tag(m), "IMXRT") << m;
}

TEST(Boot_Device_List, one_device_per_sender_address) {
  TDevice_List list;
  EXPECT_TRUE(list.Add("192.168.2.10", "00-01"));
  EXPECT_FALSE(list.Add("192.168.2.10", "99-99"));  // same address, other MAC: dropped
  EXPECT_TRUE(list.Add("192.168.2.11", "00-01"));   // same MAC, other address: a second device
  ASSERT_EQ(list.Count(), 2u);
  EXPECT_EQ(list[0].IPAdd, "192.168.2.10");
  EXPECT_EQ(list[0].MACAdd, "00-01");
  EXPECT_EQ(list[1].IPAdd, "192.168.2.11");
  EXPECT_TRUE(list.FindIPAdd("192.168.2.11"));
  EXPECT_FALSE(list.FindIPAdd("192.168.2.1"));
  list.Clear();
  EXPECT_EQ(list.Count(), 0u);
}

TEST(Boot_Hand_Over, pairs_cross_threads_in_order_and_a_flood_is_bounded) {
  Beacon_Hand_Over h;
  std::thread t([&] {
    for (int i = 0; i < 10; ++i) h.Push("10.0.0." + std::to_string(i), "m" + std::to_string(i));
  });
  t.join();
  auto got = h.Take_All();
  ASSERT_EQ(got.size(), 10u);
  EXPECT_EQ(got[0].first, "10.0.0.0");
  EXPECT_EQ(got[9].second, "m9");
  EXPECT_TRUE(h.Take_All().empty());
  for (int i = 0; i < 4; ++i) EXPECT_EQ(h.Push("a", "b", 3), i < 3);
  EXPECT_EQ(h.Take_All().size(), 3u);
}
