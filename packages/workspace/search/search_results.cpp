/*
 * Gives hits and summaries their text form, which the `PrintTo` overloads reuse, and gives hits a
 * hash.
 */
#include "workspace/search/search_hit.h"
#include "workspace/search/search_summary.h"

namespace varnel::workspace {

QString SearchHit::toString() const
{
    return QStringLiteral("SearchHit(path: %1, line: %2, column: %3, lineText: %4, length: %5)")
        .arg(path)
        .arg(line)
        .arg(column)
        .arg(lineText)
        .arg(length);
}

size_t qHash(const SearchHit& hit, size_t seed)
{
    // Hashes the same five fields that the defaulted `==` compares, so equal hits get equal hashes
    // for a given seed; a field added to one must not make equal hits hash differently.
    return qHashMulti(seed, hit.path, hit.line, hit.column, hit.lineText, hit.length);
}

void PrintTo(const SearchHit& hit, std::ostream* out) { *out << hit.toString().toStdString(); }

QString SearchSummary::toString() const
{
    return QStringLiteral("SearchSummary(fileCount: %1, skippedBinaryCount: %2, excludedFileCount: %3)")
        .arg(fileCount)
        .arg(skippedBinaryCount)
        .arg(excludedFileCount);
}

void PrintTo(const SearchSummary& summary, std::ostream* out) { *out << summary.toString().toStdString(); }

} // namespace varnel::workspace
