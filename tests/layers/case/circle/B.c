/*
 * Defines circle_b, which returns 0 and calls nothing from another file.
 */
#include "circle/B.h"
int circle_b(void) { return 0; }
