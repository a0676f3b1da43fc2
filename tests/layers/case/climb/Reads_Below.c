// A window reads its own layer's header and a window header of the layer below.
#include "shell/Frame.h"
#include "platform/Window.h"
int arbolyn_reads_below(void) { return 0; }
