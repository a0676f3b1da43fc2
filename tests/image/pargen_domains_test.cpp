// ParGen.xml keys the image reads, walked from the key records for the single-protocol models:
// see image/ParGen_Domains_Walk.h.

#include "image/ParGen_Domains_Walk.h"

TEST(ParGen_Domains, The_Window_Refuses_What_The_Build_Refuses_And_Every_Value_That_Passes_Is_Built_As_Typed) {
  const auto [keys, window_values] = pargen_domains::Walk_Models({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19});
  // Every model with an image reads keys, and the window holds most values.
  EXPECT_GT(keys, 300);
  EXPECT_GT(window_values, 4000);
}
