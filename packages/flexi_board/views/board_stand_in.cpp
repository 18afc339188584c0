/*
 * Carries a card drag from pointer input to a changed workspace. DragSession::start() records the
 * source, DropRegistry passes positions on to the boards, and hover updates go back into the
 * session, which signals listeners. buildMoveFromSession() then reads the session, so it has to
 * run before end() clears it, and applyMove() returns a workspace with the card moved.
 * EdgeAutoScroller runs beside this on a timer loop that outdated or destroyed scrollers leave by
 * themselves.
 */
#include "flexi_board/views/board_stand_in.h"

#include "base/failures.h"

#include <QQuickItem>
#include <cmath>

namespace varnel::flexi_board {

// Picks the first board in list order and throws StateError when there is none.
QString FlexiBoardWorkspace::resolvedActiveBoardId() const
{
    if (boards().isEmpty())
        throw StateError(QStringLiteral("FlexiBoardWorkspace has no boards"));
    return boards().first().id;
}

std::optional<FlexiBoardBoard> FlexiBoardWorkspace::boardById(const QString& id) const
{
    for (const auto& board : boards())
        if (board.id == id)
            return board;
    return std::nullopt;
}

// Leaves this workspace untouched. When nothing can be moved it returns a copy sharing the same
// data, so isSameObject() tells callers that nothing changed.
FlexiBoardWorkspace FlexiBoardWorkspace::applyMove(const FlexiBoardMove& move) const
{
    if (move.fromColumnId == move.toColumnId && move.fromIndex == move.toIndex)
        return *this;
    QList<FlexiBoardBoard> next = boards();
    for (auto& board : next) {
        if (board.id != move.fromBoardId)
            continue;
        int from = -1, to = -1;
        for (int i = 0; i < board.columns.size(); ++i) {
            if (from < 0 && board.columns[i].id == move.fromColumnId)
                from = i;
            if (to < 0 && board.columns[i].id == move.toColumnId)
                to = i;
        }
        // Checked before the card is taken out, since takeAt() needs a valid index.
        if (from < 0 || to < 0 || move.fromIndex < 0 || move.fromIndex >= board.columns[from].cards.size())
            return *this;
        // Removal comes first, so toIndex counts the column without the card. Moving a from 0 to 2
        // in a, b, c leaves b, c and then gives b, c, a.
        FlexiBoardCard card = board.columns[from].cards.takeAt(move.fromIndex);
        card.columnId = move.toColumnId;
        auto& target = board.columns[to].cards;
        // An index past the end puts the card last.
        target.insert(std::min<qsizetype>(move.toIndex, target.size()), card);
        return FlexiBoardWorkspace(next);
    }
    return *this;
}

std::optional<FlexiBoardCard> findCardInWorkspace(const QList<FlexiBoardBoard>& boards, const QString& cardId)
{
    for (const auto& board : boards)
        for (const auto& column : board.columns)
            for (const auto& card : column.cards)
                if (card.id == cardId)
                    return card;
    return std::nullopt;
}

// The hover starts out equal to the source, so the session has a complete target before the first
// hover update.
void DragSession::start(const QString& cardId, const QString& boardId, const QString& columnId, QSizeF cardSize,
                        QPointF position, int index, int pointer)
{
    active_ = true;
    cardId_ = cardId;
    sourceBoardId_ = hoverBoardId_ = boardId;
    sourceColumnId_ = hoverColumnId_ = columnId;
    sourceIndex_ = hoverIndex_ = index;
    position_ = position;
    pointer_ = pointer;
    cardSize_ = cardSize;
    rejected_ = false;
    emit changed();
}

void DragSession::updatePosition(QPointF position)
{
    position_ = position;
    emit changed();
}

void DragSession::updateHover(const QString& boardId, const QString& columnId, int index, bool rejected)
{
    // Moving within one slot emits nothing, which spares listeners a refresh on each pointer
    // event.
    if (hoverBoardId_ == boardId && hoverColumnId_ == columnId && hoverIndex_ == index && rejected_ == rejected)
        return;
    hoverBoardId_ = boardId;
    hoverColumnId_ = columnId;
    hoverIndex_ = index;
    rejected_ = rejected;
    emit changed();
}

// The fields are cleared before the signal, so listeners already find an inactive session.
void DragSession::end()
{
    active_ = false;
    cardId_ = sourceBoardId_ = sourceColumnId_ = hoverBoardId_ = hoverColumnId_ = std::nullopt;
    sourceIndex_ = hoverIndex_ = pointer_ = std::nullopt;
    position_ = std::nullopt;
    cardSize_ = std::nullopt;
    rejected_ = false;
    emit changed();
}

void DropRegistry::registerBoard(const QString& boardId, const void* owner, PointerHandler onPointer, StopHandler onStop)
{
    // A board has one entry; registering it again replaces owner and handlers in place and keeps
    // its turn in the calling order.
    for (auto& entry : entries_)
        if (entry.boardId == boardId) {
            entry = {boardId, owner, std::move(onPointer), std::move(onStop)};
            return;
        }
    entries_.append({boardId, owner, std::move(onPointer), std::move(onStop)});
}

void DropRegistry::unregisterBoard(const QString& boardId, const void* owner)
{
    // The owner must match too, so a view that goes away late cannot remove the entry of the view
    // that replaced it.
    entries_.removeIf([&](const Entry& entry) { return entry.boardId == boardId && entry.owner == owner; });
}

void DropRegistry::handlePointer(QPointF position) const
{
    // Iterating over a copy lets a handler register or unregister boards. An entry removed
    // meanwhile is still called in this round.
    const auto snapshot = entries_;
    for (const auto& entry : snapshot)
        entry.onPointer(position);
}

void DropRegistry::stopAll() const
{
    const auto snapshot = entries_;
    for (const auto& entry : snapshot)
        entry.onStop();
}

void DropRegistry::clear()
{
    entries_.clear();
}

EdgeAutoScroller::EdgeAutoScroller(AutoScrollPosition& position, FlexiBoardPhysics physics, Axis axis,
                                   TimerSource& timers)
    : position_(position), physics_(physics), axis_(axis), timers_(timers)
{
}

// Clears the flag shared with a sleeping run(), which then returns without touching the destroyed
// scroller.
EdgeAutoScroller::~EdgeAutoScroller()
{
    *alive_ = false;
}

void EdgeAutoScroller::updatePointer(QPointF position, QRectF rect)
{
    if (!position_.hasAttachedPosition())
        return;
    const bool horizontal = axis_ == Axis::horizontal;
    const double lead = horizontal ? position.x() - rect.left() : position.y() - rect.top();
    const double extent = horizontal ? rect.width() : rect.height();
    const auto& p = physics_;
    // With the default physics, 40 px from the leading edge gives -12, 80 px gives -6 and 120 px
    // gives -3. A pointer before the edge has a negative lead and gets the near speed. In a short
    // rect where both bands overlap, the leading one wins.
    if (lead < p.edgeBandFar)
        velocity_ = lead < p.edgeBandNear ? -p.edgeSpeedNear : lead < p.edgeBandMid ? -p.edgeSpeedMid : -p.edgeSpeedFar;
    else if (lead > extent - p.edgeBandFar) {
        // Mirrors the leading side: at 570 in an extent of 600 the trail is 30, which gives +12.
        const double trail = extent - lead;
        velocity_ = trail < p.edgeBandNear ? p.edgeSpeedNear : trail < p.edgeBandMid ? p.edgeSpeedMid : p.edgeSpeedFar;
    } else
        velocity_ = 0;
    if (velocity_ == 0) {
        stop();
        return;
    }
    // A running loop just picks up the new velocity on its next tick; a second loop would double
    // the speed.
    if (!running_) {
        running_ = true;
        run(++generation_);
    }
}

void EdgeAutoScroller::stop()
{
    running_ = false;
    // The raised number makes a loop still asleep quit on waking, even if a new one has started by
    // then.
    ++generation_;
    velocity_ = 0;
}

QCoro::Task<void> EdgeAutoScroller::run(int generation)
{
    // The coroutine keeps its own reference to the flag, since the scroller may be gone when the
    // sleep ends.
    const auto alive = alive_;
    while (true) {
        co_await timers_.sleep(std::chrono::milliseconds(16));
        // The flag has to be tested first, because generation_ is a member of the possibly
        // destroyed scroller.
        if (!*alive || generation != generation_)
            co_return;
        if (!position_.hasAttachedPosition() || velocity_ == 0) {
            stop();
            co_return;
        }
        const double current = position_.offset();
        // std::clamp needs an upper bound no lower than the lower one, hence the inner max for
        // content shorter than its view.
        const double target =
            std::clamp(current + velocity_, position_.minScrollExtent(), std::max(position_.minScrollExtent(), position_.maxScrollExtent()));
        if (target != current)
            position_.jumpTo(target);
    }
}

// Returns the first slot whose centre lies below y: centres 20, 60, 100 and y 70 give 2. Past the
// last centre, without centres or with NaN, the card goes last.
int computeInsertIndex(const QList<double>& centres, int count, double y)
{
    if (count == 0)
        return 0;
    if (centres.isEmpty() || std::isnan(y))
        return count;
    for (int i = 0; i < centres.size(); ++i)
        if (y < centres[i])
            return std::clamp(i, 0, count);
    return count;
}

// Empty for an item that is null, outside a window or without size, which callers take as not laid
// out.
std::optional<QRectF> globalRectOf(const QQuickItem* view)
{
    if (!view || !view->window() || view->width() <= 0 || view->height() <= 0)
        return std::nullopt;
    return QRectF(view->mapToScene(QPointF(0, 0)), view->size());
}

std::optional<FlexiBoardMove> buildMoveFromSession(const DragSession& session, const FlexiBoardWorkspace& workspace,
                                                   bool keepSourceCard)
{
    if (!session.isActive() || !session.cardId() || !session.sourceBoardId() || !session.sourceColumnId()
        || !session.sourceIndex() || !session.hoverBoardId() || !session.hoverColumnId() || !session.hoverIndex())
        return std::nullopt;
    const auto card = findCardInWorkspace(workspace.boards(), *session.cardId());
    if (!card)
        return std::nullopt;
    int toIndex = *session.hoverIndex();
    // A kept card still fills a slot in its column, so targets behind it shift down by one: from
    // index 0, hover slot 2 becomes 1.
    if (keepSourceCard && session.hoverBoardId() == session.sourceBoardId()
        && session.hoverColumnId() == session.sourceColumnId() && toIndex > *session.sourceIndex())
        toIndex -= 1;
    return FlexiBoardMove{*card, *session.sourceBoardId(), *session.hoverBoardId(), *session.sourceColumnId(),
                          *session.hoverColumnId(), *session.sourceIndex(), toIndex};
}

} // namespace varnel::flexi_board
