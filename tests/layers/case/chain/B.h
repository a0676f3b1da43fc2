/*
 * B's header pulls in C.h, the next link of the chain.
 */
#include "chain/C.h"
int chain_b(void);
