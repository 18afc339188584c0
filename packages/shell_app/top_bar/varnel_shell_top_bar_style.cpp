/*
 * Resolves a theme into the plain colours, line width and text styles that the top bar draws. Two
 * local helpers turn colour tokens and text roles into toolkit values, one function fills the
 * whole record through them, and the style object's resolve override calls that function. Nothing
 * is stored here, so a changed theme shows up only when the record is resolved again.
 */
#include "shell_app/top_bar/varnel_shell_top_bar_style.h"

#include "ui/theme/varnel_fonts.h"
#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/convert/core_text_style_to_toolkit.h"
#include "vexa_kit/interaction/stroke_width.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/typography/core_text_style_token.h"

namespace varnel::shell_app {

namespace {

using vexa_core::CoreColor;
using vexa_core::CoreColorTokens;
using vexa_core::CoreTextStyleToken;

// The token is looked up in the theme's colour scheme before the conversion, so the same token can
// give another QColor under another theme.
QColor token(const vexa_kit::ThemeData& theme, const vexa_core::CoreColorToken& t)
{
    return vexa_kit::CoreColorToToolkit::toValue(theme.colorScheme().resolve(CoreColor::fromToken(t)));
}

// The colour goes in as a token and is resolved with the rest of the style. A caller that omits
// the weight gets 500.
vexa_kit::DisplayTextStyle text(const vexa_kit::ThemeData& theme, CoreTextStyleToken role, const vexa_core::CoreColorToken& colour,
                                int weight = 500, std::optional<QString> family = std::nullopt)
{
    const vexa_core::CoreTextStyle style{.role = role, .fontWeight = weight, .fontFamily = family, .color = CoreColor::fromToken(colour)};
    return {vexa_kit::CoreTextStyleToToolkit::toValue(style, theme)};
}

} // namespace

VarnelTopBarLook resolveVarnelTopBar(const vexa_kit::ThemeData& theme)
{
    // Designated initialisers must follow the order in which the record declares its members, so a
    // new field goes in the same place in both.
    return {
        .background = token(theme, CoreColorTokens::surface),
        .lineColor = token(theme, CoreColorTokens::outlineVariant),
        .lineWidth = vexa_kit::resolveStrokeWidth(1, theme.geometry(), theme.scaling()),
        .name = text(theme, CoreTextStyleToken::labelLarge, CoreColorTokens::onSurface, 600),
        .muted = text(theme, CoreTextStyleToken::labelMedium, CoreColorTokens::onSurfaceVariant),
        .branch = text(theme, CoreTextStyleToken::labelMedium, CoreColorTokens::onSurfaceVariant, 500, ui::VarnelFonts::monoFamily()),
        .avatarFill = token(theme, CoreColorTokens::primaryContainer),
        .avatarText = text(theme, CoreTextStyleToken::labelMedium, CoreColorTokens::onSurface, 600),
        .badgeFill = token(theme, CoreColorTokens::surfaceContainerHigh),
        .badgeText = text(theme, CoreTextStyleToken::labelSmall, CoreColorTokens::onSurfaceVariant),
        .goodBadgeFill = token(theme, CoreColorTokens::successContainer),
        .goodBadgeText = text(theme, CoreTextStyleToken::labelSmall, CoreColorTokens::onSuccessContainer),
    };
}

VarnelTopBarStyle::VarnelTopBarStyle(QObject* parent) : ResolvedStyleOf(parent) {}

VarnelTopBarLook VarnelTopBarStyle::resolve(const vexa_kit::ThemeData& theme) const { return resolveVarnelTopBar(theme); }

} // namespace varnel::shell_app
