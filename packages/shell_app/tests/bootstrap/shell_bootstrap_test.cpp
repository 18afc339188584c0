/*
 * Checks how the desktop launcher learns its PATH from the login shell, that it starts terminals,
 * and which contracts the bootstrap registers. Small scripts take the place of the login shell and
 * the secret tool, so the outcome does not depend on the machine's own setup. The first two tests
 * change SHELL for the whole process and must do so before they create the launcher; the last
 * passes its environment through the launcher's options instead.
 */
#include "shell_app/bootstrap/shell_bootstrap.h"

#include "base/async.h"
#include "base/testing/run_task.h"
#include "core/contract/brick_engine.h"
#include "core/contract/diagnostics_sink.h"
#include "core/contract/preferences_store.h"
#include "core/contract/semantic_token_sink.h"
#include "core/testing/temp_workspace.h"
#include "editor/diagnostics/varnel_diagnostics_sink.h"
#include "editor/diagnostics/varnel_semantic_token_sink.h"
#include "shell_app/bootstrap/scaffold_engine.h"
#include "toolchain/credential/credential_vault.h"
#include "toolchain/testing/stand_in.h"

#include <gtest/gtest.h>

using namespace varnel;
using core::ContractRegistry;
using toolchain::CredentialKey;
using toolchain::ToolchainProcessLauncher;
using toolchain::testing::writeStandIn;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

namespace {

// The desktop launcher reads SHELL from this process's environment, so each test names its own
// stand-in login shell there and puts the old value back afterwards.
class DesktopLauncherTest : public varnel::testing::WorkspaceTest {
protected:
    void useLoginShell(const QByteArray& body)
    {
        hadShell_ = qEnvironmentVariableIsSet("SHELL");
        oldShell_ = qgetenv("SHELL");
        qputenv("SHELL", writeStandIn(workspace.path("bin/login-shell"), body).toLocal8Bit());
    }
    void TearDown() override
    {
        // qgetenv gives an empty array both for an unset variable and for an empty one, so the
        // flag decides between setting SHELL back and removing it.
        if (hadShell_)
            qputenv("SHELL", oldShell_);
        else
            qunsetenv("SHELL");
    }

private:
    bool hadShell_ = false;
    QByteArray oldShell_;
};

// printenv writes the PATH that the child process received, so the output shows which PATH the
// launcher gave it.
core::ProcessLaunchRequest printPath()
{
    core::ProcessLaunchRequest request;
    request.executable = QStringLiteral("/usr/bin/printenv");
    request.arguments = {QStringLiteral("PATH")};
    return request;
}

} // namespace

TEST_F(DesktopLauncherTest, ReturnsBeforeTheLoginShellAnswersAndLaunchesWaitForIt)
{
    const QString loginPath = workspace.path("login-bin") + QStringLiteral(":/usr/bin:/bin");
    useLoginShell(QStringLiteral("echo started > %1\nwhile [ ! -e %2 ]; do sleep 0.02; done\n"
                                 "printf '__VARNEL_PATH_BEGIN__%3__VARNEL_PATH_END__'\n")
                      .arg(workspace.path("probe-started"), workspace.path("release"), loginPath)
                      .toUtf8());

    const auto launcher = shell_app::createDesktopLauncher();
    // Once this file exists the shell is running but held in its loop, so the missing path below
    // means that the answer is still pending and not that the probe never began.
    ASSERT_TRUE(pumpUntil([&] { return workspace.exists("probe-started"); }));
    EXPECT_FALSE(launcher->loginShellPath().has_value());
    // The launch is started while the shell is held and kept in a shared operation, so the test
    // can first see it unfinished and later wait for the same run.
    auto launch = SharedOperation<core::ProcessRunResult>(launcher->run(printPath()));
    EXPECT_FALSE(launch.isCompleted());

    // Creating the file ends the shell's loop. The waiting launch must then run with the login
    // path, and printenv adds the newline.
    workspace.write("release", "");
    EXPECT_EQ(runTask(launch.future()).stdout, loginPath + u'\n');
    EXPECT_EQ(launcher->loginShellPath(), loginPath);
}

TEST_F(DesktopLauncherTest, StartsTerminalsInNativePseudoTerminals)
{
    useLoginShell("printf '__VARNEL_PATH_BEGIN__/usr/bin:/bin__VARNEL_PATH_END__'\n");
    const auto launcher = shell_app::createDesktopLauncher();
    core::PtyLaunchRequest request;
    request.request.executable = QStringLiteral("/bin/sh");
    // `[ -t 1 ]` succeeds only when standard output is a terminal. On a pipe the echo is skipped
    // and the shell exits with 1, so the exit code checks the terminal as well as the text does.
    request.request.arguments = {QStringLiteral("-c"), QStringLiteral("[ -t 1 ] && echo on-a-terminal")};
    auto pty = runTask(launcher->startPty(request));
    QByteArray screen;
    pty->output()->listen([&](const QByteArray& chunk) { screen += chunk; });
    EXPECT_EQ(runTask(pty->exitCode()), 0);
    // The exit code may arrive before the last output, so the text is waited for. A substring is
    // enough because a terminal may change the line ending.
    EXPECT_TRUE(pumpUntil([&] { return screen.contains("on-a-terminal"); }));
}

TEST(RegisterContracts, HoldsTheFiveContractsAndNoOther)
{
    varnel::testing::TempWorkspace workspace;
    // A stand-in Secret Service tool that answers every lookup with a secret naming its account.
    writeStandIn(workspace.path("bin/secret-tool"),
                 "case \"$1\" in --version) echo 'secret-tool 0.20' ;; lookup) printf 'secret of %s' \"$5\" ;; *) exit 1 ;; esac\n");
    ToolchainProcessLauncher::Options options;
    options.hostEnvironment = core::EnvironmentMap{{"PATH", workspace.path("bin") + QStringLiteral(":/usr/bin:/bin")},
                                                   {"HOME", workspace.root()}};
    const auto launcher = std::make_shared<ToolchainProcessLauncher>(options);

    const ContractRegistry registry = shell_app::registerContracts(launcher);

    EXPECT_EQ(registry.get<core::ProcessLauncher>().get(), launcher.get());
    const auto key = CredentialKey::raw(QStringLiteral("https://api.example"), QStringLiteral("com.varnel-labs.varnel.customer-session"));
    EXPECT_EQ(runTask(registry.get<toolchain::CredentialVault>()->lookup(key)), QStringLiteral("secret of https://api.example"));
    EXPECT_NE(dynamic_cast<shell_app::ScaffoldEngine*>(registry.get<core::BrickEngine>().get()), nullptr);
    EXPECT_NE(dynamic_cast<editor::VarnelSemanticTokenSink*>(registry.get<core::SemanticTokenSink>().get()), nullptr);
    const auto diagnostics = std::dynamic_pointer_cast<editor::VarnelDiagnosticsSink>(registry.get<core::DiagnosticsSink>());
    ASSERT_NE(diagnostics, nullptr);
    EXPECT_TRUE(diagnostics->files().isEmpty());

    try {
        // Asking for an unregistered contract must throw. The try block is used because the
        // error's contract name is checked too, and the added failure catches a call that returns.
        registry.get<core::PreferencesStore>();
        ADD_FAILURE() << "a sixth contract was found";
    } catch (const core::ContractNotRegisteredError& error) {
        EXPECT_EQ(error.contract(), QStringLiteral("PreferencesStore"));
    }

    // A second registry made from the same launcher must get sinks of its own, or two registries
    // would share diagnostics and tokens.
    const ContractRegistry another = shell_app::registerContracts(launcher);
    EXPECT_NE(another.get<core::DiagnosticsSink>(), registry.get<core::DiagnosticsSink>());
    EXPECT_NE(another.get<core::SemanticTokenSink>(), registry.get<core::SemanticTokenSink>());
}
