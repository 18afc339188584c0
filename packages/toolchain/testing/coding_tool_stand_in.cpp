/*
 * Puts one shell script into a folder and links it under three tool names, so a test launches it
 * in place of the real programs. The script picks its behaviour from the name it was called by and
 * its first argument. It logs the call before anything can exit, then handles the commands that
 * need no prompt, then takes a prompt, runs the scenario and answers as JSON or as a terminal
 * dialogue.
 */
#include "toolchain/testing/coding_tool_stand_in.h"

#include "toolchain/testing/stand_in.h"

#include <QFile>

namespace varnel::toolchain::testing {

namespace {

// Scenarios are sourced into this shell, not run as children, so a variable they set lasts and an
// `exit` ends the tool before its answer. The working folder's file runs first, then the prompt's
// lines: "scenario: exit_code=3" loses its prefix in sed, sets the variable, and the JSON is still
// printed before the script exits 3. Headless forms read standard input to its end, so the caller
// must close it; otherwise the last argument is the prompt. The answer keeps at most 40 bytes,
// without quotes, backslashes or newlines, which would break the JSON string.
const QByteArray codingToolScript = R"sh(
tool=$(basename "$0")
here=$(dirname "$0")
exit_code=0
arguments="$*"
# Steps a scenario can name.
noise() { echo "working on it..."; printf '\033[33mnot json\033[0m\n'; }
flood_11mib() { head -c 11534336 /dev/zero | tr '\0' 'x'; echo; }
ignore_term() { trap '' TERM; }
leave_grandchild() { (trap '' TERM; sleep 300) & echo $! > grandchild.pid; }
write_file() { mkdir -p "$(dirname "$1")"; printf '%s\n' "$2" > "$1"; }
request_host() { curl -s -o /dev/null --max-time 10 -x "${HTTPS_PROXY:-$https_proxy}" "https://$1/" || true; }
commit_file() { write_file "$1" "$2"; git add -- "$1" && git -c user.name=agent -c user.email=agent@example.com commit -qm "agent: $1"; }
printf '%s\n' "$*" >> "$here/$tool.calls"
case "$tool:$1" in
  claude:plugin|claude:mcp)
    [ -f .stand-in-scenario ] && . ./.stand-in-scenario
    case "$1 $2 $3" in
      "plugin list "*)
        [ -f .stand-in-banner ] && cat .stand-in-banner
        if [ -f .stand-in-plugins.json ]; then cat .stand-in-plugins.json; else echo '[]'; fi ;;
      "plugin marketplace list")
        if [ -f .stand-in-marketplaces.json ]; then cat .stand-in-marketplaces.json; else echo '[]'; fi ;;
      "plugin marketplace add") echo "Added marketplace $4" ;;
      "plugin install "*|"plugin enable "*) echo "$2: $3 done" ;;
      "mcp get "*)
        if [ -f .stand-in-mcp-get ]; then cat .stand-in-mcp-get
        else echo "No MCP server found with name: $3" >&2; exit_code=1; fi ;;
      "mcp login "*) echo "Logged in to $3" ;;
    esac
    exit "$exit_code" ;;
esac
case "$1" in
  --version) echo "$tool 0.0.0-stand-in"; exit 0 ;;
  --help)
    echo "usage: $tool [options] [prompt]"
    [ -f "$here/$tool.no-daemon" ] && echo "  --no-daemon   run without the background service"
    exit 0 ;;
esac
headless=no
case "$tool:$1" in
  claude:-p|codex:exec|opencode:run) headless=yes ;;
esac
if [ $headless = yes ]; then
  prompt=$(cat)
else
  for argument in "$@"; do prompt=$argument; done
fi
run_scenario() {
  [ -f .stand-in-scenario ] && . ./.stand-in-scenario
  printf '%s\n' "$prompt" | sed -n 's/^scenario: //p' > "${TMPDIR:-/tmp}/stand-in-scenario.$$"
  . "${TMPDIR:-/tmp}/stand-in-scenario.$$"
  rm -f "${TMPDIR:-/tmp}/stand-in-scenario.$$"
}
if [ $headless = no ]; then
  printf '\033[1;32m%s\033[0m %s\n' "$tool" "$prompt"
  run_scenario
  printf '> '
  read -r line
  echo "got: $line"
  case "$line" in
    "exit "*) exit "${line#exit }" ;;
  esac
  exit "$exit_code"
fi
run_scenario
answer=$(printf '%s' "$prompt" | head -c 40 | tr -d '"\\\n')
case "$tool" in
  claude) printf '{"type":"result","subtype":"success","is_error":false,"result":"%s","permission_denials":[]}\n' "$answer" ;;
  codex)
    echo '{"type":"thread.started","thread_id":"stand-in"}'
    echo '{"type":"turn.started"}'
    printf '{"type":"item.completed","item":{"type":"agent_message","text":"%s"}}\n' "$answer"
    echo '{"type":"turn.completed","usage":{"input_tokens":1,"output_tokens":1}}' ;;
  opencode)
    echo '{"type":"step_start"}'
    printf '{"type":"text","part":{"text":"%s"}}\n' "$answer"
    echo '{"type":"step_finish","part":{"reason":"stop"}}' ;;
esac
exit "$exit_code"
)sh";

} // namespace

QString writeCodingToolStandIns(const QString& folder)
{
    const QString script = writeStandIn(folder + QStringLiteral("/coding-tool-stand-in"), codingToolScript);
    // The link target is relative, so it resolves inside the folder wherever that lies. The script
    // sees the link's name in $0, which gives it both the tool's name and the folder for its call
    // log.
    for (const char* name : {"claude", "codex", "opencode"})
        QFile::link(QStringLiteral("coding-tool-stand-in"), folder + QLatin1Char('/') + QLatin1String(name));
    return folder;
}

} // namespace varnel::toolchain::testing
