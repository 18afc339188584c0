#pragma once
// File-system steps the engine's stages and extractions share.

#include <QByteArray>
#include <QString>

namespace varnel::desktop_updater::files {

QByteArray nativePath(const QString& path);
// Removes a tree, removing links and never following them; FileSystemError when it cannot.
void removeTree(const QString& root);
// The same while cleaning up after another failure, which must stay the one reported.
void removeTreeQuietly(const QString& root) noexcept;

} // namespace varnel::desktop_updater::files
