// The blur-only backdrop pass over a sibling: on a GPU renderer the box shows the sibling's stripes
// blurred as a reference Gaussian computed here would (clamped or decal edges, the downscaled path
// above sigma 4), and nothing outside the box changes; no pass over an ancestor or without shaders.

#include "vexa_kit/tests/shaders/cpu_blur.h"
#include "vexa_kit/tests/shaders/shader_pixels.h"

#include <QQuickItem>
#include <algorithm>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

// A pass over the stripes: its box and blur.
struct PassAt {
    int x;
    int y;
    int width;
    int height;
    double sigma;
    const char* edge;
};

// Vertical stripes, 8 px black and 8 px white, 200 × 120, with the passes over them (named "pass",
// "pass1", "pass2", … in order).
QString stripeScene(const QList<PassAt>& passes)
{
    QString blurs;
    for (qsizetype i = 0; i < passes.size(); ++i) {
        const PassAt& p = passes[i];
        blurs += QStringLiteral(R"(
            BackdropBlur {
                objectName: "pass%1"
                x: %2; y: %3; width: %4; height: %5
                source: stripes
                sigma: %6
                edgeMode: BackdropBlur.%7
            })")
                         .arg(i ? QString::number(i) : QString())
                         .arg(p.x)
                         .arg(p.y)
                         .arg(p.width)
                         .arg(p.height)
                         .arg(p.sigma)
                         .arg(QLatin1String(p.edge));
    }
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
            %1
        })")
            .arg(blurs);
}

// One pass at (`x`, 30), 100 × 60.
QString stripeScene(int x, double sigma, const char* edge)
{
    return stripeScene({PassAt{x, 30, 100, 60, sigma, edge}});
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

    // The largest gap between `image` and the reference inside `box`.
    int worstIn(const QImage& image, const QRect& box) const
    {
        int worst = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) {
                const int want = at(x, y);
                worst = std::max(worst, channelGap(image.pixel(x, y), qRgb(want, want, want)));
            }
        return worst;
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
        EXPECT_LE(reference.worstIn(image, QRect(c.x, 30, 100, 60)), c.tolerance);
        for (const QPoint& p : {QPoint(c.x + 100, 50), QPoint(c.x + 50, 29), QPoint(c.x + 50, 90), QPoint(220, 50)}) {
            const int sharp = p.x() >= 200 ? 0x80 : (p.x() / 8) % 2 ? 255 : 0;
            EXPECT_EQ(image.pixel(p), qRgb(sharp, sharp, sharp)) << "untouched at " << p.x() << ", " << p.y();
        }
    }
}

// The items of the window's tree below `item` (by the item tree) that are shader effect sources.
void effectSourcesBelow(QQuickItem* item, QList<QQuickItem*>& found)
{
    for (QQuickItem* child : item->childItems()) {
        if (child->inherits("QQuickShaderEffectSource"))
            found.append(child);
        effectSourcesBelow(child, found);
    }
}

// The shader effect sources that draw something: the capture, the atlas, any pass's own texture.
int drawingTextures(KitScene& scene)
{
    QList<QQuickItem*> sources;
    effectSourcesBelow(scene.window().contentItem(), sources);
    return int(std::count_if(sources.begin(), sources.end(),
                             [](QQuickItem* item) { return item->property("sourceItem").value<QQuickItem*>() != nullptr; }));
}

TEST(BackdropBlurOnTheGpu, PassesOverOneSourceShareTheirTexturesAndEachBlursAsIfAlone)
{
    // Packed side by side in one atlas: a clamped pass at the source's bottom edge beside taller
    // slots (a read past its slot would take their texels or the empty room below it), the
    // downscaled paths (a quarter; halved, of an even width, whose pixels' centres fall between two
    // source texels, and of an odd one), and a decal edge.
    QList<PassAt> passes{PassAt{0, 80, 60, 40, 4, "Clamp"}, PassAt{70, 0, 60, 120, 20, "Clamp"}, PassAt{140, 30, 50, 60, 6, "Decal"},
                         PassAt{0, 0, 45, 60, 5, "Clamp"}};
    KitScene scene(stripeScene(passes), {}, {240, 160});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    if (rendersInSoftware(scene))
        GTEST_SKIP() << "the software renderer runs no shaders";
    const auto blursAsIfAlone = [&] {
        const QImage image = scene.grab().convertToFormat(QImage::Format_ARGB32);
        for (qsizetype i = 0; i < passes.size(); ++i) {
            const PassAt& p = passes[i];
            SCOPED_TRACE(QStringLiteral("pass %1").arg(i).toStdString());
            const StripeReference reference(p.sigma, std::string(p.edge) == "Clamp" ? CpuBlurEdge::Clamp : CpuBlurEdge::Decal);
            EXPECT_LE(reference.worstIn(image, QRect(p.x, p.y, p.width, p.height)), p.sigma > 4 ? 4 : 2);
        }
        const bool downscaled = std::any_of(passes.begin(), passes.end(), [](const PassAt& p) { return p.sigma > 4; });
        EXPECT_EQ(drawingTextures(scene), 2 + int(downscaled))
                << "the source's capture, the atlas of first passes and that of the downscaled passes' second passes";
    };
    blursAsIfAlone();
    // A blur that needs more room than its slot has (the slots are packed anew), the downscaled
    // path, then less room.
    for (const double sigma : {8.0, 12.0, 3.0}) {
        SCOPED_TRACE(QStringLiteral("the decal pass at sigma %1").arg(sigma).toStdString());
        passes[2].sigma = sigma;
        scene.item(QStringLiteral("pass2"))->setProperty("sigma", sigma);
        blursAsIfAlone();
    }
    const QList<QQuickItem*> atlases = scene.item(QStringLiteral("stripes"))->findChildren<QQuickItem*>(QStringLiteral("varnel.vexa_kit.backdropAtlas"));
    ASSERT_EQ(atlases.size(), 1);

    // Passes no longer drawn free their slots; the last one leaves the atlases nothing to draw.
    const QList<QQuickItem*> second =
            scene.item(QStringLiteral("stripes"))->findChildren<QQuickItem*>(QStringLiteral("varnel.vexa_kit.backdropAtlas.secondPasses"));
    ASSERT_EQ(second.size(), 1);
    for (const char* key : {"pass", "pass1", "pass2", "pass3"})
        scene.item(QLatin1String(key))->setProperty("sigma", 0);
    scene.grab();
    EXPECT_FALSE(atlases.first()->property("sourceItem").value<QQuickItem*>());
    EXPECT_FALSE(second.first()->property("sourceItem").value<QQuickItem*>());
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
