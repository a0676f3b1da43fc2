// One of three files that include each other in a circle (A -> B -> C -> A);
// each header counts as one file with the source beside it.
int circle_a(void);
