// The usage overview and the AI usage card: the number text and figures as tables, then both
// views in dark scenes (chart, share bars, empty texts, the two layouts, the card's bar).

#include "ui/usage/varnel_ai_usage_card.h"
#include "ui/usage/varnel_usage_overview.h"

#include "vexa_kit/testing/kit_scene.h"

#include <QQmlProperty>
#include <QQuickItem>
#include <gtest/gtest.h>

namespace varnel::ui {
namespace {

// Negative numbers with three and six digits are the telling rows: counting the minus as a digit
// would turn -100 into "-,100".
TEST(VarnelUsageOverviewNumber, GroupsDigitsInThreesAndKeepsTheMinus)
{
    const struct {
        qint64 value;
        const char* text;
    } cases[] = {{0, "0"}, {999, "999"}, {1000, "1,000"}, {100000, "100,000"}, {1234567, "1,234,567"},
                 {-1234, "-1,234"}, {-100, "-100"}, {-999999, "-999,999"}};
    for (const auto& c : cases)
        EXPECT_EQ(VarnelUsageOverview::number(c.value), QString::fromUtf8(c.text)) << c.value;
}

// Checks the four figures in the order in which the tiles show them: AI usage, requests,
// deployments, preview links.
TEST(VarnelUsageOverviewStats, AnAbsentFigureIsADashWithoutUnitAndDeploymentsNeedBothParts)
{
    // The staging part is missing although the production part is given. The deployments figure
    // must still read 4, while its caption falls back to the text for an unfinished tally.
    const QList<VarnelUsageStat> partial = VarnelUsageOverview::stats(
        {.usagePercent = std::nullopt, .usageCaption = QStringLiteral("회사 한도 확인 필요"), .requests = 12345,
         .requestCaption = QStringLiteral("지난달 요청 0회"), .deployments = 4, .productionDeployments = 1});
    ASSERT_EQ(partial.size(), 4);
    // Without a value the unit is empty too, so no percent sign stands beside the dash. The
    // caption is kept.
    EXPECT_EQ(partial[0], (VarnelUsageStat{QStringLiteral("AI 사용량"), std::nullopt, {}, QStringLiteral("회사 한도 확인 필요")}));
    EXPECT_EQ(partial[1], (VarnelUsageStat{QStringLiteral("AI 요청"), QStringLiteral("12,345"), QStringLiteral("회"), QStringLiteral("지난달 요청 0회")}));
    EXPECT_EQ(partial[2], (VarnelUsageStat{QStringLiteral("배포"), QStringLiteral("4"), QStringLiteral("회"), QStringLiteral("집계 연결 후 확인")}));
    EXPECT_EQ(partial[3], (VarnelUsageStat{QStringLiteral("미리보기 링크"), std::nullopt, {}, QStringLiteral("집계 연결 후 확인")}));

    const QList<VarnelUsageStat> full = VarnelUsageOverview::stats(
        {.usagePercent = 137, .requests = 0, .deployments = 1200, .productionDeployments = 200, .stagingDeployments = 1000, .previewLinks = 2});
    // A percentage above 100 is shown as it is, not cut to 100.
    EXPECT_EQ(full[0].value, QStringLiteral("137"));
    EXPECT_EQ(full[0].unit, u"%");
    EXPECT_EQ(full[2].value, QStringLiteral("1,200"));
    // The parts are plain digits: only the figure itself is grouped.
    EXPECT_EQ(full[2].caption, QStringLiteral("운영 200 · 스테이징 1000"));
    EXPECT_EQ(full[3].caption, QStringLiteral("열려 있음"));
}

// The fraction drives the bar and stops at 1, while the percent text goes on above 100. A total of
// 0 gives 0 for both instead of a division by zero.
TEST(VarnelUsageOverviewShares, ClampTheBarButNotThePercent)
{
    // The percent is cut, not rounded: 70 of 58 is 120.69 and reads 120%, not 121%.
    const struct {
        qint64 requests, total;
        double fraction;
        const char* percent;
    } cases[] = {{31, 58, 31.0 / 58, "53%"}, {70, 58, 1.0, "120%"}, {5, 0, 0.0, "0%"}, {0, 58, 0.0, "0%"},
                 {1, 3, 1.0 / 3, "33%"}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(VarnelUsageOverview::shareFraction(c.requests, c.total), c.fraction) << c.requests << "/" << c.total;
        EXPECT_EQ(VarnelUsageOverview::sharePercent(c.requests, c.total), QString::fromUtf8(c.percent)) << c.requests << "/" << c.total;
    }
}

// The visible text and the announced value differ only when the percentage is absent: a dash on
// screen, words for a screen reader. With a number both read the same.
TEST(VarnelAiUsageCardTexts, ShowADashAndAnnounceCheckingWithoutPercent)
{
    EXPECT_EQ(VarnelAiUsageCard::percentText(std::nullopt), QStringLiteral("—"));
    EXPECT_EQ(VarnelAiUsageCard::barValue(std::nullopt), QStringLiteral("확인 중"));
    EXPECT_EQ(VarnelAiUsageCard::percentText(137), QStringLiteral("137%"));
    EXPECT_EQ(VarnelAiUsageCard::barValue(37), QStringLiteral("37%"));
    // The bar's fraction is held between 0 and 1 at both ends, and an absent ratio counts as 0.
    EXPECT_DOUBLE_EQ(VarnelAiUsageCard::fraction(1.3), 1.0);
    EXPECT_DOUBLE_EQ(VarnelAiUsageCard::fraction(-0.2), 0.0);
    EXPECT_DOUBLE_EQ(VarnelAiUsageCard::fraction(std::nullopt), 0.0);
}

// The inputs are substituted last on purpose. They may contain percent signs, as the seeded
// caption does, and text inserted earlier would be searched for place markers again.
QString overviewScene(int width, const QString& inputs)
{
    return QStringLiteral("VarnelUsageOverview { objectName: \"overview\"; width: %1; height: 720\n%2 }").arg(width).arg(inputs);
}

// The figures agree with one another: the days add up to 21 + 17 + 0 + 20 = 58 requests, the
// actors and the rest to 31 + 19 + 8 = 58, and the deployments to 1 + 3 = 4. Changing one means
// changing its partners and the expectations below. One name contains markup for the plain text
// check.
const QString kSeeded = QStringLiteral(R"(
    periodLabel: "12월 1일 ~ 12월 31일"; usagePercent: 37; usageCaption: "회사 한도 기준 · 1월 1일 초기화"
    requests: 58; requestCaption: "지난달 전체 대비 -59%"
    days: [{label: "12월 1일", requests: 21, costUnknown: false}, {label: "12월 2일", requests: 17, costUnknown: true},
           {label: "12월 3일", requests: 0, costUnknown: false}, {label: "12월 4일", requests: 20, costUnknown: true}]
    actors: [{name: "관리자", detail: "gpt-5 · claude-sonnet-4", requests: 31}, {name: "<b>김민지</b>", detail: "gpt-5", requests: 19}]
    deployments: 4; productionDeployments: 1; stagingDeployments: 3; previewLinks: 2; otherRequests: 8
    exportHandler: () => {})");

// Reads one field of the attached Accessible object. The item's QML context is passed because the
// Accessible type is resolved through it; the result is an empty string when the property cannot
// be read.
QString accessible(QQuickItem* item, const char* field)
{
    return QQmlProperty::read(item, QStringLiteral("Accessible.") + QLatin1String(field), qmlContext(item)).toString();
}

// Takes the size explicitly, since the layout of the overview depends on its width.
vexa_kit::KitScene darkScene(const QString& snippet, QSize size)
{
    return vexa_kit::KitScene(snippet, {QStringLiteral("varnel.ui")}, size, QStringLiteral("VarnelTheme.dark"));
}

TEST(VarnelUsageOverviewView, DrawsBarsToTheBusiestDayAndMarksUnknownCostAmber)
{
    auto scene = darkScene(overviewScene(1200, kSeeded), {1200, 720});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    QQuickItem* plot = scene.item(QStringLiteral("varnel.usage.chart.plot"));
    ASSERT_TRUE(plot);
    // The busiest day, with 21 requests, gets the plot's full height but at most 240. At 240 the
    // day with 17 requests would be 17 / 21 of that, about 194.3 high.
    const double scale = std::min(plot->height(), 240.0) / 21;
    QQuickItem* busiest = scene.item(QStringLiteral("varnel.usage.bar.0"));
    QQuickItem* unknown = scene.item(QStringLiteral("varnel.usage.bar.1"));
    ASSERT_TRUE(busiest && unknown);
    EXPECT_DOUBLE_EQ(busiest->height(), 21 * scale);
    EXPECT_DOUBLE_EQ(unknown->height(), 17 * scale);
    // The colour depends on the unknown cost and not on the count. The accessible name must say
    // the same in words, as colour alone does not reach a screen reader.
    EXPECT_EQ(unknown->property("color").value<QColor>(), QColor::fromRgba(0xFFE7A719));
    EXPECT_EQ(busiest->property("color").value<QColor>(), QColor::fromRgba(0xFF4395F5));
    EXPECT_EQ(accessible(unknown, "name"), QStringLiteral("12월 2일: 17회, 비용 확인 필요"));
    EXPECT_EQ(accessible(busiest, "name"), QStringLiteral("12월 1일: 21회"));
    EXPECT_FALSE(scene.item(QStringLiteral("varnel.usage.chart.empty"))->isVisible());
    // Four bars 6 apart share the plot's width.
    EXPECT_DOUBLE_EQ(busiest->width(), (plot->width() - 18) / 4);
    // The number of days in this text comes from the length of the list, here 4, and not from the
    // period label.
    EXPECT_EQ(accessible(scene.item(QStringLiteral("varnel.usage.chart.title")), "name"),
              QStringLiteral("최근 4일의 일별 AI 요청. 월 전체 합계는 AI 요청 카드에 표시합니다."));
    // Names from the service stay plain text.
    EXPECT_EQ(scene.item(QStringLiteral("varnel.usage.actor.1.name"))->property("textFormat").toInt(), int(Qt::PlainText));
    EXPECT_EQ(scene.item(QStringLiteral("varnel.usage.other"))->property("text").toString(), QStringLiteral("그 외 8회"));
    // Taken before the screenshots, so only warnings from loading and drawing the overview count
    // here.
    EXPECT_TRUE(scene.takeWarnings().isEmpty());
    scene.saveScreenshots(QStringLiteral("usage_overview_1200"));
}

// The scale is relative to the busiest day, so a lone day with 5 requests is as tall as one with
// thousands would be.
TEST(VarnelUsageOverviewView, ASingleDayFillsTheTallestBarAndNoRequestsShowTheEmptyText)
{
    auto single = darkScene(overviewScene(1200, QStringLiteral("days: [{label: \"12월 1일\", requests: 5, costUnknown: false}]; requests: 5")), {1200, 720});
    ASSERT_TRUE(single.ok()) << single.errors();
    single.grab();
    const double plot = single.item(QStringLiteral("varnel.usage.chart.plot"))->height();
    EXPECT_DOUBLE_EQ(single.item(QStringLiteral("varnel.usage.bar.0"))->height(), std::min(plot, 240.0));

    // Days are present but all have 0 requests. The empty text therefore has to depend on the
    // counts and not on the list being empty.
    auto idle = darkScene(overviewScene(1200, QStringLiteral("days: [{label: \"12월 1일\", requests: 0, costUnknown: false}, {label: \"12월 2일\", requests: 0, costUnknown: false}]")), {1200, 720});
    ASSERT_TRUE(idle.ok()) << idle.errors();
    idle.grab();
    QQuickItem* empty = idle.item(QStringLiteral("varnel.usage.chart.empty"));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->isVisible());
    EXPECT_EQ(empty->property("text").toString(), QStringLiteral("이 기간의 AI 요청이 없습니다"));
}

TEST(VarnelUsageOverviewView, SharesAboveTheTotalFillTheBarAndAZeroTotalReadsZero)
{
    // 15 of 10 requests is 150%. The fill must end at the bar's own width, while the description
    // still announces the real figure.
    auto above = darkScene(overviewScene(1200, QStringLiteral("requests: 10; actors: [{name: \"a\", detail: \"\", requests: 15}]")), {1200, 720});
    ASSERT_TRUE(above.ok()) << above.errors();
    above.grab();
    QQuickItem* bar = above.item(QStringLiteral("varnel.usage.share.0"));
    ASSERT_TRUE(bar);
    EXPECT_DOUBLE_EQ(above.item(QStringLiteral("varnel.usage.share.0.fill"))->width(), bar->width());
    EXPECT_EQ(accessible(bar, "description"), QStringLiteral("150%"));
    EXPECT_EQ(accessible(bar, "name"), QStringLiteral("월 전체 요청 중 비율"));

    // The second actor has 3 requests against a total of 0, so this is the division that has to be
    // guarded, not just 0 of 0.
    auto zero = darkScene(overviewScene(1200, QStringLiteral("requests: 0; actors: [{name: \"a\", detail: \"\", requests: 0}, {name: \"b\", detail: \"\", requests: 3}]")), {1200, 720});
    ASSERT_TRUE(zero.ok()) << zero.errors();
    zero.grab();
    // Parts are named by the actor's position in the list, and the fill adds a suffix to the name
    // of its bar.
    for (const char* key : {"varnel.usage.share.0", "varnel.usage.share.1"}) {
        EXPECT_EQ(zero.item(QString::fromUtf8(key) + QStringLiteral(".fill"))->width(), 0) << key;
        EXPECT_EQ(accessible(zero.item(QString::fromUtf8(key)), "description"), QStringLiteral("0%")) << key;
    }
}

TEST(VarnelUsageOverviewView, NoActorsWithOtherRequestsShowBothLines)
{
    // With no actors given, all 3 requests fall to the rest. Neither line may replace the other,
    // and the rest stands below the empty text.
    auto scene = darkScene(overviewScene(1200, QStringLiteral("requests: 3; otherRequests: 3")), {1200, 720});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    QQuickItem* empty = scene.item(QStringLiteral("varnel.usage.actors.empty"));
    QQuickItem* other = scene.item(QStringLiteral("varnel.usage.other"));
    ASSERT_TRUE(empty && other);
    EXPECT_TRUE(empty->isVisible());
    EXPECT_EQ(empty->property("text").toString(), QStringLiteral("이 기간의 사용자가 없습니다"));
    EXPECT_TRUE(other->isVisible());
    EXPECT_EQ(other->property("text").toString(), QStringLiteral("그 외 3회"));
    EXPECT_GT(other->y(), empty->y());
}

// Both breakpoints are tested on each side. The wide layout starts at a width of 1000; the tiles
// go to one column when less than 440 remains after the margins of 48 in total.
TEST(VarnelUsageOverviewView, ScrollsBelowAThousandAndStacksTilesBelow440)
{
    // At 1000 four tiles share 1000 - 72 - 3 * 16 = 880, so each is 220 wide. At 999 two share a
    // row: (999 - 48 - 16) / 2 = 467.5. 488 leaves exactly 440 and still fits two of 212, while
    // 487 leaves 439 for a single one.
    const struct {
        int width;
        bool scrolls;
        double tileWidth;
    } cases[] = {{1000, false, (1000 - 72 - 48) / 4.0}, {999, true, (999 - 48 - 16) / 2.0}, {488, true, (488 - 48 - 16) / 2.0},
                 {487, true, 487 - 48.0}};
    for (const auto& c : cases) {
        // A new scene for each width, so that no layout is carried over from the case before.
        auto scene = darkScene(overviewScene(c.width, kSeeded), {c.width, 720});
        ASSERT_TRUE(scene.ok()) << scene.errors();
        scene.grab();
        EXPECT_EQ(scene.item(QStringLiteral("varnel.usage.scroll"))->property("interactive").toBool(), c.scrolls) << c.width;
        EXPECT_DOUBLE_EQ(scene.item(QStringLiteral("varnel.usage.stat.3"))->width(), c.tileWidth) << c.width;
        // When the page scrolls, the chart and the actors have fixed heights, because there is no
        // window height to share out. In the wide layout the actors are a column with a fixed
        // width instead.
        if (c.scrolls) {
            EXPECT_EQ(scene.item(QStringLiteral("varnel.usage.chart"))->height(), 360) << c.width;
            EXPECT_EQ(scene.item(QStringLiteral("varnel.usage.actors"))->height(), 420) << c.width;
        } else {
            EXPECT_EQ(scene.item(QStringLiteral("varnel.usage.actors"))->width(), 420) << c.width;
        }
    }
    auto narrow = darkScene(overviewScene(800, kSeeded), {800, 900});
    ASSERT_TRUE(narrow.ok()) << narrow.errors();
    narrow.saveScreenshots(QStringLiteral("usage_overview_800"));
}

TEST(VarnelUsageOverviewView, ExportingDisablesTheButtonAndRenamesIt)
{
    // A handler is set as well, so the button is disabled by the running export alone and not by a
    // missing action.
    auto scene = darkScene(overviewScene(1200, QStringLiteral("property int exports: 0; exportHandler: () => exports++; exporting: true")), {1200, 720});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    QQuickItem* button = scene.item(QStringLiteral("varnel.usage.export"));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->property("label").toString(), QStringLiteral("내보내는 중"));
    EXPECT_FALSE(button->property("pressable").toBool());
    // Bindings are evaluated as soon as the property changes, so the label and state can be read
    // without drawing a frame.
    scene.item(QStringLiteral("overview"))->setProperty("exporting", false);
    EXPECT_EQ(button->property("label").toString(), QStringLiteral("CSV 내려받기"));
    EXPECT_TRUE(button->property("pressable").toBool());
}

TEST(VarnelAiUsageCardView, FillsTheBarAtRatiosAboveOneAndTapsOnlyWithAnAction)
{
    // The first card has neither percent nor ratio, the second has a ratio above 1. Together they
    // cover both ends of the bar.
    auto scene = darkScene(QStringLiteral(R"(
        Column {
            spacing: 12; width: 260
            VarnelAiUsageCard { objectName: "unknown"; width: 260; caption: "사용량 확인 중" }
            VarnelAiUsageCard { objectName: "over"; width: 260; percent: 130; ratio: 1.3; caption: "회사 한도 기준 · 1월 1일 초기화"; pressHandler: () => {} }
        })"),
                           {300, 220});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    QQuickItem* unknownPercent = nullptr;
    QQuickItem* overBar = nullptr;
    QQuickItem* unknownBar = nullptr;
    // Both cards use the same object names for their parts, so each card's own descendants are
    // searched; a lookup from the scene could return the other card's part.
    for (QQuickItem* item : scene.item(QStringLiteral("unknown"))->findChildren<QQuickItem*>()) {
        if (item->objectName() == u"varnel.usage.card.percent")
            unknownPercent = item;
        if (item->objectName() == u"varnel.usage.card.bar")
            unknownBar = item;
    }
    for (QQuickItem* item : scene.item(QStringLiteral("over"))->findChildren<QQuickItem*>())
        if (item->objectName() == u"varnel.usage.card.bar")
            overBar = item;
    ASSERT_TRUE(unknownPercent && unknownBar && overBar);
    EXPECT_EQ(unknownPercent->property("text").toString(), QStringLiteral("—"));
    EXPECT_EQ(accessible(unknownBar, "description"), QStringLiteral("확인 중"));
    EXPECT_EQ(accessible(unknownBar, "name"), QStringLiteral("AI 예산 사용률"));
    EXPECT_EQ(accessible(overBar, "description"), QStringLiteral("130%"));
    // The fill has no name to search for and is taken as the bar's first child. An item placed
    // before it would break this; value(0) gives null when the bar has no children.
    QQuickItem* overFill = overBar->childItems().value(0);
    ASSERT_TRUE(overFill);
    // A ratio of 1.3 fills the bar exactly and does not run past its end, although the announced
    // value above is 130%.
    EXPECT_DOUBLE_EQ(overFill->width(), overBar->width());
    scene.saveScreenshots(QStringLiteral("usage_card"));
}

} // namespace
} // namespace varnel::ui
