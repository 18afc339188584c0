#include "fake_service/fake_customer_service.h"

#include "fake_service/fake_model.h"

#include "base/async.h"
#include "base/failures.h"
#include "base/iso_time.h"
#include "customer_app/data/customer_random_key.h"

#include <QCoroNetworkReply>
#include <QCryptographicHash>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QUrlQuery>
#include <QUuid>
#include <algorithm>

namespace varnel::fake_service {

using customer_app::HttpRequest;
using customer_app::HttpResponder;
using customer_app::HttpResponse;

namespace {

const QByteArray fakeJsonType = "application/json; charset=utf-8";
const char* const workspaceExceptionClass = "customer.CustomerWorkspaceException";
// The sign-in pages of the stand-in providers: a host that can never resolve.
const QString fakeProviderHost = QStringLiteral("https://auth.varnel-fake.invalid/");

HttpResponse jsonResponse(int status, const Json& body)
{
    return HttpResponse{.status = status, .headers = {{"Content-Type", fakeJsonType}}, .body = dumpJson(body)};
}

// Members whose values are secrets: never shown in the request log.
bool isSecretMember(const std::string& key)
{
    return key == "token" || key == "refreshToken" || key == "code" || key == "codeVerifier";
}

// Walks objects and arrays in place: {"token":"a","list":[{"code":"b"}]} comes out with both
// values as "***". A secret member that is not a text is walked like any other, so texts nested in
// it under a secret name are masked too.
void maskSecrets(Json& value)
{
    if (value.is_object()) {
        for (auto& [key, member] : value.items()) {
            if (isSecretMember(key) && member.is_string())
                member = "***";
            else
                maskSecrets(member);
        }
    } else if (value.is_array()) {
        for (Json& element : value)
            maskSecrets(element);
    }
}

// A missing member, one of another type and an object that is really null all give an empty text.
// Code that must tell a missing member from an empty one uses isText().
QString textOf(const Json& object, const char* key)
{
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? fromStd(found->get<std::string>()) : QString();
}

bool isText(const Json& object, const char* key)
{
    const auto found = object.find(key);
    return found != object.end() && found->is_string();
}

// A record without the member reads as 0, so a token stored without an expiry counts as expired.
qint64 microsOf(const Json& record, const char* key) { return record.value(key, qint64(0)); }

} // namespace

// Builds the refusal most handlers use: the class name is the same each time, and data.code tells
// the cases apart.
FakeCustomerService::Reply FakeCustomerService::workspaceError(int status, const char* code)
{
    return {status, Json{{"className", workspaceExceptionClass}, {"data", {{"code", code}}}}};
}

// Refusals of the token refresh carry no code; the class name itself says what went wrong.
FakeCustomerService::Reply FakeCustomerService::authRefusal(const char* className)
{
    return {400, Json{{"className", className}}};
}

// The S256 method of PKCE. A 32-byte digest gives 43 base64url characters once the padding is
// dropped. The client sends this value when a sign-in starts and the verifier itself at the
// exchange, where the two are compared.
QString codeChallengeOf(const QString& verifier)
{
    const QByteArray digest = QCryptographicHash::hash(verifier.toUtf8(), QCryptographicHash::Sha256);
    return QString::fromLatin1(digest.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

FakeCustomerService::FakeCustomerService() : FakeCustomerService(Options{}) {}

// Uses the real clock and timers unless the options bring their own, which lets a test move time
// by hand. A state file that exists is read before the first request.
FakeCustomerService::FakeCustomerService(Options options)
    : options_(std::move(options)),
      clock_(options_.clock ? options_.clock : &SystemClock::instance()),
      timers_(options_.timers ? options_.timers : &RealTimerSource::instance()),
      server_([this](const HttpRequest& request, const HttpResponder& responder) { handle(request, responder); }),
      browser_(std::make_unique<QNetworkAccessManager>())
{
    // These tables must exist from the start, since other methods look them up and iterate over
    // them without checking.
    state_ = Json{{"accounts", Json::array()}, {"accessTokens", Json::object()}, {"refreshTokens", Json::object()},
                  {"signIns", Json::object()}, {"mailbox", Json::array()}};
    if (!options_.stateFile.isEmpty() && QFile::exists(options_.stateFile)) {
        QFile file(options_.stateFile);
        // An existing file that can't be read stops the start. Going on with empty tables would
        // let the next changed() replace its contents.
        if (!file.open(QIODevice::ReadOnly))
            throw FileSystemError(QStringLiteral("Cannot read the fake service's state"), options_.stateFile);
        const Json loaded = parseJson(file.readAll(), options_.stateFile);
        // Merged by top-level key: a table in the file replaces the empty one whole, and a table
        // the file lacks stays empty.
        for (auto& [key, value] : loaded.items())
            state_[key] = value;
        loadedState_ = true;
    }
    ideAiScript_ = fakeModelReply;
}

FakeCustomerService::~FakeCustomerService()
{
    // Ended before anything is closed, so that a coroutine that resumes later sees its guard is no
    // longer alive and leaves the members alone.
    lifetime_.end();
    close();
}

quint16 FakeCustomerService::listen(quint16 port, customer_app::LoopbackHttpServer::WhenTaken whenTaken)
{
    return server_.bind(port, whenTaken);
}

QUrl FakeCustomerService::baseUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(server_.port()));
}

// Adds up two kinds of waiting request: delayed, forced or approval replies counted in
// unanswered_, and held ones whose connection is still open. With two delayed and three held, one
// of those given up by its client, the result is 4.
int FakeCustomerService::unanswered() const
{
    return unanswered_ + int(std::count_if(silenced_.cbegin(), silenced_.cend(), [](const HttpResponder& held) { return held.isOpen(); }));
}

void FakeCustomerService::close()
{
    // Forgets the held requests, so unanswered() no longer counts them.
    silenced_.clear();
    server_.close();
}

// Must follow each change that should survive a restart. The whole state is written again every
// time, and without a state file the call does nothing.
void FakeCustomerService::changed()
{
    if (options_.stateFile.isEmpty())
        return;
    // QSaveFile writes to a temporary file and replaces the real one on commit, so a failed write
    // leaves the previous state whole. The failure is just a warning, and the service goes on from
    // memory.
    QSaveFile file(options_.stateFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(dumpJson(state_)) < 0 || !file.commit())
        qWarning("fake service: cannot write its state file");
}

// ---- accounts and tokens ----

void FakeCustomerService::seed(const Json& document)
{
    for (const Json& entry : document.value("accounts", Json::array()))
        putAccount(entry);
    seedFeedback(document.value("feedbackIssues", Json::array()));
}

// Adds an account, or replaces the one with the same e-mail, and returns its user id. Missing
// members get defaults. Members that belong in other tables are taken out first, and stored under
// the user id once that is settled.
QString FakeCustomerService::putAccount(Json account)
{
    if (!isText(account, "userId"))
        account["userId"] = toStd(QUuid::createUuid().toString(QUuid::WithoutBraces));
    for (const char* key : {"displayName", "businessName"})
        if (!account.contains(key))
            account[key] = "";
    if (!account.contains("plan"))
        account["plan"] = "starter";
    for (const char* key : {"onboarded", "notificationsEnabled"})
        if (!account.contains(key))
            account[key] = true;
    if (!account.contains("projects"))
        account["projects"] = Json::array();
    if (!account.contains("activeBuild"))
        account["activeBuild"] = nullptr;
    const QString email = textOf(account, "email");
    // From here the seed's extra members are read and then erased, so the stored account doesn't
    // hold a second copy of what the other tables keep.
    const Json seededRemote = account.value("remote", Json());
    const Json seededConversations = account.value("conversations", Json::object());
    account.erase("remote");
    account.erase("conversations");
    const Json seededWorkspaces = account.value("ideWorkspaces", Json::array());
    account.erase("ideWorkspaces");
    const Json seededMemberships = account.value("ideMemberships", Json::array());
    account.erase("ideMemberships");
    // Absent: the account's first workspace is its selection, as after a first sign-in; null: none,
    // so the client asks which one to open; a key: that one of the seeded workspaces.
    const std::optional<Json> seededSelection = account.contains("selectedWorkspaceId")
                                                    ? std::optional<Json>(account["selectedWorkspaceId"]) : std::nullopt;
    account.erase("selectedWorkspaceId");
    // Empty for an absent or null selection, and also for a value that is not a text. Such a
    // value, like an empty text, fails the check below.
    const QString selected = seededSelection && seededSelection->is_string() ? fromStd(seededSelection->get<std::string>()) : QString();
    if (seededSelection && !seededSelection->is_null()) {
        // Runs before anything is stored, so an account refused here leaves the state untouched.
        bool listed = false;
        for (const Json& workspace : seededWorkspaces)
            listed = listed || (!selected.isEmpty() && textOf(workspace, "id") == selected);
        // A selection the catalog does not list would make every client refuse the whole catalog.
        if (!listed)
            throw InvalidArgumentError(QStringLiteral("selectedWorkspaceId"), fromStd(seededSelection->dump()),
                                       QStringLiteral("names none of the ideWorkspaces of ") + email);
    }
    seedApps(account);
    if (Json* existing = accountByEmail(email)) {
        // The stored user id wins over the one in the seed, so tokens and conversations filed
        // under it still belong to the account. The rest of the old record is replaced.
        account["userId"] = (*existing)["userId"];
        *existing = account;
    } else {
        state_["accounts"].push_back(account);
    }
    // Read after the replacement above, because the id may have changed there.
    const QString userId = textOf(account, "userId");
    for (const Json& workspace : seededWorkspaces) {
        const QString role = textOf(workspace, "role");
        // A workspace seeded without a role makes the account its admin.
        const QString key = putIdeWorkspace(userId, textOf(workspace, "name"), role.isEmpty() ? QStringLiteral("admin") : role, textOf(workspace, "id"));
        seedIdeInvitations(key, workspace.value("invitations", Json::array()));
    }
    for (const Json& membership : seededMemberships)
        seedIdeMembership(userId, membership);
    if (seededRemote.is_object())
        seedRemote(userId, seededRemote);
    // Replaces the whole list of each app named in the seed; lists of other apps stay.
    for (const auto& [projectId, conversations] : seededConversations.items())
        state_["conversations"][toStd(userId)][projectId] = conversations;
    // Written after the workspaces have been created, so that an explicit selection has the last
    // word. The revision goes up by one because the catalog has changed.
    if (seededSelection) {
        Json& catalog = ideCatalogRecord(userId);
        catalog["selectedWorkspaceId"] = selected.isEmpty() ? Json(nullptr) : Json(toStd(selected));
        catalog["revision"] = catalog["revision"].get<qint64>() + 1;
    }
    changed();
    return userId;
}

// Compares the address exactly, including case, and returns a copy of the record.
std::optional<Json> FakeCustomerService::account(const QString& email) const
{
    for (const Json& entry : state_["accounts"])
        if (textOf(entry, "email") == email)
            return entry;
    return std::nullopt;
}

QString FakeCustomerService::userIdOf(const QString& email) const
{
    const auto found = account(email);
    return found ? textOf(*found, "userId") : QString();
}

// Points into the accounts array, so it must not be kept across a call that adds or deletes an
// account. Null means there is no such user.
Json* FakeCustomerService::accountById(const QString& userId)
{
    for (Json& entry : state_["accounts"])
        if (textOf(entry, "userId") == userId)
            return &entry;
    return nullptr;
}

Json* FakeCustomerService::accountByEmail(const QString& email)
{
    for (Json& entry : state_["accounts"])
        if (textOf(entry, "email") == email)
            return &entry;
    return nullptr;
}

// Takes effect in refresh(): a session goes on working until its access token expires and then
// can't be renewed.
void FakeCustomerService::blockUser(const QString& userId)
{
    if (Json* found = accountById(userId))
        (*found)["blocked"] = true;
    changed();
}

// Takes effect in snapshot(), which answers 403, as do the calls that end by returning a snapshot.
// Renewing the session still works.
void FakeCustomerService::revokeUser(const QString& userId)
{
    if (Json* found = accountById(userId))
        (*found)["revoked"] = true;
    changed();
}

// Makes a new pair of tokens without touching the user's other sessions, so several devices can be
// signed in at once.
Json FakeCustomerService::issueSession(const QString& userId)
{
    const qint64 now = epochMicros(clock_->now());
    const QString token = customer_app::customerRandomKey();
    const QString refreshToken = customer_app::customerRandomKey();
    // Lifetimes are in seconds and times in microseconds: 3600 s becomes 3'600'000'000, which no
    // longer fits 32 bits, hence the cast before multiplying.
    const qint64 tokenExpires = now + qint64(options_.accessTokenLifetime.count()) * 1'000'000;
    const qint64 refreshExpires = now + qint64(options_.refreshTokenLifetime.count()) * 1'000'000;
    // The access token's record names its refresh token so that signOutDevice() can remove both.
    state_["accessTokens"][toStd(token)] = Json{{"userId", toStd(userId)}, {"refreshToken", toStd(refreshToken)}, {"expiresAt", tokenExpires}};
    state_["refreshTokens"][toStd(refreshToken)] = Json{{"userId", toStd(userId)}, {"expiresAt", refreshExpires}};
    changed();
    return Json{{"token", toStd(token)},
                {"refreshToken", toStd(refreshToken)},
                {"authUserId", toStd(userId)},
                {"tokenExpiresAt", toStd(formatIsoUtc(timestampFromEpochMicros(tokenExpires)))},
                {"refreshTokenExpiresAt", toStd(formatIsoUtc(timestampFromEpochMicros(refreshExpires)))},
                {"scopeNames", Json::array({"customer"})},
                {"authStrategy", "jwt"}};
}

// Setting the expiry to the present moment is enough, because answer() asks for a time later than
// now. Refresh tokens keep their own expiry, so clients can renew.
void FakeCustomerService::expireAccessTokens()
{
    const qint64 now = epochMicros(clock_->now());
    for (auto& [token, record] : state_["accessTokens"].items())
        record["expiresAt"] = now;
    changed();
}

// Injections queue up by route, such as "customerWorkspace/snapshot", and each is used for one
// POST in the order they were added.
void FakeCustomerService::injectNext(const QString& endpoint, const QString& method, FakeInjection injection)
{
    injections_[endpoint + u'/' + method].append(std::move(injection));
}

// Logged paths keep their leading slash, unlike the injection keys. Requests that met an injection
// are counted too.
int FakeCustomerService::countRequests(const QString& endpoint, const QString& method) const
{
    const QString path = u'/' + endpoint + u'/' + method;
    return int(std::count_if(requests_.begin(), requests_.end(), [&](const LoggedRequest& r) { return r.path == path; }));
}

QList<MailedLink> FakeCustomerService::mailbox() const
{
    QList<MailedLink> out;
    for (const Json& mail : state_["mailbox"])
        out.append({textOf(mail, "to"), textOf(mail, "link")});
    return out;
}

// ---- the wire ----

void FakeCustomerService::handle(const HttpRequest& request, const HttpResponder& responder)
{
    // Control requests leave before the log and the injections, so they neither show up in counts
    // nor use up a planned failure.
    if (request.path.startsWith(QLatin1String("/__fake/")))
        return handleControl(request, responder);

    // A copy, so masking changes the log entry while the request itself goes on with its real
    // token and body.
    LoggedRequest logged{request.path, request.headers, request.body};
    if (logged.headers.contains("authorization"))
        logged.headers["authorization"] = "Bearer ***";
    try {
        Json body = parseJson(request.body);
        maskSecrets(body);
        logged.body = dumpJson(body);
    } catch (const FormatError&) {
        // Not JSON: logged as it came.
    }
    requests_.append(logged);

    // Service routes have two parts, so a path with more or fewer can't match an injection.
    const QStringList parts = request.path.mid(1).split(u'/');
    const auto found = parts.size() == 2 ? injections_.find(request.path.mid(1)) : injections_.end();
    if (found != injections_.end() && !found->isEmpty() && request.method == "POST") {
        // Taken off the queue before it is acted on, so a retry by the client meets the next
        // injection or the normal answer.
        const FakeInjection injection = found->takeFirst();
        if (injection.neverAnswer) {
            // The responder is kept without being used, and unanswered() counts it for as long as
            // its connection is open.
            silenced_.append(responder);
            return;
        }
        // An injection with neither a delay nor a status is used up here and the request is
        // answered normally.
        if (injection.delay.count() > 0 || injection.status) {
            // Counted here and counted off in answerLater() just before it replies.
            ++unanswered_;
            detach(answerLater(request, responder, injection), QStringLiteral("fake service reply"));
            return;
        }
    }
    answer(request, responder);
}

// Takes its arguments by value because the coroutine goes on after handle() has returned and its
// references are gone.
QCoro::Task<void> FakeCustomerService::answerLater(HttpRequest request, HttpResponder responder, FakeInjection injection)
{
    const LifetimeGuard guard = lifetime_.guard();
    if (injection.delay.count() > 0) {
        const std::chrono::milliseconds delay = injection.delay;
        co_await timers_->sleep(delay);
        // The service may have been destroyed during the sleep, so this check must come before any
        // member is touched.
        if (!guard.alive())
            co_return;
    }
    --unanswered_;
    // A forced status answers without running a handler, so the state doesn't change. After a mere
    // delay, the request is handled with the state and tokens as they are by then.
    if (injection.status) {
        responder.respond(HttpResponse{.status = *injection.status, .headers = {{"Content-Type", fakeJsonType}}, .body = injection.body});
        co_return;
    }
    answer(request, responder);
}

// The checks run in a fixed order: public pages, unknown route (404), method (405), body (400),
// token (401), and then the handler. A bad body is therefore reported even to a caller without a
// token.
void FakeCustomerService::answer(const HttpRequest& request, const HttpResponder& responder)
{
    // Several handlers treat whatever method is left over as their last one, so this list is what
    // keeps unknown names away from them. A new call needs an entry here as well as a branch in
    // its handler.
    static const QStringList routes = {
        "customerWorkspace/snapshot", "refreshJwtTokens/refreshAccessToken", "customerDesktopAuth/start",
        "customerDesktopAuth/startEmail", "customerDesktopAuth/exchangeEmail", "customerDesktopAuth/emailApprovalStatus",
        "customerDesktopAuth/exchangeApprovedEmail", "gitHubIdp/login", "googleIdp/loginWithCode",
        "serverpod_auth_core.status/signOutDevice", "customerAccount/deleteAccount", "productAnalytics/open",
        "productAnalytics/heartbeat", "productAnalytics/track", "productAnalytics/close", "customerIdeAi/turn",
        "customerIdeWorkspace/listMine", "customerIdeWorkspace/switchWorkspace", "customerIdeWorkspace/create",
        "customerIdeMembers/members", "customerIdeMembers/invite", "customerIdeMembers/setMember", "customerIdeMembers/resend",
        "customerIdeMembers/cancelInvitation", "customerIdeMembers/invitationsForMe", "customerIdeMembers/acceptInvitation",
        "customerKnowledge/load", "customerKnowledge/save", "customerKnowledge/publish", "customerIdeKnowledge/state",
        "customerIdeKnowledge/prepare", "customerIdeKnowledge/publish", "customerIdeKnowledge/revoke",
        "customerBilling/creditStatus", "customerBilling/configureAutoRecharge", "customerBilling/beginCreditCard",
        "customerBilling/removeCreditCard", "customerAccount/companyUsage", "customerAccount/usageReport",
        "customerAccount/saveNotifications", "customerAccount/saveProfile", "customerAccount/exportData",
        "customerWorkspace/share", "customerFeedback/list", "customerFeedback/detail", "customerFeedback/create",
        "customerFeedback/comment", "customerFeedback/setStatus", "customerFeedback/vote",
        "customerConversation/list", "customerConversation/read", "customerConversation/create",
        "customerConversation/delete", "customerConversation/pin", "customerConversation/rename",
        "customerRemote/snapshot", "customerRemote/history", "customerRemote/openSession", "customerRemote/sessionStatus",
        "customerRemote/closeSession", "customerRemote/turnStatus", "customerRemote/cancelTurn",
        "customerRemote/createProject", "customerRemote/deleteProject", "customerRemote/sendTurn", "customerRemote/revert",
        "customerWorkspace/edit", "customerWorkspace/extraEdit", "customerWorkspace/customize",
        "customerWorkspace/startFromBase", "customerWorkspace/buildStatus", "customerWorkspace/cancelBuild",
        "customerWorkspace/restoreRevision", "customerWorkspace/deleteProject", "customerWorkspace/sourceFiles"};
    const QString route = request.path.mid(1);
    // Anyone may read a published knowledge bundle: no token, a plain GET.
    if (request.method == "GET" && route.startsWith(QLatin1String("desktop/knowledge/"))) {
        // Passes on all that follows the prefix, slashes included: "desktop/knowledge/a/b" gives
        // "a/b".
        const std::optional<QByteArray> page = publicKnowledgePage(route.section(u'/', 2));
        if (!page)
            return responder.respond(HttpResponse{.status = 404});
        return responder.respond(HttpResponse{.status = 200, .headers = {{"Content-Type", "text/html; charset=utf-8"}}, .body = *page});
    }
    // A remote app's preview page, for a person to look at: a plain GET, no token.
    if (request.method == "GET" && route.startsWith(QLatin1String("remote/")) && route.endsWith(QLatin1String("/index.html"))
        && route.count(u'/') == 2) {
        // Decoded after the path was split, so an encoded slash stays part of the id:
        // "remote/a%2Fb/index.html" looks up "a/b".
        const std::optional<QByteArray> page = remotePreviewPage(QUrl::fromPercentEncoding(route.section(u'/', 1, 1).toUtf8()));
        if (!page)
            return responder.respond(HttpResponse{.status = 404});
        return responder.respond(HttpResponse{.status = 200, .headers = {{"Content-Type", "text/html; charset=utf-8"}}, .body = *page});
    }
    if (request.method == "GET") {
        // When there is no such page the request falls through, to 404 for an unlisted route and
        // 405 for a listed one.
        if (const std::optional<QByteArray> page = appPage(route))
            return responder.respond(HttpResponse{.status = 200, .headers = {{"Content-Type", "text/html; charset=utf-8"}}, .body = *page});
    }
    if (!routes.contains(route))
        return responder.respond(HttpResponse{.status = 404});
    if (request.method != "POST")
        return responder.respond(HttpResponse{.status = 405, .headers = {{"Allow", "POST"}}});
    const QString endpoint = route.section(u'/', 0, 0);
    const QString method = route.section(u'/', 1);

    // Stays null when parsing fails, so the one check below covers broken JSON as well as valid
    // JSON that is not an object.
    Json body;
    try {
        body = parseJson(request.body);
    } catch (const FormatError&) {
    }
    if (!body.is_object()) {
        const Reply refused = workspaceError(400, "invalid_request");
        return responder.respond(jsonResponse(refused.status, refused.body));
    }

    Caller caller;
    const QByteArray authorization = request.header("authorization");
    if (authorization.startsWith("Bearer ")) {
        // Skips the seven characters of "Bearer ".
        caller.accessToken = QString::fromLatin1(authorization.mid(7));
        const Json& tokens = state_["accessTokens"];
        const auto record = tokens.find(toStd(caller.accessToken));
        // The expiry must lie after the present moment. An unknown or expired token leaves userId
        // unset, which leads to 401 on routes that need a user.
        if (record != tokens.end() && microsOf(*record, "expiresAt") > epochMicros(clock_->now()))
            caller.userId = textOf(*record, "userId");
    }
    // These calls start, follow or renew a session, so they must work without a valid access
    // token.
    const bool open = endpoint == u"customerDesktopAuth" || route == u"gitHubIdp/login" || route == u"googleIdp/loginWithCode"
        || route == u"refreshJwtTokens/refreshAccessToken";
    // Analytics accept calls without a token, but not with a bad one.
    const bool optional = endpoint == u"productAnalytics" && authorization.isEmpty();
    // Past this point, handlers of the other endpoints may read caller.userId without checking it.
    // analytics() is the exception and tests it.
    if (!open && !optional && !caller.userId) {
        const Reply refused = workspaceError(401, "authentication_required");
        return responder.respond(jsonResponse(refused.status, refused.body));
    }
    const Reply reply = dispatch(endpoint, method, body, caller);
    responder.respond(jsonResponse(reply.status, reply.body));
}

// Matches the endpoint first. What reaches the comparisons of method alone at the end is
// customerDesktopAuth, with exchangeApprovedEmail as the last case.
FakeCustomerService::Reply FakeCustomerService::dispatch(const QString& endpoint, const QString& method, const Json& body,
                                                         const Caller& caller)
{
    if (endpoint == u"customerWorkspace")
        return method == u"share" ? share(body, caller) : method == u"snapshot" ? snapshot(caller) : buildCall(method, body, caller);
    if (endpoint == u"refreshJwtTokens")
        return refresh(body);
    if (endpoint == u"gitHubIdp")
        return exchangeProvider(QStringLiteral("github"), body);
    if (endpoint == u"googleIdp")
        return exchangeProvider(QStringLiteral("google"), body);
    if (endpoint == u"serverpod_auth_core.status")
        return signOutDevice(caller);
    if (endpoint == u"customerAccount")
        return method == u"deleteAccount" ? deleteAccount(body, caller) : accountCall(method, body, caller);
    if (endpoint == u"customerBilling")
        return billingCall(method, body, caller);
    if (endpoint == u"customerFeedback")
        return feedbackCall(method, body, caller);
    if (endpoint == u"customerConversation")
        return conversationCall(method, body, caller);
    if (endpoint == u"customerRemote")
        return remoteCall(method, body, caller);
    if (endpoint == u"productAnalytics")
        return analytics(method, body, caller);
    if (endpoint == u"customerIdeAi")
        return ideAiTurn(body);
    if (endpoint == u"customerIdeWorkspace")
        return ideWorkspaceCall(method, body, caller);
    if (endpoint == u"customerIdeMembers")
        return ideMembersCall(method, body, caller);
    if (endpoint == u"customerKnowledge")
        return knowledgeCall(method, body);
    if (endpoint == u"customerIdeKnowledge")
        return ideKnowledgeCall(method, body, caller);
    if (method == u"start")
        return startProvider(body);
    if (method == u"startEmail")
        return startEmail(body);
    if (method == u"exchangeEmail")
        return exchangeEmail(body);
    if (method == u"emailApprovalStatus")
        return approvalStatus(body);
    return exchangeApproved(body);
}

// Picks the account members to show one by one, so internal ones such as failNextBuild or
// creditStatus stay inside. Calls that change an app return this too, which gives the client the
// new state in the same reply.
FakeCustomerService::Reply FakeCustomerService::snapshot(const Caller& caller)
{
    const Json* found = accountById(*caller.userId);
    if (!found)
        return workspaceError(404, "account_not_found");
    if (found->value("revoked", false))
        return workspaceError(403, "access_revoked");
    const Json& a = *found;
    Json account{{"email", a["email"]},
                 {"displayName", a["displayName"]},
                 {"businessName", a["businessName"]},
                 {"plan", a["plan"]},
                 {"onboarded", a["onboarded"]},
                 {"notificationsEnabled", a["notificationsEnabled"]}};
    // createdAt has no default in putAccount(), so it is left out when the account lacks it.
    if (a.contains("createdAt"))
        account["createdAt"] = a["createdAt"];
    return {200, Json{{"account", account}, {"projects", appsReply(a["projects"])}, {"activeBuild", a["activeBuild"]}}};
}

// Exchanges a refresh token for a new session. Unknown, expired, missing account and blocked
// account are told apart by class name, in that order.
FakeCustomerService::Reply FakeCustomerService::refresh(const Json& body)
{
    Json& tokens = state_["refreshTokens"];
    const std::string presented = toStd(textOf(body, "refreshToken"));
    const auto record = tokens.find(presented);
    if (presented.empty() || record == tokens.end())
        return authRefusal("serverpod_auth_core.RefreshTokenNotFoundException");
    const QString userId = textOf(*record, "userId");
    if (microsOf(*record, "expiresAt") <= epochMicros(clock_->now()))
        return authRefusal("serverpod_auth_core.RefreshTokenExpiredException");
    const Json* found = accountById(userId);
    if (!found)
        return authRefusal("serverpod_auth_core.AuthUserNotFoundException");
    if (found->value("blocked", false))
        return authRefusal("serverpod_auth_core.AuthUserBlockedException");
    // Refresh tokens work once. The erase comes after the refusals, so a refused attempt leaves
    // the token in place, while a second use after success is answered as not found.
    tokens.erase(presented);
    return {200, issueSession(userId)};
}

// Opens a GitHub or Google sign-in. Nothing contacts a provider: the returned address is on the
// invalid host, and approve() plays the person's part.
FakeCustomerService::Reply FakeCustomerService::startProvider(const Json& body)
{
    const QString provider = textOf(body, "provider");
    if ((provider != u"github" && provider != u"google") || !isText(body, "returnTo") || !isText(body, "clientState")
        || !isText(body, "codeChallenge"))
        return workspaceError(400, "invalid_request");
    const QString state = textOf(body, "clientState");
    const QString redirectUri = fakeProviderHost + provider + QStringLiteral("/callback");
    // Keyed by the client's state, so starting again with the same one replaces the record. code
    // and userId stay null until approve() fills them in.
    state_["signIns"][toStd(state)] = Json{{"provider", toStd(provider)}, {"codeChallenge", body["codeChallenge"]},
                                           {"returnTo", body["returnTo"]}, {"email", nullptr},
                                           {"redirectUri", toStd(redirectUri)}, {"approval", "pending"},
                                           {"code", nullptr}, {"codeUsed", false}, {"userId", nullptr}};
    changed();
    scheduleAutoApproval(state);
    const QString url = fakeProviderHost + provider + QStringLiteral("/authorize?state=") + state;
    return {200, Json{{"url", toStd(url)}, {"redirectUri", toStd(redirectUri)}}};
}

// An e-mail sign-in can be finished in two ways: with the code from the mailed link through
// exchangeEmail(), or without it through exchangeApproved() after an approval.
FakeCustomerService::Reply FakeCustomerService::startEmail(const Json& body)
{
    if (!isText(body, "email") || !isText(body, "returnTo") || !isText(body, "clientState") || !isText(body, "codeChallenge"))
        return workspaceError(400, "invalid_request");
    const QString state = textOf(body, "clientState");
    const QString code = customer_app::customerRandomKey();
    // The code exists from the start here, because it goes out in the mail. codeUsed and
    // approvedExchanged record the two ways of finishing separately.
    state_["signIns"][toStd(state)] = Json{{"provider", "email"}, {"codeChallenge", body["codeChallenge"]},
                                           {"returnTo", body["returnTo"]}, {"email", body["email"]},
                                           {"redirectUri", nullptr}, {"approval", "pending"},
                                           {"code", toStd(code)}, {"codeUsed", false}, {"approvedExchanged", false}};
    const MailedLink mail{textOf(body, "email"), QStringLiteral("varnel://desktop/auth/email#token=%1&state=%2").arg(code, state)};
    state_["mailbox"].push_back(Json{{"to", toStd(mail.to)}, {"link", toStd(mail.link)}});
    changed();
    // Called after the record is stored, so the callback can follow the link at once.
    if (options_.onMail)
        options_.onMail(mail);
    scheduleAutoApproval(state);
    return {200, Json::object()};
}

Json* FakeCustomerService::signInWithCode(const QString& code)
{
    // Sign-ins that have no code yet read as an empty text, so without this check an empty code
    // would match the first of them.
    if (code.isEmpty())
        return nullptr;
    for (auto& [state, record] : state_["signIns"].items())
        if (textOf(record, "code") == code)
            return &record;
    return nullptr;
}

// The account an e-mail sign-in signs into; made on the first sign-in of a new address.
static QString fakeEmailAccount(FakeCustomerService& fake, const QString& email)
{
    // A new account is named after the part of the address before the "@"; putAccount() fills in
    // the rest and returns its id.
    const QString existing = fake.userIdOf(email);
    return existing.isEmpty() ? fake.putAccount(Json{{"email", toStd(email)}, {"displayName", toStd(email.section(u'@', 0, 0))}})
                              : existing;
}

// Finishes a provider sign-in. The code must be known, belong to this provider and be unused; a
// request sent to the wrong provider doesn't spend it.
FakeCustomerService::Reply FakeCustomerService::exchangeProvider(const QString& provider, const Json& body)
{
    Json* record = signInWithCode(textOf(body, "code"));
    if (!record || textOf(*record, "provider") != provider || record->value("codeUsed", false))
        return workspaceError(400, "invalid_code");
    (*record)["codeUsed"] = true;
    // The code was marked used before the next two checks, so a wrong redirect address or verifier
    // spends it too and the client has to start over.
    changed();
    if (textOf(body, "redirectUri") != textOf(*record, "redirectUri"))
        return workspaceError(400, "redirect_mismatch");
    if (codeChallengeOf(textOf(body, "codeVerifier")) != textOf(*record, "codeChallenge"))
        return workspaceError(400, "invalid_code_verifier");
    // The user was chosen in approve(), which set it together with the code.
    return {200, issueSession(textOf(*record, "userId"))};
}

// Takes the code from the mailed link. As with the providers, a wrong verifier uses the code up.
// The approval state plays no part here.
FakeCustomerService::Reply FakeCustomerService::exchangeEmail(const Json& body)
{
    Json* record = signInWithCode(textOf(body, "code"));
    if (!record || textOf(*record, "provider") != u"email" || record->value("codeUsed", false))
        return workspaceError(400, "invalid_code");
    (*record)["codeUsed"] = true;
    changed();
    if (codeChallengeOf(textOf(body, "codeVerifier")) != textOf(*record, "codeChallenge"))
        return workspaceError(400, "invalid_code_verifier");
    const QString email = textOf(*record, "email");
    return {200, issueSession(fakeEmailAccount(*this, email))};
}

// Polled by the client while it waits, and changes nothing. A denied sign-in reads as not
// approved, the same as one still pending.
FakeCustomerService::Reply FakeCustomerService::approvalStatus(const Json& body)
{
    const Json& signIns = state_["signIns"];
    const auto record = signIns.find(toStd(textOf(body, "clientState")));
    if (record == signIns.end() || textOf(*record, "provider") != u"email")
        return workspaceError(404, "login_not_found");
    if (codeChallengeOf(textOf(body, "codeVerifier")) != textOf(*record, "codeChallenge"))
        return workspaceError(400, "invalid_code_verifier");
    return {200, Json{{"approved", textOf(*record, "approval") == u"approved"}}};
}

// Has no code to go by, so the client proves itself with its state and the verifier behind the
// challenge it sent at the start.
FakeCustomerService::Reply FakeCustomerService::exchangeApproved(const Json& body)
{
    Json& signIns = state_["signIns"];
    const auto record = signIns.find(toStd(textOf(body, "clientState")));
    if (record == signIns.end() || textOf(*record, "provider") != u"email")
        return workspaceError(404, "login_not_found");
    if (codeChallengeOf(textOf(body, "codeVerifier")) != textOf(*record, "codeChallenge"))
        return workspaceError(400, "invalid_code_verifier");
    // A denied sign-in gets this answer as well as a pending one, and the client may ask again.
    if (textOf(*record, "approval") != u"approved")
        return workspaceError(409, "login_not_approved");
    // An approval gives one session; a repeat is refused.
    if (record->value("approvedExchanged", false))
        return workspaceError(409, "login_already_exchanged");
    (*record)["approvedExchanged"] = true;
    const QString email = textOf(*record, "email");
    return {200, issueSession(fakeEmailAccount(*this, email))};
}

// Ends the session of this access token and leaves the user's other sessions alone.
FakeCustomerService::Reply FakeCustomerService::signOutDevice(const Caller& caller)
{
    Json& access = state_["accessTokens"];
    const auto record = access.find(toStd(caller.accessToken));
    if (record != access.end()) {
        // Must come before the access record is erased, since that record is what names the
        // refresh token.
        state_["refreshTokens"].erase(record->value("refreshToken", std::string()));
        access.erase(record);
    }
    changed();
    return {200, Json::object()};
}

// The account's own address has to be repeated exactly, or nothing is deleted.
FakeCustomerService::Reply FakeCustomerService::deleteAccount(const Json& body, const Caller& caller)
{
    Json& accounts = state_["accounts"];
    for (auto it = accounts.begin(); it != accounts.end(); ++it) {
        if (textOf(*it, "userId") != *caller.userId)
            continue;
        if (textOf(body, "confirmationEmail") != textOf(*it, "email"))
            return workspaceError(400, "confirmation_email_mismatch");
        // Invalidates the loop's iterator, which does no harm because both ways on from here
        // return.
        accounts.erase(it);
        for (const char* table : {"accessTokens", "refreshTokens"}) {
            // The rows to keep are copied into a new table, because erasing from a table while
            // iterating over it would upset the loop.
            Json kept = Json::object();
            for (auto& [token, record] : state_[table].items())
                if (textOf(record, "userId") != *caller.userId)
                    kept[token] = record;
            state_[table] = kept;
        }
        changed();
        return {200, Json::object()};
    }
    return workspaceError(404, "account_not_found");
}

// Events are kept in memory and not in the state file. The user is null for a call made without a
// token.
FakeCustomerService::Reply FakeCustomerService::analytics(const QString& method, const Json& body, const Caller& caller)
{
    analytics_.append(Json{{"method", toStd(method)},
                           {"userId", caller.userId ? Json(toStd(*caller.userId)) : Json(nullptr)},
                           {"payload", body}});
    if (method == u"open")
        return {200, Json{{"token", toStd(customer_app::customerRandomKey())}}};
    return {200, Json::object()};
}

// The first successful reply to a request key is remembered, and a repeat gets the same one
// without running the script again.
FakeCustomerService::Reply FakeCustomerService::ideAiTurn(const Json& body)
{
    const QString requestKey = textOf(body, "requestKey");
    if (requestKey.isEmpty() || !body.contains("request"))
        return workspaceError(400, "invalid_request");
    if (!ideAiReplies_.contains(requestKey)) {
        const Json& request = body["request"];
        // The stricter check applies to agent requests alone; other purposes go straight to the
        // script.
        if (request.value("purpose", Json()) == "agent" && !invalidAgentRequest(request).isEmpty())
            return workspaceError(400, "IDE_AI_INVALID_REQUEST");
        try {
            // When the script throws, the insert doesn't happen. A refusal is therefore not
            // remembered, and a retry with the same key runs the script again.
            ideAiReplies_.insert(requestKey, ideAiScript_(request));
        } catch (const FakeModelRefusal& refusal) {
            return workspaceError(refusal.status, refusal.code.toUtf8().constData());
        }
    }
    return {200, ideAiReplies_.value(requestKey)};
}

// ---- sign-in decisions ----

void FakeCustomerService::scheduleAutoApproval(const QString& clientState)
{
    // Without a delay in the options, a sign-in stays pending until approve() or deny() is called.
    if (!options_.autoApproveAfter)
        return;
    // The values are passed as parameters rather than captured: parameters are copied into the
    // coroutine, while captures would be lost with the lambda when this method returns.
    auto later = [](FakeCustomerService* self, LifetimeGuard guard, QString state, std::chrono::milliseconds after) -> QCoro::Task<void> {
        co_await self->timers_->sleep(after);
        // An empty address makes approve() pick the first account.
        const QString anyAccount;
        // The service may be gone after the sleep, and self must not be used then.
        if (guard.alive())
            co_await self->approve(state, anyAccount);
    };
    detach(later(this, lifetime_.guard(), clientState, *options_.autoApproveAfter), QStringLiteral("automatic sign-in approval"));
}

// Decides a pending sign-in in the person's favour. Unknown sign-ins and ones already decided are
// left as they are, so a late automatic approval can't overturn a denial.
QCoro::Task<void> FakeCustomerService::approve(QString clientState, QString email)
{
    Json& signIns = state_["signIns"];
    const auto record = signIns.find(toStd(clientState));
    if (record == signIns.end() || textOf(*record, "approval") != u"pending")
        co_return;
    (*record)["approval"] = "approved";
    // An e-mail sign-in needs no browser: the client learns of the approval by polling
    // approvalStatus().
    if (textOf(*record, "provider") == u"email") {
        changed();
        co_return;
    }
    // The account with the given address is used, else the first one in the state. With no
    // accounts the user id stays empty.
    QString userId = email.isEmpty() ? QString() : userIdOf(email);
    if (userId.isEmpty() && !state_["accounts"].empty())
        userId = textOf(state_["accounts"][0], "userId");
    const QString code = customer_app::customerRandomKey();
    (*record)["code"] = toStd(code);
    (*record)["userId"] = toStd(userId);
    // The code is stored before the browser visit, because the client may exchange it while that
    // visit is still going on.
    changed();
    QUrl url(textOf(*record, "returnTo"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("state"), clientState);
    query.addQueryItem(QStringLiteral("code"), code);
    url.setQuery(query);
    co_await visitBrowser(clientState, url);
}

// The counterpart of approve(): the client's return address gets error=access_denied in place of a
// code.
QCoro::Task<void> FakeCustomerService::deny(QString clientState)
{
    Json& signIns = state_["signIns"];
    const auto record = signIns.find(toStd(clientState));
    if (record == signIns.end() || textOf(*record, "approval") != u"pending")
        co_return;
    (*record)["approval"] = "denied";
    changed();
    // There is no page to return to, so the client goes on seeing the sign-in as not approved.
    if (textOf(*record, "provider") == u"email")
        co_return;
    QUrl url(textOf(*record, "returnTo"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("state"), clientState);
    query.addQueryItem(QStringLiteral("error"), QStringLiteral("access_denied"));
    url.setQuery(query);
    co_await visitBrowser(clientState, url);
}

// Follows the redirect as a browser would. An opener, when set, takes the address over, and no
// visit is recorded then.
QCoro::Task<void> FakeCustomerService::visitBrowser(QString clientState, QUrl url)
{
    if (browserOpener_) {
        browserOpener_(url);
        co_return;
    }
    // Taken before the wait, so that the code after it can tell whether the service still exists.
    const LifetimeGuard guard = lifetime_.guard();
    QNetworkRequest request(url);
    QNetworkReply* reply = browser_->get(request);
    co_await reply;
    reply->deleteLater();
    if (!guard.alive())
        co_return;
    // No status means no HTTP answer came, for example when nothing listens at the return address;
    // the visit is then recorded with 0.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    visits_.append(BrowserVisit{clientState, url, status.isValid() ? status.toInt() : 0, reply->readAll()});
}

// ---- controls for scripts ----

void FakeCustomerService::handleControl(const HttpRequest& request, const HttpResponder& responder)
{
    const QString name = request.path.mid(QStringLiteral("/__fake/").size());
    if (name == u"approve") {
        // Counted as unanswered until answerApproval() replies, which can take as long as the
        // browser visit.
        ++unanswered_;
        return detach(answerApproval(request, responder), QStringLiteral("fake service approval"));
    }
    if (name == u"mailbox")
        return responder.respond(jsonResponse(200, state_["mailbox"]));
    if (name == u"card") {
        // A missing token is passed on as an empty one, which registerCard() refuses, so the
        // answer is 404.
        const bool registered = registerCard(request.queryValue(QStringLiteral("token")).value_or(QString()));
        return responder.respond(jsonResponse(registered ? 200 : 404, Json{{"registered", registered}}));
    }
    if (name == u"requests") {
        // The entries were masked when they were logged, so the JSON bodies and the authorization
        // header come out without their secrets.
        Json log = Json::array();
        for (const LoggedRequest& entry : requests_) {
            Json headers = Json::object();
            for (auto it = entry.headers.begin(); it != entry.headers.end(); ++it)
                headers[it.key().toStdString()] = it.value().toStdString();
            log.push_back(Json{{"path", toStd(entry.path)}, {"headers", headers}, {"body", entry.body.toStdString()}});
        }
        return responder.respond(jsonResponse(200, log));
    }
    responder.respond(HttpResponse{.status = 404});
}

// Replies after the browser visit has finished, so a script that gets 200 can rely on the client's
// return address having been tried.
QCoro::Task<void> FakeCustomerService::answerApproval(HttpRequest request, HttpResponder responder)
{
    const QString state = request.queryValue(QStringLiteral("state")).value_or(QString());
    const QString email = request.queryValue(QStringLiteral("email")).value_or(QString());
    // Checked first because approve() and deny() return silently for an unknown sign-in, and the
    // script should get 404.
    if (!state_["signIns"].contains(toStd(state))) {
        --unanswered_;
        responder.respond(jsonResponse(404, Json{{"approved", false}}));
        co_return;
    }
    const LifetimeGuard guard = lifetime_.guard();
    // The presence of the parameter decides, whatever its value: deny=0 denies as well.
    if (request.queryValue(QStringLiteral("deny")))
        co_await deny(state);
    else
        co_await approve(state, email);
    // Both calls can wait on the network, so the counter may be touched only if the service is
    // still there.
    if (!guard.alive())
        co_return;
    --unanswered_;
    // Repeats what the script asked for. A sign-in that was decided earlier keeps its first
    // decision.
    responder.respond(jsonResponse(200, Json{{"approved", !request.queryValue(QStringLiteral("deny")).has_value()}}));
}

} // namespace varnel::fake_service
