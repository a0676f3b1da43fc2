/*
 * B's header includes C.h, carrying the circle on to C.
 */
#include "circle/C.h"
int circle_b(void);
