#pragma once
// Finds a project's app icon (its launcher or logo picture) inside the project folder without
// reading any file's content: the nested app folder first, then the root, then the one other app
// folder, so that a project holding several apps with icons shows none rather than a wrong one.

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <optional>

namespace varnel::renewal_app {

// Tried in this order inside a folder's assets/icons/.
const QStringList& projectIconNames();
// Pictures above this size are never decoded in the small tile.
inline constexpr qint64 kProjectIconMaxBytes = 8 * 1024 * 1024;

// The first icon of the table that is a regular file within the size limit under `folder`.
std::optional<QString> findIconInFolder(const QString& folder);
std::optional<QString> findProjectIconNow(const QString& root);
QCoro::Task<std::optional<QString>> findProjectIcon(QString root);

} // namespace varnel::renewal_app
