/*
 * Connects the code side bar's parts (explorer, search, source control, navigation tabs) to the
 * workbench state. User actions go to the state through callbacks set here, and results come back
 * when the state emits `changed`, on which sync copies its values into every part. The parts thus
 * agree with each other because they are all filled from the same state. The file tree comes from
 * outside through attachTree and may be missing, so sync skips it until then.
 */
#include "varnel/workbench/varnel_workbench_code_panel_model.h"

#include "base/async.h"

namespace varnel::app {

namespace {

// The menu lists its entries in this order.
const QList<search_app::NavigationTab> sourceControlMenuTabs{search_app::NavigationTab::explore,
                                                             search_app::NavigationTab::tasks};

} // namespace

// The state is held by reference and captured through `this` in the callbacks, so it must outlive
// this model. Callbacks that stay the same are set once here; those that depend on what the state
// has at the moment are set again by sync.
VarnelWorkbenchCodePanelModel::VarnelWorkbenchCodePanelModel(VarnelWorkbenchState& state, QObject* parent)
    : QObject(parent), state_(state)
{
    // The query field and the search panel share one handler, so an event reaches the state the
    // same way from either.
    const auto searchEvents = [this](const search_app::SearchEvent& event) { state_.onSearchEvent(event); };
    queryField_.setEventSink(searchEvents);
    searchPanel_.setEventSink(searchEvents);
    searchPanel_.setReplaceAllAction([this] { detach(state_.replaceAll(), QStringLiteral("replace-all")); });
    searchPanel_.setDismissAction([this] { state_.dismissReplaceFailures(); });
    // Previewing and opening a hit are the same action here.
    results_.setCallbacks({
        .hitExists = [this](QString path) { return state_.searchHitExists(std::move(path)); },
        .preview = [this](workspace::SearchHit hit) { return state_.openSearchHit(std::move(hit)); },
        .open = [this](workspace::SearchHit hit) { return state_.openSearchHit(std::move(hit)); },
    });
    navigation_.setSelectTab([this](search_app::NavigationTab tab) { state_.selectCodePanelTab(tab); });
    connect(&state_, &VarnelWorkbenchState::changed, this, &VarnelWorkbenchCodePanelModel::sync);
    connect(&state_, &VarnelWorkbenchState::focusRequested, this, &VarnelWorkbenchCodePanelModel::focus);
    // Fills the parts at once, as the state may have no change to announce for a while.
    sync();
}

// Focus asked for by the state is passed to the focus node of the matching field.
void VarnelWorkbenchCodePanelModel::focus(WorkbenchFocusTarget target)
{
    switch (target) {
    case WorkbenchFocusTarget::navigation:
        navigationFocus_.requestFocus();
        break;
    case WorkbenchFocusTarget::explorerFindField:
        // The content mode shows the query field in the name field's place.
        (state_.explorerFindMode() == search_app::ExplorerFindMode::content ? queryFocus_ : findFocus_).requestFocus();
        break;
    case WorkbenchFocusTarget::editorBody:
        // The editor's body lies outside the side bar; this panel has no node for it.
        break;
    }
}

QVariantList VarnelWorkbenchCodePanelModel::sourceControlMenu() const
{
    QVariantList items;
    for (const search_app::NavigationTab tab : sourceControlMenuTabs) {
        const search_app::NavigationTabInfo info = search_app::navigationTabInfo(tab);
        // The tab travels as its enum name, the form that selectTab parses back.
        items.append(QVariantMap{{QStringLiteral("tab"), enumName(tab)},
                                 {QStringLiteral("label"), info.label},
                                 {QStringLiteral("icon"), info.icon},
                                 {QStringLiteral("key"), QStringLiteral("varnel.source_control.open.") + enumName(tab)}});
    }
    return items;
}

// Anything but a file tree state, null included, leaves `tree_` null and ends here, so the state
// is told that navigation can take focus only once a tree has its focus node.
void VarnelWorkbenchCodePanelModel::attachTree(QObject* fileTreeState)
{
    tree_ = qobject_cast<ui::VarnelFileTreeState*>(fileTreeState);
    if (!tree_)
        return;
    tree_->setFocusNode(&navigationFocus_);
    state_.setNavigationFocusAttached(true);
    tree_->setCallbacks({
        .loadChildren = [this](QString path) { return state_.loadTreeChildren(std::move(path)); },
        .onSelect = [this](const ui::VarnelTreeNode& node) { state_.onNodeSelected(node); },
        .onOpen = [this](const ui::VarnelTreeNode& node) {
            // The tree's callback returns nothing, so the task is detached to run on by itself,
            // with a label naming the work. Loading children differs: its result is handed back to
            // the tree.
            detach(state_.openTreeNodeInEditor(node), QStringLiteral("opening a tree row"));
        },
        .onRename = [this](const ui::VarnelTreeNode& node, const QString& name) {
            detach(state_.renameTreeNode(node, name), QStringLiteral("renaming a tree row"));
        },
        .canPlace = [this](const ui::VarnelTreeNode& node, const ui::VarnelTreePlacement& target) {
            return state_.canPlaceNode(node, target);
        },
        .onMove = [this](const ui::VarnelTreeNode& node, const ui::VarnelTreePlacement& target) {
            detach(state_.placeTreeNode(node, target), QStringLiteral("placing a tree row"));
        },
        .onFilesDropped = [this](const QList<vexa_kit::FileDropItem>& files, const ui::VarnelTreePlacement& target) {
            detach(state_.addFiles(files, target), QStringLiteral("adding dropped files"));
        },
    });
    // Earlier syncs had no tree to fill, so this one gives it the outline and selection without
    // waiting for the next change.
    sync();
}

// A value that is not a tree node gives a map with only `shown` set to false. For a node without a
// change status, `shown` is false and `status` is none, while `compact` and `taskFile` still carry
// the badge's values.
QVariantMap VarnelWorkbenchCodePanelModel::badgeOf(const QVariant& node) const
{
    if (!node.canConvert<ui::VarnelTreeNode>())
        return {{QStringLiteral("shown"), false}};
    const VarnelTreeBadge badge = state_.treeBadge(node.value<ui::VarnelTreeNode>());
    return {{QStringLiteral("shown"), badge.status.has_value()},
            {QStringLiteral("status"), int(badge.status.value_or(ui::VarnelChangeStatus::none))},
            {QStringLiteral("compact"), badge.dot},
            {QStringLiteral("taskFile"), badge.taskFile}};
}

void VarnelWorkbenchCodePanelModel::selectTab(const QString& tab)
{
    // A name that matches no tab is ignored. The tab shown is not set here; sync reads it back
    // from the state.
    if (const std::optional<search_app::NavigationTab> parsed = parseEnum<search_app::NavigationTab>(tab))
        state_.selectCodePanelTab(*parsed);
}

void VarnelWorkbenchCodePanelModel::clearSearch()
{
    state_.onSearchEvent(search_app::SearchCleared{});
}

void VarnelWorkbenchCodePanelModel::openFile(const QString& path)
{
    // Builds a node from the path alone, so that a row picked in source control takes the same
    // route as a file selected in the tree.
    state_.onNodeSelected(ui::VarnelTreeNode{.path = path, .kind = ui::VarnelNodeKind::file});
}

// Copies everything afresh instead of tracking what changed, so a new value in the state needs a
// line here to reach its part.
void VarnelWorkbenchCodePanelModel::sync()
{
    // The explorer.
    search_app::ExplorerCallbacks callbacks{
        .switchMode = [this](search_app::ExplorerFindMode mode) { state_.setExplorerMode(mode); },
        .findChanged = [this](QString text) { state_.onFindChanged(std::move(text)); },
        .selectNode = [this](ui::VarnelTreeNode node) { state_.onNodeSelected(node); },
        .openFolder = state_.openFolderAction(),
        .retry = [this] { state_.retryTreeLoad(); },
        .collapseAll = {},
        .refresh = {},
        .pickFiles = [this] { detach(state_.pickExplorerFiles(), QStringLiteral("picking files")); },
        .selectTab = [this](search_app::NavigationTab tab) { state_.selectCodePanelTab(tab); },
    };
    // An action stays empty while the state lacks what it works on: no outline, nothing to
    // collapse; no scanner, nothing to refresh. Both are decided again on each sync.
    if (state_.outline())
        callbacks.collapseAll = [this] { state_.collapseTree(); };
    if (state_.scanner())
        callbacks.refresh = [this] { detach(state_.refreshExplorer(), QStringLiteral("refreshing the explorer")); };
    explorer_.setCallbacks(std::move(callbacks));
    explorer_.setMode(state_.explorerFindMode());
    explorer_.setFindText(state_.findText());
    explorer_.setWorkspaceDirectory(state_.root());
    explorer_.setFileIndex(state_.fileIndex());
    // The outline's existence is what makes the tree ready, so a failed load shows through the
    // error set next.
    explorer_.setTreeReady(state_.outline() != nullptr);
    explorer_.setTreeError(state_.treeError());
    explorer_.setNotice(state_.explorerNotice(), state_.explorerNoticeIsError());
    explorer_.setBusy(state_.fileActionBusy());
    explorer_.setIgnoreFallback(state_.ignoreFallback());
    explorer_.setSelectedPath(state_.selectedPath());
    if (tree_) {
        tree_->setOutline(state_.outline());
        tree_->setSelectedPath(state_.selectedPath());
    }

    // Find in files.
    search_app::SearchBloc* bloc = state_.searchBloc();
    // This runs on every change, so the search parts are bound again only when the bloc is a
    // different one. A null bloc also takes the collector away from the results.
    if (bloc != shownBloc_.data()) {
        shownBloc_ = bloc;
        queryField_.setBloc(bloc);
        searchPanel_.setBloc(bloc);
        results_.setCollector(bloc ? &bloc->collector() : nullptr);
    }
    searchPanel_.setReplaceFailures(state_.replaceFailures());

    // Source control and the tabs.
    source_control_app::SourceControlPanelCallbacks panelCallbacks{
        .refresh = {},
        .open = [this](QString path) { openFile(path); },
    };
    if (state_.hasGitStatusService())
        panelCallbacks.refresh = [this] { detach(state_.refreshGitStatus(), QStringLiteral("the source-control refresh")); };
    // Passed on as a copy, not moved, because the git panel below takes the same callbacks.
    sourceControl_.setCallbacks(panelCallbacks);
    sourceControl_.setStatus(state_.gitStatus());
    sourceControl_.setRefreshing(state_.gitLoading());
    sourceControl_.setSelectedPath(state_.selectedPath());
    sourceControl_.setStaged({});
    gitPanel_.setController(state_.gitController());
    gitPanel_.setCallbacks(panelCallbacks);
    gitPanel_.setStatus(state_.gitStatus());
    gitPanel_.setSelectedPath(state_.selectedPath());
    gitPanel_.setUnsavedCount(state_.unsavedCount());
    navigation_.setTab(state_.navigationTab());
    navigation_.setChangeCount(state_.changeCount());
    navigation_.setHasSourceControl(hasGitPanel());
    // Raised before the signal, so that whoever reads the revision on `changed` sees the new
    // number.
    ++revision_;
    emit changed();
}

} // namespace varnel::app
