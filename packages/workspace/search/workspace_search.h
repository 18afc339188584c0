#pragma once
// Full-text search over a workspace's files in a background worker, one run at a time. Hits stream
// in as they are found; a finished run leaves its `lastSummary`. A newer search or `cancel` ends
// the current run at once: whatever its list gathering or worker still does is never seen. The
// files to search come as one list, or from a walk that hands them over as it finds them, which
// the worker then searches while the walk goes on.

#include "workspace/search/search_hit_stream.h"
#include "workspace/search/search_summary.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace varnel::workspace {

struct SearchJob;

class WorkspaceSearch {
public:
    // Answers the workspace-relative paths to search, in search order.
    using ListSearchableFiles = std::function<QCoro::Task<QList<QString>>()>;

    // Takes the next workspace-relative paths to search; answers false once the run no longer needs
    // any (it was cancelled), so that the walk can stop.
    using FeedSearchableFiles = std::function<bool(QList<QString>)>;
    // Hands every path to search to the feed, in search order, and ends when the walk is over.
    using WalkSearchableFiles = std::function<QCoro::Task<void>(FeedSearchableFiles feed)>;

    WorkspaceSearch(ListSearchableFiles listSearchableFiles, const QString& rootDirectory);
    WorkspaceSearch(WalkSearchableFiles walkSearchableFiles, const QString& rootDirectory);

    // Fails before anything else happens: a blank query (InvalidArgumentError "query"), an invalid
    // regular-expression query (FormatError), an invalid exclude (SearchExcludeException). Only then
    // is the running search cancelled.
    std::shared_ptr<SearchHitStream> search(const QString& query, bool isRegex, bool matchCase, bool wholeWord,
                                            const QList<QString>& excludes);
    // Does nothing when no search runs.
    QCoro::Task<void> cancel();
    std::optional<SearchSummary> lastSummary() const;
    const QString& root() const { return root_; }

private:
    struct Run;
    struct State;
    static QCoro::Task<void> execute(std::shared_ptr<State> state, std::shared_ptr<Run> run,
                                     WalkSearchableFiles walkSearchableFiles, SearchJob job);
    static void startWorker(const std::shared_ptr<Run>& run, SearchJob job);
    static void cancelCurrent(State& state);

    WalkSearchableFiles walkSearchableFiles_;
    QString root_;
    std::shared_ptr<State> state_;
};

} // namespace varnel::workspace
