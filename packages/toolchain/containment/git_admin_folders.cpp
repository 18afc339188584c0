/*
 * Finds the git folders for a working directory by climbing to the nearest .git entry. A .git
 * folder is taken as it stands; a .git file leads to a lookup of the caller's facts, from which
 * the admin path is built and then compared with the pointers on disk. The two small path readers
 * turn file system errors into an empty result, which the worktree checks treat as a mismatch.
 */
#include "toolchain/containment/git_admin_folders.h"

#include "base/failures.h"
#include "base/posix_file.h"

#include <QDir>
#include <QRegularExpression>

namespace varnel::toolchain {

namespace posix = varnel::posix;

namespace {

constexpr qint64 pointerReadLimit = 4096;

// Never returns, so code after a failed check may dereference the optionals it tested.
[[noreturn]] void disagree(const QString& what, const QString& path)
{
    throw varnel::StateError(QStringLiteral("워크트리의 git 연결 정보가 이 앱의 기록과 달라 쓰지 않았다 (") + what +
                             QStringLiteral("): ") + path);
}

// Gives nothing for a link, a missing file or one above 4096 bytes, but an empty string for an
// empty file, so callers that need a value test for both.
std::optional<QString> firstLineOf(const QString& path)
{
    try {
        if (posix::statNoFollow(path).type != posix::EntryType::file)
            return std::nullopt;
        const QByteArray bytes = posix::readFile(path);
        if (bytes.size() > pointerReadLimit)
            return std::nullopt;
        return QString::fromUtf8(bytes).section(QLatin1Char('\n'), 0, 0).trimmed();
    } catch (const varnel::FileSystemError&) {
        return std::nullopt;
    }
}

// A relative path starts at `base`, an absolute one ignores it. From "/r/.git/worktrees/w", the
// value "../.." gives "/r/.git". The text is cleaned before links are resolved, so ".." drops the
// segment written before it.
std::optional<QString> realPathOf(const QString& base, const QString& path)
{
    try {
        return posix::realPath(QDir::cleanPath(QDir(base).absoluteFilePath(path)));
    } catch (const varnel::FileSystemError&) {
        return std::nullopt;
    }
}

bool isPlainFolder(const QString& path) { return posix::statNoFollow(path).type == posix::EntryType::directory; }

// A branch name whose ref file and lock file stay inside "refs/heads": plain segments only.
bool isPlainBranch(const QString& branch)
{
    static const QRegularExpression segment(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9._-]*$"));
    if (branch.isEmpty())
        return false;
    for (const QString& part : branch.split(QLatin1Char('/'))) {
        // "feature/x-1" passes; "a//b" fails because its middle part is empty. The ".lock" ending
        // is refused because git names a ref's lock file that way.
        if (!segment.match(part).hasMatch() || part.contains(QLatin1String("..")) || part.endsWith(QLatin1String(".lock")))
            return false;
    }
    return true;
}

std::optional<QString> headBranch(const QString& gitDir)
{
    const auto head = firstLineOf(gitDir + QStringLiteral("/HEAD"));
    const QString prefix = QStringLiteral("ref: refs/heads/");
    // A detached HEAD holds a commit id without this prefix and so yields no branch.
    if (!head || !head->startsWith(prefix))
        return std::nullopt;
    return head->mid(prefix.size());
}

// The branch the worktree's HEAD names, unless it is not a plain name or another worktree (the main
// checkout included) has it checked out: an agent that repointed HEAD at someone else's branch gets
// no branch at all.
QString branchFromHead(const QString& admin, const QString& common)
{
    const auto branch = headBranch(admin);
    // `branch` is set by the time of the comparison, so a common HEAD that yields no branch never
    // equals it.
    if (!branch || !isPlainBranch(*branch) || headBranch(common) == branch)
        return QString();
    const QString worktrees = common + QStringLiteral("/worktrees");
    for (const posix::NamedEntry& entry : posix::listEntries(worktrees)) {
        const QString other = worktrees + QLatin1Char('/') + entry.name;
        if (entry.type == posix::EntryType::directory && other != admin && headBranch(other) == branch)
            return QString();
    }
    return *branch;
}

} // namespace

GitAdminFolders GitAdminFolders::ofWorktree(const QString& workTree, const AgentWorktree& facts)
{
    const QString& name = facts.name;
    // The name becomes exactly one path segment below "worktrees/", so it must not climb or
    // descend.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String(".") || name == QLatin1String(".."))
        disagree(QStringLiteral("name"), name);
    const auto common = realPathOf(QStringLiteral("/"), facts.repositoryGitDir);
    if (!common || !isPlainFolder(*common))
        disagree(QStringLiteral("repository"), facts.repositoryGitDir);
    // Every folder the sandbox writes must be a plain folder inside the repository's git folder.
    const QString admin = *common + QStringLiteral("/worktrees/") + name;
    if (!isPlainFolder(*common + QStringLiteral("/worktrees")) || !isPlainFolder(admin))
        disagree(QStringLiteral("worktrees"), admin);
    for (const char* writable : {"objects", "refs", "logs"}) {
        const QString folder = *common + QLatin1Char('/') + QString::fromLatin1(writable);
        // A missing folder passes, while a link or file in its place raises.
        if (posix::statNoFollow(folder).exists() && !isPlainFolder(folder))
            disagree(QString::fromLatin1(writable), folder);
    }

    const auto top = realPathOf(QStringLiteral("/"), workTree);
    if (!top)
        disagree(QStringLiteral("worktree"), workTree);
    const QString dotGit = *top + QStringLiteral("/.git");
    const auto pointer = firstLineOf(dotGit);
    // Both sides are resolved paths, and a pointer that cannot be resolved compares unequal. The 7
    // skips "gitdir:".
    if (!pointer || !pointer->startsWith(QLatin1String("gitdir:")) || realPathOf(*top, pointer->mid(7).trimmed()) != admin)
        disagree(QStringLiteral(".git"), dotGit);
    const auto commonValue = firstLineOf(admin + QStringLiteral("/commondir"));
    if (!commonValue || commonValue->isEmpty() || realPathOf(admin, *commonValue) != *common)
        disagree(QStringLiteral("commondir"), admin + QStringLiteral("/commondir"));
    const auto backValue = firstLineOf(admin + QStringLiteral("/gitdir"));
    // The back pointer must lead to this worktree's own .git file, which closes the circle between
    // the two folders.
    if (!backValue || backValue->isEmpty() || realPathOf(admin, *backValue) != dotGit)
        disagree(QStringLiteral("gitdir"), admin + QStringLiteral("/gitdir"));
    if (!facts.branch.isEmpty() && !isPlainBranch(facts.branch))
        disagree(QStringLiteral("branch"), facts.branch);
    // A branch from the facts wins over HEAD; HEAD is consulted only when they name none, and an
    // unsuitable one then gives an empty branch instead of an error.
    return GitAdminFolders{admin, *common, *top, facts.branch.isEmpty() ? branchFromHead(admin, *common) : facts.branch};
}

std::optional<GitAdminFolders> GitAdminFolders::of(const QString& workingDirectory, const AgentWorktrees& worktrees)
{
    QString folder = QDir::cleanPath(workingDirectory);
    while (true) {
        const QString dotGit = folder + QStringLiteral("/.git");
        switch (posix::statNoFollow(dotGit).type) {
        case posix::EntryType::directory: {
            const auto gitDir = realPathOf(folder, QStringLiteral(".git"));
            if (!gitDir)
                return std::nullopt;
            // Equal git and common folders are what make linked() false.
            return GitAdminFolders{*gitDir, *gitDir, *realPathOf(folder, QStringLiteral(".")), QString()};
        }
        case posix::EntryType::file: {
            const auto top = realPathOf(folder, QStringLiteral("."));
            // The lookup key is the resolved folder, not the path the caller spelled.
            const auto facts = worktrees && top ? worktrees(*top) : std::nullopt;
            if (!facts)
                return std::nullopt;
            return ofWorktree(*top, *facts);
        }
        case posix::EntryType::absent:
            break;
        default:
            // Raising here ends the climb, so a link named .git cannot be passed over in favour of
            // a repository higher up.
            disagree(QStringLiteral(".git"), dotGit);
        }
        // Tested after the lookup, so the root's own .git is still considered: "/a/b" is followed
        // by "/a", then "/".
        if (folder == QLatin1String("/") || folder.isEmpty())
            return std::nullopt;
        folder = QDir::cleanPath(folder + QStringLiteral("/.."));
    }
}

} // namespace varnel::toolchain
