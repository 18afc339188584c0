// Chained text steps over the ambient style: roles, weights, colours and calls, how nested roles
// combine, and the role's pixel line height in the kit's text item.

#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/text/selectable_text_style.h"
#include "vexa_kit/text/text_extension.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/theme/theme_scope.h"

#include "vexa_core/theme/core_theme_presets.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using vexa_core::CoreTextStyle;

// The light preset with label-small at `size` px on a 16 px line.
ThemeData themeWithLabelSmall(double size)
{
    // The change is made on a copy of the preset's typography, so the other roles keep their own
    // sizes. The line height is given in pixels, and the resolver must turn it into a multiple of
    // the font size: 16 / 11 is about 1.45.
    const ThemeData light = ThemeData::fromCore(vexa_core::CoreThemePresets::light());
    vexa_core::CoreTypography typography = light.typography();
    typography.labelSmall = CoreTextStyle{.fontSize = size, .lineHeightPx = 16, .fontWeight = 500};
    return light.copyWith({.typography = typography});
}

// Red stands out as a colour the tests expect only where no step sets one. The font keeps the
// default normal weight, and an empty height means that the ambient style sets none.
AmbientStyle ambientOf(int pixelSize, std::optional<double> height)
{
    QFont font;
    font.setPixelSize(pixelSize);
    return AmbientStyle{.textFont = font, .textColor = QColor(Qt::red), .textLineHeight = height};
}

TEST(TextExtension, ResolvesChainedStepsOverTheAmbientStyle)
{
    const ThemeData theme = themeWithLabelSmall(11);
    const AmbientStyle ambient = ambientOf(20, std::nullopt);
    const auto onSurfaceVariant = CoreColorToToolkit::toValue(theme.colorScheme().onSurfaceVariant());
    const auto labelMedium = theme.typography().labelMedium.fontSize;
    // The "inner role wins" case proves something only if the two roles differ in size, so this is
    // made sure of first.
    ASSERT_TRUE(labelMedium && *labelMedium != 11);
    const struct {
        const char* name;
        QList<TextStep> steps;
        int pixelSize;
        // A multiple of the font size, not pixels. An empty value means that no line height may be
        // set at all.
        std::optional<double> height;
        QFont::Weight weight;
        // An invalid colour means that the case does not check it.
        QColor colour;
    } cases[] = {
        {"role", {TextExtension::labelSmall}, 11, 16.0 / 11, QFont::Medium, QColor()},
        {"role then bold", {TextExtension::labelSmall, TextExtension::bold}, 11, 16.0 / 11, QFont::Bold, QColor()},
        {"bold alone", {TextExtension::bold}, 20, std::nullopt, QFont::Bold, QColor(Qt::red)},
        {"inner role wins", {TextExtension::labelSmall, TextExtension::labelMedium}, 11, 16.0 / 11, QFont::Medium, QColor()},
        {"call drops the pixel line height", {TextExtension::labelSmall, ToolkitTextStyle{.fontSize = 22, .height = 2}}, 22, 2.0,
         QFont::Medium, QColor()},
        {"scheme colour", {TextExtension::onSurfaceVariant}, 20, std::nullopt, QFont::Normal, onSurfaceVariant},
    };
    // Steps apply from the inside out, the first being the innermost. That is why labelSmall
    // followed by labelMedium keeps the small size, and why a later call can still change the size
    // and height that a role has set.
    for (const auto& c : cases) {
        const AmbientStyle style = resolveWrappedText(theme, ambient, c.steps);
        ASSERT_TRUE(style.textFont) << c.name;
        EXPECT_EQ(style.textFont->pixelSize(), c.pixelSize) << c.name;
        // Whether there is a height is compared first, so that a missing one is reported as a
        // failure; the values are read only when both sides have one.
        EXPECT_EQ(style.textLineHeight.has_value(), c.height.has_value()) << c.name;
        if (c.height && style.textLineHeight) {
            EXPECT_DOUBLE_EQ(*style.textLineHeight, *c.height) << c.name;
        }
        EXPECT_EQ(style.textFont->weight(), c.weight) << c.name;
        if (c.colour.isValid()) {
            EXPECT_EQ(style.textColor, c.colour) << c.name;
        }
    }

    const QColor onSurface = CoreColorToToolkit::toValue(theme.colorScheme().onSurface());
    // The ambient colour is red, so this shows that a role brings a colour of its own, while bold
    // alone leaves the red in place.
    EXPECT_EQ(resolveWrappedText(theme, ambient, {TextExtension::labelSmall}).textColor, onSurface) << "roles sit on on-surface";
    EXPECT_EQ(resolveWrappedText(theme, ambient, {TextExtension::mono}).textFont->families().value(0), QStringLiteral("Geist Mono"));
}

TEST(TextExtension, ZeroFontSizeLeavesTheHeightAlone)
{
    // With a font size of 0 the 16 px line has no ratio (16 / 0), so the ambient 1.5 must come
    // through unchanged.
    const AmbientStyle style = resolveWrappedText(themeWithLabelSmall(0), ambientOf(20, 1.5), {TextExtension::labelSmall});
    EXPECT_EQ(style.textLineHeight, 1.5);
}

TEST(TextExtension, StepsFromQmlListsNameGettersAndCallValues)
{
    QStringList unknown;
    // Names become steps, a map becomes a style call, and a name that matches nothing is left out
    // and reported: four entries give three steps and one unknown.
    const QList<TextStep> steps = textStepsFromList(
            {QStringLiteral("labelSmall"), QStringLiteral("semiBold"), QVariantMap{{QStringLiteral("fontSize"), 9}},
             QStringLiteral("sparkly")},
            &unknown);
    // Fatal, because the lines below index into the list.
    ASSERT_EQ(steps.size(), 3);
    EXPECT_EQ(std::get<TextExtension>(steps[1]), TextExtension::semiBold);
    EXPECT_EQ(std::get<ToolkitTextStyle>(steps[2]).fontSize, 9.0);
    EXPECT_EQ(unknown, QStringList{QStringLiteral("sparkly")});
    // Bold comes before any role and so forms a level without one. The role then opens a second
    // level, and mono joins it: three steps, two levels.
    const QList<TextLevel> levels = textLevelsOf({TextExtension::bold, TextExtension::labelSmall, TextExtension::mono});
    ASSERT_EQ(levels.size(), 2) << "a role after a step wraps it";
    EXPECT_FALSE(levels[0].role);
    EXPECT_EQ(levels[1].role, TextExtension::labelSmall);
}

// ThemeScope lets a test publish its own theme to the texts inside it, so both tests share one
// scene and still work with different themes.
constexpr auto kTextScene = R"(
ThemeScope {
    objectName: "scope"
    theme: ThemePresets.light
    Column {
        WrappedText { objectName: "one"; steps: ["labelSmall", "bold"]; text: "Label" }
        WrappedText { objectName: "two"; steps: ["labelSmall", "bold"]; text: "Label\nsecond line" }
        SelectableText { objectName: "selectable"; text: "Select me" }
    }
}
)";

TEST(WrappedText, ShowsTheRolesPixelLineHeight)
{
    KitScene scene(kTextScene);
    ASSERT_TRUE(scene.ok()) << scene.errors();
    // Published after loading, so the text must also follow a theme that changes while it is
    // shown.
    scene.find<ThemeScope>(QStringLiteral("scope"))->publish(themeWithLabelSmall(11));
    QQuickItem* two = scene.item(QStringLiteral("two"));
    ASSERT_TRUE(two);
    // Two lines of 16 px each. The ratio of 16 / 11 times the 11 px font has to come back to the
    // role's exact pixel height.
    EXPECT_DOUBLE_EQ(two->implicitHeight(), 32.0);
    EXPECT_EQ(two->property("font").value<QFont>().weight(), QFont::Bold);
    EXPECT_EQ(two->property("textFormat").toInt(), 0) << "plain text";
}

TEST(SelectableText, IsReadOnlyWithTheThemesSelectionColoursAndAHiddenCursor)
{
    KitScene scene(kTextScene);
    ASSERT_TRUE(scene.ok()) << scene.errors();
    auto* scope = scene.find<ThemeScope>(QStringLiteral("scope"));
    // The copy starts from the theme in the scope and changes only its scaling. The same copy is
    // published and resolved below, so the item and the expected values rest on one theme.
    const ThemeData scaled = scope->theme()->themeData().copyWith({.scaling = 1.5});
    scope->publish(scaled);
    QQuickItem* selectable = scene.item(QStringLiteral("selectable"));
    ASSERT_TRUE(selectable);
    // Resolved without a caller style, as the item in the scene has none either.
    const ResolvedSelectableText resolved = resolveSelectableText(scaled, std::nullopt);
    EXPECT_EQ(resolved.cursorWidth, 3.0);
    EXPECT_TRUE(selectable->property("readOnly").toBool());
    EXPECT_TRUE(selectable->property("selectByMouse").toBool());
    EXPECT_FALSE(selectable->property("cursorVisible").toBool());
    // Compares the item with the resolver's result, which shows that the view passes the resolved
    // colours on and does not keep the toolkit's defaults.
    EXPECT_EQ(selectable->property("selectionColor").value<QColor>(), resolved.selectionColor);
    EXPECT_EQ(selectable->property("color").value<QColor>(), resolved.textStyle.color);
    EXPECT_EQ(resolved.cursorColor, CoreColorToToolkit::toValue(scaled.colorScheme().primary()));
}

} // namespace
} // namespace varnel::vexa_kit
