/*
 * Joins three pieces of state: the walk, which holds the nodes and their expansion, the row model
 * that refreshRows fills from it, and at most one running rename. Setters that change the walk
 * refresh the rows before they notify. Until componentComplete runs, the view's handlers and the
 * controller are only stored and no rows are shown, so QML may set the properties in any order. A
 * rename goes from beginRename through the editor's gain of focus to commitRename, endRename or
 * clearRename, with armed_ telling whether that focus has arrived.
 */
#include "vexa_kit/tree/tree_state.h"

#include "vexa_kit/animation/frame_scheduler.h"
#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/display/view_signal_handler.h"

#include "vexa_core/component/contracts/tree/tree_rename.h"

#include <QQmlEngine>
#include <QQuickWindow>

namespace varnel::vexa_kit {

using vexa_core::CoreTreeNode;
using vexa_core::CoreTreeRenameRules;

TreeState::TreeState(QObject* parent)
    : QObject(parent),
      rows_(new TreeRowModel([this](const CoreTreeNode& node) { return isRenamable(node); }, this)),
      listener_([this](const QString& key) { handleRenameRequest(key); }),
      renameController_(new TextEditingController(this)),
      renameFocusNode_(new FocusNode(this))
{
    renameFocusNode_->setObjectName(QStringLiteral("Tree rename"));
    connect(renameFocusNode_, &FocusNode::hasFocusChanged, this, &TreeState::handleRenameFocusChange);
}

TreeState::~TreeState()
{
    // The listener captures this, so the controller has to drop it before the state goes.
    stopListening();
    // The editor's focus must not call back into a state being destroyed.
    disconnect(renameFocusNode_, nullptr, this, nullptr);
}

void TreeState::componentComplete()
{
    // Set first, because refreshRows returns at once while it is false.
    complete_ = true;
    // The expansion is seeded once, from the nodes the tree is made with (or none).
    walk_.setNodes(walk_.nodes());
    // Read before listening and before the rows are filled: isRenamable refuses every node while
    // renames_ is false.
    readView();
    listenTo(controller_);
    refreshRows();
}

void TreeState::setNodes(const TreeNodes& nodes)
{
    // Only equal, non-empty nodes are skipped; setting empty nodes again still refreshes and
    // notifies.
    if (nodes == walk_.nodes() && nodes)
        return;
    walk_.setNodes(nodes);
    refreshRows();
    emit nodesChanged();
}

void TreeState::setShowRoots(bool on)
{
    if (on == walk_.showRoots())
        return;
    walk_.setShowRoots(on);
    refreshRows();
    emit configurationChanged();
}

void TreeState::setSelectBranches(bool on)
{
    if (on == selectBranches_)
        return;
    selectBranches_ = on;
    emit configurationChanged();
}

void TreeState::setToggleOnSelect(bool on)
{
    if (on == toggleOnSelect_)
        return;
    toggleOnSelect_ = on;
    emit configurationChanged();
}

void TreeState::setExpansionFromNodes(bool on)
{
    if (on == walk_.expansionFromNodes())
        return;
    walk_.setExpansionFromNodes(on);
    refreshRows();
    emit configurationChanged();
}

void TreeState::setSelectedKey(const QVariant& key)
{
    // Undefined and null both clear the selection; other keys are compared as strings, so the
    // number 7 and the text "7" are the same key.
    const std::optional<QString> next = key.isValid() && !key.isNull() ? std::optional(key.toString()) : std::nullopt;
    if (next == selectedKey_)
        return;
    selectedKey_ = next;
    emit selectedKeyChanged();
}

void TreeState::setCanRename(const QJSValue& predicate)
{
    canRename_ = predicate;
    rows_->renamableChanged();
    emit configurationChanged();
}

void TreeState::setController(TreeController* controller)
{
    if (controller == controller_)
        return;
    controller_ = controller;
    if (complete_)
        listenTo(controller);
    emit controllerChanged();
}

void TreeState::setView(QObject* view)
{
    if (view == view_)
        return;
    view_ = view;
    if (complete_)
        readView();
    emit configurationChanged();
}

void TreeState::setHoverRows(bool on)
{
    if (on == hoverRows_)
        return;
    hoverRows_ = on;
    // Cleared here because setHovered ignores a row's leave event once hovering is off.
    if (!on)
        setHoveredKey({});
    emit configurationChanged();
}

bool TreeState::isRenamable(const CoreTreeNode& node) const
{
    if (!renames_)
        return false;
    if (!canRename_.isCallable())
        return true;
    QQmlEngine* engine = qmlEngine(this);
    if (!engine)
        return true;
    QJSValue predicate = canRename_;
    const QJSValue answer = predicate.call(QJSValueList{engine->toScriptValue(TreeNodeValue{node})});
    // Only a real false refuses: undefined, 0 or the error value of a predicate that throws leaves
    // the node renamable.
    return !(answer.isBool() && !answer.toBool());
}

bool TreeState::renamableAt(int row) const
{
    return row >= 0 && row < rows().size() && isRenamable(rows().at(row).node);
}

void TreeState::activate(int row)
{
    if (row < 0 || row >= rows().size())
        return;
    // A copy, because the handlers run by call may refill the rows while the node is still needed.
    const CoreTreeNode node = rows().at(row).node;
    if (!node.takesChildren()) {
        call("select", node);
        return;
    }
    // Without branch selection a branch just toggles, whatever toggleOnSelect_ says.
    if (!selectBranches_) {
        toggle(row);
        return;
    }
    call("select", node);
    if (toggleOnSelect_) {
        // The select handler may have given new rows; the branch is found again by key.
        const std::optional<int> again = walk_.rowIndexOf(node.key);
        if (again)
            toggle(*again);
    }
}

void TreeState::toggle(int row)
{
    if (row < 0 || row >= rows().size())
        return;
    const CoreTreeNode node = rows().at(row).node;
    walk_.toggle(node);
    // Refreshed before the view hears of the toggle, so its handler finds rows computed after it.
    refreshRows();
    call("toggle", node);
}

void TreeState::startRename(int row)
{
    if (row >= 0 && row < rows().size())
        beginRename(rows().at(row).node);
}

void TreeState::setHovered(int row, bool on)
{
    if (!hoverRows_ || row < 0 || row >= rows().size())
        return;
    const QString& key = rows().at(row).node.key;
    // A leave counts only for the row that holds the hover: if row 3 is entered before row 2
    // reports its leave, row 3 stays hovered.
    if (on)
        setHoveredKey(key);
    else if (hoveredKey_ == key)
        setHoveredKey({});
}

void TreeState::setHoveredKey(const QString& key)
{
    if (key == hoveredKey_)
        return;
    hoveredKey_ = key;
    emit hoveredKeyChanged();
}

void TreeState::refreshRows()
{
    if (!complete_)
        return;
    // Taken before the model is refilled: going from 5 rows to 3 emits countChanged and
    // rowsChanged, while 5 rows replaced by 5 others emit only rowsChanged.
    const qsizetype before = rows().size();
    rows_->show(walk_.visibleRows(), [this](const CoreTreeNode& node) { return walk_.isExpanded(node); });
    if (rows().size() != before)
        emit countChanged();
    emit rowsChanged();
}

void TreeState::readView()
{
    const bool renames = viewHandlesSignal(view_, QStringLiteral("rename(QVariant,QString)"));
    const bool places = viewHandlesSignal(view_, QStringLiteral("place(QVariant,QVariant)"));
    const bool takesFiles = viewHandlesSignal(view_, QStringLiteral("filesPlaced(QVariant,QVariant)"));
    // Compared before the flags are overwritten; they are then stored before clearRename, so
    // whoever hears renamingChanged reads the new ones.
    const bool changed = renames != renames_ || places != places_ || takesFiles != takesFiles_;
    renames_ = renames;
    places_ = places;
    takesFiles_ = takesFiles;
    if (!renames_ && renaming_)
        clearRename();
    if (changed) {
        rows_->renamableChanged();
        emit configurationChanged();
    }
}

void TreeState::listenTo(TreeController* controller)
{
    // Keeps the listener from being added twice to one controller. listened_ is separate from
    // controller_ because the setter has already replaced the latter when the old one must be
    // left.
    if (controller == listened_)
        return;
    stopListening();
    listened_ = controller;
    if (listened_)
        listened_->core().addRenameListener(listener_);
}

void TreeState::stopListening()
{
    if (listened_)
        listened_->core().removeRenameListener(listener_);
    listened_ = nullptr;
}

void TreeState::handleRenameRequest(const QString& key)
{
    walk_.visibleRows();
    // The index comes from the walk, so it is checked against the model's rows, which may be
    // fewer.
    const std::optional<int> row = walk_.rowIndexOf(key);
    if (row && *row < rows().size())
        beginRename(rows().at(*row).node);
}

void TreeState::beginRename(const CoreTreeNode& node)
{
    if (!isRenamable(node))
        return;
    if (renaming_ && renaming_->key == node.key)
        return;
    // The old rename is committed before the new value is loaded, since both use the one
    // renameController_ and commitRename reads its text.
    if (renaming_)
        commitRename();
    const int end = int(CoreTreeRenameRules::selectionEnd(node.value, node.takesChildren()));
    renameController_->setValue(node.value, 0, end);
    armed_ = false;
    auto* item = qobject_cast<QQuickItem*>(parent());
    // Remembered before the editor takes the focus; null when the parent is no item or has no
    // window.
    focusToRestore_ = item && item->window() ? item->window()->activeFocusItem() : nullptr;
    renaming_ = Rename{node.key, node};
    setHoveredKey({});
    emit renamingChanged();
    // Focus is asked for after a frame, when the view has heard renamingChanged. The key check
    // drops the request if the rename has ended or moved to another node by then.
    if (FrameScheduler* frames = scheduler()) {
        const QString key = node.key;
        frames->addPostFrameCallback(this, [this, key] {
            if (renaming_ && renaming_->key == key)
                renameFocusNode_->requestFocus();
        });
    }
}

void TreeState::handleRenameFocusChange()
{
    if (renameFocusNode_->hasFocus() && !armed_) {
        armed_ = true;
        const int base = renameController_->selectionBase();
        const int extent = renameController_->selectionExtent();
        // After the field's own focus handling, which may select otherwise.
        QMetaObject::invokeMethod(
                this,
                [this, base, extent] {
                    if (renameFocusNode_->hasFocus() && renaming_)
                        renameController_->setValue(renameController_->text(), base, extent);
                },
                Qt::QueuedConnection);
        return;
    }
    // Losing focus commits only after it was once gained, so a rename still waiting for its editor
    // is not ended here.
    if (!renameFocusNode_->hasFocus() && armed_)
        commitRename();
}

void TreeState::commitRename()
{
    if (!renaming_)
        return;
    // Node and label are taken before endRename, which resets renaming_ and notifies. With the
    // rename already over when the view is called, a commitRename from its handler does nothing.
    const CoreTreeNode node = renaming_->node;
    const std::optional<QString> label = CoreTreeRenameRules::committedLabel(node, renameController_->text());
    endRename();
    if (label && renames_)
        call("rename", node, *label);
}

void TreeState::endRename()
{
    if (!renaming_)
        return;
    // Disarmed before the focus moves back, so that the editor's loss of focus does not commit a
    // cancelled rename.
    armed_ = false;
    // Focus is given back only if the editor still has it; after a press elsewhere it stays where
    // the user put it. The guarded pointer covers an item deleted by a renamingChanged handler.
    QPointer<QQuickItem> restore = renameFocusNode_->hasFocus() ? focusToRestore_ : nullptr;
    focusToRestore_ = nullptr;
    renaming_.reset();
    emit renamingChanged();
    if (restore && restore->window())
        restore->forceActiveFocus();
}

// Unlike endRename, leaves the focus where it is.
void TreeState::clearRename()
{
    armed_ = false;
    focusToRestore_ = nullptr;
    renaming_.reset();
    emit renamingChanged();
}

void TreeState::call(const char* signal, const CoreTreeNode& node, const QString& label)
{
    if (!view_)
        return;
    const QVariant value = QVariant::fromValue(TreeNodeValue{node});
    // The argument types have to match the signal's signature, as invokeMethod finds it by them;
    // only `rename` takes the label.
    if (qstrcmp(signal, "rename") == 0)
        QMetaObject::invokeMethod(view_, signal, Q_ARG(QVariant, value), Q_ARG(QString, label));
    else
        QMetaObject::invokeMethod(view_, signal, Q_ARG(QVariant, value));
}

FrameScheduler* TreeState::scheduler() const
{
    return scheduler_ ? scheduler_ : VexaKitServices::of(this).frameScheduler();
}

} // namespace varnel::vexa_kit
