#pragma once
// Passes every launch on to a real launcher and keeps what was asked, so a test can tell what was
// launched and that nothing was (git never called, a probe run once).

#include "core/contract/process_launcher.h"

#include <QList>
#include <memory>

namespace varnel::agent_team_app::testing {

class RecordingTeamLauncher final : public core::ProcessLauncher {
public:
    explicit RecordingTeamLauncher(std::shared_ptr<core::ProcessLauncher> inner) : inner_(std::move(inner)) {}

    QCoro::Task<core::RawProcessRunResult> runRaw(core::ProcessLaunchRequest request) override
    {
        runs.append(request);
        return inner_->runRaw(std::move(request));
    }
    QCoro::Task<std::shared_ptr<core::LaunchedProcess>> start(core::ProcessLaunchRequest request) override
    {
        requests.append(request);
        return inner_->start(std::move(request));
    }
    QCoro::Task<std::shared_ptr<core::PtyHandle>> startPty(core::PtyLaunchRequest request) override
    {
        ptyRequests.append(request);
        return inner_->startPty(std::move(request));
    }

    QList<core::ProcessLaunchRequest> runs;
    QList<core::ProcessLaunchRequest> requests;
    QList<core::PtyLaunchRequest> ptyRequests;

private:
    std::shared_ptr<core::ProcessLauncher> inner_;
};

} // namespace varnel::agent_team_app::testing
