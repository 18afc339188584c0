// The root offscreen: a descendant reads the theme through the kit's lookup, theme changes cross-fade
// through the injected clock and frames, and light and dark screenshots land in screenshots/.

#include "vexa_kit/app/vexa_layer_controller.h"
#include "vexa_kit/testing/manual_frame_source.h"
#include "vexa_kit/motion/reduced_motion_scope.h"
#include "vexa_kit/overlay/recent_colors_scope.h"
#include "vexa_kit/theme/animated_theme_scope.h"
#include "vexa_kit/theme/app_brightness_themes.h"
#include "vexa_kit/theme/surface_depth.h"
#include "vexa_kit/theme/theme.h"

#include "base/failures.h"
#include "base/testing/fake_time.h"
#include "vexa_core/theme/core_theme_presets.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>
#include <memory>

// Loads an inline QML app into a window and checks what an item inside it sees: drawn pixels, its
// theme, and the other scopes published around it. SetUp() builds the scene, finds the controller
// and animated theme inside it, and swaps in a fake clock and manual frames. From then on a theme
// fade moves only when a test advances the time and then ticks a frame, in that order. Tests read
// either a grabbed image or the surface's colour property.
Q_IMPORT_QML_PLUGIN(varnel_vexa_kitPlugin)

namespace varnel::vexa_kit {
namespace {

using namespace std::chrono_literals;

// Red is neither theme's surface or text colour, so a failed lookup shows as a wrong pixel. The
// solid blocks in the text give areas of pure text colour, so an exact match doesn't depend on
// antialiased glyph edges.
constexpr auto kAppScene = R"(
import QtQuick
import varnel.vexa_kit

VexaApp {
    width: 1200
    height: 300
    theme: ThemePresets.light
    darkTheme: ThemePresets.dark
    themeMode: VexaLayerController.Light

    home: Component {
        Rectangle {
            objectName: "varnel.test.surface"
            color: Theme.data ? Theme.data.surface : "red"

            Text {
                objectName: "varnel.test.text"
                x: 20
                y: 20
                text: "Varnel 테마 ████"
                font.pixelSize: 64
                color: Theme.data ? Theme.data.onSurface : "red"
            }
        }
    }
}
)";

class VexaAppScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine);
        // The URL only serves as the base for relative lookups and error messages; no file of that
        // name has to exist.
        component.setData(kAppScene, QUrl::fromLocalFile(QDir::current().filePath(QStringLiteral("vexa_app_scene.qml"))));
        ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
        root.reset(qobject_cast<QQuickItem*>(component.create()));
        ASSERT_TRUE(root) << component.errorString().toStdString();
        window.resize(1200, 300);
        // Sets the visual parent only. The unique_ptr still owns the scene.
        root->setParentItem(window.contentItem());
        // The item the navigator currently shows is the instance made from the `home` component,
        // so this is the test's Rectangle.
        surface = root->property("navigator").value<QQuickItem*>()->property("currentItem").value<QQuickItem*>();
        ASSERT_TRUE(surface);
        auto* layer = root->property("vexaLayer").value<QQuickItem*>();
        controller = layer->property("controller").value<VexaLayerController*>();
        animated = root->findChild<AnimatedThemeScope*>(QStringLiteral("varnel.vexa_kit.layer.animatedTheme"));
        ASSERT_TRUE(controller && animated);
        // Both are swapped in before a test can change the theme, so no fade under test runs on
        // real time.
        animated->setClock(&time);
        animated->setFrameSource(&frames);
        window.show();
    }

    QImage grab()
    {
        window.requestUpdate();
        return window.grabWindow();
    }

    QColor surfaceColor() const { return surface->property("color").value<QColor>(); }

    void saveScreenshot(const QImage& image, const QString& name)
    {
        QDir().mkpath(QStringLiteral("screenshots"));
        image.save(QStringLiteral("screenshots/%1.png").arg(name));
    }

    // Exact match on all four channels, alpha included. An empty image gives false.
    static bool contains(const QImage& image, QRgb colour)
    {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == colour)
                    return true;
        return false;
    }

    // Members are destroyed in reverse order, so the scene goes before the window it hangs in and
    // the engine that created it.
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> root;
    // This and the next two pointers are borrowed from the scene and are valid only while `root`
    // lives.
    QQuickItem* surface = nullptr;
    VexaLayerController* controller = nullptr;
    AnimatedThemeScope* animated = nullptr;
    varnel::testing::FakeTime time;
    ManualFrameSource frames;
};

TEST_F(VexaAppScene, LightAndDarkScreenshotsShowTheThemeColours)
{
    const QImage light = grab();
    saveScreenshot(light, QStringLiteral("vexa_app_light"));
    // The text starts at (20, 20), so pixel (2, 2) is plain surface.
    EXPECT_EQ(light.pixel(2, 2), 0xFFFFFFFFu);
    EXPECT_TRUE(contains(light, 0xFF1F2021u));

    root->setProperty("themeMode", int(VexaLayerController::Dark));
    // 150 ms is the whole fade, so a single tick lands on the final dark colours.
    time.advance(150ms);
    frames.tick();
    const QImage dark = grab();
    saveScreenshot(dark, QStringLiteral("vexa_app_dark"));
    EXPECT_EQ(dark.pixel(2, 2), 0xFF161718u);
    EXPECT_TRUE(contains(dark, 0xFFF4F5F6u));
}

TEST_F(VexaAppScene, ThemeChangeIsHalfwayAt75msAndDoneAt150ms)
{
    const QColor light = surfaceColor();
    root->setProperty("themeMode", int(VexaLayerController::Dark));
    // The switch starts a fade instead of jumping: until the first tick the old colour stays,
    // though frames are already being requested.
    EXPECT_EQ(surfaceColor(), light);
    EXPECT_TRUE(frames.active());

    time.advance(75ms);
    frames.tick();
    // 75 of 150 ms is t = 0.5. Red, for example, runs from 255 to 22, so it is about 138 here.
    const auto mid = vexa_core::CoreColor::lerp(vexa_core::CoreThemePresets::lightColorScheme().surface(),
                                                vexa_core::CoreThemePresets::darkColorScheme().surface(), 0.5);
    // Compared as 8-bit rgba, because QColor keeps 16 bits per channel and its == would compare
    // those.
    EXPECT_EQ(surfaceColor().rgba(), QColor::fromRgba(mid.value()).rgba());

    time.advance(75ms);
    frames.tick();
    EXPECT_EQ(surfaceColor().rgba(), 0xFF161718u);
    EXPECT_FALSE(frames.active());
}

TEST_F(VexaAppScene, ResizingWithinATierTouchesNothingBelowTheLayer)
{
    // `false` means the attached object is not created on demand. It already exists because the
    // surface's colour binding reads Theme.data.
    auto* attached = qobject_cast<Theme*>(qmlAttachedPropertiesObject<Theme>(surface, false));
    ASSERT_TRUE(attached);
    int themeChanges = 0;
    QObject watch; // ends the counting before the scene is torn down
    QObject::connect(attached, &Theme::dataChanged, &watch, [&] { ++themeChanges; });
    root->setWidth(1400);
    root->setWidth(1100);
    EXPECT_EQ(themeChanges, 0);
    EXPECT_FALSE(frames.active());
}

TEST_F(VexaAppScene, DescendantsFindTheThemeThroughTheLookup)
{
    EXPECT_EQ(Theme::of(surface), controller->effectiveTheme()->themeData());
    // An item without a parent has no scope above it: maybeOf() reports that as empty, of()
    // throws.
    QQuickItem orphan;
    EXPECT_FALSE(Theme::maybeOf(&orphan).has_value());
    EXPECT_THROW(Theme::of(&orphan), varnel::StateError);
}

TEST_F(VexaAppScene, LayerPublishesItsEnvironmentScopes)
{
    EXPECT_FALSE(ReducedMotionScope::resolveReducedMotion(surface));
    EXPECT_EQ(SurfaceDepth::of(surface), 0);
    ASSERT_TRUE(AppBrightnessThemes::maybeOf(surface).has_value());
    EXPECT_EQ(*AppBrightnessThemes::maybeOf(surface), controller->publishedLight()->themeData());
    RecentColorsStorage* store = RecentColorsScope::maybeOf(surface);
    ASSERT_TRUE(store);
    // The scene sets no maxRecentColors, so this is the default.
    EXPECT_EQ(store->capacity(), 10);

    QQuickItem orphan;
    EXPECT_EQ(RecentColorsScope::maybeOf(&orphan), nullptr);
    EXPECT_FALSE(AppBrightnessThemes::maybeOf(&orphan).has_value());
}

TEST_F(VexaAppScene, MovingAnItemUnderAnotherScopeRereadsTheTheme)
{
    auto* attached = qobject_cast<Theme*>(qmlAttachedPropertiesObject<Theme>(surface, false));
    ASSERT_TRUE(attached);
    ThemeScope other;
    other.publish(ThemeData::fromCore(vexa_core::CoreThemePresets::dark()));
    int changes = 0;
    QObject watch; // ends the counting before the scene is torn down
    QObject::connect(attached, &Theme::dataChanged, &watch, [&] { ++changes; });
    QQuickItem* oldParent = surface->parentItem();
    surface->setParentItem(&other);
    // Exactly one signal per move: a second one would mean the lookup ran through an intermediate
    // state.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(attached->data(), other.theme());
    // Moved back while `other` is still alive, so the surface is never left without a parent
    // scope.
    surface->setParentItem(oldParent);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(attached->data(), animated->theme());
}

} // namespace
} // namespace varnel::vexa_kit
