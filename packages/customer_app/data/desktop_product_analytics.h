#pragma once
// Tells the hosted service that this installation is open, whether its user is active, and when a
// sign-in succeeded: one analytics session (the token from "open"), a heartbeat every 30 s and two
// events. Nothing it does reaches the user or the caller: failures leave it idle or drop its token.
// `generation` keeps results of a pulse that an identity change or disposal overtook from touching
// the new state; `pulsing` keeps pulses from overlapping.

#include "base/clock.h"
#include "base/json.h"
#include "base/lifetime.h"
#include "customer_app/data/customer_keychain_store.h"

#include <QCoroTask>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace varnel::customer_app {

class DesktopProductAnalytics {
public:
    // Sends one "productAnalytics" call and yields its reply.
    using CallFunction = std::function<QCoro::Task<Json>(QString method, Json payload)>;
    // The signed-in user's id, or none.
    using IdentityFunction = std::function<std::optional<QString>()>;

    static inline const QString appVersion = QStringLiteral("0.1.26");
    static constexpr std::chrono::milliseconds pulseInterval{30000};

    DesktopProductAnalytics(std::shared_ptr<CustomerKeychainStore> installationStore, CallFunction call, IdentityFunction identity,
                            QString version, const Clock* clock, TimerSource* timers);
    ~DesktopProductAnalytics();
    DesktopProductAnalytics(const DesktopProductAnalytics&) = delete;
    DesktopProductAnalytics& operator=(const DesktopProductAnalytics&) = delete;

    // Reads or makes the installation id, starts the periodic pulse and runs the first one. Never fails.
    QCoro::Task<void> start();
    // One round of calls; a pulse asked for while one runs is dropped.
    QCoro::Task<void> pulse();
    void identityChanged();
    void signedIn();
    void activity();
    void foreground(bool isForeground);
    void dispose();

    // The wire value of the running platform.
    static QString platformName();

    const std::optional<QString>& visitorId() const { return visitorId_; }
    const std::optional<QString>& token() const { return token_; }
    const std::optional<QString>& pendingActivityId() const { return pendingActivityId_; }
    const std::optional<QString>& pendingLoginId() const { return pendingLoginId_; }
    bool isForeground() const { return foreground_; }
    bool isDisposed() const { return disposed_; }
    bool timerRunning() const { return timerRunning_; }

private:
    QCoro::Task<void> runTimer();
    QCoro::Task<void> track(QString eventName, QString eventId, bool login);
    void startPulse();

    std::shared_ptr<CustomerKeychainStore> installationStore_;
    CallFunction call_;
    IdentityFunction currentIdentity_;
    QString version_;
    const Clock* clock_;
    TimerSource* timers_;

    std::optional<QString> visitorId_;
    std::optional<QString> token_;
    std::optional<QString> identity_;
    std::optional<QString> pendingActivityId_;
    std::optional<QString> pendingLoginId_;
    std::optional<Timestamp> lastActivity_;
    bool pulsing_ = false;
    bool disposed_ = false;
    bool foreground_ = true;
    bool timerRunning_ = false;
    quint64 generation_ = 0;
    Lifetime lifetime_{QStringLiteral("the product analytics")};
};

} // namespace varnel::customer_app
