#!/usr/bin/env bash
# Configures and builds into build/<kind> (kind: tests, app, or sanitize: the tests under
# AddressSanitizer and UndefinedBehaviorSanitizer).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
kind=${1:-tests}
dir="$root/build/$kind"
case "$kind" in
  app) args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNEL_BUILD_TESTS=OFF) ;;
  sanitize) args=(-DCMAKE_BUILD_TYPE=Debug -DVARNEL_BUILD_TESTS=ON -DVARNEL_SANITIZE=ON) ;;
  *) args=(-DCMAKE_BUILD_TYPE=Debug -DVARNEL_BUILD_TESTS=ON) ;;
esac
cmake -S "$root" -B "$dir" -G Ninja "${args[@]}" >/dev/null
if [[ "$kind" == app ]]; then
  # Only what the program links: libraries nothing uses yet are not compiled for a run.
  cmake --build "$dir" --parallel "$(nproc)" --target varnel
else
  cmake --build "$dir" --parallel "$(nproc)"
fi
