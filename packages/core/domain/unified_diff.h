#pragma once
// The review text of one file change: a git-style header (rename lines, "--- ", "+++ ") and hunks of
// a line-based Myers diff with three lines of context. Pure functions; the output stays parseable by
// the UI kit's diff document and applies with `patch`.

#include <QString>
#include <optional>

namespace varnel::core {

class UnifiedDiff {
public:
    // An absent `before` or `after` means the file does not exist on that side; `oldPath` is given
    // only for a rename. Equal sides give the header alone.
    static QString compute(const std::optional<QString>& before, const QString& path,
                           const std::optional<QString>& oldPath, const std::optional<QString>& after);

    // The header and a "Binary files … differ" line, for contents not shown line by line.
    static QString binary(bool created, const QString& path, const std::optional<QString>& oldPath, bool deleted);

    // Beyond this many differences the search gives up and the changed middle is shown as deleted
    // and re-inserted whole, which bounds the cost of a large rewrite.
    static constexpr int maxDifferences = 2048;
    static constexpr int contextLines = 3;
};

} // namespace varnel::core
