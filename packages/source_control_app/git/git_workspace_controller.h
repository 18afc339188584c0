#pragma once
// The observable state behind the source-control panel and the git write notice: the last snapshot,
// the failure of the last read and the notice of the last write. Reads and writes never overlap,
// because the service runs one git process at a time: a write cannot start while a read or another
// write runs, a read asked for during a write is dropped (the write ends with its own read), and a
// read asked for during a read runs once more afterwards. A failed read blocks writes until a later
// read succeeds. After `dispose` nothing changes and nothing is notified.

#include "base/lifetime.h"
#include "source_control_app/git/git_workspace_service.h"
#include "source_control_app/git/git_workspace_snapshot.h"
#include "source_control_app/git/git_write_failure.h"
#include "source_control_app/git/git_write_notice.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace varnel::source_control_app {

class GitWorkspaceController : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY changed)
    Q_PROPERTY(bool writing READ writing NOTIFY changed)

public:
    // Asked before every write; false means the write does not start.
    using CanWrite = std::function<bool()>;
    // Run after every write and its refresh.
    using AfterWrite = std::function<QCoro::Task<void>()>;

    GitWorkspaceController(std::unique_ptr<GitWorkspaceService> service, CanWrite canWrite, AfterWrite afterWrite,
                           QObject* parent = nullptr);
    ~GitWorkspaceController() override;

    const std::optional<GitWorkspaceSnapshot>& snapshot() const { return snapshot_; }
    const std::optional<GitWriteFailure>& failure() const { return failure_; }
    const std::optional<GitWriteNotice>& notice() const { return notice_; }
    bool refreshing() const { return refreshing_; }
    bool writing() const { return writing_; }

    QCoro::Task<void> refresh();
    // Stages the path when it is not staged, unstages it when it is.
    QCoro::Task<void> stage(QString path);
    // True when a commit was made.
    QCoro::Task<bool> commit(QString message);
    // Pushes the given snapshot (a retry passes the one of the failed attempt), else the current one.
    QCoro::Task<void> push(std::optional<GitWorkspaceSnapshot> given = std::nullopt);
    void dismiss();
    // Final: closes the service, so a write in progress ends `cancelled`.
    void dispose();

signals:
    void changed();

private:
    using Work = std::function<QCoro::Task<void>()>;
    QCoro::Task<bool> action(Work work, std::optional<GitWorkspaceSnapshot> pushSnapshot);
    void notify();

    std::unique_ptr<GitWorkspaceService> service_;
    CanWrite canWrite_;
    AfterWrite afterWrite_;
    std::optional<GitWorkspaceSnapshot> snapshot_;
    std::optional<GitWriteFailure> failure_;
    std::optional<GitWriteNotice> notice_;
    bool refreshing_ = false;
    bool writing_ = false;
    bool closed_ = false;
    bool refreshQueued_ = false;
    Lifetime lifetime_{QStringLiteral("the git workspace controller")};
};

} // namespace varnel::source_control_app
