// resolveIcon: where size and colour come from, the stroke adapted to the size before scaling, and
// the document drawn at the scaled size.

#include "vexa_kit/icons/icon_style.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/theme/core_theme_presets.h"
#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/theme/theme_data.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using vexa_core::CoreColor;
using vexa_core::CoreColorTokens;
using vexa_core::CoreIconStyle;
using vexa_core::IconSvgData;

// Checks resolveIcon by feeding it a theme, an ambient icon theme, optional icon data and an
// optional style, then reading the size, colour and SVG text it returns. The light theme is built
// once and shared as a constant; a test that needs another scaling works on a copy. Expected
// colours are resolved through the same theme's colour scheme, so they follow the preset if its
// colours change.
const ThemeData& lightTheme()
{
    static const ThemeData theme = ThemeData::fromCore(vexa_core::CoreThemePresets::light());
    return theme;
}

QColor schemeColour(const CoreColor& color)
{
    return CoreColorToToolkit::toValue(lightTheme().colorScheme().resolve(color));
}

const IconSvgData kStroked{QStringLiteral(R"(<path stroke-width="2" d="M18 6L6 18"/>)"), 24, 24};

TEST(ResolveIcon, ScalesTheDocumentButKeepsTheStrokeOfTheUnscaledSize)
{
    const ThemeData scaled = lightTheme().copyWith({.scaling = 1.5});
    const ResolvedIcon icon = resolveIcon(scaled, {}, kStroked, CoreIconStyle{.size = 16});
    // The style's size times the scaling: 16 * 1.5 = 24.
    EXPECT_EQ(icon.size, 24);
    ASSERT_TRUE(icon.svg);
    EXPECT_TRUE(icon.svg->contains(QStringLiteral(R"(viewBox="0 0 24 24" width="24.0" height="24.0")"))) << icon.svg->toStdString();
    // The stroke is given in units of the 24-wide viewBox and chosen for size 16, where it is
    // 1.875 * 16 / 24 = 1.25 px. Scaling then enlarges it with the drawing, to 1.875 px at 24.
    EXPECT_TRUE(icon.svg->contains(QStringLiteral(R"(stroke-width="1.875")"))) << icon.svg->toStdString();

    // At 32 the drawn stroke is 2 px, which is the authored width in a 24-wide box scaled to 32.
    const ResolvedIcon large = resolveIcon(lightTheme(), {}, kStroked, CoreIconStyle{.size = 32});
    // 1.5 * 32 / 24 gives the 2 px.
    EXPECT_TRUE(large.svg->contains(QStringLiteral(R"(stroke-width="1.5")"))) << large.svg->toStdString();
}

TEST(ResolveIcon, TakesSizeAndColourFromTheStyleThenTheIconThemeThenTheDefaults)
{
    const AmbientIconTheme ambient{.size = 20, .color = QColor(Qt::darkGreen)};
    const CoreColor primary = CoreColor::fromToken(CoreColorTokens::primary);
    // Size and colour fall back separately: the literal colour case takes its colour from the
    // style but its size, 20, from the icon theme. A style that is present but empty falls through
    // just like a missing one.
    const struct {
        const char* what;
        std::optional<CoreIconStyle> style;
        AmbientIconTheme ambient;
        double size;
        QColor color;
    } cases[] = {
            {"style", CoreIconStyle{.size = 18, .color = primary}, ambient, 18, schemeColour(primary)},
            {"literal style colour", CoreIconStyle{.color = CoreColor(0xFF112233)}, ambient, 20, QColor(0x11, 0x22, 0x33)},
            {"icon theme", std::nullopt, ambient, 20, QColor(Qt::darkGreen)},
            {"icon theme size only", CoreIconStyle{}, {.size = 12}, 12,
             schemeColour(CoreColor::fromToken(CoreColorTokens::onSurface))},
            {"defaults", std::nullopt, {}, 24, schemeColour(CoreColor::fromToken(CoreColorTokens::onSurface))},
    };
    for (const auto& c : cases) {
        const ResolvedIcon icon = resolveIcon(lightTheme(), c.ambient, std::nullopt, c.style);
        EXPECT_EQ(icon.size, c.size) << c.what;
        EXPECT_EQ(icon.color, c.color) << c.what;
        // The size and colour are still worked out when there is no icon data; just the document
        // is left empty.
        EXPECT_FALSE(icon.svg) << c.what << ": no data, no document";
    }
}

} // namespace
} // namespace varnel::vexa_kit
