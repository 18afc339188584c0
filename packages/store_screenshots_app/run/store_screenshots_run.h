#pragma once
// The coding tool making store screenshots in an embedded terminal, inside a sandbox whose only way
// out is an allow-list proxy. While a session runs, the hosts the proxy refused are collected every
// poll interval; allowing some restarts the same coding-tool session with them admitted, and they
// stay admitted for every later session of this run object. Only trusted repositories get a session.
//
// Every awaited step checks the generation: a start superseded by a newer one, a stop or a close
// disposes what it made and publishes nothing, and the exit of a replaced session is ignored.

#include "base/async.h"
#include "base/clock.h"
#include "base/lifetime.h"
#include "core/domain/launch_posture.h"
#include "store_screenshots_app/run/builder_sandbox.h"
#include "store_screenshots_app/screenshots/store_screenshots_draft.h"
#include "terminal/session/varnel_xterm_session.h"
#include "workspace/repository/repository_resolver.h"

#include <QObject>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace varnel::store_screenshots_app {

class StoreScreenshotsRun : public QObject {
    Q_OBJECT

public:
    using SandboxFactory = std::function<std::shared_ptr<BuilderSandbox>(QList<QString> extraHosts)>;
    using SessionIdFactory = std::function<QString()>;

    static constexpr std::chrono::milliseconds defaultPollInterval{2000};
    static constexpr std::chrono::milliseconds stopGrace{2000};
    // Ended sessions kept alive besides the shown one.
    static constexpr int keptRetiredSessions = 2;

    struct Options {
        core::TrustLookup trustOf;
        // Default storeScreenshotsSandbox stamping by `clock`.
        SandboxFactory sandbox;
        // Default newClaudeSessionId.
        SessionIdFactory sessionId;
        workspace::RepositoryResolver resolver;
        // Default the system's.
        const varnel::Clock* clock = nullptr;
        varnel::TimerSource* timers = nullptr;
        std::chrono::milliseconds pollInterval = defaultPollInterval;
    };

    // "이 저장소를 신뢰하지 않아 Claude Code 세션을 시작하지 않았어요. …"
    static QString untrustedMessage();

    explicit StoreScreenshotsRun(Options options, QObject* parent = nullptr);
    ~StoreScreenshotsRun() override;

    // The shown session, running or ended.
    terminal::VarnelXtermSession* session() const { return session_.get(); }
    bool running() const { return running_; }
    bool starting() const { return starting_; }
    const QList<QString>& blockedHosts() const { return blockedHosts_; }
    // In the order they were allowed, each once.
    const QList<QString>& allowedHosts() const { return allowedHosts_; }
    const std::optional<QString>& error() const { return error_; }
    const std::optional<StoreScreenshotsRequest>& request() const { return request_; }
    const std::optional<QString>& projectRoot() const { return projectRoot_; }
    // The coding-tool session id of the last start; empty before it.
    const QString& sessionId() const { return sessionId_; }
    bool isClosed() const { return closed_; }

    // Ignored when closed or while a start is under way.
    QCoro::Task<void> start(QString executable, QString model, QString projectRoot, StoreScreenshotsRequest request);
    // Ignored when closed, while starting, for no hosts, or before any start.
    QCoro::Task<void> allowAndResume(QList<QString> hosts);
    // Ends the running session with a grace period; its exit is handled as any other.
    QCoro::Task<void> stop();
    virtual QCoro::Task<void> close();
    void refreshBlockedHosts();
    // The app's folder under "store-assets", else "store-assets" itself, the first that is a folder;
    // none before any start.
    std::optional<QString> resultsFolder() const;

signals:
    void sessionChanged();
    void runningChanged();
    void startingChanged();
    void blockedHostsChanged();
    void allowedHostsChanged();
    void errorChanged();
    void requestChanged();
    void projectRootChanged();

private:
    using Session = std::shared_ptr<terminal::VarnelXtermSession>;
    using Sandbox = std::shared_ptr<BuilderSandbox>;

    struct PendingLaunch {
        QString executable;
        QString model;
        QString projectRoot;
        StoreScreenshotsRequest request;
    };

    QCoro::Task<void> open(QString prompt, bool resume);
    QCoro::Task<void> shutdown();
    void onExit(const Sandbox& sandbox);
    void startPolling();
    void stopPolling();
    QCoro::Task<void> poll(quint64 round);
    void retire(Session session);
    void forgetIfCurrent(const Sandbox& sandbox);
    void setRunning(bool running);
    void setStarting(bool starting);
    void setError(std::optional<QString> error);
    void setBlockedHosts(QList<QString> hosts);

    Options options_;
    Session session_;
    bool running_ = false;
    bool starting_ = false;
    QList<QString> blockedHosts_;
    QList<QString> allowedHosts_;
    std::optional<QString> error_;
    std::optional<StoreScreenshotsRequest> request_;
    std::optional<QString> projectRoot_;
    Sandbox sandbox_;
    std::optional<varnel::Timestamp> startedAt_;
    std::optional<PendingLaunch> pending_;
    varnel::Generation generation_;
    varnel::Generation pollRound_;
    bool closed_ = false;
    QList<Session> retired_;
    QString sessionId_;
    varnel::Lifetime lifetime_{QStringLiteral("the store-screenshots run")};
};

} // namespace varnel::store_screenshots_app
