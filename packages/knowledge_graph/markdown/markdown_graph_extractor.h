#pragma once
// Turns one Markdown document into a page node, a node per heading, the outline as "contains" edges,
// links to other documents of the corpus as "references" edges, and the symbols its inline code names.
// A line scanner of its own, not a CommonMark parser: node ids come from headings and line numbers as
// written, and they are stored in traces, so the reading must never change.

#include "knowledge_graph/corpus/knowledge_source.h"
#include "knowledge_graph/markdown/markdown_extraction.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

namespace varnel::knowledge_graph {

class MarkdownGraphExtractor {
public:
    // `knownPaths` holds every source path of the corpus. Never fails on any text.
    MarkdownExtraction extract(const KnowledgeSource& source, const QSet<QString>& knownPaths) const;

private:
    class Section;
    struct Mention {
        QList<QString> names;
        std::optional<QString> path;
    };

    static qsizetype bodyStart_(const QList<QString>& lines);
    // `byLastSegment` indexes the known paths by their last segment, for the wiki links' fallback.
    static std::optional<QString> resolve_(const QString& target, const QString& sourcePath,
                                           const QSet<QString>& knownPaths,
                                           const QHash<QString, QList<QString>>& byLastSegment, bool wikilink);
    static bool external_(const QString& target);
    static std::optional<Mention> mention_(const QString& code);
};

} // namespace varnel::knowledge_graph
