#!/usr/bin/env bash
# with-throwaway-desktop.sh <command> [arguments…]
#
# Runs a command as on a fresh desktop that holds nobody's secrets: on a virtual X display of its own
# (xvfb-run -a), on a session bus of its own (dbus-run-session) and with a throw-away keyring on that
# bus. The keyring lives in a temporary 0700 folder with a random password given on its standard
# input; its daemon is ended by its process id and the folder removed when the command ends. Answers
# the command's status. The end-to-end checks run under it, so they never see a person's keyring.
set -euo pipefail
source "$(dirname "$0")/throwaway-keyring.sh"
source "$(dirname "$0")/program-end.sh"
if [[ $# -lt 1 ]]; then
  echo "usage: with-throwaway-desktop.sh <command> [arguments…]" >&2
  exit 2
fi

if [[ -z "${VARNEL_THROWAWAY_DESKTOP:-}" ]]; then
  unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS
  export VARNEL_THROWAWAY_DESKTOP=1
  # Not exec: a status that neither the command nor the layers inside reported is the display's or
  # the bus's own, and is named here.
  status=0
  xvfb-run -a -s "-screen 0 1920x1200x24" dbus-run-session -- bash "$0" "$@" || status=$?
  report_program_end "$status" "xvfb-run and dbus-run-session"
  exit "$status"
fi

secret_service_answers() {
  dbus-send --session --print-reply --reply-timeout=2000 --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q "boolean true"
}

start_throwaway_keyring secret_service_answers
# VARNEL_THROWAWAY_DESKTOP stays set for the command, so that it can refuse any other keyring.
status=0
"$@" || status=$?
report_program_end "$status" "with-throwaway-desktop"
exit "$status"
