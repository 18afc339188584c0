/*
 * Drives the Linux preview zoom channel against a real web engine view and checks the zoom factor,
 * the captures and the answers that come back. The fixture registers a view 780 wide, which yields
 * the id that channel calls name; load then brings up a page and call runs one channel method to
 * its end. A setPageZoom call with a logical width leaves a keeper on the view, which goes on
 * adjusting the zoom to resizes and to the width the page reports. The tests therefore watch the
 * zoom, the keeper and its revision after the call has returned.
 */
#include "run_app/preview/linux_preview_zoom_channel.h"
#include "run_app/preview/preview_viewport_zoom.h"
#include "run_app/preview/preview_web_view_registry.h"
#include "run_app/preview/preview_zoom_channel.h"
#include "run_app/tests/preview/page_server.h"

#include "base/testing/run_task.h"

#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <gtest/gtest.h>
#include <limits>
#include <unistd.h>

namespace varnel::run_app {
namespace {

using namespace std::chrono_literals;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

// Each page names itself once its script has run, which tells the test that it is loaded.
const QByteArray zoomPlainPage = "<html><body style=\"margin: 0\">미리보기<script>document.title = 'loaded';</script></body></html>";
// A page that reports an inner width of its own choosing, whatever the zoom.
const QByteArray widePage =
    "<html><body style=\"margin: 0\">넓은 페이지<script>window.innerWidth = 400; document.title = 'loaded';</script></body></html>";

// A web view 780 wide in a shown window, registered as the preview registers its views, over a page
// of a loopback server, with the Linux channel on a router of the test's own.
class PreviewViewportZoomTest : public ::testing::Test {
protected:
    PreviewViewportZoomTest()
    {
        // Chromium's sandbox refuses to run as root, which test machines often are.
        if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        registerLinuxPreviewZoomChannel(router);
        window.resize(400, 300);
        window.show();
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport QtWebEngine\nWebEngineView { width: 780; height: 500 }", QUrl());
        view = qobject_cast<QQuickItem*>(component.create());
        // A constructor cannot hold a fatal gtest assertion, so a view that failed to build is
        // recorded as a failure here and setup carries on past the null.
        EXPECT_NE(view, nullptr) << component.errorString().toStdString();
        if (view) {
            view->setParentItem(window.contentItem());
            id = PreviewWebViewRegistry::add(view);
        }
    }
    ~PreviewViewportZoomTest() override
    {
        // The id is withdrawn before its view is deleted, and the view is deleted while the engine
        // and window, destroyed afterwards as members, still exist. The short pump then lets
        // events left behind run.
        PreviewWebViewRegistry::remove(id);
        delete view;
        pumpUntil([] { return false; }, 20ms);
    }

    // Returns false when the wait runs out. The wait goes by the title, so a second load within
    // one test could be satisfied by the title of the page before it.
    bool load(const QByteArray& html)
    {
        server.setPage(QStringLiteral("/"), html);
        view->setProperty("url", server.url(QStringLiteral("/")));
        return pumpUntil([&] { return view->property("title").toString() == QStringLiteral("loaded"); });
    }
    // Blocks until the channel's coroutine has finished. A failure comes out as an exception,
    // which the check of an unknown method relies on.
    Json call(const char* method, Json arguments) { return runTask(router.invoke(previewZoomChannel, QString::fromLatin1(method), std::move(arguments))); }
    double zoom() const { return view->property("zoomFactor").toDouble(); }
    PreviewViewportZoom* keeper() const { return PreviewViewportZoom::of(view); }
    // The condition is never true, so this handles events for the whole time given, long enough
    // for an unwanted correction to show.
    void settle(std::chrono::milliseconds real) { pumpUntil([] { return false; }, real); }

    testing::PageServer server;
    core::MethodChannelRouter router;
    QQmlEngine engine;
    QQuickWindow window;
    QQuickItem* view = nullptr;
    int id = 0;
};

TEST_F(PreviewViewportZoomTest, RefusesBadArgumentsAndAnswersFalseForAViewThatIsNotFound)
{
    ASSERT_NE(view, nullptr);
    constexpr double infinity = std::numeric_limits<double>::infinity();
    // Rows spoil one argument at a time. A bad view id and a bad zoom share one message, while
    // logicalWidth is named only when those two are good. Infinity and NaN reach the channel
    // because the values are built in memory; JSON text has no way to write them.
    const struct {
        const char* name;
        Json arguments;
        const char* message;
    } refused[] = {
        {"not a map", Json::array({id, 1.0}), "webView · zoom"},
        {"no view", {{"zoom", 1.0}}, "webView · zoom"},
        {"the view as text", {{"webView", std::to_string(id)}, {"zoom", 1.0}}, "webView · zoom"},
        {"no zoom", {{"webView", id}}, "webView · zoom"},
        {"zoom as text", {{"webView", id}, {"zoom", "2"}}, "webView · zoom"},
        {"zoom 0", {{"webView", id}, {"zoom", 0.0}}, "webView · zoom"},
        {"zoom -1", {{"webView", id}, {"zoom", -1.0}}, "webView · zoom"},
        {"zoom infinity", {{"webView", id}, {"zoom", infinity}}, "webView · zoom"},
        {"zoom NaN", {{"webView", id}, {"zoom", std::numeric_limits<double>::quiet_NaN()}}, "webView · zoom"},
        {"width 0", {{"webView", id}, {"zoom", 1.0}, {"logicalWidth", 0.0}}, "logicalWidth"},
        {"width -390", {{"webView", id}, {"zoom", 1.0}, {"logicalWidth", -390.0}}, "logicalWidth"},
        {"width infinity", {{"webView", id}, {"zoom", 1.0}, {"logicalWidth", infinity}}, "logicalWidth"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        const auto error = varnel::testing::expectFailure<core::MethodChannelError>(
            router.invoke(previewZoomChannel, QStringLiteral("setPageZoom"), c.arguments));
        EXPECT_EQ(error.code(), QStringLiteral("INVALID_ARGUMENTS"));
        EXPECT_EQ(error.message(), QString::fromUtf8(c.message));
    }
    // The rows with a good zoom and a bad width left no keeper either, so arguments are refused
    // before anything is applied.
    EXPECT_EQ(keeper(), nullptr);
    EXPECT_EQ(call("setPageZoom", {{"webView", id + 1000}, {"zoom", 1.0}, {"logicalWidth", 390.0}}), Json(false));
    // Arguments that find no view answer nothing; once the view is found every refusal is false.
    const struct {
        const char* name;
        Json arguments;
        Json answer;
    } pointers[] = {
        {"not a map", Json::array({id, "pointerdown", 0.5, 0.5}), Json(nullptr)},
        {"no view", {{"type", "pointerdown"}, {"x", 0.5}, {"y", 0.5}}, Json(nullptr)},
        {"the view as text", {{"webView", std::to_string(id)}, {"type", "pointerdown"}, {"x", 0.5}, {"y", 0.5}}, Json(nullptr)},
        {"an unknown view", {{"webView", id + 1000}, {"type", "pointerdown"}, {"x", 0.5}, {"y", 0.5}}, Json(nullptr)},
        {"no type", {{"webView", id}, {"x", 0.5}, {"y", 0.5}}, Json(false)},
        {"type as a number", {{"webView", id}, {"type", 1}, {"x", 0.5}, {"y", 0.5}}, Json(false)},
        {"no x", {{"webView", id}, {"type", "pointerdown"}, {"y", 0.5}}, Json(false)},
        {"y as text", {{"webView", id}, {"type", "pointerdown"}, {"x", 0.5}, {"y", "0.5"}}, Json(false)},
        {"an event", {{"webView", id}, {"type", "pointerdown"}, {"x", 0.5}, {"y", 0.5}}, Json(false)},
    };
    // The last row is complete and still gets false, so false here does not mean that an argument
    // was malformed.
    for (const auto& c : pointers) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(call("foldPointer", c.arguments), c.answer);
    }
    EXPECT_THROW(call("zoomIn", Json::object()), core::MethodNotImplementedError);
}

TEST_F(PreviewViewportZoomTest, HoldsTheLogicalWidthThroughResizesUntilACallWithoutOne)
{
    ASSERT_TRUE(load(zoomPlainPage));
    EXPECT_EQ(call("setPageZoom", {{"webView", id}, {"zoom", 0.5}, {"logicalWidth", 390.0}}), Json(true));
    EXPECT_NEAR(zoom(), 2.0, 1e-9) << "780 wide for a page of 390";
    ASSERT_NE(keeper(), nullptr);
    const qint64 applied = keeper()->revision();

    settle(200ms);
    EXPECT_NEAR(zoom(), 2.0, 1e-9) << "a page that sees 390 needs no correction";
    EXPECT_EQ(keeper()->revision(), applied);

    // 1170 / 390 gives 3. No events are pumped before the check, so the keeper has to act within
    // setWidth itself, and one resize counts as one revision.
    view->setWidth(1170);
    EXPECT_NEAR(zoom(), 3.0, 1e-9);
    EXPECT_EQ(keeper()->revision(), applied + 1);
    // Signals can be invoked by name, which emits them here while the size stays as it was.
    QMetaObject::invokeMethod(view, "widthChanged");
    QMetaObject::invokeMethod(view, "heightChanged");
    EXPECT_EQ(keeper()->revision(), applied + 1) << "a notification with the same size changes nothing";
    // 0 / 390 would make the zoom zero, so the keeper falls back to the 0.5 passed with its call.
    view->setWidth(0);
    EXPECT_NEAR(zoom(), 0.5, 1e-9) << "a view without width takes the asked zoom";

    PreviewViewportZoom* const first = keeper();
    view->setWidth(780);
    EXPECT_EQ(call("setPageZoom", {{"webView", id}, {"zoom", 1.0}, {"logicalWidth", 260.0}}), Json(true));
    EXPECT_EQ(keeper(), first) << "one keeper per view";
    EXPECT_NEAR(zoom(), 3.0, 1e-9);

    // Text in logicalWidth is not refused as text in zoom is: the call succeeds as one without a
    // width, which drops the keeper and applies 0.75 directly.
    EXPECT_EQ(call("setPageZoom", {{"webView", id}, {"zoom", 0.75}, {"logicalWidth", "390"}}), Json(true)) << "a width as text counts as none";
    EXPECT_EQ(keeper(), nullptr);
    EXPECT_NEAR(zoom(), 0.75, 1e-9);
    view->setWidth(1170);
    EXPECT_NEAR(zoom(), 0.75, 1e-9) << "without a keeper a resize leaves the zoom";
}

TEST_F(PreviewViewportZoomTest, CorrectsTheZoomAgainstTheWidthThePageReportsThreeTimesAtMost)
{
    ASSERT_TRUE(load(widePage));
    EXPECT_EQ(call("setPageZoom", {{"webView", id}, {"zoom", 1.0}, {"logicalWidth", 390.0}}), Json(true));
    EXPECT_NEAR(zoom(), 2.0, 1e-9);
    // The page always reports 400 where 390 is wanted, so every correction multiplies the zoom by
    // 400 / 390: 2.0 becomes about 2.051, then 2.104, then 2.158. Without a limit this page would
    // push the zoom up for ever.
    const double first = 400 * 2.0 / 390;
    ASSERT_TRUE(pumpUntil([&] { return std::abs(zoom() - first) < 1e-6; })) << zoom();
    const double third = first * 400 / 390 * 400 / 390;
    ASSERT_TRUE(pumpUntil([&] { return std::abs(zoom() - third) < 1e-6; })) << zoom();
    settle(300ms);
    EXPECT_NEAR(zoom(), third, 1e-6) << "no fourth correction";
}

TEST_F(PreviewViewportZoomTest, CapturesTheWholeViewAtMost1024WideAndNothingItCannotGrab)
{
    ASSERT_TRUE(load(zoomPlainPage));
    // The requested 2000 × 1000 sets neither the size nor the shape of the picture: the width
    // stops at 1024 and the height follows the view, 500 × 1024 / 780, which is about 656.
    const Json picture = call("captureFoldSurface", {{"webView", id}, {"width", 2000.0}, {"height", 1000.0}});
    ASSERT_TRUE(picture.is_binary());
    const auto& bytes = picture.get_binary();
    const QImage image = QImage::fromData(QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())), "PNG");
    EXPECT_EQ(image.size(), QSize(1024, 656)) << "the view's 780 × 500, scaled to 1024 wide";

    EXPECT_EQ(call("captureFoldSurface", {{"webView", id}, {"width", 200.0}, {"height", 0.0}}), Json(nullptr));
    EXPECT_EQ(call("captureFoldSurface", {{"webView", id}, {"width", 200.0}}), Json(nullptr));
    EXPECT_EQ(call("captureFoldSurface", {{"webView", id + 1000}, {"width", 200.0}, {"height", 100.0}}), Json(nullptr));
    QQuickItem loose;
    loose.setSize(QSizeF(300, 200));
    // This item is registered but has no window to be drawn in, so the id resolves and the grab is
    // what fails. It lives on the stack and is taken out of the registry before it goes.
    const int looseId = PreviewWebViewRegistry::add(&loose);
    EXPECT_EQ(call("captureFoldSurface", {{"webView", looseId}, {"width", 200.0}, {"height", 100.0}}), Json(nullptr)) << "a view outside a window";
    PreviewWebViewRegistry::remove(looseId);
}

} // namespace
} // namespace varnel::run_app
