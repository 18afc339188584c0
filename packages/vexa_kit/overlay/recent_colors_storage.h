#pragma once
// The colours picked most recently in any colour picker of one window, newest first, without
// duplicates, at most `capacity`. Lives as long as the window's root; never saved.
//
// Listeners run in registration order over a snapshot, so a listener that adds or removes listeners
// changes only later notifications. After `dispose` every change is ignored and the last list stays
// readable.

#include "vexa_core/color/core_color.h"

#include <QList>
#include <functional>
#include <memory>

namespace varnel::vexa_kit {

class RecentColorsStorage {
public:
    using Listener = std::function<void()>;
    using ListenerId = int;

    explicit RecentColorsStorage(QList<vexa_core::CoreColor> initial = {}, int capacity = 10);

    // A copy: later picks do not change a list already handed out.
    QList<vexa_core::CoreColor> recentColors() const { return colors_; }
    int capacity() const { return capacity_; }

    void addHistory(const vexa_core::CoreColor& color);
    ListenerId addListener(Listener listener);
    void removeListener(ListenerId id);
    void dispose();
    bool disposed() const { return disposed_; }

private:
    struct Entry {
        ListenerId id;
        std::shared_ptr<Listener> listener;
    };
    QList<vexa_core::CoreColor> colors_;
    int capacity_;
    QList<Entry> listeners_;
    ListenerId nextId_ = 1;
    bool disposed_ = false;
};

} // namespace varnel::vexa_kit
