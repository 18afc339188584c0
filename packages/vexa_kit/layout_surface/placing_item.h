#pragma once
// The base of the kit's layouts that place their own children: it lays them out again (in
// updatePolish) whenever a child comes, goes, changes its implicit size or visibility, or the
// layout's width changes, and carries the text direction, unset meaning the application's.

#include <QList>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::vexa_kit {

class PlacingItem : public QQuickItem {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(Qt::LayoutDirection textDirection READ textDirection WRITE setTextDirection RESET resetTextDirection
                       NOTIFY settingsChanged)

public:
    explicit PlacingItem(QQuickItem* parent = nullptr);

    Qt::LayoutDirection textDirection() const;
    void setTextDirection(Qt::LayoutDirection direction);
    void resetTextDirection();

signals:
    void settingsChanged();

protected:
    bool rightToLeft() const { return textDirection() == Qt::RightToLeft; }
    // Tells of a changed setting and lays out again.
    void relayout();
    template <class T>
    void setSetting(T& field, T value)
    {
        if (field == value)
            return;
        field = value;
        relayout();
    }
    // The width to lay out at: the set one, else none (unbounded).
    std::optional<double> boundedWidth() const;
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    std::optional<Qt::LayoutDirection> direction_;
};

// The height `child` takes at `width`: it is given the width and asked for its implicit height.
double childHeightAt(QQuickItem* child, double width);
// The visible children of `item`, in order.
QList<QQuickItem*> visibleChildrenOf(const QQuickItem* item);

} // namespace varnel::vexa_kit
