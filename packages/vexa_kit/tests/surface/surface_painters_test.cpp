// The surface painters drawn into images: the sheen band's fade, dotted and dashed borders from the
// end of the top-left corner, inset shadows inside and cast shadows outside the outline only, the
// cast growing and shrinking on the test's frames, the dashed container's animation, and a gallery
// screenshot of all of them.

#include "vexa_kit/animation/frame_scheduler.h"
#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/surface/dashed_container.h"
#include "vexa_kit/surface/dashed_rect_painter.h"
#include "vexa_kit/surface/inset_shadow.h"
#include "vexa_kit/surface/injected_cast.h"
#include "vexa_kit/surface/inset_shadow_style.h"
#include "vexa_kit/surface/outlined_container_style.h"
#include "vexa_kit/surface/surface_outline.h"
#include "vexa_kit/surface/surface_sheen_painter.h"
#include "vexa_kit/surface/surface_token_colour.h"
#include "vexa_kit/testing/manual_frame_source.h"
#include "vexa_kit/testing/preset_themes.h"

#include "base/testing/fake_time.h"
#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/surface/core_surface_recipe.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <gtest/gtest.h>
#include <memory>

namespace varnel::vexa_kit {
namespace {

using namespace std::chrono_literals;
using namespace vexa_core;

// The painter's picture on a transparent image of its size.
QImage paintedImage(QQuickPaintedItem& painter, QSizeF size)
{
    // paint() is called directly, without a window or scene graph, so the size has to be set by
    // hand first. The painter draws in its own coordinates, one unit to a pixel.
    painter.setSize(size);
    QImage image(size.toSize(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels. Clearing it makes alpha 0 mean that the painter left
    // that pixel alone.
    image.fill(Qt::transparent);
    QPainter on(&image);
    painter.paint(&on);
    return image;
}

int alphaAt(const QImage& image, int x, int y)
{
    return qAlpha(image.pixel(x, y));
}

TEST(SurfaceSheenPainter, TheBandIsFullyColouredBetweenTheFadesAndClearTowardTheCorners)
{
    SurfaceSheenPainter sheen;
    sheen.setBandWidth(2);
    // The fade is a share of the width: 0.18 of 100 pixels is 18 at each end, so columns 18 to 81
    // have to be fully coloured.
    sheen.setFade(0.18);
    sheen.setLightColor(QColor(200, 0, 0));
    sheen.setDarkColor(Qt::transparent);
    const QImage image = paintedImage(sheen, {100, 40});
    for (int x = 18; x < 82; ++x)
        EXPECT_EQ(alphaAt(image, x, 0), 255) << x;
    // A straight ramp gives about 135 at column 9 (9.5/18 of 255) and about 21 at column 98
    // (1.5/18 of 255). The bounds leave some room above these.
    EXPECT_LT(alphaAt(image, 9, 0), 160);
    EXPECT_LT(alphaAt(image, 1, 0), alphaAt(image, 9, 0)) << "fading toward the corner";
    EXPECT_LT(alphaAt(image, 98, 0), 30);
    EXPECT_EQ(alphaAt(image, 50, 20), 0) << "nothing in the middle";

    sheen.setSheenOpacity(0);
    const QImage faded = paintedImage(sheen, {100, 40});
    EXPECT_EQ(alphaAt(faded, 50, 0), 0) << "opacity 0 leaves a transparent band";
}

TEST(SurfaceSheenPainter, TheRimFollowsTheBevelsLightAndFadesWithTheOpacity)
{
    // The sheen is taken from the liquidGlass recipe because this test needs one with a bevel. The
    // assertion checks that before the rim is painted from it.
    const auto resolved = resolveSurfaceSheen(presetLightTheme().copyWith(
            {.surfaceSheen = CoreSurfaceRecipe::of(CoreSurfaceStyleId::liquidGlass).surface->sheen}));
    ASSERT_TRUE(resolved && resolved->bevel);
    SurfaceSheenPainter sheen;
    sheen.setSheen(*resolved);
    // With no band, whatever alpha the samples find belongs to the rim.
    sheen.setBandWidth(0);
    sheen.setRimColor(QColor(0, 0, 255));
    sheen.setBorderRadius({12, 12, 12, 12});
    const QImage image = paintedImage(sheen, {120, 80});
    // Light comes from the upper left: the top and left edges are lit, the bottom and right shaded.
    EXPECT_GT(alphaAt(image, 60, 0), 100);
    // Opposite edges are compared by ratio, at mirrored pixels, so the test fixes the direction of
    // the light without fixing exact alphas.
    EXPECT_GT(alphaAt(image, 60, 0), 2 * alphaAt(image, 60, 79));
    EXPECT_GT(alphaAt(image, 0, 40), 2 * alphaAt(image, 119, 40));
    EXPECT_EQ(alphaAt(image, 60, 40), 0) << "only along the edge";
    // With radius 12 the corner's arc is centred on (12, 12). The centre of pixel (0, 0) is about
    // 16 away from it and so lies outside the outline.
    EXPECT_EQ(alphaAt(image, 0, 0), 0) << "clipped to the rounded outline";
}

TEST(DashedRectPainter, DotsOfTheStrokesDiameterEveryTwoStrokeWidths)
{
    DashedRectPainter border;
    border.setColor(Qt::black);
    border.setStrokeWidth(2);
    border.setDotted(true);
    const QImage image = paintedImage(border, {61, 31});
    // The outline starts at (1, 1): dots centred on (1 + 4k, 1), each 2 across.
    for (int k = 1; k < 13; ++k) {
        // For k = 1 the dot is centred on x = 5 and covers 4 to 6, so pixel 4 is largely covered
        // and pixel 6 falls in the gap. Dots are round, which is why the test asks for more than
        // 100 and not for 255.
        EXPECT_GT(alphaAt(image, 4 * k, 1), 100) << k;
        EXPECT_EQ(alphaAt(image, 4 * k + 2, 1), 0) << k;
    }
    EXPECT_EQ(alphaAt(image, 30, 15), 0);
}

TEST(DashedRectPainter, DashesRepeatEveryDashAndGapFromTheEndOfTheTopLeftCorner)
{
    DashedRectPainter border;
    border.setColor(Qt::black);
    border.setStrokeWidth(1);
    border.setDashLength(3);
    border.setDashGap(2);
    border.setBorderRadius({8, 8, 8, 8});
    const QImage image = paintedImage(border, {80, 40});
    // Deflated by half the stroke, the top edge starts where the corner ends, at x = 8.
    for (int start = 8; start + 5 < 72; start += 5) {
        for (int x = start; x < start + 3; ++x)
            EXPECT_EQ(alphaAt(image, x, 0), 255) << x;
        for (int x = start + 3; x < start + 5; ++x)
            EXPECT_EQ(alphaAt(image, x, 0), 0) << x;
    }
}

TEST(InsetShadowPainter, DarkensTheInsideAlongTheEdgeTheOffsetExposes)
{
    InsetShadowPainter inset;
    // The offset moves the shadow's opening down by 2, which uncovers more shade along the top
    // edge and less along the bottom one.
    inset.setShadows({{.color = QColor(0, 0, 0, 200), .offset = {0, 2}, .blurRadius = 4}});
    inset.setBorderRadius({10, 10, 10, 10});
    const QImage image = paintedImage(inset, {100, 60});
    EXPECT_GT(alphaAt(image, 50, 1), 60) << "the top inner edge";
    // Rows 1 and 58 are each one row in from their edge in a 60-row image, so only the offset can
    // account for the difference.
    EXPECT_GT(alphaAt(image, 50, 1), 3 * alphaAt(image, 50, 58)) << "mainly the top";
    EXPECT_EQ(alphaAt(image, 50, 30), 0) << "the middle stays clear";
    EXPECT_EQ(alphaAt(image, 0, 0), 0) << "nothing outside the rounded outline";
}

TEST(CastPainter, PaintsOutsideTheSurfaceOnly)
{
    CastPainter cast;
    cast.setShadows({{.color = QColor(0, 0, 0, 180), .offset = {0, 16}, .blurRadius = 40}});
    cast.setBorderRadius({12, 12, 12, 12});
    // The reach has to take in blur and offset together: 40 + 16 = 56. The extra pixel added here
    // makes the margin 57.
    const double castMargin = cast.reach() + 1;
    EXPECT_DOUBLE_EQ(castMargin, 57);
    // The painter is larger than the surface by the margin on each side, here 214 by 174, and the
    // surface's outline starts at (57, 57).
    const QImage image = paintedImage(cast, {100 + 2 * castMargin, 60 + 2 * castMargin});
    const QRect surface{int(castMargin), int(castMargin), 100, 60};
    // Every pixel wholly inside the rounded outline (its anti-aliased rim aside).
    const QPainterPath inside = surface_outline::path(QRectF(surface).adjusted(1, 1, -1, -1), {11, 11, 11, 11});
    // QRect's bottom() and right() name the last row and column inside the rectangle, so both
    // loops include them.
    for (int y = surface.top(); y <= surface.bottom(); ++y)
        for (int x = surface.left(); x <= surface.right(); ++x)
            if (inside.contains(QRectF(x, y, 1, 1))) {
                // A fatal assertion stops at the first wrong pixel, where a non-fatal one could
                // report thousands.
                ASSERT_EQ(alphaAt(image, x, y), 0) << x << "," << y;
            }
    // Both samples lie 12 pixels beyond the surface's edge rows, one below and one above, so the
    // offset of 16 alone makes the lower one darker.
    EXPECT_GT(alphaAt(image, surface.center().x(), surface.bottom() + 12), 40) << "below the surface";
    EXPECT_GT(alphaAt(image, surface.center().x(), surface.bottom() + 12),
              alphaAt(image, surface.center().x(), surface.top() - 12)) << "pushed down by the offset";
}

TEST(SurfaceRim, ComesOnlyWithShadowsAndRimLayers)
{
    // The rim needs both inputs. Each is left out in turn and must give an empty list before the
    // pair is tried together.
    const CoreShadowLayers shadows{CoreShadowLayer{.blurRadius = 4, .inset = false, .offsetX = 0, .offsetY = 2,
                                                   .opacity = 0.1, .spreadRadius = 0}};
    EXPECT_TRUE(resolveSurfaceRim(presetLightTheme(), shadows).isEmpty()) << "no rim layers";
    CoreSurfaceGeometryConstraint geometry;
    geometry.surfaceRim = {CoreShadowLayer{.blurRadius = 0, .inset = true, .offsetX = 0, .offsetY = 1,
                                           .opacity = 0.5, .spreadRadius = 0}};
    const ThemeData rimmed = presetLightTheme().copyWith({.geometry = geometry});
    EXPECT_TRUE(resolveSurfaceRim(rimmed, {}).isEmpty()) << "no shadows";
    const auto rim = resolveSurfaceRim(rimmed, shadows);
    ASSERT_EQ(rim.size(), 1);
    EXPECT_TRUE(rim[0].inset);
    // rgb() reports the colour as opaque whatever its alpha, so this compares the hue with the
    // theme's token and leaves the layer's opacity out.
    EXPECT_EQ(rim[0].color.rgb(), surfaceTokenColour(rimmed, CoreColorTokens::surfaceHighlight).rgb());
}

TEST(InjectedCastRule, CastsTheGeometrysOuterLayersStrengthenedInTheShadowColour)
{
    EXPECT_TRUE(resolveInjectedCast(presetLightTheme()).isEmpty());
    const auto brutal = CoreSurfaceRecipe::of(CoreSurfaceStyleId::neoBrutalism).geometry;
    CoreSurfaceGeometryConstraint geometry = brutal;
    // The inset layer goes into a copy, so the untouched recipe still supplies the expected number
    // of layers. If inset layers were not dropped, the cast would have one more.
    geometry.injectedCast << CoreShadowLayer{.blurRadius = 2, .inset = true, .offsetX = 1, .offsetY = 1,
                                             .opacity = 1, .spreadRadius = 0};
    const auto cast = resolveInjectedCast(presetLightTheme().copyWith({.geometry = geometry}));
    ASSERT_EQ(cast.size(), brutal.injectedCast.size()) << "inset layers left out";
    EXPECT_FALSE(cast[0].inset);
    EXPECT_EQ(cast[0].offset, QPointF(brutal.injectedCast[0].offsetX, brutal.injectedCast[0].offsetY));
    EXPECT_EQ(cast[0].color.rgb(), surfaceTokenColour(presetLightTheme(), CoreColorTokens::shadow).rgb());
}

TEST(DashedContainerProperties, LerpBlendsEveryField)
{
    const DashedContainerProperties a{.dashLength = 3, .dashGap = 2, .thickness = 1, .color = QColor(0, 0, 0, 0),
                                      .borderRadius = {0, 4, 8, 12}};
    const DashedContainerProperties b{.dashLength = 5, .dashGap = 6, .thickness = 2, .color = QColor(200, 100, 50, 255),
                                      .borderRadius = {4, 4, 0, 0}};
    // Halfway, the dash length is (3 + 5) / 2 = 4, and the alpha of 127.5 rounds to 128. Each
    // colour channel blends on its own, so red is 100 even though the start is fully transparent.
    // The radii blend corner by corner: 0 and 4 give 2, 12 and 0 give 6.
    const auto mid = DashedContainerProperties::lerp(a, b, 0.5);
    EXPECT_EQ(mid.dashLength, 4);
    EXPECT_EQ(mid.dashGap, 4);
    EXPECT_EQ(mid.thickness, 1.5);
    EXPECT_EQ(mid.color, QColor(100, 50, 25, 128));
    EXPECT_EQ(mid.borderRadius, (ToolkitBorderRadius{2, 4, 4, 6}));
    EXPECT_EQ(DashedContainerProperties::lerp(a, b, 1), b);
}

// The pixel tests rely on these positions. The tiles stand 120 apart with 20 between them, so the
// inset tile covers x 260 to 360 and the cast tile 380 to 480, both from y 50 to 130. The cast's
// duration of 150 sets the steps in its animation test.
constexpr auto kSurfacePainterGallery = R"(
import QtQuick
import varnel.vexa_kit

Rectangle {
    width: 760
    height: 240

    component Tile: Rectangle {
        y: 50
        width: 100
        height: 80
        radius: 14
    }

    Tile {
        objectName: "band"
        x: 20
        SurfaceSheenPainter { objectName: "band.painter"; anchors.fill: parent }
    }
    Tile {
        objectName: "rim"
        x: 140
        SurfaceSheenPainter { objectName: "rim.painter"; anchors.fill: parent }
    }
    InsetShadow {
        objectName: "inset"
        x: 260
        y: 50
        width: 100
        height: 80
        Tile { objectName: "inset.fill"; y: 0 }
    }
    InjectedCast {
        objectName: "cast"
        x: 380
        y: 50
        width: 100
        height: 80
        duration: 150
        Tile { objectName: "cast.fill"; y: 0 }
    }
    Tile {
        objectName: "dashed"
        x: 500
        DashedRectPainter { objectName: "dashed.painter"; anchors.fill: parent }
    }
    Tile {
        objectName: "dotted"
        x: 620
        DashedRectPainter { objectName: "dotted.painter"; anchors.fill: parent; dotted: true }
    }
}
)";

// The fixture runs its animations on a fake clock and hand-driven frames. Nothing moves between
// calls to step(), so a test can stop at an exact point of an animation.
class SurfacePainterGallery : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The scheduler and clock are put in place before any QML is created, so the scene's items
        // find the test's versions from the start.
        auto* services = new VexaKitServices(&engine);
        services->setFrameScheduler(&scheduler);
        services->setClock(&time);
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine);
        component.setData(kSurfacePainterGallery,
                          QUrl::fromLocalFile(QDir::current().filePath(QStringLiteral("surface_painters_scene.qml"))));
        root.reset(qobject_cast<QQuickItem*>(component.create()));
        ASSERT_TRUE(root) << component.errorString().toStdString();
        window.resize(760, 240);
        root->setParentItem(window.contentItem());
        // The scene gets its colours and shadows before the window is shown, so no frame appears
        // with the painters' defaults.
        dress(presetLightTheme());
        window.show();
    }

    template <class T = QQuickItem>
    T* find(const char* key) const
    {
        auto* item = root->findChild<T*>(QString::fromLatin1(key));
        // A missing name is reported here with its key, but the check is not fatal and the caller
        // still receives null.
        EXPECT_TRUE(item) << key;
        return item;
    }

    // Colours and values as the surfaces' resolvers give them for `theme`.
    void dress(const ThemeData& theme)
    {
        const QColor surface = surfaceTokenColour(theme, CoreColorTokens::surface);
        const QColor container = surfaceTokenColour(theme, CoreColorTokens::surfaceContainerHigh);
        const QColor outline = surfaceTokenColour(theme, CoreColorTokens::outline);
        const QColor shadow = surfaceTokenColour(theme, CoreColorTokens::shadow);
        root->setProperty("color", surface);
        // Rectangle has no public C++ class, so its colour is set by property name.
        for (const char* tile : {"band", "rim", "inset.fill", "dashed", "dotted"})
            find(tile)->setProperty("color", container);
        QColor clearFill = container;
        // The fill over the cast is clear so that shadow painted inside the surface would show
        // through. An opaque tile would hide it.
        clearFill.setAlpha(0);
        find("cast.fill")->setProperty("color", clearFill);

        // These match the Tile component's radius of 14. Otherwise the painted outlines and the
        // fills would part at the corners.
        const ToolkitBorderRadius corners{14, 14, 14, 14};
        const auto sheen = resolveSurfaceSheen(theme.copyWith(
                {.surfaceSheen = CoreSurfaceRecipe::of(CoreSurfaceStyleId::liquidGlass).surface->sheen}));
        auto* band = find<SurfaceSheenPainter>("band.painter");
        band->setSheen(*sheen);
        // The two sheen tiles each show one half of the painter: here the rim has width 0, and in
        // the next tile the band does.
        band->setBandWidth(3);
        band->setRimWidth(0);
        band->setLightColor(outline);
        band->setDarkColor(outline);
        band->setBorderRadius(corners);
        auto* rim = find<SurfaceSheenPainter>("rim.painter");
        rim->setSheen(*sheen);
        rim->setBandWidth(0);
        rim->setRimColor(outline);
        rim->setBorderRadius(corners);
        auto* inset = find<InsetShadow>("inset");
        QColor insetColour = shadow;
        insetColour.setAlphaF(0.6f);
        inset->setShadows({{.color = insetColour, .offset = {0, 2}, .blurRadius = 4}});
        inset->setBorderRadius(corners);
        auto* cast = find<InjectedCast>("cast");
        QColor castColour = shadow;
        castColour.setAlphaF(0.5f);
        cast->setShadows({{.color = castColour, .offset = {0, 16}, .blurRadius = 40}});
        cast->setBorderRadius(corners);
        for (const char* key : {"dashed.painter", "dotted.painter"}) {
            auto* border = find<DashedRectPainter>(key);
            border->setColor(outline);
            border->setStrokeWidth(2);
            border->setBorderRadius(corners);
        }
    }

    QImage grab()
    {
        window.requestUpdate();
        return window.grabWindow();
    }

    void save(const QImage& image, const QString& name)
    {
        // The directory is relative to the working directory. mkpath() also succeeds when it
        // already exists.
        QDir().mkpath(QStringLiteral("screenshots"));
        image.save(QStringLiteral("screenshots/%1.png").arg(name));
    }

    void step(std::chrono::milliseconds by)
    {
        // The clock has to move before the tick, because whatever runs in that frame reads the
        // time. In the other order each step would show the state of the one before.
        time.advance(by);
        frames.tick();
    }

    // The order matters in both directions: the scheduler takes the address of frames, so frames
    // comes first, and all three outlive the engine and items that use them.
    varnel::testing::FakeTime time;
    ManualFrameSource frames;
    FrameScheduler scheduler{&frames};
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> root;
};

TEST_F(SurfacePainterGallery, ScreenshotsShowInsetShadowsInsideAndCastShadowsOutsideOnly)
{
    const QImage light = grab();
    save(light, QStringLiteral("surface_painters-light"));
    // The pixel at (5, 5) lies far from the tiles and serves as the plain page colour.
    const QColor background = light.pixelColor(5, 5);

    // The cast surface's fill is clear: inside it the page shows unshadowed, below it the shadow.
    EXPECT_EQ(light.pixelColor(430, 90), background);
    EXPECT_EQ(light.pixelColor(390, 60), background);
    // The cast tile ends at y = 130, so this sample is 12 pixels below it, where the offset of 16
    // makes the shadow strong. The two samples before lie inside the tile.
    EXPECT_NE(light.pixelColor(430, 142), background);
    // The inset shadow stays inside its tile: above the tile the page is untouched.
    const QColor tile = light.pixelColor(310, 100);
    // The tile starts at y = 50, so 51 is its second row and 48 lies just above it. The reference
    // colour comes from the middle, out of the shadow's reach.
    EXPECT_NE(light.pixelColor(310, 51), tile) << "the top inner edge is shaded";
    EXPECT_EQ(light.pixelColor(310, 48), background);

    // Dressing the scene again exercises the setters on live items. The dark picture is only
    // saved, with no pixel checks.
    dress(presetDarkTheme());
    save(grab(), QStringLiteral("surface_painters-dark"));
}

TEST_F(SurfacePainterGallery, TheCastShrinksToNothingOverItsDurationThenShowsTheChildAlone)
{
    auto* cast = find<InjectedCast>("cast");
    CastPainter* painter = cast->painter();
    ASSERT_TRUE(painter->isVisible()) << "the first build shows the shadows at once";
    EXPECT_EQ(painter->shadows()[0].blurRadius, 40);

    cast->setActive(false);
    // A step of no time gives the animation its first frame at the present moment, so the 75 ms
    // that follow count in full, as 75 / 150 = 0.5.
    step(0ms);
    step(75ms);
    ASSERT_TRUE(painter->isVisible());
    // At the halfway point the blur has gone from 40 to 20 and the vertical offset from 16 to 8.
    // The alpha stays at 128, the rounded half of 255, since the cast shrinks and does not fade.
    EXPECT_NEAR(painter->shadows()[0].blurRadius, 20, 1) << "halfway through 150 ms";
    EXPECT_NEAR(painter->shadows()[0].offset.y(), 8, 0.5);
    EXPECT_EQ(painter->shadows()[0].color.alpha(), 128) << "the colour is kept";
    step(75ms);
    EXPECT_FALSE(painter->isVisible()) << "the child alone";

    // Growing back takes the same duration and must end on the full blur of 40, which shows that
    // shrinking did not lose the shadows that were set.
    cast->setActive(true);
    step(0ms);
    step(150ms);
    ASSERT_TRUE(painter->isVisible());
    EXPECT_EQ(painter->shadows()[0].blurRadius, 40);
}

TEST_F(SurfacePainterGallery, EqualValuesDoNotRepaint)
{
    // The first grab gets the initial paint out of the way, and the check for a count above 0
    // proves it happened. Without it, two equal zeros would pass.
    grab();
    auto* dashed = find<DashedRectPainter>("dashed.painter");
    const int before = dashed->paintCount();
    ASSERT_GT(before, 0);
    // Both values repeat what dress() has set, so neither may ask for a new picture. The width of
    // 3 further down differs and has to bring exactly one.
    dashed->setStrokeWidth(2);
    dashed->setBorderRadius({14, 14, 14, 14});
    grab();
    EXPECT_EQ(dashed->paintCount(), before);
    dashed->setStrokeWidth(3);
    grab();
    EXPECT_EQ(dashed->paintCount(), before + 1);
}

constexpr auto kDashedContainerScene = R"(
import QtQuick
import varnel.vexa_kit

ThemeScope {
    width: 120
    height: 60
    DashedContainer {
        objectName: "frame"
        width: 120
        height: 60
    }
}
)";

TEST_F(SurfacePainterGallery, ADashedContainerAnimatesItsChangesOver150MsLinearly)
{
    QQmlComponent component(&engine);
    component.setData(kDashedContainerScene,
                      QUrl::fromLocalFile(QDir::current().filePath(QStringLiteral("dashed_container_scene.qml"))));
    // This scene is created by the fixture's engine and so follows the same fake time, but it is
    // never placed in a window. The animation is read from the painter's properties, not from
    // pixels.
    std::unique_ptr<QQuickItem> scene(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_TRUE(scene) << component.errorString().toStdString();
    auto* frame = scene->findChild<DashedContainer*>(QStringLiteral("frame"));
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->painter()->properties().dashLength, 3);
    EXPECT_EQ(frame->painter()->properties().dashGap, 2);

    // Both changes are made before a frame runs and are expected to move together over the same
    // 150 ms.
    frame->setDashLength(5);
    frame->setColor(QColor(200, 0, 0));
    step(0ms);
    step(75ms);
    // Linear motion puts the dash length halfway from 3 to 5, at 4. An eased curve would usually
    // miss that at other times, but the alpha of 128 also shows that the colour starts out fully
    // transparent.
    EXPECT_NEAR(frame->painter()->properties().dashLength, 4, 0.01);
    EXPECT_EQ(frame->painter()->properties().color.alpha(), 128);
    step(75ms);
    EXPECT_EQ(frame->painter()->properties().dashLength, 5);
    EXPECT_EQ(frame->painter()->properties().color, QColor(200, 0, 0));
}

} // namespace
} // namespace varnel::vexa_kit
