/*
 * Defines chain_c, the end of the chain, which calls nothing.
 */
#include "chain/C.h"
int chain_c(void) { return 0; }
