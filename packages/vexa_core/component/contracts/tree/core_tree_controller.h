#pragma once
// Lets a tree's owner ask its view to start renaming a node. The view listens while it is built with
// the controller; listeners are compared by identity, so a view removes exactly what it added.

#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace varnel::vexa_core {

// A rename handler with identity: copies of one listener are equal, two listeners made from the same
// function are not.
class CoreTreeRenameListener {
public:
    explicit CoreTreeRenameListener(std::function<void(const QString& key)> handler);
    void operator()(const QString& key) const { (*handler_)(key); }
    bool operator==(const CoreTreeRenameListener& other) const { return handler_ == other.handler_; }

private:
    std::shared_ptr<const std::function<void(const QString&)>> handler_;
};

class CoreTreeController {
public:
    // Adding one listener twice makes it called twice.
    void addRenameListener(const CoreTreeRenameListener& listener);
    // Removes every entry equal to the listener.
    void removeRenameListener(const CoreTreeRenameListener& listener);
    // Calls the listeners in force when the call began, in order; one added meanwhile is not called.
    void startRename(const QString& key) const;
    void dispose();

    const QList<CoreTreeRenameListener>& renameListeners() const { return listeners_; }

private:
    // Replaced, never changed in place, so a running startRename keeps its own list.
    QList<CoreTreeRenameListener> listeners_;
};

} // namespace varnel::vexa_core
