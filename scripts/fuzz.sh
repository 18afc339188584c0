#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build/fuzz and runs each for the given seconds
# (default 60), printing executions and findings per target. Each target starts from its seeds in
# fuzz/corpus/<name>/ and grows a working corpus in build/fuzz/corpus/<name>/; a finding is saved in
# build/fuzz/findings/<name>/ and reproduces with: build/fuzz/fuzz/varnel_fuzz_<name> <file>
# Usage: scripts/fuzz.sh [seconds] [name...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift || true
dir="$root/build/fuzz"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DVARNEL_BUILD_TESTS=OFF -DVARNEL_FUZZ=ON >/dev/null
cmake --build "$dir" --target varnel_fuzz --parallel 4

if (($#)); then
  names=("$@")
else
  names=()
  for source in "$root"/fuzz/*.cpp; do
    names+=("$(basename "$source" .cpp)")
  done
fi

# Leaks are not what these runs look for: Qt keeps some allocations until exit on purpose.
export ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1
failed=0
printf '%-22s %12s %9s\n' target executions findings
for name in "${names[@]}"; do
  corpus="$dir/corpus/$name" findings="$dir/findings/$name" log="$dir/logs/$name.log"
  rm -rf "$findings"
  mkdir -p "$corpus" "$findings" "$(dirname "$log")"
  status=0
  "$dir/fuzz/varnel_fuzz_$name" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$findings/" "$corpus" "$root/fuzz/corpus/$name" >"$log" 2>&1 || status=$?
  runs=$(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -oE '[0-9]+$' || true)
  found=$(find "$findings" -type f | wc -l)
  printf '%-22s %12s %9s\n' "$name" "${runs:-?}" "$found"
  if ((status != 0 || found != 0)); then
    failed=1
    echo "  see $log and $findings/" >&2
  fi
done
exit $failed
