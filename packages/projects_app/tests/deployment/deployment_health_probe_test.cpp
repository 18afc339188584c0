/*
 * Runs the health probe against a real TLS server on the loopback interface while the probe
 * believes it is reaching a public host. A table resolver gives the host a public address, the
 * dialer records that address and connects to the local server, and a test authority signs the
 * certificate. Each read can thus be checked from three sides: the value returned, the addresses
 * dialled and the requests the server received. The clock and timers are fake, so time limits pass
 * only when a test advances them. Refusals in a read show up as an empty result, while a refused
 * address makes the constructor throw.
 */
#include "projects_app/deployment/deployment_health_probe.h"

#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "projects_app/deployment/deployment_failure.h"
#include "projects_app/tests/deployment/deployment_fixtures.h"
#include "projects_app/tests/deployment/release_document_server.h"
#include "projects_app/tests/deployment/test_authority.h"
#include "toolchain/testing/table_resolver.h"

#include <QSslSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varnel::projects_app {
namespace {

using namespace deployment_fixtures;
using varnel::testing::FakeTime;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

const QString kHost = QStringLiteral("app.example.test");
// Only handed out by the resolver and compared with what was dialled; the dialer never opens a
// connection to it.
const QHostAddress kPublic(QStringLiteral("93.184.216.34"));

// Records where it was asked to connect and reaches the test's server instead.
class LoopbackProbeDialer final : public DeploymentProbeDialer {
public:
    explicit LoopbackProbeDialer(quint16 port) : port(port) {}
    void connectTo(QSslSocket& socket, const QHostAddress& address, quint16 asked) override
    {
        // Recorded before the connection is redirected, so tests see the address and port the
        // probe chose, not the loopback ones.
        dialed.append({address, asked});
        // Opens the plain TCP connection only; the TLS handshake isn't started here.
        socket.connectToHost(QHostAddress::LocalHost, port);
    }
    quint16 port;
    QList<std::pair<QHostAddress, quint16>> dialed;
};

// Agrees with kConnection and the production environment that read() asks for, apart from the
// letter case of the repository. Tests change one key of a new copy.
Json validDocument()
{
    return Json{{"contract", "varnel-deployment-v1"},
                {"repository", "ACME/Shop"},
                {"environment", "production"},
                {"request_id", toStd(kRequestId)},
                {"source_sha", toStd(kSource)},
                {"artifact_digest", toStd(kDigest)},
                {"healthy", true}};
}

class DeploymentHealthProbeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The order matters: the authority signs the server's certificate, and the dialer needs
        // the port of a server that already exists. A failed assertion here ends the set-up, and
        // GoogleTest then skips the test body.
        authority = TestAuthority::make(folder.path(), QStringLiteral("trusted"));
        ASSERT_TRUE(authority) << "the openssl tool could not make an authority";
        const auto tls = authority->serverFor(kHost);
        ASSERT_TRUE(tls);
        server = std::make_unique<ReleaseDocumentServer>(*tls);
        server->answer({.body = dumpJson(validDocument())});
        dialer = std::make_shared<LoopbackProbeDialer>(server->port());
        resolver->table.insert(kHost, {kPublic});
    }

    std::unique_ptr<DeploymentHealthProbe> probe(const QString& path = QStringLiteral("/app"))
    {
        QUrl url(QStringLiteral("https://") + kHost);
        url.setPath(path);
        // One FakeTime serves as both clock and timers, so the observation time and the time limit
        // move together. The test authority is passed in because its certificate has no place
        // among the system's roots.
        DeploymentHealthProbeOptions options{
            .resolver = resolver, .dialer = dialer, .authorities = QList<QSslCertificate>{authority->certificate()}, .clock = &time, .timers = &time};
        // Captures the fixture, so the probe must not outlive it. The check is counted before it
        // may refuse, and refuseAccess is read at each call, so a test can set it before or after
        // making the probe.
        const DeploymentAccessCheck access = [this]() -> QCoro::Task<void> {
            ++accessChecks;
            if (refuseAccess)
                throw DeploymentFailure(DeploymentFailureKind::denied);
            // Also makes the lambda a coroutine, which its Task return type needs.
            co_return;
        };
        return std::make_unique<DeploymentHealthProbe>(url, access, options);
    }

    std::optional<DeploymentReleaseObservation> read(DeploymentHealthProbe& probe)
    {
        return runTask(probe.read(kConnection, DeploymentEnvironment::production));
    }
    // The temporary probe lives until the end of the full expression, and runTask finishes the
    // read within it.
    std::optional<DeploymentReleaseObservation> read() { return read(*probe()); }

    QTemporaryDir folder;
    std::optional<TestAuthority> authority;
    std::unique_ptr<ReleaseDocumentServer> server;
    std::shared_ptr<LoopbackProbeDialer> dialer;
    std::shared_ptr<toolchain::testing::TableResolver> resolver = std::make_shared<toolchain::testing::TableResolver>();
    FakeTime time{kNow};
    int accessChecks = 0;
    bool refuseAccess = false;
};

TEST_F(DeploymentHealthProbeTest, ReadsTheDocumentBelowTheAddressAsAFolder)
{
    // With plain URL resolution "/app" would lose its last segment. Both spellings must lead to
    // the same path below /app.
    for (const QString& path : {QStringLiteral("/app"), QStringLiteral("/app/")}) {
        const auto reader = probe(path);
        const std::optional<DeploymentReleaseObservation> observed = read(*reader);
        ASSERT_TRUE(observed) << path.toStdString();
        // observedAt is exactly kNow because nothing advances the fake clock, which shows that the
        // time comes from the injected clock and not from the document.
        EXPECT_EQ(*observed, (DeploymentReleaseObservation{.repository = QStringLiteral("ACME/Shop"),
                                                           .environment = DeploymentEnvironment::production,
                                                           .requestId = kRequestId,
                                                           .sourceSha = kSource,
                                                           .artifactDigest = kDigest,
                                                           .healthy = true,
                                                           .observedAt = kNow,
                                                           .applicationUrl = reader->applicationUrl()}));
        const ReleaseDocumentRequest& asked = server->requests().back();
        EXPECT_EQ(asked.method, "GET");
        EXPECT_EQ(asked.path, "/app/.well-known/varnel-release.json");
        EXPECT_EQ(asked.header("host"), kHost.toUtf8());
        EXPECT_EQ(asked.header("accept"), "application/json");
        EXPECT_EQ(asked.header("cache-control"), "no-cache");
    }
    // One dial per read, at the resolved address and the default HTTPS port.
    EXPECT_EQ(dialer->dialed, (QList<std::pair<QHostAddress, quint16>>{{kPublic, 443}, {kPublic, 443}}));
    EXPECT_EQ(accessChecks, 4) << "once before the read and once more before connecting";
}

TEST_F(DeploymentHealthProbeTest, AddressesThatAreNotAllPublicAreNeverDialled)
{
    const QList<QList<QHostAddress>> answers{
        {QHostAddress(QStringLiteral("127.0.0.1"))},  {QHostAddress(QStringLiteral("10.0.0.5"))},
        {QHostAddress(QStringLiteral("198.18.0.1"))}, {QHostAddress(QStringLiteral("64:ff9b::c612:1"))},
        {kPublic, QHostAddress(QStringLiteral("192.168.1.2"))}, {},
    };
    for (const auto& addresses : answers) {
        resolver->table.insert(kHost, addresses);
        EXPECT_EQ(read(), std::nullopt) << (addresses.isEmpty() ? std::string("none") : addresses.back().toString().toStdString());
    }
    // Checked after the loop, so it holds for all the answers above: refusal comes before any
    // connection, not after it.
    EXPECT_TRUE(dialer->dialed.isEmpty());
    EXPECT_TRUE(server->requests().isEmpty());
}

TEST_F(DeploymentHealthProbeTest, OnlyADirectJsonAnswerWithinTheSizeLimitCounts)
{
    const QByteArray compact = dumpJson(validDocument());
    // The document grown with white space to `size` bytes.
    const auto ofSize = [&](qsizetype size) { return compact.left(compact.size() - 1) + QByteArray(size - compact.size(), ' ') + '}'; };
    struct Case {
        const char* name;
        ReleaseDocumentAnswer answer;
        bool observed;
    };
    // The limit is 65536 bytes inclusive. ofSize drops the closing brace, adds size minus the
    // compact length in spaces and puts the brace back, so the JSON stays valid and only its size
    // can cause a refusal. Chunked answers carry no length up front, so the received bytes
    // themselves must be counted. The redirect and the 404 have a valid body too, which leaves the
    // status as the only reason to refuse them.
    const Case cases[] = {
        {"as served", {.body = compact}, true},
        {"with parameters", {.contentType = "Application/JSON; charset=utf-8", .body = compact}, true},
        {"in chunks", {.body = ofSize(3500), .chunked = true}, true},
        {"65536 bytes", {.body = ofSize(65536)}, true},
        {"65536 bytes in chunks", {.body = ofSize(65536), .chunked = true}, true},
        {"65537 bytes", {.body = ofSize(65537)}, false},
        {"65537 bytes in chunks", {.body = ofSize(65537), .chunked = true}, false},
        {"a redirect", {.status = 301, .body = compact, .headers = {{"location", "https://app.example.test/other"}}}, false},
        {"not found", {.status = 404, .body = compact}, false},
        {"plain text", {.contentType = "text/plain", .body = compact}, false},
        {"not UTF-8", {.body = "{\"contract\":\"\xff\"}"}, false},
        {"not JSON", {.body = "<html>"}, false},
    };
    // One probe serves all the cases, so a refused answer must not spoil the next read.
    const auto reader = probe();
    for (const Case& c : cases) {
        server->answer(c.answer);
        EXPECT_EQ(read(*reader).has_value(), c.observed) << c.name;
    }
}

TEST_F(DeploymentHealthProbeTest, TheDocumentMustKeepTheContract)
{
    struct Case {
        const char* name;
        const char* key;
        Json value;
    };
    // Each entry replaces one key of a valid document, so the refusal can be traced to that key. A
    // null value means that the key is removed, not sent as null.
    const Case cases[] = {
        {"health as text", "healthy", "true"},
        {"another repository", "repository", "acme/other"},
        {"another environment", "environment", "staging"},
        {"another contract", "contract", "varnel-deployment-v2"},
        {"a short request id", "request_id", "short"},
        {"an upper-case commit", "source_sha", toStd(kSource.toUpper())},
        {"a digest without its prefix", "artifact_digest", std::string(64, 'd')},
        {"no health", "healthy", nullptr},
    };
    const auto reader = probe();
    for (const Case& c : cases) {
        Json document = validDocument();
        if (c.value.is_null())
            document.erase(c.key);
        else
            document[c.key] = c.value;
        server->answer({.body = dumpJson(document)});
        EXPECT_EQ(read(*reader), std::nullopt) << c.name;
    }
    // A good document still reads with the same probe, so the refusals above came from the
    // documents and not from a probe that had stopped working.
    server->answer({.body = dumpJson(validDocument())});
    EXPECT_TRUE(read(*reader));
}

TEST_F(DeploymentHealthProbeTest, TheCertificateMustBeValidForTheHostFromATrustedAuthority)
{
    const auto other = TestAuthority::make(folder.path(), QStringLiteral("untrusted"));
    ASSERT_TRUE(other);
    // The first certificate has the right authority but the wrong host, the second the right host
    // but an unknown authority. Either fault alone must end the read.
    for (const auto& tls : {authority->serverFor(QStringLiteral("other.example.test")), other->serverFor(kHost)}) {
        ASSERT_TRUE(tls);
        server->present(*tls);
        EXPECT_EQ(read(), std::nullopt);
    }
    EXPECT_TRUE(server->requests().isEmpty()) << "nothing is sent before the handshake holds";
    // Both attempts did connect, so it was the handshake that failed and not an earlier address
    // check.
    EXPECT_EQ(dialer->dialed.size(), 2);
}

TEST_F(DeploymentHealthProbeTest, ASilentServerGivesNothingAtTheTimeLimit)
{
    server->answer({.silent = true});
    const auto reader = probe();
    // A QCoro task starts running when it is called, so the read is already under way while the
    // test drives the events and the clock.
    QCoro::Task<std::optional<DeploymentReleaseObservation>> pending = reader->read(kConnection, DeploymentEnvironment::production);
    // The request must have arrived before time moves, or the limit could strike during the
    // connection and test something else.
    ASSERT_TRUE(pumpUntil([&] { return server->requests().size() == 1; }));
    // 9 s leaves the connection open and one more second ends the read, which places the limit at
    // 10 s. Events are processed in between so that a timer firing too early would show.
    time.advance(std::chrono::seconds(9));
    QCoreApplication::processEvents();
    EXPECT_EQ(server->closedConnections(), 0);
    time.advance(std::chrono::seconds(1));
    EXPECT_EQ(runTask(std::move(pending)), std::nullopt);
    // The server learns of the closing through the event loop, so this has to be waited for.
    EXPECT_TRUE(pumpUntil([&] { return server->closedConnections() == 1; })) << "the attempt is cancelled at the read's end";
}

TEST_F(DeploymentHealthProbeTest, ARefusedAccessCheckGivesNothingAndDialsNothing)
{
    refuseAccess = true;
    EXPECT_EQ(read(), std::nullopt);
    EXPECT_TRUE(dialer->dialed.isEmpty());
}

TEST_F(DeploymentHealthProbeTest, ClosingEndsEveryReadAndEveryLaterOne)
{
    server->answer({.silent = true});
    const auto reader = probe();
    QCoro::Task<std::optional<DeploymentReleaseObservation>> pending = reader->read(kConnection, DeploymentEnvironment::production);
    ASSERT_TRUE(pumpUntil([&] { return server->requests().size() == 1; }));
    // The fake clock doesn't move in this test, so it is close() that ends the pending read and
    // not the time limit.
    reader->close();
    EXPECT_EQ(runTask(std::move(pending)), std::nullopt);
    EXPECT_TRUE(pumpUntil([&] { return server->closedConnections() == 1; }));

    // The server would now give a good answer, so the empty result can only come from the closed
    // probe. It stops before the access check as well: the count stays the same and the server
    // still has just the first request.
    server->answer({.body = dumpJson(validDocument())});
    const int checks = accessChecks;
    EXPECT_EQ(read(*reader), std::nullopt);
    EXPECT_EQ(accessChecks, checks);
    EXPECT_EQ(server->requests().size(), 1);
}

TEST_F(DeploymentHealthProbeTest, RefusesAddressesTheRuleRefuses)
{
    // This check lets everything through, so the failure can only come from the address. The four
    // addresses break one rule each: another port, no TLS, a private IP address and an internal
    // name.
    const auto access = []() -> QCoro::Task<void> { co_return; };
    for (const char* url : {"https://app.example.test:8443/", "http://app.example.test/", "https://10.0.0.5/", "https://app.internal/"}) {
        const auto kind = failureOf([&] { DeploymentHealthProbe(QUrl(QString::fromLatin1(url)), access); });
        EXPECT_EQ(kind, DeploymentFailureKind::invalid) << url;
    }
}

TEST(DeploymentReleaseAddresses, NonPublicAsATable)
{
    const std::pair<const char*, bool> cases[] = {
        {"100.64.0.1", true},  {"168.63.129.16", true},     {"224.0.0.1", true},        {"::ffff:8.8.8.8", true},
        {"2001:db8::1", true}, {"198.18.0.1", true},        {"198.19.255.255", true},   {"64:ff9b::c612:1", true},
        {"8.8.8.8", false},    {"2606:4700::1", false},     {"64:ff9b::808:808", false}, {"198.20.0.1", false},
    };
    for (const auto& [address, nonPublic] : cases)
        EXPECT_EQ(isNonPublicReleaseAddress(QHostAddress(QString::fromLatin1(address))), nonPublic) << address;
}

} // namespace
} // namespace varnel::projects_app
