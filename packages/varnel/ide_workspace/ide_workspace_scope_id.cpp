/*
 * Turns an account's address and ids into keys for local data by hashing their joined text.
 */
#include "varnel/ide_workspace/ide_workspace_scope_id.h"

#include <QCryptographicHash>

namespace varnel::app {

namespace {

QString sha256HexOfText(const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

} // namespace

QString ideWorkspaceCacheScope(const QUrl& apiBase, const QString& userId)
{
    return sha256HexOfText(apiBase.toString() + u'|' + userId);
}

QString ideWorkspaceScope(const QUrl& apiBase, const QString& userId, const QString& workspaceId)
{
    // Order and separator are part of the key: changing either yields different names, under which
    // existing data is not found.
    return sha256HexOfText(apiBase.toString() + u'|' + userId + u'|' + workspaceId);
}

} // namespace varnel::app
