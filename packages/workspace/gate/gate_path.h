#pragma once
// A path an agent named, as the gate resolved it: the real location on disk, the workspace-relative
// form used in messages and history, and the key under which the history files it.

#include <QHash>
#include <QString>
#include <iosfwd>

namespace varnel::workspace {

struct GatePath {
    // Symbolic links of every existing ancestor folder resolved, normalised; the last component is
    // never followed.
    QString absolutePath;
    // Relative to the real workspace root, segments joined with '/'.
    QString relativePath;
    // PathKeyNormalizer.normalize of the relative path.
    QString key;

    bool operator==(const GatePath&) const = default;
    // "GatePath(<relative path>)"
    QString toString() const { return QStringLiteral("GatePath(%1)").arg(relativePath); }
};

inline size_t qHash(const GatePath& path, size_t seed = 0)
{
    return qHashMulti(seed, path.absolutePath, path.relativePath, path.key);
}
void PrintTo(const GatePath& path, std::ostream* out);

} // namespace varnel::workspace
