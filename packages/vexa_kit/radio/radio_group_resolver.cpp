/*
 * Resolves a radio group's sizes, text styles, colours and state styles from a theme, variant,
 * size and caller's style. Metrics are settled first, because the indicator styles need the scaled
 * diameter and the selected card's padding needs both border widths. A caller's field generally
 * wins over the size's row, which wins over a fixed fallback. Card styles are resolved for the
 * plain variant too, from the card row. The result holds a style for each pairing of selected and
 * enabled, and the two lookup functions pick one without resolving again.
 */
#include "vexa_kit/radio/radio_group_resolver.h"

#include "vexa_kit/convert/core_border_radius_to_toolkit.h"
#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/convert/core_cubic_bezier_to_toolkit.h"
#include "vexa_kit/convert/core_edge_insets_to_toolkit.h"
#include "vexa_kit/convert/core_text_style_to_toolkit.h"
#include "vexa_kit/interaction/stroke_width.h"
#include "vexa_kit/layout/gap_style.h"
#include "vexa_kit/motion/motion_rules.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/core_style.h"

#include <algorithm>

namespace varnel::vexa_kit {

using namespace vexa_core;

namespace {

// A circle at any indicator size.
constexpr double radioCircleRadius = 9999;
constexpr double radioDefaultCardBorder = 1;
constexpr double radioDefaultSelectedCardBorder = 2;

// Takes `by` off each side and stops at 0: a padding of 12 less 1 gives 11, and one of 0.5 less 1
// gives 0. A negative margin would push content out over the border.
QMarginsF radioShrunk(const QMarginsF& padding, double by)
{
    return QMarginsF(std::max(0.0, padding.left() - by), std::max(0.0, padding.top() - by),
                     std::max(0.0, padding.right() - by), std::max(0.0, padding.bottom() - by));
}

} // namespace

// Returns a reference into this object, so the result must not outlive it; cardFor does the same.
const CoreOutlinedContainerStyle& ResolvedRadioGroup::indicatorFor(bool selected, bool enabled) const
{
    if (enabled)
        return selected ? selectedIndicator : indicator;
    return selected ? disabledSelectedIndicator : disabledIndicator;
}

const CoreOutlinedContainerStyle& ResolvedRadioGroup::cardFor(bool selected, bool enabled) const
{
    if (enabled)
        return selected ? selectedCard : card;
    return selected ? disabledSelectedCard : disabledCard;
}

ResolvedRadioGroup resolveRadioGroup(const ThemeData& theme, bool reducedMotion, CoreRadioGroupVariant variant,
                                     CoreComponentSize size, const std::optional<CoreRadioGroupStyle>& style)
{
    using T = CoreColorTokens;
    using namespace std::chrono_literals;
    // Holds just what the caller set. An empty field here means that the size's row or a fallback
    // decides, which is why the defaults are not merged in at this point.
    const CoreRadioGroupStyle chain = resolveStyleChain(CoreRadioGroupStyle{}, {std::nullopt, std::nullopt, style});
    const CoreRadioGroupStyle& cardRow = CoreRadioGroupStyle::cardDefaultsBySize().at(size);
    CoreRadioGroupStyle row = CoreRadioGroupStyle::plainDefaultsBySize().at(size);
    // For cards the card row goes over the plain row. Its label and description styles are then
    // put in as they stand, so that they do not mix with text fields of the plain row.
    if (variant == CoreRadioGroupVariant::card)
        row = row.merge(cardRow).copyWith({.labelStyle = cardRow.labelStyle, .descriptionStyle = cardRow.descriptionStyle});

    const ResolvedColorScheme& scheme = theme.colorScheme();
    const CoreSurfaceGeometryConstraint& geometry = theme.geometry();
    const double s = theme.scaling();
    const auto token = [](const CoreColorToken& t) { return CoreColor::fromToken(t); };
    const auto toQt = [&](const CoreColor& c) { return CoreColorToToolkit::toValue(scheme.resolve(c)); };

    ResolvedRadioGroup r;
    // Diameter, dot and ring are unscaled here. Size and dot are multiplied by the scaling below,
    // so a diameter of 16 at 1.25 becomes 20, while the ring widths go into the styles unscaled.
    const double diameter = chain.radioSize.value_or(row.radioSize.value_or(0));
    const double dot = chain.dotSize.value_or(row.dotSize.value_or(0));
    const double ring = chain.ringWidth.value_or(row.ringWidth.value_or(0));
    // The row's selected width comes before `ring`. A caller who sets only ringWidth changes the
    // selected ring just when the row has no selected width of its own.
    const double selectedRing = chain.selectedRingWidth.value_or(row.selectedRingWidth.value_or(ring));
    r.indicatorSize = diameter * s;
    r.dotSize = dot * s;
    r.gap = resolveGap(theme, row.gapStyle.value_or(CoreGapStyle{}).merge(chain.gapStyle)).mainAxisExtent;
    // Three layers, later ones winning: a size of 2, the row's gap, the caller's gap.
    r.descriptionGap = resolveGap(theme, CoreGapStyle{.size = 2}.merge(row.textGapStyle).merge(chain.textGapStyle))
                               .mainAxisExtent;

    const auto convert = [&](const CoreTextStyle& text) {
        return DisplayTextStyle{CoreTextStyleToToolkit::toValue(text, theme, toQt(text.color.value_or(CoreColor())))};
    };
    // Takes the style by value, so the enabled one keeps its colour. The colour is replaced after
    // all merges, so a caller's own text colour does not carry over to the disabled state.
    const auto disabledTwin = [&](CoreTextStyle text) {
        text.color = token(T::disabledContent);
        return convert(text);
    };
    const CoreTextStyle label = CoreTextStyle{.role = CoreTextStyleToken::bodySmall, .color = token(T::onSurface)}
                                        .merge(row.labelStyle)
                                        .merge(chain.labelStyle);
    r.labelStyle = convert(label);
    r.disabledLabelStyle = disabledTwin(label);
    const CoreTextStyle description =
            CoreTextStyle{.role = CoreTextStyleToken::bodySmall, .color = token(T::onSurfaceVariant)}
                    .merge(row.descriptionStyle)
                    .merge(chain.descriptionStyle);
    r.descriptionStyle = convert(description);
    r.disabledDescriptionStyle = disabledTwin(description);

    r.dotDuration = MotionRules::resolveMotionDuration(reducedMotion, 150ms);
    r.duration = MotionRules::resolveMotionDuration(reducedMotion, 100ms);
    // The fields run x1, x2, y1, y2, so the control points are (0.42, 0) and (0.58, 1), an
    // ease-in-out.
    r.curve = CoreCubicBezierToToolkit::toValue(CoreCubicBezier{.x1 = 0.42, .x2 = 0.58, .y1 = 0, .y2 = 1});
    const std::chrono::microseconds animation = r.duration;

    // Common base of the four indicator styles. Width and height are already scaled through
    // indicatorSize, so they must not be multiplied by the scaling again.
    const CoreOutlinedContainerStyle circle{
            .borderRadius = CoreBorderRadius{radioCircleRadius, radioCircleRadius, radioCircleRadius, radioCircleRadius},
            .width = r.indicatorSize,
            .height = r.indicatorSize,
            .animationDuration = animation,
    };
    const CoreColor clear = CoreColor::fromChannels(0, 0, 0, 0);
    r.selectedIndicator = circle.merge(CoreOutlinedContainerStyle{.backgroundColor = clear, .borderColor = token(T::primary), .borderWidth = selectedRing});
    r.indicator = circle.merge(CoreOutlinedContainerStyle{.backgroundColor = clear, .borderColor = token(T::outline), .borderWidth = ring});
    // The disabled pair changes fill and border colour but keeps the ring widths of the enabled
    // pair, so disabling a radio does not alter its ring. Only the disabled styles set a blur
    // radius.
    r.disabledSelectedIndicator = circle.merge(CoreOutlinedContainerStyle{.backgroundColor = token(T::disabledContainer),
                                                   .borderColor = token(T::disabledContent),
                                                   .borderWidth = selectedRing,
                                                   .blurRadius = 0});
    r.disabledIndicator = circle.merge(CoreOutlinedContainerStyle{.backgroundColor = token(T::disabledContainer),
                                           .borderColor = token(T::disabledOutline),
                                           .borderWidth = ring,
                                           .blurRadius = 0});

    const CoreBorderRadius cardRadius = chain.cardBorderRadius.value_or(cardRow.cardBorderRadius.value_or(CoreBorderRadius{}));
    const double cardBorder = chain.cardBorderWidth.value_or(radioDefaultCardBorder);
    // Selecting a card never asks for a thinner border: a caller's card border of 3 lifts the
    // default selected border of 2 to 3.
    const double selectedCardBorder =
            std::max(chain.selectedCardBorderWidth.value_or(radioDefaultSelectedCardBorder), cardBorder);
    r.cardPadding = CoreEdgeInsetsToToolkit::toValue(chain.cardPadding.value_or(cardRow.cardPadding.value_or(CoreEdgeInsets())),
                                                     geometry)
                    * s;
    // A caller's selected padding is used as given, with no allowance for the thicker border.
    // Keeping the content still is then up to the caller.
    if (chain.selectedCardPadding) {
        r.selectedCardPadding = CoreEdgeInsetsToToolkit::toValue(*chain.selectedCardPadding, geometry) * s;
    } else {
        // The difference is taken between resolved strokes, because cardPadding is already in
        // scaled units. With strokes of 1 and 2 and a padding of 12, the selected padding is 11,
        // and border plus padding comes to 13 in both states. cardPadding must be set before this.
        const double extra = resolveStrokeWidth(selectedCardBorder, geometry, s) - resolveStrokeWidth(cardBorder, geometry, s);
        r.selectedCardPadding = radioShrunk(r.cardPadding, extra);
    }

    const CoreColor fill = chain.cardColor.value_or(token(T::surface));
    const CoreColor selectedFill = chain.selectedCardColor.value_or(token(T::primaryContainer));
    const CoreColor border = chain.cardBorderColor.value_or(token(T::outlineVariant));
    const CoreColor selectedBorder = chain.selectedCardBorderColor.value_or(token(T::primary));
    const CoreOutlinedContainerStyle cardBase{
            .borderRadius = cardRadius,
            .animationDuration = animation,
            .clipBehavior = CoreClipBehavior::antiAlias,
    };
    r.selectedCard = cardBase.merge(CoreOutlinedContainerStyle{.backgroundColor = selectedFill, .borderColor = selectedBorder, .borderWidth = selectedCardBorder});
    r.card = cardBase.merge(CoreOutlinedContainerStyle{.backgroundColor = fill, .borderColor = border, .borderWidth = cardBorder});
    // A disabled selected card keeps its selected fill and border width, so it still reads as
    // selected and its padding still fits; the border colour is what changes.
    r.disabledSelectedCard = cardBase.merge(CoreOutlinedContainerStyle{.backgroundColor = selectedFill,
                                                .borderColor = token(T::disabledOutline),
                                                .borderWidth = selectedCardBorder,
                                                .blurRadius = 0});
    r.disabledCard = cardBase.merge(CoreOutlinedContainerStyle
            {.backgroundColor = fill, .borderColor = token(T::disabledOutline), .borderWidth = cardBorder, .blurRadius = 0});
    // The card's own padding sits inside it: the outlined container draws none of its own.
    r.cardFocusOutline = CoreFocusOutlineStyle{.borderRadius = cardRadius};
    // A single number for all corners: with uneven corners the top left one stands for the rest.
    r.cardRadius = CoreBorderRadiusToToolkit::toValue(cardRadius, geometry).topLeft;

    const QColor onSurface = toQt(token(T::onSurface));
    // Scales the token's own alpha instead of replacing it: at a factor of 0.08 an opaque colour
    // gives 0.08, and one at 0.5 gives 0.04.
    const auto layer = [&](double factor) {
        QColor c = onSurface;
        c.setAlphaF(float(onSurface.alphaF() * factor));
        return c;
    };
    // The same colour at zero alpha, not a plain transparent black, so that going from rest to
    // hover changes the alpha alone.
    r.restLayerColor = layer(0);
    r.hoverLayerColor = layer(0.08);
    r.pressedLayerColor = layer(0.16);
    r.stateLayerOutset = 4 * s;
    r.dotColor = toQt(token(T::primary));
    r.disabledDotColor = toQt(token(T::disabledContent));
    return r;
}

} // namespace varnel::vexa_kit
