/*
 * Turns the workbench state into the models, lists and child view objects that the window binds
 * to, and passes the window's actions back to that state. Signals from the state, the session
 * stores, the editor session and the problems list lead to refresh, which updates the parts in a
 * fixed order and then emits changed. The top bar works through bar_, the inputs last read from
 * the state: its values fill the bar's model and its callbacks answer the bar's signals. The chat
 * views, the side panel and the settings page are owned here, each announced by its own signal.
 * The state may be null; calls that merely forward to it then do nothing.
 */
#include "varnel/workbench/varnel_workbench_view_model.h"

#include "project_builder_app/session/builder_session_store.h"
#include "varnel/managed/managed_workspace_sessions.h"
#include "base/iso_time.h"

#include <QDateTime>
#include <QTimeZone>

namespace varnel::app {

namespace {

template <class F>
void runIf(const F& callback)
{
    // An unset callback stands for an action that is not offered at the moment, so a signal that
    // still arrives for it is dropped.
    if (callback)
        callback();
}

} // namespace

VarnelWorkbenchViewModel::VarnelWorkbenchViewModel(VarnelWorkbenchState* state, QObject* parent)
    : QObject(parent),
      state_(state),
      topBar_(new shell_app::VarnelShellTopBarModel(this)),
      groups_(new editor_app::VarnelEditorGroupsViewController(
          [this](const editor_app::EditorGroup& group) {
              // Called by the groups controller when it needs the page of a group, so the fields
              // come from the state as it is at that moment.
              return state_ ? state_->editorGroupPageFields(group) : editor_app::VarnelEditorStackPageFields{};
          },
          this)),
      emptyPage_(new editor_app::VarnelEditorStackPageController({}, this)),
      gitNotice_(new source_control_app::GitWriteNoticeModel(this)),
      sidebar_(new shell_app::VarnelSidebarModel(this))
{
    // The code panel model takes the state by reference and so cannot exist without one; other
    // code has to check codePanel_ for null.
    if (state_)
        codePanel_ = new VarnelWorkbenchCodePanelModel(*state_, this);
    using Bar = shell_app::VarnelShellTopBarModel;
    // These connections are made once. They look into bar_ when the signal arrives, so they use
    // the callbacks of the latest refresh and need no reconnecting when bar_ is replaced.
    connect(topBar_, &Bar::viewSelected, this, [this](int view) {
        if (bar_.onSelectView)
            bar_.onSelectView(shell_app::VarnelWorkspaceView(view));
    });
    connect(topBar_, &Bar::rightPanelToggled, this, [this] { runIf(bar_.onToggleRightPanel); });
    connect(topBar_, &Bar::splitRequested, this, [this] { runIf(bar_.onSplit); });
    connect(topBar_, &Bar::runRequested, this, [this] { runIf(bar_.onRun); });
    connect(topBar_, &Bar::deployRequested, this, [this] { runIf(bar_.onDeploy); });
    connect(topBar_, &Bar::branchRequested, this, [this] { runIf(bar_.onBranch); });
    connect(topBar_, &Bar::projectPicked, this, [this](const QString& path) {
        if (bar_.identity.onPick)
            bar_.identity.onPick(path);
    });
    connect(topBar_, &Bar::addProjectRequested, this, [this] { runIf(bar_.identity.onAdd); });
    if (state_) {
        connect(state_, &VarnelWorkbenchState::changed, this, &VarnelWorkbenchViewModel::refresh);
        connect(state_, &VarnelWorkbenchState::shortcutsRequested, this, &VarnelWorkbenchViewModel::shortcutsRequested);
        // The two session stores are followed from construction on, unlike the editor session and
        // the problems list, which refresh connects anew.
        if (project_builder_app::BuilderSessionStore* sessions = state_->builderSessions())
            sessionsChanges_ = connect(sessions, &project_builder_app::BuilderSessionStore::revisionChanged, this,
                                       &VarnelWorkbenchViewModel::refresh);
        if (ManagedWorkspaceSessions* managed = state_->managedSessions())
            connect(managed, &ManagedWorkspaceSessions::changed, this, &VarnelWorkbenchViewModel::refresh);
    }
    refresh();
}

VarnelWorkbenchViewModel::~VarnelWorkbenchViewModel() = default;

void VarnelWorkbenchViewModel::refresh()
{
    // Steps below can raise signals that lead back here. Such a nested call is dropped, not
    // queued, so a step that changes the state must come before the steps that show that change.
    if (refreshing_)
        return;
    refreshing_ = true;
    // The session and the problems list come and go with the services; follow the current ones.
    disconnect(sessionChanges_);
    disconnect(problemChanges_);
    // The old connection was cut above. Without that, each refresh would add another one, and
    // after ten refreshes a single stateChanged would call this method ten times.
    if (state_ && state_->editorSession())
        sessionChanges_ = connect(state_->editorSession(), &editor_app::EditorSessionBloc::stateChanged, this,
                                  &VarnelWorkbenchViewModel::refresh);
    if (state_ && state_->problems())
        problemChanges_ = connect(state_->problems(), &language_app::ProblemsBloc::stateChanged, this,
                                  &VarnelWorkbenchViewModel::refresh);
    if (hasEditorSession())
        groups_->setLayout(state_->editorSession()->state().layout());
    if (state_)
        emptyPage_->setFields(state_->emptyEditorStackFields());
    gitNotice_->setController(state_ ? state_->gitController() : nullptr);
    // With a root the pane shows its body alone; the branch action and the menu switch tabs.
    if (codePanel_)
        codePanel_->navigation()->setShowTabs(codePanelShowsTabs());
    // Before the side bar: finding the active session may start one, which the list then shows.
    refreshBuilderChat();
    refreshManagedChat();
    refreshSidebar();
    refreshTopBar();
    refreshSettingsPage();
    refreshChatSidePanel();
    // Cleared before the signal, so that a listener of changed() which alters the state gets a new
    // refresh instead of having it dropped.
    refreshing_ = false;
    emit changed();
}

void VarnelWorkbenchViewModel::refreshSidebar()
{
    sidebar_->setTitle(displayName());
    // The list is rebuilt from nothing each time. Without a store or a root it is sent empty with
    // an empty selection, which clears the conversations of a project that was closed.
    QVariantList conversations;
    QString selected;
    project_builder_app::BuilderSessionStore* sessions = state_ ? state_->builderSessions() : nullptr;
    if (sessions && state_->root()) {
        // Only sessions with a title are conversations yet.
        for (const project_builder_app::BuilderSession& session : sessions->sessionsFor(*state_->root())) {
            const std::optional<QString> title = session.workspaceTitle();
            if (!title)
                continue;
            // The creation time is divided by 1000 to get the milliseconds Qt expects:
            // 1700000000123456 becomes 1700000000123. It is passed on as UTC, and the digits below
            // a millisecond are lost.
            conversations.append(QVariantMap{{QStringLiteral("key"), session.id()},
                                             {QStringLiteral("title"), *title},
                                             {QStringLiteral("status"), session.workspaceStatus().value_or(QString())},
                                             {QStringLiteral("time"), QDateTime::fromMSecsSinceEpoch(epochMicros(session.createdAt()) / 1000, QTimeZone::utc())}});
        }
        // The active session may have no title yet. Its key is then selected although the list
        // above left it out.
        selected = sessions->activeIdFor(*state_->root()).value_or(QString());
    }
    sidebar_->setConversations(conversations);
    sidebar_->setSelectedKey(selected);
}

void VarnelWorkbenchViewModel::selectConversation(const QString& key)
{
    project_builder_app::BuilderSessionStore* sessions = state_ ? state_->builderSessions() : nullptr;
    // With no store or no root there is nothing to activate; the refresh sends the side bar its
    // conversations and selection again.
    if (sessions && state_->root())
        sessions->activate(*state_->root(), key);
    else
        refresh();
}

void VarnelWorkbenchViewModel::newConversation()
{
    project_builder_app::BuilderSessionStore* sessions = state_ ? state_->builderSessions() : nullptr;
    // Starting a session also requires a store that has not been closed, which selecting one does
    // not check here.
    if (sessions && !sessions->closed() && state_->root())
        sessions->startNew(*state_->root());
    else
        refresh();
}

void VarnelWorkbenchViewModel::refreshBuilderChat()
{
    project_builder_app::BuilderSessionStore* sessions = state_ ? state_->builderSessions() : nullptr;
    ManagedWorkspaceSessions* managed = state_ ? state_->managedSessions() : nullptr;
    // The managed chat takes the area while it has a conversation; no builder session is started
    // behind it.
    if (!sessions || sessions->closed() || !state_->root() || (managed && managed->activeFor(*state_->root()))) {
        // The signal goes out only when a view was really dropped. The member is already null by
        // then, so listeners that read it find no chat, and the old view is deleted at the end of
        // this block.
        if (builderChat_) {
            // Views still bound to it let go before it goes.
            std::unique_ptr<project_builder_app::WorkspaceChatView> gone = std::move(builderChat_);
            emit builderChatChanged();
        }
        return;
    }
    const QString root = *state_->root();
    const project_builder_app::BuilderSession session = sessions->activeFor(root);
    const QString title = session.workspaceTitle().value_or(QString());
    // The view is kept while both session and root are the same, and only its title is updated.
    // Rebuilding it on every refresh would throw away whatever the view holds. The root is
    // compared too, as it is fixed when the view is made.
    if (builderChat_ && builderChat_->key() == project_builder_app::WorkspaceChatView::keyFor(session.id())
        && builderChat_->projectPath() == root) {
        builderChat_->setTitle(title);
        return;
    }
    QPointer<VarnelWorkbenchState> state = state_;
    // Edits wait while the workbench is gone or a document holds unsaved changes.
    auto ready = [state] { return state && state->unsavedCount() == 0; };
    auto chat = std::make_unique<project_builder_app::WorkspaceChatView>(
        sessions->workspaceChatFor(session, state_->processLauncher()), root, std::move(ready));
    chat->setTitle(title);
    // The replaced view stays alive in this local until the signal has been delivered, so bindings
    // can move to the new one first. It is deleted when the method returns.
    std::unique_ptr<project_builder_app::WorkspaceChatView> previous = std::exchange(builderChat_, std::move(chat));
    emit builderChatChanged();
}

void VarnelWorkbenchViewModel::openApps()
{
    if (state_)
        state_->navigate(renewal_app::RenewalDestination::apps);
}

void VarnelWorkbenchViewModel::refreshTopBar()
{
    if (!state_)
        return;
    // The whole set is replaced at once, so the callbacks and the values shown beside them come
    // from the same reading of the state.
    bar_ = state_->topBarInputs();
    QVariantList projects;
    for (const shell_app::VarnelProjectRecord& project : bar_.identity.projects)
        projects.append(QVariantMap{{QStringLiteral("name"), project.name}, {QStringLiteral("path"), project.path}});
    topBar_->setWorkspaceName(bar_.identity.name);
    topBar_->setCurrentPath(bar_.identity.currentPath);
    topBar_->setProjects(projects);
    topBar_->setShowIdentity(bar_.showIdentity);
    topBar_->setCurrentView(int(bar_.currentView));
    topBar_->setRightPanelShown(bar_.rightPanelShown);
    // The flags follow from whether a callback is set. In code mode with no active tab, for
    // example, onSplit is empty and hasSplit becomes false.
    topBar_->setHasRightPanel(bool(bar_.onToggleRightPanel));
    topBar_->setHasSplit(bool(bar_.onSplit));
    topBar_->setHasRun(bool(bar_.onRun));
    topBar_->setHasDeploy(bool(bar_.onDeploy));
    topBar_->setBranch(bar_.branch.value_or(QString()));
    topBar_->setStatus(bar_.status.value_or(QString()));
    topBar_->setStatusGood(bar_.statusGood);
}

void VarnelWorkbenchViewModel::refreshChatSidePanel()
{
    // Unlike the managed chat below, this panel is made anew on each refresh while it is shown.
    // Nothing that has to survive a refresh may be kept in it.
    std::unique_ptr<VarnelCodeSidePanelModel> old = std::move(chatSidePanel_);
    if (rightPanelShown())
        chatSidePanel_ = std::make_unique<VarnelCodeSidePanelModel>(state_->_chatSidePanel(viewItem_, true));
    // Sent when a panel was there before or is there now; a panel that stays hidden causes no
    // signal.
    if (old || chatSidePanel_)
        emit chatSidePanelChanged();
    // The view lets go of the old panel above; it goes once the event loop turns.
    if (old)
        old.release()->deleteLater();
}

void VarnelWorkbenchViewModel::refreshManagedChat()
{
    std::optional<project_builder_app::ManagedAgentChatView> chat;
    if (state_) {
        VarnelCodeSidePanel area = state_->shownManagedChat(viewItem_);
        if (area.kind == VarnelCodeSidePanelKind::managedChat)
            chat = std::move(area.chat);
    }
    // The same conversation keeps its view state (composer, menu, selection, the changes the review
    // showed, a send, stop or read under way), in whichever panel it is shown.
    if (chat && managedChat_ && managedChat_->inputs().key == chat->key) {
        // The object stays the same, so managedChatChanged is not sent and the new inputs alone
        // reach the view.
        managedChat_->setInputs(std::move(*chat));
        return;
    }
    // Reached when the conversation ended, when a first one appeared, or when the key differs. The
    // last case builds a fresh state, so nothing typed for one conversation shows up in another.
    std::unique_ptr<project_builder_app::ManagedAgentChatViewState> old = std::move(managedChat_);
    if (chat)
        managedChat_ = std::make_unique<project_builder_app::ManagedAgentChatViewState>(std::move(*chat));
    if (old || managedChat_)
        emit managedChatChanged();
    // As for the side panel: the view lets go of the old state before it goes.
    if (old)
        old.release()->deleteLater();
}

void VarnelWorkbenchViewModel::refreshSettingsPage()
{
    const bool open = settingsOpen();
    // Compares the wanted state with the page that exists, so a refresh while the page is open
    // neither rebuilds it nor loses the section the user is in. The inputs are read once, when the
    // page is built.
    if (open == bool(settingsPage_))
        return;
    // Built only while open; the frame underneath stays as it is.
    if (open)
        settingsPage_ = state_->settingsPage();
    else
        settingsPage_.reset();
    emit settingsPageChanged();
}

QVariant VarnelWorkbenchViewModel::layout() const
{
    return QVariant::fromValue(state_ ? state_->effectiveLayout() : ui::VarnelShellLayout());
}

QVariantList VarnelWorkbenchViewModel::statusCells() const
{
    QVariantList cells;
    if (!state_)
        return cells;
    // A cell without a label of its own for screen readers gives its visible text instead.
    for (const StatusBarCell& cell : state_->statusBarCells())
        cells.append(QVariantMap{{QStringLiteral("key"), cell.key},
                                 {QStringLiteral("text"), cell.text},
                                 {QStringLiteral("accessibleLabel"), cell.accessibleLabel.isEmpty() ? cell.text : cell.accessibleLabel},
                                 {QStringLiteral("fills"), cell.fills}});
    return cells;
}

QVariantList VarnelWorkbenchViewModel::shortcutGroups() const
{
    QVariantList groups;
    if (!state_)
        return groups;
    for (const ui::VarnelShortcutGroup& group : state_->shortcutGroups()) {
        QVariantList entries;
        for (const ui::VarnelShortcutEntry& entry : group.entries)
            entries.append(QVariantMap{{QStringLiteral("label"), entry.label},
                                       {QStringLiteral("keyLabel"), entry.keyLabel},
                                       {QStringLiteral("enabled"), entry.enabled}});
        groups.append(QVariantMap{{QStringLiteral("label"), group.label}, {QStringLiteral("entries"), entries}});
    }
    return groups;
}

QString VarnelWorkbenchViewModel::shortcutsNote()
{
    return QStringLiteral("시스템 메뉴에 등록된 키예요. 흐린 명령은 현재 작업 공간에서 사용할 수 없어요.");
}

double VarnelWorkbenchViewModel::rightPanelWidth(double available) const
{
    // Without a state the width is worked out as for chat mode.
    return rightPanelWidthOf(state_ ? state_->mode() : VarnelShellMode::chat, available);
}

double VarnelWorkbenchViewModel::workAreaMinimumWidth() const
{
    return workAreaMinimumWidthOf(rightPanelShown());
}

void VarnelWorkbenchViewModel::resize(const QVariantList& panes, const QVariantList& fractions)
{
    if (!state_)
        return;
    // The values arrive from QML as variants. One that cannot be converted becomes 0 and is passed
    // on, as nothing is filtered here; storeResize then decides whether the layout changed.
    QList<ui::VarnelPaneId> ids;
    QList<double> shares;
    for (const QVariant& pane : panes)
        ids.append(ui::VarnelPaneId(pane.toInt()));
    for (const QVariant& fraction : fractions)
        shares.append(fraction.toDouble());
    state_->storeResize(ids, shares);
}

void VarnelWorkbenchViewModel::activateGroup(const QString& groupId)
{
    // The id travels as text because a JavaScript number cannot hold every 64-bit integer above 2
    // to the power of 53. Text that is not a number gives 0.
    if (state_)
        state_->activateGroup(groupId.toLongLong());
}

void VarnelWorkbenchViewModel::toggleSidebar()
{
    if (state_)
        state_->toggleSidebar();
}

void VarnelWorkbenchViewModel::selectCodePanelTab(int tab)
{
    // The number comes from the view and is cast to an enum, so it is checked against the range
    // first. With three values, 0 to 2 would pass, while -1 and 3 would be ignored.
    if (state_ && tab >= 0 && tab < enumCount<search_app::NavigationTab>())
        state_->setNavigationTab(search_app::NavigationTab(tab));
}

void VarnelWorkbenchViewModel::openAgentSettings()
{
    if (state_)
        state_->openAgentSettings();
}

void VarnelWorkbenchViewModel::showShortcuts()
{
    if (state_)
        state_->showShortcuts();
}

void VarnelWorkbenchViewModel::addProject()
{
    if (state_)
        state_->_openAddProjectDialog();
}

void VarnelWorkbenchViewModel::frameDrawn()
{
    // Runs once for each frame reported, so the native menus and the automatic preview start are
    // looked at after drawing, not during a refresh.
    if (state_)
        state_->afterFrame();
}

void VarnelWorkbenchViewModel::attachView(QQuickItem* item)
{
    // The item is stored here and in the state before the refresh, because the chat steps pass it
    // on as their context and the state starts navigation from it.
    viewItem_ = item;
    if (state_)
        state_->setViewItem(item);
    refresh();
}

} // namespace varnel::app

namespace varnel::app {

void VarnelWorkbenchViewModel::setPreviewToolViews(QQmlComponent* panel, QQmlComponent* offer)
{
    if (state_)
        state_->setPreviewToolViews(panel, offer);
}

void VarnelWorkbenchViewModel::showPreviewTab()
{
    if (state_)
        state_->showPreviewTab();
}

void VarnelWorkbenchViewModel::dockPreview()
{
    if (state_)
        state_->dockPreview();
}

QObject* VarnelWorkbenchViewModel::verificationPane()
{
    // Made on the first request that finds a state and then kept, with this object as its parent.
    // The feature and the root path are read at that first request. Without a state the result is
    // null, and a later call tries again.
    if (!verificationPane_ && state_) {
        const agent_team_app::TeamVerificationPane& pane = state_->teamVerificationPane();
        verificationPane_ = new agent_team_app::TeamVerificationPaneModel(pane.feature, pane.rootPath, this);
    }
    return verificationPane_;
}

} // namespace varnel::app
