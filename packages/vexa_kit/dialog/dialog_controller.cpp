/*
 * Keeps at most one dialog route in step with an open flag, or marks the dialog as rendered inline
 * when its view sits in a dialog overlay. Opening is deferred to a post-frame callback that checks
 * the state again before showRoute builds the route and its configuration holder; closing acts at
 * once. Setters write to current_, and a later callback copies that to the holder. route_ tells
 * whether a completion belongs to the route now shown, so it is cleared before the controller
 * closes a route itself.
 */
#include "vexa_kit/dialog/dialog_controller.h"

#include "vexa_kit/dialog/dialog_overlay.h"
#include "vexa_kit/dialog/dialog_resolver.h"
#include "vexa_kit/dialog/dialog_route.h"
#include "vexa_kit/display/view_signal_handler.h"
#include "vexa_kit/window/overlay_route_stack.h"

namespace varnel::vexa_kit {

DialogController::DialogController(QObject* parent) : QObject(parent), frames_(this) {}

DialogController::~DialogController()
{
    configuration_ = nullptr;
    QPointer<DialogRoute> route = std::exchange(route_, nullptr);
    if (!shown_ || !route)
        return;
    shown_ = false;
    // The route hears nothing more from this dialog: no dismissal is reported for it.
    disconnect(route, nullptr, this, nullptr);
    // No owner is passed, because a callback owned by this controller would be dropped with it and
    // the route would stay open. The captured QPointer covers a route that is destroyed before the
    // frame ends.
    frames_.scheduler().addPostFrameCallback(nullptr, [route] {
        if (route)
            route->close();
    });
}

void DialogController::setView(QQuickItem* view)
{
    if (view_ == view)
        return;
    view_ = view;
    emit viewChanged();
}

void DialogController::setOpen(bool open)
{
    // A dismissal leaves open_ true, so setting true again does nothing; the dialog comes back
    // only after open has gone to false and then to true.
    if (open_ == open)
        return;
    open_ = open;
    emit openChanged();
    // Until the component is complete only the value is kept; componentComplete schedules the
    // first showing once the other properties are set.
    if (!completed_)
        return;
    if (open) {
        if (shown_)
            return;
        // After the frame, and only when nothing is shown by then: off and on again within one frame
        // pushes no second route.
        afterFrame([this] {
            if (!open_ || shown_)
                return;
            if (insideDialogOverlay())
                setInOverlay(true);
            else
                showRoute();
        });
        return;
    }
    if (!shown_)
        return;
    // Forgotten first, so the route's completion is not taken for a dismissal.
    QPointer<DialogRoute> route = std::exchange(route_, nullptr);
    configuration_ = nullptr;
    shown_ = false;
    emit shownChanged();
    if (route)
        route->close();
}

void DialogController::setBusy(bool busy)
{
    if (busy_ == busy)
        return;
    busy_ = busy;
    emit busyChanged();
    // Without a route of its own, as when rendered inline, the dialog passes its busy state to the
    // route its view sits in.
    if (route_)
        route_->setBusy(busy);
    else if (DialogRoute* enclosing = view_ ? DialogRoute::enclosing(view_) : nullptr)
        enclosing->setBusy(busy);
}

void DialogController::setDismissible(bool dismissible)
{
    // An unset value differs from false, so an explicit false is stored and keeps
    // componentComplete from asking the view instead.
    if (dismissible_ == dismissible)
        return;
    dismissible_ = dismissible;
    emit dismissibleChanged();
}

void DialogController::setTitle(const QString& title)
{
    if (current_.title == title)
        return;
    current_.title = title;
    configurationChanged();
}

void DialogController::setTrailing(QQuickItem* trailing)
{
    if (current_.trailing == trailing)
        return;
    current_.trailing = trailing;
    configurationChanged();
}

void DialogController::setContent(const QList<QObject*>& content)
{
    if (current_.content == content)
        return;
    current_.content = content;
    configurationChanged();
}

void DialogController::setActions(const QList<QObject*>& actions)
{
    if (current_.actions == actions)
        return;
    current_.actions = actions;
    configurationChanged();
}

void DialogController::setDialogStyle(const std::optional<vexa_core::CoreDialogStyle>& style)
{
    if (style_ == style)
        return;
    // A route already shown keeps its style, as showRoute reads this only when it builds one.
    style_ = style;
    emit configurationInputChanged();
}

QVariant DialogController::dialogStyleValue() const
{
    return style_ ? QVariant::fromValue(*style_) : QVariant();
}

void DialogController::setDialogStyleValue(const QVariant& style)
{
    // Anything that does not convert to a CoreDialogStyle, undefined included, clears the style.
    if (style.canConvert<vexa_core::CoreDialogStyle>())
        setDialogStyle(style.value<vexa_core::CoreDialogStyle>());
    else
        setDialogStyle(std::nullopt);
}

void DialogController::setRoutePanel(QQmlComponent* panel)
{
    if (routePanel_ == panel)
        return;
    routePanel_ = panel;
    emit viewChanged();
}

void DialogController::componentComplete()
{
    completed_ = true;
    if (!dismissible_ && view_)
        dismissible_ = viewHandlesSignal(view_, QStringLiteral("dismiss"));
    if (insideDialogOverlay())
        setInOverlay(true);
    if (!open_)
        return;
    // The overlay is looked for again after the frame, since the view may have come to sit in one
    // by then; if so, no route is pushed.
    afterFrame([this] {
        if (insideDialogOverlay())
            setInOverlay(true);
        else if (open_ && !shown_)
            showRoute();
    });
}

bool DialogController::insideDialogOverlay() const
{
    return inOverlay_ || (view_ && DialogOverlayHandler::isDialogOverlay(view_));
}

RouteStack* DialogController::routeStack() const
{
    if (stack_)
        return stack_;
    return view_ ? OverlayRouteStack::rootOf(view_) : nullptr;
}

void DialogController::afterFrame(std::function<void()> callback)
{
    // Dropped with the controller: nothing runs for a dialog that is gone.
    frames_.scheduler().addPostFrameCallback(this, std::move(callback));
}

void DialogController::showRoute()
{
    RouteStack* stack = routeStack();
    if (!stack) {
        qWarning() << "A Dialog was opened outside any navigator; nothing is shown.";
        return;
    }
    const ResolvedDialog resolved = resolveDialogAt(view_, style_);

    // Set before anything is pushed, so another queued opening finds the dialog shown and stops.
    shown_ = true;
    auto* holder = new DialogConfiguration(current_, dialogStyleValue());
    DialogContentBuilder builder;
    if (routePanel_)
        builder = dialogBuilderOf(routePanel_, {{QStringLiteral("configuration"), QVariant::fromValue(holder)}});
    auto* route = new DialogRoute(view_, std::move(builder),
                                  {.barrierColor = resolved.barrierColor,
                                   .barrierDismissible = dismissible(),
                                   .dialogStyle = style_,
                                   .duration = resolved.duration});
    // The holder lives as long as the route, so the panel keeps its bindings through the exit.
    holder->setParent(route);
    route->setBusy(busy_);
    route_ = route;
    configuration_ = holder;
    connect(route, &OverlayRoute::completed, this, [this, route] { onRouteCompleted(route); });
    // route_ and configuration_ are already in place here, so a handler of this signal can read
    // both.
    emit shownChanged();
    stack->push(route);
}

void DialogController::configurationChanged()
{
    emit configurationInputChanged();
    // Several changes within a frame share one callback: setting title, content and actions queues
    // a single update, which reads current_ when it runs and so takes the last values. Before a
    // route is shown nothing is queued, because showRoute copies current_ into the new holder.
    if (inOverlay_ || !open_ || !shown_ || syncScheduled_)
        return;
    syncScheduled_ = true;
    afterFrame([this] {
        syncScheduled_ = false;
        // The dialog may have closed since this was queued; a route that is no longer active keeps
        // the configuration it last had.
        if (!open_ || !route_ || !configuration_ || !route_->isActive())
            return;
        configuration_->setValue(current_);
    });
}

void DialogController::onRouteCompleted(DialogRoute* route)
{
    // A route closed through setOpen was already forgotten, so its completion ends here and emits
    // nothing.
    if (route != route_)
        return;
    route_ = nullptr;
    configuration_ = nullptr;
    shown_ = false;
    emit shownChanged();
    // The state is cleared before this signal, so an owner that answers by setting open to false
    // does not close the route a second time.
    if (open_)
        emit dismissed();
}

void DialogController::setInOverlay(bool inOverlay)
{
    if (inOverlay_ == inOverlay)
        return;
    inOverlay_ = inOverlay;
    emit inOverlayChanged();
}

} // namespace varnel::vexa_kit
