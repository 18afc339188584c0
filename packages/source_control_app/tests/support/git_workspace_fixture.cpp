/*
 * Builds real repositories in a temporary folder and wraps the launcher so that requests can be
 * inspected. Git runs in two ways here: the service under test goes through the recording
 * launcher, while the fixture's own git() uses QProcess and so leaves no trace in the recorded
 * requests. The repository helpers build on git() and write(), and need the repository to exist
 * before files are committed or a remote is added.
 */
#include "source_control_app/tests/support/git_workspace_fixture.h"

#include "base/posix_file.h"
#include "toolchain/launcher/toolchain_process_launcher.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

namespace varnel::source_control_app::testing {

// The request is recorded before the inner launcher runs, so it is there even when the run fails
// or is still in progress.
QCoro::Task<core::RawProcessRunResult> RecordingLauncher::runRaw(core::ProcessLaunchRequest request)
{
    requests.append(request);
    core::RawProcessRunResult result;
    result = co_await inner_->runRaw(request);
    co_return result;
}

QCoro::Task<std::shared_ptr<core::LaunchedProcess>> RecordingLauncher::start(core::ProcessLaunchRequest request)
{
    requests.append(request);
    std::shared_ptr<core::LaunchedProcess> process;
    process = co_await inner_->start(request);
    co_return process;
}

// Passed on without being recorded, as `requests` holds only process launch requests.
QCoro::Task<std::shared_ptr<core::PtyHandle>> RecordingLauncher::startPty(core::PtyLaunchRequest request)
{
    std::shared_ptr<core::PtyHandle> handle;
    handle = co_await inner_->startPty(request);
    co_return handle;
}

GitWorkspaceFixture::GitWorkspaceFixture()
{
    QDir(dir_.path()).mkpath(QStringLiteral("home"));
    toolchain::ToolchainProcessLauncher::Options options;
    core::EnvironmentMap host;
    // A fixed search path: the service's git has to be in one of these two folders, whatever PATH
    // the test was started with.
    host.set(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
    host.set(QStringLiteral("HOME"), path(QStringLiteral("home")));
    options.hostEnvironment = host;
    realLauncher = std::make_shared<toolchain::ToolchainProcessLauncher>(options);
    launcher = std::make_shared<RecordingLauncher>(realLauncher);
}

QString GitWorkspaceFixture::git(const QStringList& arguments, const QString& folder) const
{
    QProcess process;
    process.setWorkingDirectory(folder.isEmpty() ? repo() : folder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), path(QStringLiteral("home")));
    environment.insert(QStringLiteral("GIT_CONFIG_NOSYSTEM"), QStringLiteral("1"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral("git"), arguments);
    process.waitForFinished();
    // A failed command marks the test as failed but does not stop it, so the caller still gets
    // whatever output there was.
    EXPECT_EQ(process.exitCode(), 0) << arguments.join(QLatin1Char(' ')).toStdString() << ": "
                                     << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

void GitWorkspaceFixture::initRepository(const QString& folder)
{
    const QString where = folder.isEmpty() ? repo() : folder;
    QDir().mkpath(where);
    // Naming the branch keeps the tests independent of git's default branch name. The author is
    // set locally because the temporary home provides none, and a commit needs one.
    git({"init", "-q", "-b", "main"}, where);
    git({"config", "user.name", "Tester"}, where);
    git({"config", "user.email", "tester@example.com"}, where);
}

void GitWorkspaceFixture::addRemote()
{
    // Runs in the temporary folder, because the remote lies beside the repository and not in it.
    git({"init", "-q", "--bare", "-b", "main", remote()}, dir_.path());
    git({"remote", "add", "origin", remote()});
}

QString GitWorkspaceFixture::pushedRepository()
{
    initRepository();
    addRemote();
    write(QStringLiteral("a.txt"), "a");
    const QString head = commitAll();
    // Pushes without -u, so main gets no upstream configured even though origin has the commit.
    git({"push", "-q", "origin", "main"});
    return head;
}

QString GitWorkspaceFixture::write(const QString& relative, const QByteArray& bytes) const
{
    const QString file = repo() + QLatin1Char('/') + relative;
    // Creates missing parent folders first, so `relative` may name a file in a folder that does
    // not exist yet.
    varnel::posix::createDirectories(QFileInfo(file).absolutePath());
    varnel::posix::writeFileSynced(file, bytes, 0644);
    return file;
}

QString GitWorkspaceFixture::commitAll(const QString& message)
{
    git({"add", "-A"});
    // Git refuses a commit without changes, so something must have been written since the last
    // one.
    git({"commit", "-q", "-m", message});
    return git({"rev-parse", "HEAD"});
}

void GitWorkspaceFixture::writeHook(const QString& name, const QByteArray& body) const
{
    const QString hook = repo() + QStringLiteral("/.git/hooks/") + name;
    varnel::posix::createDirectories(QFileInfo(hook).absolutePath());
    varnel::posix::writeFileSynced(hook, "#!/bin/sh\n" + body, 0755);
    // Git skips a hook that is not executable, so the mode is set explicitly once the file exists.
    varnel::posix::setMode(hook, 0755);
}

std::shared_ptr<GitWorkspaceService> GitWorkspaceFixture::service(const QString& folder, TimerSource* timers)
{
    GitWorkspaceService::Options options;
    // Without a timer source the option keeps its own default instead of being overwritten with
    // null.
    if (timers)
        options.timers = timers;
    return std::make_shared<GitWorkspaceService>(launcher, folder.isEmpty() ? repo() : folder, options);
}

} // namespace varnel::source_control_app::testing
