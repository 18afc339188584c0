#!/usr/bin/env bash
# Installs the Debian packages listed in scripts/packages.txt that are missing; does nothing when all are there.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
mapfile -t wanted < <(grep -v -E '^\s*(#|$)' "$here/packages.txt")
# One question to dpkg for the whole list: a question a package took a fifth of a second each. A
# package dpkg has never heard of is left out of its answer, and so counts as missing.
declare -A installed=()
while IFS=$'\t' read -r pkg status; do
  [[ "$status" == "install ok installed" ]] && installed[$pkg]=1
done < <(dpkg-query -W -f='${Package}\t${Status}\n' "${wanted[@]}" 2>/dev/null || true)
missing=()
for pkg in "${wanted[@]}"; do
  [[ -n "${installed[$pkg]:-}" ]] || missing+=("$pkg")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# The build fetches its fonts and the web editor's page code with npm. Debian's npm only where no npm
# is on PATH: one that came with its own Node.js conflicts with Debian's package.
command -v npm >/dev/null || { [[ $(id -u) -eq 0 ]] || sudo_prefix=sudo; ${sudo_prefix:-} apt-get update -qq; DEBIAN_FRONTEND=noninteractive ${sudo_prefix:-} apt-get install -y -qq --no-install-recommends npm; }
