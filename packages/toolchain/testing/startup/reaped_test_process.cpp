// These tests start real children, pseudo-terminals and process groups; run them under the reaper so
// that orphans are reaped at once and nothing outlives the test binary unnoticed.

#include "toolchain/testing/child_reaper.h"

namespace {
const bool reaped = (varnel::toolchain::testing::runUnderChildReaper(), true);
}
