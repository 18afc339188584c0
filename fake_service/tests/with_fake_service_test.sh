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
# A stand-in program: records the address it was given and whether the service answers there.
cat >"$work/program.sh" <<'PROGRAM'
#!/usr/bin/env bash
echo "base=${VARNEL_API_BASE:-}" >"$1"
if (exec 3<>/dev/tcp/127.0.0.1/8787) 2>/dev/null; then echo "service=up" >>"$1"; else echo "service=down" >>"$1"; fi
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

unset VARNEL_API_BASE
"$root/scripts/with-fake-service.sh" "$fake" "$work/program.sh" "$work/out" >/dev/null
grep -qx "base=http://127.0.0.1:8787/" "$work/out"
grep -qx "service=up" "$work/out"
[[ -s "$XDG_STATE_HOME/varnel/fake-service-state.json" ]]
# The stand-in ended with the program.
for _ in $(seq 50); do
  (exec 3<>/dev/tcp/127.0.0.1/8787) 2>/dev/null || break
  sleep 0.1
done
if (exec 3<>/dev/tcp/127.0.0.1/8787) 2>/dev/null; then echo "the stand-in outlived the program"; exit 1; fi

VARNEL_API_BASE=https://api.example.com/ "$root/scripts/with-fake-service.sh" "$fake" "$work/program.sh" "$work/out"
grep -qx "base=https://api.example.com/" "$work/out"
grep -qx "service=down" "$work/out"
echo "ok"
