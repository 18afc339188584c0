#!/usr/bin/env bash
# Names every outside program the build, the tests and the run command call, says which of them this
# machine lacks, and checks that each comes from Debian's base system or from a package that
# scripts/packages.txt lists. Installs nothing (scripts/install-deps.sh does). Fails only when a
# program's package is not listed: that is the one gap the install step cannot close.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# program (absolute where the caller names it so) | package that brings it ("base": every Debian has it;
# "optional": the caller does without it; "install-deps": scripts/install-deps.sh installs it itself,
# because its Debian package can conflict with a copy the machine already has) | who calls it
tools='
cmake                 | cmake            | scripts/build.sh
ninja                 | ninja-build      | the build
c++                   | build-essential  | the build
pkg-config            | pkg-config       | the build
ccache                | ccache           | the build
ld.lld                | lld              | the build (the linker, where installed)
npm                   | install-deps     | the build (the fonts and the page code of the web editor)
tar                   | base             | the build (the terminal font)
dpkg-query            | base             | scripts/install-deps.sh
apt-get               | base             | scripts/install-deps.sh
/bin/sh               | base             | terminal, toolchain, lsp and language_app tests
/bin/bash             | base             | terminal, terminal_app and toolchain tests
/usr/bin/env          | base             | toolchain tests
/usr/bin/true         | base             | toolchain tests
/usr/bin/sleep        | base             | lsp, terminal and toolchain tests
stty                  | base             | terminal and toolchain tests
ps                    | procps           | toolchain tests (the pseudo-terminal spawner); scripts/smoke-run.sh
git                   | git              | workspace and toolchain tests
patch                 | patch            | core tests (unified diffs)
/usr/bin/python3      | python3          | language_app and toolchain tests (stand-in servers and tools); scripts/smoke-run.sh
/usr/bin/clangd       | clangd           | language_app tests (the real language server)
/usr/bin/bwrap        | bubblewrap       | toolchain tests (containment)
/usr/bin/socat        | socat            | toolchain tests (containment)
secret-tool           | libsecret-tools  | toolchain tests (credential store)
gnome-keyring-daemon  | gnome-keyring    | toolchain tests (credential store)
dbus-run-session      | dbus             | toolchain tests (credential store)
dbus-send             | dbus             | toolchain tests (credential store)
dbus-daemon           | dbus             | vexa_kit tests (desktop settings)
xvfb-run              | xvfb             | scripts/run.sh without a display; vexa_kit GPU tests and the e2e checks (CTest)
xauth                 | xauth            | scripts/run.sh (xvfb-run needs it)
xdotool               | xdotool          | scripts/smoke-run.sh (CTest, label e2e)
import                | imagemagick      | scripts/smoke-run.sh (CTest, label e2e)
'

mapfile -t listed < <(grep -v -E '^\s*(#|$)' "$here/packages.txt" | tr -d '[:blank:]')
is_listed() {
  local name
  for name in "${listed[@]}"; do [[ "$name" == "$1" ]] && return 0; done
  return 1
}

count=0
missing=()
unlisted=()
while IFS='|' read -r program package users; do
  program=$(echo "$program" | xargs)
  [[ -n "$program" ]] || continue
  package=$(echo "$package" | xargs)
  users=$(echo "$users" | xargs)
  count=$((count + 1))
  if [[ "$package" != base && "$package" != optional && "$package" != install-deps ]] && ! is_listed "$package"; then
    unlisted+=("$program ($package, for $users)")
  fi
  if [[ "$program" == /* ]]; then
    [[ -x "$program" ]] || missing+=("$program ($package, for $users)")
  else
    command -v "$program" >/dev/null 2>&1 || missing+=("$program ($package, for $users)")
  fi
done <<<"$tools"

if ((${#missing[@]})); then
  echo "Tool check: not on this machine (scripts/install-deps.sh installs the listed packages; optional ones are not needed):"
  printf '  %s\n' "${missing[@]}"
else
  echo "Tool check: all $count outside programs are here."
fi
if ((${#unlisted[@]})); then
  echo "Tool check: these come from packages that scripts/packages.txt does not list:" >&2
  printf '  %s\n' "${unlisted[@]}" >&2
  exit 1
fi
