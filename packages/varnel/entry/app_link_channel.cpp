#include "varnel/entry/app_link_channel.h"

#include <QCoroLocalSocket>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QPointer>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varnel::app {

namespace {

constexpr std::chrono::milliseconds connectPatience{2000};

// The kernel's word on who is at the other end of a connected local socket.
bool peerIsThisUser(const QLocalSocket& socket)
{
    const qintptr fd = socket.socketDescriptor();
    if (fd < 0)
        return false;
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (getsockopt(int(fd), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 || length != sizeof credentials)
        return false;
    return credentials.uid == geteuid();
}

bool ownedByThisUser(const QString& path, bool closedToOthers)
{
    struct stat info {};
    if (lstat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    if (info.st_uid != geteuid())
        return false;
    return !closedToOthers || (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

} // namespace

QString AppLinkChannel::defaultName()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir() && ownedByThisUser(runtime, true))
        return QDir(runtime).filePath(QStringLiteral("varnel-links"));
    return QDir(QDir::tempPath()).filePath(QStringLiteral("varnel-links-%1").arg(geteuid()));
}

AppLinkChannel::~AppLinkChannel()
{
    server_.close();
}

bool AppLinkChannel::listen(const QString& name)
{
    // Qt replaces an existing socket file when it listens with access options, so the name is
    // checked first: an instance that answers keeps it, and a file of someone else is left alone.
    if (QFileInfo::exists(name) || QFileInfo(name).isSymLink()) {
        if (!ownedByThisUser(name, false))
            return false;
        QLocalSocket probe;
        probe.connectToServer(name);
        if (probe.waitForConnected(500)) {
            probe.abort();
            return false;
        }
        QLocalServer::removeServer(name);
    }
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &AppLinkChannel::accept, Qt::UniqueConnection);
    return server_.listen(name);
}

void AppLinkChannel::accept()
{
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        socket->setParent(this);
        if (!peerIsThisUser(*socket)) {
            emit failed(QStringLiteral("an app link from another user was refused"));
            socket->abort();
            socket->deleteLater();
            continue;
        }
        auto received = std::make_shared<int>(0);
        QPointer<QLocalSocket> guarded(socket);
        const auto readLines = [this, guarded, received] {
            if (!guarded)
                return;
            while (guarded->canReadLine()) {
                // The byte array form reads one byte less than it is given: a link of the full
                // length and its newline must both fit, or the sender's longest link is refused.
                QByteArray line = guarded->readLine(maxLinkBytes + 2);
                if (!line.endsWith('\n') || ++*received > maxLinks) {
                    emit failed(QStringLiteral("an app-link sender broke the protocol"));
                    guarded->abort();
                    return;
                }
                line.chop(1);
                const QString address = QString::fromUtf8(line).trimmed();
                if (!address.isEmpty())
                    emit linkArrived(address);
            }
            if (guarded->bytesAvailable() > maxLinkBytes) {
                emit failed(QStringLiteral("an app-link sender broke the protocol"));
                guarded->abort();
            }
        };
        connect(socket, &QLocalSocket::readyRead, this, readLines);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        readLines();
    }
}

QCoro::Task<bool> AppLinkChannel::forward(QStringList links, QString name)
{
    QLocalSocket socket;
    socket.connectToServer(name);
    // A local connect is settled at once when nobody listens; only a busy listener keeps it pending.
    if (socket.state() == QLocalSocket::UnconnectedState)
        co_return false;
    if (socket.state() != QLocalSocket::ConnectedState && !co_await qCoro(socket).waitForConnected(connectPatience))
        co_return false;
    // The listener must be this user's own: a socket put there by someone else would read the links.
    if (!peerIsThisUser(socket)) {
        socket.abort();
        co_return false;
    }
    QByteArray payload;
    for (const QString& link : links.mid(0, maxLinks)) {
        const QByteArray line = link.toUtf8();
        if (line.size() > maxLinkBytes || line.contains('\n'))
            continue;
        payload += line + '\n';
    }
    socket.write(payload);
    while (socket.bytesToWrite() > 0)
        if (!co_await qCoro(socket).waitForBytesWritten(connectPatience))
            co_return false;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        co_await qCoro(socket).waitForDisconnected(connectPatience);
    co_return true;
}

} // namespace varnel::app
