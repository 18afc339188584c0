/*
 * Turns one list of ids into another by single-row removals, moves and inserts, each announced to
 * the attached views. Rows are settled from the top down, and `idsChanged` follows once the stored
 * list equals the requested one.
 */
#include "flexi_board/views/flexi_board_keyed_list.h"

#include <QSet>

namespace varnel::flexi_board {

void FlexiBoardKeyedList::setIds(const QStringList& ids)
{
    if (ids == ids_)
        return;
    const QSet<QString> wanted(ids.begin(), ids.end());
    // Walking from the end keeps the rows still to be visited at their indexes after a removal.
    for (int row = int(ids_.size()) - 1; row >= 0; --row) {
        if (wanted.contains(ids_[row]))
            continue;
        beginRemoveRows({}, row, row);
        ids_.removeAt(row);
        endRemoveRows();
    }
    for (int row = 0; row < ids.size(); ++row) {
        // Rows above `row` are settled, so the search starts there. From [a, b, c] to [c, a, d]: b
        // is removed, c moves from 1 to 0, a already fits at 1, and d is inserted at 2.
        const int at = int(ids_.indexOf(ids[row], row));
        if (at == row)
            continue;
        if (at < 0) {
            beginInsertRows({}, row, row);
            ids_.insert(row, ids[row]);
            endInsertRows();
            continue;
        }
        // Moving one row up to `row`: its destination index is counted before the move.
        beginMoveRows({}, at, at, {}, row);
        ids_.move(at, row);
        endMoveRows();
    }
    // Ids that repeat leave surplus rows behind.
    if (ids_.size() > ids.size()) {
        beginRemoveRows({}, int(ids.size()), int(ids_.size()) - 1);
        ids_.resize(ids.size());
        endRemoveRows();
    }
    emit idsChanged();
}

int FlexiBoardKeyedList::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(ids_.size());
}

QVariant FlexiBoardKeyedList::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= ids_.size() || role != KeyRole)
        return {};
    return ids_[index.row()];
}

QHash<int, QByteArray> FlexiBoardKeyedList::roleNames() const
{
    return {{KeyRole, QByteArrayLiteral("key")}};
}

} // namespace varnel::flexi_board
