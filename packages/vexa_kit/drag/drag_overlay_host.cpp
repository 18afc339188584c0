/*
 * Shows the dragged item's proxy on the overlay layer and keeps it in step with the drag. A drag
 * change, a replaced controller, a new delegate or a new layer leads to `scheduleSync`, which puts
 * `syncEntry` off until after a frame, so several changes in one frame cost one pass. That pass
 * reads the drag state afresh and makes, places or removes the entry. A new delegate or layer also
 * drops the present entry at once, so the pass builds another from the new values.
 */
#include "vexa_kit/drag/drag_overlay_host.h"

#include "vexa_kit/theme/scope_tree.h"

#include <QQmlContext>
#include <QQmlIncubator>

namespace varnel::vexa_kit {

using namespace vexa_core;

namespace {

// Puts the proxy in its entry before its bindings first run, so they read the scopes of its place.
class DragProxyIncubator final : public QQmlIncubator {
public:
    // Synchronous, so the proxy is finished when `create` returns and the incubator, a local in
    // `syncEntry`, can go out of scope.
    explicit DragProxyIncubator(QQuickItem* entry) : QQmlIncubator(Synchronous), entry_(entry) {}

protected:
    void setInitialState(QObject* made) override
    {
        // The incubator does not own what it makes; as a child of the entry the proxy is deleted
        // with it.
        made->setParent(entry_);
        if (auto* proxy = qobject_cast<QQuickItem*>(made))
            proxy->setParentItem(entry_);
    }

private:
    QQuickItem* entry_;
};

} // namespace

DragOverlayHost::DragOverlayHost(QQuickItem* parent) : QQuickItem(parent), follower_(new DragScopeFollower(this))
{
    connect(follower_, &DragScopeFollower::controllerReplaced, this, [this] {
        emit dragChanged();
        scheduleSync();
    });
    connect(follower_, &DragScopeFollower::dragChanged, this, [this] {
        emit dragChanged();
        scheduleSync();
    });
}

DragOverlayHost::~DragOverlayHost()
{
    // The follower is a child object and is deleted after this body has run, so its signals are
    // cut first and cannot reach a half-destroyed host.
    disconnect(follower_, nullptr, this, nullptr);
    removeEntry();
}

void DragOverlayHost::setDelegate(QQmlComponent* delegate)
{
    if (delegate == delegate_)
        return;
    delegate_ = delegate;
    // A new proxy is made on the next sync.
    removeEntry();
    scheduleSync();
    emit delegateChanged();
}

void DragOverlayHost::setOverlayLayer(QQuickItem* layer)
{
    if (layer == layer_)
        return;
    layer_ = layer;
    removeEntry();
    scheduleSync();
    emit overlayLayerChanged();
}

bool DragOverlayHost::dragging() const
{
    return follower_->controller() && follower_->controller()->session();
}

QString DragOverlayHost::activeId() const
{
    const auto session = follower_->controller() ? follower_->controller()->session() : std::nullopt;
    return session ? session->activeId.value : QString();
}

void DragOverlayHost::componentComplete()
{
    QQuickItem::componentComplete();
    // `lookUp` signals only when it finds another controller, so the sync is asked for separately;
    // if both ask, the follower folds them into one.
    follower_->lookUp();
    scheduleSync();
}

void DragOverlayHost::scheduleSync()
{
    // Requests made while QML still sets the properties are dropped, since `componentComplete`
    // asks for a sync itself.
    if (isComponentComplete())
        follower_->afterFrame([this] { syncEntry(); });
}

void DragOverlayHost::syncEntry()
{
    const bool wanted = dragging();
    if (!wanted) {
        removeEntry();
        return;
    }
    // An entry already there is kept for the whole drag and merely moved below.
    if (!entry_ && layer_ && delegate_) {
        auto* entry = new QQuickItem;
        entry->setObjectName(QStringLiteral("varnel.vexa_kit.dragOverlay.entry"));
        entry->setParent(this);
        // Blind to the pointer: presses and hovers reach the views beneath.
        entry->setEnabled(false);
        entry->setAcceptedMouseButtons(Qt::NoButton);
        entry->setParentItem(layer_);
        // On screen the layer's child; for the kit's scopes it sits here, under the drag scope.
        ScopeTree::handOver(entry, this);
        QQmlContext* context = delegate_->creationContext() ? delegate_->creationContext() : qmlContext(this);
        DragProxyIncubator incubator(entry);
        delegate_->create(incubator, context);
        entry_ = entry;
    }
    placeEntry();
}

void DragOverlayHost::placeEntry()
{
    if (!entry_)
        return;
    DragScopeController* controller = follower_->controller();
    const auto session = controller ? controller->session() : std::nullopt;
    const auto rect = session ? controller->registry().itemRects().value(session->activeId) : std::nullopt;
    DragScope* scope = DragScope::scopeOf(this);
    // A drag whose item was never measured shows no proxy.
    entry_->setVisible(rect && scope);
    if (!rect || !scope)
        return;
    const CoreDragOffset moved = session->transform();
    // The rectangle is in scope coordinates: an item at (10, 40) dragged by (5, -8) puts the entry
    // at the layer's equivalent of scope point (15, 32).
    entry_->setPosition(layer_->mapFromItem(scope, QPointF(rect->left + moved.dx, rect->top + moved.dy)));
    entry_->setSize(QSizeF(rect->width, rect->height));
}

void DragOverlayHost::removeEntry()
{
    // Deleting null does nothing, so callers need not check for an entry.
    delete entry_.data();
    entry_ = nullptr;
}

} // namespace varnel::vexa_kit
