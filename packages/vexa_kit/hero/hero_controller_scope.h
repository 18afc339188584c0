#pragma once
// Publishes a hero controller to everything below it, so hero views find the controller of their
// window through the parent chain. The scope does not own the controller.

#include "vexa_kit/hero/hero_controller.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class HeroControllerScope : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::HeroController* controller READ controller WRITE setController NOTIFY controllerChanged)

public:
    explicit HeroControllerScope(QQuickItem* parent = nullptr);

    HeroController* controller() const { return controller_; }
    void setController(HeroController* controller);

    // The controller of the nearest scope above `item`, or null outside any root.
    static HeroController* maybeOf(QQuickItem* item);

signals:
    void controllerChanged();

private:
    QPointer<HeroController> controller_;
};

} // namespace varnel::vexa_kit
