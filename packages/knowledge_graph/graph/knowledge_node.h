#pragma once
// A node of a knowledge graph: a document page, one of its sections, or an outside code-graph node.

#include "base/enum_text.h"

#include <QHash>
#include <QString>
#include <optional>
#include <ostream>

namespace varnel::knowledge_graph {

// `concept` is a C++ keyword: the value is `concept_`, its text "concept".
VARNEL_ENUM(KnowledgeNodeKind, page, heading, code, rationale, concept_)

struct KnowledgeNode {
    // Unique key within a graph.
    QString id;
    // A page's file name, a heading's title, or the outside graph's label.
    QString label;
    KnowledgeNodeKind kind = KnowledgeNodeKind::page;
    // Project-relative with "/" separators; an outside node may carry an absolute path outside the project.
    std::optional<QString> sourceFile;
    // 1-based.
    std::optional<qint64> line;
    std::optional<qint64> endLine;
    // Never absent, may be empty.
    QString rationale;

    bool operator==(const KnowledgeNode&) const = default;
    QString toString() const;
};

size_t qHash(const KnowledgeNode& node, size_t seed = 0);
void PrintTo(const KnowledgeNode& node, std::ostream* out);

} // namespace varnel::knowledge_graph
