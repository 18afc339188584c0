/*
 * Resolves the look of a lifted target and keeps a box on the target's top-left corner. The
 * follower ticks while it is in a window, and follow() also runs directly when the target changes
 * or the follower enters a window, so its place does not wait for the next tick.
 */
#include "vexa_kit/menu/context_menu_lift.h"

#include "vexa_kit/motion/motion_rules.h"

namespace varnel::vexa_kit {

ContextMenuLiftLook ContextMenuLiftStyle::resolve(const ThemeData& theme) const
{
    const bool reduced = MotionRules::resolveReducedMotion(qobject_cast<QQuickItem*>(parent()));
    return {resolveContextMenuLift(theme, resolveContextMenu(theme, reduced), lift_)};
}

ContextMenuLiftFollower::ContextMenuLiftFollower(QQuickItem* parent)
    : QQuickItem(parent), ticker_([this] { follow(); }), frames_(this, &ticker_)
{
    setVisible(false);
}

void ContextMenuLiftFollower::setTarget(QQuickItem* target)
{
    if (target == target_)
        return;
    target_ = target;
    follow();
    emit targetChanged();
}

void ContextMenuLiftFollower::setFrameScheduler(FrameScheduler* scheduler)
{
    frames_.setFrameScheduler(scheduler);
}

void ContextMenuLiftFollower::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change != ItemSceneChange)
        return;
    if (value.window) {
        ticker_.setScheduler(&frames_.scheduler());
        ticker_.start();
        follow();
    } else {
        ticker_.stop();
    }
}

void ContextMenuLiftFollower::follow()
{
    QQuickItem* above = parentItem();
    // Checked on every run because the target can be destroyed, which empties target_, or moved to
    // another window between ticks.
    const bool shown = target_ && above && window() && target_->window() == window();
    setVisible(shown);
    if (shown)
        setPosition(above->mapFromItem(target_, QPointF(0, 0)));
}

} // namespace varnel::vexa_kit
