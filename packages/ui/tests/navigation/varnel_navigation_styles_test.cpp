/*
 * Pins the sizes and colours that the side bar's style functions return, and the rule for tinting
 * its pictures. The styles hold colours that depend on the theme, so inDarkTheme resolves them in
 * the dark scheme before they are compared. The functions are called directly and their results
 * compared by value, with no scene involved.
 */
#include "ui/navigation/varnel_navigation_styles.h"

#include "ui/navigation/varnel_navigation_glyph.h"
#include "ui/theme/varnel_theme.h"

#include <gtest/gtest.h>

namespace varnel::ui {
namespace {

using vexa_core::CoreColor;
using vexa_core::CoreEdgeInsets;

// The optional must hold a colour. The result includes alpha, so expected values start with 0xFF.
QRgb inDarkTheme(const std::optional<CoreColor>& colour)
{
    return VarnelTheme::dark().colorScheme().resolve(*colour).value();
}

TEST(VarnelNavigationItemStyle, ExpandedAndCollapsedRowsFollowTheirTable)
{
    struct Row {
        bool collapsed;
        CoreEdgeInsets padding;
        double radius;
        double height;
    };
    // The collapsed padding centres the icon: 11 + 18 + 11 = 40, the same as the icon-only minimum
    // checked below.
    for (const Row& row : {Row{false, CoreEdgeInsets(10, 0, 8, 0), 8, 36}, Row{true, CoreEdgeInsets(11, 0, 11, 0), 10, 40}}) {
        SCOPED_TRACE(row.collapsed ? "collapsed" : "expanded");
        const vexa_core::CoreNavigationBarStyle style = varnelNavigationItemStyle(row.collapsed);
        EXPECT_EQ(style.itemPadding, row.padding);
        EXPECT_EQ(style.itemBorderRadius, vexa_core::CoreBorderRadius(row.radius, row.radius, row.radius, row.radius));
        EXPECT_EQ(style.itemMinHeight, row.height);
        // The icon-only minimums are the same for both forms; only the padding, radius and row
        // height depend on the collapsed flag here.
        EXPECT_EQ(style.iconOnlyMinHeight, 40);
        EXPECT_EQ(style.iconOnlyMinWidth, 40);
        EXPECT_EQ(style.labelGap, 10);
        EXPECT_EQ(style.iconStyle->size, 18);
        EXPECT_EQ(inDarkTheme(style.iconStyle->color), 0xFF90959Bu) << "on-surface-subtle";
        // Selecting a row changes its colours and raises the label's weight from 500 to 600, but
        // the icon and font sizes stay equal.
        EXPECT_EQ(style.selectedIconStyle->size, 18);
        EXPECT_EQ(inDarkTheme(style.selectedIconStyle->color), 0xFFF4F5F6u) << "on-surface";
        EXPECT_EQ(inDarkTheme(style.indicatorColor), 0xFF272B31u) << "surface-container";
        EXPECT_EQ(style.labelStyle->fontSize, 14);
        EXPECT_EQ(style.labelStyle->fontWeight, 500);
        EXPECT_EQ(style.labelStyle->lineHeight, 1.4);
        EXPECT_EQ(style.labelStyle->letterSpacing, -0.01);
        EXPECT_EQ(style.labelStyle->fontFamily, QStringLiteral("packages/ui/Pretendard"));
        EXPECT_EQ(inDarkTheme(style.labelStyle->color), 0xFF90959Bu);
        EXPECT_EQ(style.selectedLabelStyle->fontWeight, 600);
        EXPECT_EQ(style.selectedLabelStyle->fontSize, 14);
        EXPECT_EQ(inDarkTheme(style.selectedLabelStyle->color), 0xFFF4F5F6u);
    }
}

TEST(VarnelNavigationCountStyle, IsAnEighteenHighPillOnTheHighestContainer)
{
    const vexa_core::CoreBadgeStyle style = varnelNavigationCountStyle();
    EXPECT_EQ(inDarkTheme(style.backgroundColor), 0xFF3C4249u);
    EXPECT_EQ(inDarkTheme(style.foregroundColor), 0xFFB1B5BAu);
    EXPECT_EQ(style.padding, CoreEdgeInsets(4, 0, 4, 0));
    EXPECT_EQ(style.height, 18);
    EXPECT_EQ(style.textStyle->fontSize, 11);
    EXPECT_EQ(style.textStyle->fontWeight, 600);
}

TEST(VarnelNavigationTint, DrawsAsIsWithoutAnAmbientColourOrWhenItIsThePicturesOwn)
{
    using G = VarnelNavigationGlyph;
    const QColor bright = QColor::fromRgba(0xFFF4F5F6);
    const QColor subtle = QColor::fromRgba(0xFF90959B);
    struct Case {
        G glyph;
        std::optional<QColor> ambient;
        std::optional<QColor> tint;
    };
    // The first four cases cross two glyphs with two colours: house is already bright and globe
    // already subtle, so each is tinted only by the other's colour. The last two cover the ways of
    // having no ambient colour, an empty optional and an invalid QColor, and both must give no
    // tint.
    for (const Case& c : {Case{G::house, bright, std::nullopt}, Case{G::globe, bright, bright}, Case{G::globe, subtle, std::nullopt},
                          Case{G::house, subtle, subtle}, Case{G::users, std::nullopt, std::nullopt},
                          Case{G::zap, QColor(), std::nullopt}}) {
        SCOPED_TRACE(varnelNavigationArtworkName(c.glyph).toStdString());
        EXPECT_EQ(varnelNavigationTint(c.glyph, c.ambient), c.tint);
    }
    // The enumerator's camel case becomes a hyphenated file name.
    EXPECT_EQ(varnelNavigationArtworkSource(G::folderClosed), QStringLiteral("assets/navigation/folder-closed.svg"));
}

} // namespace
} // namespace varnel::ui
