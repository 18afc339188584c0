/*
 * Keeps the process's host router and sends page zoom requests through a given router, turning
 * missing handlers and channel errors into false.
 */
#include "run_app/preview/preview_zoom_channel.h"

namespace varnel::run_app {

namespace {

core::MethodChannelRouter* hostRouter = nullptr;

} // namespace

void usePreviewHostRouter(core::MethodChannelRouter* router)
{
    // Only the pointer is kept, so the router must outlive its use here.
    hostRouter = router;
}

core::MethodChannelRouter* previewHostRouter()
{
    return hostRouter;
}

QCoro::Task<bool> PreviewPageZoom::apply(core::MethodChannelRouter* router, std::optional<double> logicalWidth, int webView, double zoom)
{
    if (!router)
        co_return false;
    Json arguments = {{"webView", webView}, {"zoom", zoom}};
    if (logicalWidth)
        arguments["logicalWidth"] = *logicalWidth;
    try {
        const Json answer = co_await router->invoke(previewZoomChannel, QStringLiteral("setPageZoom"), std::move(arguments));
        // An answer that is not a boolean also counts as false, since get<bool> would throw on it.
        co_return answer.is_boolean() && answer.get<bool>();
    } catch (const core::MissingChannelHandlerError&) {
        co_return false;
    } catch (const core::MethodChannelError&) {
        co_return false;
    }
}

} // namespace varnel::run_app
