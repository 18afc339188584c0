#!/usr/bin/env bash
# smoke-run.sh <program> <fake service executable>
#
# The run command's steps on a built program, as a person's first start, on a virtual display with
# throw-away HOME and XDG folders: scripts/run-program.sh starts the program (with a throw-away
# keyring) and the local stand-in of the hosted service, whose development seed selects the
# administrator's demo workspace; keys typed into the real window sign in with the seeded address.
# Then the stand-in has seen the workspace calls with a bearer token, the preferences hold the folder
# as the scope's last one, and screenshots/run-shell.png (under the working folder) shows the shell.
# Ending the program must end the stand-in and the keyring too. CTest runs it under the label e2e.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [[ $# -ne 2 ]]; then
  echo "usage: smoke-run.sh <program> <fake service executable>" >&2
  exit 2
fi
program=$(realpath "$1")
fake=$(realpath "$2")
# Generous limits for a loaded machine; every wait ends as soon as its condition holds.
limit=${VARNEL_SMOKE_LIMIT:-60}

if [[ -z "${VARNEL_SMOKE_DISPLAY:-}" ]]; then
  unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS
  export VARNEL_SMOKE_DISPLAY=1
  exec xvfb-run -a -s "-screen 0 1600x1000x24" bash "$0" "$@"
fi

shots="$PWD/screenshots"
mkdir -p "$shots"
work=$(mktemp -d)
chmod 700 "$work"
run_pid=
cleanup() {
  # Only what this check started: the launch script's process group.
  if [[ -n "$run_pid" ]] && kill -0 "$run_pid" 2>/dev/null; then
    kill -- -"$run_pid" 2>/dev/null || true
    wait "$run_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "smoke-run: $*" >&2
  if [[ -f "$work/run.log" ]]; then
    echo "--- the program's output ---" >&2
    tail -n 60 "$work/run.log" >&2
  fi
  exit 1
}

# A person's first start: nobody's settings, no keyring, no session bus, no service address.
export HOME="$work/home"
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state" XDG_CACHE_HOME="$work/cache"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_STATE_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset VARNEL_API_BASE QT_QPA_PLATFORM VARNEL_THROWAWAY_KEYRING DBUS_SESSION_BUS_ADDRESS
# Any free port: other checks and a person's run use the fixed one.
export VARNEL_FAKE_PORT=0
export VARNEL_FAKE_SEED="$root/fake_service/dev_seed.json"
folder="$work/가게 앱"
mkdir -p "$folder"
echo "# 가게 앱" >"$folder/README.md"

# Its own process group, so that what it leaves behind can be found and, on a failure, ended.
set -m
bash "$root/scripts/run-program.sh" "$program" "$fake" "$folder" >"$work/run.log" 2>&1 &
run_pid=$!
set +m

# Every process below the launch script, the launch script included.
tree_of() {
  local pids=("$1") next all=("$1")
  while ((${#pids[@]})); do
    next=()
    for p in "${pids[@]}"; do
      while read -r child; do
        [[ -n "$child" ]] && next+=("$child") && all+=("$child")
      done < <(ps -o pid= --ppid "$p" 2>/dev/null | tr -d ' ')
    done
    pids=("${next[@]+"${next[@]}"}")
  done
  echo "${all[@]}"
}
alive() {
  local state
  state=$(ps -o stat= -p "$1" 2>/dev/null | tr -d ' ') || return 1
  [[ -n "$state" && "$state" != Z* ]]
}
wait_for() {
  local what=$1
  shift
  local deadline=$((SECONDS + limit))
  until "$@"; do
    kill -0 "$run_pid" 2>/dev/null || fail "the program ended while waiting for $what"
    ((SECONDS < deadline)) || fail "no $what within ${limit} s"
    sleep 0.2
  done
}

# The stand-in's address, as the launch script prints it.
service_address() {
  address=$(sed -n 's|.*listening on \(http://127\.0\.0\.1:[0-9]*/\).*|\1|p' "$work/run.log" | head -n 1)
  [[ -n "$address" ]]
}
wait_for "address of the stand-in service" service_address

program_window() {
  local pid
  for pid in $(tree_of "$run_pid"); do
    if [[ "$(ps -o comm= -p "$pid" 2>/dev/null)" == varnel ]]; then
      program_pid=$pid
      window=$(xdotool search --onlyvisible --pid "$program_pid" --name "Varnel" 2>/dev/null | head -n 1) || true
      [[ -n "$window" ]] && return 0
    fi
  done
  return 1
}
wait_for "window of the program" program_window

# The stand-in's request log: each request's path and whether it carried a bearer token.
requests() {
  python3 - "$address" <<'PY'
import json, sys, urllib.request
with urllib.request.urlopen(sys.argv[1] + "__fake/requests", timeout=5) as reply:
    for entry in json.load(reply):
        bearer = entry.get("headers", {}).get("authorization", "").startswith("Bearer ")
        print(entry["path"], "bearer" if bearer else "-")
PY
}
email_sign_in_started() { requests 2>/dev/null | grep -q '^/customerDesktopAuth/startEmail '; }

# The sign-in screen takes the keys once it is up: Tab to its address field, the seeded address,
# Return. Until the stand-in hears of the sign-in, the screen may still be loading: try again.
deadline=$((SECONDS + limit))
tries=0
until email_sign_in_started; do
  tries=$((tries + 1))
  kill -0 "$run_pid" 2>/dev/null || fail "the program ended before the sign-in"
  ((SECONDS < deadline)) || fail "the typed address started no sign-in within ${limit} s"
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key --window "$window" --clearmodifiers Tab
  xdotool key --window "$window" --clearmodifiers ctrl+a
  xdotool type --window "$window" --delay 20 admin@example.test
  xdotool key --window "$window" --clearmodifiers Return
  for _ in $(seq 15); do
    email_sign_in_started && break
    sleep 0.2
  done
done

# The stand-in approves after 2 s, the sign-in's poll finds it, and the selected demo workspace opens.
workspace_calls() {
  local log
  log=$(requests 2>/dev/null) || return 1
  grep -q '^/customerWorkspace/snapshot bearer$' <<<"$log" && grep -q '^/customerIdeWorkspace/listMine bearer$' <<<"$log"
}
wait_for "workspace calls with a bearer token at the stand-in" workspace_calls

last_root() {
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
wait_for "last folder of the scope in the preferences" last_root

# The shell draws over a few frames after it opens; then the whole screen, for a person to look at.
sleep 2
import -window root "$shots/run-shell.png" || fail "no screenshot"

# Ending the program ends everything the launch script started.
started=$(tree_of "$run_pid")
names=$(for pid in $started; do ps -o comm= -p "$pid" 2>/dev/null; done | sort -u | tr '\n' ' ')
for needed in varnel varnel-fake-ser gnome-keyring-d; do
  grep -qw -- "$needed" <<<"$names" || fail "no $needed among the launch's processes ($names)"
done
kill -TERM "$program_pid"
deadline=$((SECONDS + limit))
while kill -0 "$run_pid" 2>/dev/null; do
  ((SECONDS < deadline)) || fail "the launch script did not end within ${limit} s of the program's end"
  sleep 0.2
done
status=0
wait "$run_pid" || status=$?
run_pid=
deadline=$((SECONDS + 10))
for pid in $started; do
  while alive "$pid"; do
    if ((SECONDS >= deadline)); then
      ps -o pid,comm,args -p "$pid" >&2 || true
      fail "a process the launch script started is still running"
    fi
    sleep 0.2
  done
done
((status == 0)) || fail "the launch script ended with status $status"
echo "smoke-run: the address went in at try $tries"
echo "smoke-run: ended with the program: $names"
echo "smoke-run: signed in, opened the demo workspace's shell of $folder, and left no process behind"
