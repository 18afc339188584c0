#pragma once
// A stand-in for the coding tools (claude, codex, opencode): one shell script that answers as the tool
// it is called as. "--version" and "--help" answer at once ("--help" mentions "--no-daemon" when a
// file "<tool>.no-daemon" lies beside it); the headless forms read the prompt from standard input
// and print the final JSON the tool prints; the interactive form prints the prompt in colour on its
// terminal, reads one line and exits with N when the line is "exit N".
//
// What it does before answering comes from a scenario, because the launcher passes no variables of
// the test's: every prompt line "scenario: <shell>" runs, and so does a ".stand-in-scenario" file
// in the working folder (committed to the fixture repository). A scenario may set `exit_code` and
// use any shell, and these steps: `noise` (lines that are not JSON), `flood_11mib` (11 MiB on
// standard output), `ignore_term`, `leave_grandchild` (a child that ignores SIGTERM, its PID in
// "grandchild.pid"), `write_file <path> <text>`, `commit_file <path> <text>` and `request_host <host>`
// (one HTTPS request through the proxy of the tool's variables). `$arguments` holds the tool's
// arguments joined by blanks.
//
// claude's plug-in and MCP commands answer from files in the working folder, after the scenario file
// ran with the command's arguments (so it may print, set `exit_code` or exit on its own):
// `plugin list --json` prints ".stand-in-plugins.json" ("[]" without it), after the line of
// ".stand-in-banner" when there is one; `plugin marketplace list --json` prints
// ".stand-in-marketplaces.json" ("[]"); `plugin marketplace add`, `plugin install` and `plugin enable`
// print one line; `mcp get <server>` prints ".stand-in-mcp-get", or "No MCP server found" on
// standard error with exit code 1 without it; `mcp login <server>` prints one line and exits.
// Every call appends its arguments as one line to "<tool>.calls" beside the script.

#include <QString>

namespace varnel::toolchain::testing {

// Writes the script and the names "claude", "codex" and "opencode" for it into `folder` (to be put
// on the launcher's PATH) and returns the folder.
QString writeCodingToolStandIns(const QString& folder);

} // namespace varnel::toolchain::testing
