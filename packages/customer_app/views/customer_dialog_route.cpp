/*
 * Looks up the dialog route enclosing a QML item and closes it, checking for a null item first.
 */
#include "customer_app/views/customer_dialog_route.h"

#include "vexa_kit/dialog/dialog_route.h"

namespace varnel::customer_app {

void CustomerDialogRoute::close(QQuickItem* content, const QVariant& result)
{
    if (vexa_kit::DialogRoute* route = content ? vexa_kit::DialogRoute::enclosing(content) : nullptr)
        route->close(result);
}

} // namespace varnel::customer_app
