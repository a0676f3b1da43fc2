// Reads a header of a logic library it does not link.
#include "image/Image.h"
int arbolyn_reads_image(void) { return 0; }
