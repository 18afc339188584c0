/*
 * Holds the state of one card drag and announces it through a single signal. A drag begins with
 * source and hover equal, then pointer moves and hover changes arrive separately, and the end
 * empties everything. Each method writes its fields before it emits, so a listener never reads a
 * half-updated session.
 */
#include "flexi_board/drag/drag_session.h"

namespace varnel::flexi_board {

namespace {

template <class T>
bool storeChange(T& field, const T& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

DragSession::DragSession(QObject* parent) : QObject(parent) {}

void DragSession::start(const QString& cardId, const QString& boardId, const QString& columnId, QSizeF cardSize, QPointF position,
                        int index, int pointer)
{
    isActive_ = true;
    cardId_ = cardId;
    sourceBoardId_ = hoverBoardId_ = boardId;
    sourceColumnId_ = hoverColumnId_ = columnId;
    sourceIndex_ = hoverIndex_ = index;
    position_ = position;
    pointer_ = pointer;
    cardSize_ = cardSize;
    isRejected_ = false;
    emit changed();
}

void DragSession::updatePosition(QPointF position)
{
    position_ = position;
    emit changed();
}

void DragSession::updateHover(const QString& boardId, const QString& columnId, int index, bool rejected)
{
    // One store a line: a chain of || would skip the stores after the first change.
    const bool changedBoard = storeChange(hoverBoardId_, boardId);
    const bool changedColumn = storeChange(hoverColumnId_, columnId);
    // The index is wrapped because the field may be empty, and empty differs from every number, 0
    // included.
    const bool changedIndex = storeChange(hoverIndex_, std::optional<int>(index));
    const bool changedRejection = storeChange(isRejected_, rejected);
    if (changedBoard || changedColumn || changedIndex || changedRejection)
        emit changed();
}

void DragSession::end()
{
    isActive_ = false;
    cardId_.clear();
    sourceBoardId_.clear();
    sourceColumnId_.clear();
    sourceIndex_.reset();
    hoverBoardId_.clear();
    hoverColumnId_.clear();
    hoverIndex_.reset();
    position_.reset();
    cardSize_.reset();
    pointer_.reset();
    isRejected_ = false;
    // Emitted even when no drag was running; listeners already find the session inactive and its
    // ids empty.
    emit changed();
}

} // namespace varnel::flexi_board
