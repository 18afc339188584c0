#pragma once
// The counts of one search run that finished (a cancelled run records none).

#include <QString>
#include <ostream>

namespace varnel::workspace {

struct SearchSummary {
    // Files with at least one hit.
    qint64 fileCount = 0;
    // Files that could not be read or are not valid UTF-8.
    qint64 skippedBinaryCount = 0;
    // Files of the list left out by the exclude patterns.
    qint64 excludedFileCount = 0;

    bool operator==(const SearchSummary&) const = default;
    // "SearchSummary(fileCount: 1, skippedBinaryCount: 0, excludedFileCount: 2)"
    QString toString() const;
};

void PrintTo(const SearchSummary& summary, std::ostream* out);

} // namespace varnel::workspace
