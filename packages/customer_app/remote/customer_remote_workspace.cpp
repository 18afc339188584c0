/*
 * Hosts the remote-app area's QML view in a QQuickItem and links it to a controller. Inputs arrive
 * together through setInputs() or one by one through the QML setters; inputsMoved() then schedules
 * a load, follows a pending create, announces the state and builds the view. Deferred work holds a
 * lifetime guard, and loads also note an epoch that moves with the inputs, the item's own view and
 * its removal from a window, so outdated work drops itself. User commands pass through open(),
 * run() and leave() to the controller.
 */
#include "customer_app/remote/customer_remote_workspace.h"

#include "base/async.h"
#include "customer_app/remote/customer_remote_controller.h"
#include "customer_app/views/customer_made_view.h"

#include <QMetaObject>
#include <QQmlContext>
#include <QQmlEngine>

namespace varnel::customer_app {

CustomerRemoteWorkspace::CustomerRemoteWorkspace(QQuickItem* parent) : QQuickItem(parent)
{
    setObjectName(QStringLiteral("customer.remote.workspace"));
    // Makes the model before any input has arrived, so later calls only have to swap its
    // controller.
    controllerMoved();
}

CustomerRemoteWorkspace::~CustomerRemoteWorkspace()
{
    // Ended first, so that queued calls and suspended loads holding a guard find it dead and leave
    // the item alone during teardown.
    lifetime_.end();
    // The view reads the model; it goes first.
    delete content_.data();
    disconnect(listening_);
}

void CustomerRemoteWorkspace::setInputs(CustomerRemoteWorkspaceInputs inputs)
{
    inputs_ = std::move(inputs);
    // Only a different controller renews the connection. The inputs themselves are not compared,
    // so each call moves the epoch and may load again.
    if (controller_ != inputs_.controller)
        controllerMoved();
    inputsMoved();
}

void CustomerRemoteWorkspace::controllerMoved()
{
    // Dropped before the switch, or changes of the former controller would go on reaching this
    // item.
    disconnect(listening_);
    controller_ = inputs_.controller;
    if (!model_) {
        model_ = std::make_unique<CustomerRemoteAreaModel>(controller_.data());
        QQmlEngine::setObjectOwnership(model_.get(), QQmlEngine::CppOwnership);
    } else {
        model_->setController(controller_.data());
    }
    if (controller_)
        listening_ = connect(controller_.data(), &CustomerRemoteController::changed, this, [this] {
            // Settles the pending create before announcing, so that whoever reads listState() on
            // the signal sees the outcome.
            followPending();
            emit stateChanged();
        });
}

void CustomerRemoteWorkspace::inputsMoved()
{
    // Only the first inputs can ask for an automatic create; a name that arrives later does not
    // set createRequested_ again. The compact form keeps the name but asks for nothing.
    if (!firstInputsTaken_) {
        firstInputsTaken_ = true;
        createRequested_ = inputs_.newAppName.has_value() && !inputs_.compact;
        pendingName_ = inputs_.newAppName;
    }
    // Must move before scheduleLoad() notes it: the load queued for the former inputs becomes
    // stale and the new one stays valid.
    ++inputsEpoch_;
    emit inputsChanged();
    scheduleLoad();
    followPending();
    emit stateChanged();
    build();
}

void CustomerRemoteWorkspace::componentComplete()
{
    QQuickItem::componentComplete();
    // Until completion the QML setters only store their values, so the first inputs are taken here
    // as a whole. If setInputs() came earlier, that has been done.
    if (!firstInputsTaken_)
        inputsMoved();
}

void CustomerRemoteWorkspace::setController(CustomerRemoteController* controller)
{
    if (controller_ == controller)
        return;
    inputs_.controller = controller;
    controllerMoved();
    if (isComponentComplete())
        inputsMoved();
}

void CustomerRemoteWorkspace::setUsable(bool usable)
{
    if (inputs_.remoteAllowed == usable)
        return;
    inputs_.remoteAllowed = usable;
    if (isComponentComplete())
        inputsMoved();
}

// Keeps the part after the first dot, so a text like "CustomerRemoteView.list" becomes "list"; an
// unset view is an empty string.
QString CustomerRemoteWorkspace::viewText() const { return inputs_.view ? toString(*inputs_.view).section(QLatin1Char('.'), 1) : QString(); }

void CustomerRemoteWorkspace::setViewText(const QString& view)
{
    const std::optional<CustomerRemoteView> parsed = parseEnum<CustomerRemoteView>(view);
    if (parsed == inputs_.view)
        return;
    // When the text parses to nothing the view is unset, which lets showView() move ownView_ by
    // itself.
    inputs_.view = parsed;
    if (isComponentComplete())
        inputsMoved();
}

void CustomerRemoteWorkspace::setCompact(bool compact)
{
    if (inputs_.compact == compact)
        return;
    inputs_.compact = compact;
    if (isComponentComplete())
        inputsMoved();
}

void CustomerRemoteWorkspace::setOnViewValue(const QJSValue& onView)
{
    onViewScript_ = onView;
    // Reads the stored script at the time of the call, so a value that is not callable simply
    // makes the callback do nothing.
    inputs_.onView = [this](CustomerRemoteView view) {
        if (onViewScript_.isCallable())
            onViewScript_.call({QJSValue(toString(view).section(QLatin1Char('.'), 1))});
    };
    emit inputsChanged();
}

void CustomerRemoteWorkspace::setPreviewBuilderValue(const QJSValue& builder)
{
    previewScript_ = builder;
    inputs_.previewBuilder = [this](const QString& address, int revision) -> QQuickItem* {
        if (!previewScript_.isCallable())
            return nullptr;
        // Yields null when the script returns something other than a QQuickItem, which
        // previewItem() passes on.
        return qobject_cast<QQuickItem*>(previewScript_.call({QJSValue(address), QJSValue(revision)}).toQObject());
    };
    emit inputsChanged();
}

void CustomerRemoteWorkspace::setPendingAppName(const QString& name)
{
    inputs_.newAppName = name.isEmpty() ? std::nullopt : std::optional<QString>(name);
    if (isComponentComplete())
        inputsMoved();
}

QString CustomerRemoteWorkspace::viewInForceText() const { return toString(viewInForce()).section(QLatin1Char('.'), 1); }

QString CustomerRemoteWorkspace::listState() const
{
    if (inputs_.compact)
        return usable() ? QStringLiteral("section") : QStringLiteral("none");
    // An unusable area counts as known to be unavailable. The optional can therefore be empty only
    // after usable() held, and the next line relies on that to read controller_.
    const std::optional<bool> available = usable() ? controller_->available() : std::optional<bool>(false);
    // Unknown availability is a failure only once a load has returned and none is running; before
    // the first load it still reads as loading.
    if (!available)
        return !controller_->loading() && loadAttempted_ ? QStringLiteral("failed") : QStringLiteral("loading");
    if (!*available)
        return QStringLiteral("unavailable");
    // Stays on loading while an automatic create is due, so the list does not appear just before
    // the view switches to the new app.
    return autoCreateDue() ? QStringLiteral("loading") : QStringLiteral("section");
}

void CustomerRemoteWorkspace::scheduleLoad()
{
    if (inputs_.compact || !usable() || viewInForce() != CustomerRemoteView::list)
        return;
    // If inputs move twice before the event loop runs, the calls note say 5 and 6; the first finds
    // 6 in place and quits, so just the second loads.
    const quint64 noted = inputsEpoch_;
    const LifetimeGuard guard = lifetime_.guard();
    // After the current frame's work: the inputs of this build have all arrived by then.
    QMetaObject::invokeMethod(
        this,
        [this, guard, noted] {
            if (!guard.alive() || noted != inputsEpoch_ || !controller_ || !window())
                return;
            // The lambda captures nothing on purpose: parameters are copied into the coroutine
            // frame, while captures would vanish with the temporary lambda at the first
            // suspension.
            detach([](CustomerRemoteWorkspace* self, LifetimeGuard alive, quint64 epoch) -> QCoro::Task<void> {
                QCoro::Task<void> loading = self->controller_->load();
                co_await std::move(loading);
                // The guard is tested before self is touched, as the item may have been destroyed
                // during the load.
                if (!alive.alive() || epoch != self->inputsEpoch_)
                    co_return;
                self->loadAttempted_ = true;
                emit self->stateChanged();
            }(this, guard, noted),
                   QStringLiteral("loading the remote apps for the area"));
        },
        Qt::QueuedConnection);
}

bool CustomerRemoteWorkspace::autoCreateDue() const
{
    // available() is an optional, so comparing with true also rejects an availability that is not
    // yet known.
    return createRequested_ && usable() && controller_->available() == true && !controller_->loading()
           && viewInForce() == CustomerRemoteView::list && !controller_->unavailableCode();
}

void CustomerRemoteWorkspace::followPending()
{
    if (!createRequested_ || !usable())
        return;
    const bool settled = controller_->available().has_value() && !controller_->loading();
    if (!settled)
        return;
    // A settled answer that rules out the create ends the request for good; availability that
    // returns later does not revive it.
    if (!autoCreateDue()) {
        createRequested_ = false;
        pendingName_.reset();
        return;
    }
    if (createScheduled_)
        return;
    // Keeps further changes from queuing a second create. createRequested_ stays set until the
    // queued call runs, which keeps listState() on loading.
    createScheduled_ = true;
    const LifetimeGuard guard = lifetime_.guard();
    QMetaObject::invokeMethod(
        this,
        [this, guard] {
            if (!guard.alive())
                return;
            createScheduled_ = false;
            // Tested again because the state may have moved since queuing. The request is left
            // standing for the next change to settle.
            if (!autoCreateDue())
                return;
            // Cleared before run(), since a change announced during the create would come back
            // through followPending() and queue another one.
            createRequested_ = false;
            run(this, controller_, CustomerRemoteCommand::create, [this] { showView(CustomerRemoteView::app); });
        },
        Qt::QueuedConnection);
}

void CustomerRemoteWorkspace::showView(CustomerRemoteView view)
{
    // With a view set from outside, ownView_ is left alone and onView only reports the wish.
    // Otherwise the epoch moves, so a load queued for the list dies on the way to the app, and a
    // return to the list queues a new one.
    if (!inputs_.view && ownView_ != view) {
        ownView_ = view;
        ++inputsEpoch_;
        scheduleLoad();
    }
    emit stateChanged();
    if (inputs_.onView)
        inputs_.onView(view);
}

void CustomerRemoteWorkspace::createFromList()
{
    if (controller_)
        run(this, controller_, CustomerRemoteCommand::create, [this] { showView(CustomerRemoteView::app); });
}

void CustomerRemoteWorkspace::openApp(const QString& projectId)
{
    if (controller_)
        open(controller_, projectId, [this] { showView(CustomerRemoteView::app); });
}

void CustomerRemoteWorkspace::runCommand(const QString& command)
{
    const std::optional<CustomerRemoteCommand> parsed = parseEnum<CustomerRemoteCommand>(command);
    if (parsed && controller_)
        run(this, controller_, *parsed, [this] { showView(CustomerRemoteView::app); });
}

void CustomerRemoteWorkspace::back()
{
    pendingName_.reset();
    if (controller_)
        leave(controller_, [this] { showView(CustomerRemoteView::list); });
}

void CustomerRemoteWorkspace::stopTurn()
{
    if (controller_)
        detachRemoteAction(controller_->cancel(), QStringLiteral("stopping a remote app's turn"));
}

void CustomerRemoteWorkspace::askDelete(const QString& projectId)
{
    if (!controller_ || !controller_->snapshot())
        return;
    for (const CustomerRemoteProject& project : controller_->snapshot()->projects)
        if (project.id == projectId)
            detach(showCustomerRemoteDeleteDialog(this, controller_, project), QStringLiteral("the remote-app delete dialog"));
}

QQuickItem* CustomerRemoteWorkspace::previewItem(const QString& address, int revision)
{
    if (!inputs_.previewBuilder || address.isEmpty())
        return nullptr;
    QQuickItem* made = inputs_.previewBuilder(address, revision);
    if (made) {
        // Keeps the engine's garbage collector from deleting an item that a script made and no
        // longer refers to.
        QQmlEngine::setObjectOwnership(made, QQmlEngine::CppOwnership);
        if (!qmlContext(made) && qmlContext(this))
            QQmlEngine::setContextForObject(made, qmlContext(this));
    }
    return made;
}

void CustomerRemoteWorkspace::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange) {
        if (!value.window) {
            // Off screen: a load scheduled for the last build no longer runs.
            ++inputsEpoch_;
            return;
        }
        // build() gives up without a window, and so does a queued load, so both are tried again on
        // entering one.
        build();
        scheduleLoad();
    }
}

void CustomerRemoteWorkspace::geometryChange(const QRectF& now, const QRectF& before)
{
    QQuickItem::geometryChange(now, before);
    if (content_)
        content_->setSize(size());
}

void CustomerRemoteWorkspace::build()
{
    QQmlContext* context = qmlContext(this);
    // An item created from C++ may have no QML context of its own, so the parent's serves. If
    // context or window is missing, nothing is built and a later call tries again; once content_
    // exists, further calls do nothing.
    if (!context && parentItem())
        context = qmlContext(parentItem());
    if (content_ || !context || !window())
        return;
    QQuickItem* view = makeCustomerView(context, QStringLiteral("CustomerRemoteArea.qml"),
                                        {{QStringLiteral("workspace"), QVariant::fromValue<QObject*>(this)}}, this, "The remote-app area");
    if (!view)
        return;
    content_ = view;
    // The compact list is as tall as its rows: a host lays the area out by it.
    setImplicitHeight(view->implicitHeight());
    connect(view, &QQuickItem::implicitHeightChanged, this, [this, view] { setImplicitHeight(view->implicitHeight()); });
}

void CustomerRemoteWorkspace::open(CustomerRemoteController* controller, const QString& projectId, const std::function<void()>& then)
{
    // Switches the view before the app is opened, whatever becomes of the opening. run() and
    // leave() call the controller first.
    if (then)
        then();
    detach(controller->open(projectId), QStringLiteral("opening a remote app"));
}

void CustomerRemoteWorkspace::run(QQuickItem* context, CustomerRemoteController* controller, CustomerRemoteCommand command,
                                  const std::function<void()>& then)
{
    // Only create calls then; the other commands ignore it. A null context skips the two dialogs,
    // but the controller is used unchecked and must not be null.
    switch (command) {
    case CustomerRemoteCommand::create:
        controller->startCreate();
        if (then)
            then();
        return;
    case CustomerRemoteCommand::newConversation:
        controller->newConversation();
        return;
    case CustomerRemoteCommand::conversations:
        if (context)
            detach(showCustomerRemoteConversations(context, controller), QStringLiteral("the remote-app conversations dialog"));
        return;
    case CustomerRemoteCommand::history:
        if (context)
            detach(showCustomerRemoteHistory(context, controller), QStringLiteral("the remote-app history dialog"));
        return;
    case CustomerRemoteCommand::refreshPreview:
        detach(controller->refreshPreview(), QStringLiteral("refreshing a remote app's preview"));
        return;
    case CustomerRemoteCommand::restart:
        detachRemoteAction(controller->restart(), QStringLiteral("restarting a remote app's session"));
        return;
    case CustomerRemoteCommand::closeSession:
        detachRemoteAction(controller->closeSession(), QStringLiteral("closing a remote app's session"));
        return;
    case CustomerRemoteCommand::cancelTurn:
        detachRemoteAction(controller->cancel(), QStringLiteral("stopping a remote app's turn"));
        return;
    }
}

void CustomerRemoteWorkspace::leave(CustomerRemoteController* controller, const std::function<void()>& then)
{
    controller->leave();
    if (then)
        then();
}

} // namespace varnel::customer_app
