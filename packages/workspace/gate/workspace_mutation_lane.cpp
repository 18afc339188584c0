/*
 * Chains the actions of one root through completers: enqueue returns the previous tail to wait for
 * and installs a new one, and finished completes that one when the action ends. The tail table and
 * the entered counts are shared by all lane objects without a lock. Actions of different roots do
 * not wait for each other here.
 */
#include "workspace/gate/workspace_mutation_lane.h"

#include "base/failures.h"
#include "base/posix_file.h"

#include <QDir>
#include <QHash>

namespace varnel::workspace {

namespace {
// Canonical root → the completion of its last queued step. Touched only on the main event loop.
QHash<QString, varnel::Completer<>>& tails()
{
    static QHash<QString, varnel::Completer<>> table;
    return table;
}
// Canonical root → how many of its actions are being started right now (nested only by mistake).
QHash<QString, int>& enteredRoots()
{
    static QHash<QString, int> table;
    return table;
}

void assertNotInsideOwnLane(const QString& root)
{
    Q_ASSERT_X(!enteredRoots().contains(root), "WorkspaceMutationLane",
               "an action entered its own root's lane and would wait for itself");
    Q_UNUSED(root);
}
} // namespace

void WorkspaceMutationLane::markEntered(const QString& root, int change)
{
    const int count = enteredRoots().value(root) + change;
    if (count > 0)
        enteredRoots().insert(root, count);
    else
        enteredRoots().remove(root);
}

QString WorkspaceMutationLane::canonical(const QString& path)
{
    const QString normalised = QDir::cleanPath(QDir(path).absolutePath());
    try {
        return varnel::posix::realPath(normalised);
    } catch (const varnel::FileSystemError&) {
        return normalised;
    }
}

bool WorkspaceMutationLane::hasEntry(const QString& canonicalRoot) { return tails().contains(canonicalRoot); }

std::pair<varnel::Completer<>, varnel::Completer<>> WorkspaceMutationLane::enqueue(const QString& root)
{
    assertNotInsideOwnLane(root);
    varnel::Completer<> previous;
    if (auto it = tails().find(root); it != tails().end())
        previous = *it;
    else
        previous.complete();
    varnel::Completer<> mine;
    // Replacing the tail before anything suspends fixes the order: if A, B and C queue up, B waits
    // for A's completer and C for B's.
    tails().insert(root, mine);
    return {previous, mine};
}

void WorkspaceMutationLane::finished(const QString& root, varnel::Completer<> step)
{
    // A later action may have become the tail by now. Erasing its entry would let the next caller
    // start at once, beside an action still waiting or running.
    if (auto it = tails().find(root); it != tails().end() && *it == step)
        tails().erase(it);
    step.complete();
}

QCoro::Task<void> WorkspaceMutationLane::drain() const
{
    assertNotInsideOwnLane(root_);
    auto it = tails().find(root_);
    if (it == tails().end())
        co_return;
    // Copied before suspending, since the table entry may be erased or replaced meanwhile; actions
    // queued later are not waited for.
    const varnel::Completer<> tail = *it;
    co_await tail.future();
}

} // namespace varnel::workspace
