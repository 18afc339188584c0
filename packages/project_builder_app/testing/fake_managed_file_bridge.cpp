/*
 * Stands in for a file bridge and its factory: proposals are set by the test, calls are recorded,
 * and handling can be held open by a gate.
 */
#include "project_builder_app/testing/fake_managed_file_bridge.h"

#include "base/failures.h"

namespace varnel::project_builder_app::testing {

void FakeManagedFileBridge::setProposals(QList<ManagedFileProposal> proposals)
{
    proposals_ = std::move(proposals);
    emit changed();
}

QCoro::Task<void> FakeManagedFileBridge::handle(ManagedAgentRequestContext, std::shared_ptr<core::AgentRequestBase> request)
{
    // Noted before the gate, so a request still being held already appears in the list.
    handled.append(request->requestId());
    if (handleGate) {
        const varnel::Completer<> gate = *handleGate;
        co_await gate.future();
    }
}

QCoro::Task<void> FakeManagedFileBridge::stop(ManagedAgentRequestContext context)
{
    stoppedSessions.append(context.sessionId());
    co_return;
}

QCoro::Task<void> FakeManagedFileBridge::close()
{
    ++closes;
    co_return;
}

ManagedAgentFileBridgeFactory FakeManagedFileBridges::factory()
{
    // The factory captures this object by pointer, so it must not be called after the object is
    // gone.
    return [this](ManagedAgentFileBridgeSetup setup) -> std::shared_ptr<ManagedAgentFileBridge> {
        // Failed attempts count too: one failure and then a success leave openings at 2 with a
        // single bridge.
        ++openings;
        if (failNext) {
            failNext = false;
            throw StateError(QStringLiteral("The bridge could not be opened."));
        }
        auto bridge = std::make_shared<FakeManagedFileBridge>(std::move(setup));
        bridges.append(bridge);
        return bridge;
    };
}

} // namespace varnel::project_builder_app::testing
