/*
 * Takes a sign-in link apart and gives back its two values, or none. `CustomerLoginLink::parse`
 * first matches the address against the web and app forms, then splits the fragment into pairs,
 * decodes each with `strictLinkDecode` and checks the two values found.
 */
#include "customer_app/model/customer_login_link.h"

#include <QRegularExpression>
#include <QUrl>

namespace varnel::customer_app {

namespace {

// Percent-decoding that refuses a "%" not followed by two hex digits and bytes that are not UTF-8.
std::optional<QString> strictLinkDecode(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    QByteArray decoded;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '%') {
            decoded += bytes[i];
            continue;
        }
        bool ok = false;
        // With fewer than two characters left, `ok` stays false, and the test below stops before
        // it reads past the end.
        const int value = i + 2 < bytes.size() ? bytes.mid(i + 1, 2).toInt(&ok, 16) : 0;
        // `toInt` also takes a sign or a space, so "%+5" would read as 5 without the character
        // tests.
        if (!ok || !QChar::isLetterOrNumber(bytes[i + 1]) || !QChar::isLetterOrNumber(bytes[i + 2]))
            return std::nullopt;
        decoded += char(value);
        i += 2;
    }
    const QString result = QString::fromUtf8(decoded);
    // `fromUtf8` puts a replacement character in place of bad bytes, so encoding again gives other
    // bytes: "%FF" comes back as three bytes and is refused.
    if (result.toUtf8() != decoded)
        return std::nullopt;
    return result;
}

} // namespace

std::optional<CustomerLoginLink> CustomerLoginLink::parse(const QString& uri, const std::optional<QString>& webHost)
{
    static const QRegularExpression key(QStringLiteral("^[A-Za-z0-9_-]{43}$"));
    const QUrl url(uri, QUrl::StrictMode);
    if (!url.isValid() || !url.userInfo().isEmpty() || url.hasQuery() || !url.hasFragment())
        return std::nullopt;
    const QString scheme = url.scheme();
    // `QUrl` gives the host in lower case, so the configured one is lowered to match. Port -1
    // means that none was written.
    const bool web = scheme == u"https" && webHost && url.host() == webHost->toLower() && (url.port() == -1 || url.port() == 443)
                     && url.path() == u"/desktop/auth/email";
    const bool app = scheme == u"varnel" && url.host() == u"desktop" && url.port() == -1 && url.path() == u"/auth/email";
    if (!web && !app)
        return std::nullopt;
    QString token;
    QString state;
    // Kept encoded until after the split; decoded earlier, a "%26" inside a value would become "&"
    // and cut it in two.
    const QString fragment = url.fragment(QUrl::FullyEncoded);
    for (const QString& pair : fragment.split(u'&', Qt::SkipEmptyParts)) {
        const qsizetype equals = pair.indexOf(u'=');
        const std::optional<QString> name = strictLinkDecode(equals < 0 ? pair : pair.left(equals));
        const std::optional<QString> value = strictLinkDecode(equals < 0 ? QString() : pair.mid(equals + 1));
        // A pair that cannot be decoded refuses the link even if its name is not one of the two
        // used.
        if (!name || !value)
            return std::nullopt;
        // Other names are ignored, and a repeated name overwrites the earlier value.
        if (*name == u"token")
            token = *value;
        else if (*name == u"state")
            state = *value;
    }
    // A name that did not occur leaves its text empty, which the pattern refuses, so both are
    // required.
    if (!key.match(token).hasMatch() || !key.match(state).hasMatch())
        return std::nullopt;
    return CustomerLoginLink(token, state);
}

} // namespace varnel::customer_app
