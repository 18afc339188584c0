#pragma once
// Turns an icon body into a standalone SVG document. Element ids are made unique per call, so several
// copies of one icon can live in one document without their gradients and clip paths colliding.

#include <QString>

namespace varnel::vexa_core {

// One svg element, no line breaks: view box "0 0 width height", width and height both `size`.
QString buildSvgString(const QString& body, int width, int height, double size);

// Every id="x" becomes id="vexa-icon-N-x", with url(#x), href="#x" and xlink:href="#x" following.
// N comes from a process-wide counter that grows by one on every call, also when nothing changes.
// UI thread only.
QString replaceIDs(const QString& svg);

} // namespace varnel::vexa_core
