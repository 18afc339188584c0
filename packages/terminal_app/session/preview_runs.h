#pragma once
// The preview runs of one workspace's terminal tabs: opening a previewed target (once per run, shared
// by all callers), each run's state, the companion previews a full-stack server tab owns, and the
// reload of a showing preview when its sources change, held back while a reload is in flight.
// The tabs themselves, and their start, restart and end, stay with their owner behind `Tabs`.

#include "base/clock.h"
#include "base/lifetime.h"
#include "terminal/backend/pty_terminal_backend.h"
#include "runner/preview/preview_run_state.h"
#include "runner/targets/jaspr_preview_launch.h"
#include "terminal_app/session/pending_work.h"
#include "terminal_app/session/terminal_session_entry.h"

#include <QHash>
#include <QObject>

namespace varnel::terminal_app {

using runner::FlutterReloadEvent;
using runner::PreviewRunState;

class PreviewRuns : public QObject {
    Q_OBJECT

public:
    using EntryPtr = std::shared_ptr<TerminalSessionEntry>;
    static constexpr std::chrono::seconds reloadInProgressWindow{60};
    static constexpr std::chrono::seconds reloadSentWindow{10};

    struct Options {
        std::function<QCoro::Task<bool>()> reflectOnSave;
        runner::PreviewReloadChannelFactory reloadChannels = &PreviewReloadChannel::forRun;
        runner::PreviewSourceWatchFactory sourceWatches;
        runner::JasprPreviewLauncher jasprLaunch = &runner::jasprPreviewLaunch;
    };

    // What preview runs need of the owner of the tabs.
    class Tabs {
    public:
        virtual QList<EntryPtr> entries() const = 0;
        virtual EntryPtr find(const QString& id) const = 0;
        virtual EntryPtr runningFor(const QString& runTargetId) const = 0;
        // One of the open tabs, and the owner is not closed.
        virtual bool owned(const EntryPtr& entry) const = 0;
        virtual bool isTerminating(const QString& id) const = 0;
        virtual bool isClosed() const = 0;
        virtual quint64 generation() const = 0;
        virtual void activate(const QString& id) = 0;
        virtual void notifyChanged() = 0;
        virtual QCoro::Task<EntryPtr> openTab(TerminalTabRequest request) = 0;
        virtual QCoro::Task<bool> restart(QString id) = 0;
        virtual QCoro::Task<void> terminate(QString id, std::chrono::milliseconds grace) = 0;

    protected:
        ~Tabs() = default;
    };

    PreviewRuns(Options options, Tabs& tabs, varnel::Clock& clock);

    QCoro::Task<EntryPtr> openPreview(RunTarget target, std::optional<QString> parentRunTargetId, TerminalPreflight preflight);
    PreviewRunState stateFor(const QString& previewRunId) const;
    // The full-stack tab that owns the tab's preview, else the tab itself.
    EntryPtr ownerEntryFor(const QString& id) const;
    // The owner recorded for the tab's run, when the tab is the run's current one.
    std::optional<QString> currentOwnerOf(const TerminalSessionEntry& entry) const;

    // Steps of a tab's life, called by the owner of the tabs.
    void tabOpened(TerminalSessionEntry& entry);
    std::shared_ptr<terminal::VarnelTerminalBackend> observedBackend(const EntryPtr& entry,
                                                                     std::shared_ptr<terminal::PtyTerminalBackend> backend);
    void startSourceWatch(const EntryPtr& entry);
    void tabFailed(const TerminalSessionEntry& entry, const QString& message);
    void tabRestarting(TerminalSessionEntry& entry);
    void tabChanged(TerminalSessionEntry& entry);
    void tabClosed(const TerminalSessionEntry& entry);
    QCoro::Task<void> endOwnedPreviews(QString ownerId, std::chrono::milliseconds grace);
    // Waits until no preview open is under way.
    QCoro::Task<void> awaitPendingOpens();

private:
    bool isCurrentSession(const TerminalSessionEntry& entry) const;
    bool isOwnedRunning(const EntryPtr& entry) const;
    void setState(const QString& run, PreviewRunState state);
    QCoro::Task<EntryPtr> startPreview(RunTarget target, TerminalPreflight preflight);
    QCoro::Task<EntryPtr> restartCompanion(EntryPtr entry);
    QCoro::Task<void> reflect(std::weak_ptr<TerminalSessionEntry> entry, FlutterReloadKind kind);
    void reloadObserved(const EntryPtr& entry, const FlutterReloadEvent& event);

    Options options_;
    Tabs& tabs_;
    varnel::Clock& clock_;
    QHash<QString, PreviewRunState> states_;
    // The current tab of each run, and the full-stack tab that owns a companion run.
    QHash<QString, QString> sessions_;
    QHash<QString, QString> owners_;
    Pending<EntryPtr> pendingPreviews_;
    // Guards the shared-work table above for work that ends after the runs are gone.
    varnel::Lifetime lifetime_{QStringLiteral("the preview runs")};
};

} // namespace varnel::terminal_app
