#pragma once
// The host program, run from App's library: the one name the library gives the program.

namespace varnel::host {

// Runs the program with the process's arguments; returns its exit code.
int runProgram(int argc, char** argv);

} // namespace varnel::host
