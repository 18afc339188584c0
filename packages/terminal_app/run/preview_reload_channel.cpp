/*
 * Names a pid file for each run, offers it as a command-line argument, and later signals the
 * process whose number stands in it. The file is read again at each send, so the channel can be
 * made before the process exists.
 */
#include "terminal_app/run/preview_reload_channel.h"

#include "base/iso_time.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <signal.h>

namespace varnel::terminal_app {

std::shared_ptr<PreviewReloadChannel> PreviewReloadChannel::forRun(const QString& runId)
{
    // Twelve hex digits of the hash stand for the run id, whose colons and slashes do not belong
    // in a file name.
    const QByteArray hash = QCryptographicHash::hash(runId.toUtf8(), QCryptographicHash::Sha256).toHex().left(12);
    const QString name = QStringLiteral("varnel-preview-%1-%2-%3.pid")
                             .arg(QCoreApplication::applicationPid())
                             .arg(varnel::epochMicros(varnel::nowTimestamp()))
                             .arg(QString::fromLatin1(hash));
    return std::make_shared<PreviewReloadChannel>(QDir(QDir::tempPath()).filePath(name));
}

QList<QString> PreviewReloadChannel::arguments() const
{
    return {QStringLiteral("--pid-file"), pidFile_};
}

QCoro::Task<bool> PreviewReloadChannel::send(FlutterReloadKind kind)
{
    QFile file(pidFile_);
    if (!file.open(QIODevice::ReadOnly))
        co_return false;
    bool ok = false;
    const qint64 pid = QString::fromUtf8(file.read(64)).trimmed().toLongLong(&ok);
    // kill() treats 0 and negative numbers as process groups or many processes, and 1 is the init
    // process. "4312\n" is trimmed and passes as 4312.
    if (!ok || pid <= 1)
        co_return false;
    co_return ::kill(pid_t(pid), kind == FlutterReloadKind::restart ? SIGUSR2 : SIGUSR1) == 0;
}

} // namespace varnel::terminal_app
