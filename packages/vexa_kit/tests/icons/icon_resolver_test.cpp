// The icon resolver against a real cache folder and an HTTPS icon-set service on loopback: the
// built-in table and registered icons without disk or network, the service asked once per prefix
// with the names joined by ",", the cache written only from a good answer, and every bad answer
// (status, size, time, content, links outside) leaving the icon unknown.

#include "vexa_kit/icons/icon_resolver.h"
#include "vexa_kit/icons/builtin_icons.h"
#include "vexa_kit/tests/icons/loopback_https_server.h"

#include "base/failures.h"
#include "base/lifetime.h"
#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using namespace std::chrono_literals;
using testing::LoopbackAnswer;
using testing::LoopbackHttpsServer;
using varnel::testing::runTask;
using vexa_core::IconSvgData;

// Most tests here share one path: the fixture's setup() points a resolver at a temporary folder, a
// loopback server and a hand-moved clock, runTask drives preload to its end, and the test then
// looks at three places. These are the resolver's own has and get, the requests the server
// recorded, and the cache file on disk. Server answers must be set before preload starts. Tests
// that need no service use a resolver without a setup.
const char kLucideX[] = R"(<path fill="none" stroke="currentColor" stroke-linecap="round" stroke-linejoin="round" )"
                        R"(stroke-width="2" d="M18 6L6 18M6 6l12 12"/>)";

// Builds the JSON of an icon set by hand, with the same body for each name and a 24 by 24 box.
// Double quotes in the body are escaped, but backslashes are not, so a body containing one would
// not come through as written.
QByteArray iconSet(const QString& prefix, const QStringList& names, const QString& body = QStringLiteral("<path d=\"M0 0h4\"/>"))
{
    QStringList icons;
    // Names keep the order given, but the service's order does not have to match the request's.
    for (const QString& name : names)
        icons << QStringLiteral("\"%1\":{\"body\":\"%2\"}").arg(name, QString(body).replace(QLatin1Char('"'), QStringLiteral("\\\"")));
    return QStringLiteral(R"({"prefix":"%1","icons":{%2},"width":24,"height":24})").arg(prefix, icons.join(QLatin1Char(','))).toUtf8();
}

// GoogleTest makes a new fixture for each test, so the folder, server and clock start fresh.
// Resolvers made in a test body are destroyed before TearDown runs.
class IconResolverService : public ::testing::Test {
protected:
    // The timeout is measured on the fake clock. The setup holds a pointer to that clock, so a
    // resolver made from it must not outlive the fixture.
    IconResolver::Setup setup(std::chrono::milliseconds timeout = 10s)
    {
        return {.cacheFolder = cacheFolder(), .serviceBase = server.base(), .ssl = LoopbackHttpsServer::clientSsl(),
                .timeout = timeout, .timers = &time};
    }
    // The time-outs left waiting by the fetches end with the test.
    void TearDown() override { time.advance(std::chrono::hours(1)); }
    // The folder is two levels down and is not created here, which lets a test check that nothing
    // was written by looking for the upper level, "cache".
    QString cacheFolder() const { return temp.filePath(QStringLiteral("cache/vexa_icons_cache")); }
    QString cacheFile(const QString& prefix) const { return QDir(cacheFolder()).filePath(prefix + QStringLiteral(".json")); }
    // A missing file and an empty one both read as an empty array.
    QByteArray readCache(const QString& prefix) const
    {
        QFile file(cacheFile(prefix));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Opening for writing empties an existing file, and the file is closed on return, so a
    // resolver made afterwards reads the full text.
    void writeCache(const QString& prefix, const QByteArray& text) const
    {
        QDir().mkpath(cacheFolder());
        QFile file(cacheFile(prefix));
        // A failure here leaves just this helper; the calling test goes on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // Moves only when a test says so: however slow the machine, no answer comes too late.
    varnel::testing::FakeTime time;
    QTemporaryDir temp;
    LoopbackHttpsServer server;
};

TEST_F(IconResolverService, BuiltInIconsNeedNeitherDiskNorNetwork)
{
    IconResolver resolver(setup());
    EXPECT_EQ(resolver.get(QStringLiteral("lucide:x")), (IconSvgData{QString::fromUtf8(kLucideX), 24, 24}));
    const QStringList ids{QStringLiteral("lucide:x"), QStringLiteral("lucide:house"), QStringLiteral("lucide:circle-check-big")};
    runTask(resolver.preload(ids));
    EXPECT_TRUE(server.targets().isEmpty());
    // Even the upper folder is absent, so preload did not create the cache folder ahead of need.
    EXPECT_FALSE(QDir(temp.filePath(QStringLiteral("cache"))).exists());
    // Not a built-in name of the set: only the service can know it.
    EXPECT_FALSE(IconResolver().has(QStringLiteral("lucide:house-plus")));
    // An exact count: adding or removing a built-in icon means changing this number.
    EXPECT_EQ(builtinIconBodies().size(), 67u);
}

TEST(IconResolver, ARegisteredIconWinsOverTheBuiltInOne)
{
    IconResolver resolver;
    const IconSvgData own{QStringLiteral("<circle r=\"3\"/>"), 24, 24};
    // This name is already in the built-in table, while the next one, app-mark, is not:
    // registering covers both replacing and adding.
    resolver.registerIcon(QStringLiteral("lucide:x"), own);
    resolver.registerIcon(QStringLiteral("lucide:app-mark"), own);
    EXPECT_EQ(resolver.get(QStringLiteral("lucide:x")), own);
    EXPECT_EQ(resolver.get(QStringLiteral("lucide:app-mark")), own);
    EXPECT_EQ(IconResolver().get(QStringLiteral("lucide:x"))->body, QString::fromUtf8(kLucideX)) << "resolvers share nothing";
}

TEST(IconResolver, ParsesIdsAndRefusesAnythingButTwoKebabWords)
{
    EXPECT_EQ(IconResolver::parseIconId(QStringLiteral("lucide:circle-check-big")),
              std::make_pair(QStringLiteral("lucide"), QStringLiteral("circle-check-big")));
    // The list mixes missing and surplus parts, capitals, spaces, slashes and hyphens at either
    // edge of a word. The dotted ones matter because the prefix becomes a file name: with "../a"
    // the cache file would lie outside its folder.
    for (const char* id : {"x", "a:", ":b", "a:b:c", "../a:b", "a:../b", "A:b", "a:b c", "a:-b", "a:b-", "a:b/c", ""}) {
        const QString text = QString::fromUtf8(id);
        try {
            IconResolver::parseIconId(text);
            ADD_FAILURE() << id << " was accepted";
        } catch (const varnel::InvalidArgumentError& error) {
            EXPECT_EQ(error.message(),
                      QStringLiteral("Invalid icon ID \"%1\". Expected format: \"prefix:name\" (e.g., \"lucide:home\")").arg(text));
        }
    }
    IconResolver resolver;
    // A malformed id throws from get as well; it is not treated as a merely unknown icon.
    EXPECT_THROW(resolver.get(QStringLiteral("a:b:c")), varnel::InvalidArgumentError);
}

TEST_F(IconResolverService, AnInvalidIdFailsThePreloadBeforeAnyRequest)
{
    IconResolver resolver(setup());
    // The valid id comes first. If ids were checked one at a time while fetching, p would already
    // have been requested when the second one failed.
    const QStringList ids{QStringLiteral("p:n"), QStringLiteral("../p:n")};
    EXPECT_THROW(runTask(resolver.preload(ids)), varnel::InvalidArgumentError);
    EXPECT_TRUE(server.targets().isEmpty());
}

TEST_F(IconResolverService, AsksTheServiceOncePerPrefixAndCachesTheAnswer)
{
    server.answer("/p.json", {.body = iconSet(QStringLiteral("p"), {QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("extra")})});
    server.answer("/q.json", {.body = iconSet(QStringLiteral("q"), {QStringLiteral("c")})});
    IconResolver resolver(setup());
    EXPECT_FALSE(resolver.has(QStringLiteral("p:b")));
    // The two p ids are split by q:c, so a single request for p shows that ids are grouped by
    // prefix and not just joined when adjacent.
    const QStringList ids{QStringLiteral("p:b"), QStringLiteral("q:c"), QStringLiteral("p:a"), QStringLiteral("lucide:x")};
    runTask(resolver.preload(ids));

    // Names stay in the order they were asked for, b before a, and lucide:x causes no request
    // because it is built in.
    EXPECT_EQ(server.targets(), (QList<QByteArray>{"/p.json?icons=b,a", "/q.json?icons=c"}));
    EXPECT_EQ(resolver.get(QStringLiteral("p:a")), (IconSvgData{QStringLiteral("<path d=\"M0 0h4\"/>"), 24, 24}));
    EXPECT_TRUE(resolver.has(QStringLiteral("q:c")));
    EXPECT_TRUE(resolver.has(QStringLiteral("p:extra"))) << "the loaded set answers later asks";
    EXPECT_FALSE(resolver.has(QStringLiteral("p:other")));
    EXPECT_FALSE(readCache(QStringLiteral("p")).isEmpty());

    // A new resolver (the next run) finds both sets on disk.
    IconResolver next(setup());
    runTask(next.preload(ids));
    // Still the two requests from the first resolver, so the second one sent none.
    EXPECT_EQ(server.targets().size(), 2);
    EXPECT_TRUE(next.has(QStringLiteral("p:b")) && next.has(QStringLiteral("q:c")));
}

// A cache file that cannot answer for every name is a miss: the service gets the whole group and its
// answer replaces the file.
TEST_F(IconResolverService, ACacheFileThatLacksANameOrDoesNotParseSendsTheWholeGroupToTheService)
{
    const struct {
        const char* what;
        QByteArray cached;
    } cases[] = {
            {"lacks a name", iconSet(QStringLiteral("p"), {QStringLiteral("a")})},
            {"malformed JSON", "{\"icons\":{"},
            {"not an icon set", "{\"icons\":[]}"},
    };
    server.answer("/p.json", {.body = iconSet(QStringLiteral("p"), {QStringLiteral("a"), QStringLiteral("b")})});
    for (const auto& [what, cached] : cases) {
        // Replaces what the previous round's answer left in the file, so each case starts from its
        // own text.
        writeCache(QStringLiteral("p"), cached);
        IconResolver resolver(setup());
        const QStringList ids{QStringLiteral("p:a"), QStringLiteral("p:b")};
        runTask(resolver.preload(ids));
        // Reads the last request; value() gives an empty array when there is none, so that case
        // fails the comparison instead of reading out of range. Name a is asked for again even
        // where the file already had it.
        EXPECT_EQ(server.targets().value(server.targets().size() - 1), "/p.json?icons=a,b") << what;
        EXPECT_TRUE(resolver.has(QStringLiteral("p:a")) && resolver.has(QStringLiteral("p:b"))) << what;
        // None of the cached texts contains "b" in quotes, so finding it proves the file now holds
        // the service's answer.
        EXPECT_TRUE(readCache(QStringLiteral("p")).contains("\"b\"")) << what;
    }
    EXPECT_EQ(server.targets().size(), 3);
}

// Each answer leaves the icon unknown and the cache as it was, file or no file.
TEST_F(IconResolverService, ABadAnswerGivesNoIconAndLeavesTheCacheUntouched)
{
    // Holds a but not b, so asking for p:b misses the file and has to go to the service.
    const QByteArray cached = iconSet(QStringLiteral("p"), {QStringLiteral("a")});
    const struct {
        const char* what;
        LoopbackAnswer answer;
    } cases[] = {
            {"not found", {.status = 404}},
            {"server error", {.status = 500, .body = iconSet(QStringLiteral("p"), {QStringLiteral("b")})}},
            {"malformed JSON", {.body = "{\"icons\":"}},
            {"not an icon set", {.body = "[1,2]"}},
            {"over 4 MiB", {.body = iconSet(QStringLiteral("p"), {QStringLiteral("b")}, QString(4 * 1024 * 1024, QLatin1Char(' ')))}},
    };
    for (const bool withCacheFile : {false, true}) {
        for (const auto& [what, answer] : cases) {
            // Clears what an earlier round left, so the run without a cache file really starts
            // without one.
            QDir(cacheFolder()).removeRecursively();
            if (withCacheFile)
                writeCache(QStringLiteral("p"), cached);
            server.answer("/p.json", answer);
            IconResolver resolver(setup());
            const QStringList ids{QStringLiteral("p:b")};
            runTask(resolver.preload(ids));
            EXPECT_FALSE(resolver.has(QStringLiteral("p:b"))) << what;
            EXPECT_EQ(readCache(QStringLiteral("p")), withCacheFile ? cached : QByteArray()) << what;
        }
    }
    // Five answers, each with and without a cache file, make ten requests.
    EXPECT_EQ(server.targets().size(), 10) << "every case asked the service";
}

TEST_F(IconResolverService, IconsThatLinkOutsideThemselvesAreUnknown)
{
    const struct {
        const char* body;
        bool known;
    } cases[] = {
            {R"(<use href="#a"/><path id="a" d="M0 0"/>)", true},
            {R"(<use xlink:href='#a'/>)", true},
            {R"(<image href="https://example.org/x.png"/>)", false},
            {R"(<image xlink:href="file:///etc/passwd"/>)", false},
            {R"(<use href = "other.svg#a"/>)", false},
    };
    for (const auto& [body, known] : cases) {
        const QString text = QString::fromUtf8(body);
        server.answer("/p.json", {.body = iconSet(QStringLiteral("p"), {QStringLiteral("a")}, text)});
        // The previous round ends with a cache file for p; left in place, it would answer and the
        // fetch would not be tested.
        QDir(cacheFolder()).removeRecursively();
        IconResolver fetched(setup());
        const QStringList ids{QStringLiteral("p:a")};
        runTask(fetched.preload(ids));
        EXPECT_EQ(fetched.has(QStringLiteral("p:a")), known) << body;

        // The same body from the cache file.
        writeCache(QStringLiteral("p"), iconSet(QStringLiteral("p"), {QStringLiteral("a")}, text));
        // With the service now answering 404, a known icon can have come from the cache file
        // alone.
        server.answer("/p.json", {.status = 404});
        IconResolver cachedOnly(setup());
        runTask(cachedOnly.preload(ids));
        EXPECT_EQ(cachedOnly.has(QStringLiteral("p:a")), known) << body << " (cached)";
    }
}

TEST_F(IconResolverService, OnlyHttpsAddressesAreFetched)
{
    QTcpServer plain;
    ASSERT_TRUE(plain.listen(QHostAddress::LocalHost));
    int connections = 0;
    // Counts bare TCP connections, so even an attempt that sent no request would show.
    QObject::connect(&plain, &QTcpServer::newConnection, [&] { ++connections; });
    IconResolver::Setup http = setup();
    http.serviceBase = QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(plain.serverPort()));
    IconResolver resolver(http);
    const QStringList ids{QStringLiteral("p:n")};
    runTask(resolver.preload(ids));
    // Lets a connection still waiting in the event loop be counted before the check.
    QCoreApplication::processEvents();
    EXPECT_EQ(connections, 0);
    EXPECT_FALSE(resolver.has(QStringLiteral("p:n")));
}

TEST_F(IconResolverService, AServiceThatDoesNotAnswerInTimeGivesNoIcon)
{
    server.answer("/p.json", {.stall = true});
    IconResolver resolver(setup(200ms));
    const QStringList ids{QStringLiteral("p:n")};
    QCoro::Task<void> preloading = resolver.preload(ids);
    // The clock moves only after the request has reached the server, so the time-out is already
    // running against a real fetch.
    ASSERT_TRUE(varnel::testing::pumpUntil([&] { return server.targets().size() == 1; }));
    time.advance(199ms);
    QCoreApplication::processEvents();
    EXPECT_FALSE(preloading.isReady()) << "still waiting for the answer";
    // 199 ms and this 1 ms make exactly the 200 ms given to setup, so the wait ends at the limit,
    // not after it.
    time.advance(1ms);
    runTask(std::move(preloading));
    EXPECT_FALSE(resolver.has(QStringLiteral("p:n")));
    EXPECT_FALSE(QFile::exists(cacheFile(QStringLiteral("p"))));
}

TEST_F(IconResolverService, AnUntrustedCertificateGivesNoIcon)
{
    // The answer itself is good; the default TLS configuration, which lacks the fixture's client
    // settings, is what makes the fetch fail.
    server.answer("/p.json", {.body = iconSet(QStringLiteral("p"), {QStringLiteral("n")})});
    IconResolver::Setup untrusted = setup();
    untrusted.ssl = QSslConfiguration::defaultConfiguration();
    IconResolver resolver(untrusted);
    const QStringList ids{QStringLiteral("p:n")};
    runTask(resolver.preload(ids));
    EXPECT_FALSE(resolver.has(QStringLiteral("p:n")));
}

TEST_F(IconResolverService, AResolverDestroyedDuringAFetchEndsItsPreloadWithAFailure)
{
    server.answer("/p.json", {.stall = true});
    auto resolver = std::make_unique<IconResolver>(setup());
    const QStringList ids{QStringLiteral("p:n")};
    bool ended = false;
    std::exception_ptr failure;
    // The lambda captures nothing and takes what it needs as parameters, because captures live in
    // the lambda object and not in the coroutine. The two references point at locals declared
    // before the task, so they outlive it.
    auto watch = [](QCoro::Task<void> task, bool& done, std::exception_ptr& error) -> QCoro::Task<void> {
        try {
            co_await std::move(task);
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
    };
    auto watching = watch(resolver->preload(ids), ended, failure);
    // Waits until the fetch is under way; destroying the resolver sooner would not test an
    // interrupted one.
    ASSERT_TRUE(varnel::testing::pumpUntil([&] { return server.targets().size() == 1; }));
    resolver.reset();
    // This limit is separate from the fake clock, which stands still here, so the preload's end
    // cannot come from its 10 s time-out.
    EXPECT_TRUE(varnel::testing::pumpUntil([&] { return ended; }, 2s));
    ASSERT_TRUE(failure);
    EXPECT_THROW(std::rethrow_exception(failure), varnel::ObjectDestroyedError);
}

} // namespace
} // namespace varnel::vexa_kit
