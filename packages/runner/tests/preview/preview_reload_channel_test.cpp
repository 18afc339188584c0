/*
 * Checks how a reload request becomes a signal to a running Flutter process. The channel reads a
 * pid from a file, compares that process's session with the one it was bound to, and then sends.
 * The first tests replace the reading, the session lookup and the sending with lambdas, so no real
 * process is signalled; the later ones use forRun() and the real file system. Binding has to come
 * before sending.
 */
#include "runner/preview/preview_reload_channel.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryFile>
#include <QFileInfo>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace varnel::runner;

namespace {

// A channel over a pid file text the test gives; every process in session 7 but 99.
struct RecordedChannel {
    // The sender lambda holds a pointer to this object, so it must live as long as the channel
    // made from it.
    QList<std::pair<qint64, int>> sent;
    std::shared_ptr<PreviewReloadChannel> make(std::optional<QString> text)
    {
        auto channel = std::make_shared<PreviewReloadChannel>(
            QStringLiteral("/nowhere/x.pid"),
            [this](qint64 pid, int signal) {
                sent.append({pid, signal});
                return true;
            },
            [text](const QString&) { return text; },
            [](qint64 pid) { return std::optional<qint64>(pid == 99 ? 8 : 7); });
        // The lookup gives session 7 for 4000, which becomes the run's session. Pid 99 is in
        // session 8 and so counts as foreign.
        channel->bindToSessionOf(4000);
        return channel;
    }
};

} // namespace

TEST(PreviewReloadChannel, SignalsOnlyAProcessOfTheRunsSessionNamedByAPidAboveOne)
{
    struct Case {
        std::optional<QString> text;
        FlutterReloadKind kind;
        bool sent;
        int signal;
    };
    // A reload maps to SIGUSR1 and a restart to SIGUSR2, with white space around the number
    // ignored. Pids 0 and 1 are refused although the lookup puts them in session 7: to kill(), 0
    // means the caller's whole process group, and 1 is the init process.
    const QList<Case> cases = {
        {QStringLiteral(" 4242\n"), FlutterReloadKind::restart, true, SIGUSR2},
        {QStringLiteral("4242"), FlutterReloadKind::reload, true, SIGUSR1},
        {QStringLiteral("99\n"), FlutterReloadKind::reload, false, 0},
        {QStringLiteral("1\n"), FlutterReloadKind::reload, false, 0},
        {QStringLiteral("0"), FlutterReloadKind::reload, false, 0},
        {QStringLiteral("abc"), FlutterReloadKind::restart, false, 0},
        {QString(), FlutterReloadKind::restart, false, 0},
        {std::nullopt, FlutterReloadKind::restart, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.value_or(QStringLiteral("<no file>")).toStdString());
        RecordedChannel recorded;
        EXPECT_EQ(recorded.make(c.text)->send(c.kind), c.sent);
        if (c.sent)
            EXPECT_EQ(recorded.sent, (QList<std::pair<qint64, int>>{{4242, c.signal}}));
        else
            EXPECT_TRUE(recorded.sent.isEmpty());
    }
}

TEST(PreviewReloadChannel, AnUnboundChannelSignalsNothing)
{
    bool sent = false;
    // The file text and the session lookup would both be acceptable here, so the missing
    // bindToSessionOf() is what stops the signal.
    PreviewReloadChannel channel(
        QStringLiteral("/nowhere/x.pid"), [&](qint64, int) { return sent = true; }, [](const QString&) { return QStringLiteral("4242"); },
        [](qint64) { return std::optional<qint64>(7); });
    EXPECT_FALSE(channel.send(FlutterReloadKind::reload));
    EXPECT_FALSE(sent);
}

TEST(PreviewReloadChannel, PidFilesAreUniqueAndLieInAPrivateFolderBelowTheTemporaryFolder)
{
    // The same run id is used twice, so the difference between the names cannot come from the id's
    // hash.
    const QString runId = QStringLiteral("preview:flutterApp:/w/app");
    const auto first = PreviewReloadChannel::forRun(runId);
    const auto second = PreviewReloadChannel::forRun(runId);
    EXPECT_NE(first->pidFile(), second->pidFile());
    const QFileInfo file(first->pidFile());
    EXPECT_TRUE(file.fileName().startsWith(QStringLiteral("varnel-preview-%1-").arg(QCoreApplication::applicationPid())));
    // The first 32 bits of the run id's SHA-256, in decimal.
    EXPECT_TRUE(file.fileName().endsWith(QStringLiteral("-3085962240.pid"))) << file.fileName().toStdString();
    EXPECT_TRUE(file.absolutePath().startsWith(QDir::tempPath() + u'/'));
    EXPECT_EQ(first->arguments(), (QList<QString>{QStringLiteral("--pid-file"), first->pidFile()}));

    struct stat folder {};
    // lstat() looks at the entry itself, so a link to a folder would fail the S_ISDIR check below.
    ASSERT_EQ(::lstat(QFile::encodeName(file.absolutePath()).constData(), &folder), 0);
    EXPECT_TRUE(S_ISDIR(folder.st_mode));
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    EXPECT_EQ(folder.st_uid, ::getuid());
}

TEST(PreviewReloadChannel, DoesNotFollowALinkPlantedAsThePidFile)
{
    const auto channel = PreviewReloadChannel::forRun(QStringLiteral("preview:linked"));
    QTemporaryFile target;
    ASSERT_TRUE(target.open());
    // The target names this very process, and the channel is bound to its session, so the content
    // would pass the checks if the link were followed. The flush matters because the channel would
    // read the file through its path.
    target.write(QByteArray::number(qint64(::getpid())));
    target.flush();
    ASSERT_TRUE(QFile::link(target.fileName(), channel->pidFile()));
    channel->bindToSessionOf(::getpid());
    EXPECT_FALSE(channel->send(FlutterReloadKind::reload));
    QFile::remove(channel->pidFile());
}
