#pragma once
// One match of a text search. Columns and lengths count UTF-16 code units of the decoded line, the
// unit the editors use; a "\r" before the line's "\n" stays at the end of `lineText`.

#include <QHash>
#include <QString>
#include <ostream>

namespace varnel::workspace {

struct SearchHit {
    // Workspace-relative, "/" separators.
    QString path;
    // From 1.
    qint64 line = 0;
    // Of the first matched code unit, from 1.
    qint64 column = 0;
    QString lineText;
    // 0 for an empty match.
    qint64 length = 0;

    bool operator==(const SearchHit&) const = default;
    // "SearchHit(path: a.txt, line: 1, column: 3, lineText: …, length: 2)"
    QString toString() const;
};

size_t qHash(const SearchHit& hit, size_t seed = 0);
void PrintTo(const SearchHit& hit, std::ostream* out);

} // namespace varnel::workspace
