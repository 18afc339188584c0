#pragma once
// Hands the paths a file walk finds to the search worker while the walk goes on, so that searching
// starts with the first folder instead of after the last one. The walk pushes on its thread; the
// worker takes on its own.

#include <QList>
#include <QString>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace varnel::workspace {

class SearchFileQueue {
public:
    // Ignored once finished.
    void push(QList<QString> paths);
    // No more paths come: the worker takes what is left and then stops waiting.
    void finish();
    // Nobody needs the rest: the worker stops after the paths it holds.
    void abandon();
    // Waits for the next paths; false once finished and empty.
    bool take(QList<QString>& paths);

private:
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<QList<QString>> batches_;
    bool finished_ = false;
};

} // namespace varnel::workspace
