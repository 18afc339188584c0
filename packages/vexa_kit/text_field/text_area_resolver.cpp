/*
 * Resolves the medium text area row and its variant row against the theme into one
 * ResolvedTextArea that holds the colours, insets and text styles. resolveTextArea knows nothing
 * of focus or hover and stores a border for each case; decoration then picks among them by state.
 * The depth only chooses the surface token, which affects the fill's opacity and the blur,
 * saturation and brightness behind it.
 */
#include "vexa_kit/text_field/text_area_resolver.h"

#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/convert/core_edge_insets_to_toolkit.h"
#include "vexa_kit/convert/core_surface_token_opacity_in.h"
#include "vexa_kit/convert/core_text_style_to_toolkit.h"
#include "vexa_kit/interaction/stroke_width.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/contracts/text_area/core_text_area_style.h"
#include "vexa_core/component/contracts/text_area/core_text_area_variant_style.h"

namespace varnel::vexa_kit {

using namespace vexa_core;

namespace {

constexpr double textAreaCursorWidth = 2;
constexpr double textAreaCursorCorner = 2;
constexpr double textAreaScrollPadding = 20;
constexpr double textAreaSelectionAlpha = 0.2;

} // namespace

ResolvedTextArea resolveTextArea(const ThemeData& theme, int depth)
{
    const double scale = theme.scaling();
    const CoreSurfaceGeometryConstraint& geometry = theme.geometry();
    // The fields dereferenced below must be set in these two rows, as no fallback is applied.
    const CoreTextAreaStyle& sizeRow = CoreTextAreaStyle::sizeDefaults(CoreComponentSize::md);
    const CoreTextAreaVariantStyle& row = CoreTextAreaVariantStyle::of(textAreaVariantOf(false));
    const auto colour = [&](const CoreColor& color) {
        return CoreColorToToolkit::toValue(theme.colorScheme().resolve(color));
    };
    ResolvedTextArea r;

    const std::optional<CoreSurfaceToken> token = theme.surfaceFor(CoreSurfaceRole::content, depth);
    r.fill = colour(*row.backgroundColor);
    // The surface token scales the alpha of the row's colour instead of replacing it: 0.5 at an
    // opacity of 0.8 gives 0.4.
    if (token)
        r.fill.setAlphaF(float(r.fill.alphaF() * CoreSurfaceTokenOpacityIn::opacityIn(*token, theme)));

    r.borderRadius = CoreBorderRadiusToToolkit::toValue(*sizeRow.borderRadius, geometry);
    r.contentPadding = CoreEdgeInsetsToToolkit::toGeometry(*sizeRow.padding, geometry).margins;
    // Unlike the content padding above, this inset is multiplied by the theme's scaling: if the
    // geometry leaves 20 as it is, a scale of 1.5 makes it 30.
    const double scroll = textAreaScrollPadding;
    r.scrollPadding = CoreEdgeInsetsToToolkit::toGeometry(CoreEdgeInsets(scroll, scroll, scroll, scroll), geometry).margins *
                      scale;
    r.borderWidth = resolveStrokeWidth(1, geometry, scale);

    // Probes the theme with opaque black: an alpha of 0 in the answer means that surface strokes
    // are not drawn, so the three borders turn transparent together while borderWidth stays.
    const bool strokeHidden = resolveSurfaceStroke(theme, QColor(Qt::black)).alpha() == 0;
    const auto stroke = [&](const CoreColor& color) { return strokeHidden ? QColor(Qt::transparent) : colour(color); };
    r.border = stroke(*row.borderColor);
    r.hoverBorder = stroke(*row.hoverBorderColor);
    r.focusBorder = stroke(*row.focusColor);

    // A fully transparent fill gets no sheen, blur or backdrop values; those fields stay empty.
    if (r.fill.alpha() > 0) {
        r.sheen = resolveSurfaceSheen(theme);
        if (token) {
            r.surfaceBlur = token->blurRadius;
            r.surfaceSaturation = token->saturation;
            r.backdropBrightness = token->backdropBrightnessIn(theme.coreBrightness());
        }
    }

    // Value and placeholder share the row's text style and differ only in the colour passed in.
    r.value = CoreTextStyleToToolkit::toValue(*sizeRow.textStyle, theme, colour(*row.textColor));
    r.placeholderStyle = CoreTextStyleToToolkit::toValue(*sizeRow.textStyle, theme, colour(*row.placeholderColor));

    r.cursorColor = colour(CoreColor::fromToken(CoreColorTokens::primary));
    r.selectionColor = colour(CoreColor::fromToken(CoreColorTokens::primary).scaleAlpha(textAreaSelectionAlpha));
    r.backgroundCursorColor = colour(CoreColor::fromToken(CoreColorTokens::outline));
    r.cursorWidth = textAreaCursorWidth;
    const double corner = textAreaCursorCorner;
    r.cursorRadius = geometry.borderRadius(CoreBorderRadius{corner, corner, corner, corner}).topLeft;

    r.focusOutline = CoreFocusOutlineStyle{.offset = 4,
                                           .borderRadius = *sizeRow.borderRadius,
                                           .borderColor = *row.focusColor,
                                           .width = 2,
                                           .gapColor = CoreColor()};
    return r;
}

TextFieldDecoration ResolvedTextArea::decoration(const TextFieldStates& s) const
{
    // Focus wins over hover when both are set.
    const QColor colour = s.focused ? focusBorder : s.hovered ? hoverBorder : border;
    return {fill, colour, borderWidth, borderRadius};
}

std::optional<TextFieldDecoration> ResolvedTextArea::activeDecoration(const TextFieldStates&) const
{
    return std::nullopt;
}

ToolkitTextStyle ResolvedTextArea::valueStyle(const TextFieldStates&) const
{
    return value;
}

} // namespace varnel::vexa_kit
