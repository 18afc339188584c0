#pragma once
// One row of the problems list: where a problem lies (1-based line and column), how serious it is,
// what it says and, when the server named one, its code. Equal by value over all six fields, which
// is how a selection finds its entry again after a refresh; the problems state itself tells entries
// apart by identity, so they travel as shared, immutable objects.

#include "language_app/problems/varnel_problem_severity.h"

#include <QString>
#include <iosfwd>
#include <memory>
#include <optional>

namespace varnel::language_app {

struct VarnelProblemEntry {
    QString path;
    qint64 line = 1;
    qint64 column = 1;
    VarnelProblemSeverity severity = VarnelProblemSeverity::error;
    QString message;
    std::optional<QString> source;

    bool operator==(const VarnelProblemEntry&) const = default;
    // "VarnelProblemEntry(path: lib/a.dart, line: 3, column: 5, severity: VarnelProblemSeverity.error, message: …, source: null)"
    QString toString() const;
};

using ProblemEntryRef = std::shared_ptr<const VarnelProblemEntry>;

size_t qHash(const VarnelProblemEntry& entry, size_t seed = 0);
void PrintTo(const VarnelProblemEntry& entry, std::ostream* out);

} // namespace varnel::language_app
