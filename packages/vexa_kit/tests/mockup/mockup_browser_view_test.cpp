// The browser window frame in a scene: its bar, dots and page padding at a scaling of 2, a click on
// the outline reaching the page, and the bar over a striped page: blurred on a GPU renderer, its
// tint over sharp stripes under the software one.

#include "vexa_kit/mockup/mockup_browser_style.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/preset_themes.h"
#include "vexa_kit/tests/shaders/shader_pixels.h"

#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

QString browserKey(const char* part)
{
    return QStringLiteral("varnel.vexa_kit.mockupBrowser.") + QLatin1String(part);
}

// A 320 × 240 browser whose page holds 8 px vertical stripes, black and white, from the window's
// top (under the bar) down, and counts clicks.
constexpr auto kMockupStripedBrowser = R"(
    AdaptiveScaler {
        scaling.sizeScaling: %1
        width: 320
        height: 240
        MockupBrowser {
            objectName: "browser"
            anchors.fill: parent
            MouseArea {
                objectName: "page"
                property int clicks: 0
                anchors.fill: parent
                anchors.topMargin: -parent.y
                onClicked: clicks += 1
                Row {
                    Repeater {
                        model: 40
                        Rectangle { required property int index; width: 8; height: 240; color: index % 2 ? "#ffffff" : "#000000" }
                    }
                }
            }
        }
    })";

TEST(MockupBrowserView, AtScalingTwoTheBarDotsAndPagePaddingDouble)
{
    KitScene scene(QString::fromLatin1(kMockupStripedBrowser).arg(2), {}, {320, 240});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    EXPECT_EQ(scene.item(browserKey("titleBar"))->height(), 88);
    for (const char* dot : {"closeDot", "minimizeDot", "zoomDot"}) {
        EXPECT_EQ(scene.item(browserKey(dot))->width(), 16) << dot;
        EXPECT_EQ(scene.item(browserKey(dot))->height(), 16) << dot;
    }
    EXPECT_EQ(scene.item(browserKey("content"))->y(), 88);
    QQuickItem* browser = scene.item(QStringLiteral("browser"));
    EXPECT_EQ(browser->property("contentInsetTop").toDouble(), 88);
    EXPECT_EQ(browser->property("bodyBorderWidth").toDouble(), 0);
    EXPECT_TRUE(scene.takeWarnings().isEmpty()) << scene.takeWarnings().join('\n').toStdString();
}

TEST(MockupBrowserView, AClickOnTheOutlineReachesThePage)
{
    KitScene scene(QString::fromLatin1(kMockupStripedBrowser).arg(1), {}, {320, 240});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    QQuickItem* outline = scene.item(browserKey("outline"));
    ASSERT_TRUE(outline);
    // The outline's left edge, halfway down.
    const QPoint onOutline = outline->mapToScene(QPointF(0.5, 120)).toPoint();
    QTest::mouseClick(&scene.window(), Qt::LeftButton, Qt::NoModifier, onOutline);
    EXPECT_EQ(scene.item(QStringLiteral("page"))->property("clicks").toInt(), 1);
}

// The brightness spread of one row of pixels across 16 columns: two whole stripes.
int browserStripeSpread(const QImage& image, int y)
{
    int lo = 255;
    int hi = 0;
    for (int x = 100; x < 116; ++x) {
        const int g = qGray(image.pixel(x, y));
        lo = std::min(lo, g);
        hi = std::max(hi, g);
    }
    return hi - lo;
}

TEST(MockupBrowserViewOnTheGpu, TheBarBlursThePageUnderItAndLeavesTheRestSharp)
{
    KitScene scene(QString::fromLatin1(kMockupStripedBrowser).arg(1), {}, {320, 240});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    if (rendersInSoftware(scene))
        GTEST_SKIP() << "the software renderer runs no shaders";
    const QImage image = scene.grab().convertToFormat(QImage::Format_ARGB32);
    EXPECT_LT(browserStripeSpread(image, 22), 40) << "blurred under the bar";
    EXPECT_GT(browserStripeSpread(image, 150), 200) << "sharp below it";
}

TEST(MockupBrowserView, UnderSoftwareTheBarTintsSharpStripes)
{
    KitScene scene(QString::fromLatin1(kMockupStripedBrowser).arg(1), {}, {320, 240});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    if (!rendersInSoftware(scene))
        GTEST_SKIP() << "the GPU run blurs the bar";
    const QImage image = scene.grab().convertToFormat(QImage::Format_ARGB32);
    const ResolvedMockupBrowser resolved = resolveMockupBrowser(presetLightTheme());
    const QColor tint = resolved.toolbarColor;
    const double a = tint.alphaF();
    for (const int x : {100, 108}) {
        const int under = (x / 8) % 2 ? 255 : 0;
        const QRgb want = qRgb(int(std::lround(tint.red() * a + under * (1 - a))),
                               int(std::lround(tint.green() * a + under * (1 - a))),
                               int(std::lround(tint.blue() * a + under * (1 - a))));
        EXPECT_LE(channelGap(image.pixel(x, 22), want), 2) << "x " << x << ": " << rgbText(image.pixel(x, 22));
    }
    EXPECT_GT(browserStripeSpread(image, 22), 0) << "the stripes still show through the tint";
    EXPECT_EQ(browserStripeSpread(image, 150), 255);
}

} // namespace
} // namespace varnel::vexa_kit
