#pragma once
// What the watcher publishes about an open document.

#include "base/enum_text.h"

#include <QHash>
#include <QMetaType>
#include <QString>
#include <optional>
#include <ostream>

namespace varnel::workspace {

VARNEL_ENUM(FileChangeKind, modified, deleted, moved)

struct FileChange {
    // Path key of the watched document.
    QString path;
    FileChangeKind kind = FileChangeKind::modified;
    // For `moved`: the destination's path key inside the root, else its absolute path.
    std::optional<QString> newPath;

    bool operator==(const FileChange&) const = default;
    // "FileChange(a.txt, modified)" or "FileChange(a.txt, moved → b.txt)"
    QString toString() const;
};

size_t qHash(const FileChange& change, size_t seed = 0);
void PrintTo(const FileChange& change, std::ostream* out);

} // namespace varnel::workspace

Q_DECLARE_METATYPE(varnel::workspace::FileChange)
