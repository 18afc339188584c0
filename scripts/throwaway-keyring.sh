# Sourced by the scripts that need a Secret Service on a headless session bus.
#
# start_throwaway_keyring CHECK: starts gnome-keyring-daemon with its files in a fresh 0700 folder and
# a random password on its standard input, ends it by its process id and removes the folder when the
# calling shell exits, and waits until CHECK (a command that asks the bus) answers. Exits 1 if it never
# does.
start_throwaway_keyring() {
  local check=$1
  keyring_dir=$(mktemp -d)
  chmod 700 "$keyring_dir"
  head -c 32 /dev/urandom | base64 | XDG_DATA_HOME="$keyring_dir" XDG_RUNTIME_DIR="$keyring_dir" \
    gnome-keyring-daemon --foreground --unlock --components=secrets >/dev/null 2>&1 &
  keyring_pid=$!
  trap stop_throwaway_keyring EXIT
  # A loaded machine may take a while to start the daemon.
  for _ in $(seq 300); do
    "$check" && break
    kill -0 "$keyring_pid" 2>/dev/null || break
    sleep 0.1
  done
  if ! "$check"; then
    echo "The throw-away keyring did not start; the program needs a Secret Service for its session." >&2
    exit 1
  fi
}

stop_throwaway_keyring() {
  kill "$keyring_pid" 2>/dev/null || true
  wait "$keyring_pid" 2>/dev/null || true
  rm -rf "$keyring_dir"
}
