// The display views' resolvers: the stroke rule as each applies it, the badge's box per form and its
// washed fills per tone, the chip's state colours and cast motion, the avatar's tile and initials,
// the key cap's unscaled measures and shadows, and where the indicator puts its marker.

#include "vexa_kit/display/avatar_style.h"
#include "vexa_kit/display/badge_style.h"
#include "vexa_kit/display/chip_style.h"
#include "vexa_kit/display/divider_style.h"
#include "vexa_kit/display/indicator_style.h"
#include "vexa_kit/display/kbd_style.h"
#include "vexa_kit/surface/surface_token_colour.h"
#include "vexa_kit/testing/preset_themes.h"

#include "vexa_core/color/core_color_tokens.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using namespace vexa_core;
using T = CoreColorTokens;

// Copies the light preset's geometry, changes its two stroke limits and sets the scaling, leaving
// the shared preset as it was. Leaving out minStroke stores an empty optional, that is, no
// minimum.
ThemeData displayThemeWith(double scaling, double hairline, std::optional<double> minStroke = std::nullopt)
{
    CoreSurfaceGeometryConstraint geometry = presetLightTheme().geometry();
    geometry.hairline = hairline;
    geometry.minStrokeWidth = minStroke;
    return presetLightTheme().copyWith({.geometry = geometry, .scaling = scaling});
}

TEST(DisplayStrokeWidths, FollowTheSharedRuleAndTheKeyCapStaysUnscaled)
{
    // The actual value is worked out while the table is built, so resolvers with different
    // arguments and results fit in one list, and the loop only compares.
    struct Case {
        const char* what;
        double expected;
        double actual;
    };
    const ThemeData hairlineOneAtTwo = displayThemeWith(2, 1);
    const ThemeData minimumAtOne = displayThemeWith(1, 0.5, 1.5);
    const ThemeData minimumAtTwo = displayThemeWith(2, 0.5, 3);
    // An opaque colour is set along with the width, so the two badge styles differ only in width,
    // and a result of 0 cannot be put down to a missing colour.
    CoreBadgeStyle halfBorder;
    halfBorder.borderWidth = 0.5;
    halfBorder.borderColor = CoreColor(0xff000000);
    CoreBadgeStyle noBorder = halfBorder;
    noBorder.borderWidth = 0;
    CoreKbdStyle activeCap;
    activeCap.borderWidth = 1.5;
    // Holds form, size and tone fixed, so the drawn width depends only on the theme and the style.
    const auto badge = [](const ThemeData& theme, const CoreBadgeStyle& style) {
        return resolveBadge(theme, 0, false, style, CoreBadgeForm::label, CoreComponentSize::md, CoreBadgeTone::neutral)
                .drawnBorderWidth();
    };
    // A nonzero stroke is lifted to its limit, and the limit scales. At scaling 2 a 0.5 divider
    // would be 1, but the hairline of 1 lifts it to 2; at scaling 1 a 0.5 border becomes the
    // minimum 1.5. A width of 0 means no stroke and stays 0 even under a minimum of 3. The key
    // cap's rows expect the preset's own geometry values, undoubled at scaling 2.
    const Case cases[] = {
            {"divider 0.5 at scaling 2 under hairline 1",
             2, resolveDivider(hairlineOneAtTwo, CoreDividerStyle{.thickness = 0.5}).thickness},
            {"default divider at scaling 2", 2, resolveDivider(hairlineOneAtTwo, std::nullopt).thickness},
            {"badge border 0.5 at scaling 1, minimum 1.5", 1.5, badge(minimumAtOne, halfBorder)},
            {"badge border 0 under a minimum", 0, badge(minimumAtTwo, noBorder)},
            {"divider 0 under a minimum", 0, resolveDivider(minimumAtTwo, CoreDividerStyle{.thickness = 0}).thickness},
            {"key cap 1.5 at scaling 2", presetLightTheme().geometry().activeBoundary,
             resolveKbd(presetLightTheme().copyWith({.scaling = 2}), 0, activeCap).borderWidth},
            {"default key cap at scaling 2 is a hairline", presetLightTheme().geometry().hairline,
             resolveKbd(presetLightTheme().copyWith({.scaling = 2}), 0, std::nullopt).borderWidth},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(c.actual, c.expected) << c.what;
}

TEST(ResolveBadge, DotIsAFixedSquareWithoutPaddingAndCountIsAtLeastSquare)
{
    // A scaling other than 1 shows which measures scale: the dot's 12 is 8 times 1.5, and the
    // count's 30 and 9 are 20 and 6 times 1.5.
    const ThemeData theme = presetLightTheme().copyWith({.scaling = 1.5});
    const ResolvedBadge dot = resolveBadge(theme, 0, false, std::nullopt, CoreBadgeForm::dot, CoreComponentSize::md,
                                           CoreBadgeTone::success);
    // Least and greatest size are equal on both axes, so content can neither stretch nor shrink
    // the dot.
    EXPECT_EQ(dot.minWidth, 12);
    EXPECT_EQ(dot.maxWidth, 12);
    EXPECT_EQ(dot.minHeight, 12);
    EXPECT_EQ(dot.maxHeight, 12);
    EXPECT_EQ(dot.padding, QMarginsF());
    // A dot is filled with the tone's strong colour, success, and not with the successContainer
    // that a label of the same tone rests on.
    EXPECT_EQ(dot.restingBackground, surfaceTokenColour(theme, T::success));

    const ResolvedBadge count = resolveBadge(theme, 0, false, std::nullopt, CoreBadgeForm::count, CoreComponentSize::sm,
                                             CoreBadgeTone::primary);
    // The count starts as a 30 by 30 square, but its width has no upper limit, so longer numbers
    // widen it. The padding of 9 is on the left and right only, so it adds nothing to the height.
    EXPECT_EQ(count.minWidth, 30);
    EXPECT_EQ(count.minHeight, 30);
    EXPECT_TRUE(std::isinf(count.maxWidth));
    EXPECT_EQ(count.padding, QMarginsF(9, 0, 9, 0));
    EXPECT_EQ(count.textStyle.style.fontWeight, 600);
    EXPECT_EQ(count.textStyle.color(), surfaceTokenColour(theme, T::onPrimaryContainer));
    EXPECT_EQ(count.duration, std::chrono::milliseconds(150));
    EXPECT_EQ(count.drawnBorderWidth(), 0) << "no tone gives a border";

    // The third argument is the only motion input here: with true the duration drops from 150 ms
    // to 0, so state changes happen at once. A label also has no least width, unlike the count.
    const ResolvedBadge reduced = resolveBadge(theme, 0, true, std::nullopt, CoreBadgeForm::label,
                                               CoreComponentSize::md, CoreBadgeTone::neutral);
    EXPECT_EQ(reduced.duration, std::chrono::milliseconds(0));
    EXPECT_EQ(reduced.minWidth, 0);
}

TEST(ResolveBadge, HoveredAndPressedFillsWashTheForegroundOverTheContainer)
{
    // The container is the resting fill; the content colour is both the label's foreground and
    // what is washed over that fill on hover and press.
    struct Tone {
        CoreBadgeTone tone;
        CoreColorToken container;
        CoreColorToken content;
    };
    const Tone tones[] = {
            {CoreBadgeTone::neutral, T::surfaceContainerHigh, T::onSurfaceVariant},
            {CoreBadgeTone::primary, T::primaryContainer, T::onPrimaryContainer},
            {CoreBadgeTone::info, T::infoContainer, T::onInfoContainer},
            {CoreBadgeTone::success, T::successContainer, T::onSuccessContainer},
            {CoreBadgeTone::warning, T::warningContainer, T::onWarningContainer},
            {CoreBadgeTone::destructive, T::errorContainer, T::onErrorContainer},
    };
    for (const ThemeData* theme : {&presetLightTheme(), &presetDarkTheme()}) {
        for (const Tone& t : tones) {
            const ResolvedBadge r = resolveBadge(*theme, 0, false, std::nullopt, CoreBadgeForm::label,
                                                 CoreComponentSize::md, t.tone);
            const QColor bg = surfaceTokenColour(*theme, t.container);
            const QColor fg = surfaceTokenColour(*theme, t.content);
            // Works out the wash apart from the resolver, as ordinary source-over mixing of the
            // foreground at strength f. Over an opaque container a is 1: with f 0.08, a front
            // channel of 0 and a back of 255 give 255 * 0.92 = 234.6, rounded to 235.
            const auto expected = [&](double f) {
                const double a = f + bg.alphaF() * (1 - f);
                // The mix is divided by the combined alpha because QColor holds channels that are
                // not premultiplied. As f is above 0 here, a is never 0. Rounding to the nearest
                // matters, since the colours are compared exactly.
                const auto ch = [&](int front, int back) {
                    return int(std::lround((front * f + back * bg.alphaF() * (1 - f)) / a));
                };
                return QColor(ch(fg.red(), bg.red()), ch(fg.green(), bg.green()), ch(fg.blue(), bg.blue()),
                              int(std::lround(a * 255)));
            };
            EXPECT_EQ(r.restingBackground, bg) << toString(t.tone).toStdString();
            EXPECT_EQ(r.hoveredBackground, expected(0.08)) << toString(t.tone).toStdString();
            EXPECT_EQ(r.pressedBackground, expected(0.16)) << toString(t.tone).toStdString();
            // The content colour is resolved as dotColor for a label as well, not only for the dot
            // form.
            EXPECT_EQ(r.dotColor, fg);
        }
    }
    // A dot shows no text, so there is no foreground to mix in, and all three fills must be the
    // same colour.
    const ResolvedBadge dot = resolveBadge(presetLightTheme(), 0, false, std::nullopt, CoreBadgeForm::dot,
                                           CoreComponentSize::md, CoreBadgeTone::warning);
    EXPECT_EQ(dot.hoveredBackground, dot.restingBackground) << "a dot has no foreground to wash with";
    EXPECT_EQ(dot.pressedBackground, dot.restingBackground);
}

TEST(ResolveBadge, AStyleTextColourStaysAndOtherwiseTheLabelTakesTheForeground)
{
    CoreBadgeStyle style;
    // The value is in ARGB order with full alpha, which equals the opaque QColor(0x12, 0x34,
    // 0x56). The info tone must not replace it with its own foreground.
    style.textStyle = CoreTextStyle{.color = CoreColor(0xff123456)};
    const ResolvedBadge own = resolveBadge(presetLightTheme(), 0, false, style, CoreBadgeForm::label,
                                           CoreComponentSize::lg, CoreBadgeTone::info);
    EXPECT_EQ(own.textStyle.color(), QColor(0x12, 0x34, 0x56));
}

// Resolves a rounded md chip, so the tests below name only what they vary. Mind the order of the
// flags: selected comes before enabled here, while resolveChip takes enabled first, and two
// swapped bools would still compile.
ResolvedChip chipIn(const ThemeData& theme, bool selected, CoreChipEmphasis emphasis, CoreChipVariant variant,
                    bool enabled = true, const std::optional<CoreChipStyle>& style = std::nullopt,
                    CoreChipColor colour = CoreChipColor::neutral)
{
    return resolveChip(theme, false, colour, style, emphasis, enabled, selected, CoreChipShape::rounded,
                       CoreChipSize::md, variant);
}

TEST(ResolveChip, UnselectedOutlinedWashesCarryTheFactorAsAlpha)
{
    // Each state has its own alpha out of 255: 0 at rest, then 8, 20 and 31, about 3, 8 and 12
    // percent. The focused wash lies between the hovered and the pressed one.
    const ResolvedChip r = chipIn(presetLightTheme(), false, CoreChipEmphasis::low, CoreChipVariant::outlined);
    EXPECT_EQ(r.resting.backgroundColor->alpha(), 0);
    EXPECT_EQ(r.hovered.backgroundColor->alpha(), 8);
    EXPECT_EQ(r.focused.backgroundColor->alpha(), 20);
    EXPECT_EQ(r.pressed.backgroundColor->alpha(), 31);
    // The wash is the foreground colour itself with a low alpha, so its red channel is unchanged.
    // The badge differs: its wash is already mixed into the container's colour.
    const QColor fg = surfaceTokenColour(presetLightTheme(), T::onSurfaceVariant);
    EXPECT_EQ(r.pressed.backgroundColor->red(), fg.red());
    // The border is compared as a token, so the resolver must hand it on unresolved; a concrete
    // colour that looks the same would not do.
    EXPECT_EQ(r.resting.borderColor, CoreColor::fromToken(T::outlineVariant));
    EXPECT_EQ(r.resting.animationDuration, std::chrono::milliseconds(100));
    // The cast fades in half the time that the container takes to change.
    EXPECT_EQ(r.castFade, std::chrono::milliseconds(50));
}

TEST(ResolveChip, SelectedHighNeutralIsInverseSurfaceWithInverseText)
{
    const ThemeData& theme = presetDarkTheme();
    const ResolvedChip r = chipIn(theme, true, CoreChipEmphasis::high, CoreChipVariant::outlined);
    // Container colours remain tokens, whereas text styles carry concrete colours. That is why the
    // label is compared with a colour looked up in the theme and the fill is not.
    EXPECT_EQ(r.resting.backgroundColor, CoreColor::fromToken(T::inverseSurface));
    EXPECT_EQ(r.resting.borderColor, CoreColor::fromToken(T::inverseSurface));
    EXPECT_EQ(r.labelStyle.color(), surfaceTokenColour(theme, T::inverseOnSurface));
    EXPECT_EQ(r.secondaryStyle.color(), surfaceTokenColour(theme, T::inverseOnSurface));

    // Only the colour differs from the first chip: inverseSurface belongs to neutral, while
    // primary fills with its own token.
    const ResolvedChip other = chipIn(theme, true, CoreChipEmphasis::high, CoreChipVariant::outlined, true,
                                      std::nullopt, CoreChipColor::primary);
    EXPECT_EQ(other.resting.backgroundColor, CoreColor::fromToken(T::primary));

    // Disabled wins over selected: the chip is still selected with high emphasis, yet it takes the
    // disabled fill and a border of CoreColor(0), which is fully transparent.
    const ResolvedChip disabled = chipIn(theme, true, CoreChipEmphasis::high, CoreChipVariant::outlined, false);
    EXPECT_EQ(disabled.resting.backgroundColor, CoreColor::fromToken(T::disabledContainer));
    EXPECT_EQ(disabled.resting.borderColor, CoreColor(0));
    // Addresses are compared, not colours: containerFor returns a reference to one of the chip's
    // own state members, so this proves that resting was picked even if another state looked the
    // same. Such a reference is valid only as long as the ResolvedChip lives.
    EXPECT_EQ(&disabled.containerFor(false, true, true, true), &disabled.resting) << "a disabled chip always rests";
}

TEST(ResolveChip, CastMotionDecidesShadowsPressOffsetAndScale)
{
    // The geometry gets one outer cast layer and a shadow offset one unit down, so each motion has
    // something to show, keep, negate or drop.
    CoreSurfaceGeometryConstraint geometry = presetLightTheme().geometry();
    geometry.injectedCast = {CoreShadowLayer{.blurRadius = 4, .inset = false, .offsetX = 0, .offsetY = 2,
                                             .opacity = 0.2, .spreadRadius = 0}};
    geometry.shadowOffset = CoreOffset{.dx = 0, .dy = 1};
    const ThemeData theme = presetLightTheme().copyWith({.geometry = geometry});
    // Sets nothing but the motion on a filled, enabled, unselected chip, so any difference between
    // the three results comes from it.
    const auto withMotion = [&](CoreCastMotion motion) {
        CoreChipStyle style;
        style.castMotion = motion;
        return chipIn(theme, false, CoreChipEmphasis::low, CoreChipVariant::filled, true, style);
    };
    // By default a pressed chip moves by the shadow offset, as if sinking onto its shadow, and
    // keeps its size, hence a scale of exactly 1.
    const ResolvedChip normal = withMotion(CoreCastMotion::defaultMotion);
    EXPECT_EQ(normal.castShadows.size(), 1);
    EXPECT_EQ(normal.pressOffset, QPointF(0, 1));
    EXPECT_EQ(normal.pressedScale, 1.0);
    EXPECT_FALSE(normal.reverseCast);
    // Reverse negates the offset, so a dy of 1 becomes -1 and the chip rises when pressed.
    const ResolvedChip reverse = withMotion(CoreCastMotion::reverse);
    EXPECT_EQ(reverse.pressOffset, QPointF(0, -1));
    EXPECT_TRUE(reverse.reverseCast);
    // Without a shadow there is nothing to sink onto: layers and offset go, and the chip names no
    // scale. The clickable then falls back to its shrink of 0.97, checked below.
    const ResolvedChip none = withMotion(CoreCastMotion::noShadow);
    EXPECT_TRUE(none.castShadows.isEmpty());
    EXPECT_TRUE(none.pressOffset.isNull());
    EXPECT_FALSE(none.pressedScale);

    // pressStyle is the same decision in the clickable's terms, so its offset and scale must agree
    // with pressOffset and pressedScale. Its disabled opacity of 1 keeps the clickable from
    // dimming a chip that already has disabled colours.
    EXPECT_EQ(normal.pressStyle.pressedOffset, QPointF(0, 1)) << "the clickable shifts by the offset";
    EXPECT_EQ(normal.pressStyle.pressedScale, 1.0);
    EXPECT_EQ(normal.pressStyle.disabledOpacity, 1.0) << "the chip's colours show it disabled";
    EXPECT_EQ(none.pressStyle.pressedScale, 0.97) << "no offset: the clickable's own shrink";
    EXPECT_EQ(normal.focusOutline.ringRadius, 8.0 + 4.0) << "the ring stands off the chip's md radius";

    // A disabled chip counts as at rest whatever the pointer does. The cast is active when the
    // chip is at rest and not reversed, or when it is reversed and not at rest: reversed and
    // pressed gives true, reversed and disabled gives false even with both pointer flags set.
    struct Case {
        bool reverse, enabled, pressed, hovered, active;
    };
    // The shadow shows at rest and sinks with the chip under the pointer; reversed, it rises.
    for (const Case c : {Case{false, true, false, false, true}, Case{false, true, true, false, false},
                         Case{false, true, false, true, false}, Case{true, true, false, false, false},
                         Case{true, true, true, false, true}, Case{false, false, true, true, true},
                         Case{true, false, true, true, false}})
        EXPECT_EQ(chipCastActive(c.reverse, c.enabled, c.pressed, c.hovered), c.active)
                << c.reverse << c.enabled << c.pressed << c.hovered;
}

TEST(ResolveAvatar, DiameterScalesTheIconSizeDoesNotAndCircleIsRound)
{
    // At scaling 2 the diameter of 80 is twice 40, while the icon keeps its 20. The container's
    // width must follow the diameter, or the tile and its reported size would part.
    const ThemeData theme = presetLightTheme().copyWith({.scaling = 2});
    const ResolvedAvatar circle = resolveAvatar(theme, std::nullopt, CoreAvatarShape::circle, CoreComponentSize::md);
    EXPECT_EQ(circle.diameter, 80);
    EXPECT_EQ(circle.containerStyle.width, 80);
    EXPECT_EQ(circle.iconSize, 20);
    // A radius far above half the side, 40 here, rounds the tile fully at any size, so the circle
    // needs no radius worked out from the diameter.
    EXPECT_EQ(circle.containerStyle.borderRadius, (CoreBorderRadius{9999, 9999, 9999, 9999}));
    EXPECT_EQ(circle.containerStyle.borderWidth, 0);
    EXPECT_EQ(circle.textStyle.style.fontWeight, 600);
    EXPECT_EQ(circle.textStyle.color(), surfaceTokenColour(theme, T::onPrimaryContainer));
    const ResolvedAvatar rounded = resolveAvatar(theme, std::nullopt, CoreAvatarShape::rounded, CoreComponentSize::md);
    EXPECT_EQ(rounded.containerStyle.borderRadius, (CoreBorderRadius{10, 10, 10, 10}));
    // A radius set in the style wins even over the circle shape, which then is no longer round.
    CoreAvatarStyle own;
    own.borderRadius = CoreBorderRadius{3, 3, 3, 3};
    EXPECT_EQ(resolveAvatar(theme, own, CoreAvatarShape::circle, CoreComponentSize::md).containerStyle.borderRadius,
              own.borderRadius);
}

TEST(AvatarInitials, TakeTwoUnitsWithoutSplittingASecondPlacePair)
{
    // The name is optional because no name and an empty name differ: the first gives a question
    // mark, the second no initials at all.
    struct Case {
        std::optional<QString> name;
        QString initials;
    };
    // The limit counts UTF-16 units. The emoji takes two, a surrogate pair: after an "a" only its
    // first half would fit, so it is dropped whole, whereas in first place the pair fills both
    // units. Each Korean syllable is one unit. Words are not looked at and case is kept, so "ada
    // lovelace" gives "ad" and not "AL".
    const Case cases[] = {
            {std::nullopt, "?"},
            {QString(), ""},
            {QStringLiteral("김철수"), QStringLiteral("김철")},
            {QStringLiteral("a😀"), "a"},
            {QStringLiteral("😀a"), QStringLiteral("😀")},
            {QStringLiteral("b"), "b"},
            {QStringLiteral("ada lovelace"), "ad"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(avatarInitials(c.name), c.initials) << c.name.value_or("(none)").toStdString();
}

TEST(ResolveKbd, ScalesOnlyItsLeastSizeAndSpacing)
{
    // At scaling 2 the least size of 36 and the spacing of 8 are doubled from 18 and 4. The
    // padding and the radius are expected at their plain values, so a cap grows by its least size
    // and not by its insets.
    const ThemeData theme = presetLightTheme().copyWith({.scaling = 2});
    const ResolvedKbd r = resolveKbd(theme, 0, std::nullopt);
    EXPECT_EQ(r.minSize, 36);
    EXPECT_EQ(r.spacing, 8);
    EXPECT_EQ(r.padding, QMarginsF(6, 2, 6, 2));
    EXPECT_EQ(r.borderRadius, (ToolkitBorderRadius{4, 4, 4, 4}));
    EXPECT_EQ(r.backgroundColor, surfaceTokenColour(theme, T::surface));
    EXPECT_EQ(r.textStyle.color(), surfaceTokenColour(theme, T::onSurfaceVariant));
    EXPECT_FALSE(r.glass());
}

TEST(ResolveKbd, TransparentBorderHasNoWidthAndOnlyOuterLayersCast)
{
    CoreKbdStyle style;
    // White with alpha 0: a border that cannot be seen must not take up room either, so the width
    // of 3 set below resolves to 0.
    style.borderColor = CoreColor(0x00ffffff);
    style.borderWidth = 3;
    // One inset and one outer layer. Only the outer one, with blur 2, may reach the cast list, and
    // the inset one does not turn up among the rim shadows either.
    style.boxShadow = CoreShadowLayers{
            CoreShadowLayer{.blurRadius = 0, .inset = true, .offsetX = 0, .offsetY = -1, .opacity = 0.1, .spreadRadius = 0},
            CoreShadowLayer{.blurRadius = 2, .inset = false, .offsetX = 0, .offsetY = 1, .opacity = 0.2, .spreadRadius = 0},
    };
    const ResolvedKbd r = resolveKbd(presetLightTheme(), 0, style);
    EXPECT_EQ(r.borderWidth, 0);
    // Must stop the test on failure, since first() on an empty list is not allowed.
    ASSERT_EQ(r.castShadows.size(), 1);
    EXPECT_FALSE(r.castShadows.first().inset);
    EXPECT_TRUE(r.rimShadows.isEmpty()) << "the default geometry has no rim layers";
}

TEST(IndicatorMarker, StandsOffsetMinusRingFromTheCorner)
{
    // The marker size is the whole box with its ring, so a ring of 2 takes 4 of the 20 in each
    // direction.
    const QSizeF child(40, 40);
    const QSizeF marker(20, 20);
    using P = CoreIndicatorHorizontalPosition;
    struct Case {
        std::optional<CoreIndicatorStyle> style;
        P place;
        QPointF topLeft;
    };
    // The inset from the child's edge is the offset minus the ring. By default that is 0 - 2 = -2:
    // at the end x is 40 - 20 + 2 = 22, at the start -2, and in the centre (40 - 20) / 2 = 10,
    // where the inset moves only y. An offset of -6 gives an inset of -8 and x = 28; an offset of
    // 2 without a ring gives 18.
    const Case cases[] = {
            {std::nullopt, P::end, {22, -2}},
            {CoreIndicatorStyle{.offset = -6}, P::end, {28, -8}},
            {CoreIndicatorStyle{.offset = 2, .ringWidth = 0}, P::end, {18, 2}},
            {std::nullopt, P::start, {-2, -2}},
            {std::nullopt, P::center, {10, -2}},
    };
    for (const Case& c : cases) {
        const ResolvedIndicator r = resolveIndicator(presetLightTheme(), c.style);
        EXPECT_EQ(indicatorMarkerPosition(r, c.place, child, marker), c.topLeft) << toString(c.place).toStdString();
    }
    // The default ring of 2 doubles with the scaling. Its colour does not depend on scaling, so
    // the unscaled preset serves for the comparison.
    const ResolvedIndicator scaled = resolveIndicator(presetLightTheme().copyWith({.scaling = 2}), std::nullopt);
    EXPECT_EQ(scaled.ringWidth, 4);
    EXPECT_EQ(scaled.ringColor, surfaceTokenColour(presetLightTheme(), T::surface));
}

} // namespace
} // namespace varnel::vexa_kit
