#pragma once
// Whether a target's executable can be found before it is run: `which` through the launcher first,
// then the user's login shell. Only a certain "not found" stops a run; every probe failure and the
// login shell's time-out leave the answer open, and an open answer lets the run go ahead.

#include "base/clock.h"
#include "core/contract/environment_map.h"
#include "core/contract/process_launcher.h"
#include "runner/targets/run_target.h"
#include "toolchain/launcher/login_shell.h"

#include <QCoroTask>
#include <chrono>
#include <memory>
#include <optional>

namespace varnel::runner {

class RunPrerequisiteCheck {
public:
    static constexpr std::chrono::milliseconds defaultTimeout{10000};

    RunPrerequisiteCheck(std::shared_ptr<core::ProcessLauncher> launcher, std::shared_ptr<const toolchain::LoginShell> shell,
                         core::EnvironmentMap environment, varnel::TimerSource* timers = nullptr,
                         std::chrono::milliseconds timeout = defaultTimeout);

    // True, false, or none when it cannot be told.
    QCoro::Task<std::optional<bool>> isOnPath(QString executable) const;
    // The Korean message that stops the run, only when the executable is certainly missing.
    QCoro::Task<std::optional<QString>> unmetReason(RunTarget target) const;

    // "`<x>` 명령을 PATH 에서 찾지 못해 실행하지 않았습니다." and the hint for x.
    static QString missingMessage(const QString& executable);

private:
    QCoro::Task<std::optional<bool>> which(QString executable) const;
    QCoro::Task<std::optional<bool>> askLoginShell(QString executable) const;

    std::shared_ptr<core::ProcessLauncher> launcher_;
    std::shared_ptr<const toolchain::LoginShell> shell_;
    core::EnvironmentMap environment_;
    varnel::TimerSource& timers_;
    std::chrono::milliseconds timeout_;
};

} // namespace varnel::runner
