#pragma once
// What a dialog route puts round its content: `DialogOverlayWrapper` marks the subtree as a dialog's
// (a Dialog declared inside renders its panel inline instead of pushing a second route), publishes
// itself to it as the overlay it sits in (OverlayHandlerState, as a floating panel does), knows its
// route, and centres its one child, no larger than itself. `DialogOverlayHandler.isDialogOverlay`
// asks whether an item sits in one, through popups and hand-overs, and follows nothing.

#include "vexa_kit/dialog/dialog_route.h"
#include "vexa_kit/popover/overlay_handler_state.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {


class DialogOverlayWrapper : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::DialogRoute* route READ route WRITE setRoute NOTIFY routeChanged)

public:
    explicit DialogOverlayWrapper(QQuickItem* parent = nullptr);

    DialogRoute* route() const;
    void setRoute(DialogRoute* route);

    // The wrapper `item` sits in; null outside any.
    static DialogOverlayWrapper* enclosing(QQuickItem* item);

signals:
    void routeChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void updatePolish() override;

private:
    QPointer<DialogRoute> route_;
    ScopePublication<OverlayHandlerStateValue> handlerState_{this, QPointer<QObject>(this)};
};

class DialogOverlayHandler : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static bool isDialogOverlay(QQuickItem* item);
    // The dialog route `item` sits in (its content closes it with a value); null outside any.
    Q_INVOKABLE static varnel::vexa_kit::DialogRoute* routeOf(QQuickItem* item);
};

} // namespace varnel::vexa_kit
