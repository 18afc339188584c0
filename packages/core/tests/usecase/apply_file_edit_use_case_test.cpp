/*
 * Drives ApplyFileEditUseCase with a scripted gate and a recording lock registry, and checks both
 * places where an outcome arrives: the task returned to the caller and the request the agent waits
 * on. The use case takes leases on the operation's paths, runs the gate inside them and settles
 * the request with the result or the failure. The gate watches the registry's lease flag, so the
 * tests can tell that the edit ran under the leases and that they were released.
 */
#include "core/usecase/apply_file_edit_use_case.h"

#include "base/failures.h"
#include "core/contract/file_edit_failed_error.h"
#include "base/testing/run_task.h"

#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::core;
using varnel::testing::expectFailure;
using varnel::testing::runTask;

namespace {

// Answers a fixed result, or raises a fixed failure, and notes whether leases were held at the time.
class ScriptedGate final : public WorkspaceFileGate {
public:
    // Keeps a reference to the flag rather than a copy, because the flag changes after
    // construction; its owner must outlive the gate.
    explicit ScriptedGate(const bool& leased) : leased_(leased) {}

    QCoro::Task<FileEditResult> apply(FileEditOperation operation, FileEditContext context) override
    {
        // The call is recorded before a scripted failure is raised, so an empty list proves the
        // gate was never entered.
        calls.append(operation);
        leasedDuringCall = leased_;
        // This is a coroutine, so the exception is kept in the task and surfaces where the task is
        // awaited.
        if (failure)
            std::rethrow_exception(failure);
        co_return result;
    }

    FileEditResult result = FileEditApplied{};
    std::exception_ptr failure;
    QList<FileEditOperation> calls;
    bool leasedDuringCall = false;

private:
    const bool& leased_;
};

// Refuses a context without a session the way the real registry does; otherwise "holds" the paths
// around the action.
class RecordingRegistry final : public FileEditLockRegistry {
public:
    using FileEditLockRegistry::withLeases;

    QCoro::Task<void> withLeases(QList<QString> paths, FileEditContext context, std::function<QCoro::Task<void>()> action) override
    {
        // Refuses before recording anything or running the action.
        if (!context.sessionId())
            throw InvalidArgumentError(QStringLiteral("context.sessionId"), QStringLiteral("null"), QStringLiteral("세션 없음"));
        leasedPaths = paths;
        leased = true;
        // The destructor clears the flag when the action throws as well as when it finishes.
        struct Release {
            bool& leased;
            ~Release() { leased = false; }
        } release{leased};
        co_await action();
    }

    QList<QString> leasedPaths;
    bool leased = false;
};

// A request whose agent side throws when settled.
class ThrowingRequest final : public FileEditRequested {
public:
    using FileEditRequested::FileEditRequested;
    void complete(FileEditResult) override { throw StateError(QStringLiteral("agent gone")); }
    void fail(const AgentRequestError&) override { throw StateError(QStringLiteral("agent gone")); }
};

// The last argument is the session that the registry demands; a context built from the first
// argument alone has none.
const FileEditContext sessionContext(QStringLiteral("t1"), 0, QStringLiteral("s1"));
const FileEditOperation renameOp = RenameFileOperation{QStringLiteral("lib/a.x"), QStringLiteral("lib/b.x")};

class ApplyFileEditUseCaseTest : public ::testing::Test {
protected:
    // Members are built in this order: the gate binds to the registry's flag, and the use case
    // takes both.
    RecordingRegistry registry;
    ScriptedGate gate{registry.leased};
    ApplyFileEditUseCase useCase{gate, registry};
};

} // namespace

TEST_F(ApplyFileEditUseCaseTest, CompletesTheRequestWithEveryKindOfResult)
{
    const FileEditResult results[] = {
        FileEditApplied{{AppliedEdit{QStringLiteral("t1-0"), QStringLiteral("lib/b.x"), QStringLiteral("lib/a.x"),
                                     QStringLiteral("sha256:1"), QStringLiteral("sha256:1"), 0, 0}}},
        FileEditRejected{FileEditRejection::targetExists, QStringLiteral("있다"), QStringLiteral("lib/b.x")},
        FileEditConflict{FileEditConflictKind::recoveryPending, QStringLiteral("복구"), QStringLiteral("lib/a.x")},
        FileEditHeldForApproval{{QStringLiteral("lib/a.x")}, QStringLiteral("승인")},
    };
    for (const FileEditResult& expected : results) {
        gate.result = expected;
        // A request keeps its first settlement, so each result needs a new one.
        auto request = std::make_shared<FileEditRequested>(QStringLiteral("req-1"), renameOp);
        EXPECT_EQ(runTask(useCase.call(request, sessionContext)), expected);
        EXPECT_TRUE(request->isSettled());
        EXPECT_EQ(runTask(request->outcome()), expected);
    }
    // A rename must lease both paths, source first; the list shows the last call.
    EXPECT_EQ(registry.leasedPaths, (QList<QString>{QStringLiteral("lib/a.x"), QStringLiteral("lib/b.x")}));
    EXPECT_TRUE(gate.leasedDuringCall);
    EXPECT_FALSE(registry.leased);
}

TEST_F(ApplyFileEditUseCaseTest, AGateFailureFailsTheRequestAndReachesTheCaller)
{
    gate.failure = std::make_exception_ptr(FileSystemError(QStringLiteral("디스크"), QStringLiteral("/w/lib/a.x")));
    auto request = std::make_shared<FileEditRequested>(QStringLiteral("req-1"), renameOp);

    // The caller gets the gate's own error unchanged, while the request below gets it wrapped,
    // with the operation and the original as cause.
    const auto raised = expectFailure<FileSystemError>(useCase.call(request, sessionContext));
    EXPECT_EQ(raised.message(), QStringLiteral("디스크"));
    EXPECT_FALSE(registry.leased);

    const auto delivered = expectFailure<FileEditFailedError>(request->outcome());
    EXPECT_EQ(delivered.code(), AgentRequestErrorCode::hostFailure);
    EXPECT_EQ(delivered.operation(), renameOp);
    EXPECT_THROW(std::rethrow_exception(delivered.cause()), FileSystemError);
}

TEST_F(ApplyFileEditUseCaseTest, ARefusedLeaseNeverReachesTheGate)
{
    auto request = std::make_shared<FileEditRequested>(QStringLiteral("req-1"), renameOp);
    // The context has no session, so the registry throws before its action runs; the request must
    // still be settled with that error as cause.
    const auto raised = expectFailure<InvalidArgumentError>(useCase.call(request, FileEditContext(QStringLiteral("t1"))));
    EXPECT_EQ(raised.name(), QStringLiteral("context.sessionId"));
    EXPECT_TRUE(gate.calls.isEmpty());
    const auto delivered = expectFailure<FileEditFailedError>(request->outcome());
    EXPECT_THROW(std::rethrow_exception(delivered.cause()), InvalidArgumentError);
}

TEST_F(ApplyFileEditUseCaseTest, AFailedSettlementDoesNotChangeTheOutcome)
{
    gate.result = FileEditApplied{};
    // Completing this request throws, yet the edit has been applied, so the caller must still see
    // the result and not the StateError.
    EXPECT_EQ(runTask(useCase.call(std::make_shared<ThrowingRequest>(QStringLiteral("req-1"), renameOp), sessionContext)),
              FileEditResult(FileEditApplied{}));

    gate.failure = std::make_exception_ptr(FormatError(QStringLiteral("깨짐")));
    // Here both the gate and the settlement fail; the gate's error is the one that must reach the
    // caller.
    const auto raised = expectFailure<FormatError>(useCase.call(std::make_shared<ThrowingRequest>(QStringLiteral("req-2"), renameOp), sessionContext));
    EXPECT_EQ(raised.message(), QStringLiteral("깨짐"));
}

TEST_F(ApplyFileEditUseCaseTest, AnAlreadySettledRequestKeepsItsFirstSettlement)
{
    auto request = std::make_shared<FileEditRequested>(QStringLiteral("req-1"), renameOp);
    request->fail(AgentRequestError(AgentRequestErrorCode::refused, QStringLiteral("취소됨")));
    // The edit still runs and its result goes to the caller, but the request's outcome stays the
    // earlier refusal.
    EXPECT_EQ(runTask(useCase.call(request, sessionContext)), FileEditResult(FileEditApplied{}));
    EXPECT_EQ(expectFailure<AgentRequestError>(request->outcome()).code(), AgentRequestErrorCode::refused);
}
