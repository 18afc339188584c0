#!/usr/bin/env bash
# Times what a new two-core CI machine pays: a clean configure and build with the compiler cache off,
# then the whole suite, and names the targets that cost the most compile time.
#   scripts/build-time.sh [build folder, default build/time]    CORES=0,1 picks the cores.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build/time}
cores=${CORES:-0,1}
jobs=$(($(tr -cd , <<<"$cores" | wc -c) + 1))
export CCACHE_DISABLE=1
pin=(taskset -c "$cores")

seconds() { date +%s.%N; }
elapsed() { awk -v a="$1" -v b="$2" 'BEGIN { s = b - a; printf "%d:%04.1f (%.1f s)", s / 60, s - int(s / 60) * 60, s }'; }

rm -rf "$dir"
echo "load before: $(uptime)"
t0=$(seconds)
"${pin[@]}" cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVARNEL_BUILD_TESTS=ON >/dev/null
t1=$(seconds)
"${pin[@]}" cmake --build "$dir" --parallel "$jobs" >"$dir/build-time.log" 2>&1 ||
  { tail -40 "$dir/build-time.log"; exit 1; }
t2=$(seconds)
echo "load after build: $(uptime)"
suite=0
(cd "$dir" && "${pin[@]}" ctest --parallel "$jobs" --output-on-failure >"$dir/suite-time.log" 2>&1) || suite=$?
t3=$(seconds)
echo "load after suite: $(uptime)"

echo "configure:       $(elapsed "$t0" "$t1")"
echo "build:           $(elapsed "$t1" "$t2")"
echo "suite:           $(elapsed "$t2" "$t3")$( ((suite)) && echo "  FAILED, see $dir/suite-time.log")"
echo "build and suite: $(elapsed "$t0" "$t3")"

# Ninja's log has one line per output (start and end in ms); an object belongs to the target whose
# CMakeFiles/<target>.dir folder holds it. Outputs of one command share their times, so count them once.
echo "ten most expensive targets (summed compile and link time):"
awk -F'\t' '!/^#/ {
    target = $4
    if (match(target, /CMakeFiles\/[^\/]+\.dir\//)) target = substr(target, RSTART + 11, RLENGTH - 16)
    key = target SUBSEP $1 SUBSEP $2
    if (!(key in seen)) { seen[key] = 1; cost[target] += ($2 - $1) / 1000; count[target]++ }
  }
  END { for (t in cost) printf "%10.1f s  %4d steps  %s\n", cost[t], count[t], t }' "$dir/.ninja_log" |
  sort -rn | sed -n 1,10p
exit "$suite"
