#pragma once
// Managed sessions over the scriptable agent host and the given file bridges, with no access checks of
// their own: what the workbench and session tests build their sessions from.

#include "project_builder_app/testing/fake_managed_agent_host.h"
#include "project_builder_app/testing/fake_managed_file_bridge.h"
#include "varnel/managed/managed_workspace_sessions.h"

#include <functional>
#include <memory>

namespace varnel::app::testing {

// `host` is set to the agent host once the sessions make it.
inline std::unique_ptr<ManagedWorkspaceSessions> scriptedManagedSessions(
    project_builder_app::testing::FakeManagedAgentHost*& host, project_builder_app::testing::FakeManagedFileBridges& bridges,
    std::function<bool()> localAllowed = [] { return true; }, std::function<bool()> unmanagedBusy = [] { return false; })
{
    project_builder_app::ManagedAgentParts parts;
    parts.host = [&host](project_builder_app::ManagedAgentHostSetup setup) {
        auto made = std::make_unique<project_builder_app::testing::FakeManagedAgentHost>(std::move(setup));
        host = made.get();
        return made;
    };
    parts.bridge = bridges.factory();
    return std::make_unique<ManagedWorkspaceSessions>(
        std::move(localAllowed), QStringLiteral("owner-1"),
        [](ManagedWorkspaceSessions::Context) -> QCoro::Task<void> { co_return; },
        [](ManagedWorkspaceSessions::Context, QList<QString>) -> QCoro::Task<void> { co_return; },
        nullptr, std::move(unmanagedBusy), parts);
}

} // namespace varnel::app::testing
