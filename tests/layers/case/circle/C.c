/*
 * Defines circle_c as a call to circle_a, closing the circle at A.
 */
#include "circle/C.h"
#include "circle/A.h"
int circle_c(void) { return circle_a(); }
