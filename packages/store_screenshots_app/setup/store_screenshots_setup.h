#pragma once
// Whether the coding tool can make store screenshots in a project: the tool found and answering,
// its two plug-ins installed and on, and the design tool's server logged in. What is missing can be
// installed with the tool's own plug-in commands, and the login runs in an embedded terminal.
//
// Checks can overlap (a re-check while one runs, a project switch): only the latest one publishes.
// After `close` every operation does nothing and late results are dropped.

#include "base/async.h"
#include "base/clock.h"
#include "base/lifetime.h"
#include "settings_app/agents/agent_settings_store.h"
#include "store_screenshots_app/setup/claude_cli.h"
#include "store_screenshots_app/setup/store_screenshots_readiness.h"
#include "terminal/session/varnel_xterm_session.h"

#include <QObject>
#include <memory>
#include <optional>

namespace varnel::store_screenshots_app {

class StoreScreenshotsSetup : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds installTimeout{180000};
    // Characters of the install log kept, the newest.
    static constexpr qsizetype installLogLimit = 16384;
    // Ended login sessions kept alive besides the shown one.
    static constexpr int keptRetiredSessions = 2;

    StoreScreenshotsSetup(LauncherSource launcher, std::shared_ptr<settings_app::AgentSettingsStore> agentSettings,
                          varnel::TimerSource* timers = nullptr, QObject* parent = nullptr);
    ~StoreScreenshotsSetup() override;

    // None until a check of the current project has ended.
    const std::optional<StoreScreenshotsReadiness>& readiness() const { return readiness_; }
    bool checking() const { return checking_; }
    bool installing() const { return installing_; }
    const QString& installLog() const { return installLog_; }
    const std::optional<QString>& error() const { return error_; }
    // The last install failure looked like the source host refusing access to a marketplace.
    bool accessHint() const { return accessHint_; }
    // The login terminal being shown, running or ended.
    terminal::VarnelXtermSession* loginSession() const { return loginSession_.get(); }
    bool isClosed() const { return closed_; }

    QCoro::Task<void> probe(QString projectRoot);
    // Probes another project, or this one when it was never checked and no check runs.
    QCoro::Task<void> ensureProbed(QString projectRoot);
    // Runs the missing steps of the last check in order, stopping at the first failure, then checks
    // again.
    QCoro::Task<void> install();
    QCoro::Task<void> startFigmaLogin();
    QCoro::Task<void> cancelFigmaLogin();
    // Puts away an ended login session.
    void closeFigmaLogin();
    virtual QCoro::Task<void> close();

    // The text as the install log keeps it: without ANSI control sequences, CR LF turned into LF and
    // other control characters but tab and LF removed.
    static QString cleanLogText(const QString& text);

signals:
    void readinessChanged();
    void checkingChanged();
    void installingChanged();
    void installLogChanged();
    void errorChanged();
    void accessHintChanged();
    void loginSessionChanged();

private:
    using Session = std::shared_ptr<terminal::VarnelXtermSession>;

    QCoro::Task<StoreScreenshotsReadiness> check(QString projectRoot) const;
    void setReadiness(std::optional<StoreScreenshotsReadiness> readiness);
    void setChecking(bool checking);
    void setInstalling(bool installing);
    void setError(std::optional<QString> error);
    void setAccessHint(bool hint);
    void appendLog(const QString& text);
    void retire(Session session);
    void watchExit(const Session& session, const QString& projectRoot);

    LauncherSource launcher_;
    std::shared_ptr<settings_app::AgentSettingsStore> agentSettings_;
    varnel::TimerSource* timers_;
    ClaudeCli cli_;
    std::optional<StoreScreenshotsReadiness> readiness_;
    bool checking_ = false;
    bool installing_ = false;
    QString installLog_;
    std::optional<QString> error_;
    bool accessHint_ = false;
    Session loginSession_;
    bool startingLogin_ = false;
    QList<Session> retired_;
    varnel::Generation generation_;
    std::optional<QString> probedRoot_;
    bool closed_ = false;
    varnel::Lifetime lifetime_{QStringLiteral("the store-screenshots setup")};
};

} // namespace varnel::store_screenshots_app
