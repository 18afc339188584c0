#pragma once
// What replace-all tells the search panel: the files it could not replace, in processing order.
// Files that were replaced and saved, or had nothing to replace, are not listed.

#include <QList>
#include <QString>
#include <iosfwd>

namespace varnel::search_app {

struct ReplaceSaveFailure {
    // Workspace-relative.
    QString path;
    QString reason;

    bool operator==(const ReplaceSaveFailure&) const = default;
    // "ReplaceSaveFailure(<path>, <reason>)"
    QString toString() const;
};

size_t qHash(const ReplaceSaveFailure& failure, size_t seed = 0);
void PrintTo(const ReplaceSaveFailure& failure, std::ostream* out);

struct ReplaceAllReport {
    QList<ReplaceSaveFailure> failures;

    bool operator==(const ReplaceAllReport&) const = default;
};

void PrintTo(const ReplaceAllReport& report, std::ostream* out);

} // namespace varnel::search_app
