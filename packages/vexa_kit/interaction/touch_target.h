#pragma once
// Enlarges where a small control takes pointer hits to at least `minimum` × `minimum` without
// changing its layout size: a press in the band around the child reaches the child, at the nearest
// point inside it (the deepest item there that takes the left button), and so does the release. The
// item is as large as its child; its first child fills it.

#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::vexa_kit {

// Where a hit at `position` (in the child's coordinates) lands in a child of `size` enlarged to
// `minimum`: none when it misses.
std::optional<QPointF> touchTargetHit(const QSizeF& size, double minimum, const QPointF& position);

class TouchTarget : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal minimum READ minimum WRITE setMinimum NOTIFY minimumChanged)

public:
    explicit TouchTarget(QQuickItem* parent = nullptr);

    qreal minimum() const { return minimum_; }
    void setMinimum(qreal minimum);

    bool contains(const QPointF& point) const override;

signals:
    void minimumChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void followChild();

    // Sends `event` to the item a band press went to, at `local` (this item's coordinates).
    bool forward(QMouseEvent* event, QPointF local);

    qreal minimum_ = 24;
    QPointer<QQuickItem> receiver_;
};

} // namespace varnel::vexa_kit
