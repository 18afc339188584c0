#!/usr/bin/env bash
# Installs what is missing, builds everything with the tests and runs the whole suite.
#   --sanitize  builds and runs the suite in its own tree under AddressSanitizer and
#               UndefinedBehaviorSanitizer; any report fails the test binary that made it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/check-tools.sh"
kind=tests
if [[ "${1:-}" == --sanitize ]]; then
  kind=sanitize
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:strict_init_order=1:detect_stack_use_after_return=1}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
  export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/scripts/lsan.supp}
fi
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$kind"
cd "$root/build/$kind"
ctest --output-on-failure --parallel "$(nproc)"
