/*
 * Decides by text comparison alone whether a path lies below a root; symbolic links are not
 * resolved here.
 */
#include "workspace/gate/write_path_policy.h"

#include <QDir>

namespace varnel::workspace {

bool liesStrictlyInside(const QString& path, const QString& root)
{
    // The closing slash keeps root /work from matching /workshop/a; root / already has one.
    const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    return path.size() > prefix.size() && path.startsWith(prefix);
}

bool WorkspaceInteriorOnlyPolicy::isWritable(const QString& absolutePath) const
{
    return liesStrictlyInside(QDir::cleanPath(absolutePath), root_);
}

QString WorkspaceInteriorOnlyPolicy::toString() const
{
    return QStringLiteral("WorkspaceInteriorOnlyPolicy(%1)").arg(root_);
}

} // namespace varnel::workspace
