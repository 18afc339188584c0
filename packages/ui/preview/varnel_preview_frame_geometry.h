#pragma once
// Where a measured device frame puts everything for one step of its animation: the device body,
// the app window at its measured place, the content bounds the frame fits, and, while a foldable is
// partly folded, the projected faces that carry the app's picture (content coordinates to the
// frame's). Then the fit into the space the frame gets, turned by the running rotation.
//
// Plain values: the frame view lays them out, the tests read them.

#include "ui/preview/varnel_fold_hit_target.h"
#include "ui/preview/varnel_preview_measurements.h"
#include "vexa_kit/theme/theme_data.h"

#include "vexa_core/mockup/mockup_profile_selection.h"
#include "vexa_core/mockup/mockup_viewport.h"

#include <QColor>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <memory>
#include <optional>

namespace varnel::ui {

struct VarnelPreviewFrameGeometry {
    std::shared_ptr<const vexa_core::MockupViewport> viewport;
    bool foldable = false;
    // The device body (W × H) and the app window inside it (A), in body coordinates.
    double bodyWidth = 0;
    double bodyHeight = 0;
    QRectF window;
    // The window's logical size (the page's layout size).
    QSizeF windowSize;
    // Body units per logical pixel of the window.
    double fitScale = 0;
    // What the frame fits: the body, or the projected cover when shut.
    QRectF content;
    bool projected = false;
    bool cover = false;
    // Content (window) coordinates to body coordinates.
    QList<VarnelFoldFace> faces;
    std::optional<VarnelPreviewMeasurements> measurements;
    QColor cameraColor;
};

// `_frame` of the measured frame for the fold angle `angle` (ignored for a device that does not
// fold). `measurements` are those of the selection's own condition; they are rebuilt when the fold
// shows another display.
VarnelPreviewFrameGeometry previewFrameGeometry(const vexa_kit::ThemeData& theme, const vexa_core::MockupProfileSelection& selection,
                                                double angle, bool inMotion, std::optional<VarnelPreviewMeasurements> measurements);

// The geometry fitted into `space`, already deflated by the frame's margin, turned by `theta`
// radians: the scale (0 for an empty frame) and the places of the parts in the turned stack.
struct VarnelPreviewFrameLayout {
    double scale = 0;
    QSizeF stack;
    QRectF device;
    QRectF window;
    // Window coordinates to stack coordinates.
    QList<VarnelFoldFace> faces;
    // Screen pixels per logical pixel of the window.
    double screenScale = 0;

    bool empty() const { return scale <= 0; }
};

VarnelPreviewFrameLayout previewFrameLayout(const VarnelPreviewFrameGeometry& geometry, QSizeF space, double theta,
                                            std::optional<double> maxScale);

} // namespace varnel::ui
