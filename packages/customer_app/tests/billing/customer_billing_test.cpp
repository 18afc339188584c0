// The billing page: the credit panel's lines and buttons as tables over status maps, its actions
// against the local stand-in (one at a time, refresh and consent, the card page, late results), the
// usage grid, and the page on screen with the confirmation dialog.

#include "customer_app/billing/customer_credit_settings.h"

#include "customer_app/tests/controller/customer_controller_test_support.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"

#include <QQmlContext>

namespace varnel::customer_app::testing {
namespace {

using namespace std::chrono_literals;
using vexa_kit::KitScene;

// Every value is text, numbers and flags included, as the panel reads them. A key that is left out
// differs from one with an empty value, and a key given twice keeps the last value.
CustomerCreditStatus statusOf(std::initializer_list<std::pair<const char*, const char*>> entries)
{
    CustomerCreditStatus status;
    for (const auto& [key, value] : entries)
        status.insert(QString::fromUtf8(key), QString::fromUtf8(value));
    return status;
}

// The development seed's customer: a card, a published offer, recharge off and available.
CustomerCreditStatus fullStatus()
{
    // Most cases start from this map and change or remove one key, so a changed value here shifts
    // the expected texts in many tests.
    return statusOf({{"balance", "35"}, {"hasCard", "true"}, {"cardAvailable", "true"}, {"cardLabel", "테스트 카드 •••• 4242"},
                     {"autoEnabled", "false"}, {"id", "offer-10000"}, {"amount", "10000"}, {"credits", "100"}, {"threshold", "20"},
                     {"monthlyLimit", "50000"}, {"monthlySpent", "10000"}, {"billingBasis", "metered"}, {"executionCredits", "12"},
                     {"policyVersion", "2026-12"}, {"rechargeAvailable", "true"}, {"failureCode", ""}});
}

// Values stay strings in the JSON too; "35" and "true" are not turned into a number or a boolean.
Json toJson(const CustomerCreditStatus& status)
{
    Json json = Json::object();
    for (auto it = status.cbegin(); it != status.cend(); ++it)
        json[toStd(it.key())] = toStd(it.value());
    return json;
}

// Keeps the order of the buttons, so comparisons check the order as well. If the list of enabled
// buttons equals the full list, no button is off.
QStringList labels(const CustomerCreditLines& lines, bool enabledOnly = false)
{
    QStringList shown;
    for (const CustomerCreditButton& button : lines.buttons)
        if (!enabledOnly || button.enabled)
            shown << button.label;
    return shown;
}

// Passed in by the tests and expected back inside the refund sentence.
const QString support = QStringLiteral("support@web.example.test");

TEST(CustomerCreditLines, TheSeedsStatusShowsEveryLineTheButtonsAndTheConsent)
{
    // The last argument is the busy flag; the final check of this test passes true to see every
    // button turned off.
    const CustomerCreditLines lines = customerCreditLines(fullStatus(), support, false);
    EXPECT_EQ(lines.balance, QStringLiteral("잔액 35 크레딧 · 테스트 카드 •••• 4242"));
    EXPECT_EQ(lines.recharge, QStringLiteral("자동 충전 꺼짐"));
    // Optional lines are absent, not empty, when they do not apply, so a plain truth test is
    // enough.
    EXPECT_FALSE(lines.noOffer);
    // The first line takes amount, credits and threshold (10000, 100, 20), the second the monthly
    // limit and what was spent of it (50000, 10000).
    EXPECT_EQ(lines.offer, (QStringList{QStringLiteral("10000원 → 100크레딧 · 잔액 20크레딧 미만 시 충전"),
                                        QStringLiteral("월 충전 한도 50000원 · 이번 달 승인 및 확인 중 10000원")}));
    // With metered billing the 12 execution credits are worded as an upper limit that is reserved
    // and settled later. Flat billing is worded as a fixed price, as the next test shows.
    EXPECT_EQ(lines.perRun, QStringLiteral("추가 실행당 최대 12크레딧 예약 · 실제 사용량 정산"));
    EXPECT_EQ(lines.validity, QStringLiteral("산 크레딧은 구매일부터 1년 동안 써요. 쓰지 않은 금액의 환불은 support@web.example.test로 "
                                             "메일을 보내 요청해 주세요."));
    // The seed sends an empty failure code when nothing needs attention.
    EXPECT_FALSE(lines.warning);
    EXPECT_EQ(labels(lines), (QStringList{QStringLiteral("충전 카드 변경"), QStringLiteral("충전 카드 해제"), QStringLiteral("상태 새로고침")}));
    EXPECT_EQ(labels(lines, true), labels(lines));
    // The consent appears because there is a card and an offer while recharge is still off.
    EXPECT_TRUE(lines.consentShown);
    EXPECT_EQ(lines.consentText, QStringLiteral("잔액 20크레딧 미만일 때 10000원으로 100크레딧 충전, 월 한도 50000원과 1년 사용기간·환불 조건에 "
                                                "동의해요. 잔액이 부족하면 첫 충전이 바로 진행될 수 있어요."));
    EXPECT_TRUE(labels(customerCreditLines(fullStatus(), support, true), true).isEmpty()) << "busy disables every button";
}

TEST(CustomerCreditLines, TheFlagsDecideLinesButtonsAndConsent)
{
    // Each row gives a status and what must follow from it; the flags say whether a line is there,
    // not what it reads. A button can be listed and still be off: with cardAvailable false an
    // existing card keeps its change button, but that button is missing from the enabled list.
    // Without a card there is no consent, even when offer and policy are present.
    const struct Case {
        const char* name;
        CustomerCreditStatus status;
        QString balance;
        bool rechargeLine;
        bool noOffer;
        QStringList offer;
        bool perRun;
        QStringList buttons;
        QStringList enabled;
        bool consent;
        bool warning;
    } cases[] = {
        {"no offer published",
         [] { auto s = fullStatus(); s.remove(QStringLiteral("id")); return s; }(),
         QStringLiteral("잔액 35 크레딧 · 테스트 카드 •••• 4242"), true, true, {}, false,
         {QStringLiteral("충전 카드 변경"), QStringLiteral("충전 카드 해제"), QStringLiteral("상태 새로고침")},
         {QStringLiteral("충전 카드 변경"), QStringLiteral("충전 카드 해제"), QStringLiteral("상태 새로고침")}, false, false},
        {"no card section, with an offer",
         statusOf({{"balance", "5"}, {"hasCard", "false"}, {"autoEnabled", "no"}, {"cardAvailable", "false"}, {"id", "o"}, {"amount", "10000"},
                   {"credits", "100"}, {"billingBasis", "flat"}, {"executionCredits", "3"}, {"rechargeAvailable", "true"}}),
         QStringLiteral("잔액 5 크레딧"), false, false, {QStringLiteral("10000원 → 100크레딧")}, true, {QStringLiteral("상태 새로고침")},
         {QStringLiteral("상태 새로고침")}, false, false},
        {"a card that cannot be changed now",
         [] { auto s = fullStatus(); s[QStringLiteral("cardAvailable")] = QStringLiteral("false"); return s; }(),
         QStringLiteral("잔액 35 크레딧 · 테스트 카드 •••• 4242"), true, false, {}, true,
         {QStringLiteral("충전 카드 변경"), QStringLiteral("충전 카드 해제"), QStringLiteral("상태 새로고침")},
         {QStringLiteral("충전 카드 해제"), QStringLiteral("상태 새로고침")}, true, false},
        {"recharge on hides the consent",
         [] { auto s = fullStatus(); s[QStringLiteral("autoEnabled")] = QStringLiteral("true"); s[QStringLiteral("failureCode")] = QStringLiteral("limit"); return s; }(),
         QStringLiteral("잔액 35 크레딧 · 테스트 카드 •••• 4242"), true, false, {}, true,
         {QStringLiteral("충전 카드 변경"), QStringLiteral("충전 카드 해제"), QStringLiteral("자동 충전 중단"), QStringLiteral("상태 새로고침")},
         {QStringLiteral("충전 카드 변경"), QStringLiteral("충전 카드 해제"), QStringLiteral("자동 충전 중단"), QStringLiteral("상태 새로고침")},
         false, true},
        {"registration offered without a card",
         statusOf({{"balance", "0"}, {"cardAvailable", "true"}, {"id", "o"}, {"rechargeAvailable", "true"}, {"policyVersion", "p"}}),
         QStringLiteral("잔액 0 크레딧 · 등록된 충전 카드 없음"), true, false, {}, true,
         {QStringLiteral("충전용 카드 등록"), QStringLiteral("상태 새로고침")}, {QStringLiteral("충전용 카드 등록"), QStringLiteral("상태 새로고침")},
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CustomerCreditLines lines = customerCreditLines(c.status, support, false);
        EXPECT_EQ(lines.balance, c.balance);
        EXPECT_EQ(lines.recharge.has_value(), c.rechargeLine);
        EXPECT_EQ(lines.noOffer.has_value(), c.noOffer);
        // An empty expected offer is compared only in the row that expects the no-offer line.
        // Elsewhere it means the row does not check the offer: the row with the unchangeable card
        // still has the full status's offer lines.
        if (!c.offer.isEmpty() || c.noOffer)
            EXPECT_EQ(lines.offer, c.offer);
        EXPECT_EQ(lines.perRun.has_value(), c.perRun);
        EXPECT_EQ(labels(lines), c.buttons);
        EXPECT_EQ(labels(lines, true), c.enabled);
        EXPECT_EQ(lines.consentShown, c.consent);
        EXPECT_EQ(lines.warning, c.warning);
    }
    // The wording is checked for the first two rows by index, so those rows must stay in front.
    const CustomerCreditLines noOffer = customerCreditLines(cases[0].status, support, false);
    EXPECT_EQ(noOffer.noOffer, QStringLiteral("크레딧 상품과 추가 실행 단가는 준비 중이에요. 상품 공개 전에는 청구하지 않아요."));
    EXPECT_EQ(customerCreditLines(cases[1].status, support, false).perRun, QStringLiteral("추가 AI 실행당 3크레딧"));
}

TEST(CustomerBillingGridTest, FourColumnsFromSixHundredPixels)
{
    // 600 is the first width with four columns, and a width that is not known counts as wide.
    EXPECT_EQ(CustomerBillingGrid::columnsFor(599), 2);
    EXPECT_EQ(CustomerBillingGrid::columnsFor(600), 4);
    EXPECT_EQ(CustomerBillingGrid::columnsFor(std::nullopt), 4);
    // The gaps between tiles are taken off first: three of 24 leave (600 - 72) / 4 = 132, and one
    // of 24 leaves (599 - 24) / 2 = 287.5.
    EXPECT_DOUBLE_EQ(CustomerBillingGrid::tileWidthFor(600, 4), (600.0 - 72) / 4);
    EXPECT_DOUBLE_EQ(CustomerBillingGrid::tileWidthFor(599, 2), (599.0 - 24) / 2);
    const QVariantList measures = CustomerBillingGrid::measures();
    ASSERT_EQ(measures.size(), 4);
    QStringList names;
    // All four tiles carry the same placeholder value; only their labels differ, and the order of
    // the labels is the order on the page.
    for (const QVariant& measure : measures) {
        names << measure.toMap().value(QStringLiteral("label")).toString();
        EXPECT_EQ(measure.toMap().value(QStringLiteral("value")).toString(), QStringLiteral("집계 준비 중"));
    }
    EXPECT_EQ(names, (QStringList{QStringLiteral("AI 수정"), QStringLiteral("방문자"), QStringLiteral("저장 공간"), QStringLiteral("문자 발송")}));
}

// Runs the panel's model against the fake service without a screen. Opened addresses and asked
// questions are recorded, and the answer to a question is chosen by the test.
class CustomerCreditSettingsTest : public CustomerControllerFixture {
protected:
    void SetUp() override
    {
        // Set before the base SetUp runs, so that whatever it builds already finds this opener. It
        // reports success and opens nothing.
        urlOpener = [this](QUrl url) -> QCoro::Task<bool> {
            opened.append(url);
            co_return true;
        };
        CustomerControllerFixture::SetUp();
        // The account is stored before signing in, so the fake has a full status from the first
        // request on.
        putStatus(fullStatus());
        signIn(*service);
    }

    void putStatus(const CustomerCreditStatus& status)
    {
        // Replaces the whole account, not single keys of its status. A test that needs another
        // status calls this before panel(), which loads it.
        fake->putAccount(Json{{"email", "admin@example.test"}, {"plan", "admin"}, {"creditStatus", toJson(status)}});
    }

    // Setting the service starts the first status load, so the confirmer is put in place before
    // it, and settle then lets the load finish. A fresh panel has therefore made one creditStatus
    // call, which the counts in the tests include.
    std::unique_ptr<CustomerCreditSettingsModel> panel()
    {
        auto model = std::make_unique<CustomerCreditSettingsModel>();
        model->setConfirmer([this](QString message, QString label) -> QCoro::Task<bool> {
            // Message and button label are joined by a bar so that one string comparison covers
            // both.
            questions << message + u'|' + label;
            co_return answer;
        });
        model->setService(service.get());
        settle();
        return model;
    }

    int calls(const char* method) const { return fake->countRequests(QStringLiteral("customerBilling"), QString::fromLatin1(method)); }
    QString lastBody(const char* method) const
    {
        // Searches from the newest request back, so the latest body wins when a method was called
        // more than once. Without any call the result is empty.
        for (qsizetype i = fake->requests().size() - 1; i >= 0; --i)
            if (fake->requests()[i].path == QStringLiteral("/customerBilling/") + QString::fromLatin1(method))
                return QString::fromUtf8(fake->requests()[i].body);
        return {};
    }

    QList<QUrl> opened;
    QStringList questions;
    // Questions are refused unless a test sets this, so nothing is confirmed by accident.
    bool answer = false;
};

TEST_F(CustomerCreditSettingsTest, ConsentIsNeededToTurnRechargeOnAndEverySuccessClearsIt)
{
    auto model = panel();
    ASSERT_EQ(model->phase(), QStringLiteral("status"));
    EXPECT_EQ(calls("creditStatus"), 1);
    EXPECT_TRUE(model->consentShown());
    EXPECT_FALSE(model->turnOnEnabled());
    // Called directly although the button is off: the model itself must refuse without consent,
    // not just the button.
    model->turnOn();
    settle();
    EXPECT_EQ(calls("configureAutoRecharge"), 0);

    model->setConsent(true);
    EXPECT_TRUE(model->turnOnEnabled());
    model->turnOn();
    settle();
    // The request names the offer and the policy version from the loaded status, so the server
    // learns exactly which terms were agreed to.
    EXPECT_EQ(lastBody("configureAutoRecharge"), u"{\"enabled\":true,\"offerId\":\"offer-10000\",\"policyVersion\":\"2026-12\"}");
    EXPECT_FALSE(model->consent());
    EXPECT_FALSE(model->busy());
    // One call from opening the panel and one from the refresh after the success; the new recharge
    // line comes from that second answer.
    EXPECT_EQ(calls("creditStatus"), 2);
    EXPECT_EQ(model->rechargeLine().toString(), QStringLiteral("자동 충전 켜짐"));
    EXPECT_FALSE(model->consentShown()) << "recharge on hides the consent";
    EXPECT_FALSE(model->noticeText());
}

TEST_F(CustomerCreditSettingsTest, StoppingWithoutOfferOrPolicySendsEmptyTexts)
{
    // No offer id and no policy version here: a customer must be able to stop recharging even when
    // no offer is published.
    putStatus(statusOf({{"balance", "1"}, {"hasCard", "true"}, {"autoEnabled", "true"}}));
    auto model = panel();
    model->press(QStringLiteral("stop"));
    settle();
    // The missing values are sent as empty texts; the fields are not left out of the request.
    EXPECT_EQ(lastBody("configureAutoRecharge"), u"{\"enabled\":false,\"offerId\":\"\",\"policyVersion\":\"\"}");
    EXPECT_EQ(model->rechargeLine().toString(), QStringLiteral("자동 충전 꺼짐"));
}

TEST_F(CustomerCreditSettingsTest, RemovalAsksFirstAndGoingBackSendsNothing)
{
    auto model = panel();
    model->press(QStringLiteral("remove"));
    settle();
    EXPECT_EQ(questions, (QStringList{QStringLiteral("자동 충전을 중단하고 충전용 카드를 해제할까요? 남은 크레딧은 그대로 남아요.|카드 해제")}));
    // Refusing counts as neither a success nor a failure, so there is no request, no notice and no
    // refresh.
    EXPECT_EQ(calls("removeCreditCard"), 0);
    EXPECT_FALSE(model->noticeText());
    EXPECT_EQ(calls("creditStatus"), 1);

    answer = true;
    model->press(QStringLiteral("remove"));
    settle();
    EXPECT_EQ(calls("removeCreditCard"), 1);
    // Only the card is gone after the removal; the 35 credits stay.
    EXPECT_EQ(model->balanceLine(), QStringLiteral("잔액 35 크레딧 · 등록된 충전 카드 없음"));
}

TEST_F(CustomerCreditSettingsTest, TheCardPageOpensOnceAndARefusedAddressNever)
{
    auto model = panel();
    model->press(QStringLiteral("card"));
    settle();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].path(), u"/customer/credit-card");
    // The card is registered in the browser, out of the panel's sight, so the notice asks the
    // customer to refresh afterwards.
    EXPECT_EQ(model->noticeText(), QStringLiteral("브라우저에서 카드 등록을 마친 뒤 상태를 새로고침해 주세요."));
    EXPECT_EQ(calls("creditStatus"), 2) << "the status is reloaded at once";
    model->press(QStringLiteral("refresh"));
    settle();
    // A plain refresh must not wipe this hint, because the customer may still be busy in the
    // browser.
    EXPECT_EQ(model->noticeText(), QStringLiteral("브라우저에서 카드 등록을 마친 뒤 상태를 새로고침해 주세요.")) << "kept until the next action";

    // The request itself succeeds here; it is the address in the reply that the panel refuses. The
    // outcome is the same failure notice as for a failed call, and the opener is not reached.
    fake->injectNext(QStringLiteral("customerBilling"), QStringLiteral("beginCreditCard"),
                     {.status = 200,
                      .body = dumpJson(Json{{"url", toStd(fake->webOrigin().toString() + QStringLiteral("customer/credit-card?token=")
                                                           + QString(42, u'a'))}})});
    model->press(QStringLiteral("card"));
    settle();
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(model->noticeText(), QStringLiteral("상태를 확인하지 못했어요. 승인 확인 중인 결제가 있다면 먼저 결과를 확인해 주세요."));
    // Three calls in all: the first load, the reload after the card page opened, and the pressed
    // refresh.
    EXPECT_EQ(calls("creditStatus"), 3) << "a failure starts no refresh";
}

TEST_F(CustomerCreditSettingsTest, AFailedStatusOffersARetryAndTheOldOutcomeStaysWhileItRuns)
{
    // Must come before panel(), which loads the status at once and would otherwise use up the
    // normal answer.
    fake->injectNext(QStringLiteral("customerBilling"), QStringLiteral("creditStatus"), {.status = 500});
    auto model = panel();
    EXPECT_EQ(model->phase(), QStringLiteral("failed"));
    fake->injectNext(QStringLiteral("customerBilling"), QStringLiteral("creditStatus"), {.delay = 2s});
    model->refresh();
    settle(1);
    // The retry is still waiting for its delayed answer. The panel keeps showing the failure
    // instead of going back to a loading state.
    EXPECT_EQ(model->phase(), QStringLiteral("failed"));
    // Stops as soon as the phase changes; the limit of five steps turns a retry that never ends
    // into a failed check rather than a hang.
    for (int i = 0; i < 5 && model->phase() == u"failed"; ++i)
        tick(1s);
    EXPECT_EQ(model->phase(), QStringLiteral("status"));
    EXPECT_EQ(model->balanceLine(), QStringLiteral("잔액 35 크레딧 · 테스트 카드 •••• 4242"));
}

TEST_F(CustomerCreditSettingsTest, TurningOnWithoutAPolicyVersionSendsNothing)
{
    auto status = fullStatus();
    status.remove(QStringLiteral("policyVersion"));
    putStatus(status);
    auto model = panel();
    // Consent is given, so the missing policy version is the only thing that holds the request
    // back.
    model->setConsent(true);
    model->turnOn();
    settle();
    EXPECT_EQ(calls("configureAutoRecharge"), 0);
    EXPECT_EQ(model->noticeText(), QStringLiteral("상태를 확인하지 못했어요. 승인 확인 중인 결제가 있다면 먼저 결과를 확인해 주세요."));
    // Consent is cleared by the refresh after a success. This action failed before sending, so the
    // customer does not have to tick the box again.
    EXPECT_TRUE(model->consent()) << "no refresh after a failure";
}

TEST_F(CustomerCreditSettingsTest, OneActionAtATimeAndAResultAfterThePanelWentIsDropped)
{
    auto model = panel();
    // The delay keeps the request open long enough to try other actions while the panel is busy.
    fake->injectNext(QStringLiteral("customerBilling"), QStringLiteral("configureAutoRecharge"), {.delay = 2s});
    model->setConsent(true);
    model->turnOn();
    settle(1);
    EXPECT_TRUE(model->busy());
    EXPECT_FALSE(model->turnOnEnabled());
    model->setConsent(false);
    EXPECT_TRUE(model->consent()) << "the box cannot change while busy";
    // Both presses are dropped, not queued: no question is asked and no further status is loaded,
    // neither now nor after the running action ends.
    model->press(QStringLiteral("refresh"));
    model->press(QStringLiteral("remove"));
    settle(1);
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(calls("creditStatus"), 1);

    // The panel goes away while its request is still open. The four seconds below outlast the
    // delay of two, so the answer arrives with no panel to take it.
    model.reset();
    for (int i = 0; i < 4; ++i)
        tick(1s);
    EXPECT_EQ(calls("configureAutoRecharge"), 1);
    // A success would normally load the status a second time. The count staying at 1 shows that
    // the late result was dropped.
    EXPECT_EQ(calls("creditStatus"), 1);
}

// The page on screen: the panel over the controller's client, the grid, and the real dialog.
class CustomerBillingPageTest : public CustomerCreditSettingsTest {
protected:
    std::unique_ptr<KitScene> page(int width)
    {
        // The controller property starts out null and is set once the scene has loaded, so the
        // page must cope with having no controller at first.
        auto scene = std::make_unique<KitScene>(
            QStringLiteral("Item { objectName: \"host\"; anchors.fill: parent; property QtObject controller\n"
                           "  CustomerBilling { anchors.fill: parent; controller: parent.controller } }"),
            QStringList{QStringLiteral("varnel.ui"), QStringLiteral("varnel.customer_app")}, QSize(width, 900),
            QStringLiteral("VarnelTheme.dark"));
        // An expectation and not an assertion, because a function that returns a value cannot use
        // the fatal kind. Each test asserts ok() again before going on.
        EXPECT_TRUE(scene->ok()) << scene->errors();
        if (scene->ok()) {
            scene->item(QStringLiteral("host"))->setProperty("controller", QVariant::fromValue<QObject*>(controller.get()));
            // The status has to arrive before the scene is settled; only then can the panel lay
            // out its lines and buttons.
            settle();
            settleScene(*scene);
        }
        return scene;
    }

    static void settleScene(KitScene& scene)
    {
        // Four short steps and a grab let items appear and take their places. The longer step and
        // second grab give anything started by that first frame time to finish.
        for (int i = 0; i < 4; ++i)
            scene.step(100ms);
        scene.grab();
        scene.step(250ms);
        scene.grab();
    }

    static CustomerCreditSettingsModel* modelOf(KitScene& scene)
    {
        // Gives the model the page made for itself, so a test can drive or question the same panel
        // that is on screen.
        return scene.item(QStringLiteral("customer.billing.credits"))->property("model").value<CustomerCreditSettingsModel*>();
    }

    static void press(KitScene& scene, const char* key)
    {
        QQuickItem* button = scene.item(QLatin1String(key));
        ASSERT_NE(button, nullptr) << key;
        // Raises the button's signal by name instead of clicking, so a button outside the visible
        // area works too. It also skips the enabled state a real click would meet. A missing
        // button ends only this helper, not the test that called it.
        QMetaObject::invokeMethod(button, "pressed");
    }

    // As a member it outlives every scene, since those are local to the test bodies.
    vexa_kit::ManualAnimationDriver animations;
};

TEST_F(CustomerBillingPageTest, TheGridHasTwoRowsOfTwoBelowSixHundredAndOneRowOfFourFrom)
{
    // The panel's inner width is the page less its insets (24 each side) and the panel's padding (24).
    const struct {
        // The pages are 695 and 696 wide, which leaves 599 and 600 for the grid, one pixel on
        // either side of the change.
        int pageWidth;
        int columns;
    } cases[] = {{599 + 96, 2}, {600 + 96, 4}};
    for (const auto& c : cases) {
        auto scene = page(c.pageWidth);
        ASSERT_TRUE(scene->ok());
        QQuickItem* first = scene->item(QStringLiteral("customer.billing.measure.0"));
        QQuickItem* second = scene->item(QStringLiteral("customer.billing.measure.1"));
        QQuickItem* third = scene->item(QStringLiteral("customer.billing.measure.2"));
        ASSERT_TRUE(first && second && third);
        const double available = c.columns == 4 ? 600 : 599;
        // The tiles on screen must agree with the helper's own arithmetic: 287.5 for two columns
        // and 132 for four.
        EXPECT_DOUBLE_EQ(first->width(), CustomerBillingGrid::tileWidthFor(available, c.columns)) << c.pageWidth;
        EXPECT_DOUBLE_EQ(second->x(), first->width() + 24);
        if (c.columns == 2) {
            // The third tile shows where the row breaks: it starts a second row 20 below the first
            // with two columns and stays on the top row with four.
            EXPECT_EQ(third->x(), 0);
            EXPECT_DOUBLE_EQ(third->y(), first->height() + 20);
        } else {
            EXPECT_EQ(third->y(), 0);
        }
        // Warnings collected while loading and laying out the page fail the test even when every
        // measure is right.
        EXPECT_TRUE(scene->takeWarnings().isEmpty()) << scene->takeWarnings().join(u'\n').toStdString();
    }
}

TEST_F(CustomerBillingPageTest, ScreenshotsWithTheFullStatusAtTwoWidths)
{
    // Less the 96 of insets and padding, 1100 leaves room for four columns and 560 only for two,
    // so the pictures show both forms of the grid.
    for (int width : {1100, 560}) {
        auto scene = page(width);
        ASSERT_TRUE(scene->ok());
        EXPECT_TRUE(scene->item(QStringLiteral("customer.credits.consentBlock"))->isVisible());
        // Lines the status does not call for take no room.
        for (const char* hidden : {"customer.credits.noOffer", "customer.credits.notice", "customer.credits.warning", "customer.credits.waiting"})
            EXPECT_FALSE(scene->item(QLatin1String(hidden))->isVisible()) << hidden;
        EXPECT_EQ(scene->item(QStringLiteral("customer.credits.balance"))->property("text").toString(),
                  QStringLiteral("잔액 35 크레딧 · 테스트 카드 •••• 4242"));
        // The domain is read from the service, so the text must follow the configured one and not
        // a fixed name.
        EXPECT_TRUE(scene->item(QStringLiteral("customer.credits.explanation"))->property("text").toString().contains(service->webDomain()));
        scene->saveScreenshots(QStringLiteral("customer-billing-%1").arg(width), animations);
        EXPECT_TRUE(scene->takeWarnings().isEmpty());
    }
}

TEST_F(CustomerBillingPageTest, TheRemovalDialogGoesBackOrIsDismissedWithoutSending)
{
    auto scene = page(1100);
    ASSERT_TRUE(scene->ok());
    CustomerCreditSettingsModel* model = modelOf(*scene);
    ASSERT_NE(model, nullptr);
    // The real confirmation, not the fixture's.
    model->setConfirmer([view = model->view()](QString message, QString label) {
        return confirmCustomerAction(view, std::move(message), std::move(label));
    });

    // The three rounds share one scene: going back, Escape, then the real confirmation. Each one
    // also proves that the round before left the panel ready for a new question.
    press(*scene, "customer.credits.remove");
    settleScene(*scene);
    ASSERT_NE(scene->item(QStringLiteral("customer.confirm.dialog")), nullptr);
    ASSERT_NE(scene->item(QStringLiteral("customer.confirm.message")), nullptr) << scene->takeWarnings().join(u'\n').toStdString();
    EXPECT_EQ(scene->item(QStringLiteral("customer.confirm.message"))->property("text").toString(),
              QStringLiteral("자동 충전을 중단하고 충전용 카드를 해제할까요? 남은 크레딧은 그대로 남아요."));
    scene->saveScreenshots(QStringLiteral("customer-billing-remove-card"), animations);
    press(*scene, "customer.confirm.back");
    // The scene is settled first so the dialog can close, then settle lets the waiting removal go
    // on with the answer. Checking sooner could miss a request that is about to be sent.
    settleScene(*scene);
    settle();
    // The dialog must be gone from the scene, not just hidden, so that the next round finds a new
    // one.
    EXPECT_EQ(scene->item(QStringLiteral("customer.confirm.dialog")), nullptr);

    press(*scene, "customer.credits.remove");
    settleScene(*scene);
    ASSERT_NE(scene->item(QStringLiteral("customer.confirm.dialog")), nullptr);
    // Leaving with Escape has to count as a refusal; otherwise the removal would stay unfinished
    // and the panel busy.
    scene->key(Qt::Key_Escape);
    settleScene(*scene);
    settle();
    EXPECT_EQ(scene->item(QStringLiteral("customer.confirm.dialog")), nullptr);
    // Covers both rounds so far: neither way out sends a request or leaves a notice.
    EXPECT_EQ(calls("removeCreditCard"), 0);
    EXPECT_FALSE(model->noticeText());

    press(*scene, "customer.credits.remove");
    settleScene(*scene);
    press(*scene, "customer.confirm.action");
    settleScene(*scene);
    settle();
    // Exactly one request after three questions, so the two refused ones were not kept and sent
    // later.
    EXPECT_EQ(calls("removeCreditCard"), 1);
}

} // namespace
} // namespace varnel::customer_app::testing
