/*
 * Builds a checkpoint map from what git lists in a worktree. The coroutine first runs git, then
 * drops duplicate names and sorts the rest, and hands copies of the folder, root and paths to a
 * pool thread that checks, reads and stores the files one by one. A failure there comes back as an
 * exception pointer and is thrown again in the coroutine. A capture that fails part way returns no
 * map and does not remove the blobs it has already written.
 */
#include "agent_team_app/history/capture_agent_files.h"

#include "base/failures.h"
#include "base/posix_file.h"
#include "toolchain/containment/agent_worktree_git.h"
#include "workspace/history/blob_store.h"

#include <QCoroFuture>
#include <QDir>
#include <QSet>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

namespace varnel::agent_team_app {

namespace {

// The blob store's calls do not wait on anything, so on a worker without an event loop their task
// has finished by the time it is returned; this takes its value there.
core::ContentHash writeBlobNow(workspace::BlobStore& blobs, const QByteArray& bytes)
{
    std::optional<core::ContentHash> hash;
    std::exception_ptr failure;
    // The results leave through references to locals of writeBlobNow(), so the task has to finish
    // before that function returns. No hash and no failure means it is still suspended.
    auto drive = [](QCoro::Task<core::ContentHash> task, std::optional<core::ContentHash>& out, std::exception_ptr& error) -> QCoro::Task<void> {
        try {
            out = co_await std::move(task);
        } catch (...) {
            error = std::current_exception();
        }
    };
    QCoro::Task<core::ContentHash> writing = blobs.write(bytes);
    QCoro::Task<void> driven = drive(std::move(writing), hash, failure);
    if (failure)
        std::rethrow_exception(failure);
    if (!hash)
        throw StateError(QStringLiteral("체크포인트 저장이 끝나지 않았습니다."));
    return *hash;
}

QMap<QString, QString> captureOnWorker(const QString& historyFolder, const QString& root, const QList<QString>& paths)
{
    workspace::BlobStore blobs{workspace::VarnelLayout(historyFolder)};
    QMap<QString, QString> files;
    qint64 total = 0;
    for (const QString& path : paths) {
        // Skips the folder itself and everything below it, but not names that merely begin alike,
        // such as ".varnelrc".
        if (path == QLatin1String(".varnel") || path.startsWith(QLatin1String(".varnel/")))
            continue;
        validateHistoryPath(path);
        const QString joined = root + QLatin1Char('/') + path;
        // The index still lists a tracked file after it is deleted from the worktree, so a missing
        // file is left out rather than failing the capture.
        const posix::FileStatus first = posix::statNoFollow(joined);
        if (!first.exists())
            continue;
        if (first.type != posix::EntryType::file)
            throw StateError(QStringLiteral("일반 파일만 기록할 수 있습니다: ") + path);
        const QString real = posix::realPath(joined);
        // With root /w and path sub/a, a link from sub to /other resolves to /other/a and fails
        // the prefix test. A link from sub to lib resolves to /w/lib/a, which passes that test but
        // differs from /w/sub/a.
        if (!real.startsWith(root + QLatin1Char('/')) || real != QDir::cleanPath(joined))
            throw StateError(QStringLiteral("링크를 통한 파일은 기록할 수 없습니다: ") + path);
        // The size is counted before reading, so a file that breaks the limit is never loaded. The
        // map does not hold the current file yet: with 1,999 entries one more fits, with 2,000 it
        // is refused.
        total += first.size;
        if (total > AgentHistoryStore::maxBytes || files.size() >= AgentHistoryStore::maxFiles)
            throw StateError(QStringLiteral("체크포인트는 8 MiB / 2,000개 파일까지 지원합니다."));
        const QByteArray bytes = posix::readRegularFile(joined);
        // A second status after the read shows a change made meanwhile; the modification time also
        // reveals a rewrite that kept the size.
        const posix::FileStatus again = posix::statNoFollow(joined);
        if (bytes.size() != first.size || again.size != first.size || again.modified != first.modified)
            throw StateError(QStringLiteral("기록 중 파일이 변경되었습니다: ") + path);
        files.insert(path, writeBlobNow(blobs, bytes).encoded());
    }
    return files;
}

} // namespace

QCoro::Task<QMap<QString, QString>> captureAgentFiles(const AgentHistoryStore& store, std::shared_ptr<core::ProcessLauncher> launcher,
                                                      QString worktree, toolchain::AgentWorktree facts)
{
    // Resolved first, because the worker compares real paths with this prefix; a root reached
    // through a link would match none of them.
    const QString root = posix::realPath(worktree);
    const QString historyFolder = store.folder();
    const toolchain::AgentWorktreeGit git(std::move(launcher), root, std::move(facts));
    // With -z, git ends each name with a NUL and does not quote it, so spaces, line breaks and
    // non-ASCII letters arrive unchanged.
    QList<QString> arguments{QStringLiteral("ls-files"), QStringLiteral("-z"), QStringLiteral("--cached"), QStringLiteral("--others"),
                             QStringLiteral("--exclude-standard")};
    const core::RawProcessRunResult listing = co_await git.run(std::move(arguments));
    if (listing.exitCode != 0)
        throw StateError(QStringLiteral("체크포인트 파일 목록을 읽지 못했습니다."));
    // During an unresolved merge git lists a path once per index stage; the set keeps one. The
    // split also leaves an empty piece after the last NUL.
    QSet<QString> unique;
    for (const QByteArray& name : listing.stdout.split('\0')) {
        if (!name.isEmpty())
            unique.insert(QString::fromUtf8(name));
    }
    QList<QString> paths(unique.begin(), unique.end());
    std::sort(paths.begin(), paths.end());

    // QtConcurrent would wrap a failure it does not know; carrying the pointer keeps its type.
    using Outcome = std::pair<QMap<QString, QString>, std::exception_ptr>;
    QFuture<Outcome> working = QtConcurrent::run([historyFolder, root, paths]() -> Outcome {
        try {
            return {captureOnWorker(historyFolder, root, paths), nullptr};
        } catch (...) {
            return {{}, std::current_exception()};
        }
    });
    Outcome outcome;
    outcome = co_await working;
    if (outcome.second)
        std::rethrow_exception(outcome.second);
    co_return outcome.first;
}

} // namespace varnel::agent_team_app
