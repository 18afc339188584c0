#pragma once
// The navigation bar's constant tables: one row per mode, per variant and per selection indicator,
// and the glass preset that a glass surface puts under the caller's style in mode bar or rail. Every
// enumeration value has its row; a lookup that finds none is a programming error (StateError).

#include "vexa_core/color/core_color.h"
#include "vexa_core/component/contracts/navigation_bar/core_navigation_bar_indicator_style.h"
#include "vexa_core/component/contracts/navigation_bar/core_navigation_bar_mode.h"
#include "vexa_core/component/contracts/navigation_bar/core_navigation_bar_mode_style.h"
#include "vexa_core/component/contracts/navigation_bar/core_navigation_bar_style.h"
#include "vexa_core/component/contracts/navigation_bar/core_navigation_bar_variant.h"
#include "vexa_core/component/contracts/navigation_bar/core_navigation_selection_indicator.h"

#include <optional>

namespace varnel::vexa_kit {

// The design core has no record for a variant's row; its one field is the fill.
struct NavigationBarVariantRow {
    vexa_core::CoreColor backgroundColor;
};

const vexa_core::CoreNavigationBarModeStyle& navigationBarModeRow(vexa_core::CoreNavigationBarMode mode);
const NavigationBarVariantRow& navigationBarVariantRow(vexa_core::CoreNavigationBarVariant variant);
const vexa_core::CoreNavigationBarIndicatorStyle&
navigationBarIndicatorRow(vexa_core::CoreNavigationSelectionIndicator indicator);
// None in mode sidebar, which has no glass form.
std::optional<vexa_core::CoreNavigationBarStyle> navigationBarGlassOverrides(vexa_core::CoreNavigationBarMode mode);

} // namespace varnel::vexa_kit
