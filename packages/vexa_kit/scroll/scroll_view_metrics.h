#pragma once
// How the kit reads and moves a Qt Quick scroll view (a Flickable or one of its kinds: ListView,
// GridView …). It goes by the views' properties, so every kind of them will do.

#include "vexa_kit/scroll/scrollbar_position.h"

#include <QPointF>
#include <QQuickItem>

namespace varnel::vexa_kit {

bool isScrollView(const QQuickItem* item);

// A ListView says its orientation; a Flickable its flick direction, or, left to decide, it runs
// across when only its content's width overflows.
bool scrollViewIsVertical(const QQuickItem* view);

// The offsets of one axis the view can rest at, and where it is; the minimum and maximum are unknown
// for an item that is no scroll view.
ScrollMetrics scrollViewMetrics(const QQuickItem* view, bool vertical);

double scrollViewViewport(const QQuickItem* view, bool vertical);

void setScrollViewOffset(QQuickItem* view, bool vertical, double offset);

// The innermost scroll view under `scenePosition` in the topmost branch below `root` that has one.
QQuickItem* scrollViewAt(QQuickItem* root, QPointF scenePosition);

// Moves `view` by `delta` on each axis it can scroll along, kept within its extents, as a wheel
// would; a positive delta scrolls right or down.
void scrollViewBy(QQuickItem* view, QPointF delta);

} // namespace varnel::vexa_kit
