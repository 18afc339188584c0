#pragma once
// The window's root overlay stack: Qt Quick's overlay of the window an item is shown in (the layer
// above all content that popups use). A new child goes on top; removing it takes it off.

#include <QQuickItem>

namespace varnel::vexa_kit {

// The overlay of `item`'s window; the window's content item when `item` comes from no QML engine;
// null when it is in no window.
QQuickItem* rootOverlayOf(QQuickItem* item);

} // namespace varnel::vexa_kit
