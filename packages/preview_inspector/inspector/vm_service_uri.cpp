/*
 * Both address forms are built up from the parsed parts of a URL, so user info, query and
 * fragment, which are not copied over, reach neither result.
 */
#include "preview_inspector/inspector/vm_service_uri.h"

namespace varnel::preview_inspector {

QUrl normalizeVmServiceUri(const QUrl& uri)
{
    QUrl out;
    const QString scheme = uri.scheme();
    out.setScheme(scheme == QLatin1String("http") ? QStringLiteral("ws") : scheme == QLatin1String("https") ? QStringLiteral("wss") : scheme);
    out.setHost(uri.host());
    if (uri.port() != -1)
        out.setPort(uri.port());
    QString path = uri.path(QUrl::FullyEncoded);
    // An empty path becomes "/ws", "/abc" becomes "/abc/ws" and "/abc/" also "/abc/ws"; a path
    // that already ends this way is kept, so normalizing twice changes nothing.
    if (!path.endsWith(QLatin1String("/ws")))
        path += path.endsWith(QLatin1Char('/')) ? QStringLiteral("ws") : QStringLiteral("/ws");
    out.setPath(path, QUrl::TolerantMode);
    return out;
}

QString maskVmServiceUri(const QUrl& uri)
{
    QList<QString> segments = uri.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const bool endsWithWs = !segments.isEmpty() && segments.last() == QLatin1String("ws");
    if (endsWithWs)
        segments.removeLast();
    QList<QString> kept;
    // All segments before a final "ws" share one placeholder, which hides how many there were as
    // well as their text.
    if (!segments.isEmpty())
        kept.append(QStringLiteral("<token>"));
    if (endsWithWs)
        kept.append(QStringLiteral("ws"));
    // QUrl::host() gives an IPv6 address without its brackets, so they are put back to keep its
    // colons apart from the port's.
    const QString host = uri.host().contains(QLatin1Char(':')) ? QLatin1Char('[') + uri.host() + QLatin1Char(']') : uri.host();
    const QString port = uri.port() != -1 ? QLatin1Char(':') + QString::number(uri.port()) : QString();
    return uri.scheme() + QStringLiteral("://") + host + port + QLatin1Char('/') + kept.join(QLatin1Char('/'));
}

} // namespace varnel::preview_inspector
