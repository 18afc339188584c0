#include "run_app/preview/linux_preview_zoom_channel.h"

#include "run_app/preview/preview_web_view_registry.h"
#include "run_app/preview/preview_zoom_channel.h"

#include <QBuffer>
#include <QCoroSignal>
#include <QImage>
#include <QPointer>
#include <QQuickItemGrabResult>
#include <cmath>

namespace varnel::run_app {

namespace {

// A grab of a view whose window never draws would otherwise wait for ever.
constexpr std::chrono::seconds grabLimit(2);

QQuickItem* viewOf(const Json& arguments)
{
    const auto id = arguments.is_object() ? arguments.find("webView") : arguments.end();
    if (id == arguments.end() || !id->is_number_integer())
        return nullptr;
    return PreviewWebViewRegistry::find(id->get<int>());
}

double realArgument(const Json& arguments, const char* key)
{
    const auto value = arguments.find(key);
    return value != arguments.end() && value->is_number() ? value->get<double>() : 0.0;
}

QCoro::Task<Json> capture(QPointer<QQuickItem> view, QSize size)
{
    if (!view || !view->window() || size.isEmpty())
        co_return Json(nullptr);
    const QSharedPointer<QQuickItemGrabResult> grab = view->grabToImage(size);
    if (!grab)
        co_return Json(nullptr);
    const auto ready = co_await qCoro(grab.data(), &QQuickItemGrabResult::ready, grabLimit);
    if (!ready)
        co_return Json(nullptr);
    const QImage image = grab->image();
    if (image.isNull())
        co_return Json(nullptr);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        co_return Json(nullptr);
    co_return Json::binary(std::vector<std::uint8_t>(png.begin(), png.end()));
}

} // namespace

QCoro::Task<Json> handleLinuxPreviewZoom(QString method, Json arguments)
{
    if (method == QStringLiteral("setPageZoom")) {
        QQuickItem* view = viewOf(arguments);
        const double zoom = realArgument(arguments, "zoom");
        if (!view || !(zoom > 0) || !std::isfinite(zoom))
            co_return Json(false);
        co_return Json(view->setProperty("zoomFactor", zoom));
    }
    if (method == QStringLiteral("captureFoldSurface")) {
        const QSize size(int(std::lround(realArgument(arguments, "width"))), int(std::lround(realArgument(arguments, "height"))));
        co_return co_await capture(viewOf(arguments), size);
    }
    if (method == QStringLiteral("foldPointer"))
        co_return Json(false);
    throw core::MethodNotImplementedError(previewZoomChannel, method);
}

void registerLinuxPreviewZoomChannel(core::MethodChannelRouter& router)
{
    router.setHandler(previewZoomChannel, handleLinuxPreviewZoom);
}

} // namespace varnel::run_app
