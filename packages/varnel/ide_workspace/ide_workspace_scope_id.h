#pragma once
// The ids that key a signed-in account's local data: SHA-256 of UTF-8 text as 64 lower-case hex
// digits, which pass both the project registry's and the session database's name checks.

#include <QString>
#include <QUrl>

namespace varnel::app {

// API base + "|" + user id: the scope of the team-workspace list.
QString ideWorkspaceCacheScope(const QUrl& apiBase, const QString& userId);
// API base + "|" + user id + "|" + workspace id: the key of every local store of the workspace.
QString ideWorkspaceScope(const QUrl& apiBase, const QString& userId, const QString& workspaceId);

} // namespace varnel::app
