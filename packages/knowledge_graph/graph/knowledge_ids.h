#pragma once
// How file paths and heading titles become node identifiers: compatibility forms folded to their plain
// letters and digits, lower-cased, every run of other characters one "_".

#include <QList>
#include <QString>

namespace varnel::knowledge_graph {

class KnowledgeIds {
public:
    // Parts that are empty are left out; the others lose their outer dots and underscores, are joined
    // with "_" and normalised.
    static QString make(const QList<QString>& parts);
    static QString normalize(const QString& text);
    // The path with "/" separators and without the extension of its last segment (a segment that
    // begins with its only dot keeps it).
    static QString stem(const QString& path);
    // The identifier of a page.
    static QString file(const QString& path);
};

} // namespace varnel::knowledge_graph
