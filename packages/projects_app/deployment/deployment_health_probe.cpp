/*
 * Reads one JSON document from a deployed application and turns it into a release observation, or
 * into nothing. read() registers a Read in the shared State, asks for access, then runs fetch(),
 * which gets its socket from connectFor() and parses the answer; observationOf() checks the fields
 * last. Steps run detached through withinLimit() and can outlive their caller, so fetch(),
 * connectFor() and secure() hold shared pointers to State and Read and use requireOpen() to stop
 * once the read is over. Read::end(), called by ReadEnd and close(), aborts the sockets and wakes
 * the waiting steps.
 */
#include "projects_app/deployment/deployment_health_probe.h"

#include "base/async.h"
#include "base/completer.h"
#include "base/failures.h"
#include "projects_app/deployment/deployment_failure.h"
#include "projects_app/deployment/deployment_workflow_contract.h"
#include "toolchain/proxy/egress_address_check.h"

#include <QNetworkProxy>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QSslSocket>

namespace varnel::projects_app {

// Shared between the probe and its running coroutines, so it lives until the last of them lets go,
// even when the probe itself is already destroyed.
struct DeploymentHealthProbe::State {
    QUrl applicationUrl;
    DeploymentAccessCheck access;
    std::shared_ptr<toolchain::ProxyResolver> resolver;
    std::shared_ptr<DeploymentProbeDialer> dialer;
    std::optional<QList<QSslCertificate>> authorities;
    // Borrowed, like `timers`. Both must outlive the reads, and `timers` also the sleeps they
    // started: a limit's sleep runs on after its step has finished.
    const Clock* clock = nullptr;
    TimerSource* timers = nullptr;
    bool closed = false;
    struct Read;
    QList<std::shared_ptr<Read>> reads;
};

// One read's connection attempts, cancelled all at once when the read ends or the probe closes.
struct DeploymentHealthProbe::State::Read {
    QUrl document;
    bool done = false;
    QList<std::shared_ptr<QSslSocket>> sockets;
    // Completes at the end, so that no step of the read waits on past it.
    Completer<> ended;

    void end()
    {
        // Set before the aborts, because an abort signals a state change that can wake a step at
        // once; that step must already find the read done, and connectFor() must not add another
        // socket to the list being walked.
        done = true;
        for (const auto& socket : sockets)
            socket->abort();
        ended.complete();
    }
};

namespace {

using State = DeploymentHealthProbe::State;
using Read = State::Read;

// Ends a read with nothing; never leaves the probe.
class ReadRefused : public StateError {
public:
    explicit ReadRefused(const char* why) : StateError(QString::fromLatin1(why)) {}
};

// Fails the outcome once the limit has passed. Nothing cancels the sleep when the step finishes
// sooner, so the failure then arrives at an outcome that is already settled and must have no
// effect there.
template <class T>
QCoro::Task<void> expireStep(TimerSource& timers, Completer<T> outcome)
{
    co_await timers.sleep(DeploymentHealthProbe::kTimeLimit);
    outcome.fail(std::make_exception_ptr(ReadRefused("time limit")));
}

// Lets a waiter go as soon as the read ends, even if its step is stuck where aborting sockets does
// not help, such as a name lookup. Otherwise close() would leave read() pending until the time
// limit.
template <class T>
QCoro::Task<void> abandonAtEnd(Completer<> ended, Completer<T> outcome)
{
    co_await ended.future();
    outcome.fail(std::make_exception_ptr(ReadRefused("the read ended")));
}

// The step's result when it comes within the time limit and before the read ends; the step itself
// goes on until its next look at the read.
template <class T>
QCoro::Task<T> withinLimit(QCoro::Task<T> work, TimerSource& timers, const Read& read)
{
    // Up to three tasks share this outcome: the step, the limit and the end of the read. Whichever
    // settles it first decides what the caller gets.
    Completer<T> outcome;
    detach(settleInto(std::move(work), outcome), QStringLiteral("release probe step"));
    // A step that finished without suspending needs neither a timer nor a watch on the read's end.
    if (!outcome.isCompleted()) {
        detach(expireStep(timers, outcome), QStringLiteral("release probe limit"));
        detach(abandonAtEnd(read.ended, outcome), QStringLiteral("release probe end"));
    }
    co_return co_await outcome.future();
}

// Wakes its waiter at the socket's next event; the waiter then looks at the socket's state.
class SocketEvents {
public:
    // The handlers capture `this` and have no context object to disconnect them, which is why the
    // destructor does it and why copying is deleted.
    explicit SocketEvents(QSslSocket& socket)
    {
        const auto poke = [this] { wake(); };
        connections_ = {
            QObject::connect(&socket, &QSslSocket::stateChanged, poke),
            QObject::connect(&socket, &QSslSocket::encrypted, poke),
            QObject::connect(&socket, &QSslSocket::readyRead, poke),
            QObject::connect(&socket, &QSslSocket::errorOccurred, [this] { failed = true; wake(); }),
            QObject::connect(&socket, &QSslSocket::sslErrors, [this] { failed = true; wake(); }),
        };
    }
    ~SocketEvents()
    {
        for (const auto& connection : connections_)
            QObject::disconnect(connection);
    }
    SocketEvents(const SocketEvents&) = delete;
    SocketEvents& operator=(const SocketEvents&) = delete;

    QCoro::Task<void> next()
    {
        // Waits on a copy, since wake() replaces the member. An event that arrives while nobody
        // waits is not remembered, so callers must check the socket first and call this with no
        // suspension in between.
        const Completer<> mine = next_;
        co_await mine.future();
    }
    bool failed = false;

private:
    void wake()
    {
        // The fresh completer goes in before the old one completes: a waiter resumed inside
        // complete() may call next() again, and would otherwise get the completed one and spin.
        // The local copy matters too, as the resumed coroutine may finish and destroy this object.
        const Completer<> woken = next_;
        next_ = Completer<>();
        Completer<>(woken).complete();
    }
    Completer<> next_;
    QList<QMetaObject::Connection> connections_;
};

// Refused with nothing to show unless the read is still wanted.
void requireOpen(const State& state, const Read& read)
{
    if (read.done || state.closed)
        throw ReadRefused("the read ended");
}

// Waits for the connection and the handshake; the socket was recorded with the read, which aborts
// it at its end.
QCoro::Task<void> secure(std::shared_ptr<State> state, std::shared_ptr<Read> read, std::shared_ptr<QSslSocket> socket)
{
    SocketEvents events(*socket);
    while (socket->state() != QAbstractSocket::ConnectedState) {
        // The dialer has already been called, so an unconnected socket here means the attempt
        // failed, possibly before `events` began to listen.
        if (events.failed || socket->state() == QAbstractSocket::UnconnectedState)
            throw ReadRefused("no connection");
        co_await events.next();
        requireOpen(*state, *read);
    }
    socket->startClientEncryption();
    while (!socket->isEncrypted()) {
        // Nothing tells the socket to ignore certificate errors, so sslErrors counts as a failure
        // just like a dropped connection.
        if (events.failed || socket->state() != QAbstractSocket::ConnectedState)
            throw ReadRefused("no secure connection");
        co_await events.next();
        requireOpen(*state, *read);
    }
}

// The connection for the document: refused unless every address of its host is public, and secured
// for the host before the request goes out.
QCoro::Task<std::shared_ptr<QSslSocket>> connectFor(std::shared_ptr<State> state, std::shared_ptr<Read> read, QUrl url)
{
    requireOpen(*state, *read);
    if (url != read->document)
        throw ReadRefused("another address");
    const QString host = url.host();
    const QList<QHostAddress> addresses = co_await state->resolver->resolve(host);
    // Access is asked again because the lookup may have taken a while and the answer read() got
    // could be out of date. The result is not used: the check refuses by throwing.
    co_await state->access();
    requireOpen(*state, *read);
    // Also protects addresses.front() below, which needs a non-empty list.
    if (addresses.isEmpty())
        throw ReadRefused("no address");
    for (const QHostAddress& address : addresses) {
        if (isNonPublicReleaseAddress(address))
            throw ReadRefused("a non-public address");
    }

    // Deleted from the event loop: the last owner may let go inside one of the socket's own signals.
    const std::shared_ptr<QSslSocket> socket(new QSslSocket, [](QSslSocket* s) {
        s->abort();
        s->deleteLater();
    });
    // Without this the socket would use the application's default proxy, and the connection would
    // no longer go straight to the address checked above.
    socket->setProxy(QNetworkProxy::NoProxy);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    if (state->authorities)
        tls.setCaCertificates(*state->authorities);
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    socket->setSslConfiguration(tls);
    // Sent as the server name and the name the certificate must be valid for.
    socket->setPeerVerifyName(host);
    // Recorded before connecting, so that Read::end() can abort even an attempt that is still
    // under way. Nothing suspends between requireOpen() and here, so the read cannot end
    // unnoticed.
    read->sockets.append(socket);
    // Passes the checked address, not the name, so no second lookup can lead elsewhere. That is
    // also why the name for the certificate had to be set separately.
    state->dialer->connectTo(*socket, addresses.front(), quint16(url.port(443)));
    // This limit lies inside the one read() puts around the whole of fetch(), which started
    // earlier; the handshake therefore never extends the time for the fetch.
    co_await withinLimit(secure(state, read, socket), *state->timers, *read);
    co_return socket;
}

struct Response {
    int status = 0;
    QByteArray contentType;
    std::optional<qint64> length;
    bool chunked = false;
};

// Parses the head without its closing blank line. Splitting at '\n' leaves a '\r' that trimming
// removes: "HTTP/1.1 200 OK\r" gives status 200. Lines without a name before a colon are skipped,
// while a malformed status line or a content-length such as "12a" or "-1" voids the whole head.
std::optional<Response> parseHead(const QByteArray& head)
{
    const QList<QByteArray> lines = head.split('\n');
    static const QRegularExpression statusLine(QStringLiteral("^HTTP/1\\.[01] ([0-9]{3})( .*)?$"));
    const QRegularExpressionMatch status = statusLine.match(QString::fromLatin1(lines.front().trimmed()));
    if (!status.hasMatch())
        return std::nullopt;
    Response response{.status = status.captured(1).toInt()};
    for (const QByteArray& line : lines.mid(1)) {
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "content-type") {
            response.contentType = value;
        } else if (name == "content-length") {
            bool ok = false;
            const qint64 length = value.toLongLong(&ok);
            if (!ok || length < 0)
                return std::nullopt;
            response.length = length;
        } else if (name == "transfer-encoding") {
            response.chunked = value.toLower().contains("chunked");
        }
    }
    return response;
}

// Takes what the chunks in `raw` carry into `body`, leaving an incomplete chunk in `raw`; true at
// the last chunk.
bool takeChunks(QByteArray& raw, QByteArray& body)
{
    for (;;) {
        const qsizetype lineEnd = raw.indexOf("\r\n");
        if (lineEnd < 0)
            return false;
        bool ok = false;
        // Sizes are hexadecimal and anything after ';' is dropped: "1a;x=y" announces 26 bytes.
        const qint64 size = raw.left(lineEnd).split(';').front().trimmed().toLongLong(&ok, 16);
        if (!ok || size < 0)
            throw ReadRefused("a broken chunk");
        if (size == 0)
            return true;
        // A chunk takes its size line, CRLF, data and CRLF. For "5\r\nhello\r\n" that is 1 + 2 + 5
        // + 2 = 10 bytes; with fewer, `raw` stays untouched and the next call parses the size line
        // again.
        if (raw.size() < lineEnd + 2 + size + 2)
            return false;
        body += raw.mid(lineEnd + 2, size);
        raw.remove(0, lineEnd + 2 + size + 2);
        if (body.size() > DeploymentHealthProbe::kMaxDocumentBytes)
            throw ReadRefused("an oversize document");
    }
}

// GET of the document, without following anything: the body of a 200 answer of JSON, read only
// while it stays within the size limit.
QCoro::Task<QByteArray> fetch(std::shared_ptr<State> state, std::shared_ptr<Read> read)
{
    const QUrl url = read->document;
    const std::shared_ptr<QSslSocket> socket = co_await connectFor(state, read, url);
    const QByteArray target = url.path(QUrl::FullyEncoded).toLatin1();
    socket->write("GET " + target + " HTTP/1.1\r\nhost: " + url.host(QUrl::FullyEncoded).toLatin1() +
                  "\r\naccept: application/json\r\ncache-control: no-cache\r\nconnection: close\r\n\r\n");

    SocketEvents events(*socket);
    QByteArray raw;
    std::optional<Response> response;
    QByteArray body;
    for (;;) {
        // Everything that has arrived is taken before the connection's state is looked at, so an
        // answer followed at once by a close is still read in full.
        raw += socket->readAll();
        if (!response) {
            const qsizetype end = raw.indexOf("\r\n\r\n");
            if (end < 0 && raw.size() > 16384)
                throw ReadRefused("an oversize head");
            if (end >= 0) {
                response = parseHead(raw.left(end));
                // Drops the head and its four-byte terminator; what remains is already the start
                // of the body.
                raw.remove(0, end + 4);
                if (!response || response->status != 200)
                    throw ReadRefused("not 200");
                const QByteArray media = response->contentType.split(';').front().trimmed().toLower();
                if (media != "application/json")
                    throw ReadRefused("not JSON");
                if (response->length && *response->length > DeploymentHealthProbe::kMaxDocumentBytes)
                    throw ReadRefused("an oversize document");
            }
        }
        if (response) {
            // Chunks take precedence over a content-length, which then serves only for the size
            // check above.
            if (response->chunked) {
                if (takeChunks(raw, body))
                    co_return body;
            } else {
                body += raw;
                raw.clear();
                if (body.size() > DeploymentHealthProbe::kMaxDocumentBytes)
                    throw ReadRefused("an oversize document");
                // Bytes beyond the announced length are cut off: with a length of 10 and 12 bytes
                // received, the first 10 are returned without waiting for the close.
                if (response->length && body.size() >= *response->length)
                    co_return body.left(*response->length);
            }
        }
        const bool ended = socket->state() != QAbstractSocket::ConnectedState && socket->bytesAvailable() == 0;
        if (ended) {
            // Only an answer without length or chunks ends with the connection.
            if (response && !response->chunked && !response->length)
                co_return body;
            throw ReadRefused("the connection ended early");
        }
        co_await events.next();
        requireOpen(*state, *read);
    }
}

std::optional<QString> textField(const Json& document, const char* key)
{
    // The type is checked first because get<std::string>() throws on any other JSON type; a
    // missing key and a wrong type look the same to the caller.
    if (!document.contains(key) || !document.at(key).is_string())
        return std::nullopt;
    return fromStd(document.at(key).get<std::string>());
}

std::optional<DeploymentReleaseObservation> observationOf(const Json& document, const DeploymentConnection& connection,
                                                          DeploymentEnvironment environment, const State& state)
{
    if (!document.is_object())
        return std::nullopt;
    static const QRegularExpression requestId(QStringLiteral("^[A-Za-z0-9_-]{24,80}$"));
    const auto contract = textField(document, "contract");
    const auto repository = textField(document, "repository");
    const auto named = textField(document, "environment");
    const auto request = textField(document, "request_id");
    const auto sourceSha = textField(document, "source_sha");
    const auto digest = textField(document, "artifact_digest");
    // A missing field is an empty optional, which differs from every expected text, so absence
    // refuses just as a mismatch does. Only the repository is compared without regard to case.
    if (contract != QString::fromLatin1(kDeploymentContract) || !repository ||
        repository->compare(connection.repository(), Qt::CaseInsensitive) != 0 || named != nameOf(environment))
        return std::nullopt;
    if (!document.contains("healthy") || !document.at("healthy").is_boolean())
        return std::nullopt;
    if (!sourceSha || !isDeploymentSha(*sourceSha) || !digest || !isDeploymentDigest(*digest) || !request ||
        !requestId.match(*request).hasMatch())
        return std::nullopt;
    // `healthy` is passed on, not required: an app that reports false still yields an observation.
    // The time is this program's clock at parsing, not a value from the document.
    return DeploymentReleaseObservation{
        .repository = *repository,
        .environment = environment,
        .requestId = *request,
        .sourceSha = *sourceSha,
        .artifactDigest = *digest,
        .healthy = document.at("healthy").get<bool>(),
        .observedAt = state.clock->now(),
        .applicationUrl = state.applicationUrl,
    };
}

// Ends the read however it ends: no attempt of it stays open.
struct ReadEnd {
    std::shared_ptr<State> state;
    std::shared_ptr<Read> read;
    ~ReadEnd()
    {
        read->end();
        state->reads.removeAll(read);
    }
};

} // namespace

void SystemDeploymentProbeDialer::connectTo(QSslSocket& socket, const QHostAddress& address, quint16 port)
{
    socket.connectToHost(address, port);
}

bool isNonPublicReleaseAddress(const QHostAddress& address)
{
    if (toolchain::EgressAddressCheck::isNonPublic(address))
        return true;
    const auto benchmarking = [](quint32 v4) { return (v4 & 0xfffe0000u) == 0xc6120000u; };
    if (address.protocol() == QAbstractSocket::IPv4Protocol)
        return benchmarking(address.toIPv4Address());
    const Q_IPV6ADDR v6 = address.toIPv6Address();
    static const quint8 nat64[12] = {0x00, 0x64, 0xff, 0x9b, 0, 0, 0, 0, 0, 0, 0, 0};
    // The first twelve bytes are the prefix and the last four the IPv4 address, high byte first:
    // 64:ff9b::c612:1 gives 0xc6120001, which is 198.18.0.1.
    if (std::equal(std::begin(nat64), std::end(nat64), v6.c))
        return benchmarking(quint32(v6[12]) << 24 | quint32(v6[13]) << 16 | quint32(v6[14]) << 8 | quint32(v6[15]));
    return false;
}

DeploymentHealthProbe::DeploymentHealthProbe(QUrl applicationUrl, DeploymentAccessCheck access, DeploymentHealthProbeOptions options)
    : state_(std::make_shared<State>())
{
    validateApplicationUrl(applicationUrl);
    state_->applicationUrl = std::move(applicationUrl);
    state_->access = std::move(access);
    state_->resolver = options.resolver ? std::move(options.resolver) : std::make_shared<toolchain::SystemProxyResolver>();
    state_->dialer = options.dialer ? std::move(options.dialer) : std::make_shared<SystemDeploymentProbeDialer>();
    state_->authorities = std::move(options.authorities);
    state_->clock = options.clock ? options.clock : &SystemClock::instance();
    state_->timers = options.timers ? options.timers : &RealTimerSource::instance();
}

DeploymentHealthProbe::~DeploymentHealthProbe() { close(); }

const QUrl& DeploymentHealthProbe::applicationUrl() const { return state_->applicationUrl; }

QUrl DeploymentHealthProbe::documentUrl(const QUrl& applicationUrl)
{
    QUrl folder = applicationUrl;
    // Resolving a relative URL replaces whatever follows the last slash. Path "/shop" would lose
    // "shop"; as "/shop/" it gives "/shop/.well-known/varnel-release.json".
    if (!folder.path().endsWith(u'/'))
        folder.setPath(folder.path() + u'/');
    return folder.resolved(QUrl(QStringLiteral(".well-known/varnel-release.json")));
}

QCoro::Task<std::optional<DeploymentReleaseObservation>> DeploymentHealthProbe::read(DeploymentConnection connection,
                                                                                    DeploymentEnvironment environment)
{
    // Kept in the coroutine's own frame, because the probe may be destroyed during a wait and
    // `state_` with it.
    const std::shared_ptr<State> state = state_;
    if (state->closed)
        co_return std::nullopt;
    auto read = std::make_shared<Read>();
    read->document = documentUrl(state->applicationUrl);
    state->reads.append(read);
    ReadEnd end{state, read};
    try {
        co_await withinLimit(state->access(), *state->timers, *read);
        requireOpen(*state, *read);
        // The limit starts anew here, so with 10 seconds for access and 10 for the fetch a read
        // can take about 20 seconds.
        const QByteArray body = co_await withinLimit(fetch(state, read), *state->timers, *read);
        const Json document = parseJson(body);
        requireOpen(*state, *read);
        std::optional<DeploymentReleaseObservation> observation = observationOf(document, connection, environment, *state);
        co_return observation;
    } catch (...) {
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<DeploymentReleaseObservation>> DeploymentHealthProbe::call(DeploymentIntent intent)
{
    // Not a coroutine itself: read() takes both arguments by value, so they survive `intent`,
    // which is gone when this returns.
    return read(intent.connection(), intent.environment());
}

void DeploymentHealthProbe::close()
{
    state_->closed = true;
    // Iterates over a copy, since ending a read can resume its coroutine, whose ReadEnd removes
    // the entry from state_->reads.
    const QList<std::shared_ptr<State::Read>> reads = state_->reads;
    for (const auto& read : reads)
        read->end();
}

} // namespace varnel::projects_app
