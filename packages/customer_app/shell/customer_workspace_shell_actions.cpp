/*
 * Carries out what the user asks of the workspace from QML, the account menu and the dialogs'
 * answers. Most operations end in a call on the controller, while the shell's own flags are set
 * here and, where no page change goes with them, announced through notify(). Names from QML arrive
 * as strings and pass through parseEnum, so an unknown one does nothing. Dialogs run as detached
 * coroutines, and the shell's own help and search hold a lifetime guard across the wait, because
 * the shell may be destroyed while they are open. Callbacks handed to the remote workspace and the
 * inbox hold the controller weakly for the same reason.
 */
#include "customer_app/shell/customer_workspace_shell.h"

#include "base/async.h"
#include "customer_app/account/customer_account_dialog.h"
#include "customer_app/shell/customer_command_search.h"
#include "customer_app/views/customer_dialog_options.h"
#include "vexa_kit/animation/frame_scheduler.h"
#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/dialog/show_dialog.h"

#include <QQmlComponent>
#include <QQmlEngine>

namespace varnel::customer_app {

namespace {

// Shows the dialog of `file` over `context` with `initial` and answers what it closed with.
QCoro::Task<QVariant> showShellDialog(QQuickItem* context, QString file, QString name, QVariantMap initial = {})
{
    // Without an item or its engine no dialog can be built. The invalid QVariant returned here
    // reads as an empty string, which helpAnswered() and searchAnswered() both take as no choice.
    QQmlEngine* engine = context ? qmlEngine(context) : nullptr;
    if (!engine)
        co_return QVariant();
    // The component lives in this coroutine's frame, which lasts until the dialog has answered, so
    // the pointer given to the builder stays valid while the dialog is open.
    QQmlComponent content(engine, QUrl(QStringLiteral("qrc:/varnel/customer_app/") + file));
    if (content.isError()) {
        qWarning("The customer dialog %s did not load: %s", qPrintable(file), qPrintable(content.errorString()));
        co_return QVariant();
    }
    vexa_kit::ShowDialogOptions options = customerDialogOptions();
    // The top byte is the alpha: 0x99 is 153 of 255, a 60% black. fromRgba() is needed to keep it,
    // since the plain QRgb constructor of QColor makes the colour opaque.
    options.barrierColor = QColor::fromRgba(0x99000000);
    options.name = name;
    co_return co_await vexa_kit::showDialogValue(vexa_kit::dialogBuilderOf(&content, initial), context, std::move(options));
}

} // namespace

// ---- operations ----

void CustomerWorkspaceShell::navigate(const QString& page)
{
    if (const std::optional<CustomerPage> target = parseEnum<CustomerPage>(page); target && controller_)
        controller_->navigate(*target);
}

void CustomerWorkspaceShell::choose(const QString& page)
{
    if (browsing())
        return;
    // Cleared before navigating, so that whatever reads the shell during the page change already
    // sees the request gone.
    if (page == customerPageName(CustomerPage::home))
        startRequested_ = false;
    navigate(page);
}

void CustomerWorkspaceShell::toggleSidebar()
{
    sidebarCollapsed_ = !sidebarCollapsed_;
    notify();
}

void CustomerWorkspaceShell::requestNewApp()
{
    // controller_ is used unchecked below, so newAppOffered() has to be false when there is no
    // controller. The same holds for startOffered() in startFromBase().
    if (!newAppOffered())
        return;
    startRequested_ = true;
    controller_->navigate(CustomerPage::home);
}

void CustomerWorkspaceShell::openProject(const QString& id)
{
    if (controller_)
        controller_->openProject(id);
}

void CustomerWorkspaceShell::shareProject(const QString& id)
{
    if (!controller_)
        return;
    controller_->openProject(id);
    controller_->navigate(CustomerPage::share);
}

void CustomerWorkspaceShell::startFromBase()
{
    if (startOffered())
        detach(controller_->startFromBase(), QStringLiteral("starting an app from the base app"));
}

void CustomerWorkspaceShell::showRemoteView(const QString& view)
{
    if (const std::optional<CustomerRemoteView> shown = parseEnum<CustomerRemoteView>(view); shown && controller_)
        controller_->navigate(*shown == CustomerRemoteView::app ? CustomerPage::fullstack : CustomerPage::apps);
}

void CustomerWorkspaceShell::openBuildProgress()
{
    if (controller_ && controller_->buildProjectId())
        controller_->openProject(*controller_->buildProjectId());
}

void CustomerWorkspaceShell::setBrowseSample(const QString& sample)
{
    browseSample_ = sample;
    notify();
}

void CustomerWorkspaceShell::goBackFromPublishing()
{
    if (breadcrumbGoesBack()) {
        // Called through a copy, because going back may replace or clear publishing_ and would
        // then destroy the function while it runs. breadcrumbGoesBack() has to rule out a missing
        // location and an empty function, as calling an empty std::function throws.
        const std::function<void()> back = publishing_->back;
        back();
    }
}

void CustomerWorkspaceShell::search()
{
    if (browsing()) {
        startLeavingBrowse();
        return;
    }
    if (controller_ && controller_->snapshot())
        detach(showSearch(), QStringLiteral("the command search"));
}

void CustomerWorkspaceShell::help() { detach(showHelp(), QStringLiteral("the help dialog")); }

void CustomerWorkspaceShell::startLeavingBrowse() { detach(leaveBrowse(), QStringLiteral("leaving the guest tour")); }

QCoro::Task<void> CustomerWorkspaceShell::leaveBrowse()
{
    browseSample_ = defaultBrowseSample;
    // Nothing of the shell is touched after the wait, so this coroutine takes no lifetime guard.
    QPointer<CustomerController> controller = controller_;
    if (controller)
        co_await controller->leaveBrowsing();
}

void CustomerWorkspaceShell::openRemote(const QString& id)
{
    // An empty scope means remote apps are not available now, the same test as remoteAvailable().
    if (!remoteScope_)
        return;
    QPointer<CustomerController> controller = controller_;
    CustomerRemoteWorkspace::open(remote_, id, [controller] {
        if (controller)
            controller->navigate(CustomerPage::fullstack);
    });
}

void CustomerWorkspaceShell::runRemote(CustomerRemoteCommand command)
{
    if (!remoteScope_)
        return;
    QPointer<CustomerController> controller = controller_;
    CustomerRemoteWorkspace::run(view_, remote_, command, [controller] {
        if (controller)
            controller->navigate(CustomerPage::fullstack);
    });
}

CustomerRemoteWorkspaceInputs CustomerWorkspaceShell::remoteWorkspaceInputs(CustomerRemoteView view) const
{
    // The shell owns the view: the app view is its full-stack page, the list lives on its apps page.
    QPointer<CustomerController> controller = controller_;
    // A snapshot: remoteAllowed is read once here and does not follow the scope afterwards. The
    // view change is sent to the controller as a page, so the embedded area never switches views
    // by itself through this callback.
    return {.controller = remote_, .remoteAllowed = remoteScope_.has_value(), .previewBuilder = parameters_.previewBuilder,
            .compact = true, .newAppName = std::nullopt, .view = view, .onView = [controller](CustomerRemoteView view) {
                if (controller)
                    controller->navigate(view == CustomerRemoteView::app ? CustomerPage::fullstack : CustomerPage::apps);
            }};
}

void CustomerWorkspaceShell::fillRemoteWorkspace(QQuickItem* area, const QString& view) const
{
    const std::optional<CustomerRemoteView> shown = parseEnum<CustomerRemoteView>(view);
    if (!area || !shown)
        return;
    // Each call adds another workspace, so an area is to be filled once.
    auto* workspace = new CustomerRemoteWorkspace();
    workspace->setObjectName(QStringLiteral("customer.remote.workspace"));
    workspace->setInputs(remoteWorkspaceInputs(*shown));
    // The QObject parent makes the area the owner that deletes the workspace; the parent item
    // below only places it in the scene. The two connections report later size changes, so the
    // current size is set by hand first.
    workspace->setParent(area);
    workspace->setParentItem(area);
    workspace->setSize(area->size());
    connect(area, &QQuickItem::widthChanged, workspace, [workspace, area] { workspace->setWidth(area->width()); });
    connect(area, &QQuickItem::heightChanged, workspace, [workspace, area] { workspace->setHeight(area->height()); });
}

bool CustomerWorkspaceShell::publishingMoved(CustomerPublishingLocation location)
{
    // Each announcement makes the earlier ones stale. If two arrive in one frame and get 4 and 5,
    // the callback holding 4 finds the counter at 5 and returns, and the second alone is stored.
    const quint64 kept = ++publishingGeneration_;
    vexa_kit::FrameScheduler* scheduler = parameters_.frameScheduler;
    if (!scheduler && view_)
        scheduler = vexa_kit::VexaKitServices::of(view_).frameScheduler();
    // The announcement still counts as taken, but its location is dropped.
    if (!scheduler)
        return true;
    // Storing the location after the frame keeps notify() from running inside the page's own
    // announcement. By then the user may have left the page or chosen another app, so everything
    // is checked at that moment.
    scheduler->addPostFrameCallback(this, [this, kept, location = std::move(location)] {
        if (!view_ || kept != publishingGeneration_ || page() != CustomerPage::share || !controller_ || !controller_->project()
            || controller_->project()->id != location.projectId)
            return;
        publishing_ = location;
        notify();
    });
    return true;
}

bool CustomerWorkspaceShell::publishingMoved(const QString& projectId, const QString& page, const QJSValue& back)
{
    // An unknown page name is swallowed without raising the generation, so a location still
    // waiting for its frame is kept.
    const std::optional<CustomerPublishingPage> shown = parseEnum<CustomerPublishingPage>(page);
    if (!shown)
        return true;
    CustomerPublishingLocation location{projectId, *shown, {}};
    if (back.isCallable())
        location.back = [back]() mutable { back.call(); };
    return publishingMoved(std::move(location));
}

void CustomerWorkspaceShell::menuNavigate(const QString& page)
{
    accountMenu_->close();
    navigate(page);
}

void CustomerWorkspaceShell::menuHelp()
{
    accountMenu_->close();
    help();
}

void CustomerWorkspaceShell::menuSignOut()
{
    accountMenu_->close();
    if (view_ && controller_)
        detach(showCustomerAccountDialog(view_, controller_, false), QStringLiteral("the sign-out dialog"));
}

void CustomerWorkspaceShell::menuInvitations()
{
    accountMenu_->close();
    // The code below dereferences the controller and the user id and calls showInvitations, so
    // invitationsOffered() has to be false when one of them is missing.
    if (!invitationsOffered())
        return;
    QPointer<CustomerController> controller = controller_;
    CustomerInvitationsRequest request;
    request.controller = controller_;
    // Both functions ask the controller each time they are called, and answer false and no user
    // once it is gone. userId, by contrast, is fixed at opening, so the inbox can tell that the
    // account has changed.
    request.canAccept = [controller] { return controller && controller->canUseServer() && !controller->browsing(); };
    request.service = parameters_.service;
    request.currentUserId = [controller] { return controller ? controller->signedInUserId() : std::nullopt; };
    request.userId = *controller_->signedInUserId();
    parameters_.showInvitations(view_, request);
}

void CustomerWorkspaceShell::menuUpdates()
{
    accountMenu_->close();
    if (parameters_.showUpdates)
        parameters_.showUpdates(view_);
}

QCoro::Task<void> CustomerWorkspaceShell::showHelp()
{
    const LifetimeGuard guard = lifetime_.guard();
    const QVariant answer = co_await showShellDialog(view_, QStringLiteral("CustomerHelpDialog.qml"), QStringLiteral("customer.help"));
    if (guard.alive())
        helpAnswered(answer);
}

void CustomerWorkspaceShell::helpAnswered(const QVariant& answer)
{
    if (answer.toString() == u"feedback" && controller_)
        controller_->navigate(CustomerPage::feedback);
}

QCoro::Task<void> CustomerWorkspaceShell::showSearch()
{
    // The key repeats while it is held: one search at a time.
    if (searching_)
        co_return;
    searching_ = true;
    // Taken before the wait, since afterwards even reading a member is allowed only if the shell
    // is still alive.
    const LifetimeGuard guard = lifetime_.guard();
    CustomerCommandSearch model(controller_, remoteScope_ ? remote_ : nullptr, page() == CustomerPage::fullstack);
    // The model lives in the coroutine frame, so the QML engine must not take ownership and let
    // its garbage collector delete it.
    QQmlEngine::setObjectOwnership(&model, QQmlEngine::CppOwnership);
    QVariantMap initial;
    initial.insert(QStringLiteral("search"), QVariant::fromValue<QObject*>(&model));
    const QVariant answer = co_await showShellDialog(view_, QStringLiteral("CustomerCommandSearchDialog.qml"), QStringLiteral("customer.search"),
                                                     std::move(initial));
    if (!guard.alive())
        co_return;
    // Cleared before the answer is dispatched, so that a command leading to another search is not
    // turned away.
    searching_ = false;
    searchAnswered(answer);
}

void CustomerWorkspaceShell::searchAnswered(const QVariant& answer)
{
    if (!controller_ || answer.toString().isEmpty())
        return;
    // Remote commands return through openRemote() and runRemote(), which test the scope again, as
    // it may have gone while the dialog was open.
    dispatchCustomerCommand(answer.toString(), *controller_,
                            {.openRemote = [this](const QString& id) { openRemote(id); },
                             .runRemote = [this](CustomerRemoteCommand command) { runRemote(command); }});
}

} // namespace varnel::customer_app
