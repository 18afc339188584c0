// Returns the constant 2 and reads or changes no state.
int second() { return 2; }
