/*
 * Classifies a path by its own directory entry and, for a regular file, hashes its contents.
 * `probePathState` runs the cheap checks first and reads the file last, so absent paths, links and
 * folders are never opened for reading.
 */
#include "workspace/history/path_state.h"

#include "base/posix_file.h"
#include "workspace/journal/replace_retry.h"
#include "workspace/layout/path_key.h"

#include <ostream>

namespace varnel::workspace {

namespace posix = varnel::posix;

QString PathState::toString() const
{
    switch (kind_) {
    case Kind::absent: return QStringLiteral("PathState.absent");
    case Kind::notRegular: return QStringLiteral("PathState.notRegular");
    case Kind::regular: break;
    }
    // `hash_` can be dereferenced because only the `regular` factory produces this kind, and it
    // always sets a hash.
    return QStringLiteral("PathState(%1)").arg(hash_->encoded());
}

void PrintTo(const PathState& state, std::ostream* out) { *out << state.toString().toStdString(); }

bool exactSpellingExists(const QString& absolutePath, const QString& from)
{
    QString folder = from;
    // Names are compared with the folder listing because a lookup by path would also succeed for
    // another spelling on a volume that folds case. With no segments below `from`, the answer is
    // true.
    for (const QString& segment : relativePathKeyFrom(absolutePath, from).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (!posix::listNames(folder).contains(segment))
            return false;
        folder += QLatin1Char('/') + segment;
    }
    return true;
}

QCoro::Task<PathState> probePathState(QString absolutePath, bool exact, QString exactFrom)
{
    const posix::FileStatus status = posix::statNoFollow(absolutePath);
    if (!status.exists())
        co_return PathState::absent();
    if (status.type != posix::EntryType::file)
        co_return PathState::notRegular();
    if (exact && !exactSpellingExists(absolutePath, exactFrom))
        co_return PathState::absent();
    const QByteArray bytes = co_await readFileWithRetry(absolutePath);
    co_return PathState::regular(core::ContentHash::ofBytes(bytes));
}

} // namespace varnel::workspace
