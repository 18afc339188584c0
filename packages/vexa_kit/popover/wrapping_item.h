#pragma once
// An item that wraps its content: its children fill it, and it takes its first child's natural size
// as its own, so a wrapper in QML or C++ needs no sizing of its own.

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class WrappingItem : public QQuickItem {
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit WrappingItem(QQuickItem* parent = nullptr);

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void follow();
    void takeNaturalSize();

    QPointer<QQuickItem> first_;
    QMetaObject::Connection width_;
    QMetaObject::Connection height_;
};

} // namespace varnel::vexa_kit
