#pragma once
// The Linux host's side of the preview-zoom channel, over the registered web views:
// - "setPageZoom" sets the view's zoom factor; with a logical width the view's page-zoom keeper holds
//   the page at that width through resizes, and without one any keeper is dropped;
// - "captureFoldSurface" answers a PNG of the whole view, at most 1024 pixels wide, encoded off the
//   event loop; no picture when the view cannot be grabbed;
// - "foldPointer" answers false: the fold surface then delivers its pointer events through its page
//   script, which gives the page the same DOM events a replayed native event would.
// A view that is not found answers false, or no answer for the capture and the pointer.

#include "core/contract/method_channel_router.h"

namespace varnel::run_app {

QCoro::Task<Json> handleLinuxPreviewZoom(QString method, Json arguments);

// Registers handleLinuxPreviewZoom on the router's preview-zoom channel; the program's start-up calls it.
void registerLinuxPreviewZoomChannel(core::MethodChannelRouter& router);

} // namespace varnel::run_app
