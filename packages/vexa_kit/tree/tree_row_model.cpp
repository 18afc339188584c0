/*
 * Serves the visible rows to QML and turns each new list of rows into small model changes. show
 * matches the old and new lists by key from both ends, removes and inserts what lies between, then
 * reports kept rows whose contents differ. Expansion is recorded per row at that moment, while the
 * renamable answer is asked for on each read.
 */
#include "vexa_kit/tree/tree_row_model.h"

#include "vexa_kit/tree/tree_node_value.h"

namespace varnel::vexa_kit {

using vexa_core::CoreTreeNode;

namespace {

// Leaves out the key because callers pass rows already matched by key. Expansion comes in
// separately since it may live in the walk's kept set and differ from the node's own flag.
bool sameTreeRow(const TreeVisibleRow& a, bool aExpanded, const TreeVisibleRow& b, bool bExpanded)
{
    return a.depth == b.depth && aExpanded == bExpanded && a.node.value == b.node.value
           && a.node.takesChildren() == b.node.takesChildren() && a.node.expanded == b.node.expanded
           && a.node.children.size() == b.node.children.size();
}

} // namespace

TreeRowModel::TreeRowModel(NodeTest renamable, QObject* parent)
    : QAbstractListModel(parent), renamable_(std::move(renamable))
{
}

int TreeRowModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat, so a valid parent index has no rows below it; nesting shows only through
    // the depth role.
    return parent.isValid() ? 0 : int(rows_.size());
}

QVariant TreeRowModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    const TreeVisibleRow& row = rows_.at(index.row());
    switch (role) {
    case KeyRole:
        return row.node.key;
    case LabelRole:
        return row.node.value;
    case DepthRole:
        return row.depth;
    case BranchRole:
        return row.node.takesChildren();
    case ExpandedRole:
        return expanded_.at(index.row());
    case NodeRole:
        return QVariant::fromValue(TreeNodeValue{row.node});
    case RenamableRole:
        // Asked live and not stored, so the model cannot notice a changed answer by itself;
        // renamableChanged has to announce it.
        return renamable_(row.node);
    default:
        return {};
    }
}

QHash<int, QByteArray> TreeRowModel::roleNames() const
{
    return {{KeyRole, "key"},           {LabelRole, "label"}, {DepthRole, "depth"},         {BranchRole, "branch"},
            {ExpandedRole, "expanded"}, {NodeRole, "node"},   {RenamableRole, "renamable"}};
}

// Going from keys A, B, C to A, X, Y, C gives a head of 1 and a tail of 1: row 1 is removed, then
// rows 1 to 2 are inserted, and the delegates of A and C survive.
void TreeRowModel::show(const QList<TreeVisibleRow>& next, const NodeTest& expanded)
{
    QList<bool> nextExpanded;
    nextExpanded.reserve(next.size());
    for (const TreeVisibleRow& row : next)
        nextExpanded.append(expanded(row.node));

    const qsizetype oldCount = rows_.size();
    const qsizetype newCount = next.size();
    qsizetype head = 0;
    while (head < oldCount && head < newCount && rows_.at(head).node.key == next.at(head).node.key)
        ++head;
    // The bounds leave out the rows the head already took, so no row is counted at both ends and
    // the ranges below cannot overlap.
    qsizetype tail = 0;
    while (tail < oldCount - head && tail < newCount - head
           && rows_.at(oldCount - 1 - tail).node.key == next.at(newCount - 1 - tail).node.key)
        ++tail;

    // Collected before the lists are altered, because the comparison needs the old rows at their
    // old positions. The numbers stored are positions in the new list, where the signals are sent.
    QList<int> changed;
    for (qsizetype i = 0; i < head; ++i)
        if (!sameTreeRow(rows_.at(i), expanded_.at(i), next.at(i), nextExpanded.at(i)))
            changed.append(int(i));
    for (qsizetype i = 0; i < tail; ++i) {
        const qsizetype before = oldCount - 1 - i;
        const qsizetype after = newCount - 1 - i;
        if (!sameTreeRow(rows_.at(before), expanded_.at(before), next.at(after), nextExpanded.at(after)))
            changed.append(int(after));
    }

    if (oldCount - head - tail > 0) {
        // The last row given to the begin calls is inclusive, hence the minus one.
        beginRemoveRows({}, int(head), int(oldCount - tail - 1));
        rows_.remove(head, oldCount - head - tail);
        expanded_.remove(head, oldCount - head - tail);
        endRemoveRows();
    }
    if (newCount - head - tail > 0) {
        beginInsertRows({}, int(head), int(newCount - tail - 1));
        for (qsizetype i = head; i < newCount - tail; ++i) {
            rows_.insert(i, next.at(i));
            expanded_.insert(i, nextExpanded.at(i));
        }
        endInsertRows();
    }
    // Kept rows still hold their old contents up to here. The new ones must be in place before
    // dataChanged, since views may read the data back while handling the signal.
    rows_ = next;
    expanded_ = nextExpanded;
    for (int row : changed)
        emit dataChanged(index(row), index(row));
}

void TreeRowModel::renamableChanged()
{
    // An empty model has no first or last index to name in the signal.
    if (!rows_.isEmpty())
        emit dataChanged(index(0), index(int(rows_.size()) - 1), {RenamableRole});
}

} // namespace varnel::vexa_kit
