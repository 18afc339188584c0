#pragma once
// A wrapping item that hears its window's raw pointer events through the window's observer, whatever
// item wins them: the base of trigger tap detectors and tap regions. It follows its item into
// another window.

#include "vexa_kit/popover/wrapping_item.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class WindowPointerObserver;

class RawPointerItem : public varnel::vexa_kit::WrappingItem {
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit RawPointerItem(QQuickItem* parent = nullptr);

protected:
    // Positions in the window's scene.
    virtual void pointerPressed(QPointF scenePosition, Qt::MouseButton button) = 0;
    virtual void pointerReleased(QPointF scenePosition) { Q_UNUSED(scenePosition) }
    virtual void pointerCancelled() {}
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    QPointer<WindowPointerObserver> observer_;
};

} // namespace varnel::vexa_kit
