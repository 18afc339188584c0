#pragma once
// The file tree's behaviour over the kit's Tree (qml/VarnelFileTree.qml): the kit node list made from
// the outline, the mapping from kit keys back to explorer nodes, the keyboard cursor with its key
// table, lazy opening of folders through a per-path children cache, rename and drop rules, and the
// jump that keeps the cursor row in view. Everything that touches disk goes out through the
// explorer's callbacks; names and dropped files are passed on as given, for the explorer to judge.
// A tree given no controller or focus node makes its own; a caller's is only let go of.

#include "ui/file_tree/varnel_tree_outline.h"
#include "ui/file_tree/varnel_tree_placement.h"

#include "base/lifetime.h"
#include "vexa_kit/drag/file_drop_item.h"
#include "vexa_kit/interaction/focus_node.h"
#include "vexa_kit/tree/tree_controller.h"
#include "vexa_kit/tree/tree_rows.h"

#include "vexa_core/component/contracts/tree/core_tree_style.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

namespace varnel::vexa_kit {
class FrameScheduler;
} // namespace varnel::vexa_kit

namespace varnel::ui {

struct VarnelFileTreeCallbacks {
    std::function<QCoro::Task<QList<VarnelTreeNode>>(QString path)> loadChildren;
    std::function<void(const VarnelTreeNode&)> onSelect;
    std::function<void(const VarnelTreeNode&)> onOpen;
    std::function<void(const VarnelTreeNode&, const QString& newName)> onRename;
    // Absent: every placement the tree's own rules allow.
    std::function<bool(const VarnelTreeNode&, const VarnelTreePlacement&)> canPlace;
    std::function<void(const VarnelTreeNode&, const VarnelTreePlacement&)> onMove;
    std::function<void(const QList<vexa_kit::FileDropItem>&, const VarnelTreePlacement&)> onFilesDropped;
};

class VarnelFileTreeState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // A kit TreeNodeList: the invisible root and the outline's rows under it.
    Q_PROPERTY(QVariant nodes READ nodes NOTIFY nodesChanged)
    // Follows every rebuild, so bindings that map keys to nodes read them again.
    Q_PROPERTY(int revision READ builtRevision NOTIFY nodesChanged)
    Q_PROPERTY(bool empty READ empty NOTIFY nodesChanged)
    Q_PROPERTY(QString rootLabel READ rootLabel WRITE setRootLabel NOTIFY rootLabelChanged)
    // The selected path, or undefined.
    Q_PROPERTY(QVariant selectedKey READ selectedKey NOTIFY selectedKeyChanged)
    Q_PROPERTY(int cursor READ cursor NOTIFY cursorChanged)
    Q_PROPERTY(varnel::vexa_kit::TreeController* controller READ controller WRITE setController NOTIFY controllerChanged)
    Q_PROPERTY(varnel::vexa_kit::FocusNode* focusNode READ focusNode WRITE setFocusNode NOTIFY focusNodeChanged)
    // The kit Tree drawn; its list is the scroll view the cursor is revealed in.
    Q_PROPERTY(QQuickItem* tree READ tree WRITE setTree NOTIFY treeChanged)

public:
    explicit VarnelFileTreeState(QObject* parent = nullptr);
    ~VarnelFileTreeState() override;

    // A new outline object drops the node list and the children cache and puts the cursor on the
    // selected row; the same object is rebuilt only when its revision moved.
    void setOutline(std::shared_ptr<VarnelTreeOutline> outline);
    const std::shared_ptr<VarnelTreeOutline>& outline() const { return outline_; }
    void setSelectedPath(const std::optional<QString>& path);
    void setCallbacks(VarnelFileTreeCallbacks callbacks) { callbacks_ = std::move(callbacks); }
    // Laid over the base style (varnelFileTreeStyle).
    void setStyle(const std::optional<vexa_core::CoreTreeStyle>& style);
    vexa_core::CoreTreeStyle treeStyle() const;
    // Hands the merged style to the kit Tree's TreeStyle, again on every `styleChanged`.
    Q_INVOKABLE void styleTree(QObject* kitStyle) const;
    // Not owned; must outlive the state. Default: the engine's services.
    void setFrameScheduler(vexa_kit::FrameScheduler* scheduler) { scheduler_ = scheduler; }

    QVariant nodes() const;
    const vexa_kit::TreeNodes& kitNodes() const { return nodes_; }
    int builtRevision() const { return builtRevision_; }
    bool empty() const { return !outline_ || outline_->rows().isEmpty(); }
    QString rootLabel() const { return rootLabel_; }
    void setRootLabel(const QString& label);
    QVariant selectedKey() const { return selectedPath_ ? QVariant(*selectedPath_) : QVariant(); }
    int cursor() const { return cursor_; }
    vexa_kit::TreeController* controller() const { return controller_; }
    void setController(vexa_kit::TreeController* controller);
    vexa_kit::FocusNode* focusNode() const { return focusNode_; }
    void setFocusNode(vexa_kit::FocusNode* node);
    QQuickItem* tree() const { return tree_; }
    void setTree(QQuickItem* tree);

    // The explorer node a kit key stands for: the empty key is the root folder; a key without a row
    // has none.
    std::optional<VarnelTreeNode> nodeOf(const QString& key) const;
    // The same for QML: a VarnelTreeNode, or undefined.
    Q_INVOKABLE QVariant nodeFor(const QString& key) const;
    // The resolved placement of a kit drop target (a TreeDropTargetValue).
    std::optional<VarnelTreePlacement> placementOf(const QVariant& target) const;

    // The kit Tree's callbacks, by node key.
    Q_INVOKABLE void select(const QString& key);
    Q_INVOKABLE void toggle(const QString& key);
    Q_INVOKABLE bool canRename(const QString& key) const;
    Q_INVOKABLE void rename(const QString& key, const QString& newName);
    Q_INVOKABLE bool canDrag(const QString& key) const { return !key.isEmpty(); }
    Q_INVOKABLE bool canPlace(const QString& key, const QVariant& target) const;
    Q_INVOKABLE void place(const QString& key, const QVariant& target);
    // `files`: the kit's FileDropItems.
    Q_INVOKABLE void filesPlaced(const QVariant& files, const QVariant& target);
    // Desktop files dropped on a tree without rows: into the root.
    Q_INVOKABLE void filesDroppedOnEmpty(const QVariant& urls);

    // A key press or repeat while the tree has the focus; whether it was handled.
    Q_INVOKABLE bool handleKey(int key, int modifiers, bool autoRepeat);
    // The row menu's rename: the cursor moves to the row, the tree takes the focus, and the rename
    // starts after the next frame.
    Q_INVOKABLE void renameFromMenu(const QString& key);

signals:
    void nodesChanged();
    void rootLabelChanged();
    void selectedKeyChanged();
    void cursorChanged();
    void controllerChanged();
    void focusNodeChanged();
    void treeChanged();
    void styleChanged();

private:
    void rebuild();
    void rebuildIfStale();
    void placeCursorOnSelection();
    void setCursor(int index);
    void moveCursor(int step);
    void revealCursor();
    void startRenameAtCursor();
    void openFromKeyboard(const VarnelTreeRow& row);
    void toggleRow(int index);
    void focusTree();
    QCoro::Task<> open(QString path);
    QQuickItem* scrollView() const;
    vexa_kit::FrameScheduler* scheduler() const;

    std::shared_ptr<VarnelTreeOutline> outline_;
    // What the node list was made from.
    const VarnelTreeOutline* builtFrom_ = nullptr;
    int builtRevision_ = -1;
    vexa_kit::TreeNodes nodes_;
    QHash<QString, QList<VarnelTreeNode>> childrenCache_;
    QString rootLabel_;
    std::optional<QString> selectedPath_;
    std::optional<vexa_core::CoreTreeStyle> style_;
    int cursor_ = 0;
    VarnelFileTreeCallbacks callbacks_;
    QPointer<vexa_kit::TreeController> controller_;
    vexa_kit::TreeController* ownController_ = nullptr;
    QPointer<vexa_kit::FocusNode> focusNode_;
    vexa_kit::FocusNode* ownFocusNode_ = nullptr;
    QPointer<QQuickItem> tree_;
    vexa_kit::FrameScheduler* scheduler_ = nullptr;
    Lifetime lifetime_{QStringLiteral("the file tree")};
};

} // namespace varnel::ui
