/*
 * Answers lookups on an immutable list of boards and builds the workspace that results from moving
 * a card. Lookups scan in list order and the first match wins. applyMove() checks the move, edits
 * local copies of the card, column and board lists, and wraps them in a new workspace, so other
 * holders of the old data see no change. A refused move returns the same shared data, which
 * callers can detect with isSameObject().
 */
#include "flexi_board/model/flexi_board_workspace.h"

#include "base/failures.h"

#include <QHashFunctions>
#include <QStringList>

namespace varnel::flexi_board {

namespace {

int indexOfColumn(const QList<FlexiBoardColumn>& columns, const QString& id)
{
    for (int i = 0; i < columns.size(); ++i) {
        if (columns.at(i).id() == id)
            return i;
    }
    return -1;
}

} // namespace

// Delegates so that an empty workspace still owns a Data, since boards() dereferences data_
// without a check.
FlexiBoardWorkspace::FlexiBoardWorkspace() : FlexiBoardWorkspace(QList<FlexiBoardBoard>{}) {}

FlexiBoardWorkspace::FlexiBoardWorkspace(QList<FlexiBoardBoard> boards) : data_(std::make_shared<const Data>(Data{std::move(boards)})) {}

QString FlexiBoardWorkspace::resolvedActiveBoardId() const
{
    if (boards().isEmpty())
        throw StateError(QStringLiteral("FlexiBoardWorkspace has no boards"));
    return boards().first().id();
}

FlexiBoardBoard FlexiBoardWorkspace::activeBoard() const
{
    const QString id = resolvedActiveBoardId();
    auto board = boardById(id);
    if (!board)
        throw StateError(QStringLiteral("Active board not found: ") + id);
    return *board;
}

std::optional<FlexiBoardBoard> FlexiBoardWorkspace::boardById(const QString& id) const
{
    for (const auto& board : boards()) {
        if (board.id() == id)
            return board;
    }
    return std::nullopt;
}

// Allocates new data even for an equal list, so the result equals this workspace but is not the
// same object.
FlexiBoardWorkspace FlexiBoardWorkspace::copyWith(QList<FlexiBoardBoard> boards) const { return FlexiBoardWorkspace(std::move(boards)); }

FlexiBoardWorkspace FlexiBoardWorkspace::applyMove(const FlexiBoardMove& move) const
{
    // toIndex counts without the moved card, so equal indexes put it back where it was: taking B
    // from A, B, C at 1 and inserting at 1 gives A, B, C again.
    if (move.fromColumnId == move.toColumnId && move.fromIndex == move.toIndex)
        return *this;
    const auto source = boardById(move.fromBoardId);
    const auto target = boardById(move.toBoardId);
    if (!source || !target || move.fromBoardId != move.toBoardId)
        return *this;

    // QList copies on write, so the columns and card lists below are fresh copies once changed.
    QList<FlexiBoardColumn> columns = source->columns();
    const int from = indexOfColumn(columns, move.fromColumnId);
    const int to = indexOfColumn(columns, move.toColumnId);
    if (from < 0 || to < 0)
        return *this;
    QList<FlexiBoardCard> sourceCards = columns.at(from).cards();
    if (move.fromIndex < 0 || move.fromIndex >= sourceCards.size())
        return *this;

    // The range check above must come first, because takeAt() needs a valid index.
    const FlexiBoardCard card = sourceCards.takeAt(move.fromIndex).copyWith(move.toColumnId);
    QList<FlexiBoardCard> targetCards;
    if (to != from) {
        columns[from] = columns.at(from).copyWith(sourceCards);
        targetCards = columns.at(to).cards();
    } else {
        // Within one column the insert must use the list that has already lost the card; reading
        // the column's cards again would leave the card in it twice.
        targetCards = sourceCards;
    }
    // Clamps the slot to the list: with two cards left, 9 becomes 2 and appends, while -1 becomes
    // 0.
    targetCards.insert(qMin(qMax(move.toIndex, 0), int(targetCards.size())), card);
    columns[to] = columns.at(to).copyWith(targetCards);

    const FlexiBoardBoard board = source->copyWith(columns);
    QList<FlexiBoardBoard> boards = this->boards();
    // Looping by mutable reference detaches this local list, so the shared data stays as it was.
    for (auto& each : boards) {
        if (each.id() == board.id())
            each = board;
    }
    return copyWith(boards);
}

bool FlexiBoardWorkspace::operator==(const FlexiBoardWorkspace& other) const
{
    return data_ == other.data_ || boards() == other.boards();
}

QString FlexiBoardWorkspace::toString() const
{
    QStringList boards;
    for (const auto& board : this->boards())
        boards << board.toString();
    return QStringLiteral("FlexiBoardWorkspace(boards: [%1])").arg(boards.join(QStringLiteral(", ")));
}

size_t qHash(const FlexiBoardWorkspace& workspace, size_t seed)
{
    // begin() and end() must come from one list; the const reference picks the boards() overload
    // that returns a reference and not a copy.
    return qHashRange(workspace.boards().begin(), workspace.boards().end(), seed);
}

void PrintTo(const FlexiBoardWorkspace& workspace, std::ostream* out) { *out << workspace.toString().toStdString(); }

std::optional<FlexiBoardCard> findCardInWorkspace(const QList<FlexiBoardBoard>& boards, const QString& cardId)
{
    for (const auto& board : boards) {
        for (const auto& column : board.columns()) {
            for (const auto& card : column.cards()) {
                if (card.id() == cardId)
                    return card;
            }
        }
    }
    return std::nullopt;
}

} // namespace varnel::flexi_board
