/*
 * Decides which printed addresses count: the scanner's pattern picks the text out of a line,
 * `acceptedAddress` checks it as a URL, and the last one accepted in a chunk is returned.
 */
#include "runner/output/loopback_address.h"

namespace varnel::runner {

std::optional<QUrl> acceptedAddress(const QString& text, AddressKind kind)
{
    // Strict mode refuses malformed text instead of repairing it.
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    const QString scheme = url.scheme();
    // A "wss" address is refused here even when a pattern lets it through.
    const bool schemeFits = kind == AddressKind::page ? (scheme == QStringLiteral("http") || scheme == QStringLiteral("https"))
                                                      : scheme == QStringLiteral("ws");
    // `host` drops the brackets of an IPv6 address, hence "::1".
    const QString host = url.host();
    const bool loopback = host == QStringLiteral("localhost") || host == QStringLiteral("127.0.0.1") || host == QStringLiteral("::1");
    const int port = url.port();
    if (!schemeFits || !loopback || port < 1 || port > 65535 || !url.userInfo().isEmpty())
        return std::nullopt;
    return url;
}

std::optional<QUrl> AddressLineScanner::cleanLine(QStringView text) const
{
    // Every address has a scheme and an authority; most lines have none and skip the pattern.
    if (!containsSchemeMark(text))
        return std::nullopt;
    const QRegularExpressionMatch match = pattern_.match(text);
    return match.hasMatch() ? acceptedAddress(match.captured(1), kind_) : std::nullopt;
}

std::optional<QUrl> AddressLineScanner::add(QStringView chunk)
{
    std::optional<QUrl> last;
    QString storage;
    lines_.add(chunk, [&](QStringView line) {
        // A refused address leaves an earlier accepted one in place.
        if (auto address = cleanLine(withoutAnsi(line, storage)))
            last = std::move(address);
    });
    return last;
}

} // namespace varnel::runner
