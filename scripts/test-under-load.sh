#!/usr/bin/env bash
# Runs the whole test suite as a busy or small CI machine would (not part of CI): three times in a
# shuffled order while stress-ng keeps every core busy, then once confined to two cores. Prints each
# run's failures and wall time, and fails when any run had a failure.
#   --runs N   the number of shuffled runs under load (3); run k shuffles with seed k
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=3
while (($#)); do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    *) echo "usage: $0 [--runs N]" >&2; exit 2 ;;
  esac
done

# A developer's tool, not something the build or the tests need, so it is not in packages.txt.
if ! command -v stress-ng >/dev/null 2>&1; then
  sudo_cmd=()
  [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends stress-ng
fi
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" tests
cd "$root/build/tests"
cores=$(nproc)
logs="$root/build/tests/Testing/under-load"
mkdir -p "$logs"

stress_pid=
stop_stress() {
  if [[ -n "$stress_pid" ]]; then
    kill "$stress_pid" 2>/dev/null || true
    wait "$stress_pid" 2>/dev/null || true
    stress_pid=
  fi
}
trap stop_stress EXIT

failed_runs=0
summary=()
# Runs CTest with the given prefix command and environment; records the wall time and the failures.
run_suite() {
  local label=$1 log=$2
  shift 2
  local start end status=0
  start=$(date +%s)
  "$@" >"$log" 2>&1 || status=$?
  end=$(date +%s)
  local failures
  failures=$(sed -n '/The following tests FAILED:/,$p' "$log" | grep -E '^\s+[0-9]+ - ' | sed -E 's/^\s+[0-9]+ - //' || true)
  local line="$label: $((end - start)) s wall, load average $(cut -d' ' -f1-3 /proc/loadavg)"
  if ((status)) || [[ -n "$failures" ]]; then
    failed_runs=$((failed_runs + 1))
    line+=", FAILED (log: $log)"
    [[ -n "$failures" ]] && line+=$'\n'"$(sed 's/^/    /' <<<"$failures")"
  else
    line+=", no failure"
  fi
  echo "$line"
  summary+=("$line")
}

stress-ng --cpu "$cores" --quiet &
stress_pid=$!
for ((run = 1; run <= runs; run++)); do
  run_suite "shuffled run $run of $runs (seed $run) under stress-ng --cpu $cores" "$logs/shuffled-$run.log" \
    env GTEST_SHUFFLE=1 GTEST_RANDOM_SEED="$run" ctest --output-on-failure --parallel "$cores"
done
stop_stress

run_suite "run on two cores (taskset -c 0,1)" "$logs/two-cores.log" \
  taskset -c 0,1 ctest --output-on-failure --parallel 2

echo
echo "Summary:"
printf '  %s\n' "${summary[@]}"
((failed_runs == 0))
