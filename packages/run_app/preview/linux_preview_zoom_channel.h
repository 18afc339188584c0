#pragma once
// The Linux host's side of the preview-zoom channel, over the registered web views: "setPageZoom"
// sets the view's zoom factor, "captureFoldSurface" answers a PNG of the view grabbed at the asked
// size (null when the grab gives no picture), and "foldPointer" answers false, so the fold surface
// delivers pointer events through its page script. An unknown view answers false, or no picture.

#include "core/contract/method_channel_router.h"

namespace varnel::run_app {

QCoro::Task<Json> handleLinuxPreviewZoom(QString method, Json arguments);

// Registers handleLinuxPreviewZoom on the router's preview-zoom channel; the program's start-up calls it.
void registerLinuxPreviewZoomChannel(core::MethodChannelRouter& router);

} // namespace varnel::run_app
