#pragma once
// Shows a dialog from C++: `showDialog<T>` pushes a dialog route with the caller's content on the
// root navigator above `context` and completes with the value the route is popped with (none when
// it is dismissed, removed or its navigator goes). The content closes its own route with a value
// through `DialogRoute::enclosing(item)->close(value)` (QML: `DialogOverlayHandler.routeOf(item)`).
//
//   std::optional<bool> keep = co_await showDialog<bool>(dialogBuilderOf(component), anchor);

#include "vexa_kit/dialog/dialog_route.h"

#include "vexa_core/component/contracts/dialog/core_dialog_style.h"

#include <QColor>
#include <QCoroTask>
#include <QEasingCurve>
#include <QQuickItem>
#include <QVariant>
#include <chrono>
#include <optional>

namespace varnel::vexa_kit {

struct ShowDialogOptions {
    // None: the resolved dialog's barrier colour.
    std::optional<QColor> barrierColor;
    bool barrierDismissible = true;
    std::optional<vexa_core::CoreDialogStyle> dialogStyle;
    // The entrance only, for a dialog that comes up faster or on a curve of its own (the exit keeps
    // the resolved one). The duration passes through the reduced-motion rule where the dialog opens;
    // the curve drives the scale and the fade. None: the resolved duration and the kit's curve.
    std::optional<std::chrono::milliseconds> openDuration;
    std::optional<QEasingCurve> openCurve;
    // What the navigator's observers hear.
    QString name;
};

// The route, resolved in `context`'s theme with the options' style; not yet pushed.
DialogRoute* createDialogRoute(QQuickItem* context, DialogContentBuilder builder, const ShowDialogOptions& options);

// Pushes the route on the root navigator above `context`; a StateError when there is none.
QCoro::Task<QVariant> showDialogValue(DialogContentBuilder builder, QQuickItem* context, ShowDialogOptions options = {});

template <class T>
QCoro::Task<std::optional<T>> showDialog(DialogContentBuilder builder, QQuickItem* context, ShowDialogOptions options = {})
{
    QVariant value;
    value = co_await showDialogValue(std::move(builder), context, std::move(options));
    if (!value.isValid() || !value.canConvert<T>())
        co_return std::nullopt;
    co_return value.value<T>();
}

} // namespace varnel::vexa_kit
