/*
 * Writes a debug-service address in a form for logs, with its access code hidden.
 */
#include "runner/output/flutter_debug_service_parser.h"

namespace varnel::runner {

QString FlutterDebugServiceParser::mask(const QUrl& address)
{
    QStringList segments = address.path(QUrl::FullyEncoded).split(u'/');
    if (!segments.isEmpty() && segments.first().isEmpty())
        segments.removeFirst();
    // A bare "/" leaves one empty segment, which would otherwise show as "***".
    if (segments.size() == 1 && segments.first().isEmpty())
        segments.clear();
    for (QString& segment : segments) {
        if (segment != QStringLiteral("ws"))
            segment = QStringLiteral("***");
    }
    return address.scheme() + QStringLiteral("://") + address.authority(QUrl::RemoveUserInfo | QUrl::FullyEncoded) + u'/'
        + segments.join(u'/');
}

} // namespace varnel::runner
