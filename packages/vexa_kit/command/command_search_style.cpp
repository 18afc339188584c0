/*
 * Works out the finished look of the command search bar from a theme, a size and an optional
 * caller style. A row of defaults is picked by size, fields set by the caller take its place, and
 * the theme then supplies geometry, scale and colours. The layer colours are stored in the result,
 * so wash() can choose one at paint time without the theme.
 */
#include "vexa_kit/command/command_search_style.h"

#include "vexa_kit/convert/core_border_radius_to_toolkit.h"
#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/convert/core_edge_insets_to_toolkit.h"
#include "vexa_kit/convert/core_text_style_to_toolkit.h"
#include "vexa_kit/interaction/clickable_style.h"
#include "vexa_kit/motion/motion_rules.h"

#include "vexa_core/color/core_color_tokens.h"

namespace varnel::vexa_kit {

using namespace vexa_core;

namespace {

// Defaults for one size, before scaling. The rows below fill the fields by position, so swapping
// two doubles here would compile and silently exchange their values.
struct CommandSearchSizeRow {
    double height;
    CoreEdgeInsets padding;
    double gap;
    double radius;
    double iconSize;
    CoreTextStyleToken role;
};

CommandSearchSizeRow commandSearchSizeRow(CoreCommandSize size)
{
    switch (size) {
    case CoreCommandSize::sm:
        return {32, CoreEdgeInsets::directional(12, 0, 8, 0), 8, 8, 16, CoreTextStyleToken::bodySmall};
    case CoreCommandSize::lg:
        return {48, CoreEdgeInsets::directional(16, 0, 12, 0), 12, 12, 20, CoreTextStyleToken::bodyLarge};
    // Medium leaves the switch for the return below, which also catches a value outside the
    // enumerators.
    case CoreCommandSize::md:
        break;
    }
    return {40, CoreEdgeInsets::directional(12, 0, 10, 0), 8, 10, 18, CoreTextStyleToken::bodyMedium};
}

} // namespace

QColor ResolvedCommandSearch::wash(bool hovered, bool focused, bool pressed) const
{
    if (pressed)
        return pressedLayerColor;
    if (focused)
        return focusLayerColor;
    if (hovered)
        return hoverLayerColor;
    return QColor(0, 0, 0, 0);
}

ResolvedCommandSearch resolveCommandSearch(const ThemeData& theme, bool reducedMotion, CoreCommandSize size,
                                           const std::optional<CoreCommandSearchStyle>& style)
{
    using T = CoreColorTokens;
    const CoreCommandSearchStyle chain = resolveStyleChain(CoreCommandSearchStyle{}, {std::nullopt, style});
    const CommandSearchSizeRow row = commandSearchSizeRow(size);
    const ResolvedColorScheme& scheme = theme.colorScheme();
    const CoreSurfaceGeometryConstraint& geometry = theme.geometry();
    const double s = theme.scaling();
    // Resolving against the theme's scheme has to come first: given a bare token, toValue would
    // fall back to the light preset.
    const auto resolveColour = [&](const CoreColor& c) { return CoreColorToToolkit::toValue(scheme.resolve(c)); };
    const auto colour = [&](const CoreColorToken& t) { return resolveColour(CoreColor::fromToken(t)); };
    const auto withAlpha = [](QColor c, double alpha) {
        c.setAlphaF(float(alpha));
        return c;
    };

    ResolvedCommandSearch r;
    // The scale applies to the caller's height as well as to the default: at scaling 1.5 the
    // medium 40 becomes 60 and a caller's 50 becomes 75.
    r.height = chain.height.value_or(row.height) * s;
    const ToolkitInsetsGeometry padding = CoreEdgeInsetsToToolkit::toGeometry(chain.padding.value_or(row.padding), geometry);
    r.padding = padding.margins * s;
    // The text direction is not known here, so the margins stay as start and end and the flag must
    // travel with them.
    r.directionalPadding = padding.directional;
    const CoreBorderRadius radius = chain.borderRadius.value_or(CoreBorderRadius{row.radius, row.radius, row.radius, row.radius});
    r.borderRadius = CoreBorderRadiusToToolkit::toValue(radius, geometry).topLeft * s;
    r.gap = CoreGapStyle{.size = row.gap}.merge(chain.gapStyle).size.value_or(row.gap);
    // The disabled state has its own fill and placeholder colours below, so full opacity keeps the
    // clickable from dimming them again.
    r.clickableStyle.disabledOpacity = 1.0;
    r.clickableStyle.borderRadius = radius;

    const CoreIconStyle icon = CoreIconStyle{.size = row.iconSize}.merge(chain.iconStyle);
    r.iconSize = icon.size.value_or(row.iconSize);
    r.iconColor = icon.color ? resolveColour(*icon.color) : colour(T::onSurfaceVariant);

    const CoreTextStyle text = CoreTextStyle{.role = row.role}.merge(chain.labelStyle);
    const QColor textColour = text.color ? resolveColour(*text.color) : colour(T::onSurfaceVariant);
    r.placeholderStyle = DisplayTextStyle{CoreTextStyleToToolkit::toValue(text, theme, textColour)};
    r.disabledPlaceholderStyle =
            DisplayTextStyle{CoreTextStyleToToolkit::toValue(text, theme, colour(T::disabledContent))};

    r.backgroundColor = colour(T::surfaceContainer);
    r.disabledBackgroundColor = colour(T::disabledContainer);
    r.hoverLayerColor = withAlpha(colour(T::onSurface), 0.08);
    r.focusLayerColor = withAlpha(colour(T::onSurface), 0.08);
    r.pressedLayerColor = withAlpha(colour(T::onSurface), 0.12);
    // Reads the clickable style, so its opacity and radius must be set before this call.
    const ResolvedClickable clickable = resolveClickable(theme, reducedMotion, r.clickableStyle);
    r.duration = MotionRules::resolveMotionDuration(reducedMotion, clickable.motionDuration);
    r.curve = clickable.curve;
    return r;
}

} // namespace varnel::vexa_kit
