/*
 * Derives a node's name and parent from its path alone, and supplies its hash and printed form.
 */
#include "ui/file_tree/varnel_tree_node.h"

#include <QHashFunctions>
#include <ostream>

namespace varnel::ui {

QString VarnelTreeNode::name() const
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? path : path.mid(slash + 1);
}

std::optional<QString> VarnelTreeNode::parentPath() const
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // "src/a.cpp" gives "src". For "/a" the left part would be empty, which is the root's path.
    if (slash <= 0)
        return std::nullopt;
    return path.left(slash);
}

QString VarnelTreeNode::toString() const { return QStringLiteral("VarnelTreeNode(%1)").arg(path); }

// Hashes the same two fields that equality compares, so equal nodes hash alike whatever their
// status.
size_t qHash(const VarnelTreeNode& node, size_t seed) { return qHashMulti(seed, node.path, int(node.kind)); }

void PrintTo(const VarnelTreeNode& node, std::ostream* out) { *out << node.toString().toStdString(); }

} // namespace varnel::ui
