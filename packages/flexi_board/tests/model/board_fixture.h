#pragma once
// A small board for the board's tests: board "sessions" with column "0" holding A, B, C and
// column "1" holding X, Y; each card's item is its own id string.

#include "flexi_board/model/flexi_board_workspace.h"

#include <QStringList>

namespace varnel::flexi_board::fixture {

inline const QString boardId = QStringLiteral("sessions");

inline FlexiBoardCard cardIn(const QString& id, const QString& columnId)
{
    return FlexiBoardCard(id, FlexiBoardItem(std::make_shared<const QString>(id)), columnId, boardId);
}

inline FlexiBoardWorkspace abcWorkspace()
{
    return FlexiBoardWorkspace({FlexiBoardBoard(
        boardId, QStringLiteral("작업 보드"),
        {FlexiBoardColumn(QStringLiteral("0"), QStringLiteral("확인 대기"), {cardIn("A", "0"), cardIn("B", "0"), cardIn("C", "0")}),
         FlexiBoardColumn(QStringLiteral("1"), QStringLiteral("진행 중"), {cardIn("X", "1"), cardIn("Y", "1")})})});
}

// The card ids of a column of the active board, each followed by "@" and the card's column id.
inline QStringList placedIds(const FlexiBoardWorkspace& workspace, const QString& columnId)
{
    QStringList ids;
    for (const auto& column : workspace.activeBoard().columns()) {
        if (column.id() == columnId) {
            for (const auto& card : column.cards())
                ids << card.id() + QLatin1Char('@') + card.columnId();
        }
    }
    return ids;
}

} // namespace varnel::flexi_board::fixture
