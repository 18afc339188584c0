#pragma once
// One child of a listed folder. A symbolic link is never a directory here, whatever it points to,
// so nothing walks through a link.

#include <QHash>
#include <QString>
#include <ostream>

namespace varnel::workspace {

struct ScannedEntry {
    // Workspace-relative path key, "/" separators.
    QString path;
    bool isDirectory = false;

    bool operator==(const ScannedEntry&) const = default;
    // "dir:src" or "file:src/main.c"
    QString toString() const;
};

size_t qHash(const ScannedEntry& entry, size_t seed = 0);
void PrintTo(const ScannedEntry& entry, std::ostream* out);

} // namespace varnel::workspace
