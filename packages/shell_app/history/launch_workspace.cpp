/*
 * Finds the folder to open at start: the first plain argument is made absolute, cleaned and
 * checked on disk, and the fallback is asked only when that yields no folder.
 */
#include "shell_app/history/launch_workspace.h"

#include <QDir>
#include <QFileInfo>

namespace varnel::shell_app {

namespace {

bool namesDefaultSetting(const QString& argument)
{
    // The size test comes first because a lone "-" has no second character. For "--Name" the
    // second character is a dash, so it takes no value.
    return argument.size() >= 2 && argument.at(1) >= u'A' && argument.at(1) <= u'Z';
}

QString normalisedLaunchPath(const QString& argument)
{
    const QString absolute = QDir::isAbsolutePath(argument) ? argument : QDir::currentPath() + u'/' + argument;
    // With /home/a as the working folder, "../b/./c" becomes /home/b/c.
    return QDir::cleanPath(absolute);
}

} // namespace

std::optional<QString> launchPathArgumentOf(const QStringList& arguments)
{
    for (qsizetype index = 0; index < arguments.size(); ++index) {
        const QString& argument = arguments.at(index);
        if (!argument.startsWith(u'-'))
            return argument;
        // For "-Theme dark project" the index moves from 0 to 1 here and to 2 in the loop, so
        // "project" is the answer. When "-Theme" comes last, the loop simply ends.
        if (namesDefaultSetting(argument))
            ++index;
    }
    return std::nullopt;
}

QCoro::Task<std::optional<QString>> resolveLaunchWorkspace(QStringList arguments, LaunchFallback fallback,
                                                           NotAFolderNotice notAFolder)
{
    if (const std::optional<QString> argument = launchPathArgumentOf(arguments)) {
        const QString path = normalisedLaunchPath(*argument);
        if (QFileInfo(path).isDir())
            co_return path;
        // The notice is given before the fallback is awaited, so it precedes whatever the fallback
        // shows.
        notAFolder(path);
    }
    const std::optional<QString> fallen = co_await fallback();
    co_return fallen;
}

} // namespace varnel::shell_app
