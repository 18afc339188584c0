#pragma once
// What a drag item and a drop zone have in common: an id and data under which they register with
// the drag scope's controller in force where they sit, registering again when the id, the data or
// the controller changes, and a measurement of their box after each frame that changed them or the
// drag state. Each kind says how it registers, goes and measures; a subclass's destructor calls
// `leaveScope`, since a base destructor can no longer reach the subclass.

#include "vexa_kit/drag/drag_scope_follower.h"

#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class DragParticipant : public QQuickItem {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString dragId READ dragId WRITE setDragId NOTIFY dragIdChanged)
    // Kept in the scope's registry as the participant's data.
    Q_PROPERTY(QVariant node READ node WRITE setNode NOTIFY nodeChanged)

public:
    explicit DragParticipant(QQuickItem* parent = nullptr);

    QString dragId() const { return id_; }
    void setDragId(const QString& id);
    QVariant node() const { return node_; }
    void setNode(const QVariant& node);

    DragScopeFollower& follower() const { return *follower_; }

signals:
    void dragIdChanged();
    void nodeChanged();

protected:
    // Registers under the present id and data; called only when a controller and an id are there.
    virtual void registerWith(DragScopeController& controller) = 0;
    virtual void unregisterFrom(DragScopeController* controller, const QString& id) = 0;
    // Runs after the frame; not while unregistered.
    virtual void measure(DragScopeController& controller) = 0;
    // The drag state, the controller or the id changed.
    virtual void rebuild() { scheduleMeasure(); }

    void reregister();
    void scheduleMeasure();
    // Unregisters and stops following the scope: the item is going (the items taken down around it
    // would otherwise report a scope change to a half-destroyed subclass).
    void leaveScope();
    void componentComplete() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    bool registrable() const { return follower_->controller() && !id_.isEmpty() && isComponentComplete(); }

    DragScopeFollower* follower_;
    QString id_;
    QVariant node_;
};

} // namespace varnel::vexa_kit
