// Returns the constant 1 and reads or changes no state.
int first() { return 1; }
