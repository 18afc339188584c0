#pragma once
// The part of a text search that reads and matches files, run on its own thread. It works on a copy
// of the job, shares nothing with the caller, and reports only through its signals, in order:
// `excluded` once, then per file `skipped` or (`file` and its hits), then `done` (or `failed`).

#include "workspace/search/search_hit.h"

#include <QList>
#include <QObject>
#include <QRegularExpression>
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

    // Runs the worker on a new thread; connect to its signals first. The worker and its thread delete
    // themselves once finished, on the thread that called this, after every signal has been
    // delivered there.
    void start();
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
    void searchText(const QRegularExpression& pattern, bool canSkipLines, const QString& key, const QString& text);

    SearchJob job_;
};

} // namespace varnel::workspace
