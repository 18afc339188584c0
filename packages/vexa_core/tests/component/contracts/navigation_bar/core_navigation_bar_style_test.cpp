/*
 * Fixes the navigation bar's rules for choosing defaults and the way its styles combine. The mode
 * and the glass flag together decide which labels show and how the selection is marked, while the
 * mode alone decides where tooltips go. The styles for the whole bar, for one mode and for the
 * indicator are separate records, each passed to the shared value-semantics helper with a partner
 * that differs. The last tests hold enum positions and the defaults of an entry. No test depends
 * on state left by another.
 */
#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/contracts/navigation_bar/core_navigation_alignment.h"
#include "vexa_core/component/contracts/navigation_bar/core_navigation_bar_indicator_style.h"
#include "vexa_core/component/contracts/navigation_bar/core_navigation_bar_item.h"
#include "vexa_core/component/contracts/navigation_bar/core_navigation_bar_mode.h"
#include "vexa_core/component/contracts/navigation_bar/core_navigation_bar_mode_style.h"
#include "vexa_core/component/contracts/navigation_bar/core_navigation_bar_style.h"
#include "vexa_core/component/contracts/navigation_bar/core_navigation_bar_variant.h"
#include "vexa_core/component/contracts/navigation_bar/core_navigation_compact.h"
#include "vexa_core/component/contracts/navigation_bar/core_navigation_overflow.h"
#include "vexa_core/component/contracts/navigation_bar/core_navigation_selection_mark.h"
#include "vexa_core/tests/component/style_record_checks.h"

#include <gtest/gtest.h>

using namespace varnel::vexa_core;
using varnel::vexa_core::style_checks::expectValueSemantics;
using Mode = CoreNavigationBarMode;
using Position = CoreNavigationLabelPosition;

namespace {

// Shortens the expected values below, where a token's colour appears many times.
CoreColor token(const CoreColorToken& name)
{
    return CoreColor::fromToken(name);
}

} // namespace

TEST(CoreNavigationBarMode, DefaultsPerModeAndGlass)
{
    struct Row {
        Mode mode;
        bool glass;
        CoreNavigationLabelMode labels;
        CoreNavigationSelectionIndicator indicator;
    };
    // Glass changes two things: rail and sidebar switch from a filled indicator to a coloured one,
    // and the rail alone loses its labels. The bar has the same defaults with and without glass,
    // and its two rows guard that.
    const Row rows[] = {
            {Mode::bar, false, CoreNavigationLabelMode::all, CoreNavigationSelectionIndicator::color},
            {Mode::rail, false, CoreNavigationLabelMode::all, CoreNavigationSelectionIndicator::fill},
            {Mode::sidebar, false, CoreNavigationLabelMode::all, CoreNavigationSelectionIndicator::fill},
            {Mode::bar, true, CoreNavigationLabelMode::all, CoreNavigationSelectionIndicator::color},
            {Mode::rail, true, CoreNavigationLabelMode::none, CoreNavigationSelectionIndicator::color},
            {Mode::sidebar, true, CoreNavigationLabelMode::all, CoreNavigationSelectionIndicator::color},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << toString(row.mode).toStdString() << " glass " << row.glass);
        EXPECT_EQ(defaultLabelModeFor(row.mode, row.glass), row.labels);
        EXPECT_EQ(defaultIndicatorFor(row.mode, row.glass), row.indicator);
    }
    // Tooltips open above a bar and to the right of the two vertical modes; glass is not an input
    // here.
    EXPECT_EQ(tooltipPosition(Mode::bar), CoreTooltipPosition::top);
    EXPECT_EQ(tooltipPosition(Mode::rail), CoreTooltipPosition::right);
    EXPECT_EQ(tooltipPosition(Mode::sidebar), CoreTooltipPosition::right);
}

TEST(CoreNavigationSelectionMark, DotOnlyAboveOrBelowTheIcon)
{
    for (Position position : {Position::bottom, Position::top, Position::end, Position::start}) {
        SCOPED_TRACE(toString(position).toStdString());
        EXPECT_FALSE(marksAt(CoreNavigationSelectionMark::none, position));
        // The dot shows only when the label is above or below the icon. With a label at the start
        // or end, asking for a dot gives none, so a caller must check the position as well as the
        // chosen mark.
        EXPECT_EQ(marksAt(CoreNavigationSelectionMark::dot, position),
                  position == Position::top || position == Position::bottom);
    }
}

TEST(CoreNavigationBarStyle, DefaultLabelStyles)
{
    // The three defaults share the labelSmall role. The section label has weight 600 and the two
    // selected ones 700, so a disabled selected label differs from an enabled one by colour alone
    // and its text keeps the same width.
    EXPECT_EQ(CoreNavigationBarStyle::defaultSectionLabelTextStyle(),
              (CoreTextStyle{.role = CoreTextStyleToken::labelSmall, .fontWeight = 600,
                             .color = token(CoreColorTokens::onSurfaceSubtle)}));
    EXPECT_EQ(CoreNavigationBarStyle::defaultSelectedLabelTextStyle(),
              (CoreTextStyle{.role = CoreTextStyleToken::labelSmall, .fontWeight = 700,
                             .color = token(CoreColorTokens::onSurface)}));
    EXPECT_EQ(CoreNavigationBarStyle::defaultDisabledSelectedLabelTextStyle(),
              (CoreTextStyle{.role = CoreTextStyleToken::labelSmall, .fontWeight = 700,
                             .color = token(CoreColorTokens::disabledContent)}));
}

TEST(CoreNavigationBarStyle, NestedRecordsMergeAndValueRowsCompareEveryField)
{
    const CoreNavigationBarStyle bar{.itemSpacing = 4,
                                     .badgeStyle = CoreBadgeStyle{.dotSize = 6},
                                     .compactScale = 0.86};
    // The overlay touches the badge and the clickable style. The badge ends up with the dot size
    // of 6 from the bar and the colour from the overlay, the clickable style is taken whole
    // because the bar has none, and the compact scale passes through.
    const CoreNavigationBarStyle merged = bar.merge(CoreNavigationBarStyle{
            .itemClickableStyle = CoreClickableStyle{.pressedScale = 0.96},
            .badgeStyle = CoreBadgeStyle{.backgroundColor = token(CoreColorTokens::primary)}});
    EXPECT_EQ(merged.badgeStyle, (CoreBadgeStyle{.backgroundColor = token(CoreColorTokens::primary), .dotSize = 6}));
    EXPECT_EQ(merged.itemClickableStyle, (CoreClickableStyle{.pressedScale = 0.96}));
    EXPECT_EQ(merged.compactScale, 0.86);
    expectValueSemantics("CoreNavigationBarStyle", merged, bar);

    const CoreNavigationBarModeStyle rail{.itemSpacing = 4, .itemMinHeight = 56};
    // The partner lacks just the minimum height, so equality has to tell an unset field from one
    // set to 56.
    expectValueSemantics("CoreNavigationBarModeStyle", rail, CoreNavigationBarModeStyle{.itemSpacing = 4});
    const CoreNavigationBarIndicatorStyle fill{
            .color = token(CoreColorTokens::secondaryContainer),
            .selectedLabelStyle = CoreTextStyle{.color = token(CoreColorTokens::primary)},
            .stateLayer = CoreStateLayer{.hover = 0.04, .focus = 0.08, .pressed = 0.12}};
    CoreNavigationBarIndicatorStyle transparent = fill;
    // The colour is set to zero rather than removed, so the two indicators differ in this one
    // value while the nested label style and state layer stay equal.
    transparent.color = CoreColor(0x00000000);
    expectValueSemantics("CoreNavigationBarIndicatorStyle", fill, transparent);
}

TEST(CoreNavigationEnums, KeepTheirIndexPositions)
{
    // These numbers follow from the order in which the enumerators are declared, so a new one
    // placed before any of them breaks the check.
    EXPECT_EQ(int(CoreNavigationAlignment::center), 1);
    EXPECT_EQ(int(CoreNavigationOverflow::ellipsis), 1);
    EXPECT_EQ(toString(CoreNavigationAlignment::center), "CoreNavigationAlignment.center");
    EXPECT_EQ(toString(CoreNavigationOverflow::ellipsis), "CoreNavigationOverflow.ellipsis");
    EXPECT_EQ(toString(CoreNavigationCompact::onScroll), "CoreNavigationCompact.onScroll");
    EXPECT_EQ(toString(CoreNavigationBarVariant::standard), "CoreNavigationBarVariant.standard");
    EXPECT_EQ(int(CoreNavigationItemKind::spacer), 3);
    EXPECT_EQ(int(Position::start), 3);

    const CoreNavigationBarItem<QString> heading{.label = QStringLiteral("프로젝트"), .kind = CoreNavigationItemKind::section};
    // A section heading may leave its icon out; the field is optional, so code that draws entries
    // has to test it before use.
    EXPECT_FALSE(heading.icon.has_value());
    // An entry that names no kind counts as an ordinary item.
    EXPECT_EQ(CoreNavigationBarItem<QString>{}.kind, CoreNavigationItemKind::item);
}
