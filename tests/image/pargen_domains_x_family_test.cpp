// ParGen.xml keys the image reads, walked from the key records for the X family,
// in 3 parts side by side: see image/ParGen_Domains_Walk.h.

#include "image/ParGen_Domains_Walk.h"

namespace {

PARGEN_DOMAINS_WALK(X_Family, 3, 90, 10000);

}  // namespace
