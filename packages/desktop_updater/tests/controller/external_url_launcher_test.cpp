/*
 * Checks the launcher that hands web addresses to the desktop's opener, using a real child
 * process. The fixture writes a small shell script as the opener, and the process launcher here
 * runs it. The script's log shows which addresses reached it, and the errors show how refused
 * addresses and failed runs are reported.
 */
#include "desktop_updater/controller/external_url_launcher.h"

#include "base/testing/run_task.h"
#include "desktop_updater/macos/macos_update.h"
#include "desktop_updater/testing/failure_text.h"

#include <QCoroProcess>
#include <QProcess>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::desktop_updater;
using desktop_updater::testing::failureOf;
using varnel::testing::runTask;

namespace {

// Real children through QProcess with the test's environment: the application's launcher lives in a
// later layer than this package.
class UrlOpenerProcessLauncher final : public core::ProcessLauncher {
public:
    QCoro::Task<core::RawProcessRunResult> runRaw(core::ProcessLaunchRequest request) override
    {
        QProcess process;
        process.setProgram(request.executable);
        process.setArguments(request.arguments);
        auto running = qCoro(process);
        // False when the program cannot be started at all, which is a StateError here; a program
        // that ran and failed is reported through its exit code.
        const bool started = co_await running.start();
        if (!started)
            throw StateError(process.errorString());
        // A timeout of -1 waits without limit, so the outputs below are read only after the child
        // has ended.
        co_await running.waitForFinished(std::chrono::milliseconds(-1));
        co_return core::RawProcessRunResult{process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
    }
    QCoro::Task<std::shared_ptr<core::LaunchedProcess>> start(core::ProcessLaunchRequest) override
    {
        // Needed only to satisfy the interface; a launcher that came here would fail the test with
        // this text.
        throw StateError(QStringLiteral("not used"));
        co_return {};
    }
    QCoro::Task<std::shared_ptr<core::PtyHandle>> startPty(core::PtyLaunchRequest) override
    {
        throw StateError(QStringLiteral("not used"));
        co_return {};
    }
};

// A stand-in for the desktop's opener: records each argument list and fails for one address.
class ExternalUrlLauncherTest : public ::testing::Test {
protected:
    ExternalUrlLauncherTest()
    {
        QFile script(opener);
        script.open(QIODevice::WriteOnly);
        // Writes the arguments to the log with a bar after each, so two runs with one address each
        // read "a|b|". The failing address gives text on both outputs and exit code 3.
        script.write("#!/bin/sh\nprintf '%s|' \"$@\" >> \"$0.log\"\nif [ \"$1\" = https://fail.example/ ]; then echo out; echo err >&2; exit 3; fi\n");
        // Closed before any run, since Linux refuses to execute a file that is still open for
        // writing.
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString log() const
    {
        // No log file means the opener never ran, and reads as empty text.
        QFile file(opener + QStringLiteral(".log"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Has to stand before opener, whose initial value is a path inside this folder.
    QTemporaryDir temp;
    QString opener = temp.filePath(QStringLiteral("opener"));
    UrlOpenerProcessLauncher processes;
};

} // namespace

TEST_F(ExternalUrlLauncherTest, OpensOnlyWebAddresses)
{
    const ExternalUrlLauncher launch = externalUrlLauncherOn(processes, opener);
    runTask(launch(QStringLiteral("https://example.com/download?x=1")));
    // The scheme is compared without regard to case, and the address is passed on as written.
    runTask(launch(QStringLiteral("HTTP://example.com/")));
    EXPECT_EQ(log(), QStringLiteral("https://example.com/download?x=1|HTTP://example.com/|"));

    for (const char* refused : {"file:///etc/passwd", "varnel://open", "/tmp/x", "javascript:alert(1)"}) {
        SCOPED_TRACE(refused);
        EXPECT_EQ(failureOf([&] { runTask(launch(QString::fromUtf8(refused))); }),
                  QStringLiteral("Invalid argument (url): Only http(s) URLs can be opened.: \"%1\"").arg(QString::fromUtf8(refused)));
    }
    EXPECT_EQ(log(), QStringLiteral("https://example.com/download?x=1|HTTP://example.com/|")) << "nothing ran for a refused address";
}

TEST_F(ExternalUrlLauncherTest, ANonZeroExitIsAProcessErrorWithBothOutputs)
{
    try {
        runTask(defaultExternalUrlLauncher(processes, QStringLiteral("https://fail.example/"), opener));
        FAIL() << "the opener's failure was not reported";
    } catch (const UpdateProcessError& error) {
        EXPECT_EQ(error.executable(), opener);
        EXPECT_EQ(error.arguments(), QStringList{QStringLiteral("https://fail.example/")});
        // The standard output "out\n", a joining newline and the error output "err\n" give this
        // text.
        EXPECT_EQ(error.message(), QStringLiteral("out\n\nerr\n"));
    }
}
