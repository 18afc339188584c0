// The colour picking layer over the whole application: input and cursors go through it to the views
// below, its image is the whole window, and views find it through its scope.

#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/window/color_picking_layer.h"
#include "vexa_kit/window/fold_scope_host.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QQuickItemGrabResult>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

// Checks that a layer over the whole window stays out of the application's way and still captures
// its pixels. The scene is a full-size MouseArea that counts taps and remembers a hover, with a
// coloured rectangle in its middle that reads the layer from the scope. One test sends mouse
// events to the window and reads what the MouseArea recorded; the other compares the layer found
// by name with the scope's and grabs its image. The scene text declares no layer: KitScene brings
// it.
constexpr auto kPickingScene = R"(
MouseArea {
    objectName: "app"
    anchors.fill: parent
    hoverEnabled: true
    cursorShape: Qt.PointingHandCursor
    property int taps: 0
    property bool sawHover: false
    onClicked: taps += 1
    onContainsMouseChanged: if (containsMouse) sawHover = true
    Rectangle {
        objectName: "reader"
        property var pickingLayer: ColorPickingLayerScope.layer
        anchors.centerIn: parent
        width: 120
        height: 60
        color: Theme.data ? Theme.data.primary : "transparent"
    }
}
)";

// `button` is the one that changed and `buttons` the state afterwards, so a release passes the
// left button and then none.
void sendPickingMouse(QWindow& window, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, at, window.mapToGlobal(at), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &event);
}

TEST(ColorPickingLayer, LetsPointerHoverAndTapThroughWithTheApplicationsCursor)
{
    KitScene scene(QString::fromLatin1(kPickingScene));
    ASSERT_TRUE(scene.ok()) << scene.errors();
    QQuickItem* app = scene.item("app");
    scene.grab();
    sendPickingMouse(scene.window(), QEvent::MouseMove, {50, 50}, Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(app->property("sawHover").toBool());
    EXPECT_EQ(scene.window().cursor().shape(), Qt::PointingHandCursor);
    sendPickingMouse(scene.window(), QEvent::MouseButtonPress, {50, 50}, Qt::LeftButton, Qt::LeftButton);
    sendPickingMouse(scene.window(), QEvent::MouseButtonRelease, {50, 50}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(app->property("taps").toInt(), 1);
}

TEST(ColorPickingLayer, IsTheLayersKeyedItemAndItsImageCoversTheWholeWindow)
{
    KitScene scene(QString::fromLatin1(kPickingScene), {}, {640, 360});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    auto* layer = scene.find<ColorPickingLayer>("varnel.vexa_kit.layer.colorPicking");
    ASSERT_TRUE(layer);
    EXPECT_TRUE(scene.find<FoldScopeHost>("varnel.vexa_kit.layer.foldScopeHost"));
    // The QML and the C++ lookup must both lead to the item found by its key.
    EXPECT_EQ(scene.item("reader")->property("pickingLayer").value<QObject*>(), layer);
    EXPECT_EQ(ColorPickingLayerScope::maybeOf(scene.item("reader")), layer);
    EXPECT_TRUE(layer->isAncestorOf(scene.item("varnel.vexa_kit.layer.toasts"))) << "toasts are in its image";
    EXPECT_EQ(layer->samplingSquareSize(), 100);

    scene.grab();
    QSharedPointer<QQuickItemGrabResult> grab = layer->grabToImage();
    ASSERT_TRUE(grab);
    bool ready = false;
    QObject::connect(grab.data(), &QQuickItemGrabResult::ready, [&] { ready = true; });
    // The grab finishes only once a frame has been rendered, so frames are driven by hand. Fifty
    // rounds bound the wait, and a grab that never comes fails below instead of hanging.
    for (int i = 0; i < 50 && !ready; ++i) {
        scene.window().requestUpdate();
        QCoreApplication::processEvents();
        scene.grab();
    }
    ASSERT_TRUE(ready);
    const QImage image = grab->image();
    // The image is in device pixels: at a ratio of 2 it would be 1280 by 720, which divides back
    // to 640 by 360.
    EXPECT_EQ(image.size() / image.devicePixelRatio(), QSize(640, 360));
    const QColor primary = scene.item("reader")->property("color").value<QColor>();
    EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2), primary) << "the application's pixels";
}

} // namespace
} // namespace varnel::vexa_kit
