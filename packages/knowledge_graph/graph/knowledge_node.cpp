#include "knowledge_graph/graph/knowledge_node.h"

namespace varnel::knowledge_graph {

namespace {

template <class T>
QString optionalText(const std::optional<T>& value)
{
    if (!value)
        return QStringLiteral("null");
    if constexpr (std::is_same_v<T, QString>)
        return *value;
    else
        return QString::number(*value);
}

} // namespace

QString KnowledgeNode::toString() const
{
    return QStringLiteral("KnowledgeNode(id: %1, label: %2, kind: %3, sourceFile: %4, line: %5, endLine: %6, rationale: %7)")
        .arg(id, label, knowledge_graph::toString(kind), optionalText(sourceFile), optionalText(line),
             optionalText(endLine), rationale);
}

size_t qHash(const KnowledgeNode& node, size_t seed)
{
    return qHashMulti(seed, node.id, node.label, int(node.kind), node.sourceFile.value_or(QString()),
                      node.line.value_or(-1), node.endLine.value_or(-1), node.rationale);
}

void PrintTo(const KnowledgeNode& node, std::ostream* out) { *out << node.toString().toStdString(); }

} // namespace varnel::knowledge_graph
