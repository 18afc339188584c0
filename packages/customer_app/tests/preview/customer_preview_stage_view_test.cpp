// The preview stage in a scene: the live web view stays the same page across device changes, turns
// and dimming; a dimmed frame takes no clicks while the picker still picks; the badge shows only
// with a label; and the gallery of the stage's devices.

#include "customer_app/preview/customer_preview_stage_state.h"
#include "customer_app/tests/base_preview/base_preview_scene.h"

#include "base/testing/run_task.h"

#include <QFile>
#include <QQmlProperty>
#include <QTemporaryDir>

#include <unistd.h>

namespace varnel::customer_app::testing {
namespace {

using namespace std::chrono_literals;
using vexa_kit::KitScene;
using vexa_kit::ManualAnimationDriver;

const QStringList kStageImports{QStringLiteral("varnel.ui"), QStringLiteral("varnel.customer_app")};

// Wraps a stage in a page that plays its owner: the handler stores the picked index back into the
// stage and counts the pick. The preview text must declare an item with the id "shown", because
// the stage binds to it. Neither inserted text may contain %1 or %2, since the later arg calls,
// meant for width and height, fill the lowest marker left in the string.
QString stageSnippet(const QString& preview, const QString& extra = {}, QSize size = {600, 900})
{
    return QStringLiteral(R"(Item {
        id: page
        objectName: "page"
        width: %3
        height: %4
        property int picks: 0
        %1
        CustomerPreviewStage {
            id: stage
            objectName: "stage"
            anchors.fill: parent
            preview: shown
            dimKey: "editor.device.dim"
            %2
            onDevicePicked: (index) => { stage.deviceIndex = index; page.picks++ }
        }
    })").arg(preview, extra).arg(size.width()).arg(size.height());
}

// Lets the frame box reach its size.
void finishFrame(KitScene& scene, ManualAnimationDriver& animations)
{
    // The first grab brings the new layout in, so the frame has a target to move to. Advancing 400
    // milliseconds passes the frame's 300, and the second grab draws it at rest.
    scene.grab();
    animations.advance(400);
    scene.grab();
}

CustomerPreviewStageState* stateOf(const KitScene& scene)
{
    // Reading the state shows which device the stage settled on, turn and guides included, which
    // the deviceIndex property alone cannot tell.
    return scene.item(QStringLiteral("stage"))->property("stageState").value<CustomerPreviewStageState*>();
}

TEST(CustomerPreviewStageView, TheLivePageIsTheSameThroughADeviceChangeATurnAndTheDimming)
{
    // Chromium refuses to start as root inside its sandbox.
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Declared before the scene, so the folder and the page in it stay on disk until the web view
    // is gone.
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("index.html")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html><head><meta charset=\"utf-8\"><title>미리보기</title></head><body>앱</body></html>");
    file.close();
    // runJavaScript answers later through a callback, so the page keeps the answer in its marker
    // property, where the test can wait for it.
    const QString web = QStringLiteral(R"(
        property var marker: undefined
        function readMarker() { shown.runJavaScript("window.marker", (value) => marker = value) }
        WebEngineView {
            id: shown
            objectName: "test.web"
            url: "%1"
        })").arg(QUrl::fromLocalFile(file.fileName()).toString());
    auto scene = std::make_unique<KitScene>(stageSnippet(web, QStringLiteral("statusLabel: \"고치는 중\"")),
                                            QStringList{QStringLiteral("QtWebEngine"), QStringLiteral("varnel.ui"),
                                                        QStringLiteral("varnel.customer_app")},
                                            QSize(600, 900));
    ASSERT_TRUE(scene->ok()) << scene->errors();
    QQuickItem* page = scene->item(QStringLiteral("page"));
    QQuickItem* view = scene->item(QStringLiteral("test.web"));
    ASSERT_NE(view, nullptr);
    scene->window().show();
    // Loading runs in another process, so the event loop is pumped until it is done. The title is
    // part of the condition because it proves that this document arrived, not a blank or an error
    // page.
    ASSERT_TRUE(varnel::testing::pumpUntil([&] {
        return !view->property("loading").toBool() && view->property("loadProgress").toInt() == 100
            && view->property("title").toString() == u"미리보기";
    }, 20s));
    bool marked = false;
    // The marker lives only in the running page's memory. A reload would lose it, which makes it a
    // sign that the page is still the same one.
    QMetaObject::invokeMethod(view, "runJavaScript", Q_ARG(QString, QStringLiteral("window.marker = 7")));
    const QQuickItem* holder = view->parentItem();

    auto markerSurvives = [&](const char* step) {
        SCOPED_TRACE(step);
        // Clears the last answer first. Otherwise the 7 from the step before would satisfy the
        // wait at once and hide a reload.
        page->setProperty("marker", QVariant());
        QMetaObject::invokeMethod(page, "readMarker");
        EXPECT_TRUE(varnel::testing::pumpUntil([&] { return page->property("marker").isValid(); }, 10s));
        EXPECT_EQ(page->property("marker").toInt(), 7) << "the page was not loaded again";
        EXPECT_EQ(scene->item(QStringLiteral("test.web")), view);
        // The item pointer and its parent are compared as well, so moving the view into another
        // frame item would fail even if the page survived.
        EXPECT_EQ(view->parentItem(), holder) << "the page keeps its one parent";
        marked = true;
    };
    markerSurvives("at first");

    // The click goes the whole way: the picker reports index 1, the page's handler stores it, and
    // the stage then shows the tablet.
    clickKey(*scene, QStringLiteral("varnel.preview.device.tablet"));
    EXPECT_EQ(page->property("picks").toInt(), 1);
    EXPECT_EQ(stateOf(*scene)->deviceId(), u"tablet");
    markerSurvives("after the tablet");

    clickKey(*scene, QStringLiteral("varnel.preview.device.rotate"));
    EXPECT_EQ(stateOf(*scene)->deviceId(), u"tablet-rotated");
    markerSurvives("after a turn");

    scene->item(QStringLiteral("stage"))->setProperty("dimmed", true);
    markerSurvives("dimmed");

    // Here the owner sets the index itself, without a pick. Index 3 is the first preset in a
    // measured frame, so the view also has to survive a change in the kind of frame.
    scene->item(QStringLiteral("stage"))->setProperty("deviceIndex", 3);
    EXPECT_TRUE(stateOf(*scene)->measured());
    markerSurvives("in a measured frame");
    EXPECT_TRUE(marked);
}

TEST(CustomerPreviewStageView, ADimmedFrameTakesNoClickWhileThePickerStillPicks)
{
    // The preview is a plain mouse area that counts the clicks reaching it through the frame.
    const QString target = QStringLiteral(R"(
        property int clicks: 0
        MouseArea { id: shown; objectName: "test.target"; onClicked: page.clicks++ })");
    ManualAnimationDriver animations;
    KitScene scene(stageSnippet(target), kStageImports, QSize(600, 900));
    ASSERT_TRUE(scene.ok()) << scene.errors();
    QQuickItem* page = scene.item(QStringLiteral("page"));
    finishFrame(scene, animations);
    // This first click proves that the target can be hit at all; without it, an unchanged count
    // under the dimming would prove nothing.
    clickKey(scene, QStringLiteral("editor.device"));
    EXPECT_EQ(page->property("clicks").toInt(), 1);

    scene.item(QStringLiteral("stage"))->setProperty("dimmed", true);
    ASSERT_NE(scene.item(QStringLiteral("editor.device.dim")), nullptr);
    // The dim item is found by the dimKey that the snippet passed in, and the frame fades to 0.35
    // instead of disappearing.
    EXPECT_DOUBLE_EQ(scene.item(QStringLiteral("editor.device.dim"))->opacity(), 0.35);
    clickKey(scene, QStringLiteral("editor.device"));
    EXPECT_EQ(page->property("clicks").toInt(), 1) << "the dimmed frame took the click";

    // The picker lies outside the dimmed part, so its click still reaches the owner and changes
    // the device.
    clickKey(scene, QStringLiteral("varnel.preview.device.desktop"));
    finishFrame(scene, animations);
    EXPECT_EQ(page->property("picks").toInt(), 1);
    EXPECT_EQ(stateOf(scene)->deviceId(), u"desktop");
    clickKey(scene, QStringLiteral("varnel.preview.device.safe-area"));
    EXPECT_TRUE(stateOf(scene)->safeArea()) << "the device actions still work";
}

TEST(CustomerPreviewStageView, WithoutALabelOnlyThePickerRowAndTheFrameShow)
{
    const QString target = QStringLiteral(R"(Item { id: shown })");
    KitScene scene(stageSnippet(target), kStageImports, QSize(600, 900));
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    EXPECT_FALSE(shownKey(scene, QStringLiteral("customer.stage.badge")));
    EXPECT_TRUE(shownKey(scene, QStringLiteral("customer.stage.picker_row")));
    EXPECT_TRUE(shownKey(scene, QStringLiteral("editor.device")));
    EXPECT_TRUE(shownKey(scene, QStringLiteral("editor.device-picker")));

    // Setting the label on a running stage has to bring the badge in, so the badge follows the
    // property and is not decided once at creation.
    scene.item(QStringLiteral("stage"))->setProperty("statusLabel", QStringLiteral("고치는 중…"));
    scene.grab();
    EXPECT_TRUE(shownKey(scene, QStringLiteral("customer.stage.badge")));
    EXPECT_EQ(scene.item(QStringLiteral("customer.badge.label"))->property("text").toString(), u"고치는 중…");
}

TEST(CustomerPreviewStageView, Gallery)
{
    ManualAnimationDriver animations;
    const QString sample = QStringLiteral(R"(CustomerBasePreview { id: shown })");
    KitScene scene(stageSnippet(sample, QStringLiteral("statusLabel: \"미리보기에 반영했어요\""), QSize(900, 900)), kStageImports,
                   QSize(900, 900));
    ASSERT_TRUE(scene.ok()) << scene.errors();
    QQuickItem* stage = scene.item(QStringLiteral("stage"));
    // The colours and the frame must come to rest before the picture is taken, or a shot would
    // catch them halfway through a move.
    auto shoot = [&](const QString& name) {
        settleLook(scene);
            finishFrame(scene, animations);
        scene.saveScreenshots(name, animations);
    };
    shoot(QStringLiteral("customer-preview-stage-phone"));
    clickKey(scene, QStringLiteral("varnel.preview.device.rotate"));
    EXPECT_EQ(stateOf(scene)->deviceId(), u"phone-rotated");
    shoot(QStringLiteral("customer-preview-stage-phone-rotated"));
    // A new index drops the turn left from the shot before, so the tablet is shown upright.
    stage->setProperty("deviceIndex", 1);
    stage->setProperty("statusWarning", true);
    shoot(QStringLiteral("customer-preview-stage-tablet"));
    stage->setProperty("deviceIndex", 2);
    stage->setProperty("statusWarning", false);
    shoot(QStringLiteral("customer-preview-stage-desktop"));
    // Returning to index 0 gives the upright phone again, now with the dimming on and the warning
    // off.
    stage->setProperty("deviceIndex", 0);
    stage->setProperty("dimmed", true);
    shoot(QStringLiteral("customer-preview-stage-dimmed"));
}

} // namespace
} // namespace varnel::customer_app::testing
