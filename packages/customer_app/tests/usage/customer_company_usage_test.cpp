// The company usage card and page against the local stand-in on fake time: offline, the refresh
// triggers, failures, a change of the offline flag and the CSV export; the figures as tables.

#include "customer_app/usage/customer_company_usage.h"
#include "customer_app/usage/customer_usage_figures.h"

#include "base/completer.h"
#include "customer_app/tests/data/customer_server_service_test_support.h"
#include "vexa_kit/testing/kit_scene.h"

#include <QFile>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlProperty>
#include <QTemporaryDir>

namespace varnel::customer_app::testing {
namespace {

using namespace std::chrono_literals;

// Dereferences the parse result without a check, so the text must be a valid ISO time.
Timestamp at(const char* text) { return *parseIso(QString::fromLatin1(text)); }

// A report of November in Korean time: days 1 and 3 reported, one actor and a quoted one.
Json reportFixture()
{
    // The period runs from 15:00 UTC to 15:00 UTC, which is midnight to midnight at UTC+9: 1
    // November up to, but not including, 1 December. Amounts are strings while counts are numbers.
    // Spending of 1,250,000 against 500,000,000 is 0.25 percent, which truncates to 0.
    return Json{{"configured", true}, {"periodStart", "2026-10-31T15:00:00Z"}, {"periodEnd", "2026-11-30T15:00:00Z"},
                {"asOf", "2026-11-03T05:00:00Z"}, {"scope", "company"}, {"coverage", "customer_workspace"},
                {"requests", 12},
                {"days", Json::array({Json{{"day", "2026-11-01"}, {"requests", 5}, {"warnings", 1}},
                                      Json{{"day", "2026-11-03"}, {"requests", 7}, {"warnings", 0}}})},
                {"actors", Json::array({Json{{"name", "관리자"}, {"models", {"gpt-5", "claude-sonnet-4"}}, {"requests", 8}},
                                        Json{{"name", "김 \"민지\""}, {"models", Json::array()}, {"requests", 1}}})},
                {"actorCount", 3}, {"pendingRequests", 2}, {"limitMicroKrw", "500000000"}, {"previousRequests", 10},
                {"spentMicroKrw", "1250000"}, {"reservedMicroKrw", "0"}, {"pricingCurrent", nullptr},
                {"deployments", nullptr}, {"productionDeployments", 1}, {"stagingDeployments", 3}, {"previewLinks", nullptr}};
}

// Unlike the report, this answer carries its flags as strings too, so `pricing` takes "true" or
// "false" as text.
Json budget(const char* limit, const char* spent, const char* reserved, const char* pricing = "true")
{
    return Json{{"configured", "true"}, {"limitMicroKrw", limit}, {"spentMicroKrw", spent}, {"reservedMicroKrw", reserved},
                {"periodEnd", "2026-11-30T15:00:00Z"}, {"pricingCurrent", pricing}};
}

TEST(CustomerUsageFigures, SharesAreTruncatedIntegersAndNeedALimit)
{
    // Percent is (spent + reserved) * 100 / limit in integers. The second row gives 186.7 billion
    // * 100 / 500 billion = 37.34, hence 37; the third gives 130, so the result is not capped at
    // 100. In the largest row the product is 8 * 10^18, just below the qint64 maximum of about
    // 9.22 * 10^18. A missing limit and a limit of 0 both give no percent, which also rules out a
    // division by zero.
    const struct {
        qint64 spent, reserved;
        std::optional<qint64> limit;
        std::optional<qint64> percent;
    } cases[] = {{1'250'000, 0, 500'000'000, 0},
                 {182'500'000'000, 4'200'000'000, 500'000'000'000, 37},
                 {900'000, 400'000, 1'000'000, 130},
                 // The largest amounts the report's rules admit still fit once multiplied by 100.
                 {40'000'000'000'000'000, 40'000'000'000'000'000, 80'000'000'000'000'000, 100},
                 {5, 0, std::nullopt, std::nullopt},
                 {5, 0, 0, std::nullopt}};
    for (const auto& c : cases) {
        EXPECT_EQ(customerUsagePercent(c.spent, c.reserved, c.limit), c.percent) << c.spent << "+" << c.reserved;
        // Ratio and percent must agree on when there is no answer, since a view may use one for
        // the bar and the other for the text.
        EXPECT_EQ(customerUsageRatio(c.spent, c.reserved, c.limit).has_value(), c.percent.has_value());
    }
    EXPECT_DOUBLE_EQ(*customerUsageRatio(900'000, 400'000, 1'000'000), 1.3);
}

TEST(CustomerUsageFigures, TheCardCaptionPrefersTheMessageThenTheBudget)
{
    const std::optional<CustomerCompanyUsage> current = CustomerCompanyUsage::fromJson(budget("100", "1", "0"));
    const std::optional<CustomerCompanyUsage> stale = CustomerCompanyUsage::fromJson(budget("100", "1", "0", "false"));
    // With neither a usage nor a message the caption says that usage is still being checked.
    EXPECT_EQ(customerUsageCardCaption(std::nullopt, std::nullopt), QStringLiteral("사용량 확인 중"));
    EXPECT_EQ(customerUsageCardCaption(current, QStringLiteral("연결 후 확인할 수 있습니다")), QStringLiteral("연결 후 확인할 수 있습니다"));
    // The period ends at 15:00 UTC on 30 November: midnight of 1 December in Korea.
    EXPECT_EQ(customerUsageCardCaption(current, std::nullopt), QStringLiteral("회사 한도 기준 · 12월 1일 초기화"));
    // Outdated pricing takes the place of the reset date, although this budget has a limit and a
    // spending like the current one.
    EXPECT_EQ(customerUsageCardCaption(stale, std::nullopt), QStringLiteral("요금 정보 갱신이 필요합니다"));
}

TEST(CustomerUsageFigures, TheChartGetsTheLastFifteenDaysAndActorsJoinTheirModels)
{
    CustomerCompanyUsageReport report;
    // Requests equal the day number, so each entry can be recognised in the result, and only day
    // 31 has a warning. Midnight UTC is 09:00 in Korea, so the date is the same in both zones. The
    // last fifteen of 31 days are 17 to 31.
    for (int day = 1; day <= 31; ++day)
        report.days.append({at("2026-12-01T00:00:00Z") + std::chrono::days(day - 1), day, day == 31 ? 1 : 0});
    report.actors = {{QStringLiteral("관리자"), {QStringLiteral("gpt-5"), QStringLiteral("claude-sonnet-4")}, 8},
                     {QStringLiteral("봇"), {}, 2}};
    const QList<ui::VarnelUsageDay> days = customerUsageDays(report);
    ASSERT_EQ(days.size(), 15);
    EXPECT_EQ(days.first(), (ui::VarnelUsageDay{QStringLiteral("12월 17일"), 17, false}));
    EXPECT_EQ(days.last(), (ui::VarnelUsageDay{QStringLiteral("12월 31일"), 31, true}));
    // With fewer than fifteen days the list is passed on as it is, without padding.
    report.days = report.days.mid(0, 3);
    EXPECT_EQ(customerUsageDays(report).size(), 3);
    EXPECT_EQ(customerUsageActors(report),
              (QList<ui::VarnelUsageActor>{{QStringLiteral("관리자"), QStringLiteral("gpt-5 · claude-sonnet-4"), 8},
                                           {QStringLiteral("봇"), QString(), 2}}));
}

TEST(CustomerUsageFigures, TheFileIsNamedByTheKoreanMonthOfThePeriodStart)
{
    // Korea is nine hours ahead: 15:00 UTC on 28 February is already 1 March there, while one
    // second earlier is still February. The last case crosses the year as well as the month.
    const struct {
        const char* start;
        const char* name;
    } cases[] = {{"2027-02-28T15:00:00Z", "varnel-ai-usage-2027-03.csv"},
                 {"2027-02-28T14:59:59Z", "varnel-ai-usage-2027-02.csv"},
                 {"2026-12-31T15:00:00Z", "varnel-ai-usage-2027-01.csv"}};
    for (const auto& c : cases)
        EXPECT_EQ(customerUsageCsvName(at(c.start)), QString::fromLatin1(c.name)) << c.start;
}

// Puts the card and the page into one offscreen scene, each talking to the fake server through the
// same signed-in service. A test first calls putUsage, then showCard or showPage, and moves on
// with tick or settle before it looks at the result.
class CustomerCompanyUsageViews : public CustomerServiceFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scene.ok()) << scene.errors();
        service = makeService();
        signIn(*service);
    }

    void TearDown() override
    {
        // The base teardown runs before the members are destroyed, so the views go first: they
        // hold the service pointer and use the fixture's clock as their timer source.
        card.reset();
        page.reset();
        CustomerServiceFixture::TearDown();
    }

    template <class View>
    void show(std::unique_ptr<View>& view)
    {
        // Set before the view gets its parent, so its refresh rounds run on the fake clock from
        // the start.
        view->setTimerSource(&time);
        // The views are made in C++ and not by a QML component, so they have no QML context until
        // one is attached here.
        QQmlEngine::setContextForObject(view.get(), scene.engine().rootContext());
        view->setSize({1200, 720});
        view->setParentItem(scene.item(QStringLiteral("host")));
        settle();
    }

    void showCard(bool offline = false)
    {
        card = std::make_unique<CustomerCompanyUsageCard>(service.get(), offline);
        show(card);
    }

    void showPage(bool offline = false)
    {
        // The page gets a wrapper that looks up `save` at the moment of the call. A test can
        // therefore replace `save` after the page is shown, and every requested file name is
        // recorded either way.
        page = std::make_unique<CustomerCompanyUsagePage>(
            service.get(),
            [this](QString name, std::function<std::optional<QString>()> text) -> QCoro::Task<bool> {
                names.append(name);
                co_return co_await save(std::move(text));
            },
            offline);
        show(page);
    }

    int reportLoads() const { return fake->countRequests(QStringLiteral("customerAccount"), QStringLiteral("usageReport")); }
    int budgetLoads() const { return fake->countRequests(QStringLiteral("customerAccount"), QStringLiteral("companyUsage")); }

    // One account record feeds both views: companyUsage answers the card's request and usageReport
    // the page's.
    void putUsage(Json companyUsage, Json report)
    {
        fake->putAccount(Json{{"email", "admin@example.test"}, {"displayName", "관리자"}, {"plan", "admin"},
                              {"companyUsage", std::move(companyUsage)}, {"usageReport", std::move(report)}});
    }

    QString shown(const char* key) const { return scene.item(QString::fromLatin1(key))->property("text").toString(); }

    vexa_kit::KitScene scene{QStringLiteral("Item { objectName: \"host\"; width: 1200; height: 720 }"),
                             {QStringLiteral("varnel.ui"), QStringLiteral("varnel.customer_app")}, {1200, 720},
                             QStringLiteral("VarnelTheme.dark")};
    std::unique_ptr<CustomerServerService> service;
    std::unique_ptr<CustomerCompanyUsageCard> card;
    std::unique_ptr<CustomerCompanyUsagePage> page;
    QStringList names;
    // What the scripted save does: by default writes the produced text to `savedFile`.
    std::function<QCoro::Task<bool>(std::function<std::optional<QString>()>)> save =
        [this](std::function<std::optional<QString>()> text) -> QCoro::Task<bool> {
        // The text is produced only when the save runs. Without a text nothing is opened and the
        // save answers false; a file that cannot be opened throws instead, so the two outcomes
        // stay apart.
        const std::optional<QString> produced = text();
        if (!produced)
            co_return false;
        QFile file(savedFile);
        if (!file.open(QIODevice::WriteOnly))
            throw std::runtime_error("not writable");
        file.write(produced->toUtf8());
        co_return true;
    };
    QTemporaryDir folder;
    // Initialised from `folder`, so it must stay declared after it.
    QString savedFile = folder.filePath(QStringLiteral("usage.csv"));
};

TEST_F(CustomerCompanyUsageViews, OfflineSendsNoRequestAndSaysSo)
{
    // The server does have data, so an empty view here can only come from the offline flag.
    putUsage(budget("100", "1", "0"), reportFixture());
    showCard(true);
    showPage(true);
    EXPECT_EQ(budgetLoads(), 0);
    EXPECT_EQ(reportLoads(), 0);
    EXPECT_EQ(shown("customer.usage.empty.text"), QStringLiteral("연결 후 사용량을 확인할 수 있습니다"));
    EXPECT_FALSE(scene.item(QStringLiteral("customer.usage.retry"))->isVisible());
    EXPECT_EQ(shown("varnel.usage.card.caption"), QStringLiteral("연결 후 확인할 수 있습니다"));
    EXPECT_EQ(shown("varnel.usage.card.percent"), QStringLiteral("—"));
    // A whole refresh interval passes to show that the timer sends nothing either.
    tick(60s);
    EXPECT_EQ(budgetLoads() + reportLoads(), 0);
}

TEST_F(CustomerCompanyUsageViews, ABudgetAboveTheLimitFillsTheCardAndAReportWithoutLimitHasNoPercent)
{
    Json report = reportFixture();
    // Only the report loses its limit. The card's budget keeps one, and (900,000 + 400,000) * 100
    // / 1,000,000 gives its 130 percent.
    report.erase("limitMicroKrw");
    report["pricingCurrent"] = true;
    putUsage(budget("1000000", "900000", "400000"), report);
    showCard();
    showPage();
    EXPECT_EQ(card->percent(), QVariant(qint64(130)));
    // As high as its view: the sidebar's slot takes the card's own height.
    EXPECT_GT(card->height(), 40);
    EXPECT_EQ(card->height(), card->implicitHeight());
    EXPECT_EQ(shown("varnel.usage.card.percent"), QStringLiteral("130%"));
    QQuickItem* bar = scene.item(QStringLiteral("varnel.usage.card.bar"));
    // The first child is the filled part. At 130 percent it stops at the full width of the bar,
    // while the text above shows the real figure.
    EXPECT_DOUBLE_EQ(bar->childItems().value(0)->width(), bar->width());
    EXPECT_EQ(shown("varnel.usage.card.caption"), QStringLiteral("회사 한도 기준 · 12월 1일 초기화"));
    QQuickItem* cardView = scene.item(QStringLiteral("customer.companyUsage"));
    // Accessible is an attached type, so its name can only be resolved through the item's QML
    // context.
    EXPECT_EQ(QQmlProperty::read(cardView, QStringLiteral("Accessible.name"), qmlContext(cardView)).toString(),
              QStringLiteral("앱 생성과 편집의 회사 월 AI 예산. 정산액과 진행 중 예약액을 포함합니다."));

    ASSERT_TRUE(page->hasReport());
    // An invalid QVariant stands for no percentage, which differs from a valid 0.
    EXPECT_FALSE(page->usagePercent().isValid());
    EXPECT_EQ(page->usageCaption(), QStringLiteral("회사 한도 확인 필요"));
    EXPECT_FALSE(scene.item(QStringLiteral("varnel.usage.stat.0"))->property("hasValue").toBool());
    EXPECT_EQ(scene.item(QStringLiteral("varnel.usage.stat.0"))->property("caption").toString(), QStringLiteral("회사 한도 확인 필요"));
    // The second actor of the fixture has an empty model list, so its detail line is empty.
    EXPECT_EQ(shown("varnel.usage.actor.1.detail"), QString());
    EXPECT_EQ(shown("varnel.usage.actor.0.detail"), QStringLiteral("gpt-5 · claude-sonnet-4"));
    // The period's end is exclusive: it falls on midnight of 1 December in Korea and is shown as
    // 30 November.
    EXPECT_EQ(shown("varnel.usage.period"), QStringLiteral("11월 1일 ~ 11월 30일"));
    EXPECT_TRUE(scene.takeWarnings().isEmpty());
}

TEST_F(CustomerCompanyUsageViews, LoadsEverySixtySecondsAndWhenTheApplicationComesBack)
{
    putUsage(budget("100", "1", "0"), reportFixture());
    showCard();
    showPage();
    EXPECT_EQ(budgetLoads(), 1);
    EXPECT_EQ(reportLoads(), 1);
    // 59 seconds and then one more pin the interval from both sides: nothing early, one load each
    // at the full minute.
    tick(59s);
    EXPECT_EQ(reportLoads(), 1);
    tick(1s);
    EXPECT_EQ(budgetLoads(), 2);
    EXPECT_EQ(reportLoads(), 2);
    // The signal is emitted by hand, as nothing in the test really switches applications.
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    settle();
    EXPECT_EQ(budgetLoads(), 3);
    EXPECT_EQ(reportLoads(), 3);
    // Gone from the window: no more rounds.
    page->setParentItem(nullptr);
    tick(60s);
    EXPECT_EQ(reportLoads(), 3);
    // The card stays in the scene and counts one more round, which proves that the timer did fire
    // while the page kept still. Its four loads are the first one, two timer rounds and one
    // activation.
    EXPECT_EQ(budgetLoads(), 4);
}

TEST_F(CustomerCompanyUsageViews, AFailedLoadReplacesTheShownReportWithTheCentredFailure)
{
    putUsage(budget("100", "1", "0"), reportFixture());
    showPage();
    ASSERT_TRUE(page->hasReport());
    EXPECT_TRUE(scene.item(QStringLiteral("customer.usage.overview"))->isVisible());
    // The injected answer serves one request only, so the load further down succeeds again without
    // any cleanup.
    fake->injectNext(QStringLiteral("customerAccount"), QStringLiteral("usageReport"), {.status = 500, .body = "{}"});
    tick(60s);
    EXPECT_FALSE(page->hasReport());
    EXPECT_FALSE(scene.item(QStringLiteral("customer.usage.overview"))->isVisible());
    EXPECT_EQ(shown("customer.usage.empty.text"), QStringLiteral("사용량을 불러오지 못했습니다. 권한과 연결 상태를 확인해 주세요."));
    EXPECT_TRUE(scene.item(QStringLiteral("customer.usage.retry"))->isVisible());
    page->load();
    settle();
    EXPECT_TRUE(page->hasReport());
    EXPECT_FALSE(page->hasMessage());
}

TEST_F(CustomerCompanyUsageViews, AChangeOfTheOfflineFlagDropsTheReportAndReloads)
{
    putUsage(budget("100", "1", "0"), reportFixture());
    showPage();
    ASSERT_TRUE(page->hasReport());
    // The generation tells loads apart. It has to grow when the flag changes, so that a reply to
    // an older load can be recognised and dropped.
    const quint64 before = page->loadGeneration();
    page->setOffline(true);
    // Checked without settling first: the report has to go at once, not with the next reply.
    EXPECT_FALSE(page->hasReport());
    EXPECT_GT(page->loadGeneration(), before);
    EXPECT_EQ(page->messageText(), QStringLiteral("연결 후 사용량을 확인할 수 있습니다"));
    // Still the count of the first load, as going offline asks the server for nothing.
    EXPECT_EQ(reportLoads(), 1);
    page->setOffline(false);
    settle();
    EXPECT_EQ(reportLoads(), 2);
    EXPECT_TRUE(page->hasReport());

    // A reply that comes back after the flag changed falls on the floor.
    page->load();
    // No settle in between, so the load is still open when the flag changes.
    page->setOffline(true);
    settle();
    EXPECT_FALSE(page->hasReport());
}

TEST_F(CustomerCompanyUsageViews, ExportWritesTheReportsCsvAndACancelLeavesNoMessage)
{
    putUsage(budget("100", "1", "0"), reportFixture());
    showPage();
    ASSERT_TRUE(page->hasReport());
    QQuickItem* button = scene.item(QStringLiteral("varnel.usage.export"));
    page->exportCsv();
    settle();
    // The fixture's period starts on 31 October in UTC, which is already November in Korea.
    EXPECT_EQ(names, QStringList{QStringLiteral("varnel-ai-usage-2026-11.csv")});
    QFile saved(savedFile), expected(QStringLiteral(VARNEL_CUSTOMER_TEST_FILES "/usage_report.csv"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly) && expected.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    // The file opens with the UTF-8 byte order mark; the comparison below covers it again together
    // with every other byte.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(bytes, expected.readAll());
    EXPECT_EQ(shown("customer.usage.message"), QStringLiteral("CSV를 저장했습니다"));
    EXPECT_FALSE(page->exporting());
    EXPECT_EQ(button->property("label").toString(), QStringLiteral("CSV 내려받기"));

    // The earlier file is removed so that its absence below shows the cancelled save wrote none.
    QFile::remove(savedFile);
    save = [](std::function<std::optional<QString>()>) -> QCoro::Task<bool> { co_return false; };
    page->exportCsv();
    settle();
    EXPECT_FALSE(QFile::exists(savedFile));
    // The success message of the first export has to be gone too, not just left unreplaced.
    EXPECT_FALSE(page->hasMessage());
    EXPECT_FALSE(page->exporting());

    // The co_return is never reached, but it makes the lambda a coroutine. The exception then
    // travels through the task, as it would from a real save, and is not thrown by the call
    // itself.
    save = [](std::function<std::optional<QString>()>) -> QCoro::Task<bool> { throw std::runtime_error("disk full"); co_return true; };
    page->exportCsv();
    settle();
    EXPECT_EQ(page->messageText(), QStringLiteral("CSV를 저장하지 못했습니다. 저장 위치를 다시 선택해 주세요."));
    // A failed export costs only a message; the loaded report stays on show.
    EXPECT_TRUE(page->hasReport());
}

TEST_F(CustomerCompanyUsageViews, TheProducerAnswersNothingOnceOffline)
{
    putUsage(budget("100", "1", "0"), reportFixture());
    showPage();
    std::function<std::optional<QString>()> producer;
    Completer<bool> held;
    // Keeps the producer for the test to call and leaves the save open until `held` completes. The
    // lambda refers to locals of the test, so the save must be finished before the test returns.
    save = [&](std::function<std::optional<QString>()> text) -> QCoro::Task<bool> {
        producer = std::move(text);
        co_return co_await held.future();
    };
    page->exportCsv();
    settle();
    ASSERT_TRUE(producer);
    EXPECT_TRUE(page->exporting());
    // The same producer answers with a text first, so the empty answer after going offline comes
    // from the flag.
    EXPECT_TRUE(producer().has_value());
    page->setOffline(true);
    // The export counts as over as soon as the flag changes, although the save itself is still
    // waiting.
    EXPECT_FALSE(page->exporting());
    EXPECT_EQ(producer(), std::nullopt);
    // The save now reports success late, and that must not bring up the success message on an
    // offline page.
    held.complete(true);
    settle();
    EXPECT_NE(page->messageText(), QStringLiteral("CSV를 저장했습니다"));
}

} // namespace
} // namespace varnel::customer_app::testing
