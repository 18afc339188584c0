/*
 * Turns an administrator's workspace selection into a running app view. The controller's changed
 * signal lands in update(), which compares scope and epoch with the last key and, on a difference,
 * releases what is open and starts the resources stage; when that settles without failure the
 * local stage follows, and its result becomes the context and the view. Each stage is a coroutine
 * that fills an opening object shared with the host, so the host can drop its side at any moment
 * and leave the clean-up to the coroutine. The flags in these objects have no locking, so both
 * sides must run on one thread.
 */
#include "varnel/ide_workspace/desktop_ide_workspace_host.h"

#include "base/async.h"
#include "base/posix_file.h"
#include "project_builder_app/session/builder_session_store.h"
#include "shell_app/history/workspace_history.h"
#include "customer_app/ide_workspace/customer_ide_invitation_inbox.h"
#include "customer_app/workspace_menu/customer_ide_create_workspace.h"
#include "varnel/ide_workspace/ide_workspace_scope_id.h"

#include <QCoroTimer>
#include <QDir>
#include <QQmlEngine>
#include <QTimer>

namespace varnel::app {

using customer_app::CustomerIdeWorkspaceController;
using customer_app::CustomerRole;

// Shared between an opening's coroutine and the host; the coroutine releases what it made when the
// host let go of the opening before it completed.
struct DesktopIdeWorkspaceHost::ResourcesOpening {
    QString scope;
    // Only the host's release() sets this and only the coroutine sets `completed`; whichever side
    // comes second finds both set and disposes the registry.
    bool released = false;
    bool completed = false;
    std::shared_ptr<projects_app::ProjectRegistry> registry;
    // Empty when there is neither a launch folder nor a last folder, which does not count as a
    // failure.
    std::optional<QString> root;
    // The command line's path that was not a folder, when the last folder was looked up in its place.
    std::optional<QString> missingLaunchPath;
    QString agents;
    // A failed opening still settles; the host reads this to choose between the next stage and the
    // failure page.
    std::exception_ptr failure;

    // Before completion the coroutine may still be working with the registry, so this only leaves
    // the flag and the coroutine disposes it when it sees it.
    void release()
    {
        released = true;
        if (completed && registry)
            registry->dispose();
    }
};

// Follows the same released/completed handshake as the resources, with the database as the thing
// to close.
struct DesktopIdeWorkspaceHost::LocalOpening {
    bool released = false;
    bool completed = false;
    std::shared_ptr<DesktopSessionDatabase> database;
    std::exception_ptr failure;

    void release()
    {
        released = true;
        if (completed && database)
            database->close();
    }
};

namespace {

using ResourcesOpening = DesktopIdeWorkspaceHost::ResourcesOpening;
using LocalOpening = DesktopIdeWorkspaceHost::LocalOpening;

// Takes its shared pointers by value: the coroutine's frame then keeps the inputs and the opening
// alive across each co_await, even when the host is destroyed meanwhile.
QCoro::Task<void> openWorkspaceResources(std::shared_ptr<const DesktopIdeWorkspaceHostInputs> inputs,
                                         std::shared_ptr<ResourcesOpening> opening, std::function<void()> settled)
{
    const QString scope = opening->scope;
    try {
        QCoro::Task<std::shared_ptr<projects_app::ProjectRegistry>> loading = inputs->loadRegistry(scope);
        opening->registry = co_await std::move(loading);
    } catch (...) {
        opening->failure = std::current_exception();
    }
    // Stop before the launch folder is claimed: it is yielded only once, so an abandoned opening
    // that took it would leave nothing for the opening that replaced it.
    if (opening->released) {
        opening->completed = true;
        if (opening->registry)
            opening->registry->dispose();
        co_return;
    }
    if (!opening->failure) {
        try {
            const std::optional<QString> launchFolder = inputs->claimLaunchFolder ? inputs->claimLaunchFolder() : std::nullopt;
            if (launchFolder) {
                opening->root = launchFolder;
                // Remembered for this scope because a later opening cannot claim the launch folder
                // again and looks up the last folder instead.
                QCoro::Task<void> remembering = shell_app::rememberWorkspace(*inputs->preferences, launchFolder, scope);
                co_await std::move(remembering);
            } else {
                opening->missingLaunchPath = inputs->claimMissingLaunchPath ? inputs->claimMissingLaunchPath() : std::nullopt;
                QCoro::Task<std::optional<QString>> looking = shell_app::loadLastWorkspace(*inputs->preferences, scope);
                opening->root = co_await std::move(looking);
            }
            // The scope's chats and agent histories live under the support folder, which admits
            // nobody else.
            posix::createPrivateDirectories(QDir::cleanPath(inputs->supportFolder));
            // This only computes the path: scope "a1" gives "ide-workspaces/a1/agent-teams" under
            // the support folder.
            opening->agents = QDir(inputs->supportFolder).filePath(QStringLiteral("ide-workspaces/%1/agent-teams").arg(scope));
        } catch (...) {
            opening->failure = std::current_exception();
        }
        // The registry had loaded but a later step threw. Resetting the pointer after disposal
        // keeps a later release() from disposing it a second time.
        if (opening->failure) {
            opening->registry->dispose();
            opening->registry.reset();
        }
    }
    // Set before the check below, with no co_await in between: a release that came earlier is
    // handled here, and one that comes later sees `completed` and disposes the registry itself.
    opening->completed = true;
    if (opening->released) {
        if (opening->registry)
            opening->registry->dispose();
        co_return;
    }
    settled();
}

// Contains no co_await, so once started it opens the file and checks the rows in one blocking run;
// that is why startLocal() puts it behind a timer.
QCoro::Task<void> openLocalWorkspace(std::shared_ptr<const DesktopIdeWorkspaceHostInputs> inputs, QString scope,
                                     std::shared_ptr<LocalOpening> opening, std::function<void()> settled)
{
    // Released before its turn came: the host may have taken what the inputs point at with it.
    if (opening->released) {
        opening->completed = true;
        co_return;
    }
    try {
        opening->database = inputs->openDatabase(scope);
        // The rows are checked and then dropped. One row that throws fails the whole opening, so
        // the problem shows as the failure page before the app is built on this database.
        for (const Json& row : opening->database->readSessions())
            project_builder_app::BuilderSessionStore::validateRow(row);
    } catch (...) {
        opening->failure = std::current_exception();
        // The throw may have come after a successful open, so the connection is closed here and a
        // retry starts with a new one.
        if (opening->database)
            opening->database->close();
        opening->database.reset();
    }
    opening->completed = true;
    if (opening->released) {
        if (opening->database)
            opening->database->close();
        co_return;
    }
    settled();
}

// Runs a controller call whose answer the views learn from the controller itself.
template <class T>
QCoro::Task<void> ignoreIdeWorkspaceAnswer(QCoro::Task<T> call)
{
    // Only the value is dropped; an exception still passes through to whoever holds this task.
    co_await std::move(call);
}

// Fills in the two openers when they are empty, then freezes the inputs in a shared const object
// that openings can hold after the host is gone.
std::shared_ptr<const DesktopIdeWorkspaceHostInputs> completeHostInputs(DesktopIdeWorkspaceHostInputs inputs)
{
    if (!inputs.loadRegistry) {
        // The lambda captures this pointer by value, not `inputs`, because that parameter is moved
        // from below and ends with this function.
        core::PreferencesStore* preferences = inputs.preferences;
        inputs.loadRegistry = [preferences](QString scope) {
            projects_app::ProjectRegistry::Environment environment{
                .preferences = preferences,
                .lastWorkspace = [preferences](QString scope) { return shell_app::loadLastWorkspace(*preferences, std::move(scope)); },
            };
            return projects_app::ProjectRegistry::load(std::move(scope), std::move(environment));
        };
    }
    if (!inputs.openDatabase) {
        const QString support = inputs.supportFolder;
        inputs.openDatabase = [support](QString scope) { return DesktopSessionDatabase::open(support, scope); };
    }
    return std::make_shared<const DesktopIdeWorkspaceHostInputs>(std::move(inputs));
}

} // namespace

DesktopIdeWorkspaceHost::DesktopIdeWorkspaceHost(DesktopIdeWorkspaceHostInputs inputs, QObject* parent)
    : QObject(parent), inputs_(completeHostInputs(std::move(inputs)))
{
    controller_ = std::make_unique<CustomerIdeWorkspaceController>(inputs_->canUseServer, inputs_->service, inputs_->currentUserId,
                                                                   ideWorkspaceCacheScope(inputs_->apiBase, inputs_->userId),
                                                                   inputs_->userId, inputs_->preferences);
    // Connected before initialize() so that a change signalled while it starts is not missed; the
    // update() at the end covers the case where none was signalled.
    connect(controller_.get(), &CustomerIdeWorkspaceController::changed, this, &DesktopIdeWorkspaceHost::update);
    offline_ = inputs_->offline && inputs_->offline();
    detach(controller_->initialize(offline_), QStringLiteral("loading the team workspaces"));
    update();
}

DesktopIdeWorkspaceHost::~DesktopIdeWorkspaceHost()
{
    // Comes first so that nothing the controller signals during the teardown can re-enter update()
    // and start a new opening. The view is then deleted before the controller it was given is
    // disposed.
    disconnect(controller_.get(), nullptr, this, nullptr);
    releaseAll();
    controller_->dispose();
}

// An unset callback counts as a server that cannot be used.
bool DesktopIdeWorkspaceHost::serverUsable() const { return inputs_->canUseServer && inputs_->canUseServer(); }

bool DesktopIdeWorkspaceHost::customerSelected() const
{
    // False without a selection. For such a role update() opens nothing, so the page stays on the
    // choice.
    return controller_->selected() && controller_->selected()->role != CustomerRole::admin;
}

QString DesktopIdeWorkspaceHost::noticeText() const
{
    if (serverUsable())
        return {};
    const std::optional<QString> message = inputs_->connectionMessage ? inputs_->connectionMessage() : std::nullopt;
    return message.value_or(noConnectionText);
}

QVariantList DesktopIdeWorkspaceHost::workspaceRows() const
{
    QVariantList rows;
    // A list that has not loaded and a loaded list without entries both give no rows; listEmpty()
    // tells them apart.
    if (!controller_->workspaces())
        return rows;
    for (const customer_app::CustomerIdeWorkspace& workspace : controller_->workspaces()->workspaces) {
        const QString role = workspace.role == CustomerRole::admin ? QStringLiteral("Admin") : QStringLiteral("고객");
        rows.append(QVariantMap{{QStringLiteral("id"), workspace.id}, {QStringLiteral("label"), workspace.name + QStringLiteral(" · ") + role}});
    }
    return rows;
}

void DesktopIdeWorkspaceHost::selectWorkspace(const QString& id)
{
    // Nothing is opened from here: the new selection comes back through the controller's changed
    // signal and update().
    detach(ignoreIdeWorkspaceAnswer(controller_->selectWorkspace(id)), QStringLiteral("switching the team workspace"));
}

void DesktopIdeWorkspaceHost::refresh() { detach(controller_->refresh(), QStringLiteral("refreshing the team workspaces")); }

void DesktopIdeWorkspaceHost::showCreate(QQuickItem* context)
{
    detach(customer_app::showCreateIdeWorkspace(context, controller_.get()), QStringLiteral("creating a team workspace"));
}

void DesktopIdeWorkspaceHost::offlineMaybeChanged()
{
    const bool now = inputs_->offline && inputs_->offline();
    // Only the step from offline to online refreshes: true to false does, while false to false and
    // true to true do not.
    const bool cameOnline = offline_ && !now;
    offline_ = now;
    if (cameOnline)
        refresh();
}

void DesktopIdeWorkspaceHost::signOut()
{
    if (inputs_->signOut)
        inputs_->signOut();
}

void DesktopIdeWorkspaceHost::showInvitations(QQmlComponent* content, QQuickItem* context)
{
    if (!serverUsable())
        return;
    detach(customer_app::showCustomerIdeInvitations(content, context, controller_.get()),
           QStringLiteral("showing the received invitations"));
}

void DesktopIdeWorkspaceHost::update()
{
    const std::optional<customer_app::CustomerIdeWorkspace>& selected = controller_->selected();
    if (controller_->ready() && selected && selected->role == CustomerRole::admin) {
        const QString scope = ideWorkspaceScope(inputs_->apiBase, inputs_->userId, selected->id);
        // The epoch makes a new key even for the same workspace: "s:3" becoming "s:4" closes and
        // reopens scope "s", while a change that leaves both alone, such as the busy state, keeps
        // the app running.
        const QString key = scope + u':' + QString::number(controller_->epoch());
        if (key != key_) {
            releaseAll();
            key_ = key;
            scope_ = scope;
            startResources();
        }
    } else if (!key_.isEmpty()) {
        // Clearing the key as well lets the same workspace open again when it is selected later
        // with an unchanged epoch.
        releaseAll();
        key_.clear();
        setPage(Page::choice);
    }
    // Emitted even when the page stays, because busy, errorText and workspaceRows are read
    // straight from the controller.
    emit changed();
}

// Callers must have released the previous opening: overwriting the pointer alone would leave its
// registry undisposed.
void DesktopIdeWorkspaceHost::startResources()
{
    resources_ = std::make_shared<ResourcesOpening>();
    resources_->scope = scope_;
    // Set before the coroutine starts, since it may settle within the detach() call and move the
    // page on.
    setPage(Page::openingResources);
    const LifetimeGuard guard = lifetime_.guard();
    std::weak_ptr<ResourcesOpening> mine = resources_;
    // The guard is asked before `this` is touched, and the weak pointer keeps the callback from
    // extending the opening's life.
    std::function<void()> settled = [this, guard, mine] {
        if (guard.alive())
            resourcesSettled(mine.lock());
    };
    detach(openWorkspaceResources(inputs_, resources_, std::move(settled)), QStringLiteral("opening a workspace's resources"));
}

void DesktopIdeWorkspaceHost::resourcesSettled(const std::shared_ptr<ResourcesOpening>& opening)
{
    // A result that is no longer the current opening must not move the page.
    if (!opening || opening != resources_)
        return;
    if (opening->failure) {
        setPage(Page::resourcesFailed);
        return;
    }
    // Stored before startLocal(), whose page change signals it to the views. It survives later
    // openings until it is dismissed or replaced.
    if (opening->missingLaunchPath)
        launchNotice_ = launchNoticeOf(*opening->missingLaunchPath, opening->root);
    startLocal();
}

QString DesktopIdeWorkspaceHost::launchNoticeOf(const QString& missing, const std::optional<QString>& opened)
{
    // The two-argument arg() substitutes in one pass, so a "%2" inside the missing path is left as
    // text.
    if (opened)
        return QStringLiteral("“%1” 에 폴더가 없어 마지막으로 연 “%2” 폴더를 열었어요.").arg(missing, *opened);
    return QStringLiteral("“%1” 에 폴더가 없고 마지막으로 연 폴더도 없어 폴더를 열지 않았어요. 프로젝트 추가로 열 폴더를 고를 수 있어요.")
        .arg(missing);
}

void DesktopIdeWorkspaceHost::dismissLaunchNotice()
{
    if (launchNotice_.isEmpty())
        return;
    launchNotice_.clear();
    emit changed();
}

void DesktopIdeWorkspaceHost::startLocal()
{
    local_ = std::make_shared<LocalOpening>();
    setPage(Page::openingLocal);
    const LifetimeGuard guard = lifetime_.guard();
    std::weak_ptr<LocalOpening> mine = local_;
    std::function<void()> settled = [this, guard, mine] {
        if (guard.alive())
            localSettled(mine.lock());
    };
    // The waiting page gets its turn before the synchronous open. The turn belongs to the host, so a
    // host gone before it leaves no opening waiting for a turn that may never come.
    QTimer::singleShot(0, this, [inputs = inputs_, scope = scope_, opening = local_, settled = std::move(settled)] {
        // By this turn another selection may have released the opening; the coroutine's first
        // check then ends it before any file is opened.
        detach(openLocalWorkspace(inputs, scope, opening, settled), QStringLiteral("opening a workspace's local sessions"));
    });
}

void DesktopIdeWorkspaceHost::localSettled(const std::shared_ptr<LocalOpening>& opening)
{
    if (!opening || opening != local_)
        return;
    if (opening->failure) {
        setPage(Page::localFailed);
        return;
    }
    // `resources_` is set here: releaseAll() resets it together with `local_`, and the pointer
    // check above would then have returned.
    context_ = DesktopIdeWorkspaceContext{.scope = scope_,
                                          .projects = resources_->registry,
                                          .root = resources_->root,
                                          .database = opening->database,
                                          .agentTeams = resources_->agents};
    // Without a builder, or when it returns null, the page still becomes `app` and appView() is
    // null.
    if (inputs_->appBuilder) {
        appView_ = inputs_->appBuilder(*context_, controller_.get());
        // The host view places it but must not take it: it is deleted with its opening.
        if (appView_)
            QQmlEngine::setObjectOwnership(appView_.data(), QQmlEngine::CppOwnership);
    }
    // Comes last so that views told of the `app` page find the context and the view in place.
    setPage(Page::app);
}

void DesktopIdeWorkspaceHost::retryResources()
{
    if (page_ != Page::resourcesFailed)
        return;
    // The key and scope stay as they are, so the retry opens the same scope.
    releaseAll();
    startResources();
}

void DesktopIdeWorkspaceHost::retryLocal()
{
    if (page_ != Page::localFailed)
        return;
    // Keeps `resources_`: the registry and root that already loaded are used again, and only the
    // database is opened anew.
    releaseLocal();
    startLocal();
}

void DesktopIdeWorkspaceHost::releaseLocal()
{
    // The view goes first and at once, not through deleteLater(), because it was built on the
    // database closed below. The QPointer is null when something else has already deleted it.
    if (appView_)
        delete appView_.data();
    context_.reset();
    if (local_)
        local_->release();
    local_.reset();
}

void DesktopIdeWorkspaceHost::releaseAll()
{
    // The reverse of the opening order: the view was built on the registry too, so it must be gone
    // before that is disposed.
    releaseLocal();
    if (resources_)
        resources_->release();
    resources_.reset();
}

void DesktopIdeWorkspaceHost::setPage(Page page)
{
    if (page_ == page)
        return;
    page_ = page;
    emit changed();
}

} // namespace varnel::app
