/*
 * Checks the page a browser shows at the end of a customer login, built from an outcome and a
 * return link. The tests render the page and read the result back as text: elementText cuts out
 * the title, heading, style and script, and the rest is matched as literal markup. The policy test
 * ties the page's two outputs together, because a browser applies an inline style or script under
 * such a policy only when its hash is listed.
 */
#include "customer_app/data/customer_login_callback_page.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace varnel::customer_app {
namespace {

// The opening tag is matched literally, so an element that carries attributes is not found. No
// match gives a null string, which the callers see as empty.
QString elementText(const QString& html, const QString& tag)
{
    // Inverted greediness makes the capture end at the first closing tag rather than the last, and
    // the dot option lets it run across line breaks.
    const QRegularExpression element(QStringLiteral("<%1>(.*)</%1>").arg(tag), QRegularExpression::DotMatchesEverythingOption
                                                                                   | QRegularExpression::InvertedGreedinessOption);
    const QRegularExpressionMatch match = element.match(html);
    return match.hasMatch() ? match.captured(1) : QString();
}

TEST(CustomerLoginCallbackPage, EachOutcomeHasItsTextsToneAndIcon)
{
    const struct {
        CustomerLoginCallbackOutcome outcome;
        const char* headline;
        const char* body;
        const char* tone;
        const char* icon;
    } cases[] = {
        {CustomerLoginCallbackOutcome::succeeded, "로그인했어요", "Varnel로 돌아가면 바로 이어서 쓸 수 있어요.", "ok", "M5 12.5l4.5 4.5L19 7.5"},
        {CustomerLoginCallbackOutcome::failed, "로그인을 마치지 못했어요", "Varnel로 돌아가 다시 시도해 주세요.", "bad", "M12 7.5v6M12 17h.01"},
        {CustomerLoginCallbackOutcome::pending, "로그인을 마무리하고 있어요", "결과는 Varnel에서 확인할 수 있어요.", "wait",
         "M7 12h.01M12 12h.01M17 12h.01"},
        {CustomerLoginCallbackOutcome::expired, "이 로그인 창은 더 이상 쓸 수 없어요", "Varnel에서 로그인을 다시 시작해 주세요.", "wait",
         "M12 7.5v6M12 17h.01"},
    };
    for (const auto& c : cases) {
        const QString html = CustomerLoginCallbackPage(c.outcome, QStringLiteral("varnel://desktop/auth/done")).html();
        const QString headline = QString::fromUtf8(c.headline);
        SCOPED_TRACE(headline.toStdString());
        EXPECT_TRUE(html.startsWith(QStringLiteral("<!doctype html>\n<html lang=\"ko\">")));
        EXPECT_EQ(elementText(html, QStringLiteral("title")), headline + QStringLiteral(" · Varnel"));
        EXPECT_EQ(elementText(html, QStringLiteral("h1")), headline);
        EXPECT_TRUE(html.contains(QStringLiteral("<p>") + QString::fromUtf8(c.body) + QStringLiteral("</p>")));
        EXPECT_TRUE(html.contains(QStringLiteral("class=\"mark %1\" aria-hidden=\"true\"").arg(QLatin1String(c.tone))));
        EXPECT_TRUE(html.contains(QStringLiteral("<path d=\"%1\"/>").arg(QLatin1String(c.icon))));
        // Compared as two booleans so that both directions are checked: the succeeded page must
        // carry the automatic opening and the other three outcomes must not.
        EXPECT_EQ(html.contains(QStringLiteral("data-open=\"auto\"")), c.outcome == CustomerLoginCallbackOutcome::succeeded);
        EXPECT_TRUE(html.contains(QStringLiteral("<link rel=\"icon\" href=\"data:,\">")));
        EXPECT_TRUE(html.contains(QStringLiteral("<meta name=\"color-scheme\" content=\"dark light\">")));
        EXPECT_TRUE(html.contains(QStringLiteral("viewBox=\"0 0 38.5117 23.0695\" role=\"img\" aria-label=\"Varnel\"")));
        EXPECT_TRUE(html.contains(QStringLiteral(">Varnel 열기</a><p class=\"hint\">이 탭은 닫아도 돼요.</p>")));
    }
}

TEST(CustomerLoginCallbackPage, EscapesTheReturnLinkForItsAttribute)
{
    // The link holds an ampersand, quotes and angle brackets. A bare quote would end the href
    // attribute early, so the quotes must arrive as entities.
    const QString html = CustomerLoginCallbackPage(CustomerLoginCallbackOutcome::succeeded, QStringLiteral("varnel://x?a=1&b=\"2\"<>")).html();
    EXPECT_TRUE(html.contains(QStringLiteral("href=\"varnel://x?a=1&amp;b=&quot;2&quot;&lt;&gt;\"")));
}

TEST(CustomerLoginCallbackPage, PolicyHashesTheStyleAndScriptThePageEmbeds)
{
    const CustomerLoginCallbackPage page(CustomerLoginCallbackOutcome::failed, QStringLiteral("varnel://desktop/auth/done"));
    const QString html = page.html();
    // Mirrors how a browser computes a CSP hash source: SHA-256 over the UTF-8 bytes between the
    // tags, in base64, inside single quotes. One changed space in the element gives another hash.
    const auto sha = [](const QString& text) {
        return QStringLiteral("'sha256-") + QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toBase64())
               + u'\'';
    };
    const QString style = elementText(html, QStringLiteral("style"));
    const QString script = elementText(html, QStringLiteral("script"));
    // Without these two checks a missing element would be hashed as empty text, and the mismatch
    // below would not say why.
    ASSERT_FALSE(style.isEmpty());
    ASSERT_FALSE(script.isEmpty());
    EXPECT_EQ(page.contentSecurityPolicy(), QStringLiteral("default-src 'none'; style-src %1; script-src %2; img-src data:; "
                                                           "base-uri 'none'; form-action 'none'; frame-ancestors 'none'")
                                                .arg(sha(style), sha(script)));
    // The colours the page is built around.
    for (const char* colour : {"#1b64da", "#14c37e", "#0b8a57", "#f04452", "#d92d3a", "#ff9f1a", "#b45f06"})
        EXPECT_TRUE(style.contains(QLatin1String(colour))) << colour;
    EXPECT_TRUE(style.contains(QStringLiteral("prefers-color-scheme:light")));
    EXPECT_TRUE(script.contains(QStringLiteral("history.replaceState(null,\"\",location.pathname)")));
}

} // namespace
} // namespace varnel::customer_app
