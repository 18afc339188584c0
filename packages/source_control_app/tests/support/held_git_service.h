/*
 * Each operation notes itself in `calls`, queues a completer and waits on it. Reads have one
 * queue; stage, commit and push share the other through hold(). The helpers answer the oldest
 * waiting entry, so the operation must have started before its answer is given: takeFirst() needs
 * a list that is not empty.
 */
#pragma once
// A git service for the controller's and the views' tests whose every operation waits until the test
// answers it, so the test decides what runs while what else is still in progress. Closing it fails
// what waits with `cancelled`, as git's kill does.

#include "base/completer.h"
#include "source_control_app/git/git_workspace_service.h"

#include <QStringList>

namespace varnel::source_control_app::testing {

class HeldGitService final : public GitWorkspaceService {
public:
    // No launcher is needed, because none of the overrides below starts a process.
    HeldGitService() : GitWorkspaceService(nullptr, QStringLiteral("/held")) {}

    QCoro::Task<GitWorkspaceSnapshot> read() override
    {
        calls.append(QStringLiteral("read"));
        Completer<GitWorkspaceSnapshot> answer;
        // The list gets a copy while this coroutine waits on the local one, so the design relies
        // on copies of a completer sharing one state.
        reads.append(answer);
        GitWorkspaceSnapshot snapshot;
        snapshot = co_await answer.future();
        co_return snapshot;
    }
    QCoro::Task<void> stage(GitWorkspaceSnapshot, QString path, bool staged) override
    {
        // `staged` is the file's present state, so true is logged as "unstage x.txt".
        calls.append((staged ? QStringLiteral("unstage ") : QStringLiteral("stage ")) + path);
        co_await hold();
    }
    QCoro::Task<GitCommitted> commit(GitWorkspaceSnapshot snapshot, QString message) override
    {
        calls.append(QStringLiteral("commit ") + message);
        co_await hold();
        // Hands back the snapshot it was given; a test supplies the newer state through the next
        // read.
        co_return GitCommitted{snapshot, 1};
    }
    QCoro::Task<GitPushed> push(GitWorkspaceSnapshot snapshot) override
    {
        calls.append(QStringLiteral("push"));
        co_await hold();
        co_return GitPushed{snapshot, 1, false};
    }
    void close() override
    {
        calls.append(QStringLiteral("close"));
        const GitWriteFailure cancelled(GitWriteFailureKind::cancelled);
        for (Completer<GitWorkspaceSnapshot>& read : reads)
            read.fail(std::make_exception_ptr(cancelled));
        for (Completer<>& write : writes)
            write.fail(std::make_exception_ptr(cancelled));
    }

    void answerRead(const GitWorkspaceSnapshot& snapshot) { reads.takeFirst().complete(snapshot); }
    void failRead(GitWriteFailureKind kind) { reads.takeFirst().fail(std::make_exception_ptr(GitWriteFailure(kind))); }
    void finishWrite() { writes.takeFirst().complete(); }
    void failWrite(GitWriteFailureKind kind) { writes.takeFirst().fail(std::make_exception_ptr(GitWriteFailure(kind))); }

    QStringList calls;
    QList<Completer<GitWorkspaceSnapshot>> reads;
    QList<Completer<>> writes;

private:
    QCoro::Task<void> hold()
    {
        Completer<> done;
        writes.append(done);
        co_await done.future();
    }
};

} // namespace varnel::source_control_app::testing
