#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it (on a virtual display when there is none).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" app
program="$root/build/app/host/varnel"
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 1920x1200x24" "$program" "$@"
fi
exec "$program" "$@"
