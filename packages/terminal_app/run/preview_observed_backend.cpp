/*
 * Matches each finished output line against the announcements of the chosen tool and hands what it
 * finds to the callbacks. The line is tested for an address, then for a debug service or
 * regenerated styles, then for a reload event. A callback left empty is skipped.
 */
#include "terminal_app/run/preview_observed_backend.h"

#include <QRegularExpression>
#include <QUrl>

namespace varnel::terminal_app {

namespace {

bool isLoopbackWs(const QString& uri)
{
    const QUrl url(uri);
    const QString host = url.host();
    return (url.scheme() == QStringLiteral("ws") || url.scheme() == QStringLiteral("wss"))
        && (host == QStringLiteral("127.0.0.1") || host == QStringLiteral("localhost") || host == QStringLiteral("::1"));
}

} // namespace

void PreviewObservedBackend::observeLine(const QString& line)
{
    static const QRegularExpression served(QStringLiteral("is being served at\\s+(\\S+)"));
    static const QRegularExpression jasprServed(QStringLiteral("Serving at\\s+(\\S+)"));
    static const QRegularExpression debugService(QStringLiteral("Debug service listening on\\s+(\\S+)"));

    // The two tools word the announcement differently; the address is the run of non-space
    // characters after it.
    const auto url = (jaspr_ ? jasprServed : served).match(line);
    if (url.hasMatch() && callbacks_.onUrl)
        callbacks_.onUrl(url.captured(1));
    if (!jaspr_) {
        const auto debug = debugService.match(line);
        if (debug.hasMatch() && isLoopbackWs(debug.captured(1)) && callbacks_.onDebugService)
            callbacks_.onDebugService(debug.captured(1));
    } else if (line.contains(QStringLiteral("Generated main.css")) && callbacks_.onRefresh) {
        callbacks_.onRefresh();
    }
    if (auto event = FlutterReloadEvent::parseLine(line); event && callbacks_.onReloadEvent)
        callbacks_.onReloadEvent(*event);
}

} // namespace varnel::terminal_app
