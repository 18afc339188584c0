#pragma once
// An app card's menu: its right edge under the trigger's, 4 below it (above it when there is no
// room), at least 120 wide, its rows 48 high.

#include "customer_app/views/customer_menu_host.h"

namespace varnel::customer_app {

// The base in full: the type registrar finds a base type only by the name as spelt here.
class CustomerProjectMenuHost : public varnel::customer_app::CustomerMenuHost {
    Q_OBJECT
    QML_ELEMENT

public:
    static constexpr qreal minimumWidth = 120;
    static constexpr qreal rowHeight = 48;

    explicit CustomerProjectMenuHost(QQuickItem* parent = nullptr) : CustomerMenuHost(parent) {}

protected:
    Placement place(QQuickItem* trigger, vexa_kit::PopoverShowOptions& options, vexa_core::CoreMenuStyle& style) override;
};

} // namespace varnel::customer_app
