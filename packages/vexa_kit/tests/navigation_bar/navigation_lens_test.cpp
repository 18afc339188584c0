// The glass navigation bar's refracting lens: its refraction grows with the eased activation; on a GPU
// renderer, with the refraction program loaded, a press raises the lens over a backdrop pass of the
// items that bends them ("vexa-navigation-optical-lens"); under reduced motion, and under the
// software renderer, the lens is the plain one.

#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/navigation_bar/navigation_bar_look.h"
#include "vexa_kit/tests/shaders/shader_pixels.h"
#include "vexa_kit/tests/tabs/navigation_test_support.h"

#include "vexa_core/surface/core_surface_style_id.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using namespace std::chrono_literals;
using vexa_core::CoreSurfaceRefraction;

// Checks how `lensRefractionAt` scales a full refraction. Lens, strength and dispersion are
// multiplied by the eased activation, while bezel and refractive index pass through untouched. The
// easing runs ahead of linear: activation 0.5 gives 0.75, so lens 0.12 becomes 0.09 and strength
// 0.16 becomes 0.12.
TEST(NavigationLensRefraction, GrowsWithTheEasedActivation)
{
    const CoreSurfaceRefraction full{.bezel = 0.12, .strength = 0.16, .refractiveIndex = 1.5, .dispersion = 0.3, .lens = 0.12};
    struct Case {
        double activation;
        double eased;
    };
    // The last two cases lie outside the 0 to 1 range and must clamp: -1 behaves like 0 and 2 like
    // 1.
    for (const Case& c : {Case{0, 0}, Case{0.5, 0.75}, Case{1, 1}, Case{-1, 0}, Case{2, 1}}) {
        const CoreSurfaceRefraction at = lensRefractionAt(full, c.activation);
        EXPECT_DOUBLE_EQ(at.lens, 0.12 * c.eased) << c.activation;
        EXPECT_DOUBLE_EQ(at.strength, 0.16 * c.eased) << c.activation;
        EXPECT_DOUBLE_EQ(at.dispersion, 0.3 * c.eased) << c.activation;
        EXPECT_DOUBLE_EQ(at.bezel, 0.12) << "the bezel and index stay";
        EXPECT_DOUBLE_EQ(at.refractiveIndex, 1.5);
    }
}

// The object names are the handles the tests use: "motion" to switch reduced motion on, "glass" to
// find the bar. The selected entry is index 0, the same one `press()` touches.
constexpr auto kLensScene = R"(
Item {
    width: 640; height: 200
    Rectangle { anchors.fill: parent; color: "#ffffff" }
    ReducedMotionScope {
        objectName: "motion"
        anchors.fill: parent
        NavigationBar {
            objectName: "glass"; x: 100; y: 60; width: 440; selectedIndex: 0
            items: [
                NavigationBarEntry { label: "홈"; icon: Component { Icon { name: "lucide:house" } } },
                NavigationBarEntry { label: "검색"; icon: Component { Icon { name: "lucide:search" } } },
                NavigationBarEntry { label: "알림"; icon: Component { Icon { name: "lucide:bell" } } },
                NavigationBarEntry { label: "설정"; icon: Component { Icon { name: "lucide:settings" } } }
            ]
        }
    }
}
)";

class NavigationLens : public ::testing::Test {
protected:
    // Builds the scene on the liquid glass style and fills `bar`; each test calls it first because
    // `press()`, `look()` and `opticalLens()` all go through that pointer.
    void load()
    {
        scene = std::make_unique<KitScene>(QString::fromUtf8(kLensScene), QStringList{}, QSize(640, 200));
        ASSERT_TRUE(scene->ok()) << scene->errors();
        // The services get the program before it warms up, so the scene already knows it when the
        // result arrives.
        scene->engine().findChild<VexaKitServices*>()->setRefractionProgram(&program);
        program.warmUp();
        // Pumps events until the program is cached, but for no more than 50 rounds. Running out is
        // not a failure here, since the software tests go on without it; the GPU test asserts
        // `cached()` itself.
        for (int i = 0; i < 50 && !program.cached(); ++i)
            QCoreApplication::processEvents();
        QQuickItem* app = scene->window().contentItem()->childItems().first();
        app->setProperty("surfaceStyle", int(vexa_core::CoreSurfaceStyleId::liquidGlass));
        scene->setDark(false); // finishes the cross-fade into the glass theme
        scene->grab();
        QCoreApplication::processEvents();
        bar = scene->item(QStringLiteral("glass"));
    }
    // Presses the first item and lets the lens rise.
    void press()
    {
        QQuickItem* first = keyedDescendant(bar, QStringLiteral("varnel.vexa_kit.navigationBar.item.0"));
        // The centre of the item in scene coordinates, kept in a member so that a test can release
        // at the very point it pressed.
        at = first->mapToScene({first->width() / 2, first->height() / 2});
        sendPointer(scene->window(), QEvent::MouseButtonPress, at, Qt::LeftButton);
        // 30 steps of 16 ms make 480 ms, which must bring the activation above the 0.9 the GPU
        // test asks for.
        for (int i = 0; i < 30; ++i)
            scene->step(16ms);
        QCoreApplication::processEvents();
    }
    // Looked up afresh on each call, because the pass exists only while the lens is up; null means
    // there is none.
    QQuickItem* opticalLens() const { return keyedDescendant(bar, QStringLiteral("vexa-navigation-optical-lens")); }
    QVariant look() const { return bar->property("look"); }

    // Declared before `scene` and so destroyed after it: the scene's services were handed the
    // address of this program.
    SurfaceRefractionProgram program{{}, [] { return true; }};
    std::unique_ptr<KitScene> scene;
    QQuickItem* bar = nullptr;
    QPointF at;
};

// Follows one press on a GPU renderer: no pass at rest, a pass matching the lens while held,
// pixels that really move under it, and no pass again after the release.
TEST_F(NavigationLens, OnTheGpuBendsTheItemsWhilePressed)
{
    load();
    // Which renderer is in use is asked of the live scene, so the skip can come only after
    // `load()`.
    if (rendersInSoftware(*scene))
        GTEST_SKIP() << "the software renderer runs no shaders";
    ASSERT_TRUE(program.cached());
    const auto value = look().value<NavigationBarLook>();
    ASSERT_TRUE(value.lensRefracts);
    EXPECT_EQ(value.lensProgram, program.cached()->url.toString());
    EXPECT_EQ(opticalLens(), nullptr) << "no pass while the lens rests";

    press();
    QQuickItem* lens = keyedDescendant(bar, QStringLiteral("vexa-navigation-lens"));
    QQuickItem* pass = opticalLens();
    ASSERT_NE(pass, nullptr);
    ASSERT_TRUE(lens->isVisible());
    // The two items are compared in scene coordinates, so they need not share a parent for the
    // pass to cover the lens exactly.
    EXPECT_EQ(pass->mapRectToScene(pass->boundingRect()), lens->mapRectToScene(lens->boundingRect()));
    const QObject* track = bar->findChild<QObject*>(QStringLiteral("varnel.vexa_kit.navigationBar.track"));
    ASSERT_NE(track, nullptr);
    // The expected refraction is computed from the activation the track reports, not from an
    // assumed 1. The comparison therefore holds even if the lens has not quite finished rising.
    const double activation = track->property("activation").toDouble();
    EXPECT_GT(activation, 0.9);
    const QVariantMap refraction = pass->property("refraction").toMap();
    const CoreSurfaceRefraction want = lensRefractionAt(*value.bar.lensRefraction, activation);
    EXPECT_DOUBLE_EQ(refraction.value(QStringLiteral("lens")).toDouble(), want.lens);
    EXPECT_DOUBLE_EQ(refraction.value(QStringLiteral("strength")).toDouble(), want.strength);
    EXPECT_DOUBLE_EQ(refraction.value(QStringLiteral("dispersion")).toDouble(), want.dispersion);
    EXPECT_EQ(pass->property("bodyShade").toDouble(), 0);
    EXPECT_EQ(pass->property("sigma").toDouble(), 0) << "the identity material: no blur";
    EXPECT_FALSE(pass->property("colours").toBool());
    EXPECT_DOUBLE_EQ(pass->property("cornerRadius").toDouble(), lens->property("radius").toDouble());

    // Renders a frame before `refracts` is read and before the picture to compare is taken.
    scene->grab();
    EXPECT_TRUE(pass->property("refracts").toBool());
    const QImage refracted = scene->grab().convertToFormat(QImage::Format_ARGB32);
    // The same pressed frame with the lens's pass reading no program draws the row unbent.
    pass->setProperty("program", QString());
    // This grab is thrown away; the next one is taken after the pass has been drawn without its
    // program.
    scene->grab();
    const QImage unbent = scene->grab().convertToFormat(QImage::Format_ARGB32);
    // `toAlignedRect` rounds outwards to whole pixels, and the `bottom()` and `right()` of a QRect
    // are still inside it, hence the `<=` in both loops.
    const QRect box = lens->mapRectToScene(lens->boundingRect()).toAlignedRect();
    // Counts pixels whose channel gap exceeds 8, so slight differences in shading do not count as
    // bending.
    int moved = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            moved += channelGap(refracted.pixel(x, y), unbent.pixel(x, y)) > 8;
    EXPECT_GT(moved, 40) << "the lens bends the icon and label under it";
    // Both points lie 30 pixels beyond a side of the lens, at its middle height. They must match
    // exactly, without the tolerance used inside.
    for (const QPoint& outside : {QPoint(box.left() - 30, box.center().y()), QPoint(box.right() + 30, box.center().y())})
        EXPECT_EQ(refracted.pixel(outside), unbent.pixel(outside)) << "nothing outside the lens";
    scene->saveScreenshots(QStringLiteral("navigation_bar_optical_lens"));

    sendPointer(scene->window(), QEvent::MouseButtonRelease, at, Qt::NoButton);
    // 120 steps of 16 ms give the lens 1920 ms to come down, four times what the press was given
    // to raise it.
    for (int i = 0; i < 120; ++i)
        scene->step(16ms);
    QCoreApplication::processEvents();
    EXPECT_EQ(opticalLens(), nullptr) << "gone once the lens is down";
}

// Reduced motion is switched on after the glass look has settled, so this also shows that the
// bar's look follows the change while running. The press still happens, and even then no optical
// pass may appear.
TEST_F(NavigationLens, OnTheGpuNeverRefractsUnderReducedMotion)
{
    load();
    if (rendersInSoftware(*scene))
        GTEST_SKIP() << "the software renderer runs no shaders";
    scene->item(QStringLiteral("motion"))->setProperty("reduced", true);
    QCoreApplication::processEvents();
    EXPECT_FALSE(look().value<NavigationBarLook>().lensRefracts);
    press();
    EXPECT_EQ(opticalLens(), nullptr);
    sendPointer(scene->window(), QEvent::MouseButtonRelease, at, Qt::NoButton);
}

// The counterpart for the software renderer: the ordinary lens still rises on a press, but the
// look does not ask for refraction, no pass is created and the scene logs no warnings.
TEST_F(NavigationLens, WithoutShadersTheLensIsPlain)
{
    load();
    if (!rendersInSoftware(*scene))
        GTEST_SKIP() << "a GPU renderer refracts";
    EXPECT_FALSE(look().value<NavigationBarLook>().lensRefracts);
    press();
    EXPECT_TRUE(keyedDescendant(bar, QStringLiteral("vexa-navigation-lens"))->isVisible());
    EXPECT_EQ(opticalLens(), nullptr);
    sendPointer(scene->window(), QEvent::MouseButtonRelease, at, Qt::NoButton);
    EXPECT_TRUE(scene->takeWarnings().isEmpty()) << scene->takeWarnings().join(u'\n').toStdString();
}

} // namespace
} // namespace varnel::vexa_kit
