/*
 * Works out what the main window shows and where its actions lead, from the latest parameters plus
 * a little navigation state. New parameters come in through setParameters, which stores them,
 * signals a redraw and then compares the workspace root with the last one seen, moving the window
 * if it differs. Navigation goes through change, often by way of go, before the matching callback
 * in the parameters is run. A project launch spans both paths: launchProject records
 * pendingLaunch_, and the root change it causes consumes it. Slot, breadcrumb and names are
 * derived afresh on each call, so they need no invalidation.
 */
#include "renewal_app/shell/renewal_shell_view.h"

#include "projects_app/registry/project_paths.h"
#include "renewal_app/sessions/renewal_session_rules.h"
#include "renewal_app/task/renewal_task_scope.h"

#include <QTextBoundaryFinder>

namespace varnel::renewal_app {

namespace {

std::optional<QString> rootOf(const RenewalShellParameters& parameters) { return parameters.workspaceRoot; }

// The last non-empty segment of a path, or the path itself when it has none.
QString lastSegment(const QString& path)
{
    // Skipping empty parts makes a trailing slash harmless: "/work/shop/" gives "shop", while "/"
    // has no segments and comes back unchanged.
    const QStringList segments = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return segments.isEmpty() ? path : segments.last();
}

QString firstGrapheme(const QString& text)
{
    // Cutting at a grapheme boundary keeps surrogate pairs and combined emoji whole. Empty text
    // has no next boundary, so the finder returns -1 and left(1) yields an empty string.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    const qsizetype end = finder.toNextBoundary();
    return end > 0 ? text.left(end) : text.left(1);
}

bool blank(const QString& text) { return text.trimmed().isEmpty(); }

} // namespace

// Matches the Korean status text exactly, so a label reworded elsewhere falls through to grey.
// Failure is red, done is green, work under way is blue and waiting for someone is amber; the
// leading FF makes each colour opaque.
QColor renewalStatusColor(const QString& status)
{
    if (status == u"실패")
        return QColor::fromRgba(0xFFF04452);
    if (status == u"완료")
        return QColor::fromRgba(0xFF14C37E);
    if (status == u"진행 중" || status == u"실행 중" || status == u"준비 중")
        return QColor::fromRgba(0xFF3182F6);
    if (status == u"확인 대기" || status == u"검토 대기")
        return QColor::fromRgba(0xFFE7A719);
    return QColor::fromRgba(0xFFB1B5BA);
}

RenewalShellView::RenewalShellView(RenewalShellParameters parameters, QObject* parent)
    : QObject(parent),
      destination_(parameters.workspaceRoot ? RenewalDestination::workbench : RenewalDestination::home),
      accountBreadcrumb_(label(RenewalDestination::account))
{
    // Must precede the setParameters call: it reads the root before the parameters are moved away,
    // and it makes the first workspace effect see no change, so the destination chosen above
    // stands.
    lastRoot_ = rootOf(parameters);
    setParameters(std::move(parameters));
}

// Ending the lifetime lets a coroutine that resumes later find its guard no longer alive and leave
// the members alone.
RenewalShellView::~RenewalShellView() { lifetime_.end(); }

void RenewalShellView::setParameters(RenewalShellParameters parameters)
{
    // Each build may bring another flag, so the old connection goes first; otherwise rebuilds
    // would stack connections and one flip would redraw several times.
    disconnect(sidebarFlagConnection_);
    parameters_ = std::move(parameters);
    if (parameters_.workbenchSidebarCollapsed)
        sidebarFlagConnection_ = connect(parameters_.workbenchSidebarCollapsed, &RenewalListenableFlag::changed, this,
                                         [this] { change([] {}); });
    ++revision_;
    emit changed();
    // Runs last because it reads the root from the stored parameters_. A build that changes the
    // root therefore emits changed twice.
    runWorkspaceEffect();
}

void RenewalShellView::setTaskController(RenewalTaskController* controller)
{
    if (tasks_ == controller)
        return;
    disconnect(tasksConnection_);
    tasks_ = controller;
    if (controller)
        tasksConnection_ = connect(controller, &RenewalTaskController::changed, this, [this] { change([] {}); });
    // The empty mutation only bumps the revision and signals, since the open task may differ under
    // the new controller.
    change([] {});
}

void RenewalShellView::runWorkspaceEffect()
{
    const std::optional<QString> root = rootOf(parameters_);
    if (root == lastRoot_)
        return;
    lastRoot_ = root;
    // Set directly, not through `go`: an open task stays in front and the detail stays chosen.
    change([&] {
        // A launch lands on the agent team instead of the workbench. With "/w/b" pending, a root
        // change to "/w/b" opens agentTeam and clears the launch. The visited flag is set by hand
        // because go is bypassed.
        if (root && pendingLaunch_ && *root == *pendingLaunch_) {
            destination_ = RenewalDestination::agentTeam;
            agentTeamVisited_ = true;
            pendingLaunch_.reset();
            return;
        }
        destination_ = root ? RenewalDestination::workbench : RenewalDestination::home;
    });
}

std::optional<projects_app::ProjectEntry> RenewalShellView::detailProject() const
{
    if (!detailPath_)
        return std::nullopt;
    for (const projects_app::ProjectEntry& entry : parameters_.projects)
        if (entry.path == *detailPath_)
            return entry;
    return std::nullopt;
}

bool RenewalShellView::taskOpen() const { return tasks_ && tasks_->openId().has_value(); }

RenewalContentSlot RenewalShellView::shownSlot() const
{
    // Account is tested before the task, so account settings cover an open task without closing
    // it; the task covers every other destination.
    if (destination_ == RenewalDestination::account)
        return RenewalContentSlot::page;
    if (taskOpen())
        return RenewalContentSlot::task;
    switch (destination_) {
    case RenewalDestination::agentTeam: return RenewalContentSlot::agentTeam;
    case RenewalDestination::knowledge: return RenewalContentSlot::knowledge;
    case RenewalDestination::workbench: return RenewalContentSlot::workbench;
    default: return RenewalContentSlot::page;
    }
}

QString RenewalShellView::breadcrumb() const
{
    if (destination_ == RenewalDestination::workbench)
        return {};
    if (destination_ == RenewalDestination::account)
        return accountBreadcrumb_;
    if (taskOpen())
        return tasks_->navigationLabel();
    if (destination_ == RenewalDestination::apps)
        if (const auto project = detailProject())
            return QStringLiteral("앱 / ") + project->name;
    if (destination_ == RenewalDestination::knowledge) {
        if (const auto name = knowledgeProjectName())
            return label(destination_) + QStringLiteral(" / ") + *name;
    }
    return label(destination_);
}

// Gives the registered name of the project at the root, matched with isSameProjectPath rather than
// plain equality. A root that is not in the list falls back to its folder name.
std::optional<QString> RenewalShellView::knowledgeProjectName() const
{
    const std::optional<QString> root = rootOf(parameters_);
    if (!root)
        return std::nullopt;
    for (const projects_app::ProjectEntry& entry : parameters_.projects)
        if (projects_app::isSameProjectPath(entry.path, *root))
            return entry.name;
    return lastSegment(*root);
}

bool RenewalShellView::sidebarToggleCollapsed() const
{
    if (usesWorkbenchNavigation())
        return parameters_.workbenchSidebarCollapsed && parameters_.workbenchSidebarCollapsed->value();
    return sidebarCollapsed_;
}

void RenewalShellView::toggleSidebar()
{
    // On the workbench the window's own flag stays untouched; the redraw comes from the workbench
    // flag's changed signal, connected in setParameters.
    if (usesWorkbenchNavigation()) {
        if (parameters_.onToggleWorkbenchSidebar)
            parameters_.onToggleWorkbenchSidebar();
        return;
    }
    change([this] { sidebarCollapsed_ = !sidebarCollapsed_; });
}

// Away from the workbench the toggle stays while the panel or a task is open, so the panel can
// still be closed there.
bool RenewalShellView::tasksToggleShown() const { return usesWorkbenchNavigation() || tasksOpen_ || taskOpen(); }

void RenewalShellView::toggleTasks()
{
    change([this] { tasksOpen_ = !tasksOpen_; });
}

int RenewalShellView::attentionCount() const
{
    return int(std::count_if(parameters_.sessions.begin(), parameters_.sessions.end(),
                             [](const RenewalSession& s) { return sessionColumn(s.status) == 0; }));
}

int RenewalShellView::runningCount() const
{
    return int(std::count_if(parameters_.sessions.begin(), parameters_.sessions.end(),
                             [](const RenewalSession& s) { return sessionColumn(s.status) == 1; }));
}

QString RenewalShellView::greetingName() const
{
    return blank(parameters_.accountName) ? QStringLiteral("바르넬") : parameters_.accountName;
}

QString RenewalShellView::workspaceName() const
{
    // The business name wins, then the name of the project at the root, then the folder name. A
    // blank project name breaks out of the loop to reach that last fallback.
    if (parameters_.businessName && !blank(*parameters_.businessName))
        return *parameters_.businessName;
    const std::optional<QString> root = rootOf(parameters_);
    if (!root)
        return QStringLiteral("Varnel");
    for (const projects_app::ProjectEntry& entry : parameters_.projects)
        if (entry.path == *root) {
            if (!blank(entry.name))
                return entry.name;
            break;
        }
    return lastSegment(*root);
}

QString RenewalShellView::avatarText() const
{
    if (!blank(parameters_.accountName))
        return firstGrapheme(parameters_.accountName);
    if (!blank(parameters_.accountEmail))
        return firstGrapheme(parameters_.accountEmail);
    return firstGrapheme(workspaceName());
}

// The mutation runs before the signal, so listeners read the finished state. Calls may nest, and
// each one signals for itself.
void RenewalShellView::change(const std::function<void()>& mutation)
{
    mutation();
    ++revision_;
    emit changed();
}

void RenewalShellView::go(RenewalDestination destination)
{
    change([&] {
        detailPath_.reset();
        // If closing emits the controller's changed signal, a nested redraw runs while
        // destination_ still holds the old value; the outer signal then reports the final one.
        if (tasks_)
            tasks_->close();
        destination_ = destination;
        // The visited flags are only ever turned on, so they record that a page has been opened at
        // least once.
        if (destination == RenewalDestination::knowledge)
            knowledgeVisited_ = true;
        if (destination == RenewalDestination::agentTeam)
            agentTeamVisited_ = true;
    });
}

void RenewalShellView::selectProject(const QString& path)
{
    go(RenewalDestination::workbench);
    if (parameters_.onProjectPicked)
        parameters_.onProjectPicked(path);
}

void RenewalShellView::agentSettings()
{
    go(RenewalDestination::workbench);
    if (parameters_.onOpenAgentSettings)
        parameters_.onOpenAgentSettings();
}

void RenewalShellView::openWorktree(const QString& path)
{
    go(RenewalDestination::workbench);
    if (parameters_.openProjectPath)
        parameters_.openProjectPath(path);
}

QCoro::Task<void> RenewalShellView::launchProject(QString path)
{
    // One launch at a time: a second request is dropped while the first is pending.
    if (pendingLaunch_)
        co_return;
    const std::optional<QString> root = rootOf(parameters_);
    // Selecting the current root would bring no root change to finish the launch, so this case
    // navigates directly.
    if (root && *root == path) {
        go(RenewalDestination::agentTeam);
        co_return;
    }
    if (!parameters_.selectProject)
        co_return;
    const LifetimeGuard alive = lifetime_.guard();
    // Set before the await, because the new root can arrive through setParameters while
    // selectProject is still running.
    pendingLaunch_ = path;
    bool selected = false;
    try {
        selected = co_await parameters_.selectProject(path, std::nullopt);
    } catch (...) {
        // A failed selection must release the launch, or the check at the top would refuse later
        // ones. The guard is consulted first since the view may be gone by now.
        if (alive.alive())
            pendingLaunch_.reset();
        throw;
    }
    // True: the root change that follows moves the window on and clears the launch.
    if (alive.alive() && !selected)
        pendingLaunch_.reset();
}

void RenewalShellView::showEvidence(knowledge_graph::KnowledgeTrace trace)
{
    // The serial rises with each request, 1, 2, 3, so asking for the same trace again still counts
    // as new. It is stored before go so the redraw already finds it.
    evidence_ = KnowledgeTraceToShow{.serial = evidence_ ? evidence_->serial + 1 : 1, .trace = std::move(trace)};
    go(RenewalDestination::knowledge);
}

void RenewalShellView::accountSettings()
{
    change([this] {
        // Recorded only when coming from elsewhere: apps, account, account again still returns to
        // apps rather than to account itself. Setting destination_ directly also keeps the chosen
        // detail and open task for the return.
        if (destination_ != RenewalDestination::account)
            returnDestination_ = destination_;
        ++accountSerial_;
        accountBreadcrumb_ = label(RenewalDestination::account);
        destination_ = RenewalDestination::account;
    });
}

void RenewalShellView::returnFromAccount()
{
    change([this] { destination_ = returnDestination_.value_or(RenewalDestination::home); });
}

void RenewalShellView::openSearch()
{
    change([this] { searchOpen_ = true; });
}

void RenewalShellView::closeSearch()
{
    change([this] { searchOpen_ = false; });
}

void RenewalShellView::open(const RenewalSession& session)
{
    change([&] { selectedSession_ = session.id; });
    if (!session.teamTask)
        go(RenewalDestination::workbench);
    // Runs last because go closes the open task and would undo one opened by this callback. Team
    // tasks skip the navigation and keep the current destination.
    if (session.onOpen)
        session.onOpen();
}

QCoro::Task<void> RenewalShellView::addProject()
{
    if (!parameters_.addProject)
        co_return;
    const LifetimeGuard alive = lifetime_.guard();
    const bool describe = co_await parameters_.addProject();
    // A true result leads on to the new-app page; false leaves the window where it was.
    if (describe && alive.alive())
        go(RenewalDestination::newApp);
}

void RenewalShellView::setQuery(const QString& query)
{
    // An unchanged query causes no revision bump or signal, which avoids needless redraws.
    if (query == query_)
        return;
    change([&] { query_ = query; });
}

void RenewalShellView::setListBoard(bool list)
{
    change([&] { listBoard_ = list; });
}

void RenewalShellView::showDetail(const QString& path)
{
    change([&] { detailPath_ = path; });
}

void RenewalShellView::setAccountBreadcrumb(const QString& text)
{
    if (text == accountBreadcrumb_)
        return;
    change([&] { accountBreadcrumb_ = text; });
}

QCoro::Task<void> RenewalShellView::preview(QString path)
{
    if (!parameters_.openPreview)
        co_return;
    const LifetimeGuard alive = lifetime_.guard();
    const bool opened = co_await parameters_.openPreview(path);
    if (!opened || !alive.alive())
        co_return;
    // The user may have moved on during the await: if the preview was for "/w/a" and the detail is
    // now "/w/b", the window stays put.
    if (destination_ == RenewalDestination::apps && detailPath_ == path)
        go(RenewalDestination::workbench);
}

} // namespace varnel::renewal_app
