/*
 * Builds the placeholder's two text styles and its fixed measures. The look depends on the theme
 * alone: the style object has no inputs of its own, and its resolve() just forwards the theme to
 * the free function.
 */
#include "ui/problems/varnel_problems_empty_state_style.h"

#include "vexa_kit/convert/core_text_style_to_toolkit.h"

#include "vexa_core/color/core_color_tokens.h"

namespace varnel::ui {

namespace {

constexpr double kEmptyProblemsTextSize = 13;
constexpr double kEmptyProblemsIconSize = 16;
constexpr double kEmptyProblemsGap = 8;
constexpr double kEmptyProblemsRunGap = 4;

} // namespace

VarnelProblemsEmptyStateLook resolveVarnelProblemsEmptyState(const vexa_kit::ThemeData& theme)
{
    using vexa_core::CoreColor;
    using vexa_core::CoreColorTokens;
    // Size and weight are given directly instead of through a text role, so changing a role's size
    // here has no effect on the title.
    const vexa_core::CoreTextStyle title{.fontSize = kEmptyProblemsTextSize, .fontWeight = 500,
                                         .color = CoreColor::fromToken(CoreColorTokens::onSurface)};
    // No weight is set, unlike the title's 500; that choice is left to the conversion.
    const vexa_core::CoreTextStyle note{.fontSize = kEmptyProblemsTextSize, .color = CoreColor::fromToken(CoreColorTokens::onSurfaceSubtle)};
    return {.titleStyle = {vexa_kit::CoreTextStyleToToolkit::toValue(title, theme)},
            .noteStyle = {vexa_kit::CoreTextStyleToToolkit::toValue(note, theme)},
            .iconSize = kEmptyProblemsIconSize,
            .gap = kEmptyProblemsGap,
            .runGap = kEmptyProblemsRunGap};
}

VarnelProblemsEmptyStateStyle::VarnelProblemsEmptyStateStyle(QObject* parent) : ResolvedStyleOf(parent) {}

VarnelProblemsEmptyStateLook VarnelProblemsEmptyStateStyle::resolve(const vexa_kit::ThemeData& theme) const
{
    return resolveVarnelProblemsEmptyState(theme);
}

} // namespace varnel::ui
