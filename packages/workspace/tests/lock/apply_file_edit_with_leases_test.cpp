#include "base/failures.h"
#include "core/contract/file_edit_failed_error.h"
#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"
#include "core/usecase/apply_file_edit_use_case.h"
#include "workspace/lock/edit_lease_revoked_exception.h"
#include "workspace/lock/file_edit_lock_registry.h"

#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::core;
using varnel::testing::expectFailure;
using varnel::testing::runTask;
using varnel::workspace::PathKeyNormalizer;
using varnel::workspace::VarnelLayout;

namespace {

// Notes which leases were held while it applied.
class LeaseObservingGate final : public WorkspaceFileGate {
public:
    explicit LeaseObservingGate(const varnel::workspace::FileEditLockRegistry& registry) : registry_(registry) {}

    // The leases are noted during the call because they are gone once the use case returns. Each
    // entry joins key and session, as in lib/a.x@s1.
    QCoro::Task<FileEditResult> apply(FileEditOperation operation, FileEditContext context) override
    {
        ++calls;
        for (const auto& [key, lease] : registry_.heldLeases())
            leasedDuringApply.append(key + QLatin1Char('@') + lease.ownerSessionId());
        co_return FileEditApplied{};
    }

    int calls = 0;
    QList<QString> leasedDuringApply;

private:
    const varnel::workspace::FileEditLockRegistry& registry_;
};

class ApplyFileEditWithLeasesTest : public varnel::testing::WorkspaceTest {
protected:
    // The order of these members matters: the gate keeps a reference to the registry, and the use
    // case is built from both, so the registry has to be created first and destroyed last.
    varnel::workspace::FileEditLockRegistry registry{VarnelLayout(workspace.root()), PathKeyNormalizer(false)};
    LeaseObservingGate gate{registry};
    ApplyFileEditUseCase useCase{gate, registry};
    // The source is spelled with a backslash, so the lease on lib/a.x shows that leases are taken
    // on normalized keys.
    const FileEditOperation rename = RenameFileOperation{QStringLiteral("lib\\a.x"), QStringLiteral("lib/b.x")};
};

} // namespace

TEST_F(ApplyFileEditWithLeasesTest, AppliesWhileTheOperationsPathsAreLeased)
{
    auto request = std::make_shared<FileEditRequested>(QStringLiteral("req-1"), rename);
    const auto result = runTask(useCase.call(request, FileEditContext(QStringLiteral("t1"), 0, QStringLiteral("s1"))));
    EXPECT_EQ(result, FileEditResult(FileEditApplied{}));
    EXPECT_EQ(gate.leasedDuringApply, (QList<QString>{QStringLiteral("lib/a.x@s1"), QStringLiteral("lib/b.x@s1")}));
    EXPECT_TRUE(registry.heldLeases().isEmpty());
    EXPECT_TRUE(request->isSettled());
}

TEST_F(ApplyFileEditWithLeasesTest, AContextWithoutSessionFailsTheRequestBeforeTheGate)
{
    auto request = std::make_shared<FileEditRequested>(QStringLiteral("req-1"), rename);
    // This context has a task but no session, and a lease must have an owning session.
    const auto raised = expectFailure<InvalidArgumentError>(useCase.call(request, FileEditContext(QStringLiteral("t1"))));
    EXPECT_EQ(raised.name(), QStringLiteral("context.sessionId"));
    EXPECT_EQ(gate.calls, 0);

    // Whoever waits on the request sees a FileEditFailedError with a host failure code, while the
    // caller above got the original error. The original travels inside as the cause and has to be
    // rethrown to look at its type.
    const auto delivered = expectFailure<FileEditFailedError>(request->outcome());
    EXPECT_EQ(delivered.code(), AgentRequestErrorCode::hostFailure);
    try {
        std::rethrow_exception(delivered.cause());
    } catch (const InvalidArgumentError& cause) {
        EXPECT_EQ(cause.name(), QStringLiteral("context.sessionId"));
    }
}

TEST_F(ApplyFileEditWithLeasesTest, ARevokedWaitFailsTheRequestAndTheCall)
{
    Completer<> finish;
    // Session s0 holds the whole folder lib until finish completes. Both rename paths lie below
    // it, so the use case's call has to wait.
    auto holder = registry.withLeases({QStringLiteral("lib")}, FileEditContext(QStringLiteral("t0"), 0, QStringLiteral("s0")),
                                      [finish]() -> QCoro::Task<void> { co_await finish.future(); });
    auto request = std::make_shared<FileEditRequested>(QStringLiteral("req-1"), rename);
    auto call = useCase.call(request, FileEditContext(QStringLiteral("t1"), 0, QStringLiteral("s1")));
    EXPECT_FALSE(request->isSettled());

    // The count is 0 because s1 held no lease yet. Its waiting request is revoked nevertheless.
    EXPECT_EQ(runTask(registry.releaseSession(QStringLiteral("s1"))), 0);
    const auto raised = expectFailure<varnel::workspace::EditLeaseRevokedException>(std::move(call));
    EXPECT_EQ(raised.reason(), QStringLiteral("해제 트리거 1 — 세션 s1 종료"));
    EXPECT_EQ(gate.calls, 0);
    const auto delivered = expectFailure<FileEditFailedError>(request->outcome());
    EXPECT_TRUE(delivered.message().endsWith(raised.text()));

    // Releasing s1 left the lease of s0 alone, so the holder can still end normally. It is run to
    // completion here so that it does not outlast the registry.
    finish.complete();
    runTask(std::move(holder));
}
