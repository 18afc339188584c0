#pragma once
// The observable state of the customer mode: whether an account is signed in, its workspace snapshot,
// the page shown, the sign-in in progress and the state of the connection to the hosted service.
// Listeners hear `changed` after every change, never after disposal. Work that waits can be
// overtaken: the login, build, action and reconnect generations drop late results, and nothing
// continues once the controller is disposed or destroyed.

#include "base/async.h"
#include "base/clock.h"
#include "base/lifetime.h"
#include "customer_app/controller/customer_controller_states.h"
#include "customer_app/controller/customer_timer.h"
#include "customer_app/model/customer_snapshot.h"
#include "customer_app/model/login_challenge.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <chrono>
#include <functional>
#include <optional>

namespace varnel::customer_app {

class CustomerServerService;

class CustomerController : public QObject {
    Q_OBJECT
    Q_PROPERTY(varnel::customer_app::CustomerLoginState loginState READ loginState NOTIFY changed)
    Q_PROPERTY(varnel::customer_app::CustomerPage page READ page NOTIFY changed)
    Q_PROPERTY(varnel::customer_app::LoginProvider provider READ provider NOTIFY changed)
    Q_PROPERTY(varnel::customer_app::CustomerConnectionStatus connectionStatus READ connectionStatus NOTIFY changed)
    // Values that may be absent read as null in QML.
    Q_PROPERTY(QVariant snapshot READ snapshotValue NOTIFY changed)
    Q_PROPERTY(QVariant project READ projectValue NOTIFY changed)
    Q_PROPERTY(QVariant challenge READ challengeValue NOTIFY changed)
    Q_PROPERTY(QString email READ email NOTIFY changed)
    Q_PROPERTY(QVariant errorText READ errorTextValue NOTIFY changed)
    Q_PROPERTY(QVariant selectedProjectId READ selectedProjectIdValue NOTIFY changed)
    Q_PROPERTY(QVariant pendingInstruction READ pendingInstructionValue NOTIFY changed)
    Q_PROPERTY(QVariant buildConversationId READ buildConversationIdValue NOTIFY changed)
    Q_PROPERTY(QVariant buildProjectId READ buildProjectIdValue NOTIFY changed)
    Q_PROPERTY(QVariant buildKind READ buildKindValue NOTIFY changed)
    Q_PROPERTY(bool building READ building NOTIFY changed)
    Q_PROPERTY(bool stopping READ stopping NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool startingFromBase READ startingFromBase NOTIFY changed)
    Q_PROPERTY(QVariant customizedProjectId READ customizedProjectIdValue NOTIFY changed)
    Q_PROPERTY(QVariant customizedDescription READ customizedDescriptionValue NOTIFY changed)
    Q_PROPERTY(QVariant freshProjectId READ freshProjectIdValue NOTIFY changed)
    Q_PROPERTY(bool browsing READ browsing NOTIFY changed)
    Q_PROPERTY(QVariant resendAt READ resendAtValue NOTIFY changed)
    Q_PROPERTY(int resendSeconds READ resendSeconds NOTIFY changed)
    Q_PROPERTY(bool receivingLink READ receivingLink NOTIFY changed)
    Q_PROPERTY(QVariant signedInUserId READ signedInUserIdValue NOTIFY changed)
    Q_PROPERTY(bool checkingConnection READ checkingConnection NOTIFY changed)
    Q_PROPERTY(bool reauthenticationRequired READ reauthenticationRequired NOTIFY changed)
    Q_PROPERTY(QVariant connectionMessage READ connectionMessageValue NOTIFY changed)
    Q_PROPERTY(QVariant reconnectedAt READ reconnectedAtValue NOTIFY changed)
    Q_PROPERTY(bool reconnecting READ reconnecting NOTIFY changed)
    Q_PROPERTY(int reconnectAttempts READ reconnectAttempts NOTIFY changed)
    Q_PROPERTY(bool customizing READ customizing NOTIFY changed)
    Q_PROPERTY(bool canUseServer READ canUseServer NOTIFY changed)
    Q_PROPERTY(bool canUseLocal READ canUseLocal NOTIFY changed)
    Q_PROPERTY(bool canShare READ canShare NOTIFY changed)
    Q_PROPERTY(bool canRestore READ canRestore NOTIFY changed)
    Q_PROPERTY(bool canEdit READ canEdit NOTIFY changed)

public:
    static constexpr std::chrono::milliseconds patienceDelay{8000};
    static constexpr std::chrono::milliseconds adminWatchInterval{60000};
    static constexpr std::chrono::milliseconds displayTickInterval{30000};
    static constexpr std::chrono::milliseconds challengeTickInterval{1000};

    // The clock and timers default to the system's.
    explicit CustomerController(CustomerServerService& service, const Clock* clock = nullptr, TimerSource* timers = nullptr,
                                QObject* parent = nullptr);
    ~CustomerController() override;

    // ---- session restore and the connection ----
    // Restores the stored session, or a pending e-mail sign-in; a transient failure retries after 2,
    // 5, 10 and then every 30 s, and after 8 s of waiting the sign-in screen is shown meanwhile.
    QCoro::Task<void> restoreSession();
    // Checks that the signed-in administrator still holds; concurrent callers share one check.
    QCoro::Task<void> recheckConnection();

    // ---- actions ----
    // Runs one action at a time: false when refused while another runs, when it failed (its failure
    // becomes `errorText`) or when it failed after being overtaken.
    QCoro::Task<bool> run(std::function<QCoro::Task<void>()> action);
    void navigate(CustomerPage page);
    void openProject(QString id);
    // The guest tour without an account.
    QCoro::Task<void> browse();
    // Turns the current app's preview link on or off and takes the snapshot the service answers.
    // Nothing happens in the guest tour, without a current app, or when turning on without
    // `canShare`; a failure keeps the snapshot and becomes `errorText`.
    QCoro::Task<void> share(bool enabled);
    // Signs out; with a confirmation address it deletes the account, which needs the account's
    // address exactly.
    // ---- builds and apps ----
    // Changes the current app by instruction, inside an editor conversation when one is given, paid
    // with extra credit when an offer is given (which needs `maxCredits`); `building` holds until
    // the job ends. True when the edit's action succeeded; false when it was refused, failed or was
    // stopped.
    QCoro::Task<bool> edit(QString instruction, std::optional<QString> conversationId,
                           std::optional<QString> creditOfferId = std::nullopt, std::optional<qint64> maxCredits = std::nullopt);
    // Makes the untouched base app the person's own from a description of their shop.
    QCoro::Task<void> customize(QString description, std::optional<QString> conversationId);
    // Cancels the running build at the service; the build's action is overtaken when it succeeds.
    QCoro::Task<void> stop();
    // A new app from the base app, selected and marked fresh; home again when it fails.
    QCoro::Task<void> startFromBase();
    // Deletes `project` when the trimmed confirmation is its name and the snapshot still holds it
    // under that name; false without a call otherwise, or when the deletion failed.
    QCoro::Task<bool> deleteProject(CustomerProject project, QString confirmation);
    QCoro::Task<void> restoreRevision(QString revisionId);

    // ---- account settings ----
    // Saves the profile and takes the fresh snapshot the service answers.
    QCoro::Task<bool> saveProfile(QString displayName, QString businessName);
    // Saves the setting and keeps the snapshot's account with it, the apps as they were.
    QCoro::Task<bool> saveNotifications(bool enabled);
    // Exports the account's data where the person chooses and opens the saved file; a cancelled
    // choice is a success that opens nothing. Only a saved ".json" file is opened, so a typed name
    // cannot make its default application something else than a viewer; a file that does not open
    // fails the action although it stays saved.
    QCoro::Task<bool> exportData();

    QCoro::Task<bool> signOut();
    QCoro::Task<bool> signOut(std::optional<QString> confirmationEmail);
    void dispose();

    // ---- sign-in ----
    QCoro::Task<void> login(LoginProvider provider, QString email);
    QCoro::Task<void> cancelLogin();
    // Ends the guest tour: back to the idle sign-in screen.
    QCoro::Task<void> leaveBrowsing();
    // Every app link reaches here; only a login link of this computer's sign-in signs in.
    QCoro::Task<void> receiveLoginLink(QString uri);
    // Seconds until another e-mail link may be asked for: rounded up, 0 to 60.
    int resendSeconds() const;

    // Shows a failure that happened outside the controller (the sign-in screen could not open a
    // window) as the error text, and notifies.
    void showError(QString text);
    // Forgets the last failure's text, as when the person sets out to word a failed request anew.
    void clearError();

    // ---- state ----
    CustomerServerService& service() const { return service_; }
    // The time the controller reads, which its pages read "now" from too.
    const Clock& clock() const { return *clock_; }
    const std::optional<CustomerSnapshot>& snapshot() const { return snapshot_; }
    CustomerPage page() const { return page_; }
    CustomerLoginState loginState() const { return loginState_; }
    LoginProvider provider() const { return provider_; }
    const std::optional<LoginChallenge>& challenge() const { return challenge_; }
    const QString& email() const { return email_; }
    const std::optional<QString>& errorText() const { return errorText_; }
    const std::optional<QString>& selectedProjectId() const { return selectedProjectId_; }
    const std::optional<QString>& pendingInstruction() const { return pendingInstruction_; }
    const std::optional<QString>& buildConversationId() const { return buildConversationId_; }
    const std::optional<QString>& buildProjectId() const { return buildProjectId_; }
    const std::optional<QString>& buildKind() const { return buildKind_; }
    bool building() const { return building_; }
    bool stopping() const { return stopping_; }
    bool busy() const { return busy_; }
    bool startingFromBase() const { return startingFromBase_; }
    const std::optional<QString>& customizedProjectId() const { return customizedProjectId_; }
    const std::optional<QString>& customizedDescription() const { return customizedDescription_; }
    const std::optional<QString>& freshProjectId() const { return freshProjectId_; }
    bool browsing() const { return browsing_; }
    const std::optional<Timestamp>& resendAt() const { return resendAt_; }
    bool receivingLink() const { return receivingLink_; }
    const std::optional<QString>& signedInUserId() const { return signedInUserId_; }
    bool checkingConnection() const { return checkingConnection_; }
    bool reauthenticationRequired() const { return reauthenticationRequired_; }
    const std::optional<QString>& connectionMessage() const { return connectionMessage_; }
    const std::optional<Timestamp>& reconnectedAt() const { return reconnectedAt_; }
    bool reconnecting() const { return reconnecting_; }
    int reconnectAttempts() const { return reconnectAttempts_; }
    quint64 loginGeneration() const { return loginGeneration_; }
    quint64 buildGeneration() const { return buildGeneration_; }
    quint64 actionGeneration() const { return actionGeneration_; }
    quint64 reconnectGeneration() const { return reconnectGeneration_; }
    bool disposed() const { return disposed_; }

    // ---- derived ----
    // The selected app, else the first one.
    std::optional<CustomerProject> project() const;
    bool isEditing(const QString& projectId) const { return building_ && buildProjectId_ == projectId; }
    bool customizing() const { return building_ && buildKind_ == u"customize"; }
    // Server work needs a held account that needs no new sign-in and a connection.
    bool canUseServer() const { return canUseLocal() && !snapshot_->offline; }
    // Local work goes on while the connection is lost.
    bool canUseLocal() const { return !disposed_ && snapshot_ && !reauthenticationRequired_; }
    bool canShare() const { return !browsing_ && snapshot_.has_value(); }
    bool canRestore() const { return canShare(); }
    bool canEdit() const { return canShare(); }
    CustomerConnectionStatus connectionStatus() const;

signals:
    void changed();

private:
    // Tests reach the guest tour over a held account, which no operation of the controller does.
    friend class CustomerControllerTestAccess;

    // Shown while the restore waits for the service, and when a sign-in is cancelled meanwhile.
    static QString waitingForServiceText();

    void notify();
    QVariant snapshotValue() const;
    QVariant projectValue() const;
    QVariant challengeValue() const;
    QVariant errorTextValue() const { return textOrNull(errorText_); }
    QVariant selectedProjectIdValue() const { return textOrNull(selectedProjectId_); }
    QVariant pendingInstructionValue() const { return textOrNull(pendingInstruction_); }
    QVariant buildConversationIdValue() const { return textOrNull(buildConversationId_); }
    QVariant buildProjectIdValue() const { return textOrNull(buildProjectId_); }
    QVariant buildKindValue() const { return textOrNull(buildKind_); }
    QVariant customizedProjectIdValue() const { return textOrNull(customizedProjectId_); }
    QVariant customizedDescriptionValue() const { return textOrNull(customizedDescription_); }
    QVariant freshProjectIdValue() const { return textOrNull(freshProjectId_); }
    QVariant resendAtValue() const { return timeOrNull(resendAt_); }
    QVariant signedInUserIdValue() const { return textOrNull(signedInUserId_); }
    QVariant connectionMessageValue() const { return textOrNull(connectionMessage_); }
    QVariant reconnectedAtValue() const { return timeOrNull(reconnectedAt_); }
    static QVariant textOrNull(const std::optional<QString>& text);
    static QVariant timeOrNull(const std::optional<Timestamp>& time);

    // Session restore and reconnection.
    void patienceRanOut();
    void scheduleReconnect(int attempt);
    void stopReconnecting();
    void resumeReconnecting();
    // Cancels and forgets the restore's patience wait.
    void stopWaiting();

    // The connection re-check.
    QCoro::Task<void> checkConnection();
    void watchAdminConnection();
    void startAdminWatch();

    // Sign-in.
    void watchChallenge(const LoginChallenge& challenge, quint64 generation);
    QCoro::Task<void> followLogin(LoginChallenge challenge, quint64 generation, CancelToken subscription);
    void cancelLoginSubscription();
    void accept(const CustomerSnapshot& snapshot);

    QCoro::Task<void> leaveAccount(std::optional<QString> confirmationEmail);
    // Takes the snapshot a call answers, unless the controller was disposed meanwhile.
    QCoro::Task<void> takeSnapshot(QCoro::Task<CustomerSnapshot> call);
    // Builds.
    void resumeBuild(CustomerBuildJob job);
    QCoro::Task<void> followBuild(CustomerBuildJob job, quint64 generation);
    QCoro::Task<void> editStep(QString projectId, QString instruction, std::optional<QString> conversationId,
                               std::optional<QString> creditOfferId, std::optional<qint64> maxCredits, quint64 generation);
    QCoro::Task<void> customizeStep(QString projectId, QString description, std::optional<QString> conversationId,
                                    quint64 generation);
    // Takes a build's snapshot unless the build was overtaken; true when taken.
    bool takeBuildSnapshot(const CustomerSnapshot& fresh, quint64 generation);
    // Runs a build step and, unless the build was overtaken meanwhile, ends `building`; the step's
    // outcome as `run` gives it.
    QCoro::Task<bool> runBuild(std::function<QCoro::Task<void>()> step, quint64 generation);
    QCoro::Task<void> startFromBaseStep(QList<QString> known);
    QCoro::Task<void> deleteStep(CustomerProject project, QString confirmation);

    CustomerServerService& service_;
    const Clock* clock_;

    std::optional<CustomerSnapshot> snapshot_;
    CustomerPage page_ = CustomerPage::home;
    CustomerLoginState loginState_ = CustomerLoginState::checking;
    LoginProvider provider_ = LoginProvider::email;
    std::optional<LoginChallenge> challenge_;
    QString email_;
    std::optional<QString> errorText_;
    std::optional<QString> selectedProjectId_;
    std::optional<QString> pendingInstruction_;
    std::optional<QString> buildConversationId_;
    std::optional<QString> buildProjectId_;
    std::optional<QString> buildKind_;
    bool building_ = false;
    bool stopping_ = false;
    bool busy_ = false;
    bool startingFromBase_ = false;
    std::optional<QString> customizedProjectId_;
    std::optional<QString> customizedDescription_;
    std::optional<QString> freshProjectId_;
    bool browsing_ = false;
    std::optional<Timestamp> resendAt_;
    bool receivingLink_ = false;
    std::optional<QString> signedInUserId_;
    bool checkingConnection_ = false;
    bool reauthenticationRequired_ = false;
    std::optional<QString> connectionMessage_;
    std::optional<Timestamp> reconnectedAt_;
    bool reconnecting_ = false;
    int reconnectAttempts_ = 0;
    quint64 loginGeneration_ = 0;
    quint64 buildGeneration_ = 0;
    quint64 actionGeneration_ = 0;
    quint64 reconnectGeneration_ = 0;
    bool disposed_ = false;

    CustomerTimer reconnectTimer_;
    CustomerTimer patienceTimer_;
    CustomerTimer adminWatch_;
    CustomerTimer displayTicker_;
    CustomerTimer challengeTicker_;
    // Cancelled when the login result stops mattering.
    std::optional<CancelToken> loginSubscription_;
    std::optional<SharedOperation<void>> pendingRecheck_;
    Lifetime lifetime_{QStringLiteral("the customer controller")};
};

} // namespace varnel::customer_app
