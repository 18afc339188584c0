#pragma once
// What a menu draws around and between its rows: the popup panel's style (glass panels get more
// padding and rounder corners), the style its rows and nested menus take, and the label rows,
// dividers, leading slot and submenu indent.

#include "vexa_kit/convert/toolkit_text_style.h"
#include "vexa_kit/theme/theme_data.h"

#include "vexa_core/component/contracts/divider/core_divider_style.h"
#include "vexa_core/component/contracts/menu/core_menu_style.h"

#include <QMarginsF>
#include <optional>

namespace varnel::vexa_kit {

struct ResolvedMenu {
    vexa_core::CorePopupStyle popupStyle;
    // A nested menu's: a bare column with no panel of its own.
    vexa_core::CoreMenuStyle nestedMenuStyle;
    vexa_core::CoreMenuItemStyle itemStyle;
    QMarginsF labelRowPadding;
    double labelRowGap = 0;
    ToolkitTextStyle labelTextStyle;
    vexa_core::CoreDividerStyle dividerStyle;
    QMarginsF dividerPadding;
    double leadingSlotWidth = 0;
    double submenuIndent = 0;

    bool operator==(const ResolvedMenu&) const = default;
};

// The style nested menus take: no padding, corners, border, fill or shadows, and no width limits.
vexa_core::CoreMenuStyle nestedMenuStyle();

ResolvedMenu resolveMenu(const ThemeData& theme, const std::optional<vexa_core::CoreMenuStyle>& style);

} // namespace varnel::vexa_kit
