// A window of the lower layer reads a header of the layer above it.
#include "iolink/Ports.h"
int arbolyn_asks_iolink(void) { return 0; }
