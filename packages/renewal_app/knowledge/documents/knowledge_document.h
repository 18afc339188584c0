#pragma once
// One Markdown document of a project's knowledge as the knowledge views show it, identified by its
// project-relative, "/"-separated path everywhere (selection, change sets, publishing).

#include <QHash>
#include <QString>
#include <ostream>

namespace varnel::renewal_app {

struct KnowledgeDocument {
    QString path;
    QString title;
    QString text;

    // The map section 0 to 7 the document belongs to, by keywords in its path and title.
    int section() const;
    // The first first-level heading's text as written, else the file name without its extension.
    static QString titleOf(const QString& path, const QString& text);

    bool operator==(const KnowledgeDocument&) const = default;
    QString toString() const;
};

size_t qHash(const KnowledgeDocument& document, size_t seed = 0);
void PrintTo(const KnowledgeDocument& document, std::ostream* out);

} // namespace varnel::renewal_app
