/*
 * Tracks row placements and desktop file drags over a tree and turns both into a drop spot, a drag
 * proxy and one insertion preview. Row drags arrive through the scope controller's change signal
 * and end in handleDrop; file drags arrive through the file methods called for a row. Each path
 * keeps its own spot, placement_ or external_, and refreshPreview derives the shared preview from
 * them. A finished drop is passed to the tree's view by method name. readMode decides which of the
 * two paths is open.
 */
#include "vexa_kit/tree/tree_drag_state.h"

#include "vexa_kit/drag/drag_item_area.h"
#include "vexa_kit/drag/file_drop_item.h"
#include "vexa_kit/tree/tree_drop_target_value.h"

#include <QQmlEngine>

namespace varnel::vexa_kit {

using namespace vexa_core;

namespace {

// The preview's row extent when the rows have none of their own (column mode).
constexpr double kColumnRowExtent = 32;

} // namespace

// The number is the object's address, which two living objects cannot share, so ids from one tree
// do not match another's.
TreeDragState::TreeDragState(QObject* parent)
    : QObject(parent), prefix_(QStringLiteral("vx-tree-") + QString::number(quintptr(this)))
{
}

TreeDragState::~TreeDragState()
{
    if (controller_) {
        // The drag that disposing cancels must not reach a state being destroyed.
        disconnect(controller_, nullptr, this, nullptr);
        controller_->dispose();
    }
}

void TreeDragState::setTree(TreeState* tree)
{
    if (tree == tree_)
        return;
    if (tree_)
        disconnect(tree_, nullptr, this, nullptr);
    tree_ = tree;
    if (tree_) {
        connect(tree_, &TreeState::configurationChanged, this, &TreeDragState::readMode);
        // The proxy and the preview hold depths and indices taken from the visible rows, so both
        // are derived again when the rows change.
        connect(tree_, &TreeState::rowsChanged, this, [this] {
            refreshDrag();
            refreshPreview();
        });
    }
    // Also runs for a null tree, which turns both modes off.
    readMode();
    emit treeChanged();
}

void TreeDragState::setCanPlace(const QJSValue& predicate)
{
    canPlace_ = predicate;
    emit predicatesChanged();
}

void TreeDragState::setCanDrag(const QJSValue& predicate)
{
    canDrag_ = predicate;
    emit predicatesChanged();
}

void TreeDragState::setItemExtent(const QVariant& extent)
{
    bool ok = false;
    const double value = extent.toDouble(&ok);
    // Undefined, null or a value that is no number selects column mode; 28 gives rows of 28.
    const std::optional<double> next = extent.isValid() && !extent.isNull() && ok ? std::optional(value) : std::nullopt;
    if (next == itemExtent_)
        return;
    itemExtent_ = next;
    refreshPreview();
    // refreshPreview signals only when the preview itself changed, so the new extent needs its own
    // signal.
    emit previewChanged();
}

void TreeDragState::setRowGap(double gap)
{
    if (gap == rowGap_)
        return;
    rowGap_ = gap;
    refreshPreview();
    emit previewChanged();
}

void TreeDragState::readMode()
{
    const bool placing = tree_ && tree_->places();
    const bool takesFiles = tree_ && tree_->takesFiles();
    if (placing == placing_ && takesFiles == takesFiles_)
        return;
    // Made on first use, and kept: a tree that stops taking placements drops its scope instead.
    if (placing && !controller_) {
        controller_ = new DragScopeController(this);
        connect(controller_, &DragScopeController::changed, this, &TreeDragState::handlePlacementChange);
    }
    placing_ = placing;
    takesFiles_ = takesFiles;
    // handlePlacementChange returns early once placing_ is false, so a leftover placement would
    // keep its preview open.
    if (!placing_)
        placement_.reset();
    if (!takesFiles_) {
        externalHoverKey_.clear();
        external_.reset();
    }
    emit modeChanged();
    refreshDrag();
    refreshPreview();
}

TreeRowWalk* TreeDragState::walk() const
{
    return tree_ ? &tree_->walk() : nullptr;
}

// Searches only the visible rows, so a node under a collapsed branch is not found and cannot be a
// source or target here. The first row with the key wins.
std::optional<CoreTreeNode> TreeDragState::visibleNode(const QString& key) const
{
    TreeRowWalk* rows = walk();
    if (!rows)
        return std::nullopt;
    for (const TreeVisibleRow& row : rows->visibleRows()) {
        if (row.node.key == key)
            return row.node;
    }
    return std::nullopt;
}

std::optional<CoreTreeNode> TreeDragState::nodeForDragId(const std::optional<CoreDragId>& id, QStringView kind) const
{
    // The colon after the prefix keeps tree 12 from matching ids of tree 123. Only the start is
    // cut off, so a key may hold colons itself: "vx-tree-12:item:a:b" gives "a:b".
    const QString start = prefix_ + QLatin1Char(':') + kind.toString() + QLatin1Char(':');
    if (!id || !id->value.startsWith(start))
        return std::nullopt;
    return visibleNode(id->value.mid(start.size()));
}

bool TreeDragState::answersFalse(const QJSValue& predicate, const QJSValueList& arguments) const
{
    if (!predicate.isCallable())
        return false;
    QJSValue call = predicate;
    const QJSValue answer = call.call(arguments);
    // Only a real boolean false refuses. Undefined, 0 or the error object of a predicate that
    // threw all count as acceptance.
    return answer.isBool() && !answer.toBool();
}

// Runs on controller changes and again at the drop, so canPlace can be called many times in one
// drag. The cheap checks and the tree's own rules come first; the predicate sees only spots they
// accept.
std::optional<TreeDropSpot> TreeDragState::placementFor(const CoreDragSession& session,
                                                        const std::optional<CoreDragId>& overId) const
{
    TreeRowWalk* rows = walk();
    const std::optional<CoreTreeNode> zoneNode = nodeForDragId(overId, u"zone");
    const std::optional<CoreTreeNode> dragged = nodeForDragId(session.activeId, u"item");
    if (!rows || !zoneNode || !dragged || !controller_)
        return std::nullopt;
    // overId holds a value here, because nodeForDragId found a node for it.
    const std::optional<CoreDragRect> rect = controller_->registry().dropZoneRects().value(*overId);
    if (!rect)
        return std::nullopt;
    const std::optional<TreeDropSpot> spot = treeDropSpotAt(*rows, *zoneNode, session.pointer.y, rect->top, rect->height);
    if (!spot)
        return std::nullopt;
    const CoreTreeChildrenOf childrenOf = [](const CoreTreeNode& node) { return node.children; };
    if (!CoreTreeDropRules::acceptsPlacement(*dragged, spot->target, childrenOf))
        return std::nullopt;
    // Without a QML engine the predicate cannot be asked, and the drop rules alone decide.
    if (QQmlEngine* engine = qmlEngine(this)) {
        const QJSValueList arguments{engine->toScriptValue(TreeNodeValue{*dragged}),
                                     engine->toScriptValue(TreeDropTargetValue{spot->target})};
        if (answersFalse(canPlace_, arguments))
            return std::nullopt;
    }
    return spot;
}

// The predicate is an argument so that a QML binding passing canDrag is evaluated again when it
// changes; reading canDrag_ in here would not be tracked. A value that is no tree node stays
// draggable.
bool TreeDragState::draggable(const QVariant& node, const QJSValue& predicate) const
{
    QQmlEngine* engine = qmlEngine(this);
    if (!engine || !node.canConvert<TreeNodeValue>())
        return true;
    return !answersFalse(predicate, {engine->toScriptValue(node.value<TreeNodeValue>())});
}

bool TreeDragState::hasDropDirectory(const QString& key) const
{
    const std::optional<CoreTreeNode> node = visibleNode(key);
    if (!node)
        return false;
    // A top-level leaf has neither children nor a parent to receive files, so it refuses them.
    // walk() is not null here, since visibleNode found the node through it.
    return node->takesChildren() || walk()->parentOf(key).has_value();
}

void TreeDragState::followDrops(QQuickItem* area)
{
    if (auto* dragArea = qobject_cast<DragItemArea*>(area)) {
        // The area may outlive this state, so the callback holds a QPointer and does nothing once
        // the state is gone.
        dragArea->setOnDragEnd([self = QPointer(this)](const CoreDragEndEvent& event) {
            if (self)
                self->handleDrop(event);
        });
    }
}

void TreeDragState::handlePlacementChange()
{
    if (!placing_ || !tree_)
        return;
    const std::optional<CoreDragSession> session = controller_->session();
    // When the session ends this becomes empty, which clears the placement and closes the preview.
    const std::optional<TreeDropSpot> next = session ? placementFor(*session, controller_->overId()) : std::nullopt;
    refreshDrag();
    if (next != placement_) {
        placement_ = next;
        refreshPreview();
    }
}

void TreeDragState::handleDrop(const CoreDragEndEvent& event)
{
    if (!placing_ || !tree_ || !tree_->view())
        return;
    // Worked out again from the event, so the drop does not depend on whether placement_ was
    // already cleared by the end of the session.
    const std::optional<TreeDropSpot> spot = placementFor(event.session, event.overId);
    const std::optional<CoreTreeNode> dragged = nodeForDragId(event.session.activeId, u"item");
    if (!spot || !dragged)
        return;
    // The call goes by name with both arguments as QVariant, so a renamed or retyped method in the
    // view is not caught at compile time.
    QMetaObject::invokeMethod(tree_->view(), "place", Q_ARG(QVariant, QVariant::fromValue(TreeNodeValue{*dragged})),
                              Q_ARG(QVariant, QVariant::fromValue(TreeDropTargetValue{spot->target})));
}

std::optional<TreeDropSpot> TreeDragState::externalSpotAt(const CoreTreeNode& node, double y) const
{
    TreeRowWalk* rows = walk();
    if (!takesFiles_ || !rows)
        return std::nullopt;
    // Here y counts from the row's top, hence the 0, while placementFor passes the zone's measured
    // top and height. In column mode the row is taken as 32 high whatever its real height.
    return treeDropSpotAt(*rows, node, y, 0, itemExtent_.value_or(kColumnRowExtent));
}

bool TreeDragState::fileEntered(const QString& key, double y, const QVariant& urls)
{
    const std::optional<CoreTreeNode> node = visibleNode(key);
    // hasDropDirectory is asked before any state changes, so a refused drag leaves no hover key
    // behind.
    if (!takesFiles_ || !node || !hasDropDirectory(key) || fileDropItemsOf(urls).isEmpty())
        return false;
    setExternal(key, externalSpotAt(*node, y));
    return true;
}

void TreeDragState::fileMoved(const QString& key, double y)
{
    const std::optional<CoreTreeNode> node = visibleNode(key);
    if (!node || externalHoverKey_.isEmpty())
        return;
    const std::optional<TreeDropSpot> spot = externalSpotAt(*node, y);
    // Moves that stay on the same spot signal nothing.
    if (spot != external_)
        setExternal(externalHoverKey_, spot);
}

void TreeDragState::fileExited(const QString& key)
{
    // If the next row's enter comes before this row's exit, the hover key is already the new one
    // and must survive.
    if (externalHoverKey_ == key)
        setExternal({}, std::nullopt);
}

void TreeDragState::fileDropped(const QString& key, double y, const QVariant& urls)
{
    const std::optional<CoreTreeNode> node = visibleNode(key);
    const std::optional<TreeDropSpot> spot = node ? externalSpotAt(*node, y) : std::nullopt;
    // The preview closes before the view is told, and also when the drop turns out to carry no
    // files or have no spot.
    if (externalHoverKey_ == key)
        setExternal({}, std::nullopt);
    const QList<FileDropItem> files = fileDropItemsOf(urls);
    if (files.isEmpty() || !spot || !tree_ || !tree_->view())
        return;
    QVariantList items;
    for (const FileDropItem& file : files)
        items.append(QVariant::fromValue(file));
    QMetaObject::invokeMethod(tree_->view(), "filesPlaced", Q_ARG(QVariant, QVariant(items)),
                              Q_ARG(QVariant, QVariant::fromValue(TreeDropTargetValue{spot->target})));
}

void TreeDragState::setExternal(const QString& hoverKey, const std::optional<TreeDropSpot>& spot)
{
    externalHoverKey_ = hoverKey;
    external_ = spot;
    refreshPreview();
    // refreshPreview does not compare the hover key, so its change is signalled here even when the
    // preview stays the same.
    emit previewChanged();
}

void TreeDragState::refreshDrag()
{
    const std::optional<CoreDragSession> session = placing_ && controller_ ? controller_->session() : std::nullopt;
    const QString active = session ? session->activeId.value : QString();
    TreeDragProxy proxy;
    if (session) {
        const std::optional<CoreTreeNode> node = nodeForDragId(session->activeId, u"item");
        const std::optional<CoreDragRect> rect = controller_->registry().itemRects().value(session->activeId);
        const std::optional<int> row = node ? walk()->rowIndexOf(node->key) : std::nullopt;
        // If the dragged row is no longer visible or has no measured box, the proxy stays hidden,
        // but activeItemId_ is still set and dragging stays true.
        if (node && rect && row) {
            proxy.shown = true;
            proxy.label = node->value;
            proxy.branch = node->takesChildren();
            proxy.expanded = walk()->isExpanded(*node);
            proxy.depth = walk()->visibleRows().at(*row).depth;
            proxy.width = rect->width;
            proxy.height = rect->height;
        }
    }
    if (active == activeItemId_ && proxy == proxy_)
        return;
    activeItemId_ = active;
    proxy_ = proxy;
    emit dragChanged();
}

void TreeDragState::refreshPreview()
{
    // A row placement wins over a file spot when both exist.
    const std::optional<TreeDropSpot>& active = placement_ ? placement_ : external_;
    TreeRowWalk* rows = walk();
    std::optional<int> index;
    int depth = 0;
    double height = 0;
    if (active && rows) {
        index = treeInsertionIndex(*rows, active->target.node.key, active->target.position);
        const std::optional<int> row = rows->rowIndexOf(active->target.node.key);
        if (index && row) {
            // Dropping inside a node at depth 2 draws the line at depth 3; before or after it, at
            // depth 2.
            depth = rows->visibleRows().at(*row).depth
                    + (active->target.position == CoreTreeDropPosition::inside ? 1 : 0);
            // Each row counts with its gap: extent 28 and gap 4 make 32, so a dragged subtree
            // counted as 3 rows opens 96. A file drag opens one row, however many files it
            // carries.
            const double unit = itemExtent_.value_or(kColumnRowExtent) + rowGap_;
            int count = 1;
            if (placement_ && controller_) {
                const std::optional<CoreTreeNode> dragged = nodeForDragId(controller_->activeId(), u"item");
                const std::optional<int> draggedRow = dragged ? rows->rowIndexOf(dragged->key) : std::nullopt;
                if (draggedRow)
                    count = treeVisibleSubtreeRows(rows->visibleRows(), *draggedRow);
            }
            height = count * unit;
        }
    }
    // Without a target the index is empty and the height 0, so losing one passes this check once
    // and closes the preview.
    if (index == insertionIndex_ && depth == lineDepth_ && height == previewHeight_)
        return;
    insertionIndex_ = index;
    lineDepth_ = depth;
    previewHeight_ = height;
    emit previewChanged();
}

} // namespace varnel::vexa_kit
