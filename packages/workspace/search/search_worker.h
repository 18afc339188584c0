#pragma once
// The part of a text search that reads and matches files, run on its own thread. It works on a copy
// of the job and on the paths the file walk hands it, shares nothing else with the caller, and
// reports only through its signals, in order: the hits of each file with hits, then `done` with the
// counts of skipped and excluded files (known only once the walk is over), or `failed`. A file's
// hits go out together (in slices of at most `kHitsPerSlice`), so the receiving thread wakes once
// per file rather than once per hit.

#include "workspace/search/search_hit.h"

#include <QList>
#include <QObject>
#include <QString>
#include <memory>

namespace varnel::workspace {

class BytePattern;
class SearchFileQueue;

struct SearchJob {
    QString root;
    QString query;
    bool isRegex = false;
    bool matchCase = false;
    bool wholeWord = false;
    QList<QString> excludes;
};

class SearchWorker : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype kHitsPerSlice = 1024;

    // `files` brings the workspace-relative paths in search order until it is finished.
    SearchWorker(SearchJob job, std::shared_ptr<SearchFileQueue> files) : job_(std::move(job)), files_(std::move(files)) {}

    // Runs the worker on a new thread; connect to its signals first. The worker and its thread delete
    // themselves once finished, on the thread that called this, after every signal has been
    // delivered there.
    void start();
    // The whole search, on the calling thread.
    void run();

signals:
    // `firstOfFile` is true for the first slice of a file's hits.
    void found(const QList<varnel::workspace::SearchHit>& hits, bool firstOfFile);
    void done(qint64 skippedCount, qint64 excludedCount);
    void failed(const QString& message);

private:
    void searchBytes(BytePattern& pattern, bool canSkipLines, const QString& relative, const char* data, qsizetype size);

    SearchJob job_;
    std::shared_ptr<SearchFileQueue> files_;
};

} // namespace varnel::workspace
