/*
 * Checks card styles, the colour rows of card variants and the defaults of the basic style. The
 * recurring rule is that a value set to empty or zero differs from one left absent: the first
 * overrides in a merge, the second lets the other side through.
 */
#include "vexa_core/component/contracts/basic/core_basic_style.h"
#include "vexa_core/component/contracts/card/core_card_style.h"
#include "vexa_core/component/contracts/card/core_card_variant_style.h"

#include "vexa_core/color/core_color_tokens.h"

#include <gtest/gtest.h>

using namespace varnel::vexa_core;

TEST(CoreCardStyle, AnEmptyShadowListIsKeptApartFromAnAbsentOne)
{
    // An empty list says that there is no shadow, while an absent list leaves the choice to
    // whatever it is merged with.
    const CoreCardStyle noShadow{.boxShadow = CoreShadowLayers{}};
    EXPECT_NE(noShadow, CoreCardStyle{});
    // The hash has to take in whether the list is present, not just its layers, as both styles
    // have none.
    EXPECT_NE(qHash(noShadow), qHash(CoreCardStyle{}));
    const CoreShadowLayer layer{.blurRadius = 8, .inset = false, .offsetX = 0, .offsetY = 4, .opacity = 0.1, .spreadRadius = 0};
    // The empty list wins over a real layer, which lets a caller remove a default shadow.
    EXPECT_EQ(CoreCardStyle{.boxShadow = CoreShadowLayers{layer}}.merge(noShadow).boxShadow, CoreShadowLayers{});
    // The other style has no shadow list, so merging it must not wipe out the empty one.
    EXPECT_EQ(noShadow.merge(CoreCardStyle{.sizing = CoreCardSizing::expand}).boxShadow, CoreShadowLayers{});
}

TEST(CoreCardStyle, ElevationLevelsMapOntoTheContainerPresetsInOrder)
{
    // The two enums use different names for the same levels, low for soft and high for strong, so
    // each pair is spelled out.
    EXPECT_EQ(outlinedContainerElevation(CoreCardElevation::none), CoreOutlinedContainerElevation::none);
    EXPECT_EQ(outlinedContainerElevation(CoreCardElevation::low), CoreOutlinedContainerElevation::soft);
    EXPECT_EQ(outlinedContainerElevation(CoreCardElevation::medium), CoreOutlinedContainerElevation::medium);
    EXPECT_EQ(outlinedContainerElevation(CoreCardElevation::high), CoreOutlinedContainerElevation::strong);
}

TEST(CoreCardVariantStyle, RowsWithTheirFallbacks)
{
    using T = CoreColorTokens;
    const CoreCardVariantStyle& outlined = CoreCardVariantStyle::of(CoreCardVariant::outlined);
    EXPECT_EQ(outlined.backgroundColor, CoreColor::fromToken(T::surface));
    // Indexing an empty list would be undefined, so the size is asserted before the first fallback
    // is read.
    ASSERT_EQ(outlined.backgroundColor.fallbacks().size(), 1u);
    EXPECT_EQ(outlined.backgroundColor.fallbacks()[0], T::surfaceContainerLowest);
    EXPECT_EQ(outlined.borderColor.fallbacks()[0], T::outline);
    EXPECT_EQ(outlined.borderWidth, 1);
    const CoreCardVariantStyle& filled = CoreCardVariantStyle::of(CoreCardVariant::filled);
    // The filled variant has no border: a default colour together with a width of 0.
    EXPECT_EQ(filled.borderColor, CoreColor());
    EXPECT_EQ(filled.borderWidth, 0);
    EXPECT_EQ(filled.backgroundColor.fallbacks()[0], T::surface);
}

TEST(CoreBasicStyle, DefaultsAreDirectionAware)
{
    const CoreBasicStyle& defaults = CoreBasicStyle::defaults();
    // Directional insets follow the reading direction; the plain constructor would give fixed left
    // and right sides.
    EXPECT_EQ(defaults.padding, CoreEdgeInsets::directional(16, 14, 16, 14));
    EXPECT_EQ(defaults.leadingGapStyle, CoreGapStyle{.size = 12});
    EXPECT_EQ(defaults.titleGapStyle, CoreGapStyle{.size = 2});
    EXPECT_EQ(defaults.trailingGapStyle, CoreGapStyle{.size = 4});
    // The caller's crossSize joins the default size of 2 instead of replacing the whole gap style.
    EXPECT_EQ(defaults.merge(CoreBasicStyle{.titleGapStyle = CoreGapStyle{.crossSize = 1}}).titleGapStyle,
              (CoreGapStyle{.size = 2, .crossSize = 1}));
}
