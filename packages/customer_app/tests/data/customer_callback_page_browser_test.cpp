// The callback pages as a real browser engine sees them: each is loaded from the login's own
// loopback server into an offscreen QtWebEngine page, which reports policy violations on its console.

#include "customer_app/data/customer_login_callback_page.h"
#include "customer_app/tests/data/customer_server_service_test_support.h"

#include <QRegularExpression>
#include <QUrlQuery>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <unistd.h>

namespace varnel::customer_app::testing {
namespace {

using namespace std::chrono_literals;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

const QString kReturnUri = QStringLiteral("varnel://desktop/auth/done");

// Records what the page writes to its console and every attempt to leave for the app's scheme, which
// it refuses, as the app would take that address over.
class RecordingPage : public QWebEnginePage {
public:
    explicit RecordingPage(QWebEngineProfile* profile) : QWebEnginePage(profile)
    {
        // The engine calls a load with an error status failed although it shows the answer's page.
        connect(this, &QWebEnginePage::loadFinished, this, [this] { ++loads; });
    }

    QStringList console;
    QList<QUrl> appNavigations;
    int loads = 0;

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int, const QString&) override { console.append(message); }
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override
    {
        if (url.scheme() == u"varnel") {
            appNavigations.append(url);
            return false;
        }
        return true;
    }
};

// The engine lets a page ask to leave for a scheme only when the profile handles it; the pages
// refuse those navigations, so a request reaching this handler is a fault.
class RefusingAppSchemeHandler : public QWebEngineUrlSchemeHandler {
public:
    void requestStarted(QWebEngineUrlRequestJob* job) override
    {
        ADD_FAILURE() << "the app's address was loaded: " << qPrintable(job->requestUrl().toString());
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
    }
};

class CallbackPageInBrowser : public CustomerServiceFixture {
protected:
    static void SetUpTestSuite()
    {
        // The engine's sandbox cannot run as root, which is how CI runs.
        if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        // Known before any engine object exists, so the page asks before leaving for the app.
        static const bool registered = [] {
            QWebEngineUrlScheme::registerScheme(QWebEngineUrlScheme("varnel"));
            return true;
        }();
        (void)registered;
    }

    QUrl returnTo() const
    {
        for (auto it = fake->requests().crbegin(); it != fake->requests().crend(); ++it)
            if (it->path.startsWith(QLatin1String("/customerDesktopAuth/start")))
                return QUrl(fromStd(parseJson(it->body)["returnTo"].get<std::string>()));
        return {};
    }

    static QString titleOf(CustomerLoginCallbackOutcome outcome)
    {
        const QString html = CustomerLoginCallbackPage(outcome, kReturnUri).html();
        return QRegularExpression(QStringLiteral("<title>([^<]*)</title>")).match(html).captured(1);
    }


    // Runs an approval or denial with the fake handing the browser's address back instead of visiting it.
    QUrl addressSentBy(const std::function<QCoro::Task<void>()>& decide)
    {
        sentToBrowser = QUrl();
        fake->setBrowser([this](const QUrl& url) { sentToBrowser = url; });
        runTask(decide());
        return sentToBrowser;
    }

    QUrl sentToBrowser;

    RefusingAppSchemeHandler appScheme;
    // Off the record: nothing is written to the home folder. Made only where the engine runs.
    std::unique_ptr<QWebEngineProfile> profile;
};

TEST_F(CallbackPageInBrowser, EveryPageLoadsWithinItsPolicyDropsItsQueryAndOnlySuccessOpensTheApp)
{
#ifdef __SANITIZE_ADDRESS__
    // The engine's own library deletes an object through the wrong type when a page goes, which the
    // address sanitizer stops on; the page check runs in the plain test build.
    GTEST_SKIP() << "the browser engine does not run under the address sanitizer";
#endif
    profile = std::make_unique<QWebEngineProfile>();
    profile->installUrlSchemeHandler("varnel", &appScheme);
    const struct {
        CustomerLoginCallbackOutcome outcome;
        // Starts a login and gives the address the browser is sent to.
        std::function<QUrl(CustomerServerService&, const LoginChallenge&)> address;
        // Runs while the page waits for its answer.
        std::function<void()> whileLoading;
    } cases[] = {
        {CustomerLoginCallbackOutcome::succeeded,
         [&](CustomerServerService&, const LoginChallenge& challenge) {
             return addressSentBy([&] { return fake->approve(challenge.state); });
         },
         {}},
        {CustomerLoginCallbackOutcome::failed,
         [&](CustomerServerService&, const LoginChallenge& challenge) {
             return addressSentBy([&] { return fake->deny(challenge.state); });
         },
         {}},
        {CustomerLoginCallbackOutcome::expired,
         [&](CustomerServerService&, const LoginChallenge&) {
             QUrl url = returnTo();
             url.setQuery(QStringLiteral("state=") + QString(43, u'x') + QStringLiteral("&code=c"));
             return url;
         },
         {}},
        {CustomerLoginCallbackOutcome::pending,
         [&](CustomerServerService&, const LoginChallenge& challenge) {
             fake->injectNext(QStringLiteral("gitHubIdp"), QStringLiteral("login"), {.delay = 20s});
             return addressSentBy([&] { return fake->approve(challenge.state); });
         },
         [&] {
             ASSERT_TRUE(pumpUntil([&] { return fake->countRequests(QStringLiteral("gitHubIdp"), QStringLiteral("login")) == 1; }));
             time.advance(15s);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(enumName(c.outcome).toStdString());
        fake->clearRequests();
        auto service = makeService();
        const LoginChallenge challenge = runTask(service->beginLogin(LoginProvider::github, QString()));
        const QUrl address = c.address(*service, challenge);
        ASSERT_TRUE(address.isValid());
        ASSERT_FALSE(address.query().isEmpty());

        RecordingPage page(profile.get());
        page.load(address);
        if (c.whileLoading)
            c.whileLoading();
        ASSERT_TRUE(pumpUntil([&] { return page.loads > 0; }, 60s));
        EXPECT_EQ(page.title(), titleOf(c.outcome));
        EXPECT_EQ(page.url().path(), QStringLiteral("/customer-auth/callback"));
        EXPECT_FALSE(page.url().hasQuery()) << qPrintable(page.url().toString());

        if (c.outcome == CustomerLoginCallbackOutcome::succeeded) {
            ASSERT_TRUE(pumpUntil([&] { return !page.appNavigations.isEmpty(); }, 10s));
            EXPECT_EQ(page.appNavigations, QList<QUrl>{QUrl(kReturnUri)});
        } else {
            // The success page leaves after 300 ms; three times that shows the others stay.
            pumpUntil([] { return false; }, 900ms);
            EXPECT_TRUE(page.appNavigations.isEmpty());
        }
        for (const QString& line : page.console)
            EXPECT_FALSE(line.contains(QStringLiteral("Content Security Policy"))) << qPrintable(line);
        fake->setBrowser({});
        time.advance(1h);
        settle();
    }
}

} // namespace
} // namespace varnel::customer_app::testing
