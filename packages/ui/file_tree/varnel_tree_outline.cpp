/*
 * Keeps the tree's visible rows as one flat list in which an open folder's descendants directly
 * follow it. expand and collapse depend on that order and keep expanded_ in step with the rows'
 * flags. The revision moves only when something changed, which is how the tree state notices a
 * stale node list.
 */
#include "ui/file_tree/varnel_tree_outline.h"

#include <ostream>

namespace varnel::ui {

QString VarnelTreeRow::toString() const { return QStringLiteral("VarnelTreeRow(%1, depth: %2)").arg(node.path).arg(depth); }

void PrintTo(const VarnelTreeRow& row, std::ostream* out) { *out << row.toString().toStdString(); }

VarnelTreeOutline::VarnelTreeOutline(const QList<VarnelTreeNode>& nodes)
{
    rows_.reserve(nodes.size());
    for (const VarnelTreeNode& node : nodes)
        rows_.append({node, 0, false});
}

int VarnelTreeOutline::indexOf(const QString& path) const
{
    for (qsizetype i = 0; i < rows_.size(); ++i) {
        if (rows_.at(i).node.path == path)
            return int(i);
    }
    return -1;
}

bool VarnelTreeOutline::expand(const QString& path, const QList<VarnelTreeNode>& children)
{
    const int index = indexOf(path);
    if (index < 0 || expanded_.contains(path) || rows_.at(index).node.kind != VarnelNodeKind::directory)
        return false;
    expanded_.insert(path);
    ++revision_;
    VarnelTreeRow& row = rows_[index];
    row.expanded = true;
    // Read before the insertion below, which may move the rows and leave `row` dangling.
    const int depth = row.depth + 1;
    QList<VarnelTreeRow> inserted;
    inserted.reserve(children.size());
    for (const VarnelTreeNode& child : children)
        inserted.append({child, depth, false});
    rows_.insert(index + 1, inserted.size(), VarnelTreeRow{});
    std::copy(inserted.cbegin(), inserted.cend(), rows_.begin() + index + 1);
    return true;
}

bool VarnelTreeOutline::collapse(const QString& path)
{
    const int index = indexOf(path);
    if (index < 0 || !expanded_.contains(path))
        return false;
    expanded_.remove(path);
    ++revision_;
    rows_[index].expanded = false;
    // The slash spares siblings: closing "a" in a, a/b, a/b/c, a2 removes two rows and stops at
    // a2.
    const QString prefix = path + QLatin1Char('/');
    qsizetype end = index + 1;
    while (end < rows_.size() && rows_.at(end).node.path.startsWith(prefix))
        ++end;
    rows_.remove(index + 1, end - index - 1);
    // Folders open inside this one are forgotten too, so they come back closed when it is opened
    // again.
    expanded_.removeIf([&prefix](const QString& opened) { return opened.startsWith(prefix); });
    return true;
}

bool VarnelTreeOutline::collapseAll()
{
    if (expanded_.isEmpty())
        return false;
    expanded_.clear();
    // Only top-level rows remain, so clearing their flags matches the emptied set.
    rows_.removeIf([](const VarnelTreeRow& row) { return row.depth > 0; });
    for (VarnelTreeRow& row : rows_)
        row.expanded = false;
    ++revision_;
    return true;
}

} // namespace varnel::ui
