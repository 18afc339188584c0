#pragma once
// The board's whole model: its boards in display order. An immutable value whose data is shared
// between copies; an answer that changes nothing is the very same data (`isSameObject`), which is
// how views tell a real change from a rebuild.

#include "flexi_board/model/flexi_board_board.h"
#include "flexi_board/model/flexi_board_move.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <ostream>

namespace varnel::flexi_board {

class FlexiBoardWorkspace {
public:
    FlexiBoardWorkspace();
    explicit FlexiBoardWorkspace(QList<FlexiBoardBoard> boards);

    // A temporary workspace may hold the last reference to its data, so it hands out a copy.
    const QList<FlexiBoardBoard>& boards() const& { return data_->boards; }
    QList<FlexiBoardBoard> boards() && { return data_->boards; }
    bool isSameObject(const FlexiBoardWorkspace& other) const { return data_ == other.data_; }

    // The first board's id; StateError "FlexiBoardWorkspace has no boards" without boards.
    QString resolvedActiveBoardId() const;
    // The board of `resolvedActiveBoardId`; StateError "Active board not found: <id>" when missing.
    FlexiBoardBoard activeBoard() const;
    // The first board, in list order, with that id.
    std::optional<FlexiBoardBoard> boardById(const QString& id) const;

    FlexiBoardWorkspace copyWith(QList<FlexiBoardBoard> boards) const;

    // The workspace after `move`, or this very workspace when the move changes nothing or cannot
    // be applied (a board or column that is not there, a source index out of range). Never fails.
    // A move between two different boards is never made here (the one workspace holds one board),
    // so such a move is answered with this workspace unchanged.
    FlexiBoardWorkspace applyMove(const FlexiBoardMove& move) const;

    bool operator==(const FlexiBoardWorkspace& other) const;
    QString toString() const;

private:
    struct Data {
        QList<FlexiBoardBoard> boards;
    };
    std::shared_ptr<const Data> data_;
};

size_t qHash(const FlexiBoardWorkspace& workspace, size_t seed = 0);
void PrintTo(const FlexiBoardWorkspace& workspace, std::ostream* out);

// Walks the boards, their columns and their cards in order and gives the first card with that id.
std::optional<FlexiBoardCard> findCardInWorkspace(const QList<FlexiBoardBoard>& boards, const QString& cardId);

} // namespace varnel::flexi_board
