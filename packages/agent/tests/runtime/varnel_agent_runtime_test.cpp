/*
 * Checks the parts around a session without running a turn: the provider registry and its
 * refusals, starting a session by provider id, and the requests that carry a host's answer back to
 * the model. Providers here are stubs told apart by id alone. The request tests pair a request
 * with a ToolResultSink, settle the request, and read from the sink the text that the model would
 * be given.
 */
#include "agent/runtime/varnel_agent_runtime.h"

#include "agent/runtime/in_process_requests.h"
#include "base/testing/run_task.h"

#include <gtest/gtest.h>

namespace varnel::agent {
namespace {

// The id doubles as the second descriptive field, so a test can recognise a provider from
// describe() alone.
class NamedProvider final : public LlmProvider {
public:
    explicit NamedProvider(QString id) : id_(std::move(id)) {}
    core::AgentProvider describe() const override { return {id_, id_, core::AgentBackendKind::varnelAgent, QString()}; }
    // Finishes at once with an empty result; the tests in this file start sessions but send no
    // turn.
    QCoro::Task<LlmTurnResult> runTurn(LlmTurnRequest, CancelToken) override { co_return LlmTurnResult{}; }

private:
    QString id_;
};

std::shared_ptr<LlmProvider> provider(const char* id)
{
    return std::make_shared<NamedProvider>(QString::fromLatin1(id));
}

TEST(LlmProviderRegistry, RefusesAnEmptyListAndDuplicateIds)
{
    struct Case {
        QList<std::shared_ptr<LlmProvider>> providers;
        QString value;
        QString message;
    };
    // The refused list is reported as its ids in the given order with the duplicate kept, so a, b,
    // a reads "[a, b, a]" and an empty list reads "[]".
    const QList<Case> cases = {
        {{}, QStringLiteral("[]"), QStringLiteral("프로바이더가 1개 이상 있어야 세션을 시작할 수 있다")},
        {{provider("a"), provider("b"), provider("a")}, QStringLiteral("[a, b, a]"),
         QStringLiteral("프로바이더 id 가 중복된다 — 선택지가 같은 값을 두 번 들 수 없다")},
    };
    for (const Case& c : cases) {
        try {
            LlmProviderRegistry registry(c.providers);
            // Reached only when the constructor accepts the list. Without this line a missing
            // exception would let the case pass unnoticed.
            ADD_FAILURE() << c.value.toStdString();
        } catch (const InvalidArgumentError& error) {
            EXPECT_EQ(error.name(), QStringLiteral("providers"));
            EXPECT_EQ(error.value(), c.value);
            EXPECT_EQ(error.message(), c.message);
        }
    }
}

TEST(VarnelAgentRuntime, DescribesProvidersInOrderAndRefusesAnUnknownId)
{
    // Registered as b then a, so a registry that sorted its ids would fail the order check below.
    VarnelAgentRuntime runtime(std::make_shared<LlmProviderRegistry>(QList<std::shared_ptr<LlmProvider>>{provider("b"), provider("a")}), {});
    const QList<core::AgentProvider> described = testing::runTask(runtime.describeProviders());
    ASSERT_EQ(described.size(), 2);
    EXPECT_EQ(described.at(0).id, QStringLiteral("b"));
    EXPECT_TRUE(testing::runTask(runtime.startSession(core::SessionRequest{QStringLiteral("a")})));
    // The refusal arrives through the returned task, so it is awaited with expectFailure; the
    // error names the parameter and repeats the rejected id.
    const auto error = testing::expectFailure<InvalidArgumentError>(runtime.startSession(core::SessionRequest{QStringLiteral("c")}));
    EXPECT_EQ(error.name(), QStringLiteral("providerId"));
    EXPECT_EQ(error.value(), QStringLiteral("c"));
    EXPECT_EQ(error.message(), QStringLiteral("이 백엔드가 제공하지 않는 프로바이더다 — 선택지는 describeProviders() 가 내놓은 것뿐이다"));
}

// Exact string comparison pins the key order as well as the values. An applied edit is reported by
// its path alone, so snapshot id "t-1" does not appear, and a conflict with a null QString as its
// path yields JSON null.
TEST(InProcessRequests, DescribeFileEditResultsInKeyOrder)
{
    core::AppliedEdit edit;
    edit.snapshotId = QStringLiteral("t-1");
    edit.path = QStringLiteral("lib/a.dart");
    const QList<std::pair<core::FileEditResult, QString>> cases = {
        {core::FileEditApplied{{edit}}, QStringLiteral(R"({"status":"applied","files":["lib/a.dart"]})")},
        {core::FileEditHeldForApproval{{QStringLiteral("a"), QStringLiteral("b")}, QStringLiteral("승인 대기")},
         QStringLiteral(R"({"status":"held_for_approval","paths":["a","b"],"reason":"승인 대기"})")},
        {core::FileEditRejected{core::FileEditRejection::outsideWorkspace, QStringLiteral("밖"), QStringLiteral("../x")},
         QStringLiteral(R"({"status":"rejected","code":"outsideWorkspace","reason":"밖","path":"../x"})")},
        {core::FileEditConflict{core::FileEditConflictKind::recoveryPending, QStringLiteral("복구"), QString()},
         QStringLiteral(R"({"status":"conflict","kind":"recoveryPending","reason":"복구","path":null})")},
    };
    for (const auto& [result, text] : cases)
        EXPECT_EQ(describeFileEditResult(result), text);
}

TEST(InProcessRequests, SettleOnceIntoTheSink)
{
    auto sink = std::make_shared<ToolResultSink>(QStringLiteral("c1"));
    auto request = std::make_shared<InProcessPermissionRequest>(QStringLiteral("req-1"), core::PendingApprovalKind::completion, sink);
    // The first settlement wins. The approval and the second failure that follow must be ignored,
    // leaving neither an approved result nor the later message in the request or its sink.
    request->fail(core::AgentRequestError(core::AgentRequestErrorCode::refused, QStringLiteral("싫어요")));
    request->complete(core::PermissionResult{true});
    request->fail(core::AgentRequestError(core::AgentRequestErrorCode::hostFailure, QStringLiteral("두 번째")));
    EXPECT_TRUE(request->isSettled());
    // The sink supplies call id c1, while the text is built from the error code and message, with
    // the error flag set.
    EXPECT_EQ(testing::runTask(sink->future()), (LlmToolOutcome{QStringLiteral("c1"), QStringLiteral("오류(refused): 싫어요"), true}));
    EXPECT_EQ(request->failure()->message(), QStringLiteral("싫어요"));

    auto second = std::make_shared<ToolResultSink>(QStringLiteral("c2"));
    InProcessPermissionRequest granted(QStringLiteral("req-2"), core::PendingApprovalKind::testChange, second);
    // A granted request reports twice: as JSON text in the sink for the model, and as a typed
    // result through outcome() for code that awaits the request.
    granted.complete(core::PermissionResult{true});
    EXPECT_EQ(testing::runTask(second->future()).text, QStringLiteral(R"({"approved":true})"));
    EXPECT_TRUE(testing::runTask(granted.outcome()).approved);
}

} // namespace
} // namespace varnel::agent
