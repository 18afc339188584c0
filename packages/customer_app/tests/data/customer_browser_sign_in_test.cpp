/*
 * Plays the browser sign-in from beginLogin to the finished session. beginLogin opens a small
 * callback server on the loopback address and sends that address to the fake service, which also
 * acts as the browser and returns to it with the login's state. The callback exchanges the code
 * for tokens and answers with a page, while watchLogin hands the snapshot or the failure to the
 * caller. The state ties these parts together, so a test must begin a login before it can build a
 * callback address. Delayed replies and the test clock hold a login open at a chosen step.
 */
#include "customer_app/tests/data/customer_server_service_test_support.h"
#include "customer_app/tests/support/wire_post.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>
#include <memory>
#include <unistd.h>
#include <vector>

namespace varnel::customer_app::testing {
namespace {

using namespace std::chrono_literals;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

// 43 characters of the URL form of Base64 are what 32 bytes give without padding: 256 bits at 6
// bits a character, rounded up. Both the state and the verifier have this form.
const QRegularExpression kLoginKey(QStringLiteral("^[A-Za-z0-9_-]{43}$"));

class CustomerBrowserSignIn : public CustomerServiceFixture {
protected:
    // The "returnTo" the last start call sent.
    QUrl returnTo() const
    {
        // Goes backwards, so the newest start call counts when a test has begun several logins.
        // Without one the URL is empty and its port is -1.
        for (auto it = fake->requests().crbegin(); it != fake->requests().crend(); ++it)
            if (it->path.startsWith(QLatin1String("/customerDesktopAuth/start")))
                return QUrl(fromStd(parseJson(it->body)["returnTo"].get<std::string>()));
        return {};
    }

    QUrl callbackWith(const QString& query) const
    {
        // Host, port and path stay those the service announced. The query is replaced as a whole.
        QUrl url = returnTo();
        url.setQuery(query);
        return url;
    }

    // Whether this process still listens on the port. Knocking on it would not tell: another copy of
    // these tests may take the fixed callback port the moment it is free.
    static bool listensHere(quint16 port)
    {
        // Works in two steps: the tables under /proc/net give the inodes of sockets listening on
        // the port, and the links under /proc/self/fd tell whether one of them belongs to this
        // process. The tables also list the sockets of other processes, so the first step is not
        // enough. This needs Linux; without the tables the answer is false.
        QSet<QByteArray> listening;
        for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
            QFile file(QString::fromLatin1(table));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            // The first line of the table holds the column titles.
            file.readLine();
            while (!file.atEnd()) {
                // "sl local_address rem_address st … inode": the port is the hex after the colon, 0A is LISTEN.
                const QList<QByteArray> fields = file.readLine().simplified().split(' ');
                // Field 9 is the inode, hence the check for more than nine fields. A local address
                // ending in ":1F92" is port 8082.
                if (fields.size() > 9 && fields[3] == "0A"
                    && fields[1].mid(fields[1].lastIndexOf(':') + 1).toUInt(nullptr, 16) == port)
                    listening.insert("socket:[" + fields[9] + "]");
            }
        }
        const QDir descriptors(QStringLiteral("/proc/self/fd"));
        // A socket's link points to no path that exists, and QDir lists such entries only when
        // asked for System.
        for (const QString& name : descriptors.entryList(QDir::System | QDir::NoDotAndDotDot)) {
            char target[64] = {};
            const QByteArray path = descriptors.filePath(name).toLocal8Bit();
            // readlink writes no closing zero. The buffer starts out zeroed and its last byte is
            // held back, so the target ends properly even when it is cut.
            if (::readlink(path.constData(), target, sizeof target - 1) > 0 && listening.contains(QByteArray(target)))
                return true;
        }
        return false;
    }

    // Counts the times a returned code was traded for a session, which may happen once at most in
    // a login.
    int exchanges() const { return fake->countRequests(QStringLiteral("gitHubIdp"), QStringLiteral("login")); }

    // The fake, acting as the browser, approves the login and follows its return address.
    std::shared_ptr<StartedTask<bool>> approveLater(const QString& state)
    {
        // Started and not awaited, so the test can act while the browser still waits for its page.
        // The state is copied into the coroutine, which may run longer than the caller's text.
        return startTask([](fake_service::FakeCustomerService& f, QString clientState) -> QCoro::Task<bool> {
            co_await f.approve(clientState);
            co_return true;
        }(*fake, state));
    }

    static QString pageOf(const QByteArray& body) { return QString::fromUtf8(body); }

    std::shared_ptr<StartedTask<std::optional<CustomerSnapshot>>> watch(CustomerServerService& service, const LoginChallenge& challenge)
    {
        return startTask(service.watchLogin(challenge));
    }
};

TEST_F(CustomerBrowserSignIn, ChallengeIsTheS256OfTheVerifier)
{
    // The pair is the published example of RFC 7636, so the result is compared with a value that
    // was not computed here.
    EXPECT_EQ(CustomerServerService::codeChallengeOf(QStringLiteral("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk")),
              QStringLiteral("E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"));
}

// Any local process may knock while a sign-in waits: the callback server holds a few connections,
// takes no body and a bounded head, and drops a client that has not sent its request in time. Idle
// connections that fill its places do not keep the browser's return out.
TEST_F(CustomerBrowserSignIn, TheCallbackServerTakesOnlyWhatTheBrowsersReturnNeeds)
{
    auto service = makeService();
    const LoginChallenge challenge = runTask(service->beginLogin(LoginProvider::github, QString()));
    ASSERT_TRUE(service->callbackPortInUse());
    const quint16 port = *service->callbackPortInUse();
    const QByteArray path = "/customer-auth/callback?state=" + challenge.state.toUtf8();
    // A single byte of body is enough for the refusal, although the path and the state are right.
    EXPECT_TRUE(rawExchange(port, "POST " + path + " HTTP/1.1\r\nContent-Length: 1\r\n\r\nx").startsWith("HTTP/1.1 413 "));
    // One header of 33 KiB exceeds the bound on the head. Neither refusal ends the login, which is
    // completed below with the same state.
    EXPECT_TRUE(rawExchange(port, "GET " + path + " HTTP/1.1\r\nCookie: " + QByteArray(33 * 1024, 'c') + "\r\n\r\n")
                    .startsWith("HTTP/1.1 400 "));

    // Held by pointer because a QTcpSocket can be neither copied nor moved, and kept in the vector
    // so that the connections stay open.
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    for (int i = 0; i < 8; ++i) {
        idle.push_back(std::make_unique<QTcpSocket>());
        idle.back()->connectToHost(QStringLiteral("127.0.0.1"), port);
        ASSERT_TRUE(pumpUntil([&] { return idle.back()->state() == QAbstractSocket::ConnectedState; }));
    }
    // The browser's return comes while all of them are still open.
    auto result = watch(*service, challenge);
    runTask(fake->approve(challenge.state));
    ASSERT_TRUE(pumpUntil([&] { return result->done; }));
    ASSERT_TRUE(result->value && *result->value);
    // The clock has not been advanced, so the time limit for idle clients is not what closed this
    // connection.
    EXPECT_TRUE(pumpUntil([&] { return idle.front()->state() == QAbstractSocket::UnconnectedState; }));
}

// A client that opened a connection and sends nothing is dropped after ten seconds.
TEST_F(CustomerBrowserSignIn, AnIdleClientOfTheCallbackServerIsDroppedAfterTenSeconds)
{
    auto service = makeService();
    runTask(service->beginLogin(LoginProvider::github, QString()));
    ASSERT_TRUE(service->callbackPortInUse());
    QTcpSocket idle;
    idle.connectToHost(QStringLiteral("127.0.0.1"), *service->callbackPortInUse());
    ASSERT_TRUE(pumpUntil([&] { return idle.state() == QAbstractSocket::ConnectedState; }));
    // Nine seconds are within the limit and the tenth reaches it. The 100 ms in between are real
    // time, in which a drop that comes too early would show.
    time.advance(9s);
    EXPECT_FALSE(pumpUntil([&] { return idle.state() == QAbstractSocket::UnconnectedState; }, 100ms));
    time.advance(1s);
    EXPECT_TRUE(pumpUntil([&] { return idle.state() == QAbstractSocket::UnconnectedState; }));
}

TEST_F(CustomerBrowserSignIn, GitHubLoginWorksOnAnotherPortWhenItsOwnIsTaken)
{
    QTcpServer holder;
    // Listening may fail because another process already has the port, so the result is kept and
    // not asserted.
    const bool held = holder.listen(QHostAddress::LocalHost, CustomerServerService::callbackPort);
    auto service = makeService();
    const LoginChallenge challenge = runTask(service->beginLogin(LoginProvider::github, QString()));
    EXPECT_TRUE(kLoginKey.match(challenge.state).hasMatch());
    ASSERT_TRUE(challenge.url);
    EXPECT_EQ(challenge.url->scheme(), QStringLiteral("https"));
    EXPECT_EQ(challenge.email, std::nullopt);
    const QUrl back = returnTo();
    EXPECT_EQ(back.path(), QStringLiteral("/customer-auth/callback"));
    EXPECT_EQ(back.host(), QStringLiteral("127.0.0.1"));
    // If somebody else had the port, it may have become free again before beginLogin, so the ports
    // can be compared only while the holder has it.
    if (held) {
        EXPECT_NE(back.port(), int(CustomerServerService::callbackPort));
    }
    // The announced port must be the one really in use, or the browser would return to nothing.
    EXPECT_EQ(quint16(back.port()), service->callbackPortInUse());
    EXPECT_TRUE(listensHere(quint16(back.port())));
    // The watch is started before the browser returns and ends by itself when the callback has
    // done its work.
    auto result = watch(*service, challenge);
    runTask(fake->approve(challenge.state));
    ASSERT_TRUE(pumpUntil([&] { return result->done; }));
    ASSERT_TRUE(result->value && *result->value);
    EXPECT_EQ((*result->value)->account.email, QStringLiteral("admin@example.test"));
    EXPECT_TRUE(sessionStore->text());
    ASSERT_EQ(fake->browserVisits().size(), 1);
    EXPECT_EQ(fake->browserVisits().front().status, 200);
    EXPECT_TRUE(pageOf(fake->browserVisits().front().page).contains(QStringLiteral("로그인했어요")));
    // The login is over: its server is gone.
    EXPECT_EQ(service->callbackPortInUse(), std::nullopt);
    // Checked through the process's own descriptors as well, since the service could forget the
    // port while the socket stays open.
    EXPECT_FALSE(listensHere(quint16(back.port())));
}

TEST_F(CustomerBrowserSignIn, RepeatedCallbackGetsTheSamePageAndOneExchange)
{
    auto service = makeService();
    const LoginChallenge challenge = runTask(service->beginLogin(LoginProvider::github, QString()));
    fake->injectNext(QStringLiteral("gitHubIdp"), QStringLiteral("login"), {.delay = 2s});
    auto first = approveLater(challenge.state);
    // Once the exchange has reached the fake, the next callback surely arrives while the first is
    // still being handled.
    ASSERT_TRUE(pumpUntil([&] { return exchanges() == 1; }));
    auto second = startTask(getUrl(client, callbackWith(QStringLiteral("state=") + challenge.state + QStringLiteral("&code=again"))));
    // A well-formed state of 43 characters that belongs to no login is answered at once, without
    // waiting for the exchange or disturbing it.
    const WireReply wrong = runTask(getUrl(client, callbackWith(QStringLiteral("state=") + QString(43, u'x') + QStringLiteral("&code=c"))));
    EXPECT_EQ(wrong.status, 400);
    EXPECT_TRUE(pageOf(wrong.body).contains(QStringLiteral("이 로그인 창은 더 이상 쓸 수 없어요")));
    // The repeated callback waits on the held exchange.
    settle(1);
    EXPECT_FALSE(second->done);
    time.advance(2s);
    ASSERT_TRUE(pumpUntil([&] { return first->done && second->done; }));
    ASSERT_EQ(fake->browserVisits().size(), 1);
    EXPECT_EQ(fake->browserVisits().front().status, 200);
    EXPECT_EQ(second->value->status, 200);
    // Both callers get the same bytes: the second shares the outcome of the first instead of
    // starting its own.
    EXPECT_EQ(second->value->body, fake->browserVisits().front().page);
    EXPECT_TRUE(pageOf(second->value->body).contains(QStringLiteral("data-open=\"auto\"")));
    // The second code, "again", was not sent on.
    EXPECT_EQ(exchanges(), 1);
}

TEST_F(CustomerBrowserSignIn, SlowExchangeShowsThePendingPageAndStillSignsIn)
{
    auto service = makeService();
    const LoginChallenge challenge = runTask(service->beginLogin(LoginProvider::github, QString()));
    auto result = watch(*service, challenge);
    fake->injectNext(QStringLiteral("gitHubIdp"), QStringLiteral("login"), {.delay = 20s});
    auto browser = approveLater(challenge.state);
    ASSERT_TRUE(pumpUntil([&] { return exchanges() == 1; }));
    // The page is not held back for the full 20 seconds. After 15 the browser gets a pending page,
    // while the exchange goes on.
    time.advance(15s);
    ASSERT_TRUE(pumpUntil([&] { return browser->done; }));
    EXPECT_TRUE(pageOf(fake->browserVisits().front().page).contains(QStringLiteral("로그인을 마무리하고 있어요")));
    EXPECT_FALSE(result->done);
    // 15 and 5 seconds reach the delay of 20. The late reply still signs the user in, although the
    // browser already has its answer.
    time.advance(5s);
    ASSERT_TRUE(pumpUntil([&] { return result->done; }));
    ASSERT_TRUE(result->value && *result->value);
}

TEST_F(CustomerBrowserSignIn, DeniedOrCodelessCallbackFailsWith401)
{
    // First the provider refuses, then a callback brings the right state but no code. Both must
    // end the same way for the page and for the caller.
    for (const bool denied : {true, false}) {
        auto service = makeService();
        const LoginChallenge challenge = runTask(service->beginLogin(LoginProvider::github, QString()));
        auto result = watch(*service, challenge);
        QByteArray page;
        if (denied) {
            runTask(fake->deny(challenge.state));
            page = fake->browserVisits().back().page;
        } else {
            page = runTask(getUrl(client, callbackWith(QStringLiteral("state=") + challenge.state))).body;
        }
        EXPECT_TRUE(pageOf(page).contains(QStringLiteral("로그인을 마치지 못했어요"))) << denied;
        ASSERT_TRUE(pumpUntil([&] { return result->done; }));
        ASSERT_TRUE(result->error) << denied;
        try {
            std::rethrow_exception(result->error);
        } catch (const CustomerApiException& refused) {
            EXPECT_EQ(refused.statusCode(), 401);
        }
        // There was no code to trade, so the provider's login endpoint was not called.
        EXPECT_EQ(exchanges(), 0);
    }
}

TEST_F(CustomerBrowserSignIn, BadProviderStartRepliesFailAndCloseTheCallback)
{
    // The first address is not https and the second reply lacks its redirectUri.
    const QByteArray replies[] = {R"({"url":"http://provider.example.test/authorize","redirectUri":"https://r.example.test/cb"})",
                                  R"({"url":"https://provider.example.test/authorize"})"};
    for (const QByteArray& body : replies) {
        auto service = makeService();
        fake->injectNext(QStringLiteral("customerDesktopAuth"), QStringLiteral("start"), {.status = 200, .body = body});
        try {
            runTask(service->beginLogin(LoginProvider::google, QString()));
            // Reached when nothing was thrown; without it the test would pass in silence.
            ADD_FAILURE() << "no failure for " << body.constData();
        } catch (const FormatError& error) {
            EXPECT_EQ(error.message(), QStringLiteral("Invalid provider URL"));
        }
        // The start call was logged before its reply was judged, so returnTo still tells the port.
        // The callback server was already open then and has to be closed again on this failure.
        EXPECT_FALSE(listensHere(quint16(returnTo().port()))) << body.constData();
        EXPECT_EQ(service->clientState(), std::nullopt);
    }
}

TEST_F(CustomerBrowserSignIn, NoCallbackInTimeEndsTheLoginWith408)
{
    const struct {
        LoginProvider provider;
        std::chrono::minutes lifetime;
    } cases[] = {{LoginProvider::github, 10min}, {LoginProvider::email, 15min}};
    for (const auto& c : cases) {
        auto service = makeService();
        // The blanks around the address are there to be trimmed, as the email case checks below.
        const LoginChallenge challenge = runTask(service->beginLogin(c.provider, QStringLiteral(" someone@example.test ")));
        auto result = watch(*service, challenge);
        if (c.provider == LoginProvider::email) {
            EXPECT_EQ(challenge.email, QStringLiteral("someone@example.test"));
            EXPECT_TRUE(pendingStore->text());
        }
        // One second before the end the login still waits, and the next second ends it: 9:59 and
        // then 10:00 for GitHub, 14:59 and then 15:00 for email.
        time.advance(c.lifetime - 1s);
        settle();
        EXPECT_FALSE(result->done);
        time.advance(1s);
        ASSERT_TRUE(pumpUntil([&] { return result->done; }));
        ASSERT_TRUE(result->error);
        try {
            std::rethrow_exception(result->error);
        } catch (const CustomerApiException& late) {
            EXPECT_EQ(late.statusCode(), 408);
        }
        // The watcher may hear of the end before the clean-up is finished, so this waits for the
        // state to go before the port and the record are checked.
        pumpUntil([&] { return !service->clientState(); });
        EXPECT_EQ(service->callbackPortInUse(), std::nullopt);
        EXPECT_EQ(pendingStore->text(), std::nullopt);
    }
}

TEST_F(CustomerBrowserSignIn, NewLoginOvertakesAnExchangingCallback)
{
    auto service = makeService();
    const LoginChallenge older = runTask(service->beginLogin(LoginProvider::github, QString()));
    fake->injectNext(QStringLiteral("gitHubIdp"), QStringLiteral("login"), {.delay = 2s});
    auto browser = approveLater(older.state);
    ASSERT_TRUE(pumpUntil([&] { return exchanges() == 1; }));
    const LoginChallenge newer = runTask(service->beginLogin(LoginProvider::google, QString()));
    // The older browser gets its failure page as soon as the new login begins. The clock has not
    // moved, so its exchange is still open.
    ASSERT_TRUE(pumpUntil([&] { return browser->done; }));
    EXPECT_TRUE(pageOf(fake->browserVisits().front().page).contains(QStringLiteral("로그인을 마치지 못했어요")));
    // Now the older exchange is answered. Its tokens come too late and must neither be stored nor
    // become the session, and the newer login stays the current one.
    time.advance(2s);
    settle();
    pumpUntil([] { return false; }, 100ms);
    EXPECT_EQ(sessionStore->writes, 0);
    EXPECT_EQ(service->session(), std::nullopt);
    EXPECT_EQ(service->clientState(), newer.state);
    // A challenge of the earlier login cancels nothing.
    runTask(service->cancelLogin(older));
    EXPECT_EQ(service->clientState(), newer.state);
    EXPECT_TRUE(service->callbackPortInUse());
    // The challenge of the current login does cancel, which shows that the call above was ignored
    // because of its state.
    runTask(service->cancelLogin(newer));
    EXPECT_EQ(service->clientState(), std::nullopt);
}

TEST_F(CustomerBrowserSignIn, PagesCarryExactHeadersAndOtherPathsGet404)
{
    auto service = makeService();
    runTask(service->beginLogin(LoginProvider::github, QString()));
    const quint16 port = quint16(returnTo().port());
    const QByteArray other = rawExchange(port, "GET /favicon.ico HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    EXPECT_TRUE(other.startsWith("HTTP/1.1 404"));
    // The reply ends with the blank line after the head, so the 404 has no body.
    EXPECT_TRUE(other.endsWith("\r\n\r\n"));
    EXPECT_TRUE(other.contains("Content-Length: 0\r\n"));
    // An empty POST is not refused for its method. It gets as far as the state, and "x" belongs to
    // no login, so the answer is the page for an expired one.
    const QByteArray expired = rawExchange(port, "POST /customer-auth/callback?state=x HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\n\r\n");
    // The same page is built here to compare its policy header and its text with what came over
    // the wire.
    const CustomerLoginCallbackPage page(CustomerLoginCallbackOutcome::expired, QStringLiteral("varnel://desktop/auth/done"));
    // The two characters added keep the line break of the last header, so that each expected line
    // can be matched with its own.
    const QByteArray head = expired.left(expired.indexOf("\r\n\r\n") + 2);
    EXPECT_TRUE(head.startsWith("HTTP/1.1 400"));
    for (const QByteArray& line : {QByteArray("Content-Type: text/html; charset=utf-8\r\n"), QByteArray("Cache-Control: no-store\r\n"),
                                   QByteArray("Referrer-Policy: no-referrer\r\n"), QByteArray("X-Content-Type-Options: nosniff\r\n"),
                                   "Content-Security-Policy: " + page.contentSecurityPolicy().toUtf8() + "\r\n",
                                   QByteArray("Connection: close\r\n")})
        EXPECT_TRUE(head.contains(line)) << line.constData();
    EXPECT_TRUE(expired.endsWith(page.html().toUtf8()));
}

TEST_F(CustomerBrowserSignIn, EmailRecordKeepsItsKeysInOrder)
{
    auto service = makeService();
    const LoginChallenge challenge = runTask(service->beginLogin(LoginProvider::email, QStringLiteral("  someone@example.test")));
    ASSERT_TRUE(pendingStore->text());
    const Json record = parseJson(pendingStore->text()->toUtf8());
    // Json keeps the members in the order they were written, so the list shows the order in the
    // stored text.
    QStringList keys;
    for (const auto& [key, value] : record.items())
        keys << fromStd(key);
    EXPECT_EQ(keys, (QStringList{"state", "verifier", "email", "resendAt", "expiresAt"}));
    EXPECT_EQ(record["state"], toStd(challenge.state));
    EXPECT_TRUE(kLoginKey.match(fromStd(record["verifier"].get<std::string>())).hasMatch());
    // The state travels through the browser, so the verifier must be a value of its own.
    EXPECT_NE(record["verifier"], record["state"]);
    EXPECT_EQ(record["email"], "someone@example.test");
    // 900 seconds are the 15 minutes after which an email login ends.
    EXPECT_EQ(parseIso(fromStd(record["expiresAt"].get<std::string>())), time.now() + 900s);
    EXPECT_EQ(challenge.resendAfter, 60s);
}

TEST_F(CustomerBrowserSignIn, RestorePendingLoginChecksTheRecord)
{
    const QString state(43, u'a');
    const QString verifier(43, u'b');
    // The times are counted from the test clock, and negative values give moments that have
    // passed.
    const auto recordOf = [&](const QString& s, std::chrono::seconds expiresIn, std::chrono::seconds resendIn) {
        return QString::fromUtf8(dumpJson(Json{{"state", toStd(s)},
                                               {"verifier", toStd(verifier)},
                                               {"email", "someone@example.test"},
                                               {"resendAt", toStd(formatIsoUtc(time.now() + resendIn))},
                                               {"expiresAt", toStd(formatIsoUtc(time.now() + expiresIn))}}));
    };
    // Each of these is refused for a different reason: a state one character short, a lapsed time,
    // JSON that is no object, and a text that is no JSON. Restoring then answers none and deletes
    // the record.
    const struct {
        const char* what;
        QString text;
    } refused[] = {{"42-character state", recordOf(QString(42, u'a'), 600s, 30s)},
                   {"expired", recordOf(state, -1s, -60s)},
                   {"not an object", QStringLiteral("[1]")},
                   {"not JSON", QStringLiteral("{")}};
    for (const auto& c : refused) {
        pendingStore->setText(c.text);
        auto service = makeService();
        EXPECT_EQ(runTask(service->restorePendingLogin()), std::nullopt) << c.what;
        EXPECT_EQ(pendingStore->text(), std::nullopt) << c.what;
    }
    pendingStore->setText(recordOf(state, 600s, -5s));
    auto service = makeService();
    const std::optional<LoginChallenge> restored = runTask(service->restorePendingLogin());
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->state, state);
    EXPECT_EQ(restored->url, std::nullopt);
    EXPECT_EQ(restored->email, QStringLiteral("someone@example.test"));
    // The resend time passed five seconds ago, so the wait is zero and not minus five seconds.
    EXPECT_EQ(restored->resendAfter, 0ms);
    // A restored login has its state back but opens no callback server, and there is no page to
    // open either.
    EXPECT_EQ(service->callbackPortInUse(), std::nullopt);
    EXPECT_EQ(service->clientState(), state);
    // The record stays in the store after a good restore, so the next start can pick the login up
    // again.
    EXPECT_TRUE(pendingStore->text());
    pendingStore->setText(recordOf(state, 600s, 42s));
    auto later = makeService();
    // A resend time still ahead is returned as the remaining wait, here the full 42 seconds
    // because the clock has not moved.
    EXPECT_EQ(runTask(later->restorePendingLogin())->resendAfter, 42s);
}

} // namespace
} // namespace varnel::customer_app::testing
