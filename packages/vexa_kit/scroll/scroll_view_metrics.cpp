/*
 * Reads and moves scroll views through named properties, without depending on their C++ types.
 * scrollViewAt finds a view by walking the item tree, and scrollViewBy moves it using the limits
 * from scrollViewMetrics. A property that is absent or not numeric becomes an empty optional,
 * which callers use to skip an axis.
 */
#include "vexa_kit/scroll/scroll_view_metrics.h"

#include <algorithm>

namespace varnel::vexa_kit {

namespace {

std::optional<double> scrollViewNumber(const QObject* view, const char* name)
{
    const QVariant value = view->property(name);
    bool ok = false;
    const double number = value.toDouble(&ok);
    return value.isValid() && ok ? std::optional(number) : std::nullopt;
}

} // namespace

bool isScrollView(const QQuickItem* item)
{
    // Both properties are required, so an item that merely happens to have a contentY does not
    // pass.
    return item && item->metaObject()->indexOfProperty("contentY") >= 0
           && item->metaObject()->indexOfProperty("flickableDirection") >= 0;
}

bool scrollViewIsVertical(const QQuickItem* view)
{
    const QVariant orientation = view->property("orientation");
    if (orientation.isValid())
        return orientation.toInt() == Qt::Vertical;
    const int direction = view->property("flickableDirection").toInt();
    if (direction == 1) // HorizontalFlick
        return false;
    if (direction == 2 || direction == 3) // VerticalFlick, HorizontalAndVerticalFlick
        return true;
    const bool wide = view->property("contentWidth").toDouble() > view->width();
    const bool tall = view->property("contentHeight").toDouble() > view->height();
    // For other directions the overflow decides: content wider but not taller than the view means
    // horizontal. When both or neither overflow, the answer is vertical.
    return !(wide && !tall);
}

double scrollViewViewport(const QQuickItem* view, bool vertical)
{
    return vertical ? view->height() : view->width();
}

ScrollMetrics scrollViewMetrics(const QQuickItem* view, bool vertical)
{
    const auto origin = scrollViewNumber(view, vertical ? "originY" : "originX");
    const auto content = scrollViewNumber(view, vertical ? "contentHeight" : "contentWidth");
    const auto offset = scrollViewNumber(view, vertical ? "contentY" : "contentX");
    const double before = scrollViewNumber(view, vertical ? "topMargin" : "leftMargin").value_or(0);
    const double after = scrollViewNumber(view, vertical ? "bottomMargin" : "rightMargin").value_or(0);
    if (!origin || !content)
        return {std::nullopt, std::nullopt, offset};
    // Margins widen the range at both ends. With origin 0, margins 10 and 20, content 1000 and a
    // viewport of 400, the offsets run from -10 to 620.
    return {*origin - before, *origin + *content + after - scrollViewViewport(view, vertical), offset};
}

void setScrollViewOffset(QQuickItem* view, bool vertical, double offset)
{
    view->setProperty(vertical ? "contentY" : "contentX", offset);
}

QQuickItem* scrollViewAt(QQuickItem* root, QPointF scenePosition)
{
    if (!root || !root->isVisible() || !root->isEnabled())
        return nullptr;
    const bool inside = root->contains(root->mapFromScene(scenePosition));
    // Children may lie outside an item that has no size of its own, but not outside one that clips.
    if (!inside && (root->clip() || !root->size().isEmpty()))
        return nullptr;
    // Topmost first: higher z, then later siblings.
    QList<QQuickItem*> topFirst = root->childItems();
    std::reverse(topFirst.begin(), topFirst.end());
    // The sort must be stable to keep the reversed order among equal z. Siblings A, B, C with z 0,
    // 1, 0 are tried as B, C, A.
    std::stable_sort(topFirst.begin(), topFirst.end(), [](QQuickItem* a, QQuickItem* b) { return a->z() > b->z(); });
    // A child branch without a scroll view does not end the search, so a view beneath a plain
    // overlay is still found.
    for (QQuickItem* child : std::as_const(topFirst)) {
        if (QQuickItem* found = scrollViewAt(child, scenePosition))
            return found;
    }
    // Reached only after the children found nothing, which is what makes the innermost view win.
    return inside && isScrollView(root) ? root : nullptr;
}

void scrollViewBy(QQuickItem* view, QPointF delta)
{
    for (const bool vertical : {false, true}) {
        const double step = vertical ? delta.y() : delta.x();
        const ScrollMetrics m = scrollViewMetrics(view, vertical);
        // Content that fits leaves no range to move in, and std::clamp needs a lower bound no
        // greater than the upper one.
        if (step == 0 || !m.minimum || !m.maximum || !m.offset || !(*m.maximum > *m.minimum))
            continue;
        // With a maximum of 620, a step of 10 from 615 stops at 620.
        setScrollViewOffset(view, vertical, std::clamp(*m.offset + step, *m.minimum, *m.maximum));
    }
}

} // namespace varnel::vexa_kit
