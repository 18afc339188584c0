#pragma once
// Real git in a temporary folder for the service's tests: a repository with its own author, a bare
// repository beside it as the push remote, a home of its own so no configuration of the machine's
// applies, and the application's launcher, watched so a test can tell whether git ran at all.

#include "base/testing/run_task.h"
#include "core/contract/process_launcher.h"
#include "source_control_app/git/git_workspace_service.h"
#include "source_control_app/git/git_write_failure.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace varnel::source_control_app::testing {

// Hands every request to the real launcher and keeps a copy.
class RecordingLauncher final : public core::ProcessLauncher {
public:
    explicit RecordingLauncher(std::shared_ptr<core::ProcessLauncher> inner) : inner_(std::move(inner)) {}
    QCoro::Task<core::RawProcessRunResult> runRaw(core::ProcessLaunchRequest request) override;
    QCoro::Task<std::shared_ptr<core::LaunchedProcess>> start(core::ProcessLaunchRequest request) override;
    QCoro::Task<std::shared_ptr<core::PtyHandle>> startPty(core::PtyLaunchRequest request) override;

    QList<core::ProcessLaunchRequest> requests;

private:
    std::shared_ptr<core::ProcessLauncher> inner_;
};

class GitWorkspaceFixture : public ::testing::Test {
public:
    GitWorkspaceFixture();

    QString path(const QString& relative) const { return dir_.path() + QLatin1Char('/') + relative; }
    QString repo() const { return path(QStringLiteral("repo")); }
    QString remote() const { return path(QStringLiteral("remote.git")); }

    // `git <arguments>` run by the test itself in `folder` (default the repository); its trimmed output.
    QString git(const QStringList& arguments, const QString& folder = {}) const;
    // A repository on branch main with a local author.
    void initRepository(const QString& folder = {});
    // A bare repository at `remote()`, added as origin.
    void addRemote();
    // A repository whose one commit (a.txt) is on origin's main too; returns that commit.
    QString pushedRepository();
    // Writes a file of the repository and returns its absolute path.
    QString write(const QString& relative, const QByteArray& bytes) const;
    // Commits everything in the working tree; returns the new HEAD.
    QString commitAll(const QString& message = QStringLiteral("work"));
    // An executable hook of the repository.
    void writeHook(const QString& name, const QByteArray& body) const;

    std::shared_ptr<GitWorkspaceService> service(const QString& folder = {}, TimerSource* timers = nullptr);
    GitWorkspaceSnapshot read(GitWorkspaceService& service) { return varnel::testing::runTask(service.read()); }

    template <class T>
    static GitWriteFailureKind failureOf(QCoro::Task<T> task)
    {
        return varnel::testing::expectFailure<GitWriteFailure>(std::move(task)).kind();
    }

    QTemporaryDir dir_;
    std::shared_ptr<core::ProcessLauncher> realLauncher;
    std::shared_ptr<RecordingLauncher> launcher;
};

} // namespace varnel::source_control_app::testing
