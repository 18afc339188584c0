#pragma once
// The new-app card's border: a rounded rectangle (radius 16) on the item's bounds inset by half a
// pixel, stroked 1 px wide in the line colour as dashes of 4 with gaps of 4 from the start of its
// contour, the last dash cut where the contour ends. It depends on nothing but its size, so it is
// painted again only when that changes.

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace varnel::customer_app {

class CustomerDashedOutline : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit CustomerDashedOutline(QQuickItem* parent = nullptr);

    void paint(QPainter* painter) override;
    // How many times it has painted; for tests.
    int paints() const { return paints_; }

private:
    int paints_ = 0;
};

} // namespace varnel::customer_app
