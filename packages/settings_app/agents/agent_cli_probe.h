#pragma once
// Checks that a coding tool's configured executable starts and answers: "<command> --version",
// whatever it printed (the first 2048 characters of both streams), within 10 seconds. It proves the
// executable runs, nothing about the tool's sign-in.

#include "settings_app/agent_launch_profile.h"

#include "base/clock.h"
#include "core/contract/process_launcher.h"

#include <QCoroTask>
#include <chrono>
#include <memory>

namespace varnel::settings_app {

class AgentCliProbe {
public:
    static constexpr std::chrono::milliseconds timeLimit{10'000};
    static constexpr int keptCharacters = 2048;

    // The timer source outlives every check.
    explicit AgentCliProbe(std::shared_ptr<core::ProcessLauncher> launcher,
                           varnel::TimerSource& timers = varnel::RealTimerSource::instance());

    // The tool's trimmed output, or "CLI 실행 확인됨" when it printed nothing. A start failure of the
    // launcher passes through; TimeoutError after the time limit (the tool is killed); StateError
    // for a non-zero exit.
    QCoro::Task<QString> check(AgentLaunchProfile profile) const;

private:
    std::shared_ptr<core::ProcessLauncher> launcher_;
    varnel::TimerSource* timers_;
};

} // namespace varnel::settings_app
