/*
 * Flattens a resolved sidebar item and its interaction states into the one look that is drawn.
 * SidebarItemStyle holds the inputs; its setters here skip unchanged values, pass new ones to
 * update and then announce them through inputsChanged. Its resolve reads the layout direction and
 * reduced motion afresh before handing over to sidebarItemLookOf.
 */
#include "vexa_kit/tabs/sidebar_item_look.h"

#include "vexa_kit/motion/motion_rules.h"

#include <QGuiApplication>
#include <QQuickItem>

namespace varnel::vexa_kit {

SidebarItemLook sidebarItemLookOf(const ResolvedSidebarItem& r, const SidebarItemStates& states, bool mirrored)
{
    const std::optional<QColor> overlay = r.overlay(states);
    const SidebarIconTheme leading = r.leading(states);
    const SidebarIconTheme trailing = r.trailing(states);
    SidebarItemLook look;
    look.background = r.background(states);
    look.overlay = overlay.value_or(QColor(Qt::transparent));
    // Kept beside the colour, because a missing overlay and a transparent one would otherwise look
    // alike.
    look.hasOverlay = overlay.has_value();
    look.label = {r.label(states)};
    look.leadingIconSize = leading.size;
    look.leadingIconColor = leading.color;
    look.trailingIconSize = trailing.size;
    look.trailingIconColor = trailing.color;
    look.paddingLeft = r.padding.left();
    look.paddingRight = r.padding.right();
    look.gap = r.contentGap;
    look.minHeight = r.height;
    // The look has a single radius, taken from the top left corner.
    look.radius = r.borderRadius.topLeft;
    look.durationMs = int(r.animationDuration.count());
    look.curve = r.animationCurve;
    look.selectedSemantics = states.effectivelySelected();
    look.mirrored = mirrored;
    look.pressStyle = ClickablePressStyle{.pressedScale = r.clickable.pressedScale,
                                          .pressedOffset = {},
                                          .disabledOpacity = r.clickable.disabledOpacity,
                                          .pressDurationMs = int(r.clickable.pressDuration.count())};
    look.focusOutline = FocusOutlineStyle::lookOf(r.focusOutline, FocusOutlineStyle::Shape::Rectangle);
    return look;
}

void SidebarItemStyle::setLevel(Level level)
{
    if (level == level_)
        return;
    update(level_, level);
    emit inputsChanged();
}

// The member pointer picks the flag, so one setter serves them all.
void SidebarItemStyle::setState(bool SidebarItemStates::*flag, bool on)
{
    if (states_.*flag == on)
        return;
    // The flag is changed in a copy, because update takes the whole set of states as its new
    // value.
    SidebarItemStates next = states_;
    next.*flag = on;
    update(states_, next);
    emit inputsChanged();
}

void SidebarItemStyle::componentComplete()
{
    reducedMotion_ = ScopeLink<ReducedMotionValue>::at(parent());
    // Without a link no change signal arrives, but resolve still asks MotionRules whenever it
    // runs.
    if (reducedMotion_)
        connect(reducedMotion_, &ScopeLinkBase::changed, this, &SidebarItemStyle::reresolve);
    ResolvedStyle::componentComplete();
}

SidebarItemLook SidebarItemStyle::resolve(const ThemeData& theme) const
{
    auto* item = qobject_cast<QQuickItem*>(parent());
    // The application's direction decides, not any mirroring set on the item.
    const bool rightToLeft = QGuiApplication::layoutDirection() == Qt::RightToLeft;
    // The level is cast by number, so both level enums have to keep matching values.
    const ResolvedSidebarItem resolved = resolveSidebarItem(theme, rightToLeft, MotionRules::resolveReducedMotion(item),
                                                            style_, vexa_core::CoreSidebarItemLevel(int(level_)));
    return sidebarItemLookOf(resolved, states_, rightToLeft);
}

} // namespace varnel::vexa_kit
