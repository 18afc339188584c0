/*
 * Fixes the real root at construction, then judges each path text in stages: make it absolute,
 * resolve the links of its existing ancestors, test that it lies inside the root, normalise the
 * relative part, and ask the policy. The first stage that refuses decides which rejection the
 * caller gets, so the order of the stages is visible to agents.
 */
#include "workspace/gate/gate_path_resolver.h"

#include "base/failures.h"
#include "base/posix_file.h"

#include <QDir>

namespace varnel::workspace {

namespace posix = varnel::posix;
using core::FileEditRejected;
using core::FileEditRejection;

namespace {

QString realRootOf(const QString& root)
{
    const QString normalised = QDir::cleanPath(QDir(root).absolutePath());
    try {
        return posix::realPath(normalised);
    } catch (const varnel::FileSystemError&) {
        return normalised;
    }
}

QString parentOf(const QString& path)
{
    // A slash at index 0 gives "/", so the parent of "/" is "/" itself; the climb in realPathOf
    // needs that fixed point to end.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

QString lastNameOf(const QString& path) { return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1); }

} // namespace

GatePathResolver::GatePathResolver(const QString& workspaceRoot, PathKeyNormalizer normalizer)
    : realRoot_(realRootOf(workspaceRoot)), policy_(realRoot_), normalizer_(normalizer)
{
}

QString GatePathResolver::realPathOf(const QString& absolutePath)
{
    QStringList trailing{lastNameOf(absolutePath)};
    QString folder = parentOf(absolutePath);
    // Climbs to the deepest existing folder and keeps the names passed on the way. For
    // /w/link/a/b.txt where only /w/link exists, trailing becomes a, b.txt; if the link leads to
    // /r, the result is /r/a/b.txt.
    while (!posix::statFollow(folder).exists()) {
        if (parentOf(folder) == folder)
            break;
        trailing.prepend(lastNameOf(folder));
        folder = parentOf(folder);
    }
    try {
        folder = posix::realPath(folder);
    } catch (const varnel::FileSystemError&) {
    }
    return QDir::cleanPath(folder + QLatin1Char('/') + trailing.join(QLatin1Char('/')));
}

std::variant<GatePath, FileEditRejected> GatePathResolver::resolveStructurally(const QString& input) const
{
    QString path = toRelativePathKey(input);
    if (!path.startsWith(QLatin1Char('/')))
        path = realRoot_ + QLatin1Char('/') + path;
    const QString real = realPathOf(QDir::cleanPath(path));

    if (!liesStrictlyInside(real, realRoot_)) {
        if (policy_.isWritable(real))
            return FileEditRejected{FileEditRejection::outsideWorkspace,
                                    input + QStringLiteral(" 은 워크스페이스 밖이다 — 허용 술어는 통과시켰으나 히스토리에 담을 상대 경로가 없다(write_exceptions 기록 표현은 #37)"),
                                    input};
        return FileEditRejected{FileEditRejection::pathNotWritable, input + QStringLiteral(" 은 워크스페이스 밖이라 쓸 수 없다"), input};
    }

    // With root /w, /w/a.txt is cut at 3 and gives a.txt; the root "/" already ends in the
    // separator.
    const QString relative = real.mid(realRoot_.endsWith(QLatin1Char('/')) ? realRoot_.size() : realRoot_.size() + 1);
    if (const auto reason = normalizer_.invalidReasonOf(relative))
        return FileEditRejected{FileEditRejection::pathNotWritable, input + QStringLiteral(" — ") + *reason, input};
    const QString key = normalizer_.normalize(relative);
    // Tested on the key, so spellings the normalizer maps to .varnel are refused too.
    if (key.section(QLatin1Char('/'), 0, 0) == QLatin1String(".varnel"))
        return FileEditRejected{FileEditRejection::varnelInternalPath,
                                relative + QStringLiteral(" — <workspace>/.varnel/** 로의 에이전트 쓰기는 항상 거부한다 (DD-09)"), relative};
    if (!policy_.isWritable(real))
        return FileEditRejected{FileEditRejection::pathNotWritable, relative + QStringLiteral(" — 허용 경로 술어가 거부했다"), relative};
    return GatePath{real, relative, key};
}

} // namespace varnel::workspace
