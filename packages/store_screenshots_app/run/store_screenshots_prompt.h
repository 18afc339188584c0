#pragma once
// What the coding tool is told and how it is called for a store-screenshots run, and the hosts a run
// may reach.

#include "core/domain/host_allow_list.h"
#include "store_screenshots_app/screenshots/store_screenshots_draft.h"

#include <QList>
#include <QString>
#include <functional>

namespace varnel::store_screenshots_app {

// The first prompt of a run: what to make, from which screens, with what the person decided and a
// request to decide the rest from the screens.
QString storeScreenshotsPrompt(const StoreScreenshotsRequest& request);
// The prompt that resumes a session after `hosts` were allowed.
QString storeScreenshotsResumePrompt(const QList<QString>& hosts);
// The prompt is always one argument after "--", so one that begins with "-" is never an option.
QList<QString> storeScreenshotsClaudeArguments(const QList<QString>& extraDirectories, const QString& model, const QString& prompt,
                                               bool resume, const QString& sessionId);

// Fills a buffer with random bytes.
using RandomBytes = std::function<void(quint8* bytes, int count)>;
// A version-4 UUID in lower case; random bytes from a cryptographically secure source by default.
QString newClaudeSessionId(const RandomBytes& random = {});

// The coding tool vendor's hosts: API, web sign-in, console.
QList<QString> claudeHosts();
// The design tool's hosts: MCP server, "www" web host, bare domain, API.
QList<QString> figmaHosts();
// The default build hosts, then the coding tool's, the design tool's and `extraHosts`.
core::HostAllowList storeScreenshotsAllowedHosts(const QList<QString>& extraHosts);
// The design tool's bare domain or a name under it.
bool isFigmaHost(const QString& host);

} // namespace varnel::store_screenshots_app
