/*
 * Checks both ends of the preview zoom channel over an in-memory router. The first test puts fake
 * handlers behind `PreviewPageZoom::apply` and looks at the JSON it sends and how it treats
 * failures. The second registers the Linux handler and calls it with the id of a view that is
 * gone.
 */
#include "run_app/preview/linux_preview_zoom_channel.h"
#include "run_app/preview/preview_web_view_registry.h"
#include "run_app/preview/preview_zoom_channel.h"

#include "base/testing/run_task.h"

#include <gtest/gtest.h>

namespace varnel::run_app {
namespace {

using varnel::testing::runTask;

TEST(PreviewPageZoom, SendsTheZoomAndTheWidthOnlyWhenKnownAndAnswersFalseWithoutAChannel)
{
    core::MethodChannelRouter router;
    QList<Json> calls;
    // Keeps the arguments of each call, so that their exact JSON can be compared afterwards.
    router.setHandler(previewZoomChannel, [&calls](QString method, Json arguments) -> QCoro::Task<Json> {
        EXPECT_EQ(method, QStringLiteral("setPageZoom"));
        calls << arguments;
        co_return Json(true);
    });
    // With no width the `logicalWidth` key is left out altogether instead of being sent as null.
    EXPECT_TRUE(runTask(PreviewPageZoom::apply(&router, std::nullopt, 7, 1.0)));
    EXPECT_TRUE(runTask(PreviewPageZoom::apply(&router, 1280.0, 7, 0.313)));
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(dumpJson(calls[0]), QByteArray(R"({"webView":7,"zoom":1.0})"));
    EXPECT_EQ(dumpJson(calls[1]), QByteArray(R"({"webView":7,"zoom":0.313,"logicalWidth":1280.0})"));

    // A handler that throws, a null answer, no handler and no router all end as a plain false, so
    // callers have no error to catch.
    router.setHandler(previewZoomChannel, [](QString, Json) -> QCoro::Task<Json> { throw core::MethodChannelError(QStringLiteral("FAILED"), QStringLiteral("no")); });
    EXPECT_FALSE(runTask(PreviewPageZoom::apply(&router, std::nullopt, 7, 1.0)));
    router.setHandler(previewZoomChannel, [](QString, Json) -> QCoro::Task<Json> { co_return Json(nullptr); });
    EXPECT_FALSE(runTask(PreviewPageZoom::apply(&router, std::nullopt, 7, 1.0)));
    router.setHandler(previewZoomChannel, {});
    EXPECT_FALSE(runTask(PreviewPageZoom::apply(&router, std::nullopt, 7, 1.0)));
    EXPECT_FALSE(runTask(PreviewPageZoom::apply(nullptr, std::nullopt, 7, 1.0)));
}

TEST(LinuxPreviewZoomChannel, AnswersFalseOrNothingForAViewThatIsNotRegistered)
{
    core::MethodChannelRouter router;
    registerLinuxPreviewZoomChannel(router);
    QQuickItem gone;
    // Adding and removing a view gives an id that was really handed out but no longer leads to a
    // view.
    const int id = PreviewWebViewRegistry::add(&gone);
    PreviewWebViewRegistry::remove(id);
    const auto call = [&](const char* method, Json arguments) {
        return runTask(router.invoke(previewZoomChannel, QString::fromLatin1(method), std::move(arguments)));
    };
    EXPECT_EQ(call("setPageZoom", {{"webView", id}, {"zoom", 0.5}}), Json(false));
    EXPECT_EQ(call("captureFoldSurface", {{"webView", id}, {"width", 100.0}, {"height", 50.0}}), Json(nullptr));
    EXPECT_EQ(call("foldPointer", {{"webView", id}, {"type", "pointerdown"}, {"x", 0.5}, {"y", 0.5}, {"buttons", 1}, {"id", 1}, {"dx", 0}, {"dy", 0}}),
              Json(nullptr));
    // An unknown method throws, unlike a known method with a stale view, which answers false or
    // null.
    EXPECT_THROW(call("zoomOut", Json::object()), core::MethodNotImplementedError);
}

} // namespace
} // namespace varnel::run_app
