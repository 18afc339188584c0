#pragma once
// Test binaries that start real children run under a small reaper: the binary forks before main, the
// parent becomes the subreaper of everything the tests start and reaps orphans at once (the init of a
// container may never do so, and an unreaped zombie still counts as a member of its process group).
// When the tests end, anything still running is killed, reported and fails the run.

namespace varnel::toolchain::testing {

// Call from a static initialiser of the test binary. Returns in the process that runs the tests.
void runUnderChildReaper();

} // namespace varnel::toolchain::testing
