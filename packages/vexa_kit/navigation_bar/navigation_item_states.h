#pragma once
// What one navigation item shows for its states: its effective selection (under a glass track the
// lens decides), background, label style, icon colour, dot mark and magnification under the lens, as
// plain functions of the resolved bar and the item's states.

#include "vexa_kit/navigation_bar/navigation_bar_style.h"

#include "vexa_core/component/contracts/navigation_bar/core_navigation_bar_mode.h"

#include <QColor>
#include <optional>

namespace varnel::vexa_kit {

// The glass track's selection as the items below it see it.
struct NavigationSelectionScope {
    // In item units; none while the lens is at rest.
    std::optional<double> position;
    // The refracting lens is drawn.
    bool lens = false;

    bool operator==(const NavigationSelectionScope&) const = default;
};

struct NavigationItemStates {
    // `enabled` none: enabled exactly when the item has a press handler.
    std::optional<bool> enabled;
    bool hasPressHandler = false;
    bool selected = false;
    bool hovered = false;
    bool focused = false;
    bool pressed = false;
    // Set by the bar: the item's index among the bar's items. Without it the item stands alone.
    std::optional<int> index;
    // The scope of a glass track above the item, if any.
    std::optional<NavigationSelectionScope> scope;

    bool isEnabled() const { return enabled.value_or(hasPressHandler); }
    bool operator==(const NavigationItemStates&) const = default;
};

bool effectivelySelected(const NavigationItemStates& states);
// Disabled and selected outside any track.
bool disabledSelected(const NavigationItemStates& states);
QColor itemBackground(const ResolvedNavigationBar& bar, const NavigationItemStates& states);
const ToolkitTextStyle& itemLabelStyle(const ResolvedNavigationBar& bar, const NavigationItemStates& states);
QColor itemIconColor(const ResolvedNavigationBar& bar, const NavigationItemStates& states);
// The scale of the item's content under the lens (1 when not magnified).
double itemMagnification(const ResolvedNavigationBar& bar, const NavigationItemStates& states);
// Whether the label shows for the item's mode (`glassTrack` of the resolved bar).
bool itemLabelVisible(const ResolvedNavigationBar& bar, vexa_core::CoreNavigationBarMode mode, bool hasLabel,
                      bool selected);

} // namespace varnel::vexa_kit
