/*
 * Creates a dialog route from the caller's options and, in showDialogValue, pushes it and waits
 * for the value it is popped with.
 */
#include "vexa_kit/dialog/show_dialog.h"

#include "base/failures.h"
#include "vexa_kit/dialog/dialog_resolver.h"
#include "vexa_kit/motion/motion_rules.h"
#include "vexa_kit/window/overlay_route_stack.h"

namespace varnel::vexa_kit {

DialogRoute* createDialogRoute(QQuickItem* context, DialogContentBuilder builder, const ShowDialogOptions& options)
{
    // Resolved once, at creation; a later theme change does not alter this route's barrier colour
    // or durations.
    const ResolvedDialog resolved = resolveDialogAt(context, options.dialogStyle);
    return new DialogRoute(context, std::move(builder),
                           {.barrierColor = options.barrierColor.value_or(resolved.barrierColor),
                            .barrierDismissible = options.barrierDismissible,
                            .dialogStyle = options.dialogStyle,
                            .duration = resolved.duration,
                            .openDuration = options.openDuration
                                    ? std::optional(MotionRules::resolveMotionDuration(context, *options.openDuration))
                                    : std::nullopt,
                            .openCurve = options.openCurve,
                            .name = options.name});
}

// The parameters are taken by value because they live in the coroutine's frame. A StateError
// reaches the caller when the task is awaited.
QCoro::Task<QVariant> showDialogValue(DialogContentBuilder builder, QQuickItem* context, ShowDialogOptions options)
{
    // A null context ends in the same error as a missing navigator, before any route is allocated.
    OverlayRouteStack* stack = context ? OverlayRouteStack::rootOf(context) : nullptr;
    if (!stack)
        throw varnel::StateError(QStringLiteral("No navigator above the view that shows the dialog."));
    DialogRoute* route = createDialogRoute(context, std::move(builder), options);
    stack->push(route);
    QCoro::Task<QVariant> popped = route->popped();
    QVariant value;
    value = co_await popped;
    co_return value;
}

} // namespace varnel::vexa_kit
