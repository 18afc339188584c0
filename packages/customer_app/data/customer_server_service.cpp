/*
 * Carries the client's JSON calls over HTTP and keeps their session usable. A call waits out any
 * restart gate, registers itself as in flight and goes through request to post, where the network
 * reply races a time limit and an abort signal. A 401 on an authenticated call starts or joins one
 * shared token refresh and repeats the request once; other error replies become typed exceptions
 * in throwMappedError. Session, token generation and the in-flight maps are shared between
 * suspended coroutines, so these take a lifetime guard and consult it after waiting, before they
 * touch members again.
 */
#include "customer_app/data/customer_server_service.h"

#include "customer_app/data/customer_errors.h"
#include "customer_app/data/customer_random_key.h"
#include "customer_app/data/desktop_product_analytics.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QStringDecoder>
#include <algorithm>

namespace varnel::customer_app {

using namespace std::chrono_literals;

// What post returns for a reply with an HTTP status, 4xx and 5xx included. Connection failures,
// timeouts and aborts never get this far; they leave post as exceptions.
struct CustomerServerService::Exchange {
    int status = 0;
    QByteArray body;
    QByteArray contentType;
};

namespace {

// The whole exchange of one call may take this long.
std::chrono::milliseconds callTimeLimit(const QString& endpoint, const QString& method)
{
    if (endpoint == u"productAnalytics")
        return 5s;
    if (endpoint == u"customerWorkspace" && method == u"snapshot")
        return 8s;
    // Only these two methods of customerWorkspace have limits of their own; its other methods fall
    // through to 30 seconds.
    if ((endpoint == u"customerWorkspace" && method == u"plan") || endpoint == u"customerIdeAi")
        return 300s;
    return 30s;
}

// The body as text in the charset its content type names (UTF-8 when it names none), or none when
// the bytes are not valid in it or the charset is not one the client reads.
std::optional<QString> decodeStrictly(const QByteArray& body, const QByteArray& contentType)
{
    QByteArray charset = "utf-8";
    // mid(1) skips the media type. For application/json; charset="UTF-8" the parameter is trimmed,
    // the eight characters of charset= are cut off, and lower-casing and removing the quotes leave
    // utf-8. If several charsets are named, the last one wins.
    for (const QByteArray& parameter : contentType.split(';').mid(1)) {
        const QByteArray trimmed = parameter.trimmed();
        if (trimmed.toLower().startsWith("charset="))
            charset = trimmed.mid(8).trimmed().toLower().replace('"', "");
    }
    if (charset == "utf-8" || charset == "utf8") {
        // Stateless makes a multi-byte sequence cut off at the end of the body an error, where a
        // stateful decoder would wait for more input.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        // decode returns a lazy object that converts only when it is assigned to a QString. With
        // auto here, hasError would be asked before any byte had been decoded.
        QString text = decoder.decode(body);
        if (decoder.hasError())
            return std::nullopt;
        return text;
    }
    if (charset == "iso-8859-1" || charset == "latin1" || charset == "latin-1")
        return QString::fromLatin1(body);
    if (charset == "us-ascii" || charset == "ascii") {
        // The cast matters where char is signed: byte 0xE9 would compare as -23 and pass as ASCII,
        // while as unsigned it is 233 and is refused.
        if (std::any_of(body.begin(), body.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
            return std::nullopt;
        return QString::fromLatin1(body);
    }
    return std::nullopt;
}

// The error reply's JSON value, or none when it cannot be decoded.
std::optional<Json> decodeErrorBody(const QByteArray& body, const QByteArray& contentType)
{
    const std::optional<QString> text = decodeStrictly(body, contentType);
    if (!text)
        return std::nullopt;
    try {
        return parseJson(text->toUtf8());
    } catch (const FormatError&) {
        return std::nullopt;
    }
}

// Matches the full class name exactly. It decides whether a 400 from the refresh ends the session:
// with a name that is not listed, the tokens stay and the caller gets the plain status.
bool isCustomerRefreshRefusal(const std::string& className)
{
    static const std::string refusals[] = {
        "serverpod_auth_core.RefreshTokenMalformedException", "serverpod_auth_core.RefreshTokenNotFoundException",
        "serverpod_auth_core.RefreshTokenExpiredException",   "serverpod_auth_core.RefreshTokenInvalidSecretException",
        "serverpod_auth_core.AuthUserBlockedException",       "serverpod_auth_core.AuthUserNotFoundException"};
    return std::find(std::begin(refusals), std::end(refusals), className) != std::end(refusals);
}

// One request's way to its end: the reply's own finish, the time limit or the abort signal, whichever
// comes first.
struct CustomerPostState {
    Completer<> finished;
    // Becomes null by itself when the reply is destroyed, so a late time limit or abort does not
    // reach a dead object.
    QPointer<QNetworkReply> reply;
    bool timedOut = false;
    bool aborted = false;

    // The first ending wins; a call after completion does nothing, so at most one of the two flags
    // is ever set. The flag is set before abort because QNetworkReply::abort emits finished, which
    // can wake post, and post reads the flags to learn why it ended.
    void end(bool byTimeOut)
    {
        if (finished.isCompleted())
            return;
        (byTimeOut ? timedOut : aborted) = true;
        if (reply)
            reply->abort();
        finished.complete();
    }
};

// The sleep is not cut short when the reply arrives first. It wakes later, finds the state
// completed and does nothing; its shared pointer keeps the state alive until then, without needing
// the service.
QCoro::Task<void> watchCustomerTimeLimit(std::shared_ptr<CustomerPostState> state, TimerSource* timers,
                                         std::chrono::milliseconds limit)
{
    co_await timers->sleep(limit);
    state->end(true);
}

} // namespace

CustomerServerService::CustomerServerService(std::shared_ptr<CustomerKeychainStore> analyticsInstallationStore, QUrl returnUri,
                                             QUrl apiBase, AiLimitCallback onAiLimit,
                                             std::shared_ptr<CustomerKeychainStore> pendingLoginStore,
                                             std::shared_ptr<CustomerKeychainStore> sessionStore, std::optional<QUrl> webOrigin,
                                             Environment environment)
    : analyticsInstallationStore_(std::move(analyticsInstallationStore)),
      pendingLoginStore_(std::move(pendingLoginStore)),
      sessionStore_(std::move(sessionStore)),
      returnUri_(std::move(returnUri)),
      apiBase_(std::move(apiBase)),
      onAiLimit_(std::move(onAiLimit)),
      clock_(environment.clock ? environment.clock : &SystemClock::instance()),
      timers_(environment.timers ? environment.timers : &RealTimerSource::instance()),
      client_(environment.client),
      urlOpener_(std::move(environment.urlOpener)),
      exportSaver_(std::move(environment.exportSaver)),
      filePicker_(std::move(environment.filePicker)),
      loginLinkHost_(std::move(environment.loginLinkHost)),
      webDomain_(std::move(environment.webDomain)),
      supportEmail_(std::move(environment.supportEmail))
{
    // Three cases: no argument derives the origin from the API base, an empty URL means there is
    // no web origin, and any other URL is used as given.
    webOrigin_ = !webOrigin ? webOriginOf(apiBase_) : webOrigin->isEmpty() ? std::nullopt : webOrigin;
    const QString scheme = apiBase_.scheme().toLower();
    const QString host = apiBase_.host().toLower();
    const bool loopback = host == u"127.0.0.1" || host == u"localhost";
    // Session tokens travel in these requests, so plain http is accepted only for the two loopback
    // names above. The check throws before a network client exists or anything is sent.
    if (scheme != u"https" && !(scheme == u"http" && loopback))
        throw InvalidArgumentError(QStringLiteral("apiBase"), apiBase_.toString(), QStringLiteral("Customer API must use HTTPS"));
    // A client passed in through the environment is borrowed and must outlive this service;
    // ownClient_ is set only when none was given.
    if (!client_) {
        ownClient_ = std::make_unique<QNetworkAccessManager>();
        client_ = ownClient_.get();
    }
    // Analytics goes through the same call path as everything else, so it also waits at the
    // restart gate and has the 5 second limit. The callbacks hold a bare this, which suits an
    // object that the service itself owns.
    const DesktopProductAnalytics::CallFunction analyticsCall = [this](QString method, Json payload) {
        return call(QStringLiteral("productAnalytics"), std::move(method), std::move(payload));
    };
    analytics_ = std::make_unique<DesktopProductAnalytics>(analyticsInstallationStore_, analyticsCall,
                                                           [this] { return authenticatedUserId(); },
                                                           DesktopProductAnalytics::appVersion, clock_, timers_);
    // Comes last because a coroutine may run at once up to its first wait, and it can already need
    // the client, clock and timers set above.
    detach(analytics_->start(), QStringLiteral("starting product analytics"));
}

// Ends the lifetime before any member is destroyed, so coroutines that resume later find their
// guard dead and leave the members alone.
CustomerServerService::~CustomerServerService() { lifetime_.end(); }

// A configured domain wins, even an empty one; next comes the web origin's host, and the API host
// is the last resort. supportEmail follows the same order.
QString CustomerServerService::webDomain() const
{
    if (webDomain_)
        return *webDomain_;
    return webOrigin_ ? webOrigin_->host() : apiBase_.host();
}

QString CustomerServerService::supportEmail() const
{
    if (supportEmail_)
        return *supportEmail_;
    return QStringLiteral("support@") + (webOrigin_ ? webOrigin_->host() : apiBase_.host());
}

std::optional<QUrl> CustomerServerService::webOriginOf(const QUrl& api)
{
    // Starting from a copy keeps the scheme and, outside loopback, the port of the API; path,
    // query, fragment and user info are replaced or cleared.
    QUrl origin = api;
    origin.setPath(QStringLiteral("/"));
    origin.setQuery(QString());
    origin.setFragment(QString());
    origin.setUserInfo(QString());
    const QString host = api.host();
    if (host == u"localhost" || host == u"127.0.0.1") {
        origin.setPort(8082);
        return origin;
    }
    // Only "api." and "api-" count as the prefix: api-x.y becomes web-x.y, while apix.y has no web
    // origin. The size test must come first, since host[3] needs a fourth character.
    if (host.size() > 3 && host.startsWith(QLatin1String("api")) && (host[3] == u'.' || host[3] == u'-')) {
        origin.setHost(QStringLiteral("web") + host.mid(3));
        return origin;
    }
    return std::nullopt;
}

std::optional<QUrl> CustomerServerService::basePreviewUrl() const
{
    if (!webOrigin_)
        return std::nullopt;
    // Resolving a relative path replaces whatever follows the last slash of the origin's path. A
    // derived origin ends in "/", so nothing is lost; a configured path /a/b would give
    // /a/customer/base/index.html.
    return webOrigin_->resolved(QUrl(QStringLiteral("customer/base/index.html")));
}

// ---- the wire ----

QCoro::Task<Json> CustomerServerService::call(QString endpoint, QString method, Json payload)
{
    return call(std::move(endpoint), std::move(method), std::move(payload), CallOptions{});
}

QCoro::Task<Json> CustomerServerService::call(QString endpoint, QString method, Json payload, CallOptions options)
{
    const LifetimeGuard guard = lifetime_.guard();
    // A restart hand-over holds new calls back; a later hand-over may have begun by the time one ends.
    while (restartGate_) {
        // Waits on a copy, because restartGate_ may be cleared or replaced while this call is
        // suspended. The loop then looks at the member afresh.
        const Completer<> gate = *restartGate_;
        co_await gate.future();
        guard.check();
    }
    const quint64 id = ++nextId_;
    Completer<> settled;
    inFlightCalls_.insert(id, settled);
    Json result;
    std::exception_ptr failure;
    // The failure is kept aside so that the bookkeeping below runs for success and error alike.
    // The entry leaves the map before settled completes, so a waiter that wakes no longer finds
    // this call there. settled is completed even if the service has gone.
    try {
        result = co_await request(endpoint, method, payload, options, true);
    } catch (...) {
        failure = std::current_exception();
    }
    if (guard.alive())
        inFlightCalls_.remove(id);
    settled.complete();
    if (failure)
        std::rethrow_exception(failure);
    co_return result;
}

QCoro::Task<Json> CustomerServerService::request(QString endpoint, QString method, Json payload, CallOptions options, bool mayRetry)
{
    const LifetimeGuard guard = lifetime_.guard();
    co_await saveUnsaved();
    guard.check();
    // Tested after the wait above, since the signed-in user may have changed meanwhile. The repeat
    // after a refresh passes here again, so a call bound to one user is not replayed for another.
    if (options.expectedUserId && options.expectedUserId != authenticatedUserId())
        throw StateError(QStringLiteral("WORKSPACE_IDENTITY_CHANGED"));
    // The base path must end in a slash to survive: /v1/ gives /v1/endpoint/method, while /v1
    // gives /endpoint/method.
    const QUrl url = apiBase_.resolved(QUrl(endpoint + u'/' + method));
    const QByteArray body = dumpJson(payload);
    const std::chrono::milliseconds limit = callTimeLimit(endpoint, method);
    std::shared_ptr<Exchange> exchange;
    exchange = co_await post(url, body, options.authenticated, limit, options.abort);
    guard.check();

    // mayRetry is false on the repeat, so a second 401 falls through to the error mapping instead
    // of refreshing forever.
    if (exchange->status == 401 && options.authenticated && mayRetry && sessionText("refreshToken")) {
        if (!refreshInFlight_) {
            const quint64 id = ++nextId_;
            refreshInFlight_.emplace(refreshAndSettle(id));
            // A refresh that never had to wait is over already; one that waits clears itself.
            if (refreshInFlight_->isCompleted())
                refreshInFlight_.reset();
            else
                refreshId_ = id;
        }
        // Copied before waiting, because refreshAndSettle clears the member while callers are
        // still suspended on it. Calls that meet a 401 during a refresh join it here, so the
        // refresh token is not sent once per call.
        const SharedOperation<void> shared = refreshInFlight_ ? *refreshInFlight_ : SharedOperation<void>();
        if (shared.isStarted())
            co_await shared.future();
        guard.check();
        Json repeated;
        repeated = co_await request(endpoint, method, payload, options, false);
        co_return repeated;
    }
    if (exchange->status >= 200 && exchange->status < 300) {
        const std::optional<QString> text = decodeStrictly(exchange->body, exchange->contentType);
        if (!text)
            throw FormatError(QStringLiteral("Invalid API response"));
        // A method without a result answers with nothing or null, and callers get an empty object.
        // Other non-object values, such as an array or a number, are refused below, so a
        // successful call yields an object.
        if (text->isEmpty() || *text == u"null")
            co_return Json::object();
        Json decoded;
        try {
            decoded = parseJson(text->toUtf8());
        } catch (const FormatError&) {
            throw FormatError(QStringLiteral("Invalid API response"));
        }
        if (!decoded.is_object())
            throw FormatError(QStringLiteral("Invalid API response"));
        co_return decoded;
    }
    // Throws on every path, which is why the coroutine needs no co_return after it.
    throwMappedError(endpoint, *exchange);
}

QCoro::Task<std::shared_ptr<CustomerServerService::Exchange>> CustomerServerService::post(QUrl url, QByteArray body, bool bearer,
                                                                                          std::chrono::milliseconds limit,
                                                                                          std::optional<CancelToken> abort)
{
    const LifetimeGuard guard = lifetime_.guard();
    if (clientClosed_)
        throw CustomerNetworkError(QStringLiteral("the client is closed"));
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
    // The token is read at sending time, so a repeat after a refresh carries the new one. Without
    // a stored token the request goes out with no Authorization header.
    if (bearer) {
        if (const std::optional<QString> token = sessionText("token"))
            request.setRawHeader("Authorization", "Bearer " + token->toUtf8());
    }
    auto state = std::make_shared<CustomerPostState>();
    QNetworkReply* reply = client_->post(request, body);
    state->reply = reply;
    QObject::connect(reply, &QNetworkReply::finished, reply, [state] {
        if (!state->finished.isCompleted())
            state->finished.complete();
    });
    detach(watchCustomerTimeLimit(state, timers_, limit), QStringLiteral("customer request time limit"));
    if (abort)
        abort->onCancel([state] { state->end(false); });
    const Completer<> finished = state->finished;
    co_await finished.future();
    // Deletion waits for the event loop, so the reply can still be read below as long as no
    // co_await is added in between. It is scheduled before the guard check so that the reply is
    // released even when that check throws.
    if (state->reply)
        state->reply->deleteLater();
    guard.check();
    // The flags are read before the error code because abort also leaves OperationCanceledError.
    // Tested the other way round, a timeout would be reported as CustomerRequestAborted.
    if (state->timedOut)
        throw CustomerRequestTimeout(limit);
    if (state->aborted)
        throw CustomerIdeAiException(QStringLiteral("IDE_AI_CANCELLED"));
    if (!state->reply)
        throw CustomerNetworkError(QStringLiteral("the request was dropped"));
    const QNetworkReply::NetworkError error = state->reply->error();
    if (error == QNetworkReply::OperationCanceledError)
        throw CustomerRequestAborted();
    const QVariant status = state->reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Errors below 200 are the connection's and the proxy's; above, Qt names the status it was given.
    if (!status.isValid() || (error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied))
        throw CustomerNetworkError(state->reply->errorString());
    auto exchange = std::make_shared<Exchange>();
    exchange->status = status.toInt();
    exchange->body = state->reply->readAll();
    exchange->contentType = state->reply->rawHeader("Content-Type");
    co_return exchange;
}

void CustomerServerService::reportAiLimit() const
{
    if (!onAiLimit_)
        return;
    try {
        onAiLimit_();
    } catch (...) {
        // The limit is reported for the screens' sake; their failure must not change the call's.
    }
}

void CustomerServerService::throwMappedError(const QString& endpoint, const Exchange& exchange) const
{
    const std::optional<Json> decoded = decodeErrorBody(exchange.body, exchange.contentType);
    // The is_object test has to come first, since looking up a member on any other JSON type
    // throws a type error that would hide the real failure.
    if (decoded && decoded->is_object() && decoded->value("className", Json()) == "customer.CustomerWorkspaceException") {
        const auto data = decoded->find("data");
        if (data != decoded->end() && data->is_object()) {
            const Json codeValue = data->value("code", Json());
            const bool isText = codeValue.is_string();
            const QString code = isText ? fromStd(codeValue.get<std::string>()) : QString();
            const bool aiLimit = code == u"ai_credit_limit" || code == u"ai_company_limit";
            // The endpoint's own exception goes before the general codes: builder_unavailable from
            // customerRemote becomes CustomerRemoteException, and only from other endpoints can it
            // become CustomerServiceUnavailable.
            if (endpoint == u"customerRemote" && isText) {
                if (aiLimit)
                    reportAiLimit();
                throw CustomerRemoteException(code);
            }
            if (endpoint == u"customerIdeAi" && isText) {
                if (aiLimit)
                    reportAiLimit();
                throw CustomerIdeAiException(code);
            }
            if (isText && code == u"builder_unavailable")
                throw CustomerServiceUnavailable();
            if (isText && code.startsWith(QLatin1String("knowledge_")))
                throw CustomerKnowledgeException(code);
            if (isText && code == u"ai_token_limit") {
                reportAiLimit();
                throw CustomerAiTokenLimit();
            }
            if (isText && (aiLimit || code == u"ai_allowance_unfunded")) {
                reportAiLimit();
                throw CustomerBuildFailed(code);
            }
        }
    }
    // Reached only when the body held no recognised text code, so a coded 404 keeps its own code.
    if (endpoint == u"customerRemote" && exchange.status == 404)
        throw CustomerRemoteException(QStringLiteral("REMOTE_UNAVAILABLE"));
    if (endpoint == u"customerIdeAi" && exchange.status == 404)
        throw CustomerIdeAiException(QStringLiteral("IDE_AI_UNAVAILABLE"));
    throw CustomerApiException(exchange.status);
}

QString CustomerServerService::requestKey(const QString& method, const Json& payload)
{
    // The same method and payload asked for again in a row get the same key. Only the last source
    // is remembered, so the sequence A, B, A yields three keys.
    const QByteArray source = dumpJson(Json::array({toStd(method), payload}));
    if (source != lastRequestKeySource_) {
        lastRequestKeySource_ = source;
        lastRequestKey_ = customerRandomKey();
    }
    return *lastRequestKey_;
}

// After this, even an identical method and payload get a fresh key.
void CustomerServerService::forgetRequestKey()
{
    lastRequestKeySource_.reset();
    lastRequestKey_.reset();
}

QCoro::Task<Json> CustomerServerService::ideAiTurn(QString requestKey, Json request, CancelToken abort)
{
    const LifetimeGuard guard = lifetime_.guard();
    // Each turn has a signal of its own, cancelled either by the caller's token or by
    // abortIdeAiCalls, so post has just one to listen to.
    const CancelToken signal;
    const quint64 id = ++nextId_;
    ideAiAborts_.insert(id, signal);
    abort.onCancel([signal] { CancelToken(signal).cancel(); });
    const Json payload{{"requestKey", toStd(requestKey)}, {"request", request}};
    CallOptions options;
    options.abort = signal;
    Json reply;
    std::exception_ptr failure;
    try {
        const QString endpoint = QStringLiteral("customerIdeAi");
        const QString method = QStringLiteral("turn");
        reply = co_await call(endpoint, method, payload, options);
    } catch (const CustomerRequestAborted&) {
        // A request cancelled from outside the abort signal ends with the same code that post
        // gives for a signalled abort, so callers have one cancellation to handle.
        failure = std::make_exception_ptr(CustomerIdeAiException(QStringLiteral("IDE_AI_CANCELLED")));
    } catch (const CustomerRequestTimeout&) {
        // The request is abandoned: nothing may still wait on it.
        CancelToken(signal).cancel();
        failure = std::current_exception();
    } catch (...) {
        failure = std::current_exception();
    }
    if (guard.alive())
        ideAiAborts_.remove(id);
    if (failure)
        std::rethrow_exception(failure);
    co_return reply;
}

void CustomerServerService::abortIdeAiCalls()
{
    // Works on a copy of the values, because cancelling can let a turn finish at once and remove
    // its entry from the map during the loop.
    const QList<CancelToken> signals_ = ideAiAborts_.values();
    for (CancelToken signal : signals_) {
        if (!signal.isCancelled())
            signal.cancel();
    }
}

// ---- token refresh ----

QCoro::Task<void> CustomerServerService::refreshAndSettle(quint64 id)
{
    const LifetimeGuard guard = lifetime_.guard();
    std::exception_ptr failure;
    try {
        co_await refresh();
    } catch (...) {
        failure = std::current_exception();
    }
    // Clears the slot only if it still belongs to this refresh. When the refresh ends without ever
    // waiting, refreshId_ has not been set to its id yet, and request clears the slot instead.
    if (guard.alive() && refreshId_ == id) {
        refreshInFlight_.reset();
        refreshId_ = 0;
    }
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<void> CustomerServerService::refresh()
{
    const LifetimeGuard guard = lifetime_.guard();
    // Noted before the first wait. A different value later means that the session was changed
    // meanwhile, and this refresh must neither overwrite nor drop the newer one.
    const quint64 generation = tokenGeneration_;
    bool adopted = false;
    adopted = co_await adoptStoredSession(generation);
    guard.check();
    if (adopted || tokenGeneration_ != generation)
        co_return;
    const std::optional<QString> refreshToken = sessionText("refreshToken");
    if (!refreshToken)
        throw CustomerApiException(401);
    const QUrl url = apiBase_.resolved(QUrl(QStringLiteral("refreshJwtTokens/refreshAccessToken")));
    const QByteArray body = dumpJson(Json{{"refreshToken", toStd(*refreshToken)}});
    std::shared_ptr<Exchange> exchange;
    const std::optional<CancelToken> noAbort;
    // Goes straight to post without a bearer header. Through request, a 401 here would lead back
    // into the refresh that is already running.
    exchange = co_await post(url, body, false, refreshTimeout, noAbort);
    guard.check();
    if (exchange->status >= 200 && exchange->status < 300) {
        const std::optional<QString> text = decodeStrictly(exchange->body, exchange->contentType);
        Json decoded;
        try {
            // Undecodable text and failed parsing both leave a null value, which the object test
            // below turns into one authentication error.
            decoded = text ? parseJson(text->toUtf8()) : Json();
        } catch (const FormatError&) {
        }
        if (!decoded.is_object())
            throw FormatError(QStringLiteral("Invalid authentication response"));
        std::exception_ptr saveFailure;
        try {
            const std::function<bool()> isCurrent = [this, generation] { return tokenGeneration_ == generation; };
            co_await saveTokens(decoded, isCurrent, true);
        } catch (...) {
            saveFailure = std::current_exception();
        }
        // A keychain write that failed leaves the new session in memory, written before the next
        // request; the refresh itself succeeded.
        if (saveFailure && !(guard.alive() && unsavedSessionText_ && session_ == decoded))
            std::rethrow_exception(saveFailure);
        co_return;
    }
    if (refusesSession(*exchange)) {
        // A refusal concerns the token that was sent. If another session arrived during the
        // request, it is kept.
        if (tokenGeneration_ == generation) {
            try {
                co_await dropRefusedSession();
            } catch (...) {
                // The refusal is what the callers learn; a keychain that cannot delete changes nothing.
            }
        }
        // Any refusal is reported as 401, whether the service answered 400, 401 or 403.
        throw CustomerApiException(401);
    }
    throw CustomerApiException(exchange->status);
}

// 401 and 403 end the session by status alone, while a 400 does so only with a listed class name.
// A 500 or an unreadable 400 keeps the tokens, so a later call can try again.
bool CustomerServerService::refusesSession(const Exchange& exchange) const
{
    if (exchange.status == 401 || exchange.status == 403)
        return true;
    if (exchange.status != 400)
        return false;
    const std::optional<Json> decoded = decodeErrorBody(exchange.body, exchange.contentType);
    if (!decoded || !decoded->is_object())
        return false;
    const Json className = decoded->value("className", Json());
    return className.is_string() && isCustomerRefreshRefusal(className.get<std::string>());
}

} // namespace varnel::customer_app
