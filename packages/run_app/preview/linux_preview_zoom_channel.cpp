/*
 * Answers the preview zoom channel on Linux by setting a web view's zoom, taking a PNG snapshot of
 * it, or replying to a fold pointer call. handleLinuxPreviewZoom picks the method, and each one
 * finds its view by id in the registry. Bad zoom arguments and unknown methods throw, while a view
 * that is not found or cannot be captured gives false or null. Only the snapshot suspends, once
 * for the grab and once for the encoding.
 */
#include "run_app/preview/linux_preview_zoom_channel.h"

#include "run_app/preview/preview_viewport_zoom.h"
#include "run_app/preview/preview_web_view_registry.h"
#include "run_app/preview/preview_zoom_channel.h"

#include <QBuffer>
#include <QCoroFuture>
#include <QCoroSignal>
#include <QImage>
#include <QPointer>
#include <QQuickItemGrabResult>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <cmath>
#include <limits>

namespace varnel::run_app {

namespace {

// A grab of a view whose window never draws would otherwise wait for ever.
constexpr std::chrono::seconds grabLimit(2);
// Snapshots are drawn on the fold surface, never larger: wider ones only cost encoding time.
constexpr double maxSnapshotWidth = 1024;

// A value of the wrong type reads as absent: the string "1.5" gives none, just like a missing key.
std::optional<double> numberArgument(const Json& arguments, const char* key)
{
    const auto value = arguments.is_object() ? arguments.find(key) : arguments.end();
    if (value == arguments.end() || !value->is_number())
        return std::nullopt;
    return value->get<double>();
}

bool usable(std::optional<double> value)
{
    return value && positiveFinite(*value);
}

// The registered view of the arguments' "webView"; null for one that is missing, not a whole number
// or not registered.
QQuickItem* viewOf(const Json& arguments)
{
    const std::optional<double> id = numberArgument(arguments, "webView");
    // The range test precedes the cast because converting a double that int cannot hold is
    // undefined. 2.0 finds view 2, while 2.5 and NaN fail the first comparison.
    if (!id || *id != std::trunc(*id) || std::abs(*id) > std::numeric_limits<int>::max())
        return nullptr;
    return PreviewWebViewRegistry::find(int(*id));
}

[[noreturn]] void invalid(const QString& message)
{
    throw core::MethodChannelError(QStringLiteral("INVALID_ARGUMENTS"), message);
}

Json setPageZoom(const Json& arguments)
{
    const std::optional<double> zoom = numberArgument(arguments, "zoom");
    // A malformed call throws, whereas a numeric id without a view is answered with false below.
    if (!numberArgument(arguments, "webView") || !usable(zoom))
        invalid(QStringLiteral("webView · zoom"));
    QQuickItem* view = viewOf(arguments);
    if (!view)
        return false;
    const std::optional<double> logicalWidth = numberArgument(arguments, "logicalWidth");
    if (!logicalWidth) {
        // Without a logical width the factor is set directly, so the viewport keeper is detached
        // first.
        PreviewViewportZoom::detachFrom(view);
        view->setProperty("zoomFactor", *zoom);
        return true;
    }
    if (!usable(logicalWidth))
        invalid(QStringLiteral("logicalWidth"));
    PreviewViewportZoom::attachTo(view)->keep(*logicalWidth, *zoom);
    return true;
}

// Runs on a worker thread and so takes only the image, never the item. A failed save gives an
// empty array, which capture() answers with null.
QByteArray encodedPng(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    return image.save(&buffer, "PNG") ? png : QByteArray();
}

QCoro::Task<Json> capture(QPointer<QQuickItem> view, std::optional<double> width, std::optional<double> height)
{
    // An empty optional compares less than any number, so a missing width or height is refused
    // here as well.
    if (!view || !(width > 0.0) || !(height > 0.0) || !view->window() || view->width() <= 0 || view->height() <= 0)
        co_return Json(nullptr);
    // The whole view, scaled to the asked width where that is smaller.
    const double snapshotWidth = std::min(*width, maxSnapshotWidth);
    // The height follows the view's own ratio, not the asked height: an 800 by 600 view asked for
    // width 1600 is capped at 1024 by 768. The lower bound of 1 keeps a tiny size from rounding to
    // 0.
    const QSize size(std::max(1, int(std::lround(snapshotWidth))),
                     std::max(1, int(std::lround(view->height() * snapshotWidth / view->width()))));
    const QSharedPointer<QQuickItemGrabResult> grab = view->grabToImage(size);
    if (!grab)
        co_return Json(nullptr);
    const auto ready = co_await qCoro(grab.data(), &QQuickItemGrabResult::ready, grabLimit);
    if (!ready)
        co_return Json(nullptr);
    const QImage image = grab->image();
    if (image.isNull())
        co_return Json(nullptr);
    // Encoding is moved off the calling thread, so a large PNG does not hold up the interface.
    QFuture<QByteArray> encoding = QtConcurrent::run(encodedPng, image);
    const QByteArray png = co_await encoding;
    if (png.isEmpty())
        co_return Json(nullptr);
    co_return Json::binary(std::vector<std::uint8_t>(png.begin(), png.end()));
}

} // namespace

// Both parameters are taken by value, so the coroutine still owns them after it suspends.
QCoro::Task<Json> handleLinuxPreviewZoom(QString method, Json arguments)
{
    if (method == QStringLiteral("setPageZoom"))
        co_return setPageZoom(arguments);
    if (method == QStringLiteral("captureFoldSurface")) {
        const QPointer<QQuickItem> view = viewOf(arguments);
        const std::optional<double> width = numberArgument(arguments, "width");
        const std::optional<double> height = numberArgument(arguments, "height");
        co_return co_await capture(view, width, height);
    }
    if (method == QStringLiteral("foldPointer"))
        co_return viewOf(arguments) ? Json(false) : Json(nullptr);
    throw core::MethodNotImplementedError(previewZoomChannel, method);
}

void registerLinuxPreviewZoomChannel(core::MethodChannelRouter& router)
{
    router.setHandler(previewZoomChannel, handleLinuxPreviewZoom);
}

} // namespace varnel::run_app
