#pragma once
// The part of a text search that reads and matches files, run on its own thread. It works on a copy
// of the job, shares nothing with the caller, and reports only through its signals, in order:
// `excluded` once, then per file `skipped` or (`file` and its hits), then `done` (or `failed`).

#include "workspace/search/search_hit.h"

#include <QList>
#include <QObject>
#include <QString>

class QThread;

namespace varnel::workspace {

struct SearchJob {
    QString root;
    QString query;
    bool isRegex = false;
    bool matchCase = false;
    bool wholeWord = false;
    QList<QString> excludes;
    // Workspace-relative paths in search order.
    QList<QString> files;
};

class SearchWorker : public QObject {
    Q_OBJECT
public:
    explicit SearchWorker(SearchJob job) : job_(std::move(job)) {}

    // Starts the worker on a new thread; the worker and its thread delete themselves once finished,
    // on the thread that called this, after every signal has been delivered there.
    static SearchWorker* start(SearchJob job);
    // The whole search, on the calling thread.
    void run();

signals:
    void excluded(qint64 count);
    void skipped();
    void file();
    void hit(const varnel::workspace::SearchHit& hit);
    void done();
    void failed(const QString& message);

private:
    SearchJob job_;
};

} // namespace varnel::workspace
