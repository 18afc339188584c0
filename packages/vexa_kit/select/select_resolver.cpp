/*
 * Merges the caller's select style over an empty base and resolves it with the theme into the
 * record the select draws from, covering the panel, the empty message, the trigger, the options
 * and the chevron. Plain lengths and margins are scaled here, while the trigger, option and icon
 * styles stay core records with their colours unresolved. The popover style is fixed, and the
 * resolver reads its padding back so that the panel's side insets follow it.
 */
#include "vexa_kit/select/select_resolver.h"

#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/convert/core_edge_insets_to_toolkit.h"
#include "vexa_kit/convert/core_text_style_to_toolkit.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/core_style.h"

namespace varnel::vexa_kit {

using namespace vexa_core;

namespace {

// Lengths before scaling: at a theme scaling of 1.25 the panel limit becomes 375.
constexpr double selectMaxPanelHeight = 300;
constexpr double selectOptionSpacing = 2;
constexpr double selectHighlightAlpha = 0.03;

double selectChevronSize(CoreSelectSize size)
{
    switch (size) {
    case CoreSelectSize::sm:
        return 14;
    case CoreSelectSize::md:
        return 16;
    case CoreSelectSize::lg:
        return 18;
    }
    // Reached only by a value outside the enum; it falls back to the md size.
    return 16;
}

} // namespace

CorePopoverStyle selectPopoverStyle()
{
    // These values carry no theme scaling; resolveSelect() scales its own copy of the padding.
    return CorePopoverStyle{
            .popupStyle = CorePopupStyle{.padding = CoreEdgeInsets(6, 6, 6, 6),
                                         .borderRadius = CoreBorderRadius{12, 12, 12, 12},
                                         .spacing = 2},
            .offset = 4,
            .triggerSizing = CorePopoverTriggerSizing::expand,
    };
}

CoreMenuItemSize selectMenuItemSize(CoreSelectSize size)
{
    switch (size) {
    case CoreSelectSize::sm:
        return CoreMenuItemSize::sm;
    case CoreSelectSize::md:
        return CoreMenuItemSize::md;
    case CoreSelectSize::lg:
        return CoreMenuItemSize::lg;
    }
    return CoreMenuItemSize::md;
}

ResolvedSelect resolveSelect(const ThemeData& theme, bool enabled, const std::optional<CoreSelectStyle>& style,
                             CoreSelectSize size)
{
    using T = CoreColorTokens;
    const CoreSelectStyle chain = resolveStyleChain(CoreSelectStyle{}, {style});
    const ResolvedColorScheme& scheme = theme.colorScheme();
    const double s = theme.scaling();
    const auto colour = [&](const CoreColor& c) { return CoreColorToToolkit::toValue(scheme.resolve(c)); };

    ResolvedSelect r;
    r.maxPanelHeight = selectMaxPanelHeight * s;
    r.optionSpacing = selectOptionSpacing * s;
    // The dereference relies on selectPopoverStyle() setting both the popup style and its padding.
    const QMarginsF panelPadding =
            CoreEdgeInsetsToToolkit::toGeometry(*selectPopoverStyle().popupStyle->padding, theme.geometry()).margins * s;
    r.panelSideInsets = panelPadding.left() + panelPadding.right();
    r.emptyPadding = CoreEdgeInsetsToToolkit::toGeometry(CoreEdgeInsets(12, 8, 12, 8), theme.geometry()).margins * s;
    const CoreColor emptyColour = CoreColor::fromToken(T::onSurfaceVariant);
    r.emptyTextStyle = DisplayTextStyle{
            CoreTextStyleToToolkit::toValue(CoreTextStyle{.color = emptyColour}, theme, colour(emptyColour))};

    r.triggerStyle = enabled ? chain.effectiveTriggerStyle() : chain.effectiveDisabledTriggerStyle();
    r.optionStyle = chain.effectiveOptionStyle();
    // Built on the resolved option style, so a highlighted option differs only by its faint
    // background.
    r.highlightedOptionStyle = r.optionStyle.merge(
            CoreMenuItemStyle{.backgroundColor = CoreColor::fromToken(T::onSurface, selectHighlightAlpha)});

    r.iconStyle = CoreIconStyle{.size = selectChevronSize(size)}.merge(chain.iconStyle);
    // Merged after the chain's icon style and only when enabled; a disabled select keeps the
    // colour, if any, that the chain supplies.
    if (enabled)
        r.iconStyle = r.iconStyle.merge(CoreIconStyle{.color = CoreColor::fromToken(T::placeholder)});
    // A disabled select may have no icon colour, in which case chevronColor keeps its default.
    if (r.iconStyle.color)
        r.chevronColor = colour(*r.iconStyle.color);
    return r;
}

} // namespace varnel::vexa_kit
