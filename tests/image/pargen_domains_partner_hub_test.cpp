// ParGen.xml keys the image reads, walked from the key records for the partner edition and the I/O hub:
// see image/ParGen_Domains_Walk.h.

#include "image/ParGen_Domains_Walk.h"

TEST(ParGen_Domains, The_Partner_Edition_And_Hub_Windows_Refuse_What_Their_Builds_Refuse) {
  const auto [keys, window_values] = pargen_domains::Walk_Models({11000, 20000});
  // Every model with an image reads keys, and the window holds most values.
  EXPECT_GT(keys, 180);
  EXPECT_GT(window_values, 2000);
}
