/*
 * Gives a node's text form from its id alone, which `PrintTo` writes to a stream.
 */
#include "graphview_plus/graph/graph_node.h"

namespace varnel::graphview_plus {

QString GraphNode::toString() const
{
    return QStringLiteral("GraphNode(%1)").arg(id);
}

void PrintTo(const GraphNode& node, std::ostream* out) { *out << node.toString().toStdString(); }

} // namespace varnel::graphview_plus
