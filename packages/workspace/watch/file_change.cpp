/*
 * Gives file changes their value semantics for hashing and for readable logs and test output.
 */
#include "workspace/watch/file_change.h"

namespace varnel::workspace {

QString FileChange::toString() const
{
    QString text = QStringLiteral("FileChange(") + path + QStringLiteral(", ") + enumName(kind);
    if (newPath)
        text += QStringLiteral(" → ") + *newPath;
    return text + u')';
}

size_t qHash(const FileChange& change, size_t seed)
{
    // Hashing `has_value()` too keeps an absent `newPath` apart from an empty one, as equality
    // does.
    return qHashMulti(seed, change.path, int(change.kind), change.newPath.value_or(QString()), change.newPath.has_value());
}

void PrintTo(const FileChange& change, std::ostream* out) { *out << change.toString().toStdString(); }

} // namespace varnel::workspace
