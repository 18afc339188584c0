#!/usr/bin/env bash
# with-fake-service.sh <fake service executable> <program> [arguments…]
#
# Runs the program against the hosted service named by VARNEL_API_BASE; when it is not set, first
# starts the local stand-in on 127.0.0.1:8787 (development accounts, sign-ins approved after 2 s,
# remote-app turns finished after 3 polls, state kept under the XDG state folder so a stored session
# survives), gives the program its address as the API base and as the web origin of the service's
# pages (VARNEL_WEB_ORIGIN), and stops the stand-in by its process id when the program ends. The port is fixed because
# stored sessions are keyed by the service's address.
#   VARNEL_FAKE_PORT  another port (0: any free one, for checks that run beside other programs)
#   VARNEL_FAKE_SEED  another seed file than fake_service/dev_seed.json
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/program-end.sh"
fake=$1
shift
if [[ -n "${VARNEL_API_BASE:-}" ]]; then
  exec "$@"
fi

port=${VARNEL_FAKE_PORT:-8787}
seed=${VARNEL_FAKE_SEED:-$root/fake_service/dev_seed.json}
if [[ "$port" != 0 ]] && (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
  echo "Port $port on 127.0.0.1 is taken, and the local stand-in of the hosted service needs it." >&2
  echo "Stop what listens there, or set VARNEL_API_BASE to the service to use." >&2
  exit 1
fi
state_dir="${XDG_STATE_HOME:-$HOME/.local/state}/varnel"
mkdir -p "$state_dir"
log=$(mktemp)
"$fake" --port "$port" --seed "$seed" --auto-approve-after 2 --remote-steps 3 --own-web-origin \
  --state "$state_dir/fake-service-state.json" >"$log" 2>&1 &
fake_pid=$!
stop_fake() {
  kill "$fake_pid" 2>/dev/null || true
  wait "$fake_pid" 2>/dev/null || true
  rm -f "$log"
}
trap stop_fake EXIT
# Started beside other programs on a loaded machine, it may take a while.
for _ in $(seq 300); do
  grep -q "listening on" "$log" && break
  if ! kill -0 "$fake_pid" 2>/dev/null; then
    cat "$log" >&2
    echo "The local stand-in of the hosted service did not start." >&2
    exit 1
  fi
  sleep 0.1
done
# The address it prints, which names the port it got when asked for any.
address=$(sed -n 's|.*listening on \(http://127\.0\.0\.1:[0-9]*/\).*|\1|p' "$log" | head -n 1)
if [[ -z "$address" ]]; then
  cat "$log" >&2
  echo "The local stand-in of the hosted service did not say where it listens." >&2
  exit 1
fi
# Its address and the sign-in links it mails, on the terminal while the program runs.
tail -n +1 -f --pid="$fake_pid" "$log" | sed -u 's/^/[fake service] /' &
status=0
VARNEL_API_BASE="$address" VARNEL_WEB_ORIGIN="$address" "$@" || status=$?
report_program_end "$status" "with-fake-service"
exit "$status"
