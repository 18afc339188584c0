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

} // namespace
