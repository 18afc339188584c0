/*
 * Decides what one item shows for its states, as plain functions without state of their own. Being
 * disabled is settled first, then selection, then pressed before focused before hovered where
 * these count. Under a glass track whose lens is away from rest, the lens position overrides the
 * item's selected flag.
 */
#include "vexa_kit/navigation_bar/navigation_item_states.h"

#include <algorithm>
#include <cmath>

namespace varnel::vexa_kit {

using namespace vexa_core;

namespace {

// Under a bar's track whose lens is away from rest.
bool lensMoving(const NavigationItemStates& states)
{
    return states.scope && states.index && states.scope->position;
}

} // namespace

bool effectivelySelected(const NavigationItemStates& states)
{
    if (!states.isEnabled())
        return false;
    // The nearest item counts as selected: at 1.4 that is item 1, at 1.5 already item 2, since
    // lround rounds halves away from zero.
    if (lensMoving(states))
        return std::lround(*states.scope->position) == *states.index;
    return states.selected;
}

bool disabledSelected(const NavigationItemStates& states)
{
    // Applies only outside a track; under one, a disabled selected item looks like any other
    // disabled item.
    return !states.isEnabled() && states.selected && !states.scope;
}

QColor itemBackground(const ResolvedNavigationBar& bar, const NavigationItemStates& states)
{
    if (disabledSelected(states))
        return bar.disabledSelectedColor;
    if (!states.isEnabled())
        return bar.restingColor;
    if (effectivelySelected(states)) {
        // No item under a track takes the indicator colour, even when selected and pressed.
        if (states.scope)
            return bar.restingColor;
        if (states.pressed)
            return bar.selectedPressedColor;
        if (states.focused)
            return bar.selectedFocusColor;
        return states.hovered ? bar.selectedHoverColor : bar.indicatorColor;
    }
    // While the lens is away, press, focus and hover leave the background at rest.
    if (states.scope && states.scope->position)
        return bar.restingColor;
    if (states.pressed)
        return bar.pressedColor;
    if (states.focused)
        return bar.focusColor;
    return states.hovered ? bar.hoverColor : bar.restingColor;
}

// The reference points into the bar's style and must not outlive it.
const ToolkitTextStyle& itemLabelStyle(const ResolvedNavigationBar& bar, const NavigationItemStates& states)
{
    if (disabledSelected(states))
        return bar.disabledSelectedLabelStyle;
    if (!states.isEnabled())
        return bar.disabledLabelStyle;
    if (effectivelySelected(states))
        return bar.selectedLabelStyle;
    const bool lensAway = states.scope && states.scope->position;
    return states.hovered && !lensAway ? bar.hoverLabelStyle : bar.labelStyle;
}

QColor itemIconColor(const ResolvedNavigationBar& bar, const NavigationItemStates& states)
{
    if (!states.isEnabled())
        return bar.disabledIconColor;
    if (effectivelySelected(states))
        return bar.glassSurface ? bar.glassSelectedIconColor : bar.selectedIconColor;
    if (states.hovered)
        return bar.hoverContentColor.value_or(bar.iconColor);
    return bar.iconColor;
}

double itemMagnification(const ResolvedNavigationBar& bar, const NavigationItemStates& states)
{
    // The order matters: lensMoving proves that scope, position and index are there before they
    // are read.
    if (!states.isEnabled() || bar.stateDuration.count() == 0 || !lensMoving(states) || states.scope->lens)
        return 1;
    // Falls off evenly to 0 at one item's distance. With the lens at 1.25, item 1 gets 1.09, item
    // 2 gets 1.03 and item 3 stays at 1.
    const double nearness = std::clamp(1 - std::abs(*states.scope->position - *states.index), 0.0, 1.0);
    return 1 + 0.12 * nearness;
}

bool itemLabelVisible(const ResolvedNavigationBar& bar, CoreNavigationBarMode mode, bool hasLabel, bool selected)
{
    if (!hasLabel)
        return false;
    switch (defaultLabelModeFor(mode, bar.glassTrack)) {
    case CoreNavigationLabelMode::all: return true;
    case CoreNavigationLabelMode::selected: return selected;
    case CoreNavigationLabelMode::none: return false;
    }
    return false;
}

} // namespace varnel::vexa_kit
