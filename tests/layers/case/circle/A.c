/*
 * Defines circle_a as a call to circle_b, through the B.h include.
 */
#include "circle/A.h"
#include "circle/B.h"
int circle_a(void) { return circle_b(); }
