/* Declares chain_c; this header includes nothing, so the chain ends here. */
int chain_c(void);
