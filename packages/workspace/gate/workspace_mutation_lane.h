#pragma once
// One process-wide queue per workspace root (symbolic links resolved) in which human-side mutations
// and the agent applies of chat and managed sessions run one after another. Lane objects are cheap;
// all lanes of one canonical root share a queue. An action must not await another action of the same
// root: it would wait for itself.

#include "base/completer.h"

#include <QCoroTask>
#include <QString>
#include <functional>
#include <utility>

namespace varnel::workspace {

class WorkspaceMutationLane {
public:
    explicit WorkspaceMutationLane(const QString& root) : root_(canonical(root)) {}

    // Absolute, lexically normalised, links resolved; the normalised path when resolving fails.
    static QString canonical(const QString& path);
    // Whether anything is queued for the canonical root (the table holds an entry only then).
    static bool hasEntry(const QString& canonicalRoot);

    const QString& root() const { return root_; }

    // Runs `action` after every action queued before it for the same root; a failure goes to this
    // caller only and never blocks the lane.
    template <class T>
    QCoro::Task<T> run(std::function<QCoro::Task<T>()> action)
    {
        auto [previous, mine] = enqueue(root_);
        const QString root = root_;
        co_await previous.future();
        struct Finish {
            QString root;
            varnel::Completer<> done;
            ~Finish() { finished(root, done); }
        } finish{root, mine};
        co_return co_await action();
    }

    // Completes once every action queued for the root so far has finished.
    QCoro::Task<void> drain() const;

private:
    static std::pair<varnel::Completer<>, varnel::Completer<>> enqueue(const QString& root);
    static void finished(const QString& root, varnel::Completer<> step);

    QString root_;
};

} // namespace varnel::workspace
