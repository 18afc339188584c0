/*
 * Turns core design values (alignments, gradients, morph outlines, semantic roles, clip modes,
 * surface opacities, corner radii) into toolkit values and compares the results with figures
 * worked out by hand. Converted alignments, gradients and directional radii stay independent of
 * the reading direction; a CoreTextDirection is applied only when a point, a QGradient or a plain
 * radius is asked for, so several tests resolve one value both ways. Theme colours work the other
 * way round and are looked up during conversion, which is why the gradient converter needs a
 * colour scheme. The gradient tests start from one shared sample and alter their own copy of it.
 * Loops over a whole enum run up to enumCount, so a new enumerator is tested without an edit here.
 */
#include "vexa_kit/convert/core_alignment_to_toolkit.h"
#include "vexa_kit/convert/core_border_radius_to_toolkit.h"
#include "vexa_kit/convert/core_clip_mode_to_toolkit.h"
#include "vexa_kit/convert/core_gradient_to_toolkit.h"
#include "vexa_kit/convert/core_liquid_morph_outline_to_toolkit.h"
#include "vexa_kit/convert/core_semantic_role_to_toolkit.h"
#include "vexa_kit/convert/core_surface_token_opacity_in.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/theme/core_theme_presets.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using namespace vexa_core;

TEST(CoreAlignmentToToolkit, StartEdgeFollowsTheReadingDirection)
{
    // Alignments run from -1 to 1 and fractions from 0 to 1, so a fraction is (x + 1) / 2. Right
    // to left negates x first: -1 becomes 1 and then fraction 1, while y is left alone.
    const ToolkitAlignmentDirectional topStart = coreAlignmentToToolkit(CoreAlignment{-1, -1});
    EXPECT_EQ(topStart.fractionIn(CoreTextDirection::ltr), QPointF(0, 0));
    EXPECT_EQ(topStart.fractionIn(CoreTextDirection::rtl), QPointF(1, 0));
    const ToolkitAlignmentDirectional nearEnd = coreAlignmentToToolkit(CoreAlignment{0.5, 1});
    EXPECT_EQ(nearEnd.resolve(CoreTextDirection::rtl), QPointF(-0.5, 1));
    // The x of 0.5 is fraction 0.75 left to right, giving 10 + 0.75 * 100 = 85. Mirrored to -0.5
    // it is fraction 0.25, giving 10 + 25 = 35. The y of 1 is the bottom edge in both, 20 + 40 =
    // 60.
    EXPECT_EQ(nearEnd.withinRect(QRectF(10, 20, 100, 40), CoreTextDirection::ltr), QPointF(85, 60));
    EXPECT_EQ(nearEnd.withinRect(QRectF(10, 20, 100, 40), CoreTextDirection::rtl), QPointF(35, 60));
}

// The second colour is a token with an opacity of its own, so it has no RGB value until a colour
// scheme resolves it. The gradient is returned by value, which lets a test change the type,
// colours or stops without touching the others.
CoreGradient linearGradient()
{
    return CoreGradient{.type = CoreGradientType::linear,
                        .colors = {CoreColor(0xFF000000), CoreColor::fromToken(CoreColorTokens::surface, 0.8)},
                        .stops = {0, 1},
                        .begin = CoreAlignment{-1, 0},
                        .end = CoreAlignment{1, 0}};
}

TEST(CoreGradientToToolkit, LinearRunsFromBeginToEndWithResolvedFadedColours)
{
    const ThemeData theme = ThemeData::fromCore(CoreThemePresets::dark());
    const ToolkitGradient full = CoreGradientToToolkit::toValue(linearGradient(), theme.colorScheme());
    ASSERT_EQ(full.type, ToolkitGradient::Type::linear);
    ASSERT_EQ(full.stops.size(), 2);
    // QColor::rgb() reports full alpha whatever the colour holds, so this compares the colour
    // channels alone and the token's 0.8 is checked separately below.
    EXPECT_EQ(full.stops[1].second.rgb(), QColor::fromRgba(theme.colorScheme().surface().value()).rgb());
    EXPECT_NEAR(full.stops[1].second.alphaF(), 0.8, 1e-3);
    EXPECT_EQ(full.spread, QGradient::PadSpread);

    // The last argument multiplies the alpha each stop already has and does not replace it: the
    // opaque black goes to 0.5 and the surface colour to 0.8 * 0.5 = 0.4.
    const ToolkitGradient faded = CoreGradientToToolkit::toValue(linearGradient(), theme.colorScheme(), 0.5);
    EXPECT_NEAR(faded.stops[0].second.alphaF(), 0.5, 1e-2);
    EXPECT_NEAR(faded.stops[1].second.alphaF(), 0.4, 1e-3);

    // In right-to-left text the begin alignment of -1 lands on x = 100 and the end on x = 0. Both
    // have y = 0, the middle of the 50 high rectangle, hence 25.
    const QGradient rtl = full.toQGradient(QRectF(0, 0, 100, 50), CoreTextDirection::rtl);
    ASSERT_EQ(rtl.type(), QGradient::LinearGradient);
    const auto& line = static_cast<const QLinearGradient&>(rtl);
    EXPECT_EQ(line.start(), QPointF(100, 25));
    EXPECT_EQ(line.finalStop(), QPointF(0, 25));
}

TEST(CoreGradientToToolkit, PaintsBlackAtTheStartEdgeAndClampsBeyondTheEnds)
{
    CoreGradient gradient = linearGradient();
    gradient.colors = {CoreColor(0xFF000000), CoreColor(0xFFFFFFFF)};
    // On a 100 pixel wide image the ramp spans only x = 25 to 75. Outside it the pad spread
    // repeats the end colours, so the sampled pixels can be compared exactly, with no tolerance
    // for blending.
    gradient.stops = {0.25, 0.75};
    const ToolkitGradient value = CoreGradientToToolkit::toValue(gradient, CoreThemePresets::lightColorScheme());
    for (const CoreTextDirection direction : {CoreTextDirection::ltr, CoreTextDirection::rtl}) {
        // QImage leaves its new pixels uninitialised. The fill covers the whole rectangle with
        // opaque colours, so nothing of the old content can reach the samples.
        QImage image(100, 4, QImage::Format_ARGB32);
        QPainter painter(&image);
        painter.fillRect(image.rect(), value.toQGradient(image.rect(), direction));
        painter.end();
        // Columns 5 and 94 mirror each other in a 100 pixel row (99 - 5 = 94), so the two
        // directions swap the expected colours.
        const int black = direction == CoreTextDirection::ltr ? 5 : 94;
        const int white = direction == CoreTextDirection::ltr ? 94 : 5;
        EXPECT_EQ(image.pixel(black, 2), qRgb(0, 0, 0)) << toString(direction).toStdString();
        EXPECT_EQ(image.pixel(white, 2), qRgb(255, 255, 255)) << toString(direction).toStdString();
    }
}

TEST(CoreGradientToToolkit, RadialIsCentredWithHalfTheShorterSideIgnoringTheAlignments)
{
    CoreGradient gradient = linearGradient();
    gradient.type = CoreGradientType::radial;
    // The begin alignment is moved to a corner on purpose: had the radial form used it, the centre
    // would leave (50, 25). The radius is min(100, 50) / 2 = 25.
    gradient.begin = CoreAlignment{-1, -1};
    const ToolkitGradient value = CoreGradientToToolkit::toValue(gradient, CoreThemePresets::lightColorScheme());
    EXPECT_EQ(value.type, ToolkitGradient::Type::radial);
    const QGradient painted = value.toQGradient(QRectF(0, 0, 100, 50));
    ASSERT_EQ(painted.type(), QGradient::RadialGradient);
    const auto& radial = static_cast<const QRadialGradient&>(painted);
    EXPECT_EQ(radial.center(), QPointF(50, 25));
    EXPECT_EQ(radial.focalPoint(), QPointF(50, 25));
    EXPECT_DOUBLE_EQ(radial.centerRadius(), 25);
    EXPECT_DOUBLE_EQ(radial.focalRadius(), 0);
}

TEST(CoreLiquidMorphOutlineToToolkit, EachPieceIsAClosedPolygon)
{
    const CoreMorphBlob left{20, 20, 10, 10, 2};
    const CoreMorphBlob right{80, 20, 10, 10, 2};
    // The blobs are far enough apart to stay two pieces. The point halfway between them, (50, 20),
    // must therefore lie outside the path, while both blob centres lie inside.
    const CoreLiquidMorphOutline outline = CoreLiquidMorphOutline::of({left, right, 0});
    ASSERT_EQ(outline.paths().size(), 2);
    const QPainterPath path = CoreLiquidMorphOutlineToToolkit::toValue(outline);
    EXPECT_TRUE(path.contains(QPointF(20, 20)));
    EXPECT_TRUE(path.contains(QPointF(80, 20)));
    EXPECT_FALSE(path.contains(QPointF(50, 20)));
    EXPECT_EQ(path.fillRule(), Qt::WindingFill);
    // Every piece ends back at its first point.
    const QList<QPolygonF> polygons = path.toSubpathPolygons();
    ASSERT_EQ(polygons.size(), 2);
    for (const QPolygonF& polygon : polygons)
        EXPECT_TRUE(polygon.isClosed());
    // A default outline has no pieces and must give an empty path, not one with a stray starting
    // point.
    EXPECT_TRUE(CoreLiquidMorphOutlineToToolkit::toValue(CoreLiquidMorphOutline{}).isEmpty());
}

// The table is checked in three parts: roles with a toolkit role and a precondition, roles
// expressed by a flag, and then a rule that holds across the whole enum.
TEST(CoreSemanticRoleToToolkit, MapsEveryRoleAsTheTableSays)
{
    using R = CoreSemanticRole;
    using T = ToolkitSemanticsRole;
    using P = SemanticRolePrecondition;
    struct RoleCase {
        R core;
        T role;
        P precondition;
    };
    // The names do not always carry over, as grid becomes table and gridCell becomes cell. Role
    // and precondition are compared separately so a failure shows which of the two is wrong.
    for (const auto& [core, role, precondition] :
         {RoleCase{R::tabList, T::tabBar, P::none}, RoleCase{R::tab, T::tab, P::selectionAndTap},
          RoleCase{R::menuItemCheckbox, T::menuItemCheckbox, P::checkedState},
          RoleCase{R::progressBar, T::progressBar, P::valueRange}, RoleCase{R::grid, T::table, P::none},
          RoleCase{R::gridCell, T::cell, P::none}, RoleCase{R::main, T::main, P::label},
          RoleCase{R::contentInfo, T::contentInfo, P::label}}) {
        const ToolkitSemanticRole mapped = CoreSemanticRoleToToolkit::toValue(core);
        EXPECT_EQ(mapped.role, role) << toString(core).toStdString();
        EXPECT_EQ(mapped.precondition, precondition) << toString(core).toStdString();
    }

    const ToolkitSemanticRole radioItem = CoreSemanticRoleToToolkit::toValue(R::menuItemRadio);
    // Comparing the whole struct also proves that the flags not named here keep their defaults.
    EXPECT_EQ(radioItem, (ToolkitSemanticRole{.role = T::menuItemRadio, .inMutuallyExclusiveGroup = true,
                                              .precondition = P::checkedState}));

    struct FlagCase {
        R core;
        ToolkitSemanticRole mapped;
    };
    // Whole structs are compared again, so each role may set only the flag shown. Those with empty
    // braces, such as checkbox, must set nothing.
    for (const auto& [core, mapped] :
         {FlagCase{R::button, {.button = true}}, FlagCase{R::link, {.link = true}}, FlagCase{R::image, {.image = true}},
          FlagCase{R::separator, {.slider = true}}, FlagCase{R::scrollbar, {.slider = true}},
          FlagCase{R::banner, {.header = true}}, FlagCase{R::group, {.container = true}},
          FlagCase{R::presentation, {.excluded = true}}, FlagCase{R::radio, {.inMutuallyExclusiveGroup = true}},
          FlagCase{R::alert, {.liveRegion = true}}, FlagCase{R::checkbox, {}}, FlagCase{R::comboBox, {}},
          FlagCase{R::treeItem, {}}})
        EXPECT_EQ(CoreSemanticRoleToToolkit::toValue(core), mapped) << toString(core).toStdString();

    // Roles before `button` carry a semantics role, the rest none; every semantics role names a Qt role.
    for (int index = 0; index < varnel::enumCount<R>(); ++index) {
        const ToolkitSemanticRole mapped = CoreSemanticRoleToToolkit::toValue(R(index));
        // This depends on the order in which the core roles are declared. A new role that maps to
        // a toolkit role has to stand before button, and one that maps only to flags, or to
        // nothing, from button onwards.
        EXPECT_EQ(mapped.role.has_value(), R(index) < R::button) << toString(R(index)).toStdString();
        // Roles from button onwards hold an empty optional, which must not be dereferenced.
        if (mapped.role) {
            EXPECT_NE(accessibleRoleOf(*mapped.role), QAccessible::NoRole) << toString(R(index)).toStdString();
        }
    }
    EXPECT_EQ(accessibleRoleOf(T::menuItemCheckbox), QAccessible::MenuItem);
    EXPECT_EQ(toString(P::checkedState), QStringLiteral("SemanticRolePrecondition.checkedState"));
}

TEST(CoreClipModeToToolkit, EveryModeClipsWithAHardEdge)
{
    // Casting the index to the enum presumes enumerators numbered from zero without gaps.
    for (int index = 0; index < varnel::enumCount<CoreClipMode>(); ++index)
        EXPECT_TRUE(CoreClipModeToToolkit::toValue(CoreClipMode(index)));
}

TEST(CoreSurfaceTokenOpacityIn, TakesTheOpacityOfTheThemesBrightness)
{
    // The two opacities differ so that picking the wrong brightness shows. They are compared
    // exactly because the value is passed on without arithmetic.
    const CoreSurfaceToken token{.type = SurfaceType::glass, .opacity = {.light = 0.7, .dark = 0.4}};
    EXPECT_EQ(CoreSurfaceTokenOpacityIn::opacityIn(token, ThemeData::fromCore(CoreThemePresets::light())), 0.7);
    EXPECT_EQ(CoreSurfaceTokenOpacityIn::opacityIn(token, ThemeData::fromCore(CoreThemePresets::dark())), 0.4);
}

TEST(ToolkitBorderRadiusGeometry, DirectionalRadiiSwapSidesInRightToLeftText)
{
    // Four different radii expose a swap of the wrong pair. Right to left exchanges the first with
    // the second and the third with the fourth, so 8, 2, 6, 0 becomes 2, 8, 0, 6.
    const ToolkitBorderRadius startRounded{8, 2, 6, 0};
    const ToolkitBorderRadiusGeometry directional{startRounded, true};
    EXPECT_EQ(directional.optionallyResolve(CoreTextDirection::ltr), startRounded);
    EXPECT_EQ(directional.optionallyResolve(CoreTextDirection::rtl), (ToolkitBorderRadius{2, 8, 0, 6}));
    // With the flag false the radii are fixed to physical corners, and the reading direction
    // changes nothing.
    EXPECT_EQ((ToolkitBorderRadiusGeometry{startRounded, false}).optionallyResolve(CoreTextDirection::rtl),
              startRounded);
}

} // namespace
} // namespace varnel::vexa_kit
