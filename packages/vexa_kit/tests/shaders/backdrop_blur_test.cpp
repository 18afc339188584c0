// The blur-only backdrop pass over a sibling: on a GPU renderer the box shows the sibling's stripes
// blurred as a reference Gaussian computed here would (clamped or decal edges, the downscaled path
// above sigma 8), and nothing outside the box changes; no pass over an ancestor or without shaders.

#include "vexa_kit/tests/shaders/cpu_blur.h"
#include "vexa_kit/tests/shaders/shader_pixels.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

// Vertical stripes, 8 px black and 8 px white, 200 × 120; the pass lies over them at (`x`, 30),
// 100 × 60.
QString stripeScene(int x, double sigma, const char* edge)
{
    return QStringLiteral(R"(
        Item {
            width: 240
            height: 160
            Rectangle { anchors.fill: parent; color: "#808080" }
            Item {
                id: stripes
                objectName: "stripes"
                width: 200
                height: 120
                Row {
                    Repeater {
                        model: 25
                        Rectangle { required property int index; width: 8; height: 120; color: index % 2 ? "#ffffff" : "#000000" }
                    }
                }
            }
            BackdropBlur {
                objectName: "pass"
                x: %1
                y: 30
                width: 100
                height: 60
                source: stripes
                sigma: %2
                edgeMode: BackdropBlur.%3
            }
        })")
            .arg(x)
            .arg(sigma)
            .arg(QLatin1String(edge));
}

// The grey level the stripes show at (x, y), blurred, as the window shows it over the sharp stripes.
struct StripeReference {
    CpuPlane grey;
    CpuPlane alpha;

    StripeReference(double sigma, CpuBlurEdge edge)
    {
        CpuPlane sharp{200, 120, QList<double>(200 * 120)};
        CpuPlane cover{200, 120, QList<double>(200 * 120, 1.0)};
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 200; ++x)
                sharp.at(x, y) = (x / 8) % 2 ? 1.0 : 0.0;
        grey = cpuBlur(sharp, sigma, edge);
        alpha = cpuBlur(cover, sigma, edge);
    }

    int at(int x, int y) const
    {
        const double under = (x / 8) % 2 ? 1.0 : 0.0;
        return int(std::lround(255 * (grey.at(x, y) + (1 - alpha.at(x, y)) * under)));
    }
};

struct BlurCase {
    int x;
    double sigma;
    const char* edge;
    int tolerance;
};

TEST(BackdropBlurOnTheGpu, BlursTheSiblingUnderItsBoxAndNothingElse)
{
    for (const BlurCase& c : {BlurCase{50, 4, "Clamp", 2}, BlurCase{50, 20, "Clamp", 4}, BlurCase{0, 4, "Clamp", 2},
                              BlurCase{0, 4, "Decal", 2}}) {
        SCOPED_TRACE(QStringLiteral("x %1, sigma %2, %3").arg(c.x).arg(c.sigma).arg(QLatin1String(c.edge)).toStdString());
        KitScene scene(stripeScene(c.x, c.sigma, c.edge), {}, {240, 160});
        ASSERT_TRUE(scene.ok()) << scene.errors();
        if (rendersInSoftware(scene))
            GTEST_SKIP() << "the software renderer runs no shaders";
        ASSERT_TRUE(scene.item(QStringLiteral("pass"))->property("drawsPass").toBool());
        const QImage image = scene.grab().convertToFormat(QImage::Format_ARGB32);
        const StripeReference reference(c.sigma, std::string(c.edge) == "Clamp" ? CpuBlurEdge::Clamp : CpuBlurEdge::Decal);
        int worst = 0;
        for (int y = 30; y < 90; ++y)
            for (int x = c.x; x < c.x + 100; ++x) {
                const int want = reference.at(x, y);
                worst = std::max(worst, channelGap(image.pixel(x, y), qRgb(want, want, want)));
            }
        EXPECT_LE(worst, c.tolerance);
        for (const QPoint& p : {QPoint(c.x + 100, 50), QPoint(c.x + 50, 29), QPoint(c.x + 50, 90), QPoint(220, 50)}) {
            const int sharp = p.x() >= 200 ? 0x80 : (p.x() / 8) % 2 ? 255 : 0;
            EXPECT_EQ(image.pixel(p), qRgb(sharp, sharp, sharp)) << "untouched at " << p.x() << ", " << p.y();
        }
    }
}

TEST(BackdropBlur, DrawsNoPassOverItsOwnAncestorOrWithoutShaders)
{
    KitScene scene(QStringLiteral(R"(
        Item {
            width: 100
            height: 100
            Rectangle {
                id: page
                objectName: "page"
                anchors.fill: parent
                color: "#000000"
                BackdropBlur { objectName: "inside"; width: 50; height: 50; source: page; sigma: 4 }
            }
        })"),
                   {}, {100, 100});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    const QImage image = scene.grab();
    EXPECT_FALSE(scene.item(QStringLiteral("inside"))->property("drawsPass").toBool());
    EXPECT_EQ(image.pixel(10, 10), image.pixel(80, 80)) << "the page as it is";
    EXPECT_TRUE(scene.takeWarnings().isEmpty()) << scene.takeWarnings().join(u'\n').toStdString();

    KitScene stripes(stripeScene(50, 4, "Clamp"), {}, {240, 160});
    ASSERT_TRUE(stripes.ok()) << stripes.errors();
    if (!rendersInSoftware(stripes))
        return;
    EXPECT_FALSE(stripes.item(QStringLiteral("pass"))->property("drawsPass").toBool());
    const QImage sharp = stripes.grab().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(sharp.pixel(52, 50), qRgb(0, 0, 0));
    EXPECT_EQ(sharp.pixel(60, 50), qRgb(255, 255, 255));
    EXPECT_TRUE(stripes.takeWarnings().isEmpty());
}

} // namespace
} // namespace varnel::vexa_kit
