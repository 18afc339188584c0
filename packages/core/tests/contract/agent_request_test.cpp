/*
 * Checks that a request settles once, through complete or fail, and gives that same outcome to
 * whoever awaits it. The agent's side waits on outcome() while the host's side settles the shared
 * request object; runTask and expectFailure drive the task to its value or its exception. The last
 * case stands apart and covers the text form and equality of AgentProvider.
 */
#include "core/contract/agent_event.h"
#include "core/contract/agent_provider.h"
#include "core/contract/file_edit_failed_error.h"
#include "base/testing/run_task.h"

#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::core;
using varnel::testing::expectFailure;
using varnel::testing::runTask;

namespace {

FileEditResult appliedNothing() { return FileEditApplied{}; }

} // namespace

TEST(AgentRequest, CompletingAFailedRequestChangesNothing)
{
    FileEditRequested request(QStringLiteral("req-1"), DeleteFileOperation{QStringLiteral("a.x")});
    EXPECT_FALSE(request.isSettled());
    // This call settles the request. The later complete and fail neither throw nor replace the
    // stored failure, so the code stays refused and does not become hostFailure.
    request.fail(AgentRequestError(AgentRequestErrorCode::refused, QStringLiteral("취소")));
    request.complete(appliedNothing());
    request.fail(AgentRequestError(AgentRequestErrorCode::hostFailure, QStringLiteral("늦음")));

    EXPECT_TRUE(request.isSettled());
    ASSERT_TRUE(request.failure());
    EXPECT_EQ(*request.failure(), AgentRequestError(AgentRequestErrorCode::refused, QStringLiteral("취소")));
    const auto error = expectFailure<AgentRequestError>(request.outcome());
    EXPECT_EQ(error.message(), QStringLiteral("취소"));
}

TEST(AgentRequest, TheFirstResultStays)
{
    PermissionRequested request(QStringLiteral("req-2"), PendingApprovalKind::testChange);
    request.complete(PermissionResult{true});
    request.complete(PermissionResult{false});
    request.fail(AgentRequestError(AgentRequestErrorCode::refused, QStringLiteral("x")));
    // The late fail leaves no trace: failure() stays empty, and the outcome is the true result
    // from the first complete, not the false one after it.
    EXPECT_FALSE(request.failure());
    EXPECT_EQ(runTask(request.outcome()), PermissionResult{true});
    // The outcome can be awaited again.
    EXPECT_EQ(runTask(request.outcome()), PermissionResult{true});
}

TEST(AgentRequest, AWaitingAgentReceivesTheFailureAsItsOwnType)
{
    auto request = std::make_shared<FileEditRequested>(QStringLiteral("req-3"), DeleteFileOperation{QStringLiteral("a.x")});
    bool caught = false;
    // The request and the flag are parameters, not captures, because a coroutine copies its
    // parameters into its own frame, while captures live in the lambda object and can be gone when
    // it resumes.
    auto agent = [](std::shared_ptr<FileEditRequested> request, bool* caught) -> QCoro::Task<void> {
        try {
            co_await request->outcome();
        } catch (const FileEditFailedError& error) {
            *caught = error.code() == AgentRequestErrorCode::hostFailure;
        }
    };
    // QCoro tasks start at once, so the agent is already waiting on outcome() when the request
    // fails below.
    auto waiting = agent(request, &caught);
    EXPECT_FALSE(caught);
    // The failure has to reach the agent with its derived type intact; reduced to a plain
    // AgentRequestError, it would slip past the catch clause above.
    request->fail(FileEditFailedError(request->operation(), std::make_exception_ptr(StateError(QStringLiteral("x")))));
    runTask(std::move(waiting));
    EXPECT_TRUE(caught);
}

TEST(AgentRequest, EventsCarryRequestsAsSharedObjects)
{
    auto request = std::make_shared<FileReadRequested>(QStringLiteral("req-4"), QStringLiteral("lib/a.x"));
    const AgentEvent event = request;
    // The event holds a shared pointer, so completing the request through the variant settles the
    // very object the test still holds.
    std::get<std::shared_ptr<FileReadRequested>>(event)->complete(FileReadResult{QStringLiteral("text")});
    EXPECT_TRUE(request->isSettled());
    EXPECT_EQ(runTask(request->outcome()).content, QStringLiteral("text"));
    EXPECT_EQ(AgentEvent(MessageDelta{QStringLiteral("a"), QStringLiteral("call-1")}),
              AgentEvent(MessageDelta{QStringLiteral("a"), QStringLiteral("call-1")}));
}

TEST(AgentProvider, TextFormAndEquality)
{
    const AgentProvider varnel{QStringLiteral("varnel"), QStringLiteral("Varnel AI"), AgentBackendKind::varnelAgent, QString()};
    EXPECT_EQ(varnel.toString(), QStringLiteral("AgentProvider(varnel, varnelAgent)"));
    EXPECT_EQ(varnel, (AgentProvider{QStringLiteral("varnel"), QStringLiteral("Varnel AI"), AgentBackendKind::varnelAgent, QString()}));
    // The ids match, so the second field alone makes these providers unequal.
    EXPECT_NE(varnel, (AgentProvider{QStringLiteral("varnel"), QStringLiteral("Other"), AgentBackendKind::varnelAgent, QString()}));
}
