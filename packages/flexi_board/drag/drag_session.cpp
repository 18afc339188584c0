#include "flexi_board/drag/drag_session.h"

namespace varnel::flexi_board {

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
    bool differs = false;
    if (hoverBoardId_ != boardId) {
        hoverBoardId_ = boardId;
        differs = true;
    }
    if (hoverColumnId_ != columnId) {
        hoverColumnId_ = columnId;
        differs = true;
    }
    if (hoverIndex_ != index) {
        hoverIndex_ = index;
        differs = true;
    }
    if (isRejected_ != rejected) {
        isRejected_ = rejected;
        differs = true;
    }
    if (differs)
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
    emit changed();
}

} // namespace varnel::flexi_board
