// Reads a header of the layer it links.
#include "shell/Frame.h"
int arbolyn_reads_shell(void) { return 0; }
