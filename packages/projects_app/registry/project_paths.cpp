/*
 * Compares, names and shortens project paths as text, with `/` as the separator. Only
 * defaultProjectsParent looks at the disk.
 */
#include "projects_app/registry/project_paths.h"

#include <QDir>
#include <QFileInfo>

namespace varnel::projects_app {

QString normalizeProjectPath(const QString& path)
{
    // A relative path depends on the process's current directory. cleanPath then resolves `.` and
    // `..` textually, without following symbolic links.
    const QString absolute = QDir::isAbsolutePath(path) ? path : QDir::currentPath() + u'/' + path;
    const QString cleaned = QDir::cleanPath(absolute);
    return cleaned.isEmpty() ? QStringLiteral("/") : cleaned;
}

bool isSameProjectPath(const QString& a, const QString& b) { return normalizeProjectPath(a) == normalizeProjectPath(b); }

QString projectNameOf(const QString& path)
{
    QString trimmed = path;
    // "/work/shop//" gives "shop". The size test keeps the root "/", which has no last part and is
    // returned whole.
    while (trimmed.size() > 1 && trimmed.endsWith(u'/'))
        trimmed.chop(1);
    const QString last = trimmed.section(u'/', -1);
    return last.isEmpty() ? path : last;
}

std::optional<QString> userHomeDirectory()
{
    // HOME wins when both are set.
    for (const char* name : {"HOME", "USERPROFILE"}) {
        if (qEnvironmentVariableIsSet(name))
            return qEnvironmentVariable(name);
    }
    return std::nullopt;
}

QString abbreviateHome(const QString& path, const std::optional<QString>& home)
{
    if (!home || home->isEmpty())
        return path;
    if (path == *home)
        return QStringLiteral("~");
    // The closing slash keeps home "/home/dev" from matching "/home/dev2/app".
    const QString prefix = home->endsWith(u'/') ? *home : *home + u'/';
    if (path.startsWith(prefix))
        return QStringLiteral("~/") + path.mid(prefix.size());
    return path;
}

QString expandHome(const QString& text, const std::optional<QString>& home)
{
    if (!home || home->isEmpty())
        return text;
    if (text == u"~")
        return *home;
    // Only a bare tilde or one before a separator expands; "~other/app" stays as typed.
    if (text.startsWith(u"~/") || text.startsWith(u"~\\"))
        return QDir(*home).filePath(text.mid(2));
    return text;
}

QString defaultProjectsParent(const std::optional<QString>& home)
{
    if (!home)
        return QDir::currentPath();
    const QString projects = QDir(*home).filePath(QStringLiteral("Projects"));
    // Uses Projects only if it already exists as a folder; nothing is created.
    return QFileInfo(projects).isDir() ? projects : *home;
}

} // namespace varnel::projects_app
