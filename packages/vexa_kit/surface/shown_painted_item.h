#pragma once
// A painted item that holds its picture only while it is shown. Qt Quick asks every item with
// contents for its node, hidden ones too, and a painted item's node keeps a full-size image and its
// texture: a window's hidden pages and notices would hold them all. Hidden, the item gives its node
// up; shown again, it paints anew in the same frame.

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class ShownPaintedItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit ShownPaintedItem(QQuickItem* parent = nullptr) : QQuickPaintedItem(parent) {}

    // A shader that samples the item reads its texture, hidden or not: such an item keeps its node.
    QSGTextureProvider* textureProvider() const override;

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    mutable bool sampled_ = false;
};

} // namespace varnel::vexa_kit
