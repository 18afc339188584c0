#pragma once
// The behaviour of the kit's DragOverlay view (qml/DragOverlay.qml): while a drag of the scope
// above it runs, one entry on the window's overlay layer (`overlayLayer`) shows an instance of
// `delegate`, the caller's proxy of the dragged item, at the item's rectangle from before the drag
// moved by the drag's distance. The entry takes no pointer input, so the rows beneath keep theirs,
// and for the kit's scopes it sits at this item, so the proxy reads the theme the scope reads. It is
// made when a drag starts, moved on each change and removed when the drag ends; without a layer
// nothing is shown and the drag works as before.

#include "vexa_kit/drag/drag_scope_follower.h"

#include <QQmlComponent>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class DragOverlayHost : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQmlComponent* delegate READ delegate WRITE setDelegate NOTIFY delegateChanged)
    // The window's overlay layer; null: nothing is shown.
    Q_PROPERTY(QQuickItem* overlayLayer READ overlayLayer WRITE setOverlayLayer NOTIFY overlayLayerChanged)
    Q_PROPERTY(bool dragging READ dragging NOTIFY dragChanged)
    // The dragged item's id; empty while no drag runs.
    Q_PROPERTY(QString activeId READ activeId NOTIFY dragChanged)

public:
    explicit DragOverlayHost(QQuickItem* parent = nullptr);
    ~DragOverlayHost() override;

    QQmlComponent* delegate() const { return delegate_; }
    void setDelegate(QQmlComponent* delegate);
    QQuickItem* overlayLayer() const { return layer_; }
    void setOverlayLayer(QQuickItem* layer);
    bool dragging() const;
    QString activeId() const;

    // The entry on the layer while a drag runs; null otherwise.
    QQuickItem* entry() const { return entry_; }
    DragScopeFollower& follower() { return *follower_; }

signals:
    void delegateChanged();
    void overlayLayerChanged();
    void dragChanged();

protected:
    void componentComplete() override;

private:
    void scheduleSync();
    void syncEntry();
    void removeEntry();
    void placeEntry();

    DragScopeFollower* follower_;
    QPointer<QQmlComponent> delegate_;
    QPointer<QQuickItem> layer_;
    QPointer<QQuickItem> entry_;
};

} // namespace varnel::vexa_kit
