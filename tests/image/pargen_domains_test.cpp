// ParGen.xml keys the image reads, walked from the key records for the single-protocol models,
// in 2 parts side by side: see image/ParGen_Domains_Walk.h.

#include "image/ParGen_Domains_Walk.h"

namespace {

PARGEN_DOMAINS_WALK(Single_Protocol_Models, 2, 300, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17,
                    18, 19);

}  // namespace
