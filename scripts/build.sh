#!/usr/bin/env bash
# build.sh [kind] [target…]
# Configures and builds into build/<kind> (kind: tests, app, or sanitize: the tests under
# AddressSanitizer and UndefinedBehaviorSanitizer). For app, the targets named after the kind are
# built in the same run as the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
kind=${1:-tests}
dir="$root/build/$kind"
case "$kind" in
  app) args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNEL_BUILD_TESTS=OFF) ;;
  sanitize) args=(-DCMAKE_BUILD_TYPE=Debug -DVARNEL_BUILD_TESTS=ON -DVARNEL_SANITIZE=ON) ;;
  *) args=(-DCMAKE_BUILD_TYPE=Debug -DVARNEL_BUILD_TESTS=ON) ;;
esac
# A configured tree is configured again only when it has no cache or build file yet, or was
# configured with other settings: Ninja itself runs CMake again when a CMake file changed, so a
# configure on every start only repeated its 30 to 50 s of work for nothing.
stamp="$dir/varnel-configure-args"
wanted="$root ${args[*]}"
if [[ ! -f "$dir/CMakeCache.txt" || ! -f "$dir/build.ninja" || "$(cat "$stamp" 2>/dev/null)" != "$wanted" ]]; then
  rm -f "$stamp"
  cmake -S "$root" -B "$dir" -G Ninja "${args[@]}" >/dev/null
  printf '%s' "$wanted" >"$stamp"
fi
if [[ "$kind" == app ]]; then
  # Only what the program links: libraries nothing uses yet are not compiled for a run.
  cmake --build "$dir" --parallel "$(nproc)" --target varnel "${@:2}"
else
  cmake --build "$dir" --parallel "$(nproc)"
fi
