/*
 * Puts the preview into its projected pose over a real web page and checks how pictures of the
 * page are asked for, dropped and decoded, and how pointer and wheel input gets back to the live
 * view. A test opens a page through the fixture, flips the fold scope's projected flag, then steps
 * fake time while the event loop runs for the web engine's answers. The zoom channel on the
 * fixture's router is the seam between surface and host: a test puts in its own handler to count,
 * delay or record calls, or registers the Linux one.
 */
#include "run_app/preview/preview_fold_web_surface.h"
#include "run_app/preview/linux_preview_zoom_channel.h"
#include "run_app/preview/preview_zoom_channel.h"
#include "run_app/tests/preview/preview_page_fixture.h"

#include "base/completer.h"
#include "base/testing/run_task.h"

#include <QBuffer>
#include <QImage>
#include <QTcpServer>
#include <QTest>

namespace varnel::run_app {
namespace {

using namespace std::chrono_literals;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;
using PreviewFoldWebSurfaceTest = testing::PreviewPageFixture;

// Every listed event is recorded as type:x,y,buttons in the capture phase. The 3000px block gives
// the page room to scroll in a 300px high window, and the wheel listener is non-passive because
// preventDefault() has no effect in a passive one.
const QByteArray recordingPage =
    "<html><body style=\"margin: 0; background: rgb(255, 255, 255)\"><div style=\"height: 3000px\">긴 페이지</div><script>"
    "window.events = []; window.cancelWheel = false;"
    "for (const type of ['pointerdown', 'mousedown', 'pointerup', 'mouseup', 'click', 'pointermove'])"
    "  document.addEventListener(type, (e) => window.events.push(type + ':' + e.clientX + ',' + e.clientY + ',' + e.buttons), true);"
    "document.addEventListener('wheel', (e) => { if (window.cancelWheel) e.preventDefault(); }, { passive: false });"
    "</script></body></html>";

// Plays the host's answer to captureFoldSurface: PNG bytes in a binary Json value. The format has
// no alpha and PNG is lossless, so a decoded pixel equals the colour passed in.
Json pngOf(QColor colour)
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return Json::binary(std::vector<std::uint8_t>(png.begin(), png.end()));
}

// The completer is a by-value parameter, so the coroutine frame keeps its own copy while it is
// suspended, whatever becomes of the handler that made the call.
QCoro::Task<Json> answerWhenDone(varnel::Completer<Json> answer)
{
    co_return co_await answer.future();
}

// Gives null for a null item as well as for one of another type, so callers check the result
// before using it.
PreviewFoldWebSurface* surfaceOf(QQuickItem* item)
{
    return qobject_cast<PreviewFoldWebSurface*>(item);
}

TEST_F(PreviewFoldWebSurfaceTest, AsksForNoPictureBeforeTheFirstLoad)
{
    // A runner that takes the connection and never answers: the page never finishes loading.
    QTcpServer silent;
    // Port 0 lets the system pick a free port, which serverPort() reads back for the address
    // below.
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    int captures = 0;
    // The channel carries other methods too, such as the page zoom, so only captures are counted;
    // the bool adds 0 or 1.
    router.setHandler(previewZoomChannel, [&captures](QString method, Json) -> QCoro::Task<Json> {
        captures += method == QStringLiteral("captureFoldSurface");
        co_return Json(nullptr);
    });
    fold->setProjected(true);
    ASSERT_TRUE(openAddress(QStringLiteral("http://127.0.0.1:%1/").arg(silent.serverPort())));
    PreviewFoldWebSurface* surface = surfaceOf(byName(QStringLiteral("varnel.preview.fold_surface")));
    ASSERT_NE(surface, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return surface->projected(); }));
    // Five steps of 100 ms are each longer than the 90 ms between two requests, so a capture loop
    // that was already running would have asked by now.
    for (int i = 0; i < 5; ++i)
        advance(100ms);
    settle(100ms);
    EXPECT_EQ(page->loadCount(), 0);
    EXPECT_EQ(captures, 0);
    // The surface's own count is checked beside the handler's: it did not even try, so no request
    // was merely lost on the way.
    EXPECT_EQ(surface->captureRequests(), 0);
    EXPECT_TRUE(surface->snapshot().isNull());
    // The router belongs to the fixture and outlives captures, which the handler holds by
    // reference, so the handler is taken off before the body returns.
    router.setHandler(previewZoomChannel, {});
}

TEST_F(PreviewFoldWebSurfaceTest, DropsACaptureThatAnswersAfterTheProjectedPoseEnded)
{
    varnel::Completer<Json> answer;
    int captures = 0;
    // The lambda is no coroutine itself; it counts at once and hands back a task that stays open
    // until the test completes the answer.
    router.setHandler(previewZoomChannel, [answer, &captures](QString method, Json) {
        captures += method == QStringLiteral("captureFoldSurface");
        return answerWhenDone(answer);
    });
    ASSERT_TRUE(open(QStringLiteral("/"), recordingPage));
    ASSERT_TRUE(waitForLoads(1));
    PreviewFoldWebSurface* surface = surfaceOf(byName(QStringLiteral("varnel.preview.fold_surface")));
    fold->setProjected(true);
    advance(0ms);
    ASSERT_TRUE(pumpUntil([&] { return captures == 1; }));

    // The order is the point: one request is in flight, the pose ends, and only then does the
    // answer arrive. It is a valid picture, so nothing but the ended pose can be why it is
    // dropped.
    fold->setProjected(false);
    answer.complete(pngOf(Qt::red));
    settle(50ms);
    // Both steps reach the 90 ms interval, so a loop that outlived the pose would raise captures
    // to 2.
    advance(90ms);
    advance(500ms);
    settle(50ms);
    EXPECT_TRUE(surface->snapshot().isNull());
    EXPECT_EQ(captures, 1);
    // The late answer is dropped before decoding, not decoded and then hidden.
    EXPECT_EQ(surface->snapshotDecodes(), 0);
    router.setHandler(previewZoomChannel, {});
}

TEST_F(PreviewFoldWebSurfaceTest, DecodesAnUnchangedPictureOnceAndWithoutAChannelKeepsAsking)
{
    int changes = 0;
    QObject::connect(fold, &ui::VarnelPreviewFoldScope::surfaceChanged, [&changes] { ++changes; });
    // Each capture gets the same blue bytes, which is what makes the picture count as unchanged.
    router.setHandler(previewZoomChannel, [](QString method, Json) -> QCoro::Task<Json> {
        co_return method == QStringLiteral("captureFoldSurface") ? pngOf(Qt::blue) : Json(false);
    });
    ASSERT_TRUE(open(QStringLiteral("/"), recordingPage));
    ASSERT_TRUE(waitForLoads(1));
    PreviewFoldWebSurface* surface = surfaceOf(byName(QStringLiteral("varnel.preview.fold_surface")));
    fold->setProjected(true);
    advance(0ms);
    // The request is counted before its answer is back, so the first picture is waited for as
    // well.
    ASSERT_TRUE(pumpUntil([&] { return surface->captureRequests() == 1 && !surface->snapshot().isNull(); }));
    for (int i = 2; i <= 4; ++i) {
        advance(90ms);
        ASSERT_TRUE(pumpUntil([&] { return surface->captureRequests() == i; }));
    }
    // Four requests brought four equal answers, yet there was one decode and one surfaceChanged
    // signal.
    EXPECT_EQ(surface->snapshotDecodes(), 1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(surface->snapshot().pixelColor(0, 0), QColor(Qt::blue));

    // The host without the channel: the surface asks again every 90 ms and keeps its last picture.
    router.setHandler(previewZoomChannel, {});
    // Pins the interval to the millisecond. With i = 5 the count must still be 4 after 89 ms and
    // becomes 5 with the last one; the short settle gives an early request real time to show up.
    for (int i = 5; i <= 7; ++i) {
        advance(89ms);
        settle(20ms);
        EXPECT_EQ(surface->captureRequests(), i - 1);
        advance(1ms);
        ASSERT_TRUE(pumpUntil([&] { return surface->captureRequests() == i; }));
    }
    EXPECT_EQ(surface->snapshot().pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(surface->snapshotDecodes(), 1);
}

TEST_F(PreviewFoldWebSurfaceTest, ForwardsTapsHoverAndWheelToThePageWhenTheHostDoesNotReplayThem)
{
    // This handler answers false to foldPointer, so the surface has to pass the input on to the
    // page itself.
    registerLinuxPreviewZoomChannel(router);
    ASSERT_TRUE(open(QStringLiteral("/"), recordingPage));
    ASSERT_TRUE(waitForLoads(1));
    PreviewFoldWebSurface* surface = surfaceOf(byName(QStringLiteral("varnel.preview.fold_surface")));
    QQuickItem* web = byName(QStringLiteral("varnel.preview.page"));
    fold->setProjected(true);
    advance(0ms);
    // The live view moves, as the same item, into the scope's holder, and pictures of it come back.
    ASSERT_TRUE(pumpUntil([&] { return fold->browser() == web && web->parentItem() == fold; }));
    ASSERT_TRUE(pumpUntil([&] { return !surface->snapshot().isNull(); }));
    // The picture has the size of the view, which the fixture sets to its 400 by 300 window.
    EXPECT_EQ(surface->snapshot().size(), QSize(400, 300));
    // Moves are left out because a click may bring some along, and the exact comparison below
    // would then depend on how many.
    const auto events = [this] {
        return js(QStringLiteral("window.events.filter((e) => !e.startsWith('pointermove')).join(' ')")).toString();
    };

    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(100, 75));
    // The button mask is 1 while the button is down and 0 from the release on. At zoom 1.0 the
    // page's coordinates equal those of the window.
    const QString tap = QStringLiteral("pointerdown:100,75,1 mousedown:100,75,1 pointerup:100,75,0 mouseup:100,75,0 click:100,75,0");
    ASSERT_TRUE(pumpUntil([&] { return events() == tap; })) << events().toStdString();

    js(QStringLiteral("window.events = []; true"));
    // No button is held, hence the 0 at the end of the expected entry. The check looks for that
    // entry anywhere in the list, as other moves may be recorded too.
    QTest::mouseMove(&window, QPoint(200, 150));
    ASSERT_TRUE(pumpUntil([&] { return js(QStringLiteral("window.events.join(' ')")).toString().contains(QStringLiteral("pointermove:200,150,0")); }));

    // A wheel the page cancels scrolls nothing; one it lets through scrolls.
    const auto wheel = [this] {
        // An angle delta of -120 is one notch downwards; the empty pixel delta leaves the angle as
        // the only measure.
        const QPointF at(200, 150);
        QWheelEvent event(at, window.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&window, &event);
    };
    // The cancelled wheel goes first, while scrollY is still 0, so the 100 px seen later come from
    // the second wheel alone. There is no event to wait for here, hence the fixed settle.
    js(QStringLiteral("window.cancelWheel = true; true"));
    wheel();
    settle(200ms);
    EXPECT_EQ(js(QStringLiteral("window.scrollY")).toInt(), 0);
    js(QStringLiteral("window.cancelWheel = false; true"));
    wheel();
    ASSERT_TRUE(pumpUntil([&] { return js(QStringLiteral("window.scrollY")).toInt() == 100; }));

    // A host that replays the events itself: nothing goes through the page script.
    QList<Json> replayed;
    // Only foldPointer is taken over; captures and zoom still go to the Linux handler, so the
    // projected pose keeps working. Answering true tells the surface that the host has replayed
    // the event.
    router.setHandler(previewZoomChannel, [&replayed](QString method, Json arguments) -> QCoro::Task<Json> {
        if (method != QStringLiteral("foldPointer"))
            co_return co_await handleLinuxPreviewZoom(method, arguments);
        replayed << arguments;
        co_return Json(true);
    });
    js(QStringLiteral("window.events = []; true"));
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(40, 30));
    const auto replayedOf = [&replayed](const char* type) {
        QList<Json> found;
        for (const Json& event : replayed)
            if (event["type"] == Json(type))
                found << event;
        return found;
    };
    // The release ends the click, so once it is here the press has been recorded too. The settle
    // after it gives a wrongly forwarded event time to reach the page.
    ASSERT_TRUE(pumpUntil([&] { return replayedOf("pointerup").size() == 1; }));
    settle(200ms);
    EXPECT_EQ(js(QStringLiteral("window.events.length")).toInt(), 0);
    ASSERT_EQ(replayedOf("pointerdown").size(), 1);
    const Json down = replayedOf("pointerdown")[0];
    EXPECT_EQ(down["type"], Json("pointerdown"));
    // Positions travel as fractions of the view: 40 / 400 and 30 / 300 are both 0.1.
    EXPECT_EQ(down["x"], Json(0.1));
    EXPECT_EQ(down["y"], Json(0.1));
    EXPECT_EQ(down["buttons"], Json(1));
    EXPECT_EQ(down["webView"], Json(page->webViewId()));
    router.setHandler(previewZoomChannel, {});

    // Back to the flat pose: the same view is back in place.
    fold->setProjected(false);
    ASSERT_TRUE(pumpUntil([&] { return web->parentItem() == surface && !fold->browser(); }));
}

TEST_F(PreviewFoldWebSurfaceTest, TheLinuxChannelZoomsAndGrabsTheRegisteredWebView)
{
    registerLinuxPreviewZoomChannel(router);
    ASSERT_TRUE(open(QStringLiteral("/"), recordingPage));
    ASSERT_TRUE(waitForLoads(1));
    QQuickItem* web = byName(QStringLiteral("varnel.preview.page"));
    const int id = page->webViewId();
    // The page's own zoom of 1.0 went first.
    ASSERT_TRUE(pumpUntil([&] { return web->property("zoomFactor").toDouble() == 1.0; }));

    // The page's own 1.0 was waited for above because, arriving later, it would overwrite the 0.5
    // set here.
    EXPECT_EQ(runTask(router.invoke(previewZoomChannel, QStringLiteral("setPageZoom"), {{"webView", id}, {"zoom", 0.5}})), Json(true));
    EXPECT_EQ(web->property("zoomFactor").toDouble(), 0.5);
    settle(300ms);
    // Half the view's 400 by 300 is asked for, so the size check below shows that the picture
    // follows the request and not the view.
    const Json picture = runTask(router.invoke(previewZoomChannel, QStringLiteral("captureFoldSurface"), {{"webView", id}, {"width", 200.0}, {"height", 150.0}}));
    ASSERT_TRUE(picture.is_binary());
    const auto& bytes = picture.get_binary();
    const QImage image = QImage::fromData(QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())), "PNG");
    EXPECT_EQ(image.size(), QSize(200, 150));
    // False is the answer that makes the surface send the event through the page script, which the
    // tap test above relies on.
    EXPECT_EQ(runTask(router.invoke(previewZoomChannel, QStringLiteral("foldPointer"),
                                    {{"webView", id}, {"type", "pointerdown"}, {"x", 0.5}, {"y", 0.5}, {"buttons", 1}, {"id", 1}, {"dx", 0}, {"dy", 0}})),
              Json(false));
}

} // namespace
} // namespace varnel::run_app
