#include "varnel/entry/app_link_channel.h"

#include "host/main_window.h"

#include "base/testing/run_task.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QWindow>
#include <csignal>
#include <gtest/gtest.h>

using varnel::app::AppLinkChannel;
using varnel::testing::pumpUntil;

namespace {

// Whether the process has its own handler for SIGTERM: the program sets it up once its window is
// made, well past the point where a start with a link hands over and ends.
bool catchesTerminate(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1;
    return false;
}

// The running instance's window, wired as the program wires its own, counting its activations.
struct WindowSpy {
    explicit WindowSpy(AppLinkChannel& links)
    {
        window.resize(200, 100);
        varnel::host::bringForwardOnLinks(links, window);
        QObject::connect(&window, &QWindow::activeChanged, [this] { activations += window.isActive(); });
    }
    QWindow window;
    int activations = 0;
};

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
    WindowSpy spy(running);

    const QString link = QStringLiteral("varnel://desktop/auth/email#token=%1&state=%2").arg(QString(43, u't'), QString(43, u's'));
    QProcess second;
    second.setProcessEnvironment(environment);
    second.start(QStringLiteral(VARNEL_PROGRAM), {link});
    ASSERT_TRUE(second.waitForStarted());
    ASSERT_TRUE(pumpUntil([&] { return second.state() == QProcess::NotRunning; }));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    ASSERT_TRUE(pumpUntil([&] { return !received.isEmpty(); }));
    EXPECT_EQ(received, QStringList{link});
    ASSERT_TRUE(pumpUntil([&] { return spy.activations == 1; })) << "the link brings the window forward";
    EXPECT_TRUE(spy.window.isVisible());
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
    WindowSpy spy(running);

    QProcess second;
    second.setProcessEnvironment(environment);
    second.start(QStringLiteral(VARNEL_PROGRAM), {home.path()});
    ASSERT_TRUE(second.waitForStarted());
    // A hand-over ends before the program takes its quit signals; this one gets there and runs on.
    ASSERT_TRUE(pumpUntil([&] { return second.state() == QProcess::NotRunning || catchesTerminate(second.processId()); }))
        << second.readAllStandardError().toStdString();
    ASSERT_EQ(second.state(), QProcess::Running) << second.readAllStandardError().toStdString();
    EXPECT_TRUE(received.isEmpty());
    EXPECT_EQ(spy.activations, 0);
    EXPECT_FALSE(spy.window.isVisible()) << "the running window is left as it was";
    second.terminate();
    ASSERT_TRUE(pumpUntil([&] { return second.state() == QProcess::NotRunning; }));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
}

} // namespace
