/*
 * Instantiates a QML component as a child item and ties the sizes of the two together: width goes
 * down to the child, and the child's size comes back as the implicit size. Changes funnel into
 * rebuild(), which discards the old child, makes a new one and ends in followView(). The exception
 * is a change from one filled property map to another, which is written into the living child so
 * that its state survives.
 */
#include "flexi_board/views/flexi_board_built.h"

#include <QQmlContext>

namespace varnel::flexi_board {

FlexiBoardBuilt::FlexiBoardBuilt(QQuickItem* parent) : QQuickItem(parent) {}

FlexiBoardBuilt::~FlexiBoardBuilt()
{
    delete view_.data();
}

void FlexiBoardBuilt::setComponent(QQmlComponent* component)
{
    if (component == component_)
        return;
    component_ = component;
    rebuild();
    emit componentChanged();
}

void FlexiBoardBuilt::setProperties(const QVariantMap& properties)
{
    if (properties == properties_)
        return;
    // Going from {} to {a: 1} builds the view, {a: 1} to {a: 2} writes into it, and {a: 2} to {}
    // removes it. Undeclared names are skipped because setProperty() would otherwise add them as
    // dynamic properties.
    const bool first = properties_.isEmpty();
    properties_ = properties;
    if (first || properties_.isEmpty())
        rebuild();
    else if (view_)
        for (auto it = properties_.cbegin(); it != properties_.cend(); ++it)
            if (view_->metaObject()->indexOfProperty(it.key().toUtf8().constData()) >= 0)
                view_->setProperty(it.key().toUtf8().constData(), it.value());
    emit propertiesChanged();
}

void FlexiBoardBuilt::componentComplete()
{
    QQuickItem::componentComplete();
    rebuild();
}

void FlexiBoardBuilt::geometryChange(const QRectF& next, const QRectF& old)
{
    QQuickItem::geometryChange(next, old);
    if (view_ && next.width() != old.width())
        view_->setWidth(next.width());
}

void FlexiBoardBuilt::rebuild()
{
    // Setters may run while QML is still assigning properties; componentComplete() then does the
    // first build with everything in place.
    if (!isComponentComplete())
        return;
    delete view_.data();
    view_ = nullptr;
    // A builder's view is made only with its properties: its required ones would be missing.
    if (component_ && component_->isReady() && !properties_.isEmpty()) {
        QQmlContext* context = component_->creationContext() ? component_->creationContext() : qmlContext(this);
        // Creation is split in two because initial values, required ones included, have to be set
        // before completeCreate() finishes the object.
        QObject* made = component_->beginCreate(context);
        if (made) {
            QVariantMap initial;
            for (auto it = properties_.cbegin(); it != properties_.cend(); ++it)
                if (made->metaObject()->indexOfProperty(it.key().toUtf8().constData()) >= 0)
                    initial.insert(it.key(), it.value());
            component_->setInitialProperties(made, initial);
            if (auto* item = qobject_cast<QQuickItem*>(made)) {
                item->setParentItem(this);
                item->setParent(this);
            }
            component_->completeCreate();
            // A root that is not a QQuickItem cannot be shown, so it is deleted and the view stays
            // null.
            view_ = qobject_cast<QQuickItem*>(made);
            if (!view_)
                delete made;
        }
    }
    followView();
    emit viewChanged();
}

void FlexiBoardBuilt::followView()
{
    if (!view_) {
        setImplicitSize(0, 0);
        return;
    }
    // Before this item has been given a width, the view keeps its own.
    if (width() > 0)
        view_->setWidth(width());
    const auto follow = [this] {
        if (view_)
            setImplicitSize(view_->width(), view_->height());
    };
    connect(view_, &QQuickItem::heightChanged, this, follow);
    connect(view_, &QQuickItem::widthChanged, this, follow);
    follow();
}

} // namespace varnel::flexi_board
