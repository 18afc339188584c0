/*
 * Turns a bar's resolved style and one item's states into the flat set of values that QML draws.
 * NavigationItemStyle collects the inputs through its setters, and resolve() passes them to
 * navigationItemLookOf, with the style of the bar that owns the item or with one resolved on the
 * spot. Changes in the bar, the track or the reduced-motion scope also lead to a new resolution.
 * The track's position is read afresh on each resolution and is not kept among the stored inputs.
 */
#include "vexa_kit/navigation_bar/navigation_item_look.h"

#include "vexa_kit/media/media_data_scope.h"
#include "vexa_kit/motion/motion_rules.h"
#include "vexa_kit/theme/surface_depth.h"

#include <QGuiApplication>
#include <QQuickItem>

namespace varnel::vexa_kit {

using namespace vexa_core;

NavigationItemLook navigationItemLookOf(const ResolvedNavigationBar& bar, const NavigationItemInputs& in)
{
    const NavigationItemStates& s = in.states;
    const bool sidebar = in.mode == CoreNavigationBarMode::sidebar;
    NavigationItemLook look;
    look.enabled = s.isEnabled();
    // The item's own flag, whatever the lens does. With item 0 selected and the lens at 1.2, item
    // 0 keeps ownSelection while effectivelySelected passes to item 1.
    look.ownSelection = s.isEnabled() && s.selected;
    look.effectivelySelected = effectivelySelected(s);
    look.background = itemBackground(bar, s);
    look.label = {itemLabelStyle(bar, s)};
    look.iconColor = itemIconColor(bar, s);
    look.iconSize = bar.iconSize;
    // Uses the plain selected flag and not the effective one, so labels do not open and fold as
    // the lens passes over the items.
    look.labelVisible = itemLabelVisible(bar, in.mode, !in.label.isEmpty(), s.selected);
    look.sideLabel = sidebar;
    look.rowEndBadge = sidebar && in.hasBadge;

    // A hidden label still names the item in its tooltip.
    const bool labelHidden = !itemLabelVisible(bar, in.mode, true, s.selected);
    // The caller's tooltip wins over the label. The label test above pretends that a label exists,
    // so it tells only whether the mode hides labels; an empty label still yields an empty
    // tooltip.
    look.tooltipText = !in.tooltip.isEmpty() ? in.tooltip : labelHidden ? in.label : QString();
    // A visible label removes even a tooltip the caller gave.
    if (look.labelVisible)
        look.tooltipText.clear();
    look.tooltipAbove = tooltipPosition(in.mode) == CoreTooltipPosition::top;
    // Must follow the clearing above, or a visible label could still count as repeated by its
    // tooltip.
    look.tooltipShowsLabel = !look.tooltipText.isEmpty() && look.tooltipText == in.label;

    const bool dimmedMark = disabledSelected(s);
    look.markShown = in.dotMark && !sidebar;
    // Outside mode sidebar an unselected item keeps its mark with opacity 0, so selection changes
    // the opacity and not whether the mark is there.
    look.markOpacity = look.effectivelySelected || dimmedMark ? 1 : 0;
    look.markColor = dimmedMark ? bar.disabledMarkColor : bar.markColor;
    look.markSize = bar.markSize;

    look.magnification = itemMagnification(bar, s);
    // While the lens is away from rest its position already drives the magnification step by step,
    // and easing on top would lag behind it. Once the position is gone, the return to 1 eases over
    // 150 ms, unless state changes take no time at all.
    const bool following = (s.scope && s.scope->position) || bar.stateDuration.count() == 0;
    look.magnifyDurationMs = following ? 0 : 150;

    look.paddingLeft = bar.itemPadding.left();
    look.paddingTop = bar.itemPadding.top();
    look.paddingRight = bar.itemPadding.right();
    look.paddingBottom = bar.itemPadding.bottom();
    if (!sidebar) {
        look.iconPaddingLeft = bar.iconPadding.left();
        look.iconPaddingTop = bar.iconPadding.top();
        look.iconPaddingRight = bar.iconPadding.right();
        look.iconPaddingBottom = bar.iconPadding.bottom();
    }
    look.gap = bar.iconLabelGap;
    // A sidebar item never counts as icon only, so it keeps the row height even without a label.
    const bool iconOnly = !sidebar && !look.labelVisible;
    look.minWidth = iconOnly ? bar.iconOnlyItemWidth : 0;
    look.minHeight = iconOnly ? bar.iconOnlyItemHeight : bar.itemHeight;
    look.touchTargetSize = sidebar ? 0 : bar.touchTargetSize;
    // The look carries a single radius, taken from the top left corner.
    look.radius = bar.itemBorderRadius.topLeft;
    // The cast drops fractions of a millisecond: 1500 microseconds become 1.
    look.stateDurationMs = int(std::chrono::duration_cast<std::chrono::milliseconds>(bar.stateDuration).count());
    look.compactDurationMs = int(bar.compactDuration.count());
    look.curve = bar.clickable.curve;
    // Under a glass track the item does not shrink when pressed: the pressed scale stays 1.
    look.pressFeedback = !s.scope;
    look.pressStyle = ClickablePressStyle{.pressedScale = look.pressFeedback ? bar.clickable.pressedScale : 1,
                                          .pressedOffset = {},
                                          .disabledOpacity = bar.clickable.disabledOpacity,
                                          .pressDurationMs = int(bar.clickable.pressDuration.count())};
    look.focusOutline = FocusOutlineStyle::lookOf(bar.focusOutline, FocusOutlineStyle::Shape::Rectangle);
    return look;
}

void NavigationItemStyle::setBar(NavigationBarStyle* bar)
{
    if (bar == bar_)
        return;
    // The old link goes first, so a bar that was replaced can no longer trigger this item. On the
    // first call the link is empty and disconnecting it does nothing.
    disconnect(barLink_);
    bar_ = bar;
    if (bar_)
        barLink_ = connect(bar_, &ResolvedStyle::valueChanged, this, &NavigationItemStyle::reresolve);
    reresolve();
    emit inputsChanged();
}

void NavigationItemStyle::setTrack(GlassNavigationTrack* track)
{
    if (track == track_)
        return;
    disconnect(trackLink_);
    track_ = track;
    // The track's motion is the only signal needed here, since resolve() asks the track for its
    // position itself.
    if (track_)
        trackLink_ = connect(track_, &GlassNavigationTrack::motionChanged, this, &NavigationItemStyle::reresolve);
    reresolve();
    emit inputsChanged();
}

void NavigationItemStyle::setIndex(int index)
{
    // A negative index means none and reads back as -1. Without an index the lens can neither
    // select nor magnify the item.
    const std::optional<int> next = index < 0 ? std::nullopt : std::optional(index);
    setInput(inputs_.states.index, next);
}

// Converts by number, so both enumerations must keep the same order.
void NavigationItemStyle::setMode(Mode mode) { setInput(inputs_.mode, CoreNavigationBarMode(int(mode))); }
void NavigationItemStyle::setIndicator(int indicator) { setInput(indicator_, indicator); }

QVariant NavigationItemStyle::enabled() const
{
    return inputs_.states.enabled ? QVariant(*inputs_.states.enabled) : QVariant();
}

void NavigationItemStyle::setEnabled(const QVariant& enabled)
{
    // Undefined and null both clear the choice; an explicit false is kept as a choice of its own.
    const std::optional<bool> next = enabled.isValid() && !enabled.isNull() ? std::optional(enabled.toBool()) : std::nullopt;
    setInput(inputs_.states.enabled, next);
}

// These setters go through setInput, which stops at an equal value, so a repeated hover or focus
// report causes no new resolution and no signal.
void NavigationItemStyle::setHasPressHandler(bool on) { setInput(inputs_.states.hasPressHandler, on); }
void NavigationItemStyle::setSelected(bool on) { setInput(inputs_.states.selected, on); }
void NavigationItemStyle::setHovered(bool on) { setInput(inputs_.states.hovered, on); }
void NavigationItemStyle::setFocused(bool on) { setInput(inputs_.states.focused, on); }
void NavigationItemStyle::setPressed(bool on) { setInput(inputs_.states.pressed, on); }
void NavigationItemStyle::setLabel(const QString& label) { setInput(inputs_.label, label); }
void NavigationItemStyle::setTooltip(const QString& tooltip) { setInput(inputs_.tooltip, tooltip); }
void NavigationItemStyle::setDotMark(bool on) { setInput(inputs_.dotMark, on); }
void NavigationItemStyle::setHasBadge(bool on) { setInput(inputs_.hasBadge, on); }

void NavigationItemStyle::componentComplete()
{
    // The link serves only to learn of changes; resolve() looks up the rule itself.
    reducedMotion_ = ScopeLink<ReducedMotionValue>::at(parent());
    if (reducedMotion_)
        connect(reducedMotion_, &ScopeLinkBase::changed, this, &NavigationItemStyle::reresolve);
    ResolvedStyle::componentComplete();
}

NavigationItemLook NavigationItemStyle::resolve(const ThemeData& theme) const
{
    // A copy, because the selection scope belongs to this one resolution and the method is const.
    NavigationItemInputs inputs = inputs_;
    if (track_) {
        // An invalid position means the lens is at rest. The scope is still set then, which alone
        // turns off press feedback and the selected background.
        const QVariant position = track_->scopePosition();
        inputs.states.scope = NavigationSelectionScope{
                .position = position.isValid() ? std::optional(position.toDouble()) : std::nullopt, .lens = false};
    }
    // The bar's style replaces the item's own indicator and style, but the item's mode still
    // decides its layout.
    if (bar_)
        return navigationItemLookOf(bar_->value().bar, inputs);
    auto* item = qobject_cast<QQuickItem*>(parent());
    const std::optional<MediaData> media = MediaDataScope::maybeOf(item);
    const NavigationBarPlace place{.depth = SurfaceDepth::of(item),
                                   .reducedMotion = MotionRules::resolveReducedMotion(item),
                                   .rightToLeft = QGuiApplication::layoutDirection() == Qt::RightToLeft,
                                   .windowBottomPadding = media ? media->padding.bottom : 0};
    // Any negative number leaves the choice to the mode.
    const auto chosen = indicator_ < 0 ? std::nullopt : std::optional(CoreNavigationSelectionIndicator(indicator_));
    return navigationItemLookOf(resolveNavigationBar(theme, place, chosen, inputs.mode, style_), inputs);
}

} // namespace varnel::vexa_kit
