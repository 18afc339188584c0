/*
 * Supplies the fixed style rows that a navigation bar's resolution starts from. Each row is a
 * function-local static, built on the first lookup and handed out by reference, so it stays valid
 * for later callers and must not depend on theme or state. Colours are held as tokens with an
 * opacity, to be turned into real colours elsewhere. The glass preset differs: it is built anew
 * and returned by value, from a shared base that the mode then adjusts.
 */
#include "vexa_kit/navigation_bar/navigation_bar_tables.h"

#include "base/failures.h"

#include "vexa_core/color/core_color_tokens.h"

#include <limits>

namespace varnel::vexa_kit {

using namespace vexa_core;

namespace {

CoreColor rowToken(const CoreColorToken& name, double opacity = 1) { return CoreColor::fromToken(name, opacity); }

// Never returns, which is why the lookups below can end in this call without a return value after
// it.
[[noreturn]] void missingRow(const char* table, const QString& value)
{
    throw StateError(QStringLiteral("The navigation bar's %1 table has no row for %2").arg(QLatin1String(table), value));
}

CoreNavigationBarStyle glassBase()
{
    // One radius serves the bar, its items and their clickable area, so the three outlines keep
    // the same form; change them together.
    constexpr double pill = 9999;
    return CoreNavigationBarStyle{
            .padding = CoreEdgeInsets{4, 4, 4, 4},
            .borderRadius = CoreBorderRadius{pill, pill, pill, pill},
            .margin = CoreEdgeInsets{8, 8, 8, 8},
            .itemBorderRadius = CoreBorderRadius{pill, pill, pill, pill},
            .itemMinHeight = 48,
            .indicatorColor = rowToken(CoreColorTokens::shadow, 0.2),
            .selectedLabelStyle = CoreTextStyle{.color = rowToken(CoreColorTokens::primary)},
            .itemClickableStyle = CoreClickableStyle{.borderRadius = CoreBorderRadius{pill, pill, pill, pill}},
            .badgeStyle = CoreBadgeStyle{.backgroundColor = rowToken(CoreColorTokens::primary)},
    };
}

} // namespace

const CoreNavigationBarModeStyle& navigationBarModeRow(CoreNavigationBarMode mode)
{
    static const CoreNavigationBarModeStyle bar{
            .itemSpacing = 0,
            .padding = CoreEdgeInsets{12, 8, 12, 8},
            .itemMaxWidth = 96,
            .backgroundColor = rowToken(CoreColorTokens::surface),
    };
    // Sets the spacing alone; the other fields keep the record's own defaults.
    static const CoreNavigationBarModeStyle rail{.itemSpacing = 8};
    static const CoreNavigationBarModeStyle sidebar{
            .itemSpacing = 2,
            .padding = CoreEdgeInsets{12, 16, 12, 16},
            .itemMinHeight = 40,
            .itemPadding = CoreEdgeInsets{12, 10, 12, 10},
            .iconStyle = CoreIconStyle{.size = 20},
            .labelGap = 10,
            .labelStyle = CoreTextStyle{.role = CoreTextStyleToken::labelLarge},
    };
    // There is no default case, so a value outside the enumeration drops through to the throw
    // below.
    switch (mode) {
    case CoreNavigationBarMode::bar: return bar;
    case CoreNavigationBarMode::rail: return rail;
    case CoreNavigationBarMode::sidebar: return sidebar;
    }
    missingRow("mode", toString(mode));
}

const NavigationBarVariantRow& navigationBarVariantRow(CoreNavigationBarVariant variant)
{
    static const NavigationBarVariantRow standard{.backgroundColor = rowToken(CoreColorTokens::surfaceContainerLow)};
    if (variant == CoreNavigationBarVariant::standard)
        return standard;
    missingRow("variant", toString(variant));
}

const CoreNavigationBarIndicatorStyle& navigationBarIndicatorRow(CoreNavigationSelectionIndicator indicator)
{
    static const CoreNavigationBarIndicatorStyle fill{
            .color = rowToken(CoreColorTokens::surfaceContainerHigh),
            .disabledColor = rowToken(CoreColorTokens::disabledContainer),
    };
    // Hover has no state layer here and shows through the label colour instead, while focus and
    // press get a layer of 0.08. The fill row leaves both the hover label colour and the state
    // layer unset.
    static const CoreNavigationBarIndicatorStyle color{
            .color = CoreColor(0),
            .hoverLabelColor = rowToken(CoreColorTokens::onSurface),
            .badgeStyle = CoreBadgeStyle{.backgroundColor = rowToken(CoreColorTokens::primary)},
            .stateLayer = CoreStateLayer{.hover = 0, .focus = 0.08, .pressed = 0.08},
            .disabledColor = CoreColor(0),
    };
    switch (indicator) {
    case CoreNavigationSelectionIndicator::fill: return fill;
    case CoreNavigationSelectionIndicator::color: return color;
    }
    missingRow("indicator", toString(indicator));
}

std::optional<CoreNavigationBarStyle> navigationBarGlassOverrides(CoreNavigationBarMode mode)
{
    CoreNavigationBarStyle style = glassBase();
    switch (mode) {
    case CoreNavigationBarMode::bar:
        // Infinity says outright that there is no width cap, where the mode row for bar has 96. It
        // stays infinite under a positive scaling factor, so code that uses the width must expect
        // it.
        style.itemMaxWidth = std::numeric_limits<double>::infinity();
        style.compactScale = 0.84;
        return style;
    case CoreNavigationBarMode::rail:
        // Half the spacing of the plain rail row, which has 8.
        style.itemSpacing = 4;
        style.iconOnlyMinWidth = 40;
        style.iconPadding = CoreEdgeInsets{4, 2, 4, 2};
        return style;
    case CoreNavigationBarMode::sidebar: return std::nullopt;
    }
    // Reached only by a value outside the enumeration, which gets no preset here rather than the
    // error that the row lookups throw.
    return std::nullopt;
}

} // namespace varnel::vexa_kit
