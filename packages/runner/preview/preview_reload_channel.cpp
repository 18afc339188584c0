/*
 * Signals a running preview tool through the process id it leaves in a pid file. forRun picks a
 * fresh file name in the private folder, arguments passes that name to the tool, and
 * bindToSessionOf records the child's terminal session. Until that last step has succeeded, send
 * refuses every request. The system calls sit behind three replaceable functions, with the ones in
 * the anonymous namespace as defaults.
 */
#include "runner/preview/preview_reload_channel.h"

#include "base/failures.h"
#include "base/iso_time.h"
#include "base/posix_file.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QtEndian>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <stdlib.h>
#include <unistd.h>

namespace varnel::runner {

namespace {

bool sendSignal(qint64 pid, int signal)
{
    return ::kill(pid_t(pid), signal) == 0;
}

std::optional<QString> readNoFollow(const QString& path)
{
    // O_NOFOLLOW makes the open fail when the file itself is a link, and O_NONBLOCK keeps it from
    // hanging on a named pipe without a writer. O_CLOEXEC keeps the descriptor out of programs
    // this process starts.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    // A read error becomes "no text", which send treats like a missing file.
    try {
        return QString::fromUtf8(varnel::posix::readAllAndClose(fd, path));
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<qint64> sessionIdOf(qint64 pid)
{
    const pid_t session = ::getsid(pid_t(pid));
    return session < 0 ? std::nullopt : std::optional<qint64>(session);
}

quint32 hashOf(const QString& runId)
{
    const QByteArray digest = QCryptographicHash::hash(runId.toUtf8(), QCryptographicHash::Sha256);
    // Takes the first four digest bytes as one number, the first byte highest: 01 02 03 04 gives
    // 16909060.
    return qFromBigEndian<quint32>(digest.constData());
}

qint64 uniqueMicros()
{
    // Two channels made within one microsecond still get different names.
    static std::mutex mutex;
    static qint64 last = 0;
    std::lock_guard lock(mutex);
    // Takes the clock or one more than the last value, whichever is larger, so results keep rising
    // even if the clock stands still or is set back. With last at 1000 and the clock at 1000, the
    // result is 1001.
    last = std::max(last + 1, varnel::epochMicros(varnel::nowTimestamp()));
    return last;
}

} // namespace

PreviewReloadChannel::PreviewReloadChannel(QString pidFile, Kill kill, ReadFile readFile, SessionOf sessionOf)
    : pidFile_(std::move(pidFile)), kill_(kill ? std::move(kill) : Kill(&sendSignal)),
      readFile_(readFile ? std::move(readFile) : ReadFile(&readNoFollow)),
      sessionOf_(sessionOf ? std::move(sessionOf) : SessionOf(&sessionIdOf))
{
}

QString PreviewReloadChannel::privateFolder()
{
    // The static runs mkdtemp once per process and keeps the outcome, including the empty string
    // of a failure, which forRun turns into an exception.
    static const QString folder = [] {
        // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
        // byte array, and the final name is read back from it.
        QByteArray pattern = QFile::encodeName(QDir(QDir::tempPath()).filePath(QStringLiteral("varnel-preview-XXXXXX")));
        // mkdtemp makes the folder with mode 0700, under a name no one could have taken before.
        if (!::mkdtemp(pattern.data()))
            return QString();
        return QFile::decodeName(pattern);
    }();
    return folder;
}

std::shared_ptr<PreviewReloadChannel> PreviewReloadChannel::forRun(const QString& runId)
{
    const QString folder = privateFolder();
    if (folder.isEmpty())
        throw varnel::StateError(QStringLiteral("Cannot make the private folder for preview pid files"));
    const QString name = QStringLiteral("varnel-preview-%1-%2-%3.pid")
                             .arg(QCoreApplication::applicationPid())
                             .arg(uniqueMicros())
                             .arg(hashOf(runId));
    return std::make_shared<PreviewReloadChannel>(QDir(folder).filePath(name));
}

QList<QString> PreviewReloadChannel::arguments() const
{
    return {QStringLiteral("--pid-file"), pidFile_};
}

void PreviewReloadChannel::bindToSessionOf(qint64 childPid)
{
    session_ = sessionOf_(childPid);
}

bool PreviewReloadChannel::send(FlutterReloadKind kind) const
{
    const QString text = readFile_(pidFile_).value_or(QString()).trimmed();
    bool ok = false;
    const qint64 pid = text.toLongLong(&ok);
    // For kill, 0 and negative numbers mean process groups or all reachable processes, and 1 is
    // the init process, so they are refused. An unset session_ must be ruled out before the
    // comparison, because two empty optionals compare equal and an unknown process would pass.
    if (!ok || pid <= 1 || !session_ || sessionOf_(pid) != session_)
        return false;
    return kill_(pid, kind == FlutterReloadKind::restart ? SIGUSR2 : SIGUSR1);
}

} // namespace varnel::runner
