#pragma once
// What a foldable frame tells the live surface under it: whether it shows the projected, partly
// folded pose, the holder into which the surface moves its live web view while it does, and the
// signal the surface gives after each new snapshot (the frame rebuilds on it). Readers hear only
// `projected`: a new holder content or snapshot rebuilds the frame, not the readers.
//
// The scope never owns the view: it shows it in the `holder` its frame names (else under itself)
// and lets go of it, unparented, when the view is taken back or the scope goes.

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
    // Where the held view is shown; null: under the scope itself.
    Q_PROPERTY(QQuickItem* holder READ holder WRITE setHolder NOTIFY holderChanged)

public:
    explicit VarnelPreviewFoldScope(QQuickItem* parent = nullptr);
    ~VarnelPreviewFoldScope() override;

    bool projected() const { return projected_; }
    void setProjected(bool projected);
    QQuickItem* browser() const { return browser_; }
    void setBrowser(QQuickItem* browser);
    QQuickItem* holder() const { return holder_; }
    void setHolder(QQuickItem* holder);
    // Called by the surface after each new snapshot.
    Q_INVOKABLE void notifySurfaceChanged() { emit surfaceChanged(); }

    // The nearest fold scope above `item`, or null.
    static VarnelPreviewFoldScope* maybeOf(const QQuickItem* item);
    // False without a scope.
    static bool projectedOf(const QQuickItem* item);

signals:
    void projectedChanged();
    void browserChanged();
    void holderChanged();
    void surfaceChanged();

private:
    bool projected_ = false;
    void place();
    void release(QQuickItem* view);

    QPointer<QQuickItem> browser_;
    QPointer<QQuickItem> holder_;
};

} // namespace varnel::ui
