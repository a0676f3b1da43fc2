/* Declares circle_c; this header includes nothing, so the circle closes in C.c. */
int circle_c(void);
