#pragma once
// A stand-in for the hosted service on 127.0.0.1: accounts, bearer and refresh tokens, browser and
// e-mail sign-in records, the workspace snapshot, product analytics, IDE AI turns, team workspaces
// with their members and invitations, knowledge documents, credit and company usage, the account's
// settings and data export, preview links, the feedback board, editor conversations and remote apps,
// app builds with the base app's page and every revision's preview,
// spoken over the service's wire (POST
// /<endpoint>/<method> with JSON objects). Tests drive it in-process through the controls below; the
// executable beside it serves the same under /__fake/ for scripts. Nothing here is part of the program.

#include "base/clock.h"
#include "base/json.h"
#include "base/lifetime.h"
#include "customer_app/net/loopback_http_server.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace varnel::fake_service {

// What the next call of one endpoint and method does instead of, or before, its usual answer.
struct FakeInjection {
    // Answered with this status and body when set; otherwise the usual answer.
    std::optional<int> status;
    QByteArray body;
    // Waits this long first (on the fake's timer source).
    std::chrono::milliseconds delay{0};
    // Never answers; the connection stays open until the fake closes.
    bool neverAnswer = false;
};

// One request as it arrived, with every token value masked.
struct LoggedRequest {
    QString path;
    QHash<QByteArray, QByteArray> headers;
    QByteArray body;
};

// What the fake, acting as the browser, got back from a sign-in's return address.
struct BrowserVisit {
    QString clientState;
    QUrl url;
    // 0 when the request failed below HTTP.
    int status = 0;
    QByteArray page;
};

struct MailedLink {
    QString to;
    QString link;
};

class FakeCustomerService final : public QObject {
public:
    struct Options {
        // The system clock and real timers when null.
        const Clock* clock = nullptr;
        TimerSource* timers = nullptr;
        std::chrono::seconds accessTokenLifetime{15 * 60};
        std::chrono::seconds refreshTokenLifetime{30 * 24 * 3600};
        // Loaded at construction when it exists and written atomically after every change.
        QString stateFile;
        // Approves every new sign-in by itself after this long.
        std::optional<std::chrono::milliseconds> autoApproveAfter;
        // Told about every mailed link (the executable prints them).
        std::function<void(const MailedLink&)> onMail;
        // Polls an active remote turn takes to end: 1 ends it at the next poll.
        int remoteTurnSteps = 1;
        // Addresses the card page and preview links on the fake's own port instead of the loopback
        // web origin clients derive (port 8082), for a program told that origin.
        bool ownWebOrigin = false;
        // Polls a build job takes to end: queued, then running, then its end at this poll.
        int buildSteps = 3;
    };

    FakeCustomerService();
    explicit FakeCustomerService(Options options);
    ~FakeCustomerService() override;

    // Starts serving on 127.0.0.1; answers the port.
    quint16 listen(quint16 port = 0, customer_app::LoopbackHttpServer::WhenTaken whenTaken =
                                         customer_app::LoopbackHttpServer::WhenTaken::useAnyPort);
    // "http://127.0.0.1:<port>/"
    QUrl baseUrl() const;
    // Drops open connections and calls that were told never to answer.
    void close();
    // True when the state file held a state at construction (a seed is then not needed).
    bool loadedState() const { return loadedState_; }

    // Accounts. A seed is {"accounts": [account…]}; an account is {"userId" (made when absent),
    // "email", "displayName", "businessName", "plan", "onboarded", "notificationsEnabled",
    // "projects", "activeBuild"}. `putAccount` adds or replaces by e-mail and answers the user id.
    void seed(const Json& document);
    QString putAccount(Json account);
    std::optional<Json> account(const QString& email) const;
    QString userIdOf(const QString& email) const;
    void blockUser(const QString& userId);
    // The account stays, but its snapshot is refused with 403.
    void revokeUser(const QString& userId);

    // A session for the account, as a sign-in would give it.
    Json issueSession(const QString& userId);
    void expireAccessTokens();

    void injectNext(const QString& endpoint, const QString& method, FakeInjection injection);
    QList<LoggedRequest> requests() const { return requests_; }
    // The logged requests whose path is "/<endpoint>/<method>".
    int countRequests(const QString& endpoint, const QString& method) const;
    void clearRequests() { requests_.clear(); }
    // Requests received and not answered yet: those held by an injected delay, those held by silence
    // whose client still waits (a client that gave up no longer counts), and script approvals still
    // visiting the browser. A test waits for the wire to be quiet by this.
    int unanswered() const;

    // Approves or denies a sign-in by its client state. GitHub and Google: the fake sends the
    // browser's GET to the sign-in's return address (and records the visit); e-mail: the record is
    // marked approved. `email` picks the account a provider sign-in signs into (the first one when
    // empty).
    QCoro::Task<void> approve(QString clientState, QString email = {});
    QCoro::Task<void> deny(QString clientState);
    QList<BrowserVisit> browserVisits() const { return visits_; }
    // Where an approval or denial sends the browser: the fake's own GET by default; a test may hand
    // the address to a real browser instead (the visit is then not recorded).
    void setBrowser(std::function<void(const QUrl&)> open) { browserOpener_ = std::move(open); }
    QList<MailedLink> mailbox() const;
    QList<Json> analyticsEvents() const { return analytics_; }

    // Team workspaces. An account may carry "ideWorkspaces": [{"name", "role", optional "id"}] in a
    // seed; each becomes a workspace with the account as its member. Its first one is selected
    // unless the account carries "selectedWorkspaceId": the id of one of them, or null for none. `putIdeWorkspace` does the same
    // and answers the workspace key; `addIdeMember` adds an account to one. A seeded workspace may carry
    // "invitations": [{"email", "role"}], pending for a week; an account may carry "ideMemberships":
    // [{"id", "role", "enabled", "sharedApps": [names]}] to join workspaces seeded before it.
    QString putIdeWorkspace(const QString& userId, const QString& name, const QString& role = QStringLiteral("admin"),
                            const QString& id = {});
    void addIdeMember(const QString& workspaceId, const QString& userId, const QString& role);
    std::optional<Json> ideWorkspace(const QString& id) const;
    // The account's workspace list as listMine answers it.
    Json ideCatalogOf(const QString& userId) { return ideCatalog(userId).body; }
    // The roster `viewer` reads of a workspace, as members answers it (an empty object for none).
    Json ideMembersReplyOf(const QString& workspaceId, const QString& viewer);

    // Credit, usage and the account. An account may carry "createdAt" (a date-time text),
    // "creditStatus" (an object of texts; without one it has no card, no offer and nothing to
    // recharge), and "companyUsage" and "usageReport" (answered as they are; without them the
    // company has neither configured). A seed may carry "feedbackIssues": [{"title", "kind",
    // "status", "authorEmail", "createdAt", "description", "reason", "steps", "votes" (votes of
    // people outside the fake), "comments": [{"authorEmail", "createdAt", "body"}]}].
    // The web origin of the card page and preview links: as clients derive it for a loopback address
    // (port 8082), or the fake's own address with `ownWebOrigin`.
    QUrl webOrigin() const;
    // Gives the account that began a card registration with `token` its card, as the card page would
    // once the person entered one; false for a token never handed out or used already.
    bool registerCard(const QString& token);
    // The feedback board's issue as the service keeps it, voters and comments included.
    std::optional<Json> feedbackIssue(qint64 id) const;

    // Editor conversations and remote apps. An account may carry "conversations": {"<app id>":
    // [conversation…]} and "remote": {"dailyTurnLimit", "dailyTurnsUsed", "projectLimit",
    // "hostAvailable", "unavailableCode", "projects": [{"id", "name", "state", "createdAt",
    // "session": {"id", "state"} or null, "conversations": [{"id", "title", "updatedAt"}], "turns":
    // [{"id", "kind", "instruction", "conversationId", "createdAt"}]}]} in a seed; seeded turns have
    // succeeded. Turns and sessions move on only when they are polled, never with the clock.
    void setRemoteTurnSteps(int steps) { options_.remoteTurnSteps = steps; }
    // Puts an app of the account in `state`, with a session in `sessionState` (none when empty).
    void putRemoteProject(const QString& userId, const QString& projectId, const QString& name, const QString& state,
                          const QString& sessionState = {});
    // The app's next turn ends "failed" with this code.
    void failNextRemoteTurn(const QString& projectId, const QString& errorCode);
    // The app's starting sessions, and the first one its create turn starts, wait with this code and
    // place in the queue; an empty code lets them go on.
    void holdRemoteSessions(const QString& projectId, const QString& waitCode, qint64 queuePosition);
    // The feature refused with this code in the account's snapshot; none allows it again.
    void setRemoteUnavailable(const QString& userId, std::optional<QString> code);
    // The account's remote apps, sessions, turns and allowance as the fake keeps them.
    Json remoteWorld(const QString& userId);

    // App builds. Every build request makes a job, answered by id (the same job again for a request
    // key it has seen); its status polls move it from queued to running to its end, and only then
    // does the app change. An app may carry "preview": true (its preview link is the page of its
    // current revision on this port), "accent" (a colour) and "shareExpiresInDays" in a seed; a
    // revision may carry the app's "name" and "accent" it was made with.
    void setBuildSteps(int steps) { options_.buildSteps = steps; }
    // The account's next build job ends "failed" with this code.
    void failNextBuild(const QString& userId, const QString& errorCode);
    // The job as the fake keeps it.
    std::optional<Json> buildJob(const QString& jobId) const;

    // Answers IDE AI turns; the default answers plain text.
    void setIdeAiScript(std::function<Json(const Json& request)> script) { ideAiScript_ = std::move(script); }

private:
    struct Caller {
        std::optional<QString> userId;
        QString accessToken;
    };
    struct Reply {
        int status = 200;
        Json body = Json::object();
    };

    static Reply workspaceError(int status, const char* code);
    static Reply authRefusal(const char* className);

    void handle(const customer_app::HttpRequest& request, const customer_app::HttpResponder& responder);
    QCoro::Task<void> answerLater(customer_app::HttpRequest request, customer_app::HttpResponder responder,
                                  FakeInjection injection);
    void answer(const customer_app::HttpRequest& request, const customer_app::HttpResponder& responder);
    Reply dispatch(const QString& endpoint, const QString& method, const Json& body, const Caller& caller);
    void handleControl(const customer_app::HttpRequest& request, const customer_app::HttpResponder& responder);
    QCoro::Task<void> answerApproval(customer_app::HttpRequest request, customer_app::HttpResponder responder);

    Reply snapshot(const Caller& caller);
    Reply refresh(const Json& body);
    Reply startProvider(const Json& body);
    Reply startEmail(const Json& body);
    Reply exchangeProvider(const QString& provider, const Json& body);
    Reply exchangeEmail(const Json& body);
    Reply approvalStatus(const Json& body);
    Reply exchangeApproved(const Json& body);
    Reply signOutDevice(const Caller& caller);
    Reply deleteAccount(const Json& body, const Caller& caller);
    Reply analytics(const QString& method, const Json& body, const Caller& caller);
    Reply ideAiTurn(const Json& body);
    Reply ideWorkspaceCall(const QString& method, const Json& body, const Caller& caller);
    Reply ideMembersCall(const QString& method, const Json& body, const Caller& caller);
    Reply knowledgeCall(const QString& method, const Json& body);
    Reply ideKnowledgeCall(const QString& method, const Json& body, const Caller& caller);
    // A published bundle's public address on this server, and its page while it is published.
    QUrl publicKnowledgeUrl(const QString& key) const;
    std::optional<QByteArray> publicKnowledgePage(const QString& key) const;
    Reply conversationCall(const QString& method, const Json& body, const Caller& caller);
    Reply remoteCall(const QString& method, const Json& body, const Caller& caller);
    Reply remoteSnapshot(const QString& userId);
    Reply remoteTurnCall(const QString& method, const Json& body, Json& world);
    Reply remoteSessionCall(const QString& method, const Json& body, Json& world);
    Reply remoteProjectCall(const QString& method, const Json& body, Json& world, const QString& userId);
    void advanceRemoteTurn(Json& turn, Json& world);
    Json remoteProjectReply(const Json& project, const Json& world) const;
    QUrl remotePreviewUrl(const QString& projectId) const;
    std::optional<QByteArray> remotePreviewPage(const QString& projectId) const;
    Json& remoteWorldOf(const QString& userId);
    void seedRemote(const QString& userId, const Json& remote);
    Reply billingCall(const QString& method, const Json& body, const Caller& caller);
    Reply accountCall(const QString& method, const Json& body, const Caller& caller);
    Reply share(const Json& body, const Caller& caller);
    Reply buildCall(const QString& method, const Json& body, const Caller& caller);
    Reply submitBuild(const QString& method, const Json& body, Json& account);
    Reply buildStatus(const Json& body, Json& account);
    void endBuild(Json& job, Json& account, const QString& state);
    void changeBuiltApp(Json& job, Json& app);
    void noteBuildMessage(const Json& job, Json& account);
    Reply appCall(const QString& method, const Json& body, Json& account, const Caller& caller);
    // The apps as the snapshot shows them: the preview link made, the fake's own members dropped.
    Json appsReply(const Json& apps) const;
    void seedApps(Json& account);
    void seedIdeInvitations(const QString& workspaceId, const Json& invitations);
    void seedIdeMembership(const QString& userId, const Json& membership);
    // The base app's page and the preview pages of apps' revisions, for a person to look at.
    std::optional<QByteArray> appPage(const QString& route) const;
    Reply feedbackCall(const QString& method, const Json& body, const Caller& caller);
    Json feedbackIssueReply(const Json& issue, const QString& viewer) const;
    void seedFeedback(const Json& issues);
    Reply ideCatalog(const QString& userId, const std::optional<QString>& created = std::nullopt);
    Reply ideRoster(const Json& workspace, const QString& viewer);
    Json* ideWorkspaceById(const QString& id);
    // The account's catalog record: revision and selected workspace.
    Json& ideCatalogRecord(const QString& userId);

    Json* accountById(const QString& userId);
    Json* accountByEmail(const QString& email);
    Json* signInWithCode(const QString& code);
    QCoro::Task<void> visitBrowser(QString clientState, QUrl url);
    void scheduleAutoApproval(const QString& clientState);
    void changed();

    Options options_;
    const Clock* clock_;
    TimerSource* timers_;
    customer_app::LoopbackHttpServer server_;
    std::unique_ptr<QNetworkAccessManager> browser_;
    std::function<void(const QUrl&)> browserOpener_;
    // accounts, accessTokens, refreshTokens, signIns, mailbox: everything a restart must keep.
    Json state_;
    bool loadedState_ = false;
    QHash<QString, QList<FakeInjection>> injections_;
    QList<customer_app::HttpResponder> silenced_;
    int unanswered_ = 0;
    QList<LoggedRequest> requests_;
    QList<BrowserVisit> visits_;
    QList<Json> analytics_;
    QHash<QString, Json> ideAiReplies_;
    std::function<Json(const Json&)> ideAiScript_;
    Lifetime lifetime_{QStringLiteral("the fake hosted service")};
};

// The unpadded base64url SHA-256 of the verifier's UTF-8 bytes: the S256 code challenge.
QString codeChallengeOf(const QString& verifier);

} // namespace varnel::fake_service
