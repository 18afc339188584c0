// The window's loading placeholders: configured from the theme, pulsing between 5 % and 10 % of
// primary with one-second legs driven by the injected clock and frames, every duration through the
// reduced-motion rule, and text placeholders drawn as rounded bars.

#include "vexa_kit/placeholder/vexa_placeholder_config_layer.h"
#include "vexa_kit/testing/manual_frame_source.h"
#include "vexa_kit/theme/theme_scope.h"

#include "base/testing/fake_time.h"
#include "vexa_core/theme/core_theme_presets.h"
#include "vexa_kit/convert/core_color_to_toolkit.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <gtest/gtest.h>
#include <memory>

namespace varnel::vexa_kit {
namespace {

using namespace std::chrono_literals;

// Built once on first use; the static keeps the returned reference valid for all the tests.
const ThemeData& light()
{
    static const ThemeData theme = ThemeData::fromCore(vexa_core::CoreThemePresets::light());
    return theme;
}

QColor primary()
{
    return CoreColorToToolkit::toValue(light().colorScheme().resolve(light().colorScheme().primary()));
}

// Multiplies the alpha the colour already has instead of replacing it, so a translucent primary
// would stay in proportion.
QColor withAlpha(QColor colour, double factor)
{
    colour.setAlphaF(float(colour.alphaF() * factor));
    return colour;
}

// Compares the same theme with and without reduced motion. The 300 ms switch falls under the 500
// ms limit and becomes 0, while the 1000 ms pulse lies above it and is kept.
TEST(PlaceholderConfig, TakesPrimaryAtFiveAndTenPercentAndPassesTheReducedMotionRule)
{
    const PlaceholderConfig moving = PlaceholderConfig::of(light(), false);
    EXPECT_EQ(moving.low, withAlpha(primary(), 0.05));
    EXPECT_EQ(moving.high, withAlpha(primary(), 0.10));
    EXPECT_EQ(moving.pulseMs, 1000);
    EXPECT_EQ(moving.switchMs, 300);

    // The rule zeroes durations up to 500 ms: the switch jumps, the slow pulse stays.
    const PlaceholderConfig reduced = PlaceholderConfig::of(light(), true);
    EXPECT_EQ(reduced.pulseMs, 1000);
    EXPECT_EQ(reduced.switchMs, 0);
    // No pulse length is given here, so `colorAt` has to return `low` at any time instead of
    // dividing by a leg of zero.
    EXPECT_EQ(PlaceholderConfig{.low = Qt::red}.colorAt(500ms), QColor(Qt::red)) << "a pulse without legs stands";
    EXPECT_EQ(PlaceholderConfig::textRadius(20), 10);
}

// One leg lasts `pulseMs`, so a full cycle takes 2000 ms. At 500 ms the colour is halfway up, blue
// 200 giving 100 and alpha 100 giving 50; at 1500 ms it is halfway down again. 3000 ms is one
// cycle plus a leg, hence `high`.
TEST(PlaceholderConfig, PulsesUpForOneLegAndBackForTheNext)
{
    const PlaceholderConfig config{.low = QColor(0, 0, 0, 0), .high = QColor(0, 0, 200, 100), .pulseMs = 1000};
    const struct {
        std::chrono::milliseconds at;
        QColor expected;
    } cases[] = {
            {0ms, config.low},           {500ms, QColor(0, 0, 100, 50)}, {1000ms, config.high},
            {1500ms, QColor(0, 0, 100, 50)}, {2000ms, config.low},       {3000ms, config.high},
    };
    for (const auto& [at, expected] : cases)
        EXPECT_EQ(config.colorAt(at), expected) << at.count() << " ms";
}

// The root's `reduced` alias lets a test switch reduced motion with a plain `setProperty` on the
// root item. The layer surrounds the placeholder, which takes its pulse from there.
constexpr auto kPlaceholderScene = R"(
import QtQuick
import varnel.vexa_kit

Rectangle {
    width: 240
    height: 120
    color: "white"
    property alias reduced: motion.reduced

    ThemeScope {
        objectName: "theme"
        anchors.fill: parent

        ReducedMotionScope {
            id: motion
            anchors.fill: parent

            VexaPlaceholderConfigLayer {
                objectName: "varnel.vexa_kit.layer.placeholderConfig"
                anchors.fill: parent

                VexaTextPlaceholder {
                    x: 20
                    y: 20
                    width: 200
                    lines: 3
                    lineHeight: 20
                }
            }
        }
    }
}
)";

class PlaceholderScene : public ::testing::Test {
protected:
    // Theme, clock and frame source are all in place before the window is shown, so what is drawn
    // depends on the fake time alone.
    void SetUp() override
    {
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine);
        // The scene comes from the string; the URL only names it and serves as the base for
        // relative paths, so no such file has to exist.
        component.setData(kPlaceholderScene, QUrl::fromLocalFile(QDir::current().filePath(QStringLiteral("placeholder_scene.qml"))));
        root.reset(qobject_cast<QQuickItem*>(component.create()));
        ASSERT_TRUE(root) << component.errorString().toStdString();
        root->findChild<ThemeScope*>(QStringLiteral("theme"))->publish(light());
        layer = root->findChild<VexaPlaceholderConfigLayer*>(QStringLiteral("varnel.vexa_kit.layer.placeholderConfig"));
        ASSERT_TRUE(layer);
        layer->setClock(&time);
        layer->setFrameSource(&frames);
        window.resize(240, 120);
        // Sets the visual parent only. The item still belongs to `root`, which deletes it.
        root->setParentItem(window.contentItem());
        window.show();
    }

    // A repeater's items are no QObject children of the scene: look through the item tree.
    static QQuickItem* firstBar(QQuickItem* from)
    {
        // Searches depth first and returns the first match, or null when the tree holds no bar.
        if (from->objectName() == QLatin1String("varnel.vexa_kit.textPlaceholder.bar"))
            return from;
        for (QQuickItem* child : from->childItems())
            if (QQuickItem* bar = firstBar(child))
                return bar;
        return nullptr;
    }

    QColor barColour() const { return firstBar(root.get())->property("color").value<QColor>(); }

    // The clock must move before the tick, because the frame works out the pulse from the time it
    // finds then.
    void step(std::chrono::milliseconds by)
    {
        time.advance(by);
        frames.tick();
    }

    // The clock and frames outlive the scene that uses them.
    testing::FakeTime time;
    ManualFrameSource frames;
    QQmlEngine engine;
    QQuickWindow window;
    // Declared after the engine and the window, so the scene is destroyed before both.
    std::unique_ptr<QQuickItem> root;
    // Not owned: the layer is part of the tree under `root`.
    VexaPlaceholderConfigLayer* layer = nullptr;
};

// Walks the pulse on the fake clock: low at 0, high at 1000 ms, low again at 2000 ms. The last
// step reaches 2500 ms, which is 500 ms into the second cycle and so has the colour of
// `colorAt(500ms)`.
TEST_F(PlaceholderScene, BarsPulseWithOneSecondLegsAndSwitchAtOnceUnderReducedMotion)
{
    ASSERT_TRUE(layer->pulsing()) << "a placeholder reads the pulse";
    EXPECT_TRUE(frames.active());
    const PlaceholderConfig config = layer->config();
    EXPECT_EQ(barColour(), config.low);
    step(1000ms);
    EXPECT_EQ(barColour(), config.high);
    step(1000ms);
    EXPECT_EQ(barColour(), config.low);
    step(500ms);
    EXPECT_EQ(barColour(), config.colorAt(500ms));

    // The change reaches the layer's config at once, with no step of the clock or frames in
    // between.
    root->setProperty("reduced", true);
    EXPECT_EQ(layer->config().switchMs, 0);
    EXPECT_EQ(layer->config().pulseMs, 1000);
}

TEST_F(PlaceholderScene, TextPlaceholdersAreRoundedBars)
{
    // Goes to the top of the pulse, where the bars stand out most from the white background.
    step(1000ms);
    const QImage image = window.grabWindow();
    QDir().mkpath(QStringLiteral("screenshots"));
    image.save(QStringLiteral("screenshots/text_placeholder.png"));
    const QColor background(Qt::white);
    // The first bar spans (20, 20) to (220, 40): its corners are cut, its middle is filled.
    EXPECT_EQ(image.pixelColor(20, 20), background);
    // The last pixel within the bar's rectangle, at the corner opposite (20, 20).
    EXPECT_EQ(image.pixelColor(219, 39), background);
    EXPECT_NE(image.pixelColor(120, 30), background);
    // Ten pixels in from the left edge at half height, where a corner radius of 10 has reached the
    // full height of the bar.
    EXPECT_NE(image.pixelColor(30, 30), background);
    // Between the bars, the background shows.
    EXPECT_EQ(image.pixelColor(120, 45), background);
}

} // namespace
} // namespace varnel::vexa_kit
