/*
 * Holds the state that a board view shares with the items below it, and signals what changed.
 * Items reach it by walking up the parent chain to the nearest board view, while that view pushes
 * new inputs in through the setters. Most setters compare before they signal, so that equal values
 * cause no work below. It also keeps the list of card slots through which the view routes its
 * pointer events.
 */
#include "flexi_board/views/flexi_board_scope.h"

#include "base/failures.h"
#include "flexi_board/views/flexi_board_view.h"
#include "vexa_kit/theme/scope_tree.h"

#include <QQuickItem>

namespace varnel::flexi_board {

namespace {

// Physics are plain values a caller makes afresh on every rebuild, so "the same physics" is the same
// settings; the column width rule is a function and counts as the same.
bool samePhysics(const FlexiBoardPhysics& a, const FlexiBoardPhysics& b)
{
    // A setting added to the physics has to be compared here too, or a change to it alone will not
    // emit `changed`.
    return a.dragStartDelay == b.dragStartDelay && a.edgeBandNear == b.edgeBandNear
           && a.edgeSpeedNear == b.edgeSpeedNear && a.edgeBandMid == b.edgeBandMid && a.edgeSpeedMid == b.edgeSpeedMid
           && a.edgeBandFar == b.edgeBandFar && a.edgeSpeedFar == b.edgeSpeedFar && a.pageCurve == b.pageCurve
           && a.pageDuration == b.pageDuration && a.cardSpacing == b.cardSpacing && a.columnSpacing == b.columnSpacing
           && a.edgePageZone == b.edgePageZone && a.keepSourceCard == b.keepSourceCard;
}

} // namespace

// The session and the registry are kept as plain pointers and are not owned; the board view passes
// the addresses of its own members.
FlexiBoardScope::FlexiBoardScope(DragSession* session, DropRegistry* registry, QObject* parent)
    : QObject(parent), session_(session), registry_(registry)
{
    connect(session_, &DragSession::changed, this, [this] {
        if (std::exchange(dragging_, session_->isActive()) != dragging_)
            emit draggingChanged();
    });
}

FlexiBoardScope* FlexiBoardScope::maybeOf(const QQuickItem* item)
{
    for (const QQuickItem* at = item; at;) {
        if (auto* view = qobject_cast<const FlexiBoardView*>(at))
            return view->scope();
        // An item that was handed over continues the walk at its receiver instead of its visual
        // parent, which is how overlay content finds its board.
        const QQuickItem* handed = vexa_kit::ScopeTree::handedOverTo(at);
        at = handed ? handed : at->parentItem();
    }
    return nullptr;
}

FlexiBoardScope& FlexiBoardScope::of(const QQuickItem* item)
{
    if (auto* scope = maybeOf(item))
        return *scope;
    throw StateError(QStringLiteral("No FlexiBoardScope found above this view"));
}

void FlexiBoardScope::onColumnReorder(const FlexiBoardColumnReorder&) const {}

void FlexiBoardScope::requestActiveBoard(const QString& boardId) const
{
    if (request_)
        request_(boardId);
}

void FlexiBoardScope::setInputs(const FlexiBoardWorkspace& workspace, const FlexiBoardPhysics& physics,
                                const FlexiBoardPolicies& policies)
{
    // Compared before the assignments below, which overwrite the old values.
    const bool same = workspace_.isSameObject(workspace) && samePhysics(physics_, physics)
                      && policies_.isSameObject(policies);
    workspace_ = workspace;
    physics_ = physics;
    policies_ = policies;
    if (!same)
        emit changed();
    // Emitted even for equal inputs, because samePhysics() cannot tell whether the width function
    // differs.
    emit columnWidthChanged();
}

void FlexiBoardScope::setTheme(const FlexiBoardTheme& theme)
{
    if (theme_ == theme)
        return;
    theme_ = theme;
    emit themeChanged();
}

void FlexiBoardScope::setBoardWidth(double width)
{
    if (width == boardWidth_)
        return;
    boardWidth_ = width;
    emit columnWidthChanged();
}

void FlexiBoardScope::setBuilders(const Builders& builders)
{
    if (builders_ == builders)
        return;
    builders_ = builders;
    emit buildersChanged();
}

void FlexiBoardScope::addSlot(BoardCardSlotModel* slot)
{
    // Appending keeps the order of appearance, on which the choice of the pressed slot in the
    // view's routePointer() depends.
    slots_.append(slot);
}

void FlexiBoardScope::removeSlot(BoardCardSlotModel* slot)
{
    // Entries whose slot was destroyed without being removed are swept out along the way.
    slots_.removeIf([slot](const auto& at) { return !at || at == slot; });
}

QList<BoardCardSlotModel*> FlexiBoardScope::slotModels() const
{
    QList<BoardCardSlotModel*> result;
    for (const auto& slot : slots_)
        if (slot)
            result.append(slot);
    return result;
}

} // namespace varnel::flexi_board
