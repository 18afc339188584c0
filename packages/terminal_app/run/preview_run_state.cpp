/*
 * Writes a showing state as text for logs, with the path of its debug address masked.
 */
#include "terminal_app/run/preview_run_state.h"

#include <QUrl>

namespace varnel::terminal_app {

QString maskDebugService(const QString& uri)
{
    QUrl url(uri);
    QStringList segments = url.path().split(u'/');
    for (QString& segment : segments) {
        if (!segment.isEmpty() && segment != QStringLiteral("ws"))
            segment = QStringLiteral("***");
    }
    url.setPath(segments.join(u'/'));
    return url.toString();
}

QString PreviewShowing::toString() const
{
    return QStringLiteral("PreviewShowing(") + url + QStringLiteral(", vmService: ")
        + (vmService ? maskDebugService(*vmService) : QStringLiteral("null")) + u')';
}

} // namespace varnel::terminal_app
