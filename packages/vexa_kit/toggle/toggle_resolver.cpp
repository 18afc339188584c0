/*
 * Turns a theme, a size, a variant and the caller's style into a complete set of drawing values,
 * then answers which of them fits a given state. `resolveToggle` works out every track, thumb
 * colour and lens measure up front. `track`, `thumbColor` and `lensOpacity` only choose or compute
 * from that result, so a hover or a press needs no new resolve. Measures are read unscaled and
 * multiplied by the theme's scaling once, on their way into the result.
 */
#include "vexa_kit/toggle/toggle_resolver.h"

#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/convert/core_cubic_bezier_to_toolkit.h"
#include "vexa_kit/convert/core_edge_insets_to_toolkit.h"
#include "vexa_kit/convert/core_shadow_layers_to_toolkit.h"
#include "vexa_kit/display/washed_colour.h"
#include "vexa_kit/interaction/clickable_style.h"
#include "vexa_kit/motion/motion_rules.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/contracts/toggle/core_toggle_variant_style.h"
#include "vexa_core/component/core_style.h"
#include "vexa_core/motion/core_cubic_bezier.h"

#include <algorithm>

namespace varnel::vexa_kit {

namespace {

using namespace std::chrono_literals;

constexpr auto toggleMotion = 100ms;
constexpr double toggleHoverWash = 0.08;
constexpr double togglePressedWash = 0.16;
// How far the lens reaches past the thumb on each side.
constexpr double toggleLensInsetX = 6;
constexpr double toggleLensInsetY = 4;

// A radius far larger than half the height of a toggle, the usual way to ask for fully round ends.
vexa_core::CoreBorderRadius togglePill()
{
    return vexa_core::CoreBorderRadius{9999, 9999, 9999, 9999};
}

} // namespace

// Disabled is tested first, so hover and press have no effect on a disabled toggle. The result
// refers to a member and is valid only as long as this object lives.
const vexa_core::CoreOutlinedContainerStyle& ResolvedToggle::track(bool enabled, bool on, bool hovered,
                                                                   bool pressed) const
{
    if (!enabled)
        return on ? trackDisabledOn : trackDisabledOff;
    if (pressed)
        return on ? trackOnPressed : trackOffPressed;
    if (hovered)
        return on ? trackOnHovered : trackOffHovered;
    return on ? trackOn : trackOff;
}

QColor ResolvedToggle::thumbColor(bool enabled, bool on) const
{
    if (!enabled)
        return on ? thumbDisabledOnColor : thumbDisabledOffColor;
    return on ? thumbOnColor : thumbOffColor;
}

// With a fade of 0.25, t = 0.1 gives 0.4, t = 0.5 gives 1 and t = 0.9 gives 0.4 again.
double ResolvedToggle::lensOpacity(double t) const
{
    // Above one half the rise and the fall would overlap. A fade of 0 skips both branches, which
    // avoids dividing by zero and keeps the lens at full opacity throughout.
    const double fade = std::clamp(lensFade, 0.0, 0.5);
    t = std::clamp(t, 0.0, 1.0);
    if (fade > 0 && t < fade)
        return t / fade;
    if (fade > 0 && t > 1 - fade)
        return (1 - t) / fade;
    return 1;
}

ResolvedToggle resolveToggle(const ThemeData& theme, bool reducedMotion, vexa_core::CoreComponentSize size,
                             const std::optional<vexa_core::CoreToggleStyle>& style,
                             vexa_core::CoreToggleVariant variant)
{
    using namespace vexa_core;
    using T = CoreColorTokens;
    const ResolvedColorScheme& scheme = theme.colorScheme();
    const CoreSurfaceGeometryConstraint& geometry = theme.geometry();
    const double s = theme.scaling();
    // Only the caller's style enters the chain. The size and variant rows come in below, field by
    // field, wherever the chain leaves a value empty.
    const CoreToggleStyle chain = resolveStyleChain(CoreToggleStyle{}, {std::nullopt, std::nullopt, style});
    const CoreToggleStyle& row = CoreToggleStyle::sizeDefaults(size);
    const CoreToggleVariantStyle& colours = CoreToggleVariantStyle::of(variant);
    const auto colour = [&](const CoreColor& color) { return CoreColorToToolkit::toValue(scheme.resolve(color)); };
    // Turns a mixed colour back into a core colour by its channels, since the container styles
    // take core colours.
    const auto fixed = [](const QColor& c) { return CoreColor::fromChannels(c.alpha(), c.red(), c.green(), c.blue()); };

    // The argument of `value_or` is evaluated even when the caller has set a colour, so the
    // variant row must hold a value in every field dereferenced here. The same goes for the size
    // row's measures below.
    const CoreColor trackOnColor = chain.onTrackColor.value_or(*colours.onTrackColor);
    const CoreColor trackOffColor = chain.offTrackColor.value_or(*colours.offTrackColor);

    ResolvedToggle r;
    // The caller's radius comes first, then the size row's, then the pill.
    const CoreBorderRadius radius = chain.borderRadius.value_or(row.borderRadius.value_or(togglePill()));
    const double trackWidth = chain.trackWidth.value_or(*row.trackWidth);
    const double trackHeight = chain.trackHeight.value_or(*row.trackHeight);
    const double thumbSize = chain.thumbSize.value_or(*row.thumbSize);
    const double travel = chain.thumbTravel.value_or(*row.thumbTravel);
    const QMarginsF padding = CoreEdgeInsetsToToolkit::toGeometry(
                                      chain.padding.value_or(row.padding.value_or(CoreEdgeInsets{})), geometry)
                                      .margins;
    // The unscaled locals stay in use for the lens further down; a width of 40 at a scaling of 1.5
    // becomes 60 here.
    r.trackWidth = trackWidth * s;
    r.trackHeight = trackHeight * s;
    r.thumbSize = thumbSize * s;
    r.thumbTravel = travel * s;
    r.padding = QMarginsF(padding.left() * s, padding.top() * s, padding.right() * s, padding.bottom() * s);

    r.duration = MotionRules::resolveMotionDuration(reducedMotion, toggleMotion);
    r.curve = CoreCubicBezierToToolkit::toValue(CoreCubicBezier{.x1 = 0.42, .x2 = 0.58, .y1 = 0, .y2 = 1});

    CoreClickableStyle clickableStyle;
    clickableStyle.disabledOpacity = 1;
    const ResolvedClickable clickable = resolveClickable(theme, reducedMotion, clickableStyle);
    r.disabledOpacity = clickable.disabledOpacity;
    r.pressedScale = clickable.pressedScale;
    r.pressDuration = clickable.pressDuration;
    CoreFocusOutlineStyle ring;
    // The focus outline asks for the pill even when the caller gives the track another radius.
    ring.borderRadius = togglePill();
    r.focusOutline = resolveFocusOutline(theme, reducedMotion, ring);

    const QColor shadowColour = colour(CoreColor::fromToken(T::shadow));
    const CoreShadowLayers thumbLayers{
            CoreShadowLayer{.blurRadius = 2, .inset = false, .offsetX = 0, .offsetY = 1, .opacity = 0.08, .spreadRadius = 0},
            CoreShadowLayer{.blurRadius = 1, .inset = false, .offsetX = 0, .offsetY = 0, .opacity = 0.06, .spreadRadius = 0},
    };
    r.thumbShadows = CoreShadowLayersToToolkit::toValue(thumbLayers, shadowColour, geometry, s);

    CoreOutlinedContainerStyle base;
    base.borderRadius = radius;
    base.borderWidth = 0;
    base.padding = CoreEdgeInsets{};
    base.width = r.trackWidth;
    base.height = r.trackHeight;
    base.animationDuration = r.duration;
    // Copies the shared base, so the enabled tracks differ only in their fill.
    const auto track = [&](const CoreColor& fill) {
        CoreOutlinedContainerStyle out = base;
        out.backgroundColor = fill;
        return out;
    };
    // Both colours are resolved through the scheme before mixing, so the result is a fixed colour
    // that no longer follows a token. The fill may be the caller's own, and hover and press are
    // then derived from that colour.
    const auto washed = [&](const CoreColor& fill, const CoreColor& wash, double alpha) {
        return track(fixed(washedColour(colour(wash), colour(fill), alpha)));
    };
    r.trackOn = track(trackOnColor);
    r.trackOff = track(trackOffColor);
    r.trackOnHovered = washed(trackOnColor, *colours.onWashColor, toggleHoverWash);
    r.trackOffHovered = washed(trackOffColor, *colours.offWashColor, toggleHoverWash);
    r.trackOnPressed = washed(trackOnColor, *colours.onWashColor, togglePressedWash);
    r.trackOffPressed = washed(trackOffColor, *colours.offWashColor, togglePressedWash);
    // A disabled track stays flat even where the theme makes surfaces glass.
    r.trackDisabledOn = track(*colours.disabledOnTrackColor);
    r.trackDisabledOn.blurRadius = 0;
    r.trackDisabledOff = track(*colours.disabledOffTrackColor);
    r.trackDisabledOff.blurRadius = 0;

    r.thumbOnColor = colour(chain.onThumbColor.value_or(*colours.onThumbColor));
    r.thumbOffColor = colour(chain.offThumbColor.value_or(*colours.offThumbColor));
    // Disabled thumbs, like disabled tracks, take the variant's colours and ignore the caller's.
    r.thumbDisabledOnColor = colour(*colours.disabledOnThumbColor);
    r.thumbDisabledOffColor = colour(*colours.disabledOffThumbColor);

    r.lensStyle.backgroundColor = CoreColor(0);
    r.lensStyle.borderColor = CoreColor(0);
    r.lensStyle.borderWidth = 0;
    r.lensStyle.borderStyle = CoreOutlinedContainerBorderStyle::none;
    r.lensStyle.borderRadius = togglePill();
    r.lensStyle.boxShadow = CoreShadowLayers{};
    r.lensStyle.padding = CoreEdgeInsets{};
    // Starts from the unscaled thumb, because the scaling is applied to the whole sum;
    // `r.thumbSize` would be scaled twice. A thumb of 20 at a scaling of 1 gives a lens of 32 by
    // 28.
    r.lensStyle.width = (thumbSize + 2 * toggleLensInsetX) * s;
    r.lensStyle.height = (thumbSize + 2 * toggleLensInsetY) * s;
    // Centres the lens on the thumb in its off position. With a left padding of 2, a track height
    // of 24 and a thumb of 20, the offset is (−4, −2): the lens spans −4 to 28 across and the
    // thumb 2 to 22, both centred on 12.
    r.lensOffset = QPointF((padding.left() - toggleLensInsetX) * s,
                           ((trackHeight - thumbSize) / 2 - toggleLensInsetY) * s);
    return r;
}

} // namespace varnel::vexa_kit
