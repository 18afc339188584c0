#pragma once
// The explorer's visible rows in display order (pre-order: a folder's row, its visible
// descendants, then its next sibling) with the set of opened folders. The explorer makes and keeps
// it; the file tree opens and closes folders in it. Invariant: the rows after an expanded folder's
// row, up to the first whose path does not start with the folder's path and "/", are exactly its
// visible descendants. Every change raises `revision`, by which the view knows to rebuild.

#include "ui/file_tree/varnel_tree_node.h"

#include <QList>
#include <QSet>
#include <QString>
#include <iosfwd>

namespace varnel::ui {

struct VarnelTreeRow {
    VarnelTreeNode node;
    // 0 for the root folder's entries.
    int depth = 0;
    // Only an opened directory's row.
    bool expanded = false;

    // "VarnelTreeRow(<path>, depth: <depth>)".
    QString toString() const;
    bool operator==(const VarnelTreeRow&) const = default;
};

void PrintTo(const VarnelTreeRow& row, std::ostream* out);

class VarnelTreeOutline {
public:
    // One collapsed depth-0 row per node, in the given order.
    explicit VarnelTreeOutline(const QList<VarnelTreeNode>& nodes = {});

    QList<VarnelTreeRow> rows() const { return rows_; }
    QSet<QString> expandedPaths() const { return expanded_; }
    int revision() const { return revision_; }
    // The first row with the path, or -1.
    int indexOf(const QString& path) const;

    // Opens a collapsed directory's row with `children` below it, collapsed, in their order. False,
    // with nothing changed, for a path without a row, an expanded path, or a node that is no directory.
    bool expand(const QString& path, const QList<VarnelTreeNode>& children);
    // Closes an expanded row and forgets the folders opened inside it, so they open collapsed again.
    bool collapse(const QString& path);
    // Only the depth-0 rows remain, collapsed; false when nothing was expanded.
    bool collapseAll();

private:
    QList<VarnelTreeRow> rows_;
    QSet<QString> expanded_;
    int revision_ = 0;
};

} // namespace varnel::ui
