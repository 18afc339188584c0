// Fold-confined views in a window under a simulated hinge: a segment-confined box on screen, and a
// box whose place keeps changing, which is rebuilt only three times in a row.

#include "vexa_kit/media/media_data_scope.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/window/fold_scope.h"
#include "vexa_kit/window/fold_segment.h"

#include <QDir>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

// The "hinge" rectangle only paints the band from 300 to 340; the fold itself comes from
// putHingeIn(). The restless box moves its own parent by 10 each time it is rebuilt, which changes
// its place again, so without a limit it would never settle.
constexpr auto kHingeScene = R"(
Item {
    anchors.fill: parent
    Rectangle {
        objectName: "hinge"
        x: 300
        width: 40
        height: parent.height
        color: Theme.data ? Theme.data.outline : "transparent"
    }
    FoldSegment {
        objectName: "segment"
        anchors.fill: parent
        anchors.margins: 0
        alignment: Qt.point(1, 1)
        Rectangle {
            color: Theme.data ? Theme.data.primary : "transparent"
            WrappedText { anchors.centerIn: parent; steps: ["titleMedium", "onPrimary"]; text: "Kept right of the hinge" }
        }
    }
    Item {
        id: mover
        width: 200
        height: 100
        FoldBox {
            objectName: "restless"
            anchors.fill: parent
            onRebuilt: mover.x += 10
        }
    }
}
)";

// Edits a copy of the layer's data and sets it back, so everything but the display features stays
// as the scene had it. The hinge is 360 high, the full height of these scenes, since a shorter one
// would not split the window.
void putHingeIn(KitScene& scene)
{
    auto* media = scene.find<MediaDataScope>("varnel.vexa_kit.layer.mediaData");
    MediaData data = media->data();
    data.displayFeatures = {{QRectF(300, 0, 40, 360), DisplayFeature::Type::hinge, DisplayFeature::State::postureHalfOpened}};
    media->setData(data);
}

TEST(FoldSegmentScene, ABottomRightSegmentUnderAHingeKeepsToTheRightHandSide)
{
    KitScene scene(QString::fromLatin1(kHingeScene), {}, {640, 360});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    putHingeIn(scene);
    scene.grab();
    auto* segment = scene.find<FoldSegment>("segment");
    ASSERT_TRUE(segment);
    // 300 + 40 = 340, the hinge's right edge.
    EXPECT_EQ(segment->inset(), QMarginsF(340, 0, 0, 0));
    QDir().mkpath(QStringLiteral("screenshots"));
    scene.saveScreenshots(QStringLiteral("fold-segment-under-hinge"));
}

TEST(FoldSegmentScene, ABoxWhosePlaceKeepsChangingIsRebuiltAtMostThreeTimesInARow)
{
    KitScene scene(QString::fromLatin1(kHingeScene), {}, {640, 360});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    auto* box = scene.find<FoldBox>("restless");
    putHingeIn(scene);
    // Counted after the hinge is in, so that rebuilds caused by loading and by the hinge itself
    // stay out of the limit. The ten frames that follow offer more chances than the three rebuilds
    // allowed.
    const int afterHinge = box->rebuilds();
    for (int i = 0; i < 10; ++i)
        scene.grab();
    EXPECT_EQ(box->rebuilds(), afterHinge + 3);
}

TEST(FoldSegmentScene, ABoxInScrolledContentIsPlacedByItsCrossAxisPositionOnly)
{
    KitScene scene(QStringLiteral(R"(
Flickable {
    objectName: "list"
    x: 20
    y: 10
    width: 600
    height: 300
    contentHeight: 2000
    contentY: 400
    Item { objectName: "row"; x: 350; y: 500; width: 100; height: 40 }
}
)"), {}, {640, 360});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    // Across the scroll direction the position counts: 20 + 350 = 370. Along it the row is given
    // the list's own top, 10, and not the 10 + 500 - 400 = 110 where it is on screen, so scrolling
    // does not change its place.
    EXPECT_EQ(FoldScope::rectOf(scene.item("row"), {640, 360}), QRectF(370, 10, 100, 40));
    QQuickItem* viewport = FoldScope::viewportOf(scene.item("row"), {640, 360});
    ASSERT_TRUE(viewport);
    EXPECT_TRUE(viewport->isAncestorOf(scene.item("list")));
    EXPECT_EQ(viewport->size(), QSizeF(640, 360));
}

} // namespace
} // namespace varnel::vexa_kit
