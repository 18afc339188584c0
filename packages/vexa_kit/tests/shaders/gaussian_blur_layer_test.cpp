// The kit's Gaussian blur layer: a layer only while there is a blur to draw, the content left sharp
// where the renderer runs no shaders, and, on a GPU renderer, a blur that spreads a square's edge
// both across and down and leaves its middle dark. The GPU tests skip under the software renderer;
// CTest runs them again in a virtual X display (varnel_vexa_kit_gpu).

#include "vexa_kit/testing/kit_scene.h"

#include <QQmlProperty>
#include <QSGRendererInterface>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

constexpr auto kBlurScene = R"(
    Item {
        width: 120
        height: 80
        Rectangle { anchors.fill: parent; color: Theme.data ? Theme.data.surface : "transparent" }
        GaussianBlurLayer {
            objectName: "blur"
            x: 40
            y: 20
            width: 40
            height: 40
            maxSigma: 4
            Rectangle { anchors.fill: parent; color: Theme.data ? Theme.data.onSurface : "transparent" }
        }
    })";

bool blurLayered(QQuickItem* blur)
{
    return QQmlProperty::read(blur->findChild<QQuickItem*>(QStringLiteral("varnel.vexa_kit.gaussianBlur.content")),
                              QStringLiteral("layer.enabled"))
            .toBool();
}

bool blurRunsOnSoftware(KitScene& scene)
{
    scene.grab();
    QSGRendererInterface* renderer = scene.window().rendererInterface();
    return !renderer || renderer->graphicsApi() == QSGRendererInterface::Software;
}

// The grey level of one pixel, 0 (black) to 255 (white).
int blurGreyAt(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y));
}

TEST(GaussianBlurLayer, IsALayerOnlyWhileItBlursAndLeavesTheContentSharpWithoutShaders)
{
    KitScene scene(QString::fromUtf8(kBlurScene), {}, {160, 120});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    QQuickItem* blur = scene.item(QStringLiteral("blur"));
    const bool software = blurRunsOnSoftware(scene);
    EXPECT_FALSE(blurLayered(blur)) << "no blur, no layer";

    struct Case {
        double sigma;
        double shown;
    };
    for (const Case& c : {Case{2, 2}, Case{9, 4}, Case{-1, 0}, Case{0, 0}}) {
        SCOPED_TRACE(c.sigma);
        blur->setProperty("sigma", c.sigma);
        EXPECT_EQ(blur->property("shownSigma").toDouble(), c.shown) << "bounded by maxSigma";
        EXPECT_EQ(blurLayered(blur), c.shown > 0 && !software);
    }
    EXPECT_EQ(blur->property("reach").toDouble(), 12) << "three sigma of the strongest blur";

    if (software) {
        blur->setProperty("sigma", 4);
        const QImage image = scene.grab();
        EXPECT_LT(blurGreyAt(image, 60, 40), 64) << "the content is still drawn";
        EXPECT_EQ(image.pixel(38, 40), image.pixel(20, 40)) << "and not spread past its edge";
    }
}

TEST(GaussianBlurLayerOnTheGpu, SpreadsTheEdgesAcrossAndDownAndKeepsTheMiddle)
{
    KitScene scene(QString::fromUtf8(kBlurScene), {}, {160, 120});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    if (blurRunsOnSoftware(scene))
        GTEST_SKIP() << "the software renderer runs no shaders";
    QQuickItem* blur = scene.item(QStringLiteral("blur"));

    const QImage sharp = scene.grab();
    const int background = blurGreyAt(sharp, 10, 10);
    ASSERT_EQ(blurGreyAt(sharp, 37, 40), background) << "outside the square before the blur";
    ASSERT_LT(blurGreyAt(sharp, 42, 40), 64);

    blur->setProperty("sigma", 4);
    ASSERT_TRUE(blurLayered(blur));
    const QImage blurred = scene.grab();
    EXPECT_LT(blurGreyAt(blurred, 37, 40), background - 20) << "spread across, past the left edge";
    EXPECT_LT(blurGreyAt(blurred, 60, 17), background - 20) << "spread down, above the top edge";
    EXPECT_GT(blurGreyAt(blurred, 41, 40), blurGreyAt(sharp, 41, 40) + 20) << "the edge softened";
    EXPECT_NEAR(blurGreyAt(blurred, 60, 40), blurGreyAt(sharp, 60, 40), 8) << "the middle stays as it was";
    EXPECT_EQ(blurGreyAt(blurred, 20, 40), background) << "nothing past three sigma";

    blur->setProperty("sigma", 0);
    EXPECT_FALSE(blurLayered(blur));
    EXPECT_EQ(scene.grab(), sharp) << "sharp again once the blur is gone";
}

} // namespace
} // namespace varnel::vexa_kit
