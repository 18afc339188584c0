#include "vexa_kit/theme/ancestor_watch.h"

namespace varnel::vexa_kit {

AncestorWatch::AncestorWatch(QQuickItem* item, Match match, QObject* parent)
    : QObject(parent), item_(item), match_(std::move(match))
{
    rescan();
}

QQuickItem* AncestorWatch::nearest(QQuickItem* item, const Match& match)
{
    for (QQuickItem* at = item ? item->parentItem() : nullptr; at; at = at->parentItem())
        if (match(at))
            return at;
    return nullptr;
}

void AncestorWatch::rescan()
{
    for (const auto& connection : connections_)
        disconnect(connection);
    connections_.clear();
    QQuickItem* match = nullptr;
    // Every link of the chain up to the publisher can move, so each one is watched.
    for (QQuickItem* at = item_; at; at = at->parentItem()) {
        connections_ << connect(at, &QQuickItem::parentChanged, this, &AncestorWatch::rescan, Qt::UniqueConnection);
        if (at != item_ && match_(at)) {
            match = at;
            break;
        }
    }
    if (match != found_) {
        found_ = match;
        emit foundChanged();
    }
}

} // namespace varnel::vexa_kit
