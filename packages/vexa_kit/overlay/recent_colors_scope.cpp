/*
 * Ties one recent-colours store to a place in the item tree. The properties only gather starting
 * values; store() builds the store from them on first use, and componentComplete() forces that if
 * nobody asked earlier. maybeOf() walks up from an item to the nearest scope and goes through the
 * same store() call.
 */
#include "vexa_kit/overlay/recent_colors_scope.h"

#include "vexa_kit/theme/scope_tree.h"

#include <QColor>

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

void RecentColorsScope::setInitialRecentColors(QList<vexa_core::CoreColor> colors)
{
    if (colors == initial_)
        return;
    initial_ = std::move(colors);
    emit initialRecentColorsChanged();
}

QVariantList RecentColorsScope::initialRecentColorsValue() const
{
    QVariantList colors;
    for (const auto& color : initial_)
        colors << QVariant::fromValue(color);
    return colors;
}

void RecentColorsScope::setInitialRecentColorsValue(const QVariantList& colors)
{
    QList<vexa_core::CoreColor> converted;
    for (const QVariant& entry : colors) {
        // Core colours are taken as they are; anything else goes through QColor, and entries that
        // give no valid colour are dropped.
        if (entry.metaType() == QMetaType::fromType<vexa_core::CoreColor>()) {
            converted << entry.value<vexa_core::CoreColor>();
            continue;
        }
        const QColor color = entry.value<QColor>();
        if (color.isValid())
            converted << vexa_core::CoreColor::fromChannels(color.alpha(), color.red(), color.green(), color.blue());
    }
    setInitialRecentColors(converted);
}

void RecentColorsScope::componentComplete()
{
    QQuickItem::componentComplete();
    store();
}

RecentColorsStorage* RecentColorsScope::store()
{
    // A lookup before completion builds the store early, from the values set by then; property
    // changes after that no longer reach it.
    if (!store_)
        store_ = std::make_unique<RecentColorsStorage>(initial_, maxRecentColors_);
    return store_.get();
}

RecentColorsStorage* RecentColorsScope::maybeOf(QQuickItem* item)
{
    auto* scope = qobject_cast<RecentColorsScope*>(
            ScopeTree::nearest(item, [](QQuickItem* at) { return qobject_cast<RecentColorsScope*>(at) != nullptr; }));
    return scope ? scope->store() : nullptr;
}

} // namespace varnel::vexa_kit
