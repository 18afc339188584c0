/*
 * Computes what a chip draws from the theme, its inputs and an optional caller style. resolveChip
 * layers the style defaults, picks the colours for the chip's state, then fills in text, icons,
 * container styles, cast and press feedback, with later steps reading fields that earlier ones
 * set. Pressed, hovered and focused are not inputs to it: all four container styles are prepared
 * at once, and containerFor and chipCastActive choose by those flags afterwards.
 */
#include "vexa_kit/display/chip_style.h"

#include "vexa_kit/convert/core_border_radius_to_toolkit.h"
#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/convert/core_text_style_to_toolkit.h"
#include "vexa_kit/display/washed_colour.h"
#include "vexa_kit/interaction/clickable_style.h"
#include "vexa_kit/interaction/focus_outline_style.h"
#include "vexa_kit/layout/gap_style.h"
#include "vexa_kit/motion/motion_rules.h"
#include "vexa_kit/surface/injected_cast.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/contracts/chip/core_chip_color_style.h"
#include "vexa_core/component/core_style.h"

namespace varnel::vexa_kit {

const vexa_core::CoreOutlinedContainerStyle& ResolvedChip::containerFor(bool enabled, bool isPressed, bool isFocused,
                                                                        bool isHovered) const
{
    // Checked first, so a flag still set when the chip becomes disabled has no effect on its fill.
    if (!enabled)
        return resting;
    if (isPressed)
        return pressed;
    if (isFocused)
        return focused;
    return isHovered ? hovered : resting;
}

bool chipCastActive(bool reverse, bool enabled, bool pressed, bool hovered)
{
    // Equality flips the answer for a reversed cast. Hovering an enabled plain chip compares false
    // with true, so the cast is inactive; at rest false equals false and it is active. Focus plays
    // no part, and a disabled chip counts as untouched.
    return reverse == (enabled && (pressed || hovered));
}

ResolvedChip resolveChip(const ThemeData& theme, bool reducedMotion, vexa_core::CoreChipColor color,
                         const std::optional<vexa_core::CoreChipStyle>& callerStyle, vexa_core::CoreChipEmphasis emphasis,
                         bool enabled, bool selected, vexa_core::CoreChipShape shape, vexa_core::CoreChipSize size,
                         vexa_core::CoreChipVariant variant)
{
    using namespace vexa_core;
    using namespace std::chrono_literals;
    using T = CoreColorTokens;
    const ResolvedColorScheme& scheme = theme.colorScheme();
    const CoreSurfaceGeometryConstraint& geometry = theme.geometry();
    const double s = theme.scaling();
    // Size defaults go in first and the shape's are merged over them; the caller's style joins in
    // the chain below.
    const CoreChipStyle base = CoreChipStyle{}.merge(CoreChipStyle::defaultsBySize().at(size)).merge(
            CoreChipStyle::shapeDefaults(shape));
    const CoreChipStyle style =
            resolveStyleChain(base, {std::nullopt, std::nullopt, std::nullopt, callerStyle});
    const auto token = [](const CoreColorToken& t) { return CoreColor::fromToken(t); };
    const CoreChipColorStyle& row = CoreChipColorStyle::of(color);

    // These stay core colours until toQt resolves them against the scheme, so the branches can mix
    // tokens, row colours and overrides.
    CoreColor background, foreground, secondary, border;
    // Disabled is tested before selected, so emphasis and variant do not matter for a disabled
    // chip; selection still decides its fill and border.
    if (!enabled) {
        background = selected ? row.disabledFillColor : row.surfaceColor;
        foreground = secondary = row.disabledContentColor;
        border = selected ? CoreColor(0) : row.disabledBorderColor;
    } else if (!selected) {
        foreground = emphasis == CoreChipEmphasis::low ? token(T::onSurfaceVariant) : token(T::onSurface);
        secondary = row.secondaryContentColor;
        if (variant == CoreChipVariant::filled) {
            // Fill and border share one colour here, so the border does not stand out from the
            // fill.
            background = border = style.surfaceColor.value_or(token(T::surfaceContainerHigh));
        } else {
            background = row.outlinedFillColor;
            border = row.outlinedBorderColor;
        }
    } else {
        // A selected chip looks the same in both variants; only emphasis chooses between the
        // strong fill and the container colour.
        const bool high = emphasis == CoreChipEmphasis::high;
        background = border = high ? row.fillColor : row.containerColor;
        foreground = secondary = high ? row.onFillColor : row.onContainerColor;
    }
    // Overrides come after the state choice, so a given colour also holds for disabled and
    // selected chips. Setting only backgroundColor leaves the border at the colour picked above,
    // even where the two were assigned together.
    background = style.backgroundColor.value_or(background);
    foreground = style.foregroundColor.value_or(foreground);
    border = style.borderColor.value_or(border);

    const auto toQt = [&](const CoreColor& c) { return CoreColorToToolkit::toValue(scheme.resolve(c)); };
    const QColor fg = toQt(foreground);
    const QColor labelColour = style.labelStyle && style.labelStyle->color ? toQt(*style.labelStyle->color) : fg;
    // The counter prefers its own colour. Failing that, an overridden foreground recolours it
    // along with the label, and only without either does the state's secondary colour apply.
    const QColor secondaryColour = style.counterStyle && style.counterStyle->color ? toQt(*style.counterStyle->color)
                                   : style.foregroundColor                        ? fg
                                                                                  : toQt(secondary);
    const auto iconColour = [&](const std::optional<CoreIconStyle>& icon) {
        return icon && icon->color ? toQt(*icon->color) : fg;
    };
    ResolvedChip r;
    r.leadingIconColor = iconColour(style.leadingIconStyle);
    r.trailingIconColor = iconColour(style.trailingIconStyle);

    // The role is only a starting point: labelStyle is merged over it, and the colour is passed
    // separately because it was already resolved above.
    CoreTextStyle label;
    label.role = CoreTextStyleToken::labelMedium;
    r.labelStyle.style = CoreTextStyleToToolkit::toValue(label.merge(style.labelStyle), theme, labelColour);
    CoreTextStyle counter;
    counter.role = CoreTextStyleToken::labelSmall;
    r.secondaryStyle.style = CoreTextStyleToToolkit::toValue(counter.merge(style.counterStyle), theme, secondaryColour);

    // This is a reference into r, and washedStyle copies it. Fields shared by all states must
    // therefore be set before the washed styles are made.
    CoreOutlinedContainerStyle& resting = r.resting;
    resting.backgroundColor = background;
    resting.borderColor = border;
    resting.borderRadius = style.borderRadius;
    resting.borderWidth = style.borderWidth.value_or(1);
    resting.boxShadow = CoreShadowLayers{};
    resting.padding = style.padding.value_or(CoreEdgeInsets{});
    resting.animationDuration = MotionRules::resolveMotionDuration(reducedMotion, 100ms);
    resting.clipBehavior = CoreClipBehavior::none;

    const QColor restingFill = toQt(background);
    // Only the background differs from the resting style. The factor rises from 0.03 for hover to
    // 0.08 for focus and 0.12 for press. The washed result is turned back into a core colour
    // because that is what the container style holds.
    const auto washedStyle = [&](double factor) {
        CoreOutlinedContainerStyle washed = resting;
        const QColor fill = washedColour(fg, restingFill, factor);
        washed.backgroundColor = CoreColor::fromChannels(fill.alpha(), fill.red(), fill.green(), fill.blue());
        return washed;
    };
    r.hovered = washedStyle(0.03);
    r.focused = washedStyle(0.08);
    r.pressed = washedStyle(0.12);

    // Sizes missing from the style become 0 before scaling. A height of 32 at a scaling of 1.25
    // gives 40.
    r.minHeight = style.height.value_or(0) * s;
    const auto iconSize = [&](const std::optional<CoreIconStyle>& icon) {
        return (icon ? icon->size.value_or(0) : 0) * s;
    };
    r.leadingIconSize = iconSize(style.leadingIconStyle);
    r.trailingIconSize = iconSize(style.trailingIconStyle);
    r.gap = resolveGap(theme, style.gapStyle).mainAxisExtent;
    // This radius is constrained and scaled here for direct drawing, whereas the container styles
    // carry the style's own radius unconverted.
    const ToolkitBorderRadius radius =
            CoreBorderRadiusToToolkit::toValue(style.borderRadius.value_or(CoreBorderRadius{}), geometry);
    r.borderRadius = {radius.topLeft * s, radius.topRight * s, radius.bottomLeft * s, radius.bottomRight * s};

    const CoreCastMotion motion = style.castMotion.value_or(CoreCastMotion::defaultMotion);
    // With noShadow the list stays empty, which also rules out a press offset further down.
    if (motion != CoreCastMotion::noShadow)
        r.castShadows = resolveInjectedCast(theme);
    r.reverseCast = motion == CoreCastMotion::reverse;
    r.castFade = MotionRules::resolveMotionDuration(reducedMotion, 50ms);
    // The chip moves on press only if it has a cast and the geometry gives an offset. An offset of
    // (2, 3) is used as it is, or as (-2, -3) for a reversed cast.
    if (!r.castShadows.isEmpty() && geometry.shadowOffset) {
        const QPointF offset(geometry.shadowOffset->dx, geometry.shadowOffset->dy);
        r.pressOffset = r.reverseCast ? -offset : offset;
    }
    // A chip that moves when pressed keeps its full size. With a zero offset the scale stays unset
    // and is left to resolveClickable.
    if (!r.pressOffset.isNull())
        r.pressedScale = 1.0;

    // Needs the final pressOffset and pressedScale, so it must follow the cast block. The resolved
    // result supplies both the press feedback and the focus ring.
    CoreClickableStyle clickableStyle;
    clickableStyle.borderRadius = style.borderRadius.value_or(CoreBorderRadius{});
    clickableStyle.disabledOpacity = r.disabledOpacity;
    clickableStyle.pressedOffset = CoreOffset{r.pressOffset.x(), r.pressOffset.y()};
    clickableStyle.pressedScale = r.pressedScale;
    const ResolvedClickable clickable = resolveClickable(theme, reducedMotion, clickableStyle);
    r.pressStyle = ClickablePressStyle{.pressedScale = clickable.pressedScale,
                                       .pressedOffset = clickable.pressedOffset,
                                       .disabledOpacity = clickable.disabledOpacity,
                                       .pressDurationMs = int(clickable.pressDuration.count())};
    r.focusOutline = FocusOutlineStyle::lookOf(resolveFocusOutline(theme, reducedMotion, clickable.focusOutline),
                                               FocusOutlineStyle::Shape::Rectangle);
    return r;
}

} // namespace varnel::vexa_kit
