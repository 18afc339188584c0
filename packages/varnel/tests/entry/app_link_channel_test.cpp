#include "varnel/entry/app_link_channel.h"

#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"

#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <cstring>
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace varnel::app {
namespace {

using varnel::testing::pumpUntil;
using varnel::testing::runTask;

class AppLinkChannelTest : public varnel::testing::WorkspaceTest {
protected:
    QString name = workspace.path("links");
};

TEST_F(AppLinkChannelTest, ALaterStartHandsItsLinksToTheRunningOneInOrder)
{
    AppLinkChannel running;
    ASSERT_TRUE(running.listen(name));
    QStringList received;
    QObject::connect(&running, &AppLinkChannel::linkArrived, [&](const QString& link) { received.append(link); });

    const QString link = QStringLiteral("varnel://desktop/auth/email#token=%1&state=%2").arg(QString(43, u'a'), QString(43, u'b'));
    EXPECT_TRUE(runTask(AppLinkChannel::forward({link, QStringLiteral("varnel://second")}, name)));
    ASSERT_TRUE(pumpUntil([&] { return received.size() == 2; }));
    EXPECT_EQ(received, (QStringList{link, QStringLiteral("varnel://second")}));
    // Only the user may reach the socket.
    EXPECT_EQ(QFileInfo(running.fullServerName()).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
}

TEST_F(AppLinkChannelTest, WithoutARunningInstanceNothingIsForwardedAndALeftoverSocketIsTakenOver)
{
    EXPECT_FALSE(runTask(AppLinkChannel::forward({QStringLiteral("varnel://x")}, name)));

    // A socket file of an instance that ended without removing it.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(name);
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    ASSERT_TRUE(QFileInfo::exists(name));
    EXPECT_FALSE(runTask(AppLinkChannel::forward({QStringLiteral("varnel://x")}, name)));

    AppLinkChannel next;
    EXPECT_TRUE(next.listen(name));
}

TEST_F(AppLinkChannelTest, ASecondListenerOnTheSameNameIsRefusedWhileTheFirstAnswers)
{
    AppLinkChannel first;
    ASSERT_TRUE(first.listen(name));
    AppLinkChannel second;
    EXPECT_FALSE(second.listen(name));
    // The first still receives.
    QStringList received;
    QObject::connect(&first, &AppLinkChannel::linkArrived, [&](const QString& link) { received.append(link); });
    EXPECT_TRUE(runTask(AppLinkChannel::forward({QStringLiteral("varnel://still")}, name)));
    ASSERT_TRUE(pumpUntil([&] { return !received.isEmpty(); }));
}

TEST_F(AppLinkChannelTest, ASenderThatBreaksTheProtocolIsCutOffAndReported)
{
    AppLinkChannel running;
    ASSERT_TRUE(running.listen(name));
    QStringList received, failures;
    QObject::connect(&running, &AppLinkChannel::linkArrived, [&](const QString& link) { received.append(link); });
    QObject::connect(&running, &AppLinkChannel::failed, [&](const QString& message) { failures.append(message); });

    QLocalSocket sender;
    sender.connectToServer(name);
    ASSERT_TRUE(sender.waitForConnected(2000));
    sender.write("varnel://fine\n" + QByteArray(AppLinkChannel::maxLinkBytes + 10, 'x'));
    sender.flush();
    ASSERT_TRUE(pumpUntil([&] { return !failures.isEmpty(); }));
    EXPECT_EQ(received, QStringList{QStringLiteral("varnel://fine")});
    ASSERT_TRUE(pumpUntil([&] { return sender.state() == QLocalSocket::UnconnectedState; }));
}

// The sender and the receiver hold one limit: what the one sends, the other takes.
TEST_F(AppLinkChannelTest, ALinkOfTheFullLengthArrivesAndALongerOneIsNotSent)
{
    AppLinkChannel running;
    ASSERT_TRUE(running.listen(name));
    QStringList received, failures;
    QObject::connect(&running, &AppLinkChannel::linkArrived, [&](const QString& link) { received.append(link); });
    QObject::connect(&running, &AppLinkChannel::failed, [&](const QString& message) { failures.append(message); });

    const QString prefix = QStringLiteral("varnel://desktop/auth/email#token=");
    const QString longest = prefix + QString(AppLinkChannel::maxLinkBytes - prefix.size(), u't');
    const QString tooLong = longest + u't';
    ASSERT_EQ(longest.toUtf8().size(), AppLinkChannel::maxLinkBytes);
    EXPECT_TRUE(runTask(AppLinkChannel::forward({longest, tooLong, QStringLiteral("varnel://after")}, name)));
    ASSERT_TRUE(pumpUntil([&] { return received.size() == 2 || !failures.isEmpty(); }));
    EXPECT_EQ(received, (QStringList{longest, QStringLiteral("varnel://after")}));
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
}

// The receiver holds the sender's limit to the byte, also for a sender other than `forward`.
TEST_F(AppLinkChannelTest, TheReceiverTakesALineOfTheLimitAndRefusesOneByteMore)
{
    for (const qsizetype length : {AppLinkChannel::maxLinkBytes, AppLinkChannel::maxLinkBytes + 1}) {
        SCOPED_TRACE(length);
        AppLinkChannel running;
        ASSERT_TRUE(running.listen(name));
        QStringList received, failures;
        QObject::connect(&running, &AppLinkChannel::linkArrived, [&](const QString& link) { received.append(link); });
        QObject::connect(&running, &AppLinkChannel::failed, [&](const QString& message) { failures.append(message); });
        const QByteArray link = "varnel://" + QByteArray(length - 9, 'l');
        QLocalSocket sender;
        sender.connectToServer(name);
        ASSERT_TRUE(sender.waitForConnected(2000));
        sender.write(link + "\nvarnel://after\n");
        sender.flush();
        ASSERT_TRUE(pumpUntil([&] { return received.size() == 2 || !failures.isEmpty(); }));
        if (length <= AppLinkChannel::maxLinkBytes) {
            EXPECT_EQ(received, (QStringList{QString::fromLatin1(link), QStringLiteral("varnel://after")}));
        } else {
            EXPECT_TRUE(received.isEmpty());
            EXPECT_TRUE(pumpUntil([&] { return sender.state() == QLocalSocket::UnconnectedState; }));
        }
    }
}

TEST(AppLinkChannelName, IsTheUsersOwn)
{
    const QString name = AppLinkChannel::defaultName();
    EXPECT_TRUE(name.endsWith(QStringLiteral("/varnel-links")) || name.endsWith(QStringLiteral("/varnel-links-%1").arg(geteuid())))
        << name.toStdString();
}

} // namespace
} // namespace varnel::app
