#include "vexa_kit/overlay/recent_colors_scope.h"

#include "vexa_kit/theme/ancestor_watch.h"

namespace varnel::vexa_kit {

RecentColorsScope::RecentColorsScope(QQuickItem* parent) : QQuickItem(parent) {}

RecentColorsScope::~RecentColorsScope()
{
    if (store_)
        store_->dispose();
}

void RecentColorsScope::setMaxRecentColors(int max)
{
    if (max == maxRecentColors_)
        return;
    maxRecentColors_ = max;
    emit maxRecentColorsChanged();
}

void RecentColorsScope::componentComplete()
{
    QQuickItem::componentComplete();
    store();
}

RecentColorsStorage* RecentColorsScope::store()
{
    if (!store_)
        store_ = std::make_unique<RecentColorsStorage>(initial_, maxRecentColors_);
    return store_.get();
}

RecentColorsStorage* RecentColorsScope::maybeOf(QQuickItem* item)
{
    auto* scope = qobject_cast<RecentColorsScope*>(
            AncestorWatch::nearest(item, [](QQuickItem* at) { return qobject_cast<RecentColorsScope*>(at) != nullptr; }));
    return scope ? scope->store() : nullptr;
}

} // namespace varnel::vexa_kit
