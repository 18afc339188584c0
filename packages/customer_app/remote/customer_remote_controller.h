#pragma once
// The state behind the remote-app area: the account's apps as the service last listed them, the
// selected app with its work session, the one turn at a time, the app's history and what the area
// tells the person. One timer polls turns and sessions; user actions run one at a time, each under
// an operation name whose request key is kept for a retry until its outcome is definite; a
// generation number drops the answers of work that another step overtook. Nothing is touched once
// the controller is disposed or gone. Every change of state is announced by `changed`.

#include "base/clock.h"
#include "base/lifetime.h"
#include "customer_app/controller/customer_timer.h"
#include "customer_app/model/customer_remote.h"
#include "customer_app/remote/customer_remote_notice.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>
#include <chrono>
#include <exception>
#include <functional>
#include <optional>

namespace varnel::customer_app {

class CustomerServerService;

class CustomerRemoteController : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariant available READ availableValue NOTIFY changed)
    Q_PROPERTY(QString unavailableCode READ unavailableCodeValue NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool creating READ creating NOTIFY changed)
    Q_PROPERTY(QString selectedId READ selectedIdValue NOTIFY changed)
    Q_PROPERTY(bool waking READ waking NOTIFY changed)
    Q_PROPERTY(int previewRevision READ previewRevision NOTIFY changed)
    Q_PROPERTY(QString previewUrl READ previewUrlValue NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool disconnected READ disconnected NOTIFY changed)
    Q_PROPERTY(bool turnActive READ turnActive NOTIFY changed)
    Q_PROPERTY(bool editingHere READ editingHere NOTIFY changed)
    Q_PROPERTY(QVariant createStep READ createStepValue NOTIFY changed)
    Q_PROPERTY(bool disposed READ isDisposed NOTIFY disposedChanged)

public:
    // Makes the request key of a new operation.
    using KeySource = std::function<QString()>;

    static constexpr std::chrono::milliseconds fastPollInterval{1000};
    static constexpr std::chrono::milliseconds idlePollInterval{15000};
    static constexpr int maxBackoffFactor = 5;
    // 12 bytes from the system's secure generator as unpadded base64url: 16 characters.
    static QString randomKey();

    // Over the system's timers and random keys.
    explicit CustomerRemoteController(CustomerServerService* service, QObject* parent = nullptr);
    // `timers` are the owner's (the system's when null); `keySource` defaults to `randomKey`.
    CustomerRemoteController(CustomerServerService* service, TimerSource* timers, KeySource keySource = {},
                             QObject* parent = nullptr);
    ~CustomerRemoteController() override;

    // ---- state ----
    // None once disposed.
    CustomerServerService* service() const { return service_; }
    // Unknown until the first snapshot or refusal.
    std::optional<bool> available() const { return available_; }
    const std::optional<QString>& unavailableCode() const { return unavailableCode_; }
    bool loading() const { return loading_; }
    const std::optional<CustomerRemoteSnapshot>& snapshot() const { return snapshot_; }
    bool creating() const { return creating_; }
    const std::optional<QString>& selectedId() const { return selectedId_; }
    const std::optional<CustomerRemoteSession>& session() const { return session_; }
    bool waking() const { return waking_; }
    int previewRevision() const { return previewRevision_; }
    const std::optional<QString>& cachedPreviewUrl() const { return cachedPreviewUrl_; }
    const std::optional<CustomerRemoteTurn>& turn() const { return turn_; }
    const CustomerRemoteHistory& history() const { return history_; }
    const std::optional<QString>& conversationId() const { return conversationId_; }
    bool newConversationMode() const { return newConversationMode_; }
    const std::optional<CustomerRemoteNotice>& notice() const { return notice_; }
    bool busy() const { return busy_; }
    bool disconnected() const { return disconnected_; }
    bool isDisposed() const { return disposed_; }
    bool visible() const { return visible_; }
    bool sessionCheckDue() const { return sessionCheckDue_; }
    bool openAfterCreate() const { return openAfterCreate_; }
    bool previewRequested() const { return previewRequested_; }
    bool polling() const { return polling_; }
    quint64 generation() const { return generation_; }
    int failures() const { return failures_; }
    // Whether the poll timer waits to fire.
    bool pollScheduled() const { return timer_.isRunning(); }
    const QHash<QString, QString>& requestKeys() const { return requestKeys_; }

    // ---- readings ----
    std::optional<CustomerRemoteProject> project() const;
    bool turnActive() const { return turn_ && turn_->active(); }
    bool editingHere() const { return turnActive() && turn_->projectId == selectedId_; }
    // The cached URL while the session is ready.
    std::optional<QString> previewUrl() const;
    // 0 queued, 1 running, 2 made but its session not ready yet: for the selected app's create turn.
    std::optional<int> createStep() const;
    // The history's conversations that hold a turn other than the create turn.
    QList<CustomerRemoteConversation> conversations() const;
    // The selected conversation's turns, then the current turn when it is this app's and belongs here.
    QList<CustomerRemoteTurn> thread() const;
    // Succeeded turns with a commit, newest first.
    QList<CustomerRemoteTurn> savedPoints() const;

    // ---- operations ----
    QCoro::Task<void> load();
    QCoro::Task<void> open(QString projectId);
    // Opens or reopens the selected app's session.
    QCoro::Task<bool> restart();
    QCoro::Task<bool> create(QString name);
    QCoro::Task<bool> send(QString instruction);
    QCoro::Task<bool> revert(QString commit);
    QCoro::Task<bool> cancel();
    QCoro::Task<bool> closeSession();
    // The confirmation goes to the service as typed.
    QCoro::Task<bool> deleteApp(QString projectId, QString confirmationName);
    QCoro::Task<void> refreshPreview();
    QCoro::Task<void> loadHistory();
    void startCreate();
    // Back to the list.
    void leave();
    void newConversation();
    void selectConversation(QString conversationId);
    void dismissError();
    void show();
    void hide();
    // The account changed: back to the start, except whether the area is on screen.
    void reset();
    void dispose();

signals:
    void changed();
    void disposedChanged();

private:
    using Work = std::function<QCoro::Task<void>(QString requestKey, quint64 generation)>;

    QVariant availableValue() const { return available_ ? QVariant(*available_) : QVariant(); }
    QString unavailableCodeValue() const { return unavailableCode_.value_or(QString()); }
    QString selectedIdValue() const { return selectedId_.value_or(QString()); }
    QString previewUrlValue() const { return previewUrl().value_or(QString()); }
    QVariant createStepValue() const;

    void notify();
    // Notifies, then tells whether the controller is still there to go on: whoever hears the change
    // may drop the controller's owner, and the controller with it.
    // Static, given the controller: after a suspension the controller may be gone, and no member of
    // it may be called before the guard says it is there.
    static bool announce(const LifetimeGuard& guard, CustomerRemoteController* self)
    {
        if (!guard.alive())
            return false;
        self->notify();
        return live(guard, self);
    }
    static bool live(const LifetimeGuard& guard, const CustomerRemoteController* self) { return guard.alive() && !self->disposed_; }
    static bool current(const LifetimeGuard& guard, const CustomerRemoteController* self, quint64 noted)
    {
        return live(guard, self) && self->generation_ == noted;
    }
    // Asks for the snapshot and takes it unless overtaken; failures reach the caller.
    QCoro::Task<void> takeSnapshot(quint64 generation);
    void acceptSnapshot(const CustomerRemoteSnapshot& snapshot);
    void becomeUnavailable();
    void dropSelection();
    void schedule(std::chrono::milliseconds delay);
    QCoro::Task<void> tick();
    // The turn, then the session; returns early when overtaken.
    QCoro::Task<void> pollSteps(quint64 generation);
    QCoro::Task<void> endTurn(CustomerRemoteTurn turn);
    void acceptPolledSession(const CustomerRemoteSession& polled, bool forcePreview);
    void fail(const std::exception_ptr& error);
    bool refused();
    void setNotice(CustomerRemoteNotice notice);
    // Runs the action in the background, as the poll and the failure repairs do.
    void startLoad();
    void startHistory();
    void startRestart();

    QCoro::Task<bool> act(QString operation, Work work);
    QCoro::Task<void> restartWork(QString projectId, QString requestKey, quint64 generation);
    QCoro::Task<void> createWork(QString name, QString requestKey, quint64 generation);
    QCoro::Task<void> sendWork(QString projectId, QString instruction, std::optional<QString> conversationId, QString requestKey,
                               quint64 generation);
    QCoro::Task<void> revertWork(QString projectId, QString commit, QString requestKey, quint64 generation);
    QCoro::Task<void> cancelWork(QString turnId, quint64 generation);
    QCoro::Task<void> closeWork(QString sessionId, quint64 generation);
    QCoro::Task<void> deleteWork(QString projectId, QString confirmationName);

    CustomerServerService* service_;
    TimerSource* timers_;
    KeySource keySource_;

    std::optional<bool> available_;
    std::optional<QString> unavailableCode_;
    bool loading_ = false;
    std::optional<CustomerRemoteSnapshot> snapshot_;
    bool creating_ = false;
    std::optional<QString> selectedId_;
    std::optional<CustomerRemoteSession> session_;
    bool waking_ = false;
    int previewRevision_ = 0;
    std::optional<QString> cachedPreviewUrl_;
    std::optional<CustomerRemoteTurn> turn_;
    CustomerRemoteHistory history_;
    std::optional<QString> conversationId_;
    bool newConversationMode_ = false;
    std::optional<CustomerRemoteNotice> notice_;
    bool busy_ = false;
    bool disconnected_ = false;
    bool disposed_ = false;
    bool visible_ = false;
    bool sessionCheckDue_ = false;
    bool openAfterCreate_ = false;
    bool previewRequested_ = false;
    bool polling_ = false;
    quint64 generation_ = 0;
    int failures_ = 0;
    CustomerTimer timer_;
    QHash<QString, QString> requestKeys_;
    Lifetime lifetime_{QStringLiteral("the remote-app controller")};
};

// Runs an action to its end without an awaiting caller; its outcome is in the controller's state.
void detachRemoteAction(QCoro::Task<bool> action, const QString& what);

} // namespace varnel::customer_app
