/*
 * A file bridge that answers each request with an "unsupported" error and therefore has no
 * proposals to offer. Its stop and close finish at once, and disposal has nothing to undo. The
 * setup is only held, which ties its lifetime to the bridge.
 */
#include "project_builder_app/managed/managed_agent_file_bridge.h"

#include "core/contract/agent_request_error.h"

namespace varnel::project_builder_app {

namespace {

class StandInManagedFileBridge final : public ManagedAgentFileBridge {
public:
    explicit StandInManagedFileBridge(ManagedAgentFileBridgeSetup setup) : setup_(std::move(setup)) {}

    QCoro::Task<void> handle(ManagedAgentRequestContext, std::shared_ptr<core::AgentRequestBase> request) override
    {
        // The error goes to the request itself and is not thrown, so whoever awaits the handling
        // sees it complete normally.
        request->fail(core::AgentRequestError(core::AgentRequestErrorCode::unsupported,
                                              QStringLiteral("Managed file requests are not handled by this build.")));
        co_return;
    }
    QCoro::Task<void> stop(ManagedAgentRequestContext) override { co_return; }
    QCoro::Task<void> close() override { co_return; }
    void dispose() override {}
    QList<ManagedFileProposal> proposals() const override { return {}; }

private:
    // Held so the root's gate and leases live as long as its bridge, as the real bridge's will.
    ManagedAgentFileBridgeSetup setup_;
};

} // namespace

// Shared ownership: the setup is released once the last holder lets go of the bridge.
std::shared_ptr<ManagedAgentFileBridge> makeStandInManagedFileBridge(ManagedAgentFileBridgeSetup setup)
{
    return std::make_shared<StandInManagedFileBridge>(std::move(setup));
}

} // namespace varnel::project_builder_app
