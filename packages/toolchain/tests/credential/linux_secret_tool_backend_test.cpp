/*
 * Runs the Linux credential backend, alone and behind the vault, against a shell script that takes
 * the place of `secret-tool`. Calls go from the vault to the backend, through the process launcher
 * and into the script, which leaves its log, stored item and environment under `bin/state` for the
 * tests to read. The tests steer the script only through that folder. Together they pin down the
 * order of tool calls, how exit codes turn into results or failures, and that the secret travels
 * on standard input.
 */
#include "toolchain/credential/linux_secret_tool_backend.h"

#include "base/failures.h"
#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"
#include "toolchain/credential/credential_store_failure.h"
#include "toolchain/credential/credential_vault_unavailable.h"
#include "toolchain/credential/os_credential_vault.h"
#include "toolchain/launcher/toolchain_process_launcher.h"
#include "toolchain/testing/stand_in.h"

#include <QFile>
#include <gtest/gtest.h>

namespace varnel::toolchain {
namespace {

using testing::writeStandIn;
using varnel::testing::expectFailure;
using varnel::testing::runTask;

// The account holds a space on purpose: in the call log `user 1` must stay on one line, which
// shows that it reached the tool as a single argument.
const CredentialKey& key()
{
    static const CredentialKey key = CredentialKey::raw(QStringLiteral("user 1"), QStringLiteral("com.varnel-labs.varnel.session"));
    return key;
}

// A stand-in `secret-tool` that keeps one item in a file and logs every call: its arguments one per
// line, then its input. A file "fail" holds the exit status and a complaint for the next calls.
const QByteArray standInBody = R"sh(
state="$(dirname "$0")/state"
mkdir -p "$state"
printf '%s\n' "$@" >> "$state/calls"
env > "$state/env"
if [ -f "$state/fail" ]; then read -r code complaint < "$state/fail"; printf '%s' "$complaint" >&2; exit "$code"; fi
case "$1" in
  --version) echo "secret-tool 0.20" ;;
  store) cat > "$state/item"; printf '<stdin:%s>\n' "$(cat "$state/item")" >> "$state/calls" ;;
  lookup) [ -f "$state/item" ] || exit 1; cat "$state/item"; printf '\r\n\n' ;;
  clear) [ -f "$state/item" ] || exit 1; rm "$state/item" ;;
esac
)sh";

// GoogleTest builds a new fixture for each test, so each starts with no stored item, no call log
// and no forced failure.
class LinuxSecretToolBackendTest : public varnel::testing::WorkspaceTest {
protected:
    // Runs after the members below are built, so the backend is created before its tool exists;
    // the script only has to be there by the first call.
    void SetUp() override { writeStandIn(workspace.path(QStringLiteral("bin/secret-tool")), standInBody); }

    // Builds a launcher over a made-up host environment. The two bus variables must reach the
    // tool, while the agent socket and `VAULT_SECRET` are there to be held back.
    std::shared_ptr<ToolchainProcessLauncher> launcherWithPath(const QString& path)
    {
        ToolchainProcessLauncher::Options options;
        options.hostEnvironment = core::EnvironmentMap{{"PATH", path},
                                                       {"HOME", workspace.root()},
                                                       {"DBUS_SESSION_BUS_ADDRESS", "unix:path=/tmp/bus"},
                                                       {"XDG_RUNTIME_DIR", "/tmp/run"},
                                                       {"SSH_AUTH_SOCK", "/tmp/agent"},
                                                       {"VAULT_SECRET", "leak"}};
        return std::make_shared<ToolchainProcessLauncher>(std::move(options));
    }

    // Writes one line such as `2 Cannot create an item`, which the script splits at the first
    // space into exit status and complaint. The file stays in place, so the failure holds for
    // every later call until it is written again.
    void failNextCalls(int code, const QByteArray& complaint = {})
    {
        workspace.write(QStringLiteral("bin/state/fail"), QByteArray::number(code) + ' ' + complaint + '\n');
    }
    QString calls() const { return QString::fromUtf8(workspace.read(QStringLiteral("bin/state/calls"))); }

    // The script's folder comes first in the path, ahead of any installed `secret-tool`; the
    // system folders after it supply `cat`, `mkdir` and the other commands the script uses.
    std::shared_ptr<LinuxSecretToolBackend> backend =
        std::make_shared<LinuxSecretToolBackend>(launcherWithPath(workspace.path(QStringLiteral("bin")) + QStringLiteral(":/usr/bin:/bin")));
    // Shares the backend above, so it must be declared after it.
    OsCredentialVault vault{backend};
};

TEST_F(LinuxSecretToolBackendTest, StoresOnStandardInputAndReadsBackWithoutLineEnds)
{
    // Quotes, a backslash, spaces, non-ASCII text and something shaped like an option would each
    // show up as damage if the secret were split or parsed on its way.
    const QString secret = QStringLiteral("p\"a ss\\ 비밀 --label=x");
    runTask(vault.store(key(), secret));
    EXPECT_EQ(runTask(vault.lookup(key())), secret);
    runTask(vault.clear(key()));
    EXPECT_EQ(runTask(vault.lookup(key())), std::nullopt);
    // Clearing what is not there is done, as the tool reports it like a missing lookup.
    runTask(vault.clear(key()));

    // Every vault operation asks whether the tool runs first; the read-back after a store does not.
    const QString attributes = QStringLiteral("service\ncom.varnel-labs.varnel.session\naccount\nuser 1\n");
    // Five vault operations make eleven tool runs: the store takes three (probe, store,
    // read-back), and the two lookups and two clears take two each.
    const QString expected = QStringLiteral("--version\nstore\n--label=com.varnel-labs.varnel.session/user 1\n") + attributes
        + QStringLiteral("<stdin:") + secret + QStringLiteral(">\nlookup\n") + attributes + QStringLiteral("--version\nlookup\n")
        + attributes + QStringLiteral("--version\nclear\n") + attributes + QStringLiteral("--version\nlookup\n") + attributes
        + QStringLiteral("--version\nclear\n") + attributes;
    EXPECT_EQ(calls().toStdString(), expected.toStdString());

    // The tool reaches the session bus; nothing else of the desktop session comes along.
    const QString environment = QString::fromUtf8(workspace.read(QStringLiteral("bin/state/env")));
    // The script overwrites this file on each run, so it shows the environment of the last clear.
    EXPECT_TRUE(environment.contains(QStringLiteral("DBUS_SESSION_BUS_ADDRESS=unix:path=/tmp/bus\n")));
    EXPECT_TRUE(environment.contains(QStringLiteral("XDG_RUNTIME_DIR=/tmp/run\n")));
    EXPECT_FALSE(environment.contains(QStringLiteral("SSH_AUTH_SOCK")));
    EXPECT_FALSE(environment.contains(QStringLiteral("VAULT_SECRET")));
}

TEST_F(LinuxSecretToolBackendTest, ASecretEndingInALineBreakFailsItsReadBack)
{
    // The script keeps `top secret\n` whole, but line ends are stripped from what a lookup prints,
    // so the read-back gives `top secret` and the comparison fails.
    const auto failure = expectFailure<CredentialStoreFailure>(vault.store(key(), QStringLiteral("top secret\n")));
    EXPECT_EQ(failure.text(), QStringLiteral("CredentialStoreFailure(store): Linux Secret Service (secret-tool) 에서 다시 읽은 값이 저장한 값과 다르다"));
}

TEST_F(LinuxSecretToolBackendTest, AnEmptySecretIsRefusedBeforeTheStoreIsTouched)
{
    const auto refusal = expectFailure<varnel::InvalidArgumentError>(vault.store(key(), QString()));
    EXPECT_EQ(refusal.text(), QStringLiteral("Invalid argument (secret): 빈 값을 보관하지 않는다 — 「지우기」와 구분되지 않는다: \"<redacted>\""));
    // Even the availability probe would have created the log, so its absence shows that no tool
    // ran at all.
    EXPECT_FALSE(QFile::exists(workspace.path(QStringLiteral("bin/state/calls"))));
}

TEST_F(LinuxSecretToolBackendTest, ToolFailuresNameTheSubCommandAndExitCode)
{
    // `%1` stands twice, and the two-argument `arg` fills both places with the same sub-command.
    // The tool's complaint is not part of the expected text.
    const QString prefix = QStringLiteral("CredentialStoreFailure(%1): Linux Secret Service (secret-tool) %1 exit %2");
    failNextCalls(2, "Cannot create an item in a locked collection");
    EXPECT_EQ(expectFailure<CredentialStoreFailure>(backend->store(key(), QStringLiteral("hunter2"))).text(), prefix.arg("store", "2"));
    EXPECT_EQ(expectFailure<CredentialStoreFailure>(backend->lookup(key())).text(), prefix.arg("lookup", "2"));
    EXPECT_EQ(expectFailure<CredentialStoreFailure>(backend->clear(key())).text(), prefix.arg("clear", "2"));

    // A store that fails without a word is still a failure; only lookup and clear read it as "absent".
    failNextCalls(1);
    EXPECT_EQ(expectFailure<CredentialStoreFailure>(backend->store(key(), QStringLiteral("hunter2"))).text(), prefix.arg("store", "1"));
    failNextCalls(1, "  \n");
    // Exit 1 with nothing on standard error means "no such item" here, whereas exit 2 above made
    // the same lookup fail.
    EXPECT_EQ(runTask(backend->lookup(key())), std::nullopt);
    runTask(backend->clear(key()));
    // The script logs its arguments before it looks for the `fail` file, so the failed stores are
    // in the log and would show a secret passed as an argument.
    EXPECT_FALSE(calls().contains(QStringLiteral("hunter2")));
}

TEST_F(LinuxSecretToolBackendTest, AMissingToolMakesTheVaultUnavailable)
{
    // Nothing creates the `empty` folder, so the tool cannot be found and each operation stops
    // with the same text.
    OsCredentialVault missing(std::make_shared<LinuxSecretToolBackend>(launcherWithPath(workspace.path(QStringLiteral("empty")))));
    const QString text = QStringLiteral(
        "CredentialVaultUnavailable: Linux Secret Service (secret-tool) 을(를) 쓸 수 없다. 자격증명은 OS 자격증명 저장소에만 보관한다(DD-23) — "
        "평문 파일·워크스페이스·환경변수로 물러서는 경로는 없다");
    EXPECT_EQ(expectFailure<CredentialVaultUnavailable>(missing.store(key(), QStringLiteral("s"))).text(), text);
    EXPECT_EQ(expectFailure<CredentialVaultUnavailable>(missing.lookup(key())).text(), text);
    EXPECT_EQ(expectFailure<CredentialVaultUnavailable>(missing.clear(key())).text(), text);

    // A tool that runs but exits non-zero to the probe is available.
    failNextCalls(2);
    EXPECT_TRUE(runTask(backend->isAvailable()));
}

} // namespace
} // namespace varnel::toolchain
