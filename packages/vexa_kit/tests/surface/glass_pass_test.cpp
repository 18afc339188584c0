// The glass layer's backdrop pass as drawn: over a checkerboard published by a BackdropScope, the
// panel shows the board blurred and through the colour matrix (computed here on the CPU), refracted
// by the shader's twin once the program has loaded and only while the pass reads aligned; no pass at
// a fade whose alpha is 0, none inside the page it would blur, none under the software renderer.

#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/surface/backdrop_probe.h"
#include "vexa_kit/surface/outlined_container_internal.h"
#include "vexa_kit/surface/surface_backdrop.h"
#include "vexa_kit/surface/surface_blur.h"
#include "vexa_kit/tests/shaders/cpu_blur.h"
#include "vexa_kit/tests/shaders/refraction_twin.h"
#include "vexa_kit/tests/shaders/shader_pixels.h"

#include <QQmlProperty>
#include <gtest/gtest.h>
#include <cmath>

namespace varnel::vexa_kit {
namespace {

using vexa_core::CoreSurfaceRefraction;

// A 240 × 160 board of 10-px squares, red and blue; the glass panel at (60, 40), 120 × 80, with a
// blur of 4 and saturation 0, inside `holder` (whose layer, when on, draws it through a shader).
constexpr auto kGlassScene = R"(
    BackdropScope {
        objectName: "scope"
        width: 240
        height: 160
        backdrop: board
        Item {
            id: board
            objectName: "board"
            width: 240
            height: 160
            Grid {
                columns: 24
                Repeater {
                    model: 24 * 16
                    Rectangle {
                        required property int index
                        width: 10
                        height: 10
                        color: ((index % 24) + Math.floor(index / 24)) % 2 ? "#c83228" : "#1e3cdc"
                    }
                }
            }
            %1
        }
        Item {
            objectName: "holder"
            x: 60
            y: 40
            width: 120
            height: 80
            layer.effect: ShaderEffect {}
            SurfaceBlur { objectName: "glass"; anchors.fill: parent; blur: 4; saturation: 0 }
        }
    })";

// Fills the scene's one %1 marker, which sits among the board's children. By default the board
// holds only its grid. The remainder operators in the scene are followed by a space, so arg() does
// not read them as markers.
QString glassScene(const QString& insideBoard = {})
{
    return QString::fromUtf8(kGlassScene).arg(insideBoard);
}

// Repeats the colour rule of the scene's Repeater for window pixels, so the two must change
// together. Integer division finds the square: (60, 40) gives 6 + 4 = 10, even, so blue, and (59,
// 60) gives 5 + 6 = 11, odd, so red. Coordinates must not be negative, as the division rounds
// towards zero.
QRgb boardAt(int x, int y)
{
    return (x / 10 + y / 10) % 2 ? qRgb(0xc8, 0x32, 0x28) : qRgb(0x1e, 0x3c, 0xdc);
}

// The board blurred with clamped edges over the capture region (the box plus three sigma, within the
// board), then through the grey matrix: one plane per channel in window pixels of the region.
struct FilteredBoard {
    // In window coordinates, while the planes below count from the region's own top left corner.
    QRect region;
    // The three planes hold the same grey, since at saturation 0 each output channel has the same
    // weights. They stay separate because the refraction reads each channel at its own point.
    std::array<CpuPlane, 3> rgb;

    FilteredBoard(QRect box, double sigma)
    {
        // Sigma 4 reaches 12 pixels, so the box (60, 40, 120 × 80) gives the region (48, 28, 144 ×
        // 104). The intersection matters only for boxes nearer than that to the board's edge.
        const int reach = int(std::ceil(3 * sigma));
        region = box.adjusted(-reach, -reach, reach, reach).intersected(QRect(0, 0, 240, 160));
        std::array<CpuPlane, 3> sharp;
        for (CpuPlane& plane : sharp)
            plane = CpuPlane{region.width(), region.height(), QList<double>(region.width() * region.height())};
        for (int y = 0; y < region.height(); ++y)
            for (int x = 0; x < region.width(); ++x) {
                // The planes are indexed from the region's corner but the board from the window's,
                // hence the shift. Without it the squares would be out of step with the panel.
                const QRgb c = boardAt(region.x() + x, region.y() + y);
                sharp[0].at(x, y) = qRed(c) / 255.0;
                sharp[1].at(x, y) = qGreen(c) / 255.0;
                sharp[2].at(x, y) = qBlue(c) / 255.0;
            }
        std::array<CpuPlane, 3> blurred;
        // The blur works on the colours, before the matrix mixes them. Clamp repeats the region's
        // edge texels instead of fading to transparent, which would darken the rim.
        for (int i = 0; i < 3; ++i)
            blurred[i] = cpuBlur(sharp[i], sigma, CpuBlurEdge::Clamp);
        for (int i = 0; i < 3; ++i) {
            // The copy only gives the plane its size, as the loop below overwrites each value. The
            // weights add up to 1, so grey stays in range: a plain red square (200, 50, 40)
            // becomes about 81 and a plain blue one (30, 60, 220) about 65.
            rgb[i] = blurred[0];
            for (qsizetype k = 0; k < rgb[i].values.size(); ++k)
                rgb[i].values[k] = std::clamp(
                        0.213 * blurred[0].values[k] + 0.715 * blurred[1].values[k] + 0.072 * blurred[2].values[k], 0.0, 1.0);
        }
    }

    // Channel `c` at a point in region pixels, bilinear between pixel centres, clamped at the edge.
    double sample(int c, QPointF p) const
    {
        // Pixel i has its centre at i + 0.5, so half a pixel is taken off before indexing. A point
        // at x = 2.25 gives fx = 1.75, a quarter of pixel 1 and three quarters of pixel 2.
        // Clamping before the integer conversion keeps the index valid and makes truncation equal
        // to floor.
        const double fx = std::clamp(p.x() - 0.5, 0.0, region.width() - 1.0);
        const double fy = std::clamp(p.y() - 0.5, 0.0, region.height() - 1.0);
        const int x0 = int(fx), y0 = int(fy);
        // On the last column or row the second neighbour is the same pixel, so the blend never
        // reads past the plane.
        const int x1 = std::min(x0 + 1, region.width() - 1), y1 = std::min(y0 + 1, region.height() - 1);
        const double tx = fx - x0, ty = fy - y0;
        const CpuPlane& plane = rgb[c];
        return (plane.at(x0, y0) * (1 - tx) + plane.at(x1, y0) * tx) * (1 - ty)
               + (plane.at(x0, y1) * (1 - tx) + plane.at(x1, y1) * tx) * ty;
    }

    // Takes window pixels. The added 0.5 puts the point on the pixel's centre, where sample()
    // returns the stored value without blending neighbours.
    QRgb plainAt(int x, int y) const
    {
        const QPointF p(x - region.x() + 0.5, y - region.y() + 0.5);
        return qRgb(int(std::lround(255 * sample(0, p))), int(std::lround(255 * sample(1, p))),
                    int(std::lround(255 * sample(2, p))));
    }

    // Takes window pixels like plainAt(), but the rect in `values` must already be in region
    // pixels. The twin gives one source point for each channel, which is how dispersion splits the
    // colours, and one shade that scales all three.
    QRgb refractedAt(int x, int y, const RefractionTwinValues& values) const
    {
        const QPointF p(x - region.x() + 0.5, y - region.y() + 0.5);
        const RefractionTwinSample s = refractionTwin(p, values);
        return qRgb(int(std::lround(255 * sample(0, s.at[0]) * s.shade)), int(std::lround(255 * sample(1, s.at[1]) * s.shade)),
                    int(std::lround(255 * sample(2, s.at[2]) * s.shade)));
    }
};

// The largest channel gap inside `box`, a 1-px rim of its rounded outline (`radius`) excepted.
template <class Reference>
int worstInside(const QImage& image, QRect box, double radius, Reference reference)
{
    // Stays 0 if no pixel is compared, so a box too small to have pixels beyond the rim would
    // pass.
    int worst = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            // The signed distance from the pixel's centre to the rounded outline, negative inside.
            // For the box (60, 40, 120 × 80) with radius 12, pixel (60, 40) has kx = ky = 11.5 and
            // d of about 4.3, outside the arc. In row 80, pixel (60, 80) has d = -0.5 and is
            // skipped as rim, while (61, 80) has -1.5 and is compared.
            const double px = x + 0.5 - box.x() - box.width() / 2.0, py = y + 0.5 - box.y() - box.height() / 2.0;
            const double kx = std::abs(px) - box.width() / 2.0 + radius, ky = std::abs(py) - box.height() / 2.0 + radius;
            const double d = std::min(std::max(kx, ky), 0.0) + std::hypot(std::max(kx, 0.0), std::max(ky, 0.0)) - radius;
            if (d > -1)
                continue;
            // The alpha gap counts too: the references are opaque, so a pixel that is not fully
            // opaque raises the result.
            worst = std::max(worst, channelGap(image.pixel(x, y), reference(x, y)));
        }
    return worst;
}

// Each test calls load() first, with its own content for the board, and then decides by the
// renderer whether it applies. The scene is not built in SetUp() because that content differs.
class GlassScene : public ::testing::Test {
protected:
    // Returns void because gtest's ASSERT macros leave the function with a plain return.
    void load(const QString& insideBoard = {})
    {
        scene = std::make_unique<KitScene>(glassScene(insideBoard), QStringList{}, QSize(240, 160));
        ASSERT_TRUE(scene->ok()) << scene->errors();
        glass = scene->find<SurfaceBlur>(QStringLiteral("glass"));
        ASSERT_TRUE(glass);
    }
    QImage grab()
    {
        // The pass follows its box before each frame; the second frame shows what the first found.
        scene->grab();
        // A fixed format gives the comparisons 8-bit channels whatever format the renderer
        // delivers.
        return scene->grab().convertToFormat(QImage::Format_ARGB32);
    }
    // Needs a loaded scene, since the services are looked up under its engine. Both callers
    // install the program before they set a refraction.
    void installProgram(SurfaceRefractionProgram* program)
    {
        scene->engine().findChild<VexaKitServices*>()->setRefractionProgram(program);
    }

    // Owns the window and its items. `glass` below only points into it and is valid while this
    // scene lives.
    std::unique_ptr<KitScene> scene;
    SurfaceBlur* glass = nullptr;
};

// Compares three states with the CPU reference: before the program loads, after it, and after the
// panel has moved. A gap of 2 levels out of 255 is allowed, for rounding between GPU and CPU.
TEST_F(GlassScene, OnTheGpuBlursAndGreysTheBoardThenRefractsOnceTheProgramLoads)
{
    load();
    if (rendersInSoftware(*scene))
        GTEST_SKIP() << "the software renderer runs no shaders";
    // Holds the load open until the test completes it, so the state without a program can be drawn
    // and checked. It is declared before the program, whose loader refers to it, and is therefore
    // destroyed after it.
    Completer<> gate;
    SurfaceRefractionProgram program(
            [&gate](const QString& key) -> QCoro::Task<BakedShader> {
                // The loader suspends here, then loads the real baked shader once the gate opens.
                co_await gate.future();
                co_return co_await SurfaceRefractionProgram::loadBaked(key);
            },
            [] { return true; });
    installProgram(&program);
    // The same radius is passed to worstInside() and to the twin below. If they differ, corner
    // pixels are compared with the wrong picture.
    glass->setCorners(SurfaceCorners{ToolkitBorderRadius{12, 12, 12, 12}});
    // The twin's values further down repeat these numbers and must be changed together with them.
    const CoreSurfaceRefraction refraction{.bezel = 14, .strength = 0.8, .refractiveIndex = 1.5, .dispersion = 0.5, .lens = 0.3};
    glass->setRefraction(refraction);
    ASSERT_TRUE(glass->drawsBackdropPass());
    EXPECT_TRUE(glass->refractionRequested());
    EXPECT_FALSE(glass->holdsProgram());

    const QRect box(60, 40, 120, 80);
    const FilteredBoard filtered(box, 4);
    QImage image = grab();
    EXPECT_LE(worstInside(image, box, 12, [&](int x, int y) { return filtered.plainAt(x, y); }), 2)
            << "blur and grey before the program loads";
    EXPECT_EQ(image.pixel(60, 40), boardAt(60, 40)) << "the corner's outside shows the board sharp";
    EXPECT_EQ(image.pixel(59, 60), boardAt(59, 60)) << "outside the panel";
    // The centre of the panel lies over a blue square, so equal channels show that the matrix was
    // applied and not just the blur.
    const QRgb grey = image.pixel(120, 80);
    EXPECT_EQ(qRed(grey), qGreen(grey));
    EXPECT_EQ(qGreen(grey), qBlue(grey));

    // No event loop turn follows, so the layer must hold the program by the time complete()
    // returns. Only the picture waits for the next grab.
    gate.complete();
    EXPECT_TRUE(glass->holdsProgram());
    QQuickItem* pass = glass->passItem();
    // The board's one shared capture.
    const auto captureOf = [](QQuickItem* of) {
        return of->findChild<BackdropProbe*>(QStringLiteral("varnel.vexa_kit.backdropPass.probe"))->capture();
    };
    QQuickItem* capture = captureOf(pass);
    ASSERT_TRUE(capture);
    EXPECT_EQ(capture, sharedBackdropCapture(scene->item(QStringLiteral("board"))));
    image = grab();
    // Moves the panel's box into region pixels, the space refractedAt() samples in. Here (60, 40)
    // less (48, 28) gives (12, 12).
    const auto twin = [&](const FilteredBoard& under, QRect at) {
        return RefractionTwinValues{.bezel = 14, .radius = 12, .strength = 0.8, .refractiveIndex = 1.5, .dispersion = 0.5,
                                    .rect = QRectF(at.translated(-under.region.topLeft())), .lens = 0.3};
    };
    const RefractionTwinValues here = twin(filtered, box);
    EXPECT_LE(worstInside(image, box, 12, [&](int x, int y) { return filtered.refractedAt(x, y, here); }), 2)
            << "refracted the frame after the load";

    // Ten pixels is one square, so red and blue change places under the panel. A pass still
    // reading its old place would not match the new reference.
    scene->item(QStringLiteral("holder"))->setX(70);
    const QRect moved = box.translated(10, 0);
    image = grab();
    const FilteredBoard there(moved, 4);
    const RefractionTwinValues thereValues = twin(there, moved);
    EXPECT_LE(worstInside(image, moved, 12, [&](int x, int y) { return there.refractedAt(x, y, thereValues); }), 2)
            << "moved with the panel";
    // The pass and the capture must be the same objects as before the move: following the panel
    // updates them instead of building new ones.
    EXPECT_EQ(glass->passItem(), pass) << "no new items";
    EXPECT_EQ(captureOf(pass), capture);
}

// A layer with an effect, like a rotation, breaks the match between the panel's pixels and the
// backdrop's. The refraction then has to go, while blur and grey stay.
TEST_F(GlassScene, OnTheGpuDropsTheRefractionWhereThePanelIsDrawnThroughAnEffect)
{
    load();
    if (rendersInSoftware(*scene))
        GTEST_SKIP() << "the software renderer runs no shaders";
    SurfaceRefractionProgram program({}, [] { return true; });
    installProgram(&program);
    glass->setRefraction(CoreSurfaceRefraction{.bezel = 14, .strength = 0.8, .refractiveIndex = 1.5});
    // The load's end reaches the layer through the event loop.
    for (int i = 0; i < 50 && !glass->holdsProgram(); ++i)
        QCoreApplication::processEvents();
    ASSERT_TRUE(glass->holdsProgram());
    QQuickItem* holder = scene->item(QStringLiteral("holder"));
    // Written through QQmlProperty because `layer.enabled` is a grouped property.
    // QObject::setProperty() would take the dotted name for a new dynamic property.
    QQmlProperty(holder, QStringLiteral("layer.enabled")).write(true);
    const QRect box(60, 40, 120, 80);
    const FilteredBoard filtered(box, 4);
    const QImage image = grab();
    auto* probe = glass->passItem()->findChild<QObject*>(QStringLiteral("varnel.vexa_kit.backdropPass.probe"));
    EXPECT_FALSE(probe->property("aligned").toBool());
    EXPECT_FALSE(glass->passItem()->property("refracts").toBool());
    // Radius 0, as this test sets no corners: the whole rectangle but its 1-px rim is compared,
    // with the unrefracted reference.
    EXPECT_LE(worstInside(image, box, 0, [&](int x, int y) { return filtered.plainAt(x, y); }), 2);

    // The layer goes off first, so that the rotation alone has to account for the lost alignment.
    QQmlProperty(holder, QStringLiteral("layer.enabled")).write(false);
    holder->setRotation(30);
    grab();
    EXPECT_FALSE(probe->property("aligned").toBool()) << "rotated";
}

// Two cases without a blur on screen: a fade so low that its alpha is 0, where no pass exists, and
// a panel inside its own page, where the pass exists but reads nothing.
TEST_F(GlassScene, OnTheGpuNoPassAtAFadeOfAlpha0NorInsideThePageItWouldBlur)
{
    load(QStringLiteral(R"(SurfaceBlur { objectName: "inPage"; x: 10; y: 10; width: 30; height: 30; blur: 4 })"));
    if (rendersInSoftware(*scene))
        GTEST_SKIP() << "the software renderer runs no shaders";
    glass->setFadeProgress(0.001);
    EXPECT_FALSE(glass->drawsBackdropPass());
    EXPECT_EQ(glass->fadeBox()->alpha(), 0);
    glass->setFadeProgress(0.5);
    ASSERT_TRUE(glass->drawsBackdropPass());
    // The item must get the blur already reduced by the fade, not the 4 set in the scene.
    EXPECT_NEAR(glass->passItem()->property("sigma").toDouble(), glass->pass()->blur, 1e-9);
    EXPECT_LT(glass->pass()->blur, 4) << "dissolved";
    // Ends the fade, so the grab below shows the outer panel in its normal state.
    glass->setFadeProgress(std::nullopt);

    auto* inPage = scene->find<SurfaceBlur>(QStringLiteral("inPage"));
    ASSERT_TRUE(inPage->drawsBackdropPass());
    // Reading the page would make the panel part of its own input.
    EXPECT_FALSE(inPage->passItem()->property("reads").toBool()) << "its page is its own ancestor";
    const QImage image = grab();
    // All three points lie inside the 30 × 30 panel and on blue squares. The match is exact, as a
    // blur of 4 would mix in red from the neighbouring squares.
    for (const QPoint& p : {QPoint(12, 12), QPoint(25, 25), QPoint(38, 12)})
        EXPECT_EQ(image.pixel(p), boardAt(p.x(), p.y())) << "the fill only (here none)";
}

// The counterpart of the GPU tests: it runs only where they skip.
TEST_F(GlassScene, WithoutShadersThereIsNoPassAndTheBoardShowsAsItIs)
{
    load();
    if (!rendersInSoftware(*scene))
        GTEST_SKIP() << "a GPU renderer draws the pass";
    EXPECT_FALSE(surfaceShaderFiltersSupported(glass));
    // Asks for a refraction and a fallback blur, so the checks show that neither brings a pass
    // into being without shaders.
    glass->setRefraction(CoreSurfaceRefraction{.strength = 0.8, .fallbackBlurAdd = 4});
    EXPECT_FALSE(glass->drawsBackdropPass());
    EXPECT_FALSE(glass->refractionRequested());
    const QImage image = grab();
    EXPECT_EQ(image.pixel(100, 60), boardAt(100, 60));
    EXPECT_TRUE(scene->takeWarnings().isEmpty()) << scene->takeWarnings().join(u'\n').toStdString();
}

// rendersInSoftware() grabs a frame before it asks for the renderer, so the window has been drawn
// once when support is queried.
TEST(SurfaceShaderFiltersOnTheGpu, AreSupportedInAWindowThatRendersWithAGpuApi)
{
    KitScene scene(QStringLiteral("Item { objectName: \"probe\"; width: 10; height: 10 }"), {}, {40, 40});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    if (rendersInSoftware(scene))
        GTEST_SKIP() << "the software renderer runs no shaders";
    EXPECT_TRUE(surfaceShaderFiltersSupported(scene.item(QStringLiteral("probe"))));
}

// Each setter returns whether it stored the value. Callers can use that to update only on a real
// change.
TEST(SurfaceBackdrop, SettersStoreOnlyWhatDiffersAndANewProgramDropsTheShader)
{
    SurfaceBackdrop backdrop;
    const auto material = std::make_shared<const BackdropMaterial>(BackdropMaterial{4, 0.5, 1});
    EXPECT_TRUE(backdrop.setMaterial(material));
    EXPECT_FALSE(backdrop.setMaterial(material)) << "identical";
    // A new object with equal content is compared by value, and the check below shows that the
    // first pointer is kept.
    EXPECT_FALSE(backdrop.setMaterial(std::make_shared<const BackdropMaterial>(BackdropMaterial{4, 0.5, 1})))
            << "equal: not stored";
    EXPECT_EQ(backdrop.material(), material);
    EXPECT_TRUE(backdrop.setMaterial(std::make_shared<const BackdropMaterial>(BackdropMaterial{5, 0.5, 1})));

    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The cases run in order on one object, so each depends on the ones before it. A first 0 for
    // the shade and a first 1 for the pixel ratio are not stored because they are the defaults.
    // NaN is stored twice, since it never equals itself.
    const struct {
        bool (SurfaceBackdrop::*set)(double);
        double value;
        bool stored;
    } cases[] = {
            {&SurfaceBackdrop::setBodyShade, 0, false},     {&SurfaceBackdrop::setBodyShade, 0.3, true},
            {&SurfaceBackdrop::setBodyShade, nan, true},    {&SurfaceBackdrop::setBodyShade, nan, true},
            {&SurfaceBackdrop::setCornerRadius, 12, true},  {&SurfaceBackdrop::setCornerRadius, 12, false},
            {&SurfaceBackdrop::setDevicePixelRatio, 1, false}, {&SurfaceBackdrop::setDevicePixelRatio, 2, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ((backdrop.*c.set)(c.value), c.stored) << c.value;

    EXPECT_TRUE(backdrop.setRefraction(CoreSurfaceRefraction{.strength = 1}));
    EXPECT_FALSE(backdrop.setRefraction(CoreSurfaceRefraction{.strength = 1}));
    const BakedShader first{QUrl(QStringLiteral("qrc:/a.qsb"))};
    // A refraction alone is not enough: the shader's address comes from the program set below.
    EXPECT_FALSE(backdrop.shader()) << "no program, no shader";
    EXPECT_TRUE(backdrop.setProgram(first));
    EXPECT_EQ(backdrop.shader(), first.url);
    EXPECT_FALSE(backdrop.setProgram(first));
    // Still held after the same program was set again. Only a different one, as below, drops it.
    EXPECT_TRUE(backdrop.holdsShader());
    EXPECT_TRUE(backdrop.setProgram(BakedShader{QUrl(QStringLiteral("qrc:/b.qsb"))}));
    EXPECT_FALSE(backdrop.holdsShader()) << "dropped with the old program";
}

} // namespace
} // namespace varnel::vexa_kit
