/*
 * Pins how outlined container styles combine, compare and choose their shadows. The background
 * gradient and its clear flag travel as a pair: a merged record that sets either one decides both,
 * while a record that sets neither leaves the receiver's pair alone. Shadow layers come from the
 * explicit list if there is one and from the elevation preset otherwise.
 */
#include "vexa_core/component/contracts/outlined_container/core_outlined_container_style.h"

#include "vexa_core/color/core_color_tokens.h"

#include <gtest/gtest.h>

using namespace varnel::vexa_core;

namespace {

const CoreGradient gradient{.type = CoreGradientType::linear,
                            .colors = {CoreColor(0xFF102030), CoreColor(0xFF405060)},
                            .stops = {0, 1},
                            .begin = {-1, 0},
                            .end = {1, 0}};
const CoreGradient otherGradient{.type = CoreGradientType::radial, .colors = {CoreColor(0xFF000000)}, .stops = {0}};
const CoreColor fill(0xFFAABBCC);

} // namespace

TEST(CoreOutlinedContainerStyle, SolidFillClearsTheGradientUntilALaterRecordBringsOneBack)
{
    const CoreOutlinedContainerStyle withGradient{.backgroundGradient = gradient, .borderWidth = 2};
    // A plain unset gradient could not remove an inherited one in a merge, so the solid fill has
    // to carry the flag as well as the colour.
    const CoreOutlinedContainerStyle solid = CoreOutlinedContainerStyle{}.withSolidFill(fill);
    EXPECT_EQ(solid, (CoreOutlinedContainerStyle{.backgroundColor = fill, .clearBackgroundGradient = true}));

    const CoreOutlinedContainerStyle flattened = withGradient.merge(solid);
    EXPECT_EQ(flattened.backgroundColor, fill);
    EXPECT_EQ(flattened.backgroundGradient, std::nullopt);
    EXPECT_TRUE(flattened.clearBackgroundGradient);
    EXPECT_EQ(flattened.borderWidth, 2) << "the other fields still merge as usual";

    // The incoming gradient lowers the flag again; the fill stays because the new record sets no
    // background colour.
    const CoreOutlinedContainerStyle restored = flattened.merge(CoreOutlinedContainerStyle{.backgroundGradient = otherGradient});
    EXPECT_EQ(restored.backgroundGradient, otherGradient);
    EXPECT_FALSE(restored.clearBackgroundGradient);
    EXPECT_EQ(restored.backgroundColor, fill);
}

TEST(CoreOutlinedContainerStyle, ARecordWithNeitherGradientNorFlagKeepsTheReceiversPair)
{
    const CoreOutlinedContainerStyle cleared{.clearBackgroundGradient = true};
    EXPECT_TRUE(cleared.merge(CoreOutlinedContainerStyle{.width = 10}).clearBackgroundGradient);
    const CoreOutlinedContainerStyle filled{.backgroundGradient = gradient};
    EXPECT_EQ(filled.merge(CoreOutlinedContainerStyle{.width = 10}).backgroundGradient, gradient);
    // Later entries win, so the flag in the second record drops the gradient of the first, and the
    // empty third entry changes nothing.
    EXPECT_EQ(resolveStyleChain(CoreOutlinedContainerStyle{}, {filled, cleared, std::nullopt}).backgroundGradient,
              std::nullopt);
}

TEST(CoreOutlinedContainerStyle, CopyWithTouchesTheGradientOnlyThroughATrueFlag)
{
    // Gradient and raised flag are set together here on purpose: an empty copyWith must return the
    // pair as it stands, without applying the flag.
    const CoreOutlinedContainerStyle style{.backgroundGradient = gradient, .clearBackgroundGradient = true, .height = 4};
    EXPECT_EQ(style.copyWith({}), style);
    // A false flag is stored but removes nothing, so the gradient remains and height 4 is carried
    // over.
    const CoreOutlinedContainerStyle kept = style.copyWith({.clearBackgroundGradient = false, .width = 30});
    EXPECT_EQ(kept.backgroundGradient, gradient);
    EXPECT_FALSE(kept.clearBackgroundGradient);
    EXPECT_EQ(kept.width, 30);
    EXPECT_EQ(kept.height, 4);
    EXPECT_EQ(style.copyWith({.clearBackgroundGradient = true}).backgroundGradient, std::nullopt);
}

TEST(CoreOutlinedContainerStyle, RecordsDifferingOnlyInTheFlagAreUnequal)
{
    const CoreOutlinedContainerStyle plain{.backgroundColor = fill};
    const CoreOutlinedContainerStyle flagged{.backgroundColor = fill, .clearBackgroundGradient = true};
    EXPECT_NE(plain, flagged);
    // Unequal values may share a hash in general; this check makes sure the flag takes part in it.
    EXPECT_NE(qHash(plain), qHash(flagged));
}

TEST(CoreOutlinedContainerStyle, ExplicitLayersReplaceTheElevationPresetEvenWhenEmpty)
{
    // An empty list is a set value meaning no layers, so it beats the strong preset, whereas
    // nullopt leaves the choice to someone else.
    EXPECT_EQ((CoreOutlinedContainerStyle{.elevation = CoreOutlinedContainerElevation::strong,
                                          .boxShadow = CoreShadowLayers{}}
                       .shadowLayers()),
              CoreShadowLayers{});
    EXPECT_EQ(CoreOutlinedContainerStyle{}.shadowLayers(), std::nullopt) << "the surface geometry's default applies";
    // The none preset yields nullopt just like an unset elevation, not an empty list.
    EXPECT_EQ(CoreOutlinedContainerStyle{.elevation = CoreOutlinedContainerElevation::none}.shadowLayers(), std::nullopt);

    const auto soft = CoreOutlinedContainerStyle{.elevation = CoreOutlinedContainerElevation::soft}.shadowLayers();
    ASSERT_TRUE(soft);
    // Layer order is part of the comparison: the wider blur of 4 comes before the blur of 2.
    EXPECT_EQ(*soft,
              (CoreShadowLayers{{.blurRadius = 4, .inset = false, .offsetX = 0, .offsetY = 2, .opacity = 0.05, .spreadRadius = -1},
                                {.blurRadius = 2, .inset = false, .offsetX = 0, .offsetY = 1, .opacity = 0.03, .spreadRadius = 0}}));
    EXPECT_EQ(elevationShadowLayers(CoreOutlinedContainerElevation::strong),
              (CoreShadowLayers{{.blurRadius = 40, .inset = false, .offsetX = 0, .offsetY = 16, .opacity = 0.125, .spreadRadius = 0}}));
}

TEST(CoreOutlinedContainerStyle, EnumerationsKeepTheirOrder)
{
    // Inserting or reordering enumerators shifts these numbers, even if the names still print
    // correctly.
    EXPECT_EQ(int(CoreOutlinedContainerBorderStyle::none), 3);
    EXPECT_EQ(toString(CoreOutlinedContainerBorderStyle::dotted), "CoreOutlinedContainerBorderStyle.dotted");
    EXPECT_EQ(int(CoreClipBehavior::antiAlias), 2);
    EXPECT_EQ(toString(CoreOutlinedContainerElevation::medium), "CoreOutlinedContainerElevation.medium");
}
