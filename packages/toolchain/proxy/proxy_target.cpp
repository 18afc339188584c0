/*
 * Turns a request line into host, port and tunnel flag, and builds the head with which a plain
 * request goes upstream. Both steps read absolute URIs through the same strict parser, so the host
 * that is judged and the path that is sent come from one reading. Hosts are compared and resolved
 * in the form asciiHost gives.
 */
#include "toolchain/proxy/proxy_target.h"

#include "core/domain/host_allow_list.h"

#include <QRegularExpression>
#include <QUrl>

namespace varnel::toolchain {

namespace {

QStringList splitOnBlanks(const QString& line)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return line.split(blanks, Qt::SkipEmptyParts);
}

std::optional<QUrl> absoluteUrl(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    // "/index.html" is a valid relative URL without a host, so origin form is turned away here.
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    return url;
}

} // namespace

std::optional<ProxyTarget> ProxyTarget::parse(const QString& firstLine)
{
    const QStringList parts = splitOnBlanks(firstLine);
    if (parts.size() < 2)
        return std::nullopt;
    if (parts.at(0).toUpper() == QLatin1String("CONNECT")) {
        const QString& authority = parts.at(1);
        // The last colon splits "[::1]:443" into "[::1]" and 443. A missing colon or an empty host
        // fails the test below.
        const qsizetype colon = authority.lastIndexOf(QLatin1Char(':'));
        if (colon < 1)
            return std::nullopt;
        bool ok = false;
        // Only the number's form is checked: 99999 passes here and is left to the caller's port
        // list.
        const int port = authority.mid(colon + 1).toInt(&ok);
        if (!ok)
            return std::nullopt;
        return ProxyTarget{authority.left(colon), port, true};
    }
    const auto url = absoluteUrl(parts.at(1));
    if (!url)
        return std::nullopt;
    return ProxyTarget{url->host(QUrl::FullyEncoded), url->port(80), false};
}

QString ProxyTarget::asciiHost(const QString& host)
{
    const QString normalised = core::HostAllowList::normalizeHost(host);
    if (std::all_of(normalised.begin(), normalised.end(), [](QChar c) { return c.unicode() < 0x80; }))
        return normalised;
    return QString::fromLatin1(QUrl::toAce(normalised)).toLower();
}

QByteArray rewritePlainRequestHead(const RequestHead& head, const ProxyTarget& target)
{
    QString first = head.requestLine();
    if (const auto url = absoluteUrl(head.target)) {
        QString path = url->path(QUrl::FullyEncoded);
        if (path.isEmpty())
            path = QStringLiteral("/");
        if (url->hasQuery())
            path += QLatin1Char('?') + url->query(QUrl::FullyEncoded);
        first = head.method + QLatin1Char(' ') + path + QLatin1Char(' ') + head.version;
    }
    QByteArray out = first.toUtf8() + "\r\n";
    out += "Host: " + target.host.toUtf8() + (target.port == 80 ? QByteArray() : ":" + QByteArray::number(target.port)) + "\r\n";
    for (const auto& [name, value] : head.fields) {
        // Lowered only for comparing; the client's own spelling is sent on.
        const QByteArray lower = name.toLower();
        if (lower == "connection" || lower == "proxy-connection" || lower == "host")
            continue;
        out += name + ": " + value + "\r\n";
    }
    out += "Connection: close\r\n\r\n";
    return out;
}

} // namespace varnel::toolchain
