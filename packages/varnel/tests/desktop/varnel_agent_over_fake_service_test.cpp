#include "agent/provider/server_llm_provider.h"
#include "agent/runtime/varnel_agent_runtime.h"
#include "agent/runtime/varnel_agent_session.h"
#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "core/contract/ide_ai_failure.h"
#include "core/contract/ide_ai_turn.h"
#include "fake_service/fake_customer_service.h"
#include "fake_service/fake_model.h"
#include "varnel/tests/support/signed_in_fake_service.h"
#include "varnel/desktop/desktop_ide_ai_transport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varnel::app {
namespace {

using varnel::testing::pumpUntil;
using varnel::testing::runTask;

// The in-process agent over the program's own IDE-AI transport and the stand-in service on loopback,
// with a host that serves reads from, and writes into, a temporary folder.
class AgentOverFakeServiceTest : public ::testing::Test {
protected:
    AgentOverFakeServiceTest()
    {
        runtime = std::make_unique<agent::VarnelAgentRuntime>(
            std::make_shared<agent::LlmProviderRegistry>(
                QList<std::shared_ptr<agent::LlmProvider>>{std::make_shared<agent::ServerLlmProvider>(client)}),
            QList<std::chrono::milliseconds>{});
        session = runTask(runtime->startSession(core::SessionRequest{QStringLiteral("varnel")}));
        QObject::connect(session.get(), &core::AgentSession::eventEmitted, [this](const core::AgentEvent& event) {
            events.append(event);
            serve(event);
        });
    }

    void TearDown() override
    {
        runTask(session->dispose());
        time.advance(std::chrono::hours(1));
        pumpUntil([] { return false; }, std::chrono::milliseconds(20));
    }

    void serve(const core::AgentEvent& event)
    {
        if (auto* read = std::get_if<std::shared_ptr<core::FileReadRequested>>(&event)) {
            QFile file(folder.filePath((*read)->path()));
            if (file.open(QIODevice::ReadOnly))
                (*read)->complete({QString::fromUtf8(file.readAll())});
            else
                (*read)->fail(core::AgentRequestError(core::AgentRequestErrorCode::hostFailure, QStringLiteral("읽을 수 없다")));
        }
        if (auto* edit = std::get_if<std::shared_ptr<core::FileEditRequested>>(&event)) {
            const auto* write = std::get_if<core::WriteFileOperation>(&(*edit)->operation());
            QFile file(folder.filePath(write ? write->path : QString()));
            if (write && file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(write->bytes) == write->bytes.size()) {
                core::AppliedEdit applied;
                applied.snapshotId = QStringLiteral("t-1");
                applied.path = write->path;
                (*edit)->complete(core::FileEditApplied{{applied}});
            } else {
                (*edit)->fail(core::AgentRequestError(core::AgentRequestErrorCode::unsupported, QStringLiteral("쓰기만 한다")));
            }
        }
    }

    QList<QString> deltas() const
    {
        QList<QString> texts;
        for (const core::AgentEvent& event : events)
            if (const auto* delta = std::get_if<core::MessageDelta>(&event))
                texts.append(delta->text);
        return texts;
    }

    varnel::testing::FakeTime time;
    QTemporaryDir folder;
    testing::SignedInFakeService stand{time};
    fake_service::FakeCustomerService* fake = stand.fake.get();
    DesktopIdeAiTransport* transport = stand.transport.get();
    core::IdeAiClient* client = stand.client.get();
    std::unique_ptr<agent::VarnelAgentRuntime> runtime;
    std::shared_ptr<core::AgentSession> session;
    QList<core::AgentEvent> events;
};

TEST_F(AgentOverFakeServiceTest, ReadsAndWritesTheNamedFileThenReports)
{
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("lib")));
    QFile source(folder.filePath(QStringLiteral("lib/main.dart")));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write("void main() {}");
    source.close();

    runTask(session->send(core::UserTurn{QStringLiteral("`lib/main.dart` 에 한 줄 추가해 줘"), {}}));
    ASSERT_EQ(events.size(), 4);
    EXPECT_EQ(std::get<std::shared_ptr<core::FileReadRequested>>(events.at(0))->path(), QStringLiteral("lib/main.dart"));
    EXPECT_EQ(std::get<std::shared_ptr<core::FileEditRequested>>(events.at(1))->requestId(), QStringLiteral("req-2"));
    EXPECT_EQ(deltas(), QList<QString>{QStringLiteral("`lib/main.dart` 파일을 고쳤어요.")});
    EXPECT_EQ(events.last(), core::AgentEvent(core::TurnEnded{}));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    EXPECT_EQ(source.readAll(), QByteArray("void main() {}\n// Varnel AI\n"));
    EXPECT_EQ(fake->countRequests(QStringLiteral("customerIdeAi"), QStringLiteral("turn")), 3);
}

TEST_F(AgentOverFakeServiceTest, AnswersPlainTextWithoutTools)
{
    runTask(session->send(core::UserTurn{QStringLiteral("안녕"), {}}));
    ASSERT_EQ(deltas().size(), 1);
    EXPECT_FALSE(deltas().first().isEmpty());
    EXPECT_EQ(events.last(), core::AgentEvent(core::TurnEnded{}));
}

TEST_F(AgentOverFakeServiceTest, TheScenariosEndTurnsAsTheSessionRules)
{
    struct Case {
        const char* scenario;
        std::optional<core::IdeAiFailureKind> failure;
        core::AgentEvent last;
        int turns;
    };
    const QList<Case> cases = {
        {"malformedInput", std::nullopt, core::TransportClosed{}, 1},
        {"blankId", core::IdeAiFailureKind::failed, core::AgentEvent(core::TransportClosed{}), 1},
        {"cutOffWithCalls", std::nullopt, core::TurnEnded{}, 2},
        {"endlessCalls", std::nullopt, core::TransportClosed{}, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario);
        fake->setIdeAiScript(fake_service::fakeModelScenario(QString::fromLatin1(c.scenario)));
        const int before = fake->countRequests(QStringLiteral("customerIdeAi"), QStringLiteral("turn"));
        events.clear();
        if (c.failure) {
            EXPECT_EQ(varnel::testing::expectFailure<core::IdeAiFailure>(session->send(core::UserTurn{QStringLiteral("해 줘"), {}})).kind(),
                      *c.failure);
            EXPECT_TRUE(events.isEmpty());
        } else {
            // Up to 32 round trips to the stand-in on loopback: the limit only stops a hang, and a busy
            // machine needs more than the default for them.
            runTask(session->send(core::UserTurn{QStringLiteral("해 줘"), {}}), std::chrono::minutes(2));
            ASSERT_FALSE(events.isEmpty());
            EXPECT_EQ(events.last(), c.last);
        }
        EXPECT_EQ(fake->countRequests(QStringLiteral("customerIdeAi"), QStringLiteral("turn")) - before, c.turns);
    }
}

TEST_F(AgentOverFakeServiceTest, TheStandInRefusesBrokenAgentRequestsAndRateLimitsOnRequest)
{
    const auto turnOf = [](QList<core::IdeAiPart> parts) {
        return core::IdeAiTurn(core::IdeAiPurpose::agent, QString(), {core::IdeAiMessage(false, std::move(parts))}).toJson();
    };
    const Json orphan = turnOf({core::IdeAiToolResultPart{QStringLiteral("call_9"), QStringLiteral("x"), false}});
    try {
        runTask(transport->turn(CancelToken(), orphan, QStringLiteral("key-1")));
        ADD_FAILURE() << "a tool result naming no tool use was answered";
    } catch (const core::IdeAiFailure& failure) {
        EXPECT_EQ(failure.kind(), core::IdeAiFailureKind::invalid);
    }

    fake->setIdeAiScript(fake_service::fakeModelScenario(QStringLiteral("rateLimited"), 1));
    const Json hello = turnOf({core::IdeAiTextPart{QStringLiteral("안녕")}});
    try {
        runTask(transport->turn(CancelToken(), hello, QStringLiteral("key-2")));
        ADD_FAILURE() << "the first turn was not rate-limited";
    } catch (const core::IdeAiFailure& failure) {
        EXPECT_EQ(failure.kind(), core::IdeAiFailureKind::rateLimited);
    }
    EXPECT_EQ(runTask(transport->turn(CancelToken(), hello, QStringLiteral("key-3")))["stopReason"], "end_turn");
}

} // namespace
} // namespace varnel::app
