/*
 * Checks a query, then runs it as a coroutine that pushes paths from a walk into a queue while a
 * worker takes them and reports hits back through signals. Each search has a Run of its own,
 * shared by the coroutine, the feed and the worker's slots, so a late callback can only touch the
 * run it belongs to. The `cancelled` flag of that run decides whether hits and results still get
 * out. A run ends either through `end` in `execute` or through `cancelCurrent`, and both close its
 * stream.
 */
#include "workspace/search/workspace_search.h"

#include "base/completer.h"
#include "base/failures.h"
#include "core/domain/search_pattern.h"
#include "workspace/ignore/gitignore_rule.h"
#include "workspace/search/search_exclude_exception.h"
#include "workspace/search/search_file_queue.h"
#include "workspace/search/search_worker.h"

#include <QDir>
#include <stdexcept>

namespace varnel::workspace {

struct WorkspaceSearch::Run {
    std::shared_ptr<SearchHitStream> stream = std::make_shared<SearchHitStream>();
    std::shared_ptr<SearchFileQueue> files = std::make_shared<SearchFileQueue>();
    bool cancelled = false;
    bool workerStarted = false;
    // Completes when the worker said "done" or failed, or when the run is cancelled.
    varnel::Completer<> finished;
    std::exception_ptr failure;
    qint64 fileCount = 0;
    qint64 skippedCount = 0;
    qint64 excludedCount = 0;
};

// Held by shared pointer because the static `execute` can resume after the WorkspaceSearch itself
// is gone.
struct WorkspaceSearch::State {
    std::shared_ptr<Run> current;
    std::optional<SearchSummary> lastSummary;
};

WorkspaceSearch::WorkspaceSearch(ListSearchableFiles listSearchableFiles, const QString& rootDirectory)
    : WorkspaceSearch(
          [list = std::move(listSearchableFiles)](FeedSearchableFiles feed) -> QCoro::Task<void> {
              // The list arrives as a single batch, so the feed's answer has no walk left to stop.
              feed(co_await list());
          },
          rootDirectory)
{
}

WorkspaceSearch::WorkspaceSearch(WalkSearchableFiles walkSearchableFiles, const QString& rootDirectory)
    : walkSearchableFiles_(std::move(walkSearchableFiles)), root_(QDir::cleanPath(QDir(rootDirectory).absolutePath())),
      state_(std::make_shared<State>())
{
}

std::shared_ptr<SearchHitStream> WorkspaceSearch::search(const QString& query, bool isRegex, bool matchCase,
                                                         bool wholeWord, const QList<QString>& excludes)
{
    if (query.trimmed().isEmpty())
        throw varnel::InvalidArgumentError(QStringLiteral("query"), query, QStringLiteral("빈 검색어로는 검색하지 않습니다"));
    // Called only for its failure: an invalid expression throws here, while the running search is
    // still untouched.
    core::searchPatternOf(query, isRegex, matchCase, wholeWord);
    for (const QString& exclude : excludes) {
        try {
            GitignoreRule::parse(exclude);
        } catch (const varnel::FormatError& error) {
            throw SearchExcludeException(exclude, error.message());
        }
    }
    cancelCurrent(*state_);

    auto run = std::make_shared<Run>();
    state_->current = run;
    // Not awaited: it runs to its first suspension inside this call and goes on from its own
    // copies. A walk that fails at once may already have reset `current`, so the stream is
    // returned from the local run.
    execute(state_, run, walkSearchableFiles_, SearchJob{root_, query, isRegex, matchCase, wholeWord, excludes});
    return run->stream;
}

QCoro::Task<void> WorkspaceSearch::execute(std::shared_ptr<State> state, std::shared_ptr<Run> run,
                                           WalkSearchableFiles walkSearchableFiles, SearchJob job)
{
    // The summary is set before the stream closes, so whoever reacts to the close can read it; a
    // failed run keeps the previous one. If that reaction starts a new search, `current` names the
    // new run and must stay.
    auto end = [state, run](std::exception_ptr failure) {
        if (run->cancelled)
            return;
        if (!failure)
            state->lastSummary = SearchSummary{run->fileCount, run->skippedCount, run->excludedCount};
        run->stream->close(failure);
        if (state->current == run)
            state->current.reset();
    };
    // The worker starts with the first paths, so a run cancelled before the walk gave any starts none.
    auto feed = [run, job](QList<QString> paths) {
        if (run->cancelled)
            return false;
        if (!run->workerStarted)
            startWorker(run, job);
        run->files->push(std::move(paths));
        return true;
    };
    try {
        co_await walkSearchableFiles(feed);
    } catch (...) {
        run->files->abandon();
        // Has to come before `cancelled` is set, since `end` does nothing for a cancelled run.
        end(std::current_exception());
        // Whatever the worker still reports belongs to a run that has ended.
        run->cancelled = true;
        co_return;
    }
    if (run->cancelled)
        co_return;
    // A walk that gave no paths still needs the worker: its `done` is what completes `finished`
    // and leads to a summary of zero files.
    if (!run->workerStarted)
        startWorker(run, job);
    run->files->finish();
    co_await run->finished.future();
    end(run->failure);
}

void WorkspaceSearch::startWorker(const std::shared_ptr<Run>& run, SearchJob job)
{
    run->workerStarted = true;
    auto* worker = new SearchWorker(std::move(job), run->files);
    QObject::connect(worker, &SearchWorker::found, worker, [run](const QList<SearchHit>& hits, bool firstOfFile) {
        if (run->cancelled)
            return;
        // A file whose hits come in three batches is counted once, with the first.
        if (firstOfFile)
            ++run->fileCount;
        for (const SearchHit& hit : hits) {
            // A listener may cancel the run from inside its handler.
            if (run->cancelled)
                return;
            run->stream->add(hit);
        }
    });
    QObject::connect(worker, &SearchWorker::done, worker, [run](qint64 skippedCount, qint64 excludedCount) {
        // Both figures are stored before `finished` completes, because that lets `execute` go on
        // and read them.
        run->skippedCount = skippedCount;
        run->excludedCount = excludedCount;
        run->finished.complete();
    });
    QObject::connect(worker, &SearchWorker::failed, worker, [run](const QString& message) {
        run->failure = std::make_exception_ptr(varnel::StateError(message));
        run->finished.complete();
    });
    worker->start();
}

void WorkspaceSearch::cancelCurrent(State& state)
{
    // Detached first, so that a listener called by the close below finds no current run to cancel
    // again.
    const std::shared_ptr<Run> run = std::exchange(state.current, nullptr);
    if (!run)
        return;
    run->cancelled = true;
    run->files->abandon();
    run->stream->close();
    // Wakes an `execute` that waits for the worker; it then sees `cancelled` in `end` and leaves
    // without a summary.
    run->finished.complete();
}

QCoro::Task<void> WorkspaceSearch::cancel()
{
    cancelCurrent(*state_);
    co_return;
}

std::optional<SearchSummary> WorkspaceSearch::lastSummary() const { return state_->lastSummary; }

} // namespace varnel::workspace
