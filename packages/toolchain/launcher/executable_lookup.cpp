/*
 * Lists the paths a program name can stand for, then walks them in order until one is a regular
 * file that this process may execute. The list is built from strings alone; the disk is consulted
 * only in findExecutable, which answers a path or an errno value. The answer is a snapshot, so the
 * exec can still fail if the file changes in between.
 */
#include "toolchain/launcher/executable_lookup.h"

#include "base/failures.h"
#include "base/posix_file.h"

#include <QDir>
#include <cerrno>
#include <unistd.h>

namespace varnel::toolchain {

namespace {
QString inDirectory(const QString& path, const std::optional<QString>& workingDirectory)
{
    // Without a working directory a relative path stays relative, and the file checks resolve it
    // against this process's own directory.
    if (path.startsWith(QLatin1Char('/')) || !workingDirectory)
        return path;
    return QDir(*workingDirectory).filePath(path);
}
} // namespace

QList<QString> executableCandidates(const QString& executable, const std::optional<QString>& pathVariable,
                                    const std::optional<QString>& workingDirectory)
{
    if (executable.contains(QLatin1Char('/')))
        return {inDirectory(executable, workingDirectory)};
    if (executable.isEmpty())
        return {};
    QList<QString> candidates;
    // The default applies only when PATH is unset; a PATH that is set but empty yields one empty
    // entry, the working directory.
    const QString path = pathVariable.value_or(QStringLiteral("/bin:/usr/bin"));
    // For git with PATH "bin::/usr/bin" and working directory /w, the candidates are /w/bin/git,
    // /w/./git and /usr/bin/git.
    for (const QString& entry : path.split(QLatin1Char(':'))) {
        const QString folder = entry.isEmpty() ? QStringLiteral(".") : entry;
        candidates.append(inDirectory(folder + QLatin1Char('/') + executable, workingDirectory));
    }
    return candidates;
}

std::variant<QString, int> findExecutable(const QString& executable, const std::optional<QString>& pathVariable,
                                          const std::optional<QString>& workingDirectory)
{
    // Becomes EACCES once a candidate proves unusable and is never set back, but a good candidate
    // later on PATH still wins.
    int error = ENOENT;
    for (const QString& candidate : executableCandidates(executable, pathVariable, workingDirectory)) {
        varnel::posix::FileStatus status;
        try {
            status = varnel::posix::statFollow(candidate);
        } catch (const varnel::FileSystemError&) {
            // A folder on PATH that may not be searched, as exec reports it.
            error = EACCES;
            continue;
        }
        if (status.type == varnel::posix::EntryType::absent)
            continue;
        // The type is checked too, because a directory passes X_OK when it may be searched.
        if (status.type == varnel::posix::EntryType::file && ::access(QFile::encodeName(candidate).constData(), X_OK) == 0)
            return candidate;
        error = EACCES;
    }
    return error;
}

} // namespace varnel::toolchain
