#pragma once
// The web editor's page loads from a scheme of its own, never from the network: the handler serves the
// page and the editor's unpacked files from the build tree and nothing else, and every request for
// another scheme or host is refused.

#include <QString>
#include <QUrl>

class QObject;

namespace varnel::editor {

inline constexpr char kVarnelMonacoScheme[] = "varnel-monaco";
inline constexpr char kVarnelMonacoHost[] = "editor";

// Before the web engine starts (its first profile or view): the engine reads its schemes once. Loads
// the engine's library; false, with the reason logged, when it is missing or the engine started first.
bool registerVarnelMonacoScheme();
// The folder that holds the editor's unpacked `vs` files.
QString varnelMonacoAssetDir();
bool varnelMonacoAssetsPresent();
// The file a request of the scheme is served from: the page's own files from the resources, the rest
// only from inside the vs folder (a path that resolves outside it, through ".." or a link, names
// nothing); empty for anything else.
QString varnelMonacoSchemeFile(const QUrl& url);
// "varnel-monaco://editor/index.html"
QString varnelMonacoPageUrl();
// How many requests the filter refused in this process; each is also logged.
int varnelMonacoRefusedRequests();
// The profile the web editor's views use (a QQuickWebEngineProfile), with the handler and the request
// filter installed; null when the scheme could not be registered.
QObject* varnelMonacoProfile();

} // namespace varnel::editor
