#pragma once
// Lets the user pick widgets in the running app through its debug service: attaches to the isolate
// that carries the widget inspector, switches the app's select mode on and off, polls the pick every
// 250 ms and turns it into a PreviewSelection, highlights a widget, and finds widgets of earlier
// picks again after the app restarted. One inspector serves one debug-service address.
//
// Every debug-service job runs through one exclusive queue; `connect` and `dispose` do not. After
// each wait a step re-checks disposal, select mode and whether its session is still the current one.
// Events are emitted from inside the job that raises them, so listeners see them before the job's
// caller resumes. All waits run on the injected timer source and clock.

#include "base/clock.h"
#include "base/lifetime.h"
#include "preview_inspector/inspector/exclusive_queue.h"
#include "preview_inspector/inspector/preview_inspector_events.h"
#include "preview_inspector/selection/preview_resolve_query.h"
#include "preview_inspector/selection/preview_selection.h"
#include "preview_inspector/session/inspector_session.h"
#include "preview_inspector/session/project_paths.h"

#include <QList>
#include <QObject>
#include <QUrl>
#include <chrono>
#include <memory>
#include <optional>

namespace varnel::preview_inspector {

class VmServiceClient;
struct VmServiceEvent;

class VmServicePreviewInspector : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kPollPeriod{250};
    static constexpr std::chrono::milliseconds kRequestLimit{5000};
    static constexpr std::chrono::milliseconds kCleanUpLimit{1000};
    static constexpr std::chrono::milliseconds kTreeRetryDelay{100};
    static constexpr int kTreeAttempts = 30;
    static constexpr int kUnreachableAfter = 8;
    static constexpr std::chrono::microseconds kGenerationAge{1'000'000};

    // `projectRoot` must be absolute (InvalidArgumentError naming "projectRoot" otherwise). Opens nothing.
    VmServicePreviewInspector(const QString& projectRoot, const QUrl& serviceUri, TimerSource& timers, const Clock& clock,
                              QObject* parent = nullptr);
    ~VmServicePreviewInspector() override;

    // Never raises: every failure is a PreviewInspectorUnavailable. Concurrent calls share one attempt.
    QCoro::Task<PreviewInspectorStatus> connect();
    QCoro::Task<void> setSelectMode(bool enabled);
    // The widget of an id this session issued, selected in the app; null when it cannot be.
    QCoro::Task<std::optional<PreviewSelection>> select(QString valueId);
    QCoro::Task<void> highlight(QString valueId);
    QCoro::Task<std::optional<PreviewSelection>> resolve(PreviewResolveQuery query);
    // Best-effort clean-up in the app, at most 1 s a step; a second call does nothing.
    QCoro::Task<void> dispose();

    const QUrl& serviceUri() const { return serviceUri_; }
    // No debug-service job is queued or running.
    bool isIdle() const { return queue_.isIdle(); }
    // "VmServicePreviewInspector(<masked address>)"
    QString toString() const;

signals:
    void event(const varnel::preview_inspector::PreviewInspectorEvent& event);

private:
    struct Attached {
        std::optional<PreviewInspectorUnavailable> failure;
        std::shared_ptr<InspectorSession> session;
    };

    QCoro::Task<PreviewInspectorStatus> connectOnce();
    QCoro::Task<PreviewInspectorStatus> openAndAttach();
    QCoro::Task<Attached> attach(std::shared_ptr<VmServiceClient> client);
    QCoro::Task<void> listen(std::shared_ptr<VmServiceClient> client);
    QCoro::Task<std::shared_ptr<InspectorSession>> sessionForUse();
    void wire(const std::shared_ptr<VmServiceClient>& client);
    void onServiceEvent(const VmServiceEvent& event);
    void onAppRestarted();
    void dropSession();
    void closeService();
    void handleSocketClosed(const VmServiceClient* client);
    void cancelSubscriptions();

    QCoro::Task<void> arm();
    QCoro::Task<void> disarm();
    void notifyArmFailed();
    void startPolling();
    void stopPolling();
    QCoro::Task<void> tick(quint64 ticket);
    QCoro::Task<void> pollOnce();
    QCoro::Task<void> checkNonProject(std::shared_ptr<InspectorSession> session);
    void onPollFailure(std::exception_ptr error);
    void requestHealthCheck();
    QCoro::Task<void> queuedHealthCheck();
    QCoro::Task<void> checkHealth();
    void onSelectModeExited();

    QCoro::Task<void> highlightJob();
    QCoro::Task<std::optional<PreviewSelection>> selectJob(QString valueId);
    QCoro::Task<std::optional<PreviewSelection>> resolveJob(PreviewResolveQuery query);

    // A poll's result is stale once it was disposed, disarmed or re-attached while it waited.
    bool pollIsStale(const LifetimeGuard& guard, const std::shared_ptr<InspectorSession>& session) const;
    void emitEvent(PreviewInspectorEvent event);

    QUrl serviceUri_;
    ProjectPaths paths_;
    TimerSource& timers_;
    const Clock& clock_;
    ExclusiveQueue queue_;
    QList<QMetaObject::Connection> subscriptions_;
    std::shared_ptr<VmServiceClient> client_;
    std::shared_ptr<InspectorSession> session_;
    std::shared_ptr<SharedOperation<PreviewInspectorStatus>> connecting_;
    bool disposed_ = false;
    bool armed_ = false;
    // Bumped to stop the poll timer: a tick of an older ticket ends its loop.
    quint64 pollTicket_ = 0;
    int pollCount_ = 0;
    int failures_ = 0;
    bool healthPending_ = false;
    std::optional<QString> lastId_;
    std::optional<QString> lastRawId_;
    std::optional<QString> pendingHighlight_;
    Lifetime life_{QStringLiteral("the preview inspector")};
};

} // namespace varnel::preview_inspector
