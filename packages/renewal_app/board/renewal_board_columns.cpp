/*
 * Computes the board's four columns from the sessions and the stored card order, and turns a drag
 * back into a new stored order. Columns are ordered with hidden sessions included and filtered
 * afterwards, so a filter never disturbs the order. A drag is first checked against the columns on
 * show, then applied to their visible ids, which are merged back into the full list before it is
 * stored.
 */
#include "renewal_app/board/renewal_board_columns.h"

#include "renewal_app/sessions/renewal_session_status.h"

#include <QSet>

namespace varnel::renewal_app {

QList<RenewalBoardCard> orderedColumn(const QList<RenewalSession>& all, int column, const RenewalCardOrder& order)
{
    QList<RenewalBoardCard> keyed;
    for (const RenewalSession& session : all) {
        if (session.column() != column)
            continue;
        const QString id = sessionCardId(session);
        // Sessions with ids x, y, x give two cards: x carrying the third session, then y. The
        // linear search keeps the first position.
        auto known = std::find_if(keyed.begin(), keyed.end(), [&](const RenewalBoardCard& card) { return card.id == id; });
        if (known == keyed.end())
            keyed.append({id, session});
        else
            known->session = session;
    }
    QList<RenewalBoardCard> ordered;
    QSet<QString> placed;
    // The stored order may repeat an id or name a session that is no longer in this column; both
    // are skipped.
    for (const QString& id : order.column(column)) {
        if (placed.contains(id))
            continue;
        auto card = std::find_if(keyed.begin(), keyed.end(), [&](const RenewalBoardCard& c) { return c.id == id; });
        if (card == keyed.end())
            continue;
        ordered.append(*card);
        placed.insert(id);
    }
    // Cards the order does not know follow at the end, in the order of the session list.
    for (const RenewalBoardCard& card : keyed)
        if (!placed.contains(card.id))
            ordered.append(card);
    return ordered;
}

QList<RenewalBoardColumnCards> sessionBoardColumns(const QList<RenewalSession>& all, const QList<RenewalSession>& visible,
                                                   const RenewalCardOrder& order)
{
    QSet<QString> shown;
    for (const RenewalSession& session : visible)
        shown.insert(sessionCardId(session));
    QList<RenewalBoardColumnCards> columns;
    for (int column = 0; column < 4; ++column) {
        RenewalBoardColumnCards cards{QString::number(column), columnTitle(column), {}};
        for (const RenewalBoardCard& card : orderedColumn(all, column, order))
            if (shown.contains(card.id))
                cards.cards.append(card);
        columns.append(cards);
    }
    return columns;
}

bool acceptSessionMove(const RenewalCardMove& move, const RenewalSession& moved, const QList<RenewalBoardColumnCards>& columns)
{
    // The session's own column is checked too, because its status may have changed after the board
    // was drawn.
    if (move.sourceColumn != move.targetColumn || QString::number(moved.column()) != move.targetColumn)
        return false;
    for (const RenewalBoardColumnCards& column : columns) {
        if (column.id != move.sourceColumn)
            continue;
        // The source index must still point at the dragged card; if the column shifted in the
        // meantime, the move is refused.
        return move.sourceIndex >= 0 && move.sourceIndex < column.cards.size() && column.cards[move.sourceIndex].id == move.cardId;
    }
    return false;
}

QStringList reorderedColumn(const QStringList& before, const QStringList& after)
{
    const QSet<QString> visible(after.begin(), after.end());
    QStringList result;
    result.reserve(before.size());
    qsizetype next = 0;
    // With before a, b, c, d and after d, a, the visible slots are the first and the last, so the
    // result is d, b, c, a. The bound on `next` keeps the original id should there be more visible
    // slots than new ids.
    for (const QString& id : before)
        result.append(visible.contains(id) && next < after.size() ? after[next++] : id);
    return result;
}

void applySessionMove(const RenewalCardMove& move, const QList<RenewalSession>& all, const QList<RenewalBoardColumnCards>& columns,
                      RenewalCardOrder& order)
{
    bool ok = false;
    const int column = move.sourceColumn.toInt(&ok);
    if (!ok)
        return;
    // Holds the hidden ids as well, because setColumn replaces the column's whole list and would
    // otherwise drop their places.
    QStringList before;
    for (const RenewalBoardCard& card : orderedColumn(all, column, order))
        before.append(card.id);
    QStringList after;
    for (const RenewalBoardColumnCards& shown : columns)
        if (shown.id == move.sourceColumn)
            for (const RenewalBoardCard& card : shown.cards)
                after.append(card.id);
    // The board applies a move by taking the card out at the source and inserting it at the
    // target, clamped to the column.
    if (move.sourceIndex < 0 || move.sourceIndex >= after.size())
        return;
    const QString taken = after.takeAt(move.sourceIndex);
    // The size is read after the card was taken out, so the upper bound means the end of the
    // column: of three cards, moving index 0 to target 5 inserts at 2.
    after.insert(std::clamp<qsizetype>(move.targetIndex, 0, after.size()), taken);
    order.setColumn(column, reorderedColumn(before, after));
}

} // namespace varnel::renewal_app
