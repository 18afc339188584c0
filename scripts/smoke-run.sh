#!/usr/bin/env bash
# smoke-run.sh <program> <fake service executable>
#
# The run command's steps on a built program, as a person's first start, on a virtual display with
# throw-away HOME and XDG folders: scripts/run-program.sh starts the program (with a throw-away
# keyring) and the local stand-in of the hosted service, whose development seed selects the
# administrator's demo workspace; keys typed into the real window sign in with the seeded address.
# Then the stand-in has seen the workspace calls with a bearer token, the preferences hold the folder
# as the scope's last one, and screenshots/run-shell.png (under the working folder) shows the shell in
# the dark theme's colours. Ending the program must end the stand-in and the keyring too. A second
# start names a folder that is not there: it says so on its standard error and opens the last folder
# (screenshots/run-launch-notice.png shows the notice). Neither start may print a fault of a view.
# CTest runs it under the label e2e.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [[ $# -ne 2 ]]; then
  echo "usage: smoke-run.sh <program> <fake service executable>" >&2
  exit 2
fi
program=$(realpath "$1")
fake=$(realpath "$2")
# Generous limits for a loaded machine; every wait ends as soon as its condition holds. A tree built
# with the sanitizers runs the program several times slower, and CTest gives the factor there.
limit=${VARNEL_SMOKE_LIMIT:-$((60 * ${VARNEL_TEST_TIME_SCALE:-1}))}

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
  if [[ -f "$log" ]]; then
    echo "--- the program's output ---" >&2
    tail -n 60 "$log" >&2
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
# A free port, not the fixed one other checks and a person's run use; the same for both starts, since
# the workspace's scope (and with it the remembered folder) is keyed by the service's address.
VARNEL_FAKE_PORT=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
export VARNEL_FAKE_PORT
export VARNEL_FAKE_SEED="$root/fake_service/dev_seed.json"
folder="$work/가게 앱"
mkdir -p "$folder"
echo "# 가게 앱" >"$folder/README.md"

# The run command's launch of the program with `$@`, its output in $log. Its own process group, so
# that what it leaves behind can be found and, on a failure, ended.
launch() {
  log=$1
  shift
  set -m
  bash "$root/scripts/run-program.sh" "$program" "$fake" "$@" >"$log" 2>&1 &
  run_pid=$!
  set +m
}
log="$work/run.log"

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
  address=$(sed -n 's|.*listening on \(http://127\.0\.0\.1:[0-9]*/\).*|\1|p' "$log" | head -n 1)
  [[ -n "$address" ]]
}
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
sign_in() {
  local deadline=$((SECONDS + limit))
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
}

# A start of the program with `$@` up to its shell, signed in.
start_program() {
  launch "$@"
  wait_for "address of the stand-in service" service_address
  wait_for "window of the program" program_window
  sign_in
}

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
start_program "$work/run.log" "$folder"
wait_for "last folder of the scope in the preferences" last_root

# The window shows the theme the tests check: the most common colour of its area is one of the dark
# theme's neutral surfaces (#14171B and its containers), not a colour the display made of them.
dominant_colour() {
  local geometry
  geometry=$(xdotool getwindowgeometry --shell "$window") || return 1
  eval "$geometry"
  # The count of each colour, then the colour of the largest count.
  convert "$1" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage -format %c histogram:info:- |
    awk '$1 + 0 > best { best = $1 + 0; colour = $3 } END { if (colour == "") exit 1; print colour }'
}
dark_surface_shown() {
  import -window root "$shots/run-shell.png" || return 1
  colour=$(dominant_colour "$shots/run-shell.png") || return 1
  case "$colour" in
    "#14171B" | "#0D1013" | "#1D2025" | "#272B31") return 0 ;;
  esac
  return 1
}
# The shell draws over a few frames after it opens, many more on a busy machine: the whole screen,
# for a person to look at, once it shows them.
colour=
deadline=$((SECONDS + limit))
until dark_surface_shown; do
  ((SECONDS < deadline)) || fail "the window's most common colour is ${colour:-unreadable}, not a surface of the dark theme"
  sleep 0.5
done

# Nothing a view printed for a fault, from the start to here.
view_faults() { grep -E 'Unable to assign|TypeError|ReferenceError|is not a type|qmldir' "$log" || true; }
faults=$(view_faults)
[[ -z "$faults" ]] || fail "the program printed faults of its views:
$faults"

# Ending the program ends everything the launch script started.
end_program() {
  local started needed pid status deadline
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
  deadline=$((SECONDS + limit))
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
}
end_program
first_tries=$tries
first_names=$names

# A second start names a folder that is not there: the program says so, and which folder it opens,
# and opens the scope's last folder.
missing="$work/없는 폴더"
start_program "$work/run-missing.log" "$missing"
grep -qF "varnel: $missing 는 폴더가 아닙니다" "$log" || fail "no line about the missing folder on standard error"
wait_for "last folder of the scope in the preferences" last_root
sleep 2
import -window root "$shots/run-launch-notice.png" || fail "no screenshot"
faults=$(view_faults)
[[ -z "$faults" ]] || fail "the program printed faults of its views:
$faults"
end_program

echo "smoke-run: the address went in at try $first_tries, and at try $tries on the second start"
echo "smoke-run: ended with the program: $first_names"
echo "smoke-run: signed in, opened the demo workspace's shell of $folder, and left no process behind"
