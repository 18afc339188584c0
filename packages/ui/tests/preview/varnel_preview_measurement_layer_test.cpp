/*
 * Checks the layer that hands measured guides and safe-area insets to the items inside it, and
 * paints the guides itself until the page reports that it shows them. The scene tests load QML,
 * find items by objectName and drive them through their C++ methods: measurements go into the
 * layer, come out through the guide scope, and the page answers through the scope's callback. Two
 * tests read pixels, one for stretched guides and one for the outline of the safe-area guide.
 */
#include "ui/preview/varnel_preview_measurement_layer.h"

#include "preview_device_fixtures.h"
#include "vexa_kit/testing/kit_scene.h"

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <gtest/gtest.h>

namespace varnel::ui {
namespace {

using testing::catalogDevice;

VarnelPreviewMeasurements phoneMeasurements()
{
    const VarnelPreviewDevice device = catalogDevice(QStringLiteral("iphone-15-pro"));
    return VarnelPreviewMeasurements::fromViewport(device.profileSelection()->resolve());
}

TEST(VarnelPreviewMeasurementLayer, PaintsNativelyOnlyWhileThePageDoesNotShowTheGuides)
{
    vexa_kit::KitScene scene(R"(
        Item {
            anchors.fill: parent
            VarnelPreviewMeasurementLayer {
                objectName: "layer"
                width: 393
                height: 852
                Item { objectName: "reader"; anchors.fill: parent }
            }
        })", {QStringLiteral("varnel.ui")}, {393, 852});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    auto* layer = scene.find<VarnelPreviewMeasurementLayer>(QStringLiteral("layer"));
    QQuickItem* reader = scene.item(QStringLiteral("reader"));
    // The lookup starts at a child and must climb to the layer itself; the checks below go through
    // this pointer, hence the ASSERT.
    VarnelPreviewGuideScope* scope = VarnelPreviewGuideScope::maybeOf(reader);
    ASSERT_EQ(scope, layer);
    EXPECT_FALSE(scope->guidesSvg().has_value());
    EXPECT_FALSE(layer->guidesPainter()->isVisible()) << "nothing to paint without measurements";

    int guides = 0;
    int insets = 0;
    QObject::connect(scope, &VarnelPreviewGuideScope::guidesChanged, [&guides] { ++guides; });
    QObject::connect(scope, &VarnelPreviewGuideScope::safeAreaChanged, [&insets] { ++insets; });
    const VarnelPreviewMeasurements m = phoneMeasurements();
    layer->setMeasurements(m);
    // Setting equal measurements again must not signal a change, so the count stays at 1.
    layer->setMeasurements(m);
    EXPECT_EQ(guides, 1);
    EXPECT_EQ(scope->guidesSvg(), m.svg);
    // QMarginsF runs left, top, right, bottom: 59 at the top, 34 at the bottom. A count of 1 also
    // shows that the two setMeasurements() calls emitted no safeAreaChanged.
    layer->setInsetsValue(QVariant::fromValue(QMarginsF(0, 59, 0, 34)));
    EXPECT_EQ(insets, 1);
    EXPECT_EQ(scope->safeAreaInsets(), QMarginsF(0, 59, 0, 34));
    EXPECT_TRUE(layer->guidesPainter()->isVisible());
    EXPECT_EQ(layer->guidesPainter()->size(), QSizeF(393, 852));
    scene.grab();

    // Copied out of the scope, since the last step calls it after the layer is gone.
    const std::function<void(bool)> pageReports = scope->onPageGuides();
    pageReports(true);
    EXPECT_FALSE(layer->guidesPainter()->isVisible()) << "the page shows them";
    pageReports(false);
    EXPECT_TRUE(layer->guidesPainter()->isVisible()) << "the page failed";
    pageReports(true);
    layer->setMeasurements(std::nullopt);
    EXPECT_FALSE(scope->guidesSvg().has_value());

    // A surface that kept the callback of a layer that went calls it without effect.
    delete layer;
    // layer and scope dangle from here on, so only the copied callback may still be used. The test
    // passes if the call returns.
    pageReports(false);
}

// The page's report belongs to one layer: the first stops painting, while a second with the same
// measurements starts out painting. No scene is needed, as painting() is asked directly.
TEST(VarnelPreviewMeasurementLayer, AReplacedLayerPaintsAgainUntilItsPageReports)
{
    VarnelPreviewMeasurementLayer first;
    first.setMeasurements(phoneMeasurements());
    first.onPageGuides()(true);
    EXPECT_FALSE(first.painting());
    VarnelPreviewMeasurementLayer second;
    second.setMeasurements(phoneMeasurements());
    EXPECT_TRUE(second.painting());
}

// Columns where the safe-area tint shows in a painter `width` wide.
QPair<int, int> tintedColumns(const VarnelPreviewMeasurements& m, int width)
{
    VarnelPreviewGuidesPainter painter;
    painter.setMeasurements(m);
    painter.setSize(QSizeF(width, 100));
    QImage image(width, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    painter.paint(&p);
    p.end();
    // -1 means nothing found yet, and both ends stay -1 on a blank row. Row 50 runs through a mark
    // from y 30 to 70 and misses a badge that ends at y 10.
    int first = -1;
    int last = -1;
    for (int x = 0; x < width; ++x) {
        if (image.pixelColor(x, 50) != QColor(Qt::white)) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    return {first, last};
}

TEST(VarnelPreviewMeasurementLayer, TheGuidesStretchWithTheSurface)
{
    VarnelPreviewMeasurements m;
    m.window = QRectF(0, 0, 100, 100);
    // One mark across the middle third, its badge out of the way at the top.
    m.marks = {{QRectF(0, 0, 10, 10), QColor::fromRgba(0xFF237746), QString(), QRectF(30, 30, 40, 40)}};
    m.svg = VarnelPreviewMeasurements::svgOf(m.window, m.marks);
    const auto single = tintedColumns(m, 100);
    const auto twice = tintedColumns(m, 200);
    // The mark spans x 30 to 70 and its outline spills a little to both sides, giving columns 29
    // and 70. At double width the ends double to 58 and 140, and so does the allowed error.
    EXPECT_NEAR(single.first, 29, 1);
    EXPECT_NEAR(single.second, 70, 1);
    EXPECT_NEAR(twice.first, 2 * 29, 2);
    EXPECT_NEAR(twice.second, 2 * 70, 2);
}

TEST(VarnelPreviewSafeAreaGuide, OutlinesTheInnerEdgesInTheInfoColourWhileVisible)
{
    vexa_kit::KitScene scene(R"(
        Item {
            objectName: "host"
            anchors.fill: parent
            property bool shown: true
            VarnelPreviewSafeAreaGuide {
                anchors.fill: parent
                anchors.margins: 20
                guideVisible: parent.shown
                MouseArea { objectName: "content"; anchors.fill: parent; property int presses: 0; onPressed: presses += 1 }
            }
        })", {QStringLiteral("varnel.ui")}, {200, 120});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    QImage image = scene.grab();
    // Margins of 20 in a 200 × 120 scene put the guide on pixels 20 to 179 across and 20 to 99
    // down. The samples are compared with each other, not with a fixed colour.
    const QColor line = image.pixelColor(100, 20);
    EXPECT_NE(line, image.pixelColor(100, 60)) << "a line on the top edge, nothing inside";
    EXPECT_EQ(line, image.pixelColor(20, 60)) << "the left edge in the same colour";
    EXPECT_EQ(line, image.pixelColor(179, 60)) << "the right edge";
    EXPECT_EQ(line, image.pixelColor(100, 99)) << "the bottom edge";
    scene.saveScreenshots(QStringLiteral("varnel_preview_safe_area_guide"));

    // Pressed on the top line itself, with the content beneath it; a line that accepted the
    // pointer would leave the count at 0.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(100, 20), QPointF(100, 20), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&scene.window(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(100, 20), QPointF(100, 20), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&scene.window(), &release);
    EXPECT_EQ(scene.item(QStringLiteral("content"))->property("presses").toInt(), 1) << "the lines take no pointer";

    scene.item(QStringLiteral("host"))->setProperty("shown", false);
    image = scene.grab();
    EXPECT_EQ(image.pixelColor(100, 20), image.pixelColor(100, 60));
}

} // namespace
} // namespace varnel::ui
