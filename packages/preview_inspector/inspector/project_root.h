#pragma once

#include <QString>

namespace varnel::preview_inspector {

// The folder's path with its symbolic links resolved; the path as given when the file system cannot
// resolve it (a missing folder and the like).
QString resolveProjectRoot(const QString& path);

} // namespace varnel::preview_inspector
