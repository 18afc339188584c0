#include "vexa_kit/window/color_picking_layer.h"

#include "vexa_kit/theme/theme.h"

namespace varnel::vexa_kit {

ColorPickingLayer::ColorPickingLayer(QQuickItem* parent) : QQuickItem(parent)
{
    // Hard edges: the captured image is exactly the layer's area. No buttons and no hover are
    // accepted, so every event goes to the views below.
    setClip(true);
}

double ColorPickingLayer::samplingSquareSize() const
{
    const std::optional<ThemeData> theme = Theme::maybeOf(const_cast<ColorPickingLayer*>(this));
    return 100 * (theme ? theme->scaling() : 1.0);
}

ColorPickingLayerScope::ColorPickingLayerScope(QObject* attachee)
    : QObject(attachee), link_(ScopeLink<ColorPickingLayerValue>::at(attachee))
{
    if (link_)
        connect(link_, &ScopeLinkBase::changed, this, &ColorPickingLayerScope::layerChanged);
}

ColorPickingLayerScope* ColorPickingLayerScope::qmlAttachedProperties(QObject* object)
{
    return new ColorPickingLayerScope(object);
}

ColorPickingLayer* ColorPickingLayerScope::maybeOf(QQuickItem* item)
{
    auto* publication = ScopePublication<ColorPickingLayerValue>::nearest(item);
    return publication ? publication->value().data() : nullptr;
}

} // namespace varnel::vexa_kit
