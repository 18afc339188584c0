/*
 * Checks what the deployment screens show: the elapsed-time text from deploymentRelative, and the
 * look of the DeploymentText and DeploymentAsset QML items. The time tests pass in both the moment
 * and "now", so their results don't depend on when they run. The look test loads one small scene,
 * renders it, then finds items by objectName and reads their properties, so the names in the QML
 * string and the C++ lookups must stay equal.
 */
#include "projects_app/deployment/deployment_display.h"

#include "vexa_kit/testing/kit_scene.h"

#include <QFont>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace varnel::projects_app {
namespace {

using namespace std::chrono_literals;

TEST(DeploymentDisplay, SaysHowLongAgoInShortKorean)
{
    const Timestamp now = *parseIso(u"2025-03-04T10:00:00Z");
    // Both sides of each step are covered. Days are counted as elapsed time, not calendar dates:
    // 47h before now is 2 March 11:00 UTC, two dates back, but holds only one full day and so
    // still reads as yesterday. The negative entry lies an hour in the future and reads as just
    // now.
    const std::pair<std::chrono::seconds, const char*> cases[] = {
        {0s, "방금"},
        {59s, "방금"},
        {-3600s, "방금"},
        {60s, "1분 전"},
        {59min + 59s, "59분 전"},
        {1h, "1시간 전"},
        {23h + 59min, "23시간 전"},
        {24h, "어제"},
        {47h, "어제"},
        {48h, "3월 2일"},
        {24h * 40, "1월 23일"},
    };
    for (const auto& [ago, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(deploymentRelative(now - ago, now), QString::fromUtf8(text));
    }
}

TEST(DeploymentDisplay, TakesTheDateOfTheTimeInItsOwnZone)
{
    // 23:30 in Seoul on 1 March is 14:30 UTC that day; two days later either way.
    const QDateTime seoul(QDate(2025, 3, 1), QTime(23, 30), QTimeZone("Asia/Seoul"));
    // 72 hours is past the 48-hour step, so the result is a date and not a relative word.
    const QDateTime now = seoul.addDays(3);
    EXPECT_EQ(deploymentRelative(seoul, now), QStringLiteral("3월 1일"));
    EXPECT_EQ(deploymentRelative(seoul.toUTC(), now), QStringLiteral("3월 1일"));
    // 07:00 in Seoul on 2 March is 22:00 UTC on 1 March, so here the conversion to UTC does change
    // the date shown.
    const QDateTime early(QDate(2025, 3, 2), QTime(7, 0), QTimeZone("Asia/Seoul"));
    EXPECT_EQ(deploymentRelative(early.toUTC(), now), QStringLiteral("3월 1일")) << "a UTC time gives its UTC date";
}

TEST(DeploymentDisplay, TextsAndIconsKeepTheScreensLook)
{
    vexa_kit::KitScene scene(QStringLiteral(R"(Column {
        width: 80
        DeploymentText { objectName: "plain"; width: 80; text: "스테이징에 배포했어요 아주 길게" }
        DeploymentText { objectName: "mono"; width: 80; mono: true; size: 12; text: "abcdef0" }
        DeploymentText { objectName: "free"; width: 80; maxLines: null; text: "스테이징에 배포했어요 아주 길게" }
        DeploymentText { objectName: "two"; width: 80; maxLines: 2; weight: Font.DemiBold; text: "스테이징에 배포했어요 아주 길게 또 길게" }
        DeploymentAsset { objectName: "undo"; name: "undo-2" }
        DeploymentAsset { objectName: "link"; name: "external-link" }
    })"),
                             {QStringLiteral("varnel.ui"), QStringLiteral("varnel.projects_app")}, {320, 320},
                             QStringLiteral("VarnelTheme.dark"));
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();

    QQuickItem* plain = scene.item(QStringLiteral("plain"));
    const QFont font = plain->property("font").value<QFont>();
    EXPECT_EQ(font.pixelSize(), 14);
    EXPECT_EQ(font.weight(), QFont::Normal);
    EXPECT_EQ(font.family(), DeploymentDisplay::fontFamily());
    // Qt keeps spacing in 1/64 px.
    EXPECT_NEAR(font.letterSpacing(), -0.14, 1.0 / 64);
    EXPECT_EQ(plain->property("lineCount").toInt(), 1);
    EXPECT_EQ(plain->property("elide").toInt(), Qt::ElideRight);
    // In this mode lineHeight is in pixels, not a multiplier; 21 is 1.5 times the 14 px font.
    EXPECT_EQ(plain->property("lineHeightMode").toInt(), 1 /* Text.FixedHeight */);
    EXPECT_DOUBLE_EQ(plain->property("lineHeight").toDouble(), 21);
    EXPECT_EQ(plain->property("textFormat").toInt(), Qt::PlainText);
    EXPECT_EQ(plain->property("color").value<QColor>(), QColor::fromRgba(0xFFF4F5F6));

    const QFont mono = scene.item(QStringLiteral("mono"))->property("font").value<QFont>();
    EXPECT_EQ(mono.family(), DeploymentDisplay::monoFamily());
    EXPECT_EQ(mono.letterSpacing(), 0);
    EXPECT_EQ(mono.pixelSize(), 12);

    // A null maxLines lifts the limit, so the same text that was elided to one line in "plain" now
    // wraps past two.
    QQuickItem* free = scene.item(QStringLiteral("free"));
    EXPECT_EQ(free->property("elide").toInt(), Qt::ElideNone);
    EXPECT_GT(free->property("lineCount").toInt(), 2);
    QQuickItem* two = scene.item(QStringLiteral("two"));
    EXPECT_EQ(two->property("lineCount").toInt(), 2);
    // Proves the text was cut by the limit; a line count of 2 alone could also mean that it just
    // fitted.
    EXPECT_EQ(two->property("truncated").toBool(), true);
    EXPECT_EQ(two->property("font").value<QFont>().weight(), QFont::DemiBold);

    for (const char* key : {"undo", "link"}) {
        SCOPED_TRACE(key);
        QQuickItem* icon = scene.item(QString::fromLatin1(key));
        EXPECT_EQ(icon->property("status").toInt(), 1 /* Image.Ready */);
        EXPECT_EQ(icon->width(), 16);
        EXPECT_EQ(icon->height(), 16);
        EXPECT_EQ(icon->property("sourceSize").toSize(), QSize(16, 16));
    }
    EXPECT_TRUE(scene.takeWarnings().isEmpty());
    scene.saveScreenshots(QStringLiteral("deployment-display"));
}

} // namespace
} // namespace varnel::projects_app
