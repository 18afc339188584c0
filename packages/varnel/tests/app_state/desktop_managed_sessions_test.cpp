/*
 * Checks that a live managed session is counted in the question before a team workspace change and
 * closed once the change is agreed to. The fixture swaps in features that build the real session
 * manager over a scripted agent runtime and keep a pointer to it, so the test can count live
 * conversations. The test starts one session in a trusted folder and then asks for the change
 * twice, first refused, then accepted.
 */
#include "varnel/tests/app_state/varnel_ade_app_fixture.h"

#include "project_builder_app/testing/scripted_agent_runtime.h"
#include "varnel/app_state/desktop_managed_sessions.h"

namespace varnel::app::testing {
namespace {

using varnel::testing::runTask;

// The fake features, but the scope's real managed sessions over the program's host, whose agent
// runtime is scripted.
class RealManagedFeatures : public FakeFeatures {
public:
    std::unique_ptr<AppManagedSessions> managedSessions(ManagedSessionInputs inputs) override
    {
        auto runtime = std::make_shared<project_builder_app::testing::ScriptedAgentRuntime>(QList<core::AgentProvider>{
            {QStringLiteral("varnel"), QStringLiteral("Varnel AI"), core::AgentBackendKind::varnelAgent, {}}});
        auto made = std::make_unique<DesktopManagedSessions>(std::move(inputs), runtime);
        // Borrowed: ownership leaves with the return value, so this pointer is good only while the
        // caller keeps the object.
        real = made.get();
        return made;
    }
    DesktopManagedSessions* real = nullptr;
};

class DesktopManagedSessionsTest : public VarnelAdeAppFixture {
protected:
    DesktopManagedSessionsTest()
    {
        realFeatures = std::make_shared<RealManagedFeatures>();
        // The same object under its derived type stays in realFeatures, which is how the test
        // reaches real. It has to be in place before makeState.
        features = realFeatures;
    }
    std::shared_ptr<RealManagedFeatures> realFeatures;
};

TEST_F(DesktopManagedSessionsTest, ALiveSessionCountsBeforeATeamWorkspaceChangeAndTheChangeClosesIt)
{
    makeState(alpha);
    int changes = 0;
    QObject::connect(state.get(), &VarnelAdeAppState::changed, [&] { ++changes; });
    // The cast holds because RealManagedFeatures is what made the state's sessions.
    ManagedWorkspaceSessions& sessions = static_cast<DesktopManagedSessions&>(state->_managedSessions()).sessions();
    const project_builder_app::ManagedProviderKey key{core::AgentBackendKind::varnelAgent, QStringLiteral("varnel")};

    // The host asks the app's access check before the session opens, which wants a trusted folder.
    trust(alpha);
    runTask(sessions.refresh());
    runTask(sessions.start(std::nullopt, alpha, QStringLiteral("고쳐 줘"), key, false));
    EXPECT_EQ(realFeatures->real->liveConversations(), 1);
    EXPECT_GT(changes, 0);

    departureAnswer = false;
    EXPECT_FALSE(runTask(state->_prepareTeamWorkspaceChange(otherName)));
    // The question is the live count followed by the target's name, here one session. A refusal
    // makes the change return false.
    EXPECT_EQ(departureQuestions, QStringList({QStringLiteral("1 ") + otherName}));

    departureAnswer = true;
    EXPECT_TRUE(runTask(state->_prepareTeamWorkspaceChange(otherName)));
    EXPECT_EQ(realFeatures->real->liveConversations(), 0);
}

} // namespace
} // namespace varnel::app::testing
