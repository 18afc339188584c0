/*
 * Tests a source reference twice with the same prefix check: first on normalised paths, then on
 * both paths with links resolved. A reference has to pass both, and a path that cannot be resolved
 * counts as a failure.
 */
#include "varnel/renewed_shell/knowledge_source_target.h"

#include "projects_app/registry/project_paths.h"

#include <QDir>
#include <QFileInfo>

namespace varnel::app {

namespace {

bool within(const QString& path, const QString& root)
{
    // The closing slash keeps /work/app2 from counting as inside /work/app.
    const QString prefix = root.endsWith(u'/') ? root : root + u'/';
    return path.startsWith(prefix);
}

// The path with links resolved, a missing tail kept as written under its nearest existing parent.
std::optional<QString> resolvedForm(const QString& path)
{
    QString existing = path;
    QStringList tail;
    while (!QFileInfo::exists(existing)) {
        const QFileInfo info(existing);
        const QString parent = info.path();
        // The topmost path is its own parent, so without this exit the walk would never end.
        if (parent == existing)
            return std::nullopt;
        tail.prepend(info.fileName());
        existing = parent;
    }
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    if (canonical.isEmpty())
        return std::nullopt;
    return tail.isEmpty() ? canonical : QDir::cleanPath(canonical + u'/' + tail.join(u'/'));
}

} // namespace

std::optional<QString> knowledgeSourceTarget(const QString& root, const QString& relativePath)
{
    if (root.isEmpty() || relativePath.isEmpty() || QDir::isAbsolutePath(relativePath))
        return std::nullopt;
    const QString normalRoot = projects_app::normalizeProjectPath(root);
    const QString target = projects_app::normalizeProjectPath(normalRoot + u'/' + relativePath);
    if (!within(target, normalRoot))
        return std::nullopt;
    const std::optional<QString> realRoot = resolvedForm(normalRoot);
    const std::optional<QString> realTarget = resolvedForm(target);
    if (!realRoot || !realTarget || !within(*realTarget, *realRoot))
        return std::nullopt;
    // The resolved forms serve only the check; the caller gets the path with its links unresolved.
    return target;
}

} // namespace varnel::app
