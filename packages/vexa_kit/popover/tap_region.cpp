/*
 * Keeps one list of all live regions and, on a press in the window, searches it for a region of
 * the same group under the point; finding none, it emits tapOutside.
 */
#include "vexa_kit/popover/tap_region.h"

#include <QList>

namespace varnel::vexa_kit {

namespace {

QList<TapRegion*>& liveTapRegions()
{
    static QList<TapRegion*> regions;
    return regions;
}

} // namespace

TapRegion::TapRegion(QQuickItem* parent) : RawPointerItem(parent)
{
    liveTapRegions().append(this);
}

TapRegion::~TapRegion()
{
    liveTapRegions().removeOne(this);
}

void TapRegion::setGroupId(const QVariant& groupId)
{
    if (groupId == groupId_)
        return;
    groupId_ = groupId;
    emit groupIdChanged();
}

bool TapRegion::sharesGroupWith(const TapRegion& other) const
{
    // Two regions without a group never match each other, though each matches itself.
    return &other == this || (groupId_.isValid() && !groupId_.isNull() && groupId_ == other.groupId_);
}

bool TapRegion::containsScenePoint(QPointF scenePosition) const
{
    // A hidden region contains no point, so it keeps no press from counting as outside.
    return isVisible() && contains(mapFromScene(scenePosition));
}

void TapRegion::pointerPressed(QPointF scenePosition, Qt::MouseButton)
{
    // A listener may close panels and so delete regions: decide before telling anyone.
    for (const TapRegion* region : liveTapRegions())
        if (region->window() == window() && sharesGroupWith(*region) && region->containsScenePoint(scenePosition))
            return;
    emit tapOutside();
}

} // namespace varnel::vexa_kit
