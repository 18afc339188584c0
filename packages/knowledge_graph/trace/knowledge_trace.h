#pragma once
// The complete answer of one retrieval: the question, the terms it was searched by, the walk through
// the graph and the evidence found. Stored as JSON (version 1) in the agent team's task snapshots, so
// the written form is fixed: members in a fixed order, optional ones only when they carry something.
// The reader ignores `version` and members it does not name, and refuses a malformed trace whole with
// a FormatError naming the member's path (for example `evidence[2].sourceFile`).

#include "base/enum_text.h"
#include "base/json.h"
#include "knowledge_graph/graph/knowledge_edge.h"
#include "knowledge_graph/graph/knowledge_node.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>
#include <ostream>

namespace varnel::knowledge_graph {

VARNEL_ENUM(KnowledgeTraversal, bfs, dfs)

// One node the walk reached.
struct KnowledgeTraceNode {
    QString id;
    QString label;
    KnowledgeNodeKind kind = KnowledgeNodeKind::page;
    // 0 for a seed reached as a seed.
    qint64 distance = 0;
    std::optional<QString> sourceFile;
    std::optional<qint64> line;
    // 0 when the node matched no term.
    double score = 0;
    // The node it was reached from.
    std::optional<QString> parent;

    bool operator==(const KnowledgeTraceNode&) const = default;
    Json toJson() const;
    static KnowledgeTraceNode fromJson(const Json& object);
    QString toString() const;
};

// One edge of the walk, or a completing edge between two reached nodes (then `reached` is absent).
struct KnowledgeHop {
    QString source;
    QString target;
    QString relation;
    // The level the edge was walked at; for a completing edge the larger distance of its ends.
    qint64 depth = 0;
    KnowledgeConfidence confidence = KnowledgeConfidence::extracted;
    std::optional<QString> reached;

    bool operator==(const KnowledgeHop&) const = default;
    Json toJson() const;
    static KnowledgeHop fromJson(const Json& object);
    QString toString() const;
};

struct KnowledgeEvidence {
    // From 1.
    qint64 rank = 0;
    QString nodeId;
    QString label;
    KnowledgeNodeKind kind = KnowledgeNodeKind::page;
    QString sourceFile;
    std::optional<qint64> line;
    std::optional<qint64> endLine;
    // May be empty.
    QString excerpt;
    // The excerpt was cut.
    bool truncated = false;
    // The query terms found in the node.
    QList<QString> terms;
    // Node ids from the seed to this node, this node last.
    QList<QString> via;

    // "docs/a.md:3-9", "docs/a.md:3" or "docs/a.md".
    QString location() const;

    bool operator==(const KnowledgeEvidence&) const = default;
    Json toJson() const;
    static KnowledgeEvidence fromJson(const Json& object);
    QString toString() const;
};

struct KnowledgeTrace {
    // As asked, trimmed.
    QString question;
    QList<QString> terms;
    // Words of the question that the graph does not know.
    QList<QString> missing;
    KnowledgeTraversal traversal = KnowledgeTraversal::bfs;
    qint64 depth = 2;
    // Start nodes, best first.
    QList<QString> seeds;
    QList<KnowledgeTraceNode> nodes;
    QList<KnowledgeHop> hops;
    QList<KnowledgeEvidence> evidence;
    // How many nodes the walk reached before the cut to the kept nodes.
    qint64 visited = 0;
    qint64 graphSize = 0;

    bool found() const { return !seeds.isEmpty(); }
    std::optional<KnowledgeEvidence> evidenceFor(const QString& nodeId) const;

    bool operator==(const KnowledgeTrace&) const = default;
    Json toJson() const;
    static KnowledgeTrace fromJson(const Json& object);
    QString toString() const;
};

size_t qHash(const KnowledgeTraceNode& node, size_t seed = 0);
size_t qHash(const KnowledgeHop& hop, size_t seed = 0);
size_t qHash(const KnowledgeEvidence& evidence, size_t seed = 0);
size_t qHash(const KnowledgeTrace& trace, size_t seed = 0);
void PrintTo(const KnowledgeTraceNode& node, std::ostream* out);
void PrintTo(const KnowledgeHop& hop, std::ostream* out);
void PrintTo(const KnowledgeEvidence& evidence, std::ostream* out);
void PrintTo(const KnowledgeTrace& trace, std::ostream* out);

} // namespace varnel::knowledge_graph
