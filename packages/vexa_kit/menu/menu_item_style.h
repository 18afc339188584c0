#pragma once
// Everything one menu row draws, from the caller's style over the size and tone rows: measures, the
// fill animation, and per visual state (disabled, selected, active, rest: the first that holds) the
// content colour, text styles and icon sizes; the fills and the washes laid over them follow the
// row's flags through `fill` and `wash`.

#include "vexa_kit/convert/toolkit_text_style.h"
#include "vexa_kit/interaction/clickable_area.h"
#include "vexa_kit/theme/theme_data.h"

#include "vexa_core/component/contracts/menu/core_menu_item_size.h"
#include "vexa_core/component/contracts/menu/core_menu_item_style.h"
#include "vexa_core/component/contracts/menu/core_menu_item_tone.h"

#include <QColor>
#include <QEasingCurve>
#include <QMarginsF>
#include <array>
#include <chrono>
#include <optional>

namespace varnel::vexa_kit {

enum class MenuItemVisual { disabled, selected, active, rest };

// A row's flags. `enabled` is the explicit flag, else whether the row has a press callback.
struct MenuItemStates {
    bool enabled = true;
    bool selected = false;
    bool hovered = false;
    bool focused = false;
    bool pressed = false;
    bool glideHighlighted = false;

    bool active() const { return enabled && !selected && (hovered || focused || pressed || glideHighlighted); }
    MenuItemVisual visual() const;
};

struct ResolvedMenuItem {
    double minHeight = 0;
    QMarginsF padding;
    double radius = 0;
    // The unscaled radius the row's clickable takes.
    double clickableRadius = 0;
    double markSlotWidth = 0;
    double gap = 0;
    double lineGap = 0;
    double leadingIconSize = 0;
    double markIconSize = 0;
    double chevronSize = 16;
    std::chrono::milliseconds duration{0};
    QEasingCurve curve;
    // Press feedback; a disabled row is not dimmed, its colours say it.
    ClickablePressStyle pressStyle;

    QColor content;
    QColor selectedContent;
    QColor disabledContent;
    // By MenuItemVisual.
    std::array<ToolkitTextStyle, 4> label;
    std::array<ToolkitTextStyle, 4> description;

    QColor restFill;
    QColor selectedFill;
    std::optional<QColor> activeFill;
    std::optional<QColor> pressedFill;
    // Hover, focus, pressed; the selected row's three.
    std::array<QColor, 3> washes;
    std::array<QColor, 3> selectedWashes;

    QColor colourOf(MenuItemVisual visual) const;
    QColor fill(const MenuItemStates& states) const;
    // None: no wash is drawn.
    std::optional<QColor> wash(const MenuItemStates& states) const;

    bool operator==(const ResolvedMenuItem&) const = default;
};

ResolvedMenuItem resolveMenuItem(const ThemeData& theme, bool reducedMotion,
                                 const std::optional<vexa_core::CoreMenuItemStyle>& style,
                                 vexa_core::CoreMenuItemSize size, vexa_core::CoreMenuItemTone tone);

} // namespace varnel::vexa_kit
