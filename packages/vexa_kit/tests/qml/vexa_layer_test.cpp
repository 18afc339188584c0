// The layer offscreen: the order of its scopes, the default text and icon styles its content reads,
// the inputs the root hands it, retypesetting when the window crosses a tier, and popups (shown in
// the window's overlay) reading the scopes of the view that opened them.

#include "vexa_kit/app/vexa_layer_controller.h"
#include "vexa_kit/media/media_data_scope.h"
#include "vexa_kit/media/text_scale.h"
#include "vexa_kit/overlay/recent_colors_scope.h"
#include "vexa_kit/testing/fake_platform_reads.h"
#include "vexa_kit/testing/manual_frame_source.h"
#include "vexa_kit/surface/backdrop_probe.h"
#include "vexa_kit/theme/adaptive_quality_scope.h"
#include "vexa_kit/theme/animated_theme_scope.h"
#include "vexa_kit/theme/app_typography_tiers_scope.h"
#include "vexa_kit/theme/density_scope.h"
#include "vexa_kit/theme/surface_style_scope.h"
#include "vexa_kit/theme/theme.h"

#include "base/testing/fake_time.h"
#include "vexa_core/theme/core_theme_presets.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <gtest/gtest.h>
#include <memory>

namespace varnel::vexa_kit {
namespace {

using namespace std::chrono_literals;
using namespace vexa_core;

// Loads small QML scenes into a window and checks what items, and popups shown elsewhere in that
// window, read from the scopes around their declaration. Two of the four scenes have a full layer
// as root; the other two use a single scope, to test popups on their own. Each test calls load()
// first, which hands a fake platform, clock and frame source to the scene where it has a
// controller or an animated theme. Theme fades then move only through finishAnimation(). Items are
// found by object name and checked through C++ lookups or bound QML properties.
constexpr auto kLayer = R"(
import QtQuick
import QtQuick.Templates as T
import varnel.vexa_kit

VexaLayer {
    width: 700
    height: 300
    theme: ThemePresets.light
    darkTheme: ThemePresets.dark
    themeMode: VexaLayerController.Light
    surfaceStyle: SurfaceStyleScope.LiquidGlass
    density: DensityScope.Comfortable
    initialRecentColors: ["#ff0000", "blue"]
    maxRecentColors: 4

    Text {
        objectName: "varnel.test.text"
        text: "기본 글꼴"
        font: DefaultTextStyle.font
        color: DefaultTextStyle.color
        lineHeightMode: DefaultTextStyle.lineHeightMode
        lineHeight: DefaultTextStyle.lineHeight
    }
    Item {
        objectName: "varnel.test.icon"
        width: IconThemeScope.size
        height: IconThemeScope.size
        property color tint: IconThemeScope.color
    }
    T.Button {
        objectName: "varnel.test.button"
    }
    AdaptiveScaler {
        scaling.radiusScaling: 2

        Item { objectName: "varnel.test.scaled" }
    }
    TypographyTierScope {
        tier: TypographyTierScope.Desktop

        Item { objectName: "varnel.test.desktopType" }
    }
}
)";

// Every kind of popup of Qt Quick Controls, each declared deep inside the scope.
constexpr auto kPopups = R"(
import QtQuick
import QtQuick.Templates as T
import varnel.vexa_kit

ThemeScope {
    width: 400
    height: 300

    Item {
        anchors.fill: parent

        T.Popup {
            objectName: "varnel.test.popup"
            width: 100
            height: 100
            // Read in the popup's own binding, not an item's.
            property color surface: Theme.data ? Theme.data.surface : "red"
            contentItem: Rectangle { color: Theme.data ? Theme.data.surface : "red" }
        }
        T.Menu {
            objectName: "varnel.test.menu"
            width: 100
            height: 100
            contentItem: Rectangle { color: Theme.data ? Theme.data.surface : "red" }
        }
        T.ToolTip {
            objectName: "varnel.test.toolTip"
            width: 100
            height: 100
            contentItem: Rectangle { color: Theme.data ? Theme.data.surface : "red" }
        }
        T.Dialog {
            objectName: "varnel.test.dialog"
            width: 100
            height: 100
            contentItem: Rectangle { color: Theme.data ? Theme.data.surface : "red" }
        }
        T.Dialog {
            objectName: "varnel.test.centredDialog"
            parent: T.Overlay.overlay
            anchors.centerIn: parent
            width: 100
            height: 100
            contentItem: Rectangle { color: Theme.data ? Theme.data.surface : "red" }
        }
    }
}
)";

// The popup's parent is the overlay, so LocalizationsScope is not among its visual ancestors. The
// text is read twice, in a property of the popup itself and in its content item, because the first
// has no item to start a visual lookup from.
constexpr auto kPopupTexts = R"(
import QtQuick
import QtQuick.Templates as T
import varnel.vexa_kit

LocalizationsScope {
    width: 400
    height: 300
    supportedLocales: ["ko_KR"]
    delegates: [kit]

    VexaLocalizationsDelegate { id: kit }

    Item {
        anchors.fill: parent

        T.Popup {
            objectName: "varnel.test.popup"
            parent: T.Overlay.overlay
            width: 100
            height: 100
            property string empty: VexaLocalizations.selectEmpty
            contentItem: Text { text: VexaLocalizations.selectEmpty }
        }
    }
}
)";

// Glass in the page and glass in a popup on the window's overlay, under a liquid-glass layer.
constexpr auto kGlassLayer = R"(
import QtQuick
import QtQuick.Templates as T
import varnel.vexa_kit

VexaLayer {
    width: 400
    height: 300
    theme: ThemePresets.light
    darkTheme: ThemePresets.dark
    themeMode: VexaLayerController.Light
    surfaceStyle: SurfaceStyleScope.LiquidGlass

    Item { objectName: "varnel.test.pageGlass"; width: 40; height: 40 }
    T.Popup {
        objectName: "varnel.test.popup"
        parent: T.Overlay.overlay
        width: 100
        height: 100
        contentItem: Item { objectName: "varnel.test.overlayGlass" }
    }
}
)";

// Searches the QObject tree, not the visual one, so it depends on who owns an item and not on
// where it is shown. Gives null when nothing matches; `from` must not be null.
QQuickItem* findItem(QObject* from, const QString& name)
{
    return from->findChild<QQuickItem*>(name);
}

// Walks the visual parents, at any depth. It starts at the parent, so an item is not below itself,
// and a null item gives false.
bool isBelow(QQuickItem* item, QQuickItem* ancestor)
{
    for (QQuickItem* at = item ? item->parentItem() : nullptr; at; at = at->parentItem())
        if (at == ancestor)
            return true;
    return false;
}

// SetUp() only makes the kit's QML module findable; the scene is left to each test because the
// tests need different ones.
class LayerScene : public ::testing::Test {
protected:
    void SetUp() override { engine.addImportPath(QStringLiteral("qrc:/")); }

    // Returns false after recording the failure, so callers wrap it in ASSERT_TRUE to stop before
    // they touch a null root.
    bool load(const char* scene, int width, int height)
    {
        QQmlComponent component(&engine);
        component.setData(scene, QUrl::fromLocalFile(QDir::current().filePath(QStringLiteral("vexa_layer_scene.qml"))));
        // create() returns null when the scene didn't compile, and the cast gives null when its
        // root is not an item, so the one check below covers both.
        root.reset(qobject_cast<QQuickItem*>(component.create()));
        if (!root) {
            ADD_FAILURE() << component.errorString().toStdString();
            return false;
        }
        window.resize(width, height);
        root->setParentItem(window.contentItem());
        // A scene with a bare scope as root has no such property. The empty variant then converts
        // to null and the step is skipped.
        if (auto* controller = root->property("controller").value<VexaLayerController*>())
            controller->setPlatform(&platform);
        // Likewise skipped in scenes without an animated theme, where a published theme applies
        // without a fade.
        if (auto* animated = root->findChild<AnimatedThemeScope*>(QStringLiteral("varnel.vexa_kit.layer.animatedTheme"))) {
            animated->setClock(&time);
            animated->setFrameSource(&frames);
        }
        window.show();
        return true;
    }

    VexaLayerController* controller() const { return root->property("controller").value<VexaLayerController*>(); }

    // Advances the clock by the full 150 ms fade before the tick, because the tick is what makes
    // the animation read the time.
    void finishAnimation()
    {
        time.advance(150ms);
        frames.tick();
    }

    // The engine and the window are declared before `root`, so they outlive the scene that depends
    // on them.
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> root;
    FakePlatformReads platform;
    varnel::testing::FakeTime time;
    ManualFrameSource frames;
};

// Each scope must lie somewhere below the one before it in the list. Other items may sit in
// between, since isBelow() looks at any depth. A lookup from the content meets the scopes in
// reverse, starting with the last name.
TEST_F(LayerScene, PublishesTheScopesOutsideIn)
{
    ASSERT_TRUE(load(kLayer, 700, 300));
    const QStringList order{
            "mediaData",        "textScale",
            "foldScopeHost",    "adaptiveQualityHost", "pixelSnap",         "reducedMotion",     "surfaceStyle",
            "density",          "brightnessThemes",    "typographyTiers",   "animatedTheme",     "dataForwardingRoot",
            "scrollInterceptor", "placeholderConfig",  "defaultTextStyle",  "iconTheme",         "recentColors",
            "colorPicking",     "toasts",              "drawerBackdrop",    "content",
    };
    QQuickItem* outer = root.get();
    for (const QString& name : order) {
        QQuickItem* layer = findItem(root.get(), QStringLiteral("varnel.vexa_kit.layer.") + name);
        ASSERT_TRUE(layer) << name.toStdString();
        EXPECT_TRUE(isBelow(layer, outer)) << name.toStdString();
        // The scope just checked becomes the required ancestor of the next: mediaData must be
        // below the root, textScale below mediaData, and so on down to the test's own text.
        outer = layer;
    }
    EXPECT_TRUE(isBelow(findItem(root.get(), QStringLiteral("varnel.test.text")), outer));
}

TEST_F(LayerScene, PublishesTheWindowsScreenMetricsAtItsTop)
{
    ASSERT_TRUE(load(kLayer, 700, 300));
    QQuickItem* text = findItem(root.get(), QStringLiteral("varnel.test.text"));
    const auto media = MediaDataScope::maybeOf(text);
    ASSERT_TRUE(media);
    EXPECT_EQ(media->size, QSizeF(700, 300));
    EXPECT_EQ(media->devicePixelRatio, controller()->devicePixelRatio());
    EXPECT_EQ(media->padding, MediaPadding{});
    EXPECT_EQ(TextScale::of(text), 1);

    // The root is parented by hand and has no anchors, so resizing the window does not resize it.
    // Both have to be set.
    window.resize(900, 300);
    root->setWidth(900);
    EXPECT_EQ(MediaDataScope::maybeOf(text)->size, QSizeF(900, 300));
}

TEST_F(LayerScene, ContentTakesTheBodyStyleAndMediumIconsInOnSurface)
{
    ASSERT_TRUE(load(kLayer, 700, 300));
    const ThemeObject* theme = controller()->effectiveTheme();
    ASSERT_TRUE(theme);
    const QColor onSurface = theme->onSurface();

    QQuickItem* text = findItem(root.get(), QStringLiteral("varnel.test.text"));
    const QFont font = text->property("font").value<QFont>();
    // QFont takes whole pixels only, so the theme's fractional size has to be rounded before
    // comparing.
    EXPECT_EQ(font.pixelSize(), qRound(*theme->themeData().typography().bodyMedium.fontSize));
    // The first family is the preferred one; any that follow are fallbacks.
    EXPECT_EQ(font.families().value(0), QStringLiteral("Pretendard"));
    EXPECT_EQ(font.weight(), QFont::Normal);
    EXPECT_EQ(text->property("color").value<QColor>(), onSurface);
    // The body role's height as a fixed pixel height, not a multiple of the font's own line spacing.
    EXPECT_DOUBLE_EQ(text->property("lineHeight").toDouble(), theme->bodyLineHeight() * font.pixelSize());
    EXPECT_EQ(text->property("lineHeightMode").toInt(), 1) << "Text.FixedHeight";

    QQuickItem* icon = findItem(root.get(), QStringLiteral("varnel.test.icon"));
    EXPECT_EQ(icon->width(), 20);
    EXPECT_EQ(icon->property("tint").value<QColor>(), onSurface);

    // Stock controls inherit the font through the content control.
    QQuickItem* button = findItem(root.get(), QStringLiteral("varnel.test.button"));
    EXPECT_EQ(button->property("font").value<QFont>().pixelSize(), font.pixelSize());

    // A dark theme recolours the text once the cross-fade is over.
    root->setProperty("themeMode", int(VexaLayerController::Dark));
    // The text follows the animated theme, so without this step it would still show the light
    // colour.
    finishAnimation();
    EXPECT_EQ(text->property("color").value<QColor>(), controller()->effectiveTheme()->onSurface());
    // Proves that the colour really changed. The check above would also pass if both sides had
    // stayed light.
    EXPECT_NE(text->property("color").value<QColor>(), onSurface);
}

TEST_F(LayerScene, TheRootsInputsReachTheScopesAndTheTheme)
{
    ASSERT_TRUE(load(kLayer, 700, 300));
    QQuickItem* text = findItem(root.get(), QStringLiteral("varnel.test.text"));
    EXPECT_EQ(SurfaceStyleScope::maybeOf(text), CoreSurfaceStyleId::liquidGlass);
    EXPECT_EQ(DensityScope::maybeOf(text), CoreDensity::comfortable);
    // The glass recipe folded into the theme in force: blurred where shaders run, settled opaque (so
    // without a blur) at the solid tier of a process that renders without them.
    EXPECT_EQ(Theme::of(text).surfaceBlur().has_value(), !controller()->softwareRendering());
    EXPECT_EQ(Theme::of(text).surfaceOpacity().has_value(), true);

    RecentColorsStorage* store = RecentColorsScope::maybeOf(text);
    ASSERT_TRUE(store);
    // The seeds keep the order given in the scene, and the named colour "blue" arrives as opaque
    // 0, 0, 255.
    EXPECT_EQ(store->recentColors(),
              (QList<CoreColor>{CoreColor::fromChannels(255, 255, 0, 0), CoreColor::fromChannels(255, 0, 0, 255)}));
    // Six distinct greys on top of two seeds make eight colours, yet the list holds at the scene's
    // maxRecentColors of 4. The greys differ, so merging of duplicates can't explain the size.
    for (int i = 0; i < 6; ++i)
        store->addHistory(CoreColor::fromChannels(255, i, i, i));
    EXPECT_EQ(store->recentColors().size(), 4);

    QQuickItem* scaled = findItem(root.get(), QStringLiteral("varnel.test.scaled"));
    // The scaler multiplies the radius scaling it inherits instead of replacing it, so the factor
    // of 2 is relative to the theme outside it.
    EXPECT_EQ(Theme::of(scaled).radiusScaling(), Theme::of(text).radiusScaling() * 2);
}

// The layer starts at 700 with mobile typography. 760 stays in that tier, while 1024 moves to the
// desktop one.
TEST_F(LayerScene, CrossingTheLargeBreakpointRetypesetsForTheDesktopOnly)
{
    ASSERT_TRUE(load(kLayer, 700, 300));
    auto* tiersScope = root->findChild<AppTypographyTiersScope*>(QStringLiteral("varnel.vexa_kit.layer.typographyTiers"));
    ASSERT_TRUE(tiersScope && tiersScope->tiers());
    // Copied by value, so that it can be compared with the scope's tiers after the resize.
    const AppTypographyTiers tiers = *tiersScope->tiers();
    QQuickItem* text = findItem(root.get(), QStringLiteral("varnel.test.text"));
    EXPECT_EQ(Theme::of(text).typography(), tiers.mobile);
    QQuickItem* desktopType = findItem(root.get(), QStringLiteral("varnel.test.desktopType"));
    // The inner scope asks for the desktop tier by name, so it gets that typography even while the
    // layer is still narrow.
    EXPECT_EQ(Theme::of(desktopType).typography(), tiers.desktop);

    // `true` creates the attached object if needed: this text binds to DefaultTextStyle, so it may
    // not have one of its own yet.
    auto* reader = qobject_cast<Theme*>(qmlAttachedPropertiesObject<Theme>(text, true));
    int themeChanges = 0, tierChanges = 0;
    QObject watch; // ends the counting before the scene is torn down
    QObject::connect(reader, &Theme::dataChanged, &watch, [&] { ++themeChanges; });
    QObject::connect(tiersScope, &AppTypographyTiersScope::tiersChanged, &watch, [&] { ++tierChanges; });
    root->setWidth(760);
    // Neither count can be negative, so a zero sum means that both are zero.
    EXPECT_EQ(themeChanges + tierChanges, 0) << "within the tier";
    EXPECT_FALSE(frames.active());

    root->setWidth(1024);
    // The new typography reaches the text through the animated theme, so the fade is run to its
    // end before reading it.
    finishAnimation();
    EXPECT_EQ(Theme::of(text).typography(), tiers.desktop);
    EXPECT_EQ(controller()->effectiveTheme()->themeData().typography(), tiers.desktop);
    EXPECT_EQ(*tiersScope->tiers(), tiers) << "the three tiers stay what they were";
    // Crossing a breakpoint only changes which tier is picked, so nothing that listens to the set
    // of tiers should be woken.
    EXPECT_EQ(tierChanges, 0);
}

TEST_F(LayerScene, PopupContentReadsTheScopeWhereThePopupWasDeclared)
{
    ASSERT_TRUE(load(kPopups, 400, 300));
    auto* scope = qobject_cast<ThemeScope*>(root.get());
    ASSERT_TRUE(scope);
    scope->publish(ThemeData::fromCore(CoreThemePresets::light()));
    for (const char* name : {"popup", "menu", "toolTip", "dialog", "centredDialog"}) {
        SCOPED_TRACE(name);
        // Each round ends on dark, so light has to be published again before the next popup is
        // opened.
        scope->publish(ThemeData::fromCore(CoreThemePresets::light()));
        QObject* popup = root->findChild<QObject*>(QStringLiteral("varnel.test.") + QLatin1String(name));
        ASSERT_TRUE(popup);
        // Called by name, because the C++ classes behind the popup templates are not public Qt
        // API.
        QMetaObject::invokeMethod(popup, "open");
        ASSERT_TRUE(popup->property("visible").toBool());

        QQuickItem* content = popup->property("contentItem").value<QQuickItem*>();
        ASSERT_TRUE(content);
        // This is what gives the colour checks their meaning: the scope is not a visual ancestor,
        // so the theme can only be found through the place of declaration.
        EXPECT_FALSE(isBelow(content, root.get())) << "a popup shows in the window's overlay";
        EXPECT_EQ(content->property("color").value<QColor>().rgba(), 0xFFFFFFFFu);

        // Published while the popup is open, so the content has to follow a change and not just
        // read the theme once on opening. The root is a plain ThemeScope, so no clock or frame is
        // needed before the next check.
        scope->publish(ThemeData::fromCore(CoreThemePresets::dark()));
        EXPECT_EQ(content->property("color").value<QColor>().rgba(), 0xFF161718u);
        EXPECT_EQ(Theme::of(content), ThemeData::fromCore(CoreThemePresets::dark()));
        QMetaObject::invokeMethod(popup, "close");
    }
    QObject* popup = root->findChild<QObject*>(QStringLiteral("varnel.test.popup"));
    // This popup was closed in the first round, and its own property has still followed the themes
    // published since, ending on dark.
    EXPECT_EQ(popup->property("surface").value<QColor>().rgba(), 0xFF161718u);
}

TEST_F(LayerScene, GlassOnTheOverlayReadsTheWindowsContentAndGlassInsideItReadsNothing)
{
    ASSERT_TRUE(load(kGlassLayer, 400, 300));
    QObject* popup = root->findChild<QObject*>(QStringLiteral("varnel.test.popup"));
    QMetaObject::invokeMethod(popup, "open");
    auto* overlayGlass = popup->property("contentItem").value<QQuickItem*>();
    ASSERT_TRUE(overlayGlass);
    ASSERT_FALSE(isBelow(overlayGlass, root.get())) << "the popup shows in the window's overlay";
    QQuickItem* content = findItem(root.get(), QStringLiteral("varnel.vexa_kit.layer.content"));
    // Glass in the overlay lies outside the layer's content, so it can use that content as the
    // picture behind it.
    EXPECT_EQ(backdropSourceFor(overlayGlass, nullptr), content);
    // An item can't sample a source that contains it, since the source would then have to include
    // the item's own drawing. Page glass therefore gets no source.
    EXPECT_EQ(backdropSourceFor(findItem(root.get(), QStringLiteral("varnel.test.pageGlass")), nullptr), nullptr)
            << "the content is the page glass's own ancestor";

    // Once the layer is gone, nothing serves the overlay any more.
    ASSERT_TRUE(BackdropScope::forOverlayOf(&window));
    // Destroys the popup with the rest of the scene, so `popup`, `overlayGlass` and `content` must
    // not be used after this.
    root.reset();
    EXPECT_EQ(BackdropScope::forOverlayOf(&window), nullptr);
}

// Holds on both kinds of renderer: the expected values follow from what the window reports, so the
// test passes with or without shader support.
TEST_F(LayerScene, AWindowDrawnWithoutShadersRunsAtTheSolidTier)
{
    ASSERT_TRUE(load(kGlassLayer, 400, 300));
    QQuickItem* page = findItem(root.get(), QStringLiteral("varnel.test.pageGlass"));
    window.grabWindow(); // the window's renderer is known once it has drawn
    const bool software = window.rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
    EXPECT_EQ(controller()->softwareRendering(), software);
    // The tier is read from an item in the page, which shows that the controller's finding has
    // travelled down through the scope.
    EXPECT_EQ(AdaptiveQualityScope::of(page), software ? CoreQualityTier::solid : CoreQualityTier::full);
    const ThemeData theme = Theme::of(page);
    EXPECT_EQ(theme.surfaceRefraction().has_value(), !software);
    // An opacity that is not set compares unequal to 1.0, so with shaders both a missing and a
    // translucent value pass.
    EXPECT_EQ(theme.surfaceOpacity() == 1.0, software) << "a glass token turns opaque only without shaders";
}

TEST_F(LayerScene, APopupReadsTheKitTextsOfTheRootItWasDeclaredIn)
{
    ASSERT_TRUE(load(kPopupTexts, 400, 300));
    QObject* popup = root->findChild<QObject*>(QStringLiteral("varnel.test.popup"));
    ASSERT_TRUE(popup);
    QMetaObject::invokeMethod(popup, "open");
    QQuickItem* content = popup->property("contentItem").value<QQuickItem*>();
    ASSERT_TRUE(content);
    // The popup shows outside the localizations scope, so both texts below must come through the
    // place of declaration.
    EXPECT_FALSE(isBelow(content, root.get()));
    EXPECT_EQ(content->property("text").toString(), QStringLiteral("검색 결과가 없어요"));
    // The popup is not an item, so its own property takes a different route to the scope than the
    // Text inside it.
    EXPECT_EQ(popup->property("empty").toString(), QStringLiteral("검색 결과가 없어요"));
}

} // namespace
} // namespace varnel::vexa_kit
