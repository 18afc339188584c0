/*
 * Gives a node its readable text, used for printing too, and a hash over the same members that
 * equality compares.
 */
#include "knowledge_graph/graph/knowledge_node.h"

#include "knowledge_graph/graph/knowledge_value_text.h"

namespace varnel::knowledge_graph {

using detail::optionalValueText;

QString KnowledgeNode::toString() const
{
    // The texts go in through one call, so a "%1" inside a label is not taken for a placeholder.
    return QStringLiteral("KnowledgeNode(id: %1, label: %2, kind: %3, sourceFile: %4, line: %5, endLine: %6, rationale: %7)")
        .arg(id, label, knowledge_graph::toString(kind), optionalValueText(sourceFile), optionalValueText(line),
             optionalValueText(endLine), rationale);
}

size_t qHash(const KnowledgeNode& node, size_t seed)
{
    // Absent and empty source files hash alike; equality still tells them apart.
    return qHashMulti(seed, node.id, node.label, int(node.kind), node.sourceFile.value_or(QString()),
                      node.line.value_or(-1), node.endLine.value_or(-1), node.rationale);
}

void PrintTo(const KnowledgeNode& node, std::ostream* out) { *out << node.toString().toStdString(); }

} // namespace varnel::knowledge_graph
