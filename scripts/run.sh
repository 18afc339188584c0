#!/usr/bin/env bash
# bash scripts/run.sh [folder]
#
# Installs what is missing, builds the program and starts it with the folder, if one is given (see
# scripts/run-program.sh for the display, the keyring and the hosted service it runs against).
# Without VARNEL_API_BASE the program talks to the local stand-in of the hosted service, which
# scripts/with-fake-service.sh starts beside it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" app varnel-fake-service

# On a person's desktop session the program becomes the handler of varnel:// links, so the sign-in
# page's link reaches it. A virtual display (Xvfb) is no desktop session and keeps its settings.
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" && -n "${XDG_CURRENT_DESKTOP:-}" ]] && command -v xdg-mime >/dev/null; then
  applications="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
  mkdir -p "$applications"
  install -m 644 "$root/build/app/host/varnel.desktop" "$applications/varnel.desktop"
  xdg-mime default varnel.desktop x-scheme-handler/varnel || true
  if command -v update-desktop-database >/dev/null; then
    update-desktop-database "$applications" || true
  fi
fi
exec "$root/scripts/run-program.sh" "$root/build/app/host/varnel" "$root/build/app/fake_service/varnel-fake-service" "$@"
