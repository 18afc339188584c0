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
"$root/scripts/build.sh" app
cmake --build "$root/build/app" --parallel "$(nproc)" --target varnel-fake-service
exec "$root/scripts/run-program.sh" "$root/build/app/host/varnel" "$root/build/app/fake_service/varnel-fake-service" "$@"
