#pragma once
// Asks the user's login shell once for its PATH, because a desktop program started from the desktop
// does not see the user's shell configuration. Everything the shell prints around the marked PATH
// (banners, prompts, warnings) is ignored; any failure means "no PATH" and is not reported.
//
// The shell runs as the leader of its own session: an interactive shell must not take over the
// program's terminal, and a shell still running after the bound is killed with its whole group,
// which then cannot be ours.

#include "base/clock.h"
#include "core/contract/desktop_platform.h"
#include "core/contract/environment_map.h"

#include <QCoroTask>
#include <chrono>
#include <optional>

namespace varnel::toolchain {

class LoginShellPathProbe {
public:
    static constexpr std::chrono::milliseconds bound{5000};
    // The command text the shell runs.
    static QString command();

    LoginShellPathProbe(core::EnvironmentMap hostEnvironment, core::DesktopPlatform platform, varnel::TimerSource& timers);

    // The login shell's PATH, or none. Run it once per launcher.
    QCoro::Task<std::optional<QString>> run();

    // The text between the first pair of markers, when it holds a "/".
    static std::optional<QString> pathFromOutput(const QString& output);

private:
    core::EnvironmentMap hostEnvironment_;
    core::DesktopPlatform platform_;
    varnel::TimerSource& timers_;
};

} // namespace varnel::toolchain
