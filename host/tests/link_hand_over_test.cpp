#include "varnel/entry/app_link_channel.h"

#include "base/testing/run_task.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using varnel::app::AppLinkChannel;
using varnel::testing::pumpUntil;

namespace {

// The program started by the desktop for a link while another instance of the user runs.
TEST(LinkHandOver, ASecondStartWithALinkHandsItToTheRunningInstanceAndEndsWithStatusZero)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The running instance, as the program names its channel under that runtime folder.
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    const QString name = AppLinkChannel::defaultName();
    qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(name, QDir(runtime.path()).filePath(QStringLiteral("varnel-links")));
    AppLinkChannel running;
    ASSERT_TRUE(running.listen(name));
    QStringList received;
    QObject::connect(&running, &AppLinkChannel::linkArrived, [&](const QString& link) { received.append(link); });

    const QString link = QStringLiteral("varnel://desktop/auth/email#token=%1&state=%2").arg(QString(43, u't'), QString(43, u's'));
    QProcess second;
    second.setProcessEnvironment(environment);
    second.start(QStringLiteral(VARNEL_PROGRAM), {link});
    ASSERT_TRUE(second.waitForStarted());
    ASSERT_TRUE(pumpUntil([&] { return second.state() == QProcess::NotRunning; }, std::chrono::seconds(30)));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    ASSERT_TRUE(pumpUntil([&] { return !received.isEmpty(); }));
    EXPECT_EQ(received, QStringList{link});
}

// Two instances against one scope are allowed: a start without a link never hands over, and the
// window of its own ends with status 0 on SIGTERM when nothing answers the quit request.
TEST(LinkHandOver, ASecondStartWithoutALinkRunsAWindowOfItsOwn)
{
    QTemporaryDir runtime;
    QTemporaryDir home;
    ASSERT_TRUE(QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.insert(QStringLiteral("HOME"), home.path());
    for (const char* folder : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"})
        environment.insert(QString::fromLatin1(folder), home.filePath(QString::fromLatin1(folder)));
    // Nothing listens there: the sign-in screen stays on its connection error.
    environment.insert(QStringLiteral("VARNEL_API_BASE"), QStringLiteral("http://127.0.0.1:9"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    const QString name = AppLinkChannel::defaultName();
    qunsetenv("XDG_RUNTIME_DIR");
    AppLinkChannel running;
    ASSERT_TRUE(running.listen(name));
    QStringList received;
    QObject::connect(&running, &AppLinkChannel::linkArrived, [&](const QString& link) { received.append(link); });

    QProcess second;
    second.setProcessEnvironment(environment);
    second.start(QStringLiteral(VARNEL_PROGRAM), {home.path()});
    ASSERT_TRUE(second.waitForStarted());
    // A hand-over ends within moments (the test above); this one is still running well after.
    EXPECT_FALSE(pumpUntil([&] { return second.state() == QProcess::NotRunning; }, std::chrono::seconds(5)))
        << second.readAllStandardError().toStdString();
    EXPECT_TRUE(received.isEmpty());
    second.terminate();
    ASSERT_TRUE(pumpUntil([&] { return second.state() == QProcess::NotRunning; }, std::chrono::seconds(30)));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
}

} // namespace
