/*
 * Takes pointer events on the drawn faces of a folded screen and passes them to the flat items of
 * its content. A position goes back through a face's inverted matrix, is scaled to the content
 * item and is then offered to the items under it, children before parents. The item that accepts a
 * press becomes the grabber and gets the moves, double clicks and release that follow. Hover
 * remembers its own current item, while the wheel is resolved anew for each event.
 */
#include "ui/preview/varnel_fold_hit_target.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <algorithm>

namespace varnel::ui {

namespace {

// Pointer positions have no depth: the z row and column go, as the toolkit's own pointer
// transforms do, leaving the plane's projective map.
QMatrix4x4 withoutPerspective(QMatrix4x4 m)
{
    // Depth then neither enters nor leaves the result, but the x and y terms of the bottom row
    // stay, so the perspective divide still happens. Inverting the full matrix would take the
    // pointer as a point at z = 0, which in general is not the point of the tilted face seen
    // there.
    const QVector4D unitZ(0, 0, 1, 0);
    m.setColumn(2, unitZ);
    m.setRow(2, unitZ);
    return m;
}

bool insideHalfOpen(const QRectF& r, QPointF p)
{
    // The right and bottom edges are outside, so of two faces meeting at x = 100 a point at
    // exactly 100 belongs to the right one alone.
    return p.x() >= r.left() && p.x() < r.right() && p.y() >= r.top() && p.y() < r.bottom();
}

bool laidOut(const QQuickItem* item) { return item && item->width() > 0 && item->height() > 0; }

} // namespace

QMatrix4x4 foldCoordinateBasis(const std::function<QPointF(QPointF)>& map)
{
    // Three probes fix an affine map: the origin gives the shift, the unit steps give the columns.
    // For (x, y) to (2x + 5, 3y + 1), o is (5, 1), x is (2, 0) and y is (0, 3), so the rows become
    // 2 0 0 5 and 0 3 0 1. A map with perspective can't be captured this way.
    const QPointF o = map(QPointF(0, 0));
    const QPointF x = map(QPointF(1, 0)) - o;
    const QPointF y = map(QPointF(0, 1)) - o;
    QMatrix4x4 m;
    m.setRow(0, QVector4D(float(x.x()), float(y.x()), 0, float(o.x())));
    m.setRow(1, QVector4D(float(x.y()), float(y.y()), 0, float(o.y())));
    return m;
}

VarnelFoldHitTarget::VarnelFoldHitTarget(QQuickItem* parent) : QQuickItem(parent)
{
    setAcceptedMouseButtons(Qt::AllButtons);
    setAcceptHoverEvents(true);
}

void VarnelFoldHitTarget::setContentItem(QQuickItem* item)
{
    if (content_ == item)
        return;
    content_ = item;
    emit contentItemChanged();
}

void VarnelFoldHitTarget::setContentSize(QSizeF size)
{
    if (contentSize_ == size)
        return;
    contentSize_ = size;
    emit contentItemChanged();
}

QPointF VarnelFoldHitTarget::toContentItem(QPointF point) const
{
    // The faces' coordinates are measured in contentSize: with a size 400 wide and an item 800
    // wide, x = 100 becomes 200. The empty check also keeps the division from a zero size.
    if (!content_ || contentSize_.isEmpty())
        return point;
    return QPointF(point.x() * content_->width() / contentSize_.width(), point.y() * content_->height() / contentSize_.height());
}

void VarnelFoldHitTarget::setFaces(QList<VarnelFoldFace> faces)
{
    if (faces_ == faces)
        return;
    faces_ = std::move(faces);
    emit facesChanged();
}

QVariantList VarnelFoldHitTarget::facesValue() const
{
    QVariantList out;
    for (const VarnelFoldFace& face : faces_)
        out.append(QVariantMap{{QStringLiteral("bounds"), face.bounds}, {QStringLiteral("matrix"), face.matrix}});
    return out;
}

void VarnelFoldHitTarget::setFacesValue(const QVariantList& value)
{
    QList<VarnelFoldFace> faces;
    for (const QVariant& entry : value) {
        const QVariantMap map = entry.toMap();
        // A missing key gives an empty rectangle or an identity matrix; a face with empty bounds
        // is never hit.
        faces.append({map.value(QStringLiteral("bounds")).toRectF(), map.value(QStringLiteral("matrix")).value<QMatrix4x4>()});
    }
    setFaces(std::move(faces));
}

std::optional<QPointF> VarnelFoldHitTarget::contentPointAt(QPointF position, QMatrix4x4* inverse) const
{
    if (!laidOut(content_))
        return std::nullopt;
    // The first matching face in list order wins, so where faces overlap the order of the list
    // decides which takes the pointer.
    for (const VarnelFoldFace& face : faces_) {
        bool invertible = false;
        const QMatrix4x4 back = withoutPerspective(face.matrix).inverted(&invertible);
        // A face turned edge-on collapses to a line and has no inverse.
        if (!invertible)
            continue;
        const QPointF mapped = back.map(position);
        const QPointF local = toContentItem(mapped);
        // The bounds are tested in face coordinates, before the scaling, and the content item in
        // its own, after it.
        if (!insideHalfOpen(face.bounds, mapped) || !content_->contains(local))
            continue;
        if (inverse)
            *inverse = back;
        return local;
    }
    return std::nullopt;
}

// Qt Quick asks this when it looks for the item under the pointer, so positions off the faces go
// to whatever lies beneath.
bool VarnelFoldHitTarget::contains(const QPointF& point) const { return contentPointAt(point).has_value(); }

// The screen's content holds the web engine's items, whose library is built without run-time type
// information the undefined-behaviour sanitizer can read: it would report every call on them as one
// through a wrong type. What touches the items under the pointer only calls QQuickItem's own members
// and sends them events, so it goes without that check.
#define VARNEL_CALLS_FOREIGN_ITEMS __attribute__((no_sanitize("vptr")))

namespace {

// An unchecked cast: the object has to be a QQuickItem, as those stored in grabber_ and hovered_
// by the handlers below are.
VARNEL_CALLS_FOREIGN_ITEMS QQuickItem* itemOf(QObject* object) { return static_cast<QQuickItem*>(object); }

VARNEL_CALLS_FOREIGN_ITEMS bool stacksBelow(QQuickItem* a, QQuickItem* b) { return a->z() < b->z(); }

VARNEL_CALLS_FOREIGN_ITEMS void collectItemsAt(QQuickItem* item, QPointF local, const QQuickItem* skip,
                                               QList<QQuickItem*>& out)
{
    QList<QQuickItem*> children = item->childItems();
    // The stable sort keeps sibling order among equal z, and the loop runs backwards: A, B, C with
    // z 0, 1, 0 are visited as B, C, A.
    std::stable_sort(children.begin(), children.end(), stacksBelow);
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        QQuickItem* child = *it;
        // Enabled or not: the mock-up disables its bent screen for direct input, and the faces
        // are exactly what takes that input instead.
        if (!child->isVisible() || child == skip)
            continue;
        const QPointF inner = item->mapToItem(child, local);
        // A clipping child shows nothing outside itself, so its whole subtree is left out. Without
        // clipping, descendants may stick out and are still searched.
        if (child->clip() && !child->contains(inner))
            continue;
        collectItemsAt(child, inner, skip, out);
    }
    // Appended after its children, so they are offered an event before it.
    if (item->contains(local))
        out.append(item);
}

} // namespace

QList<QQuickItem*> VarnelFoldHitTarget::itemsAt(QPointF point) const
{
    QList<QQuickItem*> out;
    // Leaves out this item and its subtree, which could otherwise be sent its own events again
    // when it sits inside the content.
    if (content_)
        collectItemsAt(content_, point, this, out);
    return out;
}

VARNEL_CALLS_FOREIGN_ITEMS bool VarnelFoldHitTarget::forwardMouse(QMouseEvent* event, QQuickItem* item, QPointF contentPoint)
{
    const QPointF local = content_->mapToItem(item, contentPoint);
    QMouseEvent copy(event->type(), local, item->mapToScene(local), item->mapToGlobal(local), event->button(), event->buttons(),
                     event->modifiers(), event->pointingDevice());
    // Starts unaccepted, so a true result means that the item took the event.
    copy.setAccepted(false);
    QCoreApplication::sendEvent(item, &copy);
    return copy.isAccepted();
}

VARNEL_CALLS_FOREIGN_ITEMS void VarnelFoldHitTarget::mousePressEvent(QMouseEvent* event)
{
    QMatrix4x4 inverse;
    const std::optional<QPointF> point = contentPointAt(event->position(), &inverse);
    if (!point) {
        event->ignore();
        return;
    }
    for (QQuickItem* item : itemsAt(*point)) {
        // An event sent directly bypasses Qt's own button filter, so it is applied here.
        if (!(item->acceptedMouseButtons() & event->button()))
            continue;
        if (forwardMouse(event, item, *point)) {
            grabber_ = item;
            // Kept for positions that later leave the faces.
            grabInverse_ = inverse;
            event->accept();
            return;
        }
    }
    event->ignore();
}

VARNEL_CALLS_FOREIGN_ITEMS void VarnelFoldHitTarget::mouseMoveEvent(QMouseEvent* event)
{
    if (!grabber_ || !content_)
        return;
    QMatrix4x4 inverse = grabInverse_;
    // Off the faces, the pressed face's plane is extended past its edges, so a drag goes on with
    // continued positions instead of stopping at the border.
    const QPointF point = contentPointAt(event->position(), &inverse).value_or(toContentItem(grabInverse_.map(event->position())));
    forwardMouse(event, itemOf(grabber_), point);
}

VARNEL_CALLS_FOREIGN_ITEMS void VarnelFoldHitTarget::mouseReleaseEvent(QMouseEvent* event)
{
    if (!grabber_ || !content_)
        return;
    const QPointF point = contentPointAt(event->position()).value_or(toContentItem(grabInverse_.map(event->position())));
    forwardMouse(event, itemOf(grabber_), point);
    // With left and right held, releasing left still leaves right in buttons() and keeps the grab;
    // the last release ends it.
    if (!event->buttons())
        grabber_ = nullptr;
}

VARNEL_CALLS_FOREIGN_ITEMS void VarnelFoldHitTarget::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (grabber_ && content_) {
        // Needs an accepted press before it, and has no fall-back for a position off the faces:
        // the event is dropped.
        if (const std::optional<QPointF> point = contentPointAt(event->position()))
            forwardMouse(event, itemOf(grabber_), *point);
    }
}

VARNEL_CALLS_FOREIGN_ITEMS void VarnelFoldHitTarget::mouseUngrabEvent()
{
    // Posted, so the item learns of the lost grab after this handler has returned; Qt deletes the
    // event. After a last release the grabber is already null and nothing is posted.
    if (grabber_)
        QCoreApplication::postEvent(grabber_, new QEvent(QEvent::UngrabMouse));
    grabber_ = nullptr;
}

VARNEL_CALLS_FOREIGN_ITEMS void VarnelFoldHitTarget::sendHover(QQuickItem* item, QEvent::Type kind, QHoverEvent* event,
                                                              std::optional<QPointF> contentPoint)
{
    // Without a content point, as on leaving the faces, the item is given (0, 0).
    const QPointF local = contentPoint && content_ ? content_->mapToItem(item, *contentPoint) : QPointF();
    // Sent straight to the item, so the event's position is already the item's own.
    QHoverEvent copy(kind, local, item->mapToGlobal(local), local, event->modifiers(), event->pointingDevice());
    QCoreApplication::sendEvent(item, &copy);
}

VARNEL_CALLS_FOREIGN_ITEMS void VarnelFoldHitTarget::forwardHover(QEvent::Type type, QHoverEvent* event, std::optional<QPointF> contentPoint)
{
    QQuickItem* under = nullptr;
    if (contentPoint && content_) {
        for (QQuickItem* item : itemsAt(*contentPoint)) {
            if (item->acceptHoverEvents()) {
                under = item;
                break;
            }
        }
    }
    // Leave goes out before enter: from A to B, A gets HoverLeave, then B gets HoverEnter. A point
    // with no hover item under it ends A's hover too.
    if (hovered_ && itemOf(hovered_) != under)
        sendHover(itemOf(hovered_), QEvent::HoverLeave, event, contentPoint);
    // Enter or move is chosen by comparing with the previous item, not by the incoming type, so
    // hovered_ may change only after this.
    if (under && type != QEvent::HoverLeave)
        sendHover(under, itemOf(hovered_) == under ? QEvent::HoverMove : QEvent::HoverEnter, event, contentPoint);
    hovered_ = type == QEvent::HoverLeave ? nullptr : under;
}

void VarnelFoldHitTarget::hoverEnterEvent(QHoverEvent* event) { forwardHover(QEvent::HoverEnter, event, contentPointAt(event->position())); }
void VarnelFoldHitTarget::hoverMoveEvent(QHoverEvent* event) { forwardHover(QEvent::HoverMove, event, contentPointAt(event->position())); }
void VarnelFoldHitTarget::hoverLeaveEvent(QHoverEvent* event) { forwardHover(QEvent::HoverLeave, event, std::nullopt); }

VARNEL_CALLS_FOREIGN_ITEMS void VarnelFoldHitTarget::wheelEvent(QWheelEvent* event)
{
    const std::optional<QPointF> point = contentPointAt(event->position());
    if (!point) {
        event->ignore();
        return;
    }
    // Offered in turn until an item accepts, so an inner item that ignores the wheel leaves it to
    // those behind it. Deltas and phase pass unchanged.
    for (QQuickItem* item : itemsAt(*point)) {
        const QPointF local = content_->mapToItem(item, *point);
        QWheelEvent copy(local, item->mapToGlobal(local), event->pixelDelta(), event->angleDelta(), event->buttons(), event->modifiers(),
                         event->phase(), event->inverted(), event->source(), event->pointingDevice());
        copy.setAccepted(false);
        QCoreApplication::sendEvent(item, &copy);
        if (copy.isAccepted()) {
            event->accept();
            return;
        }
    }
    event->ignore();
}

} // namespace varnel::ui
