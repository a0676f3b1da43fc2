/*
 * Defines chain_a as a call to chain_b, which A.h makes visible by including B.h.
 */
#include "chain/A.h"
int chain_a(void) { return chain_b(); }
