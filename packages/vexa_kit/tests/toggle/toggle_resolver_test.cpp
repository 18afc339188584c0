// The toggle's resolver over its size rows and the one variant: the track chosen for each state,
// the washed hover and pressed tracks, the disabled colours, the measures at two scalings, the
// caller's colours over the rows, the motion under reduced motion and the lens; and the switch
// field's texts, enabled and disabled.

#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/convert/core_text_style_to_toolkit.h"
#include "vexa_kit/display/washed_colour.h"
#include "vexa_kit/surface/surface_token_colour.h"
#include "vexa_kit/testing/preset_themes.h"
#include "vexa_kit/toggle/switch_field_resolver.h"
#include "vexa_kit/toggle/toggle_resolver.h"

#include "vexa_core/color/core_color_tokens.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using namespace vexa_core;
using namespace std::chrono_literals;
using T = CoreColorTokens;
using Size = CoreComponentSize;

// Expected colours are looked up in the same light theme that the toggles use, so a changed preset
// does not break the tests.
QColor toggleToken(const CoreColorToken& t)
{
    return surfaceTokenColour(presetLightTheme(), t, 1);
}

// Resolves through the light theme's scheme, so a token and a literal colour end up as comparable
// values. It does not suit a toggle resolved against a theme with another scheme.
QColor fillOf(const CoreOutlinedContainerStyle& style)
{
    return CoreColorToToolkit::toValue(presetLightTheme().colorScheme().resolve(style.backgroundColor.value()));
}

// The defaults describe a medium toggle with full motion and no caller style, so a test names only
// what it changes.
ResolvedToggle toggleIn(Size size = Size::md, const std::optional<CoreToggleStyle>& style = std::nullopt,
                        bool reducedMotion = false, const ThemeData& theme = presetLightTheme())
{
    return resolveToggle(theme, reducedMotion, size, style);
}

// The wash contrasts with its track: the surface colour over an on track, the on-surface colour
// over an off one. Hover lays it at 0.08 and press at 0.16, even when the pointer is not reported
// as hovering. A disabled toggle ignores both.
TEST(ResolveToggle, EachStateDrawsItsTrackAndPressedWinsOverHovered)
{
    const ResolvedToggle r = toggleIn();
    const QColor primary = toggleToken(T::primary);
    const QColor highest = toggleToken(T::surfaceContainerHighest);
    const QColor surface = toggleToken(T::surface);
    const QColor onSurface = toggleToken(T::onSurface);
    struct Row {
        bool enabled, on, hovered, pressed;
        QColor fill;
    };
    const Row rows[] = {
            {true, true, false, false, primary},
            {true, false, false, false, highest},
            {true, true, true, false, washedColour(surface, primary, 0.08)},
            {true, false, true, false, washedColour(onSurface, highest, 0.08)},
            {true, true, true, true, washedColour(surface, primary, 0.16)},
            {true, false, true, true, washedColour(onSurface, highest, 0.16)},
            {true, false, false, true, washedColour(onSurface, highest, 0.16)},
            {false, true, true, true, toggleToken(T::disabledContent)},
            {false, false, true, true, toggleToken(T::disabledContainer)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.enabled << row.on << row.hovered << row.pressed);
        EXPECT_EQ(fillOf(r.track(row.enabled, row.on, row.hovered, row.pressed)), row.fill);
    }
    // The washes really differ from the rest track, and from each other.
    EXPECT_NE(fillOf(r.trackOffHovered), fillOf(r.trackOff));
    // Without these checks, the rows above would still pass if the washes had no visible effect.
    EXPECT_NE(fillOf(r.trackOffPressed), fillOf(r.trackOffHovered));
}

TEST(ResolveToggle, WashReplacesTheWashColoursOwnAlpha)
{
    // A wash given at half alpha still lays over at exactly 0.08: its alpha is replaced, not multiplied.
    const QColor base(10, 20, 30);
    QColor halfWhite(255, 255, 255, 128);
    EXPECT_EQ(washedColour(halfWhite, base, 0.08), washedColour(QColor(255, 255, 255), base, 0.08));
    // Each channel moves 0.16 of the way to 255: 10 + 39.2 gives 49, 20 + 37.6 gives 58 and 30 +
    // 36 gives 66.
    EXPECT_EQ(washedColour(QColor(255, 255, 255), base, 0.16), QColor(49, 58, 66));
}

// The off thumb is white whether enabled or not; only the on thumb changes its colour when
// disabled.
TEST(ResolveToggle, ThumbColoursFollowValueAndEnabled)
{
    const ResolvedToggle r = toggleIn();
    EXPECT_EQ(r.thumbColor(true, true), toggleToken(T::onPrimary));
    EXPECT_EQ(r.thumbColor(true, false), QColor(Qt::white));
    EXPECT_EQ(r.thumbColor(false, true), toggleToken(T::surface));
    EXPECT_EQ(r.thumbColor(false, false), QColor(Qt::white));
}

TEST(ResolveToggle, DisabledTracksStayFlatUnderAGlassTheme)
{
    const ResolvedToggle r = toggleIn();
    // A blur of 0 and an unset blur are different statements. The disabled tracks fix theirs to 0,
    // while the enabled track leaves the field open.
    EXPECT_EQ(r.trackDisabledOn.blurRadius, 0.0);
    EXPECT_EQ(r.trackDisabledOff.blurRadius, 0.0);
    EXPECT_FALSE(r.trackOn.blurRadius.has_value());
}

// The travel is 16 in each row because thumb and track grow together. For the medium row, 36 - 16
// - 2 × 2 = 16.
TEST(ResolveToggle, SizeRowsGiveTrackThumbAndTravel)
{
    struct Row {
        Size size;
        double width, height, thumb;
    };
    const Row rows[] = {
            {Size::xs, 32, 16, 12}, {Size::sm, 32, 16, 12}, {Size::md, 36, 20, 16},
            {Size::lg, 40, 24, 20}, {Size::xl, 44, 28, 24}, {Size::xl2, 48, 32, 28},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(int(row.size));
        const ResolvedToggle r = toggleIn(row.size);
        EXPECT_EQ(r.trackWidth, row.width);
        EXPECT_EQ(r.trackHeight, row.height);
        EXPECT_EQ(r.thumbSize, row.thumb);
        EXPECT_EQ(r.thumbTravel, 16);
        EXPECT_EQ(r.padding, QMarginsF(2, 2, 2, 2));
        EXPECT_EQ(r.trackOn.width, row.width);
        EXPECT_EQ(r.trackOn.height, row.height);
        // The thumb touches the padding's inner edge at both ends.
        EXPECT_EQ(r.padding.left() + r.thumbTravel + r.thumbSize + r.padding.right(), r.trackWidth);
    }
}

// The values are twice those of the medium row: 36 × 20 becomes 72 × 40. The scaling comes from
// the theme, so tracks, lens and shadows must follow along with the thumb.
TEST(ResolveToggle, ScalingMultipliesEveryLength)
{
    const ThemeData doubled = presetLightTheme().copyWith({.scaling = 2});
    const ResolvedToggle r = toggleIn(Size::md, std::nullopt, false, doubled);
    EXPECT_EQ(r.trackWidth, 72);
    EXPECT_EQ(r.trackHeight, 40);
    EXPECT_EQ(r.thumbSize, 32);
    EXPECT_EQ(r.thumbTravel, 32);
    EXPECT_EQ(r.padding, QMarginsF(4, 4, 4, 4));
    EXPECT_EQ(r.trackOffPressed.width, 72);
    // The lens margins scale as well: a thumb of 32 plus 24 gives 56, and 32 plus 16 gives 48.
    EXPECT_EQ(r.lensStyle.width, 56);
    EXPECT_EQ(r.lensStyle.height, 48);
    EXPECT_EQ(r.lensOffset, QPointF(-8, -4));
    // The size is asserted first because indexing a shorter list would be out of range.
    ASSERT_EQ(r.thumbShadows.size(), 2);
    EXPECT_EQ(r.thumbShadows[0].offset, QPointF(0, 2));
    const ResolvedToggle plain = toggleIn();
    ASSERT_EQ(plain.thumbShadows.size(), 2);
    EXPECT_GT(r.thumbShadows[0].blurRadius, plain.thumbShadows[0].blurRadius);
    EXPECT_GT(plain.thumbShadows[0].blurRadius, plain.thumbShadows[1].blurRadius);
}

TEST(ResolveToggle, TrackColoursAloneKeepTheRowsSizes)
{
    const CoreToggleStyle colours{.onTrackColor = CoreColor(0xFF112233), .offTrackColor = CoreColor(0xFF445566)};
    const ResolvedToggle r = toggleIn(Size::md, colours);
    const ResolvedToggle plain = toggleIn(Size::md);
    EXPECT_EQ(fillOf(r.trackOn), QColor(0x11, 0x22, 0x33));
    EXPECT_EQ(fillOf(r.trackOff), QColor(0x44, 0x55, 0x66));
    // The wash is laid over the caller's colour, not over the row's, so hovering does not bring
    // back the default track.
    EXPECT_EQ(fillOf(r.trackOnHovered), washedColour(toggleToken(T::surface), QColor(0x11, 0x22, 0x33), 0.08));
    // Disabled colours always come from the variant row.
    EXPECT_EQ(fillOf(r.trackDisabledOn), fillOf(plain.trackDisabledOn));
    EXPECT_EQ(r.trackWidth, plain.trackWidth);
    EXPECT_EQ(r.trackHeight, plain.trackHeight);
    EXPECT_EQ(r.thumbSize, plain.thumbSize);
    EXPECT_EQ(r.thumbTravel, plain.thumbTravel);
    EXPECT_EQ(r.padding, plain.padding);
    // The lens depends on thumb, padding and track height, so colours alone must leave it as it
    // was.
    EXPECT_EQ(r.lensStyle, plain.lensStyle);
}

TEST(ResolveToggle, CallerLengthsAndThumbColoursWin)
{
    // The track height is left out on purpose and stays at the row's 20. The given lengths are not
    // fitted to each other: 3 + 30 + 10 + 3 is 46, although the track is 50 wide.
    const CoreToggleStyle style{.trackWidth = 50, .onThumbColor = CoreColor(0xFF010203), .thumbSize = 10,
                                .thumbTravel = 30, .padding = CoreEdgeInsets(3, 3, 3, 3)};
    const ResolvedToggle r = toggleIn(Size::md, style);
    EXPECT_EQ(r.trackWidth, 50);
    EXPECT_EQ(r.trackHeight, 20);
    EXPECT_EQ(r.thumbSize, 10);
    EXPECT_EQ(r.thumbTravel, 30);
    EXPECT_EQ(r.padding, QMarginsF(3, 3, 3, 3));
    EXPECT_EQ(r.thumbOnColor, QColor(1, 2, 3));
    EXPECT_EQ(r.thumbOffColor, QColor(Qt::white));
    // The lens hugs the caller's thumb: (10 + 12) × (10 + 8), offset (3 − 6, (20 − 10) / 2 − 4).
    EXPECT_EQ(r.lensStyle.width, 22);
    EXPECT_EQ(r.lensStyle.height, 18);
    EXPECT_EQ(r.lensOffset, QPointF(-3, 1));
}

TEST(ResolveToggle, MotionIsAHundredMillisecondsAndNoneWhenReduced)
{
    const ResolvedToggle r = toggleIn();
    EXPECT_EQ(r.duration, 100ms);
    // The container style counts in microseconds, so the same 100 ms appear as 100000 here.
    EXPECT_EQ(r.trackOn.animationDuration, std::chrono::microseconds(100000));
    EXPECT_EQ(r.curve.type(), QEasingCurve::BezierSpline);
    // Exactly half way at half time and behind a straight line at 0.2: the curve starts slowly and
    // is even around its middle.
    EXPECT_EQ(r.curve.valueForProgress(0.5), 0.5);
    EXPECT_LT(r.curve.valueForProgress(0.2), 0.2);
    const ResolvedToggle reduced = toggleIn(Size::md, std::nullopt, true);
    EXPECT_EQ(reduced.duration, 0ms);
    EXPECT_EQ(reduced.trackOffHovered.animationDuration, std::chrono::microseconds(0));
}

TEST(ResolveToggle, LensIsATransparentPillThatFadesInHoldsAndFadesOut)
{
    const ResolvedToggle r = toggleIn();
    EXPECT_EQ(r.lensStyle.backgroundColor, CoreColor(0));
    EXPECT_EQ(r.lensStyle.borderWidth, 0.0);
    EXPECT_EQ(r.lensStyle.borderStyle, CoreOutlinedContainerBorderStyle::none);
    // The medium thumb of 16 gets 12 more in width and 8 more in height. The offset follows as 2 -
    // 6 = -4 and (20 - 16) / 2 - 4 = -2, so the lens reaches beyond the thumb on each side.
    EXPECT_EQ(r.lensStyle.width, 28);
    EXPECT_EQ(r.lensStyle.height, 24);
    EXPECT_EQ(r.lensOffset, QPointF(-4, -2));
    // Opacity rises over the first quarter, holds at 1 and falls over the last: 0.125 / 0.25 =
    // 0.5, and (1 - 0.875) / 0.25 = 0.5. The last sample shows that a time before the start gives
    // 0 and no negative opacity.
    const std::pair<double, double> samples[] = {{0, 0},  {0.125, 0.5}, {0.25, 1},   {0.5, 1},
                                                 {0.75, 1}, {0.875, 0.5}, {1, 0},     {-1, 0}};
    for (const auto& [t, opacity] : samples)
        EXPECT_DOUBLE_EQ(r.lensOpacity(t), opacity) << t;
}

TEST(ResolveToggle, FocusRingIsAPillAndTheClickableNeverDims)
{
    const ResolvedToggle r = toggleIn();
    // Disabled toggles already have colours of their own, so dimming on top would fade them a
    // second time.
    EXPECT_EQ(r.disabledOpacity, 1);
    // A radius this large exceeds half of any toggle's height here, which makes the ends round at
    // each size.
    EXPECT_GE(r.focusOutline.borderRadius.value_or(ToolkitBorderRadius{}).topLeft, 9999);
}

TEST(ResolveSwitchField, EnabledTextsTakeTheCallersStylesOverTheDefaults)
{
    const CoreSwitchFieldStyle style{.onColor = CoreColor(0xFF00AA00),
                                     .titleStyle = CoreTextStyle{.color = CoreColor(0xFFAA0000)},
                                     .descriptionStyle = CoreTextStyle{.color = CoreColor(0xFF0000AA)}};
    const ResolvedSwitchField r = resolveSwitchField(presetLightTheme(), true, style);
    EXPECT_EQ(r.titleStyle.color, QColor(0xAA, 0, 0));
    EXPECT_EQ(r.descriptionStyle.color, QColor(0, 0, 0xAA));
    // The field passes colours on as part of a toggle style. Those the caller leaves out stay
    // tokens, to be resolved later with the toggle itself.
    EXPECT_EQ(r.toggleStyle.onTrackColor, CoreColor(0xFF00AA00));
    EXPECT_EQ(r.toggleStyle.offTrackColor, CoreColor::fromToken(T::surfaceContainerHighest));
    // The width stays unset so that the size row decides; a large toggle then gets its 40 × 24
    // track.
    EXPECT_FALSE(r.toggleStyle.trackWidth);
    EXPECT_EQ(r.toggleSize, Size::lg);
    EXPECT_EQ(r.toggleGap, 12);
    EXPECT_EQ(r.textGap, 2);

    // Without a caller style the defaults show through, which proves that the colours above came
    // from the caller.
    const ResolvedSwitchField plain = resolveSwitchField(presetLightTheme(), true, std::nullopt);
    EXPECT_EQ(plain.titleStyle, CoreTextStyleToToolkit::toValue(CoreSwitchFieldStyle::defaultLabelTextStyle(),
                                                                presetLightTheme()));
    EXPECT_EQ(plain.titleStyle.color, toggleToken(T::onSurface));
    EXPECT_EQ(plain.descriptionStyle.color, toggleToken(T::onSurfaceSubtle));
    EXPECT_EQ(plain.toggleStyle.onTrackColor, CoreColor::fromToken(T::primary));
}

TEST(ResolveSwitchField, DisabledDropsTheCallersTextStyles)
{
    // The same text colours as in the enabled case are passed in, so a caller's colour that
    // survived disabling would show.
    const CoreSwitchFieldStyle style{.titleStyle = CoreTextStyle{.color = CoreColor(0xFFAA0000)},
                                     .descriptionStyle = CoreTextStyle{.color = CoreColor(0xFF0000AA)}};
    const ResolvedSwitchField r = resolveSwitchField(presetLightTheme(), false, style);
    EXPECT_EQ(r.titleStyle, CoreTextStyleToToolkit::toValue(CoreSwitchFieldStyle::defaultDisabledLabelTextStyle(),
                                                            presetLightTheme()));
    EXPECT_EQ(r.titleStyle.color, toggleToken(T::onSurfaceVariant));
    // The description has no disabled look of its own: it falls back to the default that an
    // enabled field has without a caller style.
    EXPECT_EQ(r.descriptionStyle, resolveSwitchField(presetLightTheme(), true, std::nullopt).descriptionStyle);
}

} // namespace
} // namespace varnel::vexa_kit
