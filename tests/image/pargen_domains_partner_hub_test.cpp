// ParGen.xml keys the image reads, walked from the key records for the partner edition and the I/O hub,
// in 4 parts side by side: see image/ParGen_Domains_Walk.h.

#include "image/ParGen_Domains_Walk.h"

namespace {

PARGEN_DOMAINS_WALK(Partner_Edition_And_Hub, 4, 180, 11000, 20000);

}  // namespace
