/*
 * Checks the text field style used while a tree row is renamed, and the merging of tree styles.
 * The field style is derived from the row's own text style, so the edited text keeps its font
 * while its colour changes.
 */
#include "vexa_core/component/contracts/tree/core_tree_style.h"
#include "vexa_core/component/contracts/tree/tree_rename.h"

#include "vexa_core/color/core_color_tokens.h"

#include <gtest/gtest.h>

using namespace varnel::vexa_core;

TEST(CoreTreeRenameRules, FieldStyleKeepsTheRowTextAndRecoloursIt)
{
    const CoreTextStyle row{.role = CoreTextStyleToken::codeSm, .fontSize = 13, .fontWeight = 500,
                            .color = CoreColor::fromToken(CoreColorTokens::onSurfaceVariant)};
    // Role, size 13 and weight 500 pass through from the row. The colour moves from
    // onSurfaceVariant to onSurface, and the radius, minimum height and padding come from the rule
    // itself.
    const CoreTextFieldStyle field = CoreTreeRenameRules::fieldStyle(row);
    EXPECT_EQ(field, (CoreTextFieldStyle{.borderRadius = CoreBorderRadius{6, 6, 6, 6},
                                         .minHeight = 24,
                                         .padding = CoreEdgeInsets(4, 0, 4, 0),
                                         .textStyle = CoreTextStyle{.role = CoreTextStyleToken::codeSm,
                                                                    .fontSize = 13,
                                                                    .fontWeight = 500,
                                                                    .color = CoreColor::fromToken(CoreColorTokens::onSurface)}}));
}

TEST(CoreTreeStyle, RowFieldsMergeAndLabelStylesNest)
{
    // The two sides share labelStyle alone, so its role and weight combine while indent and rowGap
    // are each taken from the side that sets them.
    const CoreTreeStyle merged = CoreTreeStyle{.indent = 18, .labelStyle = CoreTextStyle{.role = CoreTextStyleToken::codeSm}}.merge(
            CoreTreeStyle{.rowGap = 2, .labelStyle = CoreTextStyle{.fontWeight = 600}});
    EXPECT_EQ(merged, (CoreTreeStyle{.rowGap = 2, .indent = 18,
                                     .labelStyle = CoreTextStyle{.role = CoreTextStyleToken::codeSm, .fontWeight = 600}}));
}
