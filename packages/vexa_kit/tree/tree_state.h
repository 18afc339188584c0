#pragma once
// The behaviour of the kit's Tree view (qml/Tree.qml): its visible rows as a list model, what
// activating a row or its chevron does, the hovered row, and rename in place with its editor's text
// and focus. The callbacks are the `view`'s signals (`select`, `toggle`, `rename`, and `place` and
// `filesPlaced`, which TreeDragState calls), each counting as given when it has a handler: without a
// `rename` handler nothing can be renamed, and a new view without one clears a running rename
// without committing it. The tree listens to its
// `controller` from completion until it is destroyed or given another.

#include "vexa_kit/interaction/focus_node.h"
#include "vexa_kit/text_field/text_editing_controller.h"
#include "vexa_kit/tree/tree_controller.h"
#include "vexa_kit/tree/tree_node_value.h"
#include "vexa_kit/tree/tree_row_model.h"
#include "vexa_kit/tree/tree_rows.h"

#include <QJSValue>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::vexa_kit {

class FrameScheduler;

class TreeState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The shown rows, a list model (a TreeRowModel) for the rows' repeater or list.
    Q_PROPERTY(QObject* rows READ rowModel CONSTANT)
    // A TreeNodeList, or a list of QML records (see treeNodesOf).
    Q_PROPERTY(QVariant nodes READ nodesValue WRITE setNodesValue NOTIFY nodesChanged)
    Q_PROPERTY(bool showRoots READ showRoots WRITE setShowRoots NOTIFY configurationChanged)
    Q_PROPERTY(bool selectBranches READ selectBranches WRITE setSelectBranches NOTIFY configurationChanged)
    Q_PROPERTY(bool toggleOnSelect READ toggleOnSelect WRITE setToggleOnSelect NOTIFY configurationChanged)
    Q_PROPERTY(bool expansionFromNodes READ expansionFromNodes WRITE setExpansionFromNodes NOTIFY configurationChanged)
    // Undefined: no row is selected.
    Q_PROPERTY(QVariant selectedKey READ selectedKey WRITE setSelectedKey NOTIFY selectedKeyChanged)
    // A function (node) answering true, false or nothing; not a function: every node may be renamed.
    Q_PROPERTY(QJSValue canRename READ canRename WRITE setCanRename NOTIFY configurationChanged)
    Q_PROPERTY(varnel::vexa_kit::TreeController* controller READ controller WRITE setController NOTIFY controllerChanged)
    // Whose signals are the callbacks.
    Q_PROPERTY(QObject* view READ view WRITE setView NOTIFY configurationChanged)
    Q_PROPERTY(bool hoverRows READ hoverRows WRITE setHoverRows NOTIFY configurationChanged)
    // The view takes renames (`rename` has a handler) or placements (`place` has one).
    Q_PROPERTY(bool renames READ renames NOTIFY configurationChanged)
    Q_PROPERTY(bool places READ places NOTIFY configurationChanged)
    // The view takes desktop files (`filesPlaced` has a handler).
    Q_PROPERTY(bool takesFiles READ takesFiles NOTIFY configurationChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // Empty while no row is hovered or in rename.
    Q_PROPERTY(QString hoveredKey READ hoveredKey NOTIFY hoveredKeyChanged)
    Q_PROPERTY(QString renamingKey READ renamingKey NOTIFY renamingChanged)
    Q_PROPERTY(bool renaming READ renaming NOTIFY renamingChanged)
    Q_PROPERTY(varnel::vexa_kit::TextEditingController* renameController READ renameController CONSTANT)
    Q_PROPERTY(varnel::vexa_kit::FocusNode* renameFocusNode READ renameFocusNode CONSTANT)

public:
    explicit TreeState(QObject* parent = nullptr);
    ~TreeState() override;

    void classBegin() override {}
    void componentComplete() override;

    QVariant nodesValue() const { return QVariant::fromValue(TreeNodeList{walk_.nodes()}); }
    void setNodesValue(const QVariant& value) { setNodes(treeNodesOf(value)); }
    void setNodes(const TreeNodes& nodes);
    bool showRoots() const { return walk_.showRoots(); }
    void setShowRoots(bool on);
    bool selectBranches() const { return selectBranches_; }
    void setSelectBranches(bool on);
    bool toggleOnSelect() const { return toggleOnSelect_; }
    void setToggleOnSelect(bool on);
    bool expansionFromNodes() const { return walk_.expansionFromNodes(); }
    void setExpansionFromNodes(bool on);
    QVariant selectedKey() const { return selectedKey_ ? QVariant(*selectedKey_) : QVariant(); }
    void setSelectedKey(const QVariant& key);
    QJSValue canRename() const { return canRename_; }
    void setCanRename(const QJSValue& predicate);
    TreeController* controller() const { return controller_; }
    void setController(TreeController* controller);
    QObject* view() const { return view_; }
    void setView(QObject* view);
    bool hoverRows() const { return hoverRows_; }
    void setHoverRows(bool on);
    bool renames() const { return renames_; }
    bool places() const { return places_; }
    bool takesFiles() const { return takesFiles_; }
    int count() const { return int(rows().size()); }
    QString hoveredKey() const { return hoveredKey_; }
    QString renamingKey() const { return renaming_ ? renaming_->key : QString(); }
    bool renaming() const { return renaming_.has_value(); }
    TextEditingController* renameController() const { return renameController_; }
    FocusNode* renameFocusNode() const { return renameFocusNode_; }

    const QList<TreeVisibleRow>& rows() const { return rows_->rows(); }
    TreeRowModel* rowModel() const { return rows_; }
    std::optional<vexa_core::CoreTreeNode> parentOf(const QString& key) { return walk_.parentOf(key); }
    // The row walk behind `rows`, for the drop targets.
    TreeRowWalk& walk() { return walk_; }
    bool isRenamable(const vexa_core::CoreTreeNode& node) const;

    // A press on the row: select, toggle, or both, as the node and the configuration say.
    Q_INVOKABLE void activate(int row);
    // A press on the row's chevron, or a branch row's activation without selection.
    Q_INVOKABLE void toggle(int row);
    // F2 or a double press on the row.
    Q_INVOKABLE void startRename(int row);
    Q_INVOKABLE void setHovered(int row, bool on);
    // The editor's Enter or a press outside it.
    Q_INVOKABLE void commitRename();
    // Escape in the editor: no commit.
    Q_INVOKABLE void cancelRename() { endRename(); }
    // Whether `row` takes F2 and double presses.
    Q_INVOKABLE bool renamableAt(int row) const;

    // Not owned; must outlive the state. Default: the engine's services.
    void setFrameScheduler(FrameScheduler* scheduler) { scheduler_ = scheduler; }

signals:
    void nodesChanged();
    void configurationChanged();
    void selectedKeyChanged();
    void controllerChanged();
    void countChanged();
    // The shown rows were computed again.
    void rowsChanged();
    void hoveredKeyChanged();
    void renamingChanged();

private:
    struct Rename {
        QString key;
        vexa_core::CoreTreeNode node;
    };

    void refreshRows();
    void readView();
    void listenTo(TreeController* controller);
    void stopListening();
    void handleRenameRequest(const QString& key);
    void beginRename(const vexa_core::CoreTreeNode& node);
    void endRename();
    void clearRename();
    void handleRenameFocusChange();
    void setHoveredKey(const QString& key);
    void call(const char* signal, const vexa_core::CoreTreeNode& node, const QString& label = {});
    FrameScheduler* scheduler() const;

    TreeRowWalk walk_;
    TreeRowModel* rows_;
    bool selectBranches_ = false;
    bool toggleOnSelect_ = false;
    bool hoverRows_ = false;
    std::optional<QString> selectedKey_;
    QJSValue canRename_;
    QPointer<TreeController> controller_;
    QPointer<TreeController> listened_;
    vexa_core::CoreTreeRenameListener listener_;
    QPointer<QObject> view_;
    bool renames_ = false;
    bool places_ = false;
    bool takesFiles_ = false;
    bool complete_ = false;
    QString hoveredKey_;
    std::optional<Rename> renaming_;
    bool armed_ = false;
    QPointer<QQuickItem> focusToRestore_;
    TextEditingController* renameController_ = nullptr;
    FocusNode* renameFocusNode_ = nullptr;
    FrameScheduler* scheduler_ = nullptr;
};

} // namespace varnel::vexa_kit
