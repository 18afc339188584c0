#pragma once
// Every terminal tab of one workspace: shells, run-target runs and preview runs. Each tab starts its
// child in a pseudo-terminal through the launcher and wraps it in an emulator session. Work that
// waits re-checks afterwards that its tab is still owned and still starting; one start per tab, one
// termination per tab id and one run per target are shared by all callers. Preview runs are kept by
// `PreviewRuns`, which opens their tabs here. A `terminateAll` bumps the generation so a preview
// start computed meanwhile gives up.
//
// The workbench calls `terminateAll` and then `dispose` before releasing the manager; work of a
// manager destroyed anyway ends with ObjectDestroyedError when it resumes, and a backend it was
// starting is disposed.

#include "base/async.h"
#include "base/clock.h"
#include "base/failures.h"
#include "core/contract/environment_map.h"
#include "core/contract/process_launcher.h"
#include "terminal/backend/pty_terminal_backend.h"
#include "terminal_app/session/pending_work.h"
#include "terminal_app/session/preview_runs.h"
#include "terminal_app/session/terminal_session_entry.h"
#include "toolchain/launcher/login_shell.h"

#include <QHash>
#include <QObject>
#include <QSet>

namespace varnel::terminal_app {

class TerminalSessionManager : public QObject, private PreviewRuns::Tabs {
    Q_OBJECT

public:
    using EntryPtr = std::shared_ptr<TerminalSessionEntry>;
    static constexpr std::chrono::milliseconds defaultGrace{2000};
    static constexpr std::chrono::milliseconds workspaceCloseGrace{5000};
    static constexpr std::chrono::milliseconds serverReadyTimeout{120000};

    // The preview hooks (reflect on save, reload channels, source watches, the Jaspr launch) are
    // those of `PreviewRuns::Options`.
    struct Options : PreviewRuns::Options {
        std::shared_ptr<core::ProcessLauncher> launcher;
        core::EnvironmentMap environment;
        QString workspacePath;
        // The executable of shells and commands; `shell` chooses how a command is passed to it.
        QString shellPath;
        std::shared_ptr<const toolchain::LoginShell> shell;
        // When set, every tab fails with this text instead of starting.
        std::optional<QString> shellError;
        std::function<QCoro::Task<int>()> scrollbackLines;
        varnel::Clock* clock = nullptr;
        varnel::TimerSource* timers = nullptr;
    };

    explicit TerminalSessionManager(Options options, QObject* parent = nullptr);
    ~TerminalSessionManager() override;

    // The login shell of this machine: $SHELL when it exists, else bash, else sh.
    static std::shared_ptr<const toolchain::LoginShell> hostLoginShell(QString* shellPath);

    QList<EntryPtr> entries() const override { return entries_; }
    EntryPtr active() const;
    void activate(const QString& id) override;
    bool isClosed() const override { return closed_; }
    quint64 generation() const override { return generation_; }

    QCoro::Task<EntryPtr> openShell();
    QCoro::Task<EntryPtr> openCommand(QString command, QString title, bool observeServer, TerminalPreflight preflight,
                                      std::optional<QString> runTargetId, QString workingDirectory);
    QCoro::Task<EntryPtr> runTarget(RunTarget target, QList<RunTarget> allTargets, TerminalPreflight preflight = {});
    EntryPtr runningFor(const QString& runTargetId) const override;
    QList<QString> runningNames() const;

    QCoro::Task<void> terminate(QString id, std::chrono::milliseconds grace = defaultGrace) override;
    QCoro::Task<void> stopRun(QString id);
    QCoro::Task<bool> restart(QString id) override;
    QCoro::Task<void> close(QString id);
    QCoro::Task<void> terminateAll();
    void dispose();

    // Preview runs.
    QCoro::Task<EntryPtr> openPreview(RunTarget target, std::optional<QString> parentRunTargetId = std::nullopt,
                                      TerminalPreflight preflight = {});
    PreviewRunState previewStateFor(const QString& previewRunId) const;
    EntryPtr ownerEntryFor(const QString& id) const;

signals:
    void changed();

private:
    EntryPtr find(const QString& id) const override;
    bool owned(const EntryPtr& entry) const override;
    bool isTerminating(const QString& id) const override { return terminating_.contains(id); }
    void notifyChanged() override;
    QCoro::Task<EntryPtr> openTab(TerminalTabRequest request) override;
    QCoro::Task<void> startEntry(EntryPtr entry);
    QCoro::Task<void> attach(EntryPtr entry);
    core::PtyLaunchRequest requestFor(const TerminalSessionEntry& entry, const std::optional<QString>& executable) const;
    void fail(const EntryPtr& entry, const QString& message);
    QCoro::Task<void> runTermination(QString id, std::chrono::milliseconds grace);
    QCoro::Task<EntryPtr> runTargetSteps(RunTarget target, QList<RunTarget> allTargets, TerminalPreflight preflight);
    QCoro::Task<void> awaitServerReady(EntryPtr entry);
    static QCoro::Task<void> endSession(std::shared_ptr<terminal::VarnelXtermSession> session);

    Options options_;
    varnel::Clock& clock_;
    varnel::TimerSource& timers_;
    QList<EntryPtr> entries_;
    std::optional<QString> activeId_;
    int shellCounter_ = 0;
    int idCounter_ = 0;
    bool closed_ = false;
    quint64 generation_ = 0;
    Pending<void> pendingStarts_;
    Pending<void> pendingTerminations_;
    QSet<QString> terminating_;
    QSet<QString> ended_;
    Pending<EntryPtr> pendingRuns_;
    PreviewRuns previews_;
    // Every coroutine of the manager checks it after each suspension.
    varnel::Lifetime lifetime_{QStringLiteral("the terminal session manager")};
};

// The text a failed tab shows for a launch or start failure.
QString terminalFailureMessage(std::exception_ptr error);

// The error of a full-stack server that did not report readiness in time.
class ServerReadyTimeout : public varnel::VarnelError {
public:
    QString text() const override;
};

} // namespace varnel::terminal_app
