#pragma once
// Drag and drop on a Tree (qml/Tree.qml): placing its own rows elsewhere in it, and files dragged in
// from the desktop. The tree's view takes placements when its `place` has a handler (then the rows
// are draggable inside a drag scope driven by `controller`, which this state makes and disposes) and
// files when its `filesPlaced` has one. Both kinds compute a target in the row under the pointer and
// share one drop preview: the rows from `insertionIndex` on are drawn `previewHeight` lower, with an
// insertion line at depth `lineDepth`. The tree moves nothing itself: its owner gets the node and a
// drop target and gives new nodes.

#include "vexa_kit/drag/drag_scope_controller.h"
#include "vexa_kit/tree/tree_drop_plan.h"
#include "vexa_kit/tree/tree_state.h"

#include <QJSValue>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

// What the drag proxy shows of the dragged row, at the size of the row's measured box.
struct TreeDragProxy {
    Q_GADGET
    Q_PROPERTY(bool shown MEMBER shown)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(bool branch MEMBER branch)
    Q_PROPERTY(bool expanded MEMBER expanded)
    Q_PROPERTY(int depth MEMBER depth)
    Q_PROPERTY(double width MEMBER width)
    Q_PROPERTY(double height MEMBER height)

public:
    bool shown = false;
    QString label;
    bool branch = false;
    bool expanded = false;
    int depth = 0;
    double width = 0;
    double height = 0;

    bool operator==(const TreeDragProxy&) const = default;
};

class TreeDragState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::TreeState* tree READ tree WRITE setTree NOTIFY treeChanged)
    // A function (node, target) answering false to refuse a placement; anything else accepts.
    Q_PROPERTY(QJSValue canPlace READ canPlace WRITE setCanPlace NOTIFY predicatesChanged)
    // A function (node) answering false to keep a row from being dragged.
    Q_PROPERTY(QJSValue canDrag READ canDrag WRITE setCanDrag NOTIFY predicatesChanged)
    // The rows' extent in lazy mode; undefined in column mode (the preview then counts 32 a row).
    Q_PROPERTY(QVariant itemExtent READ itemExtent WRITE setItemExtent NOTIFY previewChanged)
    Q_PROPERTY(double rowGap READ rowGap WRITE setRowGap NOTIFY previewChanged)
    Q_PROPERTY(bool placing READ placing NOTIFY modeChanged)
    Q_PROPERTY(bool takesFiles READ takesFiles NOTIFY modeChanged)
    // The drag scope's controller while rows can be placed; null otherwise.
    Q_PROPERTY(varnel::vexa_kit::DragScopeController* controller READ controller NOTIFY modeChanged)
    Q_PROPERTY(bool dragging READ dragging NOTIFY dragChanged)
    // The item id of the row being placed; empty while none is.
    Q_PROPERTY(QString activeItemId READ activeItemId NOTIFY dragChanged)
    Q_PROPERTY(varnel::vexa_kit::TreeDragProxy proxy READ proxy NOTIFY dragChanged)
    // -1: no preview.
    Q_PROPERTY(int insertionIndex READ insertionIndex NOTIFY previewChanged)
    Q_PROPERTY(double previewHeight READ previewHeight NOTIFY previewChanged)
    Q_PROPERTY(int lineDepth READ lineDepth NOTIFY previewChanged)
    // The key of the row a desktop file drag is over; empty while none is.
    Q_PROPERTY(QString externalHoverKey READ externalHoverKey NOTIFY previewChanged)

public:
    explicit TreeDragState(QObject* parent = nullptr);
    // Stops hearing the controller, then disposes it.
    ~TreeDragState() override;

    TreeState* tree() const { return tree_; }
    void setTree(TreeState* tree);
    QJSValue canPlace() const { return canPlace_; }
    void setCanPlace(const QJSValue& predicate);
    QJSValue canDrag() const { return canDrag_; }
    void setCanDrag(const QJSValue& predicate);
    QVariant itemExtent() const { return itemExtent_ ? QVariant(*itemExtent_) : QVariant(); }
    void setItemExtent(const QVariant& extent);
    double rowGap() const { return rowGap_; }
    void setRowGap(double gap);

    bool placing() const { return placing_; }
    bool takesFiles() const { return takesFiles_; }
    DragScopeController* controller() const { return placing_ ? controller_ : nullptr; }
    bool dragging() const { return !activeItemId_.isEmpty(); }
    QString activeItemId() const { return activeItemId_; }
    TreeDragProxy proxy() const { return proxy_; }
    int insertionIndex() const { return insertionIndex_.value_or(-1); }
    double previewHeight() const { return previewHeight_; }
    int lineDepth() const { return lineDepth_; }
    QString externalHoverKey() const { return externalHoverKey_; }
    const std::optional<TreeDropSpot>& placementTarget() const { return placement_; }
    const std::optional<TreeDropSpot>& externalTarget() const { return external_; }

    // "vx-tree-" and a number no other living tree has.
    QString dragPrefix() const { return prefix_; }
    Q_INVOKABLE QString itemId(const QString& key) const { return prefix_ + QStringLiteral(":item:") + key; }
    Q_INVOKABLE QString zoneId(const QString& key) const { return prefix_ + QStringLiteral(":zone:") + key; }
    // The node of the first visible row named by `id` of this tree, `kind` "item" or "zone".
    std::optional<vexa_core::CoreTreeNode> nodeForDragId(const std::optional<vexa_core::CoreDragId>& id,
                                                         QStringView kind) const;
    // The placement the drag would make over the zone `overId`: the tree's drop rules, then `canPlace`.
    std::optional<TreeDropSpot> placementFor(const vexa_core::CoreDragSession& session,
                                             const std::optional<vexa_core::CoreDragId>& overId) const;

    // Whether the row of `node` (a TreeNodeValue) may be dragged by `predicate` (the `canDrag` given).
    Q_INVOKABLE bool draggable(const QVariant& node, const QJSValue& predicate) const;
    // The row takes desktop files: a branch, or a node whose parent the walk reached.
    Q_INVOKABLE bool hasDropDirectory(const QString& key) const;
    // `area`, a row's DragItemArea, reports its drops here.
    Q_INVOKABLE void followDrops(QQuickItem* area);

    // A desktop drag over the row of `key`, `y` from the row's top; `urls` as QML hands them over.
    // Whether the row takes the drag (it carries at least one file).
    Q_INVOKABLE bool fileEntered(const QString& key, double y, const QVariant& urls);
    Q_INVOKABLE void fileMoved(const QString& key, double y);
    Q_INVOKABLE void fileExited(const QString& key);
    Q_INVOKABLE void fileDropped(const QString& key, double y, const QVariant& urls);

signals:
    void treeChanged();
    void predicatesChanged();
    void modeChanged();
    void dragChanged();
    void previewChanged();

private:
    void readMode();
    void handlePlacementChange();
    void handleDrop(const vexa_core::CoreDragEndEvent& event);
    std::optional<vexa_core::CoreTreeNode> visibleNode(const QString& key) const;
    std::optional<TreeDropSpot> externalSpotAt(const vexa_core::CoreTreeNode& node, double y) const;
    void setExternal(const QString& hoverKey, const std::optional<TreeDropSpot>& spot);
    void refreshDrag();
    void refreshPreview();
    bool answersFalse(const QJSValue& predicate, const QJSValueList& arguments) const;
    TreeRowWalk* walk() const;

    QPointer<TreeState> tree_;
    QJSValue canPlace_;
    QJSValue canDrag_;
    std::optional<double> itemExtent_;
    double rowGap_ = 0;
    QString prefix_;
    bool placing_ = false;
    bool takesFiles_ = false;
    DragScopeController* controller_ = nullptr;
    std::optional<TreeDropSpot> placement_;
    QString externalHoverKey_;
    std::optional<TreeDropSpot> external_;
    QString activeItemId_;
    TreeDragProxy proxy_;
    std::optional<int> insertionIndex_;
    double previewHeight_ = 0;
    int lineDepth_ = 0;
};

} // namespace varnel::vexa_kit

Q_DECLARE_METATYPE(varnel::vexa_kit::TreeDragProxy)
