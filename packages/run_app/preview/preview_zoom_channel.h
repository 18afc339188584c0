#pragma once
// The method channel between the preview and the host program's native web views
// ("com.varnel.varnel/preview_zoom"): the page zoom, the fold surface's snapshots and its pointer
// events. The app's entry hands the host's router here once; the preview's views call through it.

#include "core/contract/method_channel_router.h"

#include <QString>
#include <optional>

namespace varnel::run_app {

inline const QString previewZoomChannel = QStringLiteral("com.varnel.varnel/preview_zoom");

// The host's router (not owned; null: none, so every call counts as a missing channel).
void usePreviewHostRouter(core::MethodChannelRouter* router);
core::MethodChannelRouter* previewHostRouter();

class PreviewPageZoom {
public:
    // "setPageZoom" {"webView", "zoom", "logicalWidth" only when known} on `router`: the host's
    // boolean; false for no answer, no router or channel, and an error the host answered.
    static QCoro::Task<bool> apply(core::MethodChannelRouter* router, std::optional<double> logicalWidth, int webView, double zoom);
};

} // namespace varnel::run_app
