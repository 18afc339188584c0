/*
 * Checks which addresses CustomerLoginLink::parse accepts as login links and that an accepted one
 * yields the token and state from its fragment. Two forms exist: the varnel scheme, which works
 * without a web host, and https, which needs the caller to supply the matching host.
 */
#include "customer_app/model/customer_login_link.h"

#include <gtest/gtest.h>

namespace varnel::customer_app {
namespace {

// Seven mixed characters and 36 repeated ones make 43, the length a token must have. The mixed
// part brings in digits, both letter cases, an underscore and a hyphen.
const QString kToken = QStringLiteral("T0ken_-") + QString(36, u'a');
const QString kState = QStringLiteral("St4te-_") + QString(36, u'b');

QString fragment() { return QStringLiteral("#token=") + kToken + QStringLiteral("&state=") + kState; }

TEST(CustomerLoginLink, ParsesOnlyExactLoginLinks)
{
    const std::optional<QString> host = QStringLiteral("web.example.com");
    // The values must stand in the fragment; the same pair in the query is refused, and so is even
    // an empty query before a valid fragment. One character more or less in the token, 44 or 42,
    // is too many or too few. For https the host is compared without regard to case and port 443
    // may be written out, but 444 is refused. Broken percent escapes refuse the link even in an
    // additional parameter.
    const struct {
        QString uri;
        std::optional<QString> webHost;
        bool accepted;
    } cases[] = {
        {QStringLiteral("varnel://desktop/auth/email") + fragment(), std::nullopt, true},
        {QStringLiteral("varnel://desktop/auth/email") + fragment(), host, true},
        {QStringLiteral("varnel://desktop/auth/email?token=") + kToken + QStringLiteral("&state=") + kState, std::nullopt, false},
        {QStringLiteral("varnel://desktop:80/auth/email") + fragment(), std::nullopt, false},
        {QStringLiteral("varnel://desktop/auth/done") + fragment(), std::nullopt, false},
        {QStringLiteral("varnel://other/auth/email") + fragment(), std::nullopt, false},
        {QStringLiteral("varnel://desktop/auth/email#token=") + kToken + QStringLiteral("x&state=") + kState, std::nullopt, false},
        {QStringLiteral("varnel://desktop/auth/email#token=") + kToken.left(42) + QStringLiteral("&state=") + kState, std::nullopt, false},
        {QStringLiteral("varnel://desktop/auth/email#state=") + kState, std::nullopt, false},
        {QStringLiteral("varnel://me@desktop/auth/email") + fragment(), std::nullopt, false},
        {QStringLiteral("varnel://desktop/auth/email?") + fragment(), std::nullopt, false},
        {QStringLiteral("varnel://desktop/auth/email") + fragment() + QStringLiteral("%zz"), std::nullopt, false},
        {QStringLiteral("varnel://desktop/auth/email") + fragment() + QStringLiteral("&x=%4"), std::nullopt, false},
        {QStringLiteral("https://web.example.com/desktop/auth/email") + fragment(), host, true},
        {QStringLiteral("https://web.example.com:443/desktop/auth/email") + fragment(), host, true},
        {QStringLiteral("https://WEB.example.com/desktop/auth/email") + fragment(), host, true},
        {QStringLiteral("https://web.example.com:444/desktop/auth/email") + fragment(), host, false},
        {QStringLiteral("https://evil.example.com/desktop/auth/email") + fragment(), host, false},
        {QStringLiteral("http://web.example.com/desktop/auth/email") + fragment(), host, false},
        {QStringLiteral("https://web.example.com/desktop/auth/email") + fragment(), std::nullopt, false},
        {QStringLiteral("https://web.example.com:443/desktop/auth/email") + fragment(), std::nullopt, false},
        {QStringLiteral("not a link"), host, false},
    };
    for (const auto& c : cases) {
        const std::optional<CustomerLoginLink> link = CustomerLoginLink::parse(c.uri, c.webHost);
        EXPECT_EQ(link.has_value(), c.accepted) << c.uri.toStdString();
        // The values are compared only where a link was expected, so a wrongly accepted address is
        // reported once, by the check above.
        if (link && c.accepted) {
            EXPECT_EQ(link->token(), kToken);
            EXPECT_EQ(link->state(), kState);
        }
    }
}

TEST(CustomerLoginLink, DecodesPercentEscapesInTheFragment)
{
    // The token contains one hyphen, so its encoded form has 45 characters. The link can only be
    // accepted if the escapes are decoded before the length of 43 is checked.
    QString encoded = kToken;
    encoded.replace(u'-', QStringLiteral("%2D"));
    const std::optional<CustomerLoginLink> link = CustomerLoginLink::parse(
        QStringLiteral("varnel://desktop/auth/email#token=") + encoded + QStringLiteral("&state=") + kState, std::nullopt);
    ASSERT_TRUE(link);
    EXPECT_EQ(link->token(), kToken);
}

} // namespace
} // namespace varnel::customer_app
