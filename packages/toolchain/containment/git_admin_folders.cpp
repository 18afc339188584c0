#include "toolchain/containment/git_admin_folders.h"

#include "base/failures.h"
#include "base/posix_file.h"

#include <QDir>

namespace varnel::toolchain {

namespace posix = varnel::posix;

namespace {

std::optional<QString> firstLineOf(const QString& path)
{
    try {
        return QString::fromUtf8(posix::readFile(path)).section(QLatin1Char('\n'), 0, 0).trimmed();
    } catch (const varnel::FileSystemError&) {
        return std::nullopt;
    }
}

QString resolved(const QString& base, const QString& path)
{
    const QString absolute = QDir::cleanPath(QDir(base).absoluteFilePath(path));
    try {
        return posix::realPath(absolute);
    } catch (const varnel::FileSystemError&) {
        return absolute;
    }
}

} // namespace

std::optional<GitAdminFolders> GitAdminFolders::of(const QString& workingDirectory)
{
    QString folder = QDir::cleanPath(workingDirectory);
    while (true) {
        const QString dotGit = folder + QStringLiteral("/.git");
        const auto status = posix::statFollow(dotGit);
        if (status.type == posix::EntryType::directory) {
            const QString gitDir = resolved(folder, QStringLiteral(".git"));
            return GitAdminFolders{gitDir, gitDir};
        }
        if (status.type == posix::EntryType::file) {
            const auto line = firstLineOf(dotGit);
            if (!line || !line->startsWith(QLatin1String("gitdir:")))
                return std::nullopt;
            const QString gitDir = resolved(folder, line->mid(7).trimmed());
            const auto common = firstLineOf(gitDir + QStringLiteral("/commondir"));
            return GitAdminFolders{gitDir, common ? resolved(gitDir, *common) : gitDir};
        }
        if (folder == QLatin1String("/") || folder.isEmpty())
            return std::nullopt;
        folder = QDir::cleanPath(folder + QStringLiteral("/.."));
    }
}

} // namespace varnel::toolchain
