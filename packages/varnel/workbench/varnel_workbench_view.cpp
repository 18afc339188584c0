// What the window shows and where: the parts of the workbench state that the views read and the
// operations the top bar, the side bar, the editor pages and the settings page call.

#include "varnel/workbench/varnel_workbench_state.h"

#include "varnel/managed/managed_workspace_sessions.h"

#include "editor/diagnostics/varnel_semantic_token_sink.h"
#include "editor_app/tab_drag/editor_copy_key.h"
#include "projects_app/registry/project_paths.h"
#include "settings_app/about/external_url_opener.h"
#include "settings_app/about/licence_registry.h"
#include "settings_app/terminal/terminal_shell_profile.h"

#include "base/async.h"

#include <QDir>
#include <QUrl>

namespace varnel::app {

using editor_app::EditorTabId;
using shell_app::VarnelWorkspaceView;

// The stored choice counts in code mode only: with chat mode active this is false even when
// rightPanelByMode_ holds true for chat. A mode with no entry yet reads as false, so the panel
// starts closed.
bool VarnelWorkbenchState::rightPanelShown() const
{
    return mode_ == VarnelShellMode::code && rightPanelByMode_.value(VarnelShellMode::code, false);
}

ui::VarnelShellLayout VarnelWorkbenchState::effectiveLayout() const
{
    // The layout is worked out on each call and layout_ itself stays as it was, so the sizes kept
    // by storeResize are still there after showsPreview_ drops back to false.
    return effectiveLayoutOf(layout_, showsPreview_);
}

PreviewPlacement VarnelWorkbenchState::effectivePreviewPlacement() const
{
    // previewPlacement_ can say tab with no tool tab behind it, because showPreviewTab sets it
    // even without a session. Whether the tab is really open is therefore asked of the session and
    // passed along separately.
    const bool held = editorSession_ && editorSession_->state().isTabOpen(editor_app::previewToolTab());
    return effectivePreviewPlacementOf(previewPlacement_, mode_, held);
}

QString VarnelWorkbenchState::workspaceDisplayName() const
{
    return workspaceDisplayNameOf(inputs_.projectEntries, root_);
}

QString VarnelWorkbenchState::statusBarWorkspaceLabel() const
{
    return statusBarWorkspaceLabelOf(root_);
}

WorkbenchSaveState VarnelWorkbenchState::topBarSaveState() const
{
    // The search stops at the first unsaved document, while the count comes from the key list and
    // does not depend on it. With three open keys and the second one unsaved, the result is built
    // from true and 3. A key with no document behind it still counts as open but not as unsaved.
    // Without buffers the values are false and 0.
    bool anyUnsaved = false;
    qsizetype open = 0;
    if (buffers_) {
        const QList<QString> keys = buffers_->openPathKeys();
        open = keys.size();
        for (const QString& key : keys) {
            const std::shared_ptr<editor::EditorDocument> document = buffers_->find(key);
            if (document && document->hasUnsavedChanges()) {
                anyUnsaved = true;
                break;
            }
        }
    }
    return saveStateOf(anyUnsaved, saveStatus_, open);
}

QList<StatusBarCell> VarnelWorkbenchState::statusBarCells() const
{
    // The status stays empty unless both the problems list and the language server exist, so a
    // status left in the problems list is not shown once the server is gone.
    std::optional<core::LanguageServerStatus> server;
    if (problems_ && languageServer_)
        server = problems_->state().serverStatus();
    return statusBarCellsOf(server, runNotice_, saveStatus_);
}

void VarnelWorkbenchState::setRunNotice(std::optional<QString> notice)
{
    // Listeners rebuild what they show on changed(), so setting the notice already held must not
    // emit it. Two empty values also compare equal.
    if (notice == runNotice_)
        return;
    runNotice_ = std::move(notice);
    emit changed();
}

bool VarnelWorkbenchState::activeTabIsPreview() const
{
    // Both sides are optionals: a session with no active tab compares unequal to the preview tab,
    // so the answer is false there as well as without a session.
    return editorSession_ && editorSession_->state().activeTab() == std::optional<EditorTabId>(editor_app::previewToolTab());
}

VarnelWorkspaceView VarnelWorkbenchState::currentView() const
{
    return currentWorkspaceViewOf(showsPreview_, mode_, activeTabIsPreview());
}

bool VarnelWorkbenchState::identityInTopBar() const
{
    // The identity moves to the top bar while the full preview is shown, while the side bar is
    // collapsed, and while no root is open.
    return showsPreview_ || sidebarCollapsed_ || !root_;
}

bool VarnelWorkbenchState::codeSidePanelShowsTabs() const
{
    return !root_ || navigationTab_ == search_app::NavigationTab::tasks;
}

int VarnelWorkbenchState::changedFileCount() const
{
    // Zero has three sources: no status has been read, the status holds something other than a
    // list of changes, or the list is empty. Callers cannot take 0 as proof that the tree has no
    // changes.
    if (!gitStatus_)
        return 0;
    const auto* changes = std::get_if<workspace::GitStatusChanges>(&*gitStatus_);
    return changes ? int(changes->entries.size()) : 0;
}

shell_app::VarnelWorkspaceIdentityInputs VarnelWorkbenchState::topBarTitle(bool inSidebar)
{
    shell_app::VarnelWorkspaceIdentityInputs identity;
    identity.name = workspaceDisplayName();
    identity.currentPath = root_ ? projects_app::normalizeProjectPath(*root_) : QString();
    for (const projects_app::ProjectEntry& entry : inputs_.projectEntries)
        identity.projects.append({entry.name, entry.path});
    // The callbacks are stored by whoever receives this identity and may be called later, so they
    // hold a QPointer and do nothing once the workbench has been destroyed.
    const QPointer<VarnelWorkbenchState> self = this;
    identity.onPick = [self](const QString& path) {
        if (self)
            detach(self->_onProjectPicked(path), QStringLiteral("picking a project"));
    };
    identity.onAdd = [self] {
        if (self)
            self->_openAddProjectDialog();
    };
    identity.inSidebar = inSidebar;
    return identity;
}

shell_app::VarnelShellTopBarInputs VarnelWorkbenchState::topBarInputs()
{
    const QPointer<VarnelWorkbenchState> self = this;
    // Wraps a member function without arguments in a closure that checks the workbench is still
    // there when it is called, not when it is made.
    const auto call = [self](void (VarnelWorkbenchState::*operation)()) {
        return [self, operation] {
            if (self)
                (self.data()->*operation)();
        };
    };
    shell_app::VarnelShellTopBarInputs bar;
    bar.identity = topBarTitle(false);
    bar.showIdentity = identityInTopBar();
    bar.rightPanelShown = rightPanelShown();
    // An empty callback means that the action is not offered: the view model derives the bar's
    // hasRightPanel, hasSplit, hasRun and hasDeploy flags from whether these are set. Keep a
    // callback unset rather than giving it an empty body.
    if (hasRightPanel())
        bar.onToggleRightPanel = call(&VarnelWorkbenchState::toggleRightPanel);
    bar.currentView = currentView();
    bar.onSelectView = [self](VarnelWorkspaceView view) {
        if (self)
            self->selectWorkspaceView(view);
    };
    // The same button has two meanings. In the full preview or in chat mode it shows or hides the
    // preview; in code mode it splits the active editor tab to the right. Code mode with no active
    // tab leaves it unset.
    if (showsPreview_ || mode_ == VarnelShellMode::chat) {
        bar.onSplit = call(&VarnelWorkbenchState::togglePreview);
    } else if (editorSession_ && editorSession_->state().activeTab()) {
        bar.onSplit = [self] {
            if (self)
                detach(self->splitActiveRight(), QStringLiteral("splitting the editor"));
        };
    }
    if (previewRunTarget_)
        bar.onRun = [self] {
            if (!self)
                return;
            self->dockPreview();
            self->runPrimary();
        };
    if (root_)
        bar.onDeploy = [self] {
            if (self)
                self->navigate(renewal_app::RenewalDestination::deploy);
        };
    bar.branch = gitBranch_;
    bar.onBranch = [self] {
        if (self)
            self->showCodePanel(search_app::NavigationTab::sourceControl);
    };
    const WorkbenchSaveState save = topBarSaveState();
    bar.status = save.text;
    bar.statusGood = save.saved;
    return bar;
}

void VarnelWorkbenchState::storeResize(const QList<ui::VarnelPaneId>& panes, const QList<double>& fractions)
{
    // The comparison is by object identity, not by value: when withResize hands back the layout it
    // was called on, nothing changed and no signal goes out. Emitting there would run a full
    // refresh for a drag that had no effect.
    const ui::VarnelShellLayout resized = layout_.withResize(panes, fractions);
    if (resized.isSameObject(layout_))
        return;
    layout_ = resized;
    emit changed();
}

void VarnelWorkbenchState::toggleRightPanel()
{
    if (!hasRightPanel())
        return;
    // Leaving the full preview and flipping the panel go out as one change. The flag is kept per
    // mode and a missing entry counts as closed, so the first toggle in a mode stores true.
    showsPreview_ = false;
    rightPanelByMode_[mode_] = !rightPanelByMode_.value(mode_, false);
    emit changed();
}

void VarnelWorkbenchState::selectWorkspaceView(VarnelWorkspaceView view)
{
    // 1. Code mode with a session shows the preview as the editor's tool tab.
    if (view == VarnelWorkspaceView::preview && mode_ == VarnelShellMode::code && editorSession_) {
        // showPreviewTab sets the flags and emits changed() itself, so returning here keeps the
        // docked placement set further down from overwriting the tab placement.
        showPreviewTab();
        return;
    }
    // 2. Leaving the preview tab for the code: its group's last file tab, else the tab closes.
    if (view == VarnelWorkspaceView::code && activeTabIsPreview() && !editorSession_->isClosed()) {
        const editor_app::EditorGroup& group = editorSession_->state().layout().activeGroup();
        // Each file tab found overwrites the one before, so the last by position wins, not the one
        // used most recently. For the tabs a, preview, b the choice is b; for a, preview it is a.
        std::optional<EditorTabId> lastFile;
        for (const EditorTabId& tab : group.tabs)
            if (std::holds_alternative<editor_app::EditorFileTabId>(tab))
                lastFile = tab;
        if (lastFile)
            editorSession_->add(editor_app::ActivateTabRequested{*lastFile, group.id});
        else
            detach(closeActiveTab(), QStringLiteral("closing the preview tab"));
    }
    // 3. One change.
    showsPreview_ = view == VarnelWorkspaceView::preview;
    // Choosing the preview leaves mode_ alone, so a preview opened from chat still has chat as its
    // mode. Choosing code or chat leaves previewPlacement_ alone.
    if (view == VarnelWorkspaceView::code)
        mode_ = VarnelShellMode::code;
    else if (view == VarnelWorkspaceView::chat)
        mode_ = VarnelShellMode::chat;
    else
        previewPlacement_ = PreviewPlacement::dock;
    emit changed();
}

void VarnelWorkbenchState::openAgentSettings()
{
    // No section needs to be passed: settingsPage falls back to the agents section when its
    // request names none.
    setSettingsShown(true);
}

void VarnelWorkbenchState::showPreviewTab()
{
    // The flags change even without an open session, so the placement is already tab when a
    // session appears later. The full preview is switched off first because the tool tab takes its
    // place.
    showsPreview_ = false;
    previewPlacement_ = PreviewPlacement::tab;
    mode_ = VarnelShellMode::code;
    if (editorSession_ && !editorSession_->isClosed())
        editorSession_->add(editor_app::OpenToolTabRequested{});
    emit changed();
}

void VarnelWorkbenchState::dockPreview()
{
    // Changes the placement alone: showsPreview_ keeps its value, so a full preview stays full.
    // Callers that want to leave it clear that flag themselves, as togglePreview does.
    if (previewPlacement_ == PreviewPlacement::dock)
        return;
    previewPlacement_ = PreviewPlacement::dock;
    emit changed();
}

void VarnelWorkbenchState::hidePreview()
{
    // Both fields must be cleared, since showsPreview_ shows the preview by itself whatever the
    // placement says.
    previewPlacement_ = PreviewPlacement::hidden;
    showsPreview_ = false;
    emit changed();
}

void VarnelWorkbenchState::togglePreview()
{
    // A full preview shrinks to the dock instead of disappearing, and this is done directly
    // because dockPreview would return early when the placement is already dock and would leave no
    // signal for the cleared flag. Otherwise a hidden preview is docked, and a docked or tabbed
    // one is hidden.
    if (showsPreview_) {
        showsPreview_ = false;
        previewPlacement_ = PreviewPlacement::dock;
        emit changed();
    } else if (effectivePreviewPlacement() == PreviewPlacement::hidden) {
        dockPreview();
    } else {
        hidePreview();
    }
}

void VarnelWorkbenchState::setPreviewRunTarget(std::optional<QString> targetId)
{
    // Setting the target already held emits nothing. The target decides whether the top bar offers
    // a run and which terminal the tool tab's label is read from.
    if (targetId == previewRunTarget_)
        return;
    previewRunTarget_ = std::move(targetId);
    emit changed();
}

QList<ui::VarnelShortcutGroup> VarnelWorkbenchState::shortcutGroups()
{
    return shell_app::nativeShortcutGroups(shell_app::workbenchExtraShortcutEntries(), nativeMenus());
}

void VarnelWorkbenchState::afterFrame()
{
    // The channel sends nothing when the menus equal the last ones sent.
    detach(shell_app::NativeShellMenu::update(nativeMenus()), QStringLiteral("the native menus"));
    // Runs on every call, so it has to decide for itself whether there is anything to start.
    checkAutomaticPreviewStart();
}

bool VarnelWorkbenchState::navigate(renewal_app::RenewalDestination destination)
{
    // The request starts from an item in the window. The attached view is preferred and the dialog
    // context is the fallback; with neither, or when the request is not taken, the result is
    // false.
    QQuickItem* from = viewItem_ ? viewItem_.data() : inputs_.dialogContext;
    return from && renewal_app::sendRenewalNavigationRequest(from, {destination});
}

// ---- Editor area ----

editor_app::VarnelMonacoInteractionController* VarnelWorkbenchState::interactionControllerFor(qint64 groupId)
{
    // Each group id gets one controller, made on first use and registered once under a name such
    // as group:7. The map owns it through a unique_ptr, so the pointers handed out hold as long as
    // the entry does, even when the map grows. Nothing here removes an entry.
    auto found = groupControllers_.find(groupId);
    if (found == groupControllers_.end()) {
        found = groupControllers_.emplace(groupId, std::make_unique<editor_app::VarnelMonacoInteractionController>()).first;
        addInteractionController(QStringLiteral("group:") + QString::number(groupId), found->second.get());
    }
    return found->second.get();
}

QString VarnelWorkbenchState::previewToolTabLabel() const
{
    // The label is that of an idle preview until there are both a run target and terminals to ask.
    // The lookup key is the target id behind the prefix preview:, and it has to match the one the
    // terminals use.
    runner::PreviewRunState state = runner::PreviewIdle{};
    if (previewRunTarget_ && terminals_)
        state = terminals_->previewStateFor(QStringLiteral("preview:") + *previewRunTarget_);
    return previewToolTabLabelOf(state);
}

editor_app::EditorTabData VarnelWorkbenchState::toolTabOf(const editor_app::EditorToolTabId& id, qint64 groupId) const
{
    editor_app::EditorTabData tab;
    tab.tabId = EditorTabId(id);
    tab.label = previewToolTabLabel();
    // A tool tab shows the running panel or just the offer, depending on whether this group is the
    // one that holds the preview. The label is the same in both cases.
    const bool panel = previewToolBodyFor(groupId) == PreviewToolBody::panel;
    tab.body = editor_app::EditorTabWidget{{}, panel ? previewPanelView_ : previewOfferView_};
    return tab;
}

void VarnelWorkbenchState::setPreviewToolViews(QQmlComponent* panel, QQmlComponent* offer)
{
    // Tabs built earlier carry the previous components, so the signal is needed to have their
    // fields built again with the new ones.
    previewPanelView_ = panel;
    previewOfferView_ = offer;
    emit changed();
}

PreviewToolBody VarnelWorkbenchState::previewToolBodyFor(qint64 groupId) const
{
    // The host is the group in which the session keeps the tool tab. Without a session, or with
    // the tab not open, there is no host and the second argument is false for any group.
    std::optional<editor_app::EditorGroup> host;
    if (editorSession_)
        host = editorSession_->state().layout().groupOf(editor_app::previewToolTab());
    return previewToolBodyOf(effectivePreviewPlacement(), host && host->id == groupId);
}

QHash<QString, editor::VarnelGutterDiagnostics> VarnelWorkbenchState::gutterDiagnostics() const
{
    return problems_ ? gutterDiagnosticsOf(problems_->state().entries()) : QHash<QString, editor::VarnelGutterDiagnostics>{};
}

std::optional<QList<ui::VarnelAgentFileActivityEntry>> VarnelWorkbenchState::agentActivity() const
{
    // An empty optional and an empty list differ: the first means that agent files are not shown
    // or cannot be known, the second that they are shown and no file is being edited now.
    if (!previewDisplay_.showAgentFiles || !root_ || !inputs_.managedSessions)
        return std::nullopt;
    QList<ui::VarnelAgentFileActivityEntry> entries;
    for (const ManagedEditingFile& file : inputs_.managedSessions->editingFiles(*root_))
        entries.append({file.path, file.provider});
    return entries;
}

editor_app::VarnelEditorStackPageFields VarnelWorkbenchState::emptyEditorStackFields()
{
    editor_app::VarnelEditorStackPageFields fields;
    // With a root, opening a file means moving to the explorer. Without one there is nothing to
    // explore, so the callback from the inputs that opens a folder is used as it is.
    if (root_) {
        const QPointer<VarnelWorkbenchState> self = this;
        fields.onOpenFile = [self] {
            if (self)
                self->focusExplorer();
        };
    } else {
        fields.onOpenFile = inputs_.openFolder;
    }
    return fields;
}

editor_app::VarnelEditorStackPageFields VarnelWorkbenchState::editorGroupPageFields(const editor_app::EditorGroup& group)
{
    // The fields need both the session, for the tabs, and the buffers, for the documents. When
    // either is absent the group gets the fields of the empty page.
    if (!editorSession_ || !buffers_)
        return emptyEditorStackFields();
    const QPointer<VarnelWorkbenchState> self = this;
    const qint64 groupId = group.id;
    const editor_app::EditorSessionState& state = editorSession_->state();
    const bool active = state.layout().activeGroupId() == groupId;

    editor_app::VarnelEditorStackPageFields fields;
    fields.groupId = groupId;
    // The tool tab is built through the callback because its body depends on the group. If the
    // workbench is gone by then, a bare tab with the id alone is returned.
    fields.tabs = editor_app::editorTabsOfGroup(state, *buffers_, group, [self, groupId](const editor_app::EditorToolTabId& id) {
        return self ? self->toolTabOf(id, groupId) : editor_app::EditorTabData{EditorTabId(id), {}, {}};
    });
    fields.activeIndex = editor_app::activeIndexOfGroup(group);
    fields.syntaxScheme = std::nullopt;
    // The cast gives null when there is no token source or when it does not offer the sink
    // interface, so tokenSink may be null.
    fields.tokenSink = dynamic_cast<editor::VarnelSemanticTokenSink*>(tokens_.get());
    if (root_) {
        const QString root = *root_;
        fields.documentAddress = [root](const QString& pathKey) {
            return QUrl::fromLocalFile(QDir(root).filePath(pathKey)).toString();
        };
    }
    fields.gutterMarks = gutterDiagnostics();
    // The task-file watch is never opened here, so there are no marks to show.
    if (previewDisplay_.showAgentFiles)
        fields.taskMarks = [](const QString&) { return QList<ui::VarnelTaskFileMark>{}; };
    fields.agentActivity = agentActivity();
    fields.onSelectTab = [self, groupId](qsizetype index) {
        if (!self || !self->editorSession_ || self->editorSession_->isClosed())
            return;
        // The index was taken from the tabs as they were drawn. The group is looked up again
        // because it may have been closed or have lost tabs since; an index that no longer fits is
        // ignored.
        const editor_app::EditorGroup* current = self->editorSession_->state().layout().group(groupId);
        if (!current || index < 0 || index >= current->tabs.size())
            return;
        // Held by value because showPreviewTab changes the session and emits changed(), after
        // which a reference into the group's tabs could dangle. For the same reason the session is
        // checked again before the activation is sent.
        const EditorTabId tab = current->tabs.at(index);
        if (std::holds_alternative<editor_app::EditorToolTabId>(tab))
            self->showPreviewTab();
        if (self->editorSession_ && !self->editorSession_->isClosed())
            self->editorSession_->add(editor_app::ActivateTabRequested{tab, groupId});
    };
    fields.onCloseTab = [self, groupId](const EditorTabId& tab) {
        if (self)
            detach(self->closeTab(tab, groupId), QStringLiteral("closing a tab"));
    };
    fields.onRetrySave = [self](const QString& path) {
        // detach gets a task without a result here, so a small coroutine awaits the save and drops
        // what it returns. The save task is a parameter, not a capture: a parameter lives in the
        // coroutine's frame, while captures would go with the temporary lambda at the first
        // suspension.
        if (self)
            detach([](QCoro::Task<core::HumanWriteResult> saving) -> QCoro::Task<void> { co_await std::move(saving); }(
                       self->save(path)),
                   QStringLiteral("saving a document"));
    };
    fields.onKeepMyEdits = [self](const QString& path) {
        if (self && self->editorSession_ && !self->editorSession_->isClosed())
            self->editorSession_->add(editor_app::KeepMyEditsRequested{path});
    };
    fields.onReloadFromDisk = [self](const QString& path) {
        if (self && self->editorSession_ && !self->editorSession_->isClosed())
            self->editorSession_->add(editor_app::ReloadDocumentRequested{path});
    };
    fields.onOpenFile = [self] {
        if (self)
            self->focusExplorer();
    };
    editor_app::EditorTabDnd dnd;
    dnd.groupId = groupId;
    dnd.isActiveGroup = active;
    dnd.isSplit = state.layout().isSplit();
    // A drop on the tab strip passes an index and no zone; a drop on the editor body passes a zone
    // and no index. The copy key is read at the moment of the drop, since it may have been
    // released by the time dropTab goes on.
    dnd.move = [self, groupId](const editor_app::EditorTabDrag& drag, qsizetype index) {
        if (self)
            detach(self->dropTab(drag, groupId, index, std::nullopt, editor_app::EditorCopyKey::isHeldNow()),
                   QStringLiteral("dropping a tab"));
    };
    dnd.bodyDrop = [self, groupId](const editor_app::EditorTabDrag& drag, editor_app::EditorDropZone zone) {
        if (self && !editor_app::isNoOpBodyDrop(drag, groupId, zone))
            detach(self->dropTab(drag, groupId, std::nullopt, zone, editor_app::EditorCopyKey::isHeldNow()),
                   QStringLiteral("dropping a tab"));
    };
    fields.dnd = dnd;
    // The group's link to its surface lives as long as the workbench.
    interactionControllerFor(groupId);
    return fields;
}

QCoro::Task<void> VarnelWorkbenchState::dropTab(editor_app::EditorTabDrag drag, qint64 groupId,
                                                std::optional<qsizetype> index,
                                                std::optional<editor_app::EditorDropZone> zone, bool copy)
{
    // The guard is taken before the first suspension, because afterwards the workbench may be gone
    // and no member may be touched until alive() has been asked. The arguments are taken by value
    // for the same reason.
    const LifetimeGuard guard = lifetime_.guard();
    // A drop without a zone, and a zone that maps to no direction, both leave this empty and end
    // as a move instead of a split.
    const std::optional<editor_app::EditorSplitDirection> direction =
        zone ? splitDirectionOf(*zone) : std::nullopt;
    // The undo history has to be captured before the session moves the tab. std::get throws for
    // any other kind of tab, so dropCarriesHistory may say yes to file tabs only.
    if (dropCarriesHistory(drag, groupId, direction.has_value())) {
        const QString path = std::get<editor_app::EditorFileTabId>(drag.tabId).pathKey;
        // An empty handoff fills in when none exists, so the code below has a single path. It must
        // outlive the await that uses it, which its place in this block ensures.
        VarnelMonacoHistoryHandoff nothingToCarry;
        VarnelMonacoHistoryHandoff& handoff = historyHandoff_ ? *historyHandoff_ : nothingToCarry;
        QCoro::Task<void> capturing = handoff.capture(path, drag.sourceGroupId);
        co_await std::move(capturing);
        if (!guard.alive())
            co_return;
    }
    // Checked after the await, as the session may have been closed or replaced while the history
    // was being captured.
    if (!editorSession_ || editorSession_->isClosed())
        co_return;
    if (direction)
        editorSession_->add(editor_app::SplitTabRequested{drag.tabId, groupId, *direction, drag.sourceGroupId, copy});
    else
        editorSession_->add(editor_app::MoveTabRequested{drag.tabId, groupId, drag.sourceGroupId, index, copy});
}

void VarnelWorkbenchState::activateGroup(qint64 groupId)
{
    if (editorSession_ && !editorSession_->isClosed())
        editorSession_->add(editor_app::ActivateGroupRequested{groupId});
}

// ---- Chat area ----

bool VarnelWorkbenchState::managedConversationActive() const
{
    return root_ && inputs_.managedSessions && inputs_.managedSessions->activeFor(*root_);
}

VarnelCodeSidePanel VarnelWorkbenchState::shownManagedChat(QQuickItem* context)
{
    // In code mode the conversation belongs to the side panel, so the panel's visibility is passed
    // on. In the other modes it takes the main area, and without a root, sessions or an active
    // conversation the area comes back with its default kind.
    if (mode_ == VarnelShellMode::code)
        return _chatSidePanel(context, rightPanelShown());
    VarnelCodeSidePanel area;
    if (!root_ || !inputs_.managedSessions)
        return area;
    if (std::shared_ptr<project_builder_app::ManagedAgentConversation> conversation = inputs_.managedSessions->activeFor(*root_)) {
        area.kind = VarnelCodeSidePanelKind::managedChat;
        area.chat = _managedChat(*inputs_.managedSessions, std::move(conversation), context);
    }
    return area;
}

// ---- Settings page ----

settings_app::AboutSection* VarnelWorkbenchState::makeAboutSection(QObject* parent)
{
    // Built on the first call and kept by the workbench, so closing the settings page and opening
    // it again reuses it. The section returned below is new each time.
    if (!desktopAbout_) {
        const QPointer<VarnelWorkbenchState> self = this;
        desktopAbout_ = std::make_unique<DesktopAboutSection>([self] {
            // Through the command, so that it is refused where the menu's would be.
            static const QString check = QStringLiteral("app.checkForUpdates");
            if (!self || !self->localCommandAllowed(check))
                return;
            if (const ui::VarnelCommand* command = self->commands().lookup(check))
                command->invokeAllowed();
        });
    }
    // Owned by the parent given. With a null parent, the caller has to adopt it, as settingsPage
    // does.
    auto* about = new settings_app::AboutSection({.docsUrl = QUrl(QStringLiteral(VARNEL_DOCS_URL)),
                                                  .openUrl = settings_app::externalUrlOpener(launcher_),
                                                  .licences = settings_app::licenceRegistrySource()},
                                                 parent);
    fillAboutSection(*about, *desktopAbout_, nullptr);
    return about;
}

std::unique_ptr<settings_app::SettingsPage> VarnelWorkbenchState::settingsPage(SettingsPageRequest request)
{
    const QPointer<VarnelWorkbenchState> self = this;
    settings_app::SettingsPageInputs page;
    page.launcher = launcher_;
    // A caller that shows the page somewhere else supplies its own way to close it; otherwise
    // closing clears the settings flag, after which the view model drops the page.
    page.closeOverride = request.closeOverride ? request.closeOverride : std::function<void()>([self] {
        if (self)
            self->setSettingsShown(false);
    });
    if (terminalProfile_) {
        page.shellId = terminalProfile_->shellId;
        page.shellError = terminalProfile_->error;
    }
    page.trustStore = projectServices_.trustStore;
    page.notifications = inputs_.notifications;
    page.initialSection = request.initialSection.value_or(settings_app::SettingsSection::agents);
    page.accountSection = accountSection_;
    page.preferences = inputs_.preferences;
    // The page needs the section among its inputs, so the section is made first and without a
    // parent. Once the page exists it becomes the parent, and the two are deleted together.
    settings_app::AboutSection* about = makeAboutSection(nullptr);
    page.aboutSection = about;
    page.showHeader = request.showHeader;
    page.onSectionChanged = std::move(request.onSectionChanged);
    page.onPreviewSettingsChanged = [self] {
        if (self)
            detach(self->loadPreviewDisplay(), QStringLiteral("the preview display preferences"));
    };
    auto settings = std::make_unique<settings_app::SettingsPage>(std::move(page));
    about->setParent(settings.get());
    return settings;
}

} // namespace varnel::app
