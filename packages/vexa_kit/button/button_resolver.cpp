/*
 * Turns a theme, a variant, a size and an optional caller style into a ResolvedButton, which then
 * answers what to paint for a given set of states. resolveButton() does the work that does not
 * depend on state: it merges the theme's and caller's styles into one chain, falls back to the
 * variant and size rows, and converts colours, radii, padding, shadows and timings. Row colours
 * and chain colours are stored apart in the palette, because decoration(), labelColor() and the
 * icon themes rank them differently for each state. Those methods read only the resolved values,
 * so a change of theme or style needs a new resolveButton() call.
 */
#include "vexa_kit/button/button_resolver.h"

#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/convert/core_cubic_bezier_to_toolkit.h"
#include "vexa_kit/convert/core_edge_insets_to_toolkit.h"
#include "vexa_kit/convert/core_shadow_layers_to_toolkit.h"
#include "vexa_kit/convert/core_surface_token_opacity_in.h"
#include "vexa_kit/convert/core_text_style_to_toolkit.h"
#include "vexa_kit/interaction/stroke_width.h"
#include "vexa_kit/motion/motion_rules.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/contracts/button/core_button_theme.h"
#include "vexa_core/component/contracts/button/core_button_variant_style.h"
#include "vexa_core/component/core_style.h"
#include "vexa_core/motion/core_cubic_bezier.h"

#include <algorithm>
#include <array>

namespace varnel::vexa_kit {

using namespace vexa_core;

namespace {

// Corner used for the circle shape, for the button and its default focus ring alike. It is not
// multiplied by the theme's scaling.
constexpr double buttonCircleCorner = 9999;
constexpr std::chrono::milliseconds buttonDecorationDuration{150};
constexpr std::chrono::milliseconds buttonPressDuration{50};

// Resolves colour tokens against one scheme. The optional overloads pass an unset colour on as
// unset, which the state methods rely on to find the next fallback.
class ButtonColourReader {
public:
    ButtonColourReader(const ResolvedColorScheme& scheme, std::optional<double> fillOpacity)
        : scheme_(scheme), fillOpacity_(fillOpacity)
    {}

    QColor colour(const CoreColor& color) const { return CoreColorToToolkit::toValue(scheme_.resolve(color)); }
    std::optional<QColor> colour(const std::optional<CoreColor>& color) const
    {
        return color ? std::optional<QColor>(colour(*color)) : std::nullopt;
    }
    // Backgrounds take the glass fill opacity into their alpha.
    QColor fill(const CoreColor& color) const
    {
        QColor c = colour(color);
        // Multiplies rather than replaces: a fill of alpha 0.8 under an opacity of 0.5 ends at
        // 0.4. Without an opacity the colour keeps its own alpha.
        if (fillOpacity_)
            c.setAlphaF(float(c.alphaF() * *fillOpacity_));
        return c;
    }
    std::optional<QColor> fill(const std::optional<CoreColor>& color) const
    {
        return color ? std::optional<QColor>(fill(*color)) : std::nullopt;
    }

private:
    // Held by reference, so the scheme must outlive the reader; resolveButton() keeps both within
    // one call.
    const ResolvedColorScheme& scheme_;
    std::optional<double> fillOpacity_;
};

ToolkitBorderRadius scaledButtonRadius(const ToolkitBorderRadius& r, double scale)
{
    return {r.topLeft * scale, r.topRight * scale, r.bottomLeft * scale, r.bottomRight * scale};
}

// Lists the theme's base style first, then its style for this variant, then the caller's; a theme
// without button styles leaves the first two empty. The built-in variant row is not part of the
// chain, so a field set in the result was chosen by the theme or the caller and can outrank row
// defaults.
CoreButtonStyle buttonStyleChain(const ThemeData& theme, const std::optional<CoreButtonStyle>& style,
                                 CoreButtonVariant variant)
{
    std::optional<CoreButtonStyle> base;
    std::optional<CoreButtonStyle> forVariant;
    if (const auto& components = theme.coreComponentTheme(); components && components->button) {
        base = components->button->base;
        if (const auto it = components->button->variants.constFind(variant);
            it != components->button->variants.constEnd())
            forVariant = *it;
    }
    const std::array<std::optional<CoreButtonStyle>, 3> chain{base, forVariant, style};
    return resolveStyleChain(CoreButtonStyle{}, std::span<const std::optional<CoreButtonStyle>>(chain));
}

} // namespace

// Composites the foreground over the background, with the foreground's alpha scaled by `opacity`.
// Opaque black at 0.1 over opaque white gives a = 0.1, backA = 0.9, outA = 1 and channels of 0 ×
// 0.1 + 1 × 0.9 = 0.9.
QColor blendStateLayer(const QColor& foreground, double opacity, const QColor& background)
{
    const double a = std::clamp(foreground.alphaF() * opacity, 0.0, 1.0);
    // Besides saving work, this keeps outA above zero for the division below, even over a clear
    // background.
    if (a <= 0)
        return background;
    const double backA = background.alphaF() * (1 - a);
    const double outA = a + backA;
    const auto channel = [&](double f, double b) { return (f * a + b * backA) / outA; };
    QColor out;
    out.setRgbF(float(channel(foreground.redF(), background.redF())),
                float(channel(foreground.greenF(), background.greenF())),
                float(channel(foreground.blueF(), background.blueF())), float(outA));
    return out;
}

// Chain values come before row values throughout. `depth` matters only for picking the content
// surface of a filled button, and `rightToLeft` only for directional padding.
ResolvedButton resolveButton(const ThemeData& theme, int depth, bool reducedMotion, bool rightToLeft,
                             const std::optional<CoreButtonStyle>& style, CoreButtonShape shape, CoreComponentSize size,
                             CoreButtonVariant variant)
{
    const ResolvedColorScheme& scheme = theme.colorScheme();
    const double scale = theme.scaling();
    const CoreSurfaceGeometryConstraint& geometry = theme.geometry();
    const CoreButtonStyle chain = buttonStyleChain(theme, style, variant);
    // Each variant row must set a background and a foreground colour, and each size row a radius,
    // a height and a gap style: they are dereferenced directly. value_or() evaluates its argument
    // even when the chain has a value, so a caller's style does not lift this requirement.
    const CoreButtonVariantStyle& row = CoreButtonVariantStyle::of(variant);
    const CoreButtonStyle& sizeRow = CoreButtonStyle::sizeStyle(size);
    const bool iconOnly = shape != CoreButtonShape::rectangle;
    ResolvedButton r;

    // Glass: only a button that fills at all takes the content surface's material.
    const CoreColor restFill = chain.backgroundColor.value_or(*row.backgroundColor);
    // Judged on the rest fill before any glass opacity. The result also decides whether the stroke
    // may be hidden and whether a default shadow is cast.
    const bool filled = CoreColorToToolkit::toValue(scheme.resolve(restFill)).alpha() > 0;
    std::optional<double> fillOpacity;
    if (filled) {
        // With no token for this depth, fillOpacity stays empty and the fills keep their own
        // alpha.
        if (const auto token = theme.surfaceFor(CoreSurfaceRole::content, depth)) {
            fillOpacity = CoreSurfaceTokenOpacityIn::opacityIn(*token, theme);
            r.blur = token->blurRadius;
            r.saturation = token->saturation;
            r.backdropBrightness = token->backdropBrightnessIn(theme.coreBrightness());
            r.sheen = resolveSurfaceSheen(theme, CoreSurfaceRole::content);
        }
    }

    // Copies fillOpacity, so it has to be created after the glass block has settled it.
    const ButtonColourReader read(scheme, fillOpacity);
    ButtonPalette& p = r.palette;
    p.background = read.fill(*row.backgroundColor);
    p.foreground = read.colour(*row.foregroundColor);
    p.iconColor = read.colour(row.iconColor);
    p.border = read.colour(row.borderColor);
    p.hoverBackground = read.fill(row.hoverBackgroundColor);
    p.hoverForeground = read.colour(row.hoverForegroundColor);
    p.hoverIconColor = read.colour(row.hoverIconColor);
    p.hoverBorder = read.colour(row.hoverBorderColor);
    p.pressedBackground = read.fill(row.pressedBackgroundColor);
    p.pressedForeground = read.colour(row.pressedForegroundColor);
    p.disabledBackground = read.fill(row.disabledBackgroundColor);
    p.disabledBorder = read.colour(row.disabledBorderColor);
    p.focusBackground = read.fill(row.focusedBackgroundColor);
    p.focusFill = row.usesFocusedState;
    // Taken whole from one source: a chain state layer replaces the row's and is not mixed with
    // its hover or pressed values.
    p.stateLayer = chain.stateLayer ? chain.stateLayer : row.stateLayer;
    p.disabledContent = read.colour(CoreColor::fromToken(CoreColorTokens::disabledContent));
    p.chainBackground = read.fill(chain.backgroundColor);
    p.chainHoverBackground = read.fill(chain.hoverBackgroundColor);
    p.chainForeground = read.colour(chain.foregroundColor);
    p.chainHoverForeground = read.colour(chain.hoverForegroundColor);
    p.chainBorder = read.colour(chain.borderColor);
    // Probes the theme with opaque black: a result of alpha 0 means that the theme removes
    // strokes. An unfilled button is exempt and keeps its border.
    p.strokeHidden = filled && resolveSurfaceStroke(theme, QColor(Qt::black)).alpha() == 0;

    // Icons: one size for the leading side, the trailing side only replaces what its own style sets.
    const double iconSize = CoreButtonStyle::iconSizeFor(size, iconOnly, chain.leadingIconStyle,
                                                         chain.trailingIconStyle,
                                                         iconOnly ? chain.iconOnlyStyle : std::nullopt);
    const CoreIconStyle sized{.size = iconSize, .color = chain.foregroundColor};
    const std::optional<CoreIconStyle> ownIconStyle = iconOnly ? chain.iconOnlyStyle : std::nullopt;
    const CoreIconStyle leading = sized.merge(chain.leadingIconStyle).merge(ownIconStyle);
    const CoreIconStyle trailing = sized.merge(chain.trailingIconStyle).merge(ownIconStyle);
    // Looks at the raw styles because the merged ones were seeded with chain.foregroundColor and
    // can no longer show whether an icon colour was set on purpose. The icon-only style comes
    // before the side's own.
    const auto explicitIconColour = [&](const std::optional<CoreIconStyle>& side) -> std::optional<CoreColor> {
        if (ownIconStyle && ownIconStyle->color)
            return ownIconStyle->color;
        return side ? side->color : std::nullopt;
    };
    p.leadingIconColor = read.colour(explicitIconColour(chain.leadingIconStyle));
    p.trailingIconColor = read.colour(explicitIconColour(chain.trailingIconStyle));
    r.iconSize = leading.size.value_or(iconSize);
    r.trailingIconSize = trailing.size.value_or(iconSize);

    // Label.
    const CoreTextStyle label = CoreButtonStyle::labelStyleFor(chain.labelStyle, size);
    r.labelStyle = CoreTextStyleToToolkit::toValue(label, theme);
    // The label's colour changes with state, so it is left to labelColor() and must not be fixed
    // in the text style.
    r.labelStyle.color.reset();
    // A chain foreground outranks a colour inside the label style, which counts only when no
    // foreground is set.
    if (chain.foregroundColor)
        p.labelOverride = p.chainForeground;
    else if (chain.labelStyle && chain.labelStyle->color)
        p.labelOverride = read.colour(*chain.labelStyle->color);

    // Corners.
    const CoreBorderRadius corner = chain.borderRadius.value_or(*sizeRow.borderRadius);
    const ToolkitBorderRadius unscaled = CoreBorderRadiusToToolkit::toValue(corner, geometry);
    const ToolkitBorderRadius circle = CoreBorderRadiusToToolkit::toValue(
            CoreBorderRadius{buttonCircleCorner, buttonCircleCorner, buttonCircleCorner, buttonCircleCorner}, geometry);
    const bool isCircle = shape == CoreButtonShape::circle;
    // A converted radius of 8 at a scaling of 1.25 becomes 10, while the circle's corner is used
    // as converted.
    r.borderRadius = isCircle ? circle : scaledButtonRadius(unscaled, scale);
    r.surfaceRadius = r.borderRadius;

    // Border width: not scaled with the theme.
    r.borderWidth = resolveStrokeWidth(chain.borderWidth.value_or(row.borderWidth), geometry, scale, false);

    // Padding.
    if (!iconOnly) {
        const CoreEdgeInsets insets = chain.padding.value_or(CoreButtonStyle::paddingFor(row.horizontalPadding, size));
        ToolkitInsetsGeometry padding = CoreEdgeInsetsToToolkit::toGeometry(insets, geometry);
        QMarginsF m = padding.margins;
        // Directional insets are given for left-to-right, so start and end trade places here; top
        // and bottom stay. Insets that are not directional keep their physical sides.
        if (padding.directional && rightToLeft)
            m = QMarginsF(m.right(), m.top(), m.left(), m.bottom());
        m *= scale;
        // One padding serves all states, so a row's border counts only if the row has a disabled
        // border as well. A chain border is enough alone, since decoration() applies it in every
        // state.
        const bool bordered = chain.borderColor.has_value() || (row.borderColor && row.disabledBorderColor);
        if (bordered && r.borderWidth > 0) {
            // Takes the border out of the vertical padding: 8 with a border of 1 leaves 7. A
            // border wider than the padding stops at 0 instead of going negative.
            m.setTop(std::max(0.0, m.top() - r.borderWidth));
            m.setBottom(std::max(0.0, m.bottom() - r.borderWidth));
        }
        r.padding = m;
    }

    r.gap = sizeRow.gapStyle->merge(chain.gapStyle).size.value_or(0);

    // Focus ring: the button's own default under the caller's.
    CoreFocusOutlineStyle ring{.offset = 4,
                               .borderColor = CoreColor::fromToken(CoreColorTokens::focusRing),
                               .width = 2,
                               .gapColor = CoreColor()};
    ring = ring.merge(chain.focusOutlineStyle);
    // A ring without its own radius follows the button's corner. It gets the core value, not
    // r.borderRadius, which has already been converted and scaled.
    if (!(chain.focusOutlineStyle && chain.focusOutlineStyle->borderRadius))
        ring.borderRadius = isCircle ? CoreBorderRadius{buttonCircleCorner, buttonCircleCorner, buttonCircleCorner,
                                                        buttonCircleCorner}
                                     : corner;
    r.focusOutline = resolveFocusOutline(theme, reducedMotion, ring);

    // Sizes: only the height follows the theme's scaling.
    r.minHeight = chain.height.value_or(*sizeRow.height) * scale;
    r.width = chain.width;
    r.minWidth = chain.minWidth;
    // Makes an icon-only button at least as wide as its minimum height, scaling included. A
    // minWidth from the chain is kept.
    if (iconOnly && !r.minWidth)
        r.minWidth = r.minHeight;

    const auto ownDuration = chain.animationDuration
                                     ? std::chrono::duration_cast<std::chrono::milliseconds>(*chain.animationDuration)
                                     : buttonDecorationDuration;
    r.duration = MotionRules::resolveMotionDuration(reducedMotion, ownDuration);
    r.pressDuration = MotionRules::resolveMotionDuration(reducedMotion, buttonPressDuration);
    // The usual ease-in-out curve, (0.42, 0) to (0.58, 1). The fields are listed with both x
    // values first, not as x1, y1, x2, y2.
    r.curve = CoreCubicBezierToToolkit::toValue(CoreCubicBezier{.x1 = 0.42, .x2 = 0.58, .y1 = 0, .y2 = 1});

    r.dashed = chain.dashed.value_or(false);
    // Read as a plain colour and not as a fill, so the glass opacity does not thin the dashes.
    r.dashColor = read.colour(CoreColor::fromToken(CoreColorTokens::onSurface, 0.3));

    // Shadows: the caller's through the geometry, else a filled button's default cast.
    CoreShadowLayers layers;
    // An empty shadow list counts as unset, so a filled button still gets the default cast and an
    // unfilled one gets none.
    if (chain.boxShadow && !chain.boxShadow->isEmpty())
        layers = geometry.shadow(*chain.boxShadow);
    else if (filled)
        layers = geometry.strengthen(geometry.injectedCast);
    const QColor shadowColour = read.colour(CoreColor::fromToken(CoreColorTokens::shadow));
    for (const CoreShadowLayer& layer : layers)
        r.shadows << CoreShadowLayersToToolkit::toValue(layer, shadowColour);
    // A button with a shadow moves by the geometry's shadow offset when pressed. Without any
    // shadow it stays in place.
    if (!r.shadows.isEmpty() && geometry.shadowOffset)
        r.pressedOffset = QPointF(geometry.shadowOffset->dx, geometry.shadowOffset->dy);
    // Pressing either moves the button or shrinks it, not both: a non-zero offset fixes the scale
    // at 1 even if the chain sets pressedScale. An offset of (0, 0) counts as none.
    r.pressedScale = !r.pressedOffset.isNull() ? 1.0 : chain.pressedScale.value_or(0.95);
    return r;
}

// Works in layers whose order matters. The row's colours are picked by state, with disabled before
// pressed before hovered or focused; then the state layer, the chain's colours and the hidden
// stroke each override what came before.
ButtonDecoration ResolvedButton::decoration(const ButtonStates& s) const
{
    const ButtonPalette& p = palette;
    // Focus alone changes the fill only for variants whose row uses the focused state.
    const bool active = s.pressed || s.hovered || (s.focused && p.focusFill);
    QColor background;
    std::optional<QColor> border;
    if (s.disabled) {
        background = p.disabledBackground.value_or(p.background);
        border = p.disabledBorder;
    } else if (s.pressed) {
        background = p.pressedBackground ? *p.pressedBackground : p.hoverBackground.value_or(p.background);
        border = p.hoverBorder ? p.hoverBorder : p.border;
    } else if (active) {
        // When a button is both focused and hovered, the focus background wins, provided the row
        // has one.
        background = (s.focused && p.focusBackground) ? *p.focusBackground : p.hoverBackground.value_or(p.background);
        border = p.hoverBorder ? p.hoverBorder : p.border;
    } else {
        background = p.background;
        border = p.border;
    }

    if (!s.disabled && p.stateLayer) {
        const double opacity = s.pressed ? p.stateLayer->pressed : s.hovered ? p.stateLayer->hover : 0;
        // Blends over the rest background, not over the hover or pressed colour chosen above, so
        // the two effects do not add up. Focus alone has opacity 0 and keeps that choice.
        if (opacity > 0)
            background = blendStateLayer(p.chainForeground.value_or(p.foreground), opacity, p.background);
    }

    // The chain has no pressed fill of its own, so its hover fill serves for pressed too. A chain
    // background replaces the row's fill and the state layer's result alike.
    if (active && p.chainHoverBackground)
        background = *p.chainHoverBackground;
    else if (p.chainBackground)
        background = *p.chainBackground;

    if (p.chainBorder)
        border = p.chainBorder;
    // Made transparent instead of unset, so the border width returned below stays the same.
    if (border && p.strokeHidden)
        border = QColor(Qt::transparent);

    // A clear fill keeps the hover colour's hue so the animation into it does not pass through black.
    if (background.alpha() == 0) {
        QColor hue = p.chainHoverBackground ? *p.chainHoverBackground
                     : p.chainBackground    ? *p.chainBackground
                                            : p.hoverBackground.value_or(background);
        hue.setAlpha(0);
        background = hue;
    }
    return {background, border, border ? borderWidth : 0, borderRadius};
}

QColor ResolvedButton::labelColor(const ButtonStates& s) const
{
    const ButtonPalette& p = palette;
    // A colour set by the theme or the caller holds for a disabled label too; disabledContent is
    // only the fallback.
    if (s.disabled)
        return p.labelOverride.value_or(p.disabledContent);
    QColor colour;
    if (s.pressed)
        colour = p.pressedForeground ? *p.pressedForeground : p.hoverForeground.value_or(p.foreground);
    else if (s.hovered)
        colour = p.hoverForeground.value_or(p.foreground);
    else
        colour = p.foreground;
    // Tested before labelOverride, which would otherwise hold the label at its rest colour under
    // the pointer.
    if ((s.pressed || s.hovered) && p.chainHoverForeground)
        return *p.chainHoverForeground;
    return p.labelOverride.value_or(colour);
}

namespace {

// An icon colour set explicitly wins in every state, disabled included. Otherwise the lists below
// run from the most to the least specific colour and end at the row's foreground, which is always
// present.
QColor buttonIconColour(const ButtonPalette& p, const ButtonStates& s, const std::optional<QColor>& explicitColour)
{
    if (explicitColour)
        return *explicitColour;
    if (s.disabled)
        return p.disabledContent;
    const auto first = [](std::initializer_list<std::optional<QColor>> candidates, const QColor& last) {
        for (const auto& candidate : candidates)
            if (candidate)
                return *candidate;
        return last;
    };
    // The row's pressed foreground goes before its hover icon colour, so a pressed icon matches
    // the label when the row defines one.
    if (s.pressed)
        return first({p.chainHoverForeground, p.pressedForeground, p.hoverIconColor, p.hoverForeground}, p.foreground);
    if (s.hovered)
        return first({p.chainHoverForeground, p.hoverIconColor, p.hoverForeground}, p.foreground);
    return first({p.chainForeground, p.iconColor}, p.foreground);
}

} // namespace

ButtonIconTheme ResolvedButton::iconTheme(const ButtonStates& s) const
{
    return {iconSize, buttonIconColour(palette, s, palette.leadingIconColor)};
}

// Follows the same state rules as the leading icon; only the size and the explicit colour belong
// to this side.
ButtonIconTheme ResolvedButton::trailingIconTheme(const ButtonStates& s) const
{
    return {trailingIconSize, buttonIconColour(palette, s, palette.trailingIconColor)};
}

} // namespace varnel::vexa_kit
