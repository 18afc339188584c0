#pragma once
// The window-wide anchor for picking a colour from the application's own pixels. It holds
// everything below it, clipped to itself, so that its image (`grabToImage`) is the whole
// application, toasts included; it takes no pointer event and sets no cursor, so input and cursors
// stay with the views below. It publishes itself to them through ColorPickingLayerScope. Nothing in
// this system starts a pick.

#include "vexa_kit/theme/scope_link.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class ColorPickingLayer;

struct ColorPickingLayerValue {
    using Value = QPointer<ColorPickingLayer>;
};

class ColorPickingLayer : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit ColorPickingLayer(QQuickItem* parent = nullptr);

    // The side of the square a pick would sample: 100 logical pixels times the theme's scaling.
    double samplingSquareSize() const;

private:
    ScopePublication<ColorPickingLayerValue> published_{this, this};
};

// The nearest colour picking layer above an item: `ColorPickingLayerScope.layer` in QML.
class ColorPickingLayerScope : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("ColorPickingLayerScope is read through its attached properties.")
    QML_ATTACHED(varnel::vexa_kit::ColorPickingLayerScope)
    Q_PROPERTY(varnel::vexa_kit::ColorPickingLayer* layer READ layer NOTIFY layerChanged)

public:
    explicit ColorPickingLayerScope(QObject* attachee);
    static ColorPickingLayerScope* qmlAttachedProperties(QObject* object);

    ColorPickingLayer* layer() const { return link_ ? link_->value().data() : nullptr; }
    static ColorPickingLayer* maybeOf(QQuickItem* item);

signals:
    void layerChanged();

private:
    QPointer<ScopeLink<ColorPickingLayerValue>> link_;
};

} // namespace varnel::vexa_kit
