#pragma once
// How many glass surfaces enclose this point of the tree: a glass surface places one of these with
// its own depth + 1 around its content, so nested surfaces take the next surface material
// (ThemeData::surfaceFor). Notifies only when the depth changes.

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class SurfaceDepth : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int depth READ depth WRITE setDepth NOTIFY depthChanged)

public:
    using QQuickItem::QQuickItem;

    int depth() const { return depth_; }
    void setDepth(int depth);

    // The depth of the nearest scope above `item`; 0 outside any glass surface.
    static int of(QQuickItem* item);

signals:
    void depthChanged();

private:
    int depth_ = 0;
};

} // namespace varnel::vexa_kit
