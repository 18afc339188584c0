/*
 * Renders status results as readable text; the PrintTo overloads are the hook GoogleTest looks up
 * to print a value.
 */
#include "workspace/git/git_status.h"

namespace varnel::workspace {

QString GitStatusEntry::toString() const
{
    // Passing the three values in one arg call keeps a path that contains %1 intact. The namespace
    // qualifier is needed because the member toString hides the free one.
    return QStringLiteral("GitStatusEntry(isDirectory: %1, kind: %2, path: %3)")
        .arg(isDirectory ? QStringLiteral("true") : QStringLiteral("false"), workspace::toString(kind), path);
}

void PrintTo(const GitStatusEntry& entry, std::ostream* out) { *out << entry.toString().toStdString(); }

void PrintTo(const GitStatusChanges& status, std::ostream* out)
{
    *out << "GitStatusChanges([";
    for (qsizetype i = 0; i < status.entries.size(); ++i)
        *out << (i ? ", " : "") << status.entries.at(i).toString().toStdString();
    *out << "])";
}

void PrintTo(const GitStatusUnavailable& status, std::ostream* out)
{
    *out << "GitStatusUnavailable(" << status.message.toStdString() << ")";
}

void PrintTo(const GitStatusNotRepository&, std::ostream* out) { *out << "GitStatusNotRepository()"; }

} // namespace varnel::workspace
