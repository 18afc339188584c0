#!/usr/bin/env bash
# Installs what is missing, builds everything with the tests and runs the whole suite.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/check-tools.sh"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" tests
cd "$root/build/tests"
ctest --output-on-failure --parallel "$(nproc)"
