// The program's managed parts end to end: the managed sessions make the real host over the in-process
// agent runtime, whose model is the IDE-AI client over a scripted transport.

#include "agent/provider/server_llm_provider.h"
#include "agent/runtime/varnel_agent_runtime.h"
#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "core/contract/ide_ai_client.h"
#include "core/testing/fake_ide_ai_transport.h"
#include "core/testing/temp_workspace.h"
#include "varnel/managed/managed_workspace_sessions.h"

#include <gtest/gtest.h>

namespace varnel::app {
namespace {

using project_builder_app::ManagedAgentPhase;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

// A complete model answer with no tool calls and the stop reason `end_turn`, so the agent has
// nothing left to run and one call finishes the turn.
Json endTurnReply(const QString& text)
{
    return Json{{"text", toStd(text)}, {"toolCalls", Json::array()}, {"stopReason", "end_turn"}};
}

class ManagedAgentTurnsTest : public varnel::testing::WorkspaceTest {
protected:
    void SetUp() override
    {
        auto registry = std::make_shared<agent::LlmProviderRegistry>(
            QList<std::shared_ptr<agent::LlmProvider>>{std::make_shared<agent::ServerLlmProvider>(&client)});
        // The runtime takes the fake clock along with these delays, so a test does not have to sit
        // through them in real time.
        auto runtime = std::make_shared<agent::VarnelAgentRuntime>(
            registry, QList<std::chrono::milliseconds>{std::chrono::seconds(2), std::chrono::seconds(5), std::chrono::seconds(10)},
            time);
        // The two coroutine callbacks finish at once and do nothing; these tests look at the
        // conversation alone.
        sessions = std::make_unique<ManagedWorkspaceSessions>(
            [] { return true; }, QStringLiteral("owner-1"),
            [](ManagedWorkspaceSessions::Context) -> QCoro::Task<void> { co_return; },
            [](ManagedWorkspaceSessions::Context, QList<QString>) -> QCoro::Task<void> { co_return; }, runtime,
            [] { return false; }, project_builder_app::ManagedAgentParts::program());
    }

    void TearDown() override
    {
        // Closing is asynchronous and is run to its end before the sessions are destroyed.
        runTask(sessions->close());
        sessions.reset();
    }

    // Order matters: the client refers to the transport, and the provider inside the sessions
    // points to the client. Members are destroyed in reverse, so the users go first.
    varnel::testing::FakeIdeAiTransport transport;
    core::IdeAiClient client{transport};
    std::shared_ptr<varnel::testing::FakeTime> time = std::make_shared<varnel::testing::FakeTime>();
    std::unique_ptr<ManagedWorkspaceSessions> sessions;
};

TEST_F(ManagedAgentTurnsTest, TheFirstTurnReachesTheModelAndItsAnswerBecomesMessages)
{
    // Scripted before the start, as the turn may reach the model at any time after it.
    transport.answer(endTurnReply(QStringLiteral("lib/main.dart 를 고쳤어요")));
    runTask(sessions->refresh());
    const auto providers = sessions->host().providers();
    ASSERT_EQ(providers.size(), 1);
    const QString root = workspace.root();
    const QString prompt = QStringLiteral("버튼 색을 바꿔 줘");
    const auto conversation = runTask(sessions->start(std::nullopt, root, prompt, providers.firstKey(), false));

    // `start` returns the conversation while its turn may still be running; the messages are
    // complete once it is idle.
    ASSERT_TRUE(pumpUntil([&] { return conversation->phase() == ManagedAgentPhase::idle; }));
    ASSERT_EQ(transport.calls().size(), 1);
    const Json& turn = transport.calls().first().turnJson;
    EXPECT_EQ(turn["purpose"], "agent");
    EXPECT_TRUE(QString::fromUtf8(dumpJson(turn["messages"])).contains(prompt));

    ASSERT_EQ(conversation->messages().size(), 2);
    EXPECT_EQ(conversation->messages().at(0).id, QStringLiteral("user-1"));
    EXPECT_EQ(conversation->messages().at(0).text, prompt);
    // Just the prefix is fixed, since the id goes on with a part the test does not know.
    EXPECT_TRUE(conversation->messages().at(1).id.startsWith(QStringLiteral("assistant-1-")));
    EXPECT_FALSE(conversation->messages().at(1).fromUser);
    EXPECT_EQ(conversation->messages().at(1).text, QStringLiteral("lib/main.dart 를 고쳤어요"));
    EXPECT_EQ(conversation->error(), std::nullopt);
    // A finished turn does not end the conversation: it stays the active one for its folder.
    EXPECT_EQ(sessions->activeFor(root), conversation);
}

} // namespace
} // namespace varnel::app
