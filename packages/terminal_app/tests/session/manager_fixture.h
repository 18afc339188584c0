#pragma once
// Shared set-up of the session manager tests: a manager over the real launcher and bash, or over a
// launcher whose handles the test scripts; fake time for the long waits.

#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"
#include "terminal/testing/real_pty_launcher.h"
#include "terminal/testing/scripted_pty_handle.h"
#include "terminal_app/session/terminal_session_manager.h"
#include "toolchain/launcher/posix_login_shell.h"

#include <gtest/gtest.h>

namespace varnel::terminal_app::testing {

// Starts no process: every pseudo-terminal launch gets a scripted handle.
class ScriptedLauncher final : public core::ProcessLauncher {
public:
    QCoro::Task<core::RawProcessRunResult> runRaw(core::ProcessLaunchRequest) override { throw std::logic_error("unused"); }
    QCoro::Task<std::shared_ptr<core::LaunchedProcess>> start(core::ProcessLaunchRequest) override { throw std::logic_error("unused"); }
    QCoro::Task<std::shared_ptr<core::PtyHandle>> startPty(core::PtyLaunchRequest request) override
    {
        requests.append(request);
        auto handle = std::make_shared<terminal::testing::ScriptedPtyHandle>();
        handle->exitOnTerminate = true;
        handles.append(handle);
        co_return handle;
    }
    QList<core::PtyLaunchRequest> requests;
    QList<std::shared_ptr<terminal::testing::ScriptedPtyHandle>> handles;
};

class ManagerTest : public varnel::testing::WorkspaceTest {
protected:
    TerminalSessionManager::Options options(std::shared_ptr<core::ProcessLauncher> launcher)
    {
        TerminalSessionManager::Options out;
        out.launcher = std::move(launcher);
        out.workspacePath = workspace.root();
        out.shellPath = QStringLiteral("/bin/bash");
        out.shell = std::make_shared<toolchain::PosixLoginShell>(QStringLiteral("/bin/bash"));
        out.clock = &time;
        out.timers = &time;
        return out;
    }
    // Over the real launcher, with an empty HOME: login shells read the start-up files of HOME (bash
    // takes it from the user database when it is unset), and a slow profile of whoever runs the
    // tests must not decide whether a start is in time.
    TerminalSessionManager::Options realOptions()
    {
        auto out = options(terminal::testing::realPtyLauncher());
        out.environment.set(QStringLiteral("HOME"), workspace.path(QStringLiteral("home")));
        return out;
    }
    std::unique_ptr<TerminalSessionManager> realManager()
    {
        return std::make_unique<TerminalSessionManager>(realOptions());
    }
    static bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(10))
    {
        return varnel::testing::pumpUntil(done, timeout);
    }

    varnel::testing::FakeTime time;
};

} // namespace varnel::terminal_app::testing
