/*
 * Resolves a text field's look in two stages. resolveTextField() runs once per set of inputs and
 * layers the caller's style over the size and variant rows, turning colours and lengths into
 * values for the theme. Whatever depends on interaction goes into the palette unchosen. The member
 * functions then pick from that palette for a given state set, without needing the theme again, so
 * they are cheap to call on each hover, focus or press.
 */
#include "vexa_kit/form/text_field_resolver.h"

#include "vexa_kit/button/button_resolver.h"
#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/convert/core_edge_insets_to_toolkit.h"
#include "vexa_kit/convert/core_surface_token_opacity_in.h"
#include "vexa_kit/convert/core_text_style_to_toolkit.h"
#include "vexa_kit/interaction/stroke_width.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/contracts/text_field/core_text_field_variant_style.h"
#include "vexa_core/component/core_style.h"

#include <algorithm>

namespace varnel::vexa_kit {

using namespace vexa_core;

namespace {

using Tok = CoreColorTokens;

// The lengths here are unscaled; resolveTextField() applies the theme's scaling where it uses
// them.
constexpr double textFieldDefaultBorderWidth = 1;
constexpr double textFieldDefaultGap = 8;
constexpr double textFieldCursorWidth = 2;
constexpr double textFieldCursorCorner = 2;
constexpr double textFieldScrollPadding = 20;
constexpr double textFieldSelectionAlpha = 0.2;

// Resolves colours against one theme. It keeps a reference, so it must not outlive the theme it
// was given.
class TextFieldColours {
public:
    explicit TextFieldColours(const ThemeData& theme) : theme_(theme) {}

    QColor of(const CoreColor& color) const { return CoreColorToToolkit::toValue(theme_.colorScheme().resolve(color)); }
    QColor of(const CoreColorToken& token) const { return of(CoreColor::fromToken(token)); }
    // An unset colour stays unset instead of becoming a default, which lets the state functions
    // tell whether the caller gave one.
    std::optional<QColor> of(const std::optional<CoreColor>& color) const
    {
        return color ? std::optional<QColor>(of(*color)) : std::nullopt;
    }

private:
    const ThemeData& theme_;
};

QColor withAlphaTimes(QColor colour, std::optional<double> factor)
{
    // Multiplies the colour's own alpha instead of replacing it: alpha 0.5 with factor 0.8 gives
    // 0.4. Without a factor the colour is unchanged.
    if (factor)
        colour.setAlphaF(float(colour.alphaF() * *factor));
    return colour;
}

QMarginsF scaledInsets(const CoreEdgeInsets& insets, const CoreSurfaceGeometryConstraint& geometry, double scale)
{
    // The geometry adjusts the unscaled insets first; the scale is applied to its result.
    return CoreEdgeInsetsToToolkit::toGeometry(insets, geometry).margins * scale;
}

CoreTextFieldStyle textFieldChain(const std::optional<CoreTextFieldStyle>& style)
{
    // The theme holds no text-field entries; the chain is the caller's style over an empty one.
    return resolveStyleChain(CoreTextFieldStyle{}, {std::nullopt, std::nullopt, style});
}

} // namespace

ResolvedTextField resolveTextField(const ThemeData& theme, int depth, bool enabled, bool hasError, bool singleLine,
                                   CoreComponentSize size, const std::optional<CoreTextFieldStyle>& style,
                                   std::optional<CoreTextFieldVariant> variant)
{
    const double scale = theme.scaling();
    const CoreSurfaceGeometryConstraint& geometry = theme.geometry();
    const CoreTextFieldVariant resolvedVariant = textFieldVariantOf(enabled, hasError, variant);
    // The row must set its border, disabled border, focus, background and disabled background
    // colours, since they are dereferenced below even when the caller overrides them. Only the
    // hover colours may be missing.
    const CoreTextFieldVariantStyle& row = CoreTextFieldVariantStyle::of(resolvedVariant);
    const CoreTextFieldStyle chain = textFieldChain(style);
    const CoreTextFieldStyle& sizeRow = CoreTextFieldStyle::sizeDefaults(size);
    const TextFieldColours colour(theme);
    ResolvedTextField r;

    // Without a surface token the opacity stays empty, so fills keep their own alpha, and the
    // blur, saturation and brightness below stay unset.
    const std::optional<CoreSurfaceToken> token = theme.surfaceFor(CoreSurfaceRole::content, depth);
    const std::optional<double> opacity =
            token ? std::optional<double>(CoreSurfaceTokenOpacityIn::opacityIn(*token, theme)) : std::nullopt;

    // Icons: one theme for both sides and every state.
    r.iconSize = (chain.iconStyle && chain.iconStyle->size) ? *chain.iconStyle->size : *sizeRow.iconStyle->size;
    r.iconColor = colour.of(Tok::onSurfaceSubtle);

    // Text styles over one base, which the caller's text style replaces outright.
    const CoreTextStyle base = chain.textStyle.value_or(*sizeRow.textStyle);
    const CoreTextStyle placeholder = base.merge(chain.placeholderStyle);
    // A colour from the merged style wins even while disabled; the enabled flag only chooses
    // between the two fallback tokens.
    r.placeholderStyle = CoreTextStyleToToolkit::toValue(
            placeholder, theme,
            placeholder.color ? colour.of(*placeholder.color) : colour.of(enabled ? Tok::placeholder : Tok::disabledContent));
    const CoreTextStyle value = base.merge(chain.valueStyle);
    r.valueBaseStyle = CoreTextStyleToToolkit::toValue(value, theme);
    // The colour is cleared because valueStyle() sets it for each state. One that the merged style
    // carried is kept in `valueOverride`.
    r.valueBaseStyle.color.reset();
    ResolvedTextField::Palette& p = r.palette;
    p.valueColour = colour.of(Tok::onSurface);
    p.disabledValueColour = colour.of(Tok::disabledContent);
    p.valueOverride = colour.of(value.color);
    // Left unresolved on purpose of layering: resolveFormLabel() puts this text style over the
    // label's own size row and swaps in the disabled colour when needed.
    r.labelStyle = CoreFormLabelStyle{.textStyle = chain.labelStyle,
                                      .disabledColor = CoreColor::fromToken(Tok::onSurfaceSubtle)};
    r.affixStyle = CoreTextStyleToToolkit::toValue(base, theme, colour.of(Tok::onSurfaceSubtle));
    // Later layers win: the bodyXs role, then the size row, then the caller's error style.
    const CoreTextStyle error =
            CoreTextStyle{.role = CoreTextStyleToken::bodyXs}.merge(sizeRow.errorStyle).merge(chain.errorStyle);
    r.errorStyle = CoreTextStyleToToolkit::toValue(error, theme,
                                                   error.color ? colour.of(*error.color) : colour.of(Tok::error));

    // Corners: the caller's unchanged, else the row's through the geometry at the radius scaling.
    CoreBorderRadius radius;
    if (chain.borderRadius) {
        radius = *chain.borderRadius;
    } else {
        // Only the top left corner is read and then used for all four, so a row always gives even
        // corners. A geometry result of 8 at radius scaling 1.5 becomes 12.
        const double corner = geometry.borderRadius(*sizeRow.borderRadius).topLeft * theme.radiusScaling();
        radius = CoreBorderRadius{corner, corner, corner, corner};
    }
    const ToolkitBorderRadius unscaled = CoreBorderRadiusToToolkit::toValue(radius, geometry);
    // The scale goes into the field's corners only; `radius` itself stays unscaled because the
    // focus ring takes it over below.
    r.borderRadius = {unscaled.topLeft * scale, unscaled.topRight * scale, unscaled.bottomLeft * scale,
                      unscaled.bottomRight * scale};

    // Border widths and whether the focused one is drawn in front.
    r.borderWidth = resolveStrokeWidth(chain.borderWidth.value_or(textFieldDefaultBorderWidth), geometry, scale);
    // With both widths left at the default the two results are equal, so no front border is drawn.
    // It takes a focused width that resolves thicker than the resting one.
    r.focusBorderWidth =
            resolveStrokeWidth(chain.focusedBorderWidth.value_or(textFieldDefaultBorderWidth), geometry, scale);
    // A field told to draw no border gets none while focused either, unless its focused width is its own.
    r.focusBorder = resolvedVariant != CoreTextFieldVariant::plain && r.borderWidth < r.focusBorderWidth &&
                    (r.borderWidth > 0 || chain.focusedBorderWidth.has_value());

    // Border colours per state.
    p.border = colour.of(*row.borderColor);
    p.disabledBorder = colour.of(*row.disabledBorderColor);
    p.focusBorder = colour.of(chain.focusedBorderColor.value_or(*row.focusColor));
    // The order is the caller's hover colour, the row's hover colour, then the row's resting
    // colour. The caller's resting colour is not used for hover.
    p.hoverBorder = colour.of(chain.hoverBorderColor ? *chain.hoverBorderColor
                                                     : row.hoverBorderColor.value_or(*row.borderColor));
    p.chainBorder = colour.of(chain.borderColor);
    // Opaque black is only a probe: if it comes back fully clear, the theme hides strokes on this
    // surface and borderColor() clears every border.
    p.strokeHidden = resolveSurfaceStroke(theme, QColor(Qt::black)).alpha() == 0;

    // Fills: the caller's fill replaces the row's in every state; all carry the surface opacity.
    const auto fill = [&](const CoreColor& rowColour) {
        return withAlphaTimes(colour.of(chain.backgroundColor.value_or(rowColour)), opacity);
    };
    p.fill = fill(*row.backgroundColor);
    // A row without a hover fill keeps its resting fill on hover.
    p.hoverFill = fill(row.hoverBackgroundColor.value_or(*row.backgroundColor));
    p.disabledFill = fill(*row.disabledBackgroundColor);
    // The caller's state layer replaces the row's as a whole; the two are not merged.
    p.stateLayer = chain.stateLayer ? chain.stateLayer : row.stateLayer;
    p.stateLayerColour = colour.of(Tok::onSurface);

    // Glass: only a field whose resting fill shows takes the content material.
    if (p.fill.alpha() > 0) {
        r.sheen = resolveSurfaceSheen(theme);
        if (token) {
            r.surfaceBlur = token->blurRadius;
            r.surfaceSaturation = token->saturation;
            r.backdropBrightness = token->backdropBrightnessIn(theme.coreBrightness());
        }
    }

    // Editing colours.
    r.cursorColor = colour.of(Tok::primary);
    r.selectionColor = colour.of(CoreColor::fromToken(Tok::primary).scaleAlpha(textFieldSelectionAlpha));
    r.backgroundCursorColor = colour.of(Tok::outline);

    // Focus ring: the kit's defaults under the caller's, in the field's corners and focus colour.
    CoreFocusOutlineStyle ring{.offset = 4, .borderColor = CoreColor::fromToken(Tok::focusRing), .width = 2,
                               .gapColor = CoreColor()};
    // Offset 4 and width 2 hold unless the caller's ring sets them. Corners and colour are
    // assigned again below, so that the field's own values, not the defaults above, fill in for
    // what the caller left out.
    ring = ring.merge(chain.focusOutlineStyle);
    const std::optional<CoreFocusOutlineStyle>& ownRing = chain.focusOutlineStyle;
    ring.borderRadius = (ownRing && ownRing->borderRadius) ? *ownRing->borderRadius : radius;
    // The colour falls back from the caller's ring to the caller's focused border, then to the
    // row's focus colour.
    ring.borderColor = (ownRing && ownRing->borderColor) ? *ownRing->borderColor
                                                         : chain.focusedBorderColor.value_or(*row.focusColor);
    r.focusOutline = ring;

    // Heights: the row's minimum only when the caller fixes neither.
    if (chain.height)
        r.height = *chain.height * scale;
    // At scale 1.25, a caller's height of 40 alone gives 50 and no minimum. With neither value
    // set, only the row's minimum applies, scaled the same way.
    if (chain.minHeight)
        r.minHeight = *chain.minHeight * scale;
    else if (!chain.height)
        r.minHeight = *sizeRow.minHeight * scale;

    // Paddings.
    r.contentPadding = scaledInsets(CoreTextFieldStyle::contentPadding(chain.minHeight, chain.height, *sizeRow.padding,
                                                                       singleLine, chain.padding, row.horizontalPadding),
                                    geometry, scale);
    r.labelPadding = scaledInsets(chain.labelPadding.value_or(sizeRow.labelPadding.value_or(CoreEdgeInsets(0, 0, 0, 6))),
                                  geometry, scale);
    r.messagePadding = scaledInsets(
            chain.supportingPadding.value_or(sizeRow.supportingPadding.value_or(CoreEdgeInsets(0, 6, 0, 0))), geometry,
            scale);
    r.scrollPadding = scaledInsets(CoreEdgeInsets(textFieldScrollPadding, textFieldScrollPadding, textFieldScrollPadding,
                                                  textFieldScrollPadding),
                                   geometry, scale);

    r.gap = chain.featureGap.value_or(textFieldDefaultGap) * scale;
    r.cursorWidth = textFieldCursorWidth * scale;
    // All four corners go in equal, so reading one back after the geometry is enough for the
    // single cursor radius.
    r.cursorRadius = geometry.borderRadius(CoreBorderRadius{textFieldCursorCorner, textFieldCursorCorner,
                                                            textFieldCursorCorner, textFieldCursorCorner})
                             .topLeft *
                     scale;
    r.textAlign = chain.textAlign.value_or(CoreTextAlign::start);
    return r;
}

QColor ResolvedTextField::borderColor(const TextFieldStates& s) const
{
    const Palette& p = palette;
    // Disabled comes first, then focused, then hovered. Pressed has no border colour of its own.
    QColor result = s.disabled ? p.disabledBorder : s.focused ? p.focusBorder : s.hovered ? p.hoverBorder : p.border;
    // This also replaces the disabled border, as long as the disabled field is neither focused nor
    // hovered.
    if (!s.focused && !s.hovered && p.chainBorder)
        result = *p.chainBorder;
    // Comes last so that a hidden stroke clears the caller's colour too.
    if (p.strokeHidden)
        result = QColor(Qt::transparent);
    return result;
}

TextFieldDecoration ResolvedTextField::decoration(const TextFieldStates& s) const
{
    const Palette& p = palette;
    // Pressed uses the hover fill, so a press without hover, as by touch, still shows. Focus alone
    // keeps the resting fill.
    QColor fill = s.disabled ? p.disabledFill : (s.hovered || s.pressed) ? p.hoverFill : p.fill;
    // A clear fill takes no overlay; otherwise a field without a visible box would gain one on
    // hover or focus.
    if (p.stateLayer && !s.disabled && fill.alpha() > 0) {
        // One overlay applies at a time, and pressed beats focus, which beats hover. A focused and
        // hovered field thus blends the focus layer over the hover fill.
        const double overlay = s.pressed   ? p.stateLayer->pressed
                               : s.focused ? p.stateLayer->focus
                               : s.hovered ? p.stateLayer->hover
                                           : 0;
        if (overlay > 0)
            fill = blendStateLayer(p.stateLayerColour, overlay, fill);
    }
    TextFieldDecoration d{fill, std::nullopt, 0, borderRadius};
    // With width 0 the colour stays unset, which means no border. A hidden stroke differs: it
    // keeps its width and gets a clear colour.
    if (borderWidth > 0) {
        d.borderColor = borderColor(s);
        d.borderWidth = borderWidth;
    }
    return d;
}

std::optional<TextFieldDecoration> ResolvedTextField::activeDecoration(const TextFieldStates& s) const
{
    if (!focusBorder || s.disabled || !s.focused)
        return std::nullopt;
    // Reuses the resting border's choice, which gives the focus colour here, or a clear one when
    // strokes are hidden; then there is nothing to draw in front.
    const QColor colour = borderColor(s);
    if (colour.alpha() == 0)
        return std::nullopt;
    // The fill is clear because this box lies over the content and would otherwise cover it.
    return TextFieldDecoration{QColor(Qt::transparent), colour, focusBorderWidth, borderRadius};
}

ToolkitTextStyle ResolvedTextField::valueStyle(const TextFieldStates& s) const
{
    ToolkitTextStyle style = valueBaseStyle;
    // The override wins while disabled too, so a field with its own value colour is not greyed.
    style.color = palette.valueOverride.value_or(s.disabled ? palette.disabledValueColour : palette.valueColour);
    return style;
}

TextFieldIconTheme ResolvedTextField::prefixIconTheme(const TextFieldStates&) const { return {iconSize, iconColor}; }

TextFieldIconTheme ResolvedTextField::suffixIconTheme(const TextFieldStates&) const { return {iconSize, iconColor}; }

TextFieldHeightConstraints textFieldHeightConstraints(std::optional<double> height, std::optional<double> minHeight)
{
    if (height) {
        // The larger value wins: height 40 with minimum 48 gives 48 for both limits, and without a
        // minimum 40 stays 40.
        const double fixed = std::max(*height, minHeight.value_or(*height));
        return {fixed, fixed};
    }
    return {minHeight.value_or(0), std::numeric_limits<double>::infinity()};
}

} // namespace varnel::vexa_kit
