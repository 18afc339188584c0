#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it (on a virtual display when there is none).
# Without VARNEL_API_BASE the program talks to the local stand-in of the hosted service, which
# scripts/with-fake-service.sh starts beside it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" app
cmake --build "$root/build/app" --parallel "$(nproc)" --target varnel-fake-service
program=("$root/build/app/host/varnel" "$@")
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  program=(xvfb-run -a -s "-screen 0 1920x1200x24" "${program[@]}")
fi
exec "$root/scripts/with-fake-service.sh" "$root/build/app/fake_service/varnel-fake-service" "${program[@]}"
