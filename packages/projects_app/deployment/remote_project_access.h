#pragma once
// What the deployment and operational-log features are given to reach a project's repository: the
// online permission of the moment, the scope's projects and the two trust callbacks, which fail with
// the feature's own denied failure.
#include "core/contract/process_launcher.h"
#include "projects_app/registry/project_entry.h"

#include <QCoroTask>
#include <QList>
#include <functional>
#include <memory>

namespace varnel::projects_app {

struct RemoteProjectAccess {
    std::function<bool()> remoteAllowed;
    std::shared_ptr<core::ProcessLauncher> launcher;
    std::function<QList<ProjectEntry>()> projects;
    // Asks when needed; fails unless the repository is trusted.
    std::function<QCoro::Task<void>(QString path)> ensureTrust;
    // Never asks.
    std::function<QCoro::Task<void>(QString path)> checkTrust;
};

} // namespace varnel::projects_app
