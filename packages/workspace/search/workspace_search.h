#pragma once
// Full-text search over a workspace's files in a background worker, one run at a time. Hits stream
// in as they are found; a finished run leaves its `lastSummary`. A newer search or `cancel` ends
// the current run at once: whatever its list gathering or worker still does is never seen.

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

    WorkspaceSearch(ListSearchableFiles listSearchableFiles, const QString& rootDirectory);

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
                                     ListSearchableFiles listSearchableFiles, SearchJob job);
    static void cancelCurrent(State& state);

    ListSearchableFiles listSearchableFiles_;
    QString root_;
    std::shared_ptr<State> state_;
};

} // namespace varnel::workspace
