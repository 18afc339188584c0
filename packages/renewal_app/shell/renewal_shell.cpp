/*
 * Connects the window's state, held in view_, to the QML frame and its models. setParameters()
 * creates view_ on its first call and updates it afterwards; each change of the view then places
 * the pages, syncs the models and emits changed(). QML hands in the slots one by one, and each
 * slot setter runs the placement again, so slots and parameters may arrive in either order.
 * Actions travel the other way, from the models and the invokable methods into view_, and have no
 * effect on it before it exists.
 */
#include "renewal_app/shell/renewal_shell.h"

#include "base/async.h"
#include "projects_app/registry/project_paths.h"
#include "renewal_app/projects/renewal_project_rename_model.h"
#include "renewal_app/sessions/renewal_session_rules.h"
#include "renewal_app/task/renewal_task_scope.h"
#include "vexa_kit/popover/popover_controller.h"

#include <QQmlEngine>

namespace varnel::renewal_app {

namespace {

// Keeps `item` the size of `slot`; the connections end with the item or by hand, or, for the title bar's views, at their own size in its middle.
QList<QMetaObject::Connection> fit(QQuickItem* item, QQuickItem* slot, bool fill)
{
    QList<QMetaObject::Connection> connections;
    // A missing item or slot gives an empty list, so callers can pass the result of an optional
    // builder without checking it.
    if (!item || !slot)
        return connections;
    item->setParentItem(slot);
    const auto apply = [item, slot, fill] {
        if (fill) {
            item->setPosition({0, 0});
            item->setSize(slot->size());
            return;
        }
        // An item without an implicit height takes the slot's. With an implicit height of 20 in a
        // slot of 32 it sits at y = (32 - 20) / 2 = 6.
        const double height = item->implicitHeight() > 0 ? item->implicitHeight() : slot->height();
        item->setSize({item->implicitWidth(), height});
        item->setPosition({0, (slot->height() - height) / 2});
    };
    apply();
    connections << QObject::connect(slot, &QQuickItem::widthChanged, item, apply)
                << QObject::connect(slot, &QQuickItem::heightChanged, item, apply)
                << QObject::connect(item, &QQuickItem::implicitWidthChanged, item, apply)
                << QObject::connect(item, &QQuickItem::implicitHeightChanged, item, apply);
    return connections;
}

// Detaching takes the item off the screen at once, while deleteLater() puts off its destruction
// until control returns to the event loop. The pointer is cleared so that the caller can store a
// replacement straight away.
void drop(QPointer<QQuickItem>& item)
{
    if (item) {
        item->setParentItem(nullptr);
        item->deleteLater();
    }
    item = nullptr;
}

// An empty query matches every text; otherwise the query may occur anywhere in it, in either case.
bool matches(const QString& text, const QString& query) { return query.isEmpty() || text.contains(query, Qt::CaseInsensitive); }

} // namespace

RenewalShell::RenewalShell(QQuickItem* parent)
    : QQuickItem(parent),
      accountMenu_(new vexa_kit::PopoverController(this)),
      projectsTable_(new RenewalProjectsTableModel(this)),
      boardContent_(new RenewalBoardContentModel(this)),
      cardOrder_(new RenewalCardOrder(this)),
      sessionBoard_(new RenewalSessionBoardModel(this)),
      taskPanel_(new RenewalTaskPanelModel(this)),
      commandResults_(new RenewalCommandResultsModel(this))
{
    setObjectName(QStringLiteral("varnel.renewal.shell"));
    sessionBoard_->setSource(boardContent_);
    sessionBoard_->setCardOrder(cardOrder_);
    // No parameters have arrived at this point, so the callbacks set up here must look view_ up
    // when they run instead of capturing it.
    connectModels();
}

void RenewalShell::connectModels()
{
    const QPointer<RenewalShell> self(this);
    // Wraps an action so that it gets the view of the moment it runs, followed by the caller's
    // arguments. It does nothing when the shell is gone or has no view yet.
    const auto withView = [self](auto action) {
        return [self, action](auto... arguments) {
            if (self && self->view_)
                action(*self->view_, arguments...);
        };
    };
    projectsTable_->setActions({
        .onOpen = withView([](RenewalShellView& view, QString path) { view.selectProject(path); }),
        .onLaunch = [self](QString path) {
            if (self)
                self->launchProject(path);
        },
        .onDetail = withView([](RenewalShellView& view, QString path) { view.showDetail(path); }),
        .onRename = [self](projects_app::ProjectEntry entry) -> QCoro::Task<void> {
            if (self)
                return self->renameProjectEntry(std::move(entry));
            // The outer lambda is no coroutine, so it has to return a task even when there is
            // nothing to do; this one finishes without waiting. Its lambda captures nothing, so
            // the temporary may go away before the task does.
            return []() -> QCoro::Task<void> { co_return; }();
        },
        .onRemove = withView([](RenewalShellView& view, QString path) {
            if (view.parameters().removeProject)
                view.parameters().removeProject(path);
        }),
    });
    const auto open = withView([](RenewalShellView& view, const RenewalSession& session) { view.open(session); });
    boardContent_->setOnOpen(open);
    taskPanel_->setOnOpen(open);
    connect(boardContent_, &RenewalBoardContentModel::queryEdited, this, [this](const QString& text) { setQuery(text); });
    const auto goTo = [withView](RenewalDestination destination) {
        return withView([destination](RenewalShellView& view) { view.go(destination); });
    };
    RenewalCommandActions commands;
    commands.onSelectProject = withView([](RenewalShellView& view, QString path) { view.selectProject(path); });
    commands.onOpenSession = withView([](RenewalShellView& view, RenewalSession session) { view.open(session); });
    commands.onHome = goTo(RenewalDestination::home);
    commands.onSettings = withView([](RenewalShellView& view) { view.accountSettings(); });
    // The search lives in the workbench, so the window goes there first.
    commands.onWorkspaceSearch = withView([](RenewalShellView& view) {
        view.go(RenewalDestination::workbench);
        if (view.parameters().onWorkspaceSearch)
            view.parameters().onWorkspaceSearch();
    });
    commands.onDeploy = goTo(RenewalDestination::deploy);
    commands.onStoreScreenshots = goTo(RenewalDestination::storeScreenshots);
    // Opens the right panel at any width, also where the title bar offers no panel toggle.
    commands.onResources = withView([](RenewalShellView& view) {
        if (!view.tasksOpen())
            view.toggleTasks();
    });
    // Kept as the full set, because syncModels() derives from it the variant without workspace
    // search each time the root disappears.
    commandActions_ = std::move(commands);
    // The dialog closes itself (a choice, its close gesture); the window's flag follows.
    connect(commandResults_, &RenewalCommandResultsModel::openChanged, this, [this] {
        // The searchOpen() check ends the round trip: when syncModels() closed the dialog, the
        // view's flag is already false and there is nothing left to close.
        if (!commandResults_->open() && view_ && view_->searchOpen())
            view_->closeSearch();
    });
}

// Pushes the view's state into the models, after new parameters as well as after a change of the
// view. The synced copies remember what was last handed over, so that a change of destination, for
// example, does not rebuild the rows.
void RenewalShell::syncModels()
{
    if (!view_)
        return;
    const RenewalShellParameters& p = view_->parameters();
    // Lists are handed over only when they differ: each hand-over rebuilds the rows of the views.
    if (p.projects != syncedProjects_) {
        syncedProjects_ = p.projects;
        projectsTable_->setProjects(p.projects);
    }
    projectsTable_->setQuery(view_->query());
    projectsTable_->setSelectedPath(p.workspaceRoot);
    if (p.sessions != syncedSessions_) {
        syncedSessions_ = p.sessions;
        boardContent_->setSessions(p.sessions);
        taskPanel_->setSessions(p.sessions);
        commandResults_->setSessions(p.sessions);
    }
    // An absent root and an empty one count the same: no project is open in the workbench.
    const bool withRoot = p.workspaceRoot && !p.workspaceRoot->isEmpty();
    // Only gaining or losing a root replaces the actions. A switch from one root to another needs
    // nothing here, since the callbacks read view_ when they run.
    if (commandsWithRoot_ != withRoot) {
        commandsWithRoot_ = withRoot;
        RenewalCommandActions actions = commandActions_;
        if (!withRoot)
            actions.onWorkspaceSearch = nullptr;
        commandResults_->setActions(std::move(actions));
    }
    commandResults_->setProjects(p.projects);
    commandResults_->setOpen(view_->searchOpen());
    boardContent_->setQuery(view_->query());
    boardContent_->setListBoard(view_->listBoard());
    taskPanel_->setSelectedId(view_->selectedSession().value_or(QString()));
    syncProjectDetail();
}

// Keeps one detail model for the project being shown. The same path updates the model in place,
// another path replaces it, and no project removes it. Going from project A to B makes `fresh`
// true: the old model is dropped, a new one gets its actions, project and sessions, and only then
// is the change announced.
void RenewalShell::syncProjectDetail()
{
    const std::optional<projects_app::ProjectEntry> project = view_ ? view_->detailProject() : std::nullopt;
    const bool fresh = project && (!projectDetail_ || projectDetail_->path() != project->path);
    if (projectDetail_ && (!project || fresh)) {
        // Deletion is deferred because this can run inside one of the model's own actions, such as
        // the back action, which changes the destination and may lead back here.
        projectDetail_->deleteLater();
        projectDetail_ = nullptr;
        // Announced here only when the detail closes. On a replacement the signal waits for the
        // end of the method, so that its readers find a filled model.
        if (!project)
            emit projectDetailChanged();
    }
    if (!project) {
        detailSessions_.clear();
        return;
    }
    if (fresh) {
        projectDetail_ = new RenewalProjectDetailModel(this);
        projectDetail_->setActions(detailActions(project->path));
    }
    if (fresh || projectDetail_->project() != *project)
        projectDetail_->setProject(*project);
    // Both sides go through the same normalization, so spellings of a path that it makes equal
    // count as one project.
    const QString normalized = projects_app::normalizeProjectPath(project->path);
    QList<RenewalSession> sessions;
    for (const RenewalSession& session : view_->parameters().sessions)
        if (projects_app::normalizeProjectPath(session.projectPath) == normalized)
            sessions << session;
    // A fresh model gets its sessions even when they equal the remembered list, because that list
    // was handed to its predecessor.
    if (fresh || sessions != detailSessions_)
        projectDetail_->setSessions(sessions);
    detailSessions_ = sessions;
    if (fresh)
        emit projectDetailChanged();
}

// Builds the callbacks for one detail model. The path is captured, so opening, launching, removing
// and previewing act on the project the model was made for, even if the view has moved on by the
// time they run.
RenewalProjectDetailActions RenewalShell::detailActions(const QString& path)
{
    const QPointer<RenewalShell> self(this);
    const auto withView = [self](auto action) {
        return [self, action](auto... arguments) {
            if (self && self->view_)
                action(*self->view_, arguments...);
        };
    };
    const auto goTo = [withView](RenewalDestination destination) {
        return withView([destination](RenewalShellView& view) { view.go(destination); });
    };
    return {
        .onBack = goTo(RenewalDestination::apps),
        .onOpenCode = withView([path](RenewalShellView& view) { view.selectProject(path); }),
        .onNewWorktree =
            [self, path] {
                if (self)
                    self->launchProject(path);
            },
        .onOpenSession = withView([](RenewalShellView& view, const RenewalSession& session) { view.open(session); }),
        .onShowBoard = goTo(RenewalDestination::board),
        .onRename =
            [self, path] {
                // Reads the entry again instead of capturing it, so the dialog starts from the
                // project's current name. When the view shows another project by now, the rename
                // is skipped.
                const auto project = self && self->view_ ? self->view_->detailProject() : std::nullopt;
                if (project && project->path == path)
                    detach(self->renameProjectEntry(*project), QStringLiteral("renaming a project"));
            },
        .onRemove = withView([path](RenewalShellView& view) {
            if (view.parameters().removeProject)
                view.parameters().removeProject(path);
        }),
        // The view checks on its answer that this detail is still the one shown.
        .onPreview = [self, path]() -> QCoro::Task<void> {
            if (self && self->view_)
                return self->view_->preview(path);
            return []() -> QCoro::Task<void> { co_return; }();
        },
        .onShowRun = goTo(RenewalDestination::deploy),
        .onDeploy = {},
    };
}

// The entry is taken by value so that it lives in the coroutine's frame; a reference could dangle
// once the caller has gone on while the dialog is still open.
QCoro::Task<void> RenewalShell::renameProjectEntry(projects_app::ProjectEntry entry)
{
    if (!view_ || !view_->parameters().renameProject)
        co_return;
    // Copied: the dialog may outlive this build of the parameters.
    const auto save = view_->parameters().renameProject;
    // Taken before the entry is moved into the dialog, because the save callback still needs the
    // path afterwards.
    const QString path = entry.path;
    co_await showProjectRenameDialog(this, std::move(entry), [save, path](QString name) { return save(path, std::move(name)); });
}

// Common path of the builders below: it makes a view for the project in detail and puts it into
// the slot. The result is null when the slot, the project or the builder is missing, or when the
// builder itself returns null, so the QML side has to expect that.
QQuickItem* RenewalShell::buildScreenView(QQuickItem* slot,
                                          const std::function<QQuickItem*(const projects_app::ProjectEntry&, QQuickItem*)>& build)
{
    const std::optional<projects_app::ProjectEntry> project = view_ ? view_->detailProject() : std::nullopt;
    if (!slot || !project || !build)
        return nullptr;
    QQuickItem* item = build(*project, slot);
    if (!item)
        return nullptr;
    // Handed to QML, which would otherwise take it over; the slot keeps it instead.
    item->setParent(slot);
    item->setParentItem(slot);
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    return item;
}

QQuickItem* RenewalShell::buildScreenGallery(QQuickItem* slot)
{
    return buildScreenView(slot, view_ ? view_->parameters().screenGalleryBuilder : nullptr);
}

QQuickItem* RenewalShell::buildScreenPreview(QQuickItem* slot)
{
    return buildScreenView(slot, view_ ? view_->parameters().screenPreviewBuilder : nullptr);
}

QQuickItem* RenewalShell::buildEnvironmentPage(QQuickItem* slot)
{
    return buildScreenView(slot, view_ ? view_->parameters().environmentPageBuilder : nullptr);
}

QQuickItem* RenewalShell::buildDeploymentPanel(QQuickItem* slot)
{
    return buildScreenView(slot, view_ ? view_->parameters().deploymentPanelBuilder : nullptr);
}

QQuickItem* RenewalShell::buildDeploymentCards(QQuickItem* slot)
{
    return buildScreenView(slot, view_ ? view_->parameters().deploymentCardsBuilder : nullptr);
}

RenewalShell::~RenewalShell()
{
    // The workbench and a task's view belong to others: they leave with the frame, undeleted.
    if (mountedWorkbench_)
        mountedWorkbench_->setParentItem(nullptr);
    if (taskItem_)
        taskItem_->setParentItem(nullptr);
}

void RenewalShell::setParameters(RenewalShellParameters parameters)
{
    if (!view_) {
        view_ = new RenewalShellView(std::move(parameters), this);
        // Looked up before the handler below is connected, so a change signal this may cause does
        // not start a placement ahead of the first full build.
        findTaskController();
        // A change of the view moves pages and updates models but leaves the title bar's views
        // alone; those depend only on the parameters and the slots, and are rebuilt where either
        // is set.
        connect(view_, &RenewalShellView::changed, this, [this] {
            placeContent();
            syncModels();
            emit changed();
        });
    } else {
        view_->setParameters(std::move(parameters));
    }
    // The frame may have been placed under the task host since the last build.
    findTaskController();
    rebuildBuiltViews();
    placeContent();
    syncModels();
    emit changed();
}

void RenewalShell::itemChange(ItemChange change, const ItemChangeData& data)
{
    QQuickItem::itemChange(change, data);
    // The controller is looked up from the parent item, so a new parent or a new scene can change
    // the answer.
    if (change == ItemParentHasChanged || change == ItemSceneChange)
        findTaskController();
}

void RenewalShell::findTaskController()
{
    if (view_)
        view_->setTaskController(RenewalTaskScope::maybeOf(parentItem()));
}

QString RenewalShell::destinationName() const { return view_ ? enumName(view_->destination()) : QStringLiteral("home"); }

QString RenewalShell::destinationLabel() const { return view_ ? label(view_->destination()) : QString(); }

int RenewalShell::shownSlot() const { return view_ ? int(view_->shownSlot()) : 1; }

QString RenewalShell::businessName() const { return view_ ? view_->parameters().businessName.value_or(QString()) : QString(); }

// Reported only for the usage destination, when the parameters bring no usage page. placeContent()
// has nothing to build in that case and leaves the page slot empty.
bool RenewalShell::serviceUnavailable() const
{
    return view_ && view_->destination() == RenewalDestination::usage && !view_->parameters().usagePage;
}

QVariantList RenewalShell::sidebarEntries() const
{
    QVariantList entries;
    if (!view_)
        return entries;
    const RenewalDestination current = view_->destination();
    const int attention = view_->attentionCount();
    for (RenewalDestination value : renewalSidebarDestinations()) {
        // The new-app page counts as part of the apps entry, which therefore stays selected while
        // that page is shown.
        const bool selected = value == current || (value == RenewalDestination::apps && current == RenewalDestination::newApp);
        // Only the board's entry carries the attention count; the others report 0.
        entries << QVariantMap{{QStringLiteral("value"), enumName(value)},
                               {QStringLiteral("label"), label(value)},
                               {QStringLiteral("glyph"), int(glyph(value))},
                               {QStringLiteral("heading"), renewalSidebarHeading(value)},
                               {QStringLiteral("selected"), selected},
                               {QStringLiteral("count"), value == RenewalDestination::board && attention >= 1 ? attention : 0}};
    }
    return entries;
}

// Lists the sessions of column 0. `index` is the position in the full session list, not in this
// one, because openSession() expects it that way: columns 1, 0, 2, 0 give the indexes 1 and 3.
QVariantList RenewalShell::attentionSessions() const
{
    QVariantList rows;
    if (!view_)
        return rows;
    const QList<RenewalSession>& sessions = view_->parameters().sessions;
    for (int i = 0; i < sessions.size(); ++i) {
        const RenewalSession& s = sessions.at(i);
        if (sessionColumn(s.status) != 0)
            continue;
        rows << QVariantMap{{QStringLiteral("index"), i},
                            {QStringLiteral("id"), s.id},
                            {QStringLiteral("title"), s.title},
                            {QStringLiteral("status"), s.status},
                            {QStringLiteral("projectName"), s.projectName},
                            {QStringLiteral("agent"), s.agent.value_or(QString())},
                            {QStringLiteral("color"), renewalStatusColor(s.status)}};
    }
    return rows;
}

QVariantList RenewalShell::recentProjects() const
{
    QVariantList rows;
    if (!view_)
        return rows;
    // Takes the first five entries, or fewer when there are not that many. Nothing is sorted here,
    // so the order is the one in which the parameters list the projects.
    for (const projects_app::ProjectEntry& entry : view_->parameters().projects.mid(0, 5))
        rows << QVariantMap{{QStringLiteral("name"), entry.name}, {QStringLiteral("path"), entry.path}};
    return rows;
}

// A project is kept when the query occurs in its name or its path. Without a root no row is
// selected, as hasRoot() is tested before the paths are compared.
QVariantList RenewalShell::projectRows() const
{
    QVariantList rows;
    if (!view_)
        return rows;
    const QString root = rootPath();
    for (const projects_app::ProjectEntry& entry : view_->parameters().projects)
        if (matches(entry.name, view_->query()) || matches(entry.path, view_->query()))
            rows << QVariantMap{{QStringLiteral("name"), entry.name},
                                {QStringLiteral("path"), entry.path},
                                {QStringLiteral("selected"), hasRoot() && projects_app::isSameProjectPath(entry.path, root)}};
    return rows;
}

QVariantList RenewalShell::sessionRows() const
{
    QVariantList rows;
    if (!view_)
        return rows;
    const QList<RenewalSession>& sessions = view_->parameters().sessions;
    for (int i = 0; i < sessions.size(); ++i) {
        const RenewalSession& s = sessions.at(i);
        // Skipping a row does not shift the numbering: `index` still counts the sessions left out,
        // so it can be given to openSession() unchanged.
        if (!matches(s.title, view_->query()) && !matches(s.projectName, view_->query()))
            continue;
        rows << QVariantMap{{QStringLiteral("index"), i},
                            {QStringLiteral("title"), s.title},
                            {QStringLiteral("status"), s.status},
                            {QStringLiteral("projectName"), s.projectName},
                            {QStringLiteral("column"), sessionColumn(s.status)},
                            {QStringLiteral("color"), renewalStatusColor(s.status)}};
    }
    return rows;
}

QString RenewalShell::detailName() const
{
    const auto project = view_ ? view_->detailProject() : std::nullopt;
    return project ? project->name : QString();
}

QString RenewalShell::detailPath() const
{
    const auto project = view_ ? view_->detailProject() : std::nullopt;
    return project ? project->path : QString();
}

// Colours are written 0xAARRGGBB. The shadow's alpha of 0x80 is 128 of 255, about half opaque;
// apart from it and `transparent`, the entries are fully opaque.
QVariantMap RenewalShell::look()
{
    const auto c = [](QRgb rgba) { return QVariant(QColor::fromRgba(rgba)); };
    return {
        {QStringLiteral("background"), c(0xFF0D1013)},
        {QStringLiteral("bar"), c(0xFF14171B)},
        {QStringLiteral("barBorder"), c(0xFF3C4249)},
        {QStringLiteral("border"), c(0xFF31353C)},
        {QStringLiteral("text"), c(0xFFF4F5F6)},
        {QStringLiteral("muted"), c(0xFFB1B5BA)},
        {QStringLiteral("faint"), c(0xFF90959B)},
        {QStringLiteral("panel"), c(0xFF14171B)},
        {QStringLiteral("menuFill"), c(0xFF272B31)},
        {QStringLiteral("shadow"), c(0x80000000)},
        {QStringLiteral("avatarFill"), c(0xFF2B3E6F)},
        {QStringLiteral("avatarText"), c(0xFFF1F5FE)},
        {QStringLiteral("adminFill"), c(0xFF1B2A44)},
        {QStringLiteral("adminText"), c(0xFF4395F5)},
        {QStringLiteral("destructive"), c(0xFFF04452)},
        {QStringLiteral("transparent"), c(0x00000000)},
    };
}

double RenewalShell::noticeHeight() const { return noticeItem_ ? noticeItem_->implicitHeight() : 0; }

void RenewalShell::go(const QString& destination)
{
    // A name that does not parse as a destination is ignored, and the window stays where it is.
    if (const auto value = parseEnum<RenewalDestination>(destination); value && view_)
        view_->go(*value);
}

void RenewalShell::accountSettings()
{
    if (view_)
        view_->accountSettings();
}

void RenewalShell::returnFromAccount()
{
    if (view_)
        view_->returnFromAccount();
}

void RenewalShell::openSearch()
{
    if (view_)
        view_->openSearch();
}

void RenewalShell::closeSearch()
{
    if (view_)
        view_->closeSearch();
}

void RenewalShell::toggleSidebar()
{
    if (view_)
        view_->toggleSidebar();
}

void RenewalShell::toggleTasks()
{
    if (view_)
        view_->toggleTasks();
}

// There is one query for the whole window: syncModels() hands it to the projects table and the
// board, and projectRows() and sessionRows() filter by it too.
void RenewalShell::setQuery(const QString& query)
{
    if (view_)
        view_->setQuery(query);
}

void RenewalShell::flipListBoard()
{
    if (view_)
        view_->setListBoard(!view_->listBoard());
}

void RenewalShell::selectProject(const QString& path)
{
    if (view_)
        view_->selectProject(path);
}

void RenewalShell::launchProject(const QString& path)
{
    // The buttons that start a launch do not wait for it; a failure is logged by the task.
    if (view_)
        detach(view_->launchProject(path), QStringLiteral("launching a project into the agent team"));
}

void RenewalShell::showDetail(const QString& path)
{
    if (view_)
        view_->showDetail(path);
}

void RenewalShell::openSession(int index)
{
    // The index comes from rows built earlier, and the list may have become shorter since then,
    // hence the range check.
    if (view_ && index >= 0 && index < view_->parameters().sessions.size())
        view_->open(view_->parameters().sessions.at(index));
}

void RenewalShell::openWorktree(const QString& path)
{
    if (view_)
        view_->openWorktree(path);
}

void RenewalShell::agentSettings()
{
    if (view_)
        view_->agentSettings();
}

void RenewalShell::addProject()
{
    if (view_)
        detach(view_->addProject(), QStringLiteral("adding a project"));
}

void RenewalShell::newApp()
{
    if (view_)
        view_->newApp();
}

void RenewalShell::newSession()
{
    if (view_ && view_->parameters().newSession)
        view_->parameters().newSession();
}

void RenewalShell::closeAccountMenuThen(const std::function<void(const RenewalShellParameters&)>& action)
{
    // A menu that is already closed would send no signal to wait for, so the action runs at once.
    if (!accountMenu_->isOpen()) {
        if (view_)
            action(view_->parameters());
        return;
    }
    // The menu leaves after its closing transition; the entry acts once it reports closed, so what
    // the entry opens is never covered or dismissed by the leaving menu.
    const QPointer<RenewalShell> self(this);
    // The handler has to disconnect itself, but its connection exists only after connect() has
    // returned. The shared holder is captured first and filled afterwards, so the handler finds
    // the connection in it.
    const auto waiting = std::make_shared<QMetaObject::Connection>();
    *waiting = connect(accountMenu_, &vexa_kit::PopoverController::openChanged, this, [self, waiting, action] {
        // The signal reports openings as well, so the handler keeps waiting until the menu is
        // really closed.
        if (!self || self->accountMenu_->isOpen())
            return;
        // Makes the handler run its action once; otherwise each later closing of the menu would
        // repeat it.
        disconnect(*waiting);
        if (self->view_)
            action(self->view_->parameters());
    });
    // Called after connecting, so that a menu which reports closed immediately is not missed.
    accountMenu_->close();
}

void RenewalShell::menuAccountSettings()
{
    // view_ needs no check in here, because closeAccountMenuThen() runs the action only while a
    // view exists.
    closeAccountMenuThen([this](const RenewalShellParameters&) { view_->accountSettings(); });
}

void RenewalShell::menuMembers()
{
    closeAccountMenuThen([this](const RenewalShellParameters&) { view_->go(RenewalDestination::members); });
}

void RenewalShell::menuShortcuts()
{
    closeAccountMenuThen([](const RenewalShellParameters& p) {
        if (p.onShowShortcuts)
            p.onShowShortcuts();
    });
}

void RenewalShell::menuSignOut()
{
    closeAccountMenuThen([](const RenewalShellParameters& p) {
        if (p.onSignOut)
            p.onSignOut();
    });
}

void RenewalShell::openAccountMenu() { accountMenu_->show(); }

bool RenewalShell::handleRenewalNavigation(const RenewalNavigationRequest& request)
{
    if (view_)
        view_->go(request.destination);
    return true;
}

// Replaces the small views built by the parameters' callbacks: menu, badge, usage card, resource
// button and notice. A new slot or new parameters rebuild the whole set, and a view whose builder
// or slot is missing stays empty.
void RenewalShell::rebuildBuiltViews()
{
    // Dropped items live on until their deferred deletion, so the size connections are cut first.
    // Those of the notice are bound to this shell and would not all end with the item.
    for (const auto& connection : std::as_const(fits_))
        disconnect(connection);
    fits_.clear();
    for (QPointer<QQuickItem>* item : {&menuItem_, &badgeItem_, &noticeItem_, &usageCardItem_, &resourceItem_})
        drop(*item);
    if (!view_)
        return;
    const RenewalShellParameters& p = view_->parameters();
    if (p.workspaceMenu && menuSlot_)
        menuItem_ = p.workspaceMenu(menuSlot_);
    if (p.connectionBadge && badgeSlot_)
        badgeItem_ = p.connectionBadge(badgeSlot_);
    if (p.usageCard && usageCardSlot_)
        usageCardItem_ = p.usageCard(usageCardSlot_);
    if (p.resourceManagerButton && resourceSlot_)
        resourceItem_ = p.resourceManagerButton(resourceSlot_);
    if (p.connectionNotice && noticeSlot_)
        noticeItem_ = p.connectionNotice(noticeSlot_);
    fits_ << fit(menuItem_, menuSlot_, false) << fit(badgeItem_, badgeSlot_, false) << fit(resourceItem_, resourceSlot_, false)
          << fit(usageCardItem_, usageCardSlot_, true);
    // The notice is not handled by fit(), because it follows the slot in width only. Its height
    // comes from its own implicit height, which noticeHeight() reports, so each change must also
    // be announced.
    if (noticeItem_ && noticeSlot_) {
        noticeItem_->setParentItem(noticeSlot_);
        const auto apply = [this] {
            if (noticeItem_ && noticeSlot_) {
                noticeItem_->setWidth(noticeSlot_->width());
                noticeItem_->setHeight(noticeItem_->implicitHeight());
            }
            emit noticeHeightChanged();
        };
        apply();
        fits_ << connect(noticeSlot_, &QQuickItem::widthChanged, this, apply)
              << connect(noticeItem_, &QQuickItem::implicitHeightChanged, this, apply);
    } else {
        // With no notice the height falls back to 0, and readers of the property have to hear
        // about that as well.
        emit noticeHeightChanged();
    }
    placeContent();
}

// Puts each page into its slot. It runs after every change, so each slot first compares what it
// holds with what it should hold, by parent, key or existence, and is left untouched when they
// agree. Without that, a page would lose its state whenever something unrelated changed.
void RenewalShell::placeContent()
{
    if (!view_)
        return;
    const RenewalShellParameters& p = view_->parameters();
    // Pages keep the callbacks below and may call them late, so these hold the view through a
    // QPointer and check it on each call.
    const QPointer<RenewalShellView> view = view_;
    const RenewalAction back = [view] {
        if (view)
            view->go(RenewalDestination::apps);
    };
    const RenewalAction agentSettings = [view] {
        if (view)
            view->agentSettings();
    };

    // Slot 0.
    if (mountedWorkbench_ && mountedWorkbench_ != p.workbench)
        mountedWorkbench_->setParentItem(nullptr);
    // A workbench already in the slot is left alone; fitting it again on each run would add
    // another set of size connections.
    if (workbenchSlot_ && p.workbench && p.workbench->parentItem() != workbenchSlot_)
        fit(p.workbench, workbenchSlot_, true);
    mountedWorkbench_ = p.workbench;

    // Slot 1: a page the app state builds, made again when its destination (or account visit) changes.
    const RenewalDestination destination = view_->destination();
    QString key;
    // Chosen by the switch and called at most once, further down in this same call, which is why
    // the lambdas may capture `p` by reference. The callbacks that the pages keep capture the
    // guarded view instead.
    std::function<QQuickItem*(QQuickItem*)> build;
    switch (destination) {
    case RenewalDestination::newApp:
        if (p.newAppPageBuilder)
            build = [&p, view](QQuickItem* parent) {
                return p.newAppPageBuilder(
                    [view] {
                        if (view)
                            view->go(RenewalDestination::workbench);
                    },
                    parent);
            };
        break;
    case RenewalDestination::deploy:
        if (p.deployPageBuilder)
            build = [&](QQuickItem* parent) { return p.deployPageBuilder(back, agentSettings, parent); };
        break;
    case RenewalDestination::storeScreenshots:
        if (p.storeScreenshotsPageBuilder)
            build = [&](QQuickItem* parent) { return p.storeScreenshotsPageBuilder(back, agentSettings, parent); };
        break;
    case RenewalDestination::usage:
        if (p.usagePage)
            build = p.usagePage;
        break;
    case RenewalDestination::logs:
        if (p.logsPageBuilder)
            build = [&](QQuickItem* parent) { return p.logsPageBuilder(back, parent); };
        break;
    case RenewalDestination::members:
        if (p.membersPageBuilder)
            build = p.membersPageBuilder;
        break;
    case RenewalDestination::account:
        if (p.accountPageBuilder)
            build = [&p, view](QQuickItem* parent) {
                return p.accountPageBuilder(
                    [view] {
                        if (view)
                            view->returnFromAccount();
                    },
                    [view](QString text) {
                        if (view)
                            view->setAccountBreadcrumb(text);
                    },
                    parent);
            };
        break;
    // The remaining destinations have no page to build here. The key stays empty, differs from
    // that of the last page, and so causes that page to be dropped.
    default: break;
    }
    if (build) {
        key = enumName(destination);
        // With the serial in the key, a new account visit does not match the previous one: going
        // from serial 3 to 4 changes the key and gives the visit a page of its own.
        if (destination == RenewalDestination::account)
            key += QString::number(view_->accountSerial());
    }
    // The second condition covers an unchanged key without an item: the slot had not arrived yet,
    // the builder returned null, or the page was destroyed elsewhere. The build is then tried
    // again.
    if (key != pageKey_ || (build && !pageItem_)) {
        drop(pageItem_);
        pageKey_ = key;
        if (build && pageSlot_) {
            pageItem_ = build(pageSlot_);
            fit(pageItem_, pageSlot_, true);
        }
    }

    // Slot 2: made on the first visit; a new root or evidence request hands it its new inputs.
    if (view_->knowledgeVisited() && knowledgeSlot_ && p.knowledgePageBuilder) {
        // Joins the two inputs of the page, with 0 standing for no evidence: root "/a" gives
        // "/a#0" at first and "/a#2" once a request with serial 2 arrives. Either change replaces
        // the page with a new one.
        const QString newKey = p.workspaceRoot.value_or(QString()) + QLatin1Char('#')
            + QString::number(view_->evidence() ? view_->evidence()->serial : 0);
        if (newKey != knowledgeKey_ || !knowledgeItem_) {
            drop(knowledgeItem_);
            knowledgeKey_ = newKey;
            knowledgeItem_ = p.knowledgePageBuilder(p.workspaceRoot, back, view_->evidence(), knowledgeSlot_);
            fit(knowledgeItem_, knowledgeSlot_, true);
        }
    }

    // Slot 3: made once, kept for the window's life.
    if (view_->agentTeamVisited() && agentTeamSlot_ && p.agentTeamBuilder && !agentTeamItem_) {
        // While this item exists the builder is not asked again, even if later parameters bring
        // another one. The callbacks given here therefore have to stay valid across parameter
        // changes, which they do by going through the guarded view.
        agentTeamItem_ = p.agentTeamBuilder(
            back, agentSettings,
            [view](QString path) {
                if (view)
                    view->openWorktree(path);
            },
            [view](knowledge_graph::KnowledgeTrace trace) {
                if (view)
                    view->showEvidence(std::move(trace));
            },
            agentTeamSlot_);
        fit(agentTeamItem_, agentTeamSlot_, true);
    }

    // Slot 4: the task's view, keyed by its id; it belongs to the task controller.
    RenewalTaskController* tasks = view_->taskController();
    // The controller is used only while taskOpen() holds, so this relies on taskOpen() being false
    // when no controller was found.
    const std::optional<QString> taskId = view_->taskOpen() ? tasks->openId() : std::nullopt;
    if (taskId != taskKey_ || (taskId && !taskItem_)) {
        if (taskItem_)
            taskItem_->setParentItem(nullptr);
        taskItem_ = nullptr;
        taskKey_ = taskId;
        if (taskId && taskSlot_)
            if (auto* item = qobject_cast<QQuickItem*>(tasks->page(taskSlot_))) {
                taskItem_ = item;
                fit(taskItem_, taskSlot_, true);
            }
    }
}

void RenewalShell::setMenuSlot(QQuickItem* slot)
{
    menuSlot_ = slot;
    rebuildBuiltViews();
}

void RenewalShell::setBadgeSlot(QQuickItem* slot)
{
    badgeSlot_ = slot;
    rebuildBuiltViews();
}

void RenewalShell::setNoticeSlot(QQuickItem* slot)
{
    noticeSlot_ = slot;
    rebuildBuiltViews();
}

void RenewalShell::setUsageCardSlot(QQuickItem* slot)
{
    usageCardSlot_ = slot;
    rebuildBuiltViews();
}

void RenewalShell::setResourceSlot(QQuickItem* slot)
{
    resourceSlot_ = slot;
    rebuildBuiltViews();
}

void RenewalShell::setWorkbenchSlot(QQuickItem* slot)
{
    workbenchSlot_ = slot;
    // No key needs clearing here: placeContent() compares the workbench's parent with the slot, so
    // a new slot is enough to make it move.
    placeContent();
}

void RenewalShell::setPageSlot(QQuickItem* slot)
{
    pageSlot_ = slot;
    // The current page still sits in the old slot under an unchanged key, which would count as up
    // to date. Clearing the key forces a build in the new slot.
    pageKey_.clear();
    placeContent();
}

void RenewalShell::setKnowledgeSlot(QQuickItem* slot)
{
    knowledgeSlot_ = slot;
    placeContent();
}

void RenewalShell::setAgentTeamSlot(QQuickItem* slot)
{
    agentTeamSlot_ = slot;
    placeContent();
}

void RenewalShell::setTaskSlot(QQuickItem* slot)
{
    taskSlot_ = slot;
    placeContent();
}

} // namespace varnel::renewal_app
