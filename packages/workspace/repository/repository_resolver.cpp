/*
 * Maps a folder to the key of its repository by climbing from its real path until a ".git" entry
 * is found. The climb ends at the home folder, the file-system root or the level limit, and the
 * starting folder then becomes its own repository. The remote URL is looked up separately from a
 * key: git directory, bounded read of its config, choice of remote, display filter; a missing step
 * gives none.
 */
#include "workspace/repository/repository_resolver.h"

#include "base/failures.h"
#include "workspace/repository/git_config_remote.h"
#include "workspace/repository/repository_display.h"
#include "workspace/repository/repository_files.h"

#include <QDir>

namespace varnel::workspace {

using namespace repository;

namespace {

core::RepositoryKey keyOf(const QString& root)
{
    const QString display = QDir::cleanPath(root);
    QString key = display;
    // On a folding volume, spellings that differ in case or Unicode composition must give one key:
    // "/Work/App" is keyed "/work/app", while the display path keeps its letters.
    if (volumeFoldsCase(display))
        key = key.normalized(QString::NormalizationForm_C).toLower();
    return core::RepositoryKey{key, display};
}

// The repository a folder holding ".git" stands for: itself, or the main checkout of the linked
// worktree it is.
std::optional<QString> repositoryRootAt(const QString& folder)
{
    const QString dotGit = folder == u'/' ? QStringLiteral("/.git") : folder + QStringLiteral("/.git");
    const QFileInfo entry(dotGit);
    if (entry.isDir())
        return folder;
    // When the worktree pointers are absent or disagree, the folder counts as its own repository
    // instead of borrowing another's key.
    if (entry.isFile())
        return mainCheckoutOf(dotGit).value_or(folder);
    return std::nullopt;
}

} // namespace

std::optional<QString> RepositoryResolver::homeBoundary() const
{
    const auto read = [this](const char* name) -> std::optional<QString> {
        if (environment_)
            return environment_->value(QString::fromLatin1(name));
        if (!qEnvironmentVariableIsSet(name))
            return std::nullopt;
        return qEnvironmentVariable(name);
    };
    // USERPROFILE is consulted only when HOME is unset; a HOME that is set but empty gives no
    // boundary.
    const QString home = read("HOME").value_or(read("USERPROFILE").value_or(QString()));
    if (home.isEmpty())
        return std::nullopt;
    return realPathOf(home);
}

LocatedRepository RepositoryResolver::locate(const QString& directory) const
{
    if (directory.trimmed().isEmpty())
        throw varnel::InvalidArgumentError(QStringLiteral("directory"), directory, QStringLiteral("비어 있을 수 없다"));
    const QString start = realPathOf(directory);
    const auto home = homeBoundary();
    std::optional<QString> root;
    QString folder = start;
    for (int level = 0; level < kMaxLevels && !root; ++level) {
        // Tested before looking for ".git", so a repository kept in the home folder itself does
        // not absorb the folders below it. A walk that starts at home ends here at once and yields
        // home as its own key.
        if (home && isSamePath(folder, *home))
            break;
        root = repositoryRootAt(folder);
        // The root is its own parent, so the climb must stop here, after "/" itself has been
        // examined.
        if (folder == u'/')
            break;
        folder = parentOf(folder);
    }
    return LocatedRepository{start, keyOf(root.value_or(start))};
}

std::optional<QString> RepositoryResolver::remoteUrlOf(const core::RepositoryKey& key) const
{
    const auto gitDirectory = gitDirectoryOf(key.path);
    if (!gitDirectory)
        return std::nullopt;
    const auto config = readBoundedText(*gitDirectory + QStringLiteral("/config"), kConfigReadLimit);
    if (!config)
        return std::nullopt;
    const auto url = remoteUrlFromGitConfig(*config);
    if (!url)
        return std::nullopt;
    return displayRemoteUrl(*url);
}

} // namespace varnel::workspace
