// The workbench's explorer: reading the tree with a time-out, listing folders through the ignore
// rules and the custom order, the file index for finding by name, and the file actions (place,
// rename, add, pick) with their result lines.

#include "varnel/workbench/varnel_workbench_state.h"

#include "search_app/explorer/explorer_functions.h"
#include "workspace/search/searchable_files.h"

#include "base/failures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <vector>

namespace varnel::app {

namespace {

const QString orderUnavailableText = QStringLiteral("파일 순서를 저장할 수 없습니다");
const QString listingChangedText = QStringLiteral("파일 목록이 변경됐습니다. 다시 시도해 주세요");
const QString treeBrokenText = QStringLiteral("파일 목록을 갱신하지 못했습니다. 워크스페이스를 다시 열어 주세요");
const QString orderNotSavedText = QStringLiteral("파일 순서를 저장하지 못했습니다");

// A drop inside a folder becomes "first", so the entry lands at the top of that folder. The return
// after the switch serves only values outside the enumerators.
search_app::TreeOrderPosition orderPositionOf(vexa_core::CoreTreeDropPosition position)
{
    switch (position) {
    case vexa_core::CoreTreeDropPosition::before:
        return search_app::TreeOrderPosition::before;
    case vexa_core::CoreTreeDropPosition::inside:
        return search_app::TreeOrderPosition::first;
    case vexa_core::CoreTreeDropPosition::after:
        return search_app::TreeOrderPosition::after;
    }
    return search_app::TreeOrderPosition::first;
}

QString folderNameOf(const QString& folder)
{
    // The empty path is the workspace root. For "src/app" the result is "app"; for "src" no slash
    // is found, the index is -1, and mid(0) keeps the whole name.
    if (folder.isEmpty())
        return QStringLiteral("워크스페이스");
    return folder.mid(folder.lastIndexOf(QLatin1Char('/')) + 1);
}

// Children of the root get no leading slash, so the result matches the paths the tree nodes carry.
QString childPathOf(const QString& folder, const QString& name)
{
    return folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
}

bool listsPath(const QList<ui::VarnelTreeNode>& nodes, const QString& path)
{
    return std::any_of(nodes.begin(), nodes.end(), [&](const ui::VarnelTreeNode& node) { return node.path == path; });
}

// Stands for the workspace root, which has no row of its own in the outline.
ui::VarnelTreeNode rootNode()
{
    return ui::VarnelTreeNode{.path = QString(), .kind = ui::VarnelNodeKind::directory};
}

// The pointer is taken by value, so the coroutine's frame keeps the search alive until its close
// has ended, though the caller has already given it up.
QCoro::Task<void> closeSearchBloc(std::shared_ptr<search_app::SearchBloc> bloc)
{
    co_await bloc->close();
}

} // namespace

// ---- Reading the tree

QCoro::Task<void> VarnelWorkbenchState::openWorkspaceTree(QString root)
{
    const LifetimeGuard guard = lifetime_.guard();
    // Two counters with separate jobs: the load number decides whose results count, the timer
    // number decides which time-out may still fire. Starting a load makes the earlier numbers of
    // both stale.
    const quint64 load = treeLoadGeneration_.next();
    const quint64 timer = treeTimer_.next();
    // The time-out runs beside the read and only reports; it does not cancel the read.
    detach(treeLoadTimer(load, timer), QStringLiteral("the tree load's time-out"));
    std::optional<QString> failure;
    try {
        QCoro::Task<void> read = readWorkspaceTree(root, load);
        co_await std::move(read);
    } catch (const std::exception& error) {
        // Only noted here, because members may be touched only after the lifetime check that
        // follows.
        failure = errorText(error);
    }
    if (!guard.alive())
        co_return;
    if (failure)
        failTreeLoad(load, *failure);
    // Success and failure both retire the time-out, so it cannot replace the outcome later. An
    // overtaken load must leave the counter alone, or it would switch off the time-out of the load
    // that replaced it.
    if (treeLoadGeneration_.isCurrent(load))
        treeTimer_.next();
}

QCoro::Task<void> VarnelWorkbenchState::treeLoadTimer(quint64 load, quint64 timer)
{
    const LifetimeGuard guard = lifetime_.guard();
    co_await timers_.sleep(std::chrono::duration_cast<std::chrono::milliseconds>(treeLoadTimeout));
    // If the load has ended or a newer one has begun, the timer number has moved on and this
    // time-out is dropped.
    if (guard.alive() && treeTimer_.isCurrent(timer))
        failTreeLoad(load, treeTimeoutText);
}

void VarnelWorkbenchState::failTreeLoad(quint64 load, const QString& message)
{
    // An overtaken load must not put its error over the state of the newer one.
    if (!isCurrentTreeLoad(load))
        return;
    treeError_ = message;
    emit changed();
}

QCoro::Task<void> VarnelWorkbenchState::readWorkspaceTree(QString root, quint64 load)
{
    const LifetimeGuard guard = lifetime_.guard();
    const std::shared_ptr<core::ProcessLauncher> launcher =
        inputs_.registry ? inputs_.registry->get<core::ProcessLauncher>() : nullptr;
    // 1. Its git exchanges are bounded in real time: they wait on a process, not on the window.
    QCoro::Task<std::shared_ptr<workspace::IgnoreMatcher>> opening = workspace::IgnoreMatcher::open(launcher, root);
    const std::shared_ptr<workspace::IgnoreMatcher> ignore = co_await std::move(opening);
    if (!guard.alive())
        co_return;
    // 2.
    std::shared_ptr<search_app::TreeOrderStore> order;
    // The custom order is optional: if the store cannot be opened, the pointer stays null, the
    // tree still loads, and a notice is set further down.
    try {
        // Preferences given directly win over those in the registry.
        std::shared_ptr<core::PreferencesStore> preferences = inputs_.preferences;
        if (!preferences && inputs_.registry)
            preferences = inputs_.registry->get<core::PreferencesStore>();
        if (preferences) {
            QCoro::Task<std::shared_ptr<search_app::TreeOrderStore>> opened = search_app::TreeOrderStore::open(preferences, root);
            order = co_await std::move(opened);
        }
    } catch (const std::exception&) {
        order.reset();
    }
    // Up to here the results are held in locals. Members are replaced only past this check, so a
    // load that was overtaken during the waits changes nothing.
    if (!guard.alive() || !isCurrentTreeLoad(load))
        co_return;
    // 3.
    treeError_.reset();
    ignoreMatcher_ = ignore;
    if (searchBloc_) {
        // Disconnected before the close, so the old search's last state changes do not reach the
        // view. The exchange empties the member at once, while the close runs on with its own
        // pointer.
        disconnect(searchBloc_.get(), nullptr, this, nullptr);
        detach(closeSearchBloc(std::exchange(searchBloc_, nullptr)), QStringLiteral("closing the search"));
    }
    // The search's listing function holds this scanner and the ignore matcher itself, so a search
    // under way keeps to its own folder even when a later load replaces the members.
    auto scanner = std::make_shared<const workspace::WorkspaceScanner>(root);
    workspaceSearch_ = std::make_shared<workspace::WorkspaceSearch>(
        workspace::WorkspaceSearch::ListSearchableFiles([scanner, ignore] { return workspace::searchableFiles(scanner, ignore); }),
        root);
    searchBloc_ = std::make_shared<search_app::SearchBloc>(workspaceSearch_);
    connect(searchBloc_.get(), &search_app::SearchBloc::stateChanged, this, &VarnelWorkbenchState::changed);
    // Text typed before the tree was ready is passed on to the new search, which would otherwise
    // start empty beside a filled field.
    if (!findText_.isEmpty())
        searchBloc_->add(search_app::SearchQueryChanged{findText_});
    // Scanner, order and ignore matcher must be in the members before the root level is read:
    // loadTreeChildren() takes them from there and returns an empty list without a scanner.
    scanner_ = scanner;
    treeOrder_ = order;
    // The folder watch has to exist before the first listing, because loadTreeChildren() registers
    // each folder it lists with it.
    followTreeOnDisk(root);
    if (!order) {
        explorerNotice_ = orderUnavailableText;
        explorerNoticeIsError_ = true;
    }
    // The search can be used from here on, while the root level is still being read.
    emit changed();
    // 4.
    QCoro::Task<std::shared_ptr<ui::VarnelTreeOutline>> rootLevel = loadTreeRoot();
    std::shared_ptr<ui::VarnelTreeOutline> outline = co_await std::move(rootLevel);
    if (!guard.alive() || !isCurrentTreeLoad(load))
        co_return;
    // The outline is put in place only after the second check, since the root listing was another
    // wait in which a newer load could start.
    outline_ = std::move(outline);
    treeLoaded_ = true;
    // 5.
    makeGitObjects(root);
    emit changed();
    // Not awaited, so the tree is on screen before git has answered.
    detach(refreshGitStatus(), QStringLiteral("the git status after the tree load"));
    // A name typed during the load could not start the index, as ensureFileIndex() does nothing
    // without scanner and ignore matcher. It is started now.
    if (findsNames())
        ensureFileIndex();
}

void VarnelWorkbenchState::followExplorerRequests()
{
    connect(this, &VarnelWorkbenchState::explorerFindRequested, this, [this] {
        if (findsNames())
            ensureFileIndex();
    });
}

void VarnelWorkbenchState::makeGitObjects(const QString& root)
{
    const std::shared_ptr<core::ProcessLauncher> launcher =
        inputs_.registry ? inputs_.registry->get<core::ProcessLauncher>() : nullptr;
    // Git runs as a process, so without a launcher there is nothing to attach.
    if (!launcher)
        return;
    attachGit(std::make_shared<workspace::GitStatusService>(launcher, root),
              std::make_unique<source_control_app::GitWorkspaceService>(launcher, root));
}

QCoro::Task<std::shared_ptr<ui::VarnelTreeOutline>> VarnelWorkbenchState::loadTreeRoot()
{
    QCoro::Task<QList<ui::VarnelTreeNode>> listing = loadTreeChildren(QString());
    const QList<ui::VarnelTreeNode> nodes = co_await std::move(listing);
    // The new outline holds the root level only. Callers that want open folders expand them one by
    // one.
    co_return std::make_shared<ui::VarnelTreeOutline>(nodes);
}

QCoro::Task<QList<ui::VarnelTreeNode>> VarnelWorkbenchState::loadTreeChildren(QString path)
{
    // 1. Held for the whole listing: a tree load may replace them meanwhile.
    const std::shared_ptr<const workspace::WorkspaceScanner> scanner = scanner_;
    const std::shared_ptr<workspace::IgnoreMatcher> ignore = ignoreMatcher_;
    const std::shared_ptr<search_app::TreeOrderStore> order = treeOrder_;
    // Without a scanner the result looks the same as that of an empty folder.
    if (!scanner)
        co_return {};
    // The watch is set before the folder is read. The other way round, a file made between the
    // reading and the watch would go unnoticed.
    if (folderWatch_)
        folderWatch_->watch(path);
    // 2.
    QCoro::Task<workspace::DirectoryListing> reading = scanner->children(path);
    const workspace::DirectoryListing listing = co_await std::move(reading);
    // A listing that is not a set of entries skips ignore rules and order, and is turned into
    // nodes as it is.
    const auto* entries = std::get_if<workspace::DirectoryEntries>(&listing);
    if (!entries)
        co_return search_app::treeNodesOf(path, listing);
    // 3.
    QSet<QString> ignored;
    if (ignore) {
        // The whole folder is asked about in one request. Directories are named separately because
        // a rule such as "build/" matches directories but not a file called build.
        QList<QString> paths;
        QSet<QString> directories;
        for (const workspace::ScannedEntry& entry : entries->entries) {
            paths.append(entry.path);
            if (entry.isDirectory)
                directories.insert(entry.path);
        }
        QCoro::Task<QSet<QString>> asking = ignore->ignoredAmong(std::move(paths), std::move(directories));
        ignored = co_await std::move(asking);
    }
    // 4.
    workspace::DirectoryEntries kept;
    for (const workspace::ScannedEntry& entry : entries->entries)
        if (!ignored.contains(entry.path))
            kept.entries.append(entry);
    const QList<ui::VarnelTreeNode> nodes = search_app::treeNodesOf(path, kept);
    // Without a store the nodes keep the order treeNodesOf() gave them.
    co_return order ? order->arrange(path, nodes) : nodes;
}

bool VarnelWorkbenchState::ignoreFallback() const
{
    // Also false while no ignore matcher has been loaded.
    return ignoreMatcher_ && ignoreMatcher_->mode() == workspace::IgnoreMode::fileRulesFallback;
}

// ---- File index and the find field

bool VarnelWorkbenchState::findsNames() const
{
    // Blanks alone do not count as a name to find.
    return explorerFindMode_ == search_app::ExplorerFindMode::name && !findText_.trimmed().isEmpty();
}

void VarnelWorkbenchState::ensureFileIndex()
{
    // Does nothing if an index is there, one is being read, or the tree load has not yet supplied
    // its parts, so callers may ask freely.
    if (fileIndex_ || fileIndexLoading_ || !scanner_ || !ignoreMatcher_)
        return;
    const quint64 generation = fileIndexGeneration_.next();
    // Raised before the walk is started, so a second request meanwhile does not begin another
    // walk.
    fileIndexLoading_ = true;
    emit changed();
    detach(loadFileIndex(generation), QStringLiteral("the file index"));
}

QCoro::Task<void> VarnelWorkbenchState::loadFileIndex(quint64 generation)
{
    const LifetimeGuard guard = lifetime_.guard();
    std::optional<QList<QString>> files;
    try {
        QCoro::Task<QList<QString>> walking = workspace::searchableFiles(scanner_, ignoreMatcher_);
        files = co_await std::move(walking);
    } catch (const std::exception&) {
        files.reset();
    }
    // An outdated walk leaves the loading flag alone as well, because the flag may by now belong
    // to a newer walk.
    if (!(guard.alive() && mounted_) || !fileIndexGeneration_.isCurrent(generation))
        co_return;
    fileIndexLoading_ = false;
    if (files) {
        fileIndex_ = QStringList(*files);
        watchIndexFolders(*fileIndex_);
    } else {
        // An empty index, not a missing one: ensureFileIndex() sees it as present, so a failed
        // walk is not repeated at each keystroke. It is tried again once invalidateFileIndex() has
        // dropped it.
        fileIndex_ = QStringList();
        explorerNotice_ = QStringLiteral("파일 목록을 읽지 못했습니다");
        explorerNoticeIsError_ = true;
    }
    emit changed();
}

void VarnelWorkbenchState::invalidateFileIndex()
{
    // Moving the number on makes a walk still under way drop its result. No signal is raised here;
    // the callers emit changed() themselves.
    fileIndexGeneration_.next();
    fileIndex_.reset();
    fileIndexLoading_ = false;
}

void VarnelWorkbenchState::onFindChanged(QString text)
{
    findText_ = std::move(text);
    // The search gets the text untrimmed, and an emptied field too, so that it can clear its
    // results.
    if (searchBloc_)
        searchBloc_->add(search_app::SearchQueryChanged{findText_});
    // The mode is not asked here, unlike in findsNames(): the index is read for content searches
    // too and is ready when the mode changes to names. Emptying the field drops it, so the next
    // find reads the disk afresh.
    if (!findText_.trimmed().isEmpty())
        ensureFileIndex();
    else
        invalidateFileIndex();
    emit changed();
}

void VarnelWorkbenchState::setExplorerMode(search_app::ExplorerFindMode mode)
{
    // Choosing the mode already set raises no signal and does not move the focus.
    if (mode == explorerFindMode_)
        return;
    explorerFindMode_ = mode;
    if (mode == search_app::ExplorerFindMode::name && findText_.trimmed().isEmpty())
        invalidateFileIndex();
    if (findsNames())
        ensureFileIndex();
    emit changed();
    focusAfterFrame(WorkbenchFocusTarget::explorerFindField);
}

// ---- Selection and opening

void VarnelWorkbenchState::onNodeSelected(const ui::VarnelTreeNode& node)
{
    selectedPath_ = node.path;
    // Each kind of node can be selected, but only files are opened, and only while the session
    // still takes events. The request is not awaited, so the focus stays where it is.
    if (node.kind == ui::VarnelNodeKind::file && editorSession_ && !editorSession_->isClosed())
        editorSession_->add(editor_app::OpenDocumentRequested{node.path, node.name()});
    emit changed();
}

QCoro::Task<void> VarnelWorkbenchState::openTreeNodeInEditor(ui::VarnelTreeNode node)
{
    const LifetimeGuard guard = lifetime_.guard();
    selectedPath_ = node.path;
    emit changed();
    const std::shared_ptr<editor_app::EditorSessionBloc> session = editorSession_;
    if (!session)
        co_return;
    // Awaited, unlike the event sent by a plain selection, because the focus may move to the
    // editor body only once the document has really opened.
    QCoro::Task<bool> opening = session->openDocument(node.name(), node.path);
    const bool opened = co_await std::move(opening);
    if (opened && (guard.alive() && mounted_))
        emit focusRequested(WorkbenchFocusTarget::editorBody);
}

// ---- Placing, renaming and adding

bool VarnelWorkbenchState::canPlaceNode(const ui::VarnelTreeNode& node, const ui::VarnelTreePlacement& target) const
{
    // Refuses while another file action runs, for the root, and for a node dropped on itself.
    if (fileActionBusy_ || node.isRoot() || node.path == target.anchor.path)
        return false;
    if (node.kind == ui::VarnelNodeKind::unreadable || target.anchor.kind == ui::VarnelNodeKind::unreadable)
        return false;
    if (target.folder.kind != ui::VarnelNodeKind::directory || !treeOrder_)
        return false;
    // The folder must agree with anchor and position. Before or after "src/a.txt" requires the
    // folder "src", inside "src" requires "src" as well, and beside a top-level file requires the
    // root's empty path.
    const QString named = target.position == vexa_core::CoreTreeDropPosition::inside
        ? target.anchor.path
        : target.anchor.parentPath().value_or(QString());
    return target.folder.path == named;
}

void VarnelWorkbenchState::setExplorerNotice(const QString& text, bool isError)
{
    explorerNotice_ = text;
    explorerNoticeIsError_ = isError;
    emit changed();
}

void VarnelWorkbenchState::endFileAction(bool failed)
{
    // A file action that threw leaves the tree in an unknown state: it is dropped, not shown stale.
    if (failed) {
        outline_.reset();
        explorerNotice_ = treeBrokenText;
        explorerNoticeIsError_ = true;
    }
    // The file actions raise this flag before their first wait and release it here. A path that
    // skipped this while the workbench is mounted would leave further file actions refused.
    fileActionBusy_ = false;
    emit changed();
}

QCoro::Task<void> VarnelWorkbenchState::placeTreeNode(ui::VarnelTreeNode node, ui::VarnelTreePlacement target)
{
    const LifetimeGuard guard = lifetime_.guard();
    // 1.
    if (!writer_)
        co_return;
    // canPlaceNode() would refuse this case too, but silently; it is caught first so that the user
    // is told why.
    if (!treeOrder_) {
        setExplorerNotice(orderUnavailableText, true);
        co_return;
    }
    if (!canPlaceNode(node, target))
        co_return;
    // 2.
    fileActionBusy_ = true;
    // The flag is up before the first wait, so a second file action is turned away while this one
    // is suspended.
    emit changed();
    const std::shared_ptr<search_app::TreeOrderStore> order = treeOrder_;
    const QString source = node.parentPath().value_or(QString());
    const QString receiving = target.folder.path;
    // "src/a.txt" dropped before "src/b.txt" has "src" on both sides: only the saved order changes
    // and the disk is left alone. Dropped into "lib", it is moved first and ordered afterwards.
    const bool reorder = receiving == source;
    bool failed = false;
    try {
        // 3.
        QCoro::Task<QList<ui::VarnelTreeNode>> sourceListing = loadTreeChildren(source);
        const QList<ui::VarnelTreeNode> sourceNodes = co_await std::move(sourceListing);
        // For a reorder the one listing serves as source and target.
        QList<ui::VarnelTreeNode> targetNodes = sourceNodes;
        if (!reorder) {
            QCoro::Task<QList<ui::VarnelTreeNode>> targetListing = loadTreeChildren(receiving);
            targetNodes = co_await std::move(targetListing);
        }
        if (!(guard.alive() && mounted_))
            co_return;
        const bool beside = target.position != vexa_core::CoreTreeDropPosition::inside;
        // Checked against fresh listings, as the tree on screen may lag behind the disk. The
        // anchor is looked for only when dropping beside it; for "inside" the anchor is the
        // receiving folder, which does not appear in its own listing.
        if (!listsPath(sourceNodes, node.path) || (beside && !listsPath(targetNodes, target.anchor.path))) {
            setExplorerNotice(listingChangedText, true);
        } else {
            QString newPath = node.path;
            std::optional<QString> refusal;
            // 4.
            if (!reorder) {
                // The history is captured before the move, while the open documents still go by
                // their old paths.
                QCoro::Task<void> carrying = captureHistoryForRename(node.path, childPathOf(receiving, node.name()));
                co_await std::move(carrying);
                if (!(guard.alive() && mounted_))
                    co_return;
                QCoro::Task<core::HumanFileMutationResult> moving = writer_->move(node.path, receiving);
                const core::HumanFileMutationResult moved = co_await std::move(moving);
                if (!(guard.alive() && mounted_))
                    co_return;
                // A refusal by the writer is an ordinary result, not an exception: nothing has
                // moved, the tree stays, and the user gets the reason.
                if (const auto* rejected = std::get_if<core::HumanFileMutationRejected>(&moved)) {
                    refusal = rejected->message;
                } else {
                    // From here on the path reported by the writer counts, not the one put
                    // together for the history capture.
                    newPath = std::get<core::HumanFileMutationApplied>(moved).path;
                    // Open tabs follow to the new path before the tree is rebuilt, so editor and
                    // tree name the same file when the view is told.
                    if (const std::shared_ptr<editor_app::EditorSessionBloc> session = editorSession_) {
                        QCoro::Task<void> following = session->followRename(node.path, newPath);
                        co_await std::move(following);
                    }
                }
            }
            if (refusal) {
                setExplorerNotice(QStringLiteral("이동하지 못했습니다: ") + *refusal, true);
            } else {
                // 5.
                QCoro::Task<bool> placing = order->place(target.anchor.path, targetNodes, receiving, newPath,
                                                         orderPositionOf(target.position), node.path, sourceNodes);
                // A failed save does not undo the move. The tree is rebuilt either way, and the
                // notice then says that only the order was lost.
                const bool saved = co_await std::move(placing);
                // 6.
                std::optional<std::pair<QString, QString>> moved;
                // A reorder passes no pair, since no path has changed and the selection needs no
                // rewriting.
                if (!reorder)
                    moved = std::make_pair(node.path, newPath);
                QCoro::Task<void> rebuilding = refreshTreeAfterFileAction(moved, receiving);
                co_await std::move(rebuilding);
                // 7.
                if (guard.alive() && mounted_) {
                    // Moving a.txt into "src/app" reads "a.txt → app 이동됨"; a reorder within that
                    // folder ends in "순서 변경됨".
                    if (saved)
                        setExplorerNotice(node.name() + QStringLiteral(" → ") + folderNameOf(receiving)
                                              + (reorder ? QStringLiteral(" 순서 변경됨") : QStringLiteral(" 이동됨")),
                                          false);
                    else
                        setExplorerNotice(reorder ? orderNotSavedText
                                                  : QStringLiteral("파일 이동은 완료됐지만 순서를 저장하지 못했습니다"),
                                          true);
                }
            }
        }
    } catch (const std::exception&) {
        // Only noted; the members are changed after the lifetime check below.
        failed = true;
    }
    // 8.
    if (!(guard.alive() && mounted_))
        co_return;
    // A refused move or a changed listing also ends here, but with failed still false, so the tree
    // on screen is kept.
    endFileAction(failed);
}

QCoro::Task<void> VarnelWorkbenchState::renameTreeNode(ui::VarnelTreeNode node, QString newName)
{
    const LifetimeGuard guard = lifetime_.guard();
    // 1.
    if (!writer_ || fileActionBusy_ || node.isRoot())
        co_return;
    // 2.
    fileActionBusy_ = true;
    emit changed();
    const std::optional<QString> parent = node.parentPath();
    // "src/a.txt" renamed to "b.txt" gives "src/b.txt". This path serves the history capture
    // alone; afterwards the writer's own answer is used.
    const QString renamed = childPathOf(parent.value_or(QString()), newName);
    bool failed = false;
    try {
        QCoro::Task<void> carrying = captureHistoryForRename(node.path, renamed);
        co_await std::move(carrying);
        if (!(guard.alive() && mounted_))
            co_return;
        // 3. The writer judges the name as typed.
        QCoro::Task<core::HumanFileMutationResult> renaming = writer_->renameEntry(node.path, newName);
        const core::HumanFileMutationResult result = co_await std::move(renaming);
        if (!(guard.alive() && mounted_))
            co_return;
        // After a refusal the disk is unchanged, so editor, order and tree are left as they are.
        if (const auto* rejected = std::get_if<core::HumanFileMutationRejected>(&result)) {
            setExplorerNotice(QStringLiteral("이름을 바꾸지 못했습니다: ") + rejected->message, true);
        } else {
            // 4.
            const QString newPath = std::get<core::HumanFileMutationApplied>(result).path;
            // Editor tabs first, then the saved order, then the tree, so the rebuild already lists
            // the folder by the updated order.
            if (const std::shared_ptr<editor_app::EditorSessionBloc> session = editorSession_) {
                QCoro::Task<void> following = session->followRename(node.path, newPath);
                co_await std::move(following);
            }
            // Starts as true: without an order store there is nothing to save, and a rename must
            // not warn about it.
            bool saved = true;
            if (const std::shared_ptr<search_app::TreeOrderStore> order = treeOrder_) {
                QCoro::Task<bool> followingOrder = order->followRename(node.path, newPath);
                saved = co_await std::move(followingOrder);
            }
            QCoro::Task<void> rebuilding =
                refreshTreeAfterFileAction(std::make_pair(node.path, newPath), parent.value_or(QString()));
            co_await std::move(rebuilding);
            if (guard.alive() && mounted_) {
                if (saved)
                    setExplorerNotice(node.name() + QStringLiteral(" → ") + newName + QStringLiteral(" 이름 바뀜"), false);
                else
                    setExplorerNotice(QStringLiteral("이름은 바뀌었지만 파일 순서를 저장하지 못했습니다"), true);
            }
        }
    } catch (const std::exception&) {
        failed = true;
    }
    // 5.
    if (!(guard.alive() && mounted_))
        co_return;
    endFileAction(failed);
}

QCoro::Task<void> VarnelWorkbenchState::captureHistoryForRename(QString from, QString to)
{
    // Without open buffers or a handoff there is no history to carry, and the rename goes on.
    if (!buffers_ || !historyHandoff_)
        co_return;
    // Every request starts before the first is awaited, so they run together.
    std::vector<QCoro::Task<void>> requests;
    // Takes the file itself or whatever is open below a folder; the added slash keeps "src/app"
    // from matching "src/apple". Renaming "src/app" to "src/core" turns "src/app/x.cpp" into
    // "src/core" plus "/x.cpp".
    for (const QString& path : buffers_->openPathKeys())
        if (path == from || path.startsWith(from + QLatin1Char('/')))
            requests.push_back(historyHandoff_->captureRename(path, to + path.mid(from.size())));
    for (QCoro::Task<void>& request : requests)
        co_await std::move(request);
}

QCoro::Task<void> VarnelWorkbenchState::addFiles(QList<vexa_kit::FileDropItem> files, ui::VarnelTreePlacement target)
{
    const LifetimeGuard guard = lifetime_.guard();
    // 1.
    if (!writer_ || fileActionBusy_ || files.isEmpty())
        co_return;
    // Checked before the busy flag is raised, so this refusal can simply return.
    if (target.folder.kind != ui::VarnelNodeKind::directory) {
        setExplorerNotice(QStringLiteral("이 폴더에는 파일을 추가할 수 없습니다"), true);
        co_return;
    }
    // 2.
    fileActionBusy_ = true;
    emit changed();
    const QString folder = target.folder.path;
    bool failed = false;
    try {
        // Read before the first import, so the order store receives the folder as it was without
        // the new files.
        QCoro::Task<QList<ui::VarnelTreeNode>> listingRead = loadTreeChildren(folder);
        const QList<ui::VarnelTreeNode> listing = co_await std::move(listingRead);
        if (!(guard.alive() && mounted_))
            co_return;
        // 3. One file after another; the writer enters the root's mutation lane once for each.
        int added = 0;
        QStringList newPaths;
        QStringList failures;
        for (const vexa_kit::FileDropItem& file : files) {
            // A name supplied with the drop wins; otherwise the last part of the path is used.
            const QString name = file.name.isEmpty() ? QFileInfo(file.path).fileName() : file.name;
            const QString unreadable = name + QStringLiteral(": 파일을 읽지 못했습니다");
            QFile source(file.path);
            // One unreadable file is counted and skipped; the others are still added.
            if (!source.open(QIODevice::ReadOnly)) {
                failures.append(unreadable);
                continue;
            }
            const QByteArray bytes = source.readAll();
            // readAll() cannot report an error by its result, so this is how a broken read is told
            // from an empty file. An empty file is imported with zero bytes.
            if (source.error() != QFileDevice::NoError) {
                failures.append(unreadable);
                continue;
            }
            // Stays empty when the import throws. The inner catch keeps such a failure to its own
            // file; in the outer one it would end the whole action and drop the tree.
            std::optional<core::HumanFileMutationResult> result;
            try {
                QCoro::Task<core::HumanFileMutationResult> importing = writer_->importBytes(folder, name, bytes);
                result = co_await std::move(importing);
            } catch (const std::exception&) {
                result.reset();
            }
            if (!(guard.alive() && mounted_))
                co_return;
            if (!result)
                failures.append(unreadable);
            else if (const auto* rejected = std::get_if<core::HumanFileMutationRejected>(&*result))
                failures.append(name + QStringLiteral(": ") + rejected->message);
            else {
                ++added;
                newPaths.append(std::get<core::HumanFileMutationApplied>(*result).path);
            }
        }
        // 4.
        if (added > 0) {
            // Starts as false, so a missing order store is reported as well. With three files
            // added and the order unsaved, the notice reads "3개 추가, 1개 실패", followed by the order
            // text.
            bool inserted = false;
            if (const std::shared_ptr<search_app::TreeOrderStore> order = treeOrder_) {
                QCoro::Task<bool> inserting =
                    order->insertFiles(target.anchor.path, folder, newPaths, orderPositionOf(target.position), listing);
                inserted = co_await std::move(inserting);
            }
            if (!inserted)
                failures.append(orderNotSavedText);
            // Reached only if at least one file arrived; with none added the folder is unchanged
            // and the tree needs no rebuild.
            QCoro::Task<void> rebuilding = refreshTreeAfterFileAction(std::nullopt, folder);
            co_await std::move(rebuilding);
        }
        // 5.
        if (guard.alive() && mounted_) {
            // The number counts all failures, but only the first is spelled out, to keep the
            // notice to one line.
            if (!failures.isEmpty())
                setExplorerNotice(QString::number(added) + QStringLiteral("개 추가, ") + QString::number(failures.size())
                                      + QStringLiteral("개 실패 — ") + failures.first(),
                                  true);
            else
                setExplorerNotice(folderNameOf(folder) + QStringLiteral("에 ") + QString::number(added)
                                      + QStringLiteral("개 파일 추가됨"),
                                  false);
        }
    } catch (const std::exception&) {
        failed = true;
    }
    // 6.
    if (!(guard.alive() && mounted_))
        co_return;
    endFileAction(failed);
}

QCoro::Task<void> VarnelWorkbenchState::pickExplorerFiles()
{
    const LifetimeGuard guard = lifetime_.guard();
    if (!root_ || fileActionBusy_)
        co_return;
    // 1.
    ui::VarnelTreePlacement target{.anchor = rootNode(), .folder = rootNode(),
                                   .position = vexa_core::CoreTreeDropPosition::inside};
    // The root is the default target. It also holds when the selected path no longer has a row or
    // the selected node is unreadable.
    if (selectedPath_ && outline_) {
        const int row = outline_->indexOf(*selectedPath_);
        if (row >= 0) {
            // Copied out of the outline, which may be replaced while the picker is open.
            const ui::VarnelTreeNode selected = outline_->rows().at(row).node;
            if (selected.kind == ui::VarnelNodeKind::directory) {
                // With a folder selected, the files go to the top of that folder, since the
                // position is still "inside".
                target.anchor = selected;
                target.folder = selected;
            } else if (selected.kind == ui::VarnelNodeKind::file) {
                const QString parent = selected.parentPath().value_or(QString());
                // For a top-level file the parent is the empty path, which has no row, so the root
                // node is used instead.
                const int parentRow = parent.isEmpty() ? -1 : outline_->indexOf(parent);
                target.folder = parentRow >= 0 ? outline_->rows().at(parentRow).node : rootNode();
                target.anchor = selected;
                // With a file selected, the new files go right after it in the same folder.
                target.position = vexa_core::CoreTreeDropPosition::after;
            }
        }
    }
    // 2.
    std::unique_ptr<ExplorerFilePicker> desktop;
    // A picker set on the workbench is used first. Otherwise the desktop one is made and owned by
    // the local above, which keeps it alive until the wait is over.
    ExplorerFilePicker* picker = filePicker_;
    if (!picker) {
        desktop = desktopFilePicker(inputs_.dialogContext);
        picker = desktop.get();
    }
    const QString start = QDir(*root_).filePath(target.folder.path);
    QStringList picked;
    bool failed = false;
    try {
        QCoro::Task<QStringList> picking = picker->pickFiles(start);
        picked = co_await std::move(picking);
    } catch (const std::exception&) {
        // Noted only, so the notice is set after the check that the workbench is still there.
        failed = true;
    }
    if (!(guard.alive() && mounted_))
        co_return;
    // 4.
    if (failed) {
        setExplorerNotice(QStringLiteral("파일 선택기를 열지 못했습니다"), true);
        co_return;
    }
    // 3.
    if (picked.isEmpty())
        co_return;
    QList<vexa_kit::FileDropItem> items;
    for (const QString& path : picked)
        items.append(vexa_kit::FileDropItem{.path = path, .mimeType = QString(), .name = QFileInfo(path).fileName()});
    // addFiles() tests the busy flag anew, which matters because another file action may have
    // begun while the picker was open.
    QCoro::Task<void> adding = addFiles(std::move(items), target);
    co_await std::move(adding);
}

// ---- Rebuilding

QCoro::Task<void> VarnelWorkbenchState::refreshTreeAfterFileAction(std::optional<std::pair<QString, QString>> moved,
                                                                   std::optional<QString> revealDirectory)
{
    // Exceptions pass through to the caller. No member is replaced before the last wait has ended,
    // so until the caller decides, the old outline is still whole.
    const LifetimeGuard guard = lifetime_.guard();
    // 1.
    QStringList expanded;
    if (outline_) {
        const QSet<QString> paths = outline_->expandedPaths();
        expanded = QStringList(paths.begin(), paths.end());
        // Sorting puts a folder before what lies in it, "src" before "src/app". The order matters:
        // a nested folder gets its row in the new outline only once its parent has been expanded.
        expanded.sort();
    }
    const QStringList adjusted = search_app::expandedPathsAfterMove(expanded, moved, revealDirectory);
    // 2.
    QCoro::Task<std::shared_ptr<ui::VarnelTreeOutline>> rootLevel = loadTreeRoot();
    const std::shared_ptr<ui::VarnelTreeOutline> next = co_await std::move(rootLevel);
    for (const QString& path : adjusted) {
        // A folder that is gone from the disk is skipped, and those below it as well, since they
        // never get a row.
        if (next->indexOf(path) < 0)
            continue;
        QCoro::Task<QList<ui::VarnelTreeNode>> listing = loadTreeChildren(path);
        const QList<ui::VarnelTreeNode> children = co_await std::move(listing);
        next->expand(path, children);
    }
    if (!(guard.alive() && mounted_))
        co_return;
    // 3.
    outline_ = next;
    // The selection moves along with a renamed or moved folder: with "src/app" now at "lib/app", a
    // selected "src/app/x.cpp" becomes "lib/app/x.cpp".
    if (moved && selectedPath_) {
        const auto& [from, to] = *moved;
        if (*selectedPath_ == from)
            selectedPath_ = to;
        else if (selectedPath_->startsWith(from + QLatin1Char('/')))
            selectedPath_ = to + selectedPath_->mid(from.size());
    }
    // The index may still name old paths, so it is dropped before the signal and read again below
    // only if a name is being looked for.
    invalidateFileIndex();
    emit changed();
    scheduleGitStatusRefresh();
    if (findsNames())
        ensureFileIndex();
}

QCoro::Task<void> VarnelWorkbenchState::refreshExplorer()
{
    const LifetimeGuard guard = lifetime_.guard();
    if (!scanner_)
        co_return;
    bool failed = false;
    try {
        if (const std::shared_ptr<workspace::IgnoreMatcher> ignore = ignoreMatcher_) {
            // What the matcher remembers is forgotten first, or the rebuilt tree would be filtered
            // by the old ignore rules.
            QCoro::Task<void> forgetting = ignore->invalidate();
            co_await std::move(forgetting);
        }
        // Nothing moved and nothing to reveal: the folders that were open are opened again.
        QCoro::Task<void> rebuilding = refreshTreeAfterFileAction(std::nullopt, std::nullopt);
        co_await std::move(rebuilding);
    } catch (const std::exception&) {
        failed = true;
    }
    if (failed && (guard.alive() && mounted_)) {
        // Done here rather than by endFileAction(), because a refresh does not hold the busy flag
        // and must not release that of another action.
        outline_.reset();
        setExplorerNotice(treeBrokenText, true);
    }
}

void VarnelWorkbenchState::collapseTree()
{
    // collapseAll() tells whether a folder was really closed; if not, no signal is raised.
    if (outline_ && outline_->collapseAll())
        emit changed();
}

void VarnelWorkbenchState::retryTreeLoad()
{
    if (!root_)
        return;
    // The old error leaves the screen before the new load begins. That load takes a new number, so
    // one still hanging from before can no longer change the tree.
    treeError_.reset();
    emit changed();
    detach(openWorkspaceTree(*root_), QStringLiteral("reading the tree again"));
}

VarnelTreeBadge VarnelWorkbenchState::treeBadge(const ui::VarnelTreeNode& node) const
{
    VarnelTreeBadge badge;
    // A status of the node's own comes first. A folder without one gets a dot and no status if it
    // is among the folders marked for changes.
    if (const auto found = changeBadges_.statuses.constFind(node.path); found != changeBadges_.statuses.constEnd()) {
        badge.status = *found;
    } else if (node.kind == ui::VarnelNodeKind::directory && changeBadges_.folders.contains(node.path)) {
        badge.status = ui::VarnelChangeStatus::none;
        badge.dot = true;
    }
    // The task-file mark needs the task-file watch, which this program never opens.
    badge.taskFile = false;
    return badge;
}

void VarnelWorkbenchState::closeExplorer()
{
    if (folderWatch_)
        folderWatch_->dispose();
    // Moving the counters on makes the loads, time-outs and index walks that are still waiting
    // find their numbers stale and stop without touching the tree or the index.
    diskRefreshGeneration_.next();
    treeLoadGeneration_.next();
    treeTimer_.next();
    fileIndexGeneration_.next();
    if (searchBloc_) {
        // The same order as when a load replaces the search: cut the signals, empty the member,
        // then let the close run on its own pointer.
        disconnect(searchBloc_.get(), nullptr, this, nullptr);
        detach(closeSearchBloc(std::exchange(searchBloc_, nullptr)), QStringLiteral("closing the search"));
    }
}

} // namespace varnel::app
