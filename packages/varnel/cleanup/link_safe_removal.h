#pragma once
// Deletes a folder with everything inside without ever following a symbolic link: a link, the
// folder itself included, is unlinked, so whatever it points to (perhaps the user's own data) stays.

#include <QString>

namespace varnel::app {

// True when nothing is left at `path`, also when nothing was ever there; false on any failure, after
// removing what could be removed.
bool removeTreeWithoutFollowingLinks(const QString& path);

} // namespace varnel::app
