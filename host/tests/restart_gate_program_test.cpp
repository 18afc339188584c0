#include "desktop_updater/linux/install_transaction_store.h"

#include "base/testing/run_task.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

using varnel::desktop_updater::InstallTransactionStore;
using varnel::testing::pumpUntil;

namespace {

// The program started while an install helper still holds its transaction's lock, past the wait.
TEST(RestartGateProgram, AStartDuringAnInstallEndsWithStatus78BeforeAnyWindow)
{
    QTemporaryDir state;
    const InstallTransactionStore store(QDir(state.path()).filePath(QStringLiteral("varnel/update-transactions")));
    ASSERT_TRUE(QDir().mkpath(store.folder()));
    const int lock = ::open(QFile::encodeName(store.lockPath(QStringLiteral("working"))).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_STATE_HOME"), state.path());
    environment.insert(QStringLiteral("VARNEL_RESTART_GATE_WAIT_MS"), QStringLiteral("300"));
    // A start that got as far as its application object would abort on this platform: the status
    // below can only come from a start that never made one, and so never showed a window.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-such-platform"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(VARNEL_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted());
    ASSERT_TRUE(pumpUntil([&] { return program.state() == QProcess::NotRunning; }));
    ::close(lock);
    const QByteArray errors = program.readAllStandardError();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << errors.toStdString();
    EXPECT_EQ(program.exitCode(), 78) << errors.toStdString();
    EXPECT_EQ(errors, QByteArray("varnel: an update is still being installed\n"));
}

} // namespace
