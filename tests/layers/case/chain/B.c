/*
 * Defines chain_b as a call to chain_c; C.h also arrives through B.h.
 */
#include "chain/B.h"
#include "chain/C.h"
int chain_b(void) { return chain_c(); }
