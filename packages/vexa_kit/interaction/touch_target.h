#pragma once
// Enlarges where a small control takes pointer hits to at least `minimum` × `minimum` without
// changing its layout size: a press in the band around the child reaches the child, at the nearest
// point inside it. The item is as large as its child; its first child fills it.

#include <QPointF>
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
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void followChild();

    qreal minimum_ = 24;
};

} // namespace varnel::vexa_kit
