#pragma once
// One directory event as the operating system reported it, before the watcher filters it.

#include "base/enum_text.h"

#include <QString>
#include <optional>

namespace varnel::workspace {

// `rescan`: the system lost events (its queue overflowed); the path is the watched folder, whose
// entries may have changed in any way since.
VARNEL_ENUM(RawFileEventKind, created, modified, deleted, moved, rescan)

struct RawFileEvent {
    // Absolute path the event is about (for a move: the source).
    QString path;
    RawFileEventKind kind = RawFileEventKind::modified;
    // For `moved`: the absolute destination, when the system saw it.
    std::optional<QString> newPath;
    // Always false for deletions.
    bool isDirectory = false;

    bool operator==(const RawFileEvent&) const = default;
};

} // namespace varnel::workspace
