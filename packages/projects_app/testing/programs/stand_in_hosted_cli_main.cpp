// The stand-in for the hosted-git client `gh` and the cloud client `aws`: see
// projects_app/testing/hosted_git_world.h. It answers only through the world of the test that runs
// it: it reads the world's port from "$HOME/.varnel-hosted-cli-port" (the launcher passes HOME and
// none of the test's own variables), reads its standard input to the end, sends its name, arguments
// and input as one JSON line, and replays the world's answer line: a delay, the output bytes, the
// diagnostics bytes, then the exit status, or a wait until it is killed.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QThread>
#include <cstdio>
#include <unistd.h>

namespace {

int refuse(const char* why)
{
    std::fprintf(stderr, "stand-in: %s\n", why);
    return 70;
}

QByteArray readAllInput()
{
    QByteArray input;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0)
            return input;
        input.append(buffer, got);
    }
}

void writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (wrote <= 0)
            return;
        done += wrote;
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QFile portFile(QDir::home().filePath(QStringLiteral(".varnel-hosted-cli-port")));
    if (!portFile.open(QIODevice::ReadOnly))
        return refuse("no world is listening");
    const quint16 port = quint16(portFile.readAll().trimmed().toUInt());

    QJsonArray arguments;
    for (const QString& argument : application.arguments().mid(1))
        arguments.append(argument);
    QJsonObject call;
    call.insert(QStringLiteral("program"), QFileInfo(QString::fromLocal8Bit(argv[0])).fileName());
    call.insert(QStringLiteral("arguments"), arguments);
    call.insert(QStringLiteral("input"), QString::fromLatin1(readAllInput().toBase64()));

    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!socket.waitForConnected(30000))
        return refuse("the world does not answer");
    socket.write(QJsonDocument(call).toJson(QJsonDocument::Compact) + '\n');
    socket.flush();
    QByteArray line;
    while (!line.endsWith('\n')) {
        if (!socket.waitForReadyRead(-1) && socket.state() != QAbstractSocket::ConnectedState && !socket.bytesAvailable())
            return refuse("the world went away");
        line += socket.readAll();
    }
    const QJsonObject answer = QJsonDocument::fromJson(line).object();
    QThread::msleep(ulong(answer.value(QStringLiteral("delayMs")).toInt()));
    writeAll(STDOUT_FILENO, QByteArray::fromBase64(answer.value(QStringLiteral("stdout")).toString().toLatin1()));
    writeAll(STDERR_FILENO, QByteArray::fromBase64(answer.value(QStringLiteral("stderr")).toString().toLatin1()));
    if (answer.value(QStringLiteral("untilKilled")).toBool()) {
        for (;;)
            ::pause();
    }
    return answer.value(QStringLiteral("exitCode")).toInt();
}
