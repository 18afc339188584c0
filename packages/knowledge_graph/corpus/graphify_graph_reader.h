#pragma once
// Turns the outside code-graph tool's graph file into a knowledge graph, or says why it cannot. The
// file comes from a tool we do not control, so any bytes give a status: it is read as a stream that
// builds only what it keeps, never as a document tree, and never recurses on the file's nesting.

#include "knowledge_graph/graph/knowledge_graph.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace varnel::knowledge_graph {

struct GraphifyReadResult {
    // Present only with `merged`.
    std::shared_ptr<const KnowledgeGraph> graph;
    GraphifyStatus status = GraphifyStatus::unreadable;
};

// The file's nodes and links as listed, before a graph settles repeated ids and drops edges.
struct GraphifyGraphParts {
    QList<KnowledgeNode> nodes;
    QList<KnowledgeEdge> edges;
    std::optional<QString> version;
    // Per edge, where the nodes its ends name stand in `nodes` (the first with the id), or -1: the
    // graph then places the edge without looking its ends up. Empty when not known.
    std::vector<std::array<qint32, 2>> edgeNodes;
};

struct GraphifyPartsResult {
    // Present only with `merged`.
    std::optional<GraphifyGraphParts> parts;
    GraphifyStatus status = GraphifyStatus::unreadable;
};

class GraphifyGraphReader {
public:
    // `text` is the file's UTF-8 bytes; `rootPath` the project root that absolute source paths are
    // made relative to. Only a failure that is not about the input (memory) escapes.
    GraphifyReadResult read(const QByteArray& text, const QString& rootPath) const;
    // The same reading without the graph, for a caller that builds one graph of these and more.
    GraphifyPartsResult readParts(const QByteArray& text, const QString& rootPath) const;
};

} // namespace varnel::knowledge_graph
