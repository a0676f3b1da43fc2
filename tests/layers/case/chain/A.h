// Three files that include one another in a line (A -> B -> C), no circle.
#include "chain/B.h"
int chain_a(void);
