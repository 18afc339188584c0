#include "runner/output/loopback_address.h"

namespace varnel::runner {

std::optional<QUrl> acceptedAddress(const QString& text, AddressKind kind)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    const QString scheme = url.scheme();
    const bool schemeFits = kind == AddressKind::page ? (scheme == QStringLiteral("http") || scheme == QStringLiteral("https"))
                                                      : scheme == QStringLiteral("ws");
    const QString host = url.host();
    const bool loopback = host == QStringLiteral("localhost") || host == QStringLiteral("127.0.0.1") || host == QStringLiteral("::1");
    const int port = url.port();
    if (!schemeFits || !loopback || port < 1 || port > 65535 || !url.userInfo().isEmpty())
        return std::nullopt;
    return url;
}

std::optional<QUrl> AddressLineScanner::add(QStringView chunk)
{
    std::optional<QUrl> last;
    for (const QString& line : lines_.add(chunk)) {
        const QRegularExpressionMatch match = pattern_.match(withoutAnsi(line));
        if (!match.hasMatch())
            continue;
        if (auto address = acceptedAddress(match.captured(1), kind_))
            last = std::move(address);
    }
    return last;
}

} // namespace varnel::runner
