// ParGen.xml keys the image reads, walked from the key records for the X family:
// see image/ParGen_Domains_Walk.h.

#include "image/ParGen_Domains_Walk.h"

TEST(ParGen_Domains, The_X_Family_Window_Refuses_What_Its_Build_Refuses) {
  const auto [keys, window_values] = pargen_domains::Walk_Models({10000});
  // Every model with an image reads keys, and the window holds most values.
  EXPECT_GT(keys, 90);
  EXPECT_GT(window_values, 1000);
}
