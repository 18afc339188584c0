// The image preview in a scene over real image files in a temporary folder: decode sizes, zoom,
// fit, reload after the file changed, an undecodable file and a new path.

#include "editor_app/image_preview/varnel_image_preview_model.h"

#include "core/testing/temp_workspace.h"
#include "vexa_kit/testing/kit_scene.h"

#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

namespace varnel::editor_app {
namespace {

const QString kPreviewHost = QStringLiteral(R"(
    VarnelImagePreview {
        objectName: "preview"
        anchors.fill: parent
    })");

class ImagePreviewViewTest : public varnel::testing::WorkspaceTest {
protected:
    void SetUp() override
    {
        WorkspaceTest::SetUp();
        QDir().mkpath(QStringLiteral("screenshots"));
    }
    // Writes a PNG of one colour into the workspace and returns its full path. Calling it again
    // with the same name overwrites the file, which is how the reload test changes an image behind
    // the preview.
    QString image(const QString& name, QSize size, QColor colour)
    {
        QImage pixels(size, QImage::Format_RGB32);
        pixels.fill(colour);
        const QString path = workspace.path(name);
        EXPECT_TRUE(pixels.save(path, "PNG"));
        return path;
    }
    // Sets the path only once the scene is up, then waits for the decoding. False means either
    // that the QML did not load or that the wait ran out; scene->errors() helps with the first.
    bool show(const QString& path)
    {
        scene = std::make_unique<vexa_kit::KitScene>(kPreviewHost, QStringList{QStringLiteral("varnel.editor_app")},
                                                     QSize(640, 400));
        if (!scene->ok())
            return false;
        preview()->setProperty("path", path);
        return settled();
    }
    QQuickItem* preview() const { return scene->item(QStringLiteral("preview")); }
    // The model belongs to the preview item, so it is read from the property at each call and is
    // valid only while the scene lives.
    VarnelImagePreviewModel* model() const
    {
        return qvariant_cast<VarnelImagePreviewModel*>(preview()->property("model"));
    }
    QQuickItem* imageItem() const { return scene->item(QStringLiteral("varnel.editor.image_preview_image")); }
    // Waits for the decoding thread; the limit only stops a hang, as decoding waits for a processor on
    // a busy machine.
    bool settled()
    {
        // qWaitFor keeps the event loop running, without which the result of the decoding could
        // not reach the item. The grab after it draws the new state, also when the wait ran out.
        const bool done = QTest::qWaitFor([this] { return !preview()->property("loading").toBool(); }, 60000);
        scene->grab();
        return done;
    }
    // Reads a spot 20 pixels below the centre of a fresh frame, so the image has to cover that
    // spot for its colour to be found.
    QColor centrePixel()
    {
        const QImage frame = scene->grab();
        return frame.pixelColor(frame.width() / 2, frame.height() / 2 + 20);
    }

    std::unique_ptr<vexa_kit::KitScene> scene;
};

TEST_F(ImagePreviewViewTest, ALargeImageDecodesWithinTheLimitAndASmallOneIsDrawnContained)
{
    // Past the limit on its long side, and small enough to write and decode quickly on a busy machine.
    ASSERT_TRUE(show(image(QStringLiteral("wide.png"), {5000, 2500}, Qt::red))) << scene->errors();
    // 4096 / 5000 = 0.8192, and 2500 * 0.8192 = 2048. The implicit size is checked too, as it
    // tells the size of the decoded picture and not only the one asked for.
    EXPECT_EQ(imageItem()->property("sourceSize").toSize(), QSize(4096, 2048));
    EXPECT_EQ(imageItem()->property("implicitWidth").toDouble(), 4096);
    EXPECT_EQ(imageItem()->property("implicitHeight").toDouble(), 2048);

    preview()->setProperty("path", image(QStringLiteral("small.png"), {100, 100}, Qt::blue));
    ASSERT_TRUE(settled());
    // Decoding does not enlarge the small image, only drawing does. In an area wider than it is
    // high the height is the limit, so the painted square has the item's height on both sides.
    EXPECT_EQ(imageItem()->property("implicitWidth").toDouble(), 100);
    EXPECT_EQ(imageItem()->property("paintedHeight").toDouble(), imageItem()->height());
    EXPECT_EQ(imageItem()->property("paintedWidth").toDouble(), imageItem()->height());
    EXPECT_EQ(centrePixel(), QColor(Qt::blue));
    scene->saveScreenshots(QStringLiteral("editor-app-image-preview"));
}

TEST_F(ImagePreviewViewTest, FitAndReloadReturnToTheIdentityAndAReloadReadsTheFileAgain)
{
    const QString path = image(QStringLiteral("logo.png"), {100, 100}, Qt::blue);
    ASSERT_TRUE(show(path)) << scene->errors();
    // Moves the view away from the identity first; otherwise the fit button would have nothing to
    // undo.
    model()->zoomAt(4, {100, 100});
    scene->grab();
    EXPECT_FALSE(model()->isIdentity());
    QQuickItem* fit = scene->item(QStringLiteral("varnel.editor.image_preview_fit_button"));
    // Emits the button's signal directly, so the test does not depend on where the button is
    // placed.
    QMetaObject::invokeMethod(fit, "pressed");
    EXPECT_TRUE(model()->isIdentity());

    // The file turns green under the same name while the path property stays as it was. Only a
    // real second read can bring green to the screen; a cached picture would still be blue.
    image(QStringLiteral("logo.png"), {100, 100}, Qt::green);
    model()->zoomAt(2, {0, 0});
    QQuickItem* reload = scene->item(QStringLiteral("varnel.editor.image_preview_reload_button"));
    EXPECT_TRUE(reload->property("isEnabled").toBool());
    QMetaObject::invokeMethod(reload, "pressed");
    ASSERT_TRUE(settled());
    EXPECT_TRUE(model()->isIdentity());
    EXPECT_EQ(centrePixel(), QColor(Qt::green));
}

TEST_F(ImagePreviewViewTest, TheWheelZoomsAroundThePointerWithinTheLimits)
{
    ASSERT_TRUE(show(image(QStringLiteral("logo.png"), {100, 100}, Qt::blue))) << scene->errors();
    // The item that takes the pointer is found under the image's path.
    QQuickItem* area = scene->item(model()->path());
    ASSERT_NE(area, nullptr);
    const QPointF local(200, 100);
    // Events sent to the window need scene coordinates, while the model works in those of the
    // area; both forms of the same point are used below.
    const QPointF at = area->mapToScene(local);
    // The turn goes into the angle delta, in eighths of a degree, and the pixel delta stays empty.
    // 480 is therefore 60 degrees, or four notches of a common wheel.
    const auto wheel = [&](int delta) {
        QWheelEvent event(at, at, QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&scene->window(), &event);
    };
    wheel(480);
    EXPECT_DOUBLE_EQ(model()->zoom(), 2);
    // At zoom 2 the pan must be 200 - 400 = -200 for the point under the pointer to stay in place.
    EXPECT_DOUBLE_EQ(model()->panX() + local.x() * model()->zoom(), local.x());
    for (int i = 0; i < 10; ++i)
        wheel(480);
    EXPECT_DOUBLE_EQ(model()->zoom(), 8);
    // The way down is longer, from 8 to 0.25 instead of from 2 to 8, hence more turns.
    for (int i = 0; i < 20; ++i)
        wheel(-480);
    EXPECT_DOUBLE_EQ(model()->zoom(), 0.25);

    // Dragging pans by the pointer's way.
    model()->fit();
    // Qt reports no single button for a move, only the set of held ones. On release the left
    // button is named as the cause but is no longer in that set.
    const auto mouse = [&](QEvent::Type type, QPointF point, Qt::MouseButtons buttons) {
        QMouseEvent event(type, point, point, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(&scene->window(), &event);
    };
    // Ten steps of (4, 2) lead to (40, 20), where the button is released. The checks ask only for
    // the direction of the pan, not for its exact length.
    mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
    for (int step = 1; step <= 10; ++step)
        mouse(QEvent::MouseMove, at + QPointF(4 * step, 2 * step), Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, at + QPointF(40, 20), Qt::NoButton);
    EXPECT_GT(model()->panX(), 0);
    EXPECT_GT(model()->panY(), 0);
    EXPECT_DOUBLE_EQ(model()->zoom(), 1);
}

TEST_F(ImagePreviewViewTest, AFileOfTextShowsTheAlertAndCanBeReloaded)
{
    // The name says PNG but the content is text, so the failure comes from decoding and not from a
    // missing file.
    workspace.write(QStringLiteral("fake.png"), "this is not an image\n");
    ASSERT_TRUE(show(workspace.path(QStringLiteral("fake.png")))) << scene->errors();
    QQuickItem* alert = scene->item(QStringLiteral("varnel.editor.image_preview_alert"));
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->isVisible());
    EXPECT_EQ(alert->property("title").toString(), QStringLiteral("이미지를 표시할 수 없습니다"));
    // Reload has to stay available after a failure, so that a file repaired on disk can be read
    // again.
    EXPECT_TRUE(scene->item(QStringLiteral("varnel.editor.image_preview_reload_button"))->property("isEnabled").toBool());

    // Zooms while the alert is up, so that the identity checked at the end must come from the
    // change of path.
    model()->zoomAt(2, {0, 0});
    preview()->setProperty("path", image(QStringLiteral("real.png"), {20, 20}, Qt::blue));
    ASSERT_TRUE(settled());
    EXPECT_FALSE(alert->isVisible());
    EXPECT_TRUE(model()->isIdentity());
    (void)scene->takeWarnings();
}

} // namespace
} // namespace varnel::editor_app
