// The sign-in steps of the hosted-service client: one verifier and client state per login, the start
// call, the loopback server that receives the browser's return, the code exchange, the pending-login
// record of an e-mail login, and the one-shot result the controller waits for.

#include "customer_app/data/customer_server_service.h"

#include "base/iso_time.h"
#include "customer_app/data/customer_errors.h"
#include "customer_app/data/customer_random_key.h"
#include "customer_app/data/desktop_product_analytics.h"
#include "customer_app/net/loopback_http_server.h"

#include <QCryptographicHash>
#include <QRegularExpression>

namespace varnel::customer_app {

using namespace std::chrono_literals;

// The login a callback server serves; its handler outlives nothing but this record.
struct CustomerServerService::CallbackLogin {
    // The account generation this login was started under. Callback code compares it with
    // accountGeneration_, so a login that was replaced or cancelled can no longer sign anyone in.
    quint64 generation = 0;
    LoginProvider provider = LoginProvider::github;
    QString clientState;
    // Stays in the client until the code exchange; the start call carries only its hash.
    QString verifier;
    // Taken from the start reply of a browser provider and sent back with the code. It stays empty
    // for e-mail logins.
    QString redirectUri;
    // The start call answered: callbacks are taken from now on.
    bool listening = false;
    // Set by the first accepted callback and never cleared, so one login exchanges at most one
    // code through its server.
    bool decided = false;
    // Kept so that a repeated request can wait for the same outcome as the first.
    std::optional<Completer<CustomerLoginCallbackOutcome>> decision;
};

namespace {

const QString kCustomerCallbackPath = QStringLiteral("/customer-auth/callback");

// A missing field arrives as a JSON null and is refused like any other value that is not a string.
bool isCustomerLoginKey(const Json& value)
{
    static const QRegularExpression key(QStringLiteral("^[A-Za-z0-9_-]{43}$"));
    return value.is_string() && key.match(fromStd(value.get<std::string>())).hasMatch();
}

// Gives the browser a page after 15 seconds when the exchange is slow. The exchange itself goes
// on.
QCoro::Task<void> completeCustomerPendingAfter(TimerSource* timers, Completer<CustomerLoginCallbackOutcome> decision, CancelToken cancelled)
{
    co_await timers->sleep(15s);
    if (!cancelled.isCancelled())
        decision.complete(CustomerLoginCallbackOutcome::pending);
}

// Bounds the wait in browserRepliesSent, so a reply that never finishes cannot hold up the closing
// of a login.
QCoro::Task<void> completeCustomerRepliesAfter(TimerSource* timers, Completer<> done)
{
    co_await timers->sleep(2s);
    done.complete();
}

// The coroutines of one wait share the counter, and the last to finish ends it: with two replies
// it goes from 2 to 1 to 0.
QCoro::Task<void> countCustomerReply(Completer<> reply, std::shared_ptr<int> left, Completer<> done)
{
    co_await reply.future();
    if (--*left == 0)
        done.complete();
}

} // namespace

void CustomerServerService::ServerDeleter::operator()(LoopbackHttpServer* server) const
{
    // Closed at once so that no request reaches a handler any more; deleted later, because this may
    // run inside the server's own handler.
    server->close();
    server->deleteLater();
}

// Hashes the verifier with SHA-256 and writes the 32 bytes as URL-safe Base64. That would be 44
// characters with one padding sign; without the padding it is 43.
QString CustomerServerService::codeChallengeOf(const QString& verifier)
{
    return QString::fromLatin1(QCryptographicHash::hash(verifier.toUtf8(), QCryptographicHash::Sha256)
                                   .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// The port can differ from callbackPort, because binding falls back to another one when that is
// taken.
std::optional<quint16> CustomerServerService::callbackPortInUse() const
{
    if (!callbackServer_ || !callbackServer_->isListening())
        return std::nullopt;
    return callbackServer_->port();
}

// Replaces any login in progress, binds the callback server and then asks the service to start. If
// a step inside the try fails, the login is closed again, unless a newer one has taken over, and
// the failure reaches the caller.
QCoro::Task<LoginChallenge> CustomerServerService::beginLogin(LoginProvider provider, QString email)
{
    const LifetimeGuard guard = lifetime_.guard();
    // Raised before the first await, so work still running for the earlier login sees itself as
    // outdated at its next check.
    const quint64 generation = ++accountGeneration_;
    co_await closeLogin(false);
    guard.check();
    auto login = std::make_shared<CallbackLogin>();
    login->generation = generation;
    login->provider = provider;
    login->verifier = customerRandomKey();
    login->clientState = customerRandomKey();
    clientState_ = login->clientState;
    // Bound before the start call because returnTo must name the real port. Until listening is
    // set, callbacks get the expired page.
    callbackServer_ = bindCallback(login);
    loginResults_.emplace();
    const QString returnTo = QStringLiteral("http://127.0.0.1:%1%2").arg(callbackServer_->port()).arg(kCustomerCallbackPath);
    const bool byEmail = provider == LoginProvider::email;
    const QString address = email.trimmed();
    std::optional<QUrl> url;
    std::exception_ptr failure;
    try {
        if (byEmail) {
            // Both times derive from one reading of the clock: a resend after 60 seconds, expiry
            // after 900 seconds, which is the 15 minutes the e-mail login timer also runs.
            const Timestamp now = clock_->now();
            const Json record{{"state", toStd(login->clientState)},
                              {"verifier", toStd(login->verifier)},
                              {"email", toStd(address)},
                              {"resendAt", toStd(formatIsoUtc(now + 60s))},
                              {"expiresAt", toStd(formatIsoUtc(now + 900s))}};
            // The memory copy is set before the write, and watchApproval polls only while it
            // exists.
            pendingLogin_ = record;
            const QString text = QString::fromUtf8(dumpJson(record));
            const std::function<QCoro::Task<void>()> write = [this, generation, text]() -> QCoro::Task<void> {
                // The write may wait behind others. By its turn a newer login may have begun,
                // whose record must not be overwritten.
                if (accountGeneration_ != generation)
                    co_return;
                co_await pendingLoginStore_->write(text);
            };
            co_await serializePending(write);
            guard.check();
        }
        Json payload;
        if (byEmail)
            payload["email"] = toStd(address);
        else
            payload["provider"] = toStd(enumName(provider));
        payload["returnTo"] = toStd(returnTo);
        payload["clientState"] = toStd(login->clientState);
        payload["codeChallenge"] = toStd(codeChallengeOf(login->verifier));
        const QString endpoint = QStringLiteral("customerDesktopAuth");
        const QString method = byEmail ? QStringLiteral("startEmail") : QStringLiteral("start");
        // Nobody is signed in yet, so the call goes out without authentication.
        CallOptions options;
        options.authenticated = false;
        Json reply;
        reply = co_await call(endpoint, method, payload, options);
        guard.check();
        // For e-mail the reply is not read, and the challenge carries no URL to open.
        if (!byEmail) {
            const Json urlText = reply.value("url", Json());
            const Json redirectUri = reply.value("redirectUri", Json());
            // A url that is not a string becomes an empty QUrl and fails the check. Only https
            // addresses pass.
            const QUrl parsed = urlText.is_string() ? QUrl(fromStd(urlText.get<std::string>()), QUrl::StrictMode) : QUrl();
            if (!parsed.isValid() || parsed.scheme() != u"https" || !redirectUri.is_string())
                throw FormatError(QStringLiteral("Invalid provider URL"));
            url = parsed;
            login->redirectUri = fromStd(redirectUri.get<std::string>());
        }
    } catch (...) {
        // C++ does not allow co_await inside a catch block, so the failure is kept and the cleanup
        // runs after it.
        failure = std::current_exception();
    }
    if (failure) {
        // A newer login owns what is open now.
        if (guard.alive() && accountGeneration_ == generation)
            co_await closeLogin(false);
        std::rethrow_exception(failure);
    }
    // Set only now, when redirectUri is filled in, because finishCallback needs it for the
    // exchange.
    login->listening = true;
    const CancelToken timer;
    loginTimer_ = timer;
    detach(runLoginTimer(generation, byEmail ? std::chrono::milliseconds(15min) : std::chrono::milliseconds(10min), timer),
           QStringLiteral("the sign-in time limit"));
    LoginChallenge challenge;
    challenge.state = login->clientState;
    challenge.url = url;
    if (byEmail)
        challenge.email = address;
    challenge.resendAfter = 60s;
    co_return challenge;
}

// Ends a login nobody finished. After the sleep it does nothing if the service is gone, the timer
// was cancelled or another generation is current.
QCoro::Task<void> CustomerServerService::runLoginTimer(quint64 generation, std::chrono::milliseconds lifetime, CancelToken cancelled)
{
    const LifetimeGuard guard = lifetime_.guard();
    co_await timers_->sleep(lifetime);
    if (!guard.alive() || cancelled.isCancelled() || accountGeneration_ != generation)
        co_return;
    // The 408 must come before closeLogin, which completes the result with nothing and would hide
    // the timeout from the waiting caller.
    if (loginResults_)
        loginResults_->fail(std::make_exception_ptr(CustomerApiException(408)));
    co_await closeLogin(false);
}

// The handler holds a shared pointer to the login, so the record lives as long as the handler
// does.
std::unique_ptr<LoopbackHttpServer, CustomerServerService::ServerDeleter> CustomerServerService::bindCallback(std::shared_ptr<CallbackLogin> login)
{
    const LoopbackHttpServer::Handler handler = [this, login](const HttpRequest& request, const HttpResponder& responder) {
        handleCallback(login, request, responder);
    };
    // The browser's return is one GET without a body. Its head carries the browser's cookies for
    // 127.0.0.1, which other local servers may have set, hence room beyond the callback's own query.
    // A browser opens a few connections at most, some of them idle until they are dropped.
    const LoopbackHttpServer::Limits limits{.maxConnections = 8, .maxHeadBytes = 32 * 1024, .maxBodyBytes = 0,
                                            .requestTime = std::chrono::seconds(10)};
    // Owned before bind, so a bind that throws still closes and deletes the server through
    // ServerDeleter.
    std::unique_ptr<LoopbackHttpServer, ServerDeleter> server(new LoopbackHttpServer(handler, limits, *timers_));
    // A taken port falls back to one the system picks; any other failure passes on.
    server->bind(callbackPort, LoopbackHttpServer::WhenTaken::useAnyPort);
    return server;
}

// Sorts requests in a fixed order: other paths get a plain 404, a repeat of the accepted callback
// waits for the same page, an unfit one gets the expired page, and the first fit one starts the
// exchange.
void CustomerServerService::handleCallback(const std::shared_ptr<CallbackLogin>& login, const HttpRequest& request,
                                           const HttpResponder& responder)
{
    if (request.path != kCustomerCallbackPath) {
        responder.respond(HttpResponse{404, {}, {}});
        return;
    }
    // A request without a state parameter does not match either.
    const bool matches = request.method == "GET" && request.queryValue(QStringLiteral("state")) == login->clientState;
    // A browser that repeats the request sees the same page.
    if (login->decided && matches && login->decision) {
        replyOnceDecided(responder, *login->decision);
        return;
    }
    const bool byEmail = login->provider == LoginProvider::email;
    // A refused request leaves decided unset, so a stray call with a wrong state does not use up
    // the login. An e-mail callback is also refused while the approval poll or a mailed link is
    // exchanging.
    if (!login->listening || accountGeneration_ != login->generation || login->decided || (byEmail && exchanging_) || !matches) {
        answerBrowser(responder, CustomerLoginCallbackOutcome::expired, 400);
        return;
    }
    // Set before any coroutine starts, so a second request that arrives during the exchange takes
    // the repeat branch above.
    login->decided = true;
    // Holds back pollApproval and completeLoginFromLink until finishCallback clears it.
    if (byEmail)
        exchanging_ = true;
    const Completer<CustomerLoginCallbackOutcome> decision;
    // Lets closeLogin release a waiting browser with the failure page if the login ends first.
    browserDecision_ = decision;
    login->decision = decision;
    const CancelToken pendingTimer;
    detach(completeCustomerPendingAfter(timers_, decision, pendingTimer), QStringLiteral("the sign-in pending page"));
    detach(finishCallback(login, request, responder, decision, pendingTimer), QStringLiteral("a sign-in callback"));
}

// Takes its arguments by value because it runs on after the server's handler has returned. It
// exchanges the code, signs in, reports the result, lets the page go out and only then closes the
// server.
QCoro::Task<void> CustomerServerService::finishCallback(std::shared_ptr<CallbackLogin> login, HttpRequest request, HttpResponder responder,
                                                        Completer<CustomerLoginCallbackOutcome> decision, CancelToken pendingTimer)
{
    const LifetimeGuard guard = lifetime_.guard();
    const quint64 generation = login->generation;
    // Registered before the first await, so a closeLogin that runs meanwhile finds this reply and
    // waits for it.
    const Completer<> reply = replyOnceDecided(responder, decision);
    // Stays failed when the exchange throws and also when signInWithTokens returns nothing because
    // the login was overtaken.
    CustomerLoginCallbackOutcome outcome = CustomerLoginCallbackOutcome::failed;
    std::exception_ptr failure;
    try {
        const std::optional<QString> code = request.queryValue(QStringLiteral("code"));
        // An error parameter refuses the callback even when a code is present, and an empty code
        // counts as none.
        if (!code || code->isEmpty() || request.queryValue(QStringLiteral("error")))
            throw CustomerApiException(401);
        Json payload{{"code", toStd(*code)}, {"codeVerifier", toStd(login->verifier)}};
        QString endpoint = QStringLiteral("customerDesktopAuth");
        QString method = QStringLiteral("exchangeEmail");
        // E-mail sends the code and verifier to the desktop sign-in endpoint. GitHub and Google
        // add the redirect URI and use their own endpoints.
        if (login->provider != LoginProvider::email) {
            payload["redirectUri"] = toStd(login->redirectUri);
            endpoint = login->provider == LoginProvider::github ? QStringLiteral("gitHubIdp") : QStringLiteral("googleIdp");
            method = login->provider == LoginProvider::github ? QStringLiteral("login") : QStringLiteral("loginWithCode");
        }
        CallOptions options;
        options.authenticated = false;
        Json tokens;
        tokens = co_await call(endpoint, method, payload, options);
        guard.check();
        std::optional<CustomerSnapshot> loaded;
        loaded = co_await signInWithTokens(tokens, generation);
        guard.check();
        if (loaded) {
            // The record goes once the sign-in has worked. After a failure it stays, so an e-mail
            // login can still finish by approval or by its link.
            co_await clearPending();
            guard.check();
            if (loginResults_)
                loginResults_->complete(loaded);
            outcome = CustomerLoginCallbackOutcome::succeeded;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!guard.alive())
        co_return;
    // A failure of an overtaken login is dropped, since loginResults_ may already belong to the
    // next one.
    if (failure && accountGeneration_ == generation && loginResults_)
        loginResults_->fail(failure);
    if (login->provider == LoginProvider::email)
        exchanging_ = false;
    CancelToken(pendingTimer).cancel();
    // If 15 seconds have passed, the browser already has the pending page and this outcome does
    // not change it.
    Completer<CustomerLoginCallbackOutcome>(decision).complete(outcome);
    // The server must stay open until the page is handed over, because resetting it closes it at
    // once.
    co_await reply.future();
    co_await browserRepliesSent();
    if (!guard.alive())
        co_return;
    // A newer login may have stored its own decision during the waits; that one must stay.
    if (browserDecision_ == decision)
        browserDecision_.reset();
    // The timer, server and results below belong to whichever login is current, so an overtaken
    // one leaves them alone.
    if (accountGeneration_ != generation)
        co_return;
    if (loginTimer_) {
        loginTimer_->cancel();
        loginTimer_.reset();
    }
    callbackServer_.reset();
    if (loginResults_)
        loginResults_->complete(std::nullopt);
}

// Answers the browser once the decision is made and returns a completer that fires afterwards.
// Until then the reply is listed in browserReplies_, where closeLogin can wait for it.
Completer<> CustomerServerService::replyOnceDecided(HttpResponder responder, Completer<CustomerLoginCallbackOutcome> decision)
{
    const Completer<> reply;
    const quint64 id = ++nextId_;
    browserReplies_.insert(id, reply);
    // The lambda captures nothing and takes all it needs as parameters. Captures would live in the
    // closure, which is gone when this method returns, while the coroutine still runs.
    auto answerWhenDecided = [](CustomerServerService* self, LifetimeGuard guard, quint64 id, HttpResponder responder,
                                Completer<CustomerLoginCallbackOutcome> decision, Completer<> reply) -> QCoro::Task<void> {
        CustomerLoginCallbackOutcome outcome = CustomerLoginCallbackOutcome::failed;
        outcome = co_await decision.future();
        if (guard.alive()) {
            self->answerBrowser(responder, outcome);
            self->browserReplies_.remove(id);
        }
        // Completed even when the service is gone, so nobody waits for this reply forever.
        reply.complete();
    };
    detach(answerWhenDecided(this, lifetime_.guard(), id, responder, decision, reply), QStringLiteral("a sign-in page"));
    return reply;
}

void CustomerServerService::answerBrowser(const HttpResponder& responder, CustomerLoginCallbackOutcome outcome, int status) const
{
    try {
        const CustomerLoginCallbackPage page(outcome, returnUri_.toString());
        HttpResponse response;
        response.status = status;
        // The callback's address carries the login code in its query, so the page is neither
        // stored nor named as a referrer.
        response.headers = {{"Content-Type", "text/html; charset=utf-8"},
                            {"Cache-Control", "no-store"},
                            {"Referrer-Policy", "no-referrer"},
                            {"X-Content-Type-Options", "nosniff"},
                            {"Content-Security-Policy", page.contentSecurityPolicy().toUtf8()}};
        response.body = page.html().toUtf8();
        // The server adds "Connection: close": one request per connection.
        responder.respond(response);
    } catch (...) {
        // The browser may see a dropped connection; the sign-in does not depend on it.
    }
}

QCoro::Task<void> CustomerServerService::browserRepliesSent()
{
    // Needed for more than speed: a counter starting at 0 would never be counted down to 0, and
    // only the two-second limit would end the wait.
    if (browserReplies_.isEmpty())
        co_return;
    const Completer<> done;
    // A copy of the list, because replies remove themselves from browserReplies_ as they finish.
    const QList<Completer<>> replies = browserReplies_.values();
    auto left = std::make_shared<int>(int(replies.size()));
    for (const Completer<>& reply : replies)
        detach(countCustomerReply(reply, left, done), QStringLiteral("a sign-in page"));
    detach(completeCustomerRepliesAfter(timers_, done), QStringLiteral("the sign-in pages' time limit"));
    co_await done.future();
}

// Acts only on the login now open, so a late cancel of an earlier challenge cannot end its
// successor. Raising the generation first makes an exchange under way discard its result.
QCoro::Task<void> CustomerServerService::cancelLogin(LoginChallenge challenge)
{
    if (!clientState_ || challenge.state != *clientState_)
        co_return;
    ++accountGeneration_;
    co_await closeLogin(false);
}

// Brings down all parts of a login: the approval poll, the record, the time limit, the waiting
// browser, the server and the result. With preservePending the record survives, which
// restorePendingLogin needs for the login it is about to reopen.
QCoro::Task<void> CustomerServerService::closeLogin(bool preservePending)
{
    const LifetimeGuard guard = lifetime_.guard();
    if (approvalTimer_) {
        approvalTimer_->cancel();
        approvalTimer_.reset();
    }
    // Cleared so that the next e-mail login does its own exchange and does not skip to loading the
    // snapshot.
    approvalExchanged_ = false;
    if (!preservePending) {
        co_await clearPending();
        guard.check();
    }
    if (loginTimer_) {
        loginTimer_->cancel();
        loginTimer_.reset();
    }
    // A browser still waiting gets the failure page.
    if (browserDecision_ && !browserDecision_->isCompleted())
        browserDecision_->complete(CustomerLoginCallbackOutcome::failed);
    // Runs after the decision is completed; otherwise the waiting replies would have nothing to
    // send and the full time limit would pass.
    co_await browserRepliesSent();
    guard.check();
    callbackServer_.reset();
    clientState_.reset();
    if (loginResults_) {
        // The member is emptied before the completion, so a caller that wakes up finds no finished
        // result in it. A result given earlier stands.
        Completer<std::optional<CustomerSnapshot>> results = *loginResults_;
        loginResults_.reset();
        results.complete(std::nullopt);
    }
}

// Puts writes and clears of the stored record in one sequence, so a clear asked for after a write
// cannot be undone by it.
QCoro::Task<void> CustomerServerService::serializePending(std::function<QCoro::Task<void>()> operation)
{
    co_await pendingWrites_.run<void>(operation);
}

QCoro::Task<void> CustomerServerService::clearPending()
{
    // The memory copy goes at once, before the stored one has its turn, so the next poll tick
    // already sees that no login is pending.
    pendingLogin_.reset();
    const std::function<QCoro::Task<void>()> clear = [this]() -> QCoro::Task<void> { co_await pendingLoginStore_->clear(); };
    co_await serializePending(clear);
}

// Saves the tokens under two conditions: the same account generation and no later token save. If a
// login under generation 4 is replaced by generation 5 during the save, isCurrent turns false and
// the sign-in is not counted.
QCoro::Task<void> CustomerServerService::saveLoginTokens(Json tokens, quint64 generation)
{
    const LifetimeGuard guard = lifetime_.guard();
    const quint64 tokenGeneration = ++tokenGeneration_;
    const std::function<bool()> isCurrent = [this, generation, tokenGeneration] {
        return accountGeneration_ == generation && tokenGeneration_ == tokenGeneration;
    };
    co_await saveTokens(tokens, isCurrent, false);
    if (guard.alive() && isCurrent())
        analytics_->signedIn();
}

// Returns nothing, without an error, when another login or a cancel took over. The generation is
// compared after each await because the account can change during any of them.
QCoro::Task<std::optional<CustomerSnapshot>> CustomerServerService::signInWithTokens(Json tokens, quint64 generation)
{
    const LifetimeGuard guard = lifetime_.guard();
    if (accountGeneration_ != generation)
        co_return std::nullopt;
    co_await saveLoginTokens(tokens, generation);
    guard.check();
    if (accountGeneration_ != generation)
        co_return std::nullopt;
    CustomerSnapshot loaded;
    loaded = co_await snapshot();
    guard.check();
    if (accountGeneration_ != generation)
        co_return std::nullopt;
    co_return loaded;
}

// No coroutine itself: it starts the approval poll where a record is pending and hands out the
// future of the open login. A challenge whose state is not the current one gets a future that is
// already complete and empty.
QCoro::Task<std::optional<CustomerSnapshot>> CustomerServerService::watchLogin(const LoginChallenge& challenge)
{
    watchApproval();
    if (!loginResults_ || challenge.state != clientState_) {
        Completer<std::optional<CustomerSnapshot>> ended;
        ended.complete(std::nullopt);
        return ended.future();
    }
    return loginResults_->future();
}

// Reopens an e-mail login from its stored record, for example after a restart. It binds no
// callback server and starts no time limit, so the login ends by approval or mailed link, and
// pollApproval enforces the expiry.
QCoro::Task<std::optional<LoginChallenge>> CustomerServerService::restorePendingLogin()
{
    const LifetimeGuard guard = lifetime_.guard();
    const quint64 generation = accountGeneration_;
    std::optional<QString> text;
    text = co_await pendingLoginStore_->read();
    guard.check();
    // If a login began during the read, the stored record may be its own and is left alone.
    if (!text || accountGeneration_ != generation)
        co_return std::nullopt;
    Json record;
    bool valid = false;
    try {
        record = parseJson(text->toUtf8());
        if (record.is_object() && isCustomerLoginKey(record.value("state", Json())) && isCustomerLoginKey(record.value("verifier", Json()))) {
            const Json expiresAt = record.value("expiresAt", Json());
            const std::optional<Timestamp> expiry = expiresAt.is_string() ? parseIso(fromStd(expiresAt.get<std::string>())) : std::nullopt;
            // The expiry must lie strictly ahead, so a record that expires at this moment is
            // already invalid.
            valid = expiry && *expiry > clock_->now();
        }
    } catch (const FormatError&) {
    }
    if (!valid) {
        co_await clearPending();
        co_return std::nullopt;
    }
    // Keeps the stored record, since it is the very one being restored.
    co_await closeLogin(true);
    guard.check();
    if (accountGeneration_ != generation)
        co_return std::nullopt;
    // Makes leftovers of the earlier state outdated before the restored login takes its place.
    ++accountGeneration_;
    pendingLogin_ = record;
    clientState_ = fromStd(record["state"].get<std::string>());
    loginResults_.emplace();
    LoginChallenge challenge;
    challenge.state = *clientState_;
    const Json email = record.value("email", Json());
    if (email.is_string())
        challenge.email = fromStd(email.get<std::string>());
    const Json resendAt = record.value("resendAt", Json());
    const std::optional<Timestamp> resend = resendAt.is_string() ? parseIso(fromStd(resendAt.get<std::string>())) : std::nullopt;
    // Gives the rest of the wait: a record started 20 seconds ago with a 60-second resend time
    // leaves 40 seconds. Once that time has passed, the field keeps its default.
    if (resend && *resend > clock_->now())
        challenge.resendAfter = std::chrono::duration_cast<std::chrono::milliseconds>(*resend - clock_->now());
    co_return challenge;
}

} // namespace varnel::customer_app
