#pragma once
// Carries the window's surface style down the tree. Readers take the value when they look; a change
// tells no one, since everything that depends on the style already went through the layer's theme.

#include "vexa_core/surface/core_surface_style_id.h"

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class SurfaceStyleScope : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Style surfaceStyle READ surfaceStyle WRITE setSurfaceStyle)

public:
    // The surface styles in their design-core order.
    enum Style { DefaultStyle, LiquidGlass, NeoBrutalism, Claymorphism, Neumorphism };
    Q_ENUM(Style)

    using QQuickItem::QQuickItem;

    Style surfaceStyle() const { return style_; }
    void setSurfaceStyle(Style style) { style_ = style; }

    static vexa_core::CoreSurfaceStyleId toCore(Style style) { return vexa_core::CoreSurfaceStyleId(style); }
    // The style of the nearest scope above `item`; absent outside any root.
    static std::optional<vexa_core::CoreSurfaceStyleId> maybeOf(QQuickItem* item);

private:
    Style style_ = DefaultStyle;
};

} // namespace varnel::vexa_kit
