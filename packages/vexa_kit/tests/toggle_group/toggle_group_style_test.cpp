// The toggle group's and filter's resolvers: the size rows and their fallback, the disabled colours
// that win over a caller's, the hover wash and shadows only when enabled, the semi-bold selected
// label, and the filter's one-for-one options.

#include "vexa_kit/convert/core_text_style_to_toolkit.h"
#include "vexa_kit/surface/surface_token_colour.h"
#include "vexa_kit/testing/preset_themes.h"
#include "vexa_kit/toggle_group/filter_style.h"
#include "vexa_kit/toggle_group/toggle_group_style.h"

#include "vexa_core/color/core_color_tokens.h"

#include <QVariantMap>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using namespace vexa_core;
using T = CoreColorTokens;

QColor groupToken(const CoreColorToken& token)
{
    return surfaceTokenColour(presetLightTheme(), token);
}

// Takes the size through the same converter as real text styles, so expectations follow the theme
// instead of repeating its numbers. The fallback of -1 matches no real font size, so a role
// without one fails the comparison rather than passing unnoticed.
double groupRoleSize(const CoreTextStyleToken& role)
{
    return CoreTextStyleToToolkit::toValue(CoreTextStyle{.role = role}, presetLightTheme()).fontSize.value_or(-1);
}

// Fixes the theme to the light preset and leaves the second argument false; the hover test passes
// true there and gets a duration of 0. No style means that the caller overrides nothing.
ResolvedToggleGroup groupAt(CoreComponentSize size, bool enabled = true,
                            const std::optional<CoreToggleGroupStyle>& style = std::nullopt)
{
    return resolveToggleGroup(presetLightTheme(), false, enabled, size, style);
}

TEST(ToggleGroupResolver, SmHasItsOwnRowAndEveryOtherSizeTakesTheMdRow)
{
    // The lengths in the table are unscaled, so they hold only at a scaling of 1.
    ASSERT_EQ(presetLightTheme().scaling(), 1);
    // If both roles had the same size, the label checks could not tell the sm row from the md row.
    ASSERT_NE(groupRoleSize(CoreTextStyleToken::labelMedium), groupRoleSize(CoreTextStyleToken::labelLarge));
    struct Case {
        CoreComponentSize size;
        double item, padding, radius;
        const CoreTextStyleToken* role;
    };
    const Case cases[] = {
            {CoreComponentSize::sm, 26, 3, 8, &CoreTextStyleToken::labelMedium},
            {CoreComponentSize::md, 32, 4, 10, &CoreTextStyleToken::labelLarge},
            {CoreComponentSize::xs, 32, 4, 10, &CoreTextStyleToken::labelLarge},
            {CoreComponentSize::lg, 32, 4, 10, &CoreTextStyleToken::labelLarge},
            {CoreComponentSize::xl, 32, 4, 10, &CoreTextStyleToken::labelLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toString(c.size).toStdString());
        // Being disabled may change colours but not geometry, so both states are held to the same
        // numbers.
        for (const bool enabled : {true, false}) {
            const ResolvedToggleGroup r = groupAt(c.size, enabled);
            EXPECT_EQ(r.itemHeight, c.item);
            // The minimum width equals the height, so an option with little content is still at
            // least square.
            EXPECT_EQ(r.itemMinWidth, c.item);
            EXPECT_EQ(r.containerStyle.padding, CoreEdgeInsets(c.padding, c.padding, c.padding, c.padding));
            EXPECT_EQ(r.containerStyle.borderRadius, (CoreBorderRadius{c.radius, c.radius, c.radius, c.radius}));
            EXPECT_EQ(r.labelStyle.style.fontSize, groupRoleSize(*c.role));
            EXPECT_EQ(r.selectedLabelStyle.style.fontSize, groupRoleSize(*c.role));
        }
    }
}

TEST(ToggleGroupResolver, EnabledGroupRaisesTheSelectedOptionAndWashesOnHover)
{
    const ResolvedToggleGroup r = groupAt(CoreComponentSize::md);
    // The container keeps its colour as a token, while the option backgrounds below are already
    // resolved to concrete colours. That is why the two are compared in different types.
    EXPECT_EQ(r.containerStyle.backgroundColor, CoreColor::fromToken(T::surfaceContainer));
    EXPECT_EQ(r.containerStyle.borderWidth, 0);
    EXPECT_EQ(r.selectedBackground, groupToken(T::surfaceRaised));
    // The unselected background is the selected colour at zero alpha rather than plain transparent
    // black, so a blend between the two changes only the opacity and never darkens on the way.
    EXPECT_EQ(r.unselectedBackground.rgb(), r.selectedBackground.rgb());
    EXPECT_EQ(r.unselectedBackground.alpha(), 0);
    ASSERT_EQ(r.selectedShadows.shadows.size(), 2);
    EXPECT_EQ(r.selectedShadows.shadows[0].offset, QPointF(0, 1));
    ASSERT_TRUE(r.hoverOverlay && r.hoverOverlayRest);
    const QColor onSurface = groupToken(T::onSurface);
    EXPECT_EQ(r.hoverOverlay->rgb(), onSurface.rgb());
    // The wash is 3% of the text colour's own alpha, which matters if a theme makes that colour
    // translucent. The tolerance is one step of an 8-bit alpha channel.
    EXPECT_NEAR(r.hoverOverlay->alphaF(), onSurface.alphaF() * 0.03, 1.0 / 255);
    EXPECT_EQ(r.hoverOverlayRest->alpha(), 0);
    EXPECT_EQ(r.labelStyle.style.color, groupToken(T::onSurfaceVariant));
    EXPECT_EQ(r.selectedLabelStyle.style.color, onSurface);
    // Wrapping the number in an optional lets an unset weight count as different from 600 too.
    EXPECT_NE(r.labelStyle.style.fontWeight, std::optional<int>(600));
    EXPECT_EQ(r.selectedLabelStyle.style.fontWeight, 600);
    EXPECT_EQ(r.iconColor, groupToken(T::onSurfaceVariant));
    EXPECT_EQ(r.selectedIconColor, onSurface);
    EXPECT_EQ(r.iconSize, 16);
    EXPECT_EQ(r.gap, 2);
    EXPECT_EQ(r.labelPadding, QMarginsF(8, 0, 8, 0));
    EXPECT_EQ(r.itemPadding, QMarginsF(2, 0, 2, 0));
    EXPECT_EQ(r.itemRadius.radius.topLeft, 6);
    EXPECT_EQ(r.duration, std::chrono::milliseconds(150));
    // Disabled groups get colours of their own, so the clickable must not fade them a second time.
    EXPECT_EQ(r.clickableStyle.disabledOpacity, 1);
    EXPECT_EQ(resolveToggleGroup(presetLightTheme(), true, true, CoreComponentSize::md, std::nullopt).duration,
              std::chrono::milliseconds(0));
}

// The same caller style is resolved twice. The enabled pass at the end shows that both colours do
// take effect, so their absence in the disabled pass comes from the override and not from a style
// that was ignored.
TEST(ToggleGroupResolver, DisabledColoursWinOverTheCallersAndTheSelectedLabelStaysSemiBold)
{
    CoreToggleGroupStyle style;
    style.backgroundColor = CoreColor(0xff112233);
    style.selectedItemColor = CoreColor(0xff445566);
    const ResolvedToggleGroup r = groupAt(CoreComponentSize::md, false, style);
    EXPECT_EQ(r.containerStyle.backgroundColor, CoreColor::fromToken(T::disabledContainer));
    EXPECT_EQ(r.selectedBackground, groupToken(T::surfaceContainerHigh));
    EXPECT_TRUE(r.selectedShadows.shadows.isEmpty());
    EXPECT_FALSE(r.hoverOverlay);
    EXPECT_FALSE(r.hoverOverlayRest);
    const QColor disabled = groupToken(T::disabledContent);
    EXPECT_EQ(r.labelStyle.style.color, disabled);
    EXPECT_EQ(r.selectedLabelStyle.style.color, disabled);
    EXPECT_EQ(r.iconColor, disabled);
    EXPECT_EQ(r.selectedIconColor, disabled);
    EXPECT_EQ(r.selectedLabelStyle.style.fontWeight, 600);

    const ResolvedToggleGroup enabled = groupAt(CoreComponentSize::md, true, style);
    EXPECT_EQ(enabled.containerStyle.backgroundColor, CoreColor(0xff112233));
    EXPECT_EQ(enabled.selectedBackground, QColor(0xff445566));
}

// Combines a partial style with a scaling of 2. Fields the caller sets replace those of the sm
// row, the others fall back to it, and the item lengths are then doubled: a height of 40 becomes
// 80, a spacing of 5 becomes 10, and the row's label padding of 8 becomes 16. Container padding
// and radius stay unscaled here, since scaling them twice would make them too large.
TEST(ToggleGroupResolver, TheCallersFieldsWinOverTheSizeRowAndScale)
{
    CoreToggleGroupStyle style;
    style.itemHeight = 40;
    style.padding = CoreEdgeInsets(1, 1, 1, 1);
    style.itemSpacing = 5;
    style.selectedLabelStyle = CoreTextStyle{.fontWeight = 800};
    const ThemeData doubled = presetLightTheme().copyWith({.scaling = 2});
    const ResolvedToggleGroup r = resolveToggleGroup(doubled, false, true, CoreComponentSize::sm, style);
    EXPECT_EQ(r.itemHeight, 80);
    EXPECT_EQ(r.containerStyle.padding, CoreEdgeInsets(1, 1, 1, 1)) << "the container scales its own padding";
    EXPECT_EQ(r.containerStyle.borderRadius, (CoreBorderRadius{8, 8, 8, 8})) << "from the sm row";
    EXPECT_EQ(r.gap, 10);
    EXPECT_EQ(r.labelPadding, QMarginsF(16, 0, 16, 0));
    EXPECT_EQ(r.itemPadding, QMarginsF(0, 0, 0, 0)) << "the sm row has none";
    EXPECT_EQ(r.selectedLabelStyle.style.fontWeight, 800) << "the caller's selected label comes after the 600";
}

// Each call judges one option against the group's value and knows nothing of the other options, so
// two options with equal values would both be selected.
TEST(ToggleGroupSelection, SelectsEveryOptionWhoseValueEqualsTheGroups)
{
    EXPECT_TRUE(toggleGroupSelects(QVariant(QStringLiteral("a")), QVariant(QStringLiteral("a"))));
    EXPECT_FALSE(toggleGroupSelects(QVariant(QStringLiteral("a")), QVariant(QStringLiteral("b"))));
    EXPECT_TRUE(toggleGroupSelects(QVariant(2), QVariant(2.0))) << "QML numbers arrive as int or double";
    // Equality crosses number types but not from number to text: 2 matches 2.0 and not "2".
    EXPECT_FALSE(toggleGroupSelects(QVariant(2), QVariant(QStringLiteral("2"))));
    // A group without a value does not select an option that has one.
    EXPECT_FALSE(toggleGroupSelects(QVariant(QStringLiteral("a")), QVariant()));
    const QVariantMap point{{"x", 1}};
    // Maps are compared by content, so a separately built but equal object still selects its
    // option.
    EXPECT_TRUE(toggleGroupSelects(point, QVariantMap{{"x", 1}}));
    EXPECT_FALSE(toggleGroupSelects(point, QVariantMap{{"x", 2}}));
}

TEST(FilterResolver, HandsOnItsToggleGroupStyleAndItsOptionsOneForOne)
{
    // No filter style gives the same result as a default one, so the toggle group receives no
    // overrides.
    EXPECT_EQ(resolveFilter(std::nullopt).toggleGroupStyle, CoreToggleGroupStyle{});
    CoreFilterStyle style;
    style.toggleGroupStyle = CoreToggleGroupStyle{.itemHeight = 28};
    EXPECT_EQ(resolveFilter(style).toggleGroupStyle.itemHeight, 28);

    // The three options cover a missing, a false and a true showLabel. Values keep their own type
    // on the way through, text or number, which matters because selection tells 2 from "2".
    const QVariantList items = filterToggleGroupItems({
            QVariantMap{{"value", "all"}, {"label", "All"}},
            QVariantMap{{"value", 2}, {"label", "Phone"}, {"icon", "phone"}, {"showLabel", false}},
            QVariantMap{{"value", "x"}, {"label", "Shown"}, {"showLabel", true}},
    });
    // Fatal, because the checks below index into the list.
    ASSERT_EQ(items.size(), 3);
    const QVariantMap first = items[0].toMap();
    EXPECT_EQ(first["value"], QVariant("all"));
    EXPECT_EQ(first["label"], QVariant("All"));
    EXPECT_TRUE(first["showLabel"].toBool()) << "absent shows the label";
    const QVariantMap iconOnly = items[1].toMap();
    EXPECT_EQ(iconOnly["value"], QVariant(2));
    EXPECT_EQ(iconOnly["label"], QVariant("Phone")) << "still named for accessibility";
    EXPECT_EQ(iconOnly["icon"], QVariant("phone"));
    EXPECT_FALSE(iconOnly["showLabel"].toBool());
    EXPECT_TRUE(items[2].toMap()["showLabel"].toBool());
}

} // namespace
} // namespace varnel::vexa_kit
