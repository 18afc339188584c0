#!/usr/bin/env bash
# with-throwaway-desktop.sh <command> [arguments…]
#
# Runs a command as on a fresh desktop that holds nobody's secrets: on a virtual X display of its own
# (xvfb-run -a), on a session bus of its own (dbus-run-session) and with a throw-away keyring on that
# bus. The keyring lives in a temporary 0700 folder with a random password given on its standard
# input; its daemon is ended by its process id and the folder removed when the command ends. Answers
# the command's status. The end-to-end checks run under it, so they never see a person's keyring.
set -euo pipefail
if [[ $# -lt 1 ]]; then
  echo "usage: with-throwaway-desktop.sh <command> [arguments…]" >&2
  exit 2
fi

if [[ -z "${VARNEL_THROWAWAY_DESKTOP:-}" ]]; then
  unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS
  export VARNEL_THROWAWAY_DESKTOP=1
  exec xvfb-run -a -s "-screen 0 1920x1200x24" dbus-run-session -- bash "$0" "$@"
fi

secret_service_answers() {
  dbus-send --session --print-reply --reply-timeout=2000 --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q "boolean true"
}

keyring_dir=$(mktemp -d)
chmod 700 "$keyring_dir"
head -c 32 /dev/urandom | base64 | XDG_DATA_HOME="$keyring_dir" XDG_RUNTIME_DIR="$keyring_dir" \
  gnome-keyring-daemon --foreground --unlock --components=secrets >/dev/null 2>&1 &
keyring_pid=$!
stop_keyring() {
  kill "$keyring_pid" 2>/dev/null || true
  wait "$keyring_pid" 2>/dev/null || true
  rm -rf "$keyring_dir"
}
trap stop_keyring EXIT
# A loaded machine may take a while to start the daemon.
for _ in $(seq 300); do
  secret_service_answers && break
  kill -0 "$keyring_pid" 2>/dev/null || break
  sleep 0.1
done
if ! secret_service_answers; then
  echo "The throw-away keyring did not start." >&2
  exit 1
fi
# VARNEL_THROWAWAY_DESKTOP stays set for the command, so that it can refuse any other keyring.
status=0
"$@" || status=$?
exit "$status"
