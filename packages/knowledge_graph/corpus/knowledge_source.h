#pragma once
// One Markdown document of a project's knowledge, as read.

#include <QHash>
#include <QString>
#include <ostream>

namespace varnel::knowledge_graph {

struct KnowledgeSource {
    // Relative to the project root, "/" separators.
    QString path;
    QString text;

    bool operator==(const KnowledgeSource&) const = default;
    QString toString() const;
};

size_t qHash(const KnowledgeSource& source, size_t seed = 0);
void PrintTo(const KnowledgeSource& source, std::ostream* out);

} // namespace varnel::knowledge_graph
