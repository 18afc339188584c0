#!/usr/bin/env bash
# with_fake_service_test.sh <repository root> <fake service executable>
# The run command's backend: without VARNEL_API_BASE the stand-in runs while the program runs, the
# program gets its address, and the stand-in ends with the program; with it set, nothing is started.
set -euo pipefail
root=$1
fake=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_STATE_HOME="$work/state"
# A stand-in program: records the addresses it was given, whether the service answers there, and
# the seeded remote app's preview page as its web origin serves it.
cat >"$work/program.sh" <<'PROGRAM'
#!/usr/bin/env bash
echo "base=${VARNEL_API_BASE:-}" >"$1"
echo "web=${VARNEL_WEB_ORIGIN:-}" >>"$1"
if (exec 3<>/dev/tcp/127.0.0.1/8787) 2>/dev/null; then echo "service=up" >>"$1"; else echo "service=down" >>"$1"; fi
if [[ "${VARNEL_WEB_ORIGIN:-}" =~ ^http://127\.0\.0\.1:([0-9]+)/$ ]]; then
  exec 3<>"/dev/tcp/127.0.0.1/${BASH_REMATCH[1]}"
  printf 'GET /remote/remote-1/index.html HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n' >&3
  cat <&3 >"$1.page"
fi
PROGRAM
chmod +x "$work/program.sh"

if (exec 3<>/dev/tcp/127.0.0.1/8787) 2>/dev/null; then
  # Something else holds the port: the script must say so and start nothing.
  if "$root/scripts/with-fake-service.sh" "$fake" "$work/program.sh" "$work/out" 2>"$work/err"; then
    echo "started although port 8787 is taken"; exit 1
  fi
  grep -q "Port 8787 on 127.0.0.1 is taken" "$work/err"
  [[ ! -e "$work/out" ]]
  echo "port 8787 is taken here: checked the refusal only"
  exit 0
fi

unset VARNEL_API_BASE VARNEL_WEB_ORIGIN
"$root/scripts/with-fake-service.sh" "$fake" "$work/program.sh" "$work/out" >/dev/null
grep -qx "base=http://127.0.0.1:8787/" "$work/out"
grep -qx "web=http://127.0.0.1:8787/" "$work/out"
grep -qx "service=up" "$work/out"
# The preview of the development seed's remote app, a page of the stand-in's own.
head -n 1 "$work/out.page" | grep -q "^HTTP/1.1 200"
grep -qi "^Content-Type: text/html; charset=utf-8" "$work/out.page"
grep -q "<h1>동네 책방</h1>" "$work/out.page"
[[ -s "$XDG_STATE_HOME/varnel/fake-service-state.json" ]]
# The stand-in ended with the program.
for _ in $(seq 50); do
  (exec 3<>/dev/tcp/127.0.0.1/8787) 2>/dev/null || break
  sleep 0.1
done
if (exec 3<>/dev/tcp/127.0.0.1/8787) 2>/dev/null; then echo "the stand-in outlived the program"; exit 1; fi

VARNEL_API_BASE=https://api.example.com/ "$root/scripts/with-fake-service.sh" "$fake" "$work/program.sh" "$work/out"
grep -qx "base=https://api.example.com/" "$work/out"
grep -qx "web=" "$work/out"
grep -qx "service=down" "$work/out"
echo "ok"
