#!/usr/bin/env bash
# run-program.sh <program> <fake service executable> [arguments…]
#
# Starts a built program as the run command does: against the hosted service of VARNEL_API_BASE or
# the local stand-in (scripts/with-fake-service.sh), on a virtual display when there is none, and
# with a throw-away keyring when no Secret Service answers on the session bus (a headless machine).
# The throw-away keyring lives in a temporary folder with a random password; both are gone, and its
# daemon ended, when the program ends. On a desktop with a keyring, that keyring is used.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/throwaway-keyring.sh"
if [[ $# -lt 2 ]]; then
  echo "usage: run-program.sh <program> <fake service executable> [arguments…]" >&2
  exit 2
fi
program=$1
fake=$2
shift 2

# Asked of the bus itself, so that the question starts no keyring. On a desktop session a keyring the
# bus can start counts as answering; on a headless bus only one that runs already does.
secret_service_answers() {
  [[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ]] || return 1
  local bus=(dbus-send --session --print-reply --reply-timeout=2000 --dest=org.freedesktop.DBus /org/freedesktop/DBus)
  if "${bus[@]}" org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q "boolean true"; then
    return 0
  fi
  [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" && -z "${VARNEL_THROWAWAY_KEYRING:-}" ]] || return 1
  "${bus[@]}" org.freedesktop.DBus.ListActivatableNames 2>/dev/null | grep -q '"org.freedesktop.secrets"'
}

if ! secret_service_answers; then
  if [[ -z "${VARNEL_THROWAWAY_KEYRING:-}" ]]; then
    # A session bus of our own, ended with the program; the keyring below joins it.
    VARNEL_THROWAWAY_KEYRING=1 exec dbus-run-session -- bash "$0" "$program" "$fake" "$@"
  fi
  start_throwaway_keyring secret_service_answers
fi

command=("$program" "$@")
# The preview's web engine keeps Chromium's sandbox, which refuses to start as root; only then is it
# switched off, so the preview shows for a person who runs the program as root.
if [[ $(id -u) -eq 0 && -z "${QTWEBENGINE_DISABLE_SANDBOX:-}" ]]; then
  export QTWEBENGINE_DISABLE_SANDBOX=1
fi
# Chromium's own switch as well: without it the zygote still refuses root and every live preview
# stays blank. Kept to root, where the sandbox cannot start anyway.
if [[ $(id -u) -eq 0 && " ${QTWEBENGINE_CHROMIUM_FLAGS:-} " != *" --no-sandbox "* ]]; then
  export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:+$QTWEBENGINE_CHROMIUM_FLAGS }--no-sandbox"
fi
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
  command=(xvfb-run -a -s "-screen 0 1920x1200x24" "${command[@]}")
elif [[ -n "${DISPLAY:-}" ]] && command -v xdpyinfo >/dev/null; then
  # The theme's dark greys differ in their last bits; a display of fewer than 24 bits a pixel rounds
  # them to navy, teal and black (an Xvfb started with "-screen 0 …x16", for one).
  depth=$(xdpyinfo 2>/dev/null | sed -n 's/^ *depth of root window: *\([0-9]*\) planes.*/\1/p')
  if [[ -n "$depth" ]] && ((depth < 24)); then
    echo "varnel: 화면 $DISPLAY 의 색 깊이가 ${depth}비트라 테마의 색이 다르게 보여요. 24비트 화면에서 실행해 주세요 (Xvfb 라면 -screen 0 1920x1200x24)." >&2
  fi
fi
# Not exec: the traps above end the keyring once the program and the stand-in service have ended.
"$root/scripts/with-fake-service.sh" "$fake" "${command[@]}"
