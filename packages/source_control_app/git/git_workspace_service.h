#pragma once
// Every git command of the source-control panel for one workspace folder: it reads what a write
// depends on into a GitWorkspaceSnapshot, and it stages, unstages, commits and pushes. Each write
// first reads the repository again and refuses with `changed` when it no longer matches the snapshot
// the person acted on; a commit is proven by git's own records before it is reported. Every failure
// is a GitWriteFailure. One git process at a time (see GitRunner), so callers never overlap
// operations; the controller is the only caller.
//
// The operations are virtual so the controller's tests can stand a scripted service in.

#include "base/clock.h"
#include "core/contract/process_launcher.h"
#include "source_control_app/git/git_push_target.h"
#include "source_control_app/git/git_runner.h"
#include "source_control_app/git/git_workspace_snapshot.h"
#include "source_control_app/git/git_write_notice.h"

#include <QCoroTask>
#include <QString>
#include <memory>
#include <optional>

namespace varnel::source_control_app {

class GitWorkspaceService {
public:
    struct Options {
        // The host whose repositories get a web address after a push.
        QString githubHost = GitPushTarget::defaultGithubHost;
        TimerSource* timers = &RealTimerSource::instance();
    };

    // `folder` is made absolute now.
    GitWorkspaceService(std::shared_ptr<core::ProcessLauncher> launcher, const QString& folder);
    GitWorkspaceService(std::shared_ptr<core::ProcessLauncher> launcher, const QString& folder, Options options);
    virtual ~GitWorkspaceService();
    GitWorkspaceService(const GitWorkspaceService&) = delete;
    GitWorkspaceService& operator=(const GitWorkspaceService&) = delete;

    const QString& folder() const { return folder_; }

    virtual QCoro::Task<GitWorkspaceSnapshot> read();
    // Stages `path` when `staged` is false, unstages it when true.
    virtual QCoro::Task<void> stage(GitWorkspaceSnapshot snapshot, QString path, bool staged);
    virtual QCoro::Task<GitCommitted> commit(GitWorkspaceSnapshot snapshot, QString message);
    // Pushes the snapshot's commit id to its upstream ref: never forced, never tags.
    virtual QCoro::Task<GitPushed> push(GitWorkspaceSnapshot snapshot);
    // Final: kills the running git; every later or still-running operation ends `cancelled`.
    virtual void close();

    // A workspace-relative path that is safe to hand to `git add` and its kin: not empty, not the
    // folder itself, outside .git, relative by both POSIX and Windows rules, without "..", without NUL.
    static bool isSafePath(const QString& path);

private:
    QCoro::Task<std::optional<QString>> readHead();
    QCoro::Task<std::optional<GitPushTarget>> target(QString branch);
    QCoro::Task<void> validate(GitWorkspaceSnapshot snapshot, bool compareStaged, bool remote);
    QCoro::Task<GitCommitted> proveCommit(GitWorkspaceSnapshot snapshot, QString newHead);
    // Which author settings are unset, after git refused a commit for want of an author.
    QCoro::Task<GitIdentityGap> readIdentityGap();
    QCoro::Task<std::optional<int>> pushedCommits(QString first, QString head);

    QString folder_;
    QString githubHost_;
    std::shared_ptr<GitRunner> runner_;
};

} // namespace varnel::source_control_app
