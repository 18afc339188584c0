#pragma once
// The debug-service address: as the inspector connects to it, and as it may be shown in logs (the
// access code in its path hidden).

#include <QString>
#include <QUrl>

namespace varnel::preview_inspector {

// http → ws, https → wss; the path ends with "/ws"; user info, query and fragment dropped.
QUrl normalizeVmServiceUri(const QUrl& uri);
// scheme://host[:port]/[<token>/][ws]: the segments before "ws" become one "<token>".
QString maskVmServiceUri(const QUrl& uri);

} // namespace varnel::preview_inspector
