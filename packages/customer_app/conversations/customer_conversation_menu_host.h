#pragma once
// Opens a conversation row's menu through the kit's overlay: 180 wide, its left edge 8 past the
// trigger's right edge less its width and its top 10 below the trigger, both kept inside the overlay.
// A second toggle, Escape, an outside tap or a chosen entry closes it.

#include "customer_app/views/customer_menu_host.h"

namespace varnel::customer_app {

// The menu's top-left corner in overlay coordinates for a trigger at `trigger` there.
QPointF conversationMenuPosition(const QRectF& trigger, const QSizeF& overlay);

// The base in full: the type registrar finds a base type only by the name as spelt here.
class CustomerConversationMenuHost : public varnel::customer_app::CustomerMenuHost {
    Q_OBJECT
    QML_ELEMENT

public:
    static constexpr qreal menuWidth = 180;
    static constexpr qreal menuHeight = 129;

    explicit CustomerConversationMenuHost(QQuickItem* parent = nullptr) : CustomerMenuHost(parent) {}

protected:
    Placement place(QQuickItem* trigger, vexa_kit::PopoverShowOptions& options, vexa_core::CoreMenuStyle& style) override;
};

} // namespace varnel::customer_app
