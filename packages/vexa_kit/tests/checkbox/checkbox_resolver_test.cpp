// The check box's resolver: the size rows and what scales, the colours of each box and mark, the
// state-layer washes with press over hover, the caller's style winning where it is set, and the
// duration under reduced motion.

#include "vexa_kit/checkbox/checkbox_resolver.h"
#include "vexa_kit/surface/surface_token_colour.h"
#include "vexa_kit/testing/preset_themes.h"

#include "vexa_core/color/core_color_tokens.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using namespace vexa_core;
using namespace std::chrono_literals;
using T = CoreColorTokens;
using Size = CoreComponentSize;

// Expected colours come from the same light preset that checkboxIn starts from, so a token
// resolves to the same colour on both sides of a comparison. The opacity goes through to
// surfaceTokenColour, which is how the washes of 0.08 and 0.16 are written down.
QColor checkboxToken(const CoreColorToken& t, double opacity = 1)
{
    return surfaceTokenColour(presetLightTheme(), t, opacity);
}

// The defaults are the plain case: no caller's style, md, scale 1 and full motion. A test passes
// just the argument it is about and leaves the rest.
ResolvedCheckbox checkboxIn(const std::optional<CoreCheckboxStyle>& style = std::nullopt, Size size = Size::md,
                            double scaling = 1, bool reducedMotion = false)
{
    // The preset is copied with a new scaling, so its colours still match those of checkboxToken.
    const ThemeData theme = presetLightTheme().copyWith({.scaling = scaling});
    return resolveCheckbox(theme, reducedMotion, style, size);
}

TEST(CheckboxResolver, EachSizeRowGivesBoxMarksGapAndFontSizes)
{
    // Lengths at scale 1. The bar is the width of the mixed mark; its height has no column because
    // it is 1.25 at each size.
    struct Row {
        Size size;
        double box, check, bar, gap, label, description;
    };
    // From lg on the fonts stay at 16 and 14 while the box still grows from 18 to 24.
    const Row rows[] = {
            {Size::xs, 12, 8, 6, 6, 12, 11},   {Size::sm, 14, 10, 6, 8, 13, 12},  {Size::md, 16, 10, 8, 8, 14, 13},
            {Size::lg, 18, 12, 8, 8, 16, 14},  {Size::xl, 20, 14, 10, 10, 16, 14}, {Size::xl2, 24, 16, 12, 12, 16, 14},
    };
    for (const Row& row : rows) {
        // The size goes into the failure message as its enum number, since the checks below read
        // the same for each row.
        SCOPED_TRACE(int(row.size));
        const ResolvedCheckbox r = checkboxIn(std::nullopt, row.size);
        // The three boxes share one geometry, so checking or disabling a box does not move the row
        // around it.
        for (const CoreOutlinedContainerStyle* box : {&r.checkedBox, &r.uncheckedBox, &r.disabledBox}) {
            EXPECT_EQ(box->width, row.box);
            EXPECT_EQ(box->height, row.box);
            EXPECT_EQ(box->borderRadius, (CoreBorderRadius{4, 4, 4, 4}));
            EXPECT_EQ(box->borderWidth, 1);
        }
        EXPECT_EQ(r.iconStyle.size, row.check);
        EXPECT_EQ(r.disabledIconStyle.size, row.check);
        EXPECT_EQ(r.mixedMarkWidth, row.bar);
        EXPECT_EQ(r.mixedMarkHeight, 1.25);
        EXPECT_EQ(r.gap, row.gap);
        EXPECT_EQ(r.labelStyle.fontSize, row.label);
        EXPECT_EQ(r.disabledLabelStyle.fontSize, row.label);
        EXPECT_EQ(r.descriptionStyle.fontSize, row.description);
        EXPECT_EQ(r.disabledDescriptionStyle.fontSize, row.description);
        EXPECT_EQ(r.stateLayerOutset, 4);
        // At scale 1 the layer's radius of 8 equals the box's corner of 4 plus the outset of 4, so
        // both curves share a centre.
        EXPECT_EQ(r.stateLayerRadius.topLeft, 8);
        EXPECT_EQ(r.minHeight, 0);
    }
}

TEST(CheckboxResolver, LengthsScaleButTheLayerCornersAndTheMarkSizeDoNot)
{
    CoreCheckboxStyle style;
    // Without a caller's value the minimum height is 0, which doubles to 0 and would show nothing,
    // so the test sets one.
    style.minHeight = 30;
    const ResolvedCheckbox r = checkboxIn(style, Size::md, 2);
    EXPECT_EQ(r.checkedBox.width, 32);
    EXPECT_EQ(r.mixedMarkWidth, 16);
    EXPECT_EQ(r.mixedMarkHeight, 2.5);
    EXPECT_EQ(r.stateLayerOutset, 8);
    EXPECT_EQ(r.minHeight, 60);
    EXPECT_EQ(r.gap, 16);
    EXPECT_EQ(r.stateLayerRadius.bottomRight, 8) << "the layer's corners stay as given";
    // These values reach views that scale them on their own. Scaling here as well would apply the
    // factor twice: a mark of 10 at scale 2 would be drawn at 40 and not 20.
    EXPECT_EQ(r.iconStyle.size, 10) << "the icon view scales the mark itself";
    EXPECT_EQ(r.checkedBox.borderRadius, (CoreBorderRadius{4, 4, 4, 4})) << "the container scales the corners";
}

TEST(CheckboxResolver, BoxesMarksAndTextsTakeTheirTokens)
{
    const ResolvedCheckbox r = checkboxIn();
    // The boxes hold theme-independent colours, a token with an opacity, while marks and texts are
    // already resolved to QColor. The lambda resolves the former for comparison. It needs a colour
    // that is set and made from a token, so the transparent unchecked background is compared
    // directly instead.
    const auto colourOf = [](const std::optional<CoreColor>& c) {
        return surfaceTokenColour(presetLightTheme(), *c->token(), c->opacity());
    };
    EXPECT_EQ(colourOf(r.checkedBox.backgroundColor), checkboxToken(T::primary));
    EXPECT_EQ(colourOf(r.checkedBox.borderColor), checkboxToken(T::primary));
    EXPECT_EQ(r.checkedBox.blurRadius, 0);
    EXPECT_EQ(r.uncheckedBox.backgroundColor, CoreColor(0)) << "transparent";
    EXPECT_EQ(colourOf(r.uncheckedBox.borderColor), checkboxToken(T::outline));
    EXPECT_EQ(colourOf(r.disabledBox.backgroundColor), checkboxToken(T::disabledContainer));
    EXPECT_EQ(colourOf(r.disabledBox.borderColor), checkboxToken(T::disabledOutline));
    EXPECT_EQ(r.disabledBox.blurRadius, 0);
    EXPECT_EQ(r.checkedBox.animationDuration, 300ms);

    EXPECT_EQ(r.iconColor, checkboxToken(T::onPrimary));
    EXPECT_EQ(r.mixedMarkColor, checkboxToken(T::onPrimary));
    EXPECT_EQ(r.disabledIconColor, checkboxToken(T::disabledContent));
    EXPECT_EQ(r.disabledMixedMarkColor, checkboxToken(T::disabledContent));
    EXPECT_EQ(r.labelStyle.color, checkboxToken(T::onSurface));
    EXPECT_EQ(r.disabledLabelStyle.color, checkboxToken(T::disabledContent));
    EXPECT_EQ(r.descriptionStyle.color, checkboxToken(T::onSurfaceVariant));
    EXPECT_EQ(r.disabledDescriptionStyle.color, checkboxToken(T::disabledContent));

    EXPECT_EQ(r.focusOutline.offset, 4);
    EXPECT_EQ(r.focusOutline.width, 2);
    EXPECT_EQ(r.focusOutline.borderRadius, (CoreBorderRadius{4, 4, 4, 4})) << "the ring follows the box";
    // The disabled tokens already carry the look; an opacity below 1 would fade the box a second
    // time.
    EXPECT_EQ(r.clickableStyle.disabledOpacity, 1) << "the check box draws its own disabled look";
}

TEST(CheckboxResolver, PressWinsOverHoverAndADisabledBoxShowsNoWash)
{
    const ResolvedCheckbox r = checkboxIn();
    // Just the alpha matters here, as a fully transparent layer shows no colour.
    EXPECT_EQ(r.restLayerColor.alpha(), 0);
    EXPECT_EQ(r.hoverLayerColor, checkboxToken(T::onSurface, 0.08));
    EXPECT_EQ(r.pressedLayerColor, checkboxToken(T::onSurface, 0.16));
    struct Case {
        bool enabled, hovered, pressed;
        QColor expected;
    };
    // The precedence is enabled first, then pressed, then hovered. Press without hover still gives
    // the press wash, and a disabled box gives the rest colour even with both flags set.
    const Case cases[] = {
            {true, false, false, r.restLayerColor}, {true, true, false, r.hoverLayerColor},
            {true, true, true, r.pressedLayerColor}, {true, false, true, r.pressedLayerColor},
            {false, true, true, r.restLayerColor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.enabled << c.hovered << c.pressed);
        EXPECT_EQ(r.layerColorFor(c.enabled, c.hovered, c.pressed), c.expected);
    }
    // Addresses are compared, not contents: boxFor hands out a reference to a member, so the
    // result is valid just as long as the ResolvedCheckbox it came from.
    EXPECT_EQ(&r.boxFor(true, true), &r.checkedBox);
    EXPECT_EQ(&r.boxFor(true, false), &r.uncheckedBox);
    // Once disabled, the checked flag no longer changes the box; the mark alone tells the two
    // apart.
    EXPECT_EQ(&r.boxFor(false, true), &r.disabledBox);
    EXPECT_EQ(&r.boxFor(false, false), &r.disabledBox);
}

TEST(CheckboxResolver, TheCallersStyleWinsWhereItIsSet)
{
    CoreCheckboxStyle style;
    // The values differ from the md defaults, 22 against 16, 11 against 8, radius 2 against 4 and
    // gap 3 against 8, so a default cannot pass for the caller's value.
    style.boxSize = 22;
    style.indeterminateWidth = 11;
    style.borderRadius = CoreBorderRadius{2, 2, 2, 2};
    // The icon style reaches further than the check: its colour also paints the mixed mark and its
    // size also applies to the disabled mark. The disabled colour has a field of its own, set
    // next.
    style.checkIconStyle = CoreIconStyle{.size = 18, .color = CoreColor::fromToken(T::error)};
    style.disabledCheckColor = CoreColor::fromToken(T::outline);
    style.disabledBackgroundColor = CoreColor::fromToken(T::surface);
    style.gapStyle = CoreGapStyle{.size = 3};
    style.labelStyle = CoreTextStyle{.color = CoreColor::fromToken(T::error)};
    ResolvedCheckbox r = checkboxIn(style);
    EXPECT_EQ(r.checkedBox.width, 22);
    EXPECT_EQ(r.mixedMarkWidth, 11);
    EXPECT_EQ(r.uncheckedBox.borderRadius, (CoreBorderRadius{2, 2, 2, 2}));
    EXPECT_EQ(r.focusOutline.borderRadius, (CoreBorderRadius{2, 2, 2, 2}));
    EXPECT_EQ(r.iconStyle.size, 18) << "the icon style's size stands in for the check size";
    EXPECT_EQ(r.iconColor, checkboxToken(T::error));
    EXPECT_EQ(r.mixedMarkColor, checkboxToken(T::error));
    EXPECT_EQ(r.disabledIconColor, checkboxToken(T::outline));
    EXPECT_EQ(r.disabledIconStyle.size, 18);
    EXPECT_EQ(r.gap, 3);
    EXPECT_EQ(r.labelStyle.color, checkboxToken(T::error));
    EXPECT_EQ(r.disabledLabelStyle.color, checkboxToken(T::error)) << "the caller's colour holds when disabled";
    EXPECT_EQ(r.labelStyle.fontSize, 14) << "the row's size stays under a colour-only style";
    // The style sets the disabled background alone, so the border must keep its default token:
    // fields are filled in one by one, not box by box.
    EXPECT_EQ(r.disabledBox.borderColor, CoreColor::fromToken(T::disabledOutline));

    // Three sources now compete for the mark's size: the md row's 10, checkSize 9 and the icon
    // style's 18, with the last one winning.
    style.checkSize = 9;
    r = checkboxIn(style);
    EXPECT_EQ(r.iconStyle.size, 18) << "the icon style's own size is merged last";
    // Clearing the size leaves the icon style present with its colour, so the merge has to look at
    // the field and not at the style as a whole. The size falls back to 9, not to the row's 10.
    style.checkIconStyle->size.reset();
    r = checkboxIn(style);
    EXPECT_EQ(r.iconStyle.size, 9);
}

TEST(CheckboxResolver, ReducedMotionChangesEverythingAtOnce)
{
    const ResolvedCheckbox calm = checkboxIn(std::nullopt, Size::md, 1, true);
    EXPECT_EQ(calm.duration, 0ms);
    EXPECT_EQ(calm.checkedBox.animationDuration, 0ms);
    EXPECT_EQ(calm.disabledBox.animationDuration, 0ms);
    // The same inputs without the flag give 300 ms, so the zeros above come from reduced motion.
    EXPECT_EQ(checkboxIn().duration, 300ms);
}

} // namespace
} // namespace varnel::vexa_kit
