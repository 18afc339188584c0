// The tree's style: the defaults every row reads, a caller's style over them, scaling, reduced motion,
// and the rename editor's field from the label style.

#include "vexa_kit/testing/preset_themes.h"
#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/convert/core_text_style_to_toolkit.h"
#include "vexa_kit/tree/tree_resolver.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/contracts/text_field/core_text_field_style.h"
#include "vexa_core/component/contracts/tree/tree_rename.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using namespace vexa_core;
using namespace std::chrono_literals;

// Expected colours are resolved through the theme's own colour scheme, so the tests check which
// token and opacity a field uses and do not depend on the preset's actual colours.
QColor treeTestToken(const ThemeData& theme, const CoreColorToken& token, double opacity = 1)
{
    return CoreColorToToolkit::toValue(theme.colorScheme().resolve(CoreColor::fromToken(token, opacity)));
}

// Passing no style at all shows the values a row falls back on, at the preset's own scaling and
// with motion left on.
TEST(TreeResolver, DefaultsWithoutAStyle)
{
    const ThemeData& theme = presetLightTheme();
    const ResolvedTree r = resolveTree(theme, false, std::nullopt);
    EXPECT_EQ(r.indent, 18);
    EXPECT_EQ(r.padding, QMarginsF(6, 0, 6, 0));
    EXPECT_EQ(r.rowHeight, 28);
    EXPECT_EQ(r.rowGap, 0);
    EXPECT_EQ(r.radius, 6);
    EXPECT_EQ(r.chevronSlot, 12);
    EXPECT_EQ(r.gap, 6);
    EXPECT_EQ(r.trailingGap, 6);
    EXPECT_EQ(r.motionDuration, 150ms);
    // Turns are fractions of a full circle, so 0.25 is 90 degrees.
    EXPECT_EQ(r.expandedTurns, 0.25);
    EXPECT_EQ(r.pressedScale, 1) << "rows do not shrink when pressed";
    EXPECT_EQ(r.branchIconStyle, (TreeIconTheme{14, treeTestToken(theme, CoreColorTokens::onSurfaceVariant)}));
    EXPECT_EQ(r.leafIconStyle, (TreeIconTheme{14, treeTestToken(theme, CoreColorTokens::onSurfaceSubtle)}));
    EXPECT_EQ(r.chevronIconStyle, (TreeIconTheme{12, treeTestToken(theme, CoreColorTokens::onSurfaceSubtle)}));
    EXPECT_EQ(r.selectedColor, treeTestToken(theme, CoreColorTokens::surfaceContainerHigh));
    EXPECT_EQ(r.dropHighlightColor, treeTestToken(theme, CoreColorTokens::primary, 0.1));
    EXPECT_EQ(r.accentColor, treeTestToken(theme, CoreColorTokens::primary));
    EXPECT_FALSE(r.hoverColor) << "no hover background unless the style gives one";
    EXPECT_EQ(r.proxySurfaceColor, treeTestToken(theme, CoreColorTokens::surface));
    // setAlphaF() replaces the token's alpha instead of multiplying it, so the expected shadow has
    // an opacity of 0.2 whatever the token carries.
    QColor shadow = treeTestToken(theme, CoreColorTokens::shadow);
    shadow.setAlphaF(0.2f);
    EXPECT_EQ(r.proxyShadow, (ToolkitBoxShadow{.color = shadow, .offset = {}, .spreadRadius = 0, .blurRadius = 8, .inset = false}));
    EXPECT_EQ(r.labelStyle.color, treeTestToken(theme, CoreColorTokens::onSurfaceVariant));
    EXPECT_EQ(r.selectedLabelStyle.color, treeTestToken(theme, CoreColorTokens::onSurface));
    // Size and family are compared one by one because the label's colour comes from a different
    // token, checked above.
    const ToolkitTextStyle codeSm = CoreTextStyleToToolkit::toValue(CoreTextStyle{.role = CoreTextStyleToken::codeSm}, theme);
    EXPECT_EQ(r.labelStyle.fontSize, codeSm.fontSize);
    EXPECT_EQ(r.labelStyle.fontFamily, codeSm.fontFamily);
    ASSERT_TRUE(r.renameFieldStyle);
    // The rename field is built from the core text style, role and colour together, so the
    // expected value goes through the same rule and not through the resolved toolkit style.
    EXPECT_EQ(*r.renameFieldStyle,
              CoreTreeRenameRules::fieldStyle(CoreTextStyle{.role = CoreTextStyleToken::codeSm,
                                                            .color = CoreColor::fromToken(CoreColorTokens::onSurfaceVariant)}));
}

// A scaling of 2 tells scaled values from unscaled ones: indent 10 becomes 20, row height 22
// becomes 44, and padding 2, 1, 3, 1 becomes 4, 2, 6, 2.
TEST(TreeResolver, CallerStyleScalingAndReducedMotion)
{
    const ThemeData theme = presetLightTheme().copyWith({.scaling = 2});
    CoreTreeStyle style;
    style.indent = 10;
    style.rowHeight = 22;
    style.rowGap = 4;
    style.rowPadding = CoreEdgeInsets(2, 1, 3, 1);
    style.hoverRowColor = CoreColor::fromToken(CoreColorTokens::onSurface, 0.05);
    style.selectedRowColor = CoreColor::fromToken(CoreColorTokens::primary);
    // Just the weight is given here, so the label's colour must still come from the defaults; this
    // tells merging a style from replacing it.
    style.labelStyle = CoreTextStyle{.fontWeight = 600};
    style.selectedLabelStyle = CoreTextStyle{.color = CoreColor::fromToken(CoreColorTokens::primary)};
    const ResolvedTree r = resolveTree(theme, true, style);
    EXPECT_EQ(r.indent, 20);
    EXPECT_EQ(r.rowHeight, 44);
    EXPECT_EQ(r.rowGap, 8);
    EXPECT_EQ(r.padding, QMarginsF(4, 2, 6, 2));
    // The style sets neither radius nor chevron slot, so these are the defaults of 6 and 12
    // doubled: scaling reaches fallback values too.
    EXPECT_EQ(r.radius, 12);
    EXPECT_EQ(r.chevronSlot, 24);
    EXPECT_EQ(r.chevronIconStyle.size, 12) << "icon sizes stay unscaled";
    EXPECT_EQ(r.motionDuration, 0ms) << "reduced motion silences the chevron's turn";
    // The 0.05 opacity given with the token has to survive resolving; a lost opacity would paint a
    // solid hover background.
    EXPECT_EQ(r.hoverColor, treeTestToken(theme, CoreColorTokens::onSurface, 0.05));
    EXPECT_EQ(r.selectedColor, treeTestToken(theme, CoreColorTokens::primary));
    EXPECT_EQ(r.labelStyle.fontWeight, 600);
    EXPECT_EQ(r.labelStyle.color, treeTestToken(theme, CoreColorTokens::onSurfaceVariant)) << "the base colour stays";
    EXPECT_EQ(r.selectedLabelStyle.color, treeTestToken(theme, CoreColorTokens::primary)) << "the given colour wins";
}

} // namespace
} // namespace varnel::vexa_kit
