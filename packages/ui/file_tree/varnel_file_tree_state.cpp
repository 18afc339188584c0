/*
 * Turns the explorer's flat outline into the nested node list the kit draws, and turns kit keys,
 * key presses and drops back into callbacks on explorer nodes. Clicks and keys that open or close
 * a folder meet in toggleRow, which changes the outline and then calls rebuild; a folder not yet
 * listed first waits in open for its children. A selection goes out through onSelect and comes
 * back only through setSelectedPath. That call has to precede setOutline if the cursor is to start
 * on the selected row.
 */
#include "ui/file_tree/varnel_file_tree_state.h"

#include "ui/file_tree/varnel_file_tree_style.h"

#include "base/async.h"
#include "vexa_kit/animation/frame_scheduler.h"
#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/tree/tree_drop_target_value.h"
#include "vexa_kit/tree/tree_look.h"
#include "vexa_kit/tree/tree_node_value.h"

#include <QQmlEngine>
#include <algorithm>

namespace varnel::ui {

namespace {

using vexa_core::CoreTreeNode;

// Takes the rows of `depth` from `next` on, each with the deeper rows that follow it as children.
QList<CoreTreeNode> kitNodesAt(const QList<VarnelTreeRow>& rows, qsizetype& next, int depth)
{
    // `next` is shared by all levels, so the recursive call moves it past the whole subtree.
    // Depths 0, 1, 1, 0 give two nodes, the first with two children. A row may be at most one
    // deeper than the row before it: after 0, a row of depth 2 matches no level, and the walk ends
    // there.
    QList<CoreTreeNode> nodes;
    while (next < rows.size() && rows.at(next).depth == depth) {
        const VarnelTreeRow& row = rows.at(next++);
        CoreTreeNode node;
        node.value = row.node.name();
        node.key = row.node.path;
        node.expanded = row.expanded;
        node.isBranch = row.node.kind == VarnelNodeKind::directory;
        node.children = kitNodesAt(rows, next, depth + 1);
        nodes.append(std::move(node));
    }
    return nodes;
}

// The outline's rows lie below the root, so the root is made here when a key or a drop needs it.
VarnelTreeNode rootNode() { return {QString(), VarnelNodeKind::directory}; }

} // namespace

VarnelFileTreeState::VarnelFileTreeState(QObject* parent)
    : QObject(parent), ownController_(new vexa_kit::TreeController(this)), ownFocusNode_(new vexa_kit::FocusNode(this))
{
    controller_ = ownController_;
    focusNode_ = ownFocusNode_;
    // Gives nodes_ a list holding just the root, so the kit has something to read before an
    // outline is set.
    rebuild();
}

VarnelFileTreeState::~VarnelFileTreeState()
{
    // Ended first, so that a folder still loading or a rename waiting for its frame finds its
    // guard dead and leaves the members alone.
    lifetime_.end();
    ownController_->core().dispose();
}

void VarnelFileTreeState::setOutline(std::shared_ptr<VarnelTreeOutline> outline)
{
    // The same object may have been expanded or collapsed by its other holders, which only its
    // revision shows.
    if (outline == outline_) {
        rebuildIfStale();
        return;
    }
    outline_ = std::move(outline);
    // The cache is keyed by path alone, and the same path may have other children in the new
    // outline.
    childrenCache_.clear();
    rebuild();
    placeCursorOnSelection();
}

void VarnelFileTreeState::setSelectedPath(const std::optional<QString>& path)
{
    // The cursor stays where it is; only a new outline places it on the selection.
    if (path == selectedPath_)
        return;
    selectedPath_ = path;
    emit selectedKeyChanged();
}

void VarnelFileTreeState::setStyle(const std::optional<vexa_core::CoreTreeStyle>& style)
{
    if (style == style_)
        return;
    style_ = style;
    emit styleChanged();
}

vexa_core::CoreTreeStyle VarnelFileTreeState::treeStyle() const { return varnelFileTreeStyle(style_); }

void VarnelFileTreeState::styleTree(QObject* kitStyle) const
{
    // Null or an object of another type is ignored.
    if (auto* style = qobject_cast<vexa_kit::TreeStyle*>(kitStyle))
        style->setStyle(treeStyle());
}

QVariant VarnelFileTreeState::nodes() const { return QVariant::fromValue(vexa_kit::TreeNodeList{nodes_}); }

void VarnelFileTreeState::setRootLabel(const QString& label)
{
    if (label == rootLabel_)
        return;
    rootLabel_ = label;
    emit rootLabelChanged();
    rebuild();
}

void VarnelFileTreeState::setController(vexa_kit::TreeController* controller)
{
    // Null brings back the state's own controller. A caller's controller may also be destroyed
    // while in use; controller_ then reads null, which is why its users test it.
    vexa_kit::TreeController* next = controller ? controller : ownController_;
    if (next == controller_)
        return;
    controller_ = next;
    emit controllerChanged();
}

void VarnelFileTreeState::setFocusNode(vexa_kit::FocusNode* node)
{
    vexa_kit::FocusNode* next = node ? node : ownFocusNode_;
    if (next == focusNode_)
        return;
    focusNode_ = next;
    emit focusNodeChanged();
}

void VarnelFileTreeState::setTree(QQuickItem* tree)
{
    if (tree == tree_)
        return;
    tree_ = tree;
    emit treeChanged();
}

void VarnelFileTreeState::rebuildIfStale()
{
    // builtFrom_ is only compared, never dereferenced, so it does not have to keep its outline
    // alive.
    if (outline_.get() != builtFrom_ || (outline_ && outline_->revision() != builtRevision_))
        rebuild();
}

void VarnelFileTreeState::rebuild()
{
    const QList<VarnelTreeRow> rows = outline_ ? outline_->rows() : QList<VarnelTreeRow>();
    CoreTreeNode root;
    root.value = rootLabel_;
    root.expanded = true;
    root.isBranch = true;
    qsizetype next = 0;
    root.children = kitNodesAt(rows, next, 0);
    // A new list each time instead of an edit in place, so a holder of the former pointer keeps an
    // unchanged list.
    nodes_ = std::make_shared<const QList<CoreTreeNode>>(QList<CoreTreeNode>{std::move(root)});
    builtFrom_ = outline_.get();
    builtRevision_ = outline_ ? outline_->revision() : -1;
    // Emitted last, because `nodes`, `revision` and `empty` all notify through it and must already
    // read as the new build.
    emit nodesChanged();
}

void VarnelFileTreeState::placeCursorOnSelection()
{
    // No selection, or one inside a closed folder, puts the cursor on row 0, even when there are
    // no rows; handleKey checks the range before using it.
    const int index = selectedPath_ && outline_ ? outline_->indexOf(*selectedPath_) : -1;
    setCursor(std::max(index, 0));
}

void VarnelFileTreeState::setCursor(int index)
{
    if (index == cursor_)
        return;
    cursor_ = index;
    emit cursorChanged();
}

std::optional<VarnelTreeNode> VarnelFileTreeState::nodeOf(const QString& key) const
{
    if (key.isEmpty())
        return rootNode();
    if (!outline_)
        return std::nullopt;
    const int index = outline_->indexOf(key);
    if (index < 0)
        return std::nullopt;
    // Returned by value, so the node outlasts a later change to the rows.
    return outline_->rows().at(index).node;
}

QVariant VarnelFileTreeState::nodeFor(const QString& key) const
{
    const std::optional<VarnelTreeNode> node = nodeOf(key);
    return node ? QVariant::fromValue(*node) : QVariant();
}

std::optional<VarnelTreePlacement> VarnelFileTreeState::placementOf(const QVariant& target) const
{
    if (!target.canConvert<vexa_kit::TreeDropTargetValue>())
        return std::nullopt;
    const vexa_core::CoreTreeDropTarget drop = target.value<vexa_kit::TreeDropTargetValue>().target;
    // The anchor is the node the drop was aimed at and the folder is the one that receives it.
    // Either may have lost its row since the kit made the target, and then there is no placement.
    const std::optional<VarnelTreeNode> anchor = nodeOf(drop.node.key);
    const std::optional<VarnelTreeNode> folder = nodeOf(drop.parent.key);
    if (!anchor || !folder || folder->kind != VarnelNodeKind::directory)
        return std::nullopt;
    return VarnelTreePlacement{*anchor, *folder, drop.position};
}

void VarnelFileTreeState::select(const QString& key)
{
    focusTree();
    const std::optional<VarnelTreeNode> node = nodeOf(key);
    if (!node)
        return;
    // The empty key stands for the root, which has a node but no row: the cursor stays, and
    // onSelect still gets the node.
    if (outline_ && outline_->indexOf(key) >= 0)
        setCursor(outline_->indexOf(key));
    if (callbacks_.onSelect)
        callbacks_.onSelect(*node);
}

void VarnelFileTreeState::toggle(const QString& key)
{
    focusTree();
    const int index = outline_ ? outline_->indexOf(key) : -1;
    if (index < 0)
        return;
    setCursor(index);
    toggleRow(index);
}

void VarnelFileTreeState::toggleRow(int index)
{
    // A copy, because collapse removes rows while it still uses the path passed to it.
    const VarnelTreeRow row = outline_->rows().at(index);
    if (row.node.kind != VarnelNodeKind::directory)
        return;
    if (row.expanded) {
        if (outline_->collapse(row.node.path))
            rebuild();
        return;
    }
    // Not awaited: the folder opens when its children arrive, if the tree is still there.
    detach(open(row.node.path), QStringLiteral("opening a folder of the file tree"));
}

QCoro::Task<> VarnelFileTreeState::open(QString path)
{
    // Taken before the first suspension. The outline is held as well, so its address cannot be
    // reused by a new one and the comparison after the wait is reliable.
    const LifetimeGuard guard = lifetime_.guard();
    const std::shared_ptr<VarnelTreeOutline> outline = outline_;
    QList<VarnelTreeNode> children;
    if (const auto cached = childrenCache_.constFind(path); cached != childrenCache_.cend()) {
        children = *cached;
    } else {
        if (!callbacks_.loadChildren)
            co_return;
        // The tree may be gone when this resumes, so guard.alive() has to be tested before
        // outline_ or any other member is read.
        children = co_await callbacks_.loadChildren(path);
        // Children listed for an outline the explorer has since replaced belong to no row here.
        if (!guard.alive() || outline_ != outline)
            co_return;
        childrenCache_.insert(path, children);
    }
    // A second toggle during the wait loads the folder again, as neither the cache nor the row has
    // changed yet. Whichever finishes later gets false from expand, so the children are not
    // inserted twice. The same happens if the row vanished with a closed parent, but its children
    // stay cached.
    if (outline_->expand(path, children))
        rebuild();
}

bool VarnelFileTreeState::canRename(const QString& key) const
{
    const std::optional<VarnelTreeNode> node = nodeOf(key);
    return node && !node->isRoot() && node->kind != VarnelNodeKind::unreadable;
}

void VarnelFileTreeState::rename(const QString& key, const QString& newName)
{
    if (!canRename(key) || !callbacks_.onRename)
        return;
    // canRename has already found a node for this key, so the optional holds a value.
    callbacks_.onRename(*nodeOf(key), newName);
}

bool VarnelFileTreeState::canPlace(const QString& key, const QVariant& target) const
{
    const std::optional<VarnelTreeNode> node = nodeOf(key);
    if (!node || node->isRoot() || node->kind == VarnelNodeKind::unreadable)
        return false;
    const std::optional<VarnelTreePlacement> placement = placementOf(target);
    if (!placement)
        return false;
    // Paths nest as folders do: a node never goes into itself or anything below it.
    const QString& folder = placement->folder.path;
    // The slash keeps siblings apart: "src" may not go into "src/lib" but may go into "src2".
    // Moving a node into the folder it is already in passes here and is left to the callback.
    if (folder == node->path || folder.startsWith(node->path + QLatin1Char('/')))
        return false;
    return !callbacks_.canPlace || callbacks_.canPlace(*node, *placement);
}

void VarnelFileTreeState::place(const QString& key, const QVariant& target)
{
    // The rules and the caller's canPlace are asked again at the drop, so a refused move never
    // reaches onMove.
    if (!canPlace(key, target) || !callbacks_.onMove)
        return;
    callbacks_.onMove(*nodeOf(key), *placementOf(target));
}

void VarnelFileTreeState::filesPlaced(const QVariant& files, const QVariant& target)
{
    QList<vexa_kit::FileDropItem> items;
    // Entries of another type are skipped; if none is left, nothing is reported.
    for (const QVariant& file : files.toList()) {
        if (file.canConvert<vexa_kit::FileDropItem>())
            items.append(file.value<vexa_kit::FileDropItem>());
    }
    const std::optional<VarnelTreePlacement> placement = placementOf(target);
    if (items.isEmpty() || !placement || !callbacks_.onFilesDropped)
        return;
    callbacks_.onFilesDropped(items, *placement);
}

void VarnelFileTreeState::filesDroppedOnEmpty(const QVariant& urls)
{
    const QList<vexa_kit::FileDropItem> items = vexa_kit::fileDropItemsOf(urls);
    if (items.isEmpty() || !callbacks_.onFilesDropped)
        return;
    // With no row to aim at, the root is both the anchor and the receiving folder.
    callbacks_.onFilesDropped(items, {rootNode(), rootNode(), vexa_core::CoreTreeDropPosition::inside});
}

bool VarnelFileTreeState::handleKey(int key, int modifiers, bool autoRepeat)
{
    if (!outline_ || cursor_ < 0 || cursor_ >= outline_->rows().size())
        return false;
    // A copy, since onSelect and toggleRow may change the outline while the row is still in use.
    const VarnelTreeRow row = outline_->rows().at(cursor_);
    const auto select = [this, &row] {
        if (callbacks_.onSelect)
            callbacks_.onSelect(row.node);
    };
    switch (key) {
    case Qt::Key_Down:
        // The command key of this platform is Control; Super is no command key, so Super+Down moves.
        if (modifiers & Qt::ControlModifier) {
            // Holding the keys opens once; the repeats still count as handled.
            if (!autoRepeat)
                openFromKeyboard(row);
        } else {
            moveCursor(1);
        }
        return true;
    case Qt::Key_Up:
        moveCursor(-1);
        return true;
    case Qt::Key_Right:
        // The cursor stays on a folder it opens, so the next Right steps to its first child.
        if (row.node.kind == VarnelNodeKind::directory && !row.expanded)
            toggleRow(cursor_);
        else
            moveCursor(1);
        return true;
    case Qt::Key_Left:
        // Left closes an open folder first; otherwise it climbs, from "src/lib/a.cpp" to
        // "src/lib". A top-level row has no parent path and stays.
        if (row.expanded) {
            toggleRow(cursor_);
        } else if (const std::optional<QString> parent = row.node.parentPath()) {
            const int index = outline_->indexOf(*parent);
            if (index >= 0 && index != cursor_) {
                setCursor(index);
                revealCursor();
            }
        }
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The first Enter selects and a second one renames, once the explorer has passed the
        // selection back. A held Enter only selects, so it cannot slip into a rename.
        if (!autoRepeat && selectedPath_ == row.node.path && canRename(row.node.path))
            startRenameAtCursor();
        else
            select();
        return true;
    case Qt::Key_Space:
        select();
        return true;
    case Qt::Key_F2:
        if (autoRepeat || !canRename(row.node.path))
            return false;
        startRenameAtCursor();
        return true;
    default:
        return false;
    }
}

void VarnelFileTreeState::moveCursor(int step)
{
    const int last = int(outline_->rows().size()) - 1;
    // Stops at both ends: with 5 rows, a step down from 4 gives 5 and is clamped to 4. The inner
    // max covers an empty list, where `last` is -1 and would fall below the lower bound.
    const int next = std::clamp(cursor_ + step, 0, std::max(last, 0));
    if (next == cursor_)
        return;
    setCursor(next);
    revealCursor();
}

void VarnelFileTreeState::openFromKeyboard(const VarnelTreeRow& row)
{
    if (row.node.kind == VarnelNodeKind::file) {
        if (callbacks_.onOpen)
            callbacks_.onOpen(row.node);
    } else if (row.node.kind == VarnelNodeKind::directory && !row.expanded) {
        // Reached only for a closed folder, so this shortcut never closes one.
        toggleRow(cursor_);
    }
}

void VarnelFileTreeState::startRenameAtCursor()
{
    // Scrolls first, so the rename starts on a row that is in view.
    revealCursor();
    if (controller_)
        controller_->startRename(outline_->rows().at(cursor_).node.path);
}

void VarnelFileTreeState::renameFromMenu(const QString& key)
{
    if (key.isEmpty())
        return;
    if (const int index = outline_ ? outline_->indexOf(key) : -1; index >= 0)
        setCursor(index);
    focusTree();
    const LifetimeGuard guard = lifetime_.guard();
    vexa_kit::FrameScheduler* frames = scheduler();
    if (!frames)
        return;
    // The key is captured instead of the index, as rows may shift before the frame ends. The
    // controller is read only then, so one set in the meantime is used.
    frames->addPostFrameCallback(this, [this, guard, key] {
        if (guard.alive() && controller_)
            controller_->startRename(key);
    });
}

void VarnelFileTreeState::focusTree()
{
    if (focusNode_)
        focusNode_->requestFocus();
}

QQuickItem* VarnelFileTreeState::scrollView() const
{
    // Found by object name, which must match the one the kit Tree gives its list; without a match
    // the cursor still moves but nothing scrolls.
    return tree_ ? tree_->findChild<QQuickItem*>(QStringLiteral("varnel.vexa_kit.tree.list")) : nullptr;
}

void VarnelFileTreeState::revealCursor()
{
    QQuickItem* list = scrollView();
    if (!list || !list->isVisible())
        return;
    const vexa_kit::TreeLook look = tree_->property("look").value<vexa_kit::TreeLook>();
    const double h = look.rowHeight;
    // Relies on equal row heights and on the cursor counting the rows as drawn. With height 28,
    // gap 8 and cursor 10, top is 360. In a 300 px viewport at offset 0 the bottom, 388, lies
    // below the edge, so contentY becomes 88; at offset 500 it becomes 360. A row fully in view
    // causes no scroll.
    const double top = (h + look.rowGap) * cursor_;
    const double offset = list->property("contentY").toDouble();
    const double viewport = list->height();
    if (top < offset)
        list->setProperty("contentY", top);
    else if (top + h > offset + viewport)
        list->setProperty("contentY", top + h - viewport);
}

vexa_kit::FrameScheduler* VarnelFileTreeState::scheduler() const
{
    if (scheduler_)
        return scheduler_;
    // Without a scheduler set or a QML engine there is none, and renameFromMenu stops after moving
    // the cursor and taking the focus.
    return qmlEngine(this) ? vexa_kit::VexaKitServices::of(this).frameScheduler() : nullptr;
}

} // namespace varnel::ui
