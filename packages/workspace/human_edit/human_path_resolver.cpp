/*
 * Turns a workspace-relative path into an absolute target plus its real path, or into the refusal
 * of the first rule it breaks. `resolve` starts with checks on the text alone, from the blank path
 * to the `.varnel` rule, and only then asks the file system where the target and the root really
 * lie. The final containment test compares those two real paths, so a root that is itself reached
 * through a link still matches its own entries.
 */
#include "workspace/human_edit/human_path_resolver.h"

#include "base/posix_file.h"

#include <QDir>

namespace varnel::workspace {

namespace posix = varnel::posix;
using core::HumanWriteRefusal;

namespace {

HumanPathRefusal refusal(HumanWriteRefusal kind, const char* message)
{
    return {kind, QString::fromUtf8(message)};
}

// The folder's path with a trailing separator ("/" stays "/").
QString withSeparator(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

bool isStrictlyInside(const QString& path, const QString& root)
{
    // The separator keeps siblings apart: for root `/work` the prefix is `/work/`, so `/work2/a`
    // is outside, and so is `/work` itself.
    const QString prefix = withSeparator(root);
    return path.size() > prefix.size() && path.startsWith(prefix);
}

// The real path of `target`: the entry itself when something other than a folder is there (links
// followed), else the nearest existing ancestor folder with the walked-over segments appended.
std::optional<QString> realPathOf(const QString& target)
{
    // The loop below stops only at folders, so an existing file has to be handled here; otherwise
    // a link to a file would keep its own name under its parent's real path.
    if (const auto status = posix::statFollow(target); status.exists() && status.type != posix::EntryType::directory)
        return posix::realPath(target);
    QString folder = target;
    QStringList walked;
    // With only `/w/a` existing, `/w/a/b/c.txt` walks up two steps, collects `b` and `c.txt`, and
    // gives the real path of `/w/a` followed by `/b/c.txt`.
    while (posix::statFollow(folder).type != posix::EntryType::directory) {
        const qsizetype slash = folder.lastIndexOf(QLatin1Char('/'));
        // Nothing is left to strip here; without this exit the loop would stay at `/` forever.
        if (slash < 0 || folder == QStringLiteral("/"))
            return std::nullopt;
        walked.prepend(folder.mid(slash + 1));
        folder = slash == 0 ? QStringLiteral("/") : folder.left(slash);
    }
    QString real = posix::realPath(folder);
    for (const QString& segment : walked)
        real = withSeparator(real) + segment;
    return real;
}

} // namespace

QString ResolvedHumanPath::realRelative() const
{
    const QString prefix = withSeparator(realRoot);
    return realPath.startsWith(prefix) ? realPath.mid(prefix.size()) : realPath;
}

HumanPathResolver::HumanPathResolver(const QString& root) : root_(QDir::cleanPath(QDir(root).absolutePath())) {}

QString HumanPathResolver::realRoot() const
{
    if (posix::statFollow(root_).type != posix::EntryType::directory)
        return root_;
    return posix::realPath(root_);
}

QStringList HumanPathResolver::normalizedSegments(const QString& path)
{
    QStringList out;
    for (const QString& segment : path.split(QLatin1Char('/'))) {
        if (segment.isEmpty() || segment == QStringLiteral("."))
            continue;
        // `a/./b/../c` gives `a`, `c`, while `a/../../b` gives `..`, `b`: a `..` with nothing to
        // cancel is kept, and a later one must not cancel it.
        if (segment == QStringLiteral("..") && !out.isEmpty() && out.last() != QStringLiteral(".."))
            out.removeLast();
        else
            out.append(segment);
    }
    return out;
}

std::optional<HumanPathRefusal> HumanPathResolver::varnelRefusal(const QStringList& segments)
{
    if (segments.isEmpty() || segments.first().compare(QStringLiteral(".varnel"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    // Unlike the first segment, `editor` is compared with its case, so `.varnel/Editor` is
    // refused.
    if (segments.size() >= 2 && segments.at(1) == QStringLiteral("editor"))
        return std::nullopt;
    return refusal(HumanWriteRefusal::varnelDirectory, ".varnel/ 안에는 쓸 수 없습니다 (.varnel/editor/ 제외)");
}

std::variant<ResolvedHumanPath, HumanPathRefusal> HumanPathResolver::resolve(const QString& path) const
{
    if (path.trimmed().isEmpty())
        return refusal(HumanWriteRefusal::invalidPath, "빈 경로입니다");
    if (path.startsWith(QLatin1Char('/')))
        return refusal(HumanWriteRefusal::invalidPath, "워크스페이스 상대 경로여야 합니다");
    const QStringList segments = normalizedSegments(path);
    // Tested after normalisation, so `a/../b` passes as `b` and only a path that climbs above the
    // root is refused.
    if (segments.contains(QStringLiteral("..")))
        return refusal(HumanWriteRefusal::invalidPath, "경로에 `..` 를 쓸 수 없습니다");
    if (auto refused = varnelRefusal(segments))
        return *refused;

    ResolvedHumanPath resolved;
    resolved.relative = segments.join(QLatin1Char('/'));
    // `.` or `src/..` leaves no segments and the target becomes the root; the strict containment
    // test below then refuses it, which keeps `relative` non-empty in a result.
    resolved.target = resolved.relative.isEmpty() ? root_ : withSeparator(root_) + resolved.relative;
    const std::optional<QString> real = realPathOf(resolved.target);
    if (!real)
        return refusal(HumanWriteRefusal::ioFailure, "경로를 해석할 수 없습니다");
    resolved.realPath = *real;
    resolved.realRoot = realRoot();
    if (!isStrictlyInside(resolved.realPath, resolved.realRoot))
        return refusal(HumanWriteRefusal::outsideWorkspace, "워크스페이스 밖을 가리킵니다");
    return resolved;
}

QString joinWorkspacePath(const QString& folder, const QString& name)
{
    return folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
}

} // namespace varnel::workspace
