/*
 * Runs the board: it forwards its inputs to the scope, turns mouse and touch events into one
 * stream of pointer phases, and drives the drag session from them. Events arrive through the child
 * filter or the view's own handlers, meet in seeEvent(), and go on through routePointer() to the
 * card slots, the session and the drop registry. A release ends in drop(), which asks the policies
 * and emits `move`; the workspace stays as it was until the caller sets a new one. Session changes
 * come back through onSessionChanged(), which reports the hover target and refreshes the dragged
 * card's copy.
 */
#include "flexi_board/views/flexi_board_view.h"

#include "flexi_board/views/board_card_slot_model.h"
#include "flexi_board/views/flexi_board_cards.h"
#include "vexa_kit/theme/scope_tree.h"

#include <QMouseEvent>
#include <QTouchEvent>

namespace varnel::flexi_board {

namespace {

// The feedback's width when no size was recorded, and how far above the pointer its top sits.
constexpr double feedbackFallbackWidth = 260;
constexpr double feedbackLift = 20;

// One table serves both layoutName() and setLayoutName(), so a name that can be read can also be
// written.
const QList<std::pair<QString, FlexiBoardLayout>>& layoutNames()
{
    static const QList<std::pair<QString, FlexiBoardLayout>> names{
        {QStringLiteral("single"), FlexiBoardLayout::single},
        {QStringLiteral("tabs"), FlexiBoardLayout::tabs},
        {QStringLiteral("sideBySide"), FlexiBoardLayout::sideBySide},
        {QStringLiteral("paged"), FlexiBoardLayout::paged},
    };
    return names;
}

} // namespace

FlexiBoardView::FlexiBoardView(QQuickItem* parent)
    : QQuickItem(parent), scope_(new FlexiBoardScope(&session_, &registry_, this))
{
    // Lets the board watch events meant for items beneath it, in childMouseEventFilter(), before
    // they receive them.
    setFiltersChildMouseEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptTouchEvents(true);
    scope_->setActiveBoardRequest([this](const QString& id) { requestActiveBoard(id); });
    connect(&session_, &DragSession::changed, this, &FlexiBoardView::onSessionChanged);
}

FlexiBoardView::~FlexiBoardView()
{
    // The session is a member and is destroyed only after this body, so its signal is cut first to
    // keep late changes from reaching a half-destroyed view.
    disconnect(&session_, nullptr, this, nullptr);
    registry_.clear();
}

void FlexiBoardView::setWorkspace(const QVariant& workspace)
{
    const auto value = workspace.value<FlexiBoardWorkspace>();
    // The boards, the active board and the feedback card all derive from the workspace, so the
    // same object must not set off their signals again.
    if (value.isSameObject(scope_->workspace()))
        return;
    scope_->setInputs(value, scope_->physics(), scope_->policies());
    emit inputsChanged();
    emit boardsChanged();
    emit feedbackChanged();
}

QString FlexiBoardView::layoutName() const
{
    for (const auto& [name, layout] : layoutNames())
        if (layout == scope_->layout())
            return name;
    return {};
}

// A name outside the table leaves the layout alone, and the current name emits nothing.
void FlexiBoardView::setLayoutName(const QString& name)
{
    for (const auto& [known, layout] : layoutNames())
        if (known == name && layout != scope_->layout()) {
            scope_->setLayout(layout);
            emit inputsChanged();
        }
}

void FlexiBoardView::setPhysics(const QVariant& physics)
{
    // setInputs() takes all three inputs together; the two that do not change are handed back from
    // the scope itself and so compare as the same.
    scope_->setInputs(scope_->workspace(), physics.value<FlexiBoardPhysics>(), scope_->policies());
    emit inputsChanged();
}

void FlexiBoardView::setPolicies(const QVariant& policies)
{
    scope_->setInputs(scope_->workspace(), scope_->physics(),
                      policies.canConvert<FlexiBoardPolicies>() ? policies.value<FlexiBoardPolicies>()
                                                                : FlexiBoardPolicies{});
    emit inputsChanged();
}

void FlexiBoardView::setTheme(const QVariant& theme)
{
    scope_->setTheme(theme.canConvert<FlexiBoardTheme>() ? theme.value<FlexiBoardTheme>() : FlexiBoardTheme{});
    emit inputsChanged();
}

// The member pointer picks which builder to replace. The whole set is copied, changed in one place
// and handed back, so the scope can compare old with new and stay silent when they match.
void FlexiBoardView::setBuilder(QPointer<QQmlComponent> FlexiBoardScope::Builders::*slot, QQmlComponent* builder)
{
    auto builders = scope_->builders();
    builders.*slot = builder;
    scope_->setBuilders(builders);
    emit inputsChanged();
}

void FlexiBoardView::setCardBuilder(QQmlComponent* builder)
{
    setBuilder(&FlexiBoardScope::Builders::card, builder);
}

void FlexiBoardView::setColumnHeaderBuilder(QQmlComponent* builder)
{
    setBuilder(&FlexiBoardScope::Builders::columnHeader, builder);
}

void FlexiBoardView::setEmptyColumnBuilder(QQmlComponent* builder)
{
    setBuilder(&FlexiBoardScope::Builders::emptyColumn, builder);
}

void FlexiBoardView::setTabBuilder(QQmlComponent* builder)
{
    setBuilder(&FlexiBoardScope::Builders::tab, builder);
}

void FlexiBoardView::setSecondColumnBuilder(QQmlComponent* builder)
{
    setBuilder(&FlexiBoardScope::Builders::secondColumn, builder);
}

void FlexiBoardView::setColumnWrapper(QQmlComponent* builder)
{
    setBuilder(&FlexiBoardScope::Builders::columnWrapper, builder);
}

QVariantList FlexiBoardView::boards() const
{
    QVariantList result;
    for (const auto& board : scope_->workspace().boards())
        result.append(QVariantMap{{QStringLiteral("id"), board.id()}, {QStringLiteral("title"), board.title()}});
    return result;
}

QStringList FlexiBoardView::boardIds() const
{
    QStringList ids;
    for (const auto& board : scope_->workspace().boards())
        ids.append(board.id());
    return ids;
}

// The second argument is not read here; a QML binding that passes a property in it also depends on
// that property and is evaluated again when it changes. An unknown id gives an empty map.
QVariantMap FlexiBoardView::board(const QString& id, const QStringList&) const
{
    const auto found = scope_->workspace().boardById(id);
    if (!found)
        return {};
    return {{QStringLiteral("id"), found->id()}, {QStringLiteral("title"), found->title()}};
}

// A requested board takes precedence over the workspace's own choice, and stays in force when a
// new workspace is set. It may therefore name a board that no longer exists; shownBoardId() deals
// with that.
QString FlexiBoardView::activeBoardId() const
{
    if (requestedActiveBoardId_)
        return *requestedActiveBoardId_;
    const auto& boards = scope_->workspace().boards();
    return boards.isEmpty() ? QString() : scope_->workspace().resolvedActiveBoardId();
}

// A single board is shown whatever was requested. With boards a and b, a request for b shows b, a
// request for an unknown x falls back to a, and no boards at all give an empty string.
QString FlexiBoardView::shownBoardId() const
{
    const auto& workspace = scope_->workspace();
    if (workspace.boards().size() == 1)
        return workspace.boards().first().id();
    if (const auto board = workspace.boardById(activeBoardId()))
        return board->id();
    return workspace.boards().isEmpty() ? QString() : workspace.boards().first().id();
}

// feedbackRect() and feedbackCard() rely on this check before they dereference the position and
// the found card, so neither condition can be dropped. A card that leaves the workspace during a
// drag hides its copy.
bool FlexiBoardView::feedbackShown() const
{
    return session_.isActive() && session_.position() && !session_.cardId().isEmpty()
           && findCardInWorkspace(scope_->workspace().boards(), session_.cardId());
}

QRectF FlexiBoardView::feedbackRect() const
{
    if (!feedbackShown())
        return {};
    const double width = session_.cardSize() ? session_.cardSize()->width() : feedbackFallbackWidth;
    const QPointF at = *session_.position();
    // Centred on the pointer and raised above it: at (300, 100) a card 200 wide starts at x 200
    // and y 80, and with no recorded size the 260 fallback starts at x 170. The height is left at
    // 0, so only place and width are meaningful.
    return QRectF(at.x() - width / 2, at.y() - feedbackLift, width, 0);
}

QVariantMap FlexiBoardView::feedbackCard() const
{
    if (!feedbackShown())
        return {};
    const auto card = findCardInWorkspace(scope_->workspace().boards(), session_.cardId());
    return cardBuilderProperties(*card, FlexiBoardCardDragDetails{.isDragging = true, .sourceHidden = false});
}

void FlexiBoardView::geometryChange(const QRectF& next, const QRectF& old)
{
    QQuickItem::geometryChange(next, old);
    scope_->setBoardWidth(next.width());
}

void FlexiBoardView::requestActiveBoard(const QString& boardId)
{
    if (requestedActiveBoardId_ == boardId)
        return;
    requestedActiveBoardId_ = boardId;
    emit boardsChanged();
}

void FlexiBoardView::adoptOverlayItem(QQuickItem* item)
{
    // Makes FlexiBoardScope::maybeOf() lead from the item to this board although its visual
    // parents lie elsewhere.
    if (item)
        vexa_kit::ScopeTree::handOver(item, this);
}

// Positions are in scene coordinates. A press goes to one slot at most, while later phases go to
// every slot, since the pointer may have left the slot where it went down.
void FlexiBoardView::routePointer(PointerPhase phase, int pointer, QPointF position)
{
    if (phase == PointerPhase::down) {
        // Searched from the newest slot back, so where slots overlap the one that appeared last
        // takes the press.
        const auto candidates = scope_->slotModels();
        for (auto it = candidates.rbegin(); it != candidates.rend(); ++it)
            if ((*it)->contains(position)) {
                (*it)->pointerDown(pointer, position);
                break;
            }
        return;
    }
    for (auto* slot : scope_->slotModels()) {
        if (phase == PointerPhase::move)
            slot->pointerMove(pointer, position);
        else if (phase == PointerPhase::up)
            slot->pointerUp(pointer);
        else
            slot->pointerCancel(pointer);
    }
    // The slots have been told first, so a session that one of them starts or ends is already seen
    // here. A second finger does not steer a drag that belongs to another pointer; a session
    // without a pointer follows any of them.
    if (!session_.isActive() || (session_.pointer() && *session_.pointer() != pointer))
        return;
    if (phase == PointerPhase::cancel) {
        cancel();
        return;
    }
    // Done on release as well, so drop() works with the final position rather than that of the
    // last move.
    session_.updatePosition(position);
    registry_.handlePointer(position);
    if (phase == PointerPhase::up)
        drop();
}

void FlexiBoardView::drop()
{
    registry_.stopAll();
    const auto card = session_.cardId().isEmpty()
                          ? std::nullopt
                          : findCardInWorkspace(scope_->workspace().boards(), session_.cardId());
    // The card and the move are worked out while the session still runs, because end() comes next
    // and the result must not depend on what it clears.
    const auto move = buildMoveFromSession(session_, scope_->workspace(), scope_->physics().keepSourceCard);
    session_.end();
    // With no card id, or a card that is gone from the workspace, the drag ends without a
    // `dropped` signal.
    if (!card)
        return;
    // Column A index 2 to column A index 2 is no change, while A index 2 to B index 2 is one.
    // Without a change the policies are not asked, and `dropped` reports accepted as false.
    const bool changes =
        move && (move->fromColumnId != move->toColumnId || move->fromIndex != move->toIndex);
    const bool accepted = changes && scope_->policies().accepts(*move, scope_->workspace());
    // The explicit `this` is needed because the local `move` hides the signal of that name. `move`
    // goes out before `dropped`, so a listener to the latter can find the workspace already
    // updated.
    if (accepted)
        emit this->move(QVariant::fromValue(*move));
    emit dropped({{QStringLiteral("cardId"), card->id()}, {QStringLiteral("accepted"), accepted}});
}

// Unlike drop(), this emits neither `move` nor `dropped`.
void FlexiBoardView::cancel()
{
    registry_.stopAll();
    session_.end();
}

void FlexiBoardView::onSessionChanged()
{
    if (session_.isActive()) {
        // The session also changes when only the pointer's position does; `dragUpdated` is held
        // back until the board, column or index differs. The first change of a drag is always
        // reported, even with no target yet, and a missing index is sent as -1.
        const bool changed = !dragReported_ || reportedBoard_ != session_.hoverBoardId()
                             || reportedColumn_ != session_.hoverColumnId() || reportedIndex_ != session_.hoverIndex();
        if (changed) {
            dragReported_ = true;
            reportedBoard_ = session_.hoverBoardId();
            reportedColumn_ = session_.hoverColumnId();
            reportedIndex_ = session_.hoverIndex();
            emit dragUpdated({{QStringLiteral("boardId"), reportedBoard_},
                              {QStringLiteral("columnId"), reportedColumn_},
                              {QStringLiteral("index"), reportedIndex_.value_or(-1)},
                              {QStringLiteral("position"), session_.position().value_or(QPointF())}});
        }
    } else {
        // Forgotten after each drag, so the next one reports its first target even if it equals
        // the last.
        dragReported_ = false;
        reportedBoard_.clear();
        reportedColumn_.clear();
        reportedIndex_ = std::nullopt;
        if (!hoverTabBoardId_.isEmpty()) {
            hoverTabBoardId_.clear();
            emit boardsChanged();
        }
    }
    // Sent on every session change, not just on a new target, because the feedback rectangle
    // follows the pointer.
    emit feedbackChanged();
}

void FlexiBoardView::seeEvent(QEvent* event)
{
    auto* pointerEvent = dynamic_cast<QPointerEvent*>(event);
    if (!pointerEvent)
        return;
    // One event can come by twice, first through the child filter and then through the view's own
    // handler. The address alone would not do, since a later event may reuse it, so type and
    // timestamp are compared too; the stored pointer is never dereferenced.
    if (event == lastEvent_ && int(event->type()) == lastType_ && pointerEvent->timestamp() == lastTimestamp_)
        return;
    lastEvent_ = event;
    lastType_ = int(event->type());
    lastTimestamp_ = pointerEvent->timestamp();
    if (auto* mouse = dynamic_cast<QMouseEvent*>(event)) {
        // A touch reaches the board as a touch; its mouse copy would count twice.
        if (mouse->source() != Qt::MouseEventNotSynthesized || mouse->button() > Qt::LeftButton
            || (mouse->buttons() & ~Qt::LeftButton))
            return;
        const int pointer = int(mouse->point(0).id());
        const QPointF at = mouse->scenePosition();
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            // Remembered so that mouseUngrabEvent(), which carries no event, knows which pointer
            // to cancel.
            mousePointer_ = pointer;
            routePointer(PointerPhase::down, pointer, at);
            break;
        case QEvent::MouseMove:
            // Moves without the left button held are mere hovering and are not routed.
            if (mouse->buttons() & Qt::LeftButton)
                routePointer(PointerPhase::move, pointer, at);
            break;
        case QEvent::MouseButtonRelease:
            // Cleared before the release is routed, so an ungrab that follows finds nothing to
            // cancel.
            mousePointer_.reset();
            routePointer(PointerPhase::up, pointer, at);
            break;
        default:
            break;
        }
        return;
    }
    auto* touch = dynamic_cast<QTouchEvent*>(event);
    if (!touch)
        return;
    // A cancelled touch overrides the state of its points: each of them is routed as a cancel.
    // Otherwise a point that has not moved matches no branch and is left out.
    const bool cancelled = event->type() == QEvent::TouchCancel;
    for (const auto& point : touch->points()) {
        const int pointer = int(point.id());
        if (cancelled)
            routePointer(PointerPhase::cancel, pointer, point.scenePosition());
        else if (point.state() == QEventPoint::Pressed)
            routePointer(PointerPhase::down, pointer, point.scenePosition());
        else if (point.state() == QEventPoint::Updated)
            routePointer(PointerPhase::move, pointer, point.scenePosition());
        else if (point.state() == QEventPoint::Released)
            routePointer(PointerPhase::up, pointer, point.scenePosition());
    }
}

bool FlexiBoardView::childMouseEventFilter(QQuickItem*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        seeEvent(event);
        break;
    default:
        break;
    }
    // The filter only watches: returning false lets the child receive the event as usual.
    return false;
}

void FlexiBoardView::mousePressEvent(QMouseEvent* event)
{
    // Taken only when nothing beneath took it, so the moves of a press on a plain card reach here.
    seeEvent(event);
    event->accept();
}

void FlexiBoardView::mouseMoveEvent(QMouseEvent* event)
{
    seeEvent(event);
}

void FlexiBoardView::mouseReleaseEvent(QMouseEvent* event)
{
    seeEvent(event);
}

void FlexiBoardView::mouseUngrabEvent()
{
    // A lost grab ends the press as a cancel, not as a drop. The stored pointer is emptied before
    // routing, and the blank position does no harm because the cancel path does not read it.
    if (mousePointer_)
        routePointer(PointerPhase::cancel, *std::exchange(mousePointer_, std::nullopt), QPointF());
}

void FlexiBoardView::touchEvent(QTouchEvent* event)
{
    seeEvent(event);
    // Accepting the touch keeps its later updates and its end coming to this item.
    event->accept();
}

void FlexiBoardView::touchUngrabEvent() {}

} // namespace varnel::flexi_board
