/*
 * Checks the small pure functions around the preview page: reading its background colour, judging
 * script results, building scripts and deciding where a link may go. No web view is needed, as
 * each one takes plain values and returns its answer.
 */
#include "run_app/preview/preview_background_bridge.h"
#include "run_app/preview/preview_navigation_policy.h"
#include "run_app/preview/preview_scripts.h"

#include <gtest/gtest.h>

namespace varnel::run_app {
namespace {

TEST(PreviewBackgroundBridge, ParsesOnlyOpaqueHexAndRgbTexts)
{
    struct Case {
        QVariant value;
        std::optional<QColor> expected;
    };
    // One matched pair of quotes around a colour is accepted, while a lone opening quote is
    // refused. An alpha of 1 counts as opaque and 0.5 does not, 256 is out of range for a channel,
    // and three-digit hex is not read.
    const Case cases[] = {
        {QStringLiteral("rgb(18, 18, 20)"), QColor(18, 18, 20)},
        {QStringLiteral("\"#ffffff\""), QColor(Qt::white)},
        {QStringLiteral("#1A2b3C"), QColor(0x1a, 0x2b, 0x3c)},
        {QStringLiteral("rgba(1,2,3,1)"), QColor(1, 2, 3)},
        {QStringLiteral("rgba(0, 0, 0, 0.5)"), std::nullopt},
        {QStringLiteral("rgba(0, 0, 0, 0)"), std::nullopt},
        {QStringLiteral("rgb(256, 0, 0)"), std::nullopt},
        {QStringLiteral("#fff"), std::nullopt},
        {QStringLiteral("\"#ffffff"), std::nullopt},
        {QStringLiteral("\"\\u0031\""), std::nullopt},
        {QStringLiteral("transparent"), std::nullopt},
        {QVariant(42), std::nullopt},
        {QVariant(), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PreviewBackgroundBridge::parse(c.value), c.expected) << c.value.toString().toStdString();
}

TEST(PreviewScripts, CountsOnlyTheBooleanTrueAndTheTextTrue)
{
    EXPECT_TRUE(isScriptTrue(true));
    EXPECT_TRUE(isScriptTrue(QStringLiteral("true")));
    EXPECT_FALSE(isScriptTrue(false));
    // Unlike the colour parser, this does not strip quotes, and the number 1 is not taken for
    // true.
    EXPECT_FALSE(isScriptTrue(QStringLiteral("\"true\"")));
    EXPECT_FALSE(isScriptTrue(1));
    EXPECT_FALSE(isScriptTrue(QVariant()));
}

TEST(PreviewScripts, HandTheGuidesToThePageAsJsonText)
{
    const QString script = previewMeasurementScript(QStringLiteral("<svg>'\"</svg>\u2028"));
    // The double quote has to come out escaped, or it would end the script's string early.
    EXPECT_TRUE(script.contains(QStringLiteral("const svg = \"<svg>'\\\"</svg>")));
    EXPECT_TRUE(previewMeasurementScript(std::nullopt).contains(QStringLiteral("const svg = null;")));
    // QMarginsF takes left, top, right, bottom, while the script lists top, right, bottom, left:
    // (4, 59, 8, 34) becomes 59, 8, 34, 4.
    EXPECT_TRUE(previewSafeAreaScript(QMarginsF(4, 59, 8, 34)).contains(QStringLiteral("const edges = [59.0,8.0,34.0,4.0];")));
}

TEST(PreviewNavigationPolicy, KeepsTheMainFrameWithinThePageOrigin)
{
    const QUrl page(QStringLiteral("http://127.0.0.1:8123/index.html"));
    struct Case {
        const char* target;
        PreviewNavigation expected;
    };
    // Scheme, host and port must all match to stay in the frame, so localhost counts as another
    // origin than 127.0.0.1. Other web addresses open outside, and file, javascript and mailto
    // links are dropped.
    const Case cases[] = {
        {"http://127.0.0.1:8123/other.html?x=1#a", PreviewNavigation::allow},
        {"http://127.0.0.1:8124/", PreviewNavigation::openExternally},
        {"http://localhost:8123/", PreviewNavigation::openExternally},
        {"https://127.0.0.1:8123/", PreviewNavigation::openExternally},
        {"https://example.com/", PreviewNavigation::openExternally},
        {"file:///etc/passwd", PreviewNavigation::ignore},
        {"javascript:alert(1)", PreviewNavigation::ignore},
        {"mailto:me@example.com", PreviewNavigation::ignore},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decidePreviewNavigation(page, QUrl(QString::fromLatin1(c.target))), c.expected) << c.target;
    // A missing port equals the scheme's default, so https with and without :443 is one origin.
    EXPECT_EQ(decidePreviewNavigation(QUrl(QStringLiteral("https://127.0.0.1/")), QUrl(QStringLiteral("https://127.0.0.1:443/a"))),
              PreviewNavigation::allow);
}

} // namespace
} // namespace varnel::run_app
