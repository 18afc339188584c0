/*
 * Keeps the rename listeners and passes each rename request to them. Every change installs a new
 * list, while a request walks its own copy.
 */
#include "vexa_core/component/contracts/tree/core_tree_controller.h"

#include <utility>

namespace varnel::vexa_core {

// std::function has no equality between two functions, so the shared pointer made here serves as
// the listener's identity.
CoreTreeRenameListener::CoreTreeRenameListener(std::function<void(const QString&)> handler)
    : handler_(std::make_shared<const std::function<void(const QString&)>>(std::move(handler)))
{
}

void CoreTreeController::addRenameListener(const CoreTreeRenameListener& listener)
{
    QList<CoreTreeRenameListener> next = listeners_;
    next.append(listener);
    listeners_ = std::move(next);
}

void CoreTreeController::removeRenameListener(const CoreTreeRenameListener& listener)
{
    QList<CoreTreeRenameListener> next;
    for (const CoreTreeRenameListener& entry : listeners_) {
        if (!(entry == listener))
            next.append(entry);
    }
    listeners_ = std::move(next);
}

void CoreTreeController::startRename(const QString& key) const
{
    // The copy lets a listener add, remove or dispose during the call; one removed meanwhile is
    // still called.
    const QList<CoreTreeRenameListener> inForce = listeners_;
    for (const CoreTreeRenameListener& listener : inForce)
        listener(key);
}

void CoreTreeController::dispose() { listeners_ = {}; }

} // namespace varnel::vexa_core
