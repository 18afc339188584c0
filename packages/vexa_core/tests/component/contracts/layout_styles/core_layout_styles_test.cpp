/*
 * Groups small checks for the layout components, whose styles range from records with no fields to
 * ones with nested text styles. They follow the same merge rule: a set field of the later style
 * wins and an unset one lets the earlier value through. Default scrollbar colours and a few enum
 * values are pinned as well.
 */
#include "vexa_core/component/contracts/divider/core_divider_orientation.h"
#include "vexa_core/component/contracts/divider/core_divider_style.h"
#include "vexa_core/component/contracts/listing/core_listing_style.h"
#include "vexa_core/component/contracts/resizable/core_resizable_style.h"
#include "vexa_core/component/contracts/scroll_area/core_scroll_area_direction.h"
#include "vexa_core/component/contracts/scroll_area/core_scroll_area_style.h"
#include "vexa_core/component/contracts/scroll_view_interceptor/core_scroll_view_interceptor_style.h"
#include "vexa_core/component/contracts/scrollbar/core_scrollbar_style.h"
#include "vexa_core/component/contracts/selectable_text/core_selectable_text_style.h"
#include "vexa_core/component/contracts/stacks/core_stacks_style.h"
#include "vexa_core/component/contracts/table/core_table_style.h"

#include "vexa_core/color/core_color_tokens.h"

#include <gtest/gtest.h>

using namespace varnel::vexa_core;

namespace {

// Instantiating this for a type also proves at compile time that it offers merge, equality, a hash
// and a place in the style chain, so generic code can treat it like the styles that have fields.
template <class T>
void expectFieldless()
{
    EXPECT_EQ(T{}.merge(T{}), T{});
    // An empty optional between two records must be accepted and change nothing.
    EXPECT_EQ(resolveStyleChain(T{}, {T{}, std::nullopt, T{}}), T{});
    EXPECT_EQ(qHash(T{}), qHash(T{}.merge(T{})));
}

} // namespace

TEST(CoreLayoutStyles, RecordsWithoutFieldsMergeToEqualRecords)
{
    expectFieldless<CoreResizableStyle>();
    expectFieldless<CoreListingStyle>();
    expectFieldless<CoreScrollViewInterceptorStyle>();
    expectFieldless<CoreScrollAreaStyle>();
}

TEST(CoreLayoutStyles, StacksTakeTheirOwnParametersLast)
{
    const CoreStacksStyle fromParameters{.alignment = CoreAlignment{0, 0}, .fit = CoreStackFit::expand};
    // The component's own parameters come last, so the centre alignment 0,0 beats -1,-1. Their
    // unset clip behaviour leaves the earlier none in place.
    const CoreStacksStyle resolved = resolveStyleChain(
            CoreStacksStyle{}, {CoreStacksStyle{.alignment = CoreAlignment{-1, -1}, .clipBehavior = CoreClipBehavior::none},
                                fromParameters});
    EXPECT_EQ(resolved, (CoreStacksStyle{.alignment = CoreAlignment{0, 0}, .fit = CoreStackFit::expand,
                                         .clipBehavior = CoreClipBehavior::none}));
    EXPECT_EQ(toString(CoreStackFit::passthrough), "CoreStackFit.passthrough");
}

TEST(CoreLayoutStyles, TableTextStylesNestWhileWidthsReplace)
{
    const CoreTableStyle base{.dividerWidth = 1, .headerTextStyle = CoreTextStyle{.role = CoreTextStyleToken::labelMedium}};
    const CoreTableStyle merged = base.merge(CoreTableStyle{.dividerWidth = 0, .borderWidth = 0.5,
                                                            .headerTextStyle = CoreTextStyle{.fontWeight = 600}});
    // Zero is a real value here: it replaces the width of 1 instead of being taken as unset.
    EXPECT_EQ(merged.dividerWidth, 0);
    EXPECT_EQ(merged.borderWidth, 0.5);
    // The nested text style keeps the role of the base and gains the weight of the overlay.
    EXPECT_EQ(merged.headerTextStyle, (CoreTextStyle{.role = CoreTextStyleToken::labelMedium, .fontWeight = 600}));
}

TEST(CoreLayoutStyles, ScrollAreaThumbIsFainterWithAnOutlineFallback)
{
    const CoreScrollbarStyle& style = CoreScrollbarStyle::scrollAreaDefaults();
    EXPECT_EQ(style.thumbColor, CoreColor::fromToken(CoreColorTokens::onSurface, 0.25));
    // ASSERT stops the test before the first fallback is read from a list that could be empty. The
    // comparison above names no fallback, so outline is checked separately.
    ASSERT_EQ(style.thumbColor->fallbacks().size(), 1u);
    EXPECT_EQ(style.thumbColor->fallbacks()[0], CoreColorTokens::outline);
    EXPECT_EQ(int(CoreScrollAreaDirection::horizontal), 1);
    EXPECT_EQ(toString(CoreDividerOrientation::vertical), "CoreDividerOrientation.vertical");
}
