/*
 * Checks how the core's design values turn into the values the toolkit paints and animates with:
 * colours, text styles, shadows, glyph paths, insets, corner radii and easing curves, along with
 * the rule for reduced motion. Each test builds a core value, passes it through a static converter
 * and compares the result, with no window and no state shared between tests. Values that name a
 * token or a role need a theme, which comes from the light preset. Out-of-range numbers are mostly
 * clamped or left unset, while malformed paths and insets that can't be resolved throw.
 */
#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/convert/core_shadow_layers_to_toolkit.h"
#include "vexa_kit/convert/core_text_style_to_toolkit.h"
#include "vexa_kit/convert/core_vector_glyph_to_toolkit.h"
#include "vexa_kit/motion/motion_rules.h"

#include "base/failures.h"
#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/theme/core_theme_presets.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using namespace vexa_core;
using namespace std::chrono_literals;

TEST(CoreColorToToolkit, LiteralAlphaIsMultipliedByOpacityAndClamped)
{
    // The value is ARGB with the alpha first, so 0xFF is full opacity and the colour is pure red.
    const CoreColor red(0xFFFF0000);
    EXPECT_FLOAT_EQ(CoreColorToToolkit::toValue(red.scaleAlpha(1)).alphaF(), 1.0f);
    // The token carries the opacity, and resolving it supplies only the base colour, so the alpha
    // is 1 × 0.5.
    const CoreColor halfRed = CoreColor::fromToken(CoreColorTokens::error, 0.5).resolvedTo(0xFFFF0000);
    const QColor converted = CoreColorToToolkit::toValue(halfRed);
    EXPECT_EQ(converted.red(), 255);
    // QColor keeps its channels as 16-bit integers, so 0.5 doesn't come back exactly.
    EXPECT_NEAR(converted.alphaF(), 0.5, 1e-3);
    // An opacity of 1.5 would give an alpha above 1 and is cut to 1.
    const CoreColor over = CoreColor::fromToken(CoreColorTokens::error, 1.5).resolvedTo(0xFFFF0000);
    EXPECT_FLOAT_EQ(CoreColorToToolkit::toValue(over).alphaF(), 1.0f);
    EXPECT_EQ(CoreColorToToolkit::toHex(QColor(0xFF, 0, 0)), QStringLiteral("#ff0000"));
}

TEST(CoreColorToToolkit, UnresolvedTokenFallsBackToTheLightPresetWithItsOpacity)
{
    const CoreColor token = CoreColor::fromToken(CoreColorTokens::surface, 0.25);
    const QColor converted = CoreColorToToolkit::toValue(token);
    const QColor preset = QColor::fromRgb(CoreThemePresets::lightColorScheme().surface().value());
    // QColor::rgb() reports full alpha whatever the colour's own is, so this compares the hue
    // alone and the opacity is checked by itself below.
    EXPECT_EQ(converted.rgb(), preset.rgb());
    EXPECT_NEAR(converted.alphaF(), 0.25, 1e-3);
}

TEST(CoreTextStyleToToolkit, ConvertsSpacingHeightWeightAndFamilies)
{
    const ThemeData theme = ThemeData::fromCore(CoreThemePresets::light());
    const ToolkitTextStyle spaced =
            CoreTextStyleToToolkit::toValue(CoreTextStyle{.fontSize = 15, .letterSpacing = 0.02}, theme);
    // Letter spacing is relative to the font size: 0.02 × 15 = 0.3. With no size to multiply, as
    // in the next check, it stays unset.
    EXPECT_DOUBLE_EQ(*spaced.letterSpacing, 0.3);
    EXPECT_EQ(CoreTextStyleToToolkit::toValue(CoreTextStyle{.letterSpacing = 0.02}, theme).letterSpacing, std::nullopt);

    // The line height becomes a multiple of the font size, 20 / 16 = 1.25. A size of 0 leaves it
    // unset and avoids the division.
    EXPECT_DOUBLE_EQ(*CoreTextStyleToToolkit::toValue(CoreTextStyle{.fontSize = 16, .lineHeightPx = 20}, theme).height,
                     1.25);
    EXPECT_EQ(CoreTextStyleToToolkit::toValue(CoreTextStyle{.fontSize = 0, .lineHeightPx = 20}, theme).height,
              std::nullopt);

    struct WeightCase {
        std::optional<int> in;
        std::optional<int> out;
    };
    // A weight between the hundreds, such as 550, or too large, such as 1000, becomes the normal
    // 400 and isn't rounded to a neighbour. No weight stays no weight, so that an inherited one
    // can still apply.
    for (const auto& [in, out] : {WeightCase{550, 400}, WeightCase{600, 600}, WeightCase{std::nullopt, std::nullopt},
                                  WeightCase{1000, 400}, WeightCase{100, 100}})
        EXPECT_EQ(CoreTextStyleToToolkit::fontWeightFromInt(in), out);
    EXPECT_EQ(CoreFontWeightExt::weight(550), 400);
    EXPECT_EQ(CoreFontWeightExt::weight(900), 900);

    const ToolkitTextStyle mono =
            CoreTextStyleToToolkit::toValue(CoreTextStyle{.fontFamily = QStringLiteral("Geist Mono")}, theme);
    // The packaged font's name is listed ahead of the default family. With no family given, the
    // order turns round: Pretendard leads and the packaged sans font is the fallback.
    EXPECT_EQ(mono.fontFamilyFallback,
              QStringList({QStringLiteral("packages/vexa_kit/GeistMono"), QStringLiteral("Pretendard")}));
    const ToolkitTextStyle plain = CoreTextStyleToToolkit::toValue(CoreTextStyle{}, theme);
    EXPECT_EQ(plain.fontFamily, QStringLiteral("Pretendard"));
    EXPECT_EQ(plain.fontFamilyFallback, QStringList({QStringLiteral("packages/vexa_kit/GeistSans")}));
}

TEST(CoreTextStyleToToolkit, RoleStylesComeFromTheThemeWithOwnFieldsOnTop)
{
    const ThemeData theme = ThemeData::fromCore(CoreThemePresets::light());
    const CoreTextStyle body = theme.typography().bodyMedium;
    // The style sets no size, so that comes from the theme's role, while its own weight of 700
    // wins over the role's and the colour is the one passed in.
    const ToolkitTextStyle converted =
            CoreTextStyleToToolkit::toValue(CoreTextStyle{.role = CoreTextStyleToken::bodyMedium, .fontWeight = 700}, theme, QColor(Qt::red));
    EXPECT_EQ(converted.fontSize, body.fontSize);
    EXPECT_EQ(converted.fontWeight, 700);
    EXPECT_EQ(converted.color, QColor(Qt::red));
}

TEST(CoreShadowLayersToToolkit, BlurRadiusPaintsHalfTheDesignBlurAndNeverGoesNegative)
{
    const auto layer = [](double blur) {
        return CoreShadowLayer{.blurRadius = blur, .inset = false, .offsetX = 1, .offsetY = 2, .opacity = 0.5,
                               .spreadRadius = -1};
    };
    const ToolkitBoxShadow shadow = CoreShadowLayersToToolkit::toValue(layer(2), QColor(Qt::black));
    // Half the blur is 1, and (1 - 0.5) / 0.57735 = 0.866.
    EXPECT_NEAR(shadow.blurRadius, 0.866, 1e-3);
    EXPECT_NEAR(shadow.color.alphaF(), 0.5, 1e-3);
    EXPECT_EQ(shadow.offset, QPointF(1, 2));
    // The same formula would give -0.866 for a blur of 0, so the result is held at 0.
    EXPECT_EQ(CoreShadowLayersToToolkit::toValue(layer(0), QColor(Qt::black)).blurRadius, 0.0);
    // The third argument scales the spread, -1 × 3 = -3; unlike the blur, a spread may be
    // negative.
    EXPECT_EQ(CoreShadowLayersToToolkit::toValue(layer(2), QColor(Qt::black), 3).spreadRadius, -3.0);
}

TEST(CoreVectorGlyphToToolkit, ScalesThePathToTheDrawnSize)
{
    const CoreVectorGlyph glyph{.path = QStringLiteral("M 0 0 L 10 0 L 10 10 Z"), .viewWidth = 10, .viewHeight = 10};
    const QPainterPath path = CoreVectorGlyphToToolkit::toPath(glyph, QSizeF(20, 20));
    EXPECT_EQ(path.boundingRect(), QRectF(0, 0, 20, 20));
    // The box grows from 10 to 20, so the corners are (0, 0), (20, 0) and (20, 20). The two points
    // lie on either side of the diagonal and would catch swapped axes, which the bounding box
    // can't.
    EXPECT_TRUE(path.contains(QPointF(15, 5)));
    EXPECT_FALSE(path.contains(QPointF(5, 15)));
}

TEST(CoreVectorGlyphToToolkit, RejectsUnknownCommandsAndBrokenNumbers)
{
    // Caught by hand because the message is checked, which EXPECT_THROW alone doesn't allow.
    try {
        CoreVectorGlyphToToolkit::toPath({.path = QStringLiteral("M 0 0 Q 1 1"), .viewWidth = 1, .viewHeight = 1},
                                         QSizeF(1, 1));
        FAIL() << "expected a format error";
    } catch (const varnel::FormatError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Unsupported path command \"Q\""));
    }
    // In turn: a move with no y, a word where a number belongs, and a curve with three of its six
    // numbers.
    for (const char* text : {"M 0", "M x 0", "L 1 1 C 1 2 3"})
        EXPECT_THROW(CoreVectorGlyphToToolkit::toPath({.path = QString::fromLatin1(text), .viewWidth = 1,
                                                       .viewHeight = 1},
                                                      QSizeF(1, 1)),
                     varnel::FormatError)
                << text;
}

TEST(MotionRules, ReducedMotionSilencesOnlyShortAnimations)
{
    // The limit lies between 400 and 501 ms: the shorter animation drops to 0 and the longer one
    // keeps its full length. Without reduced motion nothing changes.
    EXPECT_EQ(MotionRules::resolveMotionDuration(true, 400ms), 0ms);
    EXPECT_EQ(MotionRules::resolveMotionDuration(true, 501ms), 501ms);
    EXPECT_EQ(MotionRules::resolveMotionDuration(true, 0ms), 0ms);
    EXPECT_EQ(MotionRules::resolveMotionDuration(false, 400ms), 400ms);
}

} // namespace
} // namespace varnel::vexa_kit

#include "vexa_kit/convert/core_border_radius_to_toolkit.h"
#include "vexa_kit/convert/core_cubic_bezier_to_toolkit.h"
#include "vexa_kit/convert/core_edge_insets_to_toolkit.h"

#include <cmath>

namespace varnel::vexa_kit {
namespace {

using namespace vexa_core;

TEST(CoreEdgeInsetsToToolkit, DirectionalInsetsOnlyBecomeGeometry)
{
    const CoreSurfaceGeometryConstraint neutral;
    EXPECT_EQ(CoreEdgeInsetsToToolkit::toValue(CoreEdgeInsets(1, 2, 3, 4), neutral), QMarginsF(1, 2, 3, 4));
    // Start and end become left or right only once a layout direction is known, and this call has
    // none, so it throws instead of guessing.
    EXPECT_THROW(CoreEdgeInsetsToToolkit::toValue(CoreEdgeInsets::directional(1, 2, 3, 4), neutral),
                 varnel::InvalidArgumentError);
    const ToolkitInsetsGeometry geometry = CoreEdgeInsetsToToolkit::toGeometry(CoreEdgeInsets::directional(1, 2, 3, 4), neutral);
    // The flag tells the receiver that the margins still have to be resolved against a direction.
    EXPECT_TRUE(geometry.directional);
    EXPECT_EQ(geometry.margins, QMarginsF(1, 2, 3, 4));
}

TEST(CoreBorderRadiusToToolkit, SubtractByBorderClampsAtZeroAndKeepsNaN)
{
    const ToolkitBorderRadius radius =
            CoreBorderRadiusToToolkit::toValue(CoreBorderRadius{4, 4, 4, 4}, CoreSurfaceGeometryConstraint{});
    EXPECT_EQ(radius.uniform(), 4.0);
    // 4 - 6 is negative, so every corner becomes 0, which equals the default radius.
    EXPECT_EQ(radius.subtractByBorder(6), ToolkitBorderRadius{});
    EXPECT_EQ(radius.subtractByBorder(1).topLeft, 3.0);
    // A clamp written as std::max(0.0, value) would turn NaN into 0, as comparisons with NaN are
    // false; here it has to come through.
    EXPECT_TRUE(std::isnan(ToolkitBorderRadius{NAN, 0, 0, 0}.subtractByBorder(1).topLeft));
}

TEST(CoreOutlinedContainerElevationShadow, ElevationSets)
{
    const CoreSurfaceGeometryConstraint neutral;
    EXPECT_TRUE(CoreOutlinedContainerElevationShadow::toValue(CoreOutlinedContainerElevation::none, Qt::black, neutral).isEmpty());
    EXPECT_EQ(CoreOutlinedContainerElevationShadow::toValue(CoreOutlinedContainerElevation::soft, Qt::black, neutral).size(), 2);
    const QList<ToolkitBoxShadow> medium =
            CoreOutlinedContainerElevationShadow::toValue(CoreOutlinedContainerElevation::medium, Qt::black, neutral);
    ASSERT_EQ(medium.size(), 1);
    EXPECT_EQ(medium[0].offset, QPointF(0, 8));
    EXPECT_NEAR(medium[0].color.alphaF(), 0.1, 1e-3);
    // The same blur formula as for single layers, with 12 as the halved blur: 11.5 / 0.57735 is
    // about 19.9.
    EXPECT_NEAR(medium[0].blurRadius, (12 - 0.5) / 0.57735, 1e-9);
}

TEST(CoreCubicBezierToToolkit, StandardCurveIsSymmetric)
{
    // The fields are named in the order x1, x2, y1, y2, so the control points are (0.42, 0) and
    // (0.58, 1).
    const QEasingCurve curve = CoreCubicBezierToToolkit::toValue(CoreCubicBezier{.x1 = 0.42, .x2 = 0.58, .y1 = 0, .y2 = 1});
    // The two points mirror each other about the centre, so the curve passes through (0.5, 0.5);
    // its slow start keeps it below the straight line at a quarter.
    EXPECT_NEAR(curve.valueForProgress(0.5), 0.5, 1e-3);
    EXPECT_LT(curve.valueForProgress(0.25), 0.25);
    EXPECT_NEAR(curve.valueForProgress(1), 1, 1e-9);
}

} // namespace
} // namespace varnel::vexa_kit
