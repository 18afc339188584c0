/*
 * Works out a check box's full look from a theme, a size and an optional caller style. Measures
 * mostly come from the caller first, then from the defaults row for the size, then from a
 * constant; colours are tokens or caller colours resolved in the theme's scheme. The result holds
 * the variants of the states side by side, so boxFor() and layerColorFor() only choose among
 * values that are already complete.
 */
#include "vexa_kit/checkbox/checkbox_resolver.h"

#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/convert/core_text_style_to_toolkit.h"
#include "vexa_kit/layout/gap_style.h"
#include "vexa_kit/motion/motion_rules.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/core_style.h"

namespace varnel::vexa_kit {

using namespace vexa_core;

const CoreOutlinedContainerStyle& ResolvedCheckbox::boxFor(bool enabled, bool checkedOrMixed) const
{
    // Returns a reference into this object, which must outlive its use. The enabled flag is tested
    // first, so a disabled checked box gets disabledBox.
    if (!enabled)
        return disabledBox;
    return checkedOrMixed ? checkedBox : uncheckedBox;
}

QColor ResolvedCheckbox::layerColorFor(bool enabled, bool hovered, bool pressed) const
{
    if (enabled && pressed)
        return pressedLayerColor;
    if (enabled && hovered)
        return hoverLayerColor;
    return restLayerColor;
}

ResolvedCheckbox resolveCheckbox(const ThemeData& theme, bool reducedMotion,
                                 const std::optional<CoreCheckboxStyle>& style, CoreComponentSize size)
{
    using namespace std::chrono_literals;
    using T = CoreColorTokens;
    const ResolvedColorScheme& scheme = theme.colorScheme();
    const CoreSurfaceGeometryConstraint& geometry = theme.geometry();
    const double s = theme.scaling();
    const CoreCheckboxStyle chain = resolveStyleChain(CoreCheckboxStyle{}, {std::nullopt, style});
    const CoreCheckboxStyle& row = CoreCheckboxStyle::sizeDefaults(size);
    const auto token = [](const CoreColorToken& t) { return CoreColor::fromToken(t); };
    const auto toQt = [&](const CoreColor& c) { return CoreColorToToolkit::toValue(scheme.resolve(c)); };

    ResolvedCheckbox r;
    const std::optional<double> chainIconSize = chain.checkIconStyle ? chain.checkIconStyle->size : std::nullopt;
    // Without a checkSize the size in the caller's icon style stands in, then the row's; 0 is left
    // only when none of them gives one.
    const double checkSize = chain.checkSize.value_or(chainIconSize.value_or(row.checkSize.value_or(0)));
    // The base colour is set before the merge so that iconStyle.color holds a value when it is
    // dereferenced below, even if the caller gives none.
    r.iconStyle = CoreIconStyle{.size = checkSize, .color = token(T::onPrimary)}.merge(chain.checkIconStyle);
    r.disabledIconStyle = r.iconStyle;
    // Replaces whatever colour the caller's check icon style set: only disabledCheckColor changes
    // the disabled marks.
    r.disabledIconStyle.color = chain.disabledCheckColor.value_or(token(T::disabledContent));
    r.iconColor = toQt(*r.iconStyle.color);
    r.disabledIconColor = toQt(*r.disabledIconStyle.color);
    r.mixedMarkColor = r.iconColor;
    r.disabledMixedMarkColor = r.disabledIconColor;

    // A text's colour is the caller's whenever it gives one, else the state's token.
    const auto textStyle = [&](const CoreColorToken& colour, const std::optional<CoreTextStyle>& rowStyle,
                               const std::optional<CoreTextStyle>& caller, bool enabled) {
        CoreTextStyle base;
        base.role = CoreTextStyleToken::bodySmall;
        base.color = token(colour);
        CoreTextStyle sized;
        // Of the row's text style only the font size is used; other fields it may set do not reach
        // the result.
        sized.fontSize = rowStyle ? rowStyle->fontSize : std::nullopt;
        const CoreTextStyle merged = base.merge(sized).merge(caller);
        const CoreColor fallback = enabled ? token(colour) : token(T::disabledContent);
        const CoreColor used = caller && caller->color ? *caller->color : fallback;
        return CoreTextStyleToToolkit::toValue(merged, theme, toQt(used));
    };
    r.labelStyle = textStyle(T::onSurface, row.labelStyle, chain.labelStyle, true);
    r.disabledLabelStyle = textStyle(T::onSurface, row.labelStyle, chain.labelStyle, false);
    r.descriptionStyle = textStyle(T::onSurfaceVariant, row.descriptionStyle, chain.descriptionStyle, true);
    r.disabledDescriptionStyle = textStyle(T::onSurfaceVariant, row.descriptionStyle, chain.descriptionStyle, false);

    // Left unscaled here and multiplied by s once, in the box record: a box size of 16 at scaling
    // 1.5 gives 24.
    const double boxSize = chain.boxSize.value_or(row.boxSize.value_or(0));
    r.mixedMarkWidth = chain.indeterminateWidth.value_or(row.indeterminateWidth.value_or(0)) * s;
    r.mixedMarkHeight = 1.25 * s;
    r.mixedMarkRadius = CoreBorderRadiusToToolkit::toValue(CoreBorderRadius{9999, 9999, 9999, 9999}, geometry);
    // Shared by the three boxes and the focus ring, so a caller's radius changes them together.
    const CoreBorderRadius corners = chain.borderRadius.value_or(CoreBorderRadius{4, 4, 4, 4});

    const CoreGapStyle rowGap = row.gapStyle.value_or(CoreGapStyle{.size = 8});
    r.gap = resolveGap(theme, rowGap.merge(chain.gapStyle)).mainAxisExtent;

    // The disabled state has its own colours, so fading it as well would dim it twice.
    r.clickableStyle.disabledOpacity = 1.0;
    CoreFocusOutlineStyle ring;
    ring.borderRadius = corners;
    r.focusOutline = ring.merge(CoreFocusOutlineStyle{.offset = 4,
                                                      .borderColor = token(T::focusRing),
                                                      .width = 2,
                                                      .gapColor = CoreColor(0),
                                                      .borderOpacity = 1});
    r.duration = MotionRules::resolveMotionDuration(reducedMotion, 300ms);

    const CoreColor onSurface = token(T::onSurface);
    r.restLayerColor = toQt(onSurface.withOpacity(0));
    r.hoverLayerColor = toQt(onSurface.scaleAlpha(0.08));
    r.pressedLayerColor = toQt(onSurface.scaleAlpha(0.16));
    r.stateLayerOutset = 4 * s;
    r.stateLayerRadius = CoreBorderRadiusToToolkit::toValue(CoreBorderRadius{8, 8, 8, 8}, geometry);

    CoreOutlinedContainerStyle box;
    box.borderRadius = corners;
    box.borderWidth = 1;
    box.width = boxSize * s;
    box.height = boxSize * s;
    box.animationDuration = r.duration;
    // The three boxes are copies, so anything common must be set on box before this line; later
    // changes to it would not reach them.
    r.checkedBox = box;
    r.checkedBox.backgroundColor = token(T::primary);
    r.checkedBox.borderColor = token(T::primary);
    r.checkedBox.blurRadius = 0;
    r.uncheckedBox = box;
    r.uncheckedBox.backgroundColor = CoreColor(0);
    r.uncheckedBox.borderColor = token(T::outline);
    r.disabledBox = box;
    // Only the disabled box takes its background and border colours from the caller; the other two
    // use fixed tokens.
    r.disabledBox.backgroundColor = chain.disabledBackgroundColor.value_or(token(T::disabledContainer));
    r.disabledBox.borderColor = chain.disabledBorderColor.value_or(token(T::disabledOutline));
    r.disabledBox.blurRadius = 0;

    // The size row is not consulted: without a caller's value the minimum is 0, which sets no
    // lower bound.
    r.minHeight = chain.minHeight.value_or(0) * s;
    return r;
}

} // namespace varnel::vexa_kit
