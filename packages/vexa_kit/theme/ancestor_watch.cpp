#include "vexa_kit/theme/ancestor_watch.h"

namespace varnel::vexa_kit {

namespace {

bool isPopup(const QObject* object)
{
    return object && object->inherits("QQuickPopup");
}

// The popup (a QQuickPopup, which is no item) whose item `at` is; null for any other item.
QObject* popupOf(QQuickItem* at)
{
    if (!at->inherits("QQuickPopupItem"))
        return nullptr;
    for (QObject* owner = at->parent(); owner; owner = owner->parent())
        if (isPopup(owner))
            return owner;
    return nullptr;
}

// Where a popup belongs in the item tree.
QQuickItem* anchorOf(QObject* popup)
{
    auto* parent = popup->property("parent").value<QQuickItem*>();
    // A popup placed on the overlay itself (to centre it in the window) still belongs to the item it
    // was declared in.
    if (!parent || parent->inherits("QQuickOverlay"))
        if (auto* declaredIn = qobject_cast<QQuickItem*>(popup->parent()))
            return declaredIn;
    return parent;
}

// The popup a link of the walk hands over to, if any: the subject itself or a popup's item.
QObject* handsOverTo(QObject* link)
{
    if (isPopup(link))
        return link;
    auto* item = qobject_cast<QQuickItem*>(link);
    return item ? popupOf(item) : nullptr;
}

} // namespace

AncestorWatch::AncestorWatch(QObject* subject, Match match, QObject* parent)
    : QObject(parent), subject_(subject), match_(std::move(match))
{
    rescan();
}

QQuickItem* AncestorWatch::above(QObject* subject)
{
    if (QObject* popup = handsOverTo(subject))
        if (QQuickItem* anchor = anchorOf(popup))
            return anchor;
    auto* item = qobject_cast<QQuickItem*>(subject);
    return item ? item->parentItem() : nullptr;
}

QQuickItem* AncestorWatch::nearest(QObject* subject, const Match& match)
{
    for (QQuickItem* at = subject ? above(subject) : nullptr; at; at = above(at))
        if (match(at))
            return at;
    return nullptr;
}

void AncestorWatch::rescan()
{
    for (const auto& connection : connections_)
        disconnect(connection);
    connections_.clear();
    // Every link of the chain up to the publisher can move, so each one is watched.
    const auto watchLink = [this](QObject* link) {
        if (auto* item = qobject_cast<QQuickItem*>(link))
            connections_ << connect(item, &QQuickItem::parentChanged, this, &AncestorWatch::rescan, Qt::UniqueConnection);
        if (QObject* popup = handsOverTo(link))
            connections_ << connect(popup, SIGNAL(parentChanged()), this, SLOT(rescan()), Qt::UniqueConnection);
    };
    QQuickItem* match = nullptr;
    if (subject_) {
        watchLink(subject_);
        for (QQuickItem* at = above(subject_); at; at = above(at)) {
            watchLink(at);
            if (match_(at)) {
                match = at;
                break;
            }
        }
    }
    if (match != found_) {
        found_ = match;
        emit foundChanged();
    }
}

} // namespace varnel::vexa_kit
