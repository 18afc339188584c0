#pragma once
// The application's toast host round its own content: the kit's toast layer with 24 of padding and
// toasts from 0 up to the width it is given less 48 × scaling, at most 420. The kit's root installs
// it round the application through `appBuilder`:
//
//   VexaApp { appBuilder: VarnelToastLayer.appBuilder; home: … }

#include "vexa_kit/toast/toast_layer.h"

#include <QPointer>
#include <QQmlComponent>
#include <QtQml/qqmlregistration.h>

namespace varnel::ui {

class VarnelToastLayerAttached;

// The widest a toast may be in a layer `available` wide: clamp(available − 48 × scaling, 0, 420).
double varnelToastMaxWidth(double available, double scaling);

class VarnelToastLayer : public vexa_kit::ToastLayer {
    Q_OBJECT
    QML_ELEMENT
    QML_ATTACHED(varnel::ui::VarnelToastLayerAttached)

public:
    explicit VarnelToastLayer(QQuickItem* parent = nullptr);

    static VarnelToastLayerAttached* qmlAttachedProperties(QObject* object);

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void measure();
};

// `VarnelToastLayer.appBuilder`: the layer as a component for the kit root's application builder,
// holding an empty box of size 0 until the root puts its content in.
class VarnelToastLayerAttached : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QQmlComponent* appBuilder READ appBuilder CONSTANT)

public:
    explicit VarnelToastLayerAttached(QObject* attachee) : QObject(attachee) {}

    QQmlComponent* appBuilder();

private:
    QPointer<QQmlComponent> builder_;
};

} // namespace varnel::ui
