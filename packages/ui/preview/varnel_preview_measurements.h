#pragma once
// What was measured on the real device, laid over its app window: the safe area, the insets, the
// display cutouts and the corner radii as tinted shapes with labelled badges, in the window's
// coordinates; and the same marks written as one SVG document that the page can show itself.
// A display measured only in another rotation or fold pose borrows the marks of the capture that
// stands for it, turned into its own rotation.
//
// Immutable value.

#include "vexa_core/mockup/mockup_insets.h"
#include "vexa_core/mockup/mockup_viewport.h"

#include <QColor>
#include <QList>
#include <QMetaType>
#include <QRectF>
#include <QString>
#include <optional>

namespace varnel::ui {

struct VarnelPreviewMark {
    QRectF badge;
    QColor ink;
    QString label;
    // A side of zero is a dimension line.
    QRectF rect;

    bool operator==(const VarnelPreviewMark&) const = default;
};

struct VarnelPreviewMeasurements {
    QList<VarnelPreviewMark> marks;
    // The viewport's app window: the frame of every rectangle here.
    QRectF window;
    QString svg;

    static VarnelPreviewMeasurements fromViewport(const vexa_core::MockupViewport& viewport);
    // The document for `marks` over `window`: every shape, then every badge, on one line.
    static QString svgOf(const QRectF& window, const QList<VarnelPreviewMark>& marks);

    bool operator==(const VarnelPreviewMeasurements&) const = default;
};

// The viewport whose measurements stand for `viewport`: itself when it was measured, or when it is
// not a full-window foldable display; else the nearest full-window capture of the same display.
vexa_core::MockupViewport previewMeasurementReference(const vexa_core::MockupViewport& viewport);
// The reference's safe insets turned into the viewport's rotation; none when it has none.
std::optional<vexa_core::MockupInsets> safeInsetsFor(const vexa_core::MockupViewport& viewport);

} // namespace varnel::ui

Q_DECLARE_METATYPE(varnel::ui::VarnelPreviewMeasurements)
