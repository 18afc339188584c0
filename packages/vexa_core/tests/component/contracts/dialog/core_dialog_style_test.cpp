/*
 * Shows how a screen adapts the shared dialog style, and how copyWith differs from the style
 * chain. Both let set fields win, but copyWith swaps a nested record whole, while the chain merges
 * it field by field. A screen's style is therefore laid over the shared one again when resolved.
 */
#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/contracts/dialog/core_dialog_style.h"
#include "vexa_core/component/core_style.h"
#include "vexa_core/tests/component/style_record_checks.h"

#include <gtest/gtest.h>

using namespace varnel::vexa_core;
using varnel::vexa_core::style_checks::expectValueSemantics;

TEST(CoreDialogStyle, AScreensStyleOverTheEmptyBaseKeepsTheSharedOnes)
{
    const CoreDialogStyle shared{.panelBorderRadius = CoreBorderRadius{12, 12, 12, 12},
                                 .sectionGapStyle = CoreGapStyle{.size = 12},
                                 .titleStyle = CoreTextStyle{.role = CoreTextStyleToken::labelLarge}};
    const CoreDialogStyle screen = shared.copyWith({.panelMaxWidth = 520,
                                                    .barrierOpacity = 0.4,
                                                    .titleStyle = CoreTextStyle{.fontWeight = 600}});
    // The empty optional in the middle is skipped. The screen's title style has lost its role
    // through copyWith, and the chain brings labelLarge back from shared.
    const CoreDialogStyle resolved = resolveStyleChain(CoreDialogStyle{}, {shared, std::nullopt, screen});
    EXPECT_EQ(resolved.panelMaxWidth, 520);
    EXPECT_EQ(resolved.barrierOpacity, 0.4);
    EXPECT_EQ(resolved.sectionGapStyle, (CoreGapStyle{.size = 12}));
    EXPECT_EQ(resolved.titleStyle, (CoreTextStyle{.role = CoreTextStyleToken::labelLarge, .fontWeight = 600}))
            << "text styles merge in the chain";
    EXPECT_EQ(screen.titleStyle, (CoreTextStyle{.fontWeight = 600})) << "copyWith replaces a nested record";

    const CoreShadowLayer layer{.blurRadius = 32, .inset = false, .offsetX = 0, .offsetY = 12, .opacity = 0.2, .spreadRadius = 0};
    const CoreDialogStyle shadowed = screen.copyWith({.panelBoxShadow = CoreShadowLayers{layer}});
    // An explicitly empty shadow list is compared with a list of one layer.
    expectValueSemantics("CoreDialogStyle", shadowed, screen.copyWith({.panelBoxShadow = CoreShadowLayers{}}));
}
