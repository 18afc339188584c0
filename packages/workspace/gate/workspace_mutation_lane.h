#pragma once
// One process-wide queue per workspace root (symbolic links resolved) in which human-side mutations
// and the agent applies of chat and managed sessions run one after another. Lane objects are cheap;
// all lanes of one canonical root share a queue. An action must not await another action of the same
// root: it would wait for itself. Debug builds assert when an action enters its own root's lane (or
// drains it) before the action first suspends, which is where such a call usually sits.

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
        QCoro::Task<T> started = enter(root, action);
        co_return co_await std::move(started);
    }

    // Completes once every action queued for the root so far has finished.
    QCoro::Task<void> drain() const;

private:
    // Starts the action with its root marked as entered until the action first suspends.
    template <class T>
    static QCoro::Task<T> enter(const QString& root, const std::function<QCoro::Task<T>()>& action)
    {
        markEntered(root, +1);
        struct Leave {
            const QString& root;
            ~Leave() { markEntered(root, -1); }
        } leave{root};
        return action();
    }
    static void markEntered(const QString& root, int change);

    static std::pair<varnel::Completer<>, varnel::Completer<>> enqueue(const QString& root);
    static void finished(const QString& root, varnel::Completer<> step);

    QString root_;
};

} // namespace varnel::workspace
