/*
 * Answers the resolver's questions about paths and git folders through blocking queries whose
 * errors turn into plain answers. The stat wrapper reports a failure as absence, and path
 * resolution, path comparison and bounded reading build on it. The pointer functions combine these
 * to follow a ".git" file to its git directory and from there to the main checkout. Paths with
 * different text are compared by device and inode, so links and case variants of one file agree.
 */
#include "workspace/repository/repository_files.h"

#include "base/posix_file.h"
#include "workspace/repository/repository_resolver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace varnel::workspace::repository {

namespace posix = varnel::posix;
using posix::EntryType;

namespace {

// Status following links; any error counts as nothing there.
posix::FileStatus statOrAbsent(const QString& path)
{
    try {
        return posix::statFollow(path);
    } catch (const std::exception&) {
        return {};
    }
}

// Works on the text alone: a relative path is taken from the working directory, and ".." removes
// the segment before it even if that segment is a link.
QString absoluteNormalised(const QString& path) { return QDir::cleanPath(QDir(path).absolutePath()); }

QString childOf(const QString& folder, const QString& name)
{
    // The root already ends in a slash; adding another would give "//name".
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

QString lastSegment(const QString& path) { return path.mid(path.lastIndexOf(u'/') + 1); }

// Relative values in git's pointer files are relative to the folder of the file that holds them.
QString resolvedAgainst(const QString& folder, const QString& value)
{
    return realPathOf(QDir::isAbsolutePath(value) ? value : childOf(folder, value));
}

std::optional<QString> readTrimmed(const QString& path)
{
    const auto text = readBoundedText(path, RepositoryResolver::kPointerReadLimit);
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    return text->trimmed();
}

// Gives another case spelling to probe with: "Src" gives "src", "src" gives "SRC", and "123" has
// none.
std::optional<QString> caseVariantOf(const QString& segment)
{
    const QString lower = segment.toLower();
    if (lower != segment)
        return lower;
    const QString upper = segment.toUpper();
    if (upper != segment)
        return upper;
    return std::nullopt;
}

} // namespace

QString parentOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

QString realPathOf(const QString& path)
{
    const QString absolute = absoluteNormalised(path);
    try {
        QString existing = absolute;
        QStringList missing;
        // Climbs to the deepest ancestor that can be queried, collecting the names passed on the
        // way. With "/l" linking to "/data" and no "x" in it, "/l/x/y" collects "x" and "y",
        // resolves "/l" to "/data" and ends as "/data/x/y". A dangling link counts as missing and
        // keeps its name.
        while (!statOrAbsent(existing).exists()) {
            if (existing == u'/')
                return absolute;
            missing.prepend(lastSegment(existing));
            existing = parentOf(existing);
        }
        QString real = posix::realPath(existing);
        for (const QString& segment : missing)
            real = childOf(real, segment);
        return real;
    } catch (const std::exception&) {
        return absolute;
    }
}

bool isSamePath(const QString& a, const QString& b)
{
    if (a == b)
        return true;
    const posix::FileStatus first = statOrAbsent(a);
    const posix::FileStatus second = statOrAbsent(b);
    // An inode number is unique only within its device, so both must match. Equal text was
    // accepted above even if nothing exists there.
    return first.exists() && second.exists() && first.device == second.device && first.inode == second.inode;
}

std::optional<QString> readBoundedText(const QString& path, qint64 limit)
{
    // Tested before opening, because opening a FIFO for reading can block until a writer appears.
    if (statOrAbsent(path).type != EntryType::file)
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes;
    while (bytes.size() <= limit) {
        // Asks for one byte beyond the limit, so a file that is too large shows itself without
        // being read whole: at 4096, a 4097th byte means refusal. A read may return less than
        // requested, hence the loop.
        const QByteArray chunk = file.read(limit + 1 - bytes.size());
        if (chunk.isEmpty()) {
            // An empty chunk means either the end or a failed read; only the error state tells
            // them apart, and a partial text must not be returned as complete.
            if (file.error() != QFileDevice::NoError)
                return std::nullopt;
            break;
        }
        bytes += chunk;
    }
    if (bytes.size() > limit)
        return std::nullopt;
    return QString::fromUtf8(bytes);
}

// Looks up an existing name under its other case: the same device and inode means the volume folds
// case. Levels without letters or with nothing on disk decide nothing, so for "/Users/123" the
// test falls to "Users" against "users".
bool volumeFoldsCase(const QString& path)
{
    QString current = absoluteNormalised(path);
    for (int level = 0; level < RepositoryResolver::kMaxLevels; ++level) {
        const auto variant = caseVariantOf(lastSegment(current));
        const posix::FileStatus status = variant ? statOrAbsent(current) : posix::FileStatus{};
        if (status.exists()) {
            const posix::FileStatus sibling = statOrAbsent(childOf(parentOf(current), *variant));
            return sibling.exists() && status.device == sibling.device && status.inode == sibling.inode;
        }
        if (current == u'/')
            break;
        current = parentOf(current);
    }
    return true;
}

std::optional<QString> gitdirPointer(const QString& gitFile)
{
    const auto text = readBoundedText(gitFile, RepositoryResolver::kPointerReadLimit);
    if (!text)
        return std::nullopt;
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    const QString firstLine = text->section(lineEnd, 0, 0).trimmed();
    if (!firstLine.startsWith(QLatin1String("gitdir:")))
        return std::nullopt;
    const QString target = firstLine.mid(7).trimmed();
    if (target.isEmpty())
        return std::nullopt;
    // For "/r/w/.git" holding "gitdir: ../.git/worktrees/w" the result is "/r/.git/worktrees/w".
    // The target need not exist.
    return resolvedAgainst(parentOf(absoluteNormalised(gitFile)), target);
}

std::optional<QString> mainCheckoutOf(const QString& gitFile)
{
    const auto gitDirectory = gitdirPointer(gitFile);
    if (!gitDirectory)
        return std::nullopt;
    const auto commonValue = readTrimmed(childOf(*gitDirectory, QStringLiteral("commondir")));
    // A git directory without "commondir", such as a submodule's, is not a linked worktree.
    if (!commonValue)
        return std::nullopt;
    const QString common = resolvedAgainst(*gitDirectory, *commonValue);
    const QString worktrees = parentOf(*gitDirectory);
    // The admin folder has to sit directly in "worktrees" under the common directory it names:
    // "/r/.git/worktrees/w" goes with "/r/.git".
    if (lastSegment(worktrees) != QLatin1String("worktrees") || !isSamePath(parentOf(worktrees), common))
        return std::nullopt;
    const auto backValue = readTrimmed(childOf(*gitDirectory, QStringLiteral("gitdir")));
    // The admin folder must name this same ".git" file in return. Without this, a folder could
    // join another repository merely by pointing at its admin folder.
    if (!backValue || !isSamePath(resolvedAgainst(*gitDirectory, *backValue), gitFile))
        return std::nullopt;
    // A common directory not called ".git", as with a bare repository, has no checkout around it
    // and stands for itself.
    return lastSegment(common) == QLatin1String(".git") ? parentOf(common) : common;
}

std::optional<QString> gitDirectoryOf(const QString& root)
{
    const QString dotGit = childOf(root, QStringLiteral(".git"));
    switch (statOrAbsent(dotGit).type) {
    case EntryType::directory:
        return dotGit;
    case EntryType::file:
        return gitdirPointer(dotGit);
    default:
        break;
    }
    // Reached only without a ".git" file or folder; a ".git" file with an unusable pointer has
    // already ended in none.
    if (statOrAbsent(childOf(root, QStringLiteral("HEAD"))).type == EntryType::file
        && statOrAbsent(childOf(root, QStringLiteral("objects"))).type == EntryType::directory)
        return root;
    return std::nullopt;
}

} // namespace varnel::workspace::repository
