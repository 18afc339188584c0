/*
 * Checks the billing and usage calls: the bodies they send, the replies they accept and the
 * failures they raise. Registering a card runs in steps: the service asks for a page address,
 * checks it and gives it to the fixture's urlOpener, which records it instead of starting a
 * browser. The test then takes the token out of that address and plays the page by calling
 * registerCard on the fake, after which creditStatus reports a card. An injected reply serves one
 * call, so it is set right before the call it is meant for.
 */
#include "customer_app/tests/data/customer_server_service_test_support.h"

#include "base/failures.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrlQuery>

namespace varnel::customer_app::testing {
namespace {

using varnel::testing::expectFailure;
using varnel::testing::runTask;

class CustomerBillingCallsTest : public CustomerServiceFixture {
protected:
    CustomerBillingCallsTest()
    {
        // The address is recorded before the answer is given, so a page that could not be opened
        // is counted in opened as well.
        urlOpener = [this](QUrl url) -> QCoro::Task<bool> {
            opened.append(url);
            co_return opens;
        };
    }

    // Covers the next beginCreditCard call only, so a loop has to call it again for each address.
    void answerCardPage(const QString& url)
    {
        fake->injectNext(QStringLiteral("customerBilling"), QStringLiteral("beginCreditCard"),
                         {.status = 200, .body = dumpJson(Json{{"url", toStd(url)}})});
    }

    QString lastBody() const { return QString::fromUtf8(fake->requests().last().body); }

    QList<QUrl> opened;
    bool opens = true;
};

TEST_F(CustomerBillingCallsTest, CreditStatusIsAMapOfTextsAndAnythingElseIsATypeError)
{
    const auto service = makeService();
    signIn(*service);
    const QMap<QString, QString> status = runTask(service->creditStatus());
    EXPECT_EQ(lastBody(), u"{}");
    EXPECT_EQ(status.value(QStringLiteral("hasCard")), u"false");
    EXPECT_EQ(status.value(QStringLiteral("rechargeAvailable")), u"false");

    fake->injectNext(QStringLiteral("customerBilling"), QStringLiteral("creditStatus"),
                     {.status = 200, .body = dumpJson(Json{{"balance", "10"}, {"hasCard", true}})});
    // "balance" is a text and passes, while hasCard is a JSON true and not the text "true". The
    // message names the member that failed.
    EXPECT_EQ(expectFailure<CustomerTypeError>(service->creditStatus()).message(), u"credit status.hasCard is not a text");
}

TEST_F(CustomerBillingCallsTest, AutoRechargeAndCardRemovalSendTheirMembersInOrder)
{
    // The offer id and policy version are the ones sent below, and autoEnabled starts as "false"
    // so that the switch to "true" is visible.
    fake->putAccount(Json{{"email", "admin@example.test"},
                          {"plan", "admin"},
                          {"creditStatus", {{"hasCard", "true"}, {"id", "offer-1"}, {"policyVersion", "p-3"}, {"autoEnabled", "false"}}}});
    const auto service = makeService();
    signIn(*service);
    runTask(service->configureAutoRecharge(true, QStringLiteral("offer-1"), QStringLiteral("p-3")));
    EXPECT_EQ(lastBody(), u"{\"enabled\":true,\"offerId\":\"offer-1\",\"policyVersion\":\"p-3\"}");
    EXPECT_EQ(runTask(service->creditStatus()).value(QStringLiteral("autoEnabled")), u"true");

    runTask(service->removeCreditCard());
    EXPECT_EQ(fake->requests().last().path, u"/customerBilling/removeCreditCard");
    EXPECT_EQ(lastBody(), u"{}");
    const QMap<QString, QString> status = runTask(service->creditStatus());
    EXPECT_EQ(status.value(QStringLiteral("hasCard")), u"false");
    // Removing the card also ends the automatic recharge that was switched on above.
    EXPECT_EQ(status.value(QStringLiteral("autoEnabled")), u"false");
}

TEST_F(CustomerBillingCallsTest, OnlyTheServicesOwnCardPageIsOpened)
{
    const auto service = makeService();
    signIn(*service);
    const QString token(43, u'a');
    const QString page = QStringLiteral("http://127.0.0.1:8082/customer/credit-card?token=");
    // Each entry is page + token with one thing changed: an added parameter or fragment, 42 or 44
    // characters instead of 43, a character outside the token's alphabet, another host, port or
    // scheme, a user name, a trailing slash, a renamed or doubled parameter, or no host.
    const QString refused[] = {
        page + token + QStringLiteral("&next=https://evil.example"),
        page + token + QStringLiteral("#x"),
        page + token.left(42),
        page + token + u'a',
        page + token.left(42) + u'!',
        QStringLiteral("http://127.0.0.2:8082/customer/credit-card?token=") + token,
        QStringLiteral("http://127.0.0.1:8083/customer/credit-card?token=") + token,
        QStringLiteral("https://127.0.0.1:8082/customer/credit-card?token=") + token,
        QStringLiteral("http://user@127.0.0.1:8082/customer/credit-card?token=") + token,
        QStringLiteral("http://127.0.0.1:8082/customer/credit-card/?token=") + token,
        QStringLiteral("http://127.0.0.1:8082/customer/credit-card?card=") + token,
        QStringLiteral("http://127.0.0.1:8082/customer/credit-card?token=") + token + QStringLiteral("&token=") + token,
        QStringLiteral("/customer/credit-card?token=") + token,
    };
    for (const QString& url : refused) {
        answerCardPage(url);
        EXPECT_EQ(expectFailure<FormatError>(service->registerCreditCard()).message(), u"Invalid card registration URL")
            << url.toStdString();
    }
    // A reply without any "url" ends in the same failure as a wrong one.
    fake->injectNext(QStringLiteral("customerBilling"), QStringLiteral("beginCreditCard"), {.status = 200, .body = "{}"});
    EXPECT_EQ(expectFailure<FormatError>(service->registerCreditCard()).message(), u"Invalid card registration URL");
    // Checked after the whole series: a refused address does not reach the opener.
    EXPECT_TRUE(opened.isEmpty());

    // The stand-in's own page opens once; the card is there when the page says it was entered.
    runTask(service->registerCreditCard());
    EXPECT_EQ(lastBody(), u"{}");
    ASSERT_EQ(opened.size(), 1);
    // The query is cut off before comparing, because it carries a token the test cannot know
    // beforehand.
    EXPECT_EQ(opened[0].adjusted(QUrl::RemoveQuery), QUrl(QStringLiteral("http://127.0.0.1:8082/customer/credit-card")));
    EXPECT_TRUE(fake->registerCard(QUrlQuery(opened[0]).queryItemValue(QStringLiteral("token"))));
    EXPECT_EQ(runTask(service->creditStatus()).value(QStringLiteral("hasCard")), u"true");

    // The opener now answers false. The page was tried, so opened grows to two, and the caller
    // gets a failure instead of waiting for a card.
    opens = false;
    EXPECT_EQ(expectFailure<StateError>(service->registerCreditCard()).message(), u"CHECKOUT_OPEN_FAILED");
    EXPECT_EQ(opened.size(), 2);
}

TEST_F(CustomerBillingCallsTest, TheStandInKeepsNoCardTokenInItsStateFile)
{
    // Declared before the fake, so the folder is removed after the fake that writes into it is
    // gone.
    QTemporaryDir folder;
    fake_service::FakeCustomerService::Options options;
    options.stateFile = folder.filePath(QStringLiteral("state.json"));
    fake_service::FakeCustomerService kept(options);
    // Port 0 lets the system pick a free one, so this fake does not collide with the fixture's
    // own.
    kept.listen(0);
    kept.putAccount(Json{{"email", "someone@example.test"}});
    const auto service = serviceSignedInAt(kept, QStringLiteral("someone@example.test"));
    runTask(service->registerCreditCard());
    ASSERT_EQ(opened.size(), 1);
    const QString token = QUrlQuery(opened[0]).queryItemValue(QStringLiteral("token"));
    QFile state(options.stateFile);
    // The file must exist and open, or the missing token below would prove nothing.
    ASSERT_TRUE(state.open(QIODevice::ReadOnly));
    EXPECT_FALSE(state.readAll().contains(token.toUtf8()));
    // The token is still known in memory and works once. The second use is refused.
    EXPECT_TRUE(kept.registerCard(token));
    EXPECT_FALSE(kept.registerCard(token));
}

TEST_F(CustomerBillingCallsTest, UsageRepliesAreReadOnlyWhenConfigured)
{
    const auto service = makeService();
    signIn(*service);
    EXPECT_EQ(runTask(service->companyUsage()), std::nullopt);
    EXPECT_EQ(runTask(service->companyUsageReport()), std::nullopt);
    EXPECT_EQ(fake->requests().last().path, u"/customerAccount/usageReport");
    EXPECT_EQ(lastBody(), u"{}");

    fake->injectNext(QStringLiteral("customerAccount"), QStringLiteral("companyUsage"),
                     {.status = 200, .body = dumpJson(Json{{"configured", true}, {"limitMicroKrw", "1"}})});
    // "configured" alone does not make a usable reply: with just a limit beside it the answer is
    // none and not a failure.
    EXPECT_EQ(runTask(service->companyUsage()), std::nullopt);
    // The text "true" is not the boolean true, so this reply counts as not configured.
    fake->injectNext(QStringLiteral("customerAccount"), QStringLiteral("usageReport"),
                     {.status = 200, .body = dumpJson(Json{{"configured", "true"}})});
    EXPECT_EQ(runTask(service->companyUsageReport()), std::nullopt);
    // With a real true the members are read, and a period start that is no time now fails the
    // call.
    fake->injectNext(QStringLiteral("customerAccount"), QStringLiteral("usageReport"),
                     {.status = 200, .body = dumpJson(Json{{"configured", true}, {"periodStart", "nie"}})});
    EXPECT_EQ(expectFailure<FormatError>(service->companyUsageReport()).message(), u"INVALID_USAGE_PERIOD");
}

} // namespace
} // namespace varnel::customer_app::testing
