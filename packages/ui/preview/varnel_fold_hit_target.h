#pragma once
// Routes pointer input on the projected faces of a partly folded device back into the live content:
// each face maps content coordinates to this item's, so a point on a face is mapped back through the
// inverse and handed, as a re-sent event, to the content's item under it. A point no face takes is
// not this item's, and the event goes on to whatever lies below.

#include <QList>
#include <QMatrix4x4>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace varnel::ui {

// The plane's affine map (u, v) ↦ o + u·x + v·y as a 4 × 4 matrix, read off `map` at the origin and
// the two unit points.
QMatrix4x4 foldCoordinateBasis(const std::function<QPointF(QPointF)>& map);

struct VarnelFoldFace {
    // The part of the content the face shows, in content coordinates.
    QRectF bounds;
    // Content coordinates to the target's.
    QMatrix4x4 matrix;

    bool operator==(const VarnelFoldFace&) const = default;
};

class VarnelFoldHitTarget : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* contentItem READ contentItem WRITE setContentItem NOTIFY contentItemChanged)
    // A list of {bounds: rect, matrix: matrix4x4}.
    Q_PROPERTY(QVariantList faces READ facesValue WRITE setFacesValue NOTIFY facesChanged)
    // The size the faces' content coordinates span; the content item may be drawn larger or
    // smaller. Empty: the content item's own size.
    Q_PROPERTY(QSizeF contentSize READ contentSize WRITE setContentSize NOTIFY contentItemChanged)

public:
    explicit VarnelFoldHitTarget(QQuickItem* parent = nullptr);

    QQuickItem* contentItem() const { return content_; }
    void setContentItem(QQuickItem* item);
    QSizeF contentSize() const { return contentSize_; }
    void setContentSize(QSizeF size);
    const QList<VarnelFoldFace>& faces() const { return faces_; }
    void setFaces(QList<VarnelFoldFace> faces);
    QVariantList facesValue() const;
    void setFacesValue(const QVariantList& value);

    // The point in the content item's coordinates that `position` (this item's) falls on, through
    // the first face that takes it; none before the content is laid out, without faces, or off
    // every face.
    std::optional<QPointF> contentPointAt(QPointF position, QMatrix4x4* inverse = nullptr) const;
    bool contains(const QPointF& point) const override;

signals:
    void contentItemChanged();
    void facesChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;
    void hoverEnterEvent(QHoverEvent* event) override;
    void hoverMoveEvent(QHoverEvent* event) override;
    void hoverLeaveEvent(QHoverEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // The content's items under `point` (content coordinates), topmost and deepest first.
    QList<QQuickItem*> itemsAt(QPointF point) const;
    // Face (content) coordinates to the content item's.
    QPointF toContentItem(QPointF point) const;
    bool forwardMouse(QMouseEvent* event, QQuickItem* item, QPointF contentPoint);
    void forwardHover(QEvent::Type type, QHoverEvent* event, std::optional<QPointF> contentPoint);
    void sendHover(QQuickItem* item, QEvent::Type kind, QHoverEvent* event, std::optional<QPointF> contentPoint);

    QPointer<QQuickItem> content_;
    QList<VarnelFoldFace> faces_;
    QSizeF contentSize_;
    // The item that took the press; moves and the release follow it, mapped through the faces
    // (or, off them, through the last face that hit).
    // Held as objects: the pointer's own downcast back to an item would be checked by the sanitizer
    // against the web engine's items, whose type information it cannot read.
    QPointer<QObject> grabber_;
    QPointer<QObject> hovered_;
    QMatrix4x4 grabInverse_;
};

} // namespace varnel::ui
