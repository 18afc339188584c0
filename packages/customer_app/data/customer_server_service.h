#pragma once
// The one client of the hosted service. Every request leaves through `call`: POST of a JSON object to
// <API base>/<endpoint>/<method> with the bearer token, a time limit over the whole exchange, one
// shared token refresh with one repeat on 401, and error replies mapped to the client's failures.
// It also holds the account session: the reply object of the last sign-in or refresh, mirrored in
// one keychain item whose writes run one at a time. Everything runs on the one event loop.

#include "base/async.h"
#include "base/clock.h"
#include "base/json.h"
#include "base/lifetime.h"
#include "customer_app/data/customer_keychain_store.h"
#include "customer_app/data/customer_login_callback_page.h"
#include "customer_app/model/customer_conversation.h"
#include "customer_app/model/customer_ide_workspace.h"
#include "customer_app/model/customer_knowledge.h"
#include "customer_app/model/customer_remote.h"
#include "customer_app/model/customer_snapshot.h"
#include "customer_app/model/customer_usage.h"
#include "customer_app/model/login_challenge.h"

#include <QByteArray>
#include <QCoroTask>
#include <QHash>
#include <QMap>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace varnel::customer_app {

class DesktopProductAnalytics;
class HttpResponder;
class LoopbackHttpServer;
struct HttpRequest;

// Opens an address in the external browser.
using CustomerUrlOpener = std::function<QCoro::Task<bool>(QUrl)>;
// Saves the account data export's text where the person chooses: the written file's URI, or none
// when they cancel.
using CustomerExportSaver = std::function<QCoro::Task<std::optional<QUrl>>(QString)>;
// Asks the person for one existing file of a type group (its label and its extensions, without
// dots): the chosen file's path, or none when they cancel. Nothing is read.
using CustomerFilePicker = std::function<QCoro::Task<std::optional<QString>>(QString label, QStringList extensions)>;

// What the program gives the client besides its settings.
struct CustomerServiceEnvironment {
    // The system clock and real timers when null.
    const Clock* clock = nullptr;
    TimerSource* timers = nullptr;
    // One client for all requests; the service's own when null.
    QNetworkAccessManager* client = nullptr;
    CustomerUrlOpener urlOpener;
    CustomerExportSaver exportSaver;
    // The open-file dialog of the pages that attach a file; none attaches nothing.
    CustomerFilePicker filePicker;
    // The host of the service's https login links, a setting of the deployment; without one only the
    // app's own links are login links.
    std::optional<QString> loginLinkHost;
    // The service's web domain and support address as the billing page names them; settings of the
    // deployment, by default the web origin's host and "support@" that host.
    std::optional<QString> webDomain;
    std::optional<QString> supportEmail;
};

struct CustomerCallOptions {
    // Cancels the request when fired (IDE AI turns only).
    std::optional<CancelToken> abort;
    // Without it no bearer token is sent and a 401 is never refreshed.
    bool authenticated = true;
    // Must equal the signed-in user, or the call fails before anything is sent.
    std::optional<QString> expectedUserId;
};

class CustomerServerService {
public:
    using AiLimitCallback = std::function<void()>;
    using UrlOpener = CustomerUrlOpener;
    using ExportSaver = CustomerExportSaver;
    using Environment = CustomerServiceEnvironment;
    using CallOptions = CustomerCallOptions;

    static constexpr quint16 callbackPort = 41873;
    static constexpr std::chrono::milliseconds buildPollInterval{1000};
    static constexpr std::chrono::milliseconds buildRetryDelay{2000};
    static constexpr std::chrono::milliseconds refreshTimeout{8000};

    // Fails with InvalidArgumentError "Customer API must use HTTPS" unless the API base is https, or
    // http on 127.0.0.1 or localhost. Without `webOrigin` the web origin is derived from the API base
    // (webOriginOf); an empty one means the service has none.
    CustomerServerService(std::shared_ptr<CustomerKeychainStore> analyticsInstallationStore, QUrl returnUri, QUrl apiBase,
                          AiLimitCallback onAiLimit, std::shared_ptr<CustomerKeychainStore> pendingLoginStore,
                          std::shared_ptr<CustomerKeychainStore> sessionStore, std::optional<QUrl> webOrigin = std::nullopt,
                          Environment environment = {});
    ~CustomerServerService();
    CustomerServerService(const CustomerServerService&) = delete;
    CustomerServerService& operator=(const CustomerServerService&) = delete;

    // The hosted web pages' origin: "api" at the start of the host (before "." or "-") becomes "web";
    // loopback hosts get port 8082; any other host has none. Path "/".
    static std::optional<QUrl> webOriginOf(const QUrl& api);

    const QUrl& apiBase() const { return apiBase_; }
    const std::optional<QUrl>& webOrigin() const { return webOrigin_; }
    const QUrl& returnUri() const { return returnUri_; }
    // The host of the deployment's https login links, when it has one.
    const std::optional<QString>& loginLinkHost() const { return loginLinkHost_; }
    QString webDomain() const;
    QString supportEmail() const;
    const ExportSaver& exportSaver() const { return exportSaver_; }
    const CustomerFilePicker& filePicker() const { return filePicker_; }
    std::optional<QUrl> basePreviewUrl() const;

    // ---- the wire ----
    QCoro::Task<Json> call(QString endpoint, QString method, Json payload, CallOptions options);
    QCoro::Task<Json> call(QString endpoint, QString method, Json payload);
    // The idempotency key of a request: the same as last time for the same method and payload.
    QString requestKey(const QString& method, const Json& payload);
    const std::optional<QByteArray>& lastRequestKeySource() const { return lastRequestKeySource_; }
    const std::optional<QString>& lastRequestKey() const { return lastRequestKey_; }
    void forgetRequestKey();
    // One IDE AI turn; firing `abort` fails it with "IDE_AI_CANCELLED".
    QCoro::Task<Json> ideAiTurn(QString requestKey, Json request, CancelToken abort);
    // Fires the abort signal of every running IDE AI turn.
    void abortIdeAiCalls();
    int ideAiAbortCount() const { return int(ideAiAborts_.size()); }
    int inFlightCallCount() const { return int(inFlightCalls_.size()); }
    bool refreshInFlight() const { return refreshInFlight_.has_value(); }

    // ---- the session ----
    std::optional<QString> authenticatedUserId() const;
    const std::optional<Json>& session() const { return session_; }
    const std::optional<QString>& storedSessionText() const { return storedSessionText_; }
    const std::optional<QString>& unsavedSessionText() const { return unsavedSessionText_; }
    quint64 tokenGeneration() const { return tokenGeneration_; }
    quint64 accountGeneration() const { return accountGeneration_; }
    // A valid stored session: a JSON object whose "token" and "refreshToken" are texts.
    static std::optional<Json> decodeSession(const QString& text);
    // Makes `reply` the session and writes it to the keychain (a step of the session chain). With
    // `keepUnsaved` a failed write keeps the new session in memory, to be written before the next
    // request; without it the previous session comes back. The failure is passed on either way.
    QCoro::Task<void> saveTokens(Json reply, std::function<bool()> isCurrent, bool keepUnsaved);
    // Writes a session whose earlier write failed; a failure is ignored and tried again next time.
    QCoro::Task<void> saveUnsaved();
    // Takes over a newer session that another instance stored for the same user; true when its
    // access token is good for more than 30 s, so no refresh is needed.
    QCoro::Task<bool> adoptStoredSession(quint64 generation);
    // Forgets a refused session; deletes the item only while it still holds the refused text.
    QCoro::Task<void> dropRefusedSession();
    QCoro::Task<void> clearTokens();

    // ---- the account ----
    // The stored session and the workspace snapshot, or none when signed out or refused. Other
    // failures of the snapshot pass on and keep the session.
    QCoro::Task<std::optional<CustomerSnapshot>> restore();
    // The workspace snapshot; a refusal drops the session before it passes on.
    QCoro::Task<CustomerSnapshot> snapshot();
    // Holds new calls back, lets running ones settle, writes an unsaved session and runs `restart`.
    // After a success the calls keep waiting while the program is replaced; a failure lets them go.
    QCoro::Task<void> restartWithSession(std::function<QCoro::Task<void>()> restart);
    QCoro::Task<void> signOut();
    QCoro::Task<void> deleteAccount(QString confirmationEmail);
    // Ends the object's work; the session and its keychain item stay for the next start.
    QCoro::Task<void> dispose();
    // Closes a sign-in in progress; the pending-login record stays only with `preservePending`.
    QCoro::Task<void> closeLogin(bool preservePending);
    const std::optional<QString>& activeJobId() const { return activeJobId_; }
    bool restartGateSet() const { return restartGate_.has_value(); }

    // ---- sign-in ----
    // Starts a sign-in: the browser page of GitHub or Google (the caller opens `url`), or an e-mail
    // link. Fails with the start call's failure, the callback bind's, or "Invalid provider URL".
    QCoro::Task<LoginChallenge> beginLogin(LoginProvider provider, QString email);
    // Ends the login of `challenge` when it is the current one; otherwise nothing happens.
    QCoro::Task<void> cancelLogin(LoginChallenge challenge);
    // The login's one outcome: its snapshot, its failure, or none when it closed without one (at
    // once for a challenge that is not the current login's).
    QCoro::Task<std::optional<CustomerSnapshot>> watchLogin(const LoginChallenge& challenge);
    // Takes up an e-mail sign-in that a previous run left, or none (a bad record is cleared).
    QCoro::Task<std::optional<LoginChallenge>> restorePendingLogin();
    QCoro::Task<void> clearPending();
    // Finishes an e-mail sign-in from its mailed link. None when `uri` is no login link, another
    // exchange runs or the sign-in was overtaken; CustomerApiException 401 when no login here asked
    // for it, 408 when that login expired or its record is unusable.
    QCoro::Task<std::optional<CustomerSnapshot>> completeLoginFromLink(QString uri);
    bool polling() const { return polling_; }
    // Saves the tokens of a sign-in while `generation` is current, then tells analytics.
    QCoro::Task<void> saveLoginTokens(Json tokens, quint64 generation);
    // The unpadded base64url SHA-256 of the verifier (S256).
    static QString codeChallengeOf(const QString& verifier);
    const std::optional<QString>& clientState() const { return clientState_; }
    const std::optional<Json>& pendingLogin() const { return pendingLogin_; }
    bool exchanging() const { return exchanging_; }
    std::optional<quint16> callbackPortInUse() const;

    // ---- team workspaces, members and invitations ----
    // Each is sent only for the user signed in when it starts, and its reply is refused with
    // StateError "WORKSPACE_IDENTITY_CHANGED" when the account changed meanwhile or the reply is
    // about another user or workspace. With nobody signed in: StateError "AUTHENTICATION_REQUIRED".
    QCoro::Task<CustomerIdeWorkspaces> listIdeWorkspaces();
    QCoro::Task<CustomerIdeWorkspaces> selectIdeWorkspace(QString workspaceKey, qint64 expectedRevision);
    QCoro::Task<CustomerIdeWorkspaces> createIdeWorkspace(QString name, QString requestKey);
    QCoro::Task<CustomerIdeMembers> ideMembers(QString workspaceKey);
    QCoro::Task<CustomerIdeMembers> inviteIdeMembers(QString workspaceKey, QStringList emails, CustomerRole role,
                                                     QString requestKey);
    QCoro::Task<void> setIdeMember(QString workspaceKey, QString userId, qint64 expectedVersion, CustomerRole role,
                                   bool enabled);
    QCoro::Task<CustomerIdeMembers> resendIdeInvitation(QString workspaceKey, QString invitationKey, qint64 expectedVersion);
    QCoro::Task<void> cancelIdeInvitation(QString workspaceKey, QString invitationKey, qint64 expectedVersion);
    QCoro::Task<CustomerIdeInvitations> ideInvitations();
    QCoro::Task<void> acceptIdeInvitation(QString invitationKey);
    QCoro::Task<CustomerIdeWorkspaces> ideWorkspaceCall(QString method, Json request);
    // The reply object, after the identity checks.
    QCoro::Task<Json> ideMembersCall(QString method, Json request);

    // ---- knowledge documents ----
    QCoro::Task<CustomerKnowledge> loadKnowledge(QString projectId);
    // An empty `sourceRevisionId` means none, as in the reply.
    QCoro::Task<CustomerKnowledge> saveKnowledge(QString projectId, QString documentId, QString summary, QString content,
                                                 qint64 version, QString sourceRevisionId);
    QCoro::Task<CustomerKnowledge> publishKnowledge(QString projectId, QStringList documentIds, qint64 version);
    // A team-workspace project's knowledge. Nothing is sent unless `expectedUserId` is the signed-in
    // user, and the reply object is handed on only when it names that user, the workspace and the
    // project; otherwise StateError "WORKSPACE_IDENTITY_CHANGED".
    QCoro::Task<Json> ideKnowledgeState(QString workspaceKey, QString projectKey, QString expectedUserId);
    // `documents`: objects whose values are all texts.
    QCoro::Task<Json> prepareIdeKnowledge(QString workspaceKey, QString projectKey, QString projectName, Json documents,
                                          qint64 expectedVersion, QString requestKey, QString expectedUserId);
    QCoro::Task<Json> publishIdeKnowledge(QString workspaceKey, QString projectKey, qint64 expectedVersion, QString draftKey,
                                          QString expectedUserId);
    QCoro::Task<Json> revokeIdeKnowledge(QString workspaceKey, QString projectKey, qint64 expectedVersion,
                                         QString expectedUserId);
    // `fields` are the method's own, sent after `workspaceKey` and `projectKey`.
    QCoro::Task<Json> ideKnowledgeCall(QString method, QString workspaceKey, QString projectKey, Json fields,
                                       QString expectedUserId);

    // ---- editor conversations and remote apps ----
    // Each is one call that keeps nothing; the request keys and ids come from the callers. Error
    // replies of customerRemote arrive as CustomerRemoteException with the service's code.
    QCoro::Task<QList<CustomerConversation>> conversations(QString projectId);
    QCoro::Task<CustomerConversation> conversation(QString projectId, QString conversationId);
    QCoro::Task<CustomerConversation> createConversation(QString projectId, QString conversationId);
    QCoro::Task<void> deleteConversation(QString projectId, QString conversationId);
    QCoro::Task<void> pinConversation(QString projectId, QString conversationId, bool pinned);
    QCoro::Task<void> renameConversation(QString projectId, QString conversationId, QString title);
    QCoro::Task<CustomerRemoteSnapshot> remoteSnapshot();
    QCoro::Task<CustomerRemoteHistory> remoteHistory(QString projectId);
    QCoro::Task<CustomerRemoteSession> openRemoteSession(QString projectId, QString requestKey);
    QCoro::Task<CustomerRemoteSession> remoteSessionStatus(QString sessionId);
    QCoro::Task<CustomerRemoteSession> closeRemoteSession(QString sessionId);
    // The turn with only its events after `afterSeq`.
    QCoro::Task<CustomerRemoteTurn> remoteTurnStatus(QString turnId, qint64 afterSeq);
    QCoro::Task<CustomerRemoteTurn> cancelRemoteTurn(QString turnId);
    // The turn that creates the app.
    QCoro::Task<CustomerRemoteTurn> createRemoteProject(QString name, QString requestKey);
    // `confirmationName` as the person typed it; the snapshot after the deletion.
    QCoro::Task<CustomerRemoteSnapshot> deleteRemoteProject(QString projectId, QString confirmationName);
    QCoro::Task<CustomerRemoteTurn> sendRemoteTurn(QString projectId, QString instruction, QString requestKey,
                                                   std::optional<QString> conversationId);
    QCoro::Task<CustomerRemoteTurn> revertRemoteProject(QString projectId, QString commit, QString requestKey);

    // ---- app builds and edits ----
    // A build request submits a job and follows it to its end, answering the snapshot loaded afresh.
    // A successful cancel or another account ends it with CustomerBuildCancelled; a job still
    // running after `buildDeadline` ends the wait with CustomerRequestTimeout and stays the active
    // job, so a later cancel still reaches it and the same request repeats its key.
    QCoro::Task<CustomerSnapshot> edit(QString projectId, QString instruction);
    QCoro::Task<CustomerSnapshot> extraEdit(QString projectId, QString instruction, QString offerId, qint64 maxCredits);
    // With an offer it needs a credit maximum: InvalidArgumentError "Missing credit maximum" before
    // anything is sent.
    QCoro::Task<CustomerSnapshot> editConversation(QString projectId, QString conversationId, QString instruction,
                                                   std::optional<QString> offerId, std::optional<qint64> maxCredits);
    QCoro::Task<CustomerSnapshot> customize(QString projectId, QString description);
    QCoro::Task<CustomerSnapshot> customizeConversation(QString projectId, QString conversationId, QString description);
    // The snapshot the service answers; its job is followed by whoever shows it.
    QCoro::Task<CustomerSnapshot> startFromBase();
    QCoro::Task<CustomerSnapshot> waitForBuild(QString jobId);
    // Cancels the followed job; a cancel while a submit is on its way makes the submit cancel its job.
    QCoro::Task<void> cancelBuild();
    QCoro::Task<CustomerSnapshot> restoreRevision(QString projectId, QString revisionId);
    // `confirmationName` as the person typed it.
    QCoro::Task<CustomerSnapshot> deleteProject(QString projectId, QString confirmationName);
    // File path to file text; a value that is not text is a CustomerTypeError.
    QCoro::Task<QMap<QString, QString>> sourceFiles(QString projectId, QString revisionId);
    quint64 buildCancelGeneration() const { return buildCancelGeneration_; }
    static constexpr std::chrono::seconds buildDeadline{1800};

    // ---- credit and company usage ----
    // The credit state by key, every value a text (flags "true" or not, amounts as decimal texts);
    // a value of another type is a CustomerTypeError.
    QCoro::Task<QMap<QString, QString>> creditStatus();
    QCoro::Task<void> configureAutoRecharge(bool enabled, QString offerId, QString policyVersion);
    // Opens the service's card page in the external browser; the program never sees card data. Only
    // the web origin's "/customer/credit-card" with exactly one `token` of 43 key characters, no
    // user part and no fragment is opened: anything else, or no web origin, fails with FormatError
    // "Invalid card registration URL" before anything opens. A browser that does not open fails
    // with StateError "CHECKOUT_OPEN_FAILED".
    QCoro::Task<void> registerCreditCard();
    QCoro::Task<void> removeCreditCard();
    // None when the company has no budget or report configured.
    QCoro::Task<std::optional<CustomerCompanyUsage>> companyUsage();
    QCoro::Task<std::optional<CustomerCompanyUsageReport>> companyUsageReport();

    // ---- account, sharing, feedback and export ----
    QCoro::Task<void> saveNotifications(bool enabled);
    // Saves, then loads the snapshot afresh: a failed reload fails the call although the profile
    // was saved.
    QCoro::Task<CustomerSnapshot> saveProfile(QString displayName, QString businessName);
    // Hands the export file's text to the export saver: the written file, or none on a cancel.
    // Without a saver it fails with StateError before anything is sent.
    QCoro::Task<std::optional<QUrl>> exportData();
    // The export file: format version 1 and the service's account object as it came, indented by
    // two spaces, non-ASCII kept as UTF-8.
    static QString accountExportText(const Json& account);
    // Turns the app's preview link on or off; answers the snapshot the service sends back.
    QCoro::Task<CustomerSnapshot> share(QString projectId, bool enabled);
    // One call of the feedback board, its reply handed back as it came. `method` becomes part of
    // the request's address, so only the board's own methods are sent; any other is an
    // InvalidArgumentError before anything is sent.
    QCoro::Task<Json> feedback(QString method, Json request);

    // ---- product analytics ----
    DesktopProductAnalytics* analytics() const { return analytics_.get(); }
    void analyticsActivity();
    void analyticsForeground(bool isForeground);

    // What opens an address in the external browser; none means the desktop's own.
    const UrlOpener& urlOpener() const { return urlOpener_; }

private:
    struct Exchange;
    struct CallbackLogin;
    struct ServerDeleter {
        void operator()(LoopbackHttpServer* server) const;
    };
    QCoro::Task<void> serializePending(std::function<QCoro::Task<void>()> operation);
    std::unique_ptr<LoopbackHttpServer, ServerDeleter> bindCallback(std::shared_ptr<CallbackLogin> login);
    void handleCallback(const std::shared_ptr<CallbackLogin>& login, const HttpRequest& request, const HttpResponder& responder);
    QCoro::Task<void> finishCallback(std::shared_ptr<CallbackLogin> login, HttpRequest request, HttpResponder responder,
                                     Completer<CustomerLoginCallbackOutcome> decision, CancelToken pendingTimer);
    Completer<> replyOnceDecided(HttpResponder responder, Completer<CustomerLoginCallbackOutcome> decision);
    void answerBrowser(const HttpResponder& responder, CustomerLoginCallbackOutcome outcome, int status = 200) const;
    QCoro::Task<void> browserRepliesSent();
    // Saves a sign-in's tokens and loads its snapshot; none when the login was overtaken on the way.
    QCoro::Task<std::optional<CustomerSnapshot>> signInWithTokens(Json tokens, quint64 generation);
    void watchApproval();
    QCoro::Task<void> runApprovalTimer(quint64 generation, CancelToken cancelled);
    QCoro::Task<void> pollApproval(quint64 generation);
    QCoro::Task<void> runLoginTimer(quint64 generation, std::chrono::milliseconds lifetime, CancelToken cancelled);
    // Both generations move on, sign-in closes with its pending record and the tokens go.
    QCoro::Task<void> leaveAccount();
    // The signed-in user a team call is made for; StateError "AUTHENTICATION_REQUIRED" without one.
    QString teamCallUser() const;
    // Sends for `user` and refuses the reply with "WORKSPACE_IDENTITY_CHANGED" when the signed-in
    // user changed while it was on the way.
    QCoro::Task<Json> callAsUser(QString endpoint, QString method, Json request, QString user);
    QCoro::Task<CustomerKnowledge> knowledgeCall(QString method, Json request);
    QCoro::Task<CustomerRemoteTurn> remoteTurnCall(QString method, Json request);
    QCoro::Task<CustomerRemoteSession> remoteSessionCall(QString method, Json request);
    QCoro::Task<CustomerConversation> conversationCall(QString method, Json request);
    QCoro::Task<CustomerSnapshot> submitBuild(QString method, Json request);
    QCoro::Task<CustomerSnapshot> workspaceCall(QString method, Json request);
    QCoro::Task<Json> request(QString endpoint, QString method, Json payload, CallOptions options, bool mayRetry);
    QCoro::Task<std::shared_ptr<Exchange>> post(QUrl url, QByteArray body, bool bearer, std::chrono::milliseconds limit,
                                                std::optional<CancelToken> abort);
    QCoro::Task<void> refresh();
    QCoro::Task<void> refreshAndSettle(quint64 id);
    bool refusesSession(const Exchange& exchange) const;
    void reportAiLimit() const;
    [[noreturn]] void throwMappedError(const QString& endpoint, const Exchange& exchange) const;
    std::optional<QString> sessionText(const char* member) const;

    std::shared_ptr<CustomerKeychainStore> analyticsInstallationStore_;
    std::shared_ptr<CustomerKeychainStore> pendingLoginStore_;
    std::shared_ptr<CustomerKeychainStore> sessionStore_;
    QUrl returnUri_;
    QUrl apiBase_;
    std::optional<QUrl> webOrigin_;
    AiLimitCallback onAiLimit_;
    const Clock* clock_;
    TimerSource* timers_;
    std::unique_ptr<QNetworkAccessManager> ownClient_;
    QNetworkAccessManager* client_;
    UrlOpener urlOpener_;
    ExportSaver exportSaver_;
    CustomerFilePicker filePicker_;
    std::optional<QString> loginLinkHost_;
    std::optional<QString> webDomain_;
    std::optional<QString> supportEmail_;

    QHash<quint64, Completer<>> inFlightCalls_;
    std::optional<SharedOperation<void>> refreshInFlight_;
    quint64 refreshId_ = 0;
    std::optional<Completer<>> restartGate_;
    QHash<quint64, CancelToken> ideAiAborts_;
    quint64 nextId_ = 0;
    std::optional<QByteArray> lastRequestKeySource_;
    std::optional<QString> lastRequestKey_;
    // The build job being followed.
    std::optional<QString> activeJobId_;
    // Advanced by a successful cancel: a wait or submit that sees it move ends.
    quint64 buildCancelGeneration_ = 0;
    bool clientClosed_ = false;
    std::unique_ptr<DesktopProductAnalytics> analytics_;

    // The sign-in in progress.
    std::optional<QString> clientState_;
    std::optional<Json> pendingLogin_;
    // An e-mail login's code exchange runs (callback, link or approval).
    bool exchanging_ = false;
    bool polling_ = false;
    bool approvalExchanged_ = false;
    std::unique_ptr<LoopbackHttpServer, ServerDeleter> callbackServer_;
    std::optional<Completer<std::optional<CustomerSnapshot>>> loginResults_;
    std::optional<CancelToken> loginTimer_;
    std::optional<CancelToken> approvalTimer_;
    std::optional<Completer<CustomerLoginCallbackOutcome>> browserDecision_;
    QHash<quint64, Completer<>> browserReplies_;

    std::optional<Json> session_;
    std::optional<QString> storedSessionText_;
    std::optional<QString> unsavedSessionText_;
    quint64 tokenGeneration_ = 0;
    quint64 accountGeneration_ = 0;
    SerialQueue sessionChain_{QStringLiteral("the customer session chain")};
    SerialQueue pendingWrites_{QStringLiteral("the pending sign-in chain")};
    Lifetime lifetime_{QStringLiteral("the hosted-service client")};
};

} // namespace varnel::customer_app
