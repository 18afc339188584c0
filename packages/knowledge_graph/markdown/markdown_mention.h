#pragma once
// Inline code in a document that names a symbol, waiting to be tied to a node of the outside code graph.

#include <QList>
#include <QString>
#include <optional>
#include <ostream>

namespace varnel::knowledge_graph {

struct MarkdownMention {
    // 1-based line of the code span.
    qint64 line = 0;
    // The symbol path, outermost first; never empty.
    QList<QString> names;
    // The page or heading whose text holds the span.
    QString owner;
    // The file part of a "file::symbol" mention.
    std::optional<QString> path;
    QString sourceFile;

    bool operator==(const MarkdownMention&) const = default;
    QString toString() const;
};

void PrintTo(const MarkdownMention& mention, std::ostream* out);

} // namespace varnel::knowledge_graph
