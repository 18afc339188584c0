#include "toolchain/proxy/proxy_target.h"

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
        const qsizetype colon = authority.lastIndexOf(QLatin1Char(':'));
        if (colon < 1)
            return std::nullopt;
        bool ok = false;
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

QByteArray rewritePlainRequestHead(const QByteArray& head, const ProxyTarget& target)
{
    const QStringList lines = QString::fromUtf8(head).split(QStringLiteral("\r\n"));
    QStringList out;
    QString first = lines.value(0);
    const QStringList parts = splitOnBlanks(first);
    if (parts.size() >= 3) {
        if (const auto url = absoluteUrl(parts.at(1))) {
            QString path = url->path(QUrl::FullyEncoded);
            if (path.isEmpty())
                path = QStringLiteral("/");
            if (url->hasQuery())
                path += QLatin1Char('?') + url->query(QUrl::FullyEncoded);
            first = parts.at(0) + QLatin1Char(' ') + path + QLatin1Char(' ') + parts.at(2);
        }
    }
    out.append(first);
    out.append(QStringLiteral("Host: ") + target.host + (target.port == 80 ? QString() : QStringLiteral(":%1").arg(target.port)));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (line.isEmpty())
            break;
        const QString lower = line.toLower();
        if (lower.startsWith(QLatin1String("connection:")) || lower.startsWith(QLatin1String("proxy-connection:")) ||
            lower.startsWith(QLatin1String("host:")))
            continue;
        out.append(line);
    }
    out.append(QStringLiteral("Connection: close"));
    out.append(QString());
    out.append(QString());
    return out.join(QStringLiteral("\r\n")).toUtf8();
}

} // namespace varnel::toolchain
