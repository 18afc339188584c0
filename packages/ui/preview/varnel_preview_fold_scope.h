#pragma once
// What a foldable frame tells the live surface under it: whether it shows the projected, partly
// folded pose, the holder into which the surface moves its live web view while it does, and the
// signal the surface gives after each new snapshot. This least scope is never projected unless its
// owner says so; the device frame that draws the pose fills it in.

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace varnel::ui {

class VarnelPreviewFoldScope : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool projected READ projected WRITE setProjected NOTIFY projectedChanged)
    // The one view held while projected (null: none).
    Q_PROPERTY(QQuickItem* browser READ browser WRITE setBrowser NOTIFY browserChanged)

public:
    explicit VarnelPreviewFoldScope(QQuickItem* parent = nullptr);

    bool projected() const { return projected_; }
    void setProjected(bool projected);
    QQuickItem* browser() const { return browser_; }
    void setBrowser(QQuickItem* browser);
    // Called by the surface after each new snapshot.
    Q_INVOKABLE void notifySurfaceChanged() { emit surfaceChanged(); }

    // The nearest fold scope above `item`, or null.
    static VarnelPreviewFoldScope* maybeOf(const QQuickItem* item);
    // False without a scope.
    static bool projectedOf(const QQuickItem* item);

signals:
    void projectedChanged();
    void browserChanged();
    void surfaceChanged();

private:
    bool projected_ = false;
    QPointer<QQuickItem> browser_;
};

} // namespace varnel::ui
