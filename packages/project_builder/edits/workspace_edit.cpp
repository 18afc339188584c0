/*
 * Lookup, text form and hashing for a proposed edit and its ordered path-to-text maps. Lookups
 * scan the entries from the front, which keeps the order of editing without a second index.
 */
#include "project_builder/edits/workspace_edit.h"

#include <QHashFunctions>
#include <QStringList>

namespace varnel::project_builder {

bool FileTexts::contains(const QString& path) const
{
    return std::any_of(entries_.cbegin(), entries_.cend(), [&](const Entry& entry) { return entry.first == path; });
}

QString FileTexts::value(const QString& path) const
{
    for (const Entry& entry : entries_)
        if (entry.first == path)
            return entry.second;
    // A null QString compares equal to an empty one, so use contains() to tell a missing path from
    // an empty file.
    return {};
}

QList<QString> FileTexts::keys() const
{
    QList<QString> keys;
    keys.reserve(entries_.size());
    for (const Entry& entry : entries_)
        keys.append(entry.first);
    return keys;
}

QString WorkspaceEdit::toString() const
{
    // The three-argument arg() substitutes in one pass, so a "%3" inside the reply stays as
    // written.
    return QStringLiteral("WorkspaceEdit(directory: %1, reply: %2, files: [%3])")
        .arg(directory, reply, after.keys().join(QStringLiteral(", ")));
}

size_t qHash(const FileTexts& texts, size_t seed)
{
    // Chaining the seed makes the hash depend on entry order, as equality does.
    for (const FileTexts::Entry& entry : texts.entries())
        seed = qHashMulti(seed, entry.first, entry.second);
    return seed;
}

size_t qHash(const WorkspaceEdit& edit, size_t seed)
{
    return qHashMulti(seed, edit.directory, edit.reply, edit.before, edit.after);
}

void PrintTo(const WorkspaceEdit& edit, std::ostream* out)
{
    *out << edit.toString().toStdString();
}

} // namespace varnel::project_builder
