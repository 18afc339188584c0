/*
 * Keeps the recent-colours list and tells listeners after each pick, until dispose() drops the
 * listeners and freezes the list.
 */
#include "vexa_kit/overlay/recent_colors_storage.h"

namespace varnel::vexa_kit {

RecentColorsStorage::RecentColorsStorage(QList<vexa_core::CoreColor> initial, int capacity)
    : colors_(std::move(initial)), capacity_(capacity)
{
}

void RecentColorsStorage::addHistory(const vexa_core::CoreColor& color)
{
    if (disposed_)
        return;
    // Removing first moves a repeated colour to the front: picking B in A, B, C gives B, A, C.
    colors_.removeAll(color);
    colors_.prepend(color);
    if (colors_.size() > capacity_)
        colors_.resize(capacity_);
    // The copied entries share ownership of the callbacks, so one that removes itself stays alive
    // while it runs.
    const QList<Entry> snapshot = listeners_;
    for (const auto& entry : snapshot)
        (*entry.listener)();
}

RecentColorsStorage::ListenerId RecentColorsStorage::addListener(Listener listener)
{
    if (disposed_)
        return 0;
    const ListenerId id = nextId_++;
    listeners_.append(Entry{id, std::make_shared<Listener>(std::move(listener))});
    return id;
}

void RecentColorsStorage::removeListener(ListenerId id)
{
    if (disposed_)
        return;
    listeners_.removeIf([id](const Entry& entry) { return entry.id == id; });
}

void RecentColorsStorage::dispose()
{
    disposed_ = true;
    listeners_.clear();
}

} // namespace varnel::vexa_kit
