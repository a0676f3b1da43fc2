// Reads the header of a window.
#include "platform/Window.h"
int arbolyn_reads_window(void) { return 0; }
