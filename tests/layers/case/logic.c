/* A single function that returns 0, with no includes at all. */
int arbolyn_layer_case(void) { return 0; }
