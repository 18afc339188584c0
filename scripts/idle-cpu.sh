#!/usr/bin/env bash
# idle-cpu.sh <program> <fake service executable> [seconds]
#
# The program's CPU use at rest: started by scripts/run-program.sh (the run command's launcher) on a
# virtual display with throw-away HOME and XDG folders, signed in with the stand-in service's seeded
# administrator (keys typed into the real window), a small git folder opened in the workbench, then
# left alone. Prints the CPU time its processes (the program and the web engine's helpers) used over
# the next `seconds` (default 10) as a share of one core, as a scripts/bench.sh row.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [[ $# -lt 2 ]]; then
  echo "usage: idle-cpu.sh <program> <fake service executable> [seconds]" >&2
  exit 2
fi
program=$(realpath "$1")
fake=$(realpath "$2")
seconds=${3:-10}
limit=${VARNEL_IDLE_LIMIT:-180}

if [[ -z "${VARNEL_IDLE_DISPLAY:-}" ]]; then
  unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS
  export VARNEL_IDLE_DISPLAY=1
  exec xvfb-run -a -s "-screen 0 1920x1200x24" bash "$0" "$@"
fi

work=$(mktemp -d)
chmod 700 "$work"
run_pid=
cleanup() {
  if [[ -n "$run_pid" ]] && kill -0 "$run_pid" 2>/dev/null; then
    kill -- -"$run_pid" 2>/dev/null || true
    wait "$run_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "idle-cpu: $*" >&2
  [[ -f "$work/run.log" ]] && tail -n 40 "$work/run.log" >&2
  exit 1
}

export HOME="$work/home"
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state" XDG_CACHE_HOME="$work/cache"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_STATE_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset VARNEL_API_BASE QT_QPA_PLATFORM VARNEL_THROWAWAY_KEYRING
export VARNEL_FAKE_PORT=0
export VARNEL_FAKE_SEED="$root/fake_service/dev_seed.json"
folder="$work/가게 앱"
mkdir -p "$folder/lib"
echo "# 가게 앱" >"$folder/README.md"
printf '사과\n배\n' >"$folder/lib/shop.txt"
git -C "$folder" init -q
git -C "$folder" add .
git -C "$folder" -c user.name=bench -c user.email=bench@example.test commit -q -m start

set -m
bash "$root/scripts/run-program.sh" "$program" "$fake" "$folder" >"$work/run.log" 2>&1 &
run_pid=$!
set +m

wait_for() {
  local what=$1 deadline=$((SECONDS + limit))
  shift
  until "$@"; do
    kill -0 "$run_pid" 2>/dev/null || fail "the program ended while waiting for $what"
    ((SECONDS < deadline)) || fail "no $what within ${limit} s"
    sleep 0.2
  done
}
service_address() {
  address=$(sed -n 's|.*listening on \(http://127\.0\.0\.1:[0-9]*/\).*|\1|p' "$work/run.log" | head -n 1)
  [[ -n "$address" ]]
}
wait_for "address of the stand-in service" service_address
program_window() {
  program_pid=$(pgrep -n -x varnel -g "$run_pid" 2>/dev/null) || return 1
  window=$(xdotool search --onlyvisible --pid "$program_pid" --name "Varnel" 2>/dev/null | head -n 1) || true
  [[ -n "$window" ]]
}
wait_for "window of the program" program_window
sign_in_started() {
  python3 - "$address" <<'PY'
import json, sys, urllib.request
with urllib.request.urlopen(sys.argv[1] + "__fake/requests", timeout=5) as reply:
    sys.exit(0 if any(e["path"] == "/customerDesktopAuth/startEmail" for e in json.load(reply)) else 1)
PY
}
type_address() {
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key --window "$window" --clearmodifiers Tab
  xdotool key --window "$window" --clearmodifiers ctrl+a
  xdotool type --window "$window" --delay 20 admin@example.test
  xdotool key --window "$window" --clearmodifiers Return
  for _ in $(seq 15); do
    sign_in_started 2>/dev/null && return 0
    sleep 0.2
  done
  return 1
}
wait_for "sign-in at the stand-in" type_address
folder_open() {
  python3 - "$XDG_CONFIG_HOME/varnel/preferences.json" "$folder" <<'PY'
import json, sys
try:
    document = json.load(open(sys.argv[1], encoding="utf-8"))
except (OSError, ValueError):
    sys.exit(1)
roots = [value.get("text") for key, value in document.items() if key.startswith("varnel.workspace.last_root.")]
sys.exit(0 if sys.argv[2] in roots else 1)
PY
}
wait_for "workbench of the folder" folder_open
# The workbench draws over a few frames, reads git and starts its helpers; then nothing happens.
sleep 5

# utime + stime of the program and every process below it, in clock ticks.
ticks() {
  local total=0 pid
  for pid in $program_pid $(pgrep -g "$run_pid" | grep -vx "$program_pid"); do
    if [[ "$pid" == "$program_pid" || "$(ps -o comm= -p "$pid" 2>/dev/null)" == QtWebEngineProc* ]]; then
      total=$((total + $(awk '{print $14 + $15}' "/proc/$pid/stat" 2>/dev/null || echo 0)))
    fi
  done
  echo "$total"
}
hz=$(getconf CLK_TCK)
before=$(ticks)
sleep "$seconds"
after=$(ticks)
percent=$(awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" 'BEGIN {printf "%.1f", 100 * t / hz / s}')
printf 'row\tidle CPU of the program after opening a folder\t%s %% of one core\t–\t–\t≤ 1 %%\tCPU time of the program and its web-engine helpers over %s s, 5 s after the workbench opened a small git folder, on Xvfb\n' "$percent" "$seconds"
kill -TERM "$program_pid" 2>/dev/null || true
